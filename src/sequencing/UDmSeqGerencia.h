#pragma once
// The sequence ledger's refresh: for one court entity and the working year
// it completes the thirteen month rows ("00" to "12") of each court table
// the ledger manager knows, and fills the months that still hold 0 with the
// greatest code the staging tables already hold for them. A month that
// holds a code is never changed. Missing month rows reach the database at
// once; the fills are pending changes of CdsSeq until the manager saves.
//
// The ledger has no key: two stations starting together would both find a
// month missing and both insert it. A refresh therefore inserts only while
// it holds the ledger's reserved row of ORVANDEL_GERACAO, and looks again
// for the missing months once it holds it; a month found twice (written by
// stations of before) is folded into one row holding the greatest code.
#include "core/Concorrencia.h"
#include "platform/data/ClientDataSet.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// How the lock month limits a key's refresh.
enum class LimiteTrava {
    Nenhum,  // create only: nothing is filled
    Mes,     // the source's month column
    Dtlan,   // the month of the source's entry date
};

// One ledger key and where its refresh takes the months' last codes from.
struct ChaveLedger {
    QString tabela;  // the key (TABELA)
    QString metodo;  // the refresh's name
    QString origem;  // source table; empty: create only
    QString codigo;  // code column
    QString mes;     // the row's month: "A.MES", or the entry date's two-digit month
    QString ano;     // year column
    LimiteTrava limite = LimiteTrava::Nenhum;
    bool transferencias = false;  // the cash book's second pass
};
// The 26 keys in the order a full refresh treats them.
const std::vector<ChaveLedger> &chavesLedger();

class TDmSeqGerencia : public QObject {
public:
    explicit TDmSeqGerencia(QObject *owner = nullptr);
    ~TDmSeqGerencia() override;

    // The whole ledger as loaded (index "Mes" at first).
    TClientDataSet CdsSeq{QStringLiteral("CdsSeq")};
    // The entities (built by the manager) and the keys.
    TClientDataSet CdsEnt{QStringLiteral("CdsEnt")};
    TClientDataSet CdsTabela{QStringLiteral("CdsTabela")};
    TClientDataSet CdsAux{QStringLiteral("CdsAux")};
    TClientDataSet CdsAux4{QStringLiteral("CdsAux4")};

    QString IDPESSOA;  // the chosen entity's court code
    QString MEXER;     // the working year
    bool CRIANDOFORM = false;  // the start-up pass
    // How long a write waits for rows another station holds.
    int EsperaMs = 10000;

    // Empties and rebuilds the key list (shown sorted by key).
    void Preenche_Tabelas();
    // Makes sure the ledger holds the months "00" to "12" of P, A and T.
    void SEQ_GERENCIA(const QString &P, const QString &A, const QString &T);
    // Refreshes one key for IDPESSOA and MEXER; the lock month is the one of
    // the entity on which DM_TCE's CdsEnt stands.
    void Atualiza(const ChaveLedger &chave);
    // Every key in order (the start-up pass), or only `tabela`.
    void AtualizaTodas();
    void Atualiza(const QString &tabela);

    // What a station does once it holds the ledger, and each time it finds
    // another station holding it. Nothing in the program; a test's stations
    // use them as barriers that decide which of them goes first.
    static inline std::function<void()> aoReservarLedger;
    static inline std::function<void()> aoEsperarLedger;

private:
    // Keeps the ledger's hold until the outermost refresh ends.
    struct Passagem;
    // Takes the ledger's hold unless held: waits up to EsperaMs for another
    // station's, then EBloqueadoPorOutraEstacao; without ORVANDEL_GERACAO
    // (a user who may not create it) the refresh is refused with why.
    void reservaLedger();
    // Folds each month row found more than once into one row with the
    // greatest code, under the hold.
    void juntaRepetidos();
    // Fills the ledger rows of `chave` from the open result of `sql`.
    void preenche(const QString &tabela, const QString &sql, const QVariantList &params);
    // The lock month "01".."12" of the entity in DM_TCE's CdsEnt; empty
    // without a lock.
    QString mesTrava() const;
    // Reloads CdsSeq keeping its pending changes, so that the rows inserted
    // since it was loaded are there too.
    void recarregaMantendo();
    // The values the refresh or the user changed, by row key, so a reload
    // can put them back.
    std::map<QString, QVariant> pendentes_;
    ReservaGeracao reserva_;
    int passagens_ = 0;
};

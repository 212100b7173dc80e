#pragma once
// The sent-once registers' flags of a run. A layout hands over the keys of
// the rows it wrote when its file closes normally; nothing is marked sent
// until the run's remittance exists, so a run that makes no archive (a
// finding, a cancel, a failed or declined packing, an error) leaves every
// row for the next run.
#include "core/Concorrencia.h"
#include "platform/text/Errors.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

class ColetorEnviados {
public:
    // The statement ("?" for each key column) and the keys of one file's rows.
    void adiciona(const QString &sql, std::vector<QVariantList> chaves);
    bool vazio() const { return grupos_.empty(); }
    // Rows waiting to be marked.
    qsizetype quantidade() const;
    // Forgets every row: they go in the next run.
    void descarta() { grupos_.clear(); }

    // Runs every statement, one prepared statement per file, inside a
    // transaction of its own on `c` that does not wait on locks. A row
    // locked by another station is tried again, with `aguardar` called
    // between attempts (so the window stays responsive), until `esperaMs`
    // have passed; then EEnviadosBloqueados. On success the transaction is
    // left open: the caller commits it last, once the archive is in place.
    void aplica(db::Connection &c, int esperaMs, const std::function<void()> &aguardar) const;

private:
    std::vector<std::pair<QString, std::vector<QVariantList>>> grupos_;
};

// Rows the run would mark as sent are held by another station; the message
// names the register they belong to ("Leis e Atos", "Plano de Contas"...).
// The engine's text of the last attempt is kept for support.
class EEnviadosBloqueados : public EBloqueadoPorOutraEstacao {
public:
    EEnviadosBloqueados(const QString &cadastro, const QString &textoDoBanco)
        : EBloqueadoPorOutraEstacao(QStringLiteral("Registros desta remessa estão bloqueados por outra estação: ") +
                                        cadastro +
                                        QStringLiteral(" (outro usuário alterando ou enviando os mesmos registros). "
                                                       "Aguarde a outra estação terminar e gere a remessa novamente."),
                                    textoDoBanco)
    {
    }
};

// The register a sent-flag statement ("UPDATE <table> ...") marks, as its
// users know it; the table's name for one this list lacks.
QString cadastroDoEnviado(const QString &sql);

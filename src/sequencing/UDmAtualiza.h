#pragma once
// The sequence update: gives the records of one month of one entity their
// court sequence codes, gap-free and in date order per court entity code,
// working year and court table, continued from the last code of the earlier
// months that the ledger PR_SEQGERENCIA keeps. A step either stamps the code
// into a column of an accounting table or rebuilds the month's rows of a
// staging table; the driver runs the chosen steps in a fixed order.
//
// Each step is one transaction: its prerequisite reads, its deletes, its
// inserts or updates and its ledger rows. A failure rolls it back, so the
// month keeps its previous rows and codes, and the run ends with the error
// message. Re-running a month renumbers, in the same transaction, every
// later month whose records already hold codes, so no two records share a
// code; a later month whose ledger row alone holds one is left as it is.
//
// Several stations share the database: a step never waits on a row another
// station holds. The attempt is undone and made again, the window answering
// in between, for a bounded time; then the user is told what is held and the
// run stops with the month as it was. A refusal is shown once its step's
// transaction is undone, never while it holds rows.
#include "core/Aguarde.h"
#include "core/Concorrencia.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

class TDmAtualiza;

// A step that cannot run for the month: thrown inside its transaction and
// shown once the transaction is undone. `encerra` ends the whole run;
// otherwise the run goes on with the next option.
class ERecusaPasso : public std::runtime_error {
public:
    ERecusaPasso(const QString &texto, bool encerra)
        : std::runtime_error(texto.toStdString()), texto_(texto), encerra_(encerra)
    {
    }
    const QString &texto() const { return texto_; }
    bool encerra() const { return encerra_; }

private:
    QString texto_;
    bool encerra_;
};

// One option of the dialog and what it runs: the check box's name and
// caption, and its steps (none yet: the box is there, its steps are not
// part of this build).
struct OpcaoAtualizacao {
    QString caixa;    // "CkLiquidacao"
    QString caption;  // "Liquidação"
    std::vector<std::function<void(TDmAtualiza &)>> passos;
};
// The 32 options in the driver's order.
const std::vector<OpcaoAtualizacao> &opcoesAtualizacao();

// What the numbering protocol needs of a step, whatever its kind. Months are
// 1..12 (a step may use 0 and 13 for the opening and closing remittances).
struct Numeracao {
    QString chave;   // ledger key (TABELA)
    QString aviso;   // progress notice
    QString tabela;  // the table the numbering writes, named when it is held
    // Prerequisite: the first month before `mes` whose records still lack a
    // code, 0 when there is none; `recusa` and that month make the refusal.
    std::function<int(int mes)> mesSemCodigo;
    QString recusa;
    // The months after `mes` whose records already hold codes: the months
    // renumbered with it (a ledger row alone does not make one).
    std::function<std::vector<int>(int mes)> mesesNumeradosApos;
    // The greatest code of the months before `mes` (0 when none): where the
    // numbering continues when the ledger has nothing before the month.
    std::function<long long(int mes)> maiorCodigoAntes;
    // Rebuild steps: deletes the staging rows from `mes` on.
    std::function<void(int mes)> apagaDesde;
    // Work of each month to be numbered that comes before the step's own
    // progress window (the journal groups the month's entries first).
    std::function<void(int mes)> preparaMes;
    // Gives the month's records the codes from `primeiro` on, in order; the
    // number of records.
    std::function<long long(int mes, long long primeiro)> numeraMes;
};

// A stamp step: the month's numbered units of the entity (a record, or the
// records that share one code), in their order with the key as the last
// tie-breaker, get their code written into a column of their own table.
struct Carimbo {
    QString metodo;  // "ATUALIZA_VIEWLIQ_ORDCRON"
    QString chave;   // ledger key
    QString aviso;   // progress notice
    QString recusa;  // refusal text, before the month
    QString tabela;  // the stamped table
    QString coluna;  // the stamped column
    QStringList unidade;  // the unit's columns: the row's key, or a group's
    // FROM clause: the stamped table as Z, joined so that T is the entity's
    // TABEMPRESA row where the step keeps to one entity.
    QString origem;
    QString data;    // the record's date, "Z.DATAE"
    QString filtro;  // record and budget-line conditions, may be empty
    QString ordem;   // ORDER BY of the units
    // The units group several rows (SELECT DISTINCT, NULLs matched).
    bool agrupa = false;
    // The records of the chosen entity only; otherwise of every entity (the
    // ledger row is still the chosen entity's).
    bool porEntidade = true;
};

// A monthly staging rebuild through the protocol: the entity's rows of the
// working year deleted from the month on and inserted again, numbered in
// the source's order.
struct EstagioMensal {
    QString tabela;     // the staging table (IDPESSOA, ANO, MES)
    QString coluna;     // its code column
    QString chave;      // ledger key
    QString aviso;      // progress notice
    QString passoMemo;  // the statement log's step name; empty: not logged
    // The source; its parameters are, per part, the entity's court code, the
    // month's first day and the next month's.
    std::function<QString()> fonte;
    int partes = 1;
    QString insercao;
    // A source row's values for the insert, with its code and month.
    std::function<QVariantList(const std::vector<QVariant> &linha, long long codigo, int mes)> valores;
};

class TDmAtualiza : public QObject {
public:
    explicit TDmAtualiza(QObject *owner = nullptr);
    ~TDmAtualiza() override;

    // References to the dialog's controls; the engine acts on them only
    // through GerenciaObjeto. The export data module has a TTela of its
    // own, so the name lives inside the class.
    struct TTela {
        QPointer<QObject> lbTravaDiario;  // the lock label
        QPointer<QObject> MEMO;           // the statement log of the "SQL" page
        // The option boxes in the driver's order (opcoesAtualizacao()).
        std::array<QPointer<QObject>, 32> opcoes;
    };
    TTela Tela;
    QString MES1;           // "01".."12"
    QString IDPESSOA;       // court entity code (TABEMPRESA.CODAUDESP)
    QString TIPO_IDPESSOA;  // entity type (TABEMPRESA.TIPO)
    QString _CbEnt;         // "001"
    QString _CbMes;         // "01".."12"
    int _CbMes_Index = -1;
    bool _CkAbertura = false;
    bool _CkEncerramento = false;
    TProgresso _Aguarde;
    std::function<bool()> _VerificaOpcoes;
    // The staging tables this run has rebuilt for its entity and month: a
    // step that copies another's codes runs after it in the same run even
    // when the month gave that step no row.
    QSet<QString> reconstruidas;
    bool reconstruidaNestaExecucao(const QString &tabela) const { return reconstruidas.contains(tabela); }
    // How long the update waits for another station's export or update of
    // the same entity before it tells the user and changes nothing.
    int EsperaEntidadeMs = 10000;
    // How long a step tries again while another station holds a row it
    // writes before it is undone and the user told what is held.
    int EsperaBloqueioMs = 10000;
    // Between two attempts of a step held up by another station: lets the
    // window answer for a short while.
    std::function<void()> AguardaOutraEstacao = aguardaOutraEstacao;

    // The run: entity and month as the dialog's lists show them ("001 -
    // NAME", "03 - Março"); shows its own messages.
    void _Confirmar(const QString &mes, const QString &entidade, int mesIndex, bool abertura, bool encerramento);

    // First code of `mes` for the key: one above the greatest last code the
    // ledger holds for the earlier months, 0 when it holds none above 0.
    long long RETORNA_SEQ(const QString &P, const QString &ano, const QString &tabela, const QString &mes);
    // Writes the month's last code into the ledger (updates or inserts).
    void SEQ_GERENCIA(const QString &P, const QString &ano, const QString &tabela, const QString &mes, long long ultimo);
    QString IDPESSOA_RETORNAR(const QString &entidade);
    // True, after its warning, when the entity's period lock covers the month.
    bool TRAVA_ENTIDADE(const QString &P, const QString &mes, const QString &ano);
    // The entity's lock on the dialog's label.
    void _PREENCHE_TRAVA(const QString &entidade);
    // Prints the help page when payment apportionment discounts lack their
    // revenue line; changes nothing.
    void _VERIFICA_RATEIO_PAGAMENTO_DESCONTO();
    // Appends a statement to the dialog's statement log.
    void SQL_MEMO(const QString &sql, const QString &passo, const QString &nota);

    // The step protocol: progress, one transaction, prerequisite, the first
    // code, the month and every later numbered month, their ledger rows.
    // False when the step refused without ending the run.
    bool executaNumeracao(const Numeracao &n);
    // Runs a step's work in a transaction of its own that never waits on
    // another station's rows (see the top of this file); `passo` is the
    // step's progress notice and `tabela` the table it writes first. A refusal thrown by the
    // work is shown after the rollback: false when the run goes on, EAbort
    // when it ends. A row held past EsperaBloqueioMs: EBloqueadoPorOutraEstacao
    // naming what is held.
    bool transacaoDoPasso(const QString &passo, const QString &tabela, const std::function<void()> &trabalho);
    // The table the step's next writes go to: what the user is told is held
    // when one of them meets another station's row.
    void escreveEm(const QString &tabela) { escrevendoEm_ = tabela; }
    // A stamp step through the protocol.
    void executaCarimbo(const Carimbo &c);

    // ---- the steps
    void ATUALIZA_ESTORNOEMPENHO_ORDCRON();
    void ATUALIZA_VIEWLIQ_ORDCRON();
    void ATUALIZA_VIEWLIQ_ORDCRON_AN();
    void ATUALIZA_ADITCONV();
    void ATUALIZA_INTERVENCAO();
    void ATUALIZA_AUTORIZADOR();
    // The journal: the month's entries grouped and its staging rows.
    void ATUALIZA_DIARIOCONTABILIDADE();
    void ATUALIZA_LANCTO_FECHADO(const QString &P, const QString &mes, const QString &ano);
    // Settled quantities, their annulments and the annulled fiscal documents.
    void ATUALIZA_VIEWLIQQUANT();
    void ATUALIZA_VIEWLIQQUANTEST();
    void ATUALIZA_DOCUMENTOFISCAL_EST();
    void executaEstagio(const EstagioMensal &e);
    // The plan's movements and the non-correlated actions' codes.
    void ATUALIZA_META_ORDCRON();
    void ATUALIZA_MOVIMENTO_PROGRAMA();
    void ATUALIZA_ACAO_ORDCRON();
    void ATUALIZA_MOVIMENTOACAOANO();
    void ATUALIZA_ACAO_ORDCRON_NCORR();
    // A plan movement rebuild in one transaction: deletes from the month on
    // and rebuilds the month and the later months it deleted; no codes, no
    // ledger.
    void executaMovimento(const QString &aviso, const QString &tabela,
                          const std::function<std::vector<int>(int)> &mesesApos,
                          const std::function<void(int)> &apagaDesde, const std::function<int(int)> &montaMes);

    // The run's working year (DM_TCE's MEXER) and month as numbers.
    int ano() const;
    int mes() const;

    // The progress callback with the step's title. "DESTRUIR" closes only
    // a window the step opened, so that a refusal can close it before its
    // warning and the step's end finds nothing left to close.
    void aguarde(const QString &comando, const QString &aviso = {}, int qtde = 0);
    // "TOTAL" for the rows of a month: the parts already done in this
    // window and these, so that a later month the step renumbers goes on
    // along the same bar instead of starting it again.
    void aguardeTotal(int linhas);

private:
    bool janelaAberta_ = false;
    int partesFeitas_ = 0;
    QString escrevendoEm_;
    // The statement log's blocks of the step under way: an attempt made
    // again does not log them twice.
    bool emPasso_ = false;
    QSet<QString> blocosDoPasso_;
};

// The stamp steps' descriptions, in the driver's order.
const Carimbo &carimboEstornoEmpenho();
const Carimbo &carimboLiquidacao();
const Carimbo &carimboEstornoLiquidacao();
const Carimbo &carimboAditivoConvenio();
const Carimbo &carimboIntervencao();
const Carimbo &carimboAutorizador();

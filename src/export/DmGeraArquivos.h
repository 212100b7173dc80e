#pragma once
// The export data module: the run's selection fields, the layout selection
// table, the run's file list and the framework every layout writer uses
// (open the layout's file, write its lines, close it with its status, log,
// list the statement, stop on request), plus the module dispatchers.
#include "core/Aguarde.h"
#include "export/Enviados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/TextFile.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct LayoutDescrito;
struct ModuloExportacao;

// The remittance of a run.
enum class Remessa { Mensal, Abertura, Encerramento };

// A run's choices, as the dialog, a test or the benchmark makes them.
struct ParametrosExecucao {
    QString entidade;  // the entity's three digits, "001"
    int mes = 1;       // 1..12
    Remessa remessa = Remessa::Mensal;
    bool reenvio = false;  // package "REENVIO DE LICITAÇÃO"
    QString pasta;         // output folder
    // Layout name and whether it is written; a layout with neither a row of
    // its own nor one it follows is not written.
    std::vector<std::pair<QString, bool>> selecao;
};

// Why a run did not start.
// FaltaObjeto: the database lacks the table that holds an entity during a
// run, and it could not be created (TDmGerar::TextoDoInicio says why).
enum class InicioExecucao {
    Pronta, SemCodigoTCE, CodigoTCENaoNumerico, SemLicitacaoReenvio, OutraEstacao, OutraEstacaoComuns, Cancelada,
    FaltaObjeto
};

// How a run ended; the messages were shown already.
struct FimExecucao {
    enum Situacao {
        Cancelada,      // stopped by the user
        ComErros,       // checks found problems: no archive, the period lock moved
        SemArquivos,    // nothing was written: no archive
        PacoteMantido,  // the user kept the archive there was
        FalhaPacote,    // the archive could not be written
        FalhaMarcacao,  // the sent flags could not be applied: the old archive stays
        Concluida,      // archive made and rows marked sent
    };
    Situacao situacao = Concluida;
    QString arquivoZip;     // the archive's name
    qsizetype marcados = 0; // rows marked sent
    // Rows were written that stay unsent, for the next run.
    bool naoMarcados = false;
    // Why the rows could not be marked sent (FalhaMarcacao), and the
    // database engine's own text of it, for support: shown after every
    // sentence of the message.
    QString falha;
    QString textoDoBanco;
};

// What the user is told when a run does not start (empty for a start
// cancelled while it waited, which was acknowledged when asked for).
// `entidade` (the entity's name) and `codigo` (its court code) name the
// entity whose code is not a number.
QString textoInicioExecucao(InicioExecucao inicio, const QString &entidade = {}, const QString &codigo = {});

class TDmGerar : public QObject {
public:
    // The bridge to the dialog's controls: the data module never touches
    // them directly. Each data module has its own (the sequence update's
    // holds other controls), so the name lives inside the class.
    struct TTela {
        QPointer<QObject> MEMO;  // the dialog's SQL page (QPlainTextEdit or QTextEdit)
    };

    explicit TDmGerar(QObject *owner = nullptr);
    ~TDmGerar() override;
    TDmGerar(const TDmGerar &) = delete;
    TDmGerar &operator=(const TDmGerar &) = delete;

    // ---- components
    // Layout selection: Arquivo (layout name), Gerar ("S"/"N"); index "Arquivo".
    TClientDataSet CdsGerarArquivos{QStringLiteral("CdsGerarArquivos")};
    // The run's file list: STATUS, ARQUIVO, TIPO, LINHAS, DATA, TAMANHO.
    TClientDataSet CdsArquivos{QStringLiteral("CdsArquivos")};
    TClientDataSet CdsRectab_Origem{QStringLiteral("CdsRectab_Origem")};
    TClientDataSet CdsTabAutorizador{QStringLiteral("CdsTabAutorizador")};
    TClientDataSet CdsXML_PPA{QStringLiteral("CdsXML_PPA")};
    TClientDataSet CdsEvento_PCASP{QStringLiteral("CdsEvento_PCASP")};
    TClientDataSet CdsEntidade{QStringLiteral("CdsEntidade")};
    TClientDataSet Qr{QStringLiteral("Qr")};  // the statement runner's query

    // ---- fields the dialog fills
    TTela Tela;
    QString _CbEnt;    // "001"
    QString _CbMes;    // "01".."12"
    QString _EdPasta;  // output folder (completed with a separator when used)
    QString TIPO_IDPESSOA;
    QString IDPESSOA_EXECUTORA;
    QString LICITACAO_SEL = QStringLiteral("0");
    QString IDPESSOA;
    QString MES1;  // "'03'"
    QString ARQ;   // current layout's file name
    // The days a daily package covers (invalid in a monthly run).
    QDate DataInicial, DataFinal;
    int _CbMes_Index = -1;
    int SEQ = 0;
    int Passagem = 0;  // the pass over the rows of a layout written in several (0 first)
    bool _CkAbertura = false, _CkMensal = false, _CkEncerramento = false;
    bool PararProgresso = false;
    bool REENVIO = false;
    bool ExisteErro = false;
    int Erro = 0;              // files closed with errors in this run
    QStringList ListaArquivos;  // every layout file path visited by Cria_Arquivo
    TProgresso _Aguarde;

    // Layouts that have no row of their own in the selection table and
    // follow another layout's box. A layout with neither its own row nor
    // an entry here is not selected.
    QHash<QString, QString> SelecaoSeguida;

    // The module calls of a run, in the package's order (the eleven
    // dispatchers); a test puts its own layouts here.
    std::vector<std::function<void(TDmGerar &)>> Dispatchers;
    // How long a write of the run (the sent flags, the creditor accounts'
    // numbering, the period lock, the works' codes) waits for rows another
    // station holds, the window answering, before the user is told.
    int EsperaEnviadosMs = 10000;
    // How long a run waits for another station's run of the same entity.
    int EsperaEntidadeMs = 10000;
    QString ZipFileName;  // the archive of the last packing

    // ---- a run: start, the modules, finish
    // Prepares every field of the module and the selection table from `p`
    // (the law look-up, the entity's court code and type, the tender list),
    // empties the file list and forgets the last run's flags. Nothing is
    // shown: the caller tells the user why a run cannot start.
    // One station at a time runs an entity: the run holds the entity until
    // its finish (or discard), and a second station's run waits up to
    // EsperaEntidadeMs for it, then does not start (OutraEstacao); a stop
    // asked for while it waits ends the wait (Cancelada). Two runs at once
    // would read the same unsent rows, mark them twice and move the same
    // period lock.
    InicioExecucao IniciaExecucao(const ParametrosExecucao &p);
    // What the user is told when the last start did not lead to a run.
    QString TextoDoInicio(InicioExecucao inicio, const QString &entidade = {}) const;
    // The dispatchers in order, each after a stop test.
    void Executa();
    // The end of a run: the errors message and the period lock, or the
    // archive and the sent flags (one transaction, committed last, once the
    // new archive has replaced the old one; any failure keeps the old
    // archive and marks nothing). Shows the run's final message.
    FimExecucao FinalizaExecucao();
    // The end of a run that makes no archive (the daily package): with no
    // stop and no finding, every row the run wrote is marked sent in one
    // transaction; otherwise, or when marking fails, none is. The entity is
    // let go. Shows nothing: the caller tells the user.
    FimExecucao FinalizaSemPacote();
    // A run ended by an error: its rows stay unsent. True when there were
    // rows to mark.
    bool DescartaExecucao();
    // Rows written in this run that wait for the remittance.
    const ColetorEnviados &EnviadosPendentes() const { return enviadosExecucao_; }
    // Fills the selection table.
    void PreencheSelecao(const std::vector<std::pair<QString, bool>> &selecao);
    // The court code of an entity ("001"): empty when the entity has none.
    static QString IdPessoaDaEntidade(const QString &entidade);
    // The entity's TIPO ("1" the town hall, "2" the chamber, ...).
    static QString TipoDaEntidade(const QString &entidade);

    // ---- remittance archive
    // Adds ".zip" when missing and asks before replacing an existing
    // archive; false when the user keeps the old one.
    bool SetNewZipFile(QString &FName, bool confirmar);
    // The files this run wrote (status 1 or 2), native paths.
    QStringList ArquivosGravados();

    // ---- framework
    bool Cria_Arquivo(const QString &Arqu, const QString &tipoarq);
    // Whether the selection writes the layout (its own box, or the box it
    // follows), as Cria_Arquivo decides it, without touching the file list.
    bool Selecionado(const QString &layout);
    // Closes the open file and completes its row; does nothing when no file
    // is open (a second call is harmless). A file the disk refused raises
    // EInOutError and leaves its row at "being written".
    void Fechar_Arquivo(bool Error, bool RecCount);
    static int quantaslin(const QString &nomeDoArquivo);
    void _Next(TClientDataSet &CDS, bool IncSequencia);
    void Log(const QString &ARQUIVO, const QString &DESCRICAO, const QString &RESOLVER, int LINHA);
    void SQL(const QString &SQL, const QVariantMap &params = {});
    void SQL_MEMO(const QString &T, const QString &NomeArq);
    QVariant GerenciaObjeto(const QString &TIPO, const QString &OP, QObject *OBJETO, const QVariant &X = {});
    void PREENCHE_SEQCONTACREDOR();
    void TRAVA_DIARIO_ENTIDADE(const QString &CODAUDESP);
    QString Retorna_ContaCMovimento(const QString &ignorado, const QString &CC) const;
    QString Ret(const QString &Tipo, const QString &Valor, int Tamanho) const;
    QString Retorna_TipoCategoriaBem(const QString &C, int T) const;

    // ---- line writing, for described and hand-written writers alike
    // "a|b|c|" from the formatted fields.
    static QString MontaLinha(const QStringList &campos);
    // Writes one line (the text and CR LF) in Windows-1252; the file's lines
    // reach the disk in blocks and when it closes. Refuses to write when no
    // file is open.
    void GravaLinha(const QString &linha);
    // The same without the line end: a layout whose line ends the file
    // without one.
    void GravaTexto(const QString &texto);
    bool ArquivoAberto() const { return arquivo_ != nullptr; }
    // The stop test of a writer: on a stop request closes the open file
    // (status -1) and answers true.
    bool Interrompido(bool erro, bool registros);
    // The sent-once statement of the current file: keys collected by
    // MarcaEnviado join the run's flags when the file closes normally (a
    // cancelled or failed file drops them); the run marks them sent only
    // when its remittance is made.
    void PreparaEnviado(const QString &sqlComParametros);
    void MarcaEnviado(const QVariantList &chave);
    // Sends a progress command when the dialog gave a callback.
    void Aguarde(const QString &comando, const QString &aviso = {}, const QString &titulo = {}, int qtde = 0);
    // The output folder as files are placed in it: with a final separator.
    QString Pasta() const;
    // The same of any folder text.
    static QString pastaDe(const QString &pasta);
    // The court code of the executing entity (TIPO "1"), as the daily
    // generator fills it.
    void PreencheIdPessoaExecutora();

    // The court's code of a law: CdsLeiAto (opened when closed) on the index
    // `indice` searched with `chaves`; empty when no row has those keys.
    // `coluna` reads another column of the law found.
    QString CodigoLei(const QString &indice, const QVariantList &chaves,
                      const QString &coluna = QStringLiteral("CODIGO"));
    // The tender condition appended to a tender layout's query (tender alias
    // A): the listed tenders alone in a re-sending package, else the tenders
    // of the month and year or the listed ones, in parentheses, so that the
    // layout's other conditions hold for both.
    QString CondicaoLicitacao() const;
    // LICITACAO_SEL as an IN list of tender numbers: "NULL" for none.
    QString ListaLicitacao() const;
    // LICITACAO_SEL from the tender numbers: " '17' , '23' ", each quoted; "0"
    // when there is none.
    static QString MontaListaLicitacao(const QStringList &numeros);

    // ---- the steps of a writer, for hand-written ones
    // SEQ := 1, the opening-only test, Cria_Arquivo and the progress window
    // (its notice the module text unless `aviso` is given); false when the
    // layout is not written in this run.
    bool IniciaLayout(const QString &nome, const QString &modulo, const QString &titulo, bool somenteAbertura = false,
                      const QString &aviso = {});
    // Opens the writer's query on `q` (first row), sends its row count (times
    // the passes the rows are written in) and lists it on the SQL page; the
    // row count. `interrompivel`: the window answers while the rows are
    // read, and a Cancel stops the read, leaving `q` closed (0 rows).
    int AbreConsulta(TClientDataSet &q, const QString &sql, const QVariantMap &params, const QString &nome,
                     int passagens = 1, bool interrompivel = false);
    // The same as a forward-only read: the rows come from the cursor one at
    // a time and are not counted up front (no TOTAL: the progress counts the
    // rows as they come); whether the query gave a first row. The window
    // answers while the database prepares the first row, and a Cancel stops
    // it (`q` closed, false).
    bool AbreCursor(TClientDataSet &q, const QString &sql, const QVariantMap &params, const QString &nome);
    // End of the rows: closes the progress window and the file.
    void TerminaLayout(bool erro, bool registros);

    // ---- writers
    void GeraLayout(const LayoutDescrito &layout);
    void GeraArquivoVazio(const QString &nome, const QString &modulo, const QString &titulo, bool criar = true);
    void SemArquivo() { SEQ = 1; }

    // ---- dispatchers
    void GERA_CADASTROS();
    void GERA_PLANEJAMENTO();
    void GERA_CONTABIL();
    void GERA_LICITACOES();
    void GERA_TESOURARIA();
    void GERA_PATRIMONIO();
    void GERA_OBRAS();
    void GERA_CONTRATOS();
    void GERA_CONTROLE();
    void GERA_FOLHA();
    void GERA_TRIBUTARIO();
    // Runs one module: resets the error log, calls the layouts in order with
    // a stop test before each, saves the log to the module's file.
    void ExecutaModulo(const ModuloExportacao &modulo);

private:
    void abandonaArquivo();
    // Asked while a layout's rows are read: lets the window answer, and
    // stops the read once a Cancel was asked for.
    std::function<bool(TClientDataSet &)> leituraInterrompivel();
    bool reservaEntidade(const QString &entidade);
    // Whether the selection holds a layout of the registers every entity shares.
    static bool enviaRegistrosComuns(const ParametrosExecucao &p);
    void liberaEntidade();
    [[noreturn]] void falhaGravacao(const QString &motivo);
    FimExecucao empacota();
    // Applies the run's sent flags in a transaction left open for the
    // caller to commit (EEnviadosBloqueados, db::DbError).
    void aplicaEnviados();


    std::unique_ptr<AnsiTextWriter> arquivo_;
    QString caminhoArquivo_;
    QString sqlEnviado_;
    std::vector<QVariantList> enviados_;
    ColetorEnviados enviadosExecucao_;
    // The entity's hold, and the hold on the registers every entity shares
    // when the run sends them.
    ReservaGeracao reserva_;
    ReservaGeracao reservaComum_;
    // Why the last start found the database lacking an own object.
    QString faltaObjeto_;
};

// The sentence added to a run's final message when it leaves written rows
// unsent.
extern const QString kRegistrosNaoMarcados;

// The instance the authoriser and plan-law checks create for their own use.
extern TDmGerar *DmGerar;

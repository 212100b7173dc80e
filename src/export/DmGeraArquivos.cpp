#include "export/DmGeraArquivos.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "core/Funcoes.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/io/Paths.h"
#include "platform/io/TextFile.h"
#include "platform/text/Errors.h"
#include "validation/UMsg.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <optional>

TDmGerar *DmGerar = nullptr;

TDmGerar::TDmGerar(QObject *owner) : QObject(owner)
{
    CdsGerarArquivos.FieldDefs.Add(QStringLiteral("Arquivo"), ftString, 50);
    CdsGerarArquivos.FieldDefs.Add(QStringLiteral("Gerar"), ftString, 1);
    CdsGerarArquivos.CreateDataSet();
    CdsGerarArquivos.setIndexFieldNames(QStringLiteral("Arquivo"));

    auto &a = CdsArquivos.FieldDefs;
    a.Clear();
    a.Add(QStringLiteral("STATUS"), ftInteger);
    // Wide enough for the longest layout name (50, as the selection table
    // holds it) and ".txt": the longest names have well over 30 characters.
    a.Add(QStringLiteral("ARQUIVO"), ftString, 60);
    a.Add(QStringLiteral("TIPO"), ftString, 30);
    a.Add(QStringLiteral("LINHAS"), ftInteger);
    a.Add(QStringLiteral("DATA"), ftDate);
    a.Add(QStringLiteral("TAMANHO"), ftString, 10);
    CdsArquivos.CreateDataSet();
    CdsArquivos.EmptyDataSet();

    db::Connection &conexao = DM->Conexao;
    for (TClientDataSet *ds : {&Qr, &CdsRectab_Origem, &CdsTabAutorizador, &CdsEntidade})
        ds->Connection = &conexao;
    CdsRectab_Origem.setCommandText(QStringLiteral("SELECT CODRE AS CODRE_ORIGEM, TIPO FROM RECTAB"));
    CdsRectab_Origem.setIndexFieldNames(QStringLiteral("CODRE_ORIGEM"));
    CdsTabAutorizador.setCommandText(QStringLiteral(
        "SELECT PODER, ORGAO, UNIDADE, REPLACE(REPLACE(REPLACE(CPF, '.', ''), '-', ''), '/', '') AS CPF "
        "FROM TABAUTORIZADOR"));
    CdsTabAutorizador.setIndexFieldNames(QStringLiteral("PODER;ORGAO;UNIDADE;"));
    CdsEvento_PCASP.Connection = &DM->ConexaoPCASP;
    CdsEvento_PCASP.setCommandText(QStringLiteral(
        "SELECT EVENTO, EVENTO_TCE, SUBSTRING(CODIGOAUDESP FROM 1 FOR 4) AS EVENTOENTIDADE FROM EVENTO "
        "WHERE UF = 'PR' AND ANO >= 2013 ORDER BY EVENTO"));
    CdsEntidade.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"));

    Dispatchers = {
        [](TDmGerar &g) { g.GERA_CADASTROS(); },  [](TDmGerar &g) { g.GERA_PLANEJAMENTO(); },
        [](TDmGerar &g) { g.GERA_CONTABIL(); },   [](TDmGerar &g) { g.GERA_LICITACOES(); },
        [](TDmGerar &g) { g.GERA_TESOURARIA(); }, [](TDmGerar &g) { g.GERA_PATRIMONIO(); },
        [](TDmGerar &g) { g.GERA_OBRAS(); },      [](TDmGerar &g) { g.GERA_CONTRATOS(); },
        [](TDmGerar &g) { g.GERA_CONTROLE(); },   [](TDmGerar &g) { g.GERA_FOLHA(); },
        [](TDmGerar &g) { g.GERA_TRIBUTARIO(); },
    };

    SelecaoSeguida.insert(QStringLiteral("DescarteLicitacao"), QStringLiteral("SituacaoLicitacao"));
    SelecaoSeguida.insert(QStringLiteral("InexistenciaOrgaoOficial"), QStringLiteral("BaixaOrgaoOficial"));
}

TDmGerar::~TDmGerar()
{
    abandonaArquivo();
    liberaEntidade();
    if (DmGerar == this)
        DmGerar = nullptr;
}

QString TDmGerar::Pasta() const
{
    return pastaDe(_EdPasta);
}

QString TDmGerar::pastaDe(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/')))
        return pasta;
    // A folder typed by hand: its files go inside it, not beside it.
    const bool barra = pasta.contains(QLatin1Char('/')) && !pasta.contains(QLatin1Char('\\'));
    return pasta + (barra ? QLatin1Char('/') : QLatin1Char('\\'));
}

void TDmGerar::Aguarde(const QString &comando, const QString &aviso, const QString &titulo, int qtde)
{
    if (_Aguarde)
        _Aguarde(comando, aviso, titulo, qtde);
}

void TDmGerar::abandonaArquivo()
{
    if (arquivo_) {
        arquivo_->close();
        arquivo_.reset();
    }
    sqlEnviado_.clear();
    enviados_.clear();
}

bool TDmGerar::Cria_Arquivo(const QString &Arqu, const QString &tipoarq)
{
    abandonaArquivo();  // a writer that failed may have left its file open
    const bool gerar = Selecionado(Arqu);

    ARQ = Arqu + QStringLiteral(".txt");
    caminhoArquivo_ = Pasta() + ARQ;
    ListaArquivos << caminhoArquivo_;
    CdsArquivos.Append();
    CdsArquivos.FieldByName(QStringLiteral("ARQUIVO"))->setAsString(ARQ);
    CdsArquivos.FieldByName(QStringLiteral("TIPO"))->setAsString(tipoarq);
    if (!gerar) {
        CdsArquivos.FieldByName(QStringLiteral("STATUS"))->setAsInteger(4);
        CdsArquivos.Post();
        return false;
    }
    CdsArquivos.FieldByName(QStringLiteral("STATUS"))->setAsInteger(3);
    CdsArquivos.Post();

    const QString caminho = nativePath(caminhoArquivo_);
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw EInOutError(QStringLiteral("Não é possível excluir o arquivo: ") + displayPath(caminhoArquivo_));
    auto f = std::make_unique<AnsiTextWriter>();
    if (!f->create(caminho))
        throw EInOutError(QStringLiteral("Não é possível criar o arquivo: ") + displayPath(caminhoArquivo_) +
                          QStringLiteral(" (") + f->errorString() + QStringLiteral(")"));
    arquivo_ = std::move(f);
    return true;
}

bool TDmGerar::Selecionado(const QString &layout)
{
    // The layout's own box, or the box it follows; nothing found: not selected.
    if (!CdsGerarArquivos.Active())
        return false;
    if (CdsGerarArquivos.IndexFieldNames() != QLatin1String("Arquivo"))
        CdsGerarArquivos.setIndexFieldNames(QStringLiteral("Arquivo"));
    const QString chave = CdsGerarArquivos.FindKey({layout}) ? layout : SelecaoSeguida.value(layout);
    return !chave.isEmpty() && CdsGerarArquivos.FindKey({chave}) &&
           CdsGerarArquivos.FieldByName(QStringLiteral("Gerar"))->AsString() != QLatin1String("N");
}

QString TDmGerar::MontaLinha(const QStringList &campos)
{
    // A "|" inside a value would move every later field of the court's
    // line, and a control character would reach it raw.
    qsizetype tamanho = campos.size();
    for (const QString &c : campos)
        tamanho += c.size();
    QString linha;
    linha.reserve(tamanho);
    for (const QString &c : campos) {
        const qsizetype inicio = linha.size();
        linha += c;
        limpaCampoLayout(linha, inicio);
        linha += QLatin1Char('|');
    }
    return linha;
}

void TDmGerar::GravaLinha(const QString &linha)
{
    if (!arquivo_)
        throw EInOutError(QStringLiteral("Arquivo não está aberto: ") + displayPath(caminhoArquivo_));
    if (!arquivo_->WriteLine(linha))
        falhaGravacao(arquivo_->errorString());
}

void TDmGerar::GravaTexto(const QString &texto)
{
    if (!arquivo_)
        throw EInOutError(QStringLiteral("Arquivo não está aberto: ") + displayPath(caminhoArquivo_));
    if (!arquivo_->Write(texto))
        falhaGravacao(arquivo_->errorString());
}

void TDmGerar::falhaGravacao(const QString &motivo)
{
    // A layout file is used whole: what the disk took of it goes, so that
    // no later packing takes a file cut in the middle; none of its rows
    // counts as sent and its row in the list stays at "being written".
    abandonaArquivo();
    QFile::remove(nativePath(caminhoArquivo_));
    throw EInOutError(QStringLiteral("Erro de gravação no arquivo: ") + displayPath(caminhoArquivo_) + QStringLiteral(" (") +
                      motivo + QStringLiteral(").\rO arquivo incompleto foi excluído."));
}

int TDmGerar::quantaslin(const QString &nomeDoArquivo)
{
    QFile f(nativePath(nomeDoArquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não é possível abrir o arquivo: ") + nomeDoArquivo);
    // Read in blocks: a diary file can be far larger than is worth holding.
    LineCounter linhas;
    char bloco[64 * 1024];
    for (qint64 n; (n = f.read(bloco, sizeof bloco)) != 0;) {
        if (n < 0)
            throw EInOutError(QStringLiteral("Não é possível ler o arquivo: ") + nomeDoArquivo);
        linhas.add(bloco, n);
    }
    return linhas.lines();
}

void TDmGerar::Fechar_Arquivo(bool Error, bool RecCount)
{
    if (!arquivo_)
        return;
    // The last lines reach the disk here. The lines are counted as they
    // were written, as quantaslin would count them on the disk.
    if (!arquivo_->close())
        falhaGravacao(arquivo_->errorString());
    const int linhas = arquivo_->lineCount();
    arquivo_.reset();

    const QString caminho = nativePath(caminhoArquivo_);
    QString tamanho = QStringLiteral("1");
    const QFileInfo info(caminho);
    if (info.exists()) {
        // Kilobytes rounded half to even, as the size column always showed them.
        const qint64 bytes = info.size();
        qint64 kb = bytes / 1024;
        const qint64 resto = bytes % 1024;
        if (resto > 512 || (resto == 512 && kb % 2 == 1))
            ++kb;
        tamanho = QString::number(kb);
    }

    int status = 1;
    if (Error) {
        status = 0;
        ExisteErro = true;
        ++Erro;
    }
    if (!RecCount)
        status = 2;
    if (PararProgresso)
        status = -1;

    // The rows of a file closed normally wait for the remittance; a stopped
    // file's rows were never complete.
    std::vector<QVariantList> chaves;
    chaves.swap(enviados_);
    if (status != -1)
        enviadosExecucao_.adiciona(sqlEnviado_, std::move(chaves));
    sqlEnviado_.clear();

    if (CdsArquivos.State() != dsBrowse)
        CdsArquivos.Post();
    // The row Cria_Arquivo made: its name as the field stored it, still at 3.
    const QVariant nome = CdsArquivos.FieldByName(QStringLiteral("ARQUIVO"))->convert(ARQ);
    if (CdsArquivos.Locate(QStringLiteral("ARQUIVO;STATUS"), QVariantList{nome, 3})) {
        CdsArquivos.Edit();
        CdsArquivos.FieldByName(QStringLiteral("LINHAS"))->setAsInteger(linhas);
        CdsArquivos.FieldByName(QStringLiteral("DATA"))->setAsDate(QDate::currentDate());
        CdsArquivos.FieldByName(QStringLiteral("TAMANHO"))->setAsString(tamanho + QStringLiteral(" Kb"));
        CdsArquivos.FieldByName(QStringLiteral("STATUS"))->setAsInteger(status);
        CdsArquivos.Post();
    }
}

void TDmGerar::PreparaEnviado(const QString &sqlComParametros)
{
    sqlEnviado_ = sqlComParametros;
    enviados_.clear();
}

void TDmGerar::MarcaEnviado(const QVariantList &chave)
{
    enviados_.push_back(chave);
}

bool TDmGerar::Interrompido(bool erro, bool registros)
{
    if (!PararProgresso)
        return false;
    if (arquivo_) {
        Aguarde(QStringLiteral("DESTRUIR"));
        Fechar_Arquivo(erro, registros);
    }
    return true;
}

void TDmGerar::_Next(TClientDataSet &CDS, bool IncSequencia)
{
    if (IncSequencia)
        ++SEQ;
    DM_TCE->_ProcessarMensagens();
    Aguarde(QStringLiteral("INC"));
    CDS.Next();
}

void TDmGerar::Log(const QString &ARQUIVO, const QString &DESCRICAO, const QString &RESOLVER, int LINHA)
{
    if (PararProgresso)
        return;
    TMSG::Log(ARQUIVO, DESCRICAO, RESOLVER, LINHA);
}

void TDmGerar::SQL(const QString &SQL, const QVariantMap &params)
{
    Qr.Close();
    Qr.setCommandText(SQL);
    if (SQL.trimmed().left(6).toUpper() == QLatin1String("SELECT")) {
        for (auto it = params.begin(); it != params.end(); ++it)
            Qr.Params.ParamByName(it.key()).setValue(it.value());
        Qr.Open();
        Qr.First();
    } else {
        DM->Conexao.ExecSQL(SQL, params);
    }
}

void TDmGerar::SQL_MEMO(const QString &T, const QString &NomeArq)
{
    const QString add = QStringLiteral("ADD");
    const QString memo = QStringLiteral("MEMO");
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral("--############ (") + NomeArq + QStringLiteral(") ############"));
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
    GerenciaObjeto(memo, add, Tela.MEMO, T);
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
}

QVariant TDmGerar::GerenciaObjeto(const QString &TIPO, const QString &OP, QObject *OBJETO, const QVariant &X)
{
    return ::GerenciaObjeto(TIPO, OP, OBJETO, X);
}

void TDmGerar::PREENCHE_SEQCONTACREDOR()
{
    // Read and numbered in one transaction that never waits on another
    // station: when another run holds an account, the attempt is undone and
    // made again from a fresh read (the other run may have numbered it).
    TClientDataSet &contas = DM->CdsAux3;
    const auto fecha = qScopeGuard([&contas] { contas.Close(); });
    db::Connection &c = DM->Conexao;
    escreveSemEsperar(c, EsperaEnviadosMs, textoBloqueio(QStringLiteral("O cadastro de contas bancárias de credores")),
                      [&] {
                          // The greatest code of every creditor account, whatever
                          // its creditor: an account whose creditor left the
                          // register keeps its code, and no new account may take
                          // it again.
                          qlonglong n = c.selectValue(QStringLiteral(
                                                          "SELECT MAX(CAST(COALESCE(A.SEQ_ORDCRO,0) AS INTEGER)) "
                                                          "AS \"SEQ\" FROM DESFOR_BANCO A"))
                                            .toLongLong() +
                                        1;
                          contas.Close();
                          contas.setCommandText(QStringLiteral(
                              "SELECT DISTINCT A.CODIF, A.BANCO, A.AGENCIA, A.CONTA FROM DESFOR_BANCO A "
                              "INNER JOIN desfor B ON B.codif = A.codif WHERE A.SEQ_ORDCRO IS NULL "
                              "ORDER BY A.CODIF, A.BANCO, A.AGENCIA, A.CONTA"));
                          contas.Open();
                          contas.First();
                          // One statement; a bank, branch or account left empty
                          // (null) matches its own rows too.
                          db::Statement st(c, QStringLiteral("UPDATE DESFOR_BANCO Z SET Z.SEQ_ORDCRO = ? WHERE "
                                                             " Z.CODIF = ? AND Z.BANCO IS NOT DISTINCT FROM ? "
                                                             " AND Z.AGENCIA IS NOT DISTINCT FROM ? "
                                                             " AND Z.CONTA IS NOT DISTINCT FROM ? "));
                          while (!contas.Eof()) {
                              st.bindAll({n, contas.FieldByName(QStringLiteral("CODIF"))->Value(),
                                          contas.FieldByName(QStringLiteral("BANCO"))->Value(),
                                          contas.FieldByName(QStringLiteral("AGENCIA"))->Value(),
                                          contas.FieldByName(QStringLiteral("CONTA"))->Value()});
                              st.Execute();
                              Aguarde(QStringLiteral("INC"));
                              ++n;
                              contas.Next();
                          }
                      });
}

void TDmGerar::TRAVA_DIARIO_ENTIDADE(const QString &CODAUDESP)
{
    const QString ano = DM_TCE->MEXER;
    const QString trava = PegaDia(_CbMes, ano) + QLatin1Char('/') + _CbMes + QLatin1Char('/') + ano;
    TClientDataSet &ent = DM_TCE->CdsEnt;
    // A lock the database refuses (a trigger) must not be told as moved:
    // the first refusal ends the step with the database's own reason, and
    // the row is left as read. A row another station holds is waited for
    // a bounded time, the window answering, then told.
    std::optional<EReconcileError> recusa;
    const auto tratamentoAnterior = ent.OnReconcileError;
    ent.OnReconcileError = [&recusa](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &acao) {
        if (!recusa)
            recusa = e;
        acao = raCancel;
    };
    const auto restaura = qScopeGuard([&ent, &tratamentoAnterior] {
        ent.OnReconcileError = tratamentoAnterior;
        ent.Close();
    });
    // The messages wait for the commit: no box is shown while the
    // transaction holds the entity's row.
    QStringList avisos;
    db::Connection &c = DM->Conexao;
    escreveSemEsperar(
        c, EsperaEnviadosMs,
        textoBloqueio(QStringLiteral("O cadastro da entidade ou do cliente (trava de segurança do DIÁRIO RAZÃO)")),
        [&] {
            avisos.clear();
            if (_CbMes_Index >= 0 && _CbMes_Index <= 11) {
                const int mes = _CbMes.toInt();
                const db::ResultTable entidades = db::selectAll(
                    c, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? "), {CODAUDESP});
                for (const auto &linha : entidades.rows) {
                    ent.Close();
                    ent.Params.ParamByName(QStringLiteral("cod")).setValue(linha[0]);
                    ent.Open();
                    TField *diario = ent.FieldByName(QStringLiteral("TRAVADIARIO"));
                    const bool vazio = diario->IsNull();
                    if (!vazio && diario->AsDate().month() > mes)
                        continue;  // the months alone are compared, as the sequence update reads the lock
                    ent.Edit();
                    diario->setAsString(trava);
                    ent.Post();
                    recusa.reset();
                    ent.ApplyUpdates(-1);
                    if (recusa) {
                        ent.CancelUpdates();
                        if (erroDeBloqueio(recusa->errorCode(), recusa->message()))
                            throw db::DbError(recusa->errorCode(), recusa->sqlCode(), recusa->message());
                        throw *recusa;
                    }
                    if (!vazio)
                        avisos << QStringLiteral("Trava de segurança contra alterações no DIÁRIO RAZÃO foi alterada "
                                                 "até \"") +
                                      trava + QStringLiteral("\"!");
                }
            }
            c.ExecSQL(QStringLiteral(" UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL "));
        });
    for (const QString &a : avisos)
        uniShowMessage(a, ui::mtInformation);
}

QString TDmGerar::Retorna_ContaCMovimento(const QString &, const QString &CC) const
{
    QString s = CC;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('.'));
    return s;
}

QString TDmGerar::Ret(const QString &Tipo, const QString &Valor, int Tamanho) const
{
    return ::Ret(Tipo, Valor, Tamanho);
}

QString TDmGerar::Retorna_TipoCategoriaBem(const QString &C, int T) const
{
    return ::Retorna_TipoCategoriaBem(C, T);
}

void TDmGerar::PreencheIdPessoaExecutora()
{
    IDPESSOA_EXECUTORA = DM->Conexao
                             .selectValue(QStringLiteral(
                                 "SELECT FIRST 1 CODAUDESP FROM TABEMPRESA WHERE TIPO = '1' ORDER BY EMPRESA"))
                             .toString();
}

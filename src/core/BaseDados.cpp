/*
 * Builds the main data module and decides where its connections point. Each before-connect handler
 * reads the [DRAV] section of the user's DRAV.INI, keeps the client library name asked for and
 * builds the database file path. It then checks the local engine through
 * verificaBibliotecaConexao, which ends the program when the engine is missing. The constructor
 * registers itself in DM and points the seven scratch and client datasets at the working year's
 * connection. It also makes the client record object without a client context.
 */
#include "core/BaseDados.h"

#include "core/ClasseCadCli.h"
#include "core/TrataErros.h"
#include "core/uAppException.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/text/Errors.h"
#include "platform/ui/Dialogs.h"

// Set by TDM's constructor and cleared by its destructor only while it still names that instance.
TDM *DM = nullptr;
int Erros = 0;

// Thirteen codes, kept as text.
const QStringList TDM::TIPODOCFINAN_TCE = {"1", "2", "3", "5", "6", "7", "8", "9", "10", "11", "13", "14", "15"};

namespace {
TIniFile configuracao()
{
    // Opened afresh on each call, so each connect reads the file as it is at that moment.
    return TIniFile(arquivoIni(camIniUsuario(QStringLiteral("DRAV.INI"), false)));
}

const QString kDrav = QStringLiteral("DRAV");
}  // namespace

// A replaceable function object: assigning another lambda changes what verificaBibliotecaConexao
// sees.
std::function<bool()> motorEmbutidoDisponivel = [] { return db::embeddedEngineAvailable(); };

void verificaBibliotecaConexao(const QString &database)
{
    // Remote databases and an installed engine pass; only a local file without the engine stops
    // the program.
    if (!db::isLocalDatabase(database) || motorEmbutidoDisponivel())
        return;
    ui::messageBox(QStringLiteral("Erro na Base de Dados"),
                   QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                                  "encontrado (dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o "
                                  "atualizador automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO "
                                  "Sistema será finalizado."),
                   ui::Icon::Error);
    Application_Terminate();
}

QString bibliotecaConfigurada(const QString &dll, const QString &padrao)
{
    return dll.trimmed().isEmpty() ? padrao : dll;
}

TDM::TDM()
{
    // DM is set first, so code reached from the rest of the constructor already finds this
    // instance.
    DM = this;
    cpf_verifica.setObjectName(QStringLiteral("cpf_verifica"));
    cnpj_verifica.setObjectName(QStringLiteral("cnpj_verifica"));
    cpf_verifica.setValid(true);
    cnpj_verifica.setValid(true);
    // Each lambda captures this, so the handlers call into this module; ConexaoAnt's handler is
    // also reused by the court module's own previous-year connection.
    Conexao.BeforeConnect = [this](db::Connection &c) { ConexaoBeforeConnect(c); };
    ConexaoAnt.BeforeConnect = [this](db::Connection &c) { ConexaoAntBeforeConnect(c); };
    ConexaoPCASP.BeforeConnect = [this](db::Connection &c) { ConexaoPCASPBeforeConnect(c); };
    // All seven datasets share the one working-year connection.
    for (TClientDataSet *ds : {&cdsAUXILIAR, &CdsAux, &CdsAux2, &CdsAux3, &CdsAux4, &CdsCliente, &QRCliente})
        ds->Connection = &Conexao;
    cdsAUXILIAR.RefreshAfterApply = true;
    CdsAux.RefreshAfterApply = true;
    // Callers of CdsAux2 expect no order from an earlier caller.
    CdsAux2.AfterClose = [](TClientDataSet &ds) { ds.setIndexFieldNames(QString()); };
    CdsCliente.setCommandText(QStringLiteral("select * from cadcli"));
    QRCliente.setCommandText(QStringLiteral("select * from cadcli"));
    // The connection a reconnect targets; the destructor clears it only if it still points here.
    ConexaoReconectar = &Conexao;
    // Made last, once the hooks are in place; with -1 it does not connect, and it reads the client
    // parameters only if Conexao is already open.
    CadCli = std::make_unique<TCadCli>(Conexao, -1);
}

TDM::~TDM()
{
    if (ConexaoReconectar == &Conexao)
        ConexaoReconectar = nullptr;
    if (DM == this)
        DM = nullptr;
}

void TDM::ConexaoBeforeConnect(db::Connection &c)
{
    const TIniFile ini = configuracao();
    const QString ano = ini.ReadString(kDrav, QStringLiteral("Ano"), QString());
    const QString dll = ini.ReadString(kDrav, QStringLiteral("DLL"), QString());
    // Diretorio_Servidor is joined to "Orvandel2014\\" with no separator added, so the value must
    // end with one.
    const QString dir = ini.ReadString(kDrav, QStringLiteral("Diretorio_Servidor"), defaultDiretorioServidor());
    VarLocalServidor = dir + QStringLiteral("Orvandel2014\\");
    VarLocalArquivos = VarLocalServidor;
    createDir(VarLocalServidor);  // one level; a failure shows later, where the folder is used
    VendorLib = bibliotecaConfigurada(dll, QStringLiteral("fbclient.dll"));
    // Example: Ano "2024" gives DRAV2024.FDB under the path CaminhoDB returns for "B", in the
    // platform's native separators.
    c.DatabaseName = nativePath(CaminhoDB(QStringLiteral("B")) + QStringLiteral("DRAV") + ano + QStringLiteral(".FDB"));
    verificaBibliotecaConexao(c.DatabaseName);
}

void TDM::ConexaoAntBeforeConnect(db::Connection &c)
{
    const TIniFile ini = configuracao();
    const QString ano = ini.ReadString(kDrav, QStringLiteral("Ano"), QString());
    VendorLibAnt = bibliotecaConfigurada(ini.ReadString(kDrav, QStringLiteral("DLL"), QString()),
                                         QStringLiteral("fbclient.dll"));
    const int year = anoConfigurado(ano);
    // The year before the configured one: for Ano 2024 this names DRAV2023.FDB under the "BA"
    // path.
    c.DatabaseName = nativePath(CaminhoDB(QStringLiteral("BA")) + QStringLiteral("DRAV") + QString::number(year - 1) +
                                QStringLiteral(".FDB"));
    verificaBibliotecaConexao(c.DatabaseName);
}

void TDM::ConexaoPCASPBeforeConnect(db::Connection &c)
{
    const TIniFile ini = configuracao();
    // The default covers a missing key; a key that is present but empty reads as empty, hence the
    // check below. A value of spaces is kept as it is, unlike in bibliotecaConfigurada.
    VendorLibPCASP = ini.ReadString(kDrav, QStringLiteral("DLL"), QStringLiteral("FBCLIENT.DLL"));
    if (VendorLibPCASP.isEmpty())
        VendorLibPCASP = QStringLiteral("FBCLIENT.DLL");
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    // The connection gets a file name, under the "TB" path, only when StatusConexao accepts the
    // file for "TD".
    if (StatusConexao(arquivo, QStringLiteral("TD"))) {
        c.DatabaseName = nativePath(CaminhoDB(QStringLiteral("TB")) + arquivo);
        verificaBibliotecaConexao(c.DatabaseName);
        return;
    }
    ui::messageBox(QStringLiteral("Erro na Base de Dados"),
                   QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                       QStringLiteral("!!! O Sistema será finalizado."),
                   ui::Icon::Error);
    Application_Terminate();
    c.DatabaseName.clear();  // the pending open fails
}

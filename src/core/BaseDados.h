#pragma once
// The main data module: the connections to the working year's, the previous
// year's and the court plan's databases, the scratch datasets every caller
// fills with its own command text, and the client row.
#include "components/EvCheck.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class TCadCli;

// A statement runner: set SQL, execute it.
class TQuery {
public:
    explicit TQuery(db::Connection &c) : conn_(c) {}
    QString SQL;
    long long ExecSQL() { return conn_.ExecSQL(SQL); }

private:
    db::Connection &conn_;
};

class TDM : public QObject {
public:
    TDM();
    ~TDM() override;

    db::Connection Conexao;       // the working year's database
    db::Connection ConexaoAnt;    // the previous year's (nothing opens it here)
    db::Connection ConexaoPCASP;  // the court's accounting plan
    // The client library each connection would load; the library is linked
    // here, so this only keeps what the configuration asked for.
    QString VendorLib, VendorLibAnt, VendorLibPCASP;

    TClientDataSet cdsAUXILIAR{QStringLiteral("cdsAUXILIAR")};
    TClientDataSet CdsAux{QStringLiteral("CdsAux")};
    TClientDataSet CdsAux2{QStringLiteral("CdsAux2")};
    TClientDataSet CdsAux3{QStringLiteral("CdsAux3")};
    TClientDataSet CdsAux4{QStringLiteral("CdsAux4")};
    TClientDataSet CdsCliente{QStringLiteral("CdsCliente")};
    TClientDataSet QRCliente{QStringLiteral("QRCliente")};
    TQuery qrAtualiza{Conexao};

    QString VarLocalServidor;
    QString VarLocalArquivos;

    // The taxpayer number checks the register forms call.
    TEvCheckCPF cpf_verifica;
    TEvCheckCNPJ cnpj_verifica;

    // The client parameters, without a client context.
    std::unique_ptr<TCadCli> CadCli;

    // The court's codes of financial document types.
    static const QStringList TIPODOCFINAN_TCE;

    void ConexaoBeforeConnect(db::Connection &c);
    void ConexaoAntBeforeConnect(db::Connection &c);
    void ConexaoPCASPBeforeConnect(db::Connection &c);
};

extern TDM *DM;
// The error count of the last save or numbering run.
extern int Erros;

// Shared by every before-connect handler: what a local database needs is
// installed, else the user is told and the program ends.
void verificaBibliotecaConexao(const QString &database);
// Whether the embedded engine is installed; tests pretend it is missing.
extern std::function<bool()> motorEmbutidoDisponivel;
// [DRAV] DLL as the connections use it: the untrimmed value when its trimmed
// value is not empty, else `padrao`.
QString bibliotecaConfigurada(const QString &dll, const QString &padrao);

#pragma once
// The client record CADCLI of the main database: whether the database holds
// several clients side by side (rows tagged with DB), the session's client
// context and the row filter that confines a query to it.
#include <QString>

namespace db {
class Connection;
}

class TCadCli {
public:
    // `_db` negative: no client context (the program's case).
    TCadCli(db::Connection &_Conexao, int _db);
    ~TCadCli();

    void refreshConnection(int _db);
    void setContextoDB(db::Connection &_Conexao);
    bool GetEstruturaDB();
    int GetDB();
    // " <TPFILTRO> <ALIAS>.DB = n " for a client context, else "".
    QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO);
    void GetParametros();
    QString GetEmpresa();
    QString GetEmpresaTipo();
    QString GetCampo(const QString &campo);
    void SetCampo(const QString &campo, const QString &valor);
    QString GetTRAVA();
    QString GetTRAVADIARIO();
    void SetTrava(const QString &Value) { SetCampo(QStringLiteral("TRAVA"), Value); }
    void SetTravaDiario(const QString &Value) { SetCampo(QStringLiteral("TRAVADIARIO"), Value); }

    int vNROSCRIPT = -1;
    QString Exercicio, Estado, CNPJ, CLNT1, CIDADE, ENDERECO, Cidade_IBGE;
    bool SEMXML = false, CONTROLE_RESERVA = false, PCASP = false;
    int CICLO_PPA = 0;

private:
    QString cached(QString &cache, const char *column);

    db::Connection &FConexao;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA, FTRAVADIARIO;
};

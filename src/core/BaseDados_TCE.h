#pragma once
// The court data module: the error log, the entities, the laws and acts with
// their court codes, the persons register, the court's asset grouping table,
// the previous year's scratch dataset and the working year.
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"

#include <QObject>

class TDM_TCE : public QObject {
public:
    TDM_TCE();
    ~TDM_TCE() override;

    // The previous year's database, for the carried-over settlements.
    db::Connection ConexaoAnt;

    TClientDataSet CdsLogErros{QStringLiteral("CdsLogErros")};
    TClientDataSet CdsCliente{QStringLiteral("CdsCliente")};
    TClientDataSet CdsLogo{QStringLiteral("CdsLogo")};
    TClientDataSet CdsEmpresa{QStringLiteral("CdsEmpresa")};
    TClientDataSet CdsEnt{QStringLiteral("CdsEnt")};
    TClientDataSet CdsLeiAto{QStringLiteral("CdsLeiAto")};
    TClientDataSet CdsPessoa{QStringLiteral("CdsPessoa")};
    TClientDataSet CdsAgrupamentoBem_XML{QStringLiteral("CdsAgrupamentoBem_XML")};
    TClientDataSet CdsAux_Ant{QStringLiteral("CdsAux_Ant")};
    TClientDataSet CdsLookMedida{QStringLiteral("CdsLookMedida")};

    // The working year, copied from the client row at start-up.
    QString MEXER;

    // "BEGIN", "COMMIT", "ROLLBACK" on the main connection; other texts do nothing.
    void _Transacao(const QString &Op);
    // Lets the window handle what is pending, once, unless it did so less
    // than ui::kPumpIntervalMs ago (a click on Cancel waits no longer).
    void _ProcessarMensagens();
    QString Ret(const QString &Tipo, const QString &Valor, int Tamanho) const;

    // The court entity code (CODAUDESP) of the entity "001", read afresh;
    // empty for an empty or unknown entity.
    QString IdPessoaDaEntidade(const QString &entidade);
    // The entity's type (TIPO), trimmed; empty when unknown.
    QString TipoDaEntidade(const QString &entidade);

    // Empties the error log as a fresh table of its six fields.
    void PreparaLogErros();
};

extern TDM_TCE *DM_TCE;

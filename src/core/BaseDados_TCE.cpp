/*
 * Builds the court data module on top of DM. Its database-backed datasets share DM's working-year
 * connection, two in-memory tables get their fields defined here, and its own previous-year
 * connection reuses DM's before-connect handler. _Transacao wraps begin, commit and rollback on
 * that shared connection so that repeated calls do no harm. The entity helpers find rows in the
 * entities table by their numeric code. DM must exist before this module is built.
 */
#include "core/BaseDados_TCE.h"

#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/text/Errors.h"
#include "platform/ui/Dialogs.h"

TDM_TCE *DM_TCE = nullptr;

TDM_TCE::TDM_TCE()
{
    // Set first, as DM is in its own module; cleared by the destructor only while it still names
    // this instance.
    DM_TCE = this;
    // Dereferences DM, so the main module must be built before this one.
    db::Connection &main = DM->Conexao;
    for (TClientDataSet *ds : {&CdsCliente, &CdsLogo, &CdsEmpresa, &CdsEnt, &CdsLeiAto, &CdsPessoa, &CdsLookMedida})
        ds->Connection = &main;
    CdsCliente.setCommandText(QStringLiteral("select * from cadcli"));
    CdsLogo.setCommandText(QStringLiteral("select * from logo"));
    CdsEmpresa.setCommandText(QStringLiteral("select * from TABEMPRESA"));
    CdsEmpresa.setIndexFieldNames(QStringLiteral("EMPRESA"));
    CdsEnt.setCommandText(QStringLiteral("select * from TABEMPRESA where empresa = :cod"));
    // CdsEnt reads the one entity whose code goes in cod, indexed by EMPRESA like CdsEmpresa.
    CdsEnt.Params.Add(QStringLiteral("cod"));
    CdsEnt.setIndexFieldNames(QStringLiteral("EMPRESA"));
    CdsLeiAto.setCommandText(QStringLiteral("SELECT * FROM PR_LEIATO"));
    CdsPessoa.setCommandText(QStringLiteral("SELECT * FROM PR_PESSOAAM"));
    // Updates and deletes find a person's row by its key fields alone.
    CdsPessoa.UpdateMode = upWhereKeyOnly;
    CdsLookMedida.setCommandText(QStringLiteral("SELECT * FROM PPA_CADUNIMEDIDA ORDER BY SIGLA ASCENDING"));

    // No connection and no command text: a table of eleven fields filled in memory.
    auto &ag = CdsAgrupamentoBem_XML.FieldDefs;
    ag.Add(QStringLiteral("idTipoNaturezaBem"), ftInteger);
    ag.Add(QStringLiteral("idTipoCategoriaBem"), ftInteger);
    ag.Add(QStringLiteral("idTipoDetalhamentoBem"), ftInteger);
    ag.Add(QStringLiteral("idTipoUtilizacaoBem"), ftInteger);
    ag.Add(QStringLiteral("dsDetalhamento"), ftString, 150);
    ag.Add(QStringLiteral("idTipoMedidor"), ftInteger);
    for (const char *f : {"flUsaCombustivel", "flExigeFIPE", "flExigePlaca", "flExigeRenavam", "flAceitaMovimento"})
        ag.Add(QString::fromLatin1(f), ftString, 1);

    // The six fields PreparaLogErros builds the log from; DESCRICAO and RESOLVER hold up to 5000
    // characters each.
    auto &log = CdsLogErros.FieldDefs;
    log.Add(QStringLiteral("ARQUIVO"), ftString, 50);
    log.Add(QStringLiteral("LINHA"), ftInteger);
    log.Add(QStringLiteral("DESCRICAO"), ftString, 5000);
    log.Add(QStringLiteral("RESOLVER"), ftString, 5000);
    log.Add(QStringLiteral("DATA"), ftDate);
    log.Add(QStringLiteral("HORA"), ftTime);

    // Uses DM's handler, so this connection opens the same previous-year file as DM->ConexaoAnt,
    // and the library name lands in DM->VendorLibAnt.
    ConexaoAnt.BeforeConnect = [](db::Connection &c) { DM->ConexaoAntBeforeConnect(c); };
    CdsAux_Ant.Connection = &ConexaoAnt;
}

TDM_TCE::~TDM_TCE()
{
    if (DM_TCE == this)
        DM_TCE = nullptr;
}

void TDM_TCE::_Transacao(const QString &Op)
{
    db::Connection &c = DM->Conexao;
    if (Op == QLatin1String("BEGIN")) {
        // BEGIN connects first, since a transaction needs an open attachment.
        c.ensureConnected();
        if (!c.InTransaction())  // a second BEGIN keeps the first transaction
            c.StartTransaction();
    } else if (Op == QLatin1String("COMMIT")) {
        if (c.InTransaction())  // committing nothing is not an error
            c.Commit();
    } else if (Op == QLatin1String("ROLLBACK")) {
        if (c.InTransaction())
            c.Rollback();
    }
}

void TDM_TCE::_ProcessarMensagens()
{
    // Called between rows and at every finding: a turn of the event loop
    // each time would cost more than the row.
    ui::processMessagesThrottled();
}

QString TDM_TCE::Ret(const QString &Tipo, const QString &Valor, int Tamanho) const
{
    return ::Ret(Tipo, Valor, Tamanho);
}

void TDM_TCE::PreparaLogErros()
{
    CdsLogErros.Close();
    // Closed and rebuilt from its field definitions, so rows of a previous run are gone;
    // EmptyDataSet clears anything left over.
    CdsLogErros.FileName.clear();
    CdsLogErros.CreateDataSet();
    CdsLogErros.EmptyDataSet();
}

QString TDM_TCE::IdPessoaDaEntidade(const QString &entidade)
{
    if (entidade.isEmpty())
        return {};
    TClientDataSet &emp = CdsEmpresa;
    // Closed and reopened so that the row found reflects the table as it is now.
    emp.Close();
    emp.Open();
    // The index is set only when it differs, and FindKey searches on the index fields.
    if (emp.IndexFieldNames() != QLatin1String("EMPRESA"))
        emp.setIndexFieldNames(QStringLiteral("EMPRESA"));
    bool ok = false;
    // entidade is read as a number, so "001" and "1" find the same row; text that is not a number
    // gives empty.
    const int n = entidade.toInt(&ok);
    if (ok && emp.FindKey({n}))
        return emp.FieldByName(QStringLiteral("CODAUDESP"))->AsString();
    return {};
}

QString TDM_TCE::TipoDaEntidade(const QString &entidade)
{
    bool ok = false;
    const int n = entidade.toInt(&ok);
    if (!ok)
        return {};
    TClientDataSet &emp = CdsEmpresa;
    // Unlike IdPessoaDaEntidade, this opens only a closed dataset, so an open one is searched as
    // it was last read.
    if (!emp.Active())
        emp.Open();
    // A null or missing TIPO converts to empty text.
    return emp.Lookup(QStringLiteral("EMPRESA"), {n}, QStringLiteral("TIPO")).toString().trimmed();
}

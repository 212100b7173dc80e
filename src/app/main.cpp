// Orvandel: exports the working year's accounting database to the audit
// court's layout files.
#include "app/Programa.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "platform/db/Database.h"
#include "sequencing/UDmFontePadraoAtualizar.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    preparaPrograma(app);
    // Ended by the system (logout, kill): leave the event loop as if closed.
    db::onSignalShutdown([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });

    // Created in this order; each lives until the program ends.
    TDM dm;
    TDMImg dmImg;
    TDM_TCE dmTce;
    TFrmPrincipalOrvandel principal;
    FrmPrincipalOrvandel = &principal;
    TDmFontePadraoAtualizar dmFontes;
    DmFontePadraoAtualizar = &dmFontes;
    principal.show();  // maximised
    if (Application_Terminated())
        return 0;
    const int rc = app.exec();
    FrmPrincipalOrvandel = nullptr;
    return rc;
}

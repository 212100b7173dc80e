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

    int rc = 0;
    {
        // Created in this order; each lives until the program ends.
        TDM dm;
        TDMImg dmImg;
        TDM_TCE dmTce;
        TFrmPrincipalOrvandel principal;
        FrmPrincipalOrvandel = &principal;
        TDmFontePadraoAtualizar dmFontes;
        DmFontePadraoAtualizar = &dmFontes;
        principal.show();  // maximised
        if (!Application_Terminated())
            rc = app.exec();
        FrmPrincipalOrvandel = nullptr;
    }
    // The data modules closed their attachments on the way out; the engine
    // now ends its own threads here, while the program still runs, rather
    // than in the library's clean-up once the process is already ending.
    db::shutdownEngine();
    return rc;
}

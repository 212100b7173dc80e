// Orvandel: exports the working year's accounting database to the audit
// court's layout files.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FormRegistry.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "export/UGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvandel"));
    ui::installPortuguese();
    applyKeyColumnArguments(QApplication::arguments());
    // Ended by the system (logout, kill): leave the event loop as if closed.
    db::onSignalShutdown([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });

    layouts::registraModulos();
    registerForm(QStringLiteral("SmGeraTXT"), {[](QWidget *parent) {
                                                   TFrmGeraArquivos frm(parent);
                                                   frm.exec();
                                               },
                                               {}});

    // Created in this order; each lives until the program ends.
    TDM dm;
    TDMImg dmImg;
    TDM_TCE dmTce;
    TFrmPrincipalOrvandel principal;
    FrmPrincipalOrvandel = &principal;
    principal.show();  // maximised
    if (Application_Terminated())
        return 0;
    const int rc = app.exec();
    FrmPrincipalOrvandel = nullptr;
    return rc;
}

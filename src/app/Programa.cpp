#include "app/Programa.h"

#include "core/FormRegistry.h"
#include "export/UGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

void preparaPrograma(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvandel"));
    ui::installPortuguese();
    applyKeyColumnArguments(app.arguments());

    layouts::registraModulos();
    registerForm(QStringLiteral("SmGeraTXT"), {[](QWidget *parent) {
                                                   TFrmGeraArquivos frm(parent);
                                                   frm.exec();
                                               },
                                               {}});
}

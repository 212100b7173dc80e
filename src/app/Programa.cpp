/*
 * Sets the program up before any window exists. preparaPrograma first points the database client
 * at the engine in the "firebird" folder beside the executable, then names the program and sets
 * its icon, installs the Portuguese texts, applies the command line's key-column rule and
 * registers the windows, in that order. registraJanelas registers every module's layouts and the
 * register forms, then four more forms by name. Each of those four opens its dialog modally on the
 * parent it is given and destroys it once the dialog closes.
 */
#include "app/Programa.h"

#include "core/FormRegistry.h"
#include "core/UDMImg.h"
#include "export/UGeraArquivos.h"
#include "export/UGeraDiario.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/SharedEngine.h"
#include "platform/ui/Dialogs.h"
#include "registers/Registros.h"
#include "sequencing/UAtualizaViewliq.h"
#include "validation/UVerificaInconsistencia.h"

#include <QApplication>
#include <QDir>

void preparaPrograma(QApplication &app)
{
    // Before anything reaches the client library: other stations of this
    // machine open the same database.
    const QString motor = db::useSharedEngine(QDir(QCoreApplication::applicationDirPath()).filePath("firebird"));
    // An empty answer means there is nothing to report; any other answer is only warned about, and
    // the start-up goes on.
    if (!motor.isEmpty())
        qWarning("Orvandel: the database engine keeps one program per database: %s", qPrintable(motor));
    identificaPrograma();
    ui::installPortuguese();
    // The rule is read from the application's own arguments, so the QApplication must already
    // exist.
    applyKeyColumnArguments(app.arguments());
    registraJanelas();
}

void identificaPrograma()
{
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    // No display name: Qt would append it to every window's title, and a
    // short box ("Aviso") shows its caption cut in the middle.
    QApplication::setWindowIcon(iconePrograma());
}

void registraJanelas()
{
    layouts::registraModulos();
    registros::registraFormularios();
    // The first part of each entry is the factory called with the parent widget; the dialog lives
    // on its stack, so nothing outlives the call once exec returns.
    registerForm(QStringLiteral("SmGeraTXT"), {[](QWidget *parent) {
                                                   TFrmGeraArquivos frm(parent);
                                                   frm.exec();
                                               },
                                               {}});
    registerForm(QStringLiteral("SbIncons"), {[](QWidget *parent) {
                                                  TFrmInconsistencia frm(parent);
                                                  frm.exec();
                                              },
                                              {}});
    registerForm(QStringLiteral("SbEmp"), {[](QWidget *parent) {
                                               TFrmEmpenhosWeb frm(parent);
                                               frm.exec();
                                           },
                                           {}});
    registerForm(QStringLiteral("SbAtualizaViewliq"), {[](QWidget *parent) {
                                                           TFrmAtualizaViewliq frm(parent);
                                                           frm.exec();
                                                       },
                                                       {}});
}

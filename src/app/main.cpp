// Orvandel: exports the working year's accounting database to the audit
// court's layout files.
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/io/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    applyKeyColumnArguments(app.arguments());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvandel"));
    window.resize(1024, 700);

    TIniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DRAV.INI")));
    const QString ano = ini.ReadString(QStringLiteral("DRAV"), QStringLiteral("Ano"), QString());
    const QString folder = ini.ReadString(QStringLiteral("DRAV"), QStringLiteral("Caminho_Base_Dados"), QString());
    db::Connection conn(folder + QStringLiteral("ARQ") + ano + QStringLiteral("/DRAV") + ano + QStringLiteral(".FDB"));
    try {
        const QVariant client = conn.selectValue(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
        window.statusBar()->showMessage(client.toString() + QStringLiteral("  EXERC: ") + ano);
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro na Base de Dados"), e.message());
    }
    window.show();
    return app.exec();
}

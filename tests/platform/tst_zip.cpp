#include "common/TestRegistry.h"
#include "platform/io/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestZip : public QObject {
    Q_OBJECT
private slots:
    void writesExactlyTheGivenFiles()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Sub"));
        auto put = [&](const char *name, const QByteArray &data) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        put("Empenho.txt", QByteArray("1|\xE7|\r\n", 6).repeated(1000));
        put("Sub/Nota.TXT", "2|\r\n");
        put("Antigo.txt", "velho\r\n");
        const QString zip = dir.filePath("ORVANDEL_001_03.zip");
        QString error;
        QVERIFY2(writeZip(zip, {dir.filePath("Empenho.txt"), dir.filePath("Sub/Nota.TXT")}, dir.path(), &error),
                 qPrintable(error));
        QCOMPARE(zipEntries(zip), (QStringList{"Empenho.txt", "Sub/Nota.TXT"}));
        QCOMPARE(zipEntry(zip, "Empenho.txt"), QByteArray("1|\xE7|\r\n", 6).repeated(1000));
        QVERIFY(QFileInfo(zip).size() < 6000);  // deflated
    }

    void unreadableFileLeavesNoArchive()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath("x.zip");
        QFile old(zip);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antigo");
        old.close();
        QString error;
        QVERIFY(!writeZip(zip, {dir.filePath("falta.txt")}, dir.path(), &error));
        QVERIFY(error.contains("falta.txt"));
        QFile again(zip);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("antigo"));  // the old archive is untouched
        QVERIFY(!QFile::exists(zip + ".tmp"));
    }
};
ORV_TEST(TestZip)
#include "tst_zip.moc"

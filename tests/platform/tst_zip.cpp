/*
 * Checks writeZip, which packs the listed files into one archive under names taken relative to a
 * base folder, read back through zipEntries and zipEntry. The failure tests start from an
 * unreadable input, a missing target folder, a target name taken by a folder and, on Unix, a file
 * size limit. In each case the error text names the file, and the folder is left as it was, with
 * no partial archive and no ".tmp" file.
 */
#include "common/TestRegistry.h"
#include "platform/io/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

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
        // The explicit length 6 keeps the byte \xE7 and the bytes after it as given. Repeated 1000
        // times this is 6000 bytes, so a smaller archive proves the entry was compressed.
        put("Empenho.txt", QByteArray("1|\xE7|\r\n", 6).repeated(1000));
        put("Sub/Nota.TXT", "2|\r\n");
        // Present in the folder but not listed, so it must not appear in the archive.
        put("Antigo.txt", "velho\r\n");
        // An empty input still gets its own entry, and that entry reads back as empty.
        put("Vazio.txt", "");  // a layout without records
        const QString zip = dir.filePath("ORVANDEL_001_03.zip");
        QString error;
        QVERIFY2(writeZip(zip, {dir.filePath("Empenho.txt"), dir.filePath("Sub/Nota.TXT"), dir.filePath("Vazio.txt")},
                          dir.path(), &error),
                 qPrintable(error));
        // Entry names are relative to dir.path() and keep the subfolder and the case of the file
        // name as given.
        QCOMPARE(zipEntries(zip), (QStringList{"Empenho.txt", "Sub/Nota.TXT", "Vazio.txt"}));
        QCOMPARE(zipEntry(zip, "Vazio.txt"), QByteArray());
        QCOMPARE(zipEntry(zip, "Empenho.txt"), QByteArray("1|\xE7|\r\n", 6).repeated(1000));
        QVERIFY(QFileInfo(zip).size() < 6000);  // deflated
    }

    // An input that cannot be read fails the whole call before the old archive at the target path
    // is replaced.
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
        // No ".tmp" file is left beside the archive after the failure.
        QVERIFY(!QFile::exists(zip + ".tmp"));
    }

    // The archive cannot be written: the reason names it, and nothing is
    // left in the folder that could pass for the remittance.
    void unwritableArchiveFailsCleanly_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing";
        // The archive's name is taken by a folder: only the final step fails,
        // and what stood there is kept.
        QTest::newRow("name taken") << "taken";
#ifdef Q_OS_UNIX
        QTest::newRow("disk full") << "full";
#endif
    }
    void unwritableArchiveFailsCleanly()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        QFile layout(dir.filePath("Empenho.txt"));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        // 200000 random bytes with the fixed seed 7 make the same input on each run. Random data
        // barely compresses, so the archive goes past the 50000-byte limit set below.
        QByteArray noise(200000, Qt::Uninitialized);  // does not deflate below the limit
        QRandomGenerator rng(7);
        for (char &c : noise)
            c = char(rng.bounded(256));
        layout.write(noise);
        layout.close();
        // "missing" puts the archive in a folder that does not exist. "taken" creates a folder,
        // with a child in it, at the archive's own path.
        const QString zip = where == "missing" ? dir.filePath("Falta/ORVANDEL_001_03.zip") : dir.filePath("ORVANDEL_001_03.zip");
        if (where == "taken")
            QVERIFY(QDir().mkpath(zip + "/dentro"));
        QString error;
        bool ok = true;
        if (where == "full") {
#ifdef Q_OS_UNIX
            // A file size limit fails the writes the way a full disk does.
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            // With SIGXFSZ ignored, going past the size limit makes the write return an error
            // instead of ending the process. The old limit and handler are restored right after
            // the call.
            auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = 50000;
            setrlimit(RLIMIT_FSIZE, &small);
            ok = writeZip(zip, {layout.fileName()}, dir.path(), &error);
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldSignal);
#endif
        } else {
            ok = writeZip(zip, {layout.fileName()}, dir.path(), &error);
        }
        QVERIFY(!ok);
        // The error must start with the archive path and ": " and carry some reason after them.
        QVERIFY2(error.startsWith(zip + ": ") && error.size() > zip.size() + 2, qPrintable(error));
        // Only the input remains among the files: no partial archive and no temporary file. In the
        // "taken" case the folder at the archive path is a directory, so QDir::Files does not list
        // it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Empenho.txt"});
        QCOMPARE(QFileInfo::exists(zip + "/dentro"), where == "taken");
    }
};
ORV_TEST(TestZip)
#include "tst_zip.moc"

/*
 * Tests the file layer: the INI reader and writer on Windows-1252 files with CRLF lines, the
 * encoding pair for that code page, the buffered line writer and its error texts, and the
 * case-insensitive lookups. Each test works in a QTemporaryDir, which is removed when the test
 * ends. Inputs are written through writeAnsiFile or raw QFile writes, so the expected bytes are
 * known exactly. readAll turns a file it cannot open into a marker, so a compare shows a readable
 * value.
 */
#include "common/TestRegistry.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/io/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void iniReadsValuesAsWritten_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslashes") << "DRAV" << "Diretorio_Servidor" << "C:\\DRAV_8\\";
        // Section and key names are matched without regard to case.
        QTest::newRow("case of section and key") << "drav" << "diretorio_servidor" << "C:\\DRAV_8\\";
        // The blanks on both sides of the value are kept; the value comes back untrimmed.
        QTest::newRow("blanks kept") << "DRAV" << "DLL" << " x.dll ";
        // A semicolon inside a value does not cut it short, and the quotes are not stripped.
        QTest::newRow("commas and quotes") << "DRAV" << "Lista" << "a, b; \"c\"";
        QTest::newRow("missing key") << "DRAV" << "Nada" << "<def>";
        QTest::newRow("other section") << "ORVANDEL2013" << "PASTACAMINHO" << "D:\\Saída\\";
    }
    void iniReadsValuesAsWritten()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("DRAV.INI");
        // writeAnsiFile writes Windows-1252, so the "í" in the other section is a single byte that
        // the reader has to decode back.
        QVERIFY(writeAnsiFile(path, "; comentário\r\n[DRAV]\r\nDiretorio_Servidor=C:\\DRAV_8\\\r\nDLL= x.dll \r\n"
                                    "Lista=a, b; \"c\"\r\n\r\n[ORVANDEL2013]\r\nPASTACAMINHO=D:\\Saída\\\r\n"));
        QCOMPARE(TIniFile(path).ReadString(section, key, "<def>"), expected);
    }

    void iniWriteKeepsTheRest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Drav.ini");
        QVERIFY(writeAnsiFile(path, "; comentário\r\n[DRAV]\r\nAno=2026\r\n\r\n[ORVANDEL2013]\r\nPASTAAUTOMATICA=S\r\n"));
        TIniFile ini(path);
        // Rewriting a key given in another case replaces its line in place and takes the new
        // spelling, as the expected text shows.
        QVERIFY(ini.WriteString("orvandel2013", "PastaAutomatica", "N"));
        QVERIFY(ini.WriteString("ORVANDEL2013", "PASTACAMINHO", "C:\\Saída\\"));
        // A section that is not in the file is appended at the end, after a blank line.
        QVERIFY(ini.WriteString("NOVA", "X", "1"));
        // The comment line, the blank line between sections and the CRLF endings all come through
        // unchanged.
        QCOMPARE(readAll(path), encodeAnsi("; comentário\r\n[DRAV]\r\nAno=2026\r\n\r\n[ORVANDEL2013]\r\nPastaAutomatica=N"
                                           "\r\nPASTACAMINHO=C:\\Saída\\\r\n\r\n[NOVA]\r\nX=1\r\n"));
        QCOMPARE(TIniFile(path).ReadString("DRAV", "Ano", ""), QStringLiteral("2026"));
    }

    // The five bytes Windows-1252 leaves undefined survive a key written
    // elsewhere in the file, byte for byte.
    void iniWriteKeepsUndefinedBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("DRAV.INI");
        // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page, while 0x80 is the
        // euro sign. The untouched line must still come out byte for byte.
        const QByteArray resto = QByteArray("[DRAV]\r\nNome=a\x81\x8D\x8F\x90\x9Dz\x80\r\n");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(resto);
        f.close();
        QVERIFY(TIniFile(path).WriteString("DRAV", "Ano", "2026"));
        // The new key is appended after the last line of its section, which here is the end of the
        // file.
        QCOMPARE(readAll(path), resto + "Ano=2026\r\n");
    }

    void iniWriteFailureKeepsTheFile()
    {
        QTemporaryDir dir;
        // A folder that is not there: nothing is written, nothing is lost.
        TIniFile ini(dir.filePath("nao/existe/DRAV.INI"));
        // The write fails, and a read on the same object then finds no value, so the failed write
        // left nothing behind in memory either.
        QVERIFY(!ini.WriteString("DRAV", "Ano", "2026"));
        QCOMPARE(ini.ReadString("DRAV", "Ano", "x"), QStringLiteral("x"));
    }

    void textEncodesToWindows1252WithAQuestionMarkForTheUnmappable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("accents") << "çé" << QByteArray("\xE7\xE9");
        QTest::newRow("euro and quotes") << "€“”" << QByteArray("\x80\x93\x94");
        // Each character outside the code page becomes a single '?'. The emoji is two UTF-16
        // units, but it still turns into one '?', giving three bytes in all.
        QTest::newRow("unmappable") << "Ωa😀" << QByteArray("?a?");
        QTest::newRow("plain") << "ABC|\r\n" << QByteArray("ABC|\r\n");
    }
    void textEncodesToWindows1252WithAQuestionMarkForTheUnmappable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeAnsi(text), bytes);
        // The unmappable row is not decoded back, because a '?' reads back as '?' rather than the
        // original characters.
        if (!text.contains(QChar(0x03A9)))
            QCOMPARE(decodeAnsi(bytes), text);
    }

    void lineWriterGathersAnsiLinesUntilClose()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Empenho.txt");
        // The longer old content must disappear: create truncates at once, as the empty read right
        // after shows.
        QVERIFY(writeAnsiFile(path, "a previous, longer content that must go\r\n"));
        AnsiTextWriter w;
        QVERIFY(w.create(path));
        QCOMPARE(readAll(path), QByteArray());
        QVERIFY(w.WriteLine(u"ação|é|€|"));
        // Write adds no line end, so this Write, the next one and the empty WriteLine together
        // make the single line "?|x".
        QVERIFY(w.Write(u"Ω|"));
        QVERIFY(w.Write(u"x"));
        QVERIFY(w.WriteLine(u""));
        // More than a block: what does not fit goes on while the rest waits.
        const QString longa(300 * 1024, QLatin1Char('y'));
        QVERIFY(w.WriteLine(longa));
        QVERIFY(w.WriteLine(u"z|"));
        QVERIFY(w.close());
        QCOMPARE(readAll(path), QByteArray("a\xE7\xE3o|\xE9|\x80|\r\n?|x\r\n") + QByteArray(300 * 1024, 'y') +
                                    QByteArray("\r\nz|\r\n"));
        // After close, writing fails; a second close reports success and leaves the file as it
        // was.
        QVERIFY(!w.WriteLine(u"after close"));
        QVERIFY(w.close());
        // 16 bytes before the long line ("ação|é|€|" is 9 bytes plus CRLF, "?|x" is 3 plus CRLF),
        // then the 300 KiB line, then 6 bytes: its CRLF and "z|" with CRLF.
        QCOMPARE(readAll(path).size(), 16 + 300 * 1024 + 6);

        AnsiTextWriter nowhere;
        // A failed create sets an error text and leaves the writer refusing lines.
        QVERIFY(!nowhere.create(dir.filePath("no/such/folder/x.txt")));
        QVERIFY(!nowhere.errorString().isEmpty());
        QVERIFY(!nowhere.WriteLine(u"x"));
    }

    // A file that cannot be written says why in the words the user reads.
    void writeFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("full disk") << "cheio" << "disco cheio";
        QTest::newRow("read-only folder") << "somenteLeitura" << "sem permissão";
        QTest::newRow("missing folder") << "semPasta" << "a pasta não existe";
    }
    void writeFailureSaysWhy()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        AnsiTextWriter w;
        if (caso == "cheio") {
            // The system's device that is always full.
            if (!QFile::exists("/dev/full"))
                QSKIP("no device that is always full on this system");
            // The lines wait in memory; the disk refuses them when the file
            // closes, and the close says so.
            QVERIFY(w.create("/dev/full"));
            QVERIFY(w.WriteLine(u"a|"));
            QVERIFY(!w.close());
            // A second close reports the same failure again, not success.
            QVERIFY(!w.close());
        } else if (caso == "somenteLeitura") {
            // The folder is made read-only to its owner. The guard gives write permission back, so
            // that QTemporaryDir can remove the folder when the test ends.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            const auto devolve = qScopeGuard(
                [&] { QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
            // A user for whom permission bits do not apply still sees the folder as writable, and
            // for that user the case is skipped.
            if (QFileInfo(dir.path()).isWritable())
                QSKIP("this user writes in a read-only folder (the administrator)");
            QVERIFY(!w.create(dir.filePath("x.txt")));
        } else {
            QVERIFY(!w.create(dir.filePath("no/such/folder/x.txt")));
        }
        // Each case must produce its own user-facing text, compared exactly.
        QCOMPARE(w.errorString(), motivo);
    }

    void caseInsensitiveLookup()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Sub"));
        for (const char *name : {"Empenho.txt", "Sub/LIQUIDACAO.TXT", "nota.xml"}) {
            QFile f(dir.filePath(name));
            // Opening for writing is enough to create the empty file.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The lookup returns the file under its real spelling on disk.
        QCOMPARE(QFileInfo(findNoCase(dir.path(), "EMPENHO.TXT")).fileName(), QStringLiteral("Empenho.txt"));
        QVERIFY(findNoCase(dir.path(), "outro.txt").isEmpty());
        QVERIFY(fileExistsNoCase(dir.filePath("NOTA.XML")));
        const QStringList txt = findFilesNoCase(dir.path(), "*.TXT");
        // Two matches means the search reaches into Sub: Empenho.txt at the top and LIQUIDACAO.TXT
        // below it, while nota.xml is left out.
        QCOMPARE(txt.size(), 2);
#ifndef Q_OS_WIN
        // Away from Windows, the backslashes become slashes and the rest of the path is kept as
        // written.
        QCOMPARE(nativePath("/d/DRAV_8\\Orvandel2014\\"), QStringLiteral("/d/DRAV_8/Orvandel2014/"));
#endif
    }
};
ORV_TEST(TestFiles)
#include "tst_files.moc"

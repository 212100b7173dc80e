/*
 * Tests for the configuration helpers: CaminhoDB, which turns a kind code plus DRAV.INI keys into
 * a folder or file path, and the year checks, folder creation, per-user configuration for terminal
 * mode and plan database probe around it. Each case writes its own DRAV.INI through the local
 * ProgramFolder, which also registers that folder as the program folder. init clears APPDATA
 * before every case, so only the terminal-mode rows that set it can see a per-user folder. The
 * caminhoDB rows trace how a kind picks server or local form, separator, base key and year.
 */
#include "common/TestRegistry.h"
#include "core/TrataErros.h"
#include "fixtures/TestDb.h"
#include "platform/io/Paths.h"
#include "platform/io/TextFile.h"
#include "platform/text/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A program folder holding a DRAV.INI with the given [DRAV] lines.
struct ProgramFolder {
    QTemporaryDir dir;
    // Writes DRAV.INI with the [DRAV] header before the given lines, then registers the folder
    // with a trailing slash as the program folder.
    explicit ProgramFolder(const QString &dravLines)
    {
        writeAnsiFile(dir.filePath(QStringLiteral("DRAV.INI")), QStringLiteral("[DRAV]\r\n") + dravLines);
        setProgramFolder(dir.path() + QLatin1Char('/'));
    }
    // Clearing the program folder keeps later code from reading a folder that QTemporaryDir is
    // about to delete.
    ~ProgramFolder() { setProgramFolder(QString()); }
    // Ends in a slash, like the registered folder, so rows can join file names straight onto it.
    QString path() const { return dir.path() + QLatin1Char('/'); }
};
}  // namespace

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    // APPDATA may be set by an earlier terminal-mode row; clearing it keeps other cases on the
    // program's own DRAV.INI.
    void init() { qunsetenv("APPDATA"); }

    void caminhoDB_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // With Servidor set, B kinds are prefixed "srv:" and, under SO_Servidor=LINUX, use forward
        // slashes; Ano 2021 is the base year.
        const QString linuxServer = "Ano=2021\nServidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/\n";
        QTest::newRow("server B") << linuxServer << "B" << "srv:/dados/ARQ2021/";
        // A counts one year back (2021 to 2020); a number counts that many back, before or after
        // the A (BA3 and B4A give 2018 and 2017); S counts one forward (2022). Lower case b is
        // accepted and an unknown kind gives an empty path.
        QTest::newRow("server BA") << linuxServer << "BA" << "srv:/dados/ARQ2020/";
        QTest::newRow("server BA3") << linuxServer << "BA3" << "srv:/dados/ARQ2018/";
        QTest::newRow("server b lower case") << linuxServer << "b" << "srv:/dados/ARQ2021/";
        QTest::newRow("server B4A") << linuxServer << "B4A" << "srv:/dados/ARQ2017/";
        QTest::newRow("server BS") << linuxServer << "BS" << "srv:/dados/ARQ2022/";
        QTest::newRow("server unknown kind") << linuxServer << "XX" << "";
        // D kinds build on Diretorio_Servidor with backslashes and no server prefix, even on a
        // Linux server.
        QTest::newRow("server D uses the workstation separator")
            << linuxServer + "Diretorio_Servidor=\\\\srv\\drav_8\\\n" << "D" << "\\\\srv\\drav_8\\ARQ2021\\";
        QTest::newRow("server DA2")
            << linuxServer + "Diretorio_Servidor=X:\\DRAV_8\\\n" << "DA2" << "X:\\DRAV_8\\ARQ2019\\";
        // SO_Servidor is compared case-sensitively here: "linux" does not count, so the backslash
        // stays.
        QTest::newRow("server linux lower case keeps backslash")
            << "Ano=2021\nServidor=srv\nSO_Servidor=linux\nCaminho_Base_Dados=C:\\dados\\\n" << "B"
            << "srv:C:\\dados\\ARQ2021\\";
        // TB cuts the base path after its drav_8 part, written back as DRAV_8, and appends PELMOR,
        // keeping the server prefix.
        QTest::newRow("server TB from the DRAV_8 prefix")
            << "Ano=2021\nServidor=srv\nCaminho_Base_Dados=c:\\drav_8\\CLI\\\n" << "TB" << "srv:c:\\DRAV_8\\PELMOR\\";
        // With a folder of its own and no DRAV_8 part, the plan path is that folder plus PELMOR on
        // ServidorPELMOR.
        QTest::newRow("server TB no second separator")
            << "Ano=2021\nServidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/d/\nServidorPELMOR=pel\n"
               "Caminho_Base_Dados_PELMOR=/tabelas/\n"
            << "TB" << "pel:/tabelas/PELMOR/";
        // EXE is the DRAV_8 folder from Diretorio_Servidor, with no server prefix.
        QTest::newRow("server EXE") << "Ano=2021\nServidor=srv\nDiretorio_Servidor=\\\\srv\\Drav_8\\CLI\n" << "EXE"
                                    << "\\\\srv\\DRAV_8\\";
        // BF uses ServidorFOTOS and Caminho_Base_Fotos, adding FOTOS\DRAVFOTOS.FDB unless the
        // value already names an .fdb file.
        QTest::newRow("server BF") << "Ano=2021\nServidor=srv\nServidorFOTOS=ft\nCaminho_Base_Fotos=D:\\F\\\n" << "BF"
                                   << "ft:D:\\F\\FOTOS\\DRAVFOTOS.FDB";
        QTest::newRow("server BF with file") << "Ano=2021\nServidor=srv\nServidorFOTOS=ft\nCaminho_Base_Fotos=D:\\x.fdb \n"
                                             << "BF" << "ft:D:\\x.fdb ";  // the extension test trims, the path stays as written
        // AP is Diretorio_Servidor as written.
        QTest::newRow("server AP") << "Ano=2021\nServidor=srv\nDiretorio_Servidor=Z:\\\n" << "AP" << "Z:\\";
        // Keys that fall back on others: the workstation folders when their
        // trimmed value is empty, the plan's server and folder only when the
        // value is exactly empty.
        const QString windowsServer = "Ano=2021\nServidor=srv\nCaminho_Base_Dados=E:\\Drav_8\\CLI\\\n"
                                      "Diretorio_Servidor=\\\\srv\\DRAV_8\\CLI\\\n";
        // Blank Diretorio_Servidor_FOTOS (only spaces) falls back on Diretorio_Servidor.
        QTest::newRow("server DF falls back when blank") << windowsServer + "Diretorio_Servidor_FOTOS=  \n" << "DF"
                                                         << "\\\\srv\\DRAV_8\\CLI\\FOTOS\\";
        QTest::newRow("server DF of its own") << windowsServer + "Diretorio_Servidor_FOTOS=F:\\\n" << "DF"
                                              << "F:\\FOTOS\\";
        QTest::newRow("server TB with defaults") << windowsServer << "TB" << "srv:E:\\DRAV_8\\PELMOR\\";
        // A value of one space is not empty, so it is kept as the server, and likewise as the
        // folder in the next row.
        QTest::newRow("server TB blank server kept") << windowsServer + "ServidorPELMOR= \n" << "TB"
                                                     << " :E:\\DRAV_8\\PELMOR\\";
        QTest::newRow("server TB blank folder kept") << windowsServer + "Caminho_Base_Dados_PELMOR= \n" << "TB"
                                                     << "srv: \\PELMOR\\";
        // BK kinds give local paths without the server prefix even when Servidor is set; BKT adds
        // TEMP and BKF names the photo database.
        QTest::newRow("server BK") << windowsServer << "BK" << "E:\\Drav_8\\CLI\\ARQ2021\\";
        QTest::newRow("server BKA") << windowsServer << "BKA" << "E:\\Drav_8\\CLI\\ARQ2020\\";
        QTest::newRow("server BKT") << windowsServer << "BKT" << "E:\\Drav_8\\CLI\\ARQ2021\\TEMP\\";
        QTest::newRow("server BKF") << windowsServer + "Caminho_Base_Fotos=G:\\\n" << "BKF"
                                    << "G:\\FOTOS\\DRAVFOTOS.FDB";
        QTest::newRow("server B5A") << windowsServer << "B5A" << "srv:E:\\Drav_8\\CLI\\ARQ2016\\";
        QTest::newRow("server DS") << windowsServer << "DS" << "\\\\srv\\DRAV_8\\CLI\\ARQ2022\\";
        // S with a number behaves like A: DS2 gives 2021 minus 2, 2019, and BS1 gives 2020.
        QTest::newRow("server DS with a tail goes back") << windowsServer << "DS2"
                                                         << "\\\\srv\\DRAV_8\\CLI\\ARQ2019\\";
        QTest::newRow("server BS with a tail goes back") << windowsServer << "BS1" << "srv:E:\\Drav_8\\CLI\\ARQ2020\\";
        const QString local = "Ano=2021\nCaminho_Base_Dados=C:\\DRAV_8\\CLI\\\n";
        // In local form B5A is not read as a year kind and lands on the PELMOR folder.
        QTest::newRow("local B5A is no year kind") << local << "B5A" << "C:\\DRAV_8\\PELMOR\\";
        QTest::newRow("local EXE without DRAV_8") << "Ano=2021\nCaminho_Base_Dados=C:\\dados\n" << "EXE"
                                                  << "C:\\dados\\";
        // Local form still takes its separator from SO_Servidor: forward slashes, no prefix.
        QTest::newRow("local linux server separator") << "Ano=2021\nSO_Servidor=LINUX\nCaminho_Base_Dados=/d/\n"
                                                      << "BA" << "/d/ARQ2020/";
        QTest::newRow("local B") << local << "B" << "C:\\DRAV_8\\CLI\\ARQ2021\\";
        // Locally D is the same as B, since there is no separate workstation folder.
        QTest::newRow("local D") << local << "D" << "C:\\DRAV_8\\CLI\\ARQ2021\\";
        QTest::newRow("local BA") << local << "BA" << "C:\\DRAV_8\\CLI\\ARQ2020\\";
        QTest::newRow("local BA2") << local << "BA2" << "C:\\DRAV_8\\CLI\\ARQ2019\\";
        QTest::newRow("local B3A") << local << "B3A" << "C:\\DRAV_8\\CLI\\ARQ2018\\";
        QTest::newRow("local TD") << local << "TD" << "C:\\DRAV_8\\PELMOR\\";
        QTest::newRow("local TB") << local << "TB" << "C:\\DRAV_8\\PELMOR\\";
        QTest::newRow("local TB without DRAV_8") << "Ano=2021\nCaminho_Base_Dados=C:\\dados\\\n" << "TB"
                                                 << "C:\\dados\\PELMOR\\";
        QTest::newRow("local AP") << local << "AP" << "C:\\DRAV_8\\CLI\\";
        QTest::newRow("local EXE") << local << "EXE" << "C:\\DRAV_8\\";
        // With no file the year and base are empty, leaving just "ARQ\".
        QTest::newRow("no file at all") << QString() << "B" << "ARQ\\";
    }
    void caminhoDB()
    {
        QFETCH(QString, ini);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        ProgramFolder pf(ini);
        // An empty row deletes the file ProgramFolder wrote, so the resolver finds no
        // configuration.
        if (ini.isEmpty())
            QFile::remove(pf.path() + "DRAV.INI");
        QCOMPARE(CaminhoDB(kind), expected);
    }

    void yearNotANumberIsAConversionError()
    {
        // B only joins the text, so "20x1" passes; BA must subtract and raises the conversion
        // error naming the text.
        ProgramFolder pf("Ano=20x1\nCaminho_Base_Dados=C:\\D\\\n");
        QCOMPARE(CaminhoDB("B"), QStringLiteral("C:\\D\\ARQ20x1\\"));  // no arithmetic, no error
        try {
            CaminhoDB("BA");
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), QStringLiteral("'20x1' não é um valor inteiro válido"));
        }
    }

    // A year near the limits of an integer would overflow the years before
    // it: refused with the key named.
    void yearOutOfRangeIsRefused_data()
    {
        QTest::addColumn<QString>("ano");
        // The integer limits would overflow once years are counted from them; 1899 and 10000 fall
        // just outside 1900 to 9999.
        QTest::newRow("lowest integer") << "-2147483648";
        QTest::newRow("highest integer") << "2147483647";
        QTest::newRow("before 1900") << "1899";
        QTest::newRow("five digits") << "10000";
    }
    void yearOutOfRangeIsRefused()
    {
        QFETCH(QString, ano);
        ProgramFolder pf("Ano=" + ano + "\nCaminho_Base_Dados=C:\\D\\\n");
        // Both spellings of a year-back kind must refuse the year before doing any arithmetic.
        for (const char *tipo : {"BA", "B2A"}) {
            try {
                CaminhoDB(tipo);
                QFAIL("no error");
            } catch (const EConvertError &e) {
                QCOMPARE(e.message(), "O ano " + ano + " da chave \"Ano\" do DRAV.INI não é válido: informe um ano "
                                                        "entre 1900 e 9999.");
            }
        }
        // The configured year is trimmed before conversion: " 2026 " gives 2026.
        QCOMPARE(anoConfigurado(" 2026 "), 2026);
    }

    // A kind's number counts back from the configured year, a negative one
    // forward; the year it gives must lie in the same range as the
    // configured one.
    void kindNumberGivesAYearInRange_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");  // the path, or the error
        const QString local = QStringLiteral("Ano=2026\nCaminho_Base_Dados=C:\\D\\\n");
        const QString servidor = QStringLiteral(
            "Ano=2026\nServidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/\nDiretorio_Servidor=\\\\srv\\d\\\n");
        // A negative number counts forward: BA-1 gives 2027, DA-2 gives 2028, BS-3 gives 2029.
        QTest::newRow("local BA-1: the year after") << local << "BA-1" << "C:\\D\\ARQ2027\\";
        QTest::newRow("local DA-2") << local << "DA-2" << "C:\\D\\ARQ2028\\";
        QTest::newRow("server BA-1") << servidor << "BA-1" << "srv:/dados/ARQ2027/";
        QTest::newRow("server DA-1") << servidor << "DA-1" << "\\\\srv\\d\\ARQ2027\\";
        QTest::newRow("server BS-3: with a number the year goes back") << servidor << "BS-3" << "srv:/dados/ARQ2029/";
        // 2026 minus 126 is 1900, the lowest year accepted; 127 back gives 1899 and is refused
        // with both the kind and the configured year in the message.
        QTest::newRow("local BA 126: down to 1900") << local << "BA126" << "C:\\D\\ARQ1900\\";
        QTest::newRow("local BA 127: before 1900")
            << local << "BA127"
            << "O ano 1899 do tipo \"BA127\" com a chave \"Ano\" 2026 do DRAV.INI não é válido: o ano deve estar "
               "entre 1900 e 9999.";
        // 2026 plus 7974 is 10000, one past the highest year.
        QTest::newRow("server BA-7974: after 9999")
            << servidor << "BA-7974"
            << "O ano 10000 do tipo \"BA-7974\" com a chave \"Ano\" 2026 do DRAV.INI não é válido: o ano deve estar "
               "entre 1900 e 9999.";
        // 2026 minus -2147483648 is 2147485674, reported in full, so the year is computed without
        // wrapping a 32-bit integer.
        QTest::newRow("local BA-2147483648: no overflow")
            << local << "BA-2147483648"
            << "O ano 2147485674 do tipo \"BA-2147483648\" com a chave \"Ano\" 2026 do DRAV.INI não é válido: o ano "
               "deve estar entre 1900 e 9999.";
        // A tail that is not a number raises the conversion error naming just that tail.
        QTest::newRow("local BAX: not a number") << local << "BAX" << "'X' não é um valor inteiro válido";
    }
    void kindNumberGivesAYearInRange()
    {
        QFETCH(QString, ini);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        ProgramFolder pf(ini);
        // Path rows compare the result, error rows compare the message; a path row that throws
        // fails on the message comparison.
        try {
            QCOMPARE(CaminhoDB(kind), expected);
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), expected);
        }
    }

    void foldersAreCreatedOrReported()
    {
        QTemporaryDir base;
        const QString C = base.path() + "/CLI/";
        ProgramFolder pf("Ano=2026\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + C + "\n");
        // ARQ2026 does not exist yet, so DE creates both levels of ARQ2026/EXPORTA.
        QCOMPARE(CaminhoDB("DE"), C + "ARQ2026/EXPORTA/");
        QVERIFY(QDir(C + "ARQ2026/EXPORTA").exists());
        // TEMP is made one level only: its parent is there now.
        QCOMPARE(CaminhoDB("TPD"), C + "ARQ2026/TEMP/");
        QVERIFY(QDir(C + "ARQ2026/TEMP").exists());
        // A file where the folder should be: the resolver reports the folder.
        QFile blocker(C + "RTM");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            CaminhoDB("RTM");
            QFAIL("no error for a folder that cannot be made");
        } catch (const EInOutError &e) {
            QCOMPARE(e.message(), QStringLiteral("Não é possível criar o diretório: ") + C + "RTM/");
        }
    }

    void serverTableFolderIsMadeBelowDrav8()
    {
        QTemporaryDir base;
        const QString dir = base.path() + "/drav_8/CLI/";
        // A blank folder of its own falls back on the workstation's folder.
        ProgramFolder pf("Ano=2026\nServidor=srv\nDiretorio_Servidor=" + dir + "\nDiretorio_Servidor_PELMOR=  \n");
        const QString td = CaminhoDB("TD");
        QCOMPARE(td, base.path() + "/DRAV_8\\PELMOR\\");
        // The backslashes must be converted with nativePath before checking on disk that the
        // folder was made.
        QVERIFY(QDir(nativePath(td)).exists());
    }

    void configurationFileNameInAnyCase()
    {
        ProgramFolder pf{QString()};
        QFile::remove(pf.path() + "DRAV.INI");
        // File name, section and key are all in other cases than the program asks for, and are
        // still found.
        writeAnsiFile(pf.path() + "drav.ini", "[drav]\r\nano=2031\r\nCAMINHO_BASE_DADOS=C:\\X\\\r\n");
        QCOMPARE(lerDrav("Ano"), QStringLiteral("2031"));
        QCOMPARE(CaminhoDB("B"), QStringLiteral("C:\\X\\ARQ2031\\"));
    }

    void terminalModeUsesAPerUserConfiguration_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("appdata");
        QTest::addColumn<bool>("perUserExists");
        QTest::addColumn<bool>("usesPerUser");
        // Terminal mode needs TERMINAL_SERVICES to be upper case S after trimming, and APPDATA to
        // be set; otherwise the program's own folder is used.
        QTest::newRow("S copies") << "S" << true << false << true;
        QTest::newRow(" S  trimmed") << " S " << true << false << true;
        QTest::newRow("s lower case is not terminal") << "s" << true << false << false;
        QTest::newRow("N") << "N" << true << false << false;
        QTest::newRow("S without APPDATA") << "S" << false << false << false;
        QTest::newRow("S with per-user file kept") << "S" << true << true << true;
    }
    void terminalModeUsesAPerUserConfiguration()
    {
        QFETCH(QString, flag);
        QFETCH(bool, appdata);
        QFETCH(bool, perUserExists);
        QFETCH(bool, usesPerUser);
        ProgramFolder pf("TERMINAL_SERVICES=" + flag + "\nAno=2030\n");
        QTemporaryDir home;
        const QString perUser = home.path() + "/Quelmaro/DRAV_8/";
        if (appdata)
            qputenv("APPDATA", home.path().toLocal8Bit());
        if (perUserExists) {
            QDir().mkpath(perUser);
            writeAnsiFile(perUser + "DRAV.INI", "[DRAV]\r\nAno=1999\r\n");
        }
        // The returned folder is the one whose DRAV.INI will be read: when the per-user folder is
        // chosen, a missing file there is filled from the program's (Ano 2030) and an existing one
        // is kept (Ano 1999).
        const QString folder = camIniUsuario("DRAV.INI", false);
        QCOMPARE(folder, usesPerUser ? perUser : pf.path());
        if (usesPerUser)
            QCOMPARE(lerDrav("Ano"), perUserExists ? QStringLiteral("1999") : QStringLiteral("2030"));
    }

    void statusConexaoProbesThePlanDatabase()
    {
        QTemporaryDir base;
        const QString root = base.path() + "/DRAV_8/";
        ProgramFolder pf("Ano=2026\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + root + "CLI/\n");
        // Before the plan database exists the probe reports false; after the copy under PELMOR it
        // reports true for TD, and false for a file name that is not there.
        QVERIFY(!StatusConexao("TCE_PCASP.FDB", "TD"));
        QDir().mkpath(root + "PELMOR");
        QVERIFY(QFile::copy(orvtest::freshPcasp(), root + "PELMOR/TCE_PCASP.FDB"));
        QVERIFY(StatusConexao("TCE_PCASP.FDB", "TD"));
        QVERIFY(!StatusConexao("OUTRO.FDB", "TD"));
    }
};
ORV_TEST(TestConfig)
#include "tst_config.moc"

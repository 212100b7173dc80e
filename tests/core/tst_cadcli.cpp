/*
 * Tests TCadCli's database filter and field access against a fresh DRAV database built from the
 * seed SQL given. A client number of -1 is the program context, in which FiltraDB always returns
 * an empty filter, and the script number is read only once the connection is open. A real client
 * number turns into a DB condition and loads that client's CADCLI row.
 */
#include "common/TestRegistry.h"
#include "core/ClasseCadCli.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"

#include <QTest>

class TestCadCli : public QObject {
    Q_OBJECT
private slots:
    void programContextFiltersNothing_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("estrutura");
        // Expected vNROSCRIPT once connected; -1 when VERSAO has no row.
        QTest::addColumn<int>("probes");  // NROSCRIPT read after three calls
        QTest::newRow("15343") << "INSERT INTO VERSAO VALUES (15343);" << false << 15343;
        // The structure flag flips between 15343 (false) and 15344 (true).
        QTest::newRow("15344") << "INSERT INTO VERSAO VALUES (15344);" << true << 15344;
        QTest::newRow("no row") << "" << false << -1;
    }
    void programContextFiltersNothing()
    {
        QFETCH(QString, versao);
        QFETCH(bool, estrutura);
        QFETCH(int, probes);
        db::Connection c(orvtest::freshDrav(versao));
        TCadCli cli(c, -1);
        // The object is built on a closed connection, so the first FiltraDB leaves vNROSCRIPT at
        // -1.
        QVERIFY(!c.Connected());  // made before the connection opens: no statement
        QCOMPARE(cli.FiltraDB("B", "AND"), QString());
        QCOMPARE(cli.vNROSCRIPT, -1);
        c.Open();
        QCOMPARE(cli.FiltraDB("B", "AND"), QString());
        QCOMPARE(cli.vNROSCRIPT, probes);
        QCOMPARE(cli.GetEstruturaDB(), estrutura);
    }

    void clientContextFilter()
    {
        db::Connection c(orvtest::freshDrav(
            "INSERT INTO VERSAO VALUES (15400);"
            "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EST, PCASP, DB) VALUES ('1', 'CLIENTE D''OESTE', '2026', 'PR', 'S', 3);"));
        c.Open();
        TCadCli cli(c, 3);
        // With client 3, an alias and a conjunction give "  AND B.DB = 3 "; with both empty only "
        // DB = 3 " is left.
        QCOMPARE(cli.FiltraDB("B", "AND"), QStringLiteral("  AND B.DB = 3 "));
        QCOMPARE(cli.FiltraDB("", ""), QStringLiteral(" DB = 3 "));
        // The doubled quote in the seed SQL reads back as a single apostrophe.
        QCOMPARE(cli.CLNT1, QStringLiteral("CLIENTE D'OESTE"));
        QCOMPARE(cli.Exercicio, QStringLiteral("2026"));
        QVERIFY(cli.PCASP);
        cli.SetCampo("BLOQNOME", "D'ÁVILA");
        QCOMPARE(cli.GetCampo("BLOQNOME"), QStringLiteral("D'ÁVILA"));
        // A field name CADCLI lacks is expected to throw.
        QVERIFY_THROWS_EXCEPTION(std::exception, cli.GetCampo("NAO_HA"));
    }
};
ORV_TEST(TestCadCli)
#include "tst_cadcli.moc"

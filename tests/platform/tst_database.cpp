/*
 * Tests the database layer against a fresh embedded Firebird database that each test gets from
 * orvtest::freshDrav. The areas covered are connect and SQL errors with their status codes, exact
 * NUMERIC and WIN1252 text round trips, and what two connections to one file see of each other's
 * transactions. They also cover selects that write as they read, opens driven by a callback that
 * can cancel the server's work, timestamps read as local time, named and positional parameters,
 * column descriptions, connecting on first use, and scripts with SET TERM. A Connection works in
 * autocommit until StartTransaction is called. A Statement is bound to one connection, prepared
 * once, and opened, fetched and closed as often as needed.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/ScriptRunner.h"

#include <QScopeGuard>
#include <QTest>

using namespace db;

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // A failed open says which database it tried, for the message that
    // tells the user where the program looked.
    void missingFileGivesFirebirdError()
    {
        // The file is never created in the scratch directory, so Open has to fail.
        const QString banco = orvtest::scratchDir() + QStringLiteral("/NAO_EXISTE.FDB");
        Connection c(banco);
        try {
            c.Open();
            QFAIL("opened a missing database");
        } catch (const ConnectError &e) {
            QCOMPARE(e.database(), banco);
            QCOMPARE(e.errorCode(), 335544344LL);  // I/O error
            // Its cause comes later in the status, and is kept.
            QVERIFY(e.codes().size() >= 2);
            QCOMPARE(e.codes().front(), 335544344LL);
            QVERIFY(e.hasCode(335544734LL));  // error while trying to open the file
            QVERIFY(e.message().contains(QStringLiteral("NAO_EXISTE.FDB")));
            // The message must read as one text naming the file, without the raw status lines that
            // start with "\n-".
            QVERIFY(!e.message().contains(QStringLiteral("\n-")));
        }
        // A failed open leaves the connection closed.
        QVERIFY(!c.Connected());
    }

    void unknownTableNameStandsAloneOnItsLine()
    {
        Connection c(orvtest::freshDrav());
        try {
            c.selectValue(QStringLiteral("SELECT X FROM TABELA_QUE_FALTA"));
            QFAIL("selected from a missing table");
        } catch (const DbError &e) {
            QCOMPARE(e.errorCode(), 335544569LL);  // dynamic SQL error
            QCOMPARE(e.sqlCode(), -204);
            const QStringList lines = e.message().split(QLatin1Char('\n'));
            // The message is split into lines; "Table unknown" must be a whole line with the table
            // name alone on the next, and the bounds check keeps lines[at + 1] from reading past
            // the end.
            const int at = int(lines.indexOf(QStringLiteral("Table unknown")));
            QVERIFY2(at >= 0 && at + 1 < lines.size(), qPrintable(e.message()));
            QCOMPARE(lines[at + 1], QStringLiteral("TABELA_QUE_FALTA"));
        }
    }

    void numericRoundTripsExactly_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // This value has 17 significant digits, more than a double keeps exactly, so any pass
        // through double would change its last digits.
        QTest::newRow("18,2 beyond double") << "NUMERIC(18,2)" << "900719925474099.37";
        QTest::newRow("18,2 lowest") << "NUMERIC(18,2)" << "-92233720368547758.08";
        QTest::newRow("18,4") << "NUMERIC(18,4)" << "12345678901234.5678";
        QTest::newRow("cent") << "NUMERIC(18,2)" << "0.01";
        QTest::newRow("9,2 in an integer") << "NUMERIC(9,2)" << "-1234567.89";
        QTest::newRow("4,3 in a smallint") << "NUMERIC(4,3)" << "-9.999";
    }
    void numericRoundTripsExactly()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        Connection c(orvtest::freshDrav(QStringLiteral("CREATE TABLE N (V %1);").arg(type)));
        // The test data is always valid, so the parse result is dereferenced without a check.
        const Decimal d = *Decimal::parse(text);
        // One row goes in as a bound Decimal and one as SQL literal text; both must read back as
        // exactly the same text, e.g. "0.01" and not a rounded or rescaled form.
        c.ExecSQL(QStringLiteral("INSERT INTO N (V) VALUES (?)"), {QVariant::fromValue(d)});
        c.ExecSQL(QStringLiteral("INSERT INTO N (V) VALUES (%1)").arg(text));
        ResultTable r = selectAll(c, QStringLiteral("SELECT V FROM N"));
        QCOMPARE(r.columns[0].type, FieldType::Decimal);
        QCOMPARE(int(r.rows.size()), 2);
        for (const auto &row : r.rows)
            QCOMPARE(row[0].value<Decimal>().toString(), text);
        // And as a bound value in a WHERE: the server must find both rows.
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM N WHERE V = ?"), {QVariant::fromValue(d)}).toInt(), 2);
    }

    void ansiTextRoundTrips()
    {
        // Apostrophe, accented letters, the euro sign and curly quotes all exist in WIN1252, and
        // the apostrophe also exercises QuotedStr's doubling.
        const QString name = QStringLiteral("D'ÁVILA ÇÃO € “ok”");
        Connection c(orvtest::freshDrav());
        c.ExecSQL(QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '1', ?)"), {name});
        // The same text goes in once as a bound parameter and once as a quoted literal; the count
        // of 2 below shows both stored identical text.
        c.ExecSQL(QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '2', %1)").arg(QuotedStr(name)));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_PESSOAAM WHERE NOME = ?"), {name}).toInt(), 2);
        QCOMPARE(c.selectValue(QStringLiteral("SELECT NOME FROM PR_PESSOAAM WHERE DOC = '2'")).toString(), name);
        // Stored as WIN1252: the database counts characters, not UTF8 bytes.
        QCOMPARE(c.selectValue(QStringLiteral("SELECT OCTET_LENGTH(NOME) FROM PR_PESSOAAM WHERE DOC = '1'")).toInt(),
                 int(name.size()));
        // A character WIN1252 lacks is refused by the server, not corrupted.
        QVERIFY_THROWS_EXCEPTION(DbError, c.ExecSQL(QStringLiteral("UPDATE PR_PESSOAAM SET NOME = ?"),
                                                    {QStringLiteral("Ω")}));
        // The refused UPDATE changed nothing, so row 1 still holds the original name.
        QCOMPARE(c.selectValue(QStringLiteral("SELECT NOME FROM PR_PESSOAAM WHERE DOC = '1'")).toString(), name);
    }

    void localOrServerPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("local");
        // The rows require a one-letter prefix such as C: to count as a local file, while srv: or
        // srv/3051: before the path mark a server.
        QTest::newRow("unix file") << "/dados/DRAV2026.FDB" << true;
        QTest::newRow("windows drive") << "C:\\DRAV_8\\DRAV2026.FDB" << true;
        QTest::newRow("server") << "srv:/dados/DRAV2026.FDB" << false;
        QTest::newRow("server with port") << "srv/3051:C:\\D\\X.FDB" << false;
    }
    void localOrServerPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, local);
        QCOMPARE(isLocalDatabase(path), local);
        QVERIFY(embeddedEngineAvailable());  // the tests themselves run on it
    }

    void quotedStrDoublesInnerQuotes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "ABC" << "'ABC'";
        QTest::newRow("apostrophe") << "D'ÁVILA" << "'D''ÁVILA'";
        // Each of the two quotes is doubled and the whole is wrapped in quotes, giving 2 × 2 + 2 =
        // 6.
        QTest::newRow("only quotes") << "''" << "''''''";
        QTest::newRow("empty") << "" << "''";
    }
    void quotedStrDoublesInnerQuotes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(QuotedStr(in), out);
    }

    void autocommitIsVisibleAtOnceExplicitOnlyAfterCommit()
    {
        const QString path = orvtest::freshDrav();
        // Two connections to one file let the test check what a second session can see.
        Connection a(path), b(path);
        a.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
        // In autocommit the insert is committed at once, so b counts it.
        QCOMPARE(b.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 1);

        a.StartTransaction();
        QVERIFY(a.InTransaction());
        a.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)"));
        // Inside a's open transaction the second row is seen only by a: b counts 1, a counts 2.
        QCOMPARE(b.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 1);
        QCOMPARE(a.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 2);
        a.Commit();
        QVERIFY(!a.InTransaction());
        QCOMPARE(b.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 2);

        a.StartTransaction();
        a.ExecSQL(QStringLiteral("DELETE FROM VERSAO"));
        // The rollback undoes the delete, so b still counts both rows.
        a.Rollback();
        QCOMPARE(b.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 2);
    }

    // A select that writes as it reads (a selectable procedure, a
    // generator) keeps what it wrote, for the other connections too: also
    // when the procedure came from another connection after this one's
    // first read, and when the open is asked about.
    void selectThatWritesKeepsWhatItWrote_data()
    {
        QTest::addColumn<QString>("criacao");
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QString>("conferencia");
        // criadaDepois makes the creating statement run on the other connection after c has
        // already read once.
        QTest::addColumn<bool>("criadaDepois");
        // perguntando opens with a callback that always answers to go on.
        QTest::addColumn<bool>("perguntando");
        const QString procedimento = QStringLiteral(
            "CREATE PROCEDURE GRAVA RETURNS (N INTEGER) AS BEGIN "
            "INSERT INTO VERSAO (NROSCRIPT) VALUES (7); N = 1; SUSPEND; END");
        const QString gravadas = QStringLiteral("SELECT COUNT(*) FROM VERSAO WHERE NROSCRIPT = 7");
        const QString leProcedimento = QStringLiteral("SELECT N FROM GRAVA");
        QTest::newRow("procedure") << procedimento << leProcedimento << gravadas << false << false;
        QTest::newRow("procedure, open asked about") << procedimento << leProcedimento << gravadas << false << true;
        QTest::newRow("procedure made later elsewhere") << procedimento << leProcedimento << gravadas << true << false;
        QTest::newRow("procedure made later elsewhere, open asked about")
            << procedimento << leProcedimento << gravadas << true << true;
        // GEN_ID(G, 1) advances the sequence while selecting; GEN_ID(G, 0) reads it without a
        // change, so the check expects 1.
        QTest::newRow("generator") << QStringLiteral("CREATE SEQUENCE G")
                                   << QStringLiteral("SELECT GEN_ID(G, 1) FROM RDB$DATABASE")
                                   << QStringLiteral("SELECT GEN_ID(G, 0) FROM RDB$DATABASE") << false << false;
    }

    void selectThatWritesKeepsWhatItWrote()
    {
        QFETCH(QString, criacao);
        QFETCH(QString, leitura);
        QFETCH(QString, conferencia);
        QFETCH(bool, criadaDepois);
        QFETCH(bool, perguntando);
        const QString path = orvtest::freshDrav();
        Connection c(path), outra(path);
        if (criadaDepois) {
            // This first read happens on c before the procedure exists.
            QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 0);
            outra.ExecSQL(criacao);
        } else {
            c.ExecSQL(criacao);
        }
        Statement s(c, leitura);
        if (perguntando)
            s.Open([] { return true; });
        else
            s.Open();
        // The select gives exactly one row holding 1, then ends.
        QVERIFY(s.Fetch());
        QCOMPARE(s.value(0).toInt(), 1);
        QVERIFY(!s.Fetch());
        // The other connection already sees what the select wrote, so c committed it without being
        // asked.
        QCOMPARE(outra.selectValue(conferencia).toInt(), 1);
        QVERIFY(!c.InTransaction());
    }

    void failedStatementOutsideTransactionLeavesNothing()
    {
        Connection c(orvtest::freshDrav());
        c.ExecSQL(QStringLiteral("INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('003')"));
        // A second row with the same FONTE is expected to be refused with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, c.ExecSQL(QStringLiteral("INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('003')")));
        QVERIFY(!c.InTransaction());
        // The failed insert outside any transaction leaves only the first row and no open
        // transaction.
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_FONTEPADRAO")).toInt(), 1);
    }

    // An open asked about while the database sorts a million rows: going on
    // gives the rows; a stop ends the database's work with its own error,
    // within the few milliseconds between two asks, and the connection
    // serves the next statement as before.
    void openAskedWhileTheDatabaseWorksStopsWhenTold()
    {
        Connection c(orvtest::freshDrav());
        const QString sql = QStringLiteral(
            "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
            "SELECT A.I * 1000 + B.I AS K FROM N A CROSS JOIN N B ORDER BY MOD(A.I * 7919 + B.I * 104729, 1000003)");
        Statement s(c, sql);
        int perguntas = 0;
        // The callback always answers to go on and counts how often it was asked.
        s.Open([&] { return ++perguntas > 0; });
        QVERIFY(perguntas > 0);
        QVERIFY(s.Fetch());
        s.Close();

        perguntas = 0;
        bool parou = false;
        try {
            // The first ask gives 1 < 2, true; the second gives 2 < 2, false, so the open stops on
            // the second ask and throws a cancellation error.
            s.Open([&] { return ++perguntas < 2; });
        } catch (const DbError &e) {
            parou = e.isCancelled();
        }
        QVERIFY(parou);
        QCOMPARE(perguntas, 2);  // not asked again once told to stop
        // After the cancel the statement is not open, and the next query on the same connection
        // still works.
        QVERIFY(!s.isOpen());
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt(), 1);
    }

    // The open asked about does the whole first step on the database's
    // side (preparation, cursor and first row): every row still comes, the
    // first one included, and an empty result ends at once.
    void openAskedWhileTheDatabaseWorksGivesEveryRow_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("several") << 3;
    }

    void openAskedWhileTheDatabaseWorksGivesEveryRow()
    {
        QFETCH(int, linhas);
        Connection c(orvtest::freshDrav());
        // The CTE gives 1 to 3, and :ATE keeps the first linhas of them, so 3 gives 10, 20, 30 and
        // 0 gives no rows.
        Statement s(c, QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                                      "SELECT I + 1 FROM N WHERE I < 3) SELECT I * 10 AS K FROM N WHERE I <= :ATE"));
        s.bind(QStringLiteral("ATE"), linhas);
        for (int vez = 0; vez < 2; ++vez) {  // the second time on the prepared statement
            s.Open([] { return true; });
            QList<int> lidas;
            while (s.Fetch())
                lidas << s.value(0).toInt();
            QList<int> esperadas;
            for (int i = 1; i <= linhas; ++i)
                esperadas << i * 10;
            QCOMPARE(lidas, esperadas);
            // The last Fetch returning false closes the statement, and a further Fetch stays
            // false.
            QVERIFY(!s.isOpen());
            QVERIFY(!s.Fetch());
        }
        // The column descriptions stay available after the cursor has closed.
        QCOMPARE(s.columns().front().name, QStringLiteral("K"));
    }

    // A timestamp reads as the local date and time the program makes of
    // the same values, each time the same value comes again too, in a zone
    // with summer time as well (a midnight that the clock skipped stays as
    // the program makes it).
    void timestampsReadAsTheLocalDateAndTime_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::newRow("machine's zone") << QByteArray();
        QTest::newRow("with summer time") << QByteArray("America/Sao_Paulo");
    }

    void timestampsReadAsTheLocalDateAndTime()
    {
        QFETCH(QByteArray, zona);
        const QByteArray antes = qgetenv("TZ");
        // Whether TZ was set is kept apart from its value, so that an unset TZ is unset again and
        // not set to empty.
        const bool tinha = qEnvironmentVariableIsSet("TZ");
        if (!zona.isEmpty())
            qputenv("TZ", zona);
        // The guard restores TZ on every exit, including the early return of a failing QCOMPARE.
        const auto volta = qScopeGuard([&] {
            if (tinha)
                qputenv("TZ", antes);
            else
                qunsetenv("TZ");
        });
        Connection c(orvtest::freshDrav());
        // Values repeat to check that the same value read again gives the same result; the default
        // QDateTime stands for a NULL row.
        const QList<QDateTime> esperados = {
            QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 345)), QDateTime(QDate(2018, 11, 4), QTime(0, 0)),
            QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 345)), QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
            QDateTime(),                                          QDateTime(QDate(2018, 11, 4), QTime(0, 0))};
        QStringList partes;
        for (const QDateTime &d : esperados)
            partes << (d.date().isValid() ? QStringLiteral("SELECT CAST('%1 %2' AS TIMESTAMP) AS T FROM RDB$DATABASE")
                                                .arg(d.date().toString(Qt::ISODate),
                                                     d.time().toString(QStringLiteral("HH:mm:ss.zzz")))
                                          : QStringLiteral("SELECT CAST(NULL AS TIMESTAMP) FROM RDB$DATABASE"));
        Statement s(c, partes.join(QStringLiteral(" UNION ALL ")));
        s.Open();
        for (const QDateTime &esperado : esperados) {
            QVERIFY(s.Fetch());
            const QVariant v = s.value(0);
            if (!esperado.date().isValid()) {
                QVERIFY(v.isNull());
                continue;
            }
            QCOMPARE(v.typeId(), int(QMetaType::QDateTime));
            const QDateTime lido = v.toDateTime();
            // Comparing timeSpec, offset and epoch milliseconds as well as date and time requires
            // the value read to be the same QDateTime the program builds from those values, even
            // at a skipped midnight.
            QCOMPARE(lido.timeSpec(), esperado.timeSpec());
            QCOMPARE(lido.isValid(), esperado.isValid());
            QCOMPARE(lido.date(), esperado.date());
            QCOMPARE(lido.time(), esperado.time());
            QCOMPARE(lido.offsetFromUtc(), esperado.offsetFromUtc());
            QCOMPARE(lido.toMSecsSinceEpoch(), esperado.toMSecsSinceEpoch());
        }
        QVERIFY(!s.Fetch());
    }

    void preparedStatementReusedWithNamedParameters()
    {
        Connection c(orvtest::freshDrav());
        c.StartTransaction();
        Statement ins(c, QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                                        "VALUES (:ID, :ANO, :MES, 'EMPENHO', :ID * 10)"));
        // :ID appears twice, and paramNames lists each occurrence in SQL order.
        QCOMPARE(ins.paramNames(), (QStringList{"ID", "ANO", "MES", "ID"}));
        for (int i = 1; i <= 50; ++i) {
            // Binding "id" in lower case sets both :ID occurrences, since ULTSEQ must become ID *
            // 10.
            ins.bind(QStringLiteral("id"), i);
            ins.bind(QStringLiteral("ANO"), QStringLiteral("2026"));
            ins.bind(QStringLiteral("MES"), QStringLiteral("01"));
            // Execute returns the number of rows affected, one per insert.
            QCOMPARE(ins.Execute(), 1LL);
        }
        c.Commit();
        Statement sel(c, QStringLiteral("SELECT IDPESSOA, ULTSEQ, MES FROM PR_SEQGERENCIA WHERE ULTSEQ > ? ORDER BY 1"));
        // Positional binding starts at 0. ULTSEQ > 480 keeps only ID 49 (490) and ID 50 (500),
        // hence two rows with 49 first.
        sel.bind(0, 480);
        sel.Open();
        QVERIFY(sel.Fetch());
        QCOMPARE(sel.value(0).toInt(), 49);
        // Column names are matched regardless of case; an unknown name gives -1.
        QCOMPARE(sel.value(sel.columnIndex(QStringLiteral("mes"))).toString(), QStringLiteral("01"));
        QVERIFY(sel.Fetch());
        QVERIFY(!sel.Fetch());
        QCOMPARE(sel.columnIndex(QStringLiteral("NADA")), -1);
        // Binding a name the statement lacks throws.
        QVERIFY_THROWS_EXCEPTION(DbError, ins.bind(QStringLiteral("NADA"), 1));
    }

    void namedParameterTranslationSkipsTextAndComments()
    {
        QStringList names;
        // :nao, A:B and both :nem sit in a string, a quoted identifier or a comment and stay as
        // they are. Only :SIM becomes ?, and the bare ? is listed by its position, "2".
        const QString out = translateNamedParams(
            QStringLiteral("SELECT ':nao', \"A:B\" FROM T -- :nem\n WHERE X = :SIM /* :nem */ AND Y = ?"), &names);
        QCOMPARE(names, (QStringList{"SIM", "2"}));
        QCOMPARE(out, QStringLiteral("SELECT ':nao', \"A:B\" FROM T -- :nem\n WHERE X = ? /* :nem */ AND Y = ?"));
    }

    void columnsDescribeTheirTypes()
    {
        Connection c(orvtest::freshDrav(QStringLiteral(
            "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, DTLEI) VALUES (7, 'L1', '2026-03-04 10:11:12');"
            "CREATE TABLE B (M BLOB SUB_TYPE 1, R BLOB SUB_TYPE 0, D DATE, H TIME, C CHAR(3), F DOUBLE PRECISION);")));
        ResultTable r = selectAll(c, QStringLiteral("SELECT CODIGO, DRAV_LEIATO, DTLEI, 1 + 1 AS SOMA FROM PR_LEIATO"));
        QCOMPARE(r.columns[0].type, FieldType::Integer);
        // The test expects key and nullability details from the table's definition, and a relation
        // name for a column read straight from a table.
        QVERIFY(!r.columns[0].nullable);
        QCOMPARE(r.columns[0].relation, QStringLiteral("PR_LEIATO"));
        QCOMPARE(r.columns[1].type, FieldType::Text);
        QCOMPARE(r.columns[1].size, 20);
        QVERIFY(r.columns[1].nullable);
        QCOMPARE(r.columns[2].type, FieldType::Timestamp);
        QCOMPARE(r.columns[3].name, QStringLiteral("SOMA"));
        QCOMPARE(r.rows[0][2].toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12)));

        // A memo of over 70000 characters ending in non-ASCII letters checks that both long text
        // and its encoding survive a BLOB SUB_TYPE 1.
        const QString memo = QString(70000, QLatin1Char('a')) + QStringLiteral("ÇÃ");
        // Zero and 0xFF bytes check that the binary blob is kept as raw bytes and not handled as
        // text.
        const QByteArray raw("\x00\x01\xff", 3);
        c.ExecSQL(QStringLiteral("INSERT INTO B VALUES (?, ?, ?, ?, 'ab', 0.5)"),
                  {memo, raw, QDate(2026, 12, 31), QTime(23, 59, 58)});
        r = selectAll(c, QStringLiteral("SELECT * FROM B"));
        QCOMPARE(r.columns[0].type, FieldType::Memo);
        QCOMPARE(r.columns[1].type, FieldType::Blob);
        QCOMPARE(r.rows[0][0].toString(), memo);
        QCOMPARE(r.rows[0][1].toByteArray(), raw);
        QCOMPARE(r.rows[0][2].toDate(), QDate(2026, 12, 31));
        QCOMPARE(r.rows[0][3].toTime(), QTime(23, 59, 58));
        // CHAR(3) pads 'ab' with a trailing space.
        QCOMPARE(r.rows[0][4].toString(), QStringLiteral("ab "));
        QCOMPARE(r.columns[5].type, FieldType::Float);
        QCOMPARE(r.rows[0][5].toDouble(), 0.5);
        // A null QVariant binds as SQL NULL.
        c.ExecSQL(QStringLiteral("UPDATE B SET D = ?"), {QVariant()});
        QVERIFY(c.selectValue(QStringLiteral("SELECT D FROM B")).isNull());
    }

    void lazyConnectRunsBeforeConnectHandler()
    {
        const QString path = orvtest::freshDrav();
        Connection c;
        int calls = 0;
        // The connection has no DatabaseName until a connect runs this handler, which supplies it.
        c.BeforeConnect = [&](Connection &self) {
            ++calls;
            self.DatabaseName = path;
        };
        QVERIFY(!c.Connected());
        QCOMPARE(calls, 0);
        // Making the Statement does not connect; the Open that follows does, and runs the handler
        // once.
        Statement s(c, QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
        s.Open();
        QVERIFY(s.Fetch());
        QCOMPARE(calls, 1);
        s.Close();
        c.Close();
        c.Open();  // a statement prepared before the reconnect prepares again
        s.Open();
        QVERIFY(s.Fetch());
        // The explicit reconnect ran the handler a second time, and the old statement still works
        // on the new attachment.
        QCOMPARE(calls, 2);
    }

    void scriptWithSetTermRuns()
    {
        const QString script = QStringLiteral(
            "/* header ; with a semicolon */\n"
            "CREATE TABLE T1 (A INTEGER, S VARCHAR(20)); -- trailing ; comment\n"
            "INSERT INTO T1 VALUES (1, 'a;b');\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS\n"
            "BEGIN\n  Y = X * 2;\n  SUSPEND;\nEND^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n"
            "INSERT INTO T1 VALUES (2, 'it''s');\n");
        // The five statements are CREATE TABLE, two INSERTs, CREATE PROCEDURE and COMMIT. SET TERM
        // lines are not statements, and semicolons inside comments and quoted text do not split.
        QCOMPARE(splitScript(script).size(), 5);  // COMMIT counts as one
        Connection c(orvtest::freshDrav());
        runScript(c, script);
        QCOMPARE(c.selectValue(QStringLiteral("SELECT Y FROM DOBRO(21)")).toInt(), 42);
        QCOMPARE(c.selectValue(QStringLiteral("SELECT S FROM T1 WHERE A = 1")).toString(), QStringLiteral("a;b"));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT S FROM T1 WHERE A = 2")).toString(), QStringLiteral("it's"));
    }

    void failingScriptNamesTheStatementAndKeepsEarlierWork()
    {
        Connection c(orvtest::freshDrav());
        try {
            // The first insert runs, then the second fails on its missing table, and the error
            // message must quote that statement.
            runScript(c, QStringLiteral("INSERT INTO VERSAO VALUES (1);\nINSERT INTO NAO_HA VALUES (1);"));
            QFAIL("script with a missing table ran");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("INSERT INTO NAO_HA")));
        }
        // The failure leaves no transaction open on c.
        QVERIFY(!c.InTransaction());
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VERSAO")).toInt(), 0);
    }

    void selectableProceduresAnswerTheirCallers()
    {
        Connection c(orvtest::freshDrav(QStringLiteral(
            // Payable at the year's start: a commitment of 100.50 with a
            // reversal of 5.00, 60.25 settled and 10.00 paid; what the
            // working year brought does not count, nor a commitment of the
            // working year nor one settled and paid in full.
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (1, 10, '2025-05-01', 100.50);"
            "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM) VALUES (3, 1, 10, '2025-06-01', -5);"
            "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM) VALUES (5, 1, 10, '2026-01-10', -1);"
            "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2025-07-01', 60.25);"
            "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2026-01-05', 7);"
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, '2025-08-01', 10);"
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 1, 1, '2026-01-08', 3);"
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (2, 11, '2026-02-01', 5);"
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (4, 12, '2025-03-01', 8);"
            "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, '2025-03-02', 8);"
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 4, 1, '2025-03-03', 8);"
            "INSERT INTO CONTABANCO_SALDO VALUES (7, 5, '2026-01-31', 10.10);"
            "INSERT INTO CONTABANCO_SALDO VALUES (7, 5, '2026-02-28', 20.20);"
            "INSERT INTO CONCILIA_ITEM (CONTA, CHEQN, TIPODOCFINAN, SEQ_CONTABANC, GRUPO, DTLAN, NOME, DEBIT, CREDI, DTBAIXA) "
            "VALUES (7, '000123', '2', 1, 1, '2026-01-20', 'FORNECEDOR', NULL, 300.00, NULL);"
            "INSERT INTO CONCILIA_ITEM (CONTA, CHEQN, TIPODOCFINAN, SEQ_CONTABANC, GRUPO, DTLAN, NOME, DEBIT, CREDI, DTBAIXA) "
            "VALUES (7, '000124', '2', 2, 1, '2026-01-21', 'COMPENSADO', NULL, 50.00, '2026-01-25');")));
        // The expected values match the data in the comment above: 60.25 − 10.00 = 50.25
        // processed, and 100.50 − 5.00 − 60.25 = 35.25 not yet processed.
        ResultTable r = selectAll(c, QStringLiteral("SELECT pkemp, NEMPG, processado, nprocessado FROM calcula_apagar('01.01.' || '2026')"));
        QCOMPARE(int(r.rows.size()), 1);
        QCOMPARE(r.rows[0][1].toInt(), 10);
        QCOMPARE(r.rows[0][2].value<Decimal>().toString(), QStringLiteral("50.25"));
        QCOMPARE(r.rows[0][3].value<Decimal>().toString(), QStringLiteral("35.25"));
        r = selectAll(c, QStringLiteral("SELECT conta, grupo, saldobanco FROM concilia('15.02.2026') WHERE grupo = 5"));
        QCOMPARE(int(r.rows.size()), 1);
        // Of the two saved balances for account 7, group 5, only the earlier one is on or before
        // the asked date, so 10.10 is expected.
        QCOMPARE(r.rows[0][2].value<Decimal>().toString(), QStringLiteral("10.10"));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT VALOR FROM GETNOVOADIANTAMENTO")).toString(), QStringLiteral("S"));
        // The reconciliation step's call: one date, the items still open on it.
        r = selectAll(c, QStringLiteral("SELECT CONTA, CHEQN, TIPODOCFINAN, SEQ_CONTABANC, GRUPO, DTLAN, NOME, NOMEGRUPO, "
                                        "DEBIT, CREDI FROM CONCILIA_PR('31.01.2026')"));
        // Cheque 000124 has a DTBAIXA and drops out; only 000123 stays, with a null debit and its
        // 300.00 credit.
        QCOMPARE(int(r.rows.size()), 1);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("000123"));
        QCOMPARE(r.rows[0][7].toString(), QStringLiteral("CHEQUES NÃO COMPENSADOS"));
        QVERIFY(r.rows[0][8].isNull());
        QCOMPARE(r.rows[0][9].value<Decimal>().toString(), QStringLiteral("300.00"));
    }
};
ORV_TEST(TestDatabase)
#include "tst_database.moc"

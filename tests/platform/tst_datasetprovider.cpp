/*
 * Tests TClientDataSet against a real database through a Connection: opening with parameters and
 * typed fields, persistent fields, writing cached changes in each update mode, reconciling failed
 * rows, refreshing, filtering, forward-only reads, progress callbacks during long reads, and reads
 * in packets. Each slot builds a new database from a SQL script with orvtest::freshDrav, opens a
 * dataset on a Connection, acts on it, and checks the result through the dataset or through a
 * second Connection that reads what was stored. The helpers in the anonymous namespace build
 * scripts, dump rows, count open statements and transactions, and open datasets.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/data/ClientDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <functional>
#include <iterator>

using db::Connection;

namespace {

// Three rows that later checks rely on: row 2 has a null VALOR and DATA, and row 3 has a non-ASCII
// name and the whole value 3 in a NUMERIC(18,2) column.
const char *kPeople =
    "CREATE TABLE T_PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(18,2), DATA DATE);"
    "INSERT INTO T_PESSOA VALUES (1, 'UM', 10.50, '2026-03-31');"
    "INSERT INTO T_PESSOA VALUES (2, 'DOIS', NULL, NULL);"
    "INSERT INTO T_PESSOA VALUES (3, 'TRÊS', 3, NULL);";

// Every kind of column a layout reads, with an empty text, nulls and a
// fixed-width text.
const char *kFluxo =
    "CREATE TABLE T_FLUXO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), COD CHAR(4), N SMALLINT, "
    "GRANDE BIGINT, VALOR NUMERIC(18,2), QTD DECIMAL(9,3), X DOUBLE PRECISION, DATA DATE, HORA TIME, "
    "MOMENTO TIMESTAMP, OBS BLOB SUB_TYPE 1, OK BOOLEAN);"
    "INSERT INTO T_FLUXO VALUES (1, 'AB', 'X', 7, 9000000000, -10.50, 1.250, 2.5, '2026-03-31', '14:05:09', "
    "'2026-03-31 14:05:09', 'linha', TRUE);"
    "INSERT INTO T_FLUXO VALUES (2, '', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', FALSE);"
    "INSERT INTO T_FLUXO (ID) VALUES (3);"
    "INSERT INTO T_FLUXO VALUES (4, 'SÃO JOSÉ', 'ABCD', -1, 0, 0, 0, 0, '1899-12-30', '00:00:00', "
    "'2026-01-01 00:00:00', NULL, NULL);";

// Reads T_PESSOA through its own query, not through a dataset, so it shows what is really stored.
// It returns "ID|NOME|VALOR" per row in ID order, joined by spaces.
QString dump(Connection &c)
{
    QStringList out;
    const db::ResultTable t = db::selectAll(c, QStringLiteral("SELECT ID, NOME, VALOR FROM T_PESSOA ORDER BY ID"));
    // A null VALOR leaves the third part empty, so row 2 prints as "2|DOIS|". The expected strings
    // in the tests show stored decimals with a point and two places, such as "10.50".
    for (const auto &r : t.rows)
        out << QStringLiteral("%1|%2|%3").arg(r[0].toString(), r[1].toString(),
                                             r[2].isNull() ? QString() : r[2].value<Decimal>().toString());
    return out.join(QLatin1Char(' '));
}

// Seven numbered rows, more than two packets of three.
QString seteLinhas()
{
    // Names run G to A while IDs run 1 to 7, so ordering by NOME reverses the ID order: ID 7 ("A")
    // comes first.
    QString sql = QStringLiteral("CREATE TABLE T_LINHA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10));");
    const char *nomes[] = {"G", "F", "E", "D", "C", "B", "A"};
    for (int i = 1; i <= 7; ++i)
        sql += QStringLiteral("INSERT INTO T_LINHA VALUES (%1, '%2');").arg(i).arg(QLatin1String(nomes[i - 1]));
    return sql;
}

// This connection's statements on `tabela` and its transactions besides the
// one asking: what an open read holds.
int leiturasAbertas(Connection &c, const QString &tabela)
{
    // The statement count matches by text prefix, so it only sees reads whose command text begins
    // exactly with "SELECT * FROM <tabela>". The transaction count subtracts the one running this
    // query. An open read therefore counts 2 (its statement plus its transaction), and 0 once both
    // are released.
    return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                        "CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH 'SELECT * FROM %1'")
                             .arg(tabela))
               .toInt() +
           c.selectValue(QStringLiteral("SELECT COUNT(*) - 1 FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                        "CURRENT_CONNECTION"))
               .toInt();
}

// T_LINHA read `pacote` rows at a time.
void openLines(TClientDataSet &ds, Connection &c, int pacote, const QString &sql = "SELECT * FROM T_LINHA ORDER BY ID")
{
    ds.Connection = &c;
    // PacketRecords is how many rows each fetch brings into the dataset.
    ds.PacketRecords = pacote;
    ds.setCommandText(sql);
    ds.Open();
}

QStringList ids(TClientDataSet &ds)
{
    QStringList r;
    // Walks from First to Eof and leaves the cursor at the end. In a packet read, this walk itself
    // fetches every remaining packet.
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("ID"))->AsString();
    return r;
}

void openPeople(TClientDataSet &ds, Connection &c)
{
    // PacketRecords is not set here, so the dataset's default applies.
    ds.Connection = &c;
    ds.setCommandText(QStringLiteral("SELECT * FROM T_PESSOA ORDER BY ID"));
    ds.Open();
}

}  // namespace

// Qt Test runs each private slot as one test. A slot with a _data twin runs once per row that the
// twin adds.
class TestDataSetProvider : public QObject {
    Q_OBJECT
private slots:
    void opensLazilyWithParamsAndTypedFields()
    {
        const QString path = orvtest::freshDrav(QString::fromUtf8(kPeople));
        Connection c;
        int connects = 0;
        // The connection starts without a DatabaseName; this handler supplies it on the first
        // connect and counts how many connects happen.
        c.BeforeConnect = [&](Connection &conn) {
            ++connects;
            conn.DatabaseName = path;
        };
        TClientDataSet ds(QStringLiteral("CdsAux"));
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_PESSOA WHERE ID >= :MINIMO ORDER BY ID"));
        // Parameter names match regardless of case: "minimo" sets :MINIMO. With 2, rows 2 and 3
        // are read, and the cursor starts on ID 2.
        ds.Params.ParamByName(QStringLiteral("minimo")).setAsInteger(2);
        // Nothing has connected yet: only Open makes the connection, exactly once.
        QVERIFY(!c.Connected());
        ds.Open();
        QCOMPARE(connects, 1);
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.FieldByName(QStringLiteral("id"))->AsInteger(), 2);
        // NUMERIC(18,2) maps to ftBCD with Size holding the scale (2), while a VARCHAR's Size is
        // its length (40). Required follows NOT NULL.
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR"))->DataType(), ftBCD);
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR"))->Size(), 2);
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->Size(), 40);
        QVERIFY(ds.FieldByName(QStringLiteral("ID"))->Required);
        QVERIFY(!ds.FieldByName(QStringLiteral("NOME"))->Required);
        // A null date reads as an empty string.
        QCOMPARE(ds.FieldByName(QStringLiteral("DATA"))->AsString(), QString());
        ds.Next();
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("TRÊS"));
        // Row 3's value 3 reads as "3", with no decimal places added.
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("3"));
        QCOMPARE(ds.FieldByName(QStringLiteral("VALOR"))->AsCurrency(), *Decimal::parse("3"));
        // Reopened with another text the fields follow the new statement.
        ds.Close();
        ds.setCommandText(QStringLiteral("SELECT VALOR AS TOTAL FROM T_PESSOA WHERE ID = 1"));
        ds.Open();
        QCOMPARE(ds.FieldCount(), 1);
        // Text output uses a comma as the decimal separator and drops trailing zeros: the stored
        // 10.50 reads "10,5".
        QCOMPARE(ds.FieldByName(QStringLiteral("TOTAL"))->AsString(), QStringLiteral("10,5"));
        ds.Close();
        ds.setCommandText(QStringLiteral("SELECT A.ID, B.ID, B.NOME FROM T_PESSOA A JOIN T_PESSOA B ON B.ID = A.ID + 1"));
        ds.Open();
        // A repeated column name gets a numeric suffix, so the second ID becomes ID_1.
        QCOMPARE(ds.FieldNames(), (QStringList{"ID", "ID_1", "NOME"}));
        QCOMPARE(ds.FieldByName(QStringLiteral("ID_1"))->AsInteger(), 2);
    }

    // FieldDefs added before Open fix the fields' order, type and size, whatever the query's own
    // order is. Columns without a definition, such as VALOR and DATA, are left out.
    void persistentFieldsAreMatchedByName()
    {
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds(QStringLiteral("CdsPessoa"));
        ds.FieldDefs.Add(QStringLiteral("NOME"), ftString, 2);
        ds.FieldDefs.Add(QStringLiteral("ID"), ftString, 5);
        openPeople(ds, c);
        QCOMPARE(ds.FieldNames(), (QStringList{"NOME", "ID"}));
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("UM"));
        ds.Last();
        // NOME was defined with size 2, so "TRÊS" is cut down to its first two characters.
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("TR"));  // cut to 2
        ds.Close();
        // FALTA has no matching column in the query. Open must throw a DatasetError whose message
        // starts with the dataset's name, and the dataset must stay closed.
        ds.FieldDefs.Add(QStringLiteral("FALTA"), ftInteger);
        try {
            ds.Open();
            QFAIL("opened without the column of a persistent field");
        } catch (const DatasetError &e) {
            QCOMPARE(e.message(), QStringLiteral("CdsPessoa: Field 'FALTA' not found"));
        }
        QVERIFY(!ds.Active());
    }

    void changesReachTheDatabaseInEveryUpdateMode_data()
    {
        // The update mode goes in as an int because the data column is typed int.
        QTest::addColumn<int>("mode");
        QTest::newRow("by key") << int(upWhereKeyOnly);
        QTest::newRow("by all columns") << int(upWhereAll);
        QTest::newRow("by changed columns") << int(upWhereChanged);
    }
    void changesReachTheDatabaseInEveryUpdateMode()
    {
        QFETCH(int, mode);
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        // The mode decides which columns go into the WHERE clause of each UPDATE and DELETE.
        ds.UpdateMode = TUpdateMode(mode);
        openPeople(ds, c);
        ds.Edit();  // row 1
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("D'ÁVILA"));
        // The value is typed with a comma ("11,25") and stored as 11.25.
        ds.FieldByName(QStringLiteral("VALOR"))->setAsString(QStringLiteral("11,25"));
        ds.Post();
        // Under upWhereAll, row 2's null VALOR must be matched with a null test in the WHERE
        // clause, since an equality test would find nothing.
        ds.Next();  // row 2, whose null VALOR must be found in a WHERE
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("DOIS'"));
        ds.Post();
        ds.Next();
        ds.Delete();  // row 3
        // Values follow the field order ID, NOME, VALOR; "4,5" is stored as 4.50.
        ds.AppendRecord({4, QStringLiteral("QUATRO"), QStringLiteral("4,5")});
        // Two edits, one delete and one insert make four logged changes.
        QCOMPARE(ds.ChangeCount(), 4);
        // ApplyUpdates returns how many rows failed. Passing -1 sets no limit on failures.
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QCOMPARE(ds.ChangeCount(), 0);
        Connection other(c.DatabaseName);
        // A separate Connection confirms the rows were written: row 3 is gone and row 4 exists.
        QCOMPARE(dump(other), QStringLiteral("1|D'ÁVILA|11.25 2|DOIS'| 4|QUATRO|4.50"));
    }

    void rowChangedByAnotherUserIsFoundByKeyOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("failures");
        QTest::newRow("by key") << int(upWhereKeyOnly) << 0;
        QTest::newRow("by all columns") << int(upWhereAll) << 1;
    }
    // The second connection changes VALOR on row 1 after the dataset has read it. Matching by key
    // alone (WHERE ID) still finds the row. Matching by all columns also compares the old VALOR
    // 10.50, finds no row, raises a reconcile error and keeps the change in the log.
    void rowChangedByAnotherUserIsFoundByKeyOnly()
    {
        QFETCH(int, mode);
        QFETCH(int, failures);
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        ds.UpdateMode = TUpdateMode(mode);
        openPeople(ds, c);
        Connection other(c.DatabaseName);
        other.ExecSQL(QStringLiteral("UPDATE T_PESSOA SET VALOR = 99 WHERE ID = 1"));
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOVO"));
        ds.Post();
        QString message;
        // The handler is set after Post but before ApplyUpdates; it only needs to be in place when
        // the updates are applied.
        ds.OnReconcileError = [&](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &) {
            message = e.message();
        };
        QCOMPARE(ds.ApplyUpdates(-1), failures);
        QCOMPARE(ds.ChangeCount(), failures);
        QCOMPARE(message, failures ? QStringLiteral("Record not found or changed by another user") : QString());
    }

    void keyViolationFailsOneRowAndTheRestIsApplied()
    {
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        openPeople(ds, c);
        // With only two values given, VALOR and DATA stay null. ID 1 already exists, so this
        // insert will fail.
        ds.AppendRecord({1, QStringLiteral("REPETIDO")});
        ds.AppendRecord({5, QStringLiteral("CINCO")});
        ds.First();
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("UM ALTERADO"));
        ds.Post();
        QStringList messages;
        QList<TUpdateKind> kinds;
        ds.OnReconcileError = [&](TClientDataSet &, const EReconcileError &e, TUpdateKind kind, TReconcileAction &) {
            messages << e.message();
            kinds << kind;
        };
        // The three changes are an insert with a duplicate key, a valid insert of 5, and an edit
        // of row 1. Only the duplicate fails; the other two are written.
        QCOMPARE(ds.ApplyUpdates(-1), 1);
        QCOMPARE(messages.size(), 1);
        // The message comes from the database and names the constraint violation and the table.
        QVERIFY2(messages[0].contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(QStringLiteral("T_PESSOA")), qPrintable(messages[0]));
        QCOMPARE(kinds[0], ukInsert);
        QCOMPARE(ds.ChangeCount(), 1);  // the failed row waits for a correction
        Connection other(c.DatabaseName);
        QCOMPARE(dump(other), QStringLiteral("1|UM ALTERADO|10.50 2|DOIS| 3|TRÊS|3.00 5|CINCO|"));
        // Corrected, it goes through.
        QVERIFY(ds.Locate(QStringLiteral("NOME"), QStringLiteral("REPETIDO")));
        ds.Edit();
        ds.FieldByName(QStringLiteral("ID"))->setAsInteger(6);
        ds.Post();
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QCOMPARE(ds.ChangeCount(), 0);
    }

    void rowsCancelledByTheReconcileHandlerStayReadableUntilItEnds_data()
    {
        QTest::addColumn<bool>("handlerThrows");
        QTest::newRow("handler returns") << false;
        QTest::newRow("handler throws on the second row") << true;
    }
    void rowsCancelledByTheReconcileHandlerStayReadableUntilItEnds()
    {
        QFETCH(bool, handlerThrows);
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        openPeople(ds, c);
        // Both appended rows repeat existing keys, so both inserts fail and reach the handler.
        ds.AppendRecord({1, QStringLiteral("REPETIDO UM")});
        ds.AppendRecord({2, QStringLiteral("REPETIDO DOIS")});
        QVERIFY(ds.Locate(QStringLiteral("NOME"), QStringLiteral("REPETIDO UM")));
        // The handler reads the dataset while the first row it cancelled
        // is still the current one.
        QStringList seen;
        ds.OnReconcileError = [&](TClientDataSet &d, const EReconcileError &, TUpdateKind, TReconcileAction &action) {
            // While the handler runs, the row being reconciled is the current record, so
            // FieldByName reads that row's data.
            seen << d.FieldByName(QStringLiteral("NOME"))->AsString();
            // raCancel drops the change, removing the appended row from the dataset.
            action = raCancel;
            if (handlerThrows && seen.size() == 2)
                throw EAbort();
        };
        // If the handler throws on the second row, EAbort comes out of ApplyUpdates. The first
        // row's cancel still holds, and the second row stays logged.
        if (handlerThrows)
            QVERIFY_THROWS_EXCEPTION(EAbort, ds.ApplyUpdates(-1));
        else
            QCOMPARE(ds.ApplyUpdates(-1), 2);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(ds.ChangeCount(), handlerThrows ? 1 : 0);
        // There are three original rows plus whichever appended rows are not cancelled: 4 if the
        // handler threw, 3 if both were cancelled.
        QCOMPARE(ds.RecordCount(), handlerThrows ? 4 : 3);
        // The cursor still sits on a readable row with a name.
        QVERIFY(!ds.FieldByName(QStringLiteral("NOME"))->AsString().isEmpty());
        QVERIFY(!ds.Locate(QStringLiteral("NOME"), QStringLiteral("REPETIDO UM")));
    }

    void moreFailuresThanAllowedWriteNothing()
    {
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        openPeople(ds, c);
        ds.AppendRecord({7, QStringLiteral("SETE")});
        // ID 7 is valid, but ID 2 repeats a key.
        ds.AppendRecord({2, QStringLiteral("REPETIDO")});
        int events = 0;
        ds.OnReconcileError = [&](TClientDataSet &, const EReconcileError &, TUpdateKind, TReconcileAction &) { ++events; };
        // A limit of 0 allows no failure: the one failure is reported and the whole apply is
        // undone. Both changes stay logged, and the table still holds three rows, so even ID 7 was
        // not written.
        QCOMPARE(ds.ApplyUpdates(0), 1);
        QCOMPARE(events, 1);
        QCOMPARE(ds.ChangeCount(), 2);
        Connection other(c.DatabaseName);
        QCOMPARE(other.selectValue(QStringLiteral("SELECT COUNT(*) FROM T_PESSOA")).toInt(), 3);
    }

    void rowThatNothingIdentifiesIsNeverWrittenToTheWholeTable()
    {
        // The table has no key, and OBS is a text blob.
        Connection c(orvtest::freshDrav(QStringLiteral(
            "CREATE TABLE T_SEM_CHAVE (A INTEGER, OBS BLOB SUB_TYPE TEXT);"
            "INSERT INTO T_SEM_CHAVE VALUES (1, 'um');"
            "INSERT INTO T_SEM_CHAVE VALUES (2, 'dois');")));
        TClientDataSet ds;
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("SELECT A, OBS FROM T_SEM_CHAVE ORDER BY A"));
        ds.Open();
        // With A only in the update set and not in the WHERE, nothing can identify a row. Without
        // this check, an UPDATE or DELETE with no WHERE would hit every row.
        ds.FieldByName(QStringLiteral("A"))->ProviderFlags = pfInUpdate;  // a memo cannot be compared either
        ds.Edit();
        ds.FieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("todos?"));
        ds.Post();
        ds.Next();
        ds.Delete();
        QStringList messages;
        ds.OnReconcileError = [&](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &) {
            messages << e.message();
        };
        // Both the edit and the delete fail with the same message, and the table keeps "um,dois".
        QCOMPARE(ds.ApplyUpdates(-1), 2);
        QCOMPARE(messages, QStringList(2, QStringLiteral("Unable to find record. No key specified")));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT LIST(OBS, ',') FROM (SELECT OBS FROM T_SEM_CHAVE ORDER BY A)")).toString(),
                 QStringLiteral("um,dois"));
    }

    void callersTransactionHoldsTheChangesUntilCommit()
    {
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        openPeople(ds, c);
        ds.AppendRecord({8, QStringLiteral("OITO")});
        ds.First();
        ds.Delete();
        // A transaction started by the caller before ApplyUpdates receives the writes.
        // ApplyUpdates does not commit it.
        c.StartTransaction();
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QVERIFY(c.InTransaction());  // the caller's transaction stays open
        Connection other(c.DatabaseName);
        // Until Commit, another connection still sees the old rows: row 1 is still there and 8 is
        // absent.
        QCOMPARE(dump(other), QStringLiteral("1|UM|10.50 2|DOIS| 3|TRÊS|3.00"));
        c.Commit();
        // After Commit, row 1 is deleted and row 8 is added.
        QCOMPARE(dump(other), QStringLiteral("2|DOIS| 3|TRÊS|3.00 8|OITO|"));
    }

    void refreshAfterApplyReadsWhatTheDatabaseStored()
    {
        // The trigger uppercases NOME on every insert and update. SET TERM lets the script hold
        // the trigger's own semicolons.
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople) +
                                        QStringLiteral("SET TERM ^ ;"
                                                       "CREATE TRIGGER T_PESSOA_BI FOR T_PESSOA BEFORE INSERT OR UPDATE AS "
                                                       "BEGIN NEW.NOME = UPPER(NEW.NOME); END^"
                                                       "SET TERM ; ^")));
        TClientDataSet ds;
        // RefreshAfterApply, with ID as the key, reads the written row back. The dataset then
        // shows the trigger's "NOVE" instead of the typed "nove".
        ds.RefreshAfterApply = true;
        ds.KeyFields = QStringLiteral("ID");
        openPeople(ds, c);
        ds.AppendRecord({9, QStringLiteral("nove")});
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("NOVE"));
    }

    void failedRefreshKeepsWrittenRowsOutOfTheChangeLog()
    {
        Connection c(orvtest::freshDrav(QStringLiteral(
            "CREATE TABLE T_RATEIO (ID INTEGER NOT NULL PRIMARY KEY, PARTES INTEGER, COTA COMPUTED BY (100 / PARTES));")));
        TClientDataSet ds;
        ds.RefreshAfterApply = true;
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_RATEIO"));
        ds.Open();
        ds.AppendRecord({1, 0});  // reading it back divides by zero
        ds.AppendRecord({2, 4});
        // The read-back fails, so ApplyUpdates throws. By then both inserts are in the database.
        QVERIFY_THROWS_EXCEPTION(std::exception, ds.ApplyUpdates(-1));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM T_RATEIO")).toInt(), 2);
        // Both rows are in the database: nothing may be written twice.
        QCOMPARE(ds.ChangeCount(), 0);
    }

    void filterUpperAgreesWithTheDatabase()
    {
        // Lowercase accented letters, to check that the dataset's UPPER in a filter matches the
        // database's UPPER.
        const QString name = QStringLiteral("ação pública é às vezes ônus, ü ñ ÿ");
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        c.ExecSQL(QStringLiteral("UPDATE T_PESSOA SET NOME = ? WHERE ID = 2"), {name});
        const QString upper = c.selectValue(QStringLiteral("SELECT UPPER(NOME) FROM T_PESSOA WHERE ID = 2")).toString();
        // First, the database's UPPER must agree with QString::toUpper for this text.
        QCOMPARE(upper, name.toUpper());
        TClientDataSet ds;
        openPeople(ds, c);
        // QuotedStr turns the value into a quoted literal for the filter expression. Only row 2
        // matches.
        ds.setFilter(QStringLiteral("UPPER(NOME) = %1").arg(db::QuotedStr(upper)));
        ds.setFiltered(true);
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    }

    void refreshIsRefusedWhileChangesWait()
    {
        Connection c(orvtest::freshDrav(QString::fromUtf8(kPeople)));
        TClientDataSet ds;
        openPeople(ds, c);
        c.ExecSQL(QStringLiteral("UPDATE T_PESSOA SET NOME = 'OUTRO' WHERE ID = 1"));
        // With no changes waiting, Refresh reads the rows again and picks up the value written
        // through the same connection.
        ds.Refresh();
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("OUTRO"));
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("MEU"));
        ds.Post();
        // A logged edit makes Refresh throw DatasetError, so the edit is neither lost nor
        // overwritten, and the field still shows it.
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.Refresh());
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MEU"));
    }

    // A forward-only read holds one row at a time; what it shows must be
    // what the full read shows, row for row, types and nulls included.
    void forwardOnlyReadShowsWhatTheFullReadShows()
    {
        const QString path = orvtest::freshDrav(QString::fromUtf8(kFluxo));
        Connection c(path);
        // Each output line holds the row's RecNo and RecordCount, then every field as its text (or
        // <null>) followed by its value's type id. A final line records RecNo after Eof.
        auto le = [&c](bool adiante) {
            TClientDataSet ds;
            ds.Connection = &c;
            ds.Unidirectional = adiante;
            ds.setCommandText(QStringLiteral("SELECT * FROM T_FLUXO ORDER BY ID"));
            ds.Open();
            QStringList linhas;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                QStringList campos{QString::number(ds.RecNo()), QString::number(ds.RecordCount())};
                for (int i = 0; i < ds.FieldCount(); ++i) {
                    TField *f = ds.Fields(i);
                    campos << (f->IsNull() ? QStringLiteral("<null>") : f->AsString()) +
                                  QLatin1Char(':') + QString::number(f->Value().typeId());
                }
                linhas << campos.join(QLatin1Char('|'));
            }
            linhas << QStringLiteral("end at %1").arg(ds.RecNo());
            return linhas;
        };
        const QStringList inteira = le(false);
        QStringList adiante = le(true);
        // Four rows plus the closing "end at" line.
        QCOMPARE(adiante.size(), 5);
        // The full read knows its count up front; the forward one counts
        // the rows read so far.
        for (int i = 0; i < 4; ++i) {
            // In the forward read, RecordCount equals the rows read so far, so row 3 starts
            // "3|3|". Replacing that count with 4 lets the forward read be compared with the full
            // read line for line.
            QVERIFY(adiante[i].startsWith(QStringLiteral("%1|%1|").arg(i + 1)));
            adiante[i].replace(QStringLiteral("%1|%1|").arg(i + 1), QStringLiteral("%1|4|").arg(i + 1));
        }
        QCOMPARE(adiante, inteira);
        QVERIFY(inteira[1].contains(QStringLiteral("|<null>:0|")));  // the empty text reads null
        // Section 3 is NOME on row 1 (after RecNo, RecordCount and ID), read as text with the
        // QString type id.
        QCOMPARE(inteira[0].section(QLatin1Char('|'), 3, 3), QStringLiteral("AB:%1").arg(int(QMetaType::QString)));
    }

    // A long read is asked about at every batch of rows: going on reads
    // every row; a stop leaves an opening dataset closed and a refreshed one
    // with the rows it had. Enough rows that those let go of wait for the
    // window's events, which free them while the dataset reads anew.
    void readAskedAtEveryBatchStopsWhenTold()
    {
        // The script is empty; the query builds its rows with a recursive CTE.
        const QString path = orvtest::freshDrav(QString());
        Connection c(path);
        const int batch = TClientDataSet::kFetchBatch;
        // 41 x 250 rows: forty batches and some.
        const int linhas = 41 * 250;
        // This only holds if a batch is at most 256 rows, so the read spans at least forty full
        // batches.
        QVERIFY(linhas > 40 * batch);
        TClientDataSet ds;
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                                         "SELECT I + 1 FROM N WHERE I < 250) "
                                         "SELECT A.I * 1000 + B.I AS I FROM N A CROSS JOIN N B WHERE A.I <= 41"));
        const auto conferidas = [&ds, linhas] {
            QCOMPARE(ds.RecordCount(), linhas);
            qlonglong soma = 0;
            for (ds.First(); !ds.Eof(); ds.Next())
                soma += ds.FieldByName(QStringLiteral("I"))->AsLargeInt();
            // 250 * 1000 * 861 + 41 * 31375 = 215250000 + 1286375 = 216536375.
            QCOMPARE(soma, 250LL * 1000 * (41 * 42 / 2) + 41LL * (250 * 251 / 2));
        };
        int perguntas = 0;
        // Returning true lets the read go on.
        ds.OnFetchProgress = [&](TClientDataSet &) {
            ++perguntas;
            return true;
        };
        ds.Open();
        conferidas();
        // At each full batch, and maybe while the database prepared the rows.
        QVERIFY(perguntas >= 40);

        int lidas = 0;
        // Stopped some batches into the read.
        ds.OnFetchProgress = [&lidas](TClientDataSet &) {
            QCoreApplication::processEvents();  // the window between two batches
            // Calls 1 to 11 return true; the 12th returns false and stops the read.
            return ++lidas < 12;
        };
        ds.Refresh();
        QVERIFY(ds.Active());
        // The stopped Refresh keeps the dataset open with all the rows it had before.
        conferidas();
        ds.Close();
        // The Refresh used up the twelve calls, so the count is reset for the Open.
        lidas = 0;
        ds.Open();
        // A stopped Open leaves the dataset closed and empty, with Eof set.
        QVERIFY(!ds.Active());
        QCOMPARE(ds.RecordCount(), 0);
        QVERIFY(ds.Eof());
        ds.OnFetchProgress = [](TClientDataSet &) {
            QCoreApplication::processEvents();
            return true;
        };
        ds.Open();
        conferidas();
        // These event rounds give the released rows time to be freed. The second check confirms
        // the rows read anew were not affected.
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        conferidas();
    }

    void forwardOnlyReadRefusesWhatNeedsTheOtherRows_data()
    {
        QTest::addColumn<int>("operacao");
        // The row index selects the lambda at the same position in operacoes, so the two lists
        // must stay in the same order.
        const char *nomes[] = {"Prior",   "Last",         "RecNo",  "First after two", "index",  "filter",
                               "FindKey", "Locate",       "Lookup", "Edit",            "Append", "AppendRecord",
                               "Delete",  "EmptyDataSet", "Refresh"};
        for (int i = 0; i < int(std::size(nomes)); ++i)
            QTest::newRow(nomes[i]) << i;
    }
    void forwardOnlyReadRefusesWhatNeedsTheOtherRows()
    {
        QFETCH(int, operacao);
        const QString path = orvtest::freshDrav(QString::fromUtf8(kFluxo));
        Connection c(path);
        TClientDataSet ds;
        ds.Connection = &c;
        ds.Unidirectional = true;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_FLUXO ORDER BY ID"));
        ds.Open();
        QVERIFY(ds.IsUniDirectional());
        // The cursor now stands on ID 2. This is why First counts as "after two": it would have to
        // go back.
        ds.Next();
        const std::function<void()> operacoes[] = {
            [&] { ds.Prior(); },
            [&] { ds.Last(); },
            [&] { ds.setRecNo(1); },
            [&] { ds.First(); },
            [&] { ds.setIndexFieldNames(QStringLiteral("NOME")); },
            [&] { ds.setFiltered(true); },
            [&] { ds.FindKey({1}); },
            [&] { ds.Locate(QStringLiteral("ID"), 1); },
            [&] { ds.Lookup(QStringLiteral("ID"), {1}, QStringLiteral("NOME")); },
            [&] { ds.Edit(); },
            [&] { ds.Append(); },
            [&] { ds.AppendRecord({9}); },
            [&] { ds.Delete(); },
            [&] { ds.EmptyDataSet(); },
            [&] { ds.Refresh(); },
        };
        QString texto;
        try {
            // If no DatasetError is thrown, texto stays empty and the comparison below fails.
            operacoes[operacao]();
        } catch (const DatasetError &e) {
            texto = e.message();
        }
        QCOMPARE(texto, QStringLiteral("Operation not allowed on a unidirectional dataset"));
        // The read goes on where it was.
        QCOMPARE(ds.State(), dsBrowse);
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
        ds.Next();
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
        QCOMPARE(ds.RecNo(), 3);
    }

    // The cursor holds its statement and transaction only while rows are
    // left: at the end of the rows, or at Close, they go.
    void forwardOnlyReadLetsItsCursorGo_data()
    {
        QTest::addColumn<bool>("ateOFim");
        QTest::newRow("read to the end") << true;
        QTest::newRow("closed half-way") << false;
    }
    void forwardOnlyReadLetsItsCursorGo()
    {
        QFETCH(bool, ateOFim);
        const QString path = orvtest::freshDrav(QString::fromUtf8(kFluxo));
        Connection c(path);
        // This connection's statements on the table and its transactions
        // besides the one asking.
        auto abertos = [&c] {
            // Same count as leiturasAbertas, but matching T_FLUXO.
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                                "CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH 'SELECT * FROM T_FLUXO'"))
                       .toInt() +
                   c.selectValue(QStringLiteral("SELECT COUNT(*) - 1 FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                                "CURRENT_CONNECTION"))
                       .toInt();
        };
        TClientDataSet ds;
        ds.Connection = &c;
        ds.Unidirectional = true;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_FLUXO ORDER BY ID"));
        ds.Open();
        ds.Next();
        // Mid-read, the statement and its transaction are both held.
        QCOMPARE(abertos(), 2);
        if (ateOFim) {
            while (!ds.Eof())
                ds.Next();
            // Reaching Eof releases the cursor, but the dataset stays open and unidirectional.
            QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);  // the last row stays current
            QCOMPARE(ds.RecNo(), 4);
        } else {
            ds.Close();
        }
        QCOMPARE(abertos(), 0);
        QCOMPARE(ds.Active(), ateOFim);
        // After Close, IsUniDirectional reports false even though Unidirectional was set.
        QCOMPARE(ds.IsUniDirectional(), ateOFim);
    }

    // A read in packets holds the first packet and brings the next ones as
    // the cursor moves past the last row read; the statement and its
    // transaction go with the last row.
    void packetReadBringsRowsAsTheCursorMoves()
    {
        const QString path = orvtest::freshDrav(seteLinhas());
        Connection c(path);
        TClientDataSet ds;
        openLines(ds, c, 3);
        // Open brings only the first packet of three, and the statement stays open for the rest.
        QCOMPARE(ds.RecordCount(), 3);
        QVERIFY(ds.MoreRowsWaiting());
        QCOMPARE(leiturasAbertas(c, "T_LINHA"), 2);
        // Row 3 is still inside the first packet, so nothing more is fetched and Eof is false.
        ds.setRecNo(3);
        QVERIFY(!ds.Eof());
        ds.Next();
        QCOMPARE(ds.RecNo(), 4);
        // Moving past row 3 fetches the next packet, rows 4 to 6.
        QCOMPARE(ds.RecordCount(), 6);
        // The walk fetches the last packet, which holds only row 7.
        QCOMPARE(ids(ds), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        QVERIFY(!ds.MoreRowsWaiting());
        QCOMPARE(leiturasAbertas(c, "T_LINHA"), 0);
        // With nothing waiting, GetNextPacket brings no rows.
        QCOMPARE(ds.GetNextPacket(), 0);
    }

    // Exactly one packet of rows: nothing waits, and Next ends the rows.
    void packetOfExactlyAllRowsLeavesNothingWaiting()
    {
        const QString path = orvtest::freshDrav(seteLinhas());
        Connection c(path);
        TClientDataSet ds;
        // The packet size equals the row count, and the read finds the end with no extra Next.
        openLines(ds, c, 7);
        QCOMPARE(ds.RecordCount(), 7);
        QVERIFY(!ds.MoreRowsWaiting());
        QCOMPARE(leiturasAbertas(c, "T_LINHA"), 0);
    }

    // What needs every row reads the rest first, so that no row is missed.
    void whatNeedsEveryRowReadsTheRestFirst_data()
    {
        QTest::addColumn<int>("operacao");
        QTest::addColumn<QString>("atual");  // ID of the current row afterwards
        QTest::addColumn<int>("linhas");     // rows in view afterwards
        // Example: the filter keeps IDs 6 and 7 and First lands on 6. Locate and FindKey go to ID
        // 7 ("A"). Lookup and the index change leave the cursor on ID 1.
        QTest::newRow("Last") << 0 << "7" << 7;
        QTest::newRow("index") << 1 << "1" << 7;
        QTest::newRow("filter") << 2 << "6" << 2;
        QTest::newRow("Locate") << 3 << "7" << 7;
        QTest::newRow("FindKey") << 4 << "7" << 7;
        QTest::newRow("Lookup") << 5 << "1" << 7;
        QTest::newRow("Append") << 6 << "9" << 8;
        QTest::newRow("AppendRecord") << 7 << "9" << 8;
        // Moving to row 5 needs the second packet only, which gives 6 rows, with row 7 still
        // waiting.
        QTest::newRow("RecNo beyond the first packet") << 8 << "5" << 6;
        QTest::newRow("SaveToFile") << 9 << "1" << 7;
    }
    void whatNeedsEveryRowReadsTheRestFirst()
    {
        QFETCH(int, operacao);
        QFETCH(QString, atual);
        QFETCH(int, linhas);
        const QString path = orvtest::freshDrav(seteLinhas());
        Connection c(path);
        TClientDataSet ds;
        openLines(ds, c, 3);
        // The saved file must hold all 7 rows, which a fresh dataset loads back.
        const QString arquivo = QDir(orvtest::scratchDir()).filePath(QStringLiteral("linhas.xml"));
        const std::function<void()> operacoes[] = {
            [&] { ds.Last(); },
            [&] { ds.setIndexFieldNames(QStringLiteral("NOME")); },
            [&] {
                ds.setFilter(QStringLiteral("ID > 5"));
                ds.setFiltered(true);
                ds.First();
            },
            [&] { QVERIFY(ds.Locate(QStringLiteral("NOME"), QStringLiteral("A"))); },
            [&] {
                ds.setIndexFieldNames(QStringLiteral("ID"));
                QVERIFY(ds.FindKey({7}));
            },
            [&] { QCOMPARE(ds.Lookup(QStringLiteral("ID"), {7}, QStringLiteral("NOME")).toString(), "A"); },
            [&] {
                ds.Append();
                ds.FieldByName(QStringLiteral("ID"))->setAsInteger(9);
                ds.Post();
            },
            [&] { ds.AppendRecord({9, QStringLiteral("Z")}); },
            [&] { ds.setRecNo(5); },
            [&] {
                ds.SaveToFile(arquivo);
                TClientDataSet lido;
                lido.LoadFromFile(arquivo);
                QCOMPARE(lido.RecordCount(), 7);
            },
        };
        operacoes[operacao]();
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsString(), atual);
        QCOMPARE(ds.RecordCount(), linhas);
        if (operacao == 8)
            return;  // the packets up to the row asked for, no more
        // Every case except setRecNo read every row before acting.
        QVERIFY(!ds.MoreRowsWaiting());
        if (operacao == 6 || operacao == 7)
            QCOMPARE(ids(ds).last(), QStringLiteral("9"));  // after every row read
    }

    // An order set before the Open reads every row at once;
    // Close half-way lets the statement go; Refresh reads up to the row the
    // cursor stood on.
    void packetReadWithOrderCloseAndRefresh()
    {
        const QString path = orvtest::freshDrav(seteLinhas());
        Connection c(path);
        TClientDataSet ds;
        ds.Connection = &c;
        ds.PacketRecords = 3;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_LINHA"));
        // An order set before Open makes it read all 7 rows even with packets of three. Sorted by
        // NOME, ID 7 comes first.
        ds.setIndexFieldNames(QStringLiteral("NOME"));
        ds.Open();
        QCOMPARE(ds.RecordCount(), 7);
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 7);
        ds.Close();
        ds.setIndexFieldNames(QString());
        ds.setCommandText(QStringLiteral("SELECT * FROM T_LINHA ORDER BY ID"));
        ds.Open();
        ds.setRecNo(5);
        // Refresh reads again up to the current row 5, which takes two packets: 6 rows, with row 7
        // still waiting.
        ds.Refresh();
        QCOMPARE(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
        QCOMPARE(ds.RecordCount(), 6);
        QVERIFY(ds.MoreRowsWaiting());
        // Closing mid-read releases both the statement and its transaction.
        ds.Close();
        QCOMPARE(leiturasAbertas(c, "T_LINHA"), 0);
    }
};

ORV_TEST(TestDataSetProvider)
#include "tst_datasetprovider.moc"

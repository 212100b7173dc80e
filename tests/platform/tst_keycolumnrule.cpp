/*
 * Checks a switch, set by free functions and kept outside any dataset, that while on hides columns
 * named as technical keys from an opened TClientDataSet. applyKeyColumnArguments sets the switch
 * from the program's arguments, and isTechnicalKeyColumn judges a field by its name. The dataset
 * then shows the effect in its fields' Required flags, in the options of its IndexDefs and in
 * which index it uses as the key for updates. Each slot that touches the switch holds a RuleGuard,
 * so the switch is back on when the slot returns, whichever check ended it.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/data/ClientDataSet.h"

#include <QTest>

namespace {

// A table of the accounting database with technical columns beside the
// business ones; the technical ones have defaults, as the product fills them.
const char *kTable =
    "CREATE TABLE T_CHAVES (PK_EMPRESA INTEGER DEFAULT 1 NOT NULL, DB VARCHAR(10) DEFAULT 'X' NOT NULL, "
    "CODIGO INTEGER NOT NULL, NOME VARCHAR(20) NOT NULL, OUTRO INTEGER DEFAULT 0 NOT NULL, "
    "CONSTRAINT PK_T_CHAVES PRIMARY KEY (PK_EMPRESA), CONSTRAINT UQ_T_CHAVES_DB UNIQUE (DB));"
    "CREATE UNIQUE INDEX IX_CHAVES_CODIGO ON T_CHAVES (CODIGO);"
    "CREATE UNIQUE DESCENDING INDEX IX_CHAVES_PK_DESC ON T_CHAVES (PK_EMPRESA, CODIGO);"
    "CREATE UNIQUE INDEX IX_CHAVES_NOME_PK ON T_CHAVES (NOME, PK_EMPRESA);"
    "INSERT INTO T_CHAVES (PK_EMPRESA, DB, CODIGO, NOME) VALUES (7, 'A', 10, 'DEZ');";

// Turns the rule back on when the scope ends. A failing QCOMPARE returns from the slot early, and
// without this the switch could stay off for the slots that run after it.
struct RuleGuard {
    ~RuleGuard() { setKeyColumnRuleActive(true); }
};

// Turns index options into text in a fixed order joined by '+', for example ixPrimary|ixUnique
// gives "primary+unique". No flags give an empty string, which is why the rule-on rows end in a
// bare ':'.
QString optionsText(TIndexOptions o)
{
    QStringList r;
    if (o & ixPrimary)
        r << QStringLiteral("primary");
    if (o & ixUnique)
        r << QStringLiteral("unique");
    if (o & ixDescending)
        r << QStringLiteral("descending");
    return r.join(QLatin1Char('+'));
}

}  // namespace

class TestKeyColumnRule : public QObject {
    Q_OBJECT
private slots:
    // The rule goes off only when the third argument is exactly "design" and the fourth is not
    // exactly "ignorapk". Both words are matched case-sensitively, and "design" in the second
    // place has no effect.
    void commandLineSwitchesTheKeyColumnRule_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("active");
        // With only the program name, the expected result is active, even though the test first
        // turns the rule off.
        QTest::newRow("no arguments") << QStringList{"orvandel"} << true;
        QTest::newRow("design second") << QStringList{"orvandel", "x", "design"} << false;
        QTest::newRow("design then other") << QStringList{"orvandel", "x", "design", "outro"} << false;
        QTest::newRow("design then ignorapk") << QStringList{"orvandel", "x", "design", "ignorapk"} << true;
        QTest::newRow("DESIGN in capitals") << QStringList{"orvandel", "x", "DESIGN"} << true;
        // "IGNORAPK" in capitals does not count as the word, so "design" still turns the rule off.
        QTest::newRow("IGNORAPK in capitals") << QStringList{"orvandel", "x", "design", "IGNORAPK"} << false;
        QTest::newRow("design first") << QStringList{"orvandel", "design"} << true;
    }
    void commandLineSwitchesTheKeyColumnRule()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, active);
        // The switch is first set to the opposite of the expected value. The comparison then
        // proves that applyKeyColumnArguments set it in either direction, and did not just leave
        // it as it was.
        RuleGuard guard;
        setKeyColumnRuleActive(!active);
        applyKeyColumnArguments(args);
        QCOMPARE(keyColumnRuleActive(), active);
    }

    // PK_EMPRESA counts only in upper case, and neither "pk_" nor "Pk_" names nor a name without
    // the underscore counts. DB counts in any case and with spaces around it, but DBX does not.
    void technicalKeyColumnsAreKnownByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("technical");
        QTest::newRow("PK_EMPRESA") << "PK_EMPRESA" << true;
        QTest::newRow("pk_empresa") << "pk_empresa" << false;
        QTest::newRow("Pk_X") << "Pk_X" << false;
        QTest::newRow("PK without underscore") << "PKEMP" << false;
        QTest::newRow("DB") << "DB" << true;
        QTest::newRow("Db") << "Db" << true;
        QTest::newRow(" db ") << " db " << true;
        QTest::newRow("DBX") << "DBX" << false;
    }
    void technicalKeyColumnsAreKnownByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, technical);
        QCOMPARE(isTechnicalKeyColumn(name), technical);
    }

    // Each row gives the Required field names in field order and the sorted index descriptions,
    // both joined by spaces.
    void ruleHidesTechnicalKeysFromRequiredFieldsAndIndexes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("indexes");
        // As the rule-on text shows, PK_T_CHAVES and UQ_T_CHAVES_DB lose every flag.
        // IX_CHAVES_PK_DESC, whose first field is PK_EMPRESA, keeps descending but loses unique.
        // IX_CHAVES_NOME_PK, with PK_EMPRESA second, keeps unique.
        const QString ruleOn = QStringLiteral(
            "IX_CHAVES_CODIGO=CODIGO:unique IX_CHAVES_NOME_PK=NOME;PK_EMPRESA:unique "
            "IX_CHAVES_PK_DESC=PK_EMPRESA;CODIGO:descending PK_T_CHAVES=PK_EMPRESA: UQ_T_CHAVES_DB=DB:");
        // OUTRO has a default and is still required, so only the name decides. The aliases stay
        // required too.
        QTest::newRow("no arguments") << QStringList{"orvandel"} << "CODIGO NOME OUTRO pk_x Db2" << ruleOn;
        QTest::newRow("design") << QStringList{"orvandel", "x", "design"} << "PK_EMPRESA DB CODIGO NOME OUTRO pk_x Db2"
                                << QStringLiteral(
                                       "IX_CHAVES_CODIGO=CODIGO:unique IX_CHAVES_NOME_PK=NOME;PK_EMPRESA:unique "
                                       "IX_CHAVES_PK_DESC=PK_EMPRESA;CODIGO:unique+descending "
                                       "PK_T_CHAVES=PK_EMPRESA:primary+unique UQ_T_CHAVES_DB=DB:unique");
        // "ignorapk" after "design" keeps the rule on, so this row expects the same results as
        // running with no arguments.
        QTest::newRow("design ignorapk") << QStringList{"orvandel", "x", "design", "ignorapk"}
                                         << "CODIGO NOME OUTRO pk_x Db2" << ruleOn;
    }
    void ruleHidesTechnicalKeysFromRequiredFieldsAndIndexes()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, required);
        QFETCH(QString, indexes);
        RuleGuard guard;
        // The switch has to be set before Open, because the fields and index definitions are built
        // when the dataset opens.
        applyKeyColumnArguments(args);
        db::Connection c(orvtest::freshDrav(QString::fromUtf8(kTable)));
        TClientDataSet ds;
        ds.Connection = &c;
        // Aliases show that the name the field gets is what the rule reads:
        // "pk_x" in lower case is not technical, "Db2" is not "DB".
        ds.setCommandText(QStringLiteral(
            "SELECT PK_EMPRESA, DB, CODIGO, NOME, OUTRO, PK_EMPRESA AS \"pk_x\", CODIGO AS \"Db2\" FROM T_CHAVES"));
        ds.Open();
        QStringList req;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->Required)
                req << ds.Fields(i)->FieldName();
        QCOMPARE(req.join(QLatin1Char(' ')), required);
        QStringList idx;
        for (const TIndexDef &d : ds.IndexDefs())
            idx << d.Name + QLatin1Char('=') + d.Fields + QLatin1Char(':') + optionsText(d.Options);
        // Sorted so that the comparison does not depend on the order in which IndexDefs lists the
        // indexes.
        idx.sort();
        QCOMPARE(idx.join(QLatin1Char(' ')), indexes);
    }

    // With the rule on, the dataset updates by the unique CODIGO index and does not require
    // PK_EMPRESA or DB on a new row.
    void technicalColumnsAreNeitherDemandedNorTheKey()
    {
        RuleGuard guard;
        applyKeyColumnArguments({QStringLiteral("orvandel")});
        db::Connection c(orvtest::freshDrav(QString::fromUtf8(kTable)));
        TClientDataSet ds;
        ds.Connection = &c;
        // upWhereKeyOnly makes the update find its row by the key columns alone, so the key that
        // was chosen decides whether the row is found.
        ds.UpdateMode = upWhereKeyOnly;
        ds.setCommandText(QStringLiteral("SELECT PK_EMPRESA, DB, CODIGO, NOME FROM T_CHAVES"));
        ds.Open();
        // The key is the unique index on CODIGO, not the primary key on PK_EMPRESA.
        ds.Edit();
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOVO"));
        ds.Post();
        c.ExecSQL(QStringLiteral("UPDATE T_CHAVES SET PK_EMPRESA = 8"));  // the technical column moves
        // Zero is expected. That holds only if the WHERE clause leaves out PK_EMPRESA, whose
        // stored value changed from 7 to 8 after the row was read.
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QCOMPARE(c.selectValue(QStringLiteral("SELECT NOME FROM T_CHAVES WHERE CODIGO = 10")).toString(),
                 QStringLiteral("NOVO"));
        // A new row without the technical columns posts; the database fills them.
        ds.AppendRecord({QVariant(), QVariant(), 11, QStringLiteral("ONZE")});
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        // DB was posted as null and comes back as 'X', the column's default. So the dataset let
        // the null through, and the INSERT did not block the database default.
        QCOMPARE(c.selectValue(QStringLiteral("SELECT DB FROM T_CHAVES WHERE CODIGO = 11")).toString(),
                 QStringLiteral("X"));
    }

    // With the rule off, PK_EMPRESA keeps its NOT NULL flag, so Post refuses a new row that leaves
    // it empty.
    void atDesignTimeTheDatabaseFlagsHold()
    {
        RuleGuard guard;
        applyKeyColumnArguments({QStringLiteral("orvandel"), QStringLiteral("x"), QStringLiteral("design")});
        db::Connection c(orvtest::freshDrav(QString::fromUtf8(kTable)));
        TClientDataSet ds;
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("SELECT PK_EMPRESA, DB, CODIGO, NOME FROM T_CHAVES"));
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(11);
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("ONZE"));
        // Post is expected to throw DatasetError. Reaching QFAIL means the required check let the
        // empty column through.
        try {
            ds.Post();
            QFAIL("posted without PK_EMPRESA at design time");
        } catch (const DatasetError &e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'PK_EMPRESA' must have a value"));
        }
    }
};

ORV_TEST(TestKeyColumnRule)
#include "tst_keycolumnrule.moc"

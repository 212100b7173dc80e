/*
 * Checks the row filter of TClientDataSet: which rows a filter expression selects, and how a bad
 * expression is refused while the earlier filter stays active. It also checks how posted and
 * edited rows join or leave a filtered and indexed view, and the OnFilterRecord handler. Every
 * test starts from the four rows built by entities(). visible() lists the EMPRESA of each row the
 * cursor reaches, so a view is compared as an ordered list of ids.
 */
#include "common/TestRegistry.h"
#include "platform/data/ClientDataSet.h"

#include <QTest>

namespace {

// The rows are EMPRESA 1, 2, 3 and 10. Row 3 has null VALOR and DATA, and VALOR is given as
// Brazilian text with a comma. PODER is '01' for every row but row 2, the only '02'.
std::unique_ptr<TClientDataSet> entities()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsEmpresa"));
    ds->FieldDefs.Add(QStringLiteral("EMPRESA"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("NOME"), ftString, 40);
    ds->FieldDefs.Add(QStringLiteral("PODER"), ftString, 2);
    ds->FieldDefs.Add(QStringLiteral("VALOR"), ftBCD, 2);
    ds->FieldDefs.Add(QStringLiteral("DATA"), ftDate);
    ds->CreateDataSet();
    // A name with a character outside the basic plane, Chinese and a line
    // separator: the search box may hold any of them.
    ds->AppendRecord({1, QStringLiteral("Prefeitura de São José \U0001F600中文\u2028"), QStringLiteral("01"), QStringLiteral("10,50"), QDate(2026, 1, 31)});
    ds->AppendRecord({2, QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("02"), QStringLiteral("0"), QDate(2026, 3, 1)});
    ds->AppendRecord({3, QStringLiteral("fundo de previdência"), QStringLiteral("01"), QVariant(), QVariant()});
    ds->AppendRecord({10, QStringLiteral("Autarquia 'A'"), QStringLiteral("01"), QStringLiteral("-2,5"), QDate(2025, 12, 31)});
    return ds;
}

// Walks from First to Eof, so the list keeps the view's order; the cursor is left at Eof.
QList<int> visible(TClientDataSet &ds)
{
    QList<int> r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
    return r;
}

}  // namespace

class TestDataSetFilter : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an expression with the ids it must show, in view order.
    void filterSelectsTheRowsItsExpressionDescribes_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("ids");
        // 001 is read as the number 1; against a text field, a quoted '01' is matched as written.
        QTest::newRow("number written with zeros") << "EMPRESA = 001" << QList<int>{1};
        QTest::newRow("quoted number against an integer") << "EMPRESA = '10'" << QList<int>{10};
        QTest::newRow("text keeps its zeros") << "PODER = '01'" << QList<int>{1, 3, 10};
        // Row 2 has VALOR 0, and row 3's null VALOR is left out as well, so only 1 and 10 remain.
        // Surrounding spaces are ignored.
        QTest::newRow("not equal skips nulls") << " VALOR <> 0 " << QList<int>{1, 10};
        // The filter writes decimals with a point, though the values were entered as 10,50.
        QTest::newRow("decimal with a point") << "VALOR >= 10.5" << QList<int>{1};
        QTest::newRow("integer order") << "EMPRESA > 2" << QList<int>{3, 10};
        // Read as 1 March 2026, so rows 1 (31/01/2026), 2 (the same day) and 10 (31/12/2025)
        // qualify; row 3's null date does not.
        QTest::newRow("date in the Brazilian form") << "DATA <= '01/03/2026'" << QList<int>{1, 2, 10};
        QTest::newRow("and, or, parentheses") << "(EMPRESA = 1 OR EMPRESA = 2) AND PODER = '02'" << QList<int>{2};
        QTest::newRow("not") << "NOT (PODER = '01')" << QList<int>{2};
        QTest::newRow("like at the start") << "NOME LIKE 'Pref%'" << QList<int>{1};
        QTest::newRow("like keeps case") << "NOME LIKE 'pref%'" << QList<int>{};
        QTest::newRow("like both ends under upper") << "UPPER(NOME) LIKE '%SÃO%'" << QList<int>{1};
        QTest::newRow("upper of accents") << "UPPER(NOME) LIKE '%PREVIDÊNCIA'" << QList<int>{3};
        QTest::newRow("underscore") << "NOME LIKE 'C_MARA%'" << QList<int>{2};
        QTest::newRow("like an emoji") << QStringLiteral("NOME LIKE '%\U0001F600%'") << QList<int>{1};
        QTest::newRow("like Chinese and a line separator") << QStringLiteral("NOME LIKE '%中文\u2028'") << QList<int>{1};
        // In the text São José, a space, the emoji, then 中, the single _ matches the emoji though
        // it is two UTF-16 units.
        QTest::newRow("underscore takes the emoji whole") << QStringLiteral("NOME LIKE '%José _中%'") << QList<int>{1};
        QTest::newRow("an emoji no name has") << QStringLiteral("UPPER(NOME) LIKE '%\U0001F601%'") << QList<int>{};
        QTest::newRow("quote inside a text") << "NOME = 'Autarquia ''A'''" << QList<int>{10};
        QTest::newRow("is null") << "VALOR IS NULL" << QList<int>{3};
        QTest::newRow("is not null") << "DATA IS NOT NULL AND EMPRESA < 10" << QList<int>{1, 2};
        // = NULL selects the null date as IS NULL does.
        QTest::newRow("equals null") << "DATA = NULL" << QList<int>{3};
        QTest::newRow("bracketed name and lower case keywords") << "[PODER] = '02' or empresa = 3" << QList<int>{2, 3};
    }
    // Compares the ids in order and checks that RecordCount counts only the visible rows. Turning
    // the filter off must show all four again.
    void filterSelectsTheRowsItsExpressionDescribes()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, ids);
        auto ds = entities();
        ds->setFilter(filter);
        ds->setFiltered(true);
        QCOMPARE(visible(*ds), ids);
        QCOMPARE(ds->RecordCount(), int(ids.size()));
        ds->setFiltered(false);
        QCOMPARE(ds->RecordCount(), 4);
    }

    void badFilterIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field") << "NADA = 1" << "CdsEmpresa: Field 'NADA' not found";
        QTest::newRow("open text") << "NOME = 'abc" << "Filter expression incorrectly formed: unterminated text";
        QTest::newRow("missing operand") << "EMPRESA = " << "Filter expression incorrectly formed: unexpected end";
        QTest::newRow("missing parenthesis") << "(EMPRESA = 1" << "Filter expression incorrectly formed: missing ')'";
        QTest::newRow("bad number for the field") << "EMPRESA = 'x'" << "'x' não é um valor inteiro válido";
    }
    // The filter is already on, so the bad expression is checked when assigned and throws there.
    void badFilterIsRefusedWithItsReason()
    {
        QFETCH(QString, filter);
        QFETCH(QString, message);
        auto ds = entities();
        ds->setFilter(QStringLiteral("EMPRESA = 2"));
        ds->setFiltered(true);
        try {
            ds->setFilter(filter);
            QFAIL("accepted a bad filter");
        } catch (const DatasetError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        QCOMPARE(ds->Filter(), QStringLiteral("EMPRESA = 2"));  // the previous filter stays in force
        QCOMPARE(visible(*ds), QList<int>{2});
    }

    // With an index on NOME the view sorts by name. An appended row that passes the filter enters
    // at its sorted place: 4, Consórcio, goes between Autarquia and fundo, while 5 with PODER '03'
    // stays hidden. Editing row 1's PODER to '02' drops it on Post.
    void postedRowsFollowTheFilterAndIndex()
    {
        auto ds = entities();
        ds->setIndexFieldNames(QStringLiteral("NOME"));
        ds->setFilter(QStringLiteral("PODER = '01'"));
        ds->setFiltered(true);
        QCOMPARE(visible(*ds), (QList<int>{10, 3, 1}));  // "Autarquia" < "fundo" < "Prefeitura"
        ds->AppendRecord({4, QStringLiteral("Consórcio"), QStringLiteral("01")});
        ds->AppendRecord({5, QStringLiteral("Outro"), QStringLiteral("03")});
        QCOMPARE(visible(*ds), (QList<int>{10, 4, 3, 1}));
        QVERIFY(ds->Locate(QStringLiteral("EMPRESA"), 1));
        ds->Edit();
        ds->FieldByName(QStringLiteral("PODER"))->setAsString(QStringLiteral("02"));
        ds->Post();
        QCOMPARE(visible(*ds), (QList<int>{10, 4, 3}));
        ds->setFiltered(false);
        QCOMPARE(ds->RecordCount(), 6);
    }

    // Only row 2 has PODER '02'. After its edit is posted the view is empty: both Eof and Bof,
    // RecNo 0, and reading a field gives 0.
    void editingTheLastVisibleRowAwayEmptiesTheView()
    {
        auto ds = entities();
        ds->setFilter(QStringLiteral("PODER = '02'"));
        ds->setFiltered(true);
        ds->Edit();
        ds->FieldByName(QStringLiteral("PODER"))->setAsString(QStringLiteral("01"));
        ds->Post();
        QVERIFY(ds->IsEmpty());
        QVERIFY(ds->Eof() && ds->Bof());
        QCOMPARE(ds->RecNo(), 0);
        QCOMPARE(ds->FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 0);
    }

    // The handler keeps odd EMPRESA values, 1 and 3. After the expression PODER = '01' is also
    // set, the view is still 1 and 3: both rows pass it, and 10 still fails the handler.
    void filterRecordHandler()
    {
        auto ds = entities();
        ds->OnFilterRecord = [](TClientDataSet &d) { return d.FieldByName(QStringLiteral("EMPRESA"))->AsInteger() % 2 == 1; };
        ds->setFiltered(true);
        QCOMPARE(visible(*ds), (QList<int>{1, 3}));
        ds->setFilter(QStringLiteral("PODER = '01'"));
        QCOMPARE(visible(*ds), (QList<int>{1, 3}));
    }
};

ORV_TEST(TestDataSetFilter)
#include "tst_datasetfilter.moc"

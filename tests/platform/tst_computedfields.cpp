/*
 * Tests that a client dataset's calculated and lookup fields are worked out from the row it stands
 * on, both for records appended in memory and for rows opened from a database table, and that
 * those fields are never written back to the table or saved to a file. units builds the in-memory
 * look-up source. defineGoals adds three data fields, a calculated CATEGORIA filled by an
 * OnCalcFields handler, and a lookup DESCCADUNIMEDIDA resolved against that source. Each test
 * calls units, then defineGoals, before CreateDataSet or Open, and keeps u alive for the whole
 * test because the goals dataset is only handed u.get().
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/data/ClientDataSet.h"

#include <QTest>

namespace {

// Units of measure, the look-up source.
std::unique_ptr<TClientDataSet> units()
{
    // Only codes 1 and 2 exist here, so a goals row with unit 3 finds no match and its lookup
    // field stays null.
    auto u = std::make_unique<TClientDataSet>(QStringLiteral("CdsLookMedida"));
    u->FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    u->FieldDefs.Add(QStringLiteral("DESCRICAO"), ftString, 100);
    u->CreateDataSet();
    u->AppendRecord({1, QStringLiteral("Unidade")});
    u->AppendRecord({2, QStringLiteral("Metro")});
    return u;
}

// The three data fields come first and in this order, so AppendRecord takes its values as META,
// CODUNIMEDIDA, VALOR; the calculated and lookup fields get no value there.
void defineGoals(TClientDataSet &ds, TClientDataSet *lookup)
{
    ds.FieldDefs.Add(QStringLiteral("META"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("CODUNIMEDIDA"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("VALOR"), ftBCD, 2);
    TFieldDef &cat = ds.FieldDefs.Add(QStringLiteral("CATEGORIA"), ftString, 10);
    cat.FieldKind = fkCalculated;
    TFieldDef &desc = ds.FieldDefs.Add(QStringLiteral("DESCCADUNIMEDIDA"), ftString, 100);
    desc.FieldKind = fkLookup;
    // CODUNIMEDIDA of the current row is matched against CODIGO in the look-up dataset, and that
    // row's DESCRICAO becomes the field's value, e.g. unit 2 gives "Metro".
    desc.KeyFields = QStringLiteral("CODUNIMEDIDA");
    desc.LookupDataSet = lookup;
    desc.LookupKeyFields = QStringLiteral("CODIGO");
    desc.LookupResultField = QStringLiteral("DESCRICAO");
    ds.OnCalcFields = [](TClientDataSet &d) {
        const Decimal v = d.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        // The test needs a strict comparison: 1500 gives ALTA, 5 gives BAIXA, and exactly 1000
        // would give BAIXA.
        d.FieldByName(QStringLiteral("CATEGORIA"))->setAsString(v > Decimal(1000, 0) ? QStringLiteral("ALTA")
                                                                                     : QStringLiteral("BAIXA"));
    };
}

}  // namespace

class TestComputedFields : public QObject {
    Q_OBJECT
private slots:
    void calculatedAndLookupFieldsFollowTheData()
    {
        auto u = units();
        TClientDataSet ds(QStringLiteral("CdsMetas"));
        defineGoals(ds, u.get());
        ds.CreateDataSet();
        // VALOR is given as text and read back as a Decimal by the handler.
        ds.AppendRecord({10, 2, QStringLiteral("1500")});
        ds.AppendRecord({11, 3, QStringLiteral("5")});
        ds.First();
        QCOMPARE(ds.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QStringLiteral("ALTA"));
        QCOMPARE(ds.FieldByName(QStringLiteral("DESCCADUNIMEDIDA"))->AsString(), QStringLiteral("Metro"));
        ds.Next();
        QCOMPARE(ds.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QStringLiteral("BAIXA"));
        QVERIFY(ds.FieldByName(QStringLiteral("DESCCADUNIMEDIDA"))->IsNull());  // no unit 3
        // Editing recomputes at once, before the post.
        ds.Edit();
        // Moving row 11 to unit 1 and raising VALOR to 2000 must change both derived fields while
        // the record is still being edited.
        ds.FieldByName(QStringLiteral("CODUNIMEDIDA"))->setAsInteger(1);
        ds.FieldByName(QStringLiteral("VALOR"))->setAsString(QStringLiteral("2000"));
        QCOMPARE(ds.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QStringLiteral("ALTA"));
        QCOMPARE(ds.FieldByName(QStringLiteral("DESCCADUNIMEDIDA"))->AsString(), QStringLiteral("Unidade"));
        try {
            // Assigning a calculated field outside the handler is expected to throw DatasetError,
            // so the catch checks its exact message.
            ds.FieldByName(QStringLiteral("CATEGORIA"))->setAsString(QStringLiteral("X"));
            QFAIL("a calculated field took a typed value");
        } catch (const DatasetError &e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'CATEGORIA' cannot be modified"));
        }
        ds.Post();
        // A filter may read a calculated field.
        ds.setFilter(QStringLiteral("CATEGORIA = 'ALTA'"));
        ds.setFiltered(true);
        // After the edit both rows have VALOR above 1000 (1500 and 2000), so the filter keeps
        // both, and Lookup by META 11 sees the edited unit 1.
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.Lookup(QStringLiteral("META"), {11}, QStringLiteral("DESCCADUNIMEDIDA")).toString(),
                 QStringLiteral("Unidade"));
    }

    void computedFieldsStayOutOfFilesAndTables()
    {
        auto u = units();
        // T_META holds only the three data columns, so any attempt to write CATEGORIA or
        // DESCCADUNIMEDIDA to it would fail.
        db::Connection c(orvtest::freshDrav(QStringLiteral(
            "CREATE TABLE T_META (META INTEGER NOT NULL PRIMARY KEY, CODUNIMEDIDA INTEGER, VALOR NUMERIC(18,2));"
            "INSERT INTO T_META VALUES (10, 2, 1500);")));
        TClientDataSet ds;
        defineGoals(ds, u.get());
        ds.Connection = &c;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_META"));
        ds.Open();
        // The derived fields are filled for a row read from the table just as for one appended in
        // memory.
        QCOMPARE(ds.FieldByName(QStringLiteral("CATEGORIA"))->AsString(), QStringLiteral("ALTA"));
        QCOMPARE(ds.FieldByName(QStringLiteral("DESCCADUNIMEDIDA"))->AsString(), QStringLiteral("Metro"));
        ds.AppendRecord({11, 1, QStringLiteral("3")});
        // The test expects ApplyUpdates(-1) to return 0 and the new row to reach the table with
        // VALOR 3, so the INSERT must leave the calculated and lookup fields out.
        QCOMPARE(ds.ApplyUpdates(-1), 0);
        QCOMPARE(c.selectValue(QStringLiteral("SELECT VALOR FROM T_META WHERE META = 11")).value<Decimal>(), Decimal(3, 0));
        const QString path = orvtest::scratchDir() + QStringLiteral("/metas.xml");
        ds.SaveToFile(path);
        TClientDataSet back;
        back.LoadFromFile(path);
        // The reloaded dataset has only the data fields, in their defined order.
        QCOMPARE(back.FieldNames(), (QStringList{"META", "CODUNIMEDIDA", "VALOR"}));
    }
};

ORV_TEST(TestComputedFields)
#include "tst_computedfields.moc"

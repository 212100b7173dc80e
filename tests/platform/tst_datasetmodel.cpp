/*
 * Checks TDataSetModel, the Qt item model over a TClientDataSet. Visible fields become columns
 * with their labels and Brazilian-formatted texts, sort() sets the dataset's index field, and
 * setData edits through the dataset's edit and post cycle. Inserted rows show in place, the model
 * copes with its dataset being swapped, reopened or destroyed, and fetchMore brings a query's next
 * packet as rows inserted below. QAbstractItemModelTester watches most tests for breaches of the
 * model contract, and column() reads one column's display texts from top to bottom.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/data/DataSetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// The rows in order are Beta (STATUS 2), alfa (1) and Gama (3). Only Beta has a date and alfa has
// no VALOR; values are given as Brazilian text.
std::unique_ptr<TClientDataSet> list()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsLista"));
    ds->FieldDefs.Add(QStringLiteral("STATUS"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("DESCRICAO"), ftString, 30);
    ds->FieldDefs.Add(QStringLiteral("VALOR"), ftBCD, 2);
    ds->FieldDefs.Add(QStringLiteral("DATA"), ftDate);
    ds->CreateDataSet();
    ds->AppendRecord({2, QStringLiteral("Beta"), QStringLiteral("1234,5"), QDate(2026, 3, 31)});
    ds->AppendRecord({1, QStringLiteral("alfa")});
    ds->AppendRecord({3, QStringLiteral("Gama"), QStringLiteral("-0,1")});
    return ds;
}

QStringList column(const QAbstractItemModel &m, int c)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.index(i, c).data().toString();
    return r;
}

}  // namespace

class TestDataSetModel : public QObject {
    Q_OBJECT
private slots:
    // With STATUS hidden the columns are DESCRICAO, VALOR and DATA, and empty values show as empty
    // strings. The 30-character text column's header asks for more width than the date column's.
    void showsFieldsAsColumnsInBrazilianTexts()
    {
        auto ds = list();
        ds->FieldByName(QStringLiteral("STATUS"))->Visible = false;
        ds->FieldByName(QStringLiteral("DESCRICAO"))->DisplayLabel = QStringLiteral("Descrição");
        TDataSetModel m(ds.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("VALOR"));
        QCOMPARE(column(m, 1), (QStringList{"1234,5", "", "-0,1"}));
        QCOMPARE(column(m, 2), (QStringList{"31/03/2026", "", ""}));
        QVERIFY(m.headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().width() >
                m.headerData(2, Qt::Horizontal, Qt::SizeHintRole).toSize().width());
    }

    // sort(c) indexes the dataset on the field of column c. alfa before Beta shows that case does
    // not decide the text order.
    void titleClickSortsByTheField()
    {
        auto ds = list();
        TDataSetModel m(ds.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.sort(1);
        QCOMPARE(ds->IndexFieldNames(), QStringLiteral("DESCRICAO"));
        QCOMPARE(column(m, 1), (QStringList{"alfa", "Beta", "Gama"}));
        m.sort(0);
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3"}));
        // Numbers by value, not by text; an empty value sorts first.
        m.sort(2);
        // By VALOR: alfa has none, then Gama at -0,1, then Beta at 1234,5.
        QCOMPARE(column(m, 1), (QStringList{"alfa", "Gama", "Beta"}));
        m.sort(3);
        // Both rows without a date come before 31/03/2026.
        QCOMPARE(column(m, 3), (QStringList{"", "", "31/03/2026"}));
    }

    void editsGoThroughTheDataset()
    {
        auto ds = list();
        // Clears the appended rows from the change log, so ChangeCount later counts only the edits
        // made through the model.
        ds->MergeChangeLog();
        TDataSetModel m(ds.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(&m, &TDataSetModel::currentRowChanged);
        // Model row 1, column 2 is VALOR of the second record. The dataset moves there (RecNo 2),
        // enters edit, and the model signals the new current row.
        QVERIFY(m.setData(m.index(1, 2), QStringLiteral("7,25")));
        QCOMPARE(ds->State(), dsEdit);
        QCOMPARE(ds->RecNo(), 2);
        QVERIFY(!moved.isEmpty());
        QCOMPARE(m.index(1, 2).data().toString(), QStringLiteral("7,25"));
        // A bad value is refused with the platform's text and changes nothing.
        QVERIFY(!m.setData(m.index(1, 3), QStringLiteral("32/01/2026")));
        QCOMPARE(m.lastError(), QStringLiteral("'32/01/2026' não é uma data válida"));
        // Moving to another row posts the edited one.
        QVERIFY(m.setData(m.index(2, 1), QStringLiteral("Delta")));
        QCOMPARE(ds->RecNo(), 3);
        QCOMPARE(ds->ChangeCount(), 1);  // the second row, posted
        ds->Post();
        ds->setRecNo(2);
        QCOMPARE(ds->FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("7,25"));
        // With ReadOnly set, cells lose the editable flag and setData refuses.
        m.ReadOnly = true;
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(m.index(0, 1), QStringLiteral("x")));
    }

    // Insert with RecNo 2 current puts the new row at model row 1, before alfa. It stays there
    // after Post, and closing the dataset leaves the model empty.
    void rowBeingInsertedIsShown()
    {
        auto ds = list();
        TDataSetModel m(ds.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds->setRecNo(2);
        ds->Insert();
        QCOMPARE(m.rowCount(), 4);
        QVERIFY(m.setData(m.index(1, 1), QStringLiteral("novo")));
        QCOMPARE(column(m, 1), (QStringList{"Beta", "novo", "alfa", "Gama"}));
        ds->Post();
        QCOMPARE(column(m, 1), (QStringList{"Beta", "novo", "alfa", "Gama"}));
        ds->Close();
        QCOMPARE(m.rowCount(), 0);
    }

    // A dataset that edits cannot be walked: rows read before, from another
    // dataset or from its own earlier fields, must not stand in for its rows.
    void editingDataSetShowsNoForeignRows_data()
    {
        QTest::addColumn<bool>("reopened");
        QTest::newRow("another dataset taken over") << false;
        QTest::newRow("reopened with other fields while the controls were off") << true;
    }
    // Without reopening, the model starts on the list and is switched to a new CdsPessoa dataset.
    // With reopening, the model's own dataset is closed and rebuilt with six other fields while
    // controls are off. Either way, while the first row is in edit only that row shows values, so
    // BETO's cells read empty until Post, after which its OBS shows b.
    void editingDataSetShowsNoForeignRows()
    {
        QFETCH(bool, reopened);
        auto before = list();
        auto people = reopened ? std::move(before) : std::make_unique<TClientDataSet>(QStringLiteral("CdsPessoa"));
        TDataSetModel m(reopened ? people.get() : before.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        people->DisableControls();
        people->Close();
        people->FieldDefs.Clear();
        for (const char *name : {"CODIGO", "NOME", "CIDADE", "UF", "CEP", "OBS"})
            people->FieldDefs.Add(QString::fromLatin1(name), ftString, 10);
        people->CreateDataSet();
        people->AppendRecord({"1", "ANA", "Curitiba", "PR", "80000", "a"});
        people->AppendRecord({"2", "BETO", "Londrina", "PR", "86000", "b"});
        people->First();
        people->Edit();
        people->FieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("novo"));
        people->EnableControls();
        if (!reopened)
            m.setDataSet(people.get());
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(column(m, 1), (QStringList{"ANA", ""}));
        QCOMPARE(column(m, 5), (QStringList{"novo", ""}));
        people->Post();
        QCOMPARE(column(m, 5), (QStringList{"novo", "b"}));
    }

    void datasetMayGoBeforeTheModel()
    {
        auto ds = list();
        TDataSetModel m(ds.get());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Once the dataset is destroyed the model reports no rows and no columns.
        ds.reset();
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 0);
    }

    // A dataset read in packets: the view asks for the next packet as it
    // scrolls, and gets it as rows added below, its current row kept.
    void viewGetsTheNextPacketAsRowsAddedBelow()
    {
        QString sql = QStringLiteral("CREATE TABLE T_LINHA (ID INTEGER NOT NULL PRIMARY KEY);");
        for (int i = 1; i <= 5; ++i)
            sql += QStringLiteral("INSERT INTO T_LINHA VALUES (%1);").arg(i);
        // A connection over the fixture's database made from the script above, holding IDs 1 to 5.
        db::Connection c(orvtest::freshDrav(sql));
        TClientDataSet ds;
        ds.Connection = &c;
        // Two rows per packet, so Open reads only 1 and 2.
        ds.PacketRecords = 2;
        ds.setCommandText(QStringLiteral("SELECT * FROM T_LINHA ORDER BY ID"));
        ds.Open();
        TDataSetModel m(&ds);  // no model tester: it fetches by itself
        // Moves to the second row, so the checks below can see the current row kept across the
        // fetch.
        ds.Next();
        QSignalSpy inseridas(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy refeito(&m, &QAbstractItemModel::modelReset);
        QVERIFY(m.canFetchMore({}));
        // The fetch adds 3 and 4 as one rowsInserted covering model rows 2 to 3, with no reset,
        // and the current row stays at 1.
        m.fetchMore({});
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(inseridas.size(), 1);
        QCOMPARE(inseridas.front().at(1).toInt(), 2);
        QCOMPARE(inseridas.front().at(2).toInt(), 3);
        QCOMPARE(refeito.size(), 0);
        QCOMPARE(m.currentRow(), 1);
        // Only 5 remained, so this packet is short and nothing is left to fetch.
        m.fetchMore({});
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(!m.canFetchMore({}));
        // A walk over the rows reads what still waited and the view follows.
        ds.Close();
        // Reopening reads only the first packet again, so the model drops back to two rows.
        ds.Open();
        QCOMPARE(m.rowCount(), 2);
        // Last reads the remaining packets; the model grows to five rows and follows the cursor to
        // row 4.
        ds.Last();
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.currentRow(), 4);
    }
};

ORV_TEST(TestDataSetModel)
#include "tst_datasetmodel.moc"

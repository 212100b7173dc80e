/*
 * Unit tests for TClientDataSet, run with Qt Test. Each test builds an in-memory dataset from
 * field definitions and rows, then checks one area: key searches through an index (FindKey,
 * FindNearest), Locate with its options, cursor moves, edit and insert states, the change log,
 * events, required fields and unique indexes, field lookup by name, and Brazilian-format text
 * conversions. Most tests start from laws(), a fresh eight-row dataset, so no data passes from one
 * test function to the next. Data-driven tests pair a _data method that declares columns and rows
 * with a test method that reads them through QFETCH.
 */
#include "common/TestRegistry.h"
#include "platform/data/ClientDataSet.h"

#include <QTest>

namespace {

// Laws as the layouts search them: text and integer key parts mixed, rows
// deliberately out of key order. ID tells the rows apart.
std::unique_ptr<TClientDataSet> laws()
{
    // The dataset name passed here is the prefix of some error messages, as in "CdsLeiAto: Field
    // 'NADA' not found". Field definitions must be added before CreateDataSet opens the dataset.
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsLeiAto"));
    ds->FieldDefs.Add(QStringLiteral("ID"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("DRAV_CODIGO"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("TB"), ftString, 50);
    ds->FieldDefs.Add(QStringLiteral("EXCLUIDO_VESPRA"), ftString, 1);
    ds->FieldDefs.Add(QStringLiteral("ANOINICIAL"), ftString, 4);
    ds->CreateDataSet();
    // Each row gives its values by position: ID, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL.
    // Rows 6 and 8 agree on every field but ID. Row 7 differs from row 2 only in the case of TB.
    // Row 1 is the only one with year 2025.
    const QList<QVariantList> rows = {
        {1, 20, "LEI", "N", "2025"}, {2, 3, "LEI", "N", "2026"},   {3, 20, "DECRETO", "N", "2026"},
        {4, 20, "LEI", "S", "2026"}, {5, 100, "LEI", "N", "2026"}, {6, 20, "LEI", "N", "2026"},
        {7, 3, "lei", "N", "2026"},  {8, 20, "LEI", "N", "2026"},
    };
    // With no index set, rows stay in the order they were appended, so a walk reads IDs 1 to 8.
    for (const auto &r : rows)
        ds->AppendRecord(r);
    return ds;
}

// Walks from First until Eof and collects IDs in the current cursor order, so it shows the order
// an index imposes. It leaves the cursor on the last row.
QList<int> ids(TClientDataSet &ds)
{
    QList<int> r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("ID"))->AsInteger();
    return r;
}

// Only DatasetError is caught, so EAbort and other exceptions still propagate to the test. The
// "<no error>" result makes a call that did not throw fail the comparison with readable text.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DatasetError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

class TestClientDataSet : public QObject {
    Q_OBJECT
private slots:
    // An index is a semicolon-separated list of field names. Key values match its parts by
    // position, and foundId 0 means FindKey should miss.
    void findKeySearchesTheIndexWithTypedKeys_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<int>("foundId");  // 0: not found

        QTest::newRow("two fields") << "DRAV_CODIGO;TB" << QVariantList{3, "LEI"} << 2;
        QTest::newRow("two fields, case of the text counts") << "DRAV_CODIGO;TB" << QVariantList{3, "lei"} << 7;
        // The text "100" is converted to the integer type of DRAV_CODIGO before it is compared, so
        // it matches row 5.
        QTest::newRow("two fields, integer given as text") << "DRAV_CODIGO;TB" << QVariantList{"100", "LEI"} << 5;
        // Integer parts compare as numbers, never as text prefixes, so 30 matches neither 3 nor
        // any row.
        QTest::newRow("two fields, 3 is not 30") << "DRAV_CODIGO;TB" << QVariantList{30, "LEI"} << 0;
        QTest::newRow("two fields, miss on the text") << "DRAV_CODIGO;TB" << QVariantList{20, "PORTARIA"} << 0;
        // As text, "100" would sort before "20". The search still finds row 5 because the key part
        // is ordered as an integer.
        QTest::newRow("integer order, not text order") << "DRAV_CODIGO" << QVariantList{100} << 5;
        // Empty text cannot become an integer, so it matches nothing and does not raise.
        QTest::newRow("empty text for an integer finds nothing") << "DRAV_CODIGO" << QVariantList{""} << 0;
        // Rows 6 and 8 both match. FindKey lands on 6 because equal keys keep insertion order. The
        // blanks after the semicolons are ignored.
        QTest::newRow("four fields, first of equals in insertion order")
            << "DRAV_CODIGO; TB; EXCLUIDO_VESPRA; ANOINICIAL" << QVariantList{20, "LEI", "N", "2026"} << 6;
        QTest::newRow("four fields") << "DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL"
                                     << QVariantList{20, "LEI", "S", "2026"} << 4;
        QTest::newRow("four fields, last part misses") << "DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL"
                                                       << QVariantList{20, "LEI", "N", "2024"} << 0;
        // Only the first two parts are given, so rows 1, 4, 6 and 8 match. In index order, (N,
        // 2025) comes before (N, 2026), which comes before (S, 2026), so row 1 comes first.
        QTest::newRow("partial key of a four-field index") << "DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL"
                                                           << QVariantList{20, "LEI"} << 1;
        // The key follows the order of the index, not the order of the field definitions. Blanks
        // around names and a trailing semicolon are dropped.
        QTest::newRow("blanks and a trailing semicolon") << " TB ;  DRAV_CODIGO ;ANOINICIAL;"
                                                         << QVariantList{"DECRETO", 20, "2026"} << 3;
    }
    void findKeySearchesTheIndexWithTypedKeys()
    {
        QFETCH(QString, index);
        QFETCH(QVariantList, key);
        QFETCH(int, foundId);
        auto ds = laws();
        ds->setIndexFieldNames(index);
        // Moving to the last row gives a known position, so a miss can be checked against it.
        ds->Last();
        const int before = ds->FieldByName(QStringLiteral("ID"))->AsInteger();
        const int recNo = ds->RecNo();
        QCOMPARE(ds->FindKey(key), foundId != 0);
        if (foundId) {
            // The lower-case "id" works because FieldByName ignores case.
            QCOMPARE(ds->FieldByName(QStringLiteral("id"))->AsInteger(), foundId);
        } else {  // a miss leaves the cursor on the row it was on
            QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), before);
            QCOMPARE(ds->RecNo(), recNo);
        }
    }

    // Equal keys keep insertion order: rows 1, 4, 6 and 8 share code 20 and LEI, and they stay in
    // that order.
    void indexOrdersRowsStablyAndClearingRestoresInsertionOrder()
    {
        auto ds = laws();
        ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO ; TB;"));
        // 3 < 20 < 100 as numbers; "DECRETO" < "lei" < "LEI"; equal keys keep insertion order.
        QCOMPARE(ids(*ds), (QList<int>{7, 2, 3, 1, 4, 6, 8, 5}));
        // An empty index name removes the order and brings back append order.
        ds->setIndexFieldNames(QString());
        QCOMPARE(ids(*ds), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // The index here is DRAV_CODIGO;ID. Row 9, with code 1, sorts first, so RecNo counts positions
    // in the index, not in append order.
    void postedRowsTakeTheirPlaceInTheIndex()
    {
        auto ds = laws();
        ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO;ID"));
        ds->AppendRecord({9, 1, "LEI", "N", "2026"});
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 9);
        QCOMPARE(ds->RecNo(), 1);
        // FindKey with code 100 moves to row 5. Row 5 is the row edited next.
        QVERIFY(ds->FindKey({100}));
        ds->Edit();
        ds->FieldByName(QStringLiteral("DRAV_CODIGO"))->setAsInteger(2);
        // After the post the cursor stays on row 5. With code 2, row 5 now sorts second: 9(1),
        // 5(2), 2(3), 7(3), then the rows with code 20 ordered by ID.
        ds->Post();
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
        QCOMPARE(ids(*ds), (QList<int>{9, 5, 2, 7, 1, 3, 4, 6, 8}));
        // The second key part is ID, so {20, 6} picks out row 6 among the rows with code 20.
        QVERIFY(ds->FindKey({20, 6}));
    }

    // A record appended where nothing watches is stored at once; it must
    // come out as the edit buffer's way makes it when a control watches.
    void appendRecordAlikeWatchedOrNot_data()
    {
        // vigiado chooses whether a data link is attached before the rows are appended.
        QTest::addColumn<bool>("vigiado");
        QTest::newRow("nothing watches") << false;
        QTest::newRow("a control watches") << true;
    }
    void appendRecordAlikeWatchedOrNot()
    {
        QFETCH(bool, vigiado);
        auto ds = laws();
        // EmptyDataSet removes all rows but keeps the fields, so TB can be marked Required right
        // after.
        ds->EmptyDataSet();
        ds->FieldByName(QStringLiteral("TB"))->Required = true;
        QStringList eventos;
        if (vigiado)
            ds->AddDataLink([&eventos](TDataEvent e, TField *) { eventos << QString::number(e); });
        ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO"));
        ds->AppendRecord({1, QStringLiteral("20"), "LEI", "N", 2026});
        // Only three values are given, so EXCLUIDO_VESPRA and ANOINICIAL stay null. TB is longer
        // than its size of 50 and is cut to 50 characters.
        ds->AppendRecord({2, 3, QStringLiteral("DECRETO MUNICIPAL LONGO DEMAIS PARA OS CINQUENTA CARACTERES DO CAMPO")});
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 2);  // the cursor on the new row
        // Code 3 sorts before 20 in the DRAV_CODIGO index, so the new row is at position 1.
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(ds->FieldByName(QStringLiteral("TB"))->AsString().size(), 50);
        QVERIFY(ds->FieldByName(QStringLiteral("ANOINICIAL"))->IsNull());
        // A null value for the required TB raises the "must have a value" error, and the row is
        // not kept.
        QCOMPARE(errorOf([&] { ds->AppendRecord({3, 1, QVariant()}); }), QStringLiteral("Field 'TB' must have a value"));
        QCOMPARE(errorOf([&] { ds->AppendRecord({4, QStringLiteral("x"), "LEI"}); }),
                 QStringLiteral("'x' não é um valor inteiro válido"));
        // Neither failed append leaves the dataset in insert state, and neither adds a row: only
        // IDs 2 and 1 remain.
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(ids(*ds), (QList<int>{2, 1}));
        // ids() left the cursor on the last row in index order, which is row 1, and its integer
        // 2026 now reads as text.
        QCOMPARE(ds->FieldByName(QStringLiteral("ANOINICIAL"))->Value(), QVariant(QStringLiteral("2026")));
        // Each of the two stored appends counts as one change. The failed ones count as none.
        QCOMPARE(ds->ChangeCount(), 2);
        // Events are recorded only when a link was added, and at least one is recorded then.
        QCOMPARE(eventos.isEmpty(), !vigiado);
    }

    void unknownIndexFieldIsRefusedAndKeepsTheOrder()
    {
        auto ds = laws();
        ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO"));
        // An index that names an unknown field raises an error prefixed with the dataset name.
        QCOMPARE(errorOf([&] { ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO;NADA")); }),
                 QStringLiteral("CdsLeiAto: Field 'NADA' not found"));
        // The failed call leaves the previous index in force, so FindKey still searches by
        // DRAV_CODIGO.
        QCOMPARE(ds->IndexFieldNames(), QStringLiteral("DRAV_CODIGO"));
        QVERIFY(ds->FindKey({100}));
    }

    void indexSetWhileClosedAppliesOnOpenAndSurvivesClose()
    {
        TClientDataSet ds(QStringLiteral("CdsAux2"));
        // The index is set before any field exists. It takes effect when CreateDataSet opens the
        // dataset.
        ds.setIndexFieldNames(QStringLiteral("N"));
        ds.FieldDefs.Add(QStringLiteral("N"), ftInteger);
        ds.CreateDataSet();
        for (int n : {3, 1, 2})
            ds.AppendRecord({n});
        ds.First();
        // The rows were appended as 3, 1, 2, but First lands on 1 because the index is already
        // active.
        QCOMPARE(ds.FieldByName(QStringLiteral("N"))->AsInteger(), 1);
        ds.Close();
        // Close keeps the index field names for the next open.
        QCOMPARE(ds.IndexFieldNames(), QStringLiteral("N"));
    }

    void locateFindsByKeysWithItsOptions_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        // options holds lo flags as an int. 0 means an exact, case-sensitive match on every field.
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("foundId");
        QTest::newRow("exact text") << "TB" << QVariantList{"DECRETO"} << 0 << 3;
        // Case counts by default, so "lei" with code 3 matches only row 7.
        QTest::newRow("case counts by default") << "TB;DRAV_CODIGO" << QVariantList{"lei", 3} << 0 << 7;
        // Ignoring case, "Lei" with code 3 matches rows 2 and 7. Locate returns row 2, the first
        // in append order, since no index is set.
        QTest::newRow("case-insensitive") << "TB;DRAV_CODIGO" << QVariantList{"Lei", 3} << int(loCaseInsensitive) << 2;
        // With loPartialKey, a text value matches as a prefix: "DEC" finds "DECRETO".
        QTest::newRow("partial key") << "TB" << QVariantList{"DEC"} << int(loPartialKey) << 3;
        QTest::newRow("partial key not without the option") << "TB" << QVariantList{"DEC"} << 0 << 0;
        QTest::newRow("partial and case-insensitive") << "TB;ANOINICIAL" << QVariantList{"dec", "2026"}
                                                      << int(loPartialKey | loCaseInsensitive) << 3;
        QTest::newRow("integer from text") << "DRAV_CODIGO" << QVariantList{"100"} << 0 << 5;
        // Both rows with code 3 have "N", so the pair with "S" misses.
        QTest::newRow("miss") << "DRAV_CODIGO;EXCLUIDO_VESPRA" << QVariantList{3, "S"} << 0 << 0;
    }
    void locateFindsByKeysWithItsOptions()
    {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(int, options);
        QFETCH(int, foundId);
        auto ds = laws();
        // No index is set, so position 4 holds ID 4. A miss must leave the cursor there.
        ds->setRecNo(4);
        QCOMPARE(ds->Locate(fields, values, options), foundId != 0);
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), foundId ? foundId : 4);
    }

    void findNearestStopsAtTheFirstKeyNotBelow()
    {
        auto ds = laws();
        ds->setIndexFieldNames(QStringLiteral("DRAV_CODIGO"));
        // FindNearest moves to the first row in index order whose key is not below the one given:
        // 21 goes past all the 20s to 100, which is row 5.
        ds->FindNearest({21});
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
        // Code 4 lies between 3 and 20. The first of the rows with code 20 in insertion order is
        // row 1.
        ds->FindNearest({4});
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    }

    // A field is found by its name in any case, by a name written in the
    // code as by a text; a name that differs in anything but the case of a
    // letter finds nothing.
    void fieldFoundByNameInAnyCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("as written") << "EXCLUIDO_VESPRA" << "EXCLUIDO_VESPRA";
        QTest::newRow("lower case") << "excluido_vespra" << "EXCLUIDO_VESPRA";
        QTest::newRow("mixed case") << "Doc" << "DOC";
        // Blanks around the asked name are trimmed before comparing.
        QTest::newRow("blanks around") << " uf " << "UF";
        QTest::newRow("a prefix") << "DO" << "";
        QTest::newRow("one letter more") << "DOCS" << "";
        QTest::newRow("a letter different") << "DOX" << "";
        QTest::newRow("@ is no letter") << "@B" << "";
        QTest::newRow("[ is no letter") << "A_{" << "";
        // Case folding applies to accented letters too, so "ação" finds "AÇÃO".
        QTest::newRow("accented, other case") << "ação" << "AÇÃO";
        // Accents are not removed, so "ACAO" does not find "AÇÃO".
        QTest::newRow("accented against plain") << "ACAO" << "";
    }
    void fieldFoundByNameInAnyCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        TClientDataSet ds;
        for (const char *nome : {"DOC", "UF", "EXCLUIDO_VESPRA", "`B", "A_[", "AÇÃO"})
            ds.FieldDefs.Add(QString::fromUtf8(nome), ftString, 10);
        ds.CreateDataSet();
        TField *porTexto = ds.FindField(asked);
        QCOMPARE(porTexto ? porTexto->FieldName() : QString(), found);
        // The same name is looked up a second time as Latin-1 bytes through QLatin1StringView.
        // Both lookups must give the same result.
        const QByteArray latin1 = asked.toLatin1();
        TField *porNome = ds.FindField(QLatin1StringView(latin1));
        QCOMPARE(porNome ? porNome->FieldName() : QString(), found);
    }

    // For each field type, a null value read through every accessor gives empty text, 0, 0.0, a
    // zero currency, false, or 30 December 1899 at midnight.
    void nullReadsAsZeroEmptyOrTheZeroDate_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("text") << int(ftString);
        QTest::newRow("integer") << int(ftInteger);
        QTest::newRow("decimal") << int(ftBCD);
        QTest::newRow("currency") << int(ftCurrency);
        QTest::newRow("float") << int(ftFloat);
        QTest::newRow("date") << int(ftDate);
        QTest::newRow("time") << int(ftTime);
        QTest::newRow("timestamp") << int(ftTimeStamp);
        QTest::newRow("memo") << int(ftMemo);
        QTest::newRow("blob") << int(ftBlob);
        QTest::newRow("boolean") << int(ftBoolean);
    }
    void nullReadsAsZeroEmptyOrTheZeroDate()
    {
        QFETCH(int, type);
        TClientDataSet ds;
        // ftBCD gets size 2. Every other type gets size 10.
        ds.FieldDefs.Add(QStringLiteral("V"), TFieldType(type), type == ftBCD ? 2 : 10);
        ds.CreateDataSet();
        ds.AppendRecord({QVariant()});
        TField *f = ds.FieldByName(QStringLiteral("V"));
        QVERIFY(f->IsNull());
        QCOMPARE(f->AsString(), QString());
        QCOMPARE(f->AsInteger(), 0);
        QCOMPARE(f->AsFloat(), 0.0);
        QVERIFY(f->AsCurrency().isZero());
        QCOMPARE(f->AsBoolean(), false);
        QCOMPARE(f->AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        // An empty dataset reads the same.
        ds.EmptyDataSet();
        // The pointer f stays valid after EmptyDataSet. With no current row, it reads the same
        // empty values.
        QCOMPARE(f->AsString(), QString());
        QCOMPARE(f->AsInteger(), 0);
    }

    // AsString writes numbers with a comma as the decimal separator and no trailing zeros. Dates
    // are written day/month/year, and a timestamp at midnight drops its time.
    void numbersAndDatesReadAsBrazilianText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("float") << int(ftFloat) << 0 << QVariant(1234.5) << "1234,5";
        QTest::newRow("float whole") << int(ftFloat) << 0 << QVariant(3.0) << "3";
        QTest::newRow("decimal keeps no trailing zeros") << int(ftBCD) << 2
                                                         << QVariant::fromValue(*Decimal::parse("1234.50")) << "1234,5";
        QTest::newRow("negative decimal") << int(ftBCD) << 2 << QVariant::fromValue(*Decimal::parse("-0.05")) << "-0,05";
        // Currency text takes a comma and keeps its four decimal places.
        QTest::newRow("currency from text") << int(ftCurrency) << 0 << QVariant("1234,5678") << "1234,5678";
        QTest::newRow("date") << int(ftDate) << 0 << QVariant(QDate(2026, 3, 31)) << "31/03/2026";
        // Date text may omit leading zeros. It reads back padded as 01/03/2026.
        QTest::newRow("date from text") << int(ftDate) << 0 << QVariant("1/3/2026") << "01/03/2026";
        QTest::newRow("timestamp") << int(ftTimeStamp) << 0 << QVariant(QDateTime(QDate(2026, 3, 31), QTime(14, 5, 9)))
                                   << "31/03/2026 14:05:09";
        QTest::newRow("timestamp at midnight") << int(ftTimeStamp) << 0
                                               << QVariant(QDateTime(QDate(2026, 3, 31), QTime(0, 0))) << "31/03/2026";
        QTest::newRow("time") << int(ftTime) << 0 << QVariant(QTime(8, 0, 1)) << "08:00:01";
        // Blanks around the text and a leading zero are dropped when converting to an integer.
        QTest::newRow("integer from text") << int(ftInteger) << 0 << QVariant(" 042 ") << "42";
        QTest::newRow("boolean") << int(ftBoolean) << 0 << QVariant(true) << "True";
        QTest::newRow("number into text") << int(ftString) << 10 << QVariant(2.5) << "2,5";
        // A text field keeps only as many characters as its size: 4 of "ABCDEF".
        QTest::newRow("text cut to the size") << int(ftString) << 4 << QVariant("ABCDEF") << "ABCD";
    }
    void numbersAndDatesReadAsBrazilianText()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("V"), TFieldType(type), size);
        ds.CreateDataSet();
        // The value goes through Append, setValue and Post, the edit-buffer path, rather than
        // AppendRecord.
        ds.Append();
        ds.FieldByName(QStringLiteral("V"))->setValue(value);
        ds.Post();
        QCOMPARE(ds.FieldByName(QStringLiteral("V"))->AsString(), text);
    }

    void fieldRefusesATextItsTypeCannotHold_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("integer") << int(ftInteger) << "12a" << "'12a' não é um valor inteiro válido";
        // Only a comma is taken as the decimal separator, so "1.5" is refused.
        QTest::newRow("float with a point") << int(ftFloat) << "1.5" << "'1.5' não é um valor de ponto flutuante válido";
        QTest::newRow("decimal") << int(ftBCD) << "x" << "'x' não é um valor de ponto flutuante válido";
        // February 31 does not exist, so the date text is refused.
        QTest::newRow("date") << int(ftDate) << "31/02/2026" << "'31/02/2026' não é uma data válida";
    }
    void fieldRefusesATextItsTypeCannotHold()
    {
        QFETCH(int, type);
        QFETCH(QString, input);
        QFETCH(QString, message);
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("V"), TFieldType(type), 2);
        ds.CreateDataSet();
        // Stores 7 as the starting value, so the refused text can be shown to change nothing.
        ds.AppendRecord({7});
        ds.Edit();
        QCOMPARE(errorOf([&] { ds.FieldByName(QStringLiteral("V"))->setAsString(input); }), message);
        // Cancel drops the edit buffer and returns to the stored row.
        ds.Cancel();
        QCOMPARE(ds.FieldByName(QStringLiteral("V"))->AsInteger(), 7);  // the old value stays
    }

    // Reading text that is not a number as an integer raises an error instead of returning 0.
    void textFieldReadAsIntegerFailsClearly()
    {
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("T"), ftString, 5);
        ds.CreateDataSet();
        ds.AppendRecord({"ab"});
        QCOMPARE(errorOf([&] { ds.FieldByName(QStringLiteral("T"))->AsInteger(); }),
                 QStringLiteral("'ab' não é um valor inteiro válido"));
    }

    void operationsInTheWrongStateRaiseClearErrors()
    {
        TClientDataSet ds(QStringLiteral("CdsLogErros"));
        // The fourth argument, true, makes ARQUIVO required. This matches the messages checked
        // below.
        ds.FieldDefs.Add(QStringLiteral("ARQUIVO"), ftString, 50, true);
        ds.FieldDefs.Add(QStringLiteral("LINHA"), ftInteger);
        // CreateDataSet has not run yet, so the dataset is closed and navigation raises.
        QCOMPARE(errorOf([&] { ds.First(); }), QStringLiteral("Cannot perform this operation on a closed dataset"));
        ds.CreateDataSet();
        // FieldByName raises for an unknown name, while FindField on the next line returns null.
        QCOMPARE(errorOf([&] { ds.FieldByName(QStringLiteral("NADA")); }),
                 QStringLiteral("CdsLogErros: Field 'NADA' not found"));
        QVERIFY(ds.FindField(QStringLiteral("nada")) == nullptr);
        QCOMPARE(errorOf([&] { ds.Delete(); }), QStringLiteral("Cannot perform this operation on an empty dataset"));
        // Setting a field is refused while the dataset is in browse state.
        QCOMPARE(errorOf([&] { ds.FieldByName(QStringLiteral("LINHA"))->setAsInteger(1); }),
                 QStringLiteral("Dataset not in edit or insert mode"));
        ds.Edit();  // on an empty dataset: an insert
        QCOMPARE(ds.State(), dsInsert);
        ds.FieldByName(QStringLiteral("LINHA"))->setAsInteger(1);
        // A post refused for a missing required value keeps the insert state and what has been
        // typed.
        QCOMPARE(errorOf([&] { ds.Post(); }), QStringLiteral("Field 'ARQUIVO' must have a value"));
        QCOMPARE(ds.State(), dsInsert);  // nothing lost: the row can still be completed
        ds.FieldByName(QStringLiteral("arquivo"))->setAsString(QString());  // empty text is null
        QCOMPARE(errorOf([&] { ds.Post(); }), QStringLiteral("Field 'ARQUIVO' must have a value"));
        ds.FieldByName(QStringLiteral("ARQUIVO"))->setAsString(QStringLiteral("EMPENHO"));
        ds.Post();
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(ds.State(), dsBrowse);
    }

    // First sets Bof and clears Eof. Prior on the first row keeps position 1, and Next on the last
    // row keeps position 8.
    void cursorStopsAtBothEnds()
    {
        auto ds = laws();
        ds->First();
        QVERIFY(ds->Bof());
        QVERIFY(!ds->Eof());
        ds->Prior();
        QVERIFY(ds->Bof());
        QCOMPARE(ds->RecNo(), 1);
        ds->Last();
        // Last already sets Eof, before any further Next.
        QVERIFY(ds->Eof());
        QCOMPARE(ds->RecNo(), 8);
        ds->Next();
        QVERIFY(ds->Eof());
        QCOMPARE(ds->RecNo(), 8);
        ds->EmptyDataSet();
        QVERIFY(ds->IsEmpty());
        // An empty dataset is at both ends at once, with RecNo 0.
        QVERIFY(ds->Eof() && ds->Bof());
        QCOMPARE(ds->RecNo(), 0);
    }

    void changeLogAndCancelUpdates()
    {
        auto ds = laws();
        // MergeChangeLog makes the appended rows the baseline, so the change count starts at 0.
        ds->MergeChangeLog();
        QCOMPARE(ds->ChangeCount(), 0);
        ds->setRecNo(2);
        ds->Edit();
        ds->FieldByName(QStringLiteral("TB"))->setAsString(QStringLiteral("PORTARIA"));
        ds->Post();
        ds->setRecNo(3);
        ds->Delete();
        // Delete moves the cursor to the row that followed, row 4.
        QCOMPARE(ds->FieldByName(QStringLiteral("ID"))->AsInteger(), 4);  // the next row
        ds->setRecNo(1);
        // Insert at position 1 puts the new row ahead of row 1.
        ds->Insert();  // before the first row
        ds->FieldByName(QStringLiteral("ID"))->setAsInteger(9);
        ds->Post();
        QCOMPARE(ids(*ds), (QList<int>{9, 1, 2, 4, 5, 6, 7, 8}));
        // The edit, the delete and the insert count as one change each, 3 in all.
        QCOMPARE(ds->ChangeCount(), 3);
        // CancelUpdates returns to the merged baseline: the deleted row 3 comes back, row 9 goes
        // away, and row 2 has LEI again.
        ds->CancelUpdates();
        QCOMPARE(ds->ChangeCount(), 0);
        QCOMPARE(ids(*ds), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        ds->setRecNo(2);
        QCOMPARE(ds->FieldByName(QStringLiteral("TB"))->AsString(), QStringLiteral("LEI"));
    }

    void editWithoutChangeLogsNothing()
    {
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("V"), ftBCD, 2);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("10,5")});
        ds.MergeChangeLog();
        ds.Edit();
        ds.FieldByName(QStringLiteral("V"))->setAsString(QStringLiteral("10,50"));
        ds.Post();
        QCOMPARE(ds.ChangeCount(), 0);
        ds.Edit();
        ds.FieldByName(QStringLiteral("V"))->setAsString(QStringLiteral("10,51"));
        ds.Post();
        QCOMPARE(ds.ChangeCount(), 1);
    }

    void nextPostsAPendingAppend()
    {
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("N"), ftInteger);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("N"))->setAsInteger(1);
        // An Append while another append is pending posts the pending row if it was changed.
        ds.Append();  // posts the first
        // The second pending row was never touched, so it is discarded instead of being posted as
        // an empty row.
        ds.Append();  // the untouched second is dropped
        ds.FieldByName(QStringLiteral("N"))->setAsInteger(3);
        // Moving the cursor also posts a pending append, which leaves 2 rows: 1 and 3.
        ds.First();  // posts the third
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.FieldByName(QStringLiteral("N"))->AsInteger(), 1);
        ds.Next();
        QCOMPARE(ds.FieldByName(QStringLiteral("N"))->AsInteger(), 3);
    }

    void eventsRunInOrderAndMayRefuseAPost()
    {
        TClientDataSet ds;
        // CODIGO is required. OnNewRecord fills it with 0, so a post does not fail on it.
        ds.FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger, 0, true);
        ds.FieldDefs.Add(QStringLiteral("NOME"), ftString, 20);
        ds.CreateDataSet();
        QStringList log;
        ds.OnNewRecord = [](TClientDataSet &d) { d.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(0); };
        // BeforePost runs before the row is stored. Throwing EAbort cancels that post without
        // storing anything.
        ds.BeforePost = [&](TClientDataSet &d) {
            log << QStringLiteral("before");
            if (d.FieldByName(QStringLiteral("NOME"))->AsString() == QLatin1String("RECUSAR"))
                throw EAbort();
        };
        ds.AfterPost = [&](TClientDataSet &) { log << QStringLiteral("after"); };
        ds.AfterScroll = [&](TClientDataSet &) { log << QStringLiteral("scroll"); };
        ds.FieldByName(QStringLiteral("NOME"))->OnValidate = [](TField &f) {
            if (f.AsString().contains(QLatin1Char('\'')))
                throw DatasetError(QStringLiteral("sem aspas"));
        };
        ds.Append();
        QVERIFY(ds.FieldByName(QStringLiteral("CODIGO"))->AsString() == QLatin1String("0"));
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("ANA"));
        QCOMPARE(errorOf([&] { ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("D'ÁVILA")); }),
                 QStringLiteral("sem aspas"));
        QCOMPARE(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ANA"));
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("RECUSAR"));
        // The refused post leaves the dataset in insert state with no row stored, so it can be
        // retried.
        QVERIFY_THROWS_EXCEPTION(EAbort, ds.Post());
        QCOMPARE(ds.State(), dsInsert);
        QCOMPARE(ds.RecordCount(), 0);
        ds.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("BIA"));
        ds.Post();
        // The expected log holds one AfterScroll, from the Append, and two BeforePost calls, one
        // refused and one accepted. AfterPost is followed by no further scroll.
        QCOMPARE(log, (QStringList{"scroll", "before", "before", "after"}));
    }

    void uniqueIndexRefusesADuplicateKey()
    {
        TClientDataSet ds(QStringLiteral("CdsRegDupl"));
        ds.FieldDefs.Add(QStringLiteral("TIPODOC"), ftInteger);
        ds.FieldDefs.Add(QStringLiteral("DOC"), ftString, 18);
        // The unique index must be added before CreateDataSet. Its key is the pair TIPODOC and
        // DOC, so the rows (1, "123") and (2, "123") may both exist.
        ds.AddIndex(QStringLiteral("IX_DOC"), QStringLiteral("TIPODOC; DOC"), ixUnique);
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("123")});
        ds.AppendRecord({2, QStringLiteral("123")});
        // An exact duplicate of the pair raises "Key violation", and the row is not added.
        QCOMPARE(errorOf([&] { ds.AppendRecord({1, QStringLiteral("123")}); }), QStringLiteral("Key violation"));
        QCOMPARE(ds.RecordCount(), 2);
        ds.First();
        // Writing back a row's own key does not collide with that row.
        ds.Edit();  // a row may keep its own key
        ds.FieldByName(QStringLiteral("DOC"))->setAsString(QStringLiteral("123"));
        ds.Post();
        ds.Edit();
        // Changing TIPODOC to 2 would duplicate the second row. The post raises and the edit state
        // stays.
        ds.FieldByName(QStringLiteral("TIPODOC"))->setAsInteger(2);
        QCOMPARE(errorOf([&] { ds.Post(); }), QStringLiteral("Key violation"));
        QCOMPARE(ds.State(), dsEdit);
    }

    void fieldsAndTheirHandlersSurviveReopening()
    {
        TClientDataSet ds(QStringLiteral("CdsLogErros"));
        ds.FieldDefs.Add(QStringLiteral("ARQUIVO"), ftString, 50);
        ds.CreateDataSet();
        TField *f = ds.FieldByName(QStringLiteral("ARQUIVO"));
        int validated = 0;
        f->OnValidate = [&](TField &) { ++validated; };
        f->DisplayLabel = QStringLiteral("Arquivo");
        // Close and a second CreateDataSet keep the same TField object, so the pointer, its
        // OnValidate handler and its DisplayLabel are all still in place.
        ds.Close();
        ds.CreateDataSet();
        QCOMPARE(ds.FieldByName(QStringLiteral("arquivo")), f);
        ds.AppendRecord({QStringLiteral("X")});
        // AppendRecord runs OnValidate once for its one value.
        QCOMPARE(validated, 1);
        QCOMPARE(f->AsString(), QStringLiteral("X"));
        QCOMPARE(f->DisplayLabel, QStringLiteral("Arquivo"));
    }

    void postErrorHandlerCanAbortSilently()
    {
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("A"), ftString, 5, true);
        ds.CreateDataSet();
        QString seen;
        // Setting action to daAbort makes Post raise EAbort instead of the DatasetError the
        // handler was given.
        ds.OnPostError = [&](TClientDataSet &, const DatasetError &e, TDataAction &action) {
            seen = e.message();
            action = daAbort;
        };
        ds.Append();
        // A is required and was never set, so Post fails and OnPostError receives that message.
        QVERIFY_THROWS_EXCEPTION(EAbort, ds.Post());
        QCOMPARE(seen, QStringLiteral("Field 'A' must have a value"));
    }
};

ORV_TEST(TestClientDataSet)
#include "tst_clientdataset.moc"

/*
 * Checks that TClientDataSet saves and loads its XML data packets faithfully. The cases are a
 * round trip of every field type, and a packet from another writer with ANSI bytes and a change
 * log. A packet is also poured into fields the caller declared first, broken or missing files must
 * throw DatasetError and leave the dataset untouched, and a dataset is bound to a file through
 * FileName. The helpers give each test its own scratch path, write raw bytes to it, build the
 * six-field error log layout and flatten a dataset to one string, so a case can compare a whole
 * table at once.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

namespace {

// A new UUID sits between the scratch folder and the given name, so tests that reuse a name such
// as ERROLOG_CAD.XML never meet each other's files. The name is appended without a separator:
// ".XML" gives the UUID followed by .XML, and "/nao/existe/ERROLOG.XML" gives a path below folders
// that do not exist.
QString scratchFile(const QString &name)
{
    return orvtest::scratchDir() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) + name;
}

// Writes the bytes exactly as given, with no text encoding, so a test controls every byte the
// loader sees. A failed QVERIFY here returns from this helper only, and the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The error log as the dispatchers prepare it.
void prepareLog(TClientDataSet &ds)
{
    // Clearing first makes the six defs below the whole layout. Other tests rely on it: a refused
    // load must leave exactly six fields, and DESCRICAO's width of 5000 caps the 6000-character
    // text written in errorLogCycleWithFileName.
    ds.FieldDefs.Clear();
    ds.FieldDefs.Add(QStringLiteral("ARQUIVO"), ftString, 50);
    ds.FieldDefs.Add(QStringLiteral("LINHA"), ftInteger);
    ds.FieldDefs.Add(QStringLiteral("DESCRICAO"), ftString, 5000);
    ds.FieldDefs.Add(QStringLiteral("RESOLVER"), ftString, 5000);
    ds.FieldDefs.Add(QStringLiteral("DATA"), ftDate);
    ds.FieldDefs.Add(QStringLiteral("HORA"), ftTime);
    ds.CreateDataSet();
}

// Walks from the first row to Eof, joining fields with '|' and rows with newlines. A null field
// prints as "~" so it can't be mistaken for an empty string. The cursor is left at Eof.
QString rowsOf(TClientDataSet &ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList r;
        for (int i = 0; i < ds.FieldCount(); ++i)
            r << (ds.Fields(i)->IsNull() ? QStringLiteral("~") : ds.Fields(i)->AsString());
        out << r.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestDataPacket : public QObject {
    Q_OBJECT
private slots:
    // Saves one row holding a value for each of thirteen fields and one row that sets only the
    // first field. It then loads the file into a new dataset and compares definitions and values
    // field by field.
    void everyFieldTypeRoundTrips()
    {
        // Mixes quotes, XML specials, accented and non-Latin-1 letters, a character outside the
        // basic plane, a tab and CR LF; each must survive escaping and loading unchanged.
        const QString text = QStringLiteral("D'ÁVILA \"aspas\" <tag> & ç € \U0001F600 \tfim\r\nlinha 2");
        // One value per field, in the order of the defs below. 9007199254740993 is 2^53 + 1, which
        // a double cannot hold exactly, and 0.1 + 0.2 is not exactly 0.3, so any rounding on the
        // way through the file shows in the comparison. The byte array takes an explicit length of
        // 12 so its leading zero byte is kept.
        const QVariantList values = {
            text,
            qlonglong(-2147483647),
            qlonglong(9007199254740993LL),
            QVariant::fromValue(*Decimal::parse("-1234567890123.45")),
            QVariant::fromValue(*Decimal::parse("0.0001")),
            0.1 + 0.2,
            QDate(2026, 3, 31),
            QTime(23, 59, 58, 123),
            QDateTime(QDate(1999, 12, 31), QTime(8, 7, 6, 5)),
            text + QStringLiteral(" memo"),
            QByteArray("\x00\x01\xff bytes \"'", 12),
            true,
            QString(300, QLatin1Char('z')),
        };
        TClientDataSet out;
        // TEXTO is the one field marked required; the flag of every field is compared after
        // loading.
        out.FieldDefs.Add(QStringLiteral("TEXTO"), ftString, 60, true);
        out.FieldDefs.Add(QStringLiteral("INTEIRO"), ftInteger);
        out.FieldDefs.Add(QStringLiteral("GRANDE"), ftInteger, 8);
        out.FieldDefs.Add(QStringLiteral("DECIMAL"), ftBCD, 2);
        out.FieldDefs.Add(QStringLiteral("MOEDA"), ftCurrency);
        out.FieldDefs.Add(QStringLiteral("REAL"), ftFloat);
        out.FieldDefs.Add(QStringLiteral("DATA"), ftDate);
        out.FieldDefs.Add(QStringLiteral("HORA"), ftTime);
        out.FieldDefs.Add(QStringLiteral("MOMENTO"), ftTimeStamp);
        out.FieldDefs.Add(QStringLiteral("MEMO"), ftMemo);
        out.FieldDefs.Add(QStringLiteral("BLOB"), ftBlob);
        out.FieldDefs.Add(QStringLiteral("LOGICO"), ftBoolean);
        out.FieldDefs.Add(QStringLiteral("SEM_TAMANHO"), ftString);
        out.CreateDataSet();
        out.AppendRecord(values);
        // Only the first field is given, so each other field of this row must come back null.
        out.AppendRecord({QStringLiteral("só nulos")});
        const QString path = scratchFile(QStringLiteral(".XML"));
        out.SaveToFile(path);

        TClientDataSet in;
        in.LoadFromFile(path);
        QVERIFY(in.Active());
        QCOMPARE(in.FieldCount(), out.FieldCount());
        QCOMPARE(in.RecordCount(), 2);
        for (int i = 0; i < out.FieldCount(); ++i) {
            const TField *a = out.Fields(i), *b = in.Fields(i);
            QCOMPARE(b->FieldName(), a->FieldName());
            QCOMPARE(int(b->DataType()), int(a->DataType()));
            // Fields declared without a size, such as SEM_TAMANHO, are not held to any size after
            // loading; the rest must keep theirs.
            if (a->Size() > 0)
                QCOMPARE(b->Size(), a->Size());
            QCOMPARE(b->Required, a->Required);
        }
        in.First();
        out.First();
        for (int i = 0; i < out.FieldCount(); ++i)
            QCOMPARE(in.Fields(i)->Value(), out.Fields(i)->Value());
        in.Next();
        QCOMPARE(in.Fields(0)->AsString(), QStringLiteral("só nulos"));
        for (int i = 1; i < in.FieldCount(); ++i)
            QVERIFY2(in.Fields(i)->IsNull(), qPrintable(in.Fields(i)->FieldName()));
        // The loaded dataset starts with no pending changes.
        QCOMPARE(in.ChangeCount(), 0);
    }

    void foreignPacketLoads()
    {
        // Another writer: no encoding declaration and Windows-1252 bytes, the
        // fields in another order than ours, extra attributes, a change log
        // (an original row with its modification, a deleted and an inserted row).
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"dsDetalhamento\" fieldtype=\"string\" WIDTH=\"150\"/>"
            "<FIELD attrname=\"idTipoNaturezaBem\" fieldtype=\"i4\" required=\"true\"/>"
            "<FIELD attrname=\"idTipoCategoriaBem\" fieldtype=\"i2\"/>"
            "<FIELD attrname=\"vlBase\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
            "<FIELD attrname=\"dtInicio\" fieldtype=\"dateTime\"/>"
            "<FIELD attrname=\"flUsaCombustivel\" fieldtype=\"string.uni\" WIDTH=\"2\"/>"
            "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 8\" LCID=\"1046\"/></METADATA>"
            "<ROWDATA>"
            "<ROW RowState=\"4\" idTipoNaturezaBem=\"1\" idTipoCategoriaBem=\"2\" dsDetalhamento=\"Veículo &quot;leve&quot;\" "
            "flUsaCombustivel=\"S\" vlBase=\"10.5\" dtInicio=\"20260131T08:30:00000\" extra=\"x\"/>"
            "<ROW RowState=\"1\" dsDetalhamento=\"Imóvel\" idTipoNaturezaBem=\"2\"/>"
            "<ROW RowState=\"8\" idTipoCategoriaBem=\"5\"/>"
            "<ROW RowState=\"2\" dsDetalhamento=\"Apagado\" idTipoNaturezaBem=\"3\"/>"
            "<ROW idTipoNaturezaBem=\"4\" dtInicio=\"2026-02-01\"/>"
            "</ROWDATA></DATAPACKET>");
        const QString path = scratchFile(QStringLiteral("PR_TipoAgrupamentoBem.XML"));
        // The text is written as ANSI bytes with no encoding declaration, so the loader must read
        // the accents in Veículo and Imóvel from Windows-1252.
        writeBytes(path, encodeAnsi(xml));
        TClientDataSet ds(QStringLiteral("CdsXML_PPA"));
        ds.LoadFromFile(path);
        // Field order follows the FIELD elements, not the order of attributes inside each ROW.
        QCOMPARE(ds.FieldNames(), (QStringList{"dsDetalhamento", "idTipoNaturezaBem", "idTipoCategoriaBem", "vlBase",
                                               "dtInicio", "flUsaCombustivel"}));
        // The wide string's WIDTH of 2 becomes a size of 1.
        QCOMPARE(ds.FieldByName(QStringLiteral("flUsaCombustivel"))->Size(), 1);
        // The Apagado row is gone, and the category 5 from the RowState 8 row shows on the Imóvel
        // row. The unknown attribute extra is ignored and &quot; is unescaped. 10.5 prints as
        // 10,5, and both date forms, 20260131T08:30:00000 and 2026-02-01, are read and printed as
        // dd/MM/yyyy.
        QCOMPARE(rowsOf(ds), QStringLiteral("Veículo \"leve\"|1|2|10,5|31/01/2026 08:30:00|S\n"
                                            "Imóvel|2|5|~|~|~\n"
                                            "~|4|~|~|01/02/2026|~"));
    }

    // The caller's five fields are declared before loading, so the packet fills them by name.
    // IDTIPOUTILIZACAOBEM lands in idTipoUtilizacaoBem despite the different case, and the
    // packet's field nada is not added. idTipoCategoriaBem is read as an integer though the packet
    // declares a string, and dsDetalhamento, absent from the packet, stays null.
    void packetFillsTheCallersFieldsByName()
    {
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"IDTIPOUTILIZACAOBEM\" fieldtype=\"i4\"/><FIELD attrname=\"idTipoNaturezaBem\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"idTipoCategoriaBem\" fieldtype=\"string\" WIDTH=\"3\"/>"
            "<FIELD attrname=\"idTipoDetalhamentoBem\" fieldtype=\"i4\"/><FIELD attrname=\"nada\" fieldtype=\"i4\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
            "<ROW IDTIPOUTILIZACAOBEM=\"1\" idTipoNaturezaBem=\"2\" idTipoCategoriaBem=\"10\" idTipoDetalhamentoBem=\"1\"/>"
            "<ROW IDTIPOUTILIZACAOBEM=\"1\" idTipoNaturezaBem=\"2\" idTipoCategoriaBem=\"9\" idTipoDetalhamentoBem=\"1\"/>"
            "</ROWDATA></DATAPACKET>");
        const QString path = scratchFile(QStringLiteral(".XML"));
        writeBytes(path, xml.toUtf8());
        TClientDataSet ds(QStringLiteral("CdsAgrupamentoBem_XML"));
        for (const char *n : {"idTipoNaturezaBem", "idTipoCategoriaBem", "idTipoDetalhamentoBem", "idTipoUtilizacaoBem"})
            ds.FieldDefs.Add(QLatin1String(n), ftInteger);
        ds.FieldDefs.Add(QStringLiteral("dsDetalhamento"), ftString, 150);
        ds.LoadFromFile(path);
        QCOMPARE(ds.FieldCount(), 5);
        ds.setIndexFieldNames(QStringLiteral("idTipoNaturezaBem; idTipoCategoriaBem; idTipoDetalhamentoBem; idTipoUtilizacaoBem"));
        ds.First();
        QCOMPARE(ds.FieldByName(QStringLiteral("idTipoCategoriaBem"))->AsInteger(), 9);  // as numbers: 9 < 10
        // The key follows the index order: idTipoNaturezaBem 2, idTipoCategoriaBem 10, then 1 and
        // 1, the values of the first packet row.
        QVERIFY(ds.FindKey({2, 10, 1, 1}));
        QVERIFY(ds.FieldByName(QStringLiteral("dsDetalhamento"))->IsNull());
    }

    // Each row gives the file's bytes and a piece the error message must contain after its fixed
    // prefix. The empty-file row's empty reason is contained in any message, so there only the
    // prefix is checked.
    void brokenFileLeavesTheDatasetAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                "<FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>";
        // Stops inside the third ROW's attribute, after two complete rows.
        QTest::newRow("cut short") << head + "<ROW N=\"1\"/><ROW N=\"2\"/><ROW N=" << "line 1";
        QTest::newRow("not XML") << QByteArray("ARQUIVO;LINHA\r\nX;1\r\n") << "line 1";
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><RAIZ/>") << "<RAIZ>";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("no metadata") << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>") << "METADATA";
        QTest::newRow("bad integer") << head + "<ROW N=\"1\"/><ROW N=\"dois\"/></ROWDATA></DATAPACKET>"
                                     << "'dois' is not a valid value for the field 'N'";
        QTest::newRow("unknown type") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"x9\"/>"
                                                    "</FIELDS></METADATA></DATAPACKET>")
                                      << "unknown type 'x9'";
        // Rows read before their fields were declared would lose their values.
        QTest::newRow("field after the rows")
            << QByteArray("<DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA><ROW ARQUIVO=\"A\" LINHA=\"7\"/></ROWDATA>"
                          "<METADATA><FIELDS><FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"50\"/>"
                          "<FIELD attrname=\"LINHA\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>")
            << "the field 'ARQUIVO' comes after the rows";
    }
    // The dataset holds one row before the load. After each refused file it must still be open and
    // keep its six fields and that row.
    void brokenFileLeavesTheDatasetAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TClientDataSet ds(QStringLiteral("CdsLogErros"));
        prepareLog(ds);
        ds.AppendRecord({QStringLiteral("EMPENHO"), 3});
        const QString path = scratchFile(QStringLiteral("ERROLOG_CAD.XML"));
        writeBytes(path, bytes);
        try {
            ds.LoadFromFile(path);
            QFAIL("loaded a broken file");
        } catch (const DatasetError &e) {
            // The message starts with the file name alone, not the full path, followed by the
            // fixed text.
            QVERIFY2(e.message().startsWith(QFileInfo(path).fileName() + QStringLiteral(": not a valid XML data packet")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QVERIFY(ds.Active());
        QCOMPARE(ds.FieldCount(), 6);
        QCOMPARE(rowsOf(ds), QStringLiteral("EMPENHO|3|~|~|~|~"));
    }

    void missingFileAndUnwritableFolderAreClearErrors()
    {
        TClientDataSet ds;
        prepareLog(ds);
        const QString missing = scratchFile(QStringLiteral("NAO_EXISTE.XML"));
        try {
            ds.LoadFromFile(missing);
            QFAIL("loaded a missing file");
        } catch (const DatasetError &e) {
            // Here the message quotes the full path of the missing file.
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1\"").arg(missing)), qPrintable(e.message()));
        }
        // The UUID becomes a folder that does not exist, so the save has nowhere to write and must
        // throw.
        const QString badFolder = scratchFile(QStringLiteral("/nao/existe/ERROLOG.XML"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.SaveToFile(badFolder));
    }

    void errorLogCycleWithFileName()
    {
        // Prepared, filled and saved by a run; read back by the viewer.
        const QString path = scratchFile(QStringLiteral("ERROLOG_CAD.XML"));
        TClientDataSet log(QStringLiteral("CdsLogErros"));
        prepareLog(log);
        log.Append();
        log.FieldByName(QStringLiteral("ARQUIVO"))->setAsString(QStringLiteral("PESSOA"));
        log.FieldByName(QStringLiteral("LINHA"))->setAsInteger(0);
        // 6000 characters go into a field 5000 wide, and only 5000 come back after the file round
        // trip.
        log.FieldByName(QStringLiteral("DESCRICAO"))->setAsString(QString(6000, QLatin1Char('x')));
        log.FieldByName(QStringLiteral("DATA"))->setAsDate(QDate(2026, 3, 31));
        log.FieldByName(QStringLiteral("HORA"))->setValue(QTime(10, 20, 30));
        log.Post();
        log.SaveToFile(path);
        log.Close();
        // LoadFromFile on the closed dataset, then Open, still shows the one saved row.
        log.LoadFromFile(path);
        log.Open();
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log.FieldByName(QStringLiteral("DESCRICAO"))->AsString().size(), 5000);
        QCOMPARE(log.FieldByName(QStringLiteral("DATA"))->AsString(), QStringLiteral("31/03/2026"));
        QCOMPARE(log.FieldByName(QStringLiteral("HORA"))->AsString(), QStringLiteral("10:20:30"));

        // A dataset bound to a file writes it back on Close and reads it on Open.
        const QString bound = scratchFile(QStringLiteral("IndicadorExercicioAnterior.xml"));
        TClientDataSet ds;
        // With FileName set, Close writes the rows to that file and Open reads them back, as
        // checked below.
        ds.FileName = bound;
        ds.FieldDefs.Add(QStringLiteral("ANO"), ftString, 4);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("2025")});
        ds.Close();
        QVERIFY(QFile::exists(bound));
        ds.Open();
        QCOMPARE(rowsOf(ds), QStringLiteral("2025"));
        ds.Close();
    }
};

ORV_TEST(TestDataPacket)
#include "tst_datapacket.moc"

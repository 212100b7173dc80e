/*
 * Exercises the data-aware controls against small in-memory client datasets: edits, memos, combo
 * boxes, check boxes, look-up lists, date pickers and the grid. Each test binds a control with
 * setDataSource and then setDataField. It then drives the control as a user would, with key
 * clicks, clicks or emitted signals, and checks both what the control shows and what the dataset
 * holds after Post. While an ErrorLog exists, its handler collects the failures that controls
 * report, and errorOf catches failures thrown directly out of a call. Each data-driven test pairs
 * a _data slot, which declares and fills the columns, with a test slot that reads them back
 * through QFETCH.
 */
#include "common/TestRegistry.h"
#include "platform/text/ConvertError.h"
#include "platform/text/Errors.h"
#include "platform/ui/DataControls.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// People as the register forms show them; rows out of every order.
std::unique_ptr<TClientDataSet> people()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsPessoa"));
    // Field order fixes the grid column positions the tests use: CODIGO 0, NOME 1, VALOR 2, DTNASC
    // 3, ATIVO 4, OBS 5, CIDADE 6. NOME's size of 8 is what cuts longer typed text.
    ds->FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("NOME"), ftString, 8);
    ds->FieldDefs.Add(QStringLiteral("VALOR"), ftBCD, 2);
    ds->FieldDefs.Add(QStringLiteral("DTNASC"), ftDate);
    ds->FieldDefs.Add(QStringLiteral("ATIVO"), ftString, 1);
    ds->FieldDefs.Add(QStringLiteral("OBS"), ftMemo);
    ds->FieldDefs.Add(QStringLiteral("CIDADE"), ftInteger);
    ds->CreateDataSet();
    // The codes come in the order 2, 1, 3, so sorting changes the row order. Row 1 is BETA
    // (active, CIDADE 20), row 2 is CARLA (inactive, VALOR 7) and row 3 is ANA (VALOR 1234,56,
    // CIDADE 30).
    ds->AppendRecord({2, "BETA", "10,5", QDate(2026, 3, 31), "S", "linha 1\nlinha 2", 20});
    ds->AppendRecord({1, "CARLA", "7", QDate(1990, 1, 2), "N", "", 10});
    ds->AppendRecord({3, "ANA", "1234,56", QDate(2000, 12, 1), "S", "x", 30});
    ds->FieldByName(QStringLiteral("NOME"))->DisplayLabel = QStringLiteral("Nome");
    // Every test assumes the cursor starts on row 1 (BETA, CODIGO 2), not on the last appended
    // record.
    ds->First();
    return ds;
}

// Look-up list whose IDs 10, 20 and 30 match the CIDADE values in people(), so BETA's 20 shows as
// Londrina.
std::unique_ptr<TClientDataSet> cities()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsCidade"));
    ds->FieldDefs.Add(QStringLiteral("ID"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("NOME"), ftString, 30);
    ds->CreateDataSet();
    ds->AppendRecord({10, "Curitiba"});
    ds->AppendRecord({20, "Londrina"});
    ds->AppendRecord({30, "Maringá"});
    return ds;
}

// Records what the controls report instead of raising it from the event loop.
struct ErrorLog {
    QStringList messages;
    // The handler that was active before construction; the destructor reinstalls it, so one test's
    // log never catches another test's reports.
    ui::ControlErrorHandler previous;
    ErrorLog()
    {
        // The lambda captures this. Each test declares its ErrorLog before the controls, so the
        // log is destroyed after them and the handler never outlives the list it writes to.
        previous = ui::installControlErrorHandler([this](std::exception_ptr e) {
            try {
                // Only these three exception types are recorded; an exception of any other type
                // propagates out of the handler.
                std::rethrow_exception(e);
            } catch (const EConvertError &x) {
                messages << x.message();
            } catch (const DatasetError &x) {
                messages << x.message();
            } catch (const EAppError &x) {
                messages << x.message();
            }
        });
    }
    // Reinstalls the saved handler; previous is moved from, since the log is ending.
    ~ErrorLog() { ui::installControlErrorHandler(std::move(previous)); }
};

// The message of the conversion failure `f` raises (the dataset layer's or
// the text reader's type).
QString errorOf(const std::function<void()> &f)
{
    // Returns the message of the first matching type. When f returns normally it yields the marker
    // "<no error>", which tests compare against when they expect success. Any other exception type
    // reaches the test framework.
    try {
        f();
    } catch (const EConvertError &e) {
        return e.message();
    } catch (const DatasetError &e) {
        return e.message();
    } catch (const EAppError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

void typeInto(QWidget *w, const QString &text)
{
    // Selecting first makes the typed text replace the shown value: with NOME showing "BETA",
    // typing "ZECA" gives "ZECA", not "BETAZECA". Other widgets get the keys wherever their cursor
    // is.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    QTest::keyClicks(w, text);
}

// Reads each row's display text in column col from top to bottom, so the row order after sorting
// or appending can be compared as one list.
QStringList column(const QAbstractItemModel &m, int col)
{
    QStringList r;
    for (int row = 0; row < m.rowCount(); ++row)
        r << m.index(row, col).data().toString();
    return r;
}

}  // namespace

// Each slot builds its own datasets with people() and cities(), so no record or cursor state
// carries over between tests or data rows.
class TestDataControls : public QObject {
    Q_OBJECT
private slots:
    void editShowsTheCurrentRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("shown");  // rows 1, 2, then after Close

        QTest::newRow("text") << "NOME" << QStringList{"BETA", "CARLA", ""};
        QTest::newRow("decimal in the Brazilian form") << "VALOR" << QStringList{"10,5", "7", ""};
        QTest::newRow("date") << "DTNASC" << QStringList{"31/03/2026", "02/01/1990", ""};
        // The field is expected to be found by name regardless of case.
        QTest::newRow("field name in another case") << "codigo" << QStringList{"2", "1", ""};
        // An unknown field name is expected to leave the edit blank and raise nothing.
        QTest::newRow("missing field shows nothing") << "NADA" << QStringList{"", "", ""};
    }
    void editShowsTheCurrentRow()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, shown);
        auto ds = people();
        TDBEdit edit;
        edit.setDataSource(ds.get());
        edit.setDataField(field);
        QCOMPARE(edit.text(), shown[0]);
        ds->Next();
        QCOMPARE(edit.text(), shown[1]);
        // Closing the dataset leaves no current record, and the edit is expected to go blank.
        ds->Close();
        QCOMPARE(edit.text(), shown[2]);
    }

    void typingEditsAndPostStores_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("emptyDataSet");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TDataSetState>("state");  // after typing
        QTest::addColumn<QString>("stored");       // AsString after Post

        QTest::newRow("text") << "NOME" << false << false << "ZECA" << dsEdit << "ZECA";
        // "JOSEFINA DA SILVA" is cut to NOME's 8 characters: "JOSEFINA".
        QTest::newRow("text longer than the field is cut") << "NOME" << false << false << "JOSEFINA DA SILVA" << dsEdit
                                                          << "JOSEFINA";
        QTest::newRow("decimal with comma") << "VALOR" << false << false << "99,75" << dsEdit << "99,75";
        QTest::newRow("date") << "DTNASC" << false << false << "01/02/2003" << dsEdit << "01/02/2003";
        // With no records, typing is expected to start an insert (dsInsert), and the new record
        // keeps the typed text.
        QTest::newRow("empty dataset: the typed text survives the insert") << "NOME" << true << false << "NOVO"
                                                                           << dsInsert << "NOVO";
        // A read-only field leaves the dataset in browse, and NOME keeps BETA.
        QTest::newRow("read-only field refuses the keys") << "NOME" << false << true << "ZECA" << dsBrowse << "BETA";
    }
    void typingEditsAndPostStores()
    {
        QFETCH(QString, field);
        QFETCH(bool, emptyDataSet);
        QFETCH(bool, readOnly);
        QFETCH(QString, typed);
        QFETCH(TDataSetState, state);
        QFETCH(QString, stored);
        auto ds = people();
        // Removes all three records, so there is no current record to edit.
        if (emptyDataSet)
            ds->EmptyDataSet();
        // ReadOnly is set before the control binds to the field.
        ds->FieldByName(field)->ReadOnly = readOnly;
        TDBEdit edit;
        edit.setDataSource(ds.get());
        edit.setDataField(field);

        typeInto(&edit, typed);
        QCOMPARE(ds->State(), state);
        // The edit's maxLength is expected to follow the field size, so for "JOSEFINA DA SILVA"
        // left(8) gives "JOSEFINA". A read-only edit still shows the stored value.
        QCOMPARE(edit.text(), readOnly ? stored : typed.left(edit.maxLength()));
        ds->Post();
        QCOMPARE(ds->FieldByName(field)->AsString(), stored);
        // CODIGO "2" shows that the existing row-1 record was changed, not a new one; after an
        // insert, CODIGO is blank.
        QCOMPARE(ds->FieldByName(QStringLiteral("CODIGO"))->AsString(), emptyDataSet ? "" : "2");
        // After Post the edit shows the stored value, including the truncated one.
        QCOMPARE(edit.text(), stored);
    }

    void textTheFieldRefusesIsKeptAndReported()
    {
        auto ds = people();
        TDBEdit edit;
        edit.setDataSource(ds.get());
        edit.setDataField(QStringLiteral("CODIGO"));
        // "7a" is not a valid integer, yet the line edit keeps it as typed.
        typeInto(&edit, QStringLiteral("7a"));
        QCOMPARE(edit.text(), QStringLiteral("7a"));
        // UpdateRecord writes the edit's text to the field. The conversion failure is thrown to
        // the caller, and the text stays for correction.
        QCOMPARE(errorOf([&] { edit.UpdateRecord(); }), QStringLiteral("'7a' não é um valor inteiro válido"));
        QCOMPARE(edit.text(), QStringLiteral("7a"));
        // A Post while the refused text waits stops, nothing is lost.
        QCOMPARE(errorOf([&] { ds->Post(); }), QStringLiteral("'7a' não é um valor inteiro válido"));
        // The refused Post leaves the record in edit, with the typed text still pending.
        QCOMPARE(ds->State(), dsEdit);
        // typeInto selects all first, so "8" replaces "7a" instead of giving "7a8".
        typeInto(&edit, QStringLiteral("8"));
        ds->Post();  // writes the pending text first
        QCOMPARE(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 8);
    }

    void otherDataControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");   // on row 1, as the control shows it
        QTest::addColumn<QString>("stored");  // after the user's change and Post

        QTest::newRow("memo") << "memo" << "OBS" << "linha 1\nlinha 2" << "nova";
        QTest::newRow("combo box typed") << "combo" << "NOME" << "BETA" << "GAMA";
        QTest::newRow("combo box picked") << "comboPick" << "NOME" << "BETA" << "DELTA";
        // The box shows checked because row 1's ATIVO "S" equals ValueChecked. The click stores
        // ValueUnchecked, "N".
        QTest::newRow("check box S/N") << "check" << "ATIVO" << "checked" << "N";
        // Row 1's CIDADE 20 shows as Londrina. Activating item 2 picks the third city, Maringá, so
        // its ID 30 is stored.
        QTest::newRow("look-up combo box") << "lookup" << "CIDADE" << "Londrina" << "30";
        QTest::newRow("date picker") << "date" << "DTNASC" << "31/03/2026" << "15/05/2026";
    }
    void otherDataControls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        auto ds = people();
        auto list = cities();
        ErrorLog errors;
        // Owns whichever control the branch builds. It is declared after errors, so the control is
        // destroyed before the log.
        std::unique_ptr<QWidget> w;
        // display and change hide the widget kind, so the checks after the branch are the same for
        // every row.
        std::function<QString()> display;
        std::function<void()> change;
        if (kind == "memo") {
            auto *m = new TDBMemo;
            m->setDataSource(ds.get());
            m->setDataField(field);
            display = [m] { return m->toPlainText(); };
            change = [m] {
                m->selectAll();
                QTest::keyClicks(m, QStringLiteral("nova"));
            };
            w.reset(m);
        } else if (kind.startsWith("combo")) {
            auto *c = new TRzDBComboBox;  // the descendant behaves as its base
            // Neither item is BETA, but currentText is still expected to show the field's value.
            c->addItems({"ALFA", "DELTA"});
            c->setDataSource(ds.get());
            c->setDataField(field);
            display = [c] { return c->currentText(); };
            if (kind == "combo")
                change = [c] { typeInto(c->lineEdit(), QStringLiteral("GAMA")); };
            else
                change = [c] { emit c->textActivated(QStringLiteral("DELTA")); };
            w.reset(c);
        } else if (kind == "check") {
            auto *c = new TDBCheckBox;
            // These strings map the field's text to the check state in both directions.
            c->ValueChecked = QStringLiteral("S");
            c->ValueUnchecked = QStringLiteral("N");
            c->setDataSource(ds.get());
            c->setDataField(field);
            display = [c] { return c->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"); };
            change = [c] { c->click(); };
            w.reset(c);
        } else if (kind == "lookup") {
            auto *c = new TDBLookupComboBox;
            c->KeyField = QStringLiteral("ID");
            c->ListField = QStringLiteral("NOME");
            c->setListSource(list.get());
            c->setDataSource(ds.get());
            c->setDataField(field);
            display = [c] { return c->currentText(); };
            // Index 2 is the third row of the list dataset, ID 30.
            change = [c] { emit c->activated(2); };
            w.reset(c);
        } else {
            auto *d = new TDateTimePicker;
            d->setDataSource(ds.get());
            d->setDataField(field);
            display = [d] { return d->text(); };
            change = [d] { d->setDate(QDate(2026, 5, 15)); };
            w.reset(d);
        }
        QCOMPARE(display(), shown);
        // Only showing a value must not put the dataset into edit; only the change in the next
        // step should.
        QCOMPARE(ds->State(), dsBrowse);
        change();
        QCOMPARE(ds->State(), dsEdit);
        ds->Post();
        QCOMPARE(ds->FieldByName(field)->AsString(), stored);
        // Only the bound field may change: NOME keeps BETA unless NOME is the field under test.
        QCOMPARE(ds->FieldByName(QStringLiteral("NOME"))->AsString(), field == "NOME" ? stored : "BETA");
        QVERIFY(errors.messages.isEmpty());
        ds->Next();  // follows the scroll
        // The check row is exempt: after the click row 1 holds "N", and row 2 (CARLA) holds "N"
        // too, so both show unchecked.
        QVERIFY(display() != shown || kind == "check");
    }

    void lookUpListFollowsItsDataSetAndShowsBlankForNoMatch()
    {
        auto ds = people();
        auto list = cities();
        TDBLookupComboBox c;
        c.KeyField = QStringLiteral("ID");
        c.ListField = QStringLiteral("NOME");
        c.setListSource(list.get());
        c.setDataSource(ds.get());
        c.setDataField(QStringLiteral("CIDADE"));
        // One item for each record of the list dataset.
        QCOMPARE(c.count(), 3);
        list->Last();
        // Last then Delete removes Maringá, ID 30, and the combo box is expected to drop its item.
        list->Delete();  // Maringá goes
        QCOMPARE(c.count(), 2);
        // Row 3 is ANA, whose CIDADE is 30.
        ds->Last();      // CIDADE 30: no longer in the list
        QCOMPARE(c.currentIndex(), -1);
        // With no matching item, the key value is invalid rather than 30.
        QVERIFY(!c.KeyValue().isValid());
        // A text that cannot be a numeric key shows blank; scrolling goes on.
        c.setDataField(QStringLiteral("NOME"));
        ds->First();
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(c.currentIndex(), -1);
    }

    void controlsOutliveTheirDataSets()
    {
        auto ds = people();
        auto list = cities();
        TDBEdit edit;
        edit.setDataSource(ds.get());
        edit.setDataField(QStringLiteral("NOME"));
        TDBGrid grid;
        grid.setDataSource(ds.get());
        TDBLookupComboBox lookup;
        lookup.KeyField = QStringLiteral("ID");
        lookup.setListSource(list.get());
        QCOMPARE(lookup.count(), 3);
        // The datasets are destroyed while the controls live on. Each control must let go of its
        // link and show an empty state instead of reading freed data.
        ds.reset();
        list.reset();
        QCOMPARE(edit.text(), QString());
        typeInto(&edit, QStringLiteral("X"));  // nothing to write to: the keys are refused
        QCOMPARE(edit.text(), QString());
        // The grid's data source is expected to read back as null once its dataset is gone.
        QCOMPARE(grid.DataSource(), nullptr);
        QCOMPARE(grid.Model()->rowCount(), 0);
        QCOMPARE(lookup.count(), 0);
    }

    // The form's drawing handler decides each cell from that row's values,
    // shown or not, also in a row that is not the current one and in the
    // row being edited; a display format gives the number's text.
    void gridCellLookComesFromTheDrawingHandler_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<bool>("selecionada");
        QTest::addColumn<QString>("fundo");
        QTest::addColumn<QString>("texto");
        // Row 0 (BETA, active) gets no background. Row 1 (CARLA, ATIVO "N") gets red, or blue when
        // selected.
        QTest::newRow("ativo, nome") << 0 << 0 << false << "" << "BETA";
        QTest::newRow("inativo, nome") << 1 << 0 << false << "#ff0000" << "CARLA";
        QTest::newRow("inativo, selecionado") << 1 << 0 << true << "#0000ff" << "CARLA";
        // Row 2's 1234,56 through "#,0.00" gives "1.234,56": a dot for thousands and a comma for
        // decimals.
        QTest::newRow("valor") << 2 << 1 << false << "" << "1.234,56";
        // CARLA's VALOR 7 is formatted to "7,00" and gets red, because the whole row is inactive.
        QTest::newRow("valor pequeno") << 1 << 1 << false << "#ff0000" << "7,00";
    }
    void gridCellLookComesFromTheDrawingHandler()
    {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(bool, selecionada);
        QFETCH(QString, fundo);
        QFETCH(QString, texto);
        auto ds = people();
        TDBGrid grid;
        grid.setDataSource(ds.get());
        grid.setColumns({{QStringLiteral("NOME")}, {QStringLiteral("VALOR")}});
        // ATIVO is not among the grid's columns, yet the handler reads it from the row.
        grid.OnDrawColumnCell = [](TCellDraw &c) {
            if (c.Text(QStringLiteral("ATIVO")) == QLatin1String("N"))
                c.Look.Background = c.Selected ? QColor(Qt::blue) : QColor(Qt::red);
            if (c.FieldName() == QLatin1String("VALOR"))
                c.Look.DisplayFormat = QStringLiteral("#,0.00;-#,0.00");
        };
        // The look is asked for by row, column and selection, with no click and no cursor move.
        const TCellLook look = grid.cellLook(linha, coluna, selecionada);
        QCOMPARE(look.Background.isValid() ? look.Background.name() : QString(), fundo);
        // cellText applies the look's DisplayFormat to the field value.
        QCOMPARE(grid.cellText(linha, coluna, look), texto);
        // The row being edited answers with what it holds now.
        ds->setRecNo(linha + 1);
        ds->Edit();
        // With ATIVO set to "N" in the edit buffer, every row tested gets a background, even
        // BETA's row 0.
        ds->FieldByName(QStringLiteral("ATIVO"))->setAsString(QStringLiteral("N"));
        QVERIFY(grid.cellLook(linha, coluna, false).Background.isValid());
        // Cancel brings back the stored ATIVO, so the background is back to what the data row
        // expects.
        ds->Cancel();
        QCOMPARE(grid.cellLook(linha, coluna, false).Background.isValid(), !fundo.isEmpty());
    }

    void gridShowsFieldsAndFollowsTheCursor()
    {
        auto ds = people();
        int scrolls = 0;
        // Counts scrolls, to prove below that building and reading the grid's model never moves
        // the cursor.
        ds->AfterScroll = [&scrolls](TClientDataSet &) { ++scrolls; };
        ds->Next();
        // Reset after the test's own Next, so only scrolls caused by the grid are counted.
        scrolls = 0;
        TDBGrid grid;
        grid.setDataSource(ds.get());
        const TDataSetModel &m = *grid.Model();
        // Reading the rows leaves no trace on the dataset.
        QCOMPARE(scrolls, 0);
        QCOMPARE(ds->RecNo(), 2);
        QCOMPARE(m.rowCount(), 3);
        // With no columns set, all seven fields are shown.
        QCOMPARE(m.columnCount(), 7);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));  // the display label
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
        // Without a display format, VALOR shows the field's own text: "10,5", not "10,50".
        QCOMPARE(column(m, 2), (QStringList{"10,5", "7", "1234,56"}));
        QVERIFY(grid.columnWidth(2) > grid.columnWidth(4));  // 15 characters against 1 (and its title)

        // The grid's current row follows RecNo 2, which is row index 1.
        QCOMPARE(grid.currentIndex().row(), 1);
        ds->Last();
        QCOMPARE(grid.currentIndex().row(), 2);
        grid.setCurrentIndex(m.index(0, 1));  // a click on a row moves the cursor
        QCOMPARE(ds->RecNo(), 1);

        ds->Append();  // the new record shows as a row being edited
        QCOMPARE(m.rowCount(), 4);
        // Events are processed before the check, so any queued move of the current row to the new
        // record has run.
        QCoreApplication::processEvents();
        QCOMPARE(grid.currentIndex().row(), 3);
        ds->FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("DORA"));
        QCOMPARE(m.index(3, 1).data().toString(), QStringLiteral("DORA"));
        ds->Post();
        // The appended record is last, and nothing is re-sorted, since no index is set.
        QCOMPARE(column(m, 1), (QStringList{"BETA", "CARLA", "ANA", "DORA"}));
        QCOMPARE(grid.currentIndex().row(), 3);
    }

    // A column is never narrower than its title; the fill column takes the
    // room the others leave, and keeps its own width when there is none.
    void gridColumnsFitTheirTitlesAndOneFillsTheRest()
    {
        auto ds = people();
        TDBGrid grid;
        grid.setDataSource(ds.get());
        // Each column is a field, a title and a width in characters. CODIGO asks for 2 characters
        // but has a long title.
        grid.setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código do Cadastro Municipal"), 2},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 10}});
        grid.setFillColumn(QStringLiteral("NOME"));
        grid.resize(900, 300);
        grid.show();
        QCoreApplication::processEvents();
        // The title width is measured in bold, because the column must be wider than the bold
        // title text.
        QFont negrito = grid.horizontalHeader()->font();
        negrito.setBold(true);
        QVERIFY(grid.columnWidth(0) > QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Código do Cadastro Municipal")));
        // At 900 pixels there is room left, and NOME takes all of it, so the two columns fill the
        // viewport exactly.
        QCOMPARE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
        grid.resize(120, 300);
        QCoreApplication::processEvents();
        // At 120 pixels there is no room left, so NOME keeps its own width: 10 average characters
        // plus 8 pixels.
        QCOMPARE(grid.columnWidth(1), 10 * grid.fontMetrics().averageCharWidth() + 8);
    }

    void titleClickSorts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("names");

        // Codes 1, 2, 3 give CARLA, BETA, ANA.
        QTest::newRow("code") << 0 << "CODIGO" << QStringList{"CARLA", "BETA", "ANA"};
        QTest::newRow("name") << 1 << "NOME" << QStringList{"ANA", "BETA", "CARLA"};
        // Births in 1990, 2000 and 2026 give CARLA, ANA, BETA.
        QTest::newRow("date") << 3 << "DTNASC" << QStringList{"CARLA", "ANA", "BETA"};
        // By value, 7 < 10,5 < 1234,56 gives CARLA, BETA, ANA. Sorting the text would give "10,5"
        // < "1234,56" < "7", that is BETA, ANA, CARLA.
        QTest::newRow("decimal by value") << 2 << "VALOR" << QStringList{"CARLA", "BETA", "ANA"};
    }
    void titleClickSorts()
    {
        QFETCH(int, column);
        QFETCH(QString, index);
        QFETCH(QStringList, names);
        auto ds = people();
        TDBGrid grid;
        grid.setDataSource(ds.get());
        QSignalSpy clicks(&grid, &TDBGrid::TitleClick);
        // Emitting sectionClicked stands for a click on that column's header.
        emit grid.horizontalHeader()->sectionClicked(column);
        QCOMPARE(ds->IndexFieldNames(), index);
        // The :: is needed because the local column shadows the helper.
        QCOMPARE(::column(*grid.Model(), 1), names);
        QCOMPARE(clicks.count(), 1);
        // The record the cursor was on stays current.
        QCOMPARE(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BETA"));
        // The grid's current row moves to wherever BETA lands after sorting.
        QCOMPARE(grid.currentIndex().row(), names.indexOf("BETA"));
    }

    void gridEditsThroughTheDataSet_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");  // row 3 after Post
        QTest::addColumn<QString>("error");

        QTest::newRow("text") << 1 << "ZULU" << true << "ZULU" << "";
        QTest::newRow("decimal") << 2 << "0,5" << true << "0,5" << "";
        // "abc" is refused: setData returns false, the message goes to the error handler, and
        // VALOR keeps 1234,56.
        QTest::newRow("not a number: value kept, message reported")
            << 2 << "abc" << false << "1234,56" << "'abc' não é um valor de ponto flutuante válido";
    }
    void gridEditsThroughTheDataSet()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        auto ds = people();
        ErrorLog errors;
        TDBGrid grid;
        grid.setDataSource(ds.get());
        TDataSetModel &m = *grid.Model();
        // Writing to row index 2 moves the cursor to record 3 and puts it in edit, even when the
        // text is refused.
        QCOMPARE(m.setData(m.index(2, column), text), accepted);
        QCOMPARE(ds->RecNo(), 3);
        QCOMPARE(ds->State(), dsEdit);
        // After a refusal, Post has nothing new to write, so the stored value stays as it was.
        ds->Post();
        QCOMPARE(m.index(2, column).data().toString(), stored);
        // A refusal through the model is reported to the handler, not thrown.
        QCOMPARE(errors.messages, error.isEmpty() ? QStringList() : QStringList{error});
    }

    // A field handler that refuses a value with its own message: the text
    // typed waits for correction and the refusal reaches the user, never
    // the view's or the line edit's event handling.
    void handlerRefusalIsReported()
    {
        auto ds = people();
        ErrorLog errors;
        // Throws its own message for any name starting with X.
        ds->FieldByName(QStringLiteral("NOME"))->OnValidate = [](TField &f) {
            if (f.AsString().startsWith(QLatin1Char('X')))
                throw EAppError(QStringLiteral("Nome inválido"));
        };
        TDBEdit edit;
        edit.setDataSource(ds.get());
        edit.setDataField(QStringLiteral("NOME"));
        typeInto(&edit, QStringLiteral("XA"));
        // The text is kept while typing, and the refusal appears only when the field is written at
        // Post.
        QCOMPARE(edit.text(), QStringLiteral("XA"));
        QCOMPARE(errorOf([&] { ds->Post(); }), QStringLiteral("Nome inválido"));
        // The refused value never reaches the field, which keeps BETA.
        QCOMPARE(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BETA"));
        // Cancel ends the refused edit, so the grid part starts in browse.
        ds->Cancel();

        TDBGrid grid;
        grid.setDataSource(ds.get());
        TDataSetModel &m = *grid.Model();
        // Row 1 is CARLA. The refusal is logged once, and the cell still shows the stored name.
        QVERIFY(!m.setData(m.index(1, 1), QStringLiteral("XIS")));
        QCOMPARE(errors.messages, QStringList{QStringLiteral("Nome inválido")});
        QCOMPARE(m.index(1, 1).data().toString(), QStringLiteral("CARLA"));
    }

    // The cell editor still open when the record is posted by something that
    // takes no focus from it: an accelerator key, a tool button, a title click.
    void openCellEditorIsWrittenBeforePost_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");   // of the refused Post
        QTest::addColumn<QString>("stored");  // in the edited record afterwards

        QTest::newRow("post") << "post" << 1 << "ZULU" << "" << "ZULU";
        // The title click sorts by VALOR, and before sorting it is expected to write and post the
        // editor's text.
        QTest::newRow("title click") << "title" << 2 << "0,5" << "" << "0,5";
        QTest::newRow("refused text stops the post")
            << "post" << 2 << "abc" << "'abc' não é um valor de ponto flutuante válido" << "abc";
    }
    void openCellEditorIsWrittenBeforePost()
    {
        QFETCH(QString, how);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, stored);
        auto ds = people();
        ErrorLog errors;
        TDBGrid grid;
        grid.setDataSource(ds.get());
        grid.show();
        TDataSetModel &m = *grid.Model();
        const QModelIndex cell = m.index(2, column);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The open editor is expected to be a QLineEdit that can be reached through indexWidget.
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(cell));
        QVERIFY(editor);
        typeInto(editor, typed);
        if (how == "post") {
            QCOMPARE(errorOf([&] { ds->Post(); }), error.isEmpty() ? QStringLiteral("<no error>") : error);
        } else {
            // No focus change happens here, so only the title click itself can write the editor's
            // text.
            emit grid.horizontalHeader()->sectionClicked(column);
            QCOMPARE(ds->IndexFieldNames(), QStringLiteral("VALOR"));
        }
        // Failures here come back by throw from Post, never through the control error handler.
        QVERIFY(errors.messages.isEmpty());
        if (!error.isEmpty()) {
            // The refused text is neither posted nor lost: the editor still holds "abc", and VALOR
            // is unchanged.
            QCOMPARE(ds->State(), dsEdit);  // nothing posted, the text waits for correction
            QCOMPARE(editor->text(), stored);
            QCOMPARE(ds->FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("1234,56"));
            return;
        }
        QCOMPARE(ds->State(), dsBrowse);
        // Sorting may move rows, so record 3 is found by its code before its field is read.
        QVERIFY(ds->Locate(QStringLiteral("CODIGO"), 3));
        // The grid shows every field in order, so a grid column number is also the field index.
        QCOMPARE(ds->Fields(column)->AsString(), stored);
    }

    // A handler of the dataset that frees a control bound to it (a form
    // closed from an event): the freed control is told nothing more.
    void controlFreedDuringANotification()
    {
        auto ds = people();
        auto list = cities();
        auto edit = std::make_unique<TDBEdit>();
        // The handler frees the edit on the first scroll notification, while the dataset is still
        // notifying its links.
        ds->AddDataLink([&edit](TDataEvent e, TField *) {
            if (e == deDataSetScroll)
                edit.reset();
        });
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("NOME"));
        // Next sends the scroll that frees the edit. The test expects the freed edit to receive no
        // later notifications.
        ds->Next();
        QVERIFY(!edit);

        // A look-up list given up and freed later leaves the new list's link alone.
        auto other = cities();
        auto lookup = std::make_unique<TDBLookupComboBox>();
        lookup->KeyField = QStringLiteral("ID");
        lookup->ListField = QStringLiteral("NOME");
        lookup->setListSource(list.get());
        // Switching lists must drop the link to the first list, so destroying it later leaves the
        // combo box showing other's three cities.
        lookup->setListSource(other.get());
        list.reset();
        QCOMPARE(lookup->count(), 3);
        // The combo box is freed, and the test expects its link to other to be gone with it.
        lookup.reset();
        other->Last();
        other->Delete();  // would reach the freed combo box through a stale link
        // The delete completes, and other then holds two records.
        QCOMPARE(other->RecordCount(), 2);
    }
};

ORV_TEST(TestDataControls)
#include "tst_datacontrols.moc"

/*
 * Tests the date parsing functions of EvDate, the date edit TEvDateEdit, its data-aware form
 * TEvDBDateEdit and the shared calendar TFrmDateEdCal. The pure functions are checked through data
 * tables, with "today" fixed by init so completions never depend on the clock. Widget tests place
 * an edit in a Janela, wait for the window to become active, focus the edit, type with QTest and
 * then move the focus to the second edit, which is how "leaving" the edit is produced. The
 * calendar is one instance reached through TFrmDateEdCal::instancia(), so cleanup hides it between
 * tests. Data-aware tests bind the edit to the two-record dataset that leis() builds.
 */
#include "common/TestRegistry.h"
#include "fixtures/SaidaDoForm.h"
#include "components/EvDateEdit.h"
#include "platform/data/ClientDataSet.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace EvDate;

namespace {

// The "today" that init installs: rows that complete from today depend on it, e.g. "/04" takes
// April and this year, and today's day 31 is limited to April's 30, giving 30/04/2026.
const QDate Hoje31Mar(2026, 3, 31);

// A window with the edit under test and a second edit to move the focus to.
struct Janela {
    // Owns the edit once it is reparented, so the edits the tests create with new are deleted with
    // the Janela by Qt's parent ownership.
    QWidget w;
    QLineEdit *outro;
    // The edit comes first in the column and the second edit after it; the window is shown so that
    // ativa() can wait for it to become active.
    explicit Janela(QWidget *edit)
    {
        auto *col = new QVBoxLayout(&w);
        edit->setParent(&w);
        col->addWidget(edit);
        outro = new QLineEdit(&w);
        outro->setObjectName(QStringLiteral("Outro"));
        col->addWidget(outro);
        w.show();
    }
    // Key events and focus need an active window; each widget test checks this before focusing,
    // and fails instead of typing into nothing.
    bool ativa() { return QTest::qWaitForWindowActive(&w); }
};

using orvtest::SaidaDoForm;

// Gives c the focus with the Tab reason and waits at most 2000 ms for it; entering this way is
// what the tests rely on, e.g. clearingTheTextStoresNull expects the whole stored date selected
// afterwards.
bool foca(QWidget *c)
{
    c->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([c] { return c->hasFocus(); }, 2000);
}

// Record 1 holds 10/03/2026 and record 2 a null date; First() leaves bound edits on record 1. Each
// test declares the dataset before its window, so it is destroyed after the edit bound to it.
std::unique_ptr<TClientDataSet> leis()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsLei"));
    ds->FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("DTLEI"), ftDate);
    ds->CreateDataSet();
    ds->AppendRecord({1, QDate(2026, 3, 10)});
    ds->AppendRecord({2, QVariant()});
    ds->First();
    return ds;
}

}  // namespace

class TestDateEdit : public QObject {
    Q_OBJECT
private slots:
    // Every test function runs with today fixed at 31/03/2026.
    void init() { setHoje(Hoje31Mar); }
    // An invalid date is passed to clear the fixed today. The calendar instance outlives each
    // test, and later tests assert it is not visible, so it is hidden here.
    void cleanup()
    {
        setHoje(QDate());
        if (TFrmDateEdCal *c = TFrmDateEdCal::instancia())
            c->hide();
    }

    // What is typed becomes a day, a month and a year of fixed width; the
    // judged text is completed from "today" (31/03/2026).
    void typedTextIsNormalisedJudgedAndCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        // Pivot for two-digit years, as the rows show: with 50, 95 becomes 1995 and 50 becomes
        // 2050; with 0 there is no pivot and 95 becomes 2095.
        QTest::addColumn<int>("overCentury");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("judged");  // valid, empty or invalid
        QTest::addColumn<QString>("completed");
        QTest::newRow("whole date") << "31/03/2026" << 0 << "31/03/2026" << "valid" << "31/03/2026";
        QTest::newRow("short members") << "1/3/26" << 0 << "01/03/2026" << "valid" << "01/03/2026";
        QTest::newRow("mask placeholders") << "1_/3_/2026" << 0 << "01/03/2026" << "valid" << "01/03/2026";
        // A one-digit year takes today's decade: 6 with today in 2026 gives 2026, not 2006.
        QTest::newRow("one-digit year") << "1/3/6" << 0 << "01/03/2026" << "valid" << "01/03/2026";
        QTest::newRow("three-digit year never moved") << "1/3/995" << 50 << "01/03/2995" << "valid"
                                                      << "01/03/2995";
        QTest::newRow("two-digit year above the pivot") << "1/3/95" << 50 << "01/03/1995" << "valid"
                                                        << "01/03/1995";
        QTest::newRow("two-digit year at the pivot") << "1/3/50" << 50 << "01/03/2050" << "valid" << "01/03/2050";
        QTest::newRow("no pivot") << "1/3/95" << 0 << "01/03/2095" << "valid" << "01/03/2095";
        QTest::newRow("day of three digits keeps its last two") << "123/4/2026" << 0 << "23/04/2026" << "valid"
                                                                << "23/04/2026";
        // Without separators every digit falls into the day, which keeps its last two, "26";
        // completion then takes today's month and year, giving 26/03/2026.
        QTest::newRow("digits without separators are the day") << "31032026" << 0 << "26/00/0000" << "invalid"
                                                               << "26/03/2026";
        // Completion limits each member to its range: 31 February becomes 28 in a common year,
        // month 13 becomes 12, day 32 of January becomes 31.
        QTest::newRow("31 February common year") << "31/02/2025" << 0 << "31/02/2025" << "invalid" << "28/02/2025";
        QTest::newRow("29 February leap year") << "29/02/2024" << 0 << "29/02/2024" << "valid" << "29/02/2024";
        QTest::newRow("29 February common year") << "29/02/2025" << 0 << "29/02/2025" << "invalid" << "28/02/2025";
        QTest::newRow("1900 is no leap year") << "29/02/1900" << 0 << "29/02/1900" << "invalid" << "28/02/1900";
        QTest::newRow("month 13 is December") << "10/13/2026" << 0 << "10/13/2026" << "invalid" << "10/12/2026";
        QTest::newRow("day 32") << "32/01/2026" << 0 << "32/01/2026" << "invalid" << "31/01/2026";
        QTest::newRow("only a month: today's day limited") << "/04" << 0 << "00/04/0000" << "invalid"
                                                           << "30/04/2026";
        QTest::newRow("day and month: this year") << "15/08" << 0 << "15/08/0000" << "invalid" << "15/08/2026";
        QTest::newRow("blank") << "" << 0 << "00/00/0000" << "empty" << "";
        QTest::newRow("zeros") << "00/00/0000" << 0 << "00/00/0000" << "empty" << "";
        QTest::newRow("separators only") << " / / " << 0 << "00/00/0000" << "empty" << "";
        QTest::newRow("letters dropped") << "1a/0b3/2026" << 0 << "01/03/2026" << "valid" << "01/03/2026";
    }
    void typedTextIsNormalisedJudgedAndCompleted()
    {
        QFETCH(QString, typed);
        QFETCH(int, overCentury);
        QFETCH(QString, normalised);
        QFETCH(QString, judged);
        QFETCH(QString, completed);
        const QString n = FormatStrDate(typed, overCentury);
        QCOMPARE(n, normalised);
        // Emptiness is judged before validity, because "00/00/0000" would otherwise count as
        // invalid.
        const QString juizo = IsEmptyDate(n) ? "empty" : IsValidDate(n) ? "valid" : "invalid";
        QCOMPARE(juizo, judged);
        // GetDateInStr must yield a valid QDate exactly when the text is judged valid.
        QCOMPARE(GetDateInStr(n).isValid(), judged == "valid");
        // Empty rows have no completion to check; their "completed" column is not read.
        if (judged != "empty")
            QCOMPARE(AssumeDefaultDate(n, true), completed);
    }

    void twoDigitYearsAndTheEmptyDate()
    {
        // With false the year is written with two digits: 2007 gives "07".
        QCOMPARE(AssumeDefaultDate(QStringLiteral("05/06/2007"), false), QStringLiteral("05/06/07"));
        // An invalid date formats as zeros, four year digits with true and two with false; year 7
        // is padded to "0007".
        QCOMPARE(FormatDateTime(QDate(), true), QStringLiteral("00/00/0000"));
        QCOMPARE(FormatDateTime(QDate(), false), QStringLiteral("00/00/00"));
        QCOMPARE(FormatDateTime(QDate(7, 1, 2), true), QStringLiteral("02/01/0007"));
    }

    // Row 1 starts on the Sunday on or before the first of the month.
    void calendarGridStartsOnSunday_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("inicio");
        // 1 April 2026 is a Wednesday, so the grid starts on Sunday 29 March; 1 August 2026 is a
        // Saturday, so it starts on 26 July.
        QTest::newRow("first is a Wednesday") << QDate(2026, 4, 15) << QDate(2026, 3, 29);
        QTest::newRow("first is a Sunday") << QDate(2026, 3, 20) << QDate(2026, 3, 1);
        QTest::newRow("first is a Saturday") << QDate(2026, 8, 31) << QDate(2026, 7, 26);
    }
    void calendarGridStartsOnSunday()
    {
        QFETCH(QDate, data);
        QFETCH(QDate, inicio);
        QCOMPARE(TFrmDateEdCal::inicioDaGrade(data), inicio);
        // Also checks the expected value itself, as Qt numbers Sunday 7.
        QCOMPARE(inicio.dayOfWeek(), 7);
    }

    void calendarStepsMonthsAndYears_data()
    {
        QTest::addColumn<QDate>("de");
        // +1 steps forward and -1 back; no modifier is a month, Shift a year, Ctrl ten years.
        QTest::addColumn<int>("sentido");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QDate>("para");
        // The day is limited to the target month: 31 January plus a month is 28 February 2026, and
        // 29 February 2024 plus a year is 28 February 2025.
        QTest::newRow("31 January forward") << QDate(2026, 1, 31) << 1 << int(Qt::NoModifier) << QDate(2026, 2, 28);
        QTest::newRow("December forward wraps") << QDate(2026, 12, 5) << 1 << int(Qt::NoModifier)
                                                << QDate(2027, 1, 5);
        QTest::newRow("January back wraps") << QDate(2026, 1, 5) << -1 << int(Qt::NoModifier) << QDate(2025, 12, 5);
        QTest::newRow("Shift: a year") << QDate(2024, 2, 29) << 1 << int(Qt::ShiftModifier) << QDate(2025, 2, 28);
        QTest::newRow("Ctrl: ten years") << QDate(2026, 3, 31) << -1 << int(Qt::ControlModifier)
                                         << QDate(2016, 3, 31);
    }
    void calendarStepsMonthsAndYears()
    {
        QFETCH(QDate, de);
        QFETCH(int, sentido);
        QFETCH(int, mods);
        QFETCH(QDate, para);
        QCOMPARE(TFrmDateEdCal::passoDeData(de, sentido, Qt::KeyboardModifiers(mods)), para);
    }

    // Typed into the edit and left: the date as the edit completes it, or
    // refused with the focus kept.
    void leavingTheEditCompletesOrRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("assumeDefault");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("refused");
        // Digits fill the mask's slots in turn, so "31032026" shows 31/03/2026, unlike
        // FormatStrDate, where the same digits all go to the day.
        QTest::newRow("whole date") << "31032026" << true << "31/03/2026" << QDate(2026, 3, 31) << false;
        QTest::newRow("dot is the separator") << "1.3.26" << true << "01/03/2026" << QDate(2026, 3, 1) << false;
        QTest::newRow("day 32 completed") << "32012026" << true << "31/01/2026" << QDate(2026, 1, 31) << false;
        QTest::newRow("day 32 refused") << "32012026" << false << "32/01/2026" << QDate() << true;
        QTest::newRow("nothing typed is empty") << "" << false << "" << QDate() << false;
        QTest::newRow("zeros are empty") << "00000000" << false << "" << QDate() << false;
        // The mask rejects letters, so nothing is entered and the empty edit is not refused.
        QTest::newRow("letters do not fit the mask") << "xy" << true << "" << QDate() << false;
        QTest::newRow("31 February refused") << "31022026" << false << "31/02/2026" << QDate() << true;
        // A partial date keeps its placeholders in the shown text while refused.
        QTest::newRow("a date typed in part refused") << "1503" << false << "15/03/____" << QDate() << true;
    }
    void leavingTheEditCompletesOrRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, assumeDefault);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        QFETCH(bool, refused);
        auto *edit = new TEvDateEdit;
        edit->AssumeDefault = assumeDefault;
        int erros = 0;
        // Counts the refusals the edit reports; exactly one is expected for a refused date and
        // none otherwise.
        edit->OnDateError = [&](TEvDateEditBase *) { ++erros; };
        // What a form hangs on the edit's exit, and the end of its editing:
        // a refused date reaches neither.
        SaidaDoForm saida;
        edit->installEventFilter(&saida);
        int terminou = 0;
        // The edit is the connection's context, so the lambda is disconnected when the Janela
        // deletes the edit.
        connect(edit, &QLineEdit::editingFinished, edit, [&terminou] { ++terminou; });
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        // An empty edit shows the whole mask with placeholders once focused.
        QCOMPARE(edit->displayText(), QStringLiteral("__/__/____"));
        QTest::keyClicks(edit, typed);
        // This focus change is the leaving under test; a refused date keeps the focus on the edit.
        j.outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(edit->hasFocus(), refused);
        QCOMPARE(erros, refused ? 1 : 0);
        QCOMPARE(saida.vezes, refused ? 0 : 1);
        // Only the refused case asserts that editing never finished; for accepted dates the count
        // is not checked.
        if (refused)
            QCOMPARE(terminou, 0);
        if (refused) {
            // The whole text selected, the mask kept.
            QCOMPARE(edit->displayText(), shown);
            QCOMPARE(edit->selectionStart(), 0);
            QCOMPARE(edit->selectionLength(), shown.size());
        } else {
            QCOMPARE(edit->displayText(), shown);  // no placeholders once left
        }
        // A refused or empty date leaves DateValue invalid and DateEmpty true.
        QCOMPARE(edit->DateValue(), date);
        QCOMPARE(edit->DateEmpty(), !date.isValid());
    }

    void dateSetByTheProgramShowsAndEmptyShowsNothing()
    {
        TEvDateEdit edit;
        edit.setDateValue(QDate(2026, 1, 2));
        QCOMPARE(edit.text(), QStringLiteral("02/01/2026"));
        QCOMPARE(edit.DateText(), QStringLiteral("02/01/2026"));
        // An impossible date empties the edit: nothing is shown and DateText reads as zeros.
        edit.setDateText(QStringLiteral("31/02/2026"));  // no date
        QVERIFY(edit.DateEmpty());
        QCOMPARE(edit.displayText(), QString());
        QCOMPARE(edit.DateText(), QStringLiteral("00/00/0000"));
        // Without the century the text shows two year digits, and a one-digit year takes today's
        // decade: "5/6/7" is 5 June 2027, shown as "05/06/27".
        edit.setCentury(false);
        edit.setDateText(QStringLiteral("5/6/7"));  // a one-digit year in this decade
        QCOMPARE(edit.DateValue(), QDate(2027, 6, 5));
        QCOMPARE(edit.text(), QStringLiteral("05/06/27"));
    }

    // "C" opens the calendar, also with the button hidden, unless the button
    // is disabled; choosing a day sets the edit's date.
    void keyCOpensTheCalendarAndItsChoiceIsTheDate()
    {
        auto *edit = new TEvDateEdit;
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        // With the button disabled, "C" must not open the calendar; both Qt::Key_C and the
        // lower-case character are tried once it is enabled.
        edit->setEnabledBtn(false);
        QTest::keyClick(edit, Qt::Key_C);
        QVERIFY(!TFrmDateEdCal::instancia()->isVisible());
        edit->setEnabledBtn(true);
        QTest::keyClick(edit, 'c');
        TFrmDateEdCal *cal = TFrmDateEdCal::instancia();
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->ActiveDate(), Hoje31Mar);  // empty edit: today
        QCOMPARE(cal->Barra()->text(), QStringLiteral("Março/2026"));
        // One month forward from 31 March lands on 30 April, the day limited to April's length;
        // Return on the grid then chooses it.
        cal->passo(+1, Qt::NoModifier);
        QCOMPARE(cal->ActiveDate(), QDate(2026, 4, 30));
        QTest::keyClick(cal->Grade(), Qt::Key_Return);
        QVERIFY(!cal->isVisible());
        QCOMPARE(edit->DateValue(), QDate(2026, 4, 30));
        QCOMPARE(edit->text(), QStringLiteral("30/04/2026"));
    }

    // Typing goes where the cursor is: entering the edit or clicking beyond
    // what was typed puts the cursor at the first free position of the
    // mask, so a date typed into an empty box is never lost.
    void cursorGoesToTheFirstFreePosition_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("posicao");
        QTest::newRow("empty") << "" << 0;
        // After "12" the cursor is at 3, past the first slash; after "1203" at 6, past the second.
        QTest::newRow("the day typed") << "12" << 3;
        QTest::newRow("day and month typed") << "1203" << 6;
    }
    void cursorGoesToTheFirstFreePosition()
    {
        QFETCH(QString, digitado);
        QFETCH(int, posicao);
        auto *edit = new TEvDateEdit;
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(!edit->hasSelectedText());
        QTest::keyClicks(edit, digitado);
        // A click to the right of the mask.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QCOMPARE(edit->cursorPosition(), posicao);
        // The remaining digits are typed from where the click left the cursor; the full date
        // appearing proves none went astray.
        QTest::keyClicks(edit, QStringLiteral("12032026").mid(digitado.size()));
        QCOMPARE(edit->displayText(), QStringLiteral("12/03/2026"));
    }

    // The calendar shows its whole grid (Saturday and the sixth week
    // included), and a click on a day chooses it.
    void calendarShowsItsWholeGridAndAClickChoosesADay()
    {
        auto *edit = new TEvDateEdit;
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        edit->ShowCalendar();
        TFrmDateEdCal *cal = TFrmDateEdCal::instancia();
        QVERIFY(cal->isVisible());
        QTableWidget *grade = cal->Grade();
        // Row 5, column 6 is the sixth week's Saturday, the cell most likely to be cut off.
        const QRect ultima = grade->visualItemRect(grade->item(5, 6));
        QVERIFY2(grade->viewport()->rect().contains(ultima),
                 qPrintable(QStringLiteral("cell %1,%2 %3x%4 in a viewport of %5x%6")
                                .arg(ultima.x()).arg(ultima.y()).arg(ultima.width()).arg(ultima.height())
                                .arg(grade->viewport()->width()).arg(grade->viewport()->height())));
        // Each row must be at least as tall as a line of the grid's font, so the day numbers are
        // not clipped.
        QVERIFY(grade->fontMetrics().height() <= ultima.height());
        QVERIFY(cal->rect().contains(grade->geometry()));
        // March 2026 starts on a Sunday: row 2, column 3 is Wednesday 18th.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(2, 3)).center());
        QVERIFY(!cal->isVisible());
        QCOMPARE(edit->DateValue(), QDate(2026, 3, 18));
    }

    // ------------------------------------------------- data-aware edit

    void boundEditShowsTheFieldAndNullBlank()
    {
        auto ds = leis();
        TEvDBDateEdit edit;
        // The button stays disabled until a field is bound, then enables.
        QVERIFY(!edit.Button()->isEnabled());  // no field yet
        edit.setDataSource(ds.get());
        edit.setDataField(QStringLiteral("DTLEI"));
        QVERIFY(edit.Button()->isEnabled());
        QCOMPARE(edit.displayText(), QStringLiteral("10/03/2026"));
        QVERIFY(edit.isReadOnly());
        // Moving to record 2, whose date is null, blanks the edit.
        ds->Next();
        QCOMPARE(edit.displayText(), QString());
        QVERIFY(edit.DateEmpty());
    }

    // The first digit puts a browsing dataset into edit mode; what is typed
    // reaches the field when the control is left.
    void typingStartsAnEditAndLeavingStoresTheDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("assumeDefault");
        // The stored value is compared with the field after leaving; a refused row expects the
        // field still holding the original 10/03/2026.
        QTest::addColumn<QVariant>("stored");  // null: NULL; invalid date: refused, field unchanged
        QTest::addColumn<bool>("refused");
        QTest::newRow("whole date") << "15042026" << true << QVariant(QDate(2026, 4, 15)) << false;
        QTest::newRow("day 32 completed and stored") << "32012026" << true << QVariant(QDate(2026, 1, 31)) << false;
        QTest::newRow("day 32 refused") << "32012026" << false << QVariant(QDate(2026, 3, 10)) << true;
        QTest::newRow("zeros store NULL") << "00000000" << false << QVariant() << false;
    }
    void typingStartsAnEditAndLeavingStoresTheDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, assumeDefault);
        QFETCH(QVariant, stored);
        QFETCH(bool, refused);
        auto ds = leis();
        auto *edit = new TEvDBDateEdit;
        edit->AssumeDefault = assumeDefault;
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("DTLEI"));
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        // The focused edit leaves the dataset browsing until the first key is typed.
        QCOMPARE(ds->State(), dsBrowse);
        QTest::keyClicks(edit, typed.left(1));
        QCOMPARE(ds->State(), dsEdit);
        QTest::keyClicks(edit, typed.mid(1));
        j.outro->setFocus(Qt::TabFocusReason);
        QCOMPARE(edit->hasFocus(), refused);
        const TField *f = ds->FieldByName(QStringLiteral("DTLEI"));
        QCOMPARE(f->Value(), stored);
        if (refused) {
            // Posting the record refuses it the same way, without a message.
            QVERIFY_THROWS_EXCEPTION(EAbort, ds->Post());
            QCOMPARE(ds->State(), dsEdit);
        } else {
            ds->Post();
            QCOMPARE(ds->FieldByName(QStringLiteral("DTLEI"))->Value(), stored);
            // After posting, the edit shows the stored date as dd/MM/yyyy, or nothing for NULL.
            QCOMPARE(edit->displayText(), stored.isNull() ? QString() : stored.toDate().toString("dd/MM/yyyy"));
        }
    }

    void clearingTheTextStoresNull()
    {
        auto ds = leis();
        auto *edit = new TEvDBDateEdit;
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("DTLEI"));
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        // Entering the bound edit selects the whole stored date, so one Delete clears it all.
        QCOMPARE(edit->selectedText(), QStringLiteral("10/03/2026"));
        QTest::keyClick(edit, Qt::Key_Delete);
        ds->Post();  // posting updates the record from the control
        QVERIFY(ds->FieldByName(QStringLiteral("DTLEI"))->IsNull());
    }

    void escapeRestoresTheStoredDate()
    {
        auto ds = leis();
        auto *edit = new TEvDBDateEdit;
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("DTLEI"));
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        QTest::keyClicks(edit, QStringLiteral("01012020"));
        // Escape discards what was typed, restores the stored text and selects it again; the
        // posted field keeps 10/03/2026.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QStringLiteral("10/03/2026"));
        QCOMPARE(edit->selectedText(), QStringLiteral("10/03/2026"));
        ds->Post();
        QCOMPARE(ds->FieldByName(QStringLiteral("DTLEI"))->AsDate(), QDate(2026, 3, 10));
    }

    void aReadOnlyFieldTakesNoKeyAndNoCalendar()
    {
        auto ds = leis();
        // With the field read-only, keys must neither start an edit nor change the text, and "C"
        // must not open the calendar.
        ds->FieldByName(QStringLiteral("DTLEI"))->ReadOnly = true;
        auto *edit = new TEvDBDateEdit;
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("DTLEI"));
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        QTest::keyClicks(edit, QStringLiteral("0101"));
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(edit->text(), QStringLiteral("10/03/2026"));
        QTest::keyClick(edit, Qt::Key_C);
        QVERIFY(!TFrmDateEdCal::instancia()->isVisible());
    }

    // The calendar's choice shows at once and reaches the field when the
    // record is posted.
    void calendarChoiceReachesTheFieldOnPost()
    {
        auto ds = leis();
        auto *edit = new TEvDBDateEdit;
        edit->setShowButton(true);
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("DTLEI"));
        Janela j(edit);
        QVERIFY(j.ativa());
        QVERIFY(foca(edit));
        QVERIFY(edit->Button()->isVisible());
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        TFrmDateEdCal *cal = TFrmDateEdCal::instancia();
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->ActiveDate(), QDate(2026, 3, 10));
        cal->setActiveDate(QDate(2026, 5, 20));
        cal->Escolhe();
        QVERIFY(!cal->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("20/05/2026"));
        // The choice is shown and puts the dataset into edit mode, but the field keeps its old
        // date until Post.
        QCOMPARE(ds->State(), dsEdit);
        QCOMPARE(ds->FieldByName(QStringLiteral("DTLEI"))->AsDate(), QDate(2026, 3, 10));
        ds->Post();
        QCOMPARE(ds->FieldByName(QStringLiteral("DTLEI"))->AsDate(), QDate(2026, 5, 20));
    }
};

// Registers the class under the name "TestDateEdit", so "-class TestDateEdit" runs only these
// tests.
ORV_TEST(TestDateEdit)
#include "tst_dateedit.moc"

/*
 * Tests the text layer that works in Brazilian form: Decimal parsing, rescaling and exact
 * arithmetic, FormatCurr patterns, number and date conversions to and from text, the local clock
 * and isAfter. Values enter through Decimal::parse, which accepts a point or a comma. In these
 * tests Decimal::toString writes a point, while the fmtbr functions write a comma and read only a
 * comma. isAfter is given a fixed now, so its rows do not depend on the real clock.
 */
#include "common/TestRegistry.h"
#include "platform/text/Decimal.h"
#include "platform/text/Formats.h"
#include "platform/text/LocalClock.h"

#include <QDateTime>

#include <QTest>

class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void decimalRescaleRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("out");
        // "2.675" is exact as text. It is 2675 at scale 3, and the dropped digit 5 is exactly a
        // half, so it rounds up to 268 at scale 2, where a double would fall just below the half.
        QTest::newRow("half up") << "2.675" << 2 << "2.68";
        QTest::newRow("half away from zero") << "-2.675" << 2 << "-2.68";
        QTest::newRow("below half") << "1.2344" << 3 << "1.234";
        QTest::newRow("widen") << "7" << 2 << "7.00";
        QTest::newRow("comma") << "1234,5" << 2 << "1234.50";
        // 9999 at scale 3 rounds to 1000 at scale 2, so the integer part gains a digit: "10.00".
        QTest::newRow("carry") << "9.999" << 2 << "10.00";
    }
    void decimalRescaleRoundsHalfAwayFromZero()
    {
        QFETCH(QString, in);
        QFETCH(int, scale);
        QFETCH(QString, out);
        const auto d = Decimal::parse(in);
        QVERIFY(d);
        QCOMPARE(d->rescaled(scale).toString(), out);
    }

    void malformedDecimalTextIsRejected_data()
    {
        QTest::addColumn<QString>("in");
        // Each input is also its row's name. The last one has twenty digits, more than the type
        // accepts.
        for (const char *t : {"", "-", "1.2.3", "12a", "1,2,3", "99999999999999999999"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void malformedDecimalTextIsRejected()
    {
        QFETCH(QString, in);
        QVERIFY(!Decimal::parse(in));
    }

    void decimalArithmeticIsExact()
    {
        // Exact decimal addition gives 0.3, where doubles would not.
        const Decimal a = *Decimal::parse("0.1"), b = *Decimal::parse("0.2");
        QCOMPARE((a + b).toString(), QStringLiteral("0.3"));
        // The scales add, 1 + 2 = 3: 15 × -225 = -3375, written as "-3.375".
        QCOMPARE((*Decimal::parse("1.5") * *Decimal::parse("-2.25")).toString(), QStringLiteral("-3.375"));
        // Equality compares values, not scales.
        QVERIFY(*Decimal::parse("1.10") == *Decimal::parse("1.1"));
        QVERIFY(*Decimal::parse("-1") < *Decimal::parse("0.01"));
    }

    void formatCurrGroupsAndRoundsInBrazilianForm_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // In the pattern, the comma asks for grouping by thousands and the point marks the
        // decimals; the output groups with points and uses a comma for the decimals.
        QTest::newRow("grouped") << "###,#0.00" << "1234567.891" << "1.234.567,89";
        QTest::newRow("grouped, small") << "###,#0.00" << "5.5" << "5,50";
        QTest::newRow("grouped, below one") << "###,##0.00" << "0.456" << "0,46";
        QTest::newRow("negative gets a minus") << "###,#0.00" << "-1234.5" << "-1.234,50";
        QTest::newRow("half away from zero") << "##0.00" << "-2.675" << "-2,68";
        // -0.004 rounds to zero at two places, and a zero result is written without the minus.
        QTest::newRow("rounds to zero: no minus") << "###,#0.00" << "-0.004" << "0,00";
        QTest::newRow("no grouping") << "##0.00" << "1234567.8" << "1234567,80";
        QTest::newRow("negative section") << "#,0.00;-#,0.00" << "-98765.4" << "-98.765,40";
        // Three sections, split by semicolons: positive, negative and zero; the zero section is
        // plain text.
        QTest::newRow("zero section") << "#,0.00;(#,0.00);zero" << "0" << "zero";
        QTest::newRow("negative section in brackets") << "#,0.00;(#,0.00)" << "-1" << "(1,00)";
        QTest::newRow("optional decimals") << "0.0#" << "1.5" << "1,5";
        // With no 0 before the point, a value below one shows no integer digit at all.
        QTest::newRow("no integer digit required") << "#.##" << "0.5" << ",5";
        QTest::newRow("literals around") << "'R$ '###,#0.00' ok'" << "1000" << "R$ 1.000,00 ok";
        // 18 digits at scale 4: ".7580" rounds to ",76" and the whole integer part is grouped.
        QTest::newRow("largest money") << "###,#0.00" << "92233720368547.7580" << "92.233.720.368.547,76";
    }
    void formatCurrGroupsAndRoundsInBrazilianForm()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(fmtbr::FormatCurr(pattern, *Decimal::parse(value)), text);
    }

    void numbersAndDatesAreWrittenAndReadInBrazilianForm()
    {
        QCOMPARE(fmtbr::FloatToStr(1234.5), QStringLiteral("1234,5"));
        // A whole value loses its decimal part entirely.
        QCOMPARE(fmtbr::FloatToStr(3.0), QStringLiteral("3"));
        // Trailing zeros of the scale are dropped too: 1234.50 becomes "1234,5".
        QCOMPARE(fmtbr::DecimalToStr(*Decimal::parse("1234.50")), QStringLiteral("1234,5"));
        QCOMPARE(fmtbr::DateToStr(QDate(2026, 3, 31)), QStringLiteral("31/03/2026"));
        QCOMPARE(fmtbr::DateTimeToStr(QDateTime(QDate(2026, 3, 31), QTime(14, 5, 9))),
                 QStringLiteral("31/03/2026 14:05:09"));
        // A midnight time is left out, and only the date is written.
        QCOMPARE(fmtbr::DateTimeToStr(QDateTime(QDate(2026, 3, 31), QTime(0, 0))), QStringLiteral("31/03/2026"));
        // Day and month may have one digit, and a two-digit year is read as being in this century.
        QCOMPARE(*fmtbr::StrToDate("1/3/26"), QDate(2026, 3, 1));
        QVERIFY(!fmtbr::StrToDate("31/02/2026"));
        // The fmtbr readers take only a comma as the decimal separator.
        QVERIFY(!fmtbr::StrToDecimal("12.5"));  // the point is not the decimal separator
        // Surrounding blanks are trimmed before reading.
        QCOMPARE(fmtbr::StrToDecimal(" 12,5 ")->toString(), QStringLiteral("12.5"));
    }

    // The local clock that asks the time-zone rules once a minute reads what
    // the system's local time reads.
    void localClockReadsTheSystemsLocalTime()
    {
        // The one-second margin on each side allows for the time between the calls and any coarser
        // resolution of the clock.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        const LocalStamp agora = localNow();
        const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
        const QDateTime lido(agora.date, agora.time);
        QVERIFY2(lido >= antes && lido <= depois, qPrintable(lido.toString(Qt::ISODateWithMs)));
    }

    void isAfterComparesDateAndTimeWithNow_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<bool>("depois");
        QTest::newRow("yesterday") << QDate(2026, 3, 9) << QTime() << false;
        // The fixed now is 10:00 on the day marked today. A date with a null time on that day is
        // not after it, while midnight on the next day is.
        QTest::newRow("today, a date alone") << QDate(2026, 3, 10) << QTime() << false;
        QTest::newRow("today, earlier") << QDate(2026, 3, 10) << QTime(9, 59) << false;
        QTest::newRow("today, later") << QDate(2026, 3, 10) << QTime(10, 1) << true;
        QTest::newRow("tomorrow at midnight") << QDate(2026, 3, 11) << QTime(0, 0) << true;
    }
    void isAfterComparesDateAndTimeWithNow()
    {
        QFETCH(QDate, data);
        QFETCH(QTime, hora);
        QFETCH(bool, depois);
        // The now is passed in as a LocalStamp, so the expected results hold on any day the test
        // runs.
        QCOMPARE(isAfter(data, hora, LocalStamp{QDate(2026, 3, 10), QTime(10, 0)}), depois);
    }
};
ORV_TEST(TestFormats)
#include "tst_formats.moc"

/*
 * Table-driven Qt tests of the formatter Ret and its companions RetCampo and RetInalterado. Each
 * slot pairs a _data method that adds rows with a method that QFETCHes one row and checks it, and
 * QtTest runs that method once per row. The rows cover each type code: text cut and cleaned,
 * digits filled with zeros, amounts rounded to two places with a point, quantities to three or
 * one, three date forms, and codes outside the list. Further slots check that a field read from a
 * dataset formats like its text, which inputs come back unchanged, and that amounts or dates that
 * cannot be parsed throw EConvertError with a fixed message.
 */
#include "common/TestRegistry.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QTest>

class TestRet : public QObject {
    Q_OBJECT
private slots:
    void eachTypeCodeFormatsAsTheCourtReadsIt_data()
    {
        // Each value streamed into newRow lands in these columns in the order they are added, so
        // the four values of every row below must follow this order.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("expected");

        // S cuts to the width first and trims after: '  Ab c  ' cut to 4 is '  Ab', trimmed 'Ab'.
        // Blanks dropped at the ends are not refilled.
        QTest::newRow("S cut then trimmed") << "S" << "  Ab c  " << 4 << "Ab";
        QTest::newRow("S never padded") << "S" << "abc" << 6 << "abc";
        // CR LF pairs, lone LF and lone CR are each dropped.
        QTest::newRow("S CR LF removed") << "S" << "ab\r\ncd" << 10 << "abcd";
        QTest::newRow("S lone LF removed") << "S" << "ab\ncd" << 10 << "abcd";
        QTest::newRow("S lone CR removed") << "S" << "ab\rcd" << 10 << "abcd";
        // The line break is removed before the width is applied: 'a\nbcdef' becomes 'abcdef', then
        // is cut to 4.
        QTest::newRow("S LF not counted in width") << "S" << "a\nbcdef" << 4 << "abcd";
        QTest::newRow("S quote kept") << "S" << "D'ÁGUA" << 10 << "D'ÁGUA";

        // N removes point and comma, then fills with zeros on the left up to the width.
        QTest::newRow("N filled") << "N" << "42" << 5 << "00042";
        QTest::newRow("N point and comma removed") << "N" << "1.234,5" << 4 << "12345";
        // Text wider than the field comes out whole, as '1.234,5' giving five digits for a width
        // of 4 also shows.
        QTest::newRow("N never cut") << "N" << "123456" << 3 << "123456";
        // NDIR puts its zeros on the right.
        QTest::newRow("NDIR zeros at the end") << "NDIR" << "7" << 3 << "700";
        // The blanks on the zeros' side count once the first zero is there.
        QTest::newRow("N blank in front") << "N" << " 12" << 4 << "0 12";
        // A blank on the side away from the zeros is not counted: '12 ' counts two wide, so it
        // takes two zeros, keeps its blank and gives five characters for a width of 4.
        QTest::newRow("N blank behind") << "N" << "12 " << 4 << "0012 ";
        // Here the zeros are on the right, so the leading blank is not counted and the trailing
        // one is: ' 7 ' counts two wide and takes one zero.
        QTest::newRow("NDIR blanks around") << "NDIR" << " 7 " << 3 << " 7 0";
        // With no digit, every blank lies behind the zeros, so none counts and the full two zeros
        // are added.
        QTest::newRow("N blanks alone") << "N" << "   " << 2 << "00   ";

        // V reads a comma decimal and writes two places with a point. The point counts in the
        // width: '12.50' is five wide, so three zeros are added.
        QTest::newRow("V filled") << "V" << "12,5" << 8 << "00012.50";
        // -3.456 rounds to -3.46. The zeros go after the sign, and the sign counts in the width of
        // 8.
        QTest::newRow("V negative rounded") << "V" << "-3,456" << 8 << "-0003.46";
        QTest::newRow("V longer than width") << "V" << "1234,5" << 6 << "1234.50";
        // 2.675 is exactly halfway and rounds up to 2.68, which binary double arithmetic would not
        // give, because it holds 2.675 as slightly less.
        QTest::newRow("V half up exactly") << "V" << "2,675" << 4 << "2.68";
        QTest::newRow("V negative half away") << "V" << "-2,675" << 6 << "-02.68";
        // Rounding to four places first gives 2.6750, then 2.68. A single rounding of 2.67495 to
        // two places would give 2.67.
        QTest::newRow("V four places first") << "V" << "2,67495" << 4 << "2.68";
        // '-5.00' is already five wide, past the width of 4, so no zero is added.
        QTest::newRow("V negative filling the width") << "V" << "-5" << 4 << "-5.00";
        QTest::newRow("V negative zero units filling") << "V" << "-0,24" << 4 << "-0.24";
        QTest::newRow("V blanks around") << "V" << " 12,5 " << 8 << "00012.50";
        // Seventeen significant digits, more than a double holds exactly, so the amount must
        // survive unrounded.
        QTest::newRow("V beyond double") << "V" << "900719925474099,37" << 18 << "900719925474099.37";
        QTest::newRow("V zero") << "V" << "0" << 4 << "0.00";

        // Q writes three places: '2.000' is five wide and takes one zero for a width of 6.
        QTest::newRow("Q filled") << "Q" << "2" << 6 << "02.000";
        QTest::newRow("Q negative") << "Q" << "-2" << 6 << "-2.000";
        QTest::newRow("Q negative filling the width") << "Q" << "-12,3456" << 6 << "-12.346";
        // Q_1 writes one place: 0.24 becomes 0.2, then is filled to 4.
        QTest::newRow("Q_1 filled") << "Q_1" << "0,24" << 4 << "00.2";
        QTest::newRow("Q_1 negative filling the width") << "Q_1" << "-12,34" << 4 << "-12.3";

        // D accepts day/month/year, fills day and month to two digits, and ignores the width.
        QTest::newRow("D") << "D" << "05/03/2021" << 0 << "05/03/2021";
        QTest::newRow("D short form") << "D" << "5/3/2021" << 10 << "05/03/2021";
        QTest::newRow("DTRACO") << "DTRACO" << "05/03/2021" << 0 << "2021-03-05";
        // A blank DTRACO gives empty text, while an empty D raises an error in the last slot.
        QTest::newRow("DTRACO blank") << "DTRACO" << "  " << 10 << "";
        QTest::newRow("DSBarra") << "DSBarra" << "05/03/2021" << 0 << "05032021";

        // The point, dash and slash are removed, and the digits are filled with zeros like N.
        QTest::newRow("CPFSemPontos") << "CPFSemPontos" << "123.456.789-09" << 11 << "12345678909";
        QTest::newRow("CPFSemPontos filled") << "CPFSemPontos" << "1.234" << 6 << "001234";
        QTest::newRow("CPFSemPontos CNPJ") << "CPFSemPontos" << "11.222.333/0001-81" << 14 << "11222333000181";

        QTest::newRow("other code shorter") << "7" << "123" << 7 << "123";
        // A code outside the list trims only trailing blanks and cuts to the width: '   ab'
        // becomes '   a'. Yet 'abcdef' keeps all six characters for a width of 3.
        QTest::newRow("other code blanks cut") << "7" << "   ab   " << 4 << "   a";
        QTest::newRow("other code longer") << "7" << "abcdef" << 3 << "abcdef";
        // A lowercase 's' is not S, so it falls into the other-code case.
        QTest::newRow("codes are case-sensitive") << "s" << "abc" << 2 << "abc";
        QTest::newRow("other code keeps lone LF") << "7" << "a\nb" << 3 << "a\nb";
    }
    void eachTypeCodeFormatsAsTheCourtReadsIt()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, tamanho);
        QFETCH(QString, expected);
        QCOMPARE(Ret(tipo, valor, tamanho), expected);
    }

    // A field's value as read (an amount, an integer, a date) gives the same
    // text as its AsString would, though it is not read back from text.
    void fieldValueFormatsAsItsText_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("tipoCampo");
        // escala is the third argument to FieldDefs.Add: the scale of decimal fields, and 20 for
        // the string fields.
        QTest::addColumn<int>("escala");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("expected");

        // dec builds an exact Decimal from a count of units and a scale: dec(1250, 2) is 12.50.
        const auto dec = [](qint64 unidades, int escala) { return QVariant::fromValue(Decimal(unidades, escala)); };
        QTest::newRow("V zeros at the end") << "V" << int(ftBCD) << 2 << dec(1250, 2) << 8 << "00012.50";
        // 2.674950 rounds to four places as 2.6750, then to two places as 2.68, as in the text row
        // above.
        QTest::newRow("V six places, four first") << "V" << int(ftBCD) << 6 << dec(2674950, 6) << 4 << "2.68";
        // -0.001 rounds to zero but keeps its minus sign.
        QTest::newRow("V negative rounded to zero") << "V" << int(ftBCD) << 3 << dec(-1, 3) << 6 << "-00.00";
        QTest::newRow("V negative filling the width") << "V" << int(ftBCD) << 2 << dec(-123450, 2) << 6 << "-1234.50";
        QTest::newRow("V zero") << "V" << int(ftBCD) << 2 << dec(0, 2) << 4 << "0.00";
        QTest::newRow("V four places") << "V" << int(ftCurrency) << 4 << dec(55, 1) << 7 << "0005.50";
        // Eighteen digits at scale 2. The result is 19 wide for a width of 16 and is not cut.
        QTest::newRow("V largest amount") << "V" << int(ftBCD) << 2 << dec(999999999999999999, 2) << 16
                                          << "9999999999999999.99";
        QTest::newRow("Q whole") << "Q" << int(ftBCD) << 0 << dec(2, 0) << 6 << "02.000";
        // -0.25 to one place rounds away from zero to -0.3, then is filled to 5.
        QTest::newRow("Q_1 half away") << "Q_1" << int(ftBCD) << 2 << dec(-25, 2) << 5 << "-00.3";
        QTest::newRow("N integer") << "N" << int(ftInteger) << 0 << QVariant(42) << 5 << "00042";
        // For N the minus is treated as a digit, so the zeros go in front of it.
        QTest::newRow("N negative integer") << "N" << int(ftInteger) << 0 << QVariant(-5) << 4 << "00-5";
        QTest::newRow("N integer never cut") << "N" << int(ftInteger) << 0 << QVariant(123456) << 3 << "123456";
        QTest::newRow("NDIR integer") << "NDIR" << int(ftInteger) << 0 << QVariant(7) << 3 << "700";
        // 1234.50 gives the digits 12345, without its trailing zero, filled to 8.
        QTest::newRow("N amount as digits") << "N" << int(ftBCD) << 2 << dec(123450, 2) << 8 << "00012345";
        QTest::newRow("DTRACO") << "DTRACO" << int(ftDate) << 0 << QVariant(QDate(2021, 3, 5)) << 0 << "2021-03-05";
        // A null date gives empty text for DTRACO.
        QTest::newRow("DTRACO no date") << "DTRACO" << int(ftDate) << 0 << QVariant() << 0 << "";
        QTest::newRow("D") << "D" << int(ftDate) << 0 << QVariant(QDate(2021, 3, 5)) << 0 << "05/03/2021";
        QTest::newRow("DSBarra") << "DSBarra" << int(ftDate) << 0 << QVariant(QDate(2021, 3, 5)) << 0 << "05032021";
        QTest::newRow("S text") << "S" << int(ftString) << 20 << QVariant("  Ab c  ") << 4 << "Ab";
        // The bar becomes a blank and CR LF is dropped, giving 'A bc' within the width of 5.
        QTest::newRow("S text cleaned") << "S" << int(ftString) << 20 << QVariant("A|b\r\nc") << 5 << "A bc";
        QTest::newRow("S text fitting") << "S" << int(ftString) << 20 << QVariant("Rua A") << 5 << "Rua A";
        QTest::newRow("N text of digits") << "N" << int(ftString) << 20 << QVariant("1.234,5") << 7 << "0012345";
        QTest::newRow("CPFSemPontos text") << "CPFSemPontos" << int(ftString) << 20 << QVariant("529.982.247-25") << 11
                                           << "52998224725";
        QTest::newRow("D text date") << "D" << int(ftString) << 20 << QVariant("5/3/2021") << 0 << "05/03/2021";
        QTest::newRow("7 text") << "7" << int(ftString) << 20 << QVariant(" a b ") << 3 << " a b ";
    }
    void fieldValueFormatsAsItsText()
    {
        QFETCH(QString, tipo);
        QFETCH(int, tipoCampo);
        QFETCH(int, escala);
        QFETCH(QVariant, valor);
        QFETCH(int, tamanho);
        QFETCH(QString, expected);
        // A one-field dataset holding one record. The field must be defined before CreateDataSet
        // and the record appended after it.
        TClientDataSet ds;
        ds.FieldDefs.Add(QStringLiteral("X"), TFieldType(tipoCampo), escala);
        ds.CreateDataSet();
        ds.AppendRecord({valor});
        const TField &f = *ds.FieldByName(QStringLiteral("X"));
        // Both ways must agree: formatting the field's text, and RetCampo formatting the field's
        // typed value.
        QCOMPARE(Ret(tipo, f.AsString(), tamanho), expected);
        QCOMPARE(RetCampo(tipo, f, tamanho), expected);
    }

    // A value the formatter gives back as it is can be written as it is;
    // any other must be formatted.
    void unchangedValueIsToldApart_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("inalterado");

        // N is never cut, so an input at or past its width is returned as it is.
        QTest::newRow("N as wide as its field") << "N" << "07" << 2 << true;
        QTest::newRow("N wider than its field") << "N" << "2026" << 2 << true;
        QTest::newRow("N to fill") << "N" << "7" << 2 << false;
        // The trailing blank is not counted, so '7' is one wide and would be filled.
        QTest::newRow("N blank counted out") << "N" << "7 " << 2 << false;
        QTest::newRow("N with a point") << "N" << "1.23" << 2 << false;
        QTest::newRow("N with a comma") << "N" << "1,23" << 2 << false;
        QTest::newRow("NDIR to fill") << "NDIR" << "7" << 3 << false;
        // An empty value with width 0 needs no filling.
        QTest::newRow("N empty of no width") << "N" << "" << 0 << true;
        QTest::newRow("S that fits") << "S" << "ABC" << 3 << true;
        QTest::newRow("S to cut") << "S" << "ABCD" << 3 << false;
        // Trimming would change it.
        QTest::newRow("S with blanks around") << "S" << " AB" << 3 << false;
        QTest::newRow("S with a bar") << "S" << "A|B" << 3 << false;
        QTest::newRow("S with a line feed") << "S" << "A\nB" << 3 << false;
        QTest::newRow("S empty") << "S" << "" << 3 << true;
        QTest::newRow("V never") << "V" << "1.00" << 4 << false;
        QTest::newRow("D never") << "D" << "05/03/2021" << 10 << false;
    }
    void unchangedValueIsToldApart()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, tamanho);
        QFETCH(bool, inalterado);
        QCOMPARE(RetInalterado(tipo, valor, tamanho), inalterado);
        // When RetInalterado says true, Ret must return the input exactly; otherwise Ret must
        // change it. V and D are skipped because their rows report false whatever Ret returns.
        if (inalterado)
            QCOMPARE(Ret(tipo, valor, tamanho), valor);
        else if (tipo != QLatin1String("V") && tipo != QLatin1String("D"))
            QVERIFY(Ret(tipo, valor, tamanho) != valor);
    }

    void unconvertibleValueRaisesAConversionError_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("message");
        QTest::newRow("V empty") << "V" << "" << "'' não é um valor de ponto flutuante válido";
        QTest::newRow("V text") << "V" << "x" << "'x' não é um valor de ponto flutuante válido";
        // Unlike N, V does not strip a thousands point and rejects the text.
        QTest::newRow("V thousands point") << "V" << "1.234,5" << "'1.234,5' não é um valor de ponto flutuante válido";
        QTest::newRow("Q text") << "Q" << "1,2,3" << "'1,2,3' não é um valor de ponto flutuante válido";
        QTest::newRow("Q_1 empty") << "Q_1" << "" << "'' não é um valor de ponto flutuante válido";
        QTest::newRow("D empty") << "D" << "" << "'' não é uma data válida";
        QTest::newRow("D text") << "D" << "x" << "'x' não é uma data válida";
        QTest::newRow("D no such day") << "D" << "31/02/2021" << "'31/02/2021' não é uma data válida";
        QTest::newRow("DSBarra empty") << "DSBarra" << "" << "'' não é uma data válida";
        // DTRACO must be given day/month/year input even though it writes year-month-day.
        QTest::newRow("DTRACO invalid") << "DTRACO" << "2021-03-05" << "'2021-03-05' não é uma data válida";
    }
    void unconvertibleValueRaisesAConversionError()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, message);
        try {
            // Any width serves here; the error comes from parsing.
            const QString r = Ret(tipo, valor, 8);
            QFAIL(qPrintable(QStringLiteral("no error, gave \"%1\"").arg(r)));
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), message);
        }
    }
};
ORV_TEST(TestRet)

#include "tst_ret.moc"

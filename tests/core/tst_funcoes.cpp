/*
 * Tests free utility functions and the CPF/CNPJ check components. The areas covered are document
 * check digits, a month's last day, text cleaners, blank and zero-date tests, leap years,
 * rounding, the build number, LIKE search conditions, an asset category lookup and a flag read
 * from a database view. Most cases are data-driven, each row naming an input and every expected
 * answer; the text cleaners travel as std::function values in a column. The database cases build a
 * fresh fixture database on each call through freshDrav, optionally with extra SQL, so each row
 * sees only its own data.
 */
#include "common/TestRegistry.h"
#include "components/EvCheck.h"
#include "core/Funcoes.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

using TextFn = std::function<QString(const QString &)>;
// Registers TextFn with the meta-type system, so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(TextFn)

class TestFuncoes : public QObject {
    Q_OBJECT
private slots:
    // The utilities' checks and the components' share the arithmetic and
    // keep their own input rules: the utilities pass over any character and
    // ignore digits after the number, the components allow only digits and
    // ". / - _ ", take a text without digits as valid and refuse a number
    // of one repeated digit.
    void cpfAndCnpjCheckDigits_data()
    {
        // For the same text, the columns hold the answers of cpf, cgc and the two components'
        // IsValid.
        QTest::addColumn<QString>("num");
        QTest::addColumn<bool>("isCpf");
        QTest::addColumn<bool>("isCgc");
        QTest::addColumn<bool>("evCpf");
        QTest::addColumn<bool>("evCnpj");
        // Under the standard weighted modulus-11 rule, 111444777 with weights 10 to 2 sums to 162,
        // remainder 8, so 11 − 8 = 3. With the 3 added and weights 11 to 2, the sum is 204,
        // remainder 6, so 5: check digits 35.
        QTest::newRow("cpf valid") << "111.444.777-35" << true << false << true << false;
        QTest::newRow("cpf digits only") << "11144477735" << true << false << true << false;
        QTest::newRow("cpf blanks around") << "  111.444.777-35 " << true << false << true << false;
        QTest::newRow("cpf second digit wrong") << "111.444.777-36" << false << false << false << false;
        QTest::newRow("cpf first digit wrong") << "111.444.777-45" << false << false << false << false;
        // 123456789 sums to 210, remainder 1, so 11 − 1 = 10, which becomes check digit 0.
        QTest::newRow("cpf check digit from 10") << "123.456.789-09" << true << false << true << false;
        // 987654321 sums to 330, remainder 0, so 11, which also becomes 0.
        QTest::newRow("cpf check digits from 11") << "987.654.321-00" << true << false << true << false;
        // cpf reads only the first eleven digits, so the trailing 9 is ignored; the component
        // refuses the extra digit.
        QTest::newRow("cpf digits after the 11th") << "111444777359" << true << false << false << false;
        QTest::newRow("cpf of 10 digits") << "111.444.777-3" << false << false << false << false;
        QTest::newRow("cpf half-typed mask") << "111.444.777-3_" << false << false << false << false;
        QTest::newRow("cpf with a letter") << "111.444.777-35a" << true << false << false << false;
        QTest::newRow("cpf with a comma") << "111,444,777-35" << true << false << false << false;
        QTest::newRow("cpf with a tab") << "111444777\t35" << true << false << false << false;
        // The component allows a blank among the digits, while the comma and tab above fall
        // outside its allowed characters.
        QTest::newRow("cpf blank between the digits") << "1114447773 5" << true << false << true << false;
        QTest::newRow("cpf all ones") << "111.111.111-11" << true << false << false << false;
        QTest::newRow("cpf all nines") << "99999999999" << true << false << false << false;
        QTest::newRow("too short") << "1234" << false << false << false << false;
        // With no digits the components report valid and the utilities invalid.
        QTest::newRow("empty") << "" << false << false << true << true;
        QTest::newRow("blanks") << "   " << false << false << true << true;
        QTest::newRow("mask literals only") << "__.___.___/____-__" << false << false << true << true;
        QTest::newRow("cnpj valid") << "11.222.333/0001-81" << false << true << false << true;
        QTest::newRow("cnpj digits only") << "11222333000181" << false << true << false << true;
        QTest::newRow("cnpj blank before the last digit") << "1122233300018 1" << false << true << false << true;
        QTest::newRow("cnpj wrong digit") << "11.222.333/0001-82" << false << false << false << false;
        QTest::newRow("cnpj first digit wrong") << "11.222.333/0001-71" << false << false << false << false;
        QTest::newRow("cnpj too short") << "11.222.333/0001-8" << false << false << false << false;
        QTest::newRow("cnpj of 15 digits") << "11.222.333/0001-810" << false << true << false << false;
        QTest::newRow("cnpj with a letter") << "11.222.333/0001-8X1" << false << true << false << false;
        // Fourteen zeros pass both utilities: cpf checks the first eleven, and a zero sum gives
        // remainder 0, so 11, so check digit 0, for cgc too. The components refuse the repeated
        // digit.
        QTest::newRow("cnpj all zeros") << "00000000000000" << true << true << false << false;
        // Fourteen ones pass cpf on their first eleven but fail the CNPJ arithmetic.
        QTest::newRow("cnpj all ones") << "11111111111111" << true << false << false << false;
        QTest::newRow("cnpj accented letter") << QString::fromUtf8("11.222.333/0001-81\u00e9") << false << true
                                              << false << false;
    }
    void cpfAndCnpjCheckDigits()
    {
        QFETCH(QString, num);
        QFETCH(bool, isCpf);
        QFETCH(bool, isCgc);
        QFETCH(bool, evCpf);
        QFETCH(bool, evCnpj);
        QCOMPARE(cpf(num), isCpf);
        QCOMPARE(cgc(num), isCgc);
        QCOMPARE(TEvCheckCPF().IsValid(num), evCpf);
        QCOMPARE(TEvCheckCNPJ().IsValid(num), evCnpj);
    }

    // Each one-digit CPF passes the arithmetic; the component refuses it
    // for the repeated digit alone.
    void everyRepeatedDigitCpfPassesTheArithmeticButIsRefused()
    {
        // Each number is eleven copies of one digit, the length cpf reads.
        for (char c = '0'; c <= '9'; ++c) {
            const QString num(11, QLatin1Char(c));
            QVERIFY2(cpf(num), qPrintable(num));
            QVERIFY2(!TEvCheckCPF().IsValid(num), qPrintable(num));
        }
    }

    // The stored number's flag follows the number; assigning Valid only
    // recomputes it.
    void validFollowsTheStoredNumber()
    {
        TEvCheckCPF c;
        // A new component reports invalid until something recomputes the flag. setValid ignores
        // its argument and recomputes from the stored text, which is empty and therefore valid.
        QVERIFY(!c.Valid());
        c.setValid(false);
        QVERIFY(c.Valid());  // empty is valid
        c.setCPF(QStringLiteral("111.444.777-36"));
        QVERIFY(!c.Valid());
        c.setValid(true);
        QVERIFY(!c.Valid());
        TEvCheckCNPJ j;
        j.setCNPJ(QStringLiteral("11.222.333/0001-81"));
        QVERIFY(j.Valid());
        QCOMPARE(j.CNPJ(), QStringLiteral("11.222.333/0001-81"));
    }

    // PegaDia takes month and year as text, with or without a leading zero, and answers the last
    // day as text; months 0 and 13 give an empty string.
    void pegaDiaGivesTheMonthsLastDay_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("expected");
        QTest::newRow("february leap") << "2" << "2024" << "29";
        // 1900 divides by 100 but not 400, so February has 28 days; 2000 divides by 400, so 29.
        QTest::newRow("february 1900") << "02" << "1900" << "28";
        QTest::newRow("february 2000") << "02" << "2000" << "29";
        QTest::newRow("february common") << "2" << "2023" << "28";
        QTest::newRow("january one digit") << "1" << "2023" << "31";
        QTest::newRow("january two digits") << "01" << "2023" << "31";
        QTest::newRow("april") << "4" << "2023" << "30";
        QTest::newRow("december") << "12" << "2023" << "31";
        QTest::newRow("month 13") << "13" << "2023" << "";
        QTest::newRow("month 0") << "0" << "2023" << "";
    }
    void pegaDiaGivesTheMonthsLastDay()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, expected);
        QCOMPARE(PegaDia(mes, ano), expected);
    }

    void pegaDiaRejectsNonNumbers_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("message");
        QTest::newRow("month") << "fev" << "2024" << "'fev' não é um valor inteiro válido";
        QTest::newRow("year") << "01" << "" << "'' não é um valor inteiro válido";
    }
    // Text that is not an integer throws EConvertError, whose message quotes the text, even when
    // it is empty.
    void pegaDiaRejectsNonNumbers()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, message);
        try {
            PegaDia(mes, ano);
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void eachTextCleanerRemovesWhatItsNameSays_data()
    {
        QTest::addColumn<TextFn>("fn");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Wrapping each cleaner as a TextFn lets one test body serve all six.
        const TextFn sem = SemAcentos, tira = TIRA_ACENTO, car = TIRACARACTER, enter = TiraEnter,
                     traco = DEVOLVECOMTRACO, num = peganumero;
        // SemAcentos turns & into E and the ordinal signs into letters, and replaces quotes with
        // blanks; ñ and è come through unchanged.
        QTest::newRow("SemAcentos symbols") << sem << "P&D nº 5" << "PED no 5";
        QTest::newRow("SemAcentos quotes") << sem << "d'água \"x\" `y´" << "d agua  x   y ";
        QTest::newRow("SemAcentos capitals") << sem << "AÇÃO ÉPICA Ü ª°" << "ACAO EPICA U ao";
        QTest::newRow("SemAcentos keeps the rest") << sem << "ñ è 1/2" << "ñ è 1/2";
        // TIRA_ACENTO strips accents from letters of both cases and leaves quotes and symbols as
        // they are.
        QTest::newRow("TIRA_ACENTO") << tira << "Ação João ÿÝ ñÑ Ö" << "Acao Joao yY nN O";
        QTest::newRow("TIRA_ACENTO keeps symbols") << tira << "d'água & º" << "d'agua & º";
        // TIRACARACTER trims, uppercases, strips accents and removes quotes, hyphens, slashes,
        // backslashes and carriage returns; the two blanks left around the removed hyphen collapse
        // to one.
        QTest::newRow("TIRACARACTER") << car << "  d'água - sul/norte  " << "DAGUA SULNORTE";
        // Double blanks are replaced in a single pass, so four blanks become two, not one.
        QTest::newRow("TIRACARACTER one pass of blanks") << car << "a    b" << "A  B";
        QTest::newRow("TIRACARACTER quotes and backslash") << car << "\"são\\paulo\"\r" << "SAOPAULO";
        QTest::newRow("TiraEnter") << enter << "a\r\nb\nc\rd" << "abcd";
        QTest::newRow("DEVOLVECOMTRACO") << traco << "CONTA CORRENTE 1" << "CONTA_CORRENTE_1";
        QTest::newRow("peganumero") << num << "11.222.333/0001-81" << "11222333000181";
        QTest::newRow("peganumero no digits") << num << "abc" << "";
    }
    void eachTextCleanerRemovesWhatItsNameSays()
    {
        QFETCH(TextFn, fn);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(fn(input), expected);
    }

    void blankEmptyAndZeroDateAreTold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isCarac");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("dataVazia");
        // IsCarac counts letters and blanks but not digits, dots, slashes or a tab. Empty holds
        // for empty or all-blank text but not for a tab.
        QTest::newRow("digits and letter") << "12A" << true << false << false;
        QTest::newRow("letter first") << "A12" << true << false << false;
        QTest::newRow("digits") << "123" << false << false << false;
        QTest::newRow("empty text") << "" << false << true << true;
        QTest::newRow("three blanks") << "   " << true << true << true;
        QTest::newRow("blank and letter") << " x" << true << false << false;
        QTest::newRow("accented letter only") << "ã" << true << false << false;
        // DATAVAZIA treats as empty a blank date mask, the zero date with either separator and
        // surrounding blanks, eight zeros, a tab, and empty or blank text.
        QTest::newRow("empty date mask") << "  /  /    " << true << false << true;
        QTest::newRow("zero date") << " 30/12/1899 " << true << false << true;
        QTest::newRow("zero date dotted") << "30.12.1899" << false << false << true;
        QTest::newRow("zeros") << "00000000" << false << false << true;
        QTest::newRow("a date") << "01/01/2000" << false << false << false;
        QTest::newRow("tab is not a blank") << "\t" << false << false << true;
    }
    void blankEmptyAndZeroDateAreTold()
    {
        QFETCH(QString, text);
        QFETCH(bool, isCarac);
        QFETCH(bool, empty);
        QFETCH(bool, dataVazia);
        QCOMPARE(IsCarac(text), isCarac);
        QCOMPARE(Empty(text), empty);
        QCOMPARE(DATAVAZIA(text), dataVazia);
    }

    void leapYearsFollowTheGregorianRule_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("2024") << 2024 << true;
        QTest::newRow("2023") << 2023 << false;
        QTest::newRow("1900") << 1900 << false;
        QTest::newRow("2000") << 2000 << true;
    }
    void leapYearsFollowTheGregorianRule()
    {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(AnoBiSexto(year), leap);
    }

    void arredondaRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<double>("expected");
        // Half a unit in the last place rounds away from zero, for negative values too.
        QTest::newRow("half up") << 2.125 << 2 << 2.13;
        QTest::newRow("negative half away") << -2.125 << 2 << -2.13;
        QTest::newRow("minus a half") << -0.5 << 0 << -1.0;
        // 2.675 and 1.005 are stored slightly below the half in binary, yet they must round up, so
        // rounding the stored binary value as it is would fail these rows.
        QTest::newRow("binary 2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("binary 1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("below half") << 2.124999 << 2 << 2.12;
        QTest::newRow("fewer places than asked") << 1.5 << 4 << 1.5;
        QTest::newRow("large") << 123456789012.345 << 2 << 123456789012.35;
        // 0.00004 at four places is 0.4 of the last place, below the half, so it rounds to zero.
        QTest::newRow("tiny") << 0.00004 << 4 << 0.0;
    }
    void arredondaRoundsHalfAwayFromZero()
    {
        QFETCH(double, valor);
        QFETCH(int, decimal);
        QFETCH(double, expected);
        QCOMPARE(::arredonda(valor, decimal), expected);
    }

    void arredondaOfADecimalIsExact()
    {
        // The Decimal overload rounds the exact value, so -2.675 gives -2.68 with no binary error.
        // 7.1 stays 7.1 because rounding adds no trailing zeros.
        QCOMPARE(::arredonda(*Decimal::parse(QStringLiteral("-2.675")), 2), *Decimal::parse(QStringLiteral("-2.68")));
        QCOMPARE(::arredonda(*Decimal::parse(QStringLiteral("7.1")), 2).toString(), QStringLiteral("7.1"));
    }

    void arredondaRejectsNotANumber()
    {
        // NaN cannot be rounded and is reported as a conversion error.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ::arredonda(std::nan(""), 2));
    }

    void buildInfoHasFourNumbers()
    {
        // The build info must be exactly four dot-separated numbers, with nothing around them.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetBuildInfo()).hasMatch());
    }

    void searchTextBecomesLikeConditionsWithQuotesDoubled_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("expected");
        // The first part becomes a prefix match and each later part a contains match, all
        // uppercased. Each condition starts with a blank, and they are joined by AND.
        QTest::newRow("one part") << "jo" << " (Upper(NOME) like 'JO%')";
        QTest::newRow("two parts")
            << "jo;si" << " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SI%')";
        QTest::newRow("three parts, inner blanks trimmed")
            << " jo ; da ;si" << " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%DA%') AND  (Upper(NOME) like '%SI%')";
        // Blanks are trimmed from every part but the last, so the blank before si stays inside its
        // pattern.
        QTest::newRow("last part kept as typed") << "jo; si" << " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '% SI%')";
        // Single quotes are doubled, so the text stays inside the SQL literal.
        QTest::newRow("quote doubled") << "d'água" << " (Upper(NOME) like 'D''ÁGUA%')";
        QTest::newRow("quote in a later part")
            << "x;o'neil" << " (Upper(NOME) like 'X%') AND  (Upper(NOME) like '%O''NEIL%')";
    }
    void searchTextBecomesLikeConditionsWithQuotesDoubled()
    {
        QFETCH(QString, valor);
        QFETCH(QString, expected);
        QCOMPARE(PESQUISA(QStringLiteral("NOME"), valor), expected);
    }

    // The condition runs on the database: a quote in the search no longer
    // breaks the statement, and accented letters match in either case.
    void pesquisaRunsOnTheDatabase_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("found");
        // Upper(NOME) uppercases the lowercase row, accent included, so both rows match the
        // uppercased prefix; ORDER BY fixes their order.
        QTest::newRow("quote") << "d'água" << QStringList{QStringLiteral("D'ÁGUA LIMPA"), QStringLiteral("d'água")};
        // MARIA SILVA JOSE contains both parts but fails, because the first part must start the
        // name.
        QTest::newRow("two parts") << "jo;silva" << QStringList{QStringLiteral("JOSE DA SILVA")};
        // A lone trailing quote, once doubled, runs without a syntax error and finds nothing.
        QTest::newRow("no match") << "x'" << QStringList{};
    }
    void pesquisaRunsOnTheDatabase()
    {
        QFETCH(QString, valor);
        QFETCH(QStringList, found);
        db::Connection c(orvtest::freshDrav(QStringLiteral(
            "CREATE TABLE PESSOA_TESTE (NOME VARCHAR(40));"
            "INSERT INTO PESSOA_TESTE VALUES ('D''ÁGUA LIMPA');"
            "INSERT INTO PESSOA_TESTE VALUES ('d''água');"
            "INSERT INTO PESSOA_TESTE VALUES ('JOSE DA SILVA');"
            "INSERT INTO PESSOA_TESTE VALUES ('MARIA SILVA JOSE');")));
        // PESQUISA's leading blank separates WHERE from the first condition.
        const db::ResultTable t = db::selectAll(
            c, QStringLiteral("SELECT NOME FROM PESSOA_TESTE WHERE") + PESQUISA(QStringLiteral("NOME"), valor)
                   + QStringLiteral(" ORDER BY NOME"));
        QStringList names;
        for (const auto &row : t.rows)
            names << row[0].toString();
        QCOMPARE(names, found);
    }

    void assetCategoryFromAccountAndDetailType_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("expected");
        // The category comes from the account and the detail type. On some accounts, a given type
        // selects its own category; elsewhere the account's category applies.
        QTest::newRow("first of the table") << "1231105050000000000" << 1 << "1";
        QTest::newRow("634 special") << "1231101190000000000" << 634 << "37";
        QTest::newRow("same account other type") << "1231101190000000000" << 635 << "11";
        QTest::newRow("636 special") << "1231199990000000000" << 636 << "39";
        // On this account, 636 brings no special category; the account's usual one is returned.
        QTest::newRow("636 on another account") << "1231101190000000000" << 636 << "11";
        QTest::newRow("634 on another account") << "1231199990000000000" << 634 << "29";
        QTest::newRow("shared category") << "1231104990000000000" << 0 << "39";
        QTest::newRow("last of the table") << "1232104990000000000" << 0 << "50";
        // An account not in the table gives an empty string, whatever the type.
        QTest::newRow("not in the table") << "1231101110000000000" << 634 << "";
        QTest::newRow("special type, account not in the table") << "1231199990000000001" << 636 << "";
        // The account must match exactly: punctuation or a leading blank gives no category.
        QTest::newRow("punctuated account") << "1.2.3.1.1.01.19.00.00.00.00.00" << 634 << "";
        QTest::newRow("blanks around") << " 1231101190000000000" << 635 << "";
    }
    void assetCategoryFromAccountAndDetailType()
    {
        QFETCH(QString, conta);
        QFETCH(int, tipo);
        QFETCH(QString, expected);
        QCOMPARE(Retorna_TipoCategoriaBem(conta, tipo), expected);
    }

    void newAdvanceFlagIsReadFromItsView()
    {
        db::Connection standard(orvtest::freshDrav());
        // The standard fixture answers true, and inserting 'N' into ADIANTAMENTO_CONFIG makes it
        // false. Without the view, the read throws DbError instead of returning a default.
        QVERIFY(GET_NOVO_ADIANTAMENTO(standard));
        db::Connection old(orvtest::freshDrav(QStringLiteral("INSERT INTO ADIANTAMENTO_CONFIG VALUES ('N');")));
        QVERIFY(!GET_NOVO_ADIANTAMENTO(old));
        db::Connection missing(orvtest::freshDrav(QStringLiteral("DROP VIEW GETNOVOADIANTAMENTO;")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, GET_NOVO_ADIANTAMENTO(missing));
    }
};
ORV_TEST(TestFuncoes)

#include "tst_funcoes.moc"

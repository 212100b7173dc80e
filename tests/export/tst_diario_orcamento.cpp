#include "common/TestRegistry.h"
#include "fixtures/MundoDiario.h"

#include <QTest>

namespace {
using orvtest::lei;

// The budget law (4001, number 1234/2025, scope 3); decree 10's court code
// and decree 11's as an ordinance (4011, type 6) beside a code of type 3
// for the same decree; the law decree 11 cites (4020) and the law that
// opens its credit (4030); the authorising law of the budget's scope
// (4040). Decree 12 has no court code.
const QString kLeis =
    lei(4001, "DRAV_LEIATO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "'1234/2025', 'PARAMORC', 3, 'N', '2026'") +
    lei(4010, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "10, 'CADDECRETO', 3, 'N', '2026'") +
    lei(4011, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "11, 'CADDECRETO', 6, 'N', '2026'") +
    lei(4111, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "11, 'CADDECRETO', 3, 'N', '2026'") +
    lei(4020, "DRAV_LEIATO, TB, TIPO_COD, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL",
        "'1300/2026', 'CADDECRETO', 1, 21, 'N', '2026'") +
    lei(4030, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "11, 'CADDECRETO', 1, 'N', '2026'") +
    lei(4040, "ESCOPO, EXCLUIDO_VESPRA, ANOINICIAL", "'LOA', 'N', '2026'");

// Budget lines of the town hall (one of the budget, a special credit that
// reopens last year's) and of the chamber; decrees of March under the
// budget law (10) and as an ordinance (11), of January without a court
// code (12), of the last days of 2025 (13) and after the 15th of March
// (14); the justifications and the authorisations, one with a long
// justification over two lines.
const QString kAlteracoes = kLeis + QStringLiteral(
    "INSERT INTO PARAMORC (LEI) VALUES ('1234/2025');"
    "INSERT INTO TABPROJATIV (PROJATIV) VALUES (2001);"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO) VALUES (103, 1);"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO) VALUES (104, 1);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (1, 1, '02', '01', '04', '122', '0001', 2001, "
    "'3', '3', '90', '30', '00', 1, 103, 1000);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, CREDITO, REABERTURA) VALUES (2, 1, '03', '01', '10', "
    "'301', '0010', 2001, '3', '3', '90', '39', '00', 1, 104, 0, 'ES', 'S');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC) VALUES (3, 2, '01', '01', '01', '031', '0031', 2001, "
    "'3', '1', '90', '11', '00', 1, 103, 480);"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (10, '1234/2025', '2026-03-10');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DECRETOTIPO) VALUES (11, '1300/2026', '2026-03-15', 'P');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12, '1300/2026', '2026-01-10');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, '1300/2026', '2025-12-30');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (14, '1300/2026', '2026-03-20');"
    "INSERT INTO DESALD_EXCECAO_JUST (CODJUST, TIPOEXCLU, EXCLULIM) VALUES (1, 3, 'S');"
    "INSERT INTO AUTORCAM (CODIGO, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, BASE_CALCULO, JUSTIFICATIVA, TIPOEXCLU) "
    "VALUES (7, 'LOA', '1', 'ART. 5º', 10, NULL, 'LIMITE D''ÁGUA' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
    "RPAD('X', 300, 'X'), 3);"
    "INSERT INTO AUTORCAM (CODIGO, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, BASE_CALCULO, JUSTIFICATIVA, TIPOEXCLU) "
    "VALUES (8, 'LDO', '1', 'ART. 6º', 5, '2', 'SEGUNDA', NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 10, 1, 500, 1);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 10, 1, -200, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (2, 11, 7, 300, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 12, 1, 50, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 13, 1, 70, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 14, 1, 40, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (3, 10, 1, 60, NULL);");

const QStringList kCaixas = {"CkLeiCreditoAd", "CkAtoAltOrc", "CkAltOrc", "CkAutCrAd", "CkExclusaoCrAd"};

const QByteArray kJustificativa = "LIMITE D'\xc1GUA" + QByteArray(300, 'X');
}  // namespace

class TestDiarioOrcamento : public QObject {
    Q_OBJECT
private slots:
    // The budget changes of the town hall over three ranges, the decrees
    // of the days in the working year: the decree's court code of its own
    // type (an ordinance's 6), an empty code for a decree or law the
    // register lacks; the authorisations only when the first day lies in
    // January, their justification whole on one line.
    void budgetChangeLayoutsWriteTheirLinesOverTheDays_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QByteArray>("lei");
        QTest::addColumn<QByteArray>("ato");
        QTest::addColumn<QByteArray>("alteracao");
        QTest::addColumn<QByteArray>("autorizacao");
        QTest::addColumn<QByteArray>("exclusao");
        QTest::newRow("March, first half")
            << "01/03/2026" << "15/03/2026" << QByteArray("1234567|4030|1234567|3|1|0000000000300.00|\r\n")
            << QByteArray("1234567|4010|1|1|4001|0000000000500.00|\r\n"
                          "1234567|4011|3|1|4020|0000000000300.00|\r\n")
            << QByteArray("1234567|4010|1|1|1|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000500.00|7|\r\n"
                          "1234567|4010|1|1|2|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000200.00||\r\n"
                          "1234567|4011|3|1|1|03|001|10|301|0010|2001|2026|3|3|90|39|00|00|2026|104||02|0000000000300.00||\r\n")
            << QByteArray() << QByteArray();
        QTest::newRow("January")
            << "02/01/2026" << "31/01/2026" << QByteArray("1234567||1234567|1|1|0000000000050.00|\r\n")
            << QByteArray("1234567||1|1|4020|0000000000050.00|\r\n")
            << QByteArray("1234567||1|1|1|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000050.00||\r\n")
            << QByteArray("1234567|4001|1234567|1|ART. 6\xba|9|3|0000000000005.00|SEGUNDA|\r\n"
                          "1234567|4040|1234567|1|ART. 5\xba|9|3|0000000000010.00|" + kJustificativa + "|\r\n")
            << QByteArray("1234567|0007|4040|1234567|1|ART. 5\xba|03|" + kJustificativa + "|\r\n");
        QTest::newRow("across the year") << "28/12/2025" << "09/01/2026" << QByteArray() << QByteArray() << QByteArray()
                                         << QByteArray() << QByteArray();
    }
    void budgetChangeLayoutsWriteTheirLinesOverTheDays()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QByteArray, lei);
        QFETCH(QByteArray, ato);
        QFETCH(QByteArray, alteracao);
        QFETCH(QByteArray, autorizacao);
        QFETCH(QByteArray, exclusao);
        MundoDiario d(kAlteracoes);
        d.soGrupo(QString());
        for (const QString &c : kCaixas)
            d.marca(c, true);
        const FimDiario fimDiario = d.gera(ini, fim);
        QCOMPARE(d.log("ERROLOG_PLA.XML").join('\n'), QString());
        QCOMPARE(fimDiario, FimDiario::Concluida);
        QCOMPARE(d.textos(), QStringList{"Aviso: Arquivos gerados com sucesso."});
        QCOMPARE(d.lista().at(1), QStringLiteral("Módulo Planejamento=1"));
        QCOMPARE(d.conteudo("LeiCreditoAdicional.txt"), lei);
        QCOMPARE(d.conteudo("AtoAlteracaoOrcamentaria.txt"), ato);
        QCOMPARE(d.conteudo("AlteracaoOrcamentaria.txt"), alteracao);
        QCOMPARE(d.conteudo("AutorizacaoCreditoAdicional.txt"), autorizacao);
        QCOMPARE(d.conteudo("ExclusaoCreditoAdicional.txt"), exclusao);
        QVERIFY(!QFile::exists(d.saida + "FonteReceita.txt"));
    }
};
ORV_TEST(TestDiarioOrcamento)

#include "tst_diario_orcamento.moc"

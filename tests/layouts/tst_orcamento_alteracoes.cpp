/*
 * Checks the planning module's budget-change, revenue, financial-programming and guidelines-law
 * layouts against SQL fixtures built in the anonymous namespace. layoutLines is data driven: each
 * row names a layout, a fixture script and a month, and gives the expected file bytes, status and
 * log lines. v16 and linhaMeta build some of those bytes with the same formulas meta uses to fill
 * the fixture. The other tests drive MundoExportacao through whole runs: the marking of sent
 * revenue codes, a stop between rows, and the demo databases through the monthly run.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"

#include <QTest>

namespace {
// Prepended to the change, revenue and programming fixtures. The code 1234567 of entity 1 heads
// every expected line. The rows of entity 2 (RECDIS ficha 6, CRODES of EMPRESA 2) and the journal
// row of UG 2 are expected to be left out of the files.
const QString kEntidades = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');");

using orvtest::lei;

// The budget law (4001, scope 3, number 1234/2025) and a deleted one of the
// same scope; the decrees' court codes (10 and 11), the law decree 11
// cites (4020) and the law that opens its credit (4030); the authorising
// law of the budget's scope (4040).
const QString kLeis =
    lei(4001, "DRAV_LEIATO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "'1234/2025', 'PARAMORC', 3, 'N', '2026'") +
    lei(3999, "DRAV_LEIATO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "'0001/2026', 'OUTRA', 3, 'S', '2026'") +
    lei(4010, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "10, 'CADDECRETO', 3, 'N', '2026'") +
    lei(4011, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "11, 'CADDECRETO', 3, 'N', '2026'") +
    lei(4020, "DRAV_LEIATO, TB, TIPO_COD, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL",
        "'1300/2026', 'CADDECRETO', 1, 21, 'N', '2026'") +
    lei(4030, "DRAV_CODIGO, TB, TIPO_COD, EXCLUIDO_VESPRA, ANOINICIAL", "11, 'CADDECRETO', 1, 'N', '2026'") +
    lei(4040, "ESCOPO, EXCLUIDO_VESPRA, ANOINICIAL", "'LOA', 'N', '2026'");

// Budget lines: one of the budget and a special credit that reopens last
// year's; March's decrees 10 (of the budget law) and 11, 13 (whose entries
// net to zero) and April's 12; the justifications and the authorisations.
const QString kAlteracoes = kEntidades + kLeis + QStringLiteral(
    "INSERT INTO PARAMORC (LEI) VALUES ('1234/2025');"
    "INSERT INTO TABPROJATIV (PROJATIV) VALUES (2001);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DESDOBRO, VINCODIGO, DOTAC) VALUES (1, 1, '02', '01', '04', '122', '0001', '2001', '3', '3', "
    "'90', '30', '00', 103, 1000);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DESDOBRO, VINCODIGO, DOTAC, CREDITO, REABERTURA) VALUES (2, 1, '03', '01', '10', '301', "
    "'0010', '2001', '3', '3', '90', '39', '00', 104, 0, 'ES', 'S');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (10, '1234/2025', '2026-03-10');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (11, '1300/2026', '2026-03-15');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12, '1234/2025', '2026-04-01');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, '1300/2026', '2026-03-25');"
    "INSERT INTO DESALD_EXCECAO_JUST (CODJUST, TIPOEXCLU, EXCLULIM) VALUES (1, 3, 'S');"
    "INSERT INTO DESALD_EXCECAO_JUST (CODJUST, TIPOEXCLU, EXCLULIM) VALUES (2, 4, 'N');"
    "INSERT INTO AUTORCAM (CODIGO, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, BASE_CALCULO, JUSTIFICATIVA, TIPOEXCLU) "
    "VALUES (7, 'LOA', '1', 'ART. 5º', 10, NULL, 'LIMITE DE 10% D''ÁGUA', 3);"
    "INSERT INTO AUTORCAM (CODIGO, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, BASE_CALCULO, JUSTIFICATIVA, TIPOEXCLU) "
    "VALUES (8, 'LDO', '1', 'ART. 6º', 5, '2', 'SEGUNDA', NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 10, 1, 500, 1);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 10, 1, -200, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (2, 11, 7, 300, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 12, 1, 50, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 10, 1, 100, 2);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 13, 1, 40, NULL);"
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, EXCECAO_JUST) VALUES (1, 13, 1, -40, NULL);");

// Revenue codes: a synthetic code that is its own origin, an analytic code
// under it, an analytic code whose origin is an analytic code (not valid
// itself), a code of a deduction (95), a code of 9999, one sent already.
const QString kReceitas = kEntidades + QStringLiteral(
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('1112.50.0.1.00.00.00.00', 'S', '1112.50.0.1.00.00.00.00', 'IPTU', 'S');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('1713.50.0.1.01.00.00.00', 'A', '1713.50.0.1.00.00.00.00', 'SUS ATENÇÃO BÁSICA', 'S');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('1713.50.0.1.00.00.00.00', 'A', '1713.50.0.1.00.00.00.00', 'TRANSFERÊNCIAS DO SUS', 'N');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('1112.50.0.1.01.00.00.00', 'A', '1112.50.0.1.00.00.00.00', 'IPTU RESIDENCIAL', 'S');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('9517.10.0.0.00.00.00.00', 'A', '9517.10.0.0.00.00.00.00', 'FUNDEB', 'S');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO) "
    "VALUES ('9999.99.0.0.00.00.00.00', 'A', '9999.99.0.0.00.00.00.00', 'AJUSTE', 'S');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM, NOMRE, VALIDO, ENVIADO_TCE) "
    "VALUES ('1911.00.0.0.00.00.00.00', 'A', '1911.00.0.0.00.00.00.00', 'MULTAS', 'S', 'S');"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (1, '1112.50.0.1.00.00.00.00', 1, 1, 1, 'N', 48000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (2, '1713.50.0.1.01.00.00.00', 1, 103, 1, 'N', 150000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (3, '1112.50.0.1.01.00.00.00', 1, 1, 1, 'N', 2000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (4, '9517.10.0.0.00.00.00.00', 1, 104, 1, 'N', -12000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (5, '1112.50.0.1.00.00.00.00', 1, 1, 1, 'S', 777);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (6, '1112.50.0.1.00.00.00.00', 1, 1, 2, 'N', 555);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (7, '1112.50.0.1.00.00.00.00', 1, 1, 1, 'N', 0);"
    "INSERT INTO RECORC_DEDUCOES (FICHA, VALOR) VALUES (1, 9600);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (1, '2026-03-05', 500, 1);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (1, '2026-03-20', -200, 1);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (2, '2026-03-10', -1000, 2);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (1, '2026-04-01', 7, 1);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (3, '2026-03-01', 0, 1);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (2, '2026-03-11', 5, 7);");

// The financial programming law (4070); the disbursement and transfer
// schedules; the quota accounts and the journal's quota movements of
// January and March, and movements of other kinds and months.
const QString kProgramacao = kEntidades + lei(4070, "TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL",
                                               "'CAD_LEISDIVERSAS', 7, 'N', '2026'") +
                             QStringLiteral(
    "INSERT INTO CRODES (EMPRESA, VINCODIGO, VJANEIRO, VMARCO) VALUES (1, 103, 100, 50.5);"
    "INSERT INTO CRODES (EMPRESA, VINCODIGO, VJANEIRO) VALUES (1, 104, 10);"
    "INSERT INTO CRODES (EMPRESA, VINCODIGO, VJANEIRO) VALUES (2, 103, 999);"
    "INSERT INTO CROTRAN (EMPRESA, TJAN, TFEV, TDEZ) VALUES (1, 1000, 0, 500);"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('7231102000000000000', 'COTAS LIBERADAS');"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('7231103000000000000', 'COTAS BLOQUEADAS');"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI) "
    "VALUES (1, 1, '2026-01-10', '7231102000000000000', 4, 103, 300, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI) "
    "VALUES (2, 1, '2026-01-11', '7231103000000000000', 4, 104, 0, 80);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI) "
    "VALUES (3, 1, '2026-01-12', '7231102000000000000', 2, 103, 999, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI) "
    "VALUES (4, 1, '2026-03-12', '7231102000000000000', 4, 103, 20, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI) "
    "VALUES (5, 2, '2026-03-12', '7231102000000000000', 4, 103, 70, 0);");

// The guidelines law (4090) and its annexes of 2026 (goal code 6 missing,
// code 5 present but never sent) and of 2025.
QString meta(const char *ano, int cod)
{
    // Nine values in A, B, C order. For cod 3 they are 300, 30, 3.0, then 301, 31, 3.1, then 302,
    // 32, 3.2, so each year's triple differs by i and linhaMeta can recompute it.
    QStringList v;
    // i / 10.0 keeps the third value fractional; printed with 'f', 1 it has one decimal, as 3.1
    // above.
    for (int i = 0; i < 3; ++i)
        v << QString::number(cod * 100 + i) << QString::number(cod * 10 + i) << QString::number(cod + i / 10.0, 'f', 1);
    // ANO and COD are inserted quoted, as text; the nine values follow unquoted through %3.
    return QString("INSERT INTO LDO_META (ANO, COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC) "
                   "VALUES ('%1', '%2', %3);")
        .arg(ano)
        .arg(cod)
        .arg(v.join(", "));
}
// Unlike the other fixtures it does not start with kEntidades. meta("2025", 6) puts code 6 only in
// the previous year, which the 2026 run must not take up.
const QString kLdo = lei(4090, "ESCOPO, EXCLUIDO_VESPRA, ANOINICIAL", "'LDO', 'N', '2026'") +
                     QStringLiteral(
    "INSERT INTO LDO_RISCOS (ANO, TIPO, VANO1, DESC2, VANO2) VALUES ('2026', 1, 1000.5, 'DEMANDAS JUDICIAIS', 200);"
    "INSERT INTO LDO_RISCOS (ANO, TIPO, VANO1, DESC2, VANO2) VALUES ('2026', 10, -5, 'D''ÁGUA', -1);"
    "INSERT INTO LDO_RISCOS (ANO, TIPO, VANO1, DESC2, VANO2) VALUES ('2025', 1, 1, 'DO ANO ANTERIOR', 1);"
    "INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) "
    "VALUES ('2026', '3', 'ISS', 'REMISSÃO', 50, 60, 70);"
    "INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) "
    "VALUES ('2026', '1', 'IPTU SOCIAL', 'ISENÇÃO', 100, -20, 300);"
    "INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) VALUES ('2025', '2', 'X', 'Y', 1, 1, 1);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2026', '1', 10);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2026', '2', 20);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2026', '3', 30);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2026', '5', 50);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2026', '8', 80);"
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2025', '4', 40);") +
                     meta("2026", 1) + meta("2026", 2) + meta("2026", 3) + meta("2026", 4) + meta("2026", 5) +
                     meta("2026", 7) + meta("2026", 8) + meta("2025", 6);

// An amount as the "V" field of width 16 writes a non-negative value.
QByteArray v16(double x)
{
    // 50.5 prints as "50.50" and is padded on the left to "0000000000050.50". Padding a negative
    // value would put the zeros before the minus, so expected lines with negative amounts, such as
    // "-000000009600.00", are written out by hand.
    return QByteArray::number(x, 'f', 2).rightJustified(16, '0');
}

// A fiscal goal line: the head, the values of the codes present (a missing
// one written as zeros) and the six fixed fields.
QByteArray linhaMeta(int ano, int i, const QList<int> &presentes)
{
    // The head of a goal line: the entity code, the guidelines law 4090 and the year passed in,
    // such as 2027 for column B.
    QByteArray l = "1234567|4090|" + QByteArray::number(ano) + "|";
    // Code 5 is not in this list, so its fixture values never reach a line. A code absent from
    // presentes gives three zero fields, as code 6 does with semSeis.
    for (int cod : {1, 2, 3, 4, 6, 7, 8}) {
        const bool ha = presentes.contains(cod);
        l += v16(ha ? cod * 100 + i : 0) + "|" + v16(ha ? cod * 10 + i : 0) + "|" + v16(ha ? cod + i / 10.0 : 0) + "|";
    }
    // Six zero fields of three decimals close every goal line, then CRLF. For i = 1 and code 1 the
    // line carries 0000000000101.00, 0000000000011.00 and 0000000000001.10.
    return l + "0.000|0.000|0.000|0.000|0.000|0.000|\r\n";
}

// The location text that closes the expected rule 5136 log lines of MetasAnuaisLDO, after their
// last "|".
const QString kMetas = QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA METAS FISCAIS");
// The location text that closes the expected rule 5143 log lines of ExpansaoDespesaContinuada.
const QString kMargem = QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM");
}  // namespace

// QtTest runs each private slot. A slot ending in _data fills the rows, and its namesake is run
// once per row.
class TestOrcamentoAlteracoes : public QObject {
    Q_OBJECT
private slots:
    // The budget change, revenue, programming and guidelines law layouts on
    // their fixtures: the lines written by hand from the field tables, the
    // file's status and what was logged.
    void layoutLines_data()
    {
        // Each row below supplies, in this order, the layout's name, its fixture script, the
        // month, the expected file bytes, the expected status and the expected log lines.
        orvtest::colunasDoCaso();
        orvtest::colunasDoArquivo();

        // Decree 10 gets court code 4010, the law row with DRAV_CODIGO 10. Its 500 and 100 are
        // written apart, not summed, with 1 in the fifth field; -200 is written as 200 with 2.
        // Only the 500, whose justification 1 has exclusion type 3, carries 7, the authorisation
        // of that type; justification 2 gives none. Decree 13 has no court code, so that field is
        // empty and both its 40 and -40 appear. April's decree 12 is not written in March.
        QTest::newRow("AlteracaoOrcamentaria: increase and reduction apart, the budget law's justification")
            << "AlteracaoOrcamentaria" << kAlteracoes << 3
            << QByteArray("1234567|4010|1|1|1|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000500.00|7|\r\n"
                          "1234567|4010|1|1|1|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000100.00||\r\n"
                          "1234567|4010|1|1|2|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000200.00||\r\n"
                          "1234567|4011|3|1|1|03|001|10|301|0010|2001|2026|3|3|90|39|00|00|2026|104||02|0000000000300.00||\r\n"
                          "1234567||1|1|1|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000040.00||\r\n"
                          "1234567||1|1|2|02|001|04|122|0001|2001|2026|3|3|90|30|00|00|2026|103||01|0000000000040.00||\r\n")
            << 1 << QStringList();
        // Only the positive entries 500, 100, 300 and 40 are written. Decree 10's law 1234/2025 is
        // matched to 4001, not to the deleted 3999. Decrees 11 and 13 cite 1300/2026, the
        // DRAV_LEIATO of 4020.
        QTest::newRow("AtoAlteracaoOrcamentaria: the positive changes per decree, the budget law for a justified one")
            << "AtoAlteracaoOrcamentaria" << kAlteracoes << 3
            << QByteArray("1234567|4010|1|1|4001|0000000000500.00|\r\n"
                          "1234567|4010|1|1|4001|0000000000100.00|\r\n"
                          "1234567|4011|3|1|4020|0000000000300.00|\r\n"
                          "1234567||1|1|4020|0000000000040.00|\r\n")
            << 1 << QStringList();
        // Decrees 10 and 12 cite the budget law, and decree 13 nets 40 - 40 = 0. That leaves
        // decree 11's 300, under 4030 (DRAV_CODIGO 11, TIPO_COD 1) rather than 4011 (TIPO_COD 3).
        QTest::newRow("LeiCreditoAdicional: not the budget law's decrees, not an act netting to zero")
            << "LeiCreditoAdicional" << kAlteracoes << 3 << QByteArray("1234567|4030|1234567|3|1|0000000000300.00|\r\n")
            << 1 << QStringList();
        // With IE 0 on decree 11's entry the line is still written, with other values in its
        // fourth and fifth fields. The status drops to 0, and error 244 is logged naming decree
        // 11.
        QTest::newRow("LeiCreditoAdicional: a kind of resource outside the court's")
            << "LeiCreditoAdicional" << kAlteracoes + "UPDATE DESALD SET IE = 0 WHERE FICHA = 2 AND DECRETO = 11;" << 3
            << QByteArray("1234567|4030|1234567|2|0|0000000000300.00|\r\n") << 0
            << QStringList{"1|ERRO 244: Tipo do Recurso de Crédito Adicional não existe.\rTabela padrão TCE "
                           "TipoRecursoCreditoAdicional|MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº 11)"};
        // Month 1. Authorisation 8, of TIPOLEI 'LDO', finds no law of that scope in this fixture
        // and cites 4001; authorisation 7 cites 4040, of scope 'LOA'. The expected bytes are
        // Latin-1: \xba and \xc1 are the fixture's º and Á, and the doubled quote of the SQL
        // literal comes out as one.
        QTest::newRow("AutorizacaoCreditoAdicional in January: a law without a code cites the first budget law")
            << "AutorizacaoCreditoAdicional" << kAlteracoes << 1
            << QByteArray("1234567|4001|1234567|1|ART. 6\xba|9|2|0000000000005.00|SEGUNDA|\r\n"
                          "1234567|4040|1234567|1|ART. 5\xba|9|1|0000000000010.00|LIMITE DE 10% D'\xc1GUA|\r\n")
            << 1 << QStringList();
        // The same fixture in month 3 gives an empty file with status 2.
        QTest::newRow("AutorizacaoCreditoAdicional in March: nothing")
            << "AutorizacaoCreditoAdicional" << kAlteracoes << 3 << QByteArray() << 2 << QStringList();
        // Only authorisation 7 has a TIPOEXCLU. Its code is padded to 0007 and its type 3 to 03.
        QTest::newRow("ExclusaoCreditoAdicional in January: the authorisations with an exclusion type")
            << "ExclusaoCreditoAdicional" << kAlteracoes << 1
            << QByteArray("1234567|0007|4040|1234567|1|ART. 5\xba|03|LIMITE DE 10% D'\xc1GUA|\r\n") << 1 << QStringList();

        // The four IPTU forecast rows share one code and give one line. SUS ATENÇÃO BÁSICA is
        // written under its origin 1713.50.0.1.00.00.00.00, with that row's name. FUNDEB (95),
        // AJUSTE (9999) and MULTAS, already marked in ENVIADO_TCE, give no line.
        QTest::newRow("PlanoRecOrcamentaria: each court code once, the found row's origin and name")
            << "PlanoRecOrcamentaria" << kReceitas << 3
            << QByteArray("1234567|1|1|1|2|50|0|1|00|00|00|00|00|2026|IPTU|S|\r\n"
                          "1234567|1|1|1|2|50|0|1|00|00|00|00|00|2026|IPTU RESIDENCIAL|A|\r\n"
                          "1234567|1|7|1|3|50|0|1|00|00|00|00|00|2026|TRANSFER\xcaNCIAS DO SUS|A|\r\n")
            << 1 << QStringList();
        // Month 7. Fichas 1, 3 and 2 are written. Left out are ficha 4 of a 95 code, ficha 5 with
        // EXTRA 'S', ficha 6 of entity 2 and ficha 7 of zero. Ficha 1's 9600 deduction follows,
        // with 9 in place of the leading 1 and a minus sign.
        QTest::newRow("PrevisaoInicialReceita: the forecasts by court code, then the deductions under 9")
            << "PrevisaoInicialReceita" << kReceitas << 7
            << QByteArray("1234567|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|1|0000000048000.00|\r\n"
                          "1234567|1|1|1|2|50|0|1|01|00|00|00|00|2026|99|1|0000000002000.00|\r\n"
                          "1234567|1|7|1|3|50|0|1|00|00|00|00|00|2026|99|103|0000000150000.00|\r\n"
                          "1234567|9|1|1|2|50|0|1|00|00|00|00|00|2026|99|1|-000000009600.00|\r\n")
            << 1 << QStringList();
        // Ficha 1's March entries net 500 - 200 = 300, and April's 7 is left out. Ficha 2's -1000
        // goes out as 1000 of kind 02, and ficha 3's zero gives nothing. Kind 7 on ficha 2 is
        // still written, but it logs error 197 with the origin code and sets status 0.
        QTest::newRow("PrevisaoAtualizadaReceita: the month's changes without sign, a kind outside the court's")
            << "PrevisaoAtualizadaReceita" << kReceitas << 3
            << QByteArray("1234567|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|01|1|0000000000300.00|03|2026|\r\n"
                          "1234567|1|7|1|3|50|0|1|00|00|00|00|00|2026|99|02|103|0000000001000.00|03|2026|\r\n"
                          "1234567|1|7|1|3|50|0|1|00|00|00|00|00|2026|99|07|103|0000000000005.00|03|2026|\r\n")
            << 0
            << QStringList{"3|Erro 197: O código do Tipo de Atualização deve ser 1,2,3 ou 4 da tabela padrão do TCE "
                           "TipoAtualizacaoOrcamentaria.|MÓDULO CONTAS - CADASTRO DE ALTERAÇÃO DE PREVISÃO DE RECEITA \r "
                           "(RECEITA TCE Nº 1713.50.0.1.00.00.00.00 COM TIPO DE ATUALIZAÇÃO Nº 7)"};
        // Gives an empty file with status 2, on a fixture that yields lines for the other revenue
        // layouts.
        QTest::newRow("RevisaoPrevisaoInicialReceita: always empty")
            << "RevisaoPrevisaoInicialReceita" << kReceitas << 3 << QByteArray() << 2 << QStringList();

        // Kind 04 lines come from CRODES of entity 1: 100 and 10 in January, 50.5 in March. Kind
        // 01 lines come from CROTRAN, with February's 0 left out. Then come the journal's January
        // quotas: 300 debited to COTAS LIBERADAS as 05, and 80 credited to COTAS BLOQUEADAS as 06.
        // Journal row 3, of IE 2, is left out.
        QTest::newRow("ProgramacaoFinanceira in January: the two schedules, then the month's quotas")
            << "ProgramacaoFinanceira" << kProgramacao << 1
            << QByteArray("1234567|4070|04|01|2026|103|0000000000100.00|\r\n"
                          "1234567|4070|04|01|2026|104|0000000000010.00|\r\n"
                          "1234567|4070|04|03|2026|103|0000000000050.50|\r\n"
                          "1234567|4070|01|01|2026|001|0000000001000.00|\r\n"
                          "1234567|4070|01|12|2026|001|0000000000500.00|\r\n"
                          "1234567|4070|05|01|2026|103|0000000000300.00|\r\n"
                          "1234567|4070|06|01|2026|104|0000000000080.00|\r\n")
            << 1 << QStringList();
        // The schedules go out in January only. Of March's quotas, the 70 of UG 2 is left out,
        // leaving the 20.
        QTest::newRow("ProgramacaoFinanceira in March: the month's quotas alone")
            << "ProgramacaoFinanceira" << kProgramacao << 3
            << QByteArray("1234567|4070|05|03|2026|103|0000000000020.00|\r\n") << 1 << QStringList();
        // Deleting PR_LEIATO's rows empties the law field and logs error 271 with 0 in front. The
        // NULL VINCODIGO empties the source field and logs its message with 1 in front. The status
        // is 0.
        QTest::newRow("ProgramacaoFinanceira without its law or a source")
            << "ProgramacaoFinanceira"
            << kProgramacao + "DELETE FROM PR_LEIATO; UPDATE CONDIA_TCE SET VINCODIGO = NULL WHERE SEQUENCIA = 4;" << 3
            << QByteArray("1234567||05|03|2026||0000000000020.00|\r\n") << 0
            << QStringList{"0|ERRO 271: Não foi criado a lei diversa de Instrumento de Programação Financeira.|MÓDULO PPA "
                           "- CADASTRO DE LEIS DIVERSAS - CRIAR A LEI DIVERSA UTILIZANDO O ESCOPO = \"Instrumento de "
                           "Programação Financeira\"",
                           "1|CAMPO FONTE DE RECURSO DO TCE NÃO RELACIONADO AO CÓDIGO DE APLICAÇÃO DO DRAV.|MÓDULO "
                           "Orvandel - RELACIONAMENTO DE CÓDIGO DE APLICAÇÃO COM A FONTE PADRÃO DO TCE."};

        // Month 5; the 2025 row is left out. The two lines are numbered 1 and 2 in the fourth
        // field. Type 10 logs error 141, and its negatives -5 and -1 log errors 143 and 144.
        // 1000.5 is written as 0000000001000.50, and -5 as -000000000005.00.
        QTest::newRow("RiscosFiscaisLDO: numbered, no \"|\" after the last value")
            << "RiscosFiscaisLDO" << kLdo << 5
            << QByteArray("1234567|4090|01|1|2026|0000000001000.50|DEMANDAS JUDICIAIS|0000000000200.00\r\n"
                          "1234567|4090|10|2|2026|-000000000005.00|D'\xc1GUA|-000000000001.00\r\n")
            << 0
            << QStringList{"2|ERRO 141: O Tipo de Risco Fiscal não foi informado ou não existe na tabela padrão do TCE "
                           "RiscoFiscal. |MÓDULO PPA - CADASTRO DE ANEXOS (PREVIDÊNCIA D'ÁGUA)",
                           "2|ERRO 143: O valor estimado do Risco Fiscal apresenta valor negativo |MÓDULO PPA - CADASTRO "
                           "DE ANEXOS DA LDO (PREVIDÊNCIA D'ÁGUA COM VALOR -5,00)",
                           "2|ERRO 144: O valor estimado da Previdência apresenta valor negativo |MÓDULO PPA - CADASTRO "
                           "DE ANEXOS DA LDO (PREVIDÊNCIA D'ÁGUA COM VALOR -1,00)"};
        // Code 6 has no 2026 row in kLdo, and code 5 is never written by linhaMeta.
        const QList<int> semSeis = {1, 2, 3, 4, 7, 8};
        // One line per year: 2026 from columns A (i = 0), 2027 from B and 2028 from C. Code 6 is
        // written as zeros and logged, yet the status stays 1. Code 6 of 2025 is not used.
        QTest::newRow("MetasAnuaisLDO: three years, a missing goal code kept as zeros")
            << "MetasAnuaisLDO" << kLdo << 5 << linhaMeta(2026, 0, semSeis) + linhaMeta(2027, 1, semSeis) + linhaMeta(2028, 2, semSeis)
            << 1
            << QStringList{"0|REGRA 5136: Não foi informado as Metas Anuais da LDO.\rCódigo 6 sem valores em 2026: "
                           "enviado com valores zerados.|" + kMetas};
        // With no 2026 goal rows every value is zero. The status is 2, and rule 5136 is logged
        // without a code note.
        QTest::newRow("MetasAnuaisLDO: no goals for the year")
            << "MetasAnuaisLDO" << kLdo + "DELETE FROM LDO_META WHERE ANO = '2026';" << 5
            << linhaMeta(2026, 0, {}) + linhaMeta(2027, 1, {}) + linhaMeta(2028, 2, {}) << 2
            << QStringList{"0|REGRA 5136: Não foi informado as Metas Anuais da LDO.|" + kMetas};
        // For each year, code 1 comes before code 3, taking VANO1, VANO2 and VANO3 in turn; the
        // 2025 row is left out. The -20 of code 1 in 2027 is written with its sign and logs error
        // 152, so the status is 0.
        QTest::newRow("RenunciaReceitaLDO: three passes by code, each with its year's value")
            << "RenunciaReceitaLDO" << kLdo << 5
            << QByteArray("1234567|4090|2026|999|1|IPTU SOCIAL|0000000000100.00|ISEN\xc7\xc3O|\r\n"
                          "1234567|4090|2026|999|3|ISS|0000000000050.00|REMISS\xc3O|\r\n"
                          "1234567|4090|2027|999|1|IPTU SOCIAL|-000000000020.00|ISEN\xc7\xc3O|\r\n"
                          "1234567|4090|2027|999|3|ISS|0000000000060.00|REMISS\xc3O|\r\n"
                          "1234567|4090|2028|999|1|IPTU SOCIAL|0000000000300.00|ISEN\xc7\xc3O|\r\n"
                          "1234567|4090|2028|999|3|ISS|0000000000070.00|REMISS\xc3O|\r\n")
            << 0
            << QStringList{"1|ERRO 152: O valor da Renúncia apresenta valor negativo |MÓDULO PPA - CADASTRO DE ANEXOS DA "
                           "LDO (RENÚNCIA 1 COM VALOR -20,00)"};
        // One line holds codes 3, 5 and 8 (30, 50, 80), an empty field, then codes 1 and 2 (10,
        // 20). 2025's code 4 is left out.
        QTest::newRow("ExpansaoDespesaContinuada: one line without \"|\" or line end")
            << "ExpansaoDespesaContinuada" << kLdo << 5
            << QByteArray("1234567|4090|0000000000030.00|0000000000050.00|0000000000080.00||0000000000010.00|"
                          "0000000000020.00")
            << 1 << QStringList();
        // With code 5 deleted its field becomes zeros. The status stays 1, and rule 5143 is logged
        // naming code 5.
        QTest::newRow("ExpansaoDespesaContinuada: a missing code kept as zero")
            << "ExpansaoDespesaContinuada" << kLdo + "DELETE FROM LDO_MARGEM WHERE COD = '5';" << 5
            << QByteArray("1234567|4090|0000000000030.00|0000000000000.00|0000000000080.00||0000000000010.00|"
                          "0000000000020.00")
            << 1
            << QStringList{"0|REGRA 5143: Não foi declarada nenhuma Margem de Expansão das \rDespesas Obrigatórias de "
                           "Caráter Continuado.\rCódigo 5 sem valores em 2026: enviado com valores zerados.|" + kMargem};
    }
    void layoutLines()
    {
        orvtest::CasoDeLayout m;
        // The executing person's id equals entity 1's CODAUDESP and the head of every expected
        // line. That includes the LDO lines, whose fixture inserts no entity.
        m.g->TIPO_IDPESSOA = "1";
        m.g->IDPESSOA_EXECUTORA = "1234567";
        m.escreve(QStringLiteral("Planejamento"));
    }

    // Every revenue row of a code written is marked with it, also a row
    // sent under its origin's code: the next run sends nothing again.
    void revenueCodesAreSentOnce()
    {
        // Only the revenue fixture is loaded, and only PlanoRecOrcamentaria is selected before it
        // is generated.
        MundoExportacao m(kReceitas);
        m.seleciona("PlanoRecOrcamentaria");
        m.gera("PlanoRecOrcamentaria");
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // The names of the RECTAB rows marked as sent, comma-joined. MULTAS was marked in the
        // fixture, and SUS ATENÇÃO BÁSICA went out under its origin's code. FUNDEB and AJUSTE stay
        // unmarked.
        QCOMPARE(m.enviados("RECTAB", "NOMRE"),
                 QStringLiteral("IPTU,IPTU RESIDENCIAL,MULTAS,SUS ATENÇÃO BÁSICA,TRANSFERÊNCIAS DO SUS"));

        // CdsArquivos is emptied before the second run, so the file row read below belongs to that
        // run.
        m.g->CdsArquivos.EmptyDataSet();
        m.gera("PlanoRecOrcamentaria");
        // Every code written is now marked, so the second file is empty and its status is expected
        // to be 2.
        QCOMPARE(m.conteudo("PlanoRecOrcamentaria.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("PlanoRecOrcamentaria.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
    }

    // A stop between two rows leaves the change file stopped after the row
    // written, like every writer.
    void budgetChangesStopOnRequest()
    {
        MundoExportacao m(kAlteracoes);
        // The first argument of each _Aguarde call is checked, and PararProgresso is set at an
        // "INC" call. The single expected line shows the stop takes effect after the first row is
        // written.
        m.g->_Aguarde = [&m](const QString &c, const QString &, const QString &, int) {
            if (c == "INC")
                m.g->PararProgresso = true;
        };
        m.seleciona("AlteracaoOrcamentaria");
        m.gera("AlteracaoOrcamentaria");
        QCOMPARE(m.conteudo("AlteracaoOrcamentaria.txt").count("\r\n"), 1);
        QVERIFY(m.linhaArquivo("AlteracaoOrcamentaria.txt"));
        // The stopped file keeps its one line and status -1.
        QCOMPARE(m.campo("STATUS").toInt(), -1);
    }
    // The demo town hall through the monthly run, in the opening remittance
    // and in March: every budget file written, nothing found, an archive.
    void demoBudgetRunsAreClean_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("abertura");
        QTest::addColumn<QStringList>("arquivos");  // "name|status" of each file written
        // 22 files are selected in the opening remittance.
        QTest::newRow("opening remittance")
            << 1 << true
            << QStringList{"FonteReceita|1",           "ConsolidacaoLOA|1",           "Orgao|1",
                           "Unidade|1",                "ProgramaLOA|1",               "AtualizacaoPrevisaoDespesa|1",
                           "AlteracaoOrcamentaria|1",  "AtoAlteracaoOrcamentaria|1",  "PlanoDespOrcamentaria|1",
                           "PrevisaoAtualizadaReceita|2", "PlanoRecOrcamentaria|1",   "PrevisaoInicialReceita|1",
                           "RevisaoPrevisaoInicialReceita|2", "AutorizacaoCreditoAdicional|1",
                           "ExclusaoCreditoAdicional|1", "ProgramacaoFinanceira|1",   "RiscosFiscaisLDO|1",
                           "MetasAnuaisLDO|1",         "RenunciaReceitaLDO|1",        "ExpansaoDespesaContinuada|1",
                           "PrevisaoInicialDespesa|1", "LeiCreditoAdicional|2"};
        // March selects the same files except ConsolidacaoLOA. Here Orgao, Unidade, the change and
        // authorisation files and ProgramacaoFinanceira are expected with status 2.
        QTest::newRow("March")
            << 3 << false
            << QStringList{"FonteReceita|1",           "Orgao|2",                     "Unidade|2",
                           "ProgramaLOA|1",            "AtualizacaoPrevisaoDespesa|2", "AlteracaoOrcamentaria|2",
                           "AtoAlteracaoOrcamentaria|2", "PlanoDespOrcamentaria|1",   "PrevisaoAtualizadaReceita|2",
                           "PlanoRecOrcamentaria|1",   "PrevisaoInicialReceita|1",    "RevisaoPrevisaoInicialReceita|2",
                           "AutorizacaoCreditoAdicional|2", "ExclusaoCreditoAdicional|2", "ProgramacaoFinanceira|2",
                           "RiscosFiscaisLDO|1",       "MetasAnuaisLDO|1",            "RenunciaReceitaLDO|1",
                           "ExpansaoDespesaContinuada|1", "PrevisaoInicialDespesa|1", "LeiCreditoAdicional|2"};
    }
    void demoBudgetRunsAreClean()
    {
        QFETCH(int, mes);
        QFETCH(bool, abertura);
        QFETCH(QStringList, arquivos);
        QString demo;
        // The ten demo scripts are concatenated in this order into one script for MundoExportacao.
        for (const char *f : {"drav", "drav_cadastros", "drav_tesouraria", "drav_planejamento", "drav_licitacoes",
                              "drav_patrimonio", "drav_contabil", "drav_obras", "drav_orcamento",
                              "drav_planejamento_acoes"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(f)));
        MundoExportacao m(demo);
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = mes;
        p.remessa = abertura ? Remessa::Abertura : Remessa::Mensal;
        p.pasta = m.saida;
        for (const QString &a : arquivos)
            p.selecao.emplace_back(a.section('|', 0, 0), true);
        // The run has to start as Pronta before the dispatchers are set and Executa is called.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Dispatchers is replaced with a single call of GERA_PLANEJAMENTO, so Executa runs only
        // the planning module.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PLANEJAMENTO(); }};
        m.g->Executa();
        // No log line of any kind is allowed.
        QCOMPARE(orvtest::linhasDoLog(QString()), QStringList());
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);

        QStringList gravados;
        // File rows with status 4 are skipped. chopped(4) drops ".txt", so "Orgao.txt" with status
        // 2 becomes "Orgao|2".
        for (m.g->CdsArquivos.First(); !m.g->CdsArquivos.Eof(); m.g->CdsArquivos.Next())
            if (m.campo("STATUS").toInt() != 4)
                gravados << m.campo("ARQUIVO").toString().chopped(4) + '|' + m.campo("STATUS").toString();
        QStringList esperados = arquivos;
        // Both lists are sorted, so the order of writing does not matter. Every selected file must
        // appear with its status, and no other file may appear.
        std::sort(esperados.begin(), esperados.end());
        std::sort(gravados.begin(), gravados.end());
        QCOMPARE(gravados, esperados);
    }
    // The whole planning module of the demo town hall through the monthly
    // run: 50 files in the opening remittance, 48 in a later month (no
    // entity totals, no former action codes), nothing found, an archive.
    void demoPlanningModuleIsClean_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("abertura");
        QTest::addColumn<int>("arquivos");
        QTest::newRow("opening remittance") << 1 << true << 50;
        QTest::newRow("March") << 3 << false << 48;
    }
    void demoPlanningModuleIsClean()
    {
        QFETCH(int, mes);
        QFETCH(bool, abertura);
        QFETCH(int, arquivos);
        QString demo;
        for (const char *f : {"drav", "drav_cadastros", "drav_tesouraria", "drav_planejamento", "drav_licitacoes",
                              "drav_patrimonio", "drav_contabil", "drav_obras", "drav_orcamento",
                              "drav_planejamento_acoes"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(f)));
        MundoExportacao m(demo);
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = mes;
        p.remessa = abertura ? Remessa::Abertura : Remessa::Mensal;
        p.pasta = m.saida;
        // Every layout that the GERA_PLANEJAMENTO module describes is selected, instead of a fixed
        // list.
        for (const LayoutDescrito &l : moduloExportacao("GERA_PLANEJAMENTO").layouts)
            p.selecao.emplace_back(l.nome, true);
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PLANEJAMENTO(); }};
        m.g->Executa();
        QCOMPARE(orvtest::linhasDoLog(QString()), QStringList());
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // 50 file rows are expected in the opening remittance and 48 in March.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), arquivos);
        // Each file row must have status 1 or 2; the file's name is the failure message.
        for (m.g->CdsArquivos.First(); !m.g->CdsArquivos.Eof(); m.g->CdsArquivos.Next())
            QVERIFY2(m.campo("STATUS").toInt() == 1 || m.campo("STATUS").toInt() == 2,
                     qPrintable(m.campo("ARQUIVO").toString()));
        // The archive is named by the entity and the zero-padded month: month 3 gives
        // ORVANDEL_001_03.zip in m.saida.
        QVERIFY(QFile::exists(m.saida + QStringLiteral("ORVANDEL_001_%1.zip").arg(mes, 2, 10, QLatin1Char('0'))));
    }
};
// The class is declared with Q_OBJECT in this .cpp, so its meta-object code comes from the
// generated .moc included below.
ORV_TEST(TestOrcamentoAlteracoes)
#include "tst_orcamento_alteracoes.moc"

/*
 * Checks the accounting export layouts byte for byte against fixtures built here as SQL text. Each
 * test loads a fixture into a MundoExportacao, sets the remittance kind and month through remessa,
 * selects and generates a layout, and then compares the written bytes, the file's STATUS and the
 * findings in DM_TCE->CdsLogErros. The data-driven test covers one layout per row. The other tests
 * cover how the chart is marked as sent, the opening-only balances, the missing-creditor messages,
 * the always-empty layouts and a full demo run of the module. The generator flags and the shared
 * error log carry state between the setup calls and the assertions.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgContabil.h"

#include <QTest>

namespace {
// Entity 1's CODAUDESP, 1234567, opens every expected line below. Entity 2's code, 7654321, is the
// idpessoa given to the journal line that must be left out.
const QString kEntidades =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');");

// The chart: a posting account with the product's values only (its
// controller is the court, "T"), a synthetic one with court values but no
// nature, a posting one whose court nature wins, one sent before, and one
// with a short code and a title with a quote and accents.
const QString kPlano = QStringLiteral(
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, USUARIO, TIPO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
    "IDENTIFICADOR_SUP_FINAN, ISF_T) VALUES ('1234567890123456789', 'CAIXA', 'T', 'A', 'X', 'D', NULL, '01', NULL, "
    "'F', NULL);"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, USUARIO, TIPO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
    "IDENTIFICADOR_SUP_FINAN, ISF_T) VALUES ('1000000000000000000', 'ATIVO', 'U', 'S', 'C', 'D', NULL, '01', '02', "
    "'F', 'P');"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, USUARIO, TIPO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
    "IDENTIFICADOR_SUP_FINAN, ISF_T) VALUES ('2188101010000000000', 'DEPÓSITOS', 'U', 'A', 'C', 'D', 'C', '01', "
    "'03', 'F', 'P');"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('1111101000000000000', 'ENVIADA', 'A', 'S');"
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C) VALUES ('21881', 'CAIXA D''ÁGUA', 'A', 'C');");

// Journal lines: March's with an event found, found without the entity's
// event, missing from the court plan and blank, one of another nature;
// April's, another entity's, the opening's (00), December's and the
// closing's (13).
QString linhaDiario(int codigo, const char *mes, const char *balco, const char *natureza, const char *debito,
                    const char *credito, const char *evento, const char *historico, int idpessoa = 1234567)
{
    // Placeholders are filled in order, and %4 and %5 each appear twice. For codigo 13 on kContaB:
    // %4 is 13 % 10 = 3, so DTLAN is '2026-03-13' and LANC_FECHADO is 3. %5 is 2 because the
    // account starts with '2', and it goes to both TIPOMOV and ISF. TIPOVARIA is then '99'. The
    // month inside DTLAN is always 03 whatever mes says, EVENTOTCE is always '9999', and evento is
    // spliced raw, so callers pass it already quoted or as NULL.
    return QStringLiteral("INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES, DTLAN, TIPOMOV, ISF, BALCO, "
                          "ANOAPLIC, TIPONATUR, DEBIT, CREDI, EVENTOTCE, EVENTODRAV, LANC_FECHADO, HISTO, TIPOVARIA) "
                          "VALUES (%1, %2, 2026, '%3', '2026-03-1%4', %5, %5, '%6', 2026, '%7', %8, %9, '9999', %10, "
                          "%4, '%11', '%12');")
        .arg(idpessoa)
        .arg(codigo)
        .arg(QString::fromLatin1(mes))
        .arg(codigo % 10)
        .arg(QString::fromLatin1(balco).startsWith('2') ? 2 : 1)
        .arg(QString::fromLatin1(balco), QString::fromLatin1(natureza), QString::fromLatin1(debito),
             QString::fromLatin1(credito), QString::fromLatin1(evento), QString::fromUtf8(historico),
             QString::fromLatin1(balco).startsWith('2') ? QStringLiteral("99") : QStringLiteral("1"));
}
// The 19 digits split as five single digits and then seven pairs, giving
// 1|2|3|4|5|67|89|01|23|45|67|89 in the expected lines.
const char *const kContaA = "1234567890123456789";
// This code has only 11 digits. The expected output pads it with zeros to
// 2|1|8|8|1|01|01|00|00|00|00|00, the same fields as the chart's 2188101010000000000.
const char *const kContaB = "21881010100";
// Lines of code 1 and 11 to 19. March's monthly sums for kContaA are debit 150 + 5 = 155 (codes 12
// and 15, the second with nature X) and credit 150 (code 11). Codes 16 (April), 17 (entity
// 7654321), 1 (month 00), 18 (December) and 19 (month 13) are left out of that sum.
const QString kDiario = linhaDiario(11, "03", kContaA, "C", "0", "150", "'5005'", "ESTORNO") +
                        linhaDiario(12, "03", kContaA, "D", "150", "0", "'1001'", "PAGTO D''ÁGUA") +
                        linhaDiario(13, "03", kContaB, "D", "-20.5", "0", "'7777'", "EVENTO FORA DO PLANO") +
                        linhaDiario(14, "03", kContaB, "C", "0", "35", "'  '", "SEM EVENTO") +
                        linhaDiario(15, "03", kContaA, "X", "5", "0", "'1001'", "OUTRA NATUREZA") +
                        linhaDiario(16, "04", kContaA, "D", "70", "0", "'1001'", "ABRIL") +
                        linhaDiario(17, "03", kContaA, "D", "80", "0", "'1001'", "OUTRA ENTIDADE", 7654321) +
                        linhaDiario(1, "00", kContaA, "D", "10", "0", "'1001'", "ABERTURA") +
                        linhaDiario(18, "12", kContaA, "D", "77", "0", "'1001'", "DEZEMBRO") +
                        linhaDiario(19, "13", kContaA, "C", "0", "99.99", "NULL", "ENCERRAMENTO");

// The court plan's events: one of the entity, one without the entity's
// event, one of another state.
const QString kEventos = QStringLiteral(
    "INSERT INTO EVENTO (EVENTO, EVENTO_TCE, CODIGOAUDESP, UF, ANO) VALUES ('1001', '100', '100', 'PR', 2026);"
    "INSERT INTO EVENTO (EVENTO, EVENTO_TCE, CODIGOAUDESP, UF, ANO) VALUES ('5005', '500', NULL, 'PR', 2026);"
    "INSERT INTO EVENTO (EVENTO, EVENTO_TCE, CODIGOAUDESP, UF, ANO) VALUES ('7777', '700', '700', 'SP', 2026);");

// Opening entries of the town hall: two creditors on one deposit account
// and source (a credit and a debit balance of 150.00), a realizable account
// without a creditor; and what stays out: an entry that is not an opening
// one, one of the year before, another entity's, a permanent account, cash
// and short-term investments.
QString lancamento(int codigo, int ug, const char *data, const char *balco, int ie, int fonte, const char *debito,
                   const char *credito, const char *credor, const char *tipo)
{
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, VINCODIGO, DEBIT, CREDI, FORN_IDENT, "
                          "FORN_TIPO) VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8, %9, %10);")
        .arg(codigo)
        .arg(ug)
        .arg(QString::fromLatin1(data), QString::fromLatin1(balco))
        .arg(ie)
        .arg(fonte)
        .arg(QString::fromLatin1(debito), QString::fromLatin1(credito), QString::fromLatin1(credor),
             QString::fromLatin1(tipo));
}
const QString kSaldos =
    kEntidades +
    QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2188101010000000000', 'A', 'F');"
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('2188202000000000000', 'A', 'P');"
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1131101000000000000', 'A', 'F');"
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1111101000000000000', 'A', 'F');"
        "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1141101000000000000', 'A', 'F');") +
    lancamento(1, 1, "2026-01-02", "2188101010000000000", 1, 94, "0", "150", "'11.444.777/0001-61'", "1") +
    lancamento(2, 1, "2026-01-02", "2188101010000000000", 0, 94, "200", "50", "'529.982.247-25'", "2") +
    lancamento(3, 1, "2026-01-05", "2188101010000000000", 2, 94, "999", "0", "'529.982.247-25'", "2") +
    lancamento(4, 1, "2025-12-31", "2188101010000000000", 1, 94, "999", "0", "'529.982.247-25'", "2") +
    lancamento(5, 2, "2026-01-02", "2188101010000000000", 1, 94, "999", "0", "'529.982.247-25'", "2") +
    lancamento(6, 1, "2026-01-02", "2188202000000000000", 1, 94, "999", "0", "'529.982.247-25'", "2") +
    lancamento(7, 1, "2026-01-02", "1131101000000000000", 1, 1, "80", "NULL", "NULL", "NULL") +
    lancamento(8, 1, "2026-01-02", "1111101000000000000", 1, 1, "999", "0", "'529.982.247-25'", "2") +
    lancamento(9, 1, "2026-01-02", "1141101000000000000", 1, 1, "999", "0", "'529.982.247-25'", "2");

// Revenue: a code of kind "S" collected on two budget lines, a code reported
// by its origin, a deduction (its own line's code begins with "95"), an
// extra-budgetary line, another entity's, April's, and reversals.
const QString kReceitas =
    kEntidades +
    QStringLiteral(
        "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('1112.50.0.1.00.00.00.00', 'S', "
        "'1112.50.0.1.00.00.00.00');"
        "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('1321.00.1.1.01.00.00.00', 'A', "
        "'1321.00.1.1.00.00.00.00');"
        "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('9512.00.0.0.00.00.00.00', 'A', "
        "'9512.00.0.0.00.00.00.00');"
        "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('1722.01.0.1.00.00.00.00', 'S', "
        "'1722.01.0.1.00.00.00.00');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (10, '1112.50.0.1.00.00.00.00', 1, 1, 1, "
        "'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (11, '1112.50.0.1.00.00.00.00', 1, 1, 1, "
        "'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (12, '1321.00.1.1.01.00.00.00', 1, 103, 1, "
        "'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (13, '9512.00.0.0.00.00.00.00', 1, 1, 1, "
        "'N');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (14, '1722.01.0.1.00.00.00.00', 1, 1, 1, "
        "'S');"
        "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (15, '1112.50.0.1.00.00.00.00', 1, 1, 2, "
        "'N');"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 10, '2026-03-05', 100);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 11, '2026-03-20', 50.25);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 12, '2026-03-07', 30);"
        "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (4, 13, 10, '2026-03-08', 40);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (5, 14, '2026-03-09', 500);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (6, 15, '2026-03-09', 60);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (7, 10, '2026-04-01', 70);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (8, 10, '2026-03-25', -12);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9, 12, '2026-03-26', -3.5);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (10, 13, '2026-03-26', -1);"
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (11, 14, '2026-03-27', -9);");

// The test's own remittance kinds. They travel through the QTest columns as int and are read back
// only by comparison.
enum Remessa_ { Mensal, Abertura, Encerramento };

// Sets the month and then raises exactly one of the three remittance flags, clearing the other two
// so that no earlier setting carries over. Callers run it before seleciona and gera.
void remessa(MundoExportacao &m, int tipo, int mes)
{
    m.mes(mes);
    m.g->_CkAbertura = tipo == Abertura;
    m.g->_CkEncerramento = tipo == Encerramento;
    m.g->_CkMensal = tipo == Mensal;
}

// The fixed start of the missing-creditor finding. Tests append the account code and a closing ")"
// to build the full expected text.
const QString kSemCredor = QStringLiteral(
    "Fornecedor não informado no lançamento contábil ou não possui CPF/CNPJ em seu cadastro.|MÓDULO DIÁRIO/RAZÃO - "
    "LANÇAMENTOS INICIAIS\r (CONTA CONTÁBIL: ");
}  // namespace

// Each slot pair follows the QTest pattern: the _data slot declares columns and rows, and the slot
// of the same name runs once per row.
class TestContabil : public QObject {
    Q_OBJECT
private slots:
    // Each layout on its fixture, in the remittance given: the lines written
    // by hand from the field table, the file's status and the findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // The four columns declared here are followed by those added by orvtest::colunasDoArquivo.
        // Every row appends, in this order, the expected bytes, the status and the expected log,
        // matching the QFETCHes in the test slot.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("mes");
        orvtest::colunasDoArquivo();

        // The account already marked ENVIADO_TCE 'S' (1111101000000000000) is absent. The
        // synthetic ATIVO gets an empty nature and takes its court GRUPO_T 02 and ISF_T P.
        // DEPÓSITOS writes C from D_C_T rather than its D_C 'D'. The doubled quote in the SQL
        // comes out as a single quote, and accented letters are one byte each.
        QTest::newRow("PlanoContabil: accounts not sent, court values of posting accounts")
            << "PlanoContabil" << kPlano << int(Mensal) << 3
            << QByteArray("1234567|1|0|0|0|0|00|00|00|00|00|00|00|2026|ATIVO||N|02|P|C|\r\n"
                          "1234567|1|2|3|4|5|67|89|01|23|45|67|89|2026|CAIXA|D|S|01|F|P|\r\n"
                          "1234567|2|1|8|8|1|00|00|00|00|00|00|00|2026|CAIXA D'\xc1GUA|C|S||||\r\n"
                          "1234567|2|1|8|8|1|01|01|00|00|00|00|00|2026|DEP\xd3SITOS|C|S|03|P|C|\r\n")
            << 1 << QStringList();
        // March's two accounts are each summed across natures: kContaA gives 155.00 and 150.00. A
        // negative sum keeps its sign inside the 16-character amount, as in -000000000020.50. The
        // 1|1|1 and 2|2|99 fields are the TIPOMOV, ISF and TIPOVARIA values that linhaDiario
        // derives from the account's first digit.
        QTest::newRow("MovimentoContabilMensal: March's sums, any nature")
            << "MovimentoContabilMensal" << kDiario << int(Mensal) << 3
            << QByteArray(
                   "1234567|1|2|3|4|5|67|89|01|23|45|67|89|2026|03|1|1|1|0000000000155.00|0000000000150.00|\r\n"
                   "1234567|2|1|8|8|1|01|01|00|00|00|00|00|2026|03|2|2|99|-000000000020.50|0000000000035.00|\r\n")
            << 1 << QStringList();
        // The opening remittance with month 1 picks only MES '00', which is code 1 with a debit of
        // 10, and writes 00 as its month.
        QTest::newRow("MovimentoContabilMensal: the opening's lines under 00")
            << "MovimentoContabilMensal" << kDiario << int(Abertura) << 1
            << QByteArray("1234567|1|2|3|4|5|67|89|01|23|45|67|89|2026|00|1|1|1|0000000000010.00|0000000000000.00|\r\n")
            << 1 << QStringList();
        // The closing remittance with month 12 writes only MES '13' (code 19, credit 99.99).
        // December's code 18 stays out.
        QTest::newRow("MovimentoContabilMensal: the closing's lines, not December's")
            << "MovimentoContabilMensal" << kDiario << int(Encerramento) << 12
            << QByteArray("1234567|1|2|3|4|5|67|89|01|23|45|67|89|2026|13|1|1|1|0000000000000.00|0000000000099.99|\r\n")
            << 1 << QStringList();
        // Only D and C natures of March are written, so code 15 (nature X) is dropped. The event
        // column shows 0100 for 1001, whose PR row has CODIGOAUDESP '100'. It shows 0000 for 5005
        // (no CODIGOAUDESP), for the blank event and for 7777, which only has an SP row. Only 7777
        // raises a finding, and that finding makes the status 0. The 15-digit field equals codigo
        // % 10, the value linhaDiario puts in LANC_FECHADO.
        QTest::newRow("DiarioContabilidade: March's D and C lines by code, with the entity's event")
            << "DiarioContabilidade" << kDiario << int(Mensal) << 3
            << QByteArray("1234567|000000011|2026|2026-03-11|1|1|1|2|3|4|5|67|89|01|23|45|67|89|2026|C|"
                          "0000000000150.00|9999|0000|000000000000001|ESTORNO|1|\r\n"
                          "1234567|000000012|2026|2026-03-12|1|1|1|2|3|4|5|67|89|01|23|45|67|89|2026|D|"
                          "0000000000150.00|9999|0100|000000000000002|PAGTO D'\xc1GUA|1|\r\n"
                          "1234567|000000013|2026|2026-03-13|2|2|2|1|8|8|1|01|01|00|00|00|00|00|2026|D|"
                          "-000000000020.50|9999|0000|000000000000003|EVENTO FORA DO PLANO|99|\r\n"
                          "1234567|000000014|2026|2026-03-14|2|2|2|1|8|8|1|01|01|00|00|00|00|00|2026|C|"
                          "0000000000035.00|9999|0000|000000000000004|SEM EVENTO|99|\r\n")
            << 0
            << QStringList{"3|Evento Contábil da Entidade não informado ou não configurado nos Eventos Contábeis. "
                           "|ENTRE EM CONTATO COM O SUPORTE DRAV. (EVENTO DRAV Nº 7777)"};
        // The date reads 2026-03-19 because linhaDiario fixes the month in DTLAN to 03. The NULL
        // event writes 0000 with no finding.
        QTest::newRow("DiarioContabilidade: the closing's lines")
            << "DiarioContabilidade" << kDiario << int(Encerramento) << 12
            << QByteArray("1234567|000000019|2026|2026-03-19|1|1|1|2|3|4|5|67|89|01|23|45|67|89|2026|C|"
                          "0000000000099.99|9999|0000|000000000000009|ENCERRAMENTO|1|\r\n")
            << 1 << QStringList();
        // Only sequences 1 and 2 produce lines. Sequence 1 is a credit of 150, and sequence 2 is a
        // debit of 200 less a credit of 50, which is 150. Both come out as 150.00 with no sign.
        // Source 94 is written as 094 and the documents lose their punctuation. FORN_TIPO 1 is
        // written as 3 and FORN_TIPO 2 as 2.
        QTest::newRow("SaldoExercicioAnteriorContaDeposito: per creditor, without sign, source 094")
            << "SaldoExercicioAnteriorContaDeposito" << kSaldos << int(Abertura) << 1
            << QByteArray("1234567|1|2026|094|2025|2|1|8|8|1|01|01|00|00|00|00|00|2026|3|11444777000161|"
                          "0000000000150.00|\r\n"
                          "1234567|2|2026|094|2025|2|1|8|8|1|01|01|00|00|00|00|00|2026|2|52998224725|"
                          "0000000000150.00|\r\n")
            << 1 << QStringList();
        QTest::newRow("SaldoExercicioAnteriorRealizavel: class 1 but cash and investments")
            << "SaldoExercicioAnteriorRealizavel" << kSaldos << int(Abertura) << 1
            << QByteArray("1234567|1|2026|1|2025|1|1|3|1|1|01|00|00|00|00|00|00|2026|||0000000000080.00|\r\n") << 0
            << QStringList{"1|" + kSemCredor + "1131101000000000000)"};
        // With entities but no balances, the file is written empty with status 2 and no finding.
        QTest::newRow("SaldoExercicioAnteriorRealizavel: opening without balances")
            << "SaldoExercicioAnteriorRealizavel" << kEntidades << int(Abertura) << 1 << QByteArray() << 2
            << QStringList();
        // Fichas 10 and 11 share one code and are summed: 100 + 50.25 = 150.25. Ficha 12 is
        // written under its origin code 1321.00.1.1.00…. The deduction against ficha 10 is written
        // under ficha 10's code with 9 in the field after the source, as -40.00. The
        // extra-budgetary ficha 14, entity 2's ficha 15, April's entry and the negative entries do
        // not appear.
        QTest::newRow("RealizacaoMensalReceitaFonte: collections and deductions of March")
            << "RealizacaoMensalReceitaFonte" << kReceitas << int(Mensal) << 3
            << QByteArray("1234567|1|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|03|0000000000150.25|\r\n"
                          "1234567|103|1|3|2|1|00|1|1|00|00|00|00|00|2026|99|03|0000000000030.00|\r\n"
                          "1234567|1|9|1|1|2|50|0|1|00|00|00|00|00|2026|99|03|-000000000040.00|\r\n")
            << 1 << QStringList();
        // Reversals -12 on ficha 10 and -3.5 on ficha 12 come out as 12.00 and 3.50. The reversals
        // on the deduction (ficha 13) and on the extra-budgetary ficha 14 produce no line.
        QTest::newRow("EstornoRealizacaoMensalReceitaFonte: reversals as positive amounts")
            << "EstornoRealizacaoMensalReceitaFonte" << kReceitas << int(Mensal) << 3
            << QByteArray("1234567|1|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|03|0000000000012.00|\r\n"
                          "1234567|103|1|3|2|1|00|1|1|00|00|00|00|00|2026|99|03|0000000000003.50|\r\n")
            << 1 << QStringList();
        // January has no reversals, so the file is empty with status 2.
        QTest::newRow("EstornoRealizacaoMensalReceitaFonte: none in the opening's month")
            << "EstornoRealizacaoMensalReceitaFonte" << kReceitas << int(Abertura) << 1 << QByteArray() << 2
            << QStringList();
    }
    // The same call order is used for every row: load the fixture, add the events, set the
    // remittance, select the layout, generate it, and check the result.
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(QString, layout);
        QFETCH(QString, fixture);
        QFETCH(int, tipo);
        QFETCH(int, mes);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QStringList, log);

        MundoExportacao m(fixture);
        // The court events are loaded for every row, including layouts that never read them.
        m.pcasp(kEventos);
        remessa(m, tipo, mes);
        m.seleciona(layout);
        m.gera(layout);
        // "Contábil" is the module name confere checks along with the bytes, the status and the
        // log.
        m.confere(layout, esperado, status, QStringLiteral("Contábil"), log);
    }

    // The chart goes once: marked when the remittance is made, and the next
    // run writes an empty file.
    void chartIsSentOnce()
    {
        // No remessa call is made here, so the world's own default month and remittance apply.
        MundoExportacao m(kPlano);
        m.seleciona("PlanoContabil");
        m.gera("PlanoContabil");
        // Generating alone marks nothing new. Only the account flagged before the run counts as
        // sent.
        QCOMPARE(m.enviados("CONPLA_TCE", "BALCO"), QStringLiteral("1111101000000000000"));
        // Concluding the run is what marks every written account. The list then holds all five
        // codes.
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        QCOMPARE(
            m.enviados("CONPLA_TCE", "BALCO"),
            QStringLiteral("1000000000000000000,1111101000000000000,1234567890123456789,21881,2188101010000000000"));

        // Clearing the file records lets linhaArquivo and campo read the second run's record
        // instead of the first.
        m.g->CdsArquivos.EmptyDataSet();
        m.mes(4);
        m.gera("PlanoContabil");
        // With every account already sent, the April run writes an empty file, recorded with
        // status 2.
        QCOMPARE(m.conteudo("PlanoContabil.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("PlanoContabil.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
    }

    // The flag's code is bound as text: an account code that is not a
    // number elsewhere in the chart fails nothing.
    void chartFlagIsBoundNotSpliced()
    {
        // The added codes are 'X1' and "1'1" (the SQL doubles the quote). Both are flagged as
        // sent, and concluding must still succeed with them present.
        MundoExportacao m(
            kPlano + QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('X1', 'LETRA', "
                                    "'A', 'S');"
                                    "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('1''1', 'ASPA', "
                                    "'A', 'S');"));
        m.seleciona("PlanoContabil");
        m.gera("PlanoContabil");
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // All seven codes end up marked, including the one with a letter and the one with a quote.
        QCOMPARE(m.enviados("CONPLA_TCE", "BALCO"),
                 QStringLiteral("1'1,1000000000000000000,1111101000000000000,1234567890123456789,21881,"
                                "2188101010000000000,X1"));
    }

    // Outside the opening remittance the balances carried over make no file
    // and no row, even when ticked.
    void openingBalancesOnlyInTheOpening_data()
    {
        // Each row is a remittance where the opening balances must not be produced: the monthly
        // run in January and in March, and the closing run.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("mes");
        QTest::newRow("monthly, January") << int(Mensal) << 1;
        QTest::newRow("monthly, March") << int(Mensal) << 3;
        QTest::newRow("closing") << int(Encerramento) << 12;
    }
    void openingBalancesOnlyInTheOpening()
    {
        QFETCH(int, tipo);
        QFETCH(int, mes);
        MundoExportacao m(kSaldos);
        remessa(m, tipo, mes);
        // For both balance layouts, selecting and generating must leave no file record. conteudo's
        // "<missing>" marks a file never written, unlike the empty QByteArray that the other tests
        // expect for an empty file.
        for (const char *l : {"SaldoExercicioAnteriorContaDeposito", "SaldoExercicioAnteriorRealizavel"}) {
            m.seleciona(l);
            m.gera(l);
            QVERIFY(!m.linhaArquivo(QString::fromLatin1(l) + ".txt"));
            QCOMPARE(m.conteudo(QString::fromLatin1(l) + ".txt"), QByteArray("<missing>"));
        }
        // Skipping these layouts must also log no finding.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }

    // A formatted document counts as present. An empty string and one made only of blanks both
    // count as absent and must be reported.
    void openingBalanceWithoutCreditorDocumentIsReported_data()
    {
        QTest::addColumn<QString>("credor");
        QTest::addColumn<bool>("achou");
        QTest::newRow("document") << "11444777000161" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
    }
    void openingBalanceWithoutCreditorDocumentIsReported()
    {
        QFETCH(QString, credor);
        QFETCH(bool, achou);
        // No fixture is loaded. Only the message functions and the shared error log are exercised.
        MundoExportacao m;
        TClientDataSet ds;
        // An in-memory dataset with the two fields the message functions read. Both records carry
        // the same creditor, one on a deposit account and one on a realizable account.
        ds.FieldDefs.Add("CNPJCREDOR", ftString, 15);
        ds.FieldDefs.Add("BALCO", ftString, 19);
        ds.CreateDataSet();
        ds.AppendRecord({credor, "2188101010000000000"});
        ds.AppendRecord({credor, "1131101000000000000"});
        // Each _MSG call reads the current record, so First and Next give each call its own
        // account. The logged LINHA follows the record position, 1 and then 2. The return value is
        // compared with achou.
        ds.First();
        QCOMPARE(SaldoExercicioAnteriorContaDeposito_MSG(ds), achou);
        ds.Next();
        QCOMPARE(SaldoExercicioAnteriorRealizavel_MSG(ds), achou);
        QStringList esperado;
        if (achou)
            esperado = QStringList{"SaldoExercicioAnteriorContaDeposito|1|" + kSemCredor + "2188101010000000000)",
                                   "SaldoExercicioAnteriorRealizavel|2|" + kSemCredor + "1131101000000000000)"};
        QStringList r;
        TClientDataSet &log = DM_TCE->CdsLogErros;
        // Every log entry is flattened to ARQUIVO|LINHA|DESCRICAO|RESOLVER so that all findings,
        // or none, can be compared in one QCOMPARE.
        for (log.First(); !log.Eof(); log.Next())
            r << log.FieldByName("ARQUIVO")->AsString() + '|' + log.FieldByName("LINHA")->AsString() + '|' +
                     log.FieldByName("DESCRICAO")->AsString() + '|' + log.FieldByName("RESOLVER")->AsString();
        QCOMPARE(r, esperado);
    }

    // The always-empty files: an empty file in every remittance, no finding.
    void emptyFilesInEveryRemittance_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("mes");
        QTest::newRow("monthly") << int(Mensal) << 3;
        QTest::newRow("opening") << int(Abertura) << 1;
        QTest::newRow("closing") << int(Encerramento) << 12;
    }
    // Runs every layout of form Vazio through GeraLayout directly. Each must produce an existing
    // empty file with status 2 under any remittance kind.
    void emptyFilesInEveryRemittance()
    {
        QFETCH(int, tipo);
        QFETCH(int, mes);
        MundoExportacao m;
        remessa(m, tipo, mes);
        int vazios = 0;
        for (const LayoutDescrito &l : moduloExportacao("GERA_CONTABIL").layouts) {
            if (l.forma != LayoutDescrito::Forma::Vazio)
                continue;
            ++vazios;
            m.seleciona(l.nome);
            m.g->GeraLayout(l);
            QCOMPARE(m.conteudo(l.nome + ".txt"), QByteArray());
            QVERIFY(m.linhaArquivo(l.nome + ".txt"));
            QCOMPARE(m.campo("STATUS").toInt(), 2);
        }
        // There must be exactly 19 such layouts, so changing any layout's form changes this count.
        QCOMPARE(vazios, 19);
        // Empty layouts must neither flag an error nor log a finding.
        QVERIFY(!m.g->ExisteErro);
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }

    // The demo town hall's opening (January), March and closing (December)
    // remittances of the module: every built file written, nothing found,
    // the archive made and the chart sent once. The movements the sequence
    // update stages (payments, debt, realisable, deposits, transfers) are
    // not staged here: their files are empty.
    void demoRemittancesAreClean_data()
    {
        // Files named in escritos must have status 1. Every other file of the run must have status
        // 2.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("escritos");  // files with lines; the other files of the run are empty
        QTest::newRow("opening") << int(Abertura) << 1
                                 << QStringList{"PlanoContabil",
                                                "MovimentoContabilMensal",
                                                "SaldoExercicioAnteriorContaDeposito",
                                                "SaldoExercicioAnteriorRealizavel",
                                                "DiarioContabilidade",
                                                "RealizacaoMensalReceitaFonte",
                                                "EstornoRealizacaoMensalReceitaFonte",
                                                "Empenho",
                                                "DetalheEmpenho",
                                                "InscricaoRAP",
                                                "EmpenhoXLicitacao",
                                                "Liquidacao",
                                                "DocumentoFiscalLiquidacao",
                                                "Divida"};
        QTest::newRow("monthly, March") << int(Mensal) << 3
                                        << QStringList{"PlanoContabil",
                                                       "MovimentoContabilMensal",
                                                       "DiarioContabilidade",
                                                       "RealizacaoMensalReceitaFonte",
                                                       "Empenho",
                                                       "DetalheEmpenho",
                                                       "EstornoEmpenho",
                                                       "Liquidacao",
                                                       "DocumentoFiscalLiquidacao",
                                                       "LiquidacaoQuantitativaEmpenho",
                                                       "EstornoLiquidacao",
                                                       "EstornoDocumentoFiscalLiquidacao",
                                                       "EstornoLiquidacaoQuantitativaEmpenho",
                                                       "Divida",
                                                       "Convenio",
                                                       "SituacaoConvenio",
                                                       "ConvenioXFonte",
                                                       "AditivoConvenio",
                                                       "EmpenhoXConvenio",
                                                       "Diaria",
                                                       "EmpenhoXContrato"};
        QTest::newRow("closing") << int(Encerramento) << 12
                                 << QStringList{"PlanoContabil", "MovimentoContabilMensal", "DiarioContabilidade",
                                                "Divida"};
    }
    void demoRemittancesAreClean()
    {
        QFETCH(int, tipo);
        QFETCH(int, mes);
        QFETCH(QStringList, escritos);
        // The four demo scripts are concatenated into one fixture, and the chart of accounts and
        // events is added separately through pcasp.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_contabil.sql") + orvtest::dbScript("demo/drav_pagamentos.sql"));
        m.pcasp(orvtest::dbScript("demo/pcasp.sql"));
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = mes;
        // Maps the test's enum onto the generator's Remessa. The output folder is the world's
        // saida.
        p.remessa = tipo == Abertura ? Remessa::Abertura : tipo == Mensal ? Remessa::Mensal : Remessa::Encerramento;
        p.pasta = m.saida;
        QStringList gravados;
        // Every layout except those of form AFazer is selected.
        for (const LayoutDescrito &l : moduloExportacao("GERA_CONTABIL").layouts)
            if (l.forma != LayoutDescrito::Forma::AFazer)
                p.selecao.emplace_back(l.nome, true);
        // IniciaExecucao must report Pronta before Executa runs.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // The COVID-19 commitments were last sent in 2020.
        for (const LayoutDescrito &l : moduloExportacao("GERA_CONTABIL").layouts)
            if (l.forma != LayoutDescrito::Forma::AFazer && (!l.somenteAbertura || tipo == Abertura) &&
                (!l.escrito || l.escrito(*m.g)))
                gravados << l.nome;
        // Replacing the dispatchers with this single lambda makes Executa run only the accounting
        // module.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_CONTABIL(); }};
        m.g->Executa();
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        // The archive name may be relative to saida or a full path, so both are accepted.
        QVERIFY(QFile::exists(m.saida + fim.arquivoZip) || QFile::exists(fim.arquivoZip));

        // The file records must match gravados in count, in order and by name. Each status is 1 or
        // 2 depending on escritos.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), gravados.size());
        m.g->CdsArquivos.First();
        for (const QString &l : gravados) {
            QCOMPARE(m.campo("ARQUIVO").toString(), l + ".txt");
            QCOMPARE(m.campo("STATUS").toInt(), escritos.contains(l) ? 1 : 2);
            m.g->CdsArquivos.Next();
        }
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
        QVERIFY(!m.g->ExisteErro);
        // The error log file is written in the data folder even when there are no findings.
        QVERIFY(QFile::exists(m.dados + "ERROLOG_CON.XML"));
        // Five commas means six chart codes are marked as sent after the run.
        QCOMPARE(m.enviados("CONPLA_TCE", "BALCO").count(','), 5);
        if (tipo == Abertura) {
            // The first field in every demo line is the demo entity's code, 4125. The two
            // creditors of the deposit account keep the same field layout as in the
            // SaldoExercicioAnteriorContaDeposito row of the data-driven test.
            QCOMPARE(m.conteudo("SaldoExercicioAnteriorContaDeposito.txt"),
                     QByteArray("4125|1|2026|094|2025|2|1|8|8|1|01|01|00|00|00|00|00|2026|3|11444777000161|"
                                "0000000012500.00|\r\n"
                                "4125|2|2026|094|2025|2|1|8|8|1|01|01|00|00|00|00|00|2026|2|52998224725|"
                                "0000000000800.00|\r\n"));
            QCOMPARE(m.conteudo("InscricaoRAP.txt"),
                     QByteArray("4125|000001520|2025|4125|2026|0000000008500.00|0000000000000.00|\r\n"
                                "4125|000001604|2025|4125|2026|0000000000000.00|0000000008320.55|\r\n"));
        } else if (tipo == Mensal) {
            // Health's authoriser since February; the administration's
            // per diems.
            QCOMPARE(m.conteudo("DetalheEmpenho.txt"),
                     QByteArray("4125|000000016|2026|4125|2026-03-02|2|12345678909|1|1|3|3|90|14|00|00|2026|02|"
                                "2026|001|04|122|0001|2001|2|74185296355|DI\xc1RIAS PARA CURSO EM CURITIBA|1|N|N|"
                                "0000000000600.00|N|N|3|2026|\r\n"
                                "4125|000000015|2026|4125|2026-03-04|2|12345678909|103|1|3|3|90|30|00|00|2026|03|"
                                "2026|001|10|301|0010|2010|2|11144477735|MATERIAL DE CONSUMO PARA A UBS CENTRAL|1|N|N|"
                                "0000000002350.75|N|N|3|2026|\r\n"));
            // The per-diem line keeps two decimals on the amounts and writes its accented
            // description as single bytes.
            QCOMPARE(m.conteudo("Diaria.txt"),
                     QByteArray("4125|000000005|2026|4125|6203|6202|2026-03-10|2026-03-12|2.5|0000000000240.00|"
                                "0000000000600.00|06902|PR|99|PARTICIPA\xc7\xc3O NO CURSO DE CONTABILIDADE APLICADA AO "
                                "SETOR P\xda" "BLICO|\r\n"));
            // March's payments are not staged without the sequence update.
            QCOMPARE(m.conteudo("Pagamento.txt"), QByteArray());
        } else {
            // The closing journal writes a matching debit and credit of 5950.75 on two accounts of
            // the same entry, both dated 2026-12-31.
            QCOMPARE(
                m.conteudo("DiarioContabilidade.txt"),
                QByteArray("4125|000000011|2026|2026-12-31|3|9|4|1|1|2|1|01|00|00|00|00|00|00|2026|D|"
                           "0000000005950.75|9999|0400|000000000000005|ENCERRAMENTO DAS CONTAS DE RESULTADO|3|\r\n"
                           "4125|000000012|2026|2026-12-31|3|9|6|2|1|2|1|01|00|00|00|00|00|00|2026|C|"
                           "0000000005950.75|9999|0400|000000000000005|ENCERRAMENTO DAS CONTAS DE RESULTADO|3|\r\n"));
        }
    }
};
// Registers the class with the shared test registry so it runs with the other layout tests.
ORV_TEST(TestContabil)
#include "tst_contabil.moc"

/*
 * Tests the export of public works: each constant builds an SQL script that seeds a database
 * through MundoExportacao, and each data-driven test runs the module or one check against it and
 * compares exact bytes, statuses and finding lines. The layout cases feed layout name, script,
 * month, expected file, status and findings to orvtest::CasoDeLayout. The opening-remittance tests
 * read the renumbered work codes back through the shared connection DM->Conexao, set month,
 * opening flag and layout selection before generating, and then compare code lists, files and the
 * windows shown. The record checks call the *_MSG functions on one-row datasets. The demo run goes
 * through start, execute and finish as the dialog does.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgObras.h"

#include <QSet>
#include <QTest>

namespace {
// The town hall (1234567) and the chamber (7654321); two inspectors, the
// second without CREA; the laws the works, measurements and plan actions
// name.
const QString kBase = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (1, 'ANA', '529.982.247-25', 'PR-12345/D');"
    "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (2, 'BETO', '111.444.777-35', NULL);"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (1002, 7, 'CAD_LEISDIVERSAS', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (3001, 7, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (3050, 50, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (5101, 101, 'CADOBRAMEDICAO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (5106, 106, 'CADOBRAMEDICAO', 'S', '2026');");

// Opening of an INSERT into CADOBRA naming 19 columns; each work appends a VALUES tuple and its
// own semicolon, so a tuple's order must match this list exactly, from SEQUENCIAL through
// CODLEI_DIVERSAS, and it is repeated before every work because each statement inserts one row.
const QString kColunasObra = QStringLiteral(
    "INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, EMPRESA, ANO, DATA, DATAINI, SEQ_ORDCRO, CATEGORIA, DESCRICAO, TIPO, "
    "QUANT, UNIDADE, VALOR, PRAZO, REG_EXEC, CODBEM, COD_TCE, INTERVENCAO_ANT, CODLEI_DIVERSAS) VALUES ");

// The town hall's works of March: a school with everything (two
// inspectors, a price registration contract, two plan actions, one the
// chamber's), a reform begun the year before without value, quantity,
// unit, term or regime (one inspector), a bridge with a long description and
// no inspector; the chamber's work of March and the town hall's of April.
const QString kObras = kBase + kColunasObra +
    "(10, '7/2026', 1, 2026, '2026-03-10', '2026-03-15', 1, '2 - CONSTRUÇÃO', 'ESCOLA D''ÁGUA AZUL', "
    "'1 | 01 - EDIFICAÇÕES', 1250.5, 'M2 - METRO QUADRADO', 850000, 240, '01 - EMPREITADA POR PREÇO GLOBAL', 77, "
    "'4100101', NULL, 7);" + kColunasObra +
    "(11, '8/2026', 1, 2026, '2026-03-20', '2025-11-03', 2, '1 - REFORMA', 'REFORMA DO POSTO', '2 | 05 - REFORMAS', "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);" + kColunasObra +
    "(12, '9/2026', 1, 2026, '2026-03-31', '2026-03-31', 3, '2 - CONSTRUÇÃO', 'PONTE " + QString(294, 'X') + "', "
    "'3 | 12 - PONTES', 80, 'M - METRO', 99.9, 30, '02 - EMPREITADA POR PREÇO UNITÁRIO', 12345, '4100102', NULL, 7);" +
    kColunasObra +
    "(13, '1/2026', 2, 2026, '2026-03-05', '2026-03-05', 1, '2 - CONSTRUÇÃO', 'ANEXO DA CÂMARA', '1 | 01 - X', "
    "10, 'M2', 10, 10, '01 - X', 1, '4100103', NULL, 7);" + kColunasObra +
    "(14, '10/2026', 1, 2026, '2026-04-01', '2026-04-01', 4, '2 - CONSTRUÇÃO', 'CRECHE', '1 | 01 - X', "
    "10, 'M2', 10, 10, '01 - X', 1, '4100104', NULL, 7);"
    "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (10, 1, 'ART-123.456/2026');"
    "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (10, 2, '99');"
    "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (11, 2, '55/2025');"
    "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (13, 1, '1');"
    "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (14, 1, '2');";

// Commitments of March that pay for works: of the budget (twice the same
// commitment number), of a carried-over payable; left out: an
// extra-budgetary line of another account, a reversal, another element,
// the chamber's line, February's.
const QString kEmpenhos = kObras + QStringLiteral(
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', NULL);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 1, 'S', '3211101000000000000');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (3, 1, 'S', '2188101000000000000');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (4, 2, 'N', NULL);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (1, 1520, '2026-03-05', 1000, 1, '51', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (9, 1520, '2026-03-05', 50, 1, '51', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (2, 88, '2026-03-06', 500, 2, '51', 11);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (3, 89, '2026-03-07', 500, 3, '51', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (4, 90, '2026-03-08', -200, 1, '51', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (5, 91, '2026-03-09', 300, 1, '52', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (6, 92, '2026-03-09', 300, 4, '51', 13);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (7, 93, '2026-02-09', 300, 1, '51', 10);");

// Measurements of March: the school's first (observations over a line
// break), its stoppage without an inspector, one of another kind without a
// number, the reform's completion with long observations; the chamber's
// work's and April's are left out.
const QString kMedicoes = kObras + QStringLiteral(
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (101, 10, 1, '2026-03-10', 'M', 1, 12.5, NULL, 'FUNDAÇÕES' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'CONCLUÍDAS');"
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (102, 10, 2, '2026-03-20', 'P', NULL, NULL, '3', 'CHUVAS');"
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (103, 10, NULL, '2026-03-25', 'X', 2, 5, NULL, NULL);"
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (106, 11, 1, '2026-03-28', 'C', 2, 100, NULL, '") + QString(300, 'Z') + QStringLiteral("');"
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (104, 13, 1, '2026-03-12', 'M', 1, 10, NULL, NULL);"
    "INSERT INTO CADOBRAMEDICAO (MEDICAO, NUMOBRA, SEQMEDOBRA, DTMED, TIPOMED, NUMFISCAL1, PERCMED, TIPOPARALISACAO, OBS) "
    "VALUES (105, 10, 3, '2026-04-02', 'P', 1, 10, '1', NULL);");

// Contracts: the town hall's price registration (number longer than its
// field) for the school, the chamber's for the reform and the bridge (which
// has no inspector); the chamber's work's contract is left out.
const QString kContratos = kObras + QStringLiteral(
    "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO) VALUES (1, 1, '15/2026-ABCDEFGHIJ', 2026, 'S');"
    "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO) VALUES (2, 2, '3/2025', 2025, NULL);"
    "INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (10, 1);"
    "INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (11, 2);"
    "INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (12, 2);"
    "INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (13, 1);");

// Plan actions: the town hall's and the chamber's under plan law 50; the
// bridge names an action under a law it does not have.
const QString kAcoes = kObras + QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA) VALUES (2001, 50, 1);"
    "INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA) VALUES (2002, 50, 2);"
    "INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (10, 2001, 50);"
    "INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (10, 2002, 50);"
    "INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (11, 2001, 50);"
    "INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (12, 2001, 99);"
    "INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (13, 2001, 50);");

// Works begun before 2026: three of 2010 (two at one locality and asset,
// one without its earlier intervention number), two of 2011 (one never
// numbered), the chamber's of 2010; a work of 2026 begun in 2025 and one
// begun in 2026, both numbered by the monthly numbering of January; a
// commitment of January that pays for the second work of 2011.
const QString kAnteriores = kBase + kColunasObra +
    "(20, '1/2010', 1, 2010, '2010-02-01', '2010-02-01', 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5, "
    "'4100101', '12', NULL);" + kColunasObra +
    "(21, '2/2010', 1, 2010, '2010-05-01', '2010-05-01', 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5, "
    "'4100101', '13', NULL);" + kColunasObra +
    "(22, '3/2010', 1, 2010, '2010-09-01', '2010-09-01', 8, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 6, "
    "'4100102', NULL, NULL);" + kColunasObra +
    "(23, '1/2011', 1, 2011, '2011-03-01', '2011-03-01', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 7, "
    "'4100103', '14', NULL);" + kColunasObra +
    "(24, '2/2011', 1, 2011, '2011-01-15', '2011-01-15', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 7, "
    "'4100103', '15', NULL);" + kColunasObra +
    "(25, '1/2010', 2, 2010, '2010-02-01', '2010-02-01', 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 9, "
    "'4100109', '11', NULL);" + kColunasObra +
    "(26, '1/2026', 1, 2026, '2026-01-10', '2025-12-01', 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8, "
    "'4100104', '16', NULL);" + kColunasObra +
    "(27, '2/2026', 1, 2026, '2026-01-05', '2026-01-05', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8, "
    "'4100104', NULL, NULL);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, ELEMENTO, CODOBRA) VALUES (1, 7, '2026-01-20', 100, 1, '51', 24);";

// Text of the wait window the opening run shows; the opening test expects it first, before any
// layout's window, and again after the localities layout, and the selection test expects it to be
// absent when nothing is renumbered.
const QString kAbertura = QStringLiteral("Intervenção Anterior.|Aguarde: Atualizando sequência de dados para a "
                                         "remessa de Abertura de Exercício.");

// The location part of a finding for the main register tab; it must match byte for byte, so
// cadastro("5") gives "...CADASTRO DE OBRAS\r (OBRA Nº 5)" with no blank before the carriage
// return.
QString cadastro(const QString &numero)
{
    return "MÓDULO CONTAS - CADASTRO DE OBRAS\r (OBRA Nº " + numero + ")";
}
// Location for the specifications tab, used for quantity and unit findings; here a blank precedes
// the carriage return.
QString cadastroEspecificacoes(const QString &numero)
{
    return "MÓDULO CONTAS - CADASTRO DE OBRAS, ABA ESPECIFICAÇÕES \r (OBRA Nº " + numero + ")";
}
// Location used for term, value, regime and type findings; it differs from cadastro only by the
// blank before the carriage return.
QString cadastroOutros(const QString &numero)
{
    return "MÓDULO CONTAS - CADASTRO DE OBRAS \r (OBRA Nº " + numero + ")";
}
// Location for inspector findings, used both by the layout case and by the technical
// responsibility scan.
QString fiscais(const QString &numero)
{
    return "MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS \r (OBRA Nº " + numero + ")";
}
// Finding text for a construction work with no inspector; in these fixtures only the bridge,
// 9/2026, lacks one, so it appears with level 2 for that work.
const QString kSemFiscal = QStringLiteral("REGRA 5388: Para as obras do Tipo de Intervenção = 1 (Construção)\r é "
                                          "obrigatório informar o fiscal da obra.");

// Reads each work's key and code in key order as "key=code", writing "null" for a missing code, so
// a whole renumbering can be compared at once; work 24 of kAnteriores starts as "24=null".
QStringList codigos()
{
    QStringList r;
    // Uses the global connection directly rather than the fixture, so it sees what the module
    // committed through that connection.
    for (const auto &row :
         db::selectAll(DM->Conexao, "SELECT SEQUENCIAL, SEQ_ORDCRO FROM CADOBRA ORDER BY SEQUENCIAL").rows)
        r << row[0].toString() + "=" + (row[1].isNull() ? QStringLiteral("null") : row[1].toString());
    return r;
}
}  // namespace

// Each X_data slot fills rows that QTest feeds one at a time to the slot X of the same name.
class TestObras : public QObject {
    Q_OBJECT
private slots:
    // Each layout that selects rows, on its fixture: the lines written by
    // hand from the field table, the status and the findings.
    void eachLayoutWritesItsExactLines_data()
    {
        // Declares the six columns the layout rows push in order: layout name, SQL script, month,
        // expected file bytes, status and expected finding lines, each finding as
        // "level|message|location". In these rows status 0 goes with findings, 1 with a clean
        // written file and 2 with an empty one.
        orvtest::colunasDoCaso();
        orvtest::colunasDoArquivo();

        // Commitments 1 and 9 share number 1520 for the school, so they give one line; commitment
        // 88 is on ficha 2 and is kept, while ficha 3, the negative value, element 52, the
        // chamber's ficha 4 and February's are left out. Lines are ordered by number, 88 before
        // 1520, padded to nine digits, and the work's code comes from SEQ_ORDCRO padded to four
        // digits, so the reform with code 2 shows as 0002.
        QTest::newRow("EmpenhoXIntervencao: March's works commitments, by year and number")
            << "EmpenhoXIntervencao" << kEmpenhos << 3
            << QByteArray("1234567|000000088|2026|1234567|0002|2026|\r\n"
                          "1234567|000001520|2026|1234567|0001|2026|\r\n")
            << 1 << QStringList();
        // No commitment of kEmpenhos falls in January, so the file is empty and its status is 2.
        QTest::newRow("EmpenhoXIntervencao: none in January") << "EmpenhoXIntervencao" << kEmpenhos << 1 << QByteArray()
                                                              << 2 << QStringList();

        // "PONTE " plus 294 characters gives 300, longer than either text field it fills, so the
        // expected line cuts it to 100 in one field and 250 in the other.
        const QByteArray ponte = "PONTE " + QByteArray(294, 'X');
        // Numbers are padded and fixed to two decimals: quantity 1250.5 gives 01250.50, value
        // 850000 gives 0000000850000.00, term 240 gives 0240. The type '1 | 01 - EDIFICAÇÕES'
        // splits into 1 and 01, the unit keeps only the text before " - ", the doubled quote
        // becomes one quote, and accented letters are written as single Latin-1 bytes. The
        // reform's nulls go out as 00000.00, 0, zeros and 0000 and are reported at level 2; its
        // 2025 start date is kept. The chamber's work and April's are not listed.
        QTest::newRow("Intervencao: March's works; the empty values go as 0 and are reported")
            << "Intervencao" << kObras << 3
            << QByteArray("1234567|0001|2026|1|1|ESCOLA D'\xc1GUA AZUL|1|01|ESCOLA D'\xc1GUA AZUL|01250.50|M2|"
                          "0000000850000.00|2026-03-10|0240|2026-03-15|1|\r\n"
                          "1234567|0002|2026|1|2|REFORMA DO POSTO|2|05|REFORMA DO POSTO|00000.00|0|0000000000000.00|"
                          "2026-03-20|0000|2025-11-03|2|\r\n"
                          "1234567|0003|2026|1|1|" + ponte.left(100) + "|3|12|" + ponte.left(250) +
                          "|00080.00|M|0000000000099.90|2026-03-31|0030|2026-03-31|2|\r\n")
            << 0
            << QStringList{"2|Quantidade da obra não informado.|" + cadastroEspecificacoes("8/2026"),
                           "2|Unidade de Medida da obra não informado.|" + cadastroEspecificacoes("8/2026"),
                           "2|Prazo da obra não informado.|" + cadastroOutros("8/2026"),
                           "2|Valor da obra não informado.|" + cadastroOutros("8/2026"),
                           "2|Regime de Execução da obra não informado.|" + cadastroOutros("8/2026")};
        // May: a unit of two blanks is a value, not null: its two
        // characters trim to an empty field; the check reports it.
        QTest::newRow("Intervencao: a unit of blanks is not null, its field stays empty")
            << "Intervencao"
            << kBase + kColunasObra +
                   "(15, '11/2026', 1, 2026, '2026-05-04', '2026-05-04', 5, '2 - CONSTRUÇÃO', 'PRAÇA', '1 | 01 - X', "
                   "10, '  ', 10, 10, '01 - X', 1, '4100105', NULL, 7);"
            << 5
            << QByteArray("1234567|0005|2026|1|1|PRA\xc7" "A|1|01|PRA\xc7" "A|00010.00||0000000000010.00|2026-05-04|"
                          "0010|2026-05-04|1|\r\n")
            << 0 << QStringList{"1|Unidade de Medida da obra não informado.|" + cadastroEspecificacoes("11/2026")};
        // February has no town hall work, so the file is empty with status 2 and no finding.
        QTest::newRow("Intervencao: a month without works gives an empty file")
            << "Intervencao" << kObras << 2 << QByteArray() << 2 << QStringList();
        // The asset code is padded to ten digits; the reform's null asset goes out as zeros
        // without a finding, so the status stays 1.
        QTest::newRow("IntervencaoXBem: March's works with their assets")
            << "IntervencaoXBem" << kObras << 3
            << QByteArray("1234567|0001|2026|0000000077|\r\n"
                          "1234567|0002|2026|0000000000|\r\n"
                          "1234567|0003|2026|0000012345|\r\n")
            << 1 << QStringList();
        // The CPF keeps only digits; the ART drops its dots, dash and slash but keeps letters, so
        // 'ART-123.456/2026' becomes ART1234562026 and '55/2025' becomes 552025. The missing CREA
        // reported for 7/2026 can only be the second inspector's, and the reform, though its
        // inspector has no CREA, is not construction and is not checked. The bridge has no
        // inspector, so it writes no line and gets the kSemFiscal finding.
        QTest::newRow("ResponsabilidadeTecnica: a line per work and inspector; the first inspector is checked")
            << "ResponsabilidadeTecnica" << kObras << 3
            << QByteArray("1234567|0001|2026|2|52998224725|1|ART1234562026|5|\r\n"
                          "1234567|0001|2026|2|11144477735|1|99|5|\r\n"
                          "1234567|0002|2026|2|11144477735|1|552025|5|\r\n")
            << 0
            << QStringList{"1|CREA do Responsável não informado no cadastro de fiscais de Obra.|" + fiscais("7/2026"),
                           "2|" + kSemFiscal + "|" + fiscais("9/2026")};
        // One line per work and inspector again; 1002 is the PR_LEIATO code whose DRAV_CODIGO 7
        // matches the works' CODLEI_DIVERSAS under CAD_LEISDIVERSAS. The reform has no law, value
        // or regime, so those fields are empty or zero and the two gaps are reported at level 3.
        QTest::newRow("PlanilhaOrcamento: a work without value or regime is written and reported")
            << "PlanilhaOrcamento" << kObras << 3
            << QByteArray("1234567|0001|2026|2|52998224725|1002|0000000850000.00|2026-03-10|1|\r\n"
                          "1234567|0001|2026|2|11144477735|1002|0000000850000.00|2026-03-10|1|\r\n"
                          "1234567|0002|2026|2|11144477735||0000000000000.00|2026-03-20||\r\n")
            << 0
            << QStringList{"3|Valor da obra não informado.|" + cadastroOutros("8/2026"),
                           "3|Regime de Execução da obra não informado.|" + cadastroOutros("8/2026")};
        // March's town hall measurements are 101, 102, 103 and 106; the chamber's 104 and April's
        // 105 are left out. The unnumbered 103 shows sequence 0000 and sorts first within its
        // work; kind X becomes N while M, P and C become 1, 2 and 3. The CR LF inside the
        // observations is removed, the 300 Z's are cut to 250, and the stoppage without an
        // inspector keeps an empty CPF field and is reported at level 3.
        QTest::newRow("Acompanhamento: March's measurements; another kind gives N, no inspector is reported")
            << "Acompanhamento" << kMedicoes << 3
            << QByteArray("1234567|0001|2026|1|0000|2026-03-25|N|2|11144477735||\r\n"
                          "1234567|0001|2026|1|0001|2026-03-10|1|2|52998224725|FUNDA\xc7\xd5" "ESCONCLU\xcd" "DAS|\r\n"
                          "1234567|0001|2026|1|0002|2026-03-20|2|2||CHUVAS|\r\n"
                          "1234567|0002|2026|1|0001|2026-03-28|3|2|11144477735|" + QByteArray(250, 'Z') + "|\r\n")
            << 0
            << QStringList{"3|CPF do fiscal não informado.|Informe o código do fiscal no campo Fiscal(1) do Cadastro "
                           "de Medição da Obras.\rMÓDULO CONTAS - CADASTRO DE OBRAS / MEDIÇÃO\r (OBRA Nº 7/2026)"};
        // Unlike the follow-up layout, here the unnumbered measurement's sequence field is empty
        // rather than 0000; the percentage is padded to three integer digits, 12.5 gives 012.50,
        // and the stoppage's null percentage gives 000.00.
        QTest::newRow("Medicao: March's measurements with their percentage")
            << "Medicao" << kMedicoes << 3
            << QByteArray("1234567|0001|2026|1||3|005.00|\r\n"
                          "1234567|0001|2026|1|1|3|012.50|\r\n"
                          "1234567|0001|2026|1|2|3|000.00|\r\n"
                          "1234567|0002|2026|1|1|3|100.00|\r\n")
            << 1 << QStringList();
        // The contract number is cut to nine characters, '15/2026-ABCDEFGHIJ' giving 15/2026-A.
        // The last field is the audit code of the contract's own entity, so the chamber's contract
        // shows 7654321 on town hall works, and the price registration flag 'S' gives 2 where NULL
        // gives 1. The bridge has no inspector but is still written with an empty CPF, and the
        // chamber's work's contract is not listed.
        QTest::newRow("PlanilhaExecucaoIndiretaContrato: the works' contracts, with and without inspector")
            << "PlanilhaExecucaoIndiretaContrato" << kContratos << 3
            << QByteArray("1234567|0001|2026|2|11144477735|1002|2|1|15/2026-A|2026|1234567|\r\n"
                          "1234567|0001|2026|2|52998224725|1002|2|1|15/2026-A|2026|1234567|\r\n"
                          "1234567|0002|2026|2|11144477735||1|1|3/2025|2025|7654321|\r\n"
                          "1234567|0003|2026|2||1002|1|1|3/2025|2025|7654321|\r\n")
            << 1 << QStringList();
        // Only measurement 102 is a March stoppage of the town hall; the line carries its sequence
        // 2 and its stoppage kind '3', and April's stoppage is left out.
        QTest::newRow("Paralisacao: March's stoppages") << "Paralisacao" << kMedicoes << 3
                                                        << QByteArray("1234567|0001|2026|1|2|3|\r\n") << 1
                                                        << QStringList();
        // Only numbered measurements are written, so 103 drops out. The law is the PR_LEIATO row
        // under CADOBRAMEDICAO whose DRAV_CODIGO equals the measurement's key: 101 finds 5101, 102
        // has none, and 106's law is marked 'S' in EXCLUIDO_VESPRA, so both of those get an empty
        // field.
        QTest::newRow("DocumentoAcompanhamento: numbered measurements; a law not found is empty")
            << "DocumentoAcompanhamento" << kMedicoes << 3
            << QByteArray("1234567|0001|2026|1|1|5101|\r\n"
                          "1234567|0001|2026|1|2||\r\n"
                          "1234567|0002|2026|1|1||\r\n")
            << 1 << QStringList();
        // The second field is the audit code of the action's entity, so action 2002 of the chamber
        // shows 7654321; 3050 is the plan law found through DRAV_CODIGO 50. The bridge's action
        // under law 99 has no PPA_ACOES row and is absent, as is the chamber's own work.
        QTest::newRow("AcaoXIntervencao: the works' plan actions of either entity")
            << "AcaoXIntervencao" << kAcoes << 3
            << QByteArray("1234567|1234567|2001|3050|0001|2026|\r\n"
                          "1234567|7654321|2002|3050|0001|2026|\r\n"
                          "1234567|1234567|2001|3050|0002|2026|\r\n")
            << 1 << QStringList();
    }
    // The row's columns are read by the shared layout case, which runs the named layout under the
    // module title given here and compares file, status and findings.
    void eachLayoutWritesItsExactLines()
    {
        orvtest::CasoDeLayout m;
        m.escreve(QStringLiteral("Obras Públicas"));
    }

    // The opening remittance: the works begun before the working year are
    // numbered per year in the order of their key, before the first layout
    // writes (the commitment of January shows the new code), and listed by
    // start year and code; the working year's works, the chamber's and a
    // code a work not renumbered holds in its year are respected.
    void openingRenumbersEarlierWorksBeforeAnyLayoutWrites_data()
    {
        // Rows of the earlier-works code column use the codigos() format.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QByteArray>("intervencoes");
        QTest::addColumn<QByteArray>("empenhos");

        // 2010's works 20, 21 and 22 get 1, 2 and 3 in key order, and 2011's 23 and the uncoded 24
        // get 1 and 2. The chamber's 25, the 2026 works 26 and 27 and work 26's start in 2025 keep
        // their codes, and work 26 is listed under start year 2025. Work 22 has no earlier
        // intervention number, so its field is empty and it is reported; January's commitment for
        // work 24 shows its new code 0002 with year 2011.
        QTest::newRow("each earlier year numbered from 1")
            << QString() << QStringList{"20=1", "21=2", "22=3", "23=1", "24=2", "25=5", "26=2", "27=1"}
            << QByteArray("1234567|4100101|12|1|2010|\r\n"
                          "1234567|4100101|13|2|2010|\r\n"
                          "1234567|4100102||3|2010|\r\n"
                          "1234567|4100103|14|1|2011|\r\n"
                          "1234567|4100103|15|2|2011|\r\n"
                          "1234567|4100104|16|2|2025|\r\n")
            << QByteArray("1234567|000000007|2026|1234567|0002|2011|\r\n");
        // A work of 2011 without a start date keeps its code 4.
        QTest::newRow("after the highest code a kept work holds in the year")
            << kColunasObra + "(28, '3/2011', 1, 2011, '2011-06-01', NULL, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                              "NULL, 7, '4100103', NULL, NULL);"
            << QStringList{"20=1", "21=2", "22=3", "23=5", "24=6", "25=5", "26=2", "27=1", "28=4"}
            << QByteArray("1234567|4100101|12|1|2010|\r\n"
                          "1234567|4100101|13|2|2010|\r\n"
                          "1234567|4100102||3|2010|\r\n"
                          "1234567|4100103|14|5|2011|\r\n"
                          "1234567|4100103|15|6|2011|\r\n"
                          "1234567|4100104|16|2|2025|\r\n")
            << QByteArray("1234567|000000007|2026|1234567|0006|2011|\r\n");
    }
    // The order matters: month, opening flag and selection must be set before GERA_OBRAS, because
    // the renumbering has to happen before the first selected layout writes, which the commitment
    // file shows.
    void openingRenumbersEarlierWorksBeforeAnyLayoutWrites()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, codigos);
        QFETCH(QByteArray, intervencoes);
        QFETCH(QByteArray, empenhos);
        // The extra column adds statements to the end of the earlier-works script, so a row can
        // add a work without repeating the base.
        MundoExportacao m(kAnteriores + extra);
        m.mes(1);
        m.g->_CkAbertura = true;
        for (const char *l : {"EmpenhoXIntervencao", "AssociacaoLocalidadeAnterior", "AssociacaoIntervencaoAnterior"})
            m.seleciona(l);
        m.g->GERA_OBRAS();

        // The global helper is named explicitly, because the fetched list in this scope is also
        // called codigos.
        QCOMPARE(::codigos(), codigos);
        QCOMPARE(m.conteudo("EmpenhoXIntervencao.txt"), empenhos);
        QCOMPARE(m.conteudo("AssociacaoIntervencaoAnterior.txt"), intervencoes);
        // One line per locality and asset among the renumbered town hall works, e.g. 4100101 with
        // asset 5 from works 20 and 21; the localities of the 2026 works and the chamber's are not
        // listed.
        QCOMPARE(m.conteudo("AssociacaoLocalidadeAnterior.txt"), QByteArray("1234567|4100101|0000000005|\r\n"
                                                                           "1234567|4100102|0000000006|\r\n"
                                                                           "1234567|4100103|0000000007|\r\n"));
        // The missing earlier intervention number of work 3/2010 is the only finding, at level 3.
        QCOMPARE(orvtest::linhasDoLog("AssociacaoIntervencaoAnterior"),
                 QStringList{"3|Número da intervenção da obra anterior a 2013 não informado.|" + cadastro("3/2010")});
        QVERIFY(m.linhaArquivo("AssociacaoIntervencaoAnterior.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 0);
        // The opening window comes first, then a window per selected layout in the module's order,
        // then the opening window again.
        QCOMPARE(m.janelas.mid(0, 4), (QStringList{kAbertura, "Obras Públicas|Empenho X Intervenção",
                                                   "Obras Públicas|Associação Localidade Anterior", kAbertura}));
        // The findings log is written to the data folder even though only one level 3 finding was
        // found.
        QVERIFY(QFile::exists(m.dados + "ERROLOG_OBR.XML"));
    }

    // Outside the opening remittance the two opening layouts neither write
    // nor list a file, even when selected; in the opening remittance without
    // the earlier works' layout nothing is renumbered.
    void openingLayoutsAndRenumberingOnlyWhenChosen_data()
    {
        // abertura sets the opening flag and selecionado the selection of both opening layouts;
        // arquivos lists the generated-files entries whose names start with "Associacao", as
        // "name=status".
        QTest::addColumn<bool>("abertura");
        QTest::addColumn<bool>("selecionado");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("monthly remittance, selected") << false << true << QStringList();
        // Opening without selection still lists both files, with status 4, but writes neither.
        QTest::newRow("opening remittance, not selected")
            << true << false
            << QStringList{"AssociacaoLocalidadeAnterior.txt=4", "AssociacaoIntervencaoAnterior.txt=4"};
    }
    // Runs the whole module through ExecutaModulo rather than calling GERA_OBRAS, so this path's
    // handling of the flag and selection is covered as well.
    void openingLayoutsAndRenumberingOnlyWhenChosen()
    {
        QFETCH(bool, abertura);
        QFETCH(bool, selecionado);
        QFETCH(QStringList, arquivos);
        MundoExportacao m(kAnteriores);
        m.mes(1);
        m.g->_CkAbertura = abertura;
        // Codes are captured after the fixture is built and before the run, so any renumbering
        // would show as a difference.
        const QStringList antes = codigos();
        for (const char *l : {"AssociacaoLocalidadeAnterior", "AssociacaoIntervencaoAnterior"})
            m.seleciona(l, selecionado);
        m.g->ExecutaModulo(moduloExportacao("GERA_OBRAS"));
        QCOMPARE(codigos(), antes);
        QStringList lista;
        TClientDataSet &l = m.g->CdsArquivos;
        // Walks the generated-files dataset from its first record, keeping only the two opening
        // layouts' entries.
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("ARQUIVO")->AsString().startsWith("Associacao"))
                lista << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        QCOMPARE(lista, arquivos);
        // Neither case may leave the earlier-works file in the output folder.
        QVERIFY(!QFile::exists(m.saida + "AssociacaoIntervencaoAnterior.txt"));
        QVERIFY(!m.janelas.contains(kAbertura));
    }

    // Each row names a check, the columns and values of a one-record dataset, and the finding
    // lines it must log, all at level 1 here.
    void recordChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        const QStringList obra = {"NOME", "OBJETO", "DIMENSAO", "UNID", "PRAZO", "VALOR", "REGIME", "TIPOOBRA", "DATA",
                                  "NUMERO"};
        QTest::newRow("work complete") << "Intervencao" << obra
                                       << QVariantList{"A", "B", "1", "M2", "30", "10", "01", "1", "01/03/2026", "5"}
                                       << QStringList();
        // A blank object, an empty date mask "/  /" and empty strings all count as missing; the
        // work number "5/26" is quoted as given in every location.
        QTest::newRow("work without anything, its date an empty mask")
            << "Intervencao" << obra << QVariantList{"", " ", "", "", "", "", "", "", "/  /", "5/26"}
            << QStringList{"1|Descrição da obra não informado.|" + cadastro("5/26"),
                           "1|Objeto da obra não informado.|" + cadastro("5/26"),
                           "1|Quantidade da obra não informado.|" + cadastroEspecificacoes("5/26"),
                           "1|Unidade de Medida da obra não informado.|" + cadastroEspecificacoes("5/26"),
                           "1|Prazo da obra não informado.|" + cadastroOutros("5/26"),
                           "1|Valor da obra não informado.|" + cadastroOutros("5/26"),
                           "1|Regime de Execução da obra não informado.|" + cadastroOutros("5/26"),
                           "1|Tipo da obra não informado.|" + cadastroOutros("5/26"),
                           "1|Data base da obra não informado.|" + cadastro("5/26")};
        const QString medicao = "MÓDULO CONTAS - CADASTRO DE OBRAS / MEDIÇÃO\r (OBRA Nº 5)";
        QTest::newRow("follow-up with the inspector's CPF")
            << "Acompanhamento" << QStringList{"CPFRESP", "NUMERO"} << QVariantList{"52998224725", "5"} << QStringList();
        // A CPF of two blanks counts as missing.
        QTest::newRow("follow-up without it")
            << "Acompanhamento" << QStringList{"CPFRESP", "NUMERO"} << QVariantList{"  ", "5"}
            << QStringList{"1|CPF do fiscal não informado.|Informe o código do fiscal no campo Fiscal(1) do Cadastro de "
                           "Medição da Obras.\r" + medicao};
        QTest::newRow("measurement of a kind") << "Medicao" << QStringList{"TIPOACOMP", "NUMERO"}
                                               << QVariantList{"1", "5"} << QStringList();
        // " NINF" counts as no kind of measurement.
        QTest::newRow("measurement without a kind")
            << "Medicao" << QStringList{"TIPOACOMP", "NUMERO"} << QVariantList{" NINF", "5"}
            << QStringList{"1|Tipo de medição não informado.|Selecione um tipo de medição no Cadastro de Medição de "
                           "Obras.\r" + medicao};
        const QStringList anterior = {"INTERVENCAO_ANT", "ANOINI", "NUMERO"};
        QTest::newRow("earlier work complete") << "AssociacaoIntervencaoAnterior" << anterior
                                               << QVariantList{"12", "2010", "5"} << QStringList();
        QTest::newRow("earlier work without number and start")
            << "AssociacaoIntervencaoAnterior" << anterior << QVariantList{"", "", "5"}
            << QStringList{"1|Número da intervenção da obra anterior a 2013 não informado.|" + cadastro("5"),
                           "1|Data de Início da obra anterior a 2013 não informado.|" + cadastro("5")};
        const QStringList planilha = {"VALOR", "REG_EXEC", "NUMERO"};
        QTest::newRow("budget sheet complete") << "PlanilhaOrcamento" << planilha
                                               << QVariantList{"0", "02 - EMPREITADA", "5"} << QStringList();
        // A regime that does not begin with its number is reported as not informed, while "0" as a
        // value passes and an empty value is reported.
        QTest::newRow("budget sheet whose regime is no number")
            << "PlanilhaOrcamento" << planilha << QVariantList{"10", "EMPREITADA", "5"}
            << QStringList{"1|Regime de Execução da obra não informado.|" + cadastroOutros("5")};
        QTest::newRow("budget sheet without value")
            << "PlanilhaOrcamento" << planilha << QVariantList{"", "1", "5"}
            << QStringList{"1|Valor da obra não informado.|" + cadastroOutros("5")};
    }
    // Builds one-record datasets from the row, dispatches by the check name, with
    // PlanilhaOrcamento taking every other name, and hands the returned flag and the expected log
    // to confereAchados.
    void recordChecks()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        // The fixture is built without a script, for what the checks need besides the dataset.
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, colunas, linha);
        bool achou = false;
        if (check == "Intervencao")
            achou = Intervencao_MSG(ds);
        else if (check == "Acompanhamento")
            achou = Acompanhamento_MSG(ds);
        else if (check == "Medicao")
            achou = Medicao_MSG(ds);
        else if (check == "AssociacaoIntervencaoAnterior")
            achou = AssociacaoIntervencaoAnterior_MSG(ds);
        else
            achou = PlanilhaOrcamento_MSG(ds);
        orvtest::confereAchados(achou, check, log);
    }

    // The construction works of the month: with no inspector, or whose
    // first inspector (of the distinct CPF and CREA pairs) lacks either; the
    // month quoted as the run gives it or bare as the inconsistency check
    // does.
    void technicalResponsibilityScan_data()
    {
        // extra is appended to kObras, mes is passed to the scan as a string, and log lists the
        // expected findings.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("log");
        const QStringList marco = {"1|CREA do Responsável não informado no cadastro de fiscais de Obra.|" +
                                       fiscais("7/2026"),
                                   "2|" + kSemFiscal + "|" + fiscais("9/2026")};
        // The same March findings come whether the month is quoted or bare.
        QTest::newRow("March, quoted") << QString() << "'03'" << marco;
        QTest::newRow("March, bare") << QString() << "03" << marco;
        // Giving the bridge an inspector with an empty CPF and a blank CREA replaces the
        // no-inspector finding with one finding for each missing field, both at level 2.
        QTest::newRow("an inspector without CPF nor CREA")
            << "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (3, 'CAIO', '', ' ');"
               "INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL) VALUES (12, 3);"
            << "'03'"
            << QStringList{marco[0], "2|CPF do Responsável não informado no cadastro de fiscais de Obra.|" +
                                         fiscais("9/2026"),
                           "2|CREA do Responsável não informado no cadastro de fiscais de Obra.|" + fiscais("9/2026")};
        // April's only work, the town hall's day-care centre, has an inspector with CPF and CREA,
        // so nothing is found.
        QTest::newRow("a month whose construction works have complete inspectors") << QString() << "04" << QStringList();
        QTest::newRow("a month without works") << QString() << "'02'" << QStringList();
    }
    // Only when the findings match are the auxiliary datasets checked, which the scan must leave
    // closed.
    void technicalResponsibilityScan()
    {
        QFETCH(QString, extra);
        QFETCH(QString, mes);
        QFETCH(QStringList, log);
        MundoExportacao m(kObras + extra);
        if (!orvtest::confereAchados(ResponsabilidadeTecnica_MSG("1234567", mes, "2026"), "ResponsabilidadeTecnica",
                                     log))
            return;
        QVERIFY(!DM->CdsAux3.Active());
        QVERIFY(!DM->CdsAux4.Active());
    }

    // The demo town hall in January, through the run as the dialog makes
    // it, monthly and opening: every file written in the module's order,
    // nothing found, the archive made; the scan finds nothing either.
    void demoRunIsClean_data()
    {
        // abertura chooses the opening remittance over the monthly one.
        QTest::addColumn<bool>("abertura");
        QTest::newRow("monthly") << false;
        QTest::newRow("opening") << true;
    }
    // The demo database is built from four demo scripts, and the run is started, executed and
    // finished the way the dialog does it.
    void demoRunIsClean()
    {
        QFETCH(bool, abertura);
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_planejamento.sql") + orvtest::dbScript("demo/drav_obras.sql"));
        const std::vector<LayoutDescrito> &layouts = moduloExportacao("GERA_OBRAS").layouts;
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.remessa = abertura ? Remessa::Abertura : Remessa::Mensal;
        p.pasta = m.saida;
        // Every layout of the module is selected, including opening-only ones in the monthly run.
        for (const LayoutDescrito &l : layouts)
            p.selecao.emplace_back(l.nome, true);
        // Start must report the run as ready before the dispatchers are replaced by one that runs
        // only this module.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_OBRAS(); }};
        m.g->Executa();
        // An empty log with an empty layout name means no finding from any layout.
        QCOMPARE(orvtest::linhasDoLog(""), QStringList());
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QVERIFY(QFile::exists(fim.arquivoZip));

        // Layouts the demo data leaves empty, expected with status 2; every other one written is
        // expected with status 1.
        const QSet<QString> vazios = {"MatriculaINSS", "CancelamentoMatriculaINSS", "CNDObra",
                                      "PlanilhaExecucaoIndiretaAditivo", "ExecucaoIndiretaContrato",
                                      "ExecucaoIndiretaAditivo"};
        QStringList esperados, lista;
        // Expected entries follow the module's layout order, and opening-only layouts are skipped
        // in the monthly run.
        for (const LayoutDescrito &l : layouts)
            if (abertura || !l.somenteAbertura)
                esperados << l.nome + ".txt=" + (vazios.contains(l.nome) ? "2" : "1");
        TClientDataSet &a = m.g->CdsArquivos;
        for (a.First(); !a.Eof(); a.Next())
            lista << a.FieldByName("ARQUIVO")->AsString() + "=" + a.FieldByName("STATUS")->AsString();
        QCOMPARE(lista, esperados);
        // In the demo data the entity's audit code is 4125, and accents are written as Latin-1
        // bytes, as in the fixture cases.
        QCOMPARE(m.conteudo("Intervencao.txt"),
                 QByteArray("4125|0001|2026|1|1|CONSTRU\xc7\xc3O DA UNIDADE B\xc1SICA DE SA\xda" "DE DO BAIRRO ALTO|1|01|"
                            "CONSTRU\xc7\xc3O DA UNIDADE B\xc1SICA DE SA\xda" "DE DO BAIRRO ALTO|00420.00|M2|"
                            "0000001250000.00|2026-01-08|0300|2026-01-12|1|\r\n"
                            "4125|0002|2026|1|2|REFORMA DA ESCOLA MUNICIPAL D'\xc1GUA BRANCA|2|05|REFORMA DA ESCOLA "
                            "MUNICIPAL D'\xc1GUA BRANCA|00850.00|M2|0000000380000.00|2026-01-20|0120|2026-01-26|2|\r\n"));
        QCOMPARE(m.conteudo("DocumentoAcompanhamento.txt"), QByteArray("4125|0001|2026|1|1|2701|\r\n"
                                                                      "4125|0002|2026|1|1|2702|\r\n"));
        // The opening-only files exist only in the opening run, each with one earlier work.
        if (abertura) {
            QCOMPARE(m.conteudo("AssociacaoIntervencaoAnterior.txt"), QByteArray("4125|4125002|27|1|2012|\r\n"));
            QCOMPARE(m.conteudo("AssociacaoLocalidadeAnterior.txt"), QByteArray("4125|4125002|0000000004|\r\n"));
        }
        QVERIFY(QFile::exists(m.dados + "ERROLOG_OBR.XML"));
        // The scan given the demo's entity, January and the year finds nothing either.
        QVERIFY(!ResponsabilidadeTecnica_MSG("4125", "01", "2026"));
    }
};
ORV_TEST(TestObras)
#include "tst_obras.moc"

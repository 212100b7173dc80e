/*
 * Runs the budget-planning export layouts and their validation checks against small SQL fixtures
 * loaded into a test world, then compares what they wrote and logged. Data-driven slots pair a
 * layout, scan or check name with a fixture and the expected file bytes, file status and log
 * lines. Free helpers in the anonymous namespace build INSERT statements for budget lines, expense
 * categories and journal entries, and assemble the logged text of balance findings. Several tests
 * also require that the global progress window and export data module are left as they were found.
 * The last test runs the whole January opening remittance over the demo database.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "core/Aguarde.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgOrcamento.h"

#include <QTest>

using orvtest::linhasDoLog;

namespace {
// Two entities with court codes: the town hall 1234567 of type '1' and the chamber 7654321 of type
// '2'. Expected lines carry these codes, so fixtures whose output names an entity prepend this.
const QString kEntidades = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');");

// Application codes and their court sources: 1 and 103 unsent (103's flag
// empty), 104 sent already, 105 marked to be sent again this year (its
// court code with a blank in front).
const QString kFontes = QStringLiteral(
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (1, '1000', '1', '00', '0', '00');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (2, '1303', '1', '03', '0', '00');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('1000', 'RECURSOS ORDINÁRIOS D''ÁGUA');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('1303', 'SAÚDE ' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
    "'VINCULADA');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, ENVIADO_TCE) VALUES (1, 1, '1', 'N');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, ENVIADO_TCE) VALUES (103, 1, '2', '');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, ENVIADO_TCE) VALUES (104, 1, '1', 'S');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, TIPOREENVIO) VALUES (105, 2, ' 2', '2026');");
// Codes without a court source: none related, one related to a source that
// does not exist, one whose relation is no number (with a quote).
const QString kFontesSemRelacao = QStringLiteral(
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (106, 2, NULL);"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (107, 2, '9');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (108, 3, '1''');");
// The line expected for application code 1. Being a QStringLiteral, \xc1 is the character Á; tests
// turn it into the single Latin-1 byte with toLatin1(). The doubled quote of the SQL comes out as
// one quote.
const QString kLinha1 = QStringLiteral("1234567|1|1000|01|00|00|00|RECURSOS ORDIN\xc1RIOS D'\xc1GUA|\r\n");

// The budget law of the working year and of the year before; the transfer
// schedule, expense and revenue budgets of the town hall and the chamber.
const QString kConsolidacao = kEntidades + QStringLiteral(
    "INSERT INTO PR_LEIATO (CODIGO, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (3000, 3, 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (3001, 3, 'N', '2026');"
    "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (1, 'A REPASSAR', 1000.50);"
    "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (1, 'REPASSAR', 200);"
    "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (1, NULL, 10);"
    "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (2, 'RECEBER', 1200.50);"
    "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (1, 5000);"
    "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (1, 2500.25);"
    "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (2, 1200.50);"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1112', 7000);"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1713', 500.25);");

// Organs and units of powers 01, 02 and 99; budget lines of three organs
// (one of power 99) and plan actions, one of an organ without budget lines
// and one of a unit without budget lines.
const QString kOrgaos = QStringLiteral(
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO');"
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '02', 'SECRETARIA D''ADMINISTRAÇÃO');"
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'CÂMARA MUNICIPAL');"
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '05', 'OBRAS');"
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '09', 'RESERVA');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '01', '01', 'GABINETE');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '01', '02', 'ASSESSORIA');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '02', '01', 'DEPARTAMENTO D''ÁGUA');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '01', '01', 'PLENÁRIO');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '05', '01', 'OBRAS VIÁRIAS');"
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('99', '09', '01', 'RESERVA');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, '02', '01', '01');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, 1, '02', '02', '01');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (3, 2, '01', '01', '01');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (4, 1, '99', '09', '01');"
    "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (501, 1, '02', '05', '01');"
    "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (502, 1, '02', '01', '02');"
    "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (503, 1, '99', '09', '01');");

// Programs of the town hall's budget line (1), of the chamber's (2), of a
// town hall action without budget lines (3), of a town hall action whose
// program the chamber's budget has (2) and of a chamber action (4).
const QString kProgramas = kEntidades + QStringLiteral(
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'SAÚDE');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', 'LEGISLATIVO');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0003', 'OBRAS');"
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0004', 'CULTURA');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA) VALUES (10, 1, '0001');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA) VALUES (11, 2, '0002');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (1, '0003');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (2, '0002');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (3, '0004');"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA) VALUES (601, 1, 1);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA) VALUES (602, 2, 1);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA) VALUES (603, 3, 2);");

// Builds one budget line of power '02'. funcional and economica are already quoted,
// comma-separated SQL lists of four and five parts. fonte goes in bare, so "NULL" gives a line
// with no application code. The group is always 1 and the category column always '339030'.
QString ficha(int ficha, int empresa, const char *orgao, const char *unidade, const char *funcional,
              const char *economica, const char *fonte, const char *dotac, const char *extra)
{
    // After %1 and %2 are filled, the seven-string arg fills %3 to %9 in order. That gives 19
    // values for the 19 columns; for example, ficha 7 gets organ '04', unit '02', VINCODIGO NULL,
    // DOTAC 10 and EXTRA 'N'.
    return QString("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                   "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, CATEC) "
                   "VALUES (%1, %2, '02', '%3', '%4', %5, %6, 1, %7, %8, '%9', '339030');")
        .arg(ficha)
        .arg(empresa)
        .arg(orgao, unidade, funcional, economica, fonte, dotac, extra);
}

// Budget lines of the town hall: two that differ only in their sub-element
// with the same amount, one of another organ, one outside the budget, one
// without an amount, one without an application code; one of the chamber.
const QString kFichas =
    kEntidades + ficha(1, 1, "02", "01", "'04', '122', '0001', '2001'", "'3', '3', '90', '30', '01'", "103", "1000.00", "N") +
    ficha(2, 1, "02", "01", "'04', '122', '0001', '2001'", "'3', '3', '90', '30', '02'", "103", "1000.00", "N") +
    ficha(3, 1, "03", "01", "'10', '301', '0010', '2010'", "'4', '4', '90', '52', '00'", "104", "2500.50", "N") +
    ficha(4, 1, "02", "01", "'04', '122', '0001', '2001'", "'3', '3', '90', '39', '00'", "103", "700", "S") +
    ficha(5, 1, "02", "01", "'04', '122', '0001', '2001'", "'3', '3', '90', '36', '00'", "103", "0", "N") +
    ficha(6, 2, "01", "01", "'01', '031', '0002', '2002'", "'3', '3', '90', '30', '00'", "103", "300", "N") +
    ficha(7, 1, "04", "02", "'04', '122', '0002', '2002'", "'3', '1', '90', '11', '00'", "NULL", "10", "N");

// Entries of March on lines 3 (two) and 1, of April, of another kind, on
// the line outside the budget and of March 2025.
const QString kLancamentos = QStringLiteral(
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2026-03-05', -1, 100.00);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2026-03-20', -1, -50.25);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (1, '2026-03-10', -1, 200);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2026-04-01', -1, 999);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2026-03-15', 5, 777);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (4, '2026-03-05', -1, 10);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2025-03-05', -1, 33);");

// partes and nome are SQL text put in as they are: partes is a list of six quoted parts, and nome
// may be an expression joining ASCII_CHAR(13) and ASCII_CHAR(10). enviado is a SQL literal, so
// "NULL" and "''" stay different.
QString categoria(const char *catecsub, const char *partes, const char *nome, const char *tipo, const char *valido,
                  const char *enviado)
{
    // tipo and valido are quoted by the template, so "A " keeps its trailing blank in the table.
    return QString("INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                   "SUBDESDOBRO, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('%1', %2, %3, '%4', '%5', %6);")
        .arg(catecsub, partes, nome, tipo, valido, enviado);
}

// Expense plan categories: unsent, with an empty flag (a name with a line
// break and a quote, its kind with a trailing blank), sent, not valid, and
// of a kind outside the court's.
const QString kCategorias =
    categoria("3.3.90.30.00.00", "'3', '3', '90', '30', '00', '00'", "'MATERIAL DE CONSUMO'", "S", "S", "NULL") +
    categoria("3.3.90.30.01.00", "'3', '3', '90', '30', '01', '00'",
              "'COMBUSTÍVEIS E ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LUBRIFICANTES D''ÁGUA'", "A ", "S", "''") +
    categoria("3.3.90.39.00.00", "'3', '3', '90', '39', '00', '00'", "'SERVIÇOS'", "S", "S", "'S'") +
    categoria("3.3.90.36.00.00", "'3', '3', '90', '36', '00', '00'", "'INVÁLIDA'", "A", "N", "NULL") +
    categoria("3.1.90.11.00.00", "'3', '1', '90', '11', '00', '00'", "'VENCIMENTOS'", "X", "S", "'N'");

// Fixed text of error 180. Each expected line puts the row number in front and the category code
// plus ")" after it.
const QString kErro180 = QStringLiteral(
    "|ERRO 180: Categoria Econômica com tipo definido diferente de 'A' ou 'S'.|MÓDULO CONTAS - CADASTRO DE PLANO DE "
    "DESPESA \r (CATEGORIA TCE Nº ");
// A journal line in court accounts.
QString diario(int codigo, int ug, const char *data, const char *conta, int ie, const char *debito, const char *credito)
{
    // conta is padded on the right with zeros to 19 characters, so "5221101" is stored as
    // "5221101000000000000". debito and credito go in unquoted, as SQL numbers.
    return QString("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (%1, %2, '%3', '%4', %5, "
                   "%6, %7);")
        .arg(codigo)
        .arg(ug)
        .arg(data, QString(conta).leftJustified(19, '0'))
        .arg(ie)
        .arg(debito, credito);
}

// Entries the scans leave out: opening (1) and closing (31) kinds, the
// chamber's and last year's.
QString foraDaConta(const char *conta)
{
    // Each of the four entries debits 999. If a scan counted any of them, its journal total would
    // move by 999 and a finding would appear in a case that expects none.
    return diario(901, 1, "2026-01-10", conta, 1, "999", "0") + diario(902, 1, "2026-01-10", conta, 31, "999", "0") +
           diario(903, 2, "2026-01-10", conta, 2, "999", "0") + diario(904, 1, "2025-01-10", conta, 2, "999", "0");
}

// Relations used by the scan fixtures: code 103 goes to court source 2, which exists as source
// '1303', and code 104 goes to 'x', which is no number. The 5154 case expects the scan to go on
// with 104's line counted.
const QString kCodigos = QStringLiteral(
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE) VALUES (2, '1303');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (103, 1, '2');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (104, 1, 'x');");

// Revenue lines of the town hall: gross revenue (origins not beginning
// with 9) and a deduction; their forecast changes of the year.
const QString kReceitas = kEntidades + kCodigos + QStringLiteral(
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('1112.50', 'S', '1112.50.0.1');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('1713.50', 'A', '1713.50.0.1');"
    "INSERT INTO RECTAB (CODRE, TIPO, CODRE_ORIGEM) VALUES ('9517.10', 'A', '9517.10.0.0');"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (1, '1112.50', 1, 103, 1, 'N', 48000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (2, '1713.50', 1, 104, 1, 'N', 150000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (3, '9517.10', 1, 103, 1, 'N', -12000);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (4, '1112.50', 1, 103, 1, 'S', 777);"
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA, TOTOR) VALUES (5, '1112.50', 1, 103, 2, 'N', 555);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2026-02-10', 500);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (2, '2026-05-10', -200);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (3, '2026-03-10', -40);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2025-03-10', 11);"
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (4, '2026-03-10', 13);");

// Budget changes of March's decree on a line of the budget, a special and
// an extraordinary line (a reduction left out), and of April's decree.
const QString kCreditos = kEntidades + kCodigos + QStringLiteral(
    "INSERT INTO TABPROJATIV (PROJATIV) VALUES (2001);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PROJATIV, VINGRUPO, VINCODIGO, DOTAC, CREDITO) "
    "VALUES (1, 1, '2001', 1, 103, 1000, NULL);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PROJATIV, VINGRUPO, VINCODIGO, DOTAC, CREDITO) "
    "VALUES (2, 1, '2001', 1, 103, 0, 'ES');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PROJATIV, VINGRUPO, VINCODIGO, DOTAC, CREDITO) "
    "VALUES (3, 1, '2001', 1, 104, 0, 'EX');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (10, '1300/2026', '2026-03-10');"
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (11, '1301/2026', '2026-04-10');"
    "INSERT INTO DESALD (FICHA, DECRETO, VALOR) VALUES (1, 10, 300);"
    "INSERT INTO DESALD (FICHA, DECRETO, VALOR) VALUES (2, 10, 150);"
    "INSERT INTO DESALD (FICHA, DECRETO, VALOR) VALUES (3, 10, 75);"
    "INSERT INTO DESALD (FICHA, DECRETO, VALOR) VALUES (1, 10, -20);"
    "INSERT INTO DESALD (FICHA, DECRETO, VALOR) VALUES (1, 11, 9);");

// The fix-it text of a balance finding. Step 1 names the journal account as dotted text, and step
// 2 is the module-specific advice passed in.
QString resolverDiario(const QString &conta, const QString &segunda)
{
    return " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com " + conta +
           " \r do módulo Diário Razão.\r 2 - " + segunda;
}

// A balance finding as logged: the rule's texts around the two amounts.
QString achado(const QString &a, const QString &orcado, const QString &c, const QString &diario,
               const QString &resolver, const QString &diferente = " é diferente ", const QString &fim = {})
{
    // Pieces are joined in the order a finding is logged: "1|", the rule text, the budget amount,
    // the comparison phrase, a CR, the account text, the journal amount, an optional ending (the
    // month, for rules 5160 to 5162), "|" and the fix-it text. Amounts are given already
    // formatted, e.g. "4.500,50".
    return "1|" + a + orcado + diferente + "\r" + c + "\r com o valor " + diario + " contabilizado no módulo Diário." +
           fim + "|" + resolver;
}

// Rule 5154's opening and account texts. They are kept separate because the budget amount goes
// between them.
const QString k5154 = QStringLiteral("REGRA 5154: A soma da Previsão Inicial de Despesa \r com o valor ");
const QString k5154c = QStringLiteral(
    " do total de (Débitos - Créditos) da conta 5.2.2.1.1.01 (CRÉDITO INICIAL - ORIGINÁRIO DO ORÇAMENTO) ");
// The second fix-it step shared by rules 5144, 5149 and 5150.
const QString kReceitaInicial =
    QStringLiteral("Verifique os valores da Previsão Inicial de Receita informado nas fichas do Módulo Contas. ");
// The second fix-it step shared by rules 5152 and 5153; the next constant is shared by rules 5160
// to 5162.
const QString kAlteracaoReceita =
    QStringLiteral("Verifique os valores da Alteração de Previsão de Receita no Módulo Contas. ");
const QString kSuplementacao = QStringLiteral("Verifique os valores de Suplementação no Módulo Contas. ");

// A guidelines law file in the data folder: COD of each row (an invalid
// QVariant is a NULL), as text or as a number.
void arquivoLdo(const QString &caminho, const QVariantList &codigos, bool numerico)
{
    TClientDataSet ds;
    // Numeric files hold COD as an integer with no size, and text files as a 10-character string.
    // Only the waiver check is given numeric codes by the tests below.
    ds.FieldDefs.Add("COD", numerico ? ftInteger : ftString, numerico ? 0 : 10);
    ds.FieldDefs.Add("VALOR", ftString, 20);
    ds.CreateDataSet();
    // AppendRecord takes one value per field in definition order. VALOR is always "1,00", so only
    // COD varies between cases.
    for (const QVariant &c : codigos)
        ds.AppendRecord({c, "1,00"});
    // The file is saved under the exact name given, which lets cases try lower-case names such as
    // ldometas.xml.
    ds.SaveToFile(caminho);
}
}  // namespace

// In Qt Test, each X_data slot adds rows and X then runs once per row, fetching columns by name.
class TestOrcamento : public QObject {
    Q_OBJECT
private slots:
    // Every budget layout on its fixture: the lines written by hand from
    // the field tables, the file's status and what was logged.
    void budgetLayoutLines_data()
    {
        // The shared case columns come first; the rows below fill them with the layout name, the
        // fixture SQL and the month, in that order.
        orvtest::colunasDoCaso();
        QTest::addColumn<bool>("abertura");
        // The court code also decides the entity type set in budgetLayoutLines.
        QTest::addColumn<QString>("entidade");  // court code; the chamber's is of type 2
        // The shared file columns follow: the expected bytes, the file status (fetched as status)
        // and the log lines (fetched as log).
        orvtest::colunasDoArquivo();

        // The literal is split after \xda because D and E are hex digits. Written as one piece,
        // the escape would swallow them.
        const QByteArray saude("SA\xda" "DE VINCULADA|\r\n");
        // Codes 1, 103 and 105 are written, but 104, already sent, is not. Code 105's court code '
        // 2' still finds source 2 despite its leading blank. The CR LF inside source 1303's name
        // is dropped and the blank before it stays.
        QTest::newRow("FonteReceita monthly: the unsent related codes")
            << "FonteReceita" << kFontes << 3 << false << "1234567"
            << (kLinha1.toLatin1() + "1234567|103|1303|01|03|00|00|" + saude + "1234567|105|1303|01|03|00|00|" + saude)
            << 1 << QStringList();
        // In the opening remittance, code 105, marked to be sent again in 2026, is left out; codes
        // 1 and 103 stay.
        QTest::newRow("FonteReceita opening: not the codes to be sent again this year")
            << "FonteReceita" << kFontes << 1 << true << "1234567"
            << (kLinha1.toLatin1() + "1234567|103|1303|01|03|00|00|" + saude) << 1 << QStringList();
        // Codes 106 (no relation), 107 (relation 9, no such source) and 108 (relation 1', with a
        // quote) each log a line naming group-code, e.g. 2-106. The file is empty with status 2.
        QTest::newRow("FonteReceita gate: codes without a court source stop the file")
            << "FonteReceita" << kFontes + kFontesSemRelacao << 3 << false << "1234567" << QByteArray() << 2
            << QStringList{"5|Existe(m) código(s) de aplicação não relacionado com a fonte do TCE.\rO arquivo não pode ser "
                           "gerado...|MÓDULO Orvandel - FONTES \r(CÓDIGO DE APLICAÇÃO Nº 2-106)",
                           "6|Existe(m) código(s) de aplicação com informação relacionada que não existe no cadastro de "
                           "fonte do TCE.|MÓDULO Orvandel - FONTES \r(CÓDIGO DE APLICAÇÃO Nº 2-107)",
                           "7|Existe(m) código(s) de aplicação com informação relacionada que não existe no cadastro de "
                           "fonte do TCE.|MÓDULO Orvandel - FONTES \r(CÓDIGO DE APLICAÇÃO Nº 3-108)"};

        // For the town hall, expense rows give 5000 + 2500.25 = 7500.25, and revenue rows give
        // 7000 + 500.25, the same sum. Its transfers give 10.00 on one line and 1000.50 + 200 =
        // 1200.50 on another. The chamber's 1200.50 rows follow under its own court code. Law 3001
        // of 2026 is used, not 3000 of 2025.
        QTest::newRow("ConsolidacaoLOA of the executive: every entity's totals")
            << "ConsolidacaoLOA" << kConsolidacao << 1 << true << "1234567"
            << QByteArray("1234567|3001|1234567|1|0000000007500.25|\r\n"
                          "1234567|3001|1234567|2|0000000007500.25|\r\n"
                          "1234567|3001|1234567|3|0000000000010.00|\r\n"
                          "1234567|3001|1234567|4|0000000001200.50|\r\n"
                          "1234567|3001|7654321|2|0000000001200.50|\r\n"
                          "1234567|3001|7654321|3|0000000001200.50|\r\n")
            << 1 << QStringList();
        // The chamber writes only its own two rows, each 1200.50, under its own code and not the
        // town hall's.
        QTest::newRow("ConsolidacaoLOA of the chamber: its own totals")
            << "ConsolidacaoLOA" << kConsolidacao << 1 << true << "7654321"
            << QByteArray("7654321|3001|7654321|2|0000000001200.50|\r\n"
                          "7654321|3001|7654321|3|0000000001200.50|\r\n")
            << 1 << QStringList();
        // The added row makes the chamber's expense 1200.50 - 1300 = -99.50. It is still written,
        // with the minus sign inside the 16-character width, and logs error 161 with file status
        // 0.
        QTest::newRow("ConsolidacaoLOA: a negative total is written and flags the file")
            << "ConsolidacaoLOA" << kConsolidacao + "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (2, -1300);"
            << 1 << true << "7654321"
            << QByteArray("7654321|3001|7654321|2|-000000000099.50|\r\n"
                          "7654321|3001|7654321|3|0000000001200.50|\r\n")
            << 0
            << QStringList{"1|ERRO 161: Valor da operação não pode ser negativo|MÓDULO CONTAS -  MANUTENÇÃO DE FICHA DA "
                           "DESPESA "};

        // Organs come from budget lines (02/01, 02/02, 01/01) and from plan action 501 (02/05),
        // which has no budget lines. Power 99 is left out. The chamber's run lists the town hall's
        // organs too, ordered by code and then name.
        QTest::newRow("Orgao in January: budget lines' organs and plan actions' without lines, whatever the entity")
            << "Orgao" << kOrgaos << 1 << false << "7654321"
            << QByteArray("7654321|01|2026|C\xc2MARA MUNICIPAL|\r\n"
                          "7654321|01|2026|GABINETE DO PREFEITO|\r\n"
                          "7654321|02|2026|SECRETARIA D'ADMINISTRA\xc7\xc3O|\r\n"
                          "7654321|05|2026|OBRAS|\r\n")
            << 1 << QStringList();
        // Outside January these layouts write an empty file with status 2 and log nothing.
        QTest::newRow("Orgao in March: nothing") << "Orgao" << kOrgaos << 3 << false << "1234567" << QByteArray() << 2
                                                 << QStringList();
        // Unit codes are widened to three digits. Unit 02 of organ 01 comes in only through action
        // 502. Power 99's unit is left out.
        QTest::newRow("Unidade in January")
            << "Unidade" << kOrgaos << 1 << false << "1234567"
            << QByteArray("1234567|01|001|2026|GABINETE|\r\n"
                          "1234567|01|001|2026|PLEN\xc1RIO|\r\n"
                          "1234567|01|002|2026|ASSESSORIA|\r\n"
                          "1234567|02|001|2026|DEPARTAMENTO D'\xc1GUA|\r\n"
                          "1234567|05|001|2026|OBRAS VI\xc1RIAS|\r\n")
            << 1 << QStringList();
        // Month 3 again gives an empty file with status 2.
        QTest::newRow("Unidade in March: nothing") << "Unidade" << kOrgaos << 3 << false << "1234567" << QByteArray() << 2
                                                   << QStringList();
        // The town hall gets 0001 from its budget line and 0003 from action 601. 0002 is left out
        // because the chamber's budget has it, and 0004 because it belongs to the chamber's
        // action.
        QTest::newRow("ProgramaLOA: the entity's budget programs and its actions' programs without budget lines")
            << "ProgramaLOA" << kProgramas << 5 << false << "1234567"
            << QByteArray("1234567|0001|2026|\r\n"
                          "1234567|0003|2026|\r\n")
            << 1 << QStringList();

        // Fichas 1 and 2 differ only in sub-element, so they make one line with the sub-element
        // written as 00. 1000 is counted once, and March's 200 gives 1200.00.
        const QByteArray linha1("1234567|3|3|90|30|00|00|2026|5|1|02|001|04|122|0001|2001|103|0000000001200.00|03|2026|\r\n");
        // Ficha 3 gives 2500.50 + 100 - 50.25 = 2550.25. April's 999, the entry of kind 5 (777),
        // 2025's 33 and ficha 4 (EXTRA 'S') do not count.
        QTest::newRow("AtualizacaoPrevisaoDespesa in March: each line's amount once plus its entries")
            << "AtualizacaoPrevisaoDespesa" << kFichas + kLancamentos << 3 << false << "1234567"
            << linha1 + "1234567|4|4|90|52|00|00|2026|5|1|03|001|10|301|0010|2010|104|0000000002550.25|03|2026|\r\n" << 1
            << QStringList();
        // For April, 2500.50 + 999 = 3499.50. Ficha 1 has no April entry, so it writes no line.
        QTest::newRow("AtualizacaoPrevisaoDespesa in April")
            << "AtualizacaoPrevisaoDespesa" << kFichas + kLancamentos << 4 << false << "1234567"
            << QByteArray("1234567|4|4|90|52|00|00|2026|5|1|03|001|10|301|0010|2010|104|0000000003499.50|04|2026|\r\n")
            << 1 << QStringList();
        // May has no entries, so the file is empty with status 2.
        QTest::newRow("AtualizacaoPrevisaoDespesa of a month without updates")
            << "AtualizacaoPrevisaoDespesa" << kFichas + kLancamentos << 5 << false << "1234567" << QByteArray() << 2
            << QStringList();

        // Here fichas 1 and 2 stay two identical lines of 1000.00, one per sub-element.
        const QByteArray previsao1("1234567|3|3|90|30|00|00|2026|1|02|001|04|122|0001|2001|103|0000000001000.00|\r\n");
        // Fichas 4 (EXTRA 'S'), 5 (amount 0) and 6 (the chamber's) are left out. Ficha 7 is
        // written with an empty source field and logs its organ/unit, category and functional
        // codes, setting status 0.
        QTest::newRow("PrevisaoInicialDespesa: lines of each sub-element kept, a line without a source flagged")
            << "PrevisaoInicialDespesa" << kFichas << 7 << false << "1234567"
            << previsao1 + previsao1 + "1234567|4|4|90|52|00|00|2026|1|03|001|10|301|0010|2010|104|0000000002500.50|\r\n"
                   "1234567|3|1|90|11|00|00|2026|1|04|002|04|122|0002|2002||0000000000010.00|\r\n"
            << 0
            << QStringList{"4|CAMPO VINCODIGO (CÓDIGO FONTE DE RECURSO) NÃO PODE SER VAZIO|MÓDULO CONTAS - CADASTRO DE "
                           "FICHAS DE DESPESA \r (CÓDIGO ÓRGÃO/UNIDADE: 04002 CATEGORIA TCE Nº 3.1.90.11.00.00 e "
                           "Funcional Nº 0412200022002)"};

        // Category 39 (sent) and 36 (VALIDO 'N') are left out. Kinds X and "A " are written, the
        // latter as A, yet both log error 180 under their row numbers 1 and 3. Rows follow
        // CATECSUB order.
        QTest::newRow("PlanoDespOrcamentaria: the unsent valid categories, each kind as registered")
            << "PlanoDespOrcamentaria" << kCategorias << 3 << false << "1234567"
            << QByteArray("1234567|3|1|90|11|00|00|2026|VENCIMENTOS|X|\r\n"
                          "1234567|3|3|90|30|00|00|2026|MATERIAL DE CONSUMO|S|\r\n"
                          "1234567|3|3|90|30|01|00|2026|COMBUST\xcdVEIS E LUBRIFICANTES D'\xc1GUA|A|\r\n")
            << 0 << QStringList{"1" + kErro180 + "3.1.90.11.00.00)", "3" + kErro180 + "3.3.90.30.01.00)"};
    }
    void budgetLayoutLines()
    {
        QFETCH(bool, abertura);
        QFETCH(QString, entidade);
        QFETCH(int, status);
        QFETCH(QStringList, log);

        orvtest::CasoDeLayout m;
        // As the FonteReceita rows show, this flag selects the opening remittance rather than the
        // monthly one.
        m.g->_CkAbertura = abertura;
        m.g->IDPESSOA = entidade;
        // Court code 1234567 is the town hall's, type "1"; any other code in these rows is the
        // chamber's, type "2".
        m.g->TIPO_IDPESSOA = entidade == "1234567" ? "1" : "2";
        // The case stops here when escreve returns false.
        if (!m.escreve(QStringLiteral("Planejamento")))
            return;
        // ExisteErro must be set exactly when the file status is 0 or a line was logged; for
        // example, the gate case has status 2 but a log, so it still counts.
        QCOMPARE(m.g->ExisteErro, status == 0 || !log.isEmpty());
    }

    // The entity totals go in the opening remittance only: in any other no
    // file and no row in the file list.
    void consolidationOnlyInTheOpeningRemittance()
    {
        // Month 1 alone is not enough for the consolidation. The test expects no file, shown by
        // the "<missing>" content, and no row in the file list.
        MundoExportacao m(kConsolidacao);
        m.mes(1);
        m.g->TIPO_IDPESSOA = "1";
        m.seleciona("ConsolidacaoLOA");
        m.gera("ConsolidacaoLOA");
        QCOMPARE(m.conteudo("ConsolidacaoLOA.txt"), QByteArray("<missing>"));
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 0);
    }

    // The codes and categories go once: marked when the remittance is made,
    // and the next run writes empty files.
    void sourcesAndCategoriesAreSentOnce()
    {
        // The deleted rows are the two categories that log error 180, so the run has nothing to
        // flag.
        MundoExportacao m(kFontes + kCategorias + "DELETE FROM TABCATEC_SUB WHERE CATECSUB IN ('3.3.90.30.01.00', '3.1.90.11.00.00');");
        for (const char *l : {"FonteReceita", "PlanoDespOrcamentaria"}) {
            m.seleciona(l);
            m.gera(l);
        }
        // Generating marks nothing by itself: until conclui, only 104, sent in the fixture, reads
        // as sent.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("104"));
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // A completed run marks 1, 103 and 105; the categories follow, with 3.3.90.39.00.00 sent
        // already in the fixture.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,103,104,105"));
        QCOMPARE(m.enviados("TABCATEC_SUB", "CATECSUB"), QStringLiteral("3.3.90.30.00.00,3.3.90.39.00.00"));

        // The file list is emptied so the next lookups find the second run's rows.
        m.g->CdsArquivos.EmptyDataSet();
        m.mes(4);
        for (const char *l : {"FonteReceita", "PlanoDespOrcamentaria"}) {
            // In April nothing is left unsent, so each file is written empty, listed, and given
            // status 2.
            m.gera(l);
            QCOMPARE(m.conteudo(QString(l) + ".txt"), QByteArray());
            QVERIFY(m.linhaArquivo(QString(l) + ".txt"));
            QCOMPARE(m.campo("STATUS").toInt(), 2);
        }
    }

    // A failed gate: the run has errors, nothing is packed and no code is
    // marked sent.
    void failedGateLeavesTheRunWithErrors()
    {
        // Codes 106 to 108 fail the FonteReceita gate, as in the budgetLayoutLines case.
        MundoExportacao m(kEntidades + kFontes + kFontesSemRelacao);
        m.seleciona("FonteReceita");
        m.gera("FonteReceita");
        // The run ends with errors, marks no more codes sent and leaves no archive.
        QCOMPARE(m.conclui().situacao, FimExecucao::ComErros);
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("104"));
        QVERIFY(!QFile::exists(m.saida + "ORVANDEL_001_03.zip"));
    }

    // The six balance scans: a table of budgets and journals, and what each
    // logs. Entries of the opening and closing kinds, of another entity and
    // of another year never count.
    void balanceScans_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("log");

        // The town hall's lines plus the code relations, with entries on account 5221101 of kinds
        // and years that must not count.
        const QString despesa = kFichas + kCodigos + foraDaConta("5221101");
        // Fichas 1, 2 and 3 give 1000 + 1000 + 2500.50 = 4500.50, the journal debit; fichas 4 to 7
        // are not in the sum. Ficha 3's code 104 relates to 'x'.
        QTest::newRow("5154: equal to the cent, a relation that is no number joined as text")
            << "PrevisaoInicialDespesa" << despesa + diario(1, 1, "2026-06-10", "5221101", 2, "4500.50", "0")
            << QStringList();
        // A single cent more in the journal, 4500.51, logs the finding with both amounts.
        QTest::newRow("5154: one cent apart")
            << "PrevisaoInicialDespesa" << despesa + diario(1, 1, "2026-06-10", "5221101", 2, "4500.51", "0")
            << QStringList{achado(k5154, "4.500,50", k5154c, "4.500,51",
                                  resolverDiario("5.2.2.1.1.01", "Verifique os valores da Previsão Inicial de Despesa "
                                                                 "informado nas fichas do Módulo Contas. "))};

        // With no budget and no journal, both sides count as 0 and nothing is logged.
        QTest::newRow("5144: no rows on either side count as 0") << "ConsolidacaoLOA" << kEntidades << QStringList();
        // Revenue budget rows give 7000 + 500.25 = 7500.25. January debits 7600.25 on 5211101;
        // February's 50 and the other entries do not count.
        const QString receitaOrcada = kConsolidacao +
                                      "INSERT INTO RECTAB (CODRE) VALUES ('1112');"
                                      "INSERT INTO RECTAB (CODRE) VALUES ('1713');" +
                                      diario(1, 1, "2026-01-05", "5211101", 2, "7600.25", "0") +
                                      diario(3, 1, "2026-02-05", "5211101", 2, "50", "0") + foraDaConta("5211101");
        // A January credit of 100 on 5211201 brings the journal to 7600.25 - 100 = 7500.25, equal
        // to the budget.
        QTest::newRow("5144: January's journal equals the revenue budget")
            << "ConsolidacaoLOA" << receitaOrcada + diario(2, 1, "2026-01-05", "5211201", 2, "0", "100") << QStringList();
        // Without that credit, the journal stays at 7600.25 against 7500.25.
        QTest::newRow("5144: differs")
            << "ConsolidacaoLOA" << receitaOrcada
            << QStringList{achado("REGRA 5144: A soma informada a Título da Previsão Inicial de Receita Orçamentária \r "
                                  "com o valor ",
                                  "7.500,25", " do total de (Débitos - Créditos) da conta 5.2.1.1 (PREVISÃO INICIAL DA "
                                              "RECEITA) ",
                                  "7.600,25", resolverDiario("5.2.1.1", kReceitaInicial))};

        // February's 5 on 5211101 is outside January and does not count.
        const QString inicial = kReceitas + diario(3, 1, "2026-02-02", "5211101", 2, "5", "0") + foraDaConta("5211101");
        // Gross revenue is fichas 1 and 2: 48000 + 150000 = 198000. Ficha 3 (origin 9) is a
        // deduction, ficha 4 is extra budget and ficha 5 belongs to the chamber.
        const QString bruta = diario(1, 1, "2026-01-02", "5211101", 2, "198000", "0");
        // The deduction is read as credits minus debits: 12000 against ficha 3's -12000.
        const QString deducao = diario(2, 1, "2026-01-02", "5211201", 2, "0", "12000");
        QTest::newRow("5149 and 5150: January's journal equals gross revenue and deductions")
            << "PrevisaoInicialReceita" << inicial + bruta + deducao << QStringList();
        // Gross revenue differs by one cent while the deduction still matches, so only rule 5149
        // logs.
        QTest::newRow("5149 alone differs")
            << "PrevisaoInicialReceita"
            << inicial + deducao + diario(1, 1, "2026-01-02", "5211101", 2, "198000.01", "0")
            << QStringList{achado("REGRA 5149: A soma da Previsão Inicial de Receita Bruta \r com o valor ", "198.000,00",
                                  " do total de (Débitos - Créditos) da conta 5.2.1.1.1 (PREVISÃO INICIAL DA RECEITA "
                                  "BRUTA) ",
                                  "198.000,01", resolverDiario("5.2.1.1.1", kReceitaInicial))};
        // A debit of 10 on 5211202 makes the deductions 12000 - 10 = 11990 against 12000.
        QTest::newRow("5150 alone differs: credits minus debits")
            << "PrevisaoInicialReceita" << inicial + bruta + deducao + diario(4, 1, "2026-01-03", "5211202", 2, "10", "0")
            << QStringList{achado("REGRA 5150: A soma da Dedução de Previsão Inicial de Receita Bruta \r com o valor ",
                                  "12.000,00",
                                  " do total de (Créditos - Débitos) da conta 5.2.1.1.2 (PREVISÃO INICIAL DA RECEITA - "
                                  "DEDUÇÕES) ",
                                  "11.990,00", resolverDiario("5.2.1.1.2", kReceitaInicial))};

        // The year's changes outside origin 9 are 500 - 200 = 300. The 2025 change and ficha 4's
        // extra-budget 13 do not count.
        const QString reestimativa = diario(1, 1, "2026-05-02", "5212101", 2, "300", "0");
        // Ficha 3's -40 has origin 9 and counts as its absolute value, 40.
        const QString correcao = diario(2, 1, "2026-05-02", "5212102", 2, "40", "0");
        QTest::newRow("5152 and 5153: the year's changes equal the journal")
            << "PrevisaoAtualizadaReceita" << kReceitas + reestimativa + correcao << QStringList();
        QTest::newRow("5152 alone differs")
            << "PrevisaoAtualizadaReceita"
            << kReceitas + correcao + diario(1, 1, "2026-05-02", "5212101", 2, "299", "0")
            << QStringList{achado("REGRA 5152: O total acumulado da Reestimativa de Receita (Alteração de Previsão de "
                                  "Receita do DRAV), \r para receitas iniciadas diferente de 9, com o valor ",
                                  "300,00", " do total de (Débitos - Créditos) da conta 5.2.1.2.1.01 (REESTIMATIVA DA "
                                            "RECEITA) ",
                                  "299,00", resolverDiario("5.2.1.2.1.01", kAlteracaoReceita))};
        // The journal's 41 differs from the absolute 40, so only rule 5153 logs.
        QTest::newRow("5153 alone differs: the changes' absolute value")
            << "PrevisaoAtualizadaReceita"
            << kReceitas + reestimativa + diario(2, 1, "2026-05-02", "5212102", 2, "41", "0")
            << QStringList{achado("REGRA 5153: O total acumulado da Correção Inflacionária de Reestimativa de Receita \r "
                                  "(Alteração de Previsão de Receita do DRAV), \r para receitas iniciadas com 9, com o "
                                  "valor ",
                                  "40,00", " do total de (Débitos - Créditos) da conta 5.2.1.2.1.02 (CORREÇÃO "
                                           "INFLACIONÁRIA DA RECEITA) ",
                                  "41,00", resolverDiario("5.2.1.2.1.02", kAlteracaoReceita))};

        // Collection is 100 + 50.50 = 150.50 for ficha 2's revenue line. The town hall's
        // disbursement is 10 + 20 = 30; the chamber's 70 does not count. February's 5 on 7231101
        // is outside March.
        const QString cronogramas =
            kReceitas +
            "INSERT INTO PREREC (CODRE, VJANEIRO, VMARCO) VALUES ('1713.50', 100, 50.50);"
            "INSERT INTO CRODES (EMPRESA, VINGRUPO, VINCODIGO, VJANEIRO, VDEZEMBRO) VALUES (1, 1, 103, 10, 20);"
            "INSERT INTO CRODES (EMPRESA, VINGRUPO, VINCODIGO, VJANEIRO) VALUES (2, 1, 103, 70);" +
            diario(3, 1, "2026-02-02", "7231101", 2, "5", "0");
        // March's journal gives 150.50 and 30, matching both schedules.
        QTest::newRow("5163 and 5166: the schedules equal March's journal")
            << "ProgramacaoFinanceira"
            << cronogramas + diario(1, 1, "2026-03-02", "7221101", 2, "150.50", "0") +
                   diario(2, 1, "2026-03-02", "7231101", 2, "30", "0")
            << QStringList();
        // Rules 5163 and 5166 put the debit-credit wording here instead of the account text.
        const QString cotas = " é diferente do total de (Débitos - Créditos) ";
        // The journal's 150 and 25 fall short of 150.50 and 30, so both rules log, each with its
        // own fix-it text.
        QTest::newRow("5163 and 5166 differ")
            << "ProgramacaoFinanceira"
            << cronogramas + diario(1, 1, "2026-03-02", "7221101", 2, "150", "0") +
                   diario(2, 1, "2026-03-02", "7231101", 2, "25", "0")
            << QStringList{achado("REGRA 5163: O total acumulado do Cronograma de Previsão de Arregadação do Módulo "
                                  "Orçamento \r com o valor ",
                                  "150,50", " da conta 7.2.2.1.1.01 (COTAS DECORRENTE DO ORÇAMENTO - INICIAL) ", "150,00",
                                  resolverDiario("7.2.2.1.1.01", "Verifique os valores apresentados no formulário de "
                                                                 "Previsão de Arrecadação no Módulo Orçamento. "),
                                  cotas),
                           achado("REGRA 5166: O total acumulado do Cronograma de Desembolso do Módulo Orçamento \r com "
                                  "o valor ",
                                  "30,00", " da conta 7.2.3.1.1.01 (CRONOGRAMA DE DESEMBOLSO PREVISÃO INICIAL DA FIXAÇÃO "
                                           "DA DESPESA) ",
                                  "25,00", resolverDiario("7.2.3.1.1.01", "Verifique os valores apresentados no formulário "
                                                                          "de Cronograma de Desembolso do Módulo Orçamento. "),
                                  cotas)};

        // Decree 10 of March gives 300 + 150 + 75 = 525 on 5221201, with the -20 reduction left
        // out; 150 is on special ficha 2 and 75 on extraordinary ficha 3. Decree 11 of April does
        // not count.
        QTest::newRow("5160 to 5162: March's credits equal the journal")
            << "AlteracaoOrcamentaria"
            << kCreditos + diario(1, 1, "2026-03-12", "5221201", 2, "525", "0") +
                   diario(2, 1, "2026-03-12", "5221202", 2, "150", "0") +
                   diario(3, 1, "2026-03-12", "5221203", 2, "75", "0")
            << QStringList();
        // Rules 5160 to 5162 end with the scanned month.
        const QString mes = "\r Mês: '03'";
        // 500 against 525; the special entry falls in April, so March's journal is 0,00; and no
        // extraordinary entry exists, also 0,00.
        QTest::newRow("5160 to 5162 differ in March")
            << "AlteracaoOrcamentaria"
            << kCreditos + diario(1, 1, "2026-03-12", "5221201", 2, "500", "0") +
                   diario(2, 1, "2026-04-12", "5221202", 2, "150", "0")
            << QStringList{
                   achado("REGRA 5160: O total acumulado dos Créditos Adicionais \r com o valor ", "525,00",
                          " do total de (Débitos - Créditos) da conta 5.2.2.1.2.01 (CRÉDITO ADICIONAL SUPLEMENTAR) ",
                          "500,00", resolverDiario("5.2.2.1.2.01", kSuplementacao), " é diferente ", mes),
                   achado("REGRA 5161: O total acumulado dos Créditos Adicionais Especiais\r com o valor ", "150,00",
                          " do total de (Débitos - Créditos) da conta 5.2.2.1.2.02 (CRÉDITO ADICIONAL ESPECIAL) ", "0,00",
                          resolverDiario("5.2.2.1.2.02", kSuplementacao), " é diferente ", mes),
                   achado("REGRA 5162: O total acumulado dos Créditos Adicionais ExtraOrdinários\r com o valor ", "75,00",
                          " do total de (Débitos - Créditos) da conta 5.2.2.1.2.03 (CRÉDITO ADICIONAL EXTRAORDINÁRIO) ",
                          "0,00", resolverDiario("5.2.2.1.2.03", kSuplementacao), " é diferente ", mes)};
    }
    void balanceScans()
    {
        QFETCH(QString, scan);
        QFETCH(QString, fixture);
        QFETCH(QStringList, log);
        // Each row builds its own world from the fixture.
        MundoExportacao m(fixture);
        bool achou = false;
        // The scans take the court code; the programming scan also takes the quoted month, and the
        // alteration scan the month and year.
        if (scan == "PrevisaoInicialDespesa")
            achou = PrevisaoInicialDespesa_MSG(QStringLiteral("1234567"));
        else if (scan == "ConsolidacaoLOA")
            achou = ConsolidacaoLOA_MSG(QStringLiteral("1234567"));
        else if (scan == "PrevisaoInicialReceita")
            achou = PrevisaoInicialReceita_MSG(QStringLiteral("1234567"));
        else if (scan == "PrevisaoAtualizadaReceita")
            achou = PrevisaoAtualizadaReceita_MSG(QStringLiteral("1234567"));
        else if (scan == "ProgramacaoFinanceira")
            achou = ProgramacaoFinanceira_MSG(QStringLiteral("1234567"), QStringLiteral("'03'"));
        else
            achou = AlteracaoOrcamentaria_MSG(QStringLiteral("1234567"), QStringLiteral("'03'"), QStringLiteral("2026"));
        // confereAchados compares the scan's result and the log with the row; when it reports a
        // failure, the case stops.
        if (!orvtest::confereAchados(achou, scan, log))
            return;
        // Whatever it found, the scan must leave no progress window open.
        QVERIFY(FrmAguarde.isNull());
    }

    // A scan the database fails closes its progress window before the
    // error reaches the caller.
    void scanThatFailsClosesItsWindow()
    {
        // Dropping CRODES, which the 5166 cases show the programming scan reads, makes the
        // database fail mid-scan.
        MundoExportacao m(kReceitas + "DROP TABLE CRODES;");
        // The failure must reach the caller as db::DbError, with the window already gone.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ProgramacaoFinanceira_MSG(QStringLiteral("1234567"), QStringLiteral("03")));
        QVERIFY(FrmAguarde.isNull());
    }

    void financialProgrammingLaw_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QStringList>("log");
        const QString lei = "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) VALUES ";
        // Law 71 of 2026 and scope 7 is returned; law 70 of 2025 is not.
        QTest::newRow("the year's law of scope 7") << lei + "(71, 'CAD_LEISDIVERSAS', 7, 'N', '2026');" +
                                                           lei + "(70, 'CAD_LEISDIVERSAS', 7, 'N', '2025');"
                                                    << "71" << QStringList();
        // Law 72 is deleted and 73 has scope 8, so nothing is found. ERRO 271 is logged and the
        // code keeps the value passed in.
        QTest::newRow("only a deleted one and another scope's: ERRO 271, the code as given")
            << lei + "(72, 'CAD_LEISDIVERSAS', 7, 'S', '2026');" + lei + "(73, 'CAD_LEISDIVERSAS', 8, 'N', '2026');"
            << "dado"
            << QStringList{"0|ERRO 271: Não foi criado a lei diversa de Instrumento de Programação Financeira.|MÓDULO PPA "
                           "- CADASTRO DE LEIS DIVERSAS - CRIAR A LEI DIVERSA UTILIZANDO O ESCOPO = \"Instrumento de "
                           "Programação Financeira\""};
    }
    void financialProgrammingLaw()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, lei);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        // Starting from "dado" shows whether the search overwrote the code.
        QString codigo = "dado";
        ProgramacaoFinanceira_MSG271("2026", codigo);
        QCOMPARE(codigo, lei);
        // linhasDoLog returns the lines logged under the layout name.
        QCOMPARE(linhasDoLog("ProgramacaoFinanceira"), log);
        QVERIFY(FrmAguarde.isNull());
    }

    // The guidelines law's files in the data folder, found whatever the
    // case of their names; the checks leave no export data module behind.
    void guidelinesLawFiles_data()
    {
        QTest::addColumn<QString>("check");
        // Cases with an empty name write no file.
        QTest::addColumn<QString>("arquivo");  // written to the data folder; empty: none
        QTest::addColumn<QVariantList>("codigos");
        QTest::addColumn<QStringList>("log");

        const QString metas = "0|REGRA 5136: Não foi informado as Metas Anuais da LDO.|MÓDULO PPA - DIGIT. ANEXOS DA LDO - "
                              "ABA METAS FISCAIS";
        // No goals file means rule 5136 is logged.
        QTest::newRow("goals: no file") << "MetasAnuaisLDO" << "" << QVariantList() << QStringList{metas};
        // The name is in lower case, yet the rows are found and nothing is logged.
        QTest::newRow("goals: rows, the name in other case")
            << "MetasAnuaisLDO" << "ldometas.xml" << QVariantList{"1", "2"} << QStringList();
        QTest::newRow("goals: no rows") << "MetasAnuaisLDO" << "LDOMETAS.XML" << QVariantList() << QStringList{metas};
        // A file whose first row has a NULL code counts as if no goals were given, even though the
        // second row has one.
        QTest::newRow("goals: the first row without a code")
            << "MetasAnuaisLDO" << "LDOMETAS.XML" << QVariantList{QVariant(), "2"} << QStringList{metas};
        // Only LDOMETAS.XML exists, and the margin check does not take it for its own file.
        QTest::newRow("margin: no file")
            << "ExpansaoDespesaContinuada" << "LDOMETAS.XML" << QVariantList{"1"}
            << QStringList{"0|REGRA 5143: Não foi declarada nenhuma Margem de Expansão das \rDespesas Obrigatórias de "
                           "Caráter Continuado.|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM"};
        QTest::newRow("margin: rows") << "ExpansaoDespesaContinuada" << "LDOMARGEM.XML" << QVariantList{"1"}
                                      << QStringList();
        QTest::newRow("waivers: no file")
            << "RenunciaReceitaLDO" << "" << QVariantList()
            << QStringList{"0|Não foi informado as Renúncias de Receitas da LDO.|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA "
                           "RENÚNCIA RECEITA."};
        // Codes are written as integers here. Every type from 1 to 7 except 6 is present, in any
        // order, so nothing is logged.
        QTest::newRow("waivers: every type but 6") << "RenunciaReceitaLDO" << "LDORENUNCIA.XML"
                                                   << QVariantList{7, 5, 4, 3, 2, 1} << QStringList();
        // Types 1 to 6 leave only type 7 missing, which logs rule 5142.
        QTest::newRow("waivers: types 1 to 5, not 7")
            << "RenunciaReceitaLDO" << "LDORENUNCIA.XML" << QVariantList{1, 2, 3, 4, 5, 6}
            << QStringList{"0|REGRA 5142: Não foi informado as Renúncias de Receitas da LDO \rTipo = 7 Descrição "
                           "\"COSIP\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA"};
        // Each missing type from 2 to 5 and 7 logs its own rule, 5138 to 5142; type 6 is never
        // asked for.
        QTest::newRow("waivers: only IPTU")
            << "RenunciaReceitaLDO" << "LDORENUNCIA.XML" << QVariantList{1}
            << QStringList{"0|REGRA 5138: Não foi informado as Renúncias de Receitas da LDO \rTipo = 2 Descrição "
                           "\"ITBI\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA",
                           "0|REGRA 5139: Não foi informado as Renúncias de Receitas da LDO \rTipo = 3 Descrição "
                           "\"ISS\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA",
                           "0|REGRA 5140: Não foi informado as Renúncias de Receitas da LDO \rTipo = 4 Descrição "
                           "\"CONTRIBUIÇÃO DE MELHORIA\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA",
                           "0|REGRA 5141: Não foi informado as Renúncias de Receitas da LDO \rTipo = 5 Descrição "
                           "\"TAXAS\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA",
                           "0|REGRA 5142: Não foi informado as Renúncias de Receitas da LDO \rTipo = 7 Descrição "
                           "\"COSIP\"|MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA"};
    }
    void guidelinesLawFiles()
    {
        QFETCH(QString, check);
        QFETCH(QString, arquivo);
        QFETCH(QVariantList, codigos);
        QFETCH(QStringList, log);
        // No fixture is loaded; only files in m.dados matter here.
        MundoExportacao m;
        if (!arquivo.isEmpty())
            arquivoLdo(m.dados + arquivo, codigos, check == "RenunciaReceitaLDO");
        bool achou = false;
        if (check == "MetasAnuaisLDO")
            achou = MetasAnuaisLDO_MSG();
        else if (check == "ExpansaoDespesaContinuada")
            achou = ExpansaoDespesaContinuada_MSG();
        else
            achou = RenunciaReceitaLDO_MSG();
        if (!orvtest::confereAchados(achou, check, log))
            return;
        // A check started without an export data module must leave the global at nullptr.
        QCOMPARE(DmGerar, nullptr);

        // With an export data module of its own the check reads into it and
        // leaves it in place.
        TDmGerar proprio;
        // proprio lives on this stack frame, so DmGerar is reset to nullptr below; otherwise later
        // tests would see a pointer to a destroyed object.
        DmGerar = &proprio;
        // Only the goals check is run again, and it must give the same result as before.
        if (check == "MetasAnuaisLDO")
            QCOMPARE(MetasAnuaisLDO_MSG(), !log.isEmpty());
        // The check must not replace or clear a module it did not create.
        QCOMPARE(DmGerar, &proprio);
        DmGerar = nullptr;
    }

    // A file that is no data packet is an error that names it, and the
    // module made for the check is gone.
    void brokenGuidelinesFileNamesIt()
    {
        MundoExportacao m;
        QFile f(m.dados + "LDOMETAS.XML");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Tags left open, so the file is not a readable data packet.
        f.write("<DATAPACKET><METADATA>");
        f.close();
        try {
            MetasAnuaisLDO_MSG();
            // Reached only if reading the broken file raised nothing.
            QFAIL("no error");
        } catch (const DatasetError &e) {
            // The error message must name the file.
            QVERIFY2(e.message().contains("LDOMETAS.XML"), qPrintable(e.message()));
        }
        // The module created for the check is gone after the error too.
        QCOMPARE(DmGerar, nullptr);
    }

    // The record checks of the budget and guidelines law layouts: a row in
    // memory and the rows logged.
    void budgetRecordChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QStringList>("log");

        // Columns of the supplementation record read by the act, law and exclusion checks.
        const QStringList credito = {"TIPORECURSO", "TIPOCREDITO", "DECRETO"};
        const QString sup = "|MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº 12)";
        const QString tabela = "\rTabela padrão TCE TipoRecursoCreditoAdicional";
        // Resource type 0 is not known and logs ERRO 249 with the decree number.
        QTest::newRow("act: resource 0") << "AtoAlteracaoOrcamentaria" << credito << QVariantList{"0", "1", "12"}
                                         << QStringList{"1|ERRO 249: Tipo do Recurso de Crédito Adicional não existe." +
                                                        tabela + sup};
        // Resource 9 with credit 6 logs nothing.
        QTest::newRow("act: resource 9 passes") << "AtoAlteracaoOrcamentaria" << credito << QVariantList{"9", "6", "12"}
                                                << QStringList();
        // Credit 7 is outside the court's table and logs ERRO 248.
        QTest::newRow("act: credit 7") << "AtoAlteracaoOrcamentaria" << credito << QVariantList{"1", "7", "12"}
                                       << QStringList{"1|ERRO 248: Tipo de Crédito Adicional não existe na tabela padrão do "
                                                      "TCE" + tabela + sup};
        // As the message says, credit types 3 to 5 need resource 1, so resource 2 with credit 4
        // logs ERRO 1469.
        QTest::newRow("act: credit 4 with resource 2")
            << "AtoAlteracaoOrcamentaria" << credito << QVariantList{"2", "4", "12"}
            << QStringList{"1|ERRO 1469: O Tipo de Crédito Adicional é 3,4 ou 5, portanto, o Tipo do Recurso do Crédito "
                           "Adicional não pode ser <> 1" + tabela + sup};
        // The law check logs every rule that fails: "x" is no resource type (244), and credit 3
        // with a resource other than 1 adds 1468.
        QTest::newRow("law: every rule, the resource no number")
            << "LeiCreditoAdicional" << credito << QVariantList{"x", "3", "12"}
            << QStringList{"1|ERRO 244: Tipo do Recurso de Crédito Adicional não existe." + tabela + sup,
                           "1|ERRO 1468: O Tipo de Crédito Adicional é 3,4 ou 5, portanto, o Tipo do Recurso do Crédito "
                           "Adicional não pode ser <> 1" + tabela + sup};
        // An empty credit type logs ERRO 243.
        QTest::newRow("law: empty credit") << "LeiCreditoAdicional" << credito << QVariantList{"1", "", "12"}
                                           << QStringList{"1|ERRO 243: Tipo de Crédito Adicional não existe na tabela "
                                                          "padrão do TCE" + tabela + sup};

        const QStringList total = {"TOTAL", "OPER"};
        const QString e161 = "1|ERRO 161: Valor da operação não pode ser negativo|MÓDULO CONTAS - ";
        // One cent below zero is flagged. With OPER 4 the message names the transfer schedule, and
        // with 1 the revenue form.
        QTest::newRow("consolidation: a transfer below zero") << "ConsolidacaoLOA" << total << QVariantList{"-0,01", "4"}
                                                              << QStringList{e161 + " CRONOGRAMA DE TRANSFERÊNCIA "};
        QTest::newRow("consolidation: revenue below zero") << "ConsolidacaoLOA" << total << QVariantList{"-5", "1"}
                                                           << QStringList{e161 + " MANUTENÇÃO DE FICHA DA RECEITA "};
        // Zero is not negative and passes.
        QTest::newRow("consolidation: zero passes") << "ConsolidacaoLOA" << total << QVariantList{"0", "2"}
                                                    << QStringList();

        // Type 5 is outside 1 to 4 and logs the revenue code together with the bad type.
        QTest::newRow("forecast update: type 5")
            << "PrevisaoAtualizadaReceita" << QStringList{"TIPO_TCE", "CODRE"} << QVariantList{"5", "1112.50"}
            << QStringList{"1|Erro 197: O código do Tipo de Atualização deve ser 1,2,3 ou 4 da tabela padrão do TCE "
                           "TipoAtualizacaoOrcamentaria.|MÓDULO CONTAS - CADASTRO DE ALTERAÇÃO DE PREVISÃO DE RECEITA \r "
                           "(RECEITA TCE Nº 1112.50 COM TIPO DE ATUALIZAÇÃO Nº 5)"};
        // Type 4 passes, whatever the revenue code.
        QTest::newRow("forecast update: type 4 passes")
            << "PrevisaoAtualizadaReceita" << QStringList{"TIPO_TCE", "CODRE"} << QVariantList{"4", "1"} << QStringList();

        // A source of one blank counts as unrelated.
        QTest::newRow("programming: a blank source")
            << "ProgramacaoFinanceira" << QStringList{"FONTE"} << QVariantList{" "}
            << QStringList{"1|CAMPO FONTE DE RECURSO DO TCE NÃO RELACIONADO AO CÓDIGO DE APLICAÇÃO DO DRAV.|MÓDULO "
                           "Orvandel - RELACIONAMENTO DE CÓDIGO DE APLICAÇÃO COM A FONTE PADRÃO DO TCE."};

        const QStringList risco = {"TIPO", "VANO1", "VANO2", "DESC2"};
        // Type 10 logs ERRO 141 with the description; type 99 passes in the next row.
        QTest::newRow("risk: type 10")
            << "RiscosFiscaisLDO" << risco << QVariantList{"10", "1", "1", "DEMANDAS JUDICIAIS"}
            << QStringList{"1|ERRO 141: O Tipo de Risco Fiscal não foi informado ou não existe na tabela padrão do TCE "
                           "RiscoFiscal. |MÓDULO PPA - CADASTRO DE ANEXOS (PREVIDÊNCIA DEMANDAS JUDICIAIS)"};
        QTest::newRow("risk: type 99 passes") << "RiscosFiscaisLDO" << risco << QVariantList{"99", "0", "0", "X"}
                                              << QStringList();
        // Values with a decimal comma are read as numbers: -1234,5 is logged as -1.234,50. Each
        // negative year logs its own error, 143 or 144.
        QTest::newRow("risk: both years negative")
            << "RiscosFiscaisLDO" << risco << QVariantList{"1", "-1234,5", "-2", "DÍVIDAS"}
            << QStringList{"1|ERRO 143: O valor estimado do Risco Fiscal apresenta valor negativo |MÓDULO PPA - CADASTRO "
                           "DE ANEXOS DA LDO (PREVIDÊNCIA DÍVIDAS COM VALOR -1.234,50)",
                           "1|ERRO 144: O valor estimado da Previdência apresenta valor negativo |MÓDULO PPA - CADASTRO "
                           "DE ANEXOS DA LDO (PREVIDÊNCIA DÍVIDAS COM VALOR -2,00)"};

        // The value comes from column V. A negative value logs ERRO 152 with the waiver code and
        // -10,00, while zero passes.
        QTest::newRow("waiver: a negative value of the year")
            << "RenunciaReceitaLDO" << QStringList{"COD", "V"} << QVariantList{"3", "-10"}
            << QStringList{"1|ERRO 152: O valor da Renúncia apresenta valor negativo |MÓDULO PPA - CADASTRO DE ANEXOS DA "
                           "LDO (RENÚNCIA 3 COM VALOR -10,00)"};
        QTest::newRow("waiver: zero passes") << "RenunciaReceitaLDO" << QStringList{"COD", "V"} << QVariantList{"3", "0"}
                                             << QStringList();

        // Revenue kind X logs ERRO 174 with the revenue code.
        QTest::newRow("revenue plan: kind X")
            << "PlanoRecOrcamentaria" << QStringList{"TIPO", "CODRE"} << QVariantList{"X", "1112.50"}
            << QStringList{"1|ERRO 174: Receita com tipo definido diferente de 'A' ou 'S'.|MÓDULO CONTAS - CADASTRO DE "
                           "PLANO DE RECEITA \r (RECEITA Nº 1112.50)"};
        // Kind S passes the expense plan check.
        QTest::newRow("expense plan: kind S passes")
            << "PlanoDespOrcamentaria" << QStringList{"TIPO_CAT", "CATECSUB"} << QVariantList{"S", "3"} << QStringList();

        const QStringList exclusao = {"TIPOCREDITO", "TIPOEXCLU", "DECRETO"};
        const QString base = "|MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO \r (DECRETO Nº ";
        // Credit 2 is refused for exclusions (235), exclusion type 13 is unknown (236) and its
        // message adds the bad type; decree 999 has no law in the fixture.
        QTest::newRow("exclusion: special credit, unknown type, no law")
            << "ExclusaoCreditoAdicional" << exclusao << QVariantList{"2", "13", "999"}
            << QStringList{"1|ERRO 235: O Tipo de Crédito Adicional 2 (Especial) não é válido para esta tabela " + base +
                               "999)",
                           "1|ERRO 236: O Tipo de Exclusão não existe na tabela padrão do TCE." + base +
                               "999 CONTÉM O TIPO INVÁLIDO 13)"};
        // Credit 1, exclusion type 12 and decree 3 log nothing.
        QTest::newRow("exclusion: a law of the budget's scope") << "ExclusaoCreditoAdicional" << exclusao
                                                                << QVariantList{"1", "12", "3"} << QStringList();
        // Credit 4 and decree 55 log 231 for the scope and credit pair, and 237 for a law that is
        // neither LDO nor LOA of the working year.
        QTest::newRow("exclusion: the law's scope and year")
            << "ExclusaoCreditoAdicional" << exclusao << QVariantList{"4", "1", "55"}
            << QStringList{"1|ERRO 231: A combinação entre o Escopo e o Crédito Adicional \rnão segue padrão definido na "
                           "tabela TipoCreditoAdicionalXEscopo)." + base + "55)",
                           "1|ERRO 237: A entidade não é consórcio, portanto, a lei não pode \restar vinculado na tabela "
                           "(LeiAto) com Escopo diferente de 2-LDO ou 3-LOA e Ano Inicial diferente do ano de trabalho. " +
                               base + "55)"};
    }
    void budgetRecordChecks()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, valores);
        QFETCH(QStringList, log);
        // The decrees' laws the exclusion check finds (searched, as it
        // searches, by scope code).
        MundoExportacao m("INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) "
                          "VALUES (5001, 'CADDECRETO', '3', 3, 'N', '2025');"
                          "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) "
                          "VALUES (5002, 'CADDECRETO', 'LEI', 55, 'N', '2025');");
        // umaLinha builds a one-row dataset from the column names and values, which each check
        // reads.
        TClientDataSet ds;
        orvtest::umaLinha(ds, colunas, valores);
        bool achou = false;
        if (check == "AtoAlteracaoOrcamentaria")
            achou = AtoAlteracaoOrcamentaria_MSG(ds);
        else if (check == "LeiCreditoAdicional")
            achou = LeiCreditoAdicional_MSG(ds);
        else if (check == "ConsolidacaoLOA")
            achou = ConsolidacaoLOA_MSG(ds);
        else if (check == "PrevisaoAtualizadaReceita")
            achou = PrevisaoAtualizadaReceita_MSG(ds);
        else if (check == "ProgramacaoFinanceira")
            achou = ProgramacaoFinanceira_MSG(ds);
        else if (check == "RiscosFiscaisLDO")
            achou = RiscosFiscaisLDO_MSG(ds);
        else if (check == "RenunciaReceitaLDO")
            achou = RenunciaReceitaLDO_MSG(ds, ds.FieldByName("V")->AsCurrency());
        else if (check == "PlanoRecOrcamentaria")
            achou = PlanoRecOrcamentaria_MSG(ds);
        else if (check == "PlanoDespOrcamentaria")
            achou = PlanoDespOrcamentaria_MSG(ds);
        else
            achou = ExclusaoCreditoAdicional_MSG(ds);
        // The final comparison, so its result needs no early return.
        orvtest::confereAchados(achou, check, log);
    }
    // The demo town hall's opening remittance of January through the
    // monthly run: every budget file written, nothing found, the archive
    // made; and the budget scans find the journal equal to the budget.
    void demoBudgetRunIsClean()
    {
        // The demo scripts are joined in this order into one fixture.
        QString demo;
        for (const char *f : {"drav", "drav_cadastros", "drav_tesouraria", "drav_planejamento", "drav_licitacoes",
                              "drav_patrimonio", "drav_contabil", "drav_obras", "drav_orcamento"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(f)));
        MundoExportacao m(demo);
        // The layouts selected, in the order the file list and the progress windows are expected
        // to show them.
        const QStringList grupo = {"FonteReceita",           "ConsolidacaoLOA",
                                   "Orgao",                  "Unidade",
                                   "ProgramaLOA",            "AtualizacaoPrevisaoDespesa",
                                   "PlanoDespOrcamentaria",  "PrevisaoInicialDespesa"};
        ParametrosExecucao p;
        // Entity "001" and month 1 of the opening remittance, written to the world's output
        // folder.
        p.entidade = "001";
        p.mes = 1;
        p.remessa = Remessa::Abertura;
        p.pasta = m.saida;
        for (const QString &l : grupo)
            p.selecao.emplace_back(l, true);
        // The run must be ready to start with this selection.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Only the planning generator is dispatched, so only this module's layouts run.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PLANEJAMENTO(); }};
        m.g->Executa();
        // Nothing may be logged for the demo data.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QVERIFY(QFile::exists(m.saida + "ORVANDEL_001_01.zip"));

        // The module's other layouts are listed as not selected (4).
        QStringList gravados;
        // The file list is walked from the first row, skipping the module's unselected layouts
        // (status 4).
        for (m.g->CdsArquivos.First(); !m.g->CdsArquivos.Eof(); m.g->CdsArquivos.Next()) {
            if (m.campo("STATUS").toInt() == 4)
                continue;
            // chopped(4) drops ".txt", leaving the layout name.
            gravados << m.campo("ARQUIVO").toString().chopped(4);
            // Each selected file must have status 1 and appear in the order of grupo.
            QCOMPARE(m.campo("STATUS").toInt(), 1);
        }
        QCOMPARE(gravados, grupo);
        // One progress window per layout, titled by module and layout name.
        QCOMPARE(m.janelas,
                 (QStringList{"Planejamento|Fonte Receita", "Planejamento|Consolidação LOA", "Planejamento|Orgão",
                              "Planejamento|Unidade", "Planejamento|Programa LOA",
                              "Planejamento|Atualização Previsão Despesa", "Planejamento|PlanoDespOrçamentaria",
                              "Planejamento|Previsão Inicial Despesa"}));
        // The demo's three application codes, none sent before this run.
        QCOMPARE(m.conteudo("FonteReceita.txt"),
                 QByteArray("4125|1|1000|01|00|00|00|RECURSOS ORDIN\xc1RIOS (LIVRES)|\r\n"
                            "4125|103|1303|01|03|00|00|SA\xda" "DE - RECEITAS VINCULADAS (EC 29/00)|\r\n"
                            "4125|104|1103|01|10|00|00|ENSINO - MANUTEN\xc7\xc3O E DESENVOLVIMENTO|\r\n"));
        // The demo's consolidation totals for the two entities' court codes.
        QCOMPARE(m.conteudo("ConsolidacaoLOA.txt"), QByteArray("4125|1001|4125|1|0000000186000.00|\r\n"
                                                               "4125|1001|4125|2|0000001250000.00|\r\n"
                                                               "4125|1001|4125|4|0000000480000.00|\r\n"
                                                               "4125|1001|4126|2|0000000480000.00|\r\n"
                                                               "4125|1001|4126|3|0000000480000.00|\r\n"));
        QCOMPARE(m.conteudo("AtualizacaoPrevisaoDespesa.txt"),
                 QByteArray("4125|3|3|90|30|00|00|2026|5|1|03|001|10|301|0010|2010|104|0000000925000.00|01|2026|\r\n"));
        // Completing the run marks all three demo codes as sent.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,103,104"));

        // After the run, none of the scans finds anything in the demo, with February given where a
        // month is needed.
        QVERIFY(!FonteReceita_MSG());
        QVERIFY(!PrevisaoInicialDespesa_MSG(QStringLiteral("4125")));
        QVERIFY(!ConsolidacaoLOA_MSG(QStringLiteral("4125")));
        QVERIFY(!PrevisaoInicialReceita_MSG(QStringLiteral("4125")));
        QVERIFY(!PrevisaoAtualizadaReceita_MSG(QStringLiteral("4125")));
        QVERIFY(!ProgramacaoFinanceira_MSG(QStringLiteral("4125"), QStringLiteral("'02'")));
        QVERIFY(!AlteracaoOrcamentaria_MSG(QStringLiteral("4125"), QStringLiteral("'02'"), QStringLiteral("2026")));
        QString lei;
        // The demo's programming law for 2026 is code 1007.
        ProgramacaoFinanceira_MSG271(QStringLiteral("2026"), lei);
        QCOMPARE(lei, QStringLiteral("1007"));
        // Even after all the scans, the error log is still empty.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }
};
// ORV_TEST, from the registry header, takes the class. The moc include must follow because a
// Q_OBJECT class is declared in this .cpp file.
ORV_TEST(TestOrcamento)
#include "tst_orcamento.moc"

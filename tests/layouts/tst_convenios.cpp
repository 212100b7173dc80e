/*
 * Tests the agreement, per-diem and contract layouts of the accounting export. Fixtures are SQL
 * insert text, and the convenio and leiDiarias helpers build single rows. The data-driven test
 * loads a fixture into MundoExportacao and picks the month and the remittance flags from the
 * opening or monthly kind. It then selects and generates one layout, and confere checks the bytes,
 * the status, the "Contábil" module label, the findings and the log name. Other tests call
 * Convenio_MSG and Convenio_INCONS directly, run Diaria without its laws file, and check the
 * opening-only balances layout.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "core/BaseDados.h"
#include "export/Modulos.h"
#include "validation/MsgPagamentos.h"

#include <QTest>

namespace {
using orvtest::linhasDoLog;

// The CGC values are stored with punctuation but appear in the expected lines as digits only, for
// example 46523015000135. Ficha 10 is an ordinary line and ficha 20 has EXTRA 'S'. Creditor 101 is
// the only DESFOR row, so commitments pointing at creditor 999 have no creditor.
const QString kEntidades =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) "
                   "VALUES (1, 'PREFEITURA', '1', '1234567', '46.523.015/0001-35');"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) "
                   "VALUES (2, 'CAMARA', '2', '7654321', '01.612.094/0001-12');"
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');"
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (20, 1, 'S', '2188101010000000000');"
                   "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (101, 'ARAUCARIA', 1, '11444777000161');");

// resto must start with a comma and list extra columns, and valores must start with a comma and
// give their values in the same order. A null esfera becomes SQL NULL. ANO is taken as the first
// four characters of data, so "2026-03-05" gives 2026. VINGRUPO is always 1.
QString convenio(const char *numero, int empresa, const char *esfera, const char *tipo, const char *data,
                 int vincodigo, const QString &resto = {}, const QString &valores = {})
{
    // Each single-argument .arg replaces the lowest remaining placeholder. The order of calls is
    // therefore what maps resto to %1, numero to %2, empresa to %3, the four strings to %4 through
    // %7, vincodigo to %8 and valores to %9.
    return QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, TIPOESFERA, TIPO, DATA, ANO, VINGRUPO, "
                          "VINCODIGO%1) VALUES ('%2', %3, %4, '%5', '%6', %7, 1, %8%9);")
        .arg(resto)
        .arg(QString::fromLatin1(numero))
        .arg(empresa)
        .arg(esfera ? QStringLiteral("'") + QString::fromLatin1(esfera) + QLatin1Char('\'') : QStringLiteral("NULL"),
             QString::fromLatin1(tipo), QString::fromLatin1(data), QString::fromLatin1(data).left(4))
        .arg(vincodigo)
        .arg(valores);
}

// Sources: 105 of origin 03 and detail 02, 106 of origin 01 and detail 01.
// Agreements: two federal ones of March of types 5 and 4 (numbered 2 and
// 1), a state one and one of type 3, one in the transfer system, two of
// the years before, the chamber's, one of April whose source is missing.
const QString kConvenios =
    kEntidades +
    QStringLiteral("INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (105, 1, '4');"
                   "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (106, 1, '5');"
                   "INSERT INTO PR_ASSOCIAFONTES (CODIGO, ORIGEM, DETALHAMENTO) VALUES (4, '03', '02');"
                   "INSERT INTO PR_ASSOCIAFONTES (CODIGO, ORIGEM, DETALHAMENTO) VALUES (5, '01', '01');") +
    convenio("10/2026", 1, "F", "5", "2026-03-05", 105,
             ", SEQ_ORDCRO, NUMTERMO, DTVENC, DTPUB, NUMEDICAOPUB, ESPECIF, VALOR, METAFISICA, TIPOEXECANTEC",
             ", 2, '10', '2027-03-05', '2026-03-06', '55', 'OBRA D''ÁGUA', 1000, 2.5, '2'") +
    convenio("11/2026", 1, "F", "4", "2026-03-20", 106, ", SEQ_ORDCRO, NUMTERMO, VALOR, VALORCONTRAPARTIDA",
             ", 1, '11', 200, 20") +
    convenio("12/2026", 1, "E", "6", "2026-03-06", 105, ", SEQ_ORDCRO, VALOR, VALORCONTRAPARTIDA", ", 3, 300, 30") +
    convenio("13/2026", 1, "F", "3", "2026-03-07", 105) +
    convenio("14/2026", 1, "F", "5", "2026-03-08", 106, ", PR_CODSIT", ", '777'") +
    convenio("9/2012", 1, "F", "5", "2012-05-01", 106) + convenio("15/2025", 1, "F", "5", "2025-06-01", 105) +
    convenio("20/2026", 2, "F", "5", "2026-03-09", 105) + convenio("16/2026", 1, "F", "5", "2026-04-01", 999) +
    QStringLiteral(
        "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) "
        "VALUES ('10/2026', 1, '2026-03-05', '1', 'ASSINATURA');"
        "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) "
        "VALUES ('10/2026', 2, '2026-04-05', '2', 'ABRIL');"
        "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) "
        "VALUES ('20/2026', 1, '2026-03-09', '1', 'DA CÂMARA');"
        // Amendments: a closing date without value, neither (no term),
        // a value with a long term; one of an agreement of type 3.
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, DTLAN, TERMO, DATAENCERRAMENTO, VALOR, "
        "DESCRICAO) VALUES ('10/2026', 3, '2026-03-25', '2', '2027-06-30', 0, 'PRORROGAÇÃO');"
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, DTLAN, DESCRICAO) "
        "VALUES ('12/2026', 4, '2026-03-26', 'SEM TERMO');"
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, DTLAN, TERMO, VALOR, DESCRICAO) "
        "VALUES ('11/2026', 5, '2026-03-27', '123456', 50, 'ACRÉSCIMO');"
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, DTLAN, VALOR) "
        "VALUES ('13/2026', 6, '2026-03-27', 1);"
        // Commitments of March paid from agreements: outside the transfer
        // system with detail 02, in it with detail 01, one whose source is
        // missing, one outside with detail 01.
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONVENIO) "
        "VALUES (1, 100, '2026-03-10', 10, 10, 101, '10/2026');"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONVENIO) "
        "VALUES (2, 101, '2026-03-10', 10, 10, 101, '14/2026');"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONVENIO) "
        "VALUES (3, 102, '2026-03-10', 10, 10, 101, '16/2026');"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONVENIO) "
        "VALUES (4, 103, '2026-03-10', 10, 10, 101, '11/2026');"
        // The first of January's movements of the first agreement, and one
        // of the second day.
        "INSERT INTO CADCONVMOV (CONVENIO, DTLAN, VINCODIGO, VALOR) VALUES ('10/2026', '2026-01-01', 1, 100);"
        "INSERT INTO CADCONVMOV (CONVENIO, DTLAN, VINCODIGO, VALOR) VALUES ('10/2026', '2026-01-01', 1, 50);"
        "INSERT INTO CADCONVMOV (CONVENIO, DTLAN, VINCODIGO, VALOR) VALUES ('10/2026', '2026-01-02', 1, 7);");

// The application code in the resolution is written as group-code, so VINGRUPO 1 with source 106
// gives "1-106".
QString resolverFonte(const char *convenio, const char *vinculo, const char *fim)
{
    return QStringLiteral("MÓDULO Orvandel - FONTES \r(CONVÊNIO Nº %1, CÓDIGO DE APLICAÇÃO Nº %2, %3)")
        .arg(QString::fromLatin1(convenio), QString::fromLatin1(vinculo), QString::fromUtf8(fim));
}
const QString kOrigem = QStringLiteral(
    "Origem da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 03 ou 09.|");
const QString kDetalhe = QStringLiteral("Erro 603: Detalhamento da Fonte de Recurso vinculado ao Código de Aplicação do "
                                        "Convênio é diferente de 02.|");

// The per diems: the law registered only with type 5 (type 1 of another
// year), the concession act 88; a commitment of March settled three times,
// each settlement's document of type 23 an act found, a number with
// letters, none.
QString leiDiarias(int codigo, int tipo, const char *ano)
{
    // Each law is a PR_LEIATO row of table 'ORVANDEL_DIARIAS'. Its code, type and ANOINICIAL are
    // the ones given, and it is never marked excluded.
    return QStringLiteral("INSERT INTO PR_LEIATO (CODIGO, TIPO_COD, TB, ANOINICIAL, EXCLUIDO_VESPRA) "
                          "VALUES (%1, %2, 'ORVANDEL_DIARIAS', '%3', 'N');")
        .arg(codigo)
        .arg(tipo)
        .arg(QString::fromLatin1(ano));
}
// Shared by both per-diem fixtures. Commitment 100 has three settlements, numbered 7, 8 and 9 in
// chronological order, and IDSOLIC links them to requests 1 to 3. Act 71 carries DRAV_CODIGO 88,
// which is what a type-23 document '88' must match.
const QString kLiquidacoesDiarias =
    kEntidades + leiDiarias(70, 5, "2026") + leiDiarias(69, 1, "2025") +
    QStringLiteral(
        "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, ANOINICIAL, EXCLUIDO_VESPRA) "
        "VALUES (71, 88, 'VIEWLIQ_DOCFISCAL', '2026', 'N');"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF) VALUES (1, 100, '2026-03-02', 650, 10, 101);"
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL, IDSOLIC) "
        "VALUES (1, 1, '2026-03-05', 500, 7, 1);"
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL, IDSOLIC) "
        "VALUES (1, 2, '2026-03-06', 100, 8, 2);"
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL, IDSOLIC) "
        "VALUES (1, 3, '2026-03-07', 50, 9, 3);"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC) VALUES (1, 1, 23, '88');"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC) VALUES (1, 2, 23, '12A');"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC) VALUES (1, 3, 2, '88');"
        "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4106902, 'CURITIBA', 'PR');"
        "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4113700, 'LONDRINA', 'PR');"
        "INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (3550308, 'SAO PAULO', 'SP');");

// The older per-diem table: a trip with a purpose of a quote, accents and
// a line break; one that ends before it starts; one without end nor city.
const QString kTabelaDiarias =
    kLiquidacoesDiarias +
    QStringLiteral(
        "INSERT INTO ADIANTAMENTO_CONFIG (NOVO) VALUES ('N');"
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_TOTAL, VLR_UNI, UF, CODCIDADE, MOTIVO) "
        "VALUES (1, 1, '2026-03-10', '2026-03-12', 2, 500, 250, 'PR', 4106902, "
        "'CURSO D''ÁGUA ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LIMPA');"
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_TOTAL, VLR_UNI, UF, CODCIDADE, MOTIVO) "
        "VALUES (1, 2, '2026-03-15', '2026-03-14', 0.5, 100, 200, 'SP', 3550308, 'REUNIÃO');"
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, QTD, VLR_TOTAL, VLR_UNI, MOTIVO) "
        "VALUES (1, 3, '2026-03-20', 1, 50, 50, 'SEM DESTINO');");

// The advance requests: two trips (the last arrives in the capital) at a
// daily type's value; one without expenses whose trip ends before it
// starts; one without trips; and what stays out: another kind of request,
// April's, one not settled.
const QString kAdiantamentos =
    kLiquidacoesDiarias +
    QStringLiteral(
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO, FINALIDADE) "
        "VALUES (1, 'DM', '2026-03-01', 500, 'CURSO');"
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO, FINALIDADE) "
        "VALUES (2, 'DS', '2026-03-02', 100, 'REUNIÃO');"
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO, FINALIDADE) "
        "VALUES (3, 'DM', '2026-03-03', 50, 'SEM VIAGEM');"
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO) VALUES (4, 'AD', '2026-03-03', 1);"
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO) VALUES (5, 'DM', '2026-04-03', 1);"
        "INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO) VALUES (6, 'DM', '2026-03-04', 1);"
        "INSERT INTO ADIANT_SOLIC_VIAGEM (IDSOLIC, DTSAIDA, DTCHEGADA, DESTINO, UFDESTINO) "
        "VALUES (1, '2026-03-10', '2026-03-11', 'LONDRINA', 'PR');"
        "INSERT INTO ADIANT_SOLIC_VIAGEM (IDSOLIC, DTSAIDA, DTCHEGADA, DESTINO, UFDESTINO) "
        "VALUES (1, '2026-03-11', '2026-03-12', 'CURITIBA', 'PR');"
        "INSERT INTO ADIANT_SOLIC_VIAGEM (IDSOLIC, DTSAIDA, DTCHEGADA, DESTINO, UFDESTINO) "
        "VALUES (2, '2026-03-15', '2026-03-14', 'SAO PAULO', 'SP');"
        "INSERT INTO DIARIA_TIPO (IDDIATIPO, VALOR) VALUES (1, 250);"
        "INSERT INTO DIARIA_VALOR (IDDIAVLR, IDDIATIPO) VALUES (1, 1);"
        "INSERT INTO ADIANT_SOLIC_DESPESA (IDSOLIC, QUANT, VLRLIBER, IDDIAVLR) VALUES (1, 2, 500, 1);"
        "INSERT INTO ADIANT_SOLIC_DESPESA (IDSOLIC, QUANT, VLRLIBER, IDDIAVLR) VALUES (3, 1, 50, NULL);");

// Every per-diem finding points at commitment 100 and at the settlement's NUMSUB, not at its
// chronological number.
QString resolverDiaria(int numsub)
{
    return QStringLiteral("MÓDULO CONTAS - LIQUIDAÇÃO - \r (EMPENHO Nº 100 E LIQUIDAÇÃO Nº %1)").arg(numsub);
}
// The three per-diem finding texts are kept with their trailing '|', so each expected log line is
// the position, this text and the resolution.
const QString kSemIbge = QStringLiteral("Código do IBGE não informado na Diária.|");
const QString kDatas = QStringLiteral("A data Fim da Diária não pode ser menor que a data Inicial.|");
const QString kSemAto = QStringLiteral("Ato de Concessão não informado como Documento Fiscal na liquidação.|");

// Contracts of the town hall's commitments: the chamber's price record of
// 2020 numbered with a slash, one of 2013 without number, one of 2011 with
// a slash, one of 2012; what stays out: a reversal, a commitment without
// creditor, one on a deposit line.
const QString kContratos =
    kEntidades +
    QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO) VALUES (1, 2, '12/2020', 2020, 'S');"
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO) VALUES (2, 1, '55', 2012, 'N');"
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO) VALUES (3, 1, ' ', 2013, 'N');"
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO) VALUES (4, 1, '4/2011', 2011);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (1, 100, '2026-03-10', 10, 10, 101, 1);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (2, 101, '2026-03-10', 10, 10, 101, 3);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (3, 102, '2026-03-10', 10, 10, 101, 4);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (4, 103, '2026-03-10', 10, 10, 101, 2);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (5, 100, '2026-03-11', -5, 10, 101, 1);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (6, 104, '2026-03-10', 10, 10, 999, 2);"
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, CONTRATO) "
        "VALUES (7, 105, '2026-03-10', 10, 20, 101, 2);");

QString resolverContrato(int nempg, int contrato)
{
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (EMPENHO Nº %1\r  CONTRATO Nº %2)")
        .arg(nempg)
        .arg(contrato);
}

// Passed as int through a QTest column. It is not the Remessa type given to
// ParametrosExecucao::remessa.
enum Remessa_ { Mensal, Abertura };
}  // namespace

class TestConvenios : public QObject {
    Q_OBJECT
private slots:
    // Each layout on its fixture: the lines written by hand from the field
    // table, the file's status and the findings (logged under `arquivo`).
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("tipo");
        // Adds the expected bytes, the status, the log name (arquivo) and the findings. These are
        // the columns fetched in the test after fixture, layout and tipo.
        orvtest::colunasDoArquivo("arquivo");

        // Only March's federal agreements of types 4 to 6 that are outside the transfer system are
        // written. The state one, type 3, the PR_CODSIT one, the earlier years', the chamber's and
        // April's are left out. SEQ_ORDCRO 1 comes before 2. A missing publication gives empty
        // fields with "0000" in place of its year, and METAFISICA 2.5 is written as
        // 0000000000002.50.
        QTest::newRow("Convenio: the month's federal ones of types 4 to 6, by sequence code")
            << kConvenios << "Convenio" << int(Mensal)
            << QByteArray("1234567|11/2026|2026|F|11|2026-03-20|2026-03-20|||0000||46523015000135|0000000000200.00|"
                          "0000000000020.00|8|0000000000000.00||\r\n"
                          "1234567|10/2026|2026|F|10|2026-03-05|2026-03-05|2027-03-05|55|2026|2026-03-06|"
                          "46523015000135|0000000001000.00|0000000000000.00|8|0000000000002.50|OBRA D'\xc1GUA|\r\n")
            << 1 << "Convenio" << QStringList();
        // Agreement 10/2026 has situations in March and April, and the chamber's agreement 20/2026
        // has one in March. Only 10/2026's March situation is written.
        QTest::newRow("SituacaoConvenio: the month's, not the chamber's")
            << kConvenios << "SituacaoConvenio" << int(Mensal)
            << QByteArray("1234567|10/2026|2026|1|2026-03-05|1|ASSINATURA|\r\n") << 1 << "SituacaoConvenio"
            << QStringList();
        // Source 105 maps through VINCODIGO_TCE2 '4' to origin 03 and detail 02, so it passes.
        // Source 106 maps through '5' to origin 01 and detail 01 and raises both findings. Both
        // findings are at position 2, the line of 11/2026, and that line is still written.
        QTest::newRow("ConvenioXFonte: the month's, a source of origin 01 and detail 01")
            << kConvenios << "ConvenioXFonte" << int(Mensal)
            << QByteArray("1234567|10/2026|2026|105|\r\n1234567|11/2026|2026|106|\r\n") << 0 << "ConvenioXFonte"
            << QStringList{"2|" + kOrigem + resolverFonte("11/2026", "1-106", "Origem Nº 01"),
                           "2|" + kDetalhe + resolverFonte("11/2026", "1-106", "Detalhamento Nº 01")};
        // The opening remittance takes the agreements of the years before. Agreement 9/2012 fails
        // only the origin rule, because the detail rule does not reach 2012.
        QTest::newRow("ConvenioXFonte: the opening's are the years before's, 2012 without the detail rule")
            << kConvenios << "ConvenioXFonte" << int(Abertura)
            << QByteArray("1234567|15/2025|2025|105|\r\n1234567|9/2012|2012|106|\r\n") << 0 << "ConvenioXFonte"
            << QStringList{"2|" + kOrigem + resolverFonte("9/2012", "1-106", "Origem Nº 01")};
        // Only agreement 14/2026 has PR_CODSIT. Its line is the source followed by that code.
        QTest::newRow("FonteXConvenioSIT: in the transfer system, detail not 02")
            << kConvenios << "FonteXConvenioSIT" << int(Mensal) << QByteArray("1234567|106|777|\r\n") << 1
            << "FonteXConvenioSIT" << QStringList();
        // Kinds follow the fixture: a closing date without value is 01, value is 02, and neither
        // is 99, which writes term 000000001. The term '123456' comes out as 000012345. The state
        // agreement 12/2026 is included, so sphere does not filter here. The amendment of 50 on
        // 11/2026, whose value is 200 and counterpart 20, carries 250.00 and 70.00. The type-3
        // agreement's amendment is absent.
        QTest::newRow("AditivoConvenio: the kinds, a missing term, a long one, any sphere")
            << kConvenios << "AditivoConvenio" << int(Mensal)
            << QByteArray("1234567|000000003|2026|10/2026|2026|01|000000002|2026-03-25|2027-06-30|||||"
                          "0000000001000.00|0000000000000.00|PRORROGA\xc7\xc3O|\r\n"
                          "1234567|000000004|2026|12/2026|2026|99|000000001|2026-03-26||||||0000000000000.00|"
                          "0000000000000.00|SEM TERMO|\r\n"
                          "1234567|000000005|2026|11/2026|2026|02|000012345|2026-03-27||||||0000000000250.00|"
                          "0000000000070.00|ACR\xc9SCIMO|\r\n")
            << 1 << "AditivoConvenio" << QStringList();
        // Commitment 100 is written with NEMPG padded to fifteen digits. Commitment 101 belongs to
        // the transfer-system layout. Commitment 102's agreement has the missing source 999, and
        // commitment 103's source has detail 01, so neither is written.
        QTest::newRow("EmpenhoXConvenio: detail 02 outside the transfer system")
            << kConvenios << "EmpenhoXConvenio" << int(Mensal)
            << QByteArray("1234567|000000000000100|2026|1234567|10/2026|2026|\r\n") << 1 << "EmpenhoXConvenio"
            << QStringList();
        QTest::newRow("EmpenhoXConvenioSIT: in the transfer system, no sixth field")
            << kConvenios << "EmpenhoXConvenioSIT" << int(Mensal)
            << QByteArray("1234567|000000000000101|2026|1234567|777|\r\n") << 1 << "EmpenhoXConvenioSIT"
            << QStringList();
        // The two movements of 1 January, 100 and 50, are summed to 150.00. The movement of 2
        // January is left out.
        QTest::newRow("SaldoExercicioAnteriorContrapExecAntecipada: the first of January's, summed")
            << kConvenios << "SaldoExercicioAnteriorContrapExecAntecipada" << int(Abertura)
            << QByteArray("1234567|2026|2|1|1|105|0000000000150.00|\r\n") << 1
            << "SaldoExercicioAnteriorContrapExecAntecipada" << QStringList();
        // Law 70 is used because law 69 is of 2025. Only settlement 1 carries act 71, since its
        // type-23 document '88' matches. '12A' leaves the act field empty without a finding, while
        // settlement 3, with no type-23 document, gets kSemAto. City codes keep their last five
        // digits, 4106902 → 06902. The carriage return and line feed in the motive are dropped. An
        // end before the start, and a missing end, each give kDatas.
        QTest::newRow("Diaria: the per-diem table, a law of type 5 only, an act with letters")
            << kTabelaDiarias << "Diaria" << int(Mensal)
            << QByteArray("1234567|000000007|2026|1234567|70|71|2026-03-10|2026-03-12|2.0|0000000000250.00|"
                          "0000000000500.00|06902|PR|99|CURSO D'\xc1GUA LIMPA|\r\n"
                          "1234567|000000008|2026|1234567|70||2026-03-15|2026-03-14|0.5|0000000000200.00|"
                          "0000000000100.00|50308|SP|99|REUNI\xc3O|\r\n"
                          "1234567|000000009|2026|1234567|70||2026-03-20||1.0|0000000000050.00|0000000000050.00|"
                          "00000||99|SEM DESTINO|\r\n")
            << 0 << "Diaria"
            << QStringList{"2|" + kDatas + resolverDiaria(2), "3|" + kSemIbge + resolverDiaria(3),
                           "3|" + kSemIbge + resolverDiaria(3), "3|" + kDatas + resolverDiaria(3),
                           "3|" + kSemAto + resolverDiaria(3)};
        // Without the ADIANTAMENTO_CONFIG row, lines come from the requests. Request 1 spans its
        // first trip's departure to its last trip's arrival, and Curitiba is matched by name and
        // UF. Its unit value of 250 comes through DIARIA_VALOR to DIARIA_TIPO. Request 2 has no
        // expenses and writes zeros. Request 3 has no trips, so it has no dates and no kDatas, and
        // its total of 50 is VLRLIBER. Requests 4 (another kind), 5 (April) and 6 (not settled)
        // are absent.
        QTest::newRow("Diaria: the advance requests, the daily type's value, the last trip's city")
            << kAdiantamentos << "Diaria" << int(Mensal)
            << QByteArray("1234567|000000007|2026|1234567|70|71|2026-03-10|2026-03-12|2.0|0000000000250.00|"
                          "0000000000500.00|06902|PR|99|CURSO|\r\n"
                          "1234567|000000008|2026|1234567|70||2026-03-15|2026-03-14|0.0|0000000000000.00|"
                          "0000000000000.00|50308|SP|99|REUNI\xc3O|\r\n"
                          "1234567|000000009|2026|1234567|70||||1.0|0000000000000.00|0000000000050.00|00000||99|"
                          "SEM VIAGEM|\r\n")
            << 0 << "Diaria"
            << QStringList{"2|" + kDatas + resolverDiaria(2), "3|" + kSemIbge + resolverDiaria(3),
                           "3|" + kSemIbge + resolverDiaria(3), "3|" + kSemAto + resolverDiaria(3)};
        // A second law of 2026 with type 1 replaces 70 with 68 on every line, even though the
        // type-5 law is still present.
        QTest::newRow("Diaria: a law of type 1 wins over type 5")
            << kAdiantamentos + leiDiarias(68, 1, "2026") << "Diaria" << int(Mensal)
            << QByteArray("1234567|000000007|2026|1234567|68|71|2026-03-10|2026-03-12|2.0|0000000000250.00|"
                          "0000000000500.00|06902|PR|99|CURSO|\r\n"
                          "1234567|000000008|2026|1234567|68||2026-03-15|2026-03-14|0.0|0000000000000.00|"
                          "0000000000000.00|50308|SP|99|REUNI\xc3O|\r\n"
                          "1234567|000000009|2026|1234567|68||||1.0|0000000000000.00|0000000000050.00|00000||99|"
                          "SEM VIAGEM|\r\n")
            << 0 << "Diaria"
            << QStringList{"2|" + kDatas + resolverDiaria(2), "3|" + kSemIbge + resolverDiaria(3),
                           "3|" + kSemIbge + resolverDiaria(3), "3|" + kSemAto + resolverDiaria(3)};
        // The replace works on a copy, leaving kAdiantamentos itself unchanged, and moves law 70
        // to 2025. With both laws in 2025, the law field is empty on every line while the rest of
        // each line stays the same.
        QTest::newRow("Diaria: no per-diem law of the year")
            << QString(kAdiantamentos).replace("'ORVANDEL_DIARIAS', '2026'", "'ORVANDEL_DIARIAS', '2025'")
            << "Diaria" << int(Mensal)
            << QByteArray("1234567|000000007|2026|1234567||71|2026-03-10|2026-03-12|2.0|0000000000250.00|"
                          "0000000000500.00|06902|PR|99|CURSO|\r\n"
                          "1234567|000000008|2026|1234567|||2026-03-15|2026-03-14|0.0|0000000000000.00|"
                          "0000000000000.00|50308|SP|99|REUNI\xc3O|\r\n"
                          "1234567|000000009|2026|1234567|||||1.0|0000000000000.00|0000000000050.00|00000||99|"
                          "SEM VIAGEM|\r\n")
            << 0 << "Diaria"
            << QStringList{"2|" + kDatas + resolverDiaria(2), "3|" + kSemIbge + resolverDiaria(3),
                           "3|" + kSemIbge + resolverDiaria(3), "3|" + kSemAto + resolverDiaria(3)};
        // Commitment 100's contract belongs to the chamber, so the line carries company 2 and the
        // chamber's CGC, and '12/2020' raises the invalid-character finding. The blank number of
        // 2013 is written empty and raises the empty finding. '4/2011' passes. The reversal, the
        // commitment without creditor and the one on ficha 20 are absent. Findings are logged
        // under "Contrato", not the layout name.
        QTest::newRow("EmpenhoXContrato: the contract's entity, price records, numbers checked after 2012")
            << kContratos << "EmpenhoXContrato" << int(Mensal)
            << QByteArray("1234567|000000100|2026|1234567|2|1|12/2020|2020|01612094000112|\r\n"
                          "1234567|000000101|2026|1234567|1|1||2013|46523015000135|\r\n"
                          "1234567|000000102|2026|1234567|1|1|4/2011|2011|46523015000135|\r\n"
                          "1234567|000000103|2026|1234567|1|1|55|2012|46523015000135|\r\n")
            << 0 << "Contrato"
            << QStringList{"1|O Número Detalhado do Contrato possui caracter inválido.|" + resolverContrato(100, 1),
                           "2|O Número Detalhado do Contrato não pode ser vazio.|" + resolverContrato(101, 3)};
    }
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, layout);
        QFETCH(int, tipo);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QString, arquivo);
        QFETCH(QStringList, log);

        MundoExportacao m(fixture);
        // The opening remittance is generated for month 1 and the monthly one for month 3. Exactly
        // one of the two flags is set on each row.
        m.mes(tipo == Abertura ? 1 : 3);
        m.g->_CkAbertura = tipo == Abertura;
        m.g->_CkMensal = tipo == Mensal;
        m.seleciona(layout);
        m.gera(layout);
        m.confere(layout, esperado, status, QStringLiteral("Contábil"), log, arquivo);
    }

    // The balances carried over of the early execution are sent in the
    // opening remittance alone: in another, no file and no file-list row.
    void earlyExecutionBalancesOnlyInTheOpening()
    {
        MundoExportacao m(kConvenios);
        m.g->_CkMensal = true;
        m.seleciona("SaldoExercicioAnteriorContrapExecAntecipada");
        m.gera("SaldoExercicioAnteriorContrapExecAntecipada");
        // No file-list row, and conteudo's "<missing>" result, together show that no file was
        // created at all, not even an empty one.
        QVERIFY(!m.linhaArquivo("SaldoExercicioAnteriorContrapExecAntecipada.txt"));
        QCOMPARE(m.conteudo("SaldoExercicioAnteriorContrapExecAntecipada.txt"), QByteArray("<missing>"));
    }

    // Without the per-diem laws file the layout logs it and closes with
    // errors: the run makes no archive and marks nothing sent.
    void missingPerDiemLawsFileIsAFindingAndStopsTheArchive()
    {
        MundoExportacao m(kAdiantamentos);
        // The QVERIFY also proves the file existed, so the test cannot pass merely because the
        // file was never there.
        QVERIFY(QFile::remove(m.dados + "LeiDiarias2013.xml"));
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 3;
        p.remessa = Remessa::Mensal;
        p.pasta = m.saida;
        p.selecao.emplace_back(QStringLiteral("Diaria"), true);
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // A single dispatcher generates only the registered Diaria layout, without the rest of its
        // module.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GeraLayout(*layoutRegistrado("Diaria")); }};
        m.g->Executa();
        // An empty QByteArray, unlike "<missing>", means the file was created but holds no lines.
        QCOMPARE(m.conteudo("Diaria.txt"), QByteArray());
        QCOMPARE(linhasDoLog("Diaria"),
                 QStringList{"0|Arquivo de Lei de Diárias não encontrado!|Acesse o menu Cadastros> Orçamento "
                             "Financeiro> Lei Diárias e informe os dados necessários."});
        // A file without records, of a run with errors.
        QVERIFY(m.linhaArquivo("Diaria.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
        QVERIFY(m.g->ExisteErro);
        QCOMPARE(m.conclui().situacao, FimExecucao::ComErros);
    }

    // The sphere of an agreement: the court's four, as written.
    void agreementSphereCheck_data()
    {
        QTest::addColumn<QString>("esfera");
        QTest::addColumn<bool>("achou");
        // The four accepted letters give no finding. The comparison is case-sensitive, so "f" is
        // rejected just like empty and "Z".
        for (const char *e : {"E", "M", "X", "F"})
            QTest::newRow(e) << QString::fromLatin1(e) << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("another letter") << "Z" << true;
        QTest::newRow("lower case") << "f" << true;
    }
    void agreementSphereCheck()
    {
        QFETCH(QString, esfera);
        QFETCH(bool, achou);
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, {"TIPOESFERA", "CONVENIO"}, {esfera, "7/2026"});
        QCOMPARE(Convenio_MSG(ds), achou);
        QCOMPARE(linhasDoLog("Convenio"),
                 achou ? QStringList{"1|ERRO 575: Tipo de Esfera não informado ou não existe na tabela padrão "
                                     "TipoEsferaGoverno do TCE. |MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº "
                                     "7/2026)"}
                       : QStringList());
    }

    // The agreements' month scan: one row for the month's agreements not
    // numbered, one per agreement of any date with a sphere not the
    // court's; those in the transfer system and the chamber's pass.
    void agreementScan_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("log");
        const QString numerado = convenio("1/2026", 1, "F", "5", "2026-03-05", 1, ", SEQ_ORDCRO", ", 1");
        QTest::newRow("numbered, spheres of the court") << numerado << QStringList();
        // March's 2/2026 and 3/2026 both lack SEQ_ORDCRO but give a single finding for the month.
        // April's 4/2026 and the transfer-system 5/2026 are not counted.
        QTest::newRow("two of the month without code")
            << numerado + convenio("2/2026", 1, "M", "5", "2026-03-06", 1) +
                   convenio("3/2026", 1, "E", "5", "2026-03-07", 1) +
                   convenio("4/2026", 1, "E", "5", "2026-04-07", 1) +
                   convenio("5/2026", 1, "E", "5", "2026-03-07", 1, ", PR_CODSIT", ", '9'")
            << QStringList{"1|Atualização de código sequencial para o arquivo não foi realizado. |Execute o "
                           "procedimento de atualização de sequência de códigos para o mês '03'.\rMÓDULO Orvandel - "
                           "ATU. SEQUÊNCIAS - CONVÊNIOS"};
        // The sphere finding carries no "ERRO 575: " prefix, unlike Convenio_MSG. Agreement 2/2019
        // (NULL sphere) is at position 2 and agreement 3/2026 (May, sphere 'Z') at position 3. The
        // transfer-system agreement and the chamber's agreement pass, even with sphere 'Z'.
        QTest::newRow("spheres of any year not the court's")
            << numerado + convenio("2/2019", 1, nullptr, "5", "2019-03-06", 1, ", SEQ_ORDCRO", ", 1") +
                   convenio("3/2026", 1, "Z", "5", "2026-05-07", 1) +
                   convenio("4/2026", 1, "Z", "5", "2026-05-07", 1, ", PR_CODSIT", ", '9'") +
                   convenio("5/2026", 2, "Z", "5", "2026-05-07", 1)
            << QStringList{"2|Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno do TCE. "
                           "|MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº 2/2019)",
                           "3|Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno do TCE. "
                           "|MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº 3/2026)"};
    }
    void agreementScan()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, log);
        MundoExportacao m(kEntidades + fixture);
        // The month is passed as a quoted SQL literal. When the findings differ, the resource
        // checks below are skipped.
        if (!orvtest::confereAchados(Convenio_INCONS("1234567", "'03'", "2026"), "Convenio", log))
            return;
        // Every CRIAR recorded during the scan must be matched by a DESTRUIR, and CdsAux3 must be
        // left closed.
        QCOMPARE(m.comandos.count("CRIAR"), m.comandos.count("DESTRUIR"));
        QVERIFY(!DM->CdsAux3.Active());
    }

    // The demo town hall's agreements are numbered and of the court's
    // spheres.
    void demoAgreementScanFindsNothing()
    {
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_licitacoes.sql") + orvtest::dbScript("demo/drav_contabil.sql") +
                          orvtest::dbScript("demo/drav_pagamentos.sql"));
        // A false return and an empty CdsLogErros together show that the scan found nothing for
        // entity 4125 in March 2026.
        QVERIFY(!Convenio_INCONS("4125", "'03'", "2026"));
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }
};
ORV_TEST(TestConvenios)
#include "tst_convenios.moc"

/*
 * Exercises the commitment, settlement and reversal layouts of the monthly and opening
 * remittances, and the month scans that compare commitment and settlement totals with the court
 * journal. Fixtures are SQL scripts built by joining the shared base of entities, budget lines,
 * creditors and authorisers with rows from small builder functions. Other helpers rebuild the
 * exact finding texts the scans must log. Layout tests load a script into a MundoExportacao, set
 * the month and remittance kind, then call seleciona, gera and confere or conteudo in that order.
 * Scan tests call the _MSG functions directly and read the log lines by layout name, and tests
 * that run more than one scan empty DM_TCE->CdsLogErros in between.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "core/BaseDados.h"
#include "validation/MsgEmpenhos.h"

#include <QTest>

namespace {
using orvtest::linhasDoLog;

// Two entities; budget lines of the town hall: a budgetary one of unit
// 02/03/01, one of unit 02/09/01 (no authoriser), the payables carried over
// not processed (20) and processed (21), a deposit line (40); one of the
// chamber (30). Creditors: a company and a person in the persons register
// (with their punctuation); the application code 103 is a COVID-19 source.
const QString kBase = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (10, 1, 'N', '02', '03', '01', '10', '301', '0010', '2010');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (11, 1, 'N', '02', '09', '01', '04', '122', '0001', '2001');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (20, 1, 'S', '3211101010000000000', 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (21, 1, 'S', '3211201010000000000', 'S');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (40, 1, 'S', '2188101010000000000', 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (30, 2, 'N', '01', '01', '01');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (101, 'ARAUCARIA', 1, '11.444.777/0001-61');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (102, 'MARIA', 2, '529.982.247-25');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '11.444.777/0001-61', 'ARAUCARIA');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '529.982.247-25', 'MARIA');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, FILTROPADRAO) VALUES (103, 1, 'SAUDE;COVID19');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, FILTROPADRAO) VALUES (1, 1, NULL);"
    // Unit 02/03/01: the authoriser until 9 March, another from the 10th.
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, DTINI, DTFIM) "
    "VALUES ('02', '03', '01', '456.789.123-64', '2025-03-01', '2026-03-09');"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, DTINI, DTFIM) "
    "VALUES ('02', '03', '01', '111.444.777-35', '2026-03-10', NULL);");

// Builds one DESPES insert. resto holds extra column names and valores the matching SQL literals,
// each list starting with a comma, so both stay empty when only the five base columns are set.
// data is quoted as a date, while vadem and ficha go in raw, so vadem must be a valid SQL number
// such as "-300" or "250.50". Text values inside valores carry their own quotes and doubled
// apostrophes, as 'COMPRA D''ÁGUA' does.
QString empenho(int pkemp, int nempg, const char *data, const char *vadem, int ficha, const QString &resto = {},
                const QString &valores = {})
{
    // QString::arg fills the lowest-numbered placeholder left, so these calls must stay in order
    // from %1 to %7; the two-argument call fills %4 and %5. resto is substituted first, so a
    // column list holding text such as %3 would itself be filled by the later calls.
    return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA%1) "
                          "VALUES (%2, %3, '%4', %5, %6%7);")
        .arg(resto)
        .arg(pkemp)
        .arg(nempg)
        .arg(QString::fromLatin1(data), QString::fromLatin1(vadem))
        .arg(ficha)
        .arg(valores);
}

// The commitments of March and what must stay out of their files.
const QString kEmpenhos =
    kBase +
    // A commitment with a history of a quote, a line break and a "|", on
    // the COVID-19 source, of a tender of the chamber.
    empenho(1, 100, "2026-03-05", "1000", 10,
            ", SATUA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, "
            "VINCODIGO, PRODU, LICIT, NUMLIC",
            ", 500, 101, 'OR', '3', '3', '90', '30', '01', '02', 1, 103, "
            "'COMPRA D''ÁGUA ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'MINERAL | 20L', 'PREGÃO PRESENCIAL', '5'") +
    // A global commitment of a unit without authoriser, of the town hall's
    // own tender with a modality no rule knows.
    empenho(2, 101, "2026-03-20", "250.50", 11,
            ", CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, "
            "PRODU, LICIT, NUMLIC, FOLHA_CTRL_ID",
            ", 102, 'GL', '4', '4', '90', '71', '00', '00', 1, 1, 'EQUIPAMENTOS', 'PROCESSO SIMPLES', '7', 9") +
    // Its partial reversal, stamped 4.
    empenho(3, 100, "2026-03-25", "-300", 10, ", PKEMPA, SATUA, CODIF, ESTORNOSEQ_ORDCRONOL, PRODU",
            ", 1, 1000, 101, 4, 'ANULAÇÃO PARCIAL'") +
    // April's, the chamber's, one without creditor (only its tender).
    empenho(4, 102, "2026-04-02", "70", 10, ", CODIF", ", 101") +
    empenho(5, 103, "2026-03-10", "80", 30, ", CODIF", ", 101") +
    empenho(6, 104, "2026-03-12", "90", 10, ", CODIF, TPEM, LICIT, NUMLIC", ", 999, 'OR', 'TOMADA DE PREÇOS', '7'") +
    // February's commitment whose reversal in March fills the amount's width.
    empenho(8, 106, "2026-02-10", "2000000000000", 10, ", CODIF", ", 101") +
    empenho(9, 106, "2026-03-26", "-1234567890123.45", 10, ", PKEMPA, SATUA, CODIF, ESTORNOSEQ_ORDCRONOL, PRODU",
            ", 8, 0, 101, 5, 'ANULAÇÃO TOTAL'") +
    // The payables carried over of 2025, not processed and processed (of
    // this one 600.00 settled and 100.00 paid), reversed in March; a
    // reversal on a deposit line stays out.
    empenho(11, 50, "2025-06-01", "400", 20, ", ANO_RESTO, CODIF, TPEM, ELEMENTO, CATEC, DT_INSERIR",
            ", 2025, 101, 'OR', '30', '3.1.90', '2026-01-02'") +
    empenho(10, 50, "2026-03-27", "-50", 20, ", PKEMPA, CODIF, ESTORNOSEQ_ORDCRONOL, PRODU",
            ", 11, 101, 6, 'CANCELAMENTO'") +
    empenho(13, 51, "2025-07-01", "600", 21, ", ANO_RESTO, CODIF, DT_INSERIR", ", 2025, 101, '2026-01-02'") +
    empenho(12, 51, "2026-03-28", "-60", 21, ", PKEMPA, CODIF, ESTORNOSEQ_ORDCRONOL", ", 13, 101, 7") +
    empenho(14, 53, "2026-03-28", "-5", 40, ", PKEMPA, CODIF, ESTORNOSEQ_ORDCRONOL", ", 13, 101, 8") +
    QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (13, 1, '2025-12-15', 600);"
                   "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 13, 1, '2025-12-20', 100);") +
    // A commitment of 2025 on a budgetary line owes too, but is no payable
    // carried over.
    empenho(16, 52, "2025-05-01", "70", 10, ", CODIF", ", 101") +
    QStringLiteral(
        "INSERT INTO CADLICITACAO (NLICITACAO) VALUES ('5');"
        "INSERT INTO CADLICITACAO (NLICITACAO) VALUES ('7');"
        "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO) VALUES (1, 12, '5', 2, '2026');"
        "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO) VALUES (2, 3, '7', 1, '2026');");

// Builds one VIEWLIQ settlement insert. numsuba goes in raw, so it is "NULL" for a settlement or
// the NUMSUB of the settlement a negative row reverses. usuario 7 gets login 7's name and any
// other number gets login 8's, matching the two SENHA rows of kLiquidacoes. seq 0 writes a NULL
// sequence code, as the 2025 settlement of commitment 16 has. doc is read as UTF-8 so that
// accented kinds such as "RECIBO DE SERVIÇO" survive.
QString liquidacao(int pkemp, int numsub, const char *numsuba, const char *data, const char *vadem, int seq,
                   const char *doc = "NF", int usuario = 7)
{
    // Nine placeholders are filled in order: the five-argument call fills %3 to %7, which leaves
    // %8 for the login number and %9 for the sequence code or NULL.
    return QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, "
                          "LIQSEQ_ORDCRONOL) VALUES (%1, %2, %3, '%4', %5, '%6', '%7', %8, %9);")
        .arg(pkemp)
        .arg(numsub)
        .arg(QString::fromLatin1(numsuba), QString::fromLatin1(data), QString::fromLatin1(vadem),
             QString::fromUtf8(doc), usuario == 7 ? QStringLiteral("MARIA") : QStringLiteral("JOAO"))
        .arg(usuario)
        .arg(seq == 0 ? QStringLiteral("NULL") : QString::number(seq));
}

// The settlements of March (and January's), their documents and the items
// and reversed documents the sequence update staged. The payable's
// settlement and a reversal were entered late on March's last day (the
// settlement's date holds a time of day).
const QString kLiquidacoes =
    kEmpenhos + empenho(17, 107, "2026-01-05", "90", 10, ", CODIF", ", 101") +
    QStringLiteral("INSERT INTO SENHA (LOGIN_NUMERO, NOME, CPF) VALUES (7, 'MARIA', '529.982.247-25');"
                   "INSERT INTO SENHA (LOGIN_NUMERO, NOME, CPF) VALUES (8, 'JOAO', NULL);") +
    liquidacao(1, 1, "NULL", "2026-03-06", "500", 11) + liquidacao(2, 1, "NULL", "2026-03-21", "250.50", 12,
                                                                    "RECIBO DE SERVIÇO", 8) +
    liquidacao(1, 2, "1", "2026-03-22", "-100", 13) +
    liquidacao(11, 1, "NULL", "2026-03-31 23:20:00", "150", 14, "RAP") +
    liquidacao(13, 2, "NULL", "2026-01-10", "100", 1) + liquidacao(17, 1, "NULL", "2026-01-08", "90", 2) +
    liquidacao(5, 1, "NULL", "2026-03-10", "20", 30) + liquidacao(1, 3, "NULL", "2026-04-02", "10", 31) +
    liquidacao(16, 1, "NULL", "2025-06-02", "70", 0) + liquidacao(16, 2, "1", "2026-03-31 23:55:00", "-20", 16) +
    QStringLiteral(
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) "
        "VALUES (1, 1, '123', '1', 'A', '2026-03-06', 300);"
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) "
        "VALUES (1, 1, '124', '99', '', '2026-03-06', 150);"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) "
        "VALUES (1, 1, 2, 'REC-9', '12', 'U', '2026-03-06', 50);"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) "
        "VALUES (1, 1, 1, 'NF-1', '1', 'A', '2026-03-06', 999);"
        "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, MES, ANO, SEQ, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, IDPESSOA_LIC, "
        "NUMPRO_LIC, ANO_LIC, MODALI_LIC, LOTE_LIC, ITEM_LIC, TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, QTDE, "
        "HISTO_ITEM, SEQ_ENTRADA) VALUES (1234567, '03', 2026, 4, 1, 1, '2', '8', 1234567, '3/2026', 2026, 2, '1', "
        "'3', 3, '11444777000161', 999, 2.5, 'ÁGUA MINERAL 20L', 0);"
        "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, MES, ANO, SEQ, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, "
        "QTDE, HISTO_ITEM) VALUES (1234567, '03', 2026, 5, 2, 1, '2', '10', 0, 1, 'SERVIÇO');"
        "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, MES, ANO, SEQ, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, "
        "QTDE) VALUES (1234567, '04', 2026, 6, 1, 1, '2', '8', 1, 1);"
        "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, MES, ANO, SEQ, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, "
        "QTDE) VALUES (7654321, '03', 2026, 7, 1, 1, '2', '8', 1, 1);"
        "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TIPODOC, "
        "NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA) "
        "VALUES (1234567, 3, 2026, '03', 11, 2026, '01', '123', '1', 'A', 100, 1, 2, 'NOTA');"
        "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TIPODOC, "
        "NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA) "
        "VALUES (1234567, 4, 2026, '03', 12, 2026, '25', '101', '99', 'NINF', 10, 2, 2, NULL);"
        "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TIPODOC, "
        "NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA) "
        "VALUES (1234567, 5, 2026, '03', 11, 2026, '2', 'REC-9', '99', 'NINF', 5, 1, 2, 'VIEWLIQ_DOCFISCAL');"
        "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TIPODOC, "
        "NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA) "
        "VALUES (1234567, 6, 2026, '04', 11, 2026, '01', '9', '1', 'A', 1, 1, 2, 'NOTA');"
        "INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, QTDE, VLITEM, "
        "VLDESCO, MOTIVO) VALUES (1234567, 2, 2026, 4, 2026, 1, 2, 1, '03', 2.5, 20, 0, 'DEVOLUÇÃO');"
        "INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, QTDE, VLITEM, "
        "VLDESCO, MOTIVO) VALUES (7654321, 3, 2026, 4, 2026, 1, 2, 1, '03', 1, 1, 0, 'OUTRA');");

// Remittance kind of a data row, streamed as int (Mensal is 0, Abertura 1). The layout test turns
// it into two check flags, of which exactly one is set.
enum Remessa_ { Mensal, Abertura };

// Expected finding for commitment 101 on ficha 11, whose unit 02/09/01 has no TABAUTORIZADOR row.
// Because the numbers are fixed in the text, it fits only fixtures that hold that commitment.
// Tests prefix it with the file line it concerns, as "2|".
const QString kSemAutorizador = QStringLiteral(
    "NÃO EXISTE AUTORIZADOR PARA O PODER, ÓRGÃO E UNIDADE INFORMADOS \rNA FICHA DO EMPENHOINFORME O AUTORIZADOR "
    "PARA O PODER: 02, ÓRGÃO: 09 e UNIDADE: 01\r DENTRO DO CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE|"
    "MÓDULO CONTAS - FICHA DO EMPENHO\r (EMPENHO Nº 101 E FICHA Nº 11)");

// Expected resolution text of a document finding. tabela names the register to open, doc the
// document number, and nempg and numsub the commitment and the settlement. tabela is read as UTF-8
// because the register names carry accents. Tests append it right after kSerie99 or kSerieFora,
// whose closing "|" separates the two.
QString resolverDocumento(const char *tabela, const char *doc, int nempg, int numsub)
{
    return QStringLiteral("MÓDULO CONTAS/Orvandel - CADASTRO DE %1\r (DOCUMENTO: %2\r EMPENHO Nº: %3\r "
                          "LIQUIDAÇÃO Nº %4)")
        .arg(QString::fromUtf8(tabela), QString::fromLatin1(doc))
        .arg(nempg)
        .arg(numsub);
}
// Finding for series type 99 with no series given, as note 124 of settlement 1 of commitment 100
// has.
const QString kSerie99 = QStringLiteral("Tipo da Série é 99, portanto, a série da nota deve ser informada.|");
// Finding for a series type outside the court's table, as type 12 of document REC-9 has.
const QString kSerieFora = QStringLiteral("Tipo da Série não existe na tabela padrão TipoSerieFiscal do TCE.|");

// A court journal line of the town hall (or of `ug`).
QString diario(int codigo, const char *data, const char *balco, int ie, const char *evento, const char *debito,
               const char *credito, int ug = 1)
{
    // codigo becomes SEQUENCIA. ie, debito and credito go in raw, so amounts are plain SQL
    // numbers. Each test picks the BALCO, IE, EVENTO, date and UG that its rule must read or must
    // ignore.
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, EVENTO, DEBIT, CREDI) "
                          "VALUES (%1, %2, '%3', '%4', %5, '%6', %7, %8);")
        .arg(codigo)
        .arg(ug)
        .arg(QString::fromLatin1(data), QString::fromLatin1(balco))
        .arg(ie)
        .arg(QString::fromLatin1(evento), QString::fromLatin1(debito), QString::fromLatin1(credito));
}

// March's commitments: 10,000.00 net of a reversal, and what stays out of
// the sum (no creditor, the chamber's, an extra-budgetary line's).
const QString kEmpenhosDoMes =
    kBase + empenho(1, 100, "2026-03-05", "10000", 10, ", CODIF", ", 101") +
    empenho(2, 101, "2026-03-06", "500", 10, ", CODIF", ", 101") +
    empenho(3, 101, "2026-03-07", "-500", 10, ", PKEMPA, CODIF", ", 2, 101") +
    empenho(4, 102, "2026-03-08", "700", 10, ", CODIF", ", 999") +
    empenho(5, 103, "2026-03-09", "300", 30, ", CODIF", ", 101") +
    empenho(6, 104, "2026-03-09", "50", 20, ", CODIF", ", 101");

// Resolution part of rule 5174. The commitment scan test appends it after the "|" that closes the
// rule's text.
const QString kResolver5174 = QStringLiteral(
    " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.2.2.1.3.01 \r do módulo "
    "Diário Razão.\r 2 - Verifique os valores Empenhados do Módulo Contas. ");

// Expected text of rule 5107 (accounts 5.3.1) when naoProcessado is true, else of rule 5108
// (accounts 5.3.2). The amounts are spliced in unformatted, exactly as given. So the tests pass
// "2000", "800", "1500" or "0", or an empty string when no payable of that kind was entered.
QString regra510x(bool naoProcessado, const QString &empenhos, const QString &noDiario)
{
    // Both branches are string literals, converted to QString here. The prefix is used twice, in
    // the rule and in its resolution step.
    const QString conta = naoProcessado ? "5.3.1" : "5.3.2";
    // Rule and resolution are joined by "|". The caller adds the leading flag, "1|" or "0|".
    return (naoProcessado ? QStringLiteral("REGRA 5107: A soma dos empenhos de Restos a Pagar Não Processados ")
                          : QStringLiteral("REGRA 5108: A soma dos empenhos de Restos a Pagar Processados ")) +
           "\r com o valor " + empenhos + " é diferente \r do total de (Débitos - Créditos) das contas " + conta +
           (naoProcessado ? " (Inscrição de RAP Não Processado)" : " (Inscrição de RAP Processado)") + " com o valor " +
           noDiario + " contabilizados \r no módulo Diário para o Saldo de Balanço.| 1 - Verifique os valores "
                      "informados de Débito e Crédito para as contas iniciadas com " +
           conta + " \rdo módulo Diário Razão.\r 2 - Verifique os movimentos de empenhos de Restos a Pagar. ";
}

// The payables carried over entered at the opening: 2,000.00 not processed
// and 800.00 processed; another entity's and one entered in February stay
// out.
const QString kRestosInscritos =
    empenho(11, 50, "2025-05-01", "2000", 20, ", DT_INSERIR", ", '2026-01-02'") +
    empenho(13, 51, "2025-06-01", "800", 21, ", DT_INSERIR", ", '2026-01-02'") +
    empenho(15, 52, "2025-06-01", "99", 21, ", DT_INSERIR", ", '2026-02-02'") +
    QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (31, 2, 'S', '3211101010000000000', 'N');") +
    empenho(16, 53, "2025-06-01", "77", 31, ", DT_INSERIR", ", '2026-01-02'");

// Settlements of March with no documents: of the budget, of a payable not
// processed, of a processed one (in neither sum) and the chamber's.
const QString kLiquidacoesDoMes =
    kBase + empenho(1, 100, "2026-03-01", "5000", 10, ", CODIF, TPEM", ", 101, 'OR'") +
    empenho(11, 50, "2025-05-01", "2000", 20, ", CODIF", ", 101") +
    empenho(13, 51, "2025-06-01", "800", 21, ", CODIF", ", 101") +
    empenho(5, 103, "2026-03-01", "300", 30, ", CODIF", ", 101") +
    liquidacao(1, 1, "NULL", "2026-03-06", "500", 11) + liquidacao(11, 1, "NULL", "2026-03-15", "70", 12) +
    liquidacao(13, 1, "NULL", "2026-03-16", "40", 13) + liquidacao(5, 1, "NULL", "2026-03-17", "20", 14);

// Expected line of rule 5179, already prefixed "1|". It compares the month's settlements of the
// budget and of payables not processed with the two accounts' credits minus debits. Amounts are
// passed in the log's Brazilian format, such as "570,00".
QString regra5179(const char *liquidado, const char *noDiario)
{
    return QStringLiteral("1|REGRA 5179: A soma das Liquidações com o valor %1 é diferente \r do total de (Créditos - "
                          "Débitos) da conta 6.2.2.1.3.03 (CRÉDITO EMPENHADO LIQUIDADO A PAGAR) \r e conta 6.3.1.3 (RP "
                          "NÃO PROCESSADOS LIQUIDADOS A PAGAR) com o valor %2 contabilizado no módulo Diário.| 1 - "
                          "Verifique os valores informados de Débito e Crédito para as contas iniciadas com "
                          "6.2.2.1.3.03 ou 6.3.1.3 \r do módulo Diário Razão.\r 2 - Verifique a movimentação de "
                          "Liquidação para o mês de referência dentro do Módulo Contas. ")
        .arg(QString::fromLatin1(liquidado), QString::fromLatin1(noDiario));
}

// Same shape for rule 5180, which compares only the settlements of payables not processed with
// account 6.3.1.3.
QString regra5180(const char *liquidado, const char *noDiario)
{
    return QStringLiteral("1|REGRA 5180: A soma da Liquidações de Restos a Pagar com o valor %1 é diferente \r do "
                          "total de (Créditos - Débitos) da conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) \r com "
                          "o valor %2 contabilizado no módulo Diário.| 1 - Verifique os valores informados de Débito e "
                          "Crédito para a conta iniciada com 6.3.1.3 \r do módulo Diário Razão.\r 2 - Verifique a "
                          "movimentação de Liquidação de RAP para o mês de referência dentro do Módulo Contas. ")
        .arg(QString::fromLatin1(liquidado), QString::fromLatin1(noDiario));
}

// Builds an invoice of commitment 1 on settlement numsub, numbered N<codigo>, with series type 1
// and series A. In the text %2 and %3 come before %1, but arg fills by number, so codigo still
// lands in %1. valor goes in raw and is negative for a reversed invoice.
QString nota(int codigo, int numsub, const char *valor)
{
    return QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) "
                          "VALUES (1, %2, 'N%1', '1', 'A', '2026-03-06', %3);")
        .arg(codigo)
        .arg(numsub)
        .arg(QString::fromLatin1(valor));
}

// Settlements and reversals of March and their documents, the month's
// settlements booked in full.
const QString kDocumentos =
    kBase + empenho(1, 100, "2026-03-01", "5000", 10, ", CODIF, TPEM", ", 101, 'OR'") +
    // Invoices of 300.00 and 200.00; one of 300.00 only; an invoice and
    // another document; none; a reversal with an invoice of 40.00.
    liquidacao(1, 1, "NULL", "2026-03-06", "500", 1) + nota(1, 1, "300") + nota(2, 1, "200") +
    liquidacao(1, 2, "NULL", "2026-03-06", "500", 2) + nota(3, 2, "300") +
    liquidacao(1, 3, "NULL", "2026-03-06", "500", 3) + nota(4, 3, "300") +
    QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, "
                   "VALORDOC) VALUES (1, 3, 2, 'R1', '1', 'A', '2026-03-06', 200);") +
    liquidacao(1, 4, "NULL", "2026-03-06", "250", 4) + liquidacao(1, 5, "1", "2026-03-07", "-100", 5) + nota(5, 5, "40") +
    // Reversals: a reversed invoice matching, one short, none; a reversed
    // invoice on a settlement.
    liquidacao(1, 6, "2", "2026-03-08", "-300", 6) + nota(6, 6, "-300") +
    liquidacao(1, 7, "3", "2026-03-08", "-50", 7) + nota(7, 7, "-30") + liquidacao(1, 8, "4", "2026-03-08", "-20", 8) +
    nota(8, 1, "-10") + diario(1, "2026-03-31", "6221303000000000000", 2, "3.R.004", "0", "1280");

// Expected line of rule 5181 or 5182 for commitment 100 of type 'OR'. linha is the leading number,
// documentos the document total and liquidacao the settled amount, both in log format. Only regra
// "5182" switches both phrases to the reversal wording; any other value keeps the settlement
// wording.
QString regraDocumentos(int linha, const QString &regra, const char *documentos, const char *liquidacao, int numsub)
{
    const bool estorno = regra == "5182";
    // The text keeps two spaces before LIQUIDAÇÃO and its "\r" separators, because the log lines
    // are compared exactly.
    return QStringLiteral("%1|REGRA %2: A soma dos documentos fiscais %3 com o valor %4\r é diferente %5 com o valor "
                          "%6.| Verifique os documentos fiscais da liquidação do módulo Contas.\rMÓDULO CONTAS - "
                          "LIQUIDAÇÕES \r (EMPENHO Nº: 100 TIPO: 'OR'  LIQUIDAÇÃO Nº: %7)")
        .arg(linha)
        .arg(regra, estorno ? QStringLiteral("do Estorno da Liquidação") : QStringLiteral("da Liquidação"),
             QString::fromLatin1(documentos),
             estorno ? QStringLiteral("do Estorno da liquidação") : QStringLiteral("da liquidação"),
             QString::fromLatin1(liquidacao))
        .arg(numsub);
}
}  // namespace

// Data-driven Qt tests: each *_data slot adds columns and rows, and its paired slot fetches one
// row per run. Layout slots build a MundoExportacao from a fixture and compare the written file.
// Rule slots call the scans directly and compare the log lines.
class TestEmpenhos : public QObject {
    Q_OBJECT
private slots:
    // Each layout on its fixture: the lines written by hand from the field
    // table, the file's status and the findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // Layout name, passed to seleciona, gera and confere alike.
        QTest::addColumn<QString>("layout");
        // A Remessa_ value, as int.
        QTest::addColumn<int>("tipo");
        // Reference month, from 1 to 12.
        QTest::addColumn<int>("mes");
        // Must add, in this order, the columns the test fetches as esperado (QByteArray), status
        // (int) and log (QStringList), because every row streams values of those types after mes.
        orvtest::colunasDoArquivo();

        // Of March's commitments only 100 and 101 are written. Reversals 3 and 9 go to
        // EstornoEmpenho, creditor 999 of 104 is not in DESFOR, 103 is the chamber's and 102 is
        // April's. Amounts are zero-padded to 16 characters with two decimals, so 250.50 becomes
        // 0000000000250.50. Across the rows, status 1 goes with an empty log, 0 with findings and
        // 2 with no line.
        QTest::newRow("Empenho: March's commitments with a creditor, reversals out")
            << "Empenho" << int(Mensal) << 3
            << QByteArray("1234567|000000100|2026|1234567|0000000001000.00|\r\n"
                          "1234567|000000101|2026|1234567|0000000000250.50|\r\n")
            << 1 << QStringList();
        QTest::newRow("DetalheEmpenho: the authoriser of the date, a unit without one")
            << "DetalheEmpenho" << int(Mensal) << 3
            << QByteArray("1234567|000000100|2026|1234567|2026-03-05|3|11444777000161|103|1|3|3|90|30|01|02|2026|03|"
                          "2026|001|10|301|0010|2010|2|45678912364|COMPRA D'\xc1GUA MINERAL   20L|4|N|N|"
                          "0000000001500.00|N|N|3|2026|\r\n"
                          "1234567|000000101|2026|1234567|2026-03-20|2|52998224725|1|1|4|4|90|71|00|00|2026|09|"
                          "2026|001|04|122|0001|2001|2||EQUIPAMENTOS|2|N|S|0000000000250.50|N|N|3|2026|\r\n")
            << 0 << QStringList{"2|" + kSemAutorizador};
        // An opening remittance of month 1. Payable 50, on the not-processed ficha 20, owes its
        // 400.00 in the second amount. Payable 51, on processed ficha 21, was settled for 600.00
        // on 15 December and paid 100.00 on 20 December, so it owes 600 - 100 = 500.00 in the
        // first amount. Its January settlement and the March reversals come after 1 January and do
        // not count.
        QTest::newRow("InscricaoRAP: what the payables carried over owed on 1 January")
            << "InscricaoRAP" << int(Abertura) << 1
            << QByteArray("1234567|000000050|2025|1234567|2026|0000000000000.00|0000000000400.00|\r\n"
                          "1234567|000000051|2025|1234567|2026|0000000000500.00|0000000000000.00|\r\n")
            << 1 << QStringList();
        // Commitment 100's tender 5 belongs to the chamber in CADLIC, so the chamber's code
        // 7654321 and process 12 are written, and 'PREGÃO PRESENCIAL' becomes 6. 'PROCESSO
        // SIMPLES' of 101 leaves the modality empty. Commitment 104 is written although its
        // creditor is unknown, with 'TOMADA DE PREÇOS' as 2.
        QTest::newRow("EmpenhoXLicitacao: modality from the text, the tender's entity")
            << "EmpenhoXLicitacao" << int(Mensal) << 3
            << QByteArray("1234567|000000100|2026|1234567|7654321|12|2026|6|\r\n"
                          "1234567|000000101|2026|1234567|1234567|3|2026||\r\n"
                          "1234567|000000104|2026|1234567|1234567|3|2026|2|\r\n")
            << 1 << QStringList();
        // Lines follow ESTORNOSEQ_ORDCRONOL from 4 to 7, and each points to its commitment's
        // number and year. Budgetary reversals are written as kind 99 with their history and SATUA
        // minus the reversed amount, so 1000 - 300 = 700.00 and 0 - 1234567890123.45 is written
        // whole, beyond the 16-character width. The payables' reversals are kind 6 on the
        // not-processed ficha and kind 5 on the processed one, with an empty history. Reversal 14,
        // on deposit ficha 40, is left out.
        QTest::newRow("EstornoEmpenho: by sequence code, the reversal kinds, a balance that fills its width")
            << "EstornoEmpenho" << int(Mensal) << 3
            << QByteArray("1234567|000000004|2026|000000100|2026|1234567|99|2026-03-25|0000000000300.00|"
                          "ANULA\xc7\xc3O PARCIAL|0000000000700.00|\r\n"
                          "1234567|000000005|2026|000000106|2026|1234567|99|2026-03-26|1234567890123.45|"
                          "ANULA\xc7\xc3O TOTAL|-1234567890123.45|\r\n"
                          "1234567|000000006|2026|000000050|2025|1234567|6|2026-03-27|0000000000050.00||"
                          "0000000000000.00|\r\n"
                          "1234567|000000007|2026|000000051|2025|1234567|5|2026-03-28|0000000000060.00||"
                          "0000000000000.00|\r\n")
            << 1 << QStringList();
        QTest::newRow("Liquidacao: the month's settlements, a user without CPF")
            << "Liquidacao" << int(Mensal) << 3
            << QByteArray("1234567|000000011|2026|1234567|000000100|2026|1234567|2026-03-06|52998224725|"
                          "0000000000500.00|\r\n"
                          "1234567|000000012|2026|1234567|000000101|2026|1234567|2026-03-21||0000000000250.50|\r\n"
                          "1234567|000000014|2026|1234567|000000050|2025|1234567|2026-03-31|52998224725|"
                          "0000000000150.00|\r\n")
            << 0
            << QStringList{"2|CPF/CNPJ não informado.|MÓDULO DRAV8 PRINCIPAL - CADASTRO DE USUÁRIOS DO SISTEMA\r "
                           "(NOME LIQUIDANTE: JOAO EMPENHO Nº 101)"};
        // A monthly January remittance writes the settlements of both a payable carried over
        // (commitment 51 of 2025) and a budgetary commitment (107).
        QTest::newRow("Liquidacao: January's, budgetary and carried over")
            << "Liquidacao" << int(Mensal) << 1
            << QByteArray("1234567|000000001|2026|1234567|000000051|2025|1234567|2026-01-10|52998224725|"
                          "0000000000100.00|\r\n"
                          "1234567|000000002|2026|1234567|000000107|2026|1234567|2026-01-08|52998224725|"
                          "0000000000090.00|\r\n")
            << 1 << QStringList();
        // The opening remittance of January keeps only the payable's settlement and drops that of
        // commitment 107.
        QTest::newRow("Liquidacao: the opening's, only the payables carried over")
            << "Liquidacao" << int(Abertura) << 1
            << QByteArray("1234567|000000001|2026|1234567|000000051|2025|1234567|2026-01-10|52998224725|"
                          "0000000000100.00|\r\n")
            << 1 << QStringList();
        // Settlement 11's VIEWLIQ_DOCFISCAL row comes first with its TIPODOC 2, followed by its
        // NOTA rows as kind 01. The VIEWLIQ_DOCFISCAL row of TIPODOC 1 is not written. Settlements
        // 12 and 14 have no document, so each is written once with its commitment number, series
        // type 99, series NINF and its amount. Their kinds are 25 for 'RECIBO DE SERVIÇO' and 09
        // for 'RAP'. Each finding starts with its file line.
        QTest::newRow("DocumentoFiscalLiquidacao: invoices, other documents, settlements without any")
            << "DocumentoFiscalLiquidacao" << int(Mensal) << 3
            << QByteArray("1234567|000000011|2026|1234567|2|REC-9|12|U|2026-03-06|0000000000050.00|\r\n"
                          "1234567|000000011|2026|1234567|01|123|1|A|2026-03-06|0000000000300.00|\r\n"
                          "1234567|000000011|2026|1234567|01|124|99|NINF|2026-03-06|0000000000150.00|\r\n"
                          "1234567|000000012|2026|1234567|25|101|99|NINF|2026-03-21|0000000000250.50|\r\n"
                          "1234567|000000014|2026|1234567|09|50|99|NINF|2026-03-31|0000000000150.00|\r\n")
            << 0
            << QStringList{"1|" + kSerieFora + resolverDocumento("DOCUMENTOS FISCAIS DA LIQUIDAÇÃO", "REC-9", 100, 1),
                           "3|" + kSerie99 + resolverDocumento("NOTAS DA LIQUIDAÇÃO", "124", 100, 1),
                           "5|" + kSerie99 + resolverDocumento("LIQUIDAÇÕES", "50", 50, 1)};
        QTest::newRow("LiquidacaoQuantitativaEmpenho: the staged items, the sequence code as stored")
            << "LiquidacaoQuantitativaEmpenho" << int(Mensal) << 3
            << QByteArray("1234567|4|2026|000000011|2026|1234567|2|8|1234567|3/2026|2026|2|1|3|3|11444777000161|999|"
                          "0000000002.500|0000000000500.00|0000000000000.00|\xc1GUA MINERAL 20L|0|2026|"
                          "0000000000.000|\r\n"
                          "1234567|5|2026|000000012|2026|1234567|2|10|||||||||0|0000000001.000|0000000000250.50|"
                          "0000000000000.00|SERVI\xc7O||2026|0000000000.000|\r\n")
            << 0
            << QStringList{"2|Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não existe na "
                           "tabela padrão TipoCategoriaXObjetoDespesa do TCE.|MÓDULO CONTAS - CADASTRO DE ITEM DE "
                           "LIQUIDAÇÃO\r (EMPENHO Nº 101 LIQUIDAÇÃO Nº 1)",
                           "2|Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE.|MÓDULO "
                           "CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO\r (EMPENHO Nº 101 LIQUIDAÇÃO Nº 1)"};
        // Reversal 13 of settlement 2 of commitment 100 points to code 11 of the settlement it
        // reverses. The 2025 settlement reversed by 16, on 31 March at 23:55, has no sequence
        // code. So its origin is written as 000000000 with year 2025, and a finding names
        // commitment 52 and settlement 1.
        QTest::newRow("EstornoLiquidacao: the settlement reversed, one without its sequence code")
            << "EstornoLiquidacao" << int(Mensal) << 3
            << QByteArray("1234567|000000013|2026|000000011|2026|1234567|2026-03-22|0000000000100.00|\r\n"
                          "1234567|000000016|2026|000000000|2025|1234567|2026-03-31|0000000000020.00|\r\n")
            << 0
            << QStringList{"2|Atualização de código sequencial para o arquivo de estorno não foi realizado ou \r"
                           "código sequencial do TCE da Liquidação de RAP de Origem não informado.|Execute o "
                           "procedimento de atualização de sequência de códigos ou informe a Sequencia para a "
                           "Liquidação de RAP.\r (EMPENHO Nº 52 LIQUIDAÇÃO: 1 )"};
        // The staged rows of March are written by CODIGO, and row 6, of April, is left out. Rows 4
        // and 5 both carry series type 99 and NINF. Only row 5, whose TABELA is VIEWLIQ_DOCFISCAL,
        // is logged, pointing to settlement 2; row 4, with a null TABELA, passes.
        QTest::newRow("EstornoDocumentoFiscalLiquidacao: the staged documents, a payroll one passes")
            << "EstornoDocumentoFiscalLiquidacao" << int(Mensal) << 3
            << QByteArray("1234567|000000003|2026|000000011|2026|1234567|01|123|1|A|0000000000100.00|\r\n"
                          "1234567|000000004|2026|000000012|2026|1234567|25|101|99|NINF|0000000000010.00|\r\n"
                          "1234567|000000005|2026|000000011|2026|1234567|2|REC-9|99|NINF|0000000000005.00|\r\n")
            << 0
            << QStringList{"3|" + kSerie99 + resolverDocumento("DOCUMENTOS FISCAIS DA LIQUIDAÇÃO", "REC-9", 100, 2)};
        // Only the March row of entity 1234567 is written, and the chamber's row is left out.
        QTest::newRow("EstornoLiquidacaoQuantitativaEmpenho: the quantity as a number, two empty fields")
            << "EstornoLiquidacaoQuantitativaEmpenho" << int(Mensal) << 3
            << QByteArray("1234567|000000002|2026|000000004|2026|00000000000025|0000000000020.00|0000000000000.00|"
                          "||0000000000.000|DEVOLU\xc7\xc3O|\r\n")
            << 1 << QStringList();
        // With nothing to write the file is empty and the status is 2.
        QTest::newRow("EstornoLiquidacaoQuantitativaEmpenho: none in April")
            << "EstornoLiquidacaoQuantitativaEmpenho" << int(Mensal) << 4 << QByteArray() << 2 << QStringList();
    }
    // Every row builds a fresh world on the same kLiquidacoes fixture, so rows differ only in
    // layout, month and remittance kind.
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(QString, layout);
        QFETCH(int, tipo);
        QFETCH(int, mes);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QStringList, log);

        MundoExportacao m(kLiquidacoes);
        m.mes(mes);
        // Exactly one of the two flags is true, taken from the row's remittance kind.
        m.g->_CkAbertura = tipo == Abertura;
        m.g->_CkMensal = tipo == Mensal;
        // Selected, generated, then checked against the row's bytes, status and log, in this
        // order, under the file group "Contábil".
        m.seleciona(layout);
        m.gera(layout);
        m.confere(layout, esperado, status, QStringLiteral("Contábil"), log);
    }

    // Rule 5174: the month's budgetary commitments with a creditor, net of
    // reversals, against account 6.2.2.1.3.01's events of the month.
    void commitmentScanAgainstTheJournal_data()
    {
        // The month as the quoted SQL literal the scan takes, such as "'03'".
        QTest::addColumn<QString>("mes");
        // Journal rows appended to kEmpenhosDoMes; may be empty.
        QTest::addColumn<QString>("diarios");
        QTest::addColumn<QStringList>("log");
        // The month's commitments sum 10000 + 500 - 500 = 10,000.00. This leaves out 102 with
        // unknown creditor 999, 103 of the chamber and 104 on ficha 20, so the 9,500.00 credited
        // differs. In the next row, 10,500.00 credited less the 500.00 debited by event 2.R.002
        // gives exactly 10,000.00.
        QTest::newRow("booked short") << "'03'" << diario(1, "2026-03-31", "6221301000000000000", 2, "2.R.001", "0", "9500")
                                      << QStringList{"1|REGRA 5174: A soma do valor dos Empenhos com o valor 10.000,00 é "
                                                     "diferente \r do total de (Créditos - Débitos) da conta "
                                                     "6.2.2.1.3.01 (CRÉDITO EMPENHADO A LIQUIDAR) \r com o valor "
                                                     "9.500,00 contabilizado no módulo Diário.|" +
                                                     kResolver5174};
        // What the journal holds besides: an opening and a closing entry,
        // another event, April's, the chamber's.
        QTest::newRow("booked in full")
            << "'03'"
            << diario(1, "2026-03-31", "6221301000000000000", 2, "2.R.001", "0", "10500") +
                   diario(2, "2026-03-31", "6221301000000000000", 2, "2.R.002", "500", "0") +
                   diario(3, "2026-03-01", "6221301000000000000", 1, "2.R.001", "0", "999") +
                   diario(4, "2026-03-31", "6221301000000000000", 31, "2.R.001", "0", "999") +
                   diario(5, "2026-03-31", "6221301000000000000", 2, "2.R.003", "0", "999") +
                   diario(6, "2026-04-01", "6221301000000000000", 2, "2.R.001", "0", "999") +
                   diario(7, "2026-03-31", "6221301000000000000", 2, "2.R.001", "0", "999", 2)
            << QStringList();
        // May has neither commitments nor journal rows, so zero meets zero and nothing is logged.
        QTest::newRow("a month of neither") << "'05'" << QString() << QStringList();
    }
    void commitmentScanAgainstTheJournal()
    {
        QFETCH(QString, mes);
        QFETCH(QString, diarios);
        QFETCH(QStringList, log);
        MundoExportacao m(kEmpenhosDoMes + diarios);
        // Returns early when confereAchados reports a mismatch, so the command balance is checked
        // only after a passing scan.
        if (!orvtest::confereAchados(Empenho_MSG("1234567", mes, "2026"), "Empenho", log))
            return;
        // Every CRIAR in the recorded commands must be matched by a DESTRUIR, whether findings
        // were logged or not.
        QCOMPARE(m.comandos.count("CRIAR"), m.comandos.count("DESTRUIR"));
    }

    // Rules 5107 and 5108: the payables carried over entered in the opening
    // month against the opening entries of 5.3.1 and 5.3.2; a kind entered
    // that the journal never booked is told too.
    void payablesCarriedOverAgainstTheOpeningEntries_data()
    {
        // Whether the payables of kRestosInscritos join the base.
        QTest::addColumn<bool>("inscritos");
        QTest::addColumn<QString>("diarios");
        QTest::addColumn<QStringList>("log");
        // Opening entry of 5.3.1, 2,000.00 debited on IE 1.
        const QString nproc = diario(1, "2026-01-02", "5311101010000000000", 1, "1.001", "2000", "0");
        // Opening entry of 5.3.2, 800.00 debited on IE 0. The first row shows that this entry is
        // read as well.
        const QString proc = diario(2, "2026-01-02", "5321101010000000000", 0, "1.001", "800", "0");
        QTest::newRow("booked as entered") << true << nproc + proc << QStringList();
        // 5107 still fires, with an empty entered amount against 2,000.00 booked. 5108 finds
        // nothing on either side and stays silent.
        QTest::newRow("booked without any payable entered") << false << nproc
                                                            << QStringList{"1|" + regra510x(true, "", "2000")};
        // 800.00 was entered as processed but nothing was booked on 5.3.2, so 5108 is logged with
        // "0|" and a booked 0.
        QTest::newRow("a kind never booked") << true << nproc << QStringList{"0|" + regra510x(false, "800", "0")};
        // 2,000.00 debited less 500.00 credited books 1,500.00 against the 2,000.00 entered.
        QTest::newRow("booked short")
            << true << diario(1, "2026-01-02", "5311101010000000000", 1, "1.001", "2000", "500") + proc
            << QStringList{"1|" + regra510x(true, "2000", "1500")};
        // Nothing entered and nothing booked: no finding.
        QTest::newRow("neither") << false << QString() << QStringList();
    }
    void payablesCarriedOverAgainstTheOpeningEntries()
    {
        QFETCH(bool, inscritos);
        QFETCH(QString, diarios);
        QFETCH(QStringList, log);
        // The payables come after kBase because they rest on its fichas 20 and 21.
        MundoExportacao m(kBase + (inscritos ? kRestosInscritos : QString()) + diarios);
        // Scans the opening month "01" of 2026. Its findings are read under
        // MovimentoContabilMensal.
        orvtest::confereAchados(MovimentoContabilMensal_INCONS("1234567", "01", "2026"), "MovimentoContabilMensal",
                                log);
    }

    // Rules 5179 and 5180: the settlements of the budget and of the payables
    // not processed, and of these alone, against their accounts and events.
    void settlementScanAgainstTheJournal_data()
    {
        QTest::addColumn<QString>("diarios");
        QTest::addColumn<QStringList>("log");
        const QString rap = diario(2, "2026-03-31", "6313000000000000000", 2, "3.R.054", "0", "70");
        // 500.00 settled on the budget plus 70.00 on payable 50 meet 500.00 on 6.2.2.1.3.03 plus
        // 70.00 on 6.3.1.3. Payable 51's 40.00 and the chamber's 20.00 enter neither sum.
        QTest::newRow("booked") << diario(1, "2026-03-31", "6221303000000000000", 2, "3.R.004", "0", "500") + rap
                                << QStringList();
        QTest::newRow("payables not booked")
            << diario(1, "2026-03-31", "6221303000000000000", 2, "3.R.004", "0", "500")
            << QStringList{regra5179("570,00", "500,00"), regra5180("70,00", "0,00")};
        QTest::newRow("another event") << diario(1, "2026-03-31", "6221303000000000000", 2, "3.R.099", "0", "500") + rap
                                       << QStringList{regra5179("570,00", "70,00")};
    }
    void settlementScanAgainstTheJournal()
    {
        QFETCH(QString, diarios);
        QFETCH(QStringList, log);
        MundoExportacao m(kLiquidacoesDoMes + diarios);
        // The settlement scan's findings are read under the Empenho layout name.
        if (!orvtest::confereAchados(Liquidacao_MSG("1234567", "'03'", "2026"), "Empenho", log))
            return;
        // As in the commitment scan, the recorded CRIAR and DESTRUIR must balance.
        QCOMPARE(m.comandos.count("CRIAR"), m.comandos.count("DESTRUIR"));
    }

    // Rules 5181 and 5182: each document total against its settlement or
    // reversal; a document of a settlement of the other sign is compared
    // with nothing settled.
    void documentsAgainstTheirSettlement()
    {
        // Net month settled is 500 × 3 + 250 - 100 - 300 - 50 - 20 = 1,280.00, the journal's
        // credit. So rule 5179 stays silent and only document rules are logged.
        MundoExportacao m(kDocumentos);
        // True here, and false in demoScansFindNothing, in step with whether anything was logged.
        QVERIFY(Liquidacao_MSG("1234567", "'03'", "2026"));
        // Settlement 1's notes sum 500,00 and pass, while settlement 2 has only 300,00. Settlement
        // 3's NOTA 300,00 and VIEWLIQ_DOCFISCAL 200,00 are each compared on their own with 500,00.
        // Settlement 4 has no document and passes. The 40,00 invoice of reversal 5 meets nothing
        // settled.
        QCOMPARE(linhasDoLog("Empenho"), (QStringList{regraDocumentos(2, "5181", "300,00", "500,00", 2),
                                                      regraDocumentos(3, "5181", "200,00", "500,00", 3),
                                                      regraDocumentos(4, "5181", "300,00", "500,00", 3),
                                                      regraDocumentos(6, "5181", "40,00", "0,00", 5)}));
        // Empties the shared log so the reversal scan's findings are read alone.
        DM_TCE->CdsLogErros.EmptyDataSet();
        QVERIFY(EstornoLiquidacao_MSG("1234567", "'03'", "2026"));
        // Reversal 6's -300,00 matches, reversal 7's -30,00 falls short of -50,00, and reversal 8
        // has no document and passes. The -10,00 note on settlement 1 meets nothing reversed.
        QCOMPARE(linhasDoLog("Liquidacao"), (QStringList{regraDocumentos(1, "5182", "-10,00", "0,00", 1),
                                                         regraDocumentos(3, "5182", "-30,00", "-50,00", 7)}));
        // After both scans the recorded CRIAR and DESTRUIR must balance.
        QCOMPARE(m.comandos.count("CRIAR"), m.comandos.count("DESTRUIR"));
        // CdsAux4 must be left closed.
        QVERIFY(!DM->CdsAux4.Active());
    }

    // The demo town hall's books agree: the month scans of January (with
    // the opening's payables) and March find nothing.
    void demoScansFindNothing()
    {
        // Loads the three demo scripts into one world, in this order.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_contabil.sql"));
        // The opening payables check of entity 4125 finds nothing.
        QVERIFY(!MovimentoContabilMensal_INCONS("4125", "01", "2026"));
        // Runs the three month scans for January and for March. The month serves as the failure
        // message.
        for (const char *mes : {"'01'", "'03'"}) {
            QVERIFY2(!Empenho_MSG("4125", mes, "2026"), mes);
            QVERIFY2(!Liquidacao_MSG("4125", mes, "2026"), mes);
            QVERIFY2(!EstornoLiquidacao_MSG("4125", mes, "2026"), mes);
        }
        // No scan left an error row.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }

    // The payables carried over are sent in the opening remittance alone.
    void payablesCarriedOverOnlyInTheOpening()
    {
        MundoExportacao m(kLiquidacoes);
        m.mes(1);
        // A January remittance with only the monthly flag set, while InscricaoRAP belongs to the
        // opening one.
        m.g->_CkMensal = true;
        m.seleciona("InscricaoRAP");
        m.gera("InscricaoRAP");
        // No row in the file list for the layout.
        QVERIFY(!m.linhaArquivo("InscricaoRAP.txt"));
        // The content is the "<missing>" marker, which the COVID test also pairs with the absence
        // of a list row.
        QCOMPARE(m.conteudo("InscricaoRAP.txt"), QByteArray("<missing>"));
    }

    // The payables of the working year's first day: the year before's
    // commitments, net of what was reversed, settled and paid up to then.
    void payablesAreThoseOwedOnTheWorkingYearsFirstDay_data()
    {
        // Working year, put in MEXER.
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QByteArray>("esperado");
        // In 2025 the payables of 2025 were not yet carried over.
        QTest::newRow("2025") << "2025" << QByteArray();
        // Same two lines as the opening row of the layout test, now with the year set explicitly.
        QTest::newRow("2026") << "2026"
                              << QByteArray("1234567|000000050|2025|1234567|2026|0000000000000.00|0000000000400.00|\r\n"
                                            "1234567|000000051|2025|1234567|2026|0000000000500.00|0000000000000.00|\r\n");
        // A year later the reversals, settlements and payments of 2026
        // count: 400 - 50 committed, 150 settled; 600 - 60 - 5 committed,
        // 700 settled (more than committed) and 100 paid.
        QTest::newRow("2027") << "2027"
                              << QByteArray("1234567|000000050|2025|1234567|2027|0000000000150.00|0000000000200.00|\r\n"
                                            "1234567|000000051|2025|1234567|2027|0000000000600.00|-000000000165.00|\r\n");
    }
    void payablesAreThoseOwedOnTheWorkingYearsFirstDay()
    {
        QFETCH(QString, ano);
        QFETCH(QByteArray, esperado);
        MundoExportacao m(kLiquidacoes);
        // MEXER is the working year the payables are counted at, and it fills the fifth field of
        // each line.
        m.tce->MEXER = ano;
        m.mes(1);
        // Opening remittance of month 1, the kind that writes this layout.
        m.g->_CkAbertura = true;
        m.seleciona("InscricaoRAP");
        m.gera("InscricaoRAP");
        // For 2025 an empty QByteArray, not "<missing>": the file exists but holds no line.
        QCOMPARE(m.conteudo("InscricaoRAP.txt"), esperado);
    }

    // The COVID-19 commitments were reported up to August 2020: otherwise no
    // file and no row in the file list.
    void covidCommitmentsUpToAugust2020_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QByteArray>("esperado");
        // August 2020 is the last month written, and the line carries only the commitment's number
        // and year.
        QTest::newRow("2020, August") << "2020" << 8 << QByteArray("1234567|000000200|2020|1234567|\r\n");
        // A month later neither the file nor its list row exists.
        QTest::newRow("2020, September") << "2020" << 9 << QByteArray("<missing>");
        // An earlier year is written, and commitment 301, on source 1, stays out.
        QTest::newRow("2018, March") << "2018" << 3 << QByteArray("1234567|000000300|2018|1234567|\r\n");
        // A later year is not written.
        QTest::newRow("2021, March") << "2021" << 3 << QByteArray("<missing>");
    }
    void covidCommitmentsUpToAugust2020()
    {
        QFETCH(QString, ano);
        QFETCH(int, mes);
        QFETCH(QByteArray, esperado);
        // COVID-19 ones of August 2020, September 2020, March 2018 and 2021,
        // and one on another source.
        MundoExportacao m(kBase + empenho(20, 200, "2020-08-10", "10", 10, ", CODIF, VINGRUPO, VINCODIGO", ", 101, 1, 103") +
                          empenho(21, 201, "2020-09-10", "10", 10, ", CODIF, VINGRUPO, VINCODIGO", ", 101, 1, 103") +
                          empenho(22, 300, "2018-03-10", "10", 10, ", CODIF, VINGRUPO, VINCODIGO", ", 101, 1, 103") +
                          empenho(23, 301, "2018-03-11", "10", 10, ", CODIF, VINGRUPO, VINCODIGO", ", 101, 1, 1") +
                          empenho(24, 400, "2021-03-10", "10", 10, ", CODIF, VINGRUPO, VINCODIGO", ", 101, 1, 103"));
        // The year comes from MEXER and the month from mes, so one fixture serves every row.
        m.tce->MEXER = ano;
        m.mes(mes);
        m.seleciona("EmpenhoCOVID");
        m.gera("EmpenhoCOVID");
        QCOMPARE(m.conteudo("EmpenhoCOVID.txt"), esperado);
        // The list row exists exactly when the file does.
        QCOMPARE(m.linhaArquivo("EmpenhoCOVID.txt"), esperado != "<missing>");
    }

    // The creditor is looked up in the persons register as the database
    // holds it, whatever another layout left in the shared persons dataset.
    void creditorCheckReadsTheRegisterFresh_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::newRow("nothing before") << QString();
        // Runs the PessoaAM layout first, filling the shared persons dataset.
        QTest::newRow("the registers' persons before") << "PessoaAM";
        // Leaves the shared dataset open with no rows.
        QTest::newRow("an empty persons dataset before") << "vazio";
    }
    void creditorCheckReadsTheRegisterFresh()
    {
        QFETCH(QString, antes);
        MundoExportacao m(kEmpenhos);
        if (antes == "PessoaAM") {
            m.seleciona(antes);
            m.gera(antes);
        } else if (antes == "vazio") {
            // Reopens the shared persons dataset on a query that matches no row.
            DM_TCE->CdsPessoa.Close();
            DM_TCE->CdsPessoa.setCommandText("SELECT * FROM PR_PESSOAAM WHERE 1 = 0");
            DM_TCE->CdsPessoa.Open();
        }
        // Drops what the PessoaAM run logged, so that only DetalheEmpenho's findings remain.
        DM_TCE->CdsLogErros.EmptyDataSet();
        m.seleciona("DetalheEmpenho");
        m.gera("DetalheEmpenho");
        // In every case the only finding is the authoriser one. No creditor finding appears for
        // 101 or 102, whatever the dataset held before.
        QCOMPARE(linhasDoLog("DetalheEmpenho"), QStringList{"2|" + kSemAutorizador});
    }

    // The authoriser of a commitment: the one whose term covers its date,
    // else the latest appointed; none for a unit without any. Terms from
    // the same day: the longer, then the smaller CPF, whatever the order
    // the rows come in.
    void authoriserIsTheOneOfTheCommitmentsDate_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("flag");
        // Expected CPF, digits only, and empty when none is found.
        QTest::addColumn<QString>("cpf");
        // 15 January falls in the first term, from 1 March 2025 to 31 January 2026.
        QTest::newRow("the first term") << "03" << QDate(2026, 1, 15) << "F" << "45678912364";
        // The end date counts as part of the term.
        QTest::newRow("its last day") << "03" << QDate(2026, 1, 31) << "F" << "45678912364";
        // From 1 February the open-ended second term applies.
        QTest::newRow("changed in February") << "03" << QDate(2026, 2, 1) << "F" << "11144477735";
        // 1 May is after both of unit 04's terms, so the one begun last, on 1 March, is taken.
        QTest::newRow("between two terms: the latest") << "04" << QDate(2026, 5, 1) << "F" << "74185296355";
        // Before both terms, the one begun last is still taken, not the nearest.
        QTest::newRow("before any term: the latest") << "04" << QDate(2025, 1, 1) << "F" << "74185296355";
        // Both begin on 2 January and cover 15 January, and the open-ended one outlasts the one
        // ending 31 January.
        QTest::newRow("same day, both cover: longer") << "05" << QDate(2026, 1, 15) << "F" << "74185296355";
        // Neither has begun yet, and the longer one is still preferred.
        QTest::newRow("same day, not begun: longer") << "05" << QDate(2025, 12, 1) << "F" << "74185296355";
        // Both are open-ended from 2 January, and 12345678909 wins as the smaller CPF although its
        // row is added second.
        QTest::newRow("same day and end: smaller CPF") << "06" << QDate(2026, 2, 1) << "F" << "12345678909";
        // Flag "T", an empty CPF and exactly one error row.
        QTest::newRow("a unit without authoriser") << "09" << QDate(2026, 1, 15) << "T" << "";
    }
    void authoriserIsTheOneOfTheCommitmentsDate()
    {
        QFETCH(QString, unidade);
        QFETCH(QDate, data);
        QFETCH(QString, flag);
        QFETCH(QString, cpf);
        // A world with no script, enough for the scan and the error log.
        MundoExportacao m;
        // Terms given directly as power, body, unit, punctuated CPF, start and end. A null QDate
        // leaves the end open.
        Autorizadores a;
        a.inclui("02", "03", "01", "456.789.123-64", QDate(2025, 3, 1), QDate(2026, 1, 31));
        a.inclui("02", "03", "01", "111.444.777-35", QDate(2026, 2, 1), QDate());
        a.inclui("02", "04", "01", "987.654.321-00", QDate(2025, 1, 2), QDate(2026, 1, 31));
        a.inclui("02", "04", "01", "741.852.963-55", QDate(2026, 3, 1), QDate(2026, 4, 30));
        a.inclui("02", "05", "01", "529.982.247-25", QDate(2026, 1, 2), QDate(2026, 1, 31));
        a.inclui("02", "05", "01", "741.852.963-55", QDate(2026, 1, 2), QDate());
        a.inclui("02", "06", "01", "987.654.321-00", QDate(2026, 1, 2), QDate());
        a.inclui("02", "06", "01", "123.456.789-09", QDate(2026, 1, 2), QDate());
        TClientDataSet ds;
        // One commitment row: the unit varies by row, commitment 77 on ficha 12.
        orvtest::umaLinha(ds, {"PODER", "ORGAO", "UNIDADE", "DATAE", "NEMPG", "FICHA"},
                          {"02", unidade, "01", data, "77", "12"});
        // Returns the flag and the CPF, and logs under DetalheEmpenho.
        const auto r = AutorizadorDespesa_MSG(ds, "DetalheEmpenho", a);
        QCOMPARE(r.first, flag);
        QCOMPARE(r.second, cpf);
        // Exactly one error row, and only when no authoriser is found.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), flag == "T" ? 1 : 0);
    }

    void creditorRules_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("regras");
        const QString naoCadastrado = "O Credor vinculado ao Empenho não existe no Cadastro de Pessoas.";
        const QString cpfInvalido = "O CPF do Credor do Empenho é Inválido.";
        // Type 2 with the valid CPF registered as 529.982.247-25 is found from its digits, and no
        // rule fires.
        QTest::newRow("a registered person") << "2" << "52998224725" << QStringList();
        // The company registered with type 3 is found the same way.
        QTest::newRow("a registered company") << "3" << "11444777000161" << QStringList();
        // Changed check digits: the person is not registered and the CPF check fails, logged in
        // this order.
        QTest::newRow("a wrong CPF, not registered") << "2" << "52998224700" << QStringList{naoCadastrado, cpfInvalido};
        // Type 3 makes the CPF digits be checked as a CNPJ, which fails, and that type-document
        // pair is not registered.
        QTest::newRow("a person's number tested as a CNPJ")
            << "3" << "52998224725" << QStringList{naoCadastrado, "O CNPJ do Credor do Empenho é Inválido."};
        // An empty document is not registered and also breaks the emptiness rule, whose resolution
        // points to the supplier register.
        QTest::newRow("no document")
            << "3" << "" << QStringList{naoCadastrado, "O CPF/CNPJ do Credor do Empenho não pode ser vazio."};
    }
    void creditorRules()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, doc);
        QFETCH(QStringList, regras);
        MundoExportacao m;
        // A register holding one person of type 2 and one company of type 3, both with punctuated
        // documents.
        CadastroPessoas p;
        p.inclui("2", "529.982.247-25");
        p.inclui("3", "11.444.777/0001-61");
        TClientDataSet ds;
        // One commitment 77 on ficha 12 of supplier 5, with the row's type and document.
        orvtest::umaLinha(ds, {"TIPODOC", "CNPJCREDOR", "NEMPG", "FICHA", "CODIF"}, {tipo, doc, "77", "12", "5"});
        // True exactly when some rule is expected to fire.
        QCOMPARE(DetalheEmpenho_MSG(ds, p), !regras.isEmpty());
        // Resolution pointing to the persons register, ending with the tested document and ")".
        const QString r1 = QStringLiteral("MÓDULO Orvandel - CADASTRO DE PESSOAS \r (EMPENHO Nº 77\r  FICHA Nº 12\r  "
                                          "CÓD. FORNECEDOR Nº 5\r  DOCUMENTO FORNECEDOR Nº ") +
                           doc + ')';
        QStringList esperado;
        // Every finding starts with "1|". Only the emptiness message contains "vazio", and its
        // resolution swaps the module prefix for the supplier register's.
        for (const QString &regra : regras)
            esperado << "1|" + regra + '|' +
                            (regra.contains("vazio") ? QString(r1).replace("MÓDULO Orvandel - CADASTRO DE PESSOAS ",
                                                                         "MÓDULO CONTAS - CADASTRO DE FORNECEDORES ")
                                                     : r1);
        QCOMPARE(linhasDoLog("DetalheEmpenho"), esperado);
    }
};
ORV_TEST(TestEmpenhos)
#include "tst_empenhos.moc"

/*
 * Checks the accounting export of payments, funded debts and their movements, and of realizable,
 * deposit and transfer movements. Each data row seeds a database through MundoExportacao with SQL
 * built from the helpers below. The test then generates one layout and compares the exact bytes
 * written, the file's status and the logged findings. A second test runs Pagamento_MSG over
 * apportioned payments and CONDIA_TCE journal rows for rules 5197 and 5198. A third runs the same
 * check over the demo scripts. Every fixture starts with kEntidades, so the expected lines carry
 * entity 1's court code 1234567.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "core/BaseDados.h"
#include "validation/MsgPagamentos.h"

#include <QTest>

namespace {

// Entity 1 has court code 1234567 and entity 2 has 7654321. Rows in the other tables name their
// entity by these codes in IDPESSOA, which is how the chamber's rows are told apart and left out.
const QString kEntidades =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) "
                   "VALUES (1, 'PREFEITURA', '1', '1234567', '46.523.015/0001-35');"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) "
                   "VALUES (2, 'CAMARA', '2', '7654321', '01.612.094/0001-12');");

// Both codigo and idpessoa are written twice: codigo also fills IDRATEIO, and idpessoa also fills
// IDPESSOALIQ. The settlement (11 of 2026), the launch date and the responsible's document are
// fixed. A seqCaixaBanco of 0 is expected to leave the cash-movement fields empty, as the
// withholding's "|||" shows.
QString pagamento(int idpessoa, const char *mes, int ano, int codigo, const char *tipo, const char *valor,
                  int seqCaixaBanco)
{
    // Each single arg replaces the lowest-numbered marker still present, in every place it occurs.
    // So the calls must follow %1…%7 in order, and the two-string arg fills %5 and %6 together.
    return QStringLiteral("INSERT INTO PR_PAGAMENTOS (IDPESSOA, MES, ANO, CODIGO, IDRATEIO, TIPOOPER, SEQLIQ, ANOLIQ, "
                          "IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, ANO_CAIXABANCO, TIPODOCRESP, DOCRESP) "
                          "VALUES (%1, '%2', %3, %4, %4, '%5', 11, 2026, %1, '2026-03-05', %6, %7, 2026, '2', "
                          "'52998224725');")
        .arg(idpessoa)
        .arg(QString::fromLatin1(mes))
        .arg(ano)
        .arg(codigo)
        .arg(QString::fromLatin1(tipo), QString::fromLatin1(valor))
        .arg(seqCaixaBanco);
}

// Builds a reversal row whose month is fixed to '03'. codpag names the reversed payment, rateio
// its apportionment, and ano the year written twice in the output line.
QString estorno(int idpessoa, const char *dtlan, int codigo, int codpag, int rateio, int ano, const char *tipo,
                const char *valor)
{
    // %1 and %3 receive idpessoa and codigo in call order. The date goes in quoted, while VALOR
    // and the numeric codes go in bare.
    return QStringLiteral("INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, MES, DTLAN, CODIGO, CODPAG, IDRATEIO_PAG, ANO, "
                          "TIPOOPER, VALOR) VALUES (%1, '03', '%2', %3, %4, %5, %6, '%7', %8);")
        .arg(idpessoa)
        .arg(QString::fromLatin1(dtlan))
        .arg(codigo)
        .arg(codpag)
        .arg(rateio)
        .arg(ano)
        .arg(QString::fromLatin1(tipo), QString::fromLatin1(valor));
}

// March's payments of the town hall: one from cash, a withholding; what
// stays out: April's, the chamber's, one of the year before. The
// reversals: two apportionments of one reversal, a row given twice, one
// reversing a payment of the year before, and what stays out.
const QString kPagamentos =
    kEntidades + pagamento(1234567, "03", 2026, 2, "1", "900", 15) + pagamento(1234567, "03", 2026, 1, "3", "100", 0) +
    pagamento(1234567, "04", 2026, 5, "1", "1", 1) + pagamento(7654321, "03", 2026, 6, "1", "1", 1) +
    pagamento(1234567, "03", 2025, 7, "1", "1", 1) + estorno(1234567, "2026-03-20", 1, 2, 10, 2026, "1", "900") +
    estorno(1234567, "2026-03-20", 1, 2, 11, 2026, "1", "900") +
    estorno(1234567, "2026-03-21", 2, 1, 12, 2025, "3", "100") +
    estorno(1234567, "2026-03-21", 2, 1, 12, 2025, "3", "100") +
    estorno(1234567, "2025-03-21", 3, 1, 13, 2025, "3", "100") + estorno(7654321, "2026-03-21", 4, 1, 14, 2026, "3", "1");

// The debts: one by a contract whose code has eight digits (a code one
// apart exists too), its law "123/2015", a description with a quote,
// accents and a line break, no balance; one by another act, whose law is
// a long text, without consolidation group nor signing date; one without
// contract, its law without "/"; the chamber's.
const QString kDividas =
    kEntidades +
    QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, DTASSI) VALUES (12345678, 1, '8', 2015, '2015-06-01');"
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, DTASSI) VALUES (12345679, 1, '9', 2015, '2016-01-01');"
        "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TB, ANOINICIAL, EXCLUIDO_VESPRA) "
        "VALUES (55, '123', 'CADDIVIDA_FUNDADA', '2026', 'N');"
        "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TB, ANOINICIAL, EXCLUIDO_VESPRA) "
        "VALUES (56, '77', 'CADDIVIDA_FUNDADA', '2026', 'N');"
        "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TB, ANOINICIAL, EXCLUIDO_VESPRA) "
        "VALUES (57, '77', 'CADDIVIDA_FUNDADA', '2025', 'N');"
        "INSERT INTO DIVIDA (NDIV, PKDIV, EMPRESA, ORIGEM, NATUREZA, GRUPO, TIPO, LEI, OFICIO_STN, OFICIO_STN_DT, "
        "CONTRATO, DESCRICAO, QTD_PARC, SALDO_INICIAL, BALCO_PER) VALUES (1, 1, 1, '1', '2', '01', '03', '123/2015', "
        "'OF 1/2015', '2015-05-20', 12345678, 'FINANCIAMENTO D''ÁGUA ' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
        "'E ESGOTO', 120, NULL, '2222101010100000000');"
        "INSERT INTO DIVIDA (NDIV, PKDIV, EMPRESA, ORIGEM, NATUREZA, GRUPO, TIPO, LEI, NATO_OUTROS, DESCRICAO, "
        "SALDO_INICIAL) VALUES (2, 2, 1, '1', '2', NULL, '03', 'Decreto 1234/2015', 'TERMO 5', 'EMPRÉSTIMO', -500.5);"
        "INSERT INTO DIVIDA (NDIV, PKDIV, EMPRESA, ORIGEM, NATUREZA, GRUPO, TIPO, LEI, DESCRICAO, SALDO_INICIAL) "
        "VALUES (3, 3, 1, '1', '1', '01', '01', '77', 'DIVIDA SEM CONTRATO', 10);"
        "INSERT INTO DIVIDA (NDIV, PKDIV, EMPRESA, ORIGEM, NATUREZA, GRUPO, TIPO, LEI, CONTRATO, SALDO_INICIAL) "
        "VALUES (4, 4, 2, '1', '1', '01', '01', '77', 12345678, 1);");

// The debts' movements of March; April's and the chamber's stay out.
const QString kMovimentosDivida =
    kEntidades +
    QStringLiteral(
        "INSERT INTO PR_INGRESSOATUALIZACAODIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVFUND, ANODIVFUND, DTLAN, "
        "TIPOOPER, VALOR, SEQ_BANCOCAIXA, ANO_BANCOCAIXA, PARCREC, BALCO, ANO_BALCO) VALUES (1234567, '03', 2026, 1, "
        "2, 2024, '2026-03-31', '2', 1250.40, 15, 2026, 3, '2222101010100000000', 2026);"
        "INSERT INTO PR_INGRESSOATUALIZACAODIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVFUND, ANODIVFUND, DTLAN, "
        "TIPOOPER, VALOR, BALCO) VALUES (1234567, '04', 2026, 2, 2, 2024, '2026-04-30', '2', 1, '2');"
        "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVIDA, ANODIVIDA, DTLAN, TIPOOPER, VALOR, "
        "SEQ_CAIXABANCO, ANO_CAIXABANCO, QTDEPARCS, BALCO, ANOBALCO) VALUES (1234567, '03', 2026, 4, 1, 2015, "
        "'2026-03-10', '1', -7083.33, 8, 2026, 1, '222110101', 2026);"
        "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVIDA, ANODIVIDA, DTLAN, TIPOOPER, VALOR, "
        "BALCO) VALUES (7654321, '03', 2026, 5, 1, 2015, '2026-03-10', '1', 1, '2');"
        "INSERT INTO PR_ESTORNOBAIXADIVIDA (IDPESSOA, MES, ANO, CODIGO, CODBAIXA, ANOBAIXA, DTLAN, VALOR, MOTIVO) "
        "VALUES (1234567, '03', 2026, 1, 4, 2026, '2026-03-12', 83.33, 'JUROS | COBRADOS');"
        "INSERT INTO PR_INGRESSODIVIDA_ESTORNO (IDPESSOA, MES, ANO, CODIGO, CODINGRESSO, ANOINGRESSO, DTLAN, VALOR, "
        "MOTIVO) VALUES (1234567, '03', 2026, 2, 1, 2026, '2026-03-31', 50.40, 'ÍNDICE REVISTO');"
        "INSERT INTO PR_INGRESSODIVIDA_ESTORNO (IDPESSOA, MES, ANO, CODIGO, CODINGRESSO, ANOINGRESSO, DTLAN, VALOR, "
        "MOTIVO) VALUES (1234567, '03', 2025, 3, 1, 2025, '2025-03-31', 1, 'OUTRO ANO');");

// The realizable, deposit and transfer movements of March: a realizable
// movement of the type that names a commitment and one of another; deposits
// whose source is 094 with blanks around, 1094, and one of a type the
// check passes over; what stays out: April's, the chamber's.
const QString kMovimentos =
    kEntidades +
    QStringLiteral(
        "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, DTLAN, CODIGO, TIPOMOV, FONTE, BALCO, TIPODOCDEV, DOCDEV, "
        "VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG) VALUES (1234567, '2026-03-10', 2, '8', '1303', "
        "'1131101000000000000', '2', '52998224725', 450, 'ADIANTAMENTO', 12, 100, 2026);"
        "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, DTLAN, CODIGO, TIPOMOV, FONTE, BALCO, TIPODOCDEV, DOCDEV, "
        "VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG) VALUES (1234567, '2026-03-11', 1, '2', '1303', "
        "'1131101000000000000', '2', '52998224725', 50, 'DEVOLUÇÃO', 13, 101, 2026);"
        "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, DTLAN, CODIGO, TIPOMOV, VALOR) "
        "VALUES (1234567, '2026-04-01', 3, '8', 1);"
        "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, DTLAN, CODIGO, TIPOMOV, VALOR) "
        "VALUES (7654321, '2026-03-01', 4, '8', 1);"
        "INSERT INTO RECEIT (FICHA, NLANC) VALUES (2101, 501);"
        "INSERT INTO RECEIT (FICHA, NLANC) VALUES (2102, 502);"
        "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, DTLAN, RECEIT, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, "
        "TIPODOCCREDOR, DOCCREDOR, VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES (1234567, "
        "'2026-03-05', 501, 1, '1', ' 094 ', '2188101010000000000', '3', '11444777000161', 200, 'CAUÇÃO', 21, 100, "
        "2026, 1234567);"
        "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, DTLAN, RECEIT, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, "
        "TIPODOCCREDOR, DOCCREDOR, VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES (1234567, "
        "'2026-03-06', 502, 2, '1', '1094', '2188101010000000000', '3', '11444777000161', 10, 'ISS', 22, 101, 2026, "
        "1234567);"
        "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, DTLAN, RECEIT, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, "
        "TIPODOCCREDOR, DOCCREDOR, VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES (1234567, "
        "'2026-03-07', 502, 3, '2', '1000', '2188101010000000000', '3', '11444777000161', 10, 'RESTITUIÇÃO', 23, 101, "
        "2026, 1234567);"
        "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, DTLAN, CODIGO, TIPO_DEPOSRESTITU, FONTE, VALOR) "
        "VALUES (7654321, '2026-03-07', 4, '1', '1', 1);"
        "INSERT INTO PR_DEPOSRESTITU_EST (IDPESSOA, DTLAN, RECEIT, CODIGO, CODDEP, VALOR, MOTIVO) "
        "VALUES (1234567, '2026-03-20', 501, 1, 1, 50, 'DEVOLVIDO');"
        "INSERT INTO PR_DEPOSRESTITU_EST (IDPESSOA, DTLAN, RECEIT, CODIGO, CODDEP, VALOR, MOTIVO) "
        "VALUES (7654321, '2026-03-20', 501, 2, 1, 1, 'OUTRA ENTIDADE');"
        "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, MES, ANO, CODIGO, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, "
        "TIPONATUR, VALOR, DTLAN, SEQ_CAIXABANCO) VALUES (1234567, '03', 2026, 1, 7654321, '1', '2', '1', 15000, "
        "'2026-03-15', 9);"
        "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, MES, ANO, CODIGO, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, "
        "TIPONATUR, VALOR, DTLAN, SEQ_CAIXABANCO) VALUES (7654321, '03', 2026, 2, 1234567, '1', '1', '1', 15000, "
        "'2026-03-15', 10);");

// Every Divida finding ends with this text naming the debt's code, and the trailing space is part
// of the expected log line.
QString resolverDivida(int codigo)
{
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA (DÍVIDA CÓDIGO %1) ").arg(codigo);
}
// The embedded \r and the final bar are logged as they stand. An expected finding is therefore
// "line|" + this + resolverDivida(code), with no separator added between the two parts.
const QString kSemAssinatura = QStringLiteral("Data de Assinatura do Contrato não informado ou \ro Contrato informado "
                                              "na Divida não existe na tabela de Contratos.|");

// The payment scan's world: the general account, a budget line and one of
// the payables carried over, a commitment on each with its settled
// instalment.
QString rateio(int id, int pkemp, const char *data, const char *valor, int numsub = 1)
{
    // CONTA is always 1, the DESCON account of entity 1. numsub defaults to 1, the instalment
    // every DESSUB row settles; instalment 2 of commitment 1 points to settlement 9, which has no
    // VIEWLIQ row.
    return QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA) "
                          "VALUES (%1, %2, %3, '%4', %5, 1);")
        .arg(id)
        .arg(pkemp)
        .arg(numsub)
        .arg(QString::fromLatin1(data), QString::fromLatin1(valor));
}
// Worked totals for March and entity 1: rows 1 and 2 on commitment 1 (ficha 10, EXTRA 'N') give
// 1000 + 234.56 = 1234.56, printed as "1.234,56" in rule 5197. Row 3 on commitment 2 (ficha 20,
// EXTRA 'S') gives 500, printed as "500,00" in rule 5198. Commitment 3 belongs to ficha 30 of
// entity 2.
const QString kRateios =
    kEntidades +
    QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('1', 1);"
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');"
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (20, 1, 'S', '3211101010000000000');"
                   "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 2, 'N');"
                   "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM) VALUES (1, 1, 10, 5000);"
                   "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM) VALUES (2, 2, 20, 5000);"
                   "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM) VALUES (3, 3, 30, 5000);"
                   "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1);"
                   "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (2, 1, 1);"
                   "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (3, 1, 1);"
                   "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 2, 9);"
                   "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (1, 1, 5000);"
                   "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (2, 1, 5000);"
                   "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (3, 1, 5000);") +
    // March: 1,234.56 of the budget in two parts, 500.00 of the payable;
    // what stays out: a reversal, April's, the chamber's, an instalment
    // whose settlement does not exist.
    rateio(1, 1, "2026-03-05", "1000") + rateio(2, 1, "2026-03-06", "234.56") + rateio(3, 2, "2026-03-07", "500") +
    rateio(4, 1, "2026-03-08", "-100") + rateio(5, 1, "2026-04-01", "70") + rateio(6, 3, "2026-03-05", "80") +
    rateio(7, 1, "2026-03-05", "90", 2);

// Builds one journal row. ug defaults to 1, the run's unit, and ie tells the entry's kind. The
// rows below show that ie 2 is counted, while 1 (opening) and 31 (closing) are not.
QString diario(int codigo, const char *data, const char *balco, int ie, const char *debito, const char *credito,
               int ug = 1)
{
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) "
                          "VALUES (%1, %2, '%3', '%4', %5, %6, %7);")
        .arg(codigo)
        .arg(ug)
        .arg(QString::fromLatin1(data), QString::fromLatin1(balco))
        .arg(ie)
        .arg(QString::fromLatin1(debito), QString::fromLatin1(credito));
}

// Builds the expected rule 5197 finding. Both amounts are passed already in Brazilian notation,
// with a dot for thousands and a comma for decimals, and the text after the second bar is the
// advice block.
QString regra5197(const char *pago, const char *noDiario)
{
    return QStringLiteral("1|REGRA 5197: A soma dos Pagamentos com o valor %1 é diferente \r do total de (Créditos - "
                          "Débitos) da conta 6.2.2.1.3.04 (CRÉDITO EMPENHADO PAGO) \r com o valor %2 contabilizado no "
                          "módulo Diário.| 1 - Verifique os valores informados de Débito e Crédito para a conta "
                          "iniciada com 6.2.2.1.3.04 \r do módulo Diário Razão.\r 2 - Verifique a movimentação de "
                          "pagamento para o mês de referência dentro do Módulo Contas. ")
        .arg(QString::fromLatin1(pago), QString::fromLatin1(noDiario));
}

QString regra5198(const char *pago, const char *noDiario)
{
    return QStringLiteral("1|REGRA 5198: A soma dos Pagamentos de RAP com o valor %1 é diferente \r do total de "
                          "(Créditos - Débitos) das contas 6.3.1.4 (RAP NÃO PROCESSADO PAGO) e 6.3.2.2 (RAP "
                          "PROCESSADO PAGO) \r com o valor %2 contabilizado no módulo Diário.| 1 - Verifique os "
                          "valores informados de Débito e Crédito para as contas iniciadas com 6.3.1.4 e 6.3.2.2 \r do "
                          "módulo Diário Razão.\r 2 - Verifique a movimentação de pagamento para o mês de referência "
                          "dentro do Módulo Contas. ")
        .arg(QString::fromLatin1(pago), QString::fromLatin1(noDiario));
}

enum Remessa_ { Mensal, Abertura, Encerramento };
}  // namespace

// Each check is a data slot that builds rows followed by a test slot that fetches them by column
// name.
class TestPagamentos : public QObject {
    Q_OBJECT
private slots:
    // Each layout on its fixture: the lines written by hand from the field
    // table, the file's status and the findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // The test slot fetches esperado, status and log after these two columns. colunasDoArquivo
        // must add those three, in the order each row streams a QByteArray, an int and a
        // QStringList.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("layout");
        orvtest::colunasDoArquivo();

        // Lines come out ordered by code, so the withholding (code 1) precedes the cash payment
        // (code 2). Values are padded to 13 integer digits plus two decimals, and cash movement 15
        // becomes "0000000015". Status 1 appears here with no findings; rows with findings expect
        // 0, and empty outputs expect 2.
        QTest::newRow("Pagamento: by code, a withholding without its movement, a cash one zero-filled to ten")
            << kPagamentos << "Pagamento"
            << QByteArray("1234567|000000001|2026|3|000000011|2026|1234567|2026-03-05|0000000000100.00|||2|"
                          "52998224725|\r\n"
                          "1234567|000000002|2026|1|000000011|2026|1234567|2026-03-05|0000000000900.00|0000000015|"
                          "2026|2|52998224725|\r\n")
            << 1 << QStringList();
        // Apportionments 10 and 11 of reversal 1 each give an identical line. The twice-inserted
        // reversal 2 yields one line. The reversal dated in the year before and the chamber's
        // reversal give none.
        QTest::newRow("EstornoPagamento: a line per apportionment, the row's year twice")
            << kPagamentos << "EstornoPagamento"
            << QByteArray("1234567|000000001|2026|1|000000002|2026|2026-03-20|0000000000900.00|\r\n"
                          "1234567|000000001|2026|1|000000002|2026|2026-03-20|0000000000900.00|\r\n"
                          "1234567|000000002|2025|3|000000001|2025|2026-03-21|0000000000100.00|\r\n")
            << 1 << QStringList();
        // Output is Latin-1, so Á is 0xC1. Debt 1's law "123/2015" becomes 55, the PR_LEIATO code
        // for "123"; debt 3's law "77" becomes 56, the working year's act, not 57. The CR LF in
        // debt 1's description is dropped. A NULL balance prints as zeros, and -500.5 prints as
        // "-000000000500.50". Each finding starts with the line it concerns, 2 or 3; the double
        // space appears where debt 3 has no contract number to print.
        QTest::newRow("Divida: the whole register, its law, contract and findings")
            << kDividas << "Divida"
            << QByteArray("1234567|000000001|2026|1|2|01|03|55|OF 1/2015|2015-05-20|FINANCIAMENTO D'\xc1GUA E "
                          "ESGOTO|2015-06-01|12345678|0000000000000.00|0120|0000|\r\n"
                          "1234567|000000002|2026|1|2||03||||EMPR\xc9STIMO||TERMO 5|-000000000500.50|0000|0000|\r\n"
                          "1234567|000000003|2026|1|1|01|01|56|||DIVIDA SEM CONTRATO|||0000000000010.00|0000|0000|\r\n")
            << 0
            << QStringList{"2|Dados de Consolidação da Dívida não informado.|" + resolverDivida(2),
                           "2|" + kSemAssinatura + resolverDivida(2),
                           "2|Número de Contrato TERMO 5 não existe na tabela de Contratos.|" + resolverDivida(2),
                           "3|Número de Contrato da Dívida não informado.|" + resolverDivida(3),
                           "3|" + kSemAssinatura + resolverDivida(3),
                           "3|Número de Contrato  não existe na tabela de Contratos.|" + resolverDivida(3)};
        // Nothing is written whatever the debts are, and an empty output gives status 2.
        QTest::newRow("SaldoAnteriorDivida: empty, debts or not")
            << kDividas << "SaldoAnteriorDivida" << QByteArray() << 2 << QStringList();
        // The 19-digit account is split into five single digits followed by seven pairs: 2|2|2|2|1
        // and then 01|01|01|00|00|00|00. The account's year follows. April's movement stays out.
        QTest::newRow("IngressoAtualizacaoDivida: the working year, the account in its parts")
            << kMovimentosDivida << "IngressoAtualizacaoDivida"
            << QByteArray("1234567|000000001|2026|000000002|2024|2026-03-31|2|0000000001250.40|15|2026|3|2|2|2|2|1|01|"
                          "01|01|00|00|00|00|2026|\r\n")
            << 1 << QStringList();
        // The nine-digit account "222110101" is padded with zeros into the same parts. A negative
        // value keeps the width of 16 characters, because the minus sign takes the first place:
        // "-000000007083.33".
        QTest::newRow("BaixaDivida: a negative amount, a short account")
            << kMovimentosDivida << "BaixaDivida"
            << QByteArray("1234567|000000004|2026|000000001|2015|2026-03-10|1|-000000007083.33|8|2026|1|2|2|2|1|1|01|"
                          "01|00|00|00|00|00|2026|\r\n")
            << 1 << QStringList();
        // The bar inside the reason is written as a space, giving three spaces in a row. Without
        // that change the field separator would split the reason in two.
        QTest::newRow("EstornoBaixaDivida: a reason with a bar")
            << kMovimentosDivida << "EstornoBaixaDivida"
            << QByteArray("1234567|000000001|2026|000000004|2026|2026-03-12|0000000000083.33|JUROS   COBRADOS|\r\n")
            << 1 << QStringList();
        // The reversal of the year before is left out, even though its month is also '03'.
        QTest::newRow("EstornoIngressoAtualizacaoDivida: the month's, not the year before's")
            << kMovimentosDivida << "EstornoIngressoAtualizacaoDivida"
            << QByteArray("1234567|000000002|2026|000000001|2026|2026-03-31|0000000000050.40|\xcdNDICE REVISTO|\r\n")
            << 1 << QStringList();
        // The movement type is written with two digits ("02", "08"). The commitment number and
        // year are filled only for type 8, so type 2 leaves "||". The entity's court code closes
        // every line, and code 1 comes before code 2.
        QTest::newRow("MovimentoRealizavel: the commitment only for type 8, the entity always last")
            << kMovimentos << "MovimentoRealizavel"
            << QByteArray("1234567|000000001|2026|02|1303|1|1|3|1|1|01|00|00|00|00|00|00|2026|1234567|2|52998224725|"
                          "2026-03-11|0000000000050.00|DEVOLU\xc7\xc3O|13|2026|||1234567|\r\n"
                          "1234567|000000002|2026|08|1303|1|1|3|1|1|01|00|00|00|00|00|00|2026|1234567|2|52998224725|"
                          "2026-03-10|0000000000450.00|ADIANTAMENTO|12|2026|000000100|2026|1234567|\r\n")
            << 1 << QStringList();
        QTest::newRow("DepositoRestituivelPassivo: the consignments' source, a type without commitment")
            << kMovimentos << "DepositoRestituivelPassivo"
            << QByteArray("1234567|000000001|2026|1|094|2|1|8|8|1|01|01|00|00|00|00|00|2026|1234567|3|11444777000161|"
                          "2026-03-05|0000000000200.00|CAU\xc7\xc3O|21|2026|000000100|2026|1234567|\r\n"
                          "1234567|000000002|2026|1|1094|2|1|8|8|1|01|01|00|00|00|00|00|2026|1234567|3|"
                          "11444777000161|2026-03-06|0000000000010.00|ISS|22|2026|000000101|2026|1234567|\r\n"
                          "1234567|000000003|2026|2|1000|2|1|8|8|1|01|01|00|00|00|00|00|2026|1234567|3|"
                          "11444777000161|2026-03-07|0000000000010.00|RESTITUI\xc7\xc3O|23|2026||||\r\n")
            << 0
            << QStringList{"2|A fonte para movimentos 1, 2 ou 3 - INSCRIÇÃO DE CONSIGNAÇÕES não pode ser diferente "
                           "de 094.|MÓDULO CONTAS - MANUTENÇÃO DE FICHAS\r(FICHA Nº 2102) "};
        // Only entity 1's reversal is written. The chamber's reversal of the same deposit is left
        // out.
        QTest::newRow("EstornoDepositoRestituivelPassivo: the working year twice, not the chamber's")
            << kMovimentos << "EstornoDepositoRestituivelPassivo"
            << QByteArray("1234567|000000001|2026|000000001|2026|2026-03-20|0000000000050.00|DEVOLVIDO|\r\n") << 1
            << QStringList();
        // Only the row whose IDPESSOA is the run's entity is written, with the other entity as
        // origin or destination. Movement 9 is zero-filled to "0000000009".
        QTest::newRow("TransferenciaFinanceira: the movement zero-filled to ten")
            << kMovimentos << "TransferenciaFinanceira"
            << QByteArray("1234567|000000001|2026|7654321|1|2|1|0000000015000.00|2026-03-15|0000000009|2026|\r\n")
            << 1 << QStringList();
        // A world holding only the entities writes nothing and gets status 2.
        QTest::newRow("Pagamento: a month without payments")
            << kEntidades << "Pagamento" << QByteArray() << 2 << QStringList();
    }
    // The order matters. The world must exist before the monthly flag is set, and the layout must
    // be selected before gera writes it. confere then compares the file, the status and the log
    // for the accounting module.
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, layout);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QStringList, log);

        MundoExportacao m(fixture);
        m.g->_CkMensal = true;
        m.seleciona(layout);
        m.gera(layout);
        m.confere(layout, esperado, status, QStringLiteral("Contábil"), log);
    }

    // Rules 5197 and 5198: the month's payments of the budget and of the
    // payables carried over against their journal accounts.
    void paymentScanAgainstTheJournal_data()
    {
        // mes is passed to Pagamento_MSG as given, with or without quotes; both forms are used
        // below.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("diarios");
        QTest::addColumn<QStringList>("log");
        // The RAP accounts are credited 200 + 300 = 500, equal to apportionment 3. Rule 5198
        // therefore stays quiet wherever rap is included.
        const QString rap = diario(2, "2026-03-31", "6314000000000000000", 2, "0", "200") +
                            diario(3, "2026-03-31", "6322000000000000000", 2, "0", "300");
        // A credit of 1234.50 against the 1234.56 paid raises only rule 5197.
        QTest::newRow("booked short")
            << "'03'" << diario(1, "2026-03-31", "6221304000000000000", 2, "0", "1234.50") + rap
            << QStringList{regra5197("1.234,56", "1.234,50")};
        // What the journal holds besides: an opening and a closing entry,
        // April's, the chamber's, another account.
        QTest::newRow("booked in full")
            << "'03'"
            << diario(1, "2026-03-31", "6221304000000000000", 2, "10", "1244.56") + rap +
                   diario(4, "2026-03-01", "6221304000000000000", 1, "0", "999") +
                   diario(5, "2026-03-31", "6221304000000000000", 31, "0", "999") +
                   diario(6, "2026-04-01", "6221304000000000000", 2, "0", "999") +
                   diario(7, "2026-03-31", "6221304000000000000", 2, "0", "999", 2) +
                   diario(8, "2026-03-31", "6221303000000000000", 2, "0", "999")
            << QStringList();
        // The budget account matches exactly, but no RAP account has entries, so the 500 paid is
        // compared with "0,00".
        QTest::newRow("the payable's payment not booked")
            << "03" << diario(1, "2026-03-31", "6221304000000000000", 2, "0", "1234.56")
            << QStringList{regra5198("500,00", "0,00")};
        // May has neither apportionments nor journal rows, so neither rule fires.
        QTest::newRow("a month of neither") << "'05'" << QString() << QStringList();
    }
    // The world holds the apportionments together with the row's journal entries.
    void paymentScanAgainstTheJournal()
    {
        QFETCH(QString, mes);
        QFETCH(QString, diarios);
        QFETCH(QStringList, log);
        MundoExportacao m(kRateios + diarios);
        // confereAchados compares the return value and the log. It returns false when they differ,
        // and in that case the resource checks below are skipped.
        if (!orvtest::confereAchados(Pagamento_MSG("1234567", mes, "2026"), "Pagamento", log))
            return;
        // Each creation recorded during the check must be matched by a destruction. The auxiliary
        // dataset must also be closed after the check.
        QCOMPARE(m.comandos.count("CRIAR"), m.comandos.count("DESTRUIR"));
        QVERIFY(!DM->CdsAux4.Active());
    }

    // The demo town hall's payments agree with its journal in January (the
    // payable's and the budget's) and in March.
    void demoScansFindNothing()
    {
        // The demo scripts are concatenated in this order, starting with the base script and then
        // the module scripts.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_tesouraria.sql") + orvtest::dbScript("demo/drav_contabil.sql") +
                          orvtest::dbScript("demo/drav_pagamentos.sql"));
        // QVERIFY2 reports which month raised a finding.
        for (const char *mes : {"'01'", "'03'"})
            QVERIFY2(!Pagamento_MSG("4125", mes, "2026"), mes);
        // Nothing may reach the error log in either month.
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }
};
// ORV_TEST registers the class with the test runner. The moc include is needed because Q_OBJECT is
// declared inside a .cpp file.
ORV_TEST(TestPagamentos)
#include "tst_pagamentos.moc"

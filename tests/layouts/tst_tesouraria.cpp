/*
 * Tests the treasury export layouts by generating each one against a small SQL fixture and
 * comparing the file bytes, the file-list status and the logged findings with expectations written
 * out by hand. The fixtures are plain SQL text. Helpers such as conta, contaCredor, diario,
 * lancamento and movimento each fill one INSERT through chained QString::arg, and the fixtures
 * join them after kEntidades, whose entity 1 (CODAUDESP 1234567) opens every expected line. Other
 * tests drive MundoExportacao through seleciona, gera, mes and conclui, checking when rows are
 * marked sent, how creditor accounts are numbered and when the opening-only layouts run. The
 * record checks are also called on one-row datasets, and a last case runs the whole module over
 * the demo database.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "sequencing/UAtualizaViewliq.h"
#include "validation/MsgTesouraria.h"

#include <QPlainTextEdit>
#include <QTest>

using orvtest::linhasDoLog;
using orvtest::umaLinha;

namespace {
// The exported entity (its treasurer since 2025, the term's end not yet
// registered) and another one.
const QString kEntidades =
    QStringLiteral("UPDATE CADCLI SET EST = 'SC';"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CPF_TESOU, INIMANDATO_TESOU) "
                   "VALUES (1, 'PREFEITURA', '1', '1234567', '529.982.247-25', 2025);"
                   "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');");

// An agency with its city, one without city or state (the client's state
// stands for it).
const QString kAgencias = QStringLiteral(
    "INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE, UF) VALUES ('0734-5', 'BB CENTRO', 4125506, 'PR');"
    "INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA) VALUES ('1520', 'CAIXA');");

// Builds one DESCON account row with bank '1' and agency '0734-5', the agency kAgencias gives a
// city. The numeric codigo becomes both CONTAC and the name's suffix, so conta(5, "50", ...) is
// account 50 with CONTAC '5' named 'CONTA 5'. encerra and enviado go in unquoted, so callers pass
// NULL or a literal already in quotes, such as "'2025-12-31'".
QString conta(int codigo, const QString &conta, int empresa, const QString &balco, const QString &dtlan,
              const QString &encerra = "NULL", const QString &enviado = "NULL")
{
    // QString::arg fills the lowest remaining placeholder: .arg(codigo) takes %1, .arg(conta) %2
    // and .arg(empresa) %3, and the four-string overload fills %4 to %7 together.
    return QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, DTLAN, "
                          "DATA_ENCERRA, NOME_COMPLETO, RECUR, ENVIADO_TCE) VALUES ('%2', %3, '1', '0734-5', "
                          "'%1', '%4', '%5', %6, 'CONTA %1', 'CONTA', %7);")
        .arg(codigo)
        .arg(conta)
        .arg(empresa)
        .arg(balco, dtlan, encerra, enviado);
}

// The entity's accounts: opened in January and never sent, opened in March,
// opened in April (after the export month), opened in February and sent,
// opened before the working year, closed before it, closed in March,
// an investment (ledger 3111), another entity's.
const QString kContas =
    kEntidades + kAgencias +
    QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, DTLAN, NOME_COMPLETO, "
                   "RECUR) VALUES ('10.1-2', 1, '1', '0734-5', '12345-6', '111110201', '2026-01-15', "
                   "'MOVIMENTO D''ÁGUA', 'MOVIMENTO');"
                   "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, DTLAN, NOME_COMPLETO, "
                   "RECUR, ENVIADO_TCE) VALUES ('20', 1, '104', '1520', '0060012-3', '111110202', '2026-03-02', "
                   "'FUNDEB', 'FUNDEB', 'N');") +
    conta(3, "30", 1, "111110203", "2026-04-01") + conta(4, "40", 1, "111110204", "2026-02-01", "NULL", "'S'") +
    conta(5, "50", 1, "111110205", "2024-05-10") + conta(6, "60", 1, "111110206", "2024-01-01", "'2025-12-31'") +
    conta(9, "90", 1, "111110209", "2025-06-01", "'2026-03-20'") + conta(7, "70", 1, "311110101", "2026-03-01") +
    conta(8, "80", 2, "111110201", "2026-03-01") +
    // Details: of the January account (one of ledger 3111), of the March
    // account, of the April account.
    QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV) VALUES ('10.1-2', 1, 1, "
        "'111110201');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV) VALUES ('10.1-2', 2, 104, "
        "'311110101');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV) VALUES ('20', 3, 103, "
        "'111110202');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV) VALUES ('30', 4, 1, '111110203');");

// The treasurer's accounts: one open, one closed before the working year, an
// investment.
const QString kResponsavel = kEntidades + conta(1, "10.1-2", 1, "111110201", "2026-01-15") +
                             conta(6, "60", 1, "111110206", "2024-01-01", "'2025-12-31'") +
                             conta(7, "70", 1, "311110101", "2026-03-01");

// Creditors: a company, a person, one of another type.
const QString kCredores =
    QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (10, 'LOJA', 1, '11.444.777/0001-61');"
                   "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (20, 'ANA', 2, '529.982.247-25');"
                   "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (30, 'OUTRO', '123');");

// One DESFOR_BANCO row for creditor codif. Bank, agency and account are quoted here. uf, cidade,
// seq and enviado go in raw, so callers pass NULL or a quoted literal for the state, and a bare
// number for the city and for SEQ_ORDCRO, the number the creditor file shows for the account.
QString contaCredor(int codif, const QString &banco, const QString &agencia, const QString &conta,
                    const QString &uf, const QString &cidade, const QString &seq = "NULL",
                    const QString &enviado = "NULL")
{
    // %1 takes codif first, and the seven strings then fill %2 to %8 in order.
    return QStringLiteral("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, "
                          "SEQ_ORDCRO, ENVIADO_TCE) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8);")
        .arg(codif)
        .arg(banco, agencia, conta, uf, cidade, seq, enviado);
}

// Creditor accounts: numbered 7 and sent before; without a city; without a
// state; of a creditor of neither type.
const QString kContasCredor = kCredores + contaCredor(10, "1", "0734-5", "55.123-0", "'PR'", "4125506", "7", "'S'") +
                              contaCredor(20, "104", "1520", "999", "'PR'", "NULL") +
                              contaCredor(10, "237", "12", "777", "NULL", "4106902") +
                              contaCredor(30, "1", "0734-5", "888", "'SC'", "4205407");

// Reversals of the month (one of a movement of the year before), of
// February and of another entity, in either staging table.
QString estornos(const QString &tabela)
{
    // ins holds the shared column list. Each row repeats it, so the result is four complete
    // statements for whichever staging table tabela names.
    const QString ins = "INSERT INTO " + tabela +
                        " (IDPESSOA, MES, ANO, CODIGO, CODORIG, ANOORIG, DTLAN, CREDI, DEBIT, MOTIVO) VALUES ";
    // Code 12 of month 03 with a debit of 150.5; code 11 of month 03, whose original movement is
    // of 2025 and whose credit is negative; code 10 of month 02; code 13 of entity 7654321. Only
    // the first two reach kLinhasEstorno.
    return ins + "(1234567, '03', 2026, 12, 5, 2026, '2026-03-10', 0, 150.5, 'ESTORNO D''ÁGUA');" + ins +
           "(1234567, '03', 2026, 11, 4, 2025, '2026-03-02', -20, 0, 'ESTORNO DUPLICADO');" + ins +
           "(1234567, '02', 2026, 10, 3, 2026, '2026-02-02', 1, 0, 'FEVEREIRO');" + ins +
           "(7654321, '03', 2026, 13, 3, 2026, '2026-03-02', 1, 0, 'OUTRA');";
}
// Expected file of both reversal layouts for March: entity 1234567's month-03 rows in code order
// (11 before 12, though 12 is inserted first). Values are signed and padded to 16 characters, as
// in -000000000020.00, and text is in Latin-1 bytes, so Á is \xc1.
const QByteArray
    kLinhasEstorno("1234567|11|2026|4|2025|2026-03-02|-000000000020.00|0000000000000.00|ESTORNO DUPLICADO|\r\n"
                   "1234567|12|2026|5|2026|2026-03-10|0000000000000.00|0000000000150.50|ESTORNO D'\xc1GUA|\r\n");

// Reconciliation items: a cheque not compensated, a deposit without type
// or number, one of February and one of another entity.
const QString kConciliacao = QStringLiteral(
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ, CONTA, TIPO, DATAOPERACAO, TIPODOCFINAN, CHEQN, "
    "SEQ_CONTABANC, VALOR, DESCRICAO) VALUES (1234567, '03', 2026, 2, 20, 1, '2026-03-05', '1', '000123', 0, 1500.75, "
    "'CHEQUE NÃO COMPENSADO');"
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ, CONTA, TIPO, DATAOPERACAO, SEQ_CONTABANC, VALOR, "
    "DESCRICAO) VALUES (1234567, '03', 2026, 1, 1012, 3, '2026-03-31', 77, -20.5, 'DEPÓSITO');"
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ, CONTA, TIPO) VALUES (1234567, '02', 2026, 3, 20, 1);"
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ, CONTA, TIPO) VALUES (7654321, '03', 2026, 4, 20, "
    "1);");

// Statement balances: an account with a later statement and a group 1
// item, an investment of ledger 3114 in debt, one at zero, another
// entity's.
const QString kExtratos =
    kEntidades + conta(1, "20", 1, "111110201", "2026-01-01") + conta(2, "30", 1, "311410101", "2025-01-01") +
    conta(3, "40", 1, "111110201", "2026-01-01") + conta(4, "50", 2, "111110201", "2026-01-01") +
    QStringLiteral("INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (20, 5, '2026-03-15', 1000.5);"
                   "INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (20, 5, '2026-04-01', 5);"
                   "INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (20, 1, '2026-03-01', 99);"
                   "INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (30, 5, '2026-02-01', -300);"
                   "INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (40, 5, '2026-03-01', 0);"
                   "INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO) VALUES (50, 5, '2026-03-01', 7);");

// Cash movements: one with a counterpart entity, account and year, one
// whose counterparts are "0", one of February and one of another entity.
const QString kCaixa = QStringLiteral(
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER, "
    "TIPODOCFINAN, NUMDOC, DTDOC, IDPESSOA_CONTRA, CREDI, DEBIT, BALCO_TCE_CONTRA, CONTACREDOR) VALUES (1234567, '03', "
    "2026, 7, '1111101010000000000', 2026, 104, '2026-03-05', ' 3', '5', 'REC 12', '2026-03-04', '4126', 10.5, 0, "
    "'4511202010000000000', '15');"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER, "
    "TIPODOCFINAN, NUMDOC, IDPESSOA_CONTRA, CREDI, DEBIT, BALCO_TCE_CONTRA) VALUES (1234567, '03', 2026, 6, "
    "'1111101010000000000', 2026, 1, '2026-03-01', '1', '1', '1', '0', 0, 99.99, '0');"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO) VALUES (1234567, '02', 2026, 5);"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO) VALUES (7654321, '03', 2026, 8);");

// Bank movements of the FUNDEB account's details: March's (one without a
// court account, one of a negative credit), February's (reversed in March)
// and another entity's; the details (one of ledger 3111).
const QString kBanco =
    kEntidades + conta(1, "20", 1, "111110202", "2026-01-01") +
    QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV, BALCO_TCE) VALUES ('20', 3, 103, "
        "'111110202', '1111119010000000000');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV, BALCO_TCE) VALUES ('20', 4, 1, "
        "'111110202', '1111119020000000000');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV, BALCO_TCE) VALUES ('20', 5, 1, "
        "'311110101', '1111119030000000000');"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, BALCO_TCE, DTLAN, TIPOOPER, "
        "CREDI, DEBIT, ORDCAIREG) VALUES (1234567, '03', 2026, 21, '20', 3, '1111119010000000000', '2026-03-02', '2 ', "
        "0, 500, 901);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, DTLAN, TIPOOPER, CREDI, "
        "DEBIT, "
        "ORDCAIREG) VALUES (1234567, '03', 2026, 20, '20', 3, '2026-03-01', '17', 75.25, 0, 900);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, BALCO_TCE, DTLAN, TIPOOPER, "
        "CREDI, DEBIT, ORDCAIREG) VALUES (1234567, '02', 2026, 19, '20', 3, '1111119010000000000', '2026-02-10', '1', "
        "0, 40, 800);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCOEST (IDPESSOA, MES, ANO, CODIGO, CODORIG, ANOORIG, DTLAN, CREDI, DEBIT, "
        "ORDCAIREG, ORDCAIREG_ORIG) VALUES (1234567, '03', 2026, 30, 19, 2026, '2026-03-15', 0, -40, 950, 800);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, BALCO_TCE, DTLAN, TIPOOPER, "
        "CREDI, DEBIT, ORDCAIREG) VALUES (1234567, '03', 2026, 22, '20', 4, '1111119020000000000', '2026-03-20', '3', "
        "-12.5, 0, 902);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, DTLAN, CREDI, DEBIT) "
        "VALUES (1234567, '03', 2026, 23, '20', 5, '2026-03-20', 1, 0);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, DTLAN, CREDI, DEBIT) "
        "VALUES (7654321, '03', 2026, 24, '80', 3, '2026-03-20', 1, 0);");


// The court journal of the opening: bank lines of an account opened before
// the working year on two details (its credits above its debits on one),
// lines that do not count (a budget entry, last year's, an account opened
// in the year, a closed one, a court account not financial, another
// entity's) and cash lines per application code, one code whose court
// source is no number.
QString diario(int codigo, int ug, const QString &data, const QString &balco, int ie, const QString &conta,
               const QString &contad, const QString &vincodigo, const QString &debito, const QString &credito)
{
    // One CONDIA_TCE journal line with VINGRUPO fixed at 1. %1 is the sequence, %2 UG, %3 and %4
    // the date and court account, and %5 IE. Account, detail, application code, debit and credit
    // follow raw, so contad may be NULL and the amounts are bare numbers.
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, CONTA, CONTAD, VINGRUPO, VINCODIGO, "
                          "DEBIT, CREDI) VALUES (%1, %2, '%3', '%4', %5, '%6', %7, 1, %8, %9, %10);")
        .arg(codigo)
        .arg(ug)
        .arg(data, balco)
        .arg(ie)
        .arg(conta, contad, vincodigo, debito, credito);
}
// Court account seeded in CONPLA_TCE with identifier 'F'. The 1111119020000000000 account is
// seeded with 'P', and journal sequence 8, posted to it, stays out of the balances.
const QString kBanco1 = QStringLiteral("1111119010000000000");
// Cash court account, also 'F'. The cash journal sequences 10 to 12 post to it under account '5'
// with no detail.
const QString kContaCaixa = QStringLiteral("1111101010000000000");
// Trace of the expected balances. Account 10.1-2, opened in 2024, detail 1 counts sequence 1
// (debit 1000, IE 0) and sequence 2 (credit 1500.5, IE 1), giving 1000 − 1500.5, which is written
// as D 500.50. Detail 2 counts sequence 3's debit of 300. Sequences 4 to 9 match the exclusions
// listed above, in that order. For cash, code 104 nets 250.75 − 50 = 200.75 and code 1 nets 10.
const QString kSaldosAnteriores =
    kEntidades + conta(1, "10.1-2", 1, "111110201", "2024-05-10") + conta(2, "20", 1, "111110202", "2026-01-02") +
    conta(3, "60", 1, "111110206", "2024-01-01", "'2025-12-31'") + conta(4, "80", 2, "111110201", "2020-01-01") +
    conta(5, "5", 1, "111110101", "2019-01-01") +
    QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES ('1111119010000000000', 'D', "
                   "'F');"
                   "INSERT INTO CONPLA_TCE (BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES ('1111119020000000000', 'D', "
                   "'P');"
                   "INSERT INTO CONPLA_TCE (BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES ('1111101010000000000', 'D', "
                   "'F');"
                   "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (1, 1, '1');"
                   "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2) VALUES (104, 1, '1.100');"
                   "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE) VALUES (1, '1');") +
    diario(1, 1, "2026-01-02", kBanco1, 0, "10.1-2", "1", "1", "1000", "0") +
    diario(2, 1, "2026-02-10", kBanco1, 1, "10.1-2", "1", "1", "0", "1500.5") +
    diario(3, 1, "2026-01-02", kBanco1, 1, "10.1-2", "2", "1", "300", "0") +
    diario(4, 1, "2026-01-02", kBanco1, 2, "10.1-2", "1", "1", "999", "0") +
    diario(5, 1, "2025-12-31", kBanco1, 1, "10.1-2", "1", "1", "999", "0") +
    diario(6, 1, "2026-01-02", kBanco1, 1, "20", "3", "1", "999", "0") +
    diario(7, 1, "2026-01-02", kBanco1, 1, "60", "4", "1", "999", "0") +
    diario(8, 1, "2026-01-02", "1111119020000000000", 1, "10.1-2", "1", "1", "999", "0") +
    diario(9, 2, "2026-01-02", kBanco1, 1, "80", "5", "1", "999", "0") +
    diario(10, 1, "2026-01-02", kContaCaixa, 0, "5", "NULL", "104", "250.75", "0") +
    diario(11, 1, "2026-01-20", kContaCaixa, 1, "5", "NULL", "104", "0", "50") +
    diario(12, 1, "2026-01-02", kContaCaixa, 1, "5", "NULL", "1", "10", "0");

// A bank entry of the accounting product (ordcai) with its staging movement.
QString lancamento(int reg, const QString &conta, int contad, const QString &nome, const QString &data,
                   const QString &compensado, const QString &debito, const QString &credito, const QString &cheqn,
                   const QString &origem)
{
    // origem is 'COLUMN=value'. The part before '=' fills %1 as a column name, and the part after
    // it fills %11 as that column's value, so one helper can tie an ORDCAI entry to NTRANSF,
    // ORDCRE or CHEQORD. compensado and cheqn go in raw, so callers pass NULL or a quoted literal.
    // The date is quoted here.
    return QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, CONTAD, NOME, DTLAN, DTCONCILIA, DEBIT, CREDI, CHEQN, %1) "
                          "VALUES (%2, '%3', %4, '%5', '%6', %7, %8, %9, %10, %11);")
        .arg(origem.section('=', 0, 0))
        .arg(reg)
        .arg(conta)
        .arg(contad)
        .arg(nome, data, compensado, debito, credito, cheqn, origem.section('=', 1));
}
// A month-03 staging movement of entity 1234567 on account '20', dated 2026-03-01 and tied to
// ORDCAI entry reg through ORDCAIREG. Its amounts need not match the entry's, which is how
// movement 23 carries a debit of −7.25 against its entry's 99. desconto goes in raw ('S', 'N' or
// NULL), and contad defaults to detail 3.
QString movimento(int codigo, int reg, const QString &tipo, const QString &desconto, const QString &debito,
                  const QString &credito, int contad = 3)
{
    // The two int calls fill %1 (codigo) and %2 (contad), the four strings fill %3 to %6, and reg
    // takes %7 last.
    return QStringLiteral("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, DTLAN, "
                          "TIPOOPER, DESCONTO, DEBIT, CREDI, ORDCAIREG) VALUES (1234567, '03', 2026, %1, '20', %2, "
                          "'2026-03-01', '%3', %4, %5, %6, %7);")
        .arg(codigo)
        .arg(contad)
        .arg(tipo, desconto, debito, credito)
        .arg(reg);
}

// The FUNDEB account's details (one of ledger 3111), a payment order whose
// commitment's budget line is on the court account 2188 and one whose
// line is not.
const QString kContasDoMes =
    kEntidades + conta(1, "20", 1, "111110202", "2026-01-01") + conta(2, "80", 2, "111110201", "2026-01-01") +
    QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('20', 3, '111110202', "
        "'1111119010000000000');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('20', 5, '311110101');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('80', 6, '111110201');"
        "INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (100, '2188101010000000000');"
        "INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (101, '3319001000000000000');"
        "INSERT INTO DESPES (PKEMP, FICHA) VALUES (90, 100);"
        "INSERT INTO DESPES (PKEMP, FICHA) VALUES (91, 101);"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, VALOR) VALUES (70, 80, '1', '123', 12.5);"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, VALOR) VALUES (71, 81, '1', '124', 3);"
        "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (80, 90);"
        "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (81, 91);");

// The month's compensations: a movement (its sign dropped), a reversal of
// February's movement (its sign kept, its sequence one past the month), a
// discount of operation 17 on the court account 2188 and another discount
// valued from its staging row; left out: a discount of operation 17 on
// another court account, an entry compensated in February, the opening
// balance entry, one on a detail of ledger 3111, another entity's.
const QString kCompensacoes =
    kContasDoMes +
    lancamento(901, "20", 3, "PAGAMENTO", "2026-03-02", "'2026-03-05'", "0", "-500", "'77'", "NTRANSF=NULL") +
    movimento(21, 901, "9", "'N'", "0", "-500") +
    lancamento(800, "20", 3, "FEVEREIRO", "2026-02-10", "'2026-02-12'", "40", "0", "NULL", "NTRANSF=NULL") +
    movimento(19, 800, "1", "NULL", "40", "0") +
    lancamento(950, "20", 3, "ESTORNO", "2026-03-15", "'2026-03-16'", "-40", "0", "NULL", "NTRANSF=NULL") +
    QStringLiteral("INSERT INTO PR_MOVIMENTODIARIOBANCOEST (IDPESSOA, MES, ANO, CODIGO, DTLAN, DEBIT, CREDI, "
                   "ORDCAIREG, ORDCAIREG_ORIG) VALUES (1234567, '03', 2026, 30, '2026-03-15', -40, 0, 950, 800);") +
    lancamento(902, "20", 3, "RETENÇÃO", "2026-03-20", "'2026-03-20'", "0", "-12.5", "'123'", "CHEQORD=70") +
    movimento(22, 902, "17", "'S'", "0", "-12.5") +
    lancamento(903, "20", 3, "DESCONTO", "2026-03-25", "'2026-03-25'", "99", "0", "'DESCON'", "NTRANSF=NULL") +
    movimento(23, 903, "3", "'S'", "-7.25", "0") +
    lancamento(904, "20", 3, "RETENÇÃO", "2026-03-20", "'2026-03-21'", "0", "-3", "'124'", "CHEQORD=71") +
    movimento(24, 904, "17", "'S'", "0", "-3") +
    lancamento(905, "20", 3, "saldo de balanco", "2026-03-01", "'2026-03-01'", "1", "0", "NULL", "NTRANSF=NULL") +
    movimento(25, 905, "1", "'N'", "1", "0") +
    lancamento(906, "20", 5, "APLICAÇÃO", "2026-03-01", "'2026-03-01'", "1", "0", "NULL", "NTRANSF=NULL") +
    movimento(26, 906, "1", "'N'", "1", "0", 5) +
    lancamento(907, "80", 6, "CÂMARA", "2026-03-01", "'2026-03-01'", "1", "0", "NULL", "NTRANSF=NULL") +
    movimento(27, 907, "1", "'N'", "1", "0", 6);

// The month's transfers and settlements: a transfer to another account of
// the entity (its code longer than the field), a transfer received from the
// fund and one paid to it, a revenue order with its revenue, a discount of
// it and a discount kept on the court account 2188, a payment order to a
// creditor's account and its discount "DESCON"; left out: the opening
// balance entry and an entry of February.
const QString kRegularizacoes =
    kEntidades + conta(1, "20", 1, "111110202", "2026-01-01") +
    conta(2, "1234.567-89", 1, "111110203", "2026-01-01") +
    QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '3', '3333333');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('20', 3, '111110202', "
        "'1111119010000000000');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('1234.567-89', 4, '111110203', "
        "'1111119020000000000');"
        "INSERT INTO TRANSFERENCIA (NTRANSF, CONTADESTINO, CONTADDESTINO, CHEQN, TIPODOCFINAN) VALUES (5, "
        "'1234.567-89', 4, 'TED 77', '5');"
        "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CHEQUE, TIPODOCFINAN) VALUES "
        "(60, 3, 1, 'CH 9', '13');"
        "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, TIPODOCFINAN) VALUES "
        "(61, 1, 3, '3');"
        "INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE) VALUES (40, 60);"
        "INSERT INTO ORDCRE (ORDCRE) VALUES (41);"
        "INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (7, '4112101000000000000');"
        "INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (8, '2188101010000000000');"
        "INSERT INTO RECEIT (ORDCRE, NLANC, FICHA, TIPODOCFINAN) VALUES (41, 555, 7, '10');"
        "INSERT INTO RECEIT (ORDCRE, NLANC, FICHA, PKEMP) VALUES (41, 557, 7, 91);"
        "INSERT INTO RECEIT (ORDCRE, NLANC, FICHA, PKEMP) VALUES (41, 556, 8, 91);"
        "INSERT INTO DESDIS (FICHA) VALUES (100);"
        "INSERT INTO DESPES (PKEMP, TRANSFENTIDADE) VALUES (90, 61);"
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF) VALUES (92, 100, 20);"
        // A document number of 30 characters, cut to the field's 20.
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, TIPODOCFINAN, VALOR) "
        "VALUES (70, 80, '1', 'OP 80 - DOCUMENTO 2026/0000080', '2', 100);"
        "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (80, 90);"
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (20, 'ANA', 2, '529.982.247-25');"
        "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO) VALUES (20, '104', '1520', "
        "'999', 9);"
        "INSERT INTO ORDPAG (ORDPG, CODIF) VALUES (81, 20);"
        "INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (81, 92);"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, TIPODOCFINAN, VALOR, DESFOR_BANCO, DESFOR_AGENCIA, "
        "DESFOR_CONTA) VALUES (71, 81, '1', '000555', '2', 250, '104', '1520', '999');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, VALOR) VALUES (72, 81, '1', 'DESCON', 5);") +
    lancamento(1, "20", 3, "TRANSFERÊNCIA", "2026-03-02", "NULL", "0", "100", "NULL", "NTRANSF=5") +
    movimento(31, 1, "5", "'N'", "0", "100") +
    lancamento(2, "20", 3, "REPASSE", "2026-03-03", "NULL", "50", "0", "NULL", "ORDCRE=40") +
    movimento(32, 2, "7", "'N'", "50", "0") +
    QStringLiteral("UPDATE ORDCAI SET TIPODOCFINAN = '1' WHERE REG = 2;") +
    lancamento(3, "20", 3, "REPASSE AO FUNDO", "2026-03-04", "NULL", "0", "100", "NULL", "CHEQORD=70") +
    movimento(33, 3, "8", "'N'", "0", "100") +
    lancamento(4, "20", 3, "RECEITA", "2026-03-05", "NULL", "30", "0", "NULL", "ORDCRE=41") +
    movimento(34, 4, "1", "'N'", "30", "0") +
    lancamento(5, "20", 3, "PAGAMENTO", "2026-03-06", "NULL", "0", "250", "NULL", "CHEQORD=71") +
    movimento(35, 5, "9", "'N'", "0", "250") +
    lancamento(6, "20", 3, "PAGAMENTO", "2026-03-06", "NULL", "0", "5", "'DESCON'", "CHEQORD=72") +
    movimento(36, 6, "9", "'S'", "0", "5") +
    lancamento(7, "20", 3, "SALDO DE BALANCO", "2026-03-01", "NULL", "1", "0", "NULL", "NTRANSF=5") +
    movimento(37, 7, "5", "'N'", "1", "0") +
    lancamento(8, "20", 3, "FEVEREIRO", "2026-02-27", "NULL", "1", "0", "NULL", "NTRANSF=5") +
    movimento(38, 8, "5", "'N'", "1", "0");

// Location text logged for revenue entry 557 of kRegularizacoes. tipo and cheqn together form the
// document line, either 'DOCUMENTO Nº: DESCONTO' or 'TIPO DOC. Nº: ' with nothing after it.
// Account 20, name RECEITA and 05/03/2026 are those of ORDCAI entry 4.
QString regularizacao(const QString &lanc, const QString &cheqn, const QString &tipo)
{
    // The parts are separated by bare carriage returns, like the other location texts here.
    return " MÓDULO CONTAS - CADASTRO DE  LANÇAMENTO DE RECEITAS \r (LANÇAMENTO Nº: " + lanc + "\r " + tipo + cheqn +
           "\r CONTA: 20\r NOME: RECEITA\r DATA: 05/03/2026)";
}

// Location logged for agency 1520, which kAgencias gives neither a city nor a state. It has two
// spaces before DESCRIÇÃO.
const QString kAgencia1520 =
    QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 1520  DESCRIÇÃO: "
                   "CAIXA)");
// Location logged for the treasurer findings of entity 1.
const QString kEntidade1 = QStringLiteral("MÓDULO Orvandel - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 1)");

// Location of a creditor bank-account finding, built from the creditor code and its account, as in
// fornecedor("10", "777"). The escaped backslash puts a single backslash between FORNECEDOR and
// CONTA.
QString fornecedor(const QString &codif, const QString &conta)
{
    return "MÓDULO CONTAS - CADASTRO DE FORNECEDOR\\CONTA BANCÁRIA \r (FORNECEDOR Nº " + codif + " CONTA BANCÁRIA Nº " +
           conta + ")";
}

}  // namespace

// Qt Test class. Each private slot is a test, and a slot named X_data supplies the rows X runs
// once for, read back with QFETCH. Most tests start a MundoExportacao over one fixture. The record
// checks start one with no fixture and feed it a one-row dataset instead.
class TestTesouraria : public QObject {
    Q_OBJECT
private slots:
    // Every layout of the bank account registers on its fixture: the lines
    // written by hand from the field table, the file's status and the
    // findings of its check (logged under `arquivoLog`).
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // Each row gives, in column order: the layout, its fixture SQL, the month, the opening
        // flag added here, the expected bytes, the file-list status, the log file name and the
        // findings. The columns other than abertura come from colunasDoCaso and colunasDoArquivo.
        orvtest::colunasDoCaso();
        QTest::addColumn<bool>("abertura");
        orvtest::colunasDoArquivo("arquivoLog");

        // March takes 10.1-2 (January, ENVIADO NULL) and 20 (March, 'N'). The others stay out: 30
        // opens in April, 40 is 'S', 50, 60 and 90 predate the year, 70 is on ledger 3111 and 80
        // is entity 2's. 10.1-2 is written 1012, bank '1' becomes 001, agency 0734-5 becomes 0734
        // and city 4125506 becomes 25506. Agency 1520 has no city, so it gives 00000, the client's
        // state SC and a severity-2 finding, yet the status is 0.
        QTest::newRow("ContaBancariaBACEN: March sends January's unsent account and March's")
            << "ContaBancariaBACEN" << kContas << 3 << false
            << QByteArray("1234567|1012|001|0734|12345-6|25506|PR|MOVIMENTO D'\xc1GUA|99|2026-01-15|\r\n"
                          "1234567|20|104|1520|0060012-3|00000|SC|FUNDEB|99|2026-03-02|\r\n")
            << 0 << "ContaBancaria"
            << QStringList{"2|Código do IBGE não informado no cadastro de Agência.|" + kAgencia1520};
        // In January only the account opened in January qualifies, since 20 opens in March.
        QTest::newRow("ContaBancariaBACEN: January sends January's")
            << "ContaBancariaBACEN" << kContas << 1 << false
            << QByteArray("1234567|1012|001|0734|12345-6|25506|PR|MOVIMENTO D'\xc1GUA|99|2026-01-15|\r\n") << 0
            << "ContaBancaria" << QStringList{"2|Código do IBGE não informado no cadastro de Agência.|" + kAgencia1520};
        // With the opening flag, the accounts opened before the working year and still open at its
        // start are sent: 50 (2024) and 90 (2025, closed only in March 2026). 60, closed on
        // 2025-12-31, stays out. conta() gives them CONTAC 5 and 9 and the names CONTA 5 and CONTA
        // 9.
        QTest::newRow("ContaBancariaBACEN: the opening remittance sends the older open accounts")
            << "ContaBancariaBACEN" << kContas << 1 << true
            << QByteArray("1234567|50|001|0734|5|25506|PR|CONTA 5|99|2024-05-10|\r\n"
                          "1234567|90|001|0734|9|25506|PR|CONTA 9|99|2025-06-01|\r\n")
            << 0 << "ContaBancaria"
            << QStringList{"2|Código do IBGE não informado no cadastro de Agência.|" + kAgencia1520};
        // The details follow the accounts March sends: 10.1-2's detail 1 with application code 1
        // and 20's detail 3 with 103. 10.1-2's detail 2 is on ledger 3111, and 30's detail 4
        // belongs to an April account.
        QTest::newRow("ContaBancariaBACENXFonteReceita: the details of the accounts sent in March")
            << "ContaBancariaBACENXFonteReceita" << kContas << 3 << false
            << QByteArray("1234567|1|1012|1|\r\n"
                          "1234567|3|20|103|\r\n")
            << 1 << QString() << QStringList();
        // 55.123-0 already holds number 7 and is sent, so the three unsent accounts get 8, 9 and
        // 10 for creditors 10, 20 and 30. Documents lose their punctuation. The company's row
        // shows 3, the person's 2 and the typeless creditor's nothing. City 4106902 is written
        // 06902. A NULL state or city is written empty and logged, the state with severity 1 and
        // the city with severity 2.
        QTest::newRow("ContaBancariaCredor: every unsent creditor account, numbered")
            << "ContaBancariaCredor" << kContasCredor << 3 << false
            << QByteArray("1234567|8|237|12|777|3|11444777000161|06902||\r\n"
                          "1234567|9|104|1520|999|2|52998224725||PR|\r\n"
                          "1234567|10|001|0734|888||123|05407|SC|\r\n")
            << 0 << "ContaBancariaCredor"
            << QStringList{"1|UF não informado no cadastro de Conta Bancária do Fornecedor.|" + fornecedor("10", "777"),
                           "2|Código do IBGE não informado no cadastro de Conta Bancária do Fornecedor.|" +
                               fornecedor("20", "999")};
        // Only account 90 has DATA_ENCERRA in March 2026; 60 closed in 2025.
        QTest::newRow("DesativacaoContaBancaria: closed in March")
            << "DesativacaoContaBancaria" << kContas << 3 << false << QByteArray("1234567|90|2026-03-20|\r\n") << 1
            << QString() << QStringList();
        // Nothing closes in April, which gives an empty file and status 2, the status these cases
        // show for a file without rows.
        QTest::newRow("DesativacaoContaBancaria: none closed in April")
            << "DesativacaoContaBancaria" << kContas << 4 << false << QByteArray() << 2 << QString() << QStringList();
        // kResponsavel's only open ordinary account is 10.1-2, since 60 is closed and 70 is an
        // investment. The CPF loses its punctuation, and INIMANDATO_TESOU 2025 is written
        // 2025-01-01. The row is written in March too, not only in the month the account opened.
        QTest::newRow("ResponsavelContaBancaria: every open account, every month")
            << "ResponsavelContaBancaria" << kResponsavel << 3 << false
            << QByteArray("1234567|1012|52998224725|2025-01-01|\r\n") << 1 << QString() << QStringList();
        // In December the term's end is written as -12-31 with no year in front, since none is
        // stored. Its finding makes the status 0.
        QTest::newRow("BaixaResponsavelContaBancaria: December, the term's end missing")
            << "BaixaResponsavelContaBancaria" << kResponsavel << 12 << false
            << QByteArray("1234567|1012|52998224725|2025-01-01|-12-31|01||\r\n") << 0 << "BaixaResponsavelContaBancaria"
            << QStringList{"1|Data final do mandato do Tesoureiro não informada.|" + kEntidade1};
        // Before December this layout writes nothing and logs nothing.
        QTest::newRow("BaixaResponsavelContaBancaria: no rows before December")
            << "BaixaResponsavelContaBancaria" << kResponsavel << 11 << false << QByteArray() << 2 << QString()
            << QStringList();
        // The bank reversals come from PR_MOVIMENTODIARIOBANCOEST; kLinhasEstorno shows which rows
        // survive.
        QTest::newRow("EstornoMovimentoDiarioContaBancaria: the month's reversals")
            << "EstornoMovimentoDiarioContaBancaria" << estornos("PR_MOVIMENTODIARIOBANCOEST") << 3 << false
            << kLinhasEstorno << 1 << QString() << QStringList();
        // The cash reversals give the same bytes from the same rows, loaded into
        // PR_MOVIMENTODIARIOCAIXAEST.
        QTest::newRow("EstornoMovimentoDiarioCaixa: the month's reversals")
            << "EstornoMovimentoDiarioCaixa" << estornos("PR_MOVIMENTODIARIOCAIXAEST") << 3 << false << kLinhasEstorno
            << 1 << QString() << QStringList();
        // Each account gets its latest group-5 balance dated up to 31 March. Account 20 gives
        // 1000.50, because the 1 April row and the group-1 row of 99 are ignored. Investment 30 on
        // ledger 3114, at −300, is written C 300.00 with 02 where the others show 01. Account 40
        // at zero is still written, and 50 belongs to entity 2.
        QTest::newRow("SaldoMensalExtratoBancario: the statements at the month's last day")
            << "SaldoMensalExtratoBancario" << kExtratos << 3 << false
            << QByteArray("1234567|20|01|03|2026|D|0000000001000.50|\r\n"
                          "1234567|30|02|03|2026|C|0000000000300.00|\r\n"
                          "1234567|40|01|03|2026|D|0000000000000.00|\r\n")
            << 1 << QString() << QStringList();
        // Location text of the deposit item, built from its empty CHEQN, DESCRICAO, CONTA, VALOR
        // with a decimal comma (-20,50) and DATAOPERACAO as dd/MM/yyyy.
        const QString item = "MÓDULO CONTAS - CADASTRO DE CONCILIAÇÃO \r (DOCUMENTO Nº: \r NOME: DEPÓSITO\r CONTA: "
                             "1012\r VALOR: -20,50\r DATA: 31/03/2026)";
        // Month-03 items of entity 1234567 in SEQ order. The deposit (SEQ 1, account 1012,
        // SEQ_CONTABANC 77) lacks TIPODOCFINAN and CHEQN, so both fields are empty and two
        // severity-1 findings are logged. The cheque (SEQ 2) is complete. The second finding's
        // location begins with one extra space, exactly as expected.
        QTest::newRow("ConciliacaoBancaria: the month's items, a document missing")
            << "ConciliacaoBancaria" << kConciliacao << 3 << false
            << QByteArray("1234567|1|2026|1012|03|3|2026-03-31|||77|2026|-000000000020.50|DEP\xd3SITO|\r\n"
                          "1234567|2|2026|20|03|1|2026-03-05|1|000123||2026|0000000001500.75|CHEQUE N\xc3O "
                          "COMPENSADO|\r\n")
            << 0 << "Conciliacao"
            << QStringList{"1|Tipo de Documento Financeiro não informado.|" + item,
                           "1|Número de Documento não informado.| " + item};
        // Movements 6 and 7 in code order, each code padded to 9 digits. Court account
        // 1111101010000000000 is split into five digits and then pairs:
        // 1|1|1|1|1|01|01|00|00|00|00|00. TIPOOPER ' 3' becomes 03, and credit comes before debit.
        // Movement 7 carries counterpart entity 4126, its counterpart account split the same way,
        // the year and CONTACREDOR 15. Movement 6, whose counterparts are '0', leaves those fields
        // empty apart from a single 0 after the amounts.
        QTest::newRow("MovimentoDiarioCaixa: the month's cash movements, counterparts when set")
            << "MovimentoDiarioCaixa" << kCaixa << 3 << false
            << QByteArray(
                   "1234567|000000006|2026|1|1|1|1|1|01|01|00|00|00|00|00|2026|1|2026-03-01|01|01|1|||"
                   "0000000000000.00|0000000000099.99|0||||||||||||||\r\n"
                   "1234567|000000007|2026|1|1|1|1|1|01|01|00|00|00|00|00|2026|104|2026-03-05|03|05|REC 12|"
                   "2026-03-04|4126|0000000000010.50|0000000000000.00|4|5|1|1|2|02|01|00|00|00|00|00|2026|15|\r\n")
            << 1 << QString() << QStringList();
        // Month-03 movements of entity 1234567 in code order, padded to 15 digits. 20 has no court
        // account, so its split is zeros. 21's account splits to 1|1|1|1|1|19|01|…, and its '2 '
        // becomes 02. 22 keeps its negative credit. 23, on the ledger-3111 detail 5 with no
        // TIPOOPER, is still written with zeros and 00. February's 19 and entity 7654321's 24 stay
        // out.
        QTest::newRow("MovimentoDiarioContaBancaria: the month's bank movements, an empty account in zeros")
            << "MovimentoDiarioContaBancaria" << kBanco << 3 << false
            << QByteArray("1234567|000000000000020|2026|3|0|0|0|0|0|00|00|00|00|00|00|00|2026|2026-03-01|17|"
                          "0000000000075.25|0000000000000.00|\r\n"
                          "1234567|000000000000021|2026|3|1|1|1|1|1|19|01|00|00|00|00|00|2026|2026-03-02|02|"
                          "0000000000000.00|0000000000500.00|\r\n"
                          "1234567|000000000000022|2026|4|1|1|1|1|1|19|02|00|00|00|00|00|2026|2026-03-20|03|"
                          "-000000000012.50|0000000000000.00|\r\n"
                          "1234567|000000000000023|2026|5|0|0|0|0|0|00|00|00|00|00|00|00|2026|2026-03-20|00|"
                          "0000000000001.00|0000000000000.00|\r\n")
            << 1 << QString() << QStringList();
        // Totals per detail for month 03. Detail 3 has a credit of 75.25 (movement 20) and debits
        // of 500 + (−40) = 460.00, the −40 being March's reversal of February's 40. Detail 4 has
        // the credit of −12.5, written 000000000012.50. Detail 5 (ledger 3111) and entity 7654321
        // are absent.
        QTest::newRow("MovimentoMensalContaBancaria: totals per detail, March's reversal of February included")
            << "MovimentoMensalContaBancaria" << kBanco << 3 << false
            << QByteArray("1234567|3|1|1|1|1|1|19|01|00|00|00|00|00|2026|03|2026|0000000000075.25|0000000000460.00|\r\n"
                          "1234567|4|1|1|1|1|1|19|02|00|00|00|00|00|2026|03|2026|000000000012.50|0000000000000.00|\r\n")
            << 1 << QString() << QStringList();

        // Opening balances per detail of the accounts opened before the year; kSaldosAnteriores
        // shows how 500.50 and 300.00 are reached.
        QTest::newRow("SaldoAnteriorContaBancaria: the opening balances of the accounts opened before the year")
            << "SaldoAnteriorContaBancaria" << kSaldosAnteriores << 1 << true
            << QByteArray("1234567|1|1|1|1|1|1|19|01|00|00|00|00|00|2026|2026|D|0000000000500.50|\r\n"
                          "1234567|2|1|1|1|1|1|19|01|00|00|00|00|00|2026|2026|D|0000000000300.00|\r\n")
            << 1 << QString() << QStringList();
        // Cash per application code: code 1 gives 10.00, and code 104 gives 250.75 − 50 = 200.75.
        // Its row shows 104, not its court code '1.100'.
        QTest::newRow("SaldoAnteriorCaixa: the opening balance of cash per application code")
            << "SaldoAnteriorCaixa" << kSaldosAnteriores << 1 << true
            << QByteArray("1234567|1|1|1|1|1|01|01|00|00|00|00|00|2026|2026|1|D|0000000000010.00|\r\n"
                          "1234567|1|1|1|1|1|01|01|00|00|00|00|00|2026|2026|104|D|0000000000200.75|\r\n")
            << 1 << QString() << QStringList();
        // Rows in movement-code order, each dated by its entry's DTCONCILIA. 19 is February's
        // movement, reversed by reg 950, which points to 800; it keeps its −40 and shows 4 where
        // the others show 3. 21's −500 becomes 500.00. 22's CHEQORD 70 leads through ORDPG 80,
        // PKEMP 90 and FICHA 100 to court account 2188…. 23's 7.25 comes from its movement's
        // −7.25, not from its entry's 99. 24's chain ends on 3319…, so it is dropped, as are 25,
        // 26 and 27.
        QTest::newRow("CompensacaoMovimento: the month's compensated movements, reversals and discounts")
            << "CompensacaoMovimento" << kCompensacoes << 3 << false
            << QByteArray("1234567|19|2026|4|2026-03-16|-000000000040.00|\r\n"
                          "1234567|21|2026|3|2026-03-05|0000000000500.00|\r\n"
                          "1234567|22|2026|3|2026-03-20|0000000000012.50|\r\n"
                          "1234567|23|2026|3|2026-03-25|0000000000007.25|\r\n")
            << 1 << QString() << QStringList();
        // 31 takes type 05 and TED 77 from TRANSFERENCIA, with the destination detail's court
        // account split. 32 comes from the fund through ORDCRE 40 and TRANSFENTIDADE 60: it shows
        // 3333333, CH 9 and 01, the type the UPDATE gives entry 2. 33 pays the fund through
        // CHEQORD 70, and its document is cut to 20 characters. 34 writes revenue 555 and discount
        // 557, but not 556 on 2188. 35 and 36 show creditor 20's 2 and CPF digits, with SEQ_ORDCRO
        // 9 only on 35.
        QTest::newRow("RegularizacaoMovimentoDiarioContaBancaria: the month's transfers and settlements")
            << "RegularizacaoMovimentoDiarioContaBancaria" << kRegularizacoes << 3 << false
            << QByteArray("1234567|000000031|2026|000000000000031|2026|05|TED 77|2026-03-02||1234567|1|1|1|1|1|19|02|"
                          "00|00|00|00|00|2026||||2026-03-02|\r\n"
                          "1234567|000000032|2026|000000000000032|2026|01|CH 9|2026-03-03|3333333||||||||||||||||||"
                          "2026-03-03|\r\n"
                          "1234567|000000033|2026|000000000000033|2026|03|OP 80 - DOCUMENTO 20|2026-03-04|3333333||||||||||||||||||"
                          "2026-03-04|\r\n"
                          "1234567|000000034|2026|000000000000034|2026|10|555|2026-03-05|||||||||||||||||||"
                          "2026-03-05|\r\n"
                          "1234567|000000034|2026|000000000000034|2026|00|DESCONTO|2026-03-05|||||||||||||||||||"
                          "2026-03-05|\r\n"
                          "1234567|000000035|2026|000000000000035|2026|02|000555|2026-03-06||||||||||||||||2|"
                          "52998224725|9|2026-03-06|\r\n"
                          "1234567|000000036|2026|000000000000036|2026|02|DESCON|2026-03-06||||||||||||||||2|"
                          "52998224725||2026-03-06|\r\n")
            << 0 << "RegularizacaoMovimentoDiarioContaBancaria"
            << QStringList{"5|Tipo de Documento Financeiro não informado.|" +
                               regularizacao("557", "DESCONTO", "DOCUMENTO Nº: "),
                           "5|Tipo de Documento Financeiro inexistente na tabela padrão do TCE.|" +
                               regularizacao("557", "", "TIPO DOC. Nº: ")};
    }
    // The generator's opening flag is set from the row before escreve runs the layout for the
    // Tesouraria module. The log file name from the row is passed along.
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(bool, abertura);
        QFETCH(QString, arquivoLog);

        orvtest::CasoDeLayout m;
        m.g->_CkAbertura = abertura;
        m.escreve(QStringLiteral("Tesouraria"), arquivoLog);
    }

    // An account is sent once: the run that writes it marks it when its
    // remittance is made, and the next month's file leaves it out; its
    // details go with it.
    // The chamber's account of the same reduced code ("20") is the chamber's
    // own: the town hall's run leaves it for the chamber's archive.
    void bankAccountIsSentOnce()
    {
        // Adds entity 2's own account '20' (code 11, opened in March) beside entity 1's '20', and
        // gives every agency a city so agency 1520's missing city is no longer there.
        MundoExportacao m(kContas + conta(11, "20", 2, "111110202", "2026-03-02") +
                          "UPDATE AGENCIA SET CODCIDADE = 4125506;");
        m.seleciona("ContaBancariaBACEN");
        m.seleciona("ContaBancariaBACENXFonteReceita");
        m.gera("ContaBancariaBACEN");
        m.gera("ContaBancariaBACENXFonteReceita");
        // Generating marks nothing: only 40, already 'S' in the fixture, is listed before conclui.
        QCOMPARE(m.enviados("DESCON", "CONTA"), QStringLiteral("40"));
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // Concluding marks the two accounts March sent.
        QCOMPARE(m.enviados("DESCON", "CONTA"), QStringLiteral("10.1-2,20,40"));
        // With the entity prefixed, all three marked rows are entity 1's, so entity 2's '20' stays
        // unsent.
        QCOMPARE(m.enviados("DESCON", "EMPRESA || '/' || CONTA"), QStringLiteral("1/10.1-2,1/20,1/40"));

        // April, with the file list emptied so it holds only this run's rows.
        m.mes(4);
        m.g->CdsArquivos.EmptyDataSet();
        m.gera("ContaBancariaBACEN");
        m.gera("ContaBancariaBACENXFonteReceita");
        // Only 30, opened in April, is left, since 10.1-2 and 20 are now marked. Its detail 4,
        // with application code 1, follows it.
        QCOMPARE(m.conteudo("ContaBancariaBACEN.txt"),
                 QByteArray("1234567|30|001|0734|3|25506|PR|CONTA 3|99|2026-04-01|\r\n"));
        QCOMPARE(m.conteudo("ContaBancariaBACENXFonteReceita.txt"), QByteArray("1234567|4|30|1|\r\n"));
    }

    // The details follow the accounts' selection even when the accounts'
    // file is not written.
    void detailsFollowTheAccountsNotTheirBox()
    {
        MundoExportacao m(kContas);
        // The accounts' box is unchecked; the details file still lists the details of the accounts
        // the month would send.
        m.seleciona("ContaBancariaBACEN", false);
        m.seleciona("ContaBancariaBACENXFonteReceita");
        m.gera("ContaBancariaBACEN");
        m.gera("ContaBancariaBACENXFonteReceita");
        QCOMPARE(m.conteudo("ContaBancariaBACENXFonteReceita.txt"), QByteArray("1234567|1|1012|1|\r\n"
                                                                               "1234567|3|20|103|\r\n"));
        QCOMPARE(linhasDoLog("ContaBancaria"), QStringList());  // the scan runs with its file only
    }

    // A scan that finds something flags the file even when it has no rows,
    // and the run has errors.
    void bankAccountScanFlagsAFileWithoutRows()
    {
        // The only account belongs to entity 2, and its code '1A' is not a number. The export for
        // entity 1 therefore has no rows, while the scan still covers every entity.
        MundoExportacao m(kEntidades + conta(1, "1A", 2, "111110201", "2026-03-01"));
        m.seleciona("ContaBancariaBACEN");
        m.gera("ContaBancariaBACEN");
        QCOMPARE(m.conteudo("ContaBancariaBACEN.txt"), QByteArray());
        // The file-list row exists although the file is empty. Its status is 2 and the error flag
        // is set, so conclui ends ComErros.
        QVERIFY(m.linhaArquivo("ContaBancariaBACEN.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
        QVERIFY(m.g->ExisteErro);
        QCOMPARE(m.conclui().situacao, FimExecucao::ComErros);
    }

    // A creditor account gets its number once, before its first file, and
    // is sent once whatever entity the next run is for; an account
    // registered later continues the numbering.
    void creditorAccountIsNumberedAndSentOnce()
    {
        // Creditor 10's account is already numbered 7 and sent; creditor 20's is new.
        MundoExportacao m(kCredores + contaCredor(10, "1", "0734-5", "55.123-0", "'PR'", "4125506", "7", "'S'") +
                          contaCredor(20, "104", "1520", "999", "'PR'", "4125506"));
        m.seleciona("ContaBancariaCredor");
        m.gera("ContaBancariaCredor");
        // The new account is numbered 8, one past the greatest number held.
        QCOMPARE(m.conteudo("ContaBancariaCredor.txt"),
                 QByteArray("1234567|8|104|1520|999|2|52998224725|25506|PR|\r\n"));
        QCOMPARE(m.enviados("DESFOR_BANCO", "BANCO"), QStringLiteral("1"));
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // As with bank accounts, the marked list grows only when conclui runs.
        QCOMPARE(m.enviados("DESFOR_BANCO", "BANCO"), QStringLiteral("1,104"));

        // Registers a third account after the first run. chopped(1) drops the helper's closing
        // semicolon, so a single bare statement is executed.
        DM->Conexao.ExecSQL(contaCredor(10, "237", "12", "777", "'PR'", "4125506").chopped(1));
        // The run now exports entity 7654321. Bank 104's account is not written again; only the
        // new one is, numbered 9.
        m.g->IDPESSOA = "7654321";
        m.g->CdsArquivos.EmptyDataSet();
        m.gera("ContaBancariaCredor");
        QCOMPARE(m.conteudo("ContaBancariaCredor.txt"),
                 QByteArray("7654321|9|237|12|777|3|11444777000161|25506|PR|\r\n"));
        // Numbers ordered by BANCO as text ('1', '104', '237'): each account keeps the number from
        // its first run.
        QCOMPARE(DM->Conexao
                     .selectValue("SELECT LIST(SEQ_ORDCRO, ',') FROM (SELECT SEQ_ORDCRO FROM DESFOR_BANCO "
                                  "ORDER BY BANCO)")
                     .toString(),
                 QStringLiteral("7,8,9"));
    }

    // New creditor accounts continue after the greatest code any creditor
    // account holds, also one whose creditor is gone from the register:
    // no two accounts share a code.
    void creditorAccountNumberingFollowsEveryAccount()
    {
        // Creditor 99 has no DESFOR row, but its account holds 90, so the two unsent accounts must
        // be numbered after it.
        MundoExportacao m(kCredores + contaCredor(10, "1", "0734-5", "55.123-0", "'PR'", "4125506", "7", "'S'") +
                          contaCredor(99, "1", "1", "1", "'PR'", "4125506", "90", "'S'") +
                          contaCredor(20, "104", "1520", "999", "'PR'", "4125506") +
                          contaCredor(10, "237", "12", "777", "'PR'", "4125506"));
        m.seleciona("ContaBancariaCredor");
        m.gera("ContaBancariaCredor");
        // Ordered by CODIF and then BANCO: creditor 10's bank 237 takes 91, creditor 20's 104
        // takes 92, and 90 stays with creditor 99.
        QCOMPARE(DM->Conexao
                     .selectValue("SELECT LIST(SEQ_ORDCRO, ',') FROM (SELECT SEQ_ORDCRO FROM DESFOR_BANCO "
                                  "ORDER BY CODIF, BANCO)")
                     .toString(),
                 QStringLiteral("7,91,92,90"));
    }


    // The opening balances belong to the opening remittance alone: in any
    // other no file is written and the file list has no row for them.
    void openingBalancesOnlyInTheOpeningRemittance()
    {
        MundoExportacao m(kSaldosAnteriores);
        // A monthly run of January, with the opening flag left unset.
        m.mes(1);
        // Each string literal in the list converts into the QString layout.
        for (const QString layout : {"SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa"}) {
            m.seleciona(layout);
            m.gera(layout);
            // There must be neither a file-list row nor a file; conteudo is expected to answer
            // '<missing>'.
            QVERIFY2(!m.linhaArquivo(layout + ".txt"), qPrintable(layout));
            QCOMPARE(m.conteudo(layout + ".txt"), QByteArray("<missing>"));
        }
    }

    // After the bank movements' rows (and the month's totals') the SQL page
    // lists the bank balance statement, not run, for the user to run: it
    // runs and gives each account's balance up to the export month.
    void bankMovementsListTheBalanceStatementAfterTheirRows_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("daily movements") << "MovimentoDiarioContaBancaria";
        QTest::newRow("monthly totals") << "MovimentoMensalContaBancaria";
    }
    void bankMovementsListTheBalanceStatementAfterTheirRows()
    {
        QFETCH(QString, layout);
        MundoExportacao m(kBanco);
        // A text box is set as the generator's SQL page, so the statements listed there can be
        // read back.
        QPlainTextEdit memo;
        m.g->Tela.MEMO = &memo;
        m.seleciona(layout);
        m.gera(layout);
        const QStringList linhas = memo.toPlainText().split('\n');
        // The three entries starting five from the end must be a blank, the balance statement's
        // banner and a blank. The statement itself is second to last.
        QCOMPARE(linhas.mid(linhas.size() - 5, 3),
                 (QStringList{" ", "--############ (***** SALDO ANTERIOR DE CONTA CORRENTE ***** ) ############", " "}));
        // The layout's own banner must come earlier than the balance block.
        QVERIFY(linhas.indexOf("--############ (" + layout + ") ############") < linhas.size() - 5);
        QStringList saldos;
        // The listed statement is run as a derived table ordered by court account. DIF is cast to
        // text so the comparison sees its formatted value.
        for (const auto &r : db::selectAll(DM->Conexao, "SELECT BALCO_TCE, CAST(DIF AS VARCHAR(20)), TIPO FROM (" +
                                                            linhas[linhas.size() - 2] + ") ORDER BY 1")
                                 .rows)
            saldos << r[0].toString() + "=" + r[1].toString() + r[2].toString();
        // Over kBanco up to March, 1111119010000000000 has debits of 500 (March) and 40 (February)
        // and no credits, giving −540.00 D. 1111119020000000000 has the credit of −12.5, giving
        // −12.50 D. Movements 20 and 23, which have no court account, give 75.25 + 1 = 76.25 C.
        // Entity 7654321's movement and the reversal row add nothing.
        QCOMPARE(saldos, (QStringList{"=76.25C", "1111119010000000000=-540.00D", "1111119020000000000=-12.50D"}));
    }

    // The scan of every account and agency register, whatever the entity.
    void bankAccountScanFindsEveryAccountAndAgencyProblem_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("log");
        // Location text the scan logs for an account. Bank 1 and agency 0734-5 are those conta()
        // always sets; conta is the code as logged and recur the RECUR value.
        const auto contaRed = [](const QString &conta, const QString &recur) {
            return "MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE \r (BANCO Nº: 1 AGÊNCIA Nº: 0734-5 CONTA RED. Nº: " +
                   conta + "  DESCRIÇÃO: " + recur + ")";
        };
        // Shared finding text for a reduced code that still holds letters once hyphens and points
        // are removed.
        const QString letra = "Código Reduzido da Conta Bancária possui valor diferente de número.|";
        // 1.0-1 is numeric without its punctuation, and the stateless agency has a city while
        // kEntidades gives the client the state SC, so nothing is logged.
        QTest::newRow("clean registers")
            << kEntidades + conta(1, "1.0-1", 1, "111110201", "2026-01-01") +
                   "INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE) VALUES ('1', 'SEM UF', 4125506);"
            << QStringList();
        // Entity 2's account, closed in 2021, is still scanned. 12-AB is logged as 12AB, and the
        // same finding is expected twice.
        QTest::newRow("a hyphen and two letters in another entity's closed account")
            << kEntidades + conta(1, "12-AB", 2, "111110201", "2020-01-01", "'2021-01-01'")
            << QStringList{"1|" + letra + contaRed("12AB", "CONTA"), "1|" + letra + contaRed("12AB", "CONTA")};
        // '.-' is nothing but punctuation, so it is logged as an uninformed code with an empty
        // number; '12' passes.
        QTest::newRow("a code of points and hyphens alone")
            << kEntidades + conta(1, "12", 1, "111110201", "2026-01-01") + conta(2, ".-", 1, "111110201", "2026-01-01")
            << QStringList{"1|Código Reduzido da Conta Bancária não informado.|" + contaRed("", "CONTA")};
        // Without kEntidades the client row has no state. Agency 1 has a state but no city, which
        // gives one city finding of severity 1. Agency 2 has neither, which gives city and state
        // findings of severity 2.
        QTest::newRow("an agency without city or state, no state in the client row")
            << "INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, UF) VALUES ('1', 'COM UF', 'PR');"
               "INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE) VALUES ('2', 'NADA', NULL);"
            << QStringList{"1|Código do IBGE não informado no cadastro de Agência.|MÓDULO CONTAS - CADASTRO DE CONTA "
                           "CORRENTE - CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 1  DESCRIÇÃO: COM UF)",
                           "2|Código do IBGE não informado no cadastro de Agência.|MÓDULO CONTAS - CADASTRO DE CONTA "
                           "CORRENTE - CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 2  DESCRIÇÃO: NADA)",
                           "2|UF não informado no cadastro de Agência.|MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - "
                           "CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 2  DESCRIÇÃO: NADA)"};
    }
    void bankAccountScanFindsEveryAccountAndAgencyProblem()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        // confereAchados weighs the scan's result and the ContaBancaria log against log; when it
        // returns false the test stops here.
        if (!orvtest::confereAchados(ContaBancaria_MSG(), "ContaBancaria", log))
            return;
        // The scan must not leave the auxiliary dataset CdsAux4 open.
        QVERIFY(!DM->CdsAux4.Active());
    }

    void recordChecksLogEachMissingField_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        // Columns the creditor check reads: creditor, account, city code and state.
        const QStringList credor = {"CODIF", "CONTA", "IBGE", "UF"};
        QTest::newRow("creditor account complete")
            << "ContaBancariaCredor" << credor << QVariantList{"10", "777", "06902", "PR"} << QStringList();
        // A single blank counts as missing, just as an empty value does. Both findings carry
        // severity 1 here, with the city first.
        QTest::newRow("creditor account of blanks")
            << "ContaBancariaCredor" << credor << QVariantList{"10", "777", " ", ""}
            << QStringList{"1|Código do IBGE não informado no cadastro de Conta Bancária do Fornecedor.|" +
                               fornecedor("10", "777"),
                           "1|UF não informado no cadastro de Conta Bancária do Fornecedor.|" +
                               fornecedor("10", "777")};
        // VALOR and DATAOPERACAO are given as text, with a decimal comma and dd/MM/yyyy.
        QTest::newRow("reconciliation item complete")
            << "Conciliacao" << QStringList{"TIPODOCFINAN", "CHEQN", "DESCRICAO", "CONTA", "VALOR", "DATAOPERACAO"}
            << QVariantList{"1", "12", "CHEQUE", "20", "1,5", "01/03/2026"} << QStringList();
        const QStringList responsavel = {"EMPRESA", "DTINI", "CPF"};
        const QString entidade3 = "|MÓDULO Orvandel - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 3)";
        QTest::newRow("treasurer complete")
            << "ResponsavelContaBancaria" << responsavel << QVariantList{"3", "2025", "1"} << QStringList();
        // An empty start and a one-blank CPF each log a finding for entity 3, the start first.
        QTest::newRow("treasurer without start or CPF")
            << "ResponsavelContaBancaria" << responsavel << QVariantList{"3", "", " "}
            << QStringList{"1|Data de início de mandato do Tesoureiro não informada." + entidade3,
                           "1|CPF do Tesoureiro não informado." + entidade3};
        const QStringList baixa = {"EMPRESA", "DTINI", "DTFIM", "CPF"};
        QTest::newRow("term's end complete")
            << "BaixaResponsavelContaBancaria" << baixa << QVariantList{"3", "2025", "2028", "1"} << QStringList();
        // With all three empty, the end, the start and the CPF are logged in that order.
        QTest::newRow("term's end with nothing")
            << "BaixaResponsavelContaBancaria" << baixa << QVariantList{"3", "", "", ""}
            << QStringList{"1|Data final do mandato do Tesoureiro não informada." + entidade3,
                           "1|Data de início de mandato do Tesoureiro não informada." + entidade3,
                           "1|CPF do Tesoureiro não informado." + entidade3};
    }
    void recordChecksLogEachMissingField()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, colunas, linha);
        // The check is chosen by name; any other name falls through to
        // BaixaResponsavelContaBancaria_MSG.
        const bool achou = check == "ContaBancariaCredor"        ? ContaBancariaCredor_MSG(ds)
                           : check == "ResponsavelContaBancaria" ? ResponsavelContaBancaria_MSG(ds)
                           : check == "Conciliacao"              ? Conciliacao_MSG(ds)
                                                                 : BaixaResponsavelContaBancaria_MSG(ds);
        // The check's result and its log are compared with the expected findings under the check's
        // own log name.
        orvtest::confereAchados(achou, check, log);
    }


    // The month's transfers and settlements: the register the movement
    // was entered in names the resolver; a chamber must receive transfers as
    // document type 13.
    void settlementCheckLogsEachRule_data()
    {
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QString>("tipoPessoa");
        QTest::addColumn<QStringList>("log");
        // Location text of a settlement finding: the register name (callers pad it with spaces),
        // entry 81, the document line, then account 20, name PAGTO and 06/03/2026 from the fixed
        // columns.
        const auto resolver = [](const QString &cadastro, const QString &doc) {
            return " MÓDULO CONTAS - CADASTRO DE " + cadastro + "\r (LANÇAMENTO Nº: 81\r " + doc +
                   "\r CONTA: 20\r NOME: PAGTO\r DATA: 06/03/2026)";
        };
        const QString pagamento = " ORDEM DE PAGAMENTO ";
        // Columns are TIPO_OPER, LANC, CHEQN and TIPODOCFINAN. Operation 9 is located in the '
        // ORDEM DE PAGAMENTO ' register.
        QTest::newRow("a complete payment") << QVariantList{"9", "81", "000555", "2"} << "1" << QStringList();
        // Operation 2 is located in the revenue register. An empty type logs both 'not informed',
        // citing the document, and 'not in the standard table', citing the empty type.
        QTest::newRow("a revenue without document type")
            << QVariantList{"2", "81", "000555", ""} << "1"
            << QStringList{"1|Tipo de Documento Financeiro não informado.|" +
                               resolver(" LANÇAMENTO DE RECEITAS ", "DOCUMENTO Nº: 000555"),
                           "1|Tipo de Documento Financeiro inexistente na tabela padrão do TCE.|" +
                               resolver(" LANÇAMENTO DE RECEITAS ", "TIPO DOC. Nº: ")};
        // ' 5 ' with blanks still resolves to the transfer-between-accounts register. A one-blank
        // CHEQN counts as a missing document, while type 5 passes.
        QTest::newRow("a transfer between accounts without document")
            << QVariantList{" 5 ", "81", " ", "5"} << "1"
            << QStringList{"1|Número de Documento não informado.|" +
                           resolver(" TRANSFERÊNCIA ENTRE CONTAS ", "TIPO DOC. Nº: 5")};
        // The type is not trimmed: ' 5' is not found in the table and appears in the location as '
        // 5' after two spaces.
        QTest::newRow("a document type with a blank in front")
            << QVariantList{"9", "81", "000555", " 5"} << "1"
            << QStringList{"1|Tipo de Documento Financeiro inexistente na tabela padrão do TCE.|" +
                           resolver(pagamento, "TIPO DOC. Nº:  5")};
        // tipoPessoa '2' is the chamber in these rows. A received transfer (operation 7) typed 1
        // must be 13, and the location names the transfer register twice.
        QTest::newRow("a transfer received by the chamber as a cheque")
            << QVariantList{"7", "81", "CH 9", "1"} << "2"
            << QStringList{"1|Tipo de Documento Financeiro deve ser 13 - Crédito/Depósito Recebido.| MÓDULO CONTAS - "
                           "TRANSFERÊNCIA/REPASSE  TRANSFERÊNCIA/REPASSE \r (LANÇAMENTO Nº: 81\r DOCUMENTO Nº: CH 9\r "
                           "CONTA: 20\r NOME: PAGTO\r DATA: 06/03/2026)"};
        // The same row for the town hall, tipoPessoa '1', logs nothing.
        QTest::newRow("a transfer received by the town hall as a cheque")
            << QVariantList{"7", "81", "CH 9", "1"} << "1" << QStringList();
        // The chamber passes with type 13.
        QTest::newRow("a transfer received by the chamber as a deposit")
            << QVariantList{"7", "81", "CH 9", "13"} << "2" << QStringList();
    }
    void settlementCheckLogsEachRule()
    {
        QFETCH(QVariantList, linha);
        QFETCH(QString, tipoPessoa);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        // The last three columns are fixed. DTLAN is a QDate, and the location shows it as
        // 06/03/2026.
        umaLinha(ds, {"TIPO_OPER", "LANC", "CHEQN", "TIPODOCFINAN", "CONTA", "NOME", "DTLAN"},
                 linha + QVariantList{"20", "PAGTO", QDate(2026, 3, 6)});
        orvtest::confereAchados(RegularizacaoMovimentoDiarioContaBancaria_MSG(ds, tipoPessoa),
                                "RegularizacaoMovimentoDiarioContaBancaria", log);
    }

    // The demo town hall in January and in the opening remittance, after
    // January's sequence update as the demo maker runs it: every file
    // written, nothing found, the archive made and the accounts marked sent.
    void demoRunIsClean_data()
    {
        QTest::addColumn<bool>("abertura");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QStringList>("linhas");  // "file=its content"
        QTest::addColumn<QString>("enviados");
        // No cash row and no reversal in the demo's January cash book.
        const QStringList mensal = {"ContaBancariaBACEN.txt=1",
                                    "ContaBancariaBACENXFonteReceita.txt=1",
                                    "MovimentoDiarioCaixa.txt=2",
                                    "MovimentoDiarioContaBancaria.txt=1",
                                    "ContaBancariaCredor.txt=1",
                                    "DesativacaoContaBancaria.txt=2",
                                    "ReversaoDesativacaoContaBancaria.txt=2",
                                    "ResponsavelContaBancaria.txt=1",
                                    "BaixaResponsavelContaBancaria.txt=2",
                                    "MovimentoMensalContaBancaria.txt=1",
                                    "EstornoMovimentoDiarioContaBancaria.txt=2",
                                    "SaldoMensalExtratoBancario.txt=1",
                                    "EstornoMovimentoDiarioCaixa.txt=2",
                                    "CompensacaoMovimento.txt=1",
                                    "ConciliacaoBancaria.txt=1",
                                    "RegularizacaoMovimentoDiarioContaBancaria.txt=1"};
        // Each expected entry is a whole single-row file; only these three files are compared byte
        // for byte. Accounts 1, 2, 3 and 5 end up marked.
        QTest::newRow("January") << false << mensal
                                 << QStringList{"ContaBancariaBACEN.txt=4125|2|104|1520|0060012-3|25506|PR|PREFEITURA "
                                                "MUNICIPAL DE SÃO BENTO - FUNDEB|99|2026-01-05|",
                                                "CompensacaoMovimento.txt=4125|1|2026|1|2026-01-12|0000000012500.00|",
                                                "RegularizacaoMovimentoDiarioContaBancaria.txt=4125|000000001|2026|"
                                                "000000000000001|2026|05|TED 1001|2026-01-10||1|1|1|1|1|1|19|01|00|"
                                                "00|00|00|00|2026||||2026-01-10|"}
                                 << "1,2,3,5";
        // The opening run lists the same files, with the two opening-balance layouts inserted in
        // third and fourth place.
        QStringList abertura = mensal;
        abertura.insert(2, "SaldoAnteriorContaBancaria.txt=1");
        abertura.insert(3, "SaldoAnteriorCaixa.txt=1");
        // Here the account file has two rows, joined by CRLF. Account 2 is not marked in this run,
        // which leaves 1, 3 and 5.
        QTest::newRow("opening") << true << abertura
                                 << QStringList{"ContaBancariaBACEN.txt=4125|1|001|0734|12345-6|25506|PR|PREFEITURA "
                                                "MUNICIPAL DE SÃO BENTO - MOVIMENTO GERAL|99|2019-02-01|\r\n"
                                                // cash has no agency: the state of the test world's first
                                                // client row, which has none
                                                "4125|5|000|||00000||PREFEITURA MUNICIPAL DE SÃO BENTO - CAIXA|99|"
                                                "2019-01-02|",
                                                "SaldoAnteriorContaBancaria.txt=4125|1|1|1|1|1|1|19|01|00|00|00|00|00|"
                                                "2026|2026|D|0000000084320.15|",
                                                "SaldoAnteriorCaixa.txt=4125|1|1|1|1|1|01|01|00|00|00|00|00|2026|2026|"
                                                "1|D|0000000001250.00|"}
                                 << "1,3,5";
    }
    void demoRunIsClean()
    {
        QFETCH(bool, abertura);
        QFETCH(QStringList, arquivos);
        QFETCH(QStringList, linhas);
        QFETCH(QString, enviados);
        // The demo database is the three scripts, run in order.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_tesouraria.sql"));
        // January's update of every entity, run before any generation.
        atualizaTodasAsEntidades(1);
        // Selects every layout that the GERA_TESOURARIA module describes.
        const std::vector<LayoutDescrito> &layouts = moduloExportacao("GERA_TESOURARIA").layouts;
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.remessa = abertura ? Remessa::Abertura : Remessa::Mensal;
        p.pasta = m.saida;
        for (const LayoutDescrito &l : layouts)
            p.selecao.emplace_back(l.nome, true);
        // IniciaExecucao must accept the parameters before Executa runs; the single dispatcher
        // then calls GERA_TESOURARIA.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_TESOURARIA(); }};
        m.g->Executa();
        QCOMPARE(linhasDoLog("ContaBancaria"), QStringList());
        QVERIFY(!m.g->ExisteErro);
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        // The archive name may be relative to saida or absolute; either one passes.
        QVERIFY(QFile::exists(m.saida + fim.arquivoZip) || QFile::exists(fim.arquivoZip));
        QVERIFY(QFile::exists(m.dados + "ERROLOG_TES.XML"));

        QStringList escritos;
        // Walks the file list from First to Eof, building 'file=status' in list order. The result
        // must equal arquivos, order included.
        TClientDataSet &l = m.g->CdsArquivos;
        for (l.First(); !l.Eof(); l.Next())
            escritos << l.FieldByName("ARQUIVO")->AsString() + "=" + l.FieldByName("STATUS")->AsString();
        QCOMPARE(escritos, arquivos);
        // Files are read as Latin-1, and each expected single-line file ends in CRLF.
        for (const QString &linha : linhas)
            QCOMPARE(QString::fromLatin1(m.conteudo(linha.section('=', 0, 0))),
                     linha.section('=', 1) + "\r\n");
        QCOMPARE(m.enviados("DESCON", "CONTA"), enviados);
        // The demo's accounts of creditors 101 and 102 are marked.
        QCOMPARE(m.enviados("DESFOR_BANCO", "CODIF"), QStringLiteral("101,102"));
        // Running the account scan again after conclusion must still find nothing.
        QVERIFY(!ContaBancaria_MSG());
    }
};
// ORV_TEST is the macro from TestRegistry.h. The .moc include compiles the meta-object code that
// Q_OBJECT needs for a class declared in a .cpp file.
ORV_TEST(TestTesouraria)
#include "tst_tesouraria.moc"

// The payment and payment reversal steps on a small fixture: the staging
// rows with their codes, movements and settlements, a discount, a reversal
// pointing at its payment, the refusals and a failure halfway.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;
using orvtest::ledger;

namespace {
// The town hall (4125) and the chamber (4999); a bank and a cash account
// detail; an ordinary revenue line and a deposit line for discounts.
// Commitments 1 and 2 of the town hall are paid in March, 3 is the
// chamber's, 4 cancels commitment 2. Instalment 1.2 reverses 1.1.
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CPF_CONT) VALUES (1, 'PREFEITURA', '1', '4125', "
    "'123.456.789-01');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CPF_CONT) VALUES (2, 'CAMARA', '2', '4999', '9');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', NULL, 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (20, 2, 'N', NULL, 'N');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('1', 1, '1111201');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('2', 1, '3111101');"
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (50, 1, 'S', '4111101');"
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (51, 1, 'S', '2188101');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM) VALUES (1, 5, 10, 'OR');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM) VALUES (2, 3, 10, 'OR');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM) VALUES (3, 7, 20, 'OR');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, PKEMPA) VALUES (4, 8, 10, 'DA', 2);"
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1);"
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (1, 2, 1);"
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (2, 1, 1);"
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (3, 1, 1);"
    "INSERT INTO DESSUB (PKEMP, NUMSUB) VALUES (4, 1);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL) VALUES (1, 1, '2025-12-02', 100, 11);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, LIQSEQ_ORDCRONOL) VALUES (2, 1, '2026-03-02', 57, 12);"
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 2, 50, 'S', -10);"
    // The payment order's cheque and its discount cheque, through the cash book.
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (100, 9, '1', '000123');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (101, 9, '1', 'DESCON');"
    "INSERT INTO ORDCAI (REG, CHEQORD) VALUES (1, 101);");

// The bank and cash movements of March: commitment 1's payment and its
// discount on the bank, commitment 2's on cash.
const QString kMovimentos = QStringLiteral(
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, TIPOOPER, DESCONTO, CONSIGNA, PKEMP, NUMSUB) "
    "VALUES (4125, '03', 2026, 21, '3', 'N', 'N', 1, 1);"
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, TIPOOPER, DESCONTO, CONSIGNA, PKEMP, NUMSUB) "
    "VALUES (4125, '03', 2026, 22, '3', 'S', 'N', 1, 1);"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, TIPOOPER, DESCONTO, PKEMP, NUMSUB) "
    "VALUES (4125, '03', 2026, 31, '3', 'N', 2, 1);");

QString rateio(int id, int pkemp, int numsub, int nempg, const QString &data, const QString &valor, int conta,
               const QString &cheqn, int empresa = 1, const QString &ficharec = "NULL")
{
    return QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, NEMPG, DTLAN, VALOR, CONTA, CONTAD, CHEQN, "
                          "CHEQORDR, FICHAREC, EMPRESA) VALUES (%1, %2, %3, %4, '%5', %6, %7, 1, '%8', 100, %9, %10);")
        .arg(id)
        .arg(pkemp)
        .arg(numsub)
        .arg(nempg)
        .arg(data, valor)
        .arg(conta)
        .arg(cheqn, ficharec)
        .arg(empresa);
}

// The month's distribution: payments, a discount, a discount into a
// deposit line, rows of another entity and month; then the reversals.
const QString kPagamentos =
    rateio(1, 1, 1, 5, "2026-03-10", "90", 1, "000123") + rateio(2, 1, 1, 5, "2026-03-10", "10", 1, "DESCON", 1, "50") +
    rateio(3, 1, 1, 5, "2026-03-10", "5", 1, "DESCON", 1, "51") + rateio(4, 2, 1, 3, "2026-03-10", "50", 2, "X") +
    rateio(5, 3, 1, 7, "2026-03-10", "9", 1, "X", 2) +   // the chamber's
    rateio(6, 2, 1, 3, "2026-04-02", "9", 1, "X") +      // April
    rateio(7, 2, 1, 3, "2026-03-05", "7", 1, "X");       // no bank movement of its own
const QString kEstornos = rateio(8, 1, 2, 5, "2026-03-20", "-90", 1, "000123") +
                          rateio(9, 1, 2, 5, "2026-03-20", "-10", 1, "DESCONTO", 1, "50") +
                          rateio(10, 4, 1, 8, "2026-03-25", "-57", 2, "X");

const QString kPagamentosCols =
    "SELECT CODIGO, IDRATEIO, MES, TIPOOPER, SEQLIQ, ANOLIQ, SEQ_CAIXABANCO, FICHADESCO, CAST(VALOR AS VARCHAR(20)), DOCRESP, IDPESSOA "
    "FROM PR_PAGAMENTOS ORDER BY MES, CODIGO";
const QString kEstornosCols =
    "SELECT CODIGO, IDRATEIO, CODPAG, IDRATEIO_PAG, TIPOOPER, CAST(VALOR AS VARCHAR(20)), NUMSUBA, MES FROM PR_PAGAMENTOS_EST "
    "ORDER BY MES, CODIGO";

// Written in March: payments 5..9 after February's 4, the reversals from 1.
const QString kPagosMarco =
    "4=77=02=2=0=2026=0=0=1.00=-=4125 "
    "5=7=03=2=12=2026=0=0=7.00=12345678901=4125 "
    "6=4=03=1=12=2026=31=0=50.00=12345678901=4125 "
    "7=1=03=2=11=2025=21=0=90.00=12345678901=4125 "
    "8=2=03=2=11=2025=22=50=10.00=12345678901=4125 "
    "9=3=03=3=11=2025=0=51=5.00=12345678901=4125";
const QString kEstornadosMarco = "1=8=7=1=2=90.00=1=03 2=9=8=1=2=10.00=1=03 3=10=6=4=1=57.00=2=03 4=10=5=7=1=57.00=2=03";

// What the month held before: a February payment, a stale March one.
const QString kAntes = ledger("02", "PAGAMENTO", 4) +
                       "INSERT INTO PR_PAGAMENTOS (IDPESSOA, MES, ANO, CODIGO, IDRATEIO, TIPOOPER, SEQLIQ, ANOLIQ, "
                       "SEQ_CAIXABANCO, FICHADESCO, VALOR) VALUES (4125, '02', 2026, 4, 77, '2', 0, 2026, 0, 0, 1);"
                       "INSERT INTO PR_PAGAMENTOS (IDPESSOA, MES, ANO, CODIGO, IDRATEIO, TIPOOPER, VALOR) "
                       "VALUES (4125, '03', 2026, 99, 99, '2', 1);"
                       "INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, MES, ANO, CODIGO, CODPAG) VALUES (4125, '03', 2026, 50, 99);";
const QString kPagosAntes = "4=77=02=2=0=2026=0=0=1.00=-=4125 99=99=03=2=-=-=-=-=1.00=-=4125";

struct Mundo : orvtest::MundoAtualiza {
    explicit Mundo(const QString &fixture) : MundoAtualiza(kBase + fixture) {}
    QString pagos() { return codigos(kPagamentosCols); }
    QString estornados() { return codigos(kEstornosCols); }
};
}  // namespace

class TestPagamentos : public QObject {
    Q_OBJECT
private slots:
    // The month's payments in date, commitment number and instalment order
    // after February's codes, each with its movement, settlement and
    // discount line; the reversals point at the payment they reverse (a
    // cancelled commitment at each payment of its paid instalment). A
    // second run writes the same rows.
    void paymentsAndReversalsOfTheMonth()
    {
        Mundo m(kAntes + kMovimentos + kPagamentos + kEstornos);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa({"CkPagamentos", "CkPagamentosAN"}, 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.pagos(), kPagosMarco);
            QCOMPARE(m.estornados(), kEstornadosMarco);
            QCOMPARE(m.razao("PAGAMENTO"), QStringLiteral("02=4 03=9"));
            QCOMPARE(m.razao("ESTORNOPAGAMENTO"), QStringLiteral("03=4"));
        }
        const QString log = m.memo.toPlainText();
        QVERIFY(log.contains("--***** (Pagamento) ****"));
        QVERIFY(log.contains("-- Salva na tabela PR_PAGAMENTOS\n"));
        QVERIFY(log.contains("-- Salva na tabela PR_PAGAMENTOS_EST\n"));
        QCOMPARE(m.codigos("SELECT FIRST 1 ANO_CAIXABANCO || TIPODOCRESP || IDPESSOALIQ || PKEMP || NUMSUB || CHEQORDR "
                           "FROM PR_PAGAMENTOS WHERE IDRATEIO = 1"),
                 QStringLiteral("20262412511100"));
    }

    // A step that cannot run this month is refused before anything is
    // deleted: its warning (the rows lacking a counterpart by key), the
    // month keeps its rows, the run goes on with the next step and ends
    // with the error message.
    void refusedStepKeepsTheMonth_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("pagos");
        QTest::addColumn<QString>("estornados");
        QTest::addColumn<QString>("razao");
        const QStringList ambos{"CkPagamentos", "CkPagamentosAN"};
        QTest::newRow("no bank movement of the month")
            << kPagamentos << QStringList{"CkPagamentos"}
            << "Aviso: Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."
            << kPagosAntes << "50=-=99=-=-=-=-=03" << "02=4";
        QTest::newRow("a settlement of the month without its code")
            << kMovimentos + kPagamentos + "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = NULL WHERE PKEMP = 2;"
            << QStringList{"CkPagamentos"} << "Aviso: Execute a atualização de sequência de Liquidação para o mês."
            << kPagosAntes << "50=-=99=-=-=-=-=03" << "02=4";
        // The reversal step then runs on the month's old payments.
        QTest::newRow("payment without its instalment; the reversals still run")
            << kMovimentos + rateio(11, 2, 9, 3, "2026-03-11", "1", 1, "X") << ambos
            << "Aviso: Pagamentos: atualização não realizada para o mês 03; o mês mantém os registros que tinha.\n"
               "pagamento sem a parcela do empenho (DESSUB): RATEIO_PAGAMENTO ID 11"
            << kPagosAntes << "" << "02=4";
        QTest::newRow("reversal whose payment is not found")
            << kMovimentos + kPagamentos + rateio(12, 1, 3, 5, "2026-03-12", "-1", 1, "X") +
                   "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (1, 3, 4);"
            << ambos
            << "Aviso: Estorno de Pagamentos: atualização não realizada para o mês 03; o mês mantém os registros que "
               "tinha.\nestorno sem o pagamento estornado (PR_PAGAMENTOS): RATEIO_PAGAMENTO ID 12"
            << kPagosMarco << "50=-=99=-=-=-=-=03" << "02=4 03=9";
        QTest::newRow("discount without its cheque in the cash book")
            << kMovimentos + kPagamentos + "DELETE FROM ORDCAI;" << QStringList{"CkPagamentos"}
            << "Aviso: Pagamentos: atualização não realizada para o mês 03; o mês mantém os registros que tinha.\n"
               "desconto sem cheque de desconto da ordem de pagamento no movimento de caixa (CHEQORD, ORDCAI): "
               "RATEIO_PAGAMENTO ID 2"
            << kPagosAntes << "50=-=99=-=-=-=-=03" << "02=4";
        // Only the chosen entity's payments let the reversals in.
        QTest::newRow("reversals with payments of another entity only")
            << "DELETE FROM PR_PAGAMENTOS;"
               "INSERT INTO PR_PAGAMENTOS (IDPESSOA, MES, ANO, CODIGO) VALUES (4999, '03', 2026, 1);" + kEstornos
            << QStringList{"CkPagamentosAN"} << "Aviso: Execute a atualização de sequência de Pagamentos para o mês."
            << "1=-=03=-=-=-=-=-=-=-=4999" << "50=-=99=-=-=-=-=03" << "02=4";
    }
    void refusedStepKeepsTheMonth()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, opcoes);
        QFETCH(QString, aviso);
        QFETCH(QString, pagos);
        QFETCH(QString, estornados);
        QFETCH(QString, razao);
        Mundo m(kAntes + fixture);
        QCOMPARE(m.executa(opcoes, 3), (QStringList{aviso, kErroAtualiza}));
        QCOMPARE(m.pagos(), pagos);
        QCOMPARE(m.estornados(), estornados);
        QCOMPARE(m.razao("PAGAMENTO"), razao);
        QCOMPARE(m.comandos.last(), QStringLiteral("DESTRUIR"));
    }

    // A month whose cash book has no bank row: the bank movement step of the
    // same run has just rebuilt it, empty, so the steps that copy its codes
    // run instead of asking for it (as "Todos" does for an entity without
    // bank movements).
    void stepsAfterTheSameRunsEmptyBankMovementRun()
    {
        Mundo m(kAntes);
        const QStringList seguintes{"CkPagamentos",   "CkPagamentosAN",  "CkMovReal",    "CkDepRestitu",
                                    "CkTransfRepasse", "CkIngAtuDivida", "CkBaixaDivida"};
        QCOMPARE(m.executa(QStringList{"CkDiario_Banco"} + seguintes, 4), QStringList{kSucessoAtualiza});
        // Without it in the run, the first of them still asks for it.
        const QStringList sem = m.executa(seguintes, 4);
        QCOMPARE(sem.mid(0, 2),
                 (QStringList{"Aviso: Execute a atualização de sequência de Movimento Diário de Conta Bancária para "
                              "o mês.",
                              "Aviso: Execute a atualização de sequência de Pagamentos para o mês."}));
        QCOMPARE(sem.last(), kErroAtualiza);
    }

    // A row the database refuses halfway: the step is undone whole, the
    // month keeps its old rows, and the run ends with the database's error.
    void failureHalfwayKeepsTheMonth()
    {
        Mundo m(kAntes + kMovimentos + kPagamentos);
        DM->Conexao.ExecSQL("CREATE EXCEPTION E_RECUSA 'Pagamento recusado'");
        DM->Conexao.ExecSQL("CREATE TRIGGER TG_RECUSA FOR PR_PAGAMENTOS BEFORE INSERT AS BEGIN "
                            "IF (NEW.IDRATEIO = 1) THEN EXCEPTION E_RECUSA; END");
        DM->Conexao.Close();
        const QStringList textos = m.executa({"CkPagamentos", "CkPagamentosAN"}, 3);
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains("Pagamento recusado"), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErroAtualiza);
        QCOMPARE(m.pagos(), kPagosAntes);
        QCOMPARE(m.razao("PAGAMENTO"), QStringLiteral("02=4"));
        QVERIFY(!DM->Conexao.InTransaction());
    }
};

ORV_TEST(TestPagamentos)
#include "tst_pagamentos.moc"

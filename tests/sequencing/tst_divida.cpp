// The funded debt steps on a small fixture: ingress and write-off rows with
// their operation types and the movement that paid them, the reversals
// pointing at the row they reverse, the refusals.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;

namespace {
// Builds one INSERT into DIVIDA_PARCELA_MOV. `resto` is spliced in raw as the last four values
// (DESCR, PKEMP, NUMSUB, PKDIVMOV_ORIG), so a caller must quote text itself, as in "'AMORTIZACAO',
// 1, 1, NULL". The default leaves all four NULL.
QString mov(int pk, int parcela, const QString &tipo, const QString &data, const QString &valor,
            const QString &resto = "NULL, NULL, NULL, NULL")
{
    // The multi-argument arg() fills %3 to %6 in a single pass. A '%' sign inside `resto` is
    // therefore never read as a further placeholder.
    return QStringLiteral("INSERT INTO DIVIDA_PARCELA_MOV (PKDIVMOV, PKDIVPARC, TIPO_LAN, DTLAN, VALOR, DESCR, PKEMP, "
                          "NUMSUB, PKDIVMOV_ORIG) VALUES (%1, %2, '%3', '%4', %5, %6);")
        .arg(pk)
        .arg(parcela)
        .arg(tipo, data, valor, resto);
}

// The town hall's contract 12/2020 (instalments 10 and 11) and the
// chamber's; commitment 1.1 paid by cheque from the bank, 2.1 from cash.
const QString kBase =
    QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');"
        "INSERT INTO DIVIDA (PKDIV, NDIV, ANODIV, BALCO_PER, EMPRESA) VALUES (1, 12, 2020, '2221101', 1);"
        "INSERT INTO DIVIDA (PKDIV, NDIV, ANODIV, BALCO_PER, EMPRESA) VALUES (2, 13, 2021, '2221102', 2);"
        "INSERT INTO DIVIDA_PARCELA (PKDIVPARC, PKDIV) VALUES (10, 1);"
        "INSERT INTO DIVIDA_PARCELA (PKDIVPARC, PKDIV) VALUES (11, 1);"
        "INSERT INTO DIVIDA_PARCELA (PKDIVPARC, PKDIV) VALUES (20, 2);"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('10', 1, '1111201');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('20', 1, '3111101');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, CONTAD, CHEQORDR, EMPRESA, VALOR) "
        "VALUES (1, 1, 1, 10, 1, 70, 1, 50);"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, CONTAD, CHEQORDR, EMPRESA, VALOR) "
        "VALUES (2, 2, 1, 20, 1, 73, 1, 30);"
        "INSERT INTO ORDCAI (REG, CHEQORD) VALUES (5, 70);"
        "INSERT INTO ORDCAI (REG, CHEQORD) VALUES (9, 73);"
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 8, 5);"
        "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 2, 9);"
        "INSERT INTO PR_INGRESSOATUALIZACAODIVIDA (IDPESSOA, MES, ANO, CODIGO) VALUES (4125, '03', 2026, 77);") +
    mov(100, 10, "4", "2026-03-10", "50", "'AMORTIZACAO', 1, 1, NULL") +
    mov(101, 11, "4", "2026-03-12", "30", "'AMORTIZACAO', 2, 1, NULL") + mov(102, 10, "1", "2026-03-05", "1000") +
    mov(103, 10, "1", "2026-03-05", "200") +   // same contract and date: a row of its own
    mov(104, 10, "10", "2026-03-06", "7", "NULL, 1, 1, NULL") + mov(105, 10, "3", "2026-03-07", "9", "NULL, 1, 1, NULL") +
    mov(106, 20, "1", "2026-03-05", "1") +     // the chamber's
    mov(107, 10, "1", "2026-04-01", "1") +     // April
    // Reversals of an ingress, of a write-off, and of a payment both are.
    mov(108, 10, "17", "2026-03-20", "200", "'ESTORNO', NULL, NULL, 103") +
    mov(109, 10, "18", "2026-03-21", "9", "'CANCELADA', NULL, NULL, 105") +
    mov(110, 10, "19", "2026-03-22", "50", "'ESTORNO TOTAL', NULL, NULL, 100");

// All four debt steps run together. The reversal steps find the ingress and write-off rows written
// by the first and third options of the same run.
const QStringList kOpcoes{"CkIngAtuDivida", "CkEstIngAtuDivida", "CkBaixaDivida", "CkBaixaDividaEst"};
// VALOR is cast to text so amounts compare as strings like "1000.00". The trailing columns show
// the account, the years and the month copied onto each row.
const QString kIngressos =
    "SELECT CODIGO, SEQUENCIA, CODDIVFUND, ANODIVFUND, DTLAN, TIPOOPER, SEQ_BANCOCAIXA, ORDCAIREG, PARCREC, "
    "CAST(VALOR AS VARCHAR(20)), BALCO, ANO_BALCO, ANO_BANCOCAIXA, MES FROM PR_INGRESSOATUALIZACAODIVIDA ORDER BY CODIGO";
// The write-off counterpart of kIngressos. QTDEPARCS, EVENTO, IDRATEIO and ANOBALCO come out as 1,
// empty, 0 and 2026 for every row of this fixture.
const QString kBaixas = "SELECT CODIGO, SEQUENCIA, CODDIVIDA, ANODIVIDA, TIPOOPER, SEQ_CAIXABANCO, QTDEPARCS, "
                        "CAST(VALOR AS VARCHAR(20)), EVENTO, IDRATEIO, ANOBALCO FROM PR_BAIXADIVIDA ORDER BY CODIGO";
// %1 is the column that points at the reversed row's CODIGO, and %2 is the reversal table. This
// one text serves both the ingress reversals and the write-off reversals.
const QString kEstornos = "SELECT CODIGO, %1, DTLAN, CAST(VALOR AS VARCHAR(20)), MOTIVO FROM %2 ORDER BY CODIGO";
}  // namespace

class TestDivida : public QObject {
    Q_OBJECT
private slots:
    // Ingress and write-off rows in date order with the operation type of
    // their kind and the bank or cash movement of a payment; each reversal
    // in the step of the kind it reverses. A second run writes the same.
    void debtMovementsOfTheMonth()
    {
        // Loops twice so that the second run must rewrite exactly the same codes and rows. The
        // ingress row with CODIGO 77 from kBase does not survive the first run.
        orvtest::MundoAtualiza m(kBase);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa(kOpcoes, 3), QStringList{kSucessoAtualiza});
            // Rows are sorted by date and renumbered from 1. 102 and 103 share a date but stay two
            // rows, and type 1 gives operation type 8. Row 100 is paid via rateio 1, cheque 70,
            // ORDCAI 5 and the bank movement with code 8, giving operation type 2. Row 101 is paid
            // via cheque 73 and ORDCAI 9 from cash movement 2, giving operation type 1. 106 (the
            // chamber's), 107 (April) and 105 (type 3) are left out.
            QCOMPARE(m.codigos(kIngressos), QStringLiteral("1=102=12=2020=2026-03-05=8=0=0=1=1000.00=2221101=2026=2026=03 "
                                                           "2=103=12=2020=2026-03-05=8=0=0=1=200.00=2221101=2026=2026=03 "
                                                           "3=104=12=2020=2026-03-06=3=0=5=1=7.00=2221101=2026=2026=03 "
                                                           "4=100=12=2020=2026-03-10=2=8=5=1=50.00=2221101=2026=2026=03 "
                                                           "5=101=12=2020=2026-03-12=1=2=9=1=30.00=2221101=2026=2026=03"));
            // Amounts are negated. 104 and 100 appear here as well as among the ingresses. 105
            // (type 3) gets operation type 5 with no movement, so the result is 4 rows.
            QCOMPARE(m.codigos(kBaixas), QStringLiteral("1=104=12=2020=2=8=1=-7.00==0=2026 "
                                                        "2=105=12=2020=5=0=1=-9.00==0=2026 "
                                                        "3=100=12=2020=2=8=1=-50.00==0=2026 "
                                                        "4=101=12=2020=1=2=1=-30.00==0=2026"));
            // 108 reverses 103, which became ingress code 2, and 110 reverses 100, which became
            // code 4. The value is negated and MOTIVO takes the DESCR text.
            QCOMPARE(m.codigos(kEstornos.arg("CODINGRESSO", "PR_INGRESSODIVIDA_ESTORNO")),
                     QStringLiteral("1=2=2026-03-20=-200.00=ESTORNO 2=4=2026-03-22=-50.00=ESTORNO TOTAL"));
            // 109 reverses 105, which became write-off code 2. 110 also reverses 100 as write-off
            // code 3, since that payment is both an ingress and a write-off.
            QCOMPARE(m.codigos(kEstornos.arg("CODBAIXA", "PR_ESTORNOBAIXADIVIDA")),
                     QStringLiteral("1=2=2026-03-21=-9.00=CANCELADA 2=3=2026-03-22=-50.00=ESTORNO TOTAL"));
            // The ledger row of March holds the greatest code the step wrote: 5 ingresses and 4
            // write-offs.
            QCOMPARE(m.razao("INGRESSOATUALIZACAODIVIDA"), QStringLiteral("03=5"));
            QCOMPARE(m.razao("BAIXADIVIDA"), QStringLiteral("03=4"));
        }
    }

    // A step that cannot run is refused by key before its delete; the run
    // goes on with the next step.
    void refusedDebtStepKeepsTheMonth_data()
    {
        // `fixture` is SQL appended to kBase, `opcoes` are the steps run, and `avisos` are the
        // exact dialog texts in order.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("avisos");
        const QString semBanco = "Aviso: Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês.";
        // Without the month's bank movement, each of the two steps refuses with the same warning,
        // and the run closes with the error text.
        QTest::newRow("no bank movement of the month")
            << "DELETE FROM PR_MOVIMENTODIARIOBANCO;" << QStringList{"CkIngAtuDivida", "CkBaixaDivida"}
            << QStringList{semBanco, semBanco, kErroAtualiza};
        // Type 11 has no court operation type, so the message names the movement by its PKDIVMOV
        // and the ingress step writes nothing.
        QTest::newRow("an ingress kind without a court operation type")
            << mov(111, 10, "11", "2026-03-08", "3") << QStringList{"CkIngAtuDivida"}
            << QStringList{"Aviso: Ingresso e Atualização da Dívida Fundada: atualização não realizada para o mês 03; o "
                           "mês mantém os registros que tinha.\nmovimento sem tipo de operação para o Tribunal (tipos "
                           "2, 11 e 12): PKDIVMOV 111",
                           kErroAtualiza};
        // Because the ingress step is not run, the table holds only code 77. Not just 112
        // (pointing at 999) but also 108 and 110 find no ingress, so all three are listed.
        QTest::newRow("a reversal whose ingress is missing")
            << mov(112, 10, "17", "2026-03-23", "1", "'X', NULL, NULL, 999") << QStringList{"CkEstIngAtuDivida"}
            << QStringList{"Aviso: Estorno de Ingresso e de Atualização da Dívida Fundada: atualização não realizada "
                           "para o mês 03; o mês mantém os registros que tinha.\nestorno sem o ingresso estornado "
                           "(PR_INGRESSOATUALIZACAODIVIDA): PKDIVMOV 108, PKDIVMOV 110, PKDIVMOV 112",
                           kErroAtualiza};
    }
    void refusedDebtStepKeepsTheMonth()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, avisos);
        orvtest::MundoAtualiza m(kBase + fixture);
        QCOMPARE(m.executa(opcoes, 3), avisos);
        // The pre-existing ingress row 77 is still the only one: refusal happens before the step
        // deletes the month.
        QCOMPARE(m.codigos("SELECT CODIGO FROM PR_INGRESSOATUALIZACAODIVIDA"), QStringLiteral("77"));
        // No write-off step ran or none was kept, so the table stays empty.
        QCOMPARE(m.codigos("SELECT COUNT(*) FROM PR_BAIXADIVIDA"), QStringLiteral("0"));
    }
};

ORV_TEST(TestDivida)
#include "tst_divida.moc"

// The daily bank and cash movement steps and their reversals on a small
// cash book: the rows each branch takes with their operation types,
// amounts and links, the reversals pointing at the movement they reverse,
// a reversal without its movement refused, a re-run.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;
using orvtest::ledger;

namespace {
// Builds one ORDCAI cash-book INSERT. origem is 'COLUMN=value', naming the link column and its
// value, and the caller passes cheqn and nome already quoted. For example, livro(3, "10",
// "2026-03-05", "30", "0", "ORDCRE=50") writes REG 3 on account '10', CONTAD 1, debit 30, credit
// 0, name 'X', CHEQN NULL and ORDCRE 50.
QString livro(int reg, const QString &conta, const QString &data, const QString &debito, const QString &credito,
              const QString &origem, const QString &cheqn = "NULL", const QString &nome = "'X'")
{
    // After arg(reg) fills %1, the multi-argument arg fills the remaining markers lowest first. So
    // conta goes to %2 and so on up to cheqn at %9, with the link value at %6 and its column name
    // at %7.
    return QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, CHEQN, %7) "
                          "VALUES (%1, '%2', 1, '%3', %4, %5, %8, %9, %6);")
        .arg(reg)
        .arg(conta, data, debito, credito, origem.section('=', 1), origem.section('=', 0, 0), nome, cheqn);
}

// The town hall (4125) with a bank account 10 and a cash account 20, the
// chamber (4999) with account 30. Commitment 1 (ordinary line), 2 (processed
// payables, 3211) and 3 (a consignation, 2188) are paid in March.
const QString kBase =
    QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');"
        "INSERT INTO DESCON (CONTA, EMPRESA, VINCODIGO, BALCO_TCE) VALUES ('10', 1, 110, '1111119');"
        "INSERT INTO DESCON (CONTA, EMPRESA, VINCODIGO, BALCO_TCE) VALUES ('20', 1, 120, '1111101');"
        "INSERT INTO DESCON (CONTA, EMPRESA, VINCODIGO, BALCO_TCE) VALUES ('30', 2, 130, '1111119');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('10', 1, '1111201', '111112001');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('20', 1, '3111101', '111110101');"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV, BALCO_TCE) VALUES ('30', 1, '1111202', '111112002');"
        "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('1135101', 'F');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (60, 1, 'N', '4111101');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (61, 1, 'S', '1135101');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (62, 1, 'S', '2188101');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE) VALUES (10, 1, 'N', NULL, '331');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE) VALUES (11, 1, 'S', '3211101', '2131');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE) VALUES (12, 1, 'S', '2188', '2188101');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, PRODU) VALUES (1, 1, 10, 500, 'MATERIAL DE CONSUMO');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, PRODU) VALUES (2, 2, 11, 'RESTOS');"
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, PRODU) VALUES (3, 3, 12, 'CONSIGNACAO');"
        "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO) VALUES (500, '001', '1', '9', 44);"
        // A transfer from cash to the bank, in two cash-book rows.
        "INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, CHEQN, TIPODOCFINAN) "
        "VALUES (1, '20', 1, '10', 1, 'T1', '3');"
        // Receipts: an ordinary revenue, a financial asset, a discount's
        // reversal of instalment 1.3.
        "INSERT INTO ORDCRE (ORDCRE, VALOR) VALUES (50, 30);"
        "INSERT INTO ORDCRE (ORDCRE, VALOR) VALUES (51, 5);"
        "INSERT INTO ORDCRE (ORDCRE, VALOR) VALUES (52, -10);"
        "INSERT INTO RECEIT (ORDCRE, FICHA, NLANC, VAREC) VALUES (50, 60, 7, 30);"
        "INSERT INTO RECEIT (ORDCRE, FICHA, NLANC, VAREC) VALUES (51, 61, 8, 5);"
        "INSERT INTO RECEIT (ORDCRE, FICHA, NLANC, VAREC, PKEMP, NUMSUB) VALUES (52, 60, 9, -10, 1, 3);"
        // Payments: a cheque for two instalments, a consignation, the
        // discounts of the same order, a cash payment; the reversals.
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN) VALUES (70, 9, '1', 80, '000777');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN) VALUES (71, 10, '1', 12, '000778');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN) VALUES (72, 9, '1', 15, 'DESCON');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN, TIPODOCFINAN, DESFOR_BANCO, DESFOR_AGENCIA, DESFOR_CONTA) "
        "VALUES (73, 11, '1', 20, 'CHEQUE 73 - DOCUMENTO 2026/073', '1', '001', '1', '9');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN) VALUES (74, 12, '1', -80, '000777');"
        "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR, CHEQN) VALUES (75, 13, '1', -20, 'CH73');"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (9, 1, 1);"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (9, 2, 1);"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (10, 3, 1);"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (11, 1, 2);"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (12, 1, 3);"
        "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (13, 1, 4);"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, PRODU) VALUES (1, 3, 1, 'ESTORNO PARCIAL');"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (1, 4, 2);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 1, 60, 'S', 10);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 1, 62, 'S', 4);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (2, 1, 60, 'S', -3);"
        "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 3, 60, 'S', -10);") +
    livro(1, "20", "2026-03-02", "0", "100", "NTRANSF=1") + livro(2, "10", "2026-03-02", "100", "0", "NTRANSF=1") +
    livro(3, "10", "2026-03-05", "30", "0", "ORDCRE=50") + livro(4, "10", "2026-03-06", "0", "-5", "ORDCRE=51") +
    livro(5, "10", "2026-03-10", "80", "0", "CHEQORD=70", "'000777'") +
    livro(6, "10", "2026-03-11", "12", "0", "CHEQORD=71", "'000778'") +
    livro(7, "10", "2026-03-12", "15", "0", "CHEQORD=72", "'DESCON'") +
    livro(8, "10", "2026-03-13", "1", "0", "ORDCRE=50", "NULL", "'Saldo de Balanco'") +   // never a bank row
    livro(9, "20", "2026-03-14", "20", "0", "CHEQORD=73", "NULL", "'SALDO DE BALANCO'") +  // a cash row all the same
    livro(10, "30", "2026-03-15", "1", "0", "ORDCRE=50") +                                 // the chamber's
    livro(11, "10", "2026-04-01", "1", "0", "ORDCRE=50") +                                 // April
    livro(12, "10", "2026-03-20", "-80", "0", "CHEQORD=74", "'000777'") +
    livro(13, "10", "2026-03-21", "0", "-10", "ORDCRE=52") + livro(14, "20", "2026-03-22", "-20", "0", "CHEQORD=75");

// The four daily steps, split on spaces before executa.
const QString kOpcoes = "CkDiario_Caixa CkDiario_Banco CkDiario_BancoEst CkDiario_CaixaEst";

// Bank movements of every month, ordered by month then code, with amounts read as text such as
// 100.00.
const QString kBanco =
    "SELECT CODIGO, ORDCAIREG, TIPOOPER, PKEMP, NUMSUB, CONSIGNA, DESCONTO, CAST(DEBIT AS VARCHAR(20)), "
    "CAST(CREDI AS VARCHAR(20)), CONTA, CONTAD, BALCO_TCE, ANOAPLIC, MES FROM PR_MOVIMENTODIARIOBANCO "
    "ORDER BY MES, CODIGO";
// February's seeded row 4 remains and the seeded March row 99 is gone, so the step replaces its
// month. March runs from 5 to 13 after February's last code 4. Cash-book row 5's cheque for two
// instalments gives codes 8 and 9, and row 7's discounts give 11 and 12. Cash-book rows 1, 8, 9,
// 10, 11, 12 and 14 give no bank row, and row 4's credit of -5 shows as a debit of 5.00.
const QString kBancoMarco =
    "4=-=-=-=-=-=-=-=-=-=-=-=-=02 "
    "5=2=19=0=0=N=N=100.00=0.00=10=1=111112001=2026=03 "
    "6=3=1=0=0=N=N=30.00=0.00=10=1=111112001=2026=03 "
    "7=4=15=0=0=N=N=5.00=0.00=10=1=111112001=2026=03 "
    "8=5=3=1=1=N=N=80.00=0.00=10=1=111112001=2026=03 "
    "9=5=6=2=1=N=N=80.00=0.00=10=1=111112001=2026=03 "
    "10=6=17=3=1=S=S=12.00=0.00=10=1=111112001=2026=03 "
    "11=7=3=1=1=N=S=10.00=0.00=10=1=111112001=2026=03 "
    "12=7=6=2=1=N=S=0.00=-3.00=10=1=111112001=2026=03 "
    "13=13=1=0=0=N=N=10.00=0.00=10=1=111112001=2026=03";

// Cash movements in code order.
const QString kCaixa =
    "SELECT CODIGO, ORDCAIREG, TIPOOPER, BALCO_TCE, BALCO_TCE_CONTRA, IDPESSOA_CONTRA, VINCODIGO, NUMDOC, TIPODOCFINAN, "
    "DTDOC, CAST(DEBIT AS VARCHAR(20)), CAST(CREDI AS VARCHAR(20)), PKEMP, NUMSUB, DESCONTO, CONSIGNA, CONTACREDOR "
    "FROM PR_MOVIMENTODIARIOCAIXA ORDER BY CODIGO";
// No cash ledger is seeded, so codes start at 1. Code 1 is cash-book row 1, the transfer out of
// cash, with T1 as document and account 10's BALCO_TCE as contra. Code 2 is cash-book row 9, kept
// despite its balance name, with CONTACREDOR 44 from the supplier bank row that matches cheque
// 73's bank, agency and account.
const QString kCaixaMarco = "1=1=19=111110101=1111119=0=120=T1=3=2026-03-02=0.00=100.00=0=0=N=N=0 "
                            "2=9=3=111110101=-=0=120=CHEQUE 73 - DOCUMENTO 2026/073=1=2026-03-14=20.00=0.00=1=2=N=N=44";

// Reversal query for either reversal table; the table name fills %1.
const QString kEstornos =
    "SELECT CODIGO, ORDCAIREG, CODORIG, ANOORIG, ORDCAIREG_ORIG, CHEQORD, PKEMP, NUMSUB, CAST(DEBIT AS VARCHAR(20)), "
    "CAST(CREDI AS VARCHAR(20)), MOTIVO, MES FROM %1 ORDER BY CODIGO";
// Cash-book row 12 reverses cheque 74 of instalment 1/3, which annuls 1/1, so it points at 1/1's
// bank code 8 from cash-book row 5. Row 13 reverses receipt 52 of 1/3 and points at code 11, 1/1's
// discount from cash-book row 7. A debit of -80 becomes a credit of 80.00, and a credit of -10
// becomes a debit of 10.00.
const QString kBancoEstMarco = "1=12=8=2026=5=74=1=3=0.00=80.00=MATERIAL DE CONSUMO=03 "
                               "2=13=11=2026=7=0=1=3=10.00=0.00=ESTORNO PARCIAL=03";
// Cash-book row 14 reverses cheque 75 of 1/4, which annuls 1/2. It points at cash code 2, the
// movement of cheque 73 from cash-book row 9.
const QString kCaixaEstMarco = "1=14=2=2026=9=75=1=4=0.00=20.00=MATERIAL DE CONSUMO=03";

// Puts the shared cash-book fixture in front of each test's own SQL.
struct Mundo : orvtest::MundoAtualiza {
    explicit Mundo(const QString &fixture) : MundoAtualiza(kBase + fixture) {}
    // Reads either reversal table in the kEstornos layout.
    QString estornos(const char *tabela) { return codigos(kEstornos.arg(QLatin1String(tabela))); }
};

// February's bank ledger ends at 4 with a matching row. A stray March row with code 99 must be
// removed by the March run.
const QString kFevereiro = ledger("02", "MOVIMENTODIARIOCONTABANCARIA", 4) +
                           "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO) VALUES (4125, '02', 2026, 4);"
                           "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO) VALUES (4125, '03', 2026, 99);";
}  // namespace

class TestMovimentos : public QObject {
    Q_OBJECT
private slots:
    // Every branch's rows of the month in date order, after February's
    // codes for the bank and from 1 for the rest; the reversals point at the
    // movement of the instalment they reverse. A second run writes the same.
    void movementsAndReversalsOfTheMonth()
    {
        // Every test here starts from February's seeded bank month.
        Mundo m(kFevereiro);
        // A second pass must rewrite the same codes, not continue after them.
        for (int vez = 0; vez < 2; ++vez) {
            // All four steps for March; a clean run returns kSucessoAtualiza alone.
            QCOMPARE(m.executa(kOpcoes.split(' '), 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.codigos(kBanco), kBancoMarco);
            QCOMPARE(m.codigos(kCaixa), kCaixaMarco);
            QCOMPARE(m.estornos("PR_MOVIMENTODIARIOBANCOEST"), kBancoEstMarco);
            QCOMPARE(m.estornos("PR_MOVIMENTODIARIOCAIXAEST"), kCaixaEstMarco);
            // The bank ledger keeps 02=4 and ends March at 13, the last of codes 5 to 13.
            QCOMPARE(m.razao("MOVIMENTODIARIOCONTABANCARIA"), QStringLiteral("02=4 03=13"));
            // The cash and reversal ledgers have only March, numbered from 1.
            QCOMPARE(m.razao("MOVIMENTODIARIOCAIXA"), QStringLiteral("03=2"));
            QCOMPARE(m.razao("ESTORNOMOVIMENTODIARIOCONTABANCARIA"), QStringLiteral("03=2"));
            QCOMPARE(m.razao("ESTORNOMOVIMENTODIARIOCAIXA"), QStringLiteral("03=1"));
        }
        // The run's log in memo carries the bank step's header.
        QVERIFY(m.memo.toPlainText().contains("--***** (MovimentoDiarioContaBancaria) ****"));
    }

    // A reversal whose reversed instalment has no movement is refused by
    // its cash-book row; the month keeps its reversals, the cash reversal
    // after it still runs.
    void reversalWithoutItsMovementIsRefused()
    {
        Mundo m(kFevereiro);
        // A first clean run stages the month that the failing rerun must keep.
        QCOMPARE(m.executa(kOpcoes.split(' '), 3), QStringList{kSucessoAtualiza});
        // Instalment 1/3 now annuls 9, which has no movement. The bank reversals of cash-book rows
        // 12 and 13, both tied to 1/3, therefore lose their target.
        DM->Conexao.ExecSQL("UPDATE DESSUB SET NUMSUBA = 9 WHERE PKEMP = 1 AND NUMSUB = 3");
        // Emptying the cash reversals lets the check below show that the cash step ran again after
        // the bank reversal was refused.
        DM->Conexao.ExecSQL("DELETE FROM PR_MOVIMENTODIARIOCAIXAEST");
        // One warning naming both cash-book rows, then kErroAtualiza; the cash reversal step adds
        // no message.
        QCOMPARE(m.executa({"CkDiario_BancoEst", "CkDiario_CaixaEst"}, 3),
                 (QStringList{"Aviso: Estorno de Movimento Diário de Conta Bancária: atualização não realizada para o "
                              "mês 03; o mês mantém os registros que tinha.\nestorno sem o movimento estornado "
                              "(PR_MOVIMENTODIARIOBANCO): ORDCAI REG 12, ORDCAI REG 13",
                              kErroAtualiza}));
        // The refused step leaves March's bank reversals as they were.
        QCOMPARE(m.estornos("PR_MOVIMENTODIARIOBANCOEST"), kBancoEstMarco);
        // Rebuilt by the cash reversal step that ran after the refusal.
        QCOMPARE(m.estornos("PR_MOVIMENTODIARIOCAIXAEST"), kCaixaEstMarco);
    }

    // A month without cash-book rows empties the month and writes its
    // ledger row one below its first code; the earlier months stay.
    void monthWithoutRowsEmptiesTheMonth()
    {
        // The cash book is emptied after the fixture loads.
        Mundo m(kFevereiro + "DELETE FROM ORDCAI;");
        QCOMPARE(m.executa({"CkDiario_Banco"}, 3), QStringList{kSucessoAtualiza});
        // March's stray row 99 is removed and none is written; February's row stays.
        QCOMPARE(m.codigos(kBanco), QStringLiteral("4=-=-=-=-=-=-=-=-=-=-=-=-=02"));
        // March's first code would be 5, so its ledger entry is 4, one below, and the next month
        // continues from February's last code.
        QCOMPARE(m.razao("MOVIMENTODIARIOCONTABANCARIA"), QStringLiteral("02=4 03=4"));
    }
};

ORV_TEST(TestMovimentos)
#include "tst_movimentos.moc"

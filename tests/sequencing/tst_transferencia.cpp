// The financial transfer step: the transfers the town hall (type 1) sent
// and the chamber received, each cash-book row with its movement's code;
// without the month's bank movement the run stops.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;

namespace {
// Transfer 1 (100.00) is paid from the bank and from cash in two rows;
// transfer 2 (-40.00) returns money; transfer 3 is worth nothing.
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');"
    "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('10', 1);"
    "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('20', 1);"
    "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('30', 2);"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('10', 1, '1111201');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('20', 1, '3111101');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_DRAV) VALUES ('30', 1, '1111202');"
    "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES (1, 1, 2, 100);"
    "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES (2, 1, 2, -40);"
    "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES (3, 1, 2, 0);"
    "INSERT INTO DESPES (PKEMP, NEMPG, TRANSFENTIDADE) VALUES (1, 1, 1);"
    "INSERT INTO DESPES (PKEMP, NEMPG, TRANSFENTIDADE) VALUES (2, 2, 2);"
    "INSERT INTO DESPES (PKEMP, NEMPG, TRANSFENTIDADE) VALUES (3, 3, 3);"
    "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (9, 1, 1);"
    "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (10, 2, 1);"
    "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (11, 3, 1);"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR) VALUES (70, 9, '1', 100);"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR) VALUES (71, 10, '1', -40);"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR) VALUES (72, 11, '1', 1);"
    "INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE) VALUES (50, 1);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, CHEQORD) VALUES (1, '10', 1, '2026-03-10', 'X', 70);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, CHEQORD) VALUES (2, '20', 1, '2026-03-11', 'X', 70);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, CHEQORD) VALUES (3, '10', 1, '2026-03-12', 'X', 71);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, CHEQORD) VALUES (5, '10', 1, '2026-03-12', 'X', 72);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, CHEQORD) VALUES (6, '10', 1, '2026-03-13', "
    "'saldo de balanco', 70);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, NOME, ORDCRE) VALUES (4, '30', 1, '2026-03-10', 'X', 50);"
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 5, 1);"
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 6, 3);"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 2, 2);");

// Rows come sender first, then receiver, since 4125 sorts before 4999. VALOR is cast to text so
// amounts compare as strings such as "100.00".
const QString kTransferencias =
    "SELECT IDPESSOA, CODIGO, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, TIPONATUR, DTLAN, CAST(VALOR AS VARCHAR(20)), "
    "SEQ_CAIXABANCO, ORDCAI_REG, ORDCRE, CHEQORD, TRANSFENTIDADE, MES, ANO FROM PR_TRANSFERENCIAFINANCEIRA "
    "ORDER BY IDPESSOA, CODIGO";
}  // namespace

// Each test builds its own world from kBase. The March bank and cash movements in kBase belong
// only to the town hall (4125).
class TestTransferencia : public QObject {
    Q_OBJECT
private slots:
    // The sender reports each cash-book row of the transfers it paid with
    // the transfer's whole value, flow 2 for a transfer and 1 for a return;
    // the receiver reports its receipt with flow 1.
    void transfersSentAndReceived()
    {
        // Adds the chamber's own March bank code 1 for cash-book row 4, the receipt under ORDCRE
        // 50. Its row then carries SEQ_CAIXABANCO 1. Without it the chamber's run is refused, as
        // in the next test.
        orvtest::MundoAtualiza m(
            kBase + "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4999, '03', 2026, 1, 4);");
        // The second pass must leave exactly the same rows and codes, so rerunning the step
        // replaces the month's rows instead of adding to them.
        for (int vez = 0; vez < 2; ++vez) {
            // One run per entity: this call passes no entity argument, and the next names the
            // chamber by its selector text. Together they must yield the four rows checked below.
            QCOMPARE(m.executa({"CkTransfRepasse"}, 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.executa({"CkTransfRepasse"}, 3, "002 - CAMARA"), QStringList{kSucessoAtualiza});
            // Transfer 1 (100.00) was paid in two cash-book rows. Bank row 1 takes bank code 5 and
            // cash row 2 takes cash code 2; both report the whole 100.00. Transfer 2 (-40) appears
            // as 40.00 with flow 1, on bank code 6. Transfer 3 (worth 0) and the 'saldo de
            // balanco' row 6 produce no row.
            QCOMPARE(m.codigos(kTransferencias),
                     QStringLiteral("4125=1=4999=2=2=1=2026-03-10=100.00=5=1=0=70=1=03=2026 "
                                    "4125=2=4999=1=2=1=2026-03-11=100.00=2=2=0=70=1=03=2026 "
                                    "4125=3=4999=2=1=1=2026-03-12=40.00=6=3=0=71=2=03=2026 "
                                    "4999=1=4125=2=1=1=2026-03-10=100.00=1=4=50=0=1=03=2026"));
        }
        // Unlike the payment steps, this step writes no "Salva na tabela" lines to the log.
        QVERIFY(!m.memo.toPlainText().contains("-- Salva na tabela"));
    }

    // Without the month's bank movement the step refuses and the run stops
    // there: the later steps do not run.
    void withoutBankMovementTheRunStops()
    {
        // Only kBase here, so the chamber has no March bank movement of its own.
        orvtest::MundoAtualiza m(kBase);
        // The fuel consumption step follows the transfer step in the same run. The three expected
        // texts are the refusal, the cancellation notice and the final error; no success or later
        // warning appears.
        QCOMPARE(m.executa({"CkTransfRepasse", "CkConsComb"}, 3, "002 - CAMARA"),
                 (QStringList{"Aviso: Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo "
                              "para o mês 03\nPrimeiramente execute as atualizações \"Movimento Diário Conta "
                              "Bancária\" e \"Movimento Diário Caixa\".",
                              "Aviso: Operação cancelada", kErroAtualiza}));
        // The refused step leaves the transfer table empty.
        QCOMPARE(m.codigos(kTransferencias), QString());
        // The ledger holds no code for the fuel step, which shows that step never ran after the
        // cancellation.
        QCOMPARE(m.razao("CONSUMOCOMBUSTIVEL"), QString());
    }
};

ORV_TEST(TestTransferencia)
#include "tst_transferencia.moc"

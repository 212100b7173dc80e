// The realisable and deposit steps on a small fixture: the rows in the
// order of their budget line with creditor, movement and commitment, a
// receipt without commitment, the reversals pointing at their deposit, a
// reversal without its deposit refused, a month without bank movement.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kErroAtualiza;
using orvtest::kSucessoAtualiza;

namespace {
// A bank account 10 and a cash account 20 (court account 1111101); a
// financial asset revenue line 61 and expense line 13; a deposit line 62
// with its extra-budgetary line 70 and the deposit's expense line 12.
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('10', 1, '1111119');"
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO_TCE) VALUES ('20', 1, '1111101');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('10', 1, '111112001');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('20', 1, '111110101');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('1135101', 'F');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('1135102', 'F');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (500, 'EMPRESA', 1, '11.222.333/0001-44');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (501, 'PESSOA', 2, '123.456.789-00');"
    "INSERT INTO EXTRA (EXTRA, CODIF) VALUES (61, 500);"
    "INSERT INTO EXTRA (EXTRA) VALUES (70);"
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE, VINCODIGO) VALUES (61, 1, 'S', '1135101', 110);"
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE, CODRE, FICHA_EXTRA) VALUES (62, 1, 'S', '2188101', "
    "'2188.01', 70);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (10, 1, 'N', '331');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE, FICHA_EXTRA) VALUES (12, 1, 'S', '2188101', 70);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (13, 1, 'S', '1135102');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE) VALUES (1, 3, 10, '2026-02-01');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE) VALUES (3, 4, 12, 501, '2026-03-01');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VINCODIGO, CODIF, DATAE) VALUES (5, 9, 13, 130, 501, '2026-01-15');"
    "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (14, 5, 1);"
    "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (15, 3, 1);"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR) VALUES (80, 14, '1', 40);"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, VALOR) VALUES (81, 15, '1', 4);"
    "INSERT INTO ORDCRE (ORDCRE) VALUES (51);"
    "INSERT INTO ORDCRE (ORDCRE) VALUES (53);"
    // A financial asset's yield and an investment from cash; a retention
    // into the deposit line, one without commitment, its payment out, and
    // two reversals of the deposits.
    "INSERT INTO RECEIT (NLANC, ORDCRE, FICHA, VAREC, DTLAN) VALUES (8, 51, 61, 5, '2026-03-05');"
    "INSERT INTO RECEIT (NLANC, ORDCRE, FICHA, VAREC, DTLAN, PKEMP, NUMSUB, HISTO, CODIF, CONTA, CONTAD) "
    "VALUES (20, 53, 62, 4, '2026-03-12', 1, 1, 'RETENCAO ISS', 500, '10', 1);"
    "INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN) VALUES (21, 62, 6, '2026-03-13');"
    "INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, NLANC_ANULA, HISTO) "
    "VALUES (22, 62, -6, '2026-03-25', 21, 'DEVOLUCAO');"
    "INSERT INTO RECEIT (NLANC, FICHA, VAREC, DTLAN, PKEMP, NUMSUB, HISTO) "
    "VALUES (23, 62, -4, '2026-03-26', 1, 2, 'ESTORNO');"
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA) VALUES (1, 2, 1);"
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 1, 62, 'S', 4);"
    "INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1, 2, 62, 'S', -4);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, ORDCRE) "
    "VALUES (4, '10', 1, '2026-03-05', 0, 5, 'RENDIMENTO', 51);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, CHEQORD) "
    "VALUES (15, '20', 1, '2026-03-08', 40, 0, 'APLICACAO', 80);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, ORDCRE) "
    "VALUES (17, '10', 1, '2026-03-12', 0, 4, 'ISS', 53);"
    "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, CHEQORD) "
    "VALUES (18, '20', 1, '2026-03-20', 4, 0, 'REPASSE ISS', 81);"
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 7, 4);"
    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 9, 17);"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 3, 15);"
    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, ORDCAIREG) VALUES (4125, '03', 2026, 4, 18);");

const QStringList kOpcoes{"CkMovReal", "CkDepRestitu", "CkDepRestituEst"};
const QString kRealizavel =
    "SELECT CODIGO, FICHA, BALCO, TIPOMOV, FONTE, TIPODOCDEV, DOCDEV, DTLAN, CAST(VALOR AS VARCHAR(20)), NOTAS, "
    "SEQ_BANCOCAIXA, RECEIT, PKEMP, NUMSUB, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG, IDORIGDEST, ANO, ANOAPLICPLANO "
    "FROM PR_MOVIMENTOREALIZAVEL ORDER BY CODIGO";
const QString kDepositos =
    "SELECT CODIGO, FICHA, BALCO, TIPO_DEPOSRESTITU, FONTE, TIPODOCCREDOR, DOCCREDOR, DTLAN, CAST(VALOR AS VARCHAR(20)), "
    "NOTAS, SEQ_BANCOCAIXA, RECEIT, PKEMP, NUMSUB, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG FROM PR_DEPOSRESTITU ORDER BY CODIGO";
const QString kEstornos = "SELECT CODIGO, CODDEP, RECEIT, DTLAN, CAST(VALOR AS VARCHAR(20)), MOTIVO, PKEMP, NUMSUB, ANO "
                          "FROM PR_DEPOSRESTITU_EST ORDER BY CODIGO";
}  // namespace

class TestRealizavel : public QObject {
    Q_OBJECT
private slots:
    // Rows in the order of their line, each with its creditor, the
    // movement of its cash-book row (cash for an account 1111101) and its
    // commitment; the reversals point at the deposit they reverse. A
    // second run writes the same.
    void realisableAndDepositsOfTheMonth()
    {
        orvtest::MundoAtualiza m(kBase);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa(kOpcoes, 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.codigos(kRealizavel),
                     QStringLiteral("1=13=1135102=1=130=2=12345678900=2026-03-08=40.00=APLICACAO=3=0=5=1=9=2026=4125=4125=2026=2026 "
                                    "2=61=1135101=5=110=3=11222333000144=2026-03-05=5.00=RENDIMENTO=7=8=0=0=0=-=0=4125=2026=2026"));
            QCOMPARE(m.codigos(kDepositos),
                     QStringLiteral("1=12=2188101=4=094=2=12345678900=2026-03-20=4.00=REPASSE ISS=4=0=3=1=4=2026=4125 "
                                    "2=62=2188101=1=094=3=11222333000144=2026-03-12=4.00=RETENCAO ISS=9=20=1=1=3=2026=4125 "
                                    "3=62=2188101=2=094=0=0=2026-03-13=6.00=-=0=21=0=0=0=-=0"));
            QCOMPARE(m.codigos(kEstornos), QStringLiteral("1=3=22=2026-03-25=6.00=DEVOLUCAO=0=0=2026 "
                                                          "2=2=23=2026-03-26=4.00=ESTORNO=1=2=2026"));
            QCOMPARE(m.razao("MOVIMENTOREALIZAVEL"), QStringLiteral("03=2"));
            QCOMPARE(m.razao("DEPOSITORESTITUIVELPASSIVO"), QStringLiteral("03=3"));
            QCOMPARE(m.razao("ESTORNODEPOSITORESTITUIVELPASSIVO"), QStringLiteral("03=2"));
        }
    }

    // A reversal whose deposit is not there is refused by its entry.
    void reversalWithoutItsDepositIsRefused()
    {
        orvtest::MundoAtualiza m(kBase);
        QCOMPARE(m.executa({"CkDepRestituEst"}, 3),
                 (QStringList{"Aviso: Estorno de Movimento Depósito Restituível: atualização não realizada para o mês "
                              "03; o mês mantém os registros que tinha.\nestorno sem o depósito estornado "
                              "(PR_DEPOSRESTITU): RECEIT NLANC 22, RECEIT NLANC 23",
                              kErroAtualiza}));
        QCOMPARE(m.codigos(kEstornos), QString());
    }

    // Without the month's bank movement the realisable step stops the run.
    void withoutBankMovementTheRunStops()
    {
        orvtest::MundoAtualiza m(kBase + "DELETE FROM PR_MOVIMENTODIARIOBANCO;");
        QCOMPARE(m.executa(kOpcoes, 3),
                 (QStringList{"Aviso: Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo "
                              "para o mês 03\nPrimeiramente execute as atualizações \n \"Movimento Diário Conta "
                              "Bancária\" e \"Movimento Diário Caixa\".",
                              "Aviso: Operação cancelada", kErroAtualiza}));
        QCOMPARE(m.codigos(kDepositos), QString());
    }
};

ORV_TEST(TestRealizavel)
#include "tst_realizavel.moc"

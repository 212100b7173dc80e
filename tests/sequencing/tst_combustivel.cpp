// The fuel consumption and bank reconciliation steps on small fixtures: the
// month's groups and open items with their codes, what never enters, the
// January run that takes the items left open from earlier years.
#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"

#include <QTest>

using orvtest::kSucessoAtualiza;

namespace {
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');");

// Two vehicles of the asset register (assets 7 and 8) and one without an
// asset; petrol, diesel, alcohol, another fuel kind and a part.
const QString kFrota = QStringLiteral(
    "INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('GAS', 'C', 'G');"
    "INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('DIE', 'C', 'D');"
    "INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('ALC', 'C', 'A');"
    "INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('OLEO', 'C', 'X');"
    "INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('PECA', 'P', 'G');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT) VALUES (7);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT) VALUES (8);"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, PLACA) VALUES (7, 'AAA1111');"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, PLACA) VALUES (8, 'BBB2222');"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, PLACA) VALUES (99, 'CCC3333');"
    "INSERT INTO REQUI (REQUI, SAID, COMP, DTPAG) VALUES (1, 'S', 'N', '2026-03-05');"
    "INSERT INTO REQUI (REQUI, SAID, COMP, DTPAG) VALUES (2, 'S', 'N', '2026-03-06');"
    "INSERT INTO REQUI (REQUI, SAID, COMP, DTPAG) VALUES (3, 'S', 'T', '2026-03-07');"
    "INSERT INTO REQUI (REQUI, SAID, COMP, DTPAG) VALUES (4, 'E', 'N', '2026-03-08');"
    "INSERT INTO REQUI (REQUI, SAID, COMP, DTPAG) VALUES (5, 'S', 'N', '2026-04-01');"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'GAS', 'AAA1111', 10.5);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'GAS', 'AAA1111', NULL);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (2, 'GAS', 'AAA1111', 4.25);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'DIE', 'BBB2222', 30);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'ALC', 'BBB2222', 5);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'OLEO', 'BBB2222', 7);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'PECA', 'AAA1111', 1);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (1, 'GAS', 'CCC3333', 3);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (3, 'GAS', 'AAA1111', 100);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (4, 'GAS', 'AAA1111', 100);"
    "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (5, 'GAS', 'AAA1111', 100);"
    "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, MES, ANO) VALUES (4125, 4, '02', 2026);"
    "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, MES, ANO) VALUES (4125, 90, '03', 2026);");

// A bank account (a branch with a dash) and a cash account; items open at
// the end of March, others closed, of groups not reported, of February,
// left open since November.
const QString kConciliacao = QStringLiteral(
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA) VALUES ('12345', 1, '1111201', '001', '0123-4');"
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, AGENCIA) VALUES ('20', 1, '3111101', '001', '1');"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, NOME, DEBIT, CREDI, CHEQN, TIPODOCFINAN) "
    "VALUES (12345, 1, 1, '2026-03-10', 'CHEQUE 10', 0, 50, '10', '1');"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, NOME, DEBIT, CREDI, TIPODOCFINAN) "
    "VALUES (12345, 2, 2, '2026-03-05', NULL, 20, 5, ' ');"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, DEBIT) VALUES (12345, 3, 0, '2026-03-06', 1);"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, DEBIT) VALUES (12345, 4, 10, '2026-03-06', 1);"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, DEBIT) VALUES (20, 5, 1, '2026-03-07', 1);"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, DEBIT) VALUES (12345, 6, 3, '2026-02-10', 1);"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, DEBIT, DTBAIXA) "
    "VALUES (12345, 7, 1, '2026-03-12', 1, '2026-03-20');"
    "INSERT INTO CONCILIA_ITEM (CONTA, SEQ_CONTABANC, GRUPO, DTLAN, NOME, DEBIT, CREDI) "
    "VALUES (12345, 8, 6, '2025-11-30', 'TARIFA', 2, 0);"
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ) VALUES (4125, '02', 2026, 4);"
    "INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ) VALUES (4125, '03', 2026, 77);");
}  // namespace

class TestCombustivelConciliacao : public QObject {
    Q_OBJECT
private slots:
    // One row per asset and fuel kind of the month's issues of every
    // entity, numbered after the entity's codes; another fuel kind, a part,
    // a vehicle without an asset, a return, a "T" issue and April never
    // enter. A second run writes the same rows.
    void fuelOfTheMonthByAssetAndKind()
    {
        orvtest::MundoAtualiza m(kBase + kFrota);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa({"CkConsComb"}, 3), QStringList{kSucessoAtualiza});
            QCOMPARE(m.codigos("SELECT CODIGO, CDBEM, CATEGDESP, OBJETODESP, MES, ANO, CAST(QTDE AS VARCHAR(20)), "
                               "IDPESSOA FROM PR_CONSUMOCOMBUSTIVEL ORDER BY CODIGO"),
                     QStringLiteral("4=-=-=-=02=2026=-=4125 5=7=1=1=03=2026=14.750=4125 6=8=1=2=03=2026=5.000=4125 "
                                    "7=8=1=3=03=2026=30.000=4125"));
            QCOMPARE(m.razao("CONSUMOCOMBUSTIVEL"), QStringLiteral("03=7"));
        }
    }

    // The open items of the bank accounts at the month's end, in date
    // order, with the account's bank and branch (its first four characters
    // without the dash); in January also the items left open from the
    // earlier years.
    void openReconciliationItemsOfTheMonth_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("March")
            << 3
            << "4=-=-=-=-=-=-=-=-=-=-=02=2026 "
               "5=12345=001=0123=2=2026-03-05=15.00=OUTROS ITENS=2=-=-=03=2026 "
               "6=12345=001=0123=1=2026-03-10=50.00=CHEQUE 10=1=1=10=03=2026";
        // February and March, which held rows, are rebuilt after January.
        QTest::newRow("January")
            << 1
            << "1=12345=001=0123=6=2025-11-30=-2.00=TARIFA=8=-=-=01=2026 "
               "2=12345=001=0123=3=2026-02-10=-1.00=DEPÓSITOS NÃO CREDITADOS=6=-=-=02=2026 "
               "3=12345=001=0123=2=2026-03-05=15.00=OUTROS ITENS=2=-=-=03=2026 "
               "4=12345=001=0123=1=2026-03-10=50.00=CHEQUE 10=1=1=10=03=2026";
    }
    void openReconciliationItemsOfTheMonth()
    {
        QFETCH(int, mes);
        QFETCH(QString, esperado);
        orvtest::MundoAtualiza m(kBase + kConciliacao);
        QCOMPARE(m.executa({"CkConciliacao"}, mes), QStringList{kSucessoAtualiza});
        QCOMPARE(m.codigos("SELECT SEQ, CONTA, BANCO, AGENCIA, TIPO, DATAOPERACAO, CAST(VALOR AS VARCHAR(20)), "
                           "DESCRICAO, SEQ_CONTABANC, TIPODOCFINAN, CHEQN, MES, EXERC FROM ORVANDEL_CONCILIACAO "
                           "ORDER BY MES, SEQ"),
                 esperado);
        QVERIFY(m.memo.toPlainText().contains("-- Salva na tabela ORVANDEL_CONCILIACAO"));
    }
};

ORV_TEST(TestCombustivelConciliacao)
#include "tst_combustivel.moc"

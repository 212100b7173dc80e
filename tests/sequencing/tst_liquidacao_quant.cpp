// The settlement staging steps on a small month: settled quantities by
// tender item, their annulments and the annulled fiscal documents.
#include "MundoPassos.h"
#include "common/TestRegistry.h"

#include <QTest>

using namespace passos;

namespace {
// Settlement 1/1 of a tender won by supplier 7 (three items of one tender
// item and one of another), 2/1 without tender, 1/2 annulling a February
// settlement never staged, 2/2 annulling 2/1; another entity's settlement
// and an April one.
const QString kLiquidacoes = QStringLiteral(
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', NULL, 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (20, 2, 'N', NULL, 'N');"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA, NUMLIC, CODIF) "
    "VALUES (1, 100, '2026-01-02', 1000, 'OR', 10, 71, 7);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (2, 200, '2026-01-02', 1000, 'OR', 10);"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (3, 300, '2026-01-02', 1000, 'OR', 20);"
    "INSERT INTO CADLICITACAO (NLICITACAO) VALUES (71);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, ANO, LICIT, NUMLIC, EMPRESA) "
    "VALUES ('000012/25', 12, '2025', 'PREGÃO PRESENCIAL', 71, 1);"
    "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (71, 7);"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (7, 'FORNECEDOR', 1, '12.345.678/0001-90');"
    "INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', 7);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) VALUES (1, 1, '2026-03-10', 500, 'MATERIAL D''ESCRITORIO');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, LIQSEQ_ORDCRONOL) "
    "VALUES (2, 1, '2026-03-05', 100, 'SERVICO', 4);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) VALUES (1, 9, '2026-02-10', 30, 'FEVEREIRO');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, NUMSUBA, PRODU) VALUES (1, 2, '2026-03-20', -50, 9, 'ANULACAO');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, NUMSUBA, PRODU) "
    "VALUES (2, 2, '2026-03-21', -10, 1, 'ANUL D''OBRA');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) VALUES (3, 1, '2026-03-10', 10, 'CAMARA');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) VALUES (1, 3, '2026-04-02', 20, 'ABRIL');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 1, 1, 2, 10, 'UN', '3', '30.16.01', '5', '1');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 1, 2, 3, 10, 'UN', '3', '30.16.01', '5', '1');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 1, 3, 1.5, 20, 'UN', '3', '30.16.01', '5', '1');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 1, 4, 1, 7, 'KG', '3', '30.16.02', '6', '1');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (2, 1, 1, 1, 100, 'XX', '3', '39.00', NULL, NULL);"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 2, 1, 1, 5, 'UN', '3', '30.16.01', '5', '1');"
    "INSERT INTO VIEWLIQ_ITEM VALUES (2, 2, 1, 1, 10, 'XX', '3', '39.00', NULL, NULL);"
    "INSERT INTO VIEWLIQ_ITEM VALUES (2, 2, 2, 0.5, 5, 'XX', '3', '39.00', NULL, NULL);"
    "INSERT INTO VIEWLIQ_ITEM VALUES (3, 1, 1, 1, 1, 'UN', '3', '30.16.01', NULL, NULL);"
    "INSERT INTO VIEWLIQ_ITEM VALUES (1, 3, 1, 1, 1, 'UN', '3', '30.16.01', NULL, NULL);"
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, VALOR) VALUES (2, 2, '123', '1', NULL, -10);"
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, VALOR) VALUES (2, 2, '124', '1', 'A', 5);"
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, VALOR) VALUES (1, 2, '77', '2', 'SSSSSSSSSSEEEEEEEEEERRRRRRRRRRIIIIIIIIIIEEEEEEEEEE', -50);"
    "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, VALORDOC) "
    "VALUES (2, 2, 2, '555', '3', '', -3);"
    "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, VALORDOC) "
    "VALUES (2, 2, 1, '556', '3', 'X', -3);");

// Staged quantity rows of entity 4125 for 2026, in code order; in the expected strings each row's
// fields are joined by '=' and rows are separated by spaces.
const QString kQuant = QStringLiteral(
    "SELECT SEQ, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, IDPESSOA_LIC, NUMPRO_LIC, ANO_LIC, MODALI_LIC, LOTE_LIC, "
    "ITEM_LIC, TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, QTDE, VLITEM, VLDESCO, HISTO_ITEM FROM PR_VIEWLIQ_QUANT "
    "WHERE IDPESSOA = 4125 AND ANO = 2026 ORDER BY SEQ");
// Annulment rows are read without a year filter. SEQORIG holds the code of the quantity row being
// annulled, so the annulment case also runs the quantities step to stage row 7.
const QString kQuantEst = QStringLiteral(
    "SELECT SEQ, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, QTDE, VLITEM, VLDESCO, MOTIVO "
    "FROM PR_VIEWLIQ_QUANTEST WHERE IDPESSOA = 4125 ORDER BY SEQ");
// TABELA names each staged document's source, NOTA or VIEWLIQ_DOCFISCAL. LIQSEQ carries the
// annulled settlement's chronological code, such as 4 for settlement 2/1.
const QString kDocumentos = QStringLiteral(
    "SELECT CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, IDPESSOAORIGEM, TIPODOC, NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, "
    "VLESTORNO, PKEMP, NUMSUB, TABELA FROM PR_ESTORNODOCUMENTOFISCALLIQUID WHERE IDPESSOA = 4125 ORDER BY CODIGO");
}  // namespace

// Runs the staging steps for March on the settlement fixture, then compares the staged rows and
// the ledger's month=last code pairs.
class TestLiquidacaoQuantitativa : public QObject {
    Q_OBJECT
private slots:
    // Each step stages the month's rows with codes from one above the
    // ledger's earlier months; a re-run gives the same rows and ledger.
    void stepStagesTheMonth_data()
    {
        // The steps executa runs. The annulment case lists the quantities step as well, because
        // its rows point at quantity row 7.
        QTest::addColumn<QStringList>("opcoes");
        // The query whose rows are compared after each run.
        QTest::addColumn<QString>("consulta");
        // The ledger key that razao reads.
        QTest::addColumn<QString>("chave");
        // Expected rows, one per line. The newlines become the same '_' as the spaces between the
        // query's rows.
        QTest::addColumn<QString>("esperado");
        // Expected ledger. Only the quantities key has a February seed, so only its case shows
        // 02=4.
        QTest::addColumn<QString>("razao");
        // Three items of one tender item, batch and unit make one row; the
        // unit without a court code is 0; without tender, its columns are
        // empty.
        QTest::newRow("quantities")
            << QStringList{"CkViewliqQuant"} << kQuant << "LIQUIDACAOQUANTITATIVAEMPENHO"
            << "5=03=1=1=3=30.16=4125=12=2025=6=1=5=3=12345678000190=7=6.500=40.00=0.00=MATERIAL D'ESCRITORIO\n"
               "6=03=1=1=3=30.16=4125=12=2025=6=1=6=3=12345678000190=0=1.000=7.00=0.00=MATERIAL D'ESCRITORIO\n"
               "7=03=2=1=3=39.00=-=-=-=-=-=-=-==0=1.000=100.00=0.00=SERVICO"
            << "02=4 03=7";
        // Only the annulment of a staged settlement, by item.
        QTest::newRow("quantity annulments")
            << QStringList{"CkViewliqQuant", "CkViewliqQuantEst"} << kQuantEst << "ESTORNOLIQUIDACAOQUANTITATIVAEMPENHO"
            << "1=2026=7=2026=2=2=1=03=1.000=10.00=0.00=ANUL D'OBRA\n"
               "2=2026=7=2026=2=2=2=03=0.500=5.00=0.00=ANUL D'OBRA"
            << "03=2";
        // Notes and documents of annulments, the annulled settlement's code
        // (0 when it has none), "NINF" for an empty series; a series of 50
        // characters, the note's width, is staged whole.
        QTest::newRow("annulled documents")
            << QStringList{"CkDocFiscalEst"} << kDocumentos << "ESTORNODOCUMENTOFISCALLIQUIDACAO"
            << "1=2026=03=0=2026=4125=01=77=2=SSSSSSSSSSEEEEEEEEEERRRRRRRRRRIIIIIIIIIIEEEEEEEEEE=50.00=1=2=NOTA\n"
               "2=2026=03=4=2026=4125=01=123=1=NINF=10.00=2=2=NOTA\n"
               "3=2026=03=4=2026=4125=2=555=3=NINF=3.00=2=2=VIEWLIQ_DOCFISCAL"
            << "03=3";
    }
    // Takes each row of stepStagesTheMonth_data and runs its case.
    void stepStagesTheMonth()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, consulta);
        QFETCH(QString, chave);
        QFETCH(QString, esperado);
        QFETCH(QString, razao);
        // February's ledger is seeded with last code 4, so March's quantity rows take codes 5, 6
        // and 7, and the ledger reads 02=4 03=7. Row 5 sums items 1 to 3 of settlement 1/1:
        // 2+3+1.5 = 6.5 units worth 10+10+20 = 40.00.
        Mundo m(kLiquidacoes + ledger("02", "LIQUIDACAOQUANTITATIVAEMPENHO", 4));
        // The second pass reruns March over its own output. It must rebuild the same codes rather
        // than continue after them, and must leave the ledger unchanged.
        for (int vez = 0; vez < 2; ++vez) {
            // executa runs the options for month 3 and returns its messages; a clean run returns
            // kSucesso alone.
            QCOMPARE(m.executa(opcoes, 3), QStringList{kSucesso});
            // Spaces inside values, as in MATERIAL D'ESCRITORIO, and the spaces between rows both
            // become '_', as do the expected newlines. This lets the expected rows be written one
            // per line.
            QCOMPARE(m.linhas(consulta).replace(QStringLiteral(" "), QStringLiteral("_")),
                     QString(esperado).replace(QStringLiteral(" "), QStringLiteral("_")).replace('\n', '_'));
            // Checked after each pass, so the rerun must not advance the ledger.
            QCOMPARE(m.razao(chave), razao);
        }
    }

    // Re-running March after April rebuilds April after March's new last
    // code; a refused row halfway leaves both months as they were.
    void rerunAndFailureHalfway()
    {
        // No ledger seed here, so March numbers from 1.
        Mundo m(kLiquidacoes);
        // March stages the two tender-item rows of 1/1 as codes 1 and 2 and settlement 2/1 as 3.
        // April's 1/3 then follows as 4.
        QCOMPARE(m.executa({"CkViewliqQuant"}, 3), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkViewliqQuant"}, 4), QStringList{kSucesso});
        QCOMPARE(m.linhas("SELECT MES, SEQ, PKEMP, NUMSUB FROM PR_VIEWLIQ_QUANT ORDER BY SEQ"),
                 QStringLiteral("03=1=1=1 03=2=1=1 03=3=2=1 04=4=1=3"));
        // Dropping item 4 of 1/1 removes its KG row, so a March rerun yields one row fewer.
        DM->Conexao.ExecSQL("DELETE FROM VIEWLIQ_ITEM WHERE PKEMP = 1 AND NUMLIQ = 1 AND ITEM = 4");
        // Rerunning March renumbers it 1 to 2. It must also rebuild April after that new last
        // code, which moves 1/3 from 4 to 3.
        QCOMPARE(m.executa({"CkViewliqQuant"}, 3), QStringList{kSucesso});
        QCOMPARE(m.linhas("SELECT MES, SEQ, PKEMP, NUMSUB FROM PR_VIEWLIQ_QUANT ORDER BY SEQ"),
                 QStringLiteral("03=1=1=1 03=2=2=1 04=3=1=3"));
        QCOMPARE(m.razao("LIQUIDACAOQUANTITATIVAEMPENHO"), QStringLiteral("03=2 04=3"));

        // Rows before the failing run, to show it changed nothing.
        const QString antes = m.linhas(kQuant);
        // Removing 2/1's items changes what March would stage, so a March rerun that kept its
        // result would differ from the snapshot.
        DM->Conexao.ExecSQL("DELETE FROM VIEWLIQ_ITEM WHERE PKEMP = 2");
        // The database now refuses any April insert, so the March rerun fails while rebuilding
        // April.
        m.recusa("PR_VIEWLIQ_QUANT", "INSERT", "NEW.MES = '04'");
        const QStringList textos = m.executa({"CkViewliqQuant"}, 3);
        // Two messages: the refusal's text, then kErro.
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains("Registro recusado"), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        // March's rows match the snapshot despite the deleted items, so the whole rerun was undone
        // and not only April.
        QCOMPARE(m.linhas(kQuant), antes);
        // The ledger also keeps both months as they were.
        QCOMPARE(m.razao("LIQUIDACAOQUANTITATIVAEMPENHO"), QStringLiteral("03=2 04=3"));
    }
};

ORV_TEST(TestLiquidacaoQuantitativa)
#include "tst_liquidacao_quant.moc"

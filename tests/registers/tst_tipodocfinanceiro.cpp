/*
 * Tests for the document-type rule on financial transfers, cheques and revenue entries, run
 * against a seeded database through the forms themselves. Each test builds a MundoPrograma world
 * for the working year with the Movimentos rows, shows a form and works on the client dataset of
 * one of its lists. It then checks what reaches the database through gravado, or the sorted column
 * through coluna. The forms share the TFrmDocFinanceiro base, so the transfer, cheque and revenue
 * variants run through the same steps.
 */
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UTipoDocFinanceiro.h"

#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// Seed rows: transfer 1 already carries type '1' and a time late on 31 March 2026, transfer 2
// falls in March of the previous year and transfer 3 in April; cheque order 4 appears twice, under
// orders 7 and 8; revenue 102 points at expense 50.
const char *const Movimentos =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');"
    "INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR, REGPADRAO) VALUES (4, 'BOLETO', 'N');"
    "INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR, REGPADRAO) VALUES (13, 'TED', 'S');"
    "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CHEQN, TIPODOCFINAN, NOME) VALUES (1, '2026-03-31 23:59:30', '10', '1', "
    "'A');"
    "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CHEQN, NOME) VALUES (2, '2025-03-20', '11', 'B');"
    "INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CHEQN, NOME) VALUES (3, '2026-04-02', '12', 'C');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, DTLAN) VALUES (1, 7, '1', 'DESCON', '2026-03-05');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, DTLAN) VALUES (2, 7, '1', NULL, '2026-03-05');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, DTLAN) VALUES (3, 7, '1', '', '2026-03-05');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, DTLAN) VALUES (4, 7, '1', '900', '2026-03-05');"
    "INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, DTLAN) VALUES (4, 8, '2', '901', '2026-03-06');"
    "INSERT INTO DESPES (PKEMP, NEMPG) VALUES (50, 321);"
    "INSERT INTO RECEIT (NLANC, DTLAN, VAREC) VALUES (101, '2026-03-05', 10);"
    "INSERT INTO RECEIT (NLANC, DTLAN, VAREC, PKEMP) VALUES (102, '2026-03-05', 20, 50);"
    "INSERT INTO RECEIT (NLANC, DTLAN, VAREC, TRANSFENTIDADE) VALUES (103, '2026-03-05', 30, 9);"
    "INSERT INTO RECEIT (NLANC, DTLAN, VAREC) VALUES (104, '2026-03-05', 0);";

// Reads the single value the query returns on the program's connection, so tests see what was
// actually stored rather than the dataset's buffer.
QVariant gravado(const QString &sql)
{
    return DM->Conexao.selectValue(sql);
}

// Walks the dataset from First to Eof and leaves the cursor at Eof; the list is sorted so
// comparisons do not depend on the grid's order, and an empty dataset yields an empty list.
QStringList coluna(TClientDataSet &ds, const char *campo)
{
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.FieldByName(QLatin1String(campo))->AsString();
    l.sort();
    return l;
}

}  // namespace

class TestTipoDocFinanceiro : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the typed type with the value expected in the database afterwards; an empty
    // entry is expected to be stored as NULL.
    void onlyCourtCodesAreTaken_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado");
        QTest::newRow("13 taken") << "13" << QVariant("13");
        QTest::newRow("1 taken") << "1" << QVariant("1");
        QTest::newRow("empty taken") << "" << QVariant();
        QTest::newRow("4 refused") << "4" << QVariant("1");
        QTest::newRow("12 refused") << "12" << QVariant("1");
    }
    // Types 13, 1 and empty are accepted, while 4 and 12 are refused with the transfer keeping its
    // previous '1'.
    void onlyCourtCodesAreTaken()
    {
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        orvtest::MundoPrograma m("2026", Movimentos);
        TFrmTransferencia frm;
        frm.FormShow();
        TClientDataSet &ds = frm.listas[0]->cds;
        QVERIFY(ds.Locate("NTRANSF", 1));
        ds.Edit();
        // A refusal is recognised from the data row: the expected stored value is still '1'
        // although something other than '1' was typed; for row "4 refused" that gives "1" == "1"
        // and "4" != "1", so true.
        const bool recusa = gravado == QVariant("1") && digitado != "1";
        if (recusa) {
            // The setter throws EAbort after the warning, which stops the assignment and leaves
            // the record in edit mode so the later Post still writes CHEQN.
            QVERIFY_THROWS_EXCEPTION(EAbort, ds.FieldByName("TIPODOCFINAN")->setAsString(digitado));
            QCOMPARE(m.textos(), QStringList{"Aviso: O tipo de documento financeiro não existe na tabela de tipos do DRAV"});
            QCOMPARE(ds.FieldByName("TIPODOCFINAN")->AsString(), QStringLiteral("1"));
        } else {
            ds.FieldByName("TIPODOCFINAN")->setAsString(digitado);
        }
        ds.FieldByName("CHEQN")->setAsString("77");
        ds.Post();
        // The global qualifier is needed because the fetched QVariant named gravado hides the
        // namespace function here.
        QCOMPARE(::gravado("SELECT TIPODOCFINAN FROM TRANSFERENCIA WHERE NTRANSF = 1"), gravado);
        QCOMPARE(::gravado("SELECT CHEQN FROM TRANSFERENCIA WHERE NTRANSF = 1"), QVariant("77"));
        // The transfer's date and time, late on the month's last day, is
        // shown whole and kept as it was.
        QCOMPARE(ds.FieldByName("DTLAN")->AsString(), QStringLiteral("31/03/2026 23:59:30"));
        // The cast yields the stored timestamp as text, so the comparison shows that seconds
        // survived the edit and post.
        QCOMPARE(::gravado("SELECT CAST(DTLAN AS VARCHAR(24)) FROM TRANSFERENCIA WHERE NTRANSF = 1"),
                 QVariant("2026-03-31 23:59:30.0000"));
    }

    // A type chosen in the panel goes through the same rule.
    void aTypeFromThePanelFollowsTheRule()
    {
        // Transfer 3 starts with no type, so a NULL after the first attempt shows the refused type
        // 4 was not written.
        orvtest::MundoPrograma m("2026", Movimentos);
        TFrmTransferencia frm;
        frm.FormShow();
        TClientDataSet &ds = frm.listas[0]->cds;
        QVERIFY(ds.Locate("NTRANSF", 3));
        QVERIFY(frm.CdsTipo.Locate("CODIGO", 4));
        frm.transfereTipo();
        // Exactly one box appears for the refused type, and the dataset goes back to browse rather
        // than staying in edit.
        QCOMPARE(m.dialogs.shown.size(), 1);
        QCOMPARE(ds.State(), dsBrowse);
        QVERIFY(gravado("SELECT TIPODOCFINAN FROM TRANSFERENCIA WHERE NTRANSF = 3").isNull());
        // Choosing type 13 in the same panel afterwards must still write, so the earlier refusal
        // left nothing blocking.
        QVERIFY(frm.CdsTipo.Locate("CODIGO", 13));
        frm.transfereTipo();
        QCOMPARE(gravado("SELECT TIPODOCFINAN FROM TRANSFERENCIA WHERE NTRANSF = 3"), QVariant("13"));
    }

    // The edited columns green, the others teal; a type that is not a
    // court code in the legend's colour, selected or not; the transfer's
    // amount with thousands and two decimals, right-aligned.
    void gridsDrawEachCell_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("lista");
        // The values after the list index go to the columns that colunasCelula adds and that
        // celula reads back, including the row index and the expected "background/foreground"
        // text.
        colunasCelula();
        QTest::newRow("tipo do TCE") << "transf" << 0 << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("tipo do TCE, selecionado") << "transf" << 0 << 0 << 0 << true << "#FFB66C/#000000";
        QTest::newRow("sem tipo") << "transf" << 0 << 1 << 0 << false << "#FF0000/#000000";
        QTest::newRow("sem tipo, selecionado") << "transf" << 0 << 1 << 0 << true << "#FF0000/#000000";
        QTest::newRow("tipo 4") << "transf" << 0 << 2 << 0 << false << "#FF0000/#000000";
        QTest::newRow("sem tipo, documento") << "transf" << 0 << 1 << 1 << false << "#FFFFFF/#000000";
        QTest::newRow("código") << "transf" << 0 << 0 << 2 << false << "#6BB6B6/#000000";
        // Row 0 is transfer 1 once the list is ordered by NTRANSF, whose value 1234.5 is set by
        // the fixture update, so the cell is expected as 1.234,50 right-aligned.
        QTest::newRow("valor") << "transf" << 0 << 0 << 7 << false << "#6BB6B6/#000000 direita =1.234,50";
        QTest::newRow("valor negativo") << "transf" << 0 << 1 << 7 << false << "#98CBCB/#000000 direita =-3,00";
        QTest::newRow("cheque sem tipo") << "cheque" << 0 << 0 << 0 << false << "#FF5555/#000000";
        QTest::newRow("cheque, documento") << "cheque" << 0 << 0 << 1 << false << "#EAF4EA/#000000";
        QTest::newRow("cheque, OP") << "cheque" << 0 << 0 << 2 << false << "#6BB6B6/#000000";
        QTest::newRow("receita manual, documento") << "receita" << 0 << 0 << 1 << false << "#EAF4EA/#000000";
        QTest::newRow("receita manual sem tipo") << "receita" << 0 << 0 << 0 << true << "#FF5555/#000000";
        QTest::newRow("desconto, lançamento") << "receita" << 1 << 0 << 1 << false << "#6BB6B6/#000000";
    }
    void gridsDrawEachCell()
    {
        QFETCH(QString, form);
        QFETCH(int, lista);
        const Celula c = celula();
        // The updates give transfer 1 the value 1234.5 and transfer 2 the value -3, and set type
        // '4' on transfer 3, so grid rows 0, 1 and 2 cover a kept type, no type and a refused
        // type.
        orvtest::MundoPrograma m("2026", QString(Movimentos) +
                                             "UPDATE TRANSFERENCIA SET VALOR = 1234.5 WHERE NTRANSF = 1;"
                                             "UPDATE TRANSFERENCIA SET VALOR = -3 WHERE NTRANSF = 2;"
                                             "UPDATE TRANSFERENCIA SET TIPODOCFINAN = '4' WHERE NTRANSF = 3;");
        std::unique_ptr<TFrmDocFinanceiro> frm;
        if (form == "transf")
            frm = std::make_unique<TFrmTransferencia>();
        else if (form == "cheque")
            frm = std::make_unique<TFrmChequeOP>();
        else
            frm = std::make_unique<TFrmReceitas>();
        frm->FormShow();
        auto &l = *frm->listas[size_t(lista)];
        // Indexing by each form's key fixes the row order, so a data row's row index always points
        // at the same record.
        l.cds.setIndexFieldNames(form == "transf" ? "NTRANSF" : form == "cheque" ? "CHEQORD" : "NLANC");
        // Guards the row index before drawing, so a shorter list fails here instead of reading
        // past the model.
        QVERIFY(l.Grid->model()->rowCount() > c.linha);
        QCOMPARE(aparencia(*l.Grid, c), c.esperado);
    }

    void theMonthFilterShowsThatMonthOfAnyYear_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("TODOS") << 0 << QStringList{"1", "2", "3"};
        // March lists transfers 1 and 2 although transfer 2 is from 2025, so the filter matches
        // the month and ignores the year.
        QTest::newRow("March") << 3 << QStringList{"1", "2"};
        QTest::newRow("April") << 4 << QStringList{"3"};
        QTest::newRow("May") << 5 << QStringList{};
    }
    void theMonthFilterShowsThatMonthOfAnyYear()
    {
        QFETCH(int, item);
        QFETCH(QStringList, lista);
        orvtest::MundoPrograma m("2026", Movimentos);
        TFrmTransferencia frm;
        frm.FormShow();
        // QComboBox signals only on a real change, so another index is selected first to make the
        // wanted item always trigger the filter.
        frm.listas[0]->CbMes->setCurrentIndex(item == 0 ? 1 : 0);
        frm.listas[0]->CbMes->setCurrentIndex(item);
        QCOMPARE(coluna(frm.listas[0]->cds, "NTRANSF"), lista);
    }

    void chequesAndRevenueEntriesListed()
    {
        orvtest::MundoPrograma m("2026", Movimentos);
        TFrmChequeOP op;
        op.FormShow();
        // The cheque with number DESCON is left out, while NULL and empty numbers are listed, and
        // order 4 appears twice because it is listed under orders 7 and 8.
        QCOMPARE(coluna(op.listas[0]->cds, "CHEQORD"), (QStringList{"2", "3", "4", "4"}));
        TFrmReceitas rec;
        rec.FormShow();
        // Of the revenue rows, only 101 lands in the first list; 102 goes to the second because of
        // its link to expense 50, and 103 and 104 are in neither.
        QCOMPARE(coluna(rec.listas[0]->cds, "NLANC"), QStringList{"101"});
        QCOMPARE(coluna(rec.listas[1]->cds, "NLANC"), QStringList{"102"});
        QCOMPARE(coluna(rec.listas[1]->cds, "NEMPG"), QStringList{"321"});

        // The panel writes into the tab that is showing.
        rec.Abas->setCurrentIndex(1);
        // The second tab is showing, so type 13 must reach revenue 102 and leave 101 NULL.
        QVERIFY(rec.CdsTipo.Locate("CODIGO", 13));
        rec.transfereTipo();
        QCOMPARE(gravado("SELECT TIPODOCFINAN FROM RECEIT WHERE NLANC = 102"), QVariant("13"));
        QVERIFY(gravado("SELECT TIPODOCFINAN FROM RECEIT WHERE NLANC = 101").isNull());
    }

    // A document number takes up to 30 characters, and a cheque is written
    // back by its order, number and account: the same number under another
    // order keeps its own document.
    void documentNumbersAreWrittenToTheirOwnRow_data()
    {
        // A negative tab selects the transfer or cheque form and is clamped to list 0 below; 0
        // selects the revenue form's first list.
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("outro");
        QTest::newRow("transfer") << -1 << "CHEQN" << "NTRANSF=3" << "SELECT CHEQN FROM TRANSFERENCIA WHERE NTRANSF = 3"
                                  << "SELECT CHEQN FROM TRANSFERENCIA WHERE NTRANSF = 1";
        // The cheque key is ORDPG=8 on order 4, and the row under order 7 with the same cheque
        // order must keep its own number.
        QTest::newRow("cheque") << -2 << "CHEQN" << "ORDPG=8"
                                << "SELECT CHEQN FROM CHEQORD WHERE CHEQORD = 4 AND ORDPG = 8"
                                << "SELECT CHEQN FROM CHEQORD WHERE CHEQORD = 4 AND ORDPG = 7";
        QTest::newRow("revenue") << 0 << "CHEQUE" << "NLANC=101" << "SELECT CHEQUE FROM RECEIT WHERE NLANC = 101"
                                 << "SELECT CHEQUE FROM RECEIT WHERE NLANC = 102";
    }
    void documentNumbersAreWrittenToTheirOwnRow()
    {
        QFETCH(int, aba);
        QFETCH(QString, campo);
        QFETCH(QString, onde);
        QFETCH(QString, consulta);
        QFETCH(QString, outro);
        orvtest::MundoPrograma m("2026", Movimentos);
        std::unique_ptr<TFrmDocFinanceiro> frm;
        if (aba == -1)
            frm = std::make_unique<TFrmTransferencia>();
        else if (aba == -2)
            frm = std::make_unique<TFrmChequeOP>();
        else
            frm = std::make_unique<TFrmReceitas>();
        frm->FormShow();
        TClientDataSet &ds = frm->listas[size_t(std::max(aba, 0))]->cds;
        const QVariant antes = gravado(outro);
        // The "field=value" text is split so Locate gets the field name and an integer key, for
        // example ORDPG and 8.
        const QStringList chave = onde.split('=');
        QVERIFY(ds.Locate(chave[0], chave[1].toInt()));
        const QString numero = QStringLiteral("DOC 2026/000123-ABCDEFGHIJKLMN");
        // Guards the sample's length so the test really exercises the 30-character limit.
        QCOMPARE(numero.size(), 30);
        ds.Edit();
        ds.FieldByName(campo)->setAsString(numero);
        ds.Post();
        QCOMPARE(gravado(consulta), QVariant(numero));
        // The neighbouring row is read before and after, so a write that also hit it shows as a
        // difference.
        QCOMPARE(gravado(outro), antes);
    }
};

ORV_TEST(TestTipoDocFinanceiro)
#include "tst_tipodocfinanceiro.moc"

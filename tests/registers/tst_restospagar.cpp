/*
 * Checks the form that copies carried-over settlements' chronological-order codes from the
 * previous year's database into the working year's. Mundo seeds the working year with Atual and,
 * unless told otherwise, also places a database seeded with Anterior in the previous year's
 * folder. codigos reads the stored codes back after each action. Each test builds its own world
 * and opens the form, which lists the carried-over settlements as soon as it is built. It then
 * drives a button, the dataset or an edit, and compares the codes, the dialogs shown or the rows
 * listed.
 */
#include "common/TestRegistry.h"
#include "core/Aguarde.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/URestosPagar.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The working year's carried-over settlements: 1/1 from 2025's 500/1 with a
// code typed by hand, 2/1 from 2025's reversal 500/2, 3/1 from a fully paid
// 501/1, 4/1 with no previous key; 5/1 is not carried over and not listed.
// 4/1 was settled late on January's last day, 2025's 500/1 late on the
// year's last day (a settlement's date holds a time of day).
const char *const Atual =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, CODLO) VALUES (900, 1, 'S', '3211001', 'S', '0201');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', '3311001', 'N');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT) VALUES (1, 11, 900, 2025, 500, '020101');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT) VALUES (2, 12, 900, 2025, 500, '030101');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT) VALUES (3, 13, 900, 2024, 501, '020101');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT) VALUES (4, 14, 900, 2025, NULL, '020101');"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (5, 15, 10);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBR, VADEM, LIQSEQ_ORDCRONOL) VALUES (1, 1, 1, 100, 9);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBR, VADEM, LIQSEQ_ORDCRONOL) VALUES (2, 1, 2, 100, NULL);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBR, VADEM, LIQSEQ_ORDCRONOL) VALUES (3, 1, 1, 100, 7);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBR, VADEM, LIQSEQ_ORDCRONOL, DATAE) "
    "VALUES (4, 1, 1, 100, 8, '2026-01-31 23:45:00');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBR, VADEM, LIQSEQ_ORDCRONOL) VALUES (5, 1, 1, 100, NULL);";

// The previous year: 500/1 carries code 41 and is unpaid, 500/2 is a reversal with negative
// values, and 501/1 is paid in full (VAPAG equals VADEM), so only 500/1 can supply a code.
const char *const Anterior =
    "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2025');"
    "INSERT INTO DESPES (PKEMP) VALUES (500);"
    "INSERT INTO DESPES (PKEMP) VALUES (501);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, VAPAG, DATAE, LIQSEQ_ORDCRONOL) VALUES (500, 1, 100, 0, '2025-12-31 23:50:00', 41);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, VADEM, VAPAG, DATAE, LIQSEQ_ORDCRONOL) "
    "VALUES (500, 2, 1, -100, -200, '2025-06-02', 42);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, VAPAG, DATAE, LIQSEQ_ORDCRONOL) VALUES (501, 1, 100, 100, '2025-06-03', 43);";

// Each settlement as "PKEMP:code" in key order, with a null code read as 0; the seeded state reads
// "1:9 2:0 3:7 4:8 5:0".
QString codigos()
{
    const db::ResultTable r = db::selectAll(
        DM->Conexao, "SELECT PKEMP, COALESCE(LIQSEQ_ORDCRONOL, 0) FROM VIEWLIQ ORDER BY PKEMP");
    QStringList l;
    for (const auto &row : r.rows)
        l << row[0].toString() + ":" + row[1].toString();
    return l.join(' ');
}

// With comAnterior false no previous year's database exists, for tests that never read it or that
// need it absent.
struct Mundo : orvtest::MundoPrograma {
    explicit Mundo(bool comAnterior = true) : orvtest::MundoPrograma("2026", Atual)
    {
        if (!comAnterior)
            return;
        // The previous year's database is looked for here, under the world's root folder, in a
        // folder and file named by the year 2025.
        const QString ant = pasta.root + "CLI/ARQ2025/";
        QDir().mkpath(ant);
        QFile::copy(orvtest::freshDrav(Anterior), ant + "DRAV2025.FDB");
    }
};

}  // namespace

class TestRestosPagar : public QObject {
    Q_OBJECT
private slots:
    // A match overwrites the code typed by hand; a reversal or a fully paid
    // settlement is no source; no previous key keeps the code.
    void copyTakesThePreviousYearsCodes()
    {
        Mundo m;
        TFrmLiqRP frm;
        QCOMPARE(frm._DM_LiqRP->CdsLiq.RecordCount(), 4);
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.BtnAtualizar->click();
        QCOMPARE(m.dialogs.shown.size(), 1);
        QCOMPARE(m.dialogs.shown[0].text,
                 QStringLiteral("Deseja realmente atualizar as sequências conforme a base de dados do exercício "
                                "anterior?\rAs sequências já configuradas serão também atualizadas!"));
        // Traced: 1's typed 9 becomes 500/1's 41, 2, 3 and 4 keep 0, 7 and 8, and 5, which is not
        // listed, keeps 0.
        QCOMPARE(codigos(), QStringLiteral("1:41 2:0 3:7 4:8 5:0"));
        // The update leaves no pending edits in the listed rows, and no wait form is left on the
        // form.
        QCOMPARE(frm._DM_LiqRP->CdsLiq.ChangeCount(), 0);
        QVERIFY(!frm.findChild<TFrmAguarde *>());
    }

    void answeringNoChangesNothing()
    {
        Mundo m;
        TFrmLiqRP frm;
        m.dialogs.answers.enqueue(ui::mrNo);
        frm.BtnAtualizar->click();
        // These are the seeded codes exactly, so a "no" writes nothing.
        QCOMPARE(codigos(), QStringLiteral("1:9 2:0 3:7 4:8 5:0"));
    }

    // Without the previous year's database nothing is changed and the
    // database's error is what the user sees.
    void aMissingPreviousYearChangesNothing()
    {
        Mundo m(false);
        TFrmLiqRP frm;
        m.dialogs.answers.enqueue(ui::mrYes);
        // Called directly so the exception thrown without the previous year's database can be
        // checked here; the unchanged codes and the absent wait form show nothing was half done.
        QVERIFY_THROWS_EXCEPTION(std::exception, frm._DM_LiqRP->_Atualizar());
        QCOMPARE(codigos(), QStringLiteral("1:9 2:0 3:7 4:8 5:0"));
        QVERIFY(!frm.findChild<TFrmAguarde *>());
    }

    void searchFiltersTheSettlements_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("quantos");
        QTest::newRow("year 2024") << "EdAno" << "2024" << 1;
        QTest::newRow("commitment 12") << "EdEmpenho" << "12" << 1;
        // Place 02 matches the CODLO_ANT '020101' of 1, 3 and 4, but not 2's '030101'.
        QTest::newRow("place 02") << "EdLocal" << "02" << 3;
        // A blank place filters nothing, so all four listed rows stay.
        QTest::newRow("place blank") << "EdLocal" << "" << 4;
        // The quote is not taken by the edit, leaving "12", which matches commitment 12 as in the
        // row above.
        QTest::newRow("only digits typed") << "EdEmpenho" << "1'2" << 1;
    }
    void searchFiltersTheSettlements()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, quantos);
        Mundo m(false);
        TFrmLiqRP frm;
        auto *e = frm.findChild<QLineEdit *>(campo);
        QVERIFY(e);
        // Focus and the cursor at the start, so the keys pass through the edit's own key handling
        // as typing would.
        e->setFocus();
        e->home(false);
        QTest::keyClicks(e, texto);
        QCOMPARE(frm._DM_LiqRP->CdsLiq.RecordCount(), quantos);
    }

    // A code typed by hand is written when the row is posted; the
    // settlement's date and time are shown whole and kept.
    void aTypedCodeIsWritten()
    {
        Mundo m(false);
        TFrmLiqRP frm;
        TClientDataSet &ds = frm._DM_LiqRP->CdsLiq;
        QVERIFY(ds.Locate("PKEMP", 4));
        // The date is shown day first with its time of day, not cut to the date.
        QCOMPARE(ds.FieldByName("DATAE")->AsString(), QStringLiteral("31/01/2026 23:45:00"));
        ds.Edit();
        ds.FieldByName("LIQSEQ_ORDCRONOL")->setAsInteger(55);
        ds.Post();
        QCOMPARE(codigos(), QStringLiteral("1:9 2:0 3:7 4:55 5:0"));
        // Posting the code leaves DATAE's time intact, and the cast prints it with four fraction
        // digits.
        QCOMPARE(DM->Conexao.selectValue("SELECT CAST(DATAE AS VARCHAR(24)) FROM VIEWLIQ WHERE PKEMP = 4"),
                 QVariant("2026-01-31 23:45:00.0000"));
    }
};

ORV_TEST(TestRestosPagar)
#include "tst_restospagar.moc"

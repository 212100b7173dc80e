/*
 * Tests the daily-allowance law register. Each test builds a fresh program world for 2026 and
 * opens a TFrmLeiDiarias. It types rows into the form's CdsLeiDiarias through the lei helper, then
 * checks two things: the messages the world's dialogs recorded, and the rows that noArquivo reads
 * back from the form's file. Checks on noArquivo after Save, Exit, Cancel or the form's
 * destruction show which rows were persisted. Checks on the form's own dataset show what is still
 * pending.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/ui/DataControls.h"
#include "registers/ULeiDiarias.h"

#include <QFile>
#include <QTest>

namespace {

// The file as a reader finds it: "Lei|TipoLei|TipoDocumento" per row.
QStringList noArquivo()
{
    // A separate dataset loads the file, so the check sees what was saved and not the rows held in
    // the form's memory.
    TClientDataSet ds;
    ds.LoadFromFile(TFrmLeiDiarias::Arquivo());
    QStringList linhas;
    // Walks from the first record until Eof; an empty file gives an empty list.
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.FieldByName("Lei")->AsString() + "|" + ds.FieldByName("TipoLei")->AsString() + "|" +
                      ds.FieldByName("TipoDocumento")->AsString();
    return linhas;
}

// Appends and posts one row with a fixed year and dates, so only the law number and the two type
// captions vary. A refused combination makes Post throw EAbort out of this helper, as
// aGrantingLawIsRefusedOnEveryPost expects.
void lei(TClientDataSet &ds, const QString &numero, const QString &tipoLei, const QString &tipoDoc)
{
    ds.Append();
    ds.FieldByName("Lei")->setAsString(numero);
    ds.FieldByName("AnoLei")->setAsString("2026");
    // Dates are typed day first: savedLawsAreReadBack reads "10/02/2026" back as QDate(2026, 2,
    // 10).
    ds.FieldByName("Data")->setAsString("10/02/2026");
    ds.FieldByName("DataPubLei")->setAsString("12/02/2026");
    ds.FieldByName("TipoLei")->setAsString(tipoLei);
    ds.FieldByName("TipoDocumento")->setAsString(tipoDoc);
    ds.Post();
}

// Stored as whole captions, code number included; noArquivo results are compared against these
// same strings.
const QString Autoriza = QStringLiteral("1 - Autorização de Diária");
const QString Concede = QStringLiteral("2 - Concessão de Diária");
const QString LeiOrd = QStringLiteral("1 - Lei Ordinária");
const QString Decreto = QStringLiteral("3 - Decreto");

}  // namespace

class TestLeiDiarias : public QObject {
    Q_OBJECT
private slots:
    // The numbers and years go to the court as numbers (and the law's number
    // becomes an act's code): what they cannot carry is refused where it is
    // typed, with a message naming the field, and the value before it stays.
    void numbersAndYearsRefuseWhatTheCourtCannotCarry_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");  // empty: taken
        // An accepted value expects no message; each refused value expects its full sentence
        // naming the field.
        QTest::newRow("law number") << "Lei" << "1234" << "";
        QTest::newRow("law number with a bar")
            << "Lei" << "12|34" << "O campo \"Número da Lei\" aceita apenas números inteiros, sem sinal: \"12|34\" não foi aceito.";
        QTest::newRow("law number with a slash")
            << "Lei" << "12/2025" << "O campo \"Número da Lei\" aceita apenas números inteiros, sem sinal: \"12/2025\" não foi aceito.";
        QTest::newRow("act number with letters")
            << "NumeroAto" << "7A" << "O campo \"Número do Ato\" aceita apenas números inteiros, sem sinal: \"7A\" não foi aceito.";
        QTest::newRow("law year") << "AnoLei" << "2025" << "";
        QTest::newRow("law year with letters")
            << "AnoLei" << "20x5" << "O campo \"Ano da Lei\" aceita apenas números inteiros, sem sinal: \"20x5\" não foi aceito.";
        QTest::newRow("act year of two digits")
            << "AnoAto" << "25" << "O campo \"Ano do Ato\" deve ter o ano com quatro dígitos: \"25\" não foi aceito.";
        // Clearing a year is accepted and leaves the field empty.
        QTest::newRow("emptied year") << "AnoAto" << "" << "";
    }
    void numbersAndYearsRefuseWhatTheCourtCannotCarry()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        orvtest::MundoPrograma m("2026", QString());
        TFrmLeiDiarias frm;
        frm.FormShow();
        TClientDataSet &ds = frm.CdsLeiDiarias;
        lei(ds, "10", Autoriza, Decreto);
        ds.Edit();
        // Puts a known accepted value in first, so a refused assignment can be shown to leave
        // "2024" in place.
        ds.FieldByName(campo)->setAsString("2024");
        // A refusal escapes from setAsString as EAbort; swallowing it lets the test inspect the
        // message and the field afterwards.
        try {
            ds.FieldByName(campo)->setAsString(valor);
        } catch (const EAbort &) {
        }
        // A refusal shows exactly one dialog, with the caption "Atenção" before the message; an
        // accepted value shows none.
        QCOMPARE(m.textos(), mensagem.isEmpty() ? QStringList() : QStringList{"Atenção: " + mensagem});
        QCOMPARE(ds.FieldByName(campo)->AsString(), mensagem.isEmpty() ? valor : QStringLiteral("2024"));
    }

    void firstOpeningCreatesTheEmptyFile()
    {
        orvtest::MundoPrograma m("2026", QString());
        // The fresh world starts without the file, so its presence afterwards comes from FormShow.
        QVERIFY(!QFile::exists(TFrmLeiDiarias::Arquivo()));
        TFrmLeiDiarias frm;
        frm.FormShow();
        QVERIFY(QFile::exists(TFrmLeiDiarias::Arquivo()));
        TClientDataSet ds;
        ds.LoadFromFile(TFrmLeiDiarias::Arquivo());
        // The created file's columns are compared as one list, so their order matters too.
        QCOMPARE(ds.FieldNames(), (QStringList{"Lei", "AnoLei", "DataPubLei", "NumeroAto", "AnoAto", "Data", "TipoLei",
                                               "TipoDocumento"}));
        QVERIFY(ds.IsEmpty());
    }

    void savedLawsAreReadBack()
    {
        orvtest::MundoPrograma m("2026", QString());
        {
            TFrmLeiDiarias frm;
            frm.FormShow();
            lei(frm.CdsLeiDiarias, "12", Autoriza, LeiOrd);
            lei(frm.CdsLeiDiarias, "13", Concede, Decreto);
            frm.BtnOkClick();
            QCOMPARE(m.textos(), QStringList{"OK: Dados Salvos com Sucesso"});
        }
        TFrmLeiDiarias frm;
        frm.FormShow();
        QCOMPARE(frm.CdsLeiDiarias.RecordCount(), 2);
        frm.CdsLeiDiarias.First();
        // Dates come back as QDate values, not only as the typed text.
        QCOMPARE(frm.CdsLeiDiarias.FieldByName("DataPubLei")->AsDate(), QDate(2026, 2, 12));
        QCOMPARE(frm.CdsLeiDiarias.FieldByName("Data")->AsDate(), QDate(2026, 2, 10));
        QCOMPARE(noArquivo(), (QStringList{"12|" + Autoriza + "|" + LeiOrd, "13|" + Concede + "|" + Decreto}));
    }

    // A granting act typed as a plain law is refused at its post: it reaches
    // the file neither by "&Salvar" nor by the table's closing.
    void aGrantingLawIsRefusedOnEveryPost()
    {
        orvtest::MundoPrograma m("2026", QString());
        {
            TFrmLeiDiarias frm;
            frm.FormShow();
            lei(frm.CdsLeiDiarias, "12", Autoriza, LeiOrd);
            frm.BtnOkClick();
            // Clears the save confirmation, so only the refusal's message is compared next.
            m.dialogs.shown.clear();
            QVERIFY_THROWS_EXCEPTION(EAbort, lei(frm.CdsLeiDiarias, "14", Concede, LeiOrd));
            QCOMPARE(m.textos(), QStringList{"Erro de Digitação: O ato de concessão de Diária não pode existir com o "
                                             "Tipo de Documento igual a 1"});
            // The refused row stays in insert, not cancelled, so it can be corrected.
            QCOMPARE(frm.CdsLeiDiarias.State(), dsInsert);
            // Saving with the refused row still pending is aborted too, and the file keeps only
            // row 12.
            QVERIFY_THROWS_EXCEPTION(EAbort, frm.BtnOkClick());
            QCOMPARE(noArquivo(), QStringList{"12|" + Autoriza + "|" + LeiOrd});
        }
        // The form has now been destroyed with the refused row still in insert, yet the file is
        // unchanged: closing does not post the row either.
        QCOMPARE(noArquivo(), QStringList{"12|" + Autoriza + "|" + LeiOrd});
    }

    // Leaving with "Sair (Esc)" writes what was posted, deletions included;
    // the row being typed is lost.
    void leavingWritesThePostedRows()
    {
        orvtest::MundoPrograma m("2026", QString());
        {
            TFrmLeiDiarias frm;
            frm.FormShow();
            lei(frm.CdsLeiDiarias, "12", Autoriza, LeiOrd);
            lei(frm.CdsLeiDiarias, "13", Autoriza, Decreto);
            frm.BtnOkClick();
        }
        TFrmLeiDiarias frm;
        // Shown for real, so the Delete key passes through the grid's event handling.
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        frm.CdsLeiDiarias.First();
        // Answer for the delete confirmation that the Delete key raises.
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.Grid->setFocus();
        QTest::keyClick(frm.Grid, Qt::Key_Delete);
        QCOMPARE(m.dialogs.shown.last().caption, QStringLiteral("Deseja Excluir:"));
        QCOMPARE(frm.CdsLeiDiarias.RecordCount(), 1);
        frm.CdsLeiDiarias.Append();
        frm.CdsLeiDiarias.FieldByName("Lei")->setAsString("99");
        m.dialogs.answers.enqueue(ui::mrNo);  // "cancel the typing?" no: it is lost all the same
        frm.BtnSairClick();
        // Row 12 is deleted, row 13 is kept and the typed row 99 is lost.
        QCOMPARE(noArquivo(), QStringList{"13|" + Autoriza + "|" + Decreto});
    }

    void cancelDropsOnlyTheRowBeingTyped()
    {
        orvtest::MundoPrograma m("2026", QString());
        TFrmLeiDiarias frm;
        frm.FormShow();
        lei(frm.CdsLeiDiarias, "12", Autoriza, LeiOrd);
        frm.CdsLeiDiarias.Append();
        frm.CdsLeiDiarias.FieldByName("Lei")->setAsString("99");
        // Answers yes to the cancel confirmation.
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.BtnCancelClick();
        QCOMPARE(m.dialogs.shown.last().text, QStringLiteral("Deseja realmente cancelar a digitação sem salvar"));
        // Only the typed row is dropped. The posted row 12 remains and is already in the file,
        // though no save button was pressed.
        QCOMPARE(frm.CdsLeiDiarias.RecordCount(), 1);
        QCOMPARE(noArquivo(), QStringList{"12|" + Autoriza + "|" + LeiOrd});
    }
};

ORV_TEST(TestLeiDiarias)
#include "tst_leidiarias.moc"

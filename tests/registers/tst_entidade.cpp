/*
 * Exercises the entity form on the embedded database through its buttons and data-bound edits.
 * Each test seeds two entities and opens TFrmEntidade. It enters edit mode with BtnAlterarClick,
 * types with digita and confirms with BtnConfirmaClick, then reads TABEMPRESA back with gravado
 * and checks the recorded dialogs. The order matters: the edits are enabled only after Alterar,
 * and Confirmar, or the close button while editing, ends the edit. The tests cover control
 * enabling, the digit-only court code, a save refused by a trigger and the recovery from it, the
 * CPF check on leaving an edit, and keyboard navigation.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/UEntidade.h"

#include <QTabWidget>
#include <QTest>

namespace {

// Entities 1 and 2 with court codes 101 and 102. The form starts on entity 1, which the tests edit
// unless they locate 2.
const char *const Entidades =
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, FONE) VALUES (1, 'PREFEITURA', '101', '3333-0001');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, FONE) VALUES (2, 'CAMARA', '102', '3333-0002');";

// The database refuses a court code of 999.
const char *const Recusa =
    "CREATE EXCEPTION E_CODIGO 'Codigo do TCE recusado';"
    "SET TERM ^ ;"
    "CREATE TRIGGER T_CODIGO FOR TABEMPRESA BEFORE UPDATE AS "
    "BEGIN IF (NEW.CODAUDESP = '999') THEN EXCEPTION E_CODIGO; END^"
    "SET TERM ; ^";

// Builds the SELECT from a column name and entity number. A null column gives a null QVariant,
// which the CPF test relies on.
QVariant gravado(const char *coluna, int empresa)
{
    return DM->Conexao.selectValue(
        QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = %2").arg(QLatin1String(coluna)).arg(empresa));
}

// Selects the whole text first so the keys replace it instead of appending. Typing key by key lets
// the edit's input checks see each character.
void digita(TDBEdit *e, const QString &texto)
{
    e->selectAll();
    QTest::keyClicks(e, texto);
}

}  // namespace

class TestEntidade : public QObject {
    Q_OBJECT
private slots:
    void alterAndConfirmWritesTheEntity()
    {
        orvtest::MundoPrograma m("2026", Entidades);
        TFrmEntidade frm;
        frm.FormShow();
        // While browsing, only Alterar is active, the edits are disabled and the close button
        // reads Cancela&r.
        QVERIFY(frm.BtnAlterar->isEnabled());
        QVERIFY(!frm.BtnConfirma->isEnabled());
        QVERIFY(!frm.Edit("CODAUDESP")->isEnabled());
        QVERIFY(frm.Grid->isEnabled());
        QCOMPARE(frm.BtnFechar->text(), QStringLiteral("Cancela&r"));

        // After Alterar the roles swap: Confirmar and the edits are enabled, the grid is disabled
        // and the data set is in edit.
        frm.BtnAlterarClick();
        QVERIFY(!frm.BtnAlterar->isEnabled());
        QVERIFY(frm.BtnConfirma->isEnabled());
        QVERIFY(frm.Edit("CODAUDESP")->isEnabled());
        QVERIFY(!frm.Grid->isEnabled());
        QCOMPARE(frm.BtnFechar->text(), QStringLiteral("Cancelar"));
        QCOMPARE(frm.CdsEntidade.State(), dsEdit);
        digita(frm.Edit("CODAUDESP"), QStringLiteral("555"));
        // The quote and the accented letter check that the name reaches the table unchanged.
        digita(frm.Edit("NOME_CONT"), QStringLiteral("ANA D'ÁVILA"));
        frm.BtnConfirmaClick();

        QCOMPARE(m.textos(), QStringList());
        // Only entity 1 changes. The transaction is closed, and the form is back in browse with
        // the close button reading Fechar.
        QCOMPARE(gravado("CODAUDESP", 1), QVariant(QStringLiteral("555")));
        QCOMPARE(gravado("NOME_CONT", 1), QVariant(QStringLiteral("ANA D'ÁVILA")));
        QCOMPARE(gravado("CODAUDESP", 2), QVariant(QStringLiteral("102")));
        QVERIFY(!DM->Conexao.InTransaction());
        QVERIFY(frm.BtnAlterar->isEnabled());
        QVERIFY(!frm.BtnConfirma->isEnabled());
        QVERIFY(!frm.Edit("CODAUDESP")->isEnabled());
        QCOMPARE(frm.BtnFechar->text(), QStringLiteral("Fechar"));
    }

    // The court entity code is a number: letters typed into it are refused
    // where they are typed, so "41A5x" never reaches the database.
    void courtCodeTakesDigitsOnly_data()
    {
        // Each row gives a typed text and what the edit holds afterwards, which is also what gets
        // stored. Letters, blanks and the sign are dropped, so 41A5x keeps 415, and a 12-digit
        // entry is cut to its first 10.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("letters among digits") << "41A5x" << "415";
        QTest::newRow("digits") << "4125" << "4125";
        QTest::newRow("blank and sign") << " -7" << "7";
        QTest::newRow("longer than the column") << "123456789012" << "1234567890";
    }
    void courtCodeTakesDigitsOnly()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        orvtest::MundoPrograma m("2026", Entidades);
        TFrmEntidade frm;
        frm.FormShow();
        frm.BtnAlterarClick();
        digita(frm.Edit("CODAUDESP"), digitado);
        // The edit's own text already shows the filtered value before any save.
        QCOMPARE(frm.Edit("CODAUDESP")->text(), gravado);
        frm.BtnConfirmaClick();
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(::gravado("CODAUDESP", 1), QVariant(gravado));
    }

    // A refused save is reported with its reason, rolled back and kept for
    // correction; "Cancelar" gives it up, and a later save of another
    // entity does not write it.
    void aRefusedSaveIsReportedAndCancelGivesItUp()
    {
        // The Recusa trigger refuses any TABEMPRESA update that sets court code 999.
        orvtest::MundoPrograma m("2026", QString(Entidades) + Recusa);
        TFrmEntidade frm;
        frm.FormShow();
        frm.BtnAlterarClick();
        digita(frm.Edit("CODAUDESP"), QStringLiteral("999"));
        digita(frm.Edit("FONE"), QStringLiteral("4444-0001"));
        // One dialog captioned Erro appears. It starts with the form's own line and carries the
        // trigger's message, and nothing of the update is stored, not even the new phone.
        frm.BtnConfirmaClick();
        QCOMPARE(m.dialogs.shown.size(), 1);
        QCOMPARE(m.dialogs.shown[0].caption, QStringLiteral("Erro"));
        QVERIFY(m.dialogs.shown[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!\r")));
        QVERIFY(m.dialogs.shown[0].text.contains(QStringLiteral("Codigo do TCE recusado")));
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(gravado("FONE", 1), QVariant(QStringLiteral("3333-0001")));
        // The edit survives the failure: Confirmar stays enabled and the one change stays pending.
        QVERIFY(frm.BtnConfirma->isEnabled());  // still editing
        QCOMPARE(frm.CdsEntidade.ChangeCount(), 1);

        // While editing, the close button cancels: the pending change is dropped and the edit
        // shows the stored phone again.
        frm.BtnFecharClick();
        QVERIFY(frm.BtnAlterar->isEnabled());
        QCOMPARE(frm.CdsEntidade.ChangeCount(), 0);
        QCOMPARE(frm.Edit("FONE")->text(), QStringLiteral("3333-0001"));

        // A later save of entity 2 writes only its own phone, so entity 1's refused values are not
        // applied with it.
        QVERIFY(frm.CdsEntidade.Locate(QStringLiteral("EMPRESA"), 2));
        frm.BtnAlterarClick();
        digita(frm.Edit("FONE"), QStringLiteral("4444-0002"));
        frm.BtnConfirmaClick();
        QCOMPARE(gravado("FONE", 2), QVariant(QStringLiteral("4444-0002")));
        QCOMPARE(gravado("FONE", 1), QVariant(QStringLiteral("3333-0001")));
        QCOMPARE(gravado("CODAUDESP", 1), QVariant(QStringLiteral("101")));
    }

    void aRefusedSaveCanBeCorrectedAndConfirmed()
    {
        orvtest::MundoPrograma m("2026", QString(Entidades) + Recusa);
        TFrmEntidade frm;
        frm.FormShow();
        frm.BtnAlterarClick();
        digita(frm.Edit("CODAUDESP"), QStringLiteral("999"));
        frm.BtnConfirmaClick();
        // The form is still in edit after the refusal, so a new code can be typed and confirmed
        // without Alterar. Clearing the dialogs leaves only those of the second save.
        digita(frm.Edit("CODAUDESP"), QStringLiteral("777"));
        m.dialogs.shown.clear();
        frm.BtnConfirmaClick();
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(gravado("CODAUDESP", 1), QVariant(QStringLiteral("777")));
        QVERIFY(frm.BtnAlterar->isEnabled());
    }

    // Leaving an authority's CPF edit warns of an invalid number and keeps
    // the focus there; the number stays and is saved all the same.
    void leavingACpfEditChecksTheNumber_data()
    {
        // A valid number and an empty edit pass silently; a wrong check digit warns.
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("valid") << "111.444.777-35" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("wrong check digit") << "111.444.777-36" << true;
    }
    void leavingACpfEditChecksTheNumber()
    {
        QFETCH(QString, cpf);
        QFETCH(bool, aviso);
        orvtest::MundoPrograma m("2026", Entidades);
        TFrmEntidade frm;
        frm.show();
        // An active, shown window is needed because the check is driven by real focus changes.
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        frm.BtnAlterarClick();
        // The CPF edit sits on the second page, which must be made current before it can take the
        // focus.
        frm.Page->setCurrentIndex(1);
        TDBEdit *edit = frm.Edit("CPF_AUTORID");
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        digita(edit, cpf);
        // Moving the focus to the RG edit triggers the check, and on a warning the focus ends back
        // on the CPF edit.
        frm.Edit("RG_AUTORID")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), aviso ? QStringList{"Atenção: Campo CPF DA AUTORIDADE Inválido!"} : QStringList());
        QCOMPARE(edit->hasFocus(), aviso);
        frm.BtnConfirmaClick();
        // Even an invalid CPF is saved, and an empty edit stores null.
        QCOMPARE(gravado("CPF_AUTORID", 1), cpf.isEmpty() ? QVariant() : QVariant(cpf));
    }

    void enterAndArrowsMoveBetweenTheEdits()
    {
        orvtest::MundoPrograma m("2026", Entidades);
        TFrmEntidade frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        frm.BtnAlterarClick();
        // After Alterar the focus lands on the CGC edit. QTRY waits for it, since the change may
        // arrive through the event loop.
        QTRY_VERIFY(frm.Edit("CGC")->hasFocus());
        // Return and Down move to the next edit and Up to the previous, in the order CGC,
        // ENDERECO, BAIRRO.
        QTest::keyClick(frm.Edit("CGC"), Qt::Key_Return);
        QVERIFY(frm.Edit("ENDERECO")->hasFocus());
        QTest::keyClick(frm.Edit("ENDERECO"), Qt::Key_Down);
        QVERIFY(frm.Edit("BAIRRO")->hasFocus());
        QTest::keyClick(frm.Edit("BAIRRO"), Qt::Key_Up);
        QVERIFY(frm.Edit("ENDERECO")->hasFocus());
    }
};

ORV_TEST(TestEntidade)
#include "tst_entidade.moc"

/*
 * Tests the miscellaneous-laws register TFrmLeisDiversas against a database seeded per test,
 * mostly with the single client row in Cliente. Each test drives the form's buttons for including,
 * confirming, deleting and closing, and fills the act being edited through preenche. It reads
 * CAD_LEISDIVERSAS back through gravado and compares it with the recorded messages, the dataset
 * state and the buttons' enabled state. InTransaction checks confirm that a failing save leaves no
 * transaction open.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/ULeisDiversas.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Seed script shared by every test here, alone or as the start of a longer script.
const char *const Cliente = "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');";

// Fills the act being edited; an empty text leaves its field empty.
void preenche(TFrmLeisDiversas &frm, const QString &lei, const QString &data, const QString &justificativa)
{
    auto &ds = frm.CdsLei;
    ds.FieldByName("LEI")->setAsString(lei);
    // An empty date is left unassigned, so the required-date check sees a null field.
    if (!data.isEmpty())
        ds.FieldByName("DTLEI")->setAsString(data);
    ds.FieldByName("JUSTIFICA")->setAsString(justificativa);
    // Fixed values, which appear as the last two columns "9|59" in gravado.
    ds.FieldByName("TIPO_ANEXO")->setAsInteger(9);
    ds.FieldByName("MODULO")->setAsString("59");
}

// Dumps the saved acts ordered by code, each as "CODLEI|LEI|DTLEI|ANOFIM|TIPO_ANEXO|MODULO" with
// an ISO date, rows joined by a space; an empty table gives an empty string.
QString gravado()
{
    const db::ResultTable t = db::selectAll(
        DM->Conexao, "SELECT CODLEI, LEI, DTLEI, ANOFIM, TIPO_ANEXO, MODULO FROM CAD_LEISDIVERSAS ORDER BY CODLEI");
    QStringList r;
    for (const auto &l : t.rows)
        r << QStringList{l[0].toString(), l[1].toString(), l[2].toDate().toString(Qt::ISODate),
                         l[3].toString(), l[4].toString(), l[5].toString()}
                 .join('|');
    return r.join(' ');
}

}  // namespace

class TestLeisDiversas : public QObject {
    Q_OBJECT
private slots:
    // The first act takes code 1 and the next the one after; the final
    // year is "0000"; the form goes back to browsing.
    void insertNumbersTheActs()
    {
        orvtest::MundoPrograma m("2026", Cliente);
        TFrmLeisDiversas frm;
        frm.FormShow();
        // While browsing, only include is available; confirm and the type box are disabled.
        QVERIFY(frm.BtnIncluir->isEnabled() && !frm.btnOK->isEnabled() && !frm.CbTipo->isEnabled());
        // The second number holds an apostrophe and an accent, checking that both are stored
        // exactly as typed.
        for (const char *lei : {"12/2026", "D'ÁGUA 3"}) {
            frm.BtnIncluirClick();
            // While inserting, the close button reads as cancel.
            QCOMPARE(frm.BtnFechar->text(), QStringLiteral("Cancela&r"));
            QVERIFY(frm.CbTipo->isEnabled() && frm.btnOK->isEnabled());
            preenche(frm, lei, "05/01/2026", "SUBSIDIOS");
            frm.BtnConfirmarClick();
        }
        QCOMPARE(m.textos(), QStringList());
        // Codes 1 and 2 are assigned in order, each act gets ANOFIM "0000", and no message was
        // shown.
        QCOMPARE(gravado(), QStringLiteral("1|12/2026|2026-01-05|0000|9|59 2|D'ÁGUA 3|2026-01-05|0000|9|59"));
        QCOMPARE(frm.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QVERIFY(frm.BtnIncluir->isEnabled() && !frm.CbTipo->isEnabled());
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("justificativa");
        QTest::addColumn<QString>("mensagem");
        // A number of only spaces counts as empty; the single space for the justification below
        // does too.
        QTest::newRow("number") << "  "
                                << "05/01/2026"
                                << "J"
                                << "Campo Vazio: Campo Número da Lei Obrigatório!";
        QTest::newRow("date") << "1"
                              << ""
                              << "J"
                              << "Campo Vazio: Campo Data da Lei Obrigatório!";
        QTest::newRow("justification") << "1"
                                       << "05/01/2026"
                                       << " "
                                       << "Campo Vazio: Campo Justificativa Obrigatório!";
    }
    // A missing required field is named, nothing is written and the act
    // stays in edit.
    void requiredFields()
    {
        QFETCH(QString, lei);
        QFETCH(QString, data);
        QFETCH(QString, justificativa);
        QFETCH(QString, mensagem);
        orvtest::MundoPrograma m("2026", Cliente);
        TFrmLeisDiversas frm;
        frm.FormShow();
        frm.BtnIncluirClick();
        preenche(frm, lei, data, justificativa);
        frm.BtnConfirmarClick();
        QCOMPARE(m.textos(), QStringList{mensagem});
        // The refused act stays in insert for correction.
        QCOMPARE(frm.CdsLei.State(), dsInsert);
        QCOMPARE(gravado(), QString());
    }

    // A save the database refuses is reported and rolled back.
    void aRefusedSaveIsReported()
    {
        // A trigger raises E_LEI for the law "X", so the insert fails inside the database after
        // the form's own checks have passed.
        orvtest::MundoPrograma m("2026", QString(Cliente) +
                                             "CREATE EXCEPTION E_LEI 'Lei recusada';"
                                             "SET TERM ^ ;"
                                             "CREATE TRIGGER T_LEI FOR CAD_LEISDIVERSAS BEFORE INSERT AS "
                                             "BEGIN IF (NEW.LEI = 'X') THEN EXCEPTION E_LEI; END^"
                                             "SET TERM ; ^");
        TFrmLeisDiversas frm;
        frm.FormShow();
        frm.BtnIncluirClick();
        preenche(frm, "X", "05/01/2026", "J");
        frm.BtnConfirmarClick();
        QCOMPARE(m.textos().size(), 1);
        // Only the prefix is fixed; the rest of the text comes from the database's refusal.
        QVERIFY(m.textos()[0].startsWith("Erro: Erro ao Gravar o Registro!"));
        QCOMPARE(gravado(), QString());
        // No transaction is left open after the failure.
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // "&Excluir" asks; "yes" deletes the act and its attached document only.
    void deleteTakesTheAttachedDocument()
    {
        // Two acts and three documents: type 4 for numbers 4 and 5, and type 3 for number 4.
        // Deleting act 4 must remove only the type 4, number 4 document.
        orvtest::MundoPrograma m(
            "2026", QString(Cliente) +
                        "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI) VALUES (4, '4');"
                        "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI) VALUES (5, '5');"
                        "INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO) VALUES ('4', '9999/99', '4');"
                        "INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO) VALUES ('4', '9999/99', '5');"
                        "INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO) VALUES ('3', '9999/99', '4');");
        TFrmLeisDiversas frm;
        frm.FormShow();
        QVERIFY(frm.CdsLei.Locate("CODLEI", 4));
        // The first answer is no: nothing is deleted and both acts remain.
        m.dialogs.answers.enqueue(ui::mrNo);
        frm.BtnExcluirClick();
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM CAD_LEISDIVERSAS").toInt(), 2);
        m.dialogs.answers.enqueue(ui::mrYes);
        frm.BtnExcluirClick();
        QCOMPARE(DM->Conexao.selectValue("SELECT LIST(CODLEI) FROM CAD_LEISDIVERSAS").toString(), QStringLiteral("5"));
        // The remaining documents, as TIPO-NUMERO: "3-4" stays because its type differs, "4-5"
        // because its number differs.
        QCOMPARE(DM->Conexao
                     .selectValue("SELECT LIST(D, ',') FROM (SELECT TIPO || '-' || NUMERO AS D FROM DOCUMENTOS_RTF "
                                  "ORDER BY TIPO, NUMERO)")
                     .toString(),
                 QStringLiteral("3-4,4-5"));
        // The same question is asked on both clicks.
        QCOMPARE(m.textos(), (QStringList{"Atenção: Deseja realmente Excluir o Registro?",
                                          "Atenção: Deseja realmente Excluir o Registro?"}));
        QCOMPARE(frm.CdsLei.RecordCount(), 1);
    }

    // "Fecha&r" closes while browsing; while editing it only cancels.
    void closeCancelsWhileEditing()
    {
        orvtest::MundoPrograma m("2026", Cliente);
        TFrmLeisDiversas frm;
        frm.FormShow();
        // Counts the rejected emissions, to tell a real close from a cancel.
        QSignalSpy fechou(&frm, &QDialog::rejected);
        frm.BtnIncluirClick();
        preenche(frm, "9", "05/01/2026", "J");
        frm.BtnFecharClick();
        QCOMPARE(fechou.count(), 0);
        // Editing is cancelled back to browse and nothing is written.
        QCOMPARE(frm.CdsLei.State(), dsBrowse);
        QCOMPARE(gravado(), QString());
        // The second click, now while browsing, closes the dialog.
        frm.BtnFecharClick();
        QCOMPARE(fechou.count(), 1);
    }
};

ORV_TEST(TestLeisDiversas)
#include "tst_leisdiversas.moc"

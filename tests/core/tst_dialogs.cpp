/*
 * Drives the message, question and folder helpers against ScriptedDialogs. While one is alive, it
 * records each box the helpers would show and answers from queues the test fills. Each case
 * creates its own ScriptedDialogs first, so the helpers reach the script instead of a real window.
 * The last case shows that an inner script takes over only for its scope, and the outer one gets
 * the later boxes.
 */
#include "common/TestRegistry.h"
#include "core/Funcoes.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTest>

using namespace ui;

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each message type picks a fixed caption and icon. The columns hold the enum values as ints,
    // so the test compares them as ints.
    void messageShowsCaptionIconAndText_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("warning") << int(mtWarning) << "Aviso" << int(Icon::Warning);
        QTest::newRow("error") << int(mtError) << "Erro" << int(Icon::Error);
        QTest::newRow("information") << int(mtInformation) << "Informação" << int(Icon::Information);
        QTest::newRow("confirmation") << int(mtConfirmation) << "Confirmação" << int(Icon::Question);
    }
    void messageShowsCaptionIconAndText()
    {
        QFETCH(int, tipo);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        ScriptedDialogs dlg;
        // Pulo() reaches the box as a bare carriage return, and the bold tag passes through
        // untouched, as the expected text below shows.
        const QString text = QStringLiteral("Fontes do VESPRA desatualizadas!") + Pulo() + QStringLiteral("<b>x</b>");
        uniShowMessage(text, TMsgDlgType(tipo));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].caption, caption);
        QCOMPARE(int(dlg.shown[0].icon), icon);
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Fontes do VESPRA desatualizadas!\r<b>x</b>"));
        // For every type in the rows, the plain message offers OK alone.
        QVERIFY(dlg.shown[0].buttons == TMsgDlgButtons{mbOK});
    }

    void questionAnsweredFromTheScript()
    {
        ScriptedDialogs dlg;
        // Answers are taken in queue order, one per question.
        dlg.answers << mrYes << mrNo;
        const TMsgDlgButtons yesNo{mbYes, mbNo};
        QCOMPARE(uniPERGUNTA(QStringLiteral("Deseja sair do Sistema?"), mtConfirmation, yesNo, mbNo), mrYes);
        QCOMPARE(uniPERGUNTA(QStringLiteral("Outra?"), mtWarning, yesNo, mbYes), mrNo);
        // Queue empty: the box's own default button.
        QCOMPARE(uniPERGUNTA(QStringLiteral("Terceira?"), mtConfirmation, yesNo, mbNo), mrNo);
        // Once set, defaultAnswer is returned instead of the default button: this box defaults to
        // OK but yields Cancel.
        dlg.defaultAnswer = mrCancel;
        QCOMPARE(uniPERGUNTA(QStringLiteral("Quarta?"), mtConfirmation, {mbOK, mbCancel}, mbOK), mrCancel);

        QCOMPARE(dlg.shown.size(), 4);
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Deseja sair do Sistema?"));
        QVERIFY(dlg.shown[0].buttons == yesNo);
        QVERIFY(!dlg.shown[0].buttons.contains(mbOK));
        QCOMPARE(dlg.shown[0].defaultButton, mbNo);
        // The caption follows the type for questions too: the second box was a warning.
        QCOMPARE(dlg.shown[1].caption, QStringLiteral("Aviso"));
    }

    void boxWithItsOwnCaption()
    {
        ScriptedDialogs dlg;
        messageBox(QStringLiteral("Atenção"), QStringLiteral("Arquivos gerados com sucesso."), Icon::Information);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(dlg.shown[0].icon, Icon::Information);
    }

    void folderPickerAnsweredFromTheScript()
    {
        ScriptedDialogs dlg;
        dlg.folders << QStringLiteral("/tmp/saida");
        QCOMPARE(selectFolder(QStringLiteral("Pasta")), QStringLiteral("/tmp/saida"));
        // The folder queue held one path, so the second request gets an empty string, the
        // cancelled result, and both titles are still recorded.
        QCOMPARE(selectFolder(QStringLiteral("De novo")), QString());  // cancelled
        QCOMPARE(dlg.folderRequests, (QStringList{QStringLiteral("Pasta"), QStringLiteral("De novo")}));
    }

    void scriptsNestAndRestore()
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            uniShowMessage(QStringLiteral("dentro"), mtWarning);
            QCOMPARE(inner.shown.size(), 1);
        }
        uniShowMessage(QStringLiteral("fora"), mtWarning);
        QCOMPARE(outer.shown.size(), 1);
        QCOMPARE(outer.shown[0].text, QStringLiteral("fora"));
    }
};
ORV_TEST(TestDialogs)

#include "tst_dialogs.moc"

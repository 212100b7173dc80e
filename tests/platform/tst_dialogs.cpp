/*
 * Tests the program's message boxes and folder picker by driving Qt's real modal widgets. Before
 * each blocking call, whenBoxShows arms a timer that acts as the user on the active modal widget
 * once it appears. Inside that callback, each test records what the box showed and presses a
 * button or closes the box. After the modal call returns, it compares the recorded values and the
 * call's result. The last test installs the Portuguese translations and takes the dialog service
 * out for one call, so that Qt's own file dialog opens; it then puts the previous service back.
 */
#include "common/TestRegistry.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <type_traits>

using namespace ui;

// The Qt dialogs themselves: a timer acts as the user on the modal box.
class TestQtDialogs : public QObject {
    Q_OBJECT

    template <class Dialog = QMessageBox>
    static void whenBoxShows(std::function<void(std::type_identity_t<Dialog> *)> act)
    {
        // The timer has to be armed before the modal call, because that call blocks in its own
        // event loop, and the single-shot fires inside that loop.
        QTimer::singleShot(10, [act] {
            // If no modal widget of the wanted type is active yet, the timer re-arms itself for
            // another 10 ms, so the action runs only once the box exists; if no such box ever
            // opens, it keeps re-arming.
            if (auto *mb = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
                act(mb);
            else
                whenBoxShows<Dialog>(act);
        });
    }

    // The label must match exactly, mnemonic ampersand included: "&Não" matches but "Não" does
    // not. It gives nullptr when no label matches or the matching button is not a QPushButton.
    static QPushButton *buttonWithText(QMessageBox *mb, const QString &text)
    {
        for (QAbstractButton *b : mb->buttons())
            if (b->text() == text)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }

private slots:
    void questionShowsButtonsAndReturnsThePressedOne()
    {
        QString title, text, defaultText;
        QStringList labels;
        // The box is rejected when the expected button is missing, so the test fails on the
        // compared values instead of leaving the modal call waiting.
        whenBoxShows([&](QMessageBox *mb) {
            title = mb->windowTitle();
            text = mb->text();
            defaultText = mb->defaultButton() ? mb->defaultButton()->text() : QString();
            for (QAbstractButton *b : mb->buttons())
                labels << b->text();
            if (QPushButton *no = buttonWithText(mb, QStringLiteral("&Não")))
                no->click();
            else
                mb->reject();
        });
        // The "\r" in the message is expected to reach the box as "\n". mtConfirmation is expected
        // to give the title "Confirmação", and the last argument the default button.
        const TModalResult r = MessageDlg(QStringLiteral("Deseja sair?\r<b>Sim</b>"), mtConfirmation,
                                          {mbYes, mbNo}, mbNo);
        QCOMPARE(r, mrNo);
        QCOMPARE(title, QStringLiteral("Confirmação"));
        QCOMPARE(text, QStringLiteral("Deseja sair?\n<b>Sim</b>"));
        QCOMPARE(defaultText, QStringLiteral("&Não"));
        // The labels are sorted, so the check does not depend on the order in which the box lists
        // its buttons.
        labels.sort();
        QCOMPARE(labels, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }

    void boxClosedWithoutAButtonIsCancel()
    {
        // done(Rejected) presses no button, and the result must be mrCancel even though neither
        // mbAll nor mbYes was offered as a cancel button.
        whenBoxShows([](QMessageBox *mb) { mb->done(QDialog::Rejected); });
        QCOMPARE(messageBox(QStringLiteral("Atenção"), QStringLiteral("x"), Icon::Warning, {mbAll, mbYes}, mbAll),
                 mrCancel);
    }

    void buttonWithoutAQtCounterpart()
    {
        whenBoxShows([](QMessageBox *mb) {
            if (QPushButton *all = buttonWithText(mb, QStringLiteral("&Todos")))
                all->click();
            else
                mb->reject();
        });
        QCOMPARE(messageBox(QStringLiteral("Atenção"), QStringLiteral("x"), Icon::Question, {mbAll, mbNo}, mbNo),
                 mrAll);
    }

    // Qt's own dialogs speak Portuguese whatever the machine's language; the
    // folder picker opens at the folder asked for (or the nearest one above
    // it that exists) and choosing takes the folder shown.
    void qtDialogsInPortugueseAndFolderPickerStartsAtTheFolder()
    {
        // The two translate checks confirm that Qt's own strings now come out in Portuguese, not
        // just that the default locale changed.
        QVERIFY(installPortuguese());
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print"), QStringLiteral("Imprimir"));
        QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
                 QStringLiteral("Configuração da página"));

        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("saida")));
        // Canonical paths resolve symbolic links in the temporary folder's path, so the folder the
        // dialog reports compares equal to this one.
        const QString pasta = QFileInfo(dir.filePath("saida")).canonicalFilePath();
        // The subfolder gives the dialog a listed entry whose type and date columns can be read.
        QVERIFY(QDir().mkpath(dir.filePath("saida/Remessa")));
        QString aberta, examinar, escolher, tipo, data;
        whenBoxShows<QFileDialog>([&](QFileDialog *fd) {
            aberta = fd->directory().canonicalPath();
            examinar = fd->labelText(QFileDialog::LookIn);
            escolher = fd->labelText(QFileDialog::Accept);
            // The columns Qt would write in English or the machine's locale.
            if (auto *proxy = fd->proxyModel())
                if (auto *fs = qobject_cast<QFileSystemModel *>(proxy->sourceModel())) {
                    // In QFileSystemModel, column 2 is the type and column 3 the modification
                    // date. Each is mapped through the dialog's proxy to get the index the view
                    // shows.
                    const QModelIndex sub = fs->index(pasta + QStringLiteral("/Remessa"));
                    tipo = proxy->mapFromSource(sub.siblingAtColumn(2)).data().toString();
                    data = proxy->mapFromSource(sub.siblingAtColumn(3)).data().toString();
                }
            QMetaObject::invokeMethod(fd, "accept");
        });
        DialogService *antes = installDialogs(nullptr);
        // "001/202600" does not exist below the folder, so the picker is expected to open two
        // levels up, at the folder itself.
        const QString escolhida =
            selectFolder(QStringLiteral("Pasta"), QDir::toNativeSeparators(pasta + QStringLiteral("/001/202600/")));
        // The previous service is restored before the checks, since a failing QCOMPARE returns
        // from the test at once.
        installDialogs(antes);
        QCOMPARE(aberta, pasta);
        QCOMPARE(QFileInfo(escolhida).canonicalFilePath(), pasta);
        QCOMPARE(examinar, QStringLiteral("Procurar em:"));
        QCOMPARE(escolher, QStringLiteral("Es&colher"));
        QCOMPARE(tipo, QStringLiteral("Pasta"));
        // The date column must read day/month/year with hours and minutes and no seconds.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(data).hasMatch(),
                 qPrintable(data));
    }
};
ORV_TEST(TestQtDialogs)

#include "tst_dialogs.moc"

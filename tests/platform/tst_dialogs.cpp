#include "common/TestRegistry.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace ui;

// The Qt dialogs themselves: a timer acts as the user on the modal box.
class TestQtDialogs : public QObject {
    Q_OBJECT

    static void whenBoxShows(std::function<void(QMessageBox *)> act)
    {
        QTimer::singleShot(10, [act] {
            if (auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                act(mb);
            else
                whenBoxShows(act);
        });
    }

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
        const TModalResult r = MessageDlg(QStringLiteral("Deseja sair?\r<b>Sim</b>"), mtConfirmation,
                                          {mbYes, mbNo}, mbNo);
        QCOMPARE(r, mrNo);
        QCOMPARE(title, QStringLiteral("Confirmação"));
        QCOMPARE(text, QStringLiteral("Deseja sair?\n<b>Sim</b>"));
        QCOMPARE(defaultText, QStringLiteral("&Não"));
        labels.sort();
        QCOMPARE(labels, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }

    void boxClosedWithoutAButtonIsCancel()
    {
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
};
ORV_TEST(TestQtDialogs)

#include "tst_dialogs.moc"

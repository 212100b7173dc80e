/*
 * A test double for the dialog service. It replaces the installed service while it lives and
 * records each request. It also flags any request made while database transactions are open, and
 * answers each request from queued replies.
 */
#include "platform/ui/ScriptedDialogs.h"

#include "platform/db/OpenTransactions.h"

#include <QtGlobal>

namespace ui {

namespace {
void notaTransacaoAberta(QList<Box> &lista, const Box &box)
{
    // Nothing is noted when no transaction is open. The logged text is cut to 200 characters.
    if (db::openTransactions() == 0)
        return;
    lista.append(box);
    qWarning("A box was shown while %d transaction(s) were open: %s: %s", db::openTransactions(),
             qPrintable(box.caption), qPrintable(box.text.left(200)));
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(installDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    installDialogs(previous_);
}

TModalResult ScriptedDialogs::showMessage(const Box &box)
{
    shown.append(box);
    notaTransacaoAberta(shownInTransaction, box);
    if (onShow)
        onShow(box);
    // Replies are taken in this order: a queued answer first, then defaultAnswer, then the box's
    // own default button.
    if (!answers.isEmpty())
        return answers.dequeue();
    return defaultAnswer ? *defaultAnswer : modalResultOf(box.defaultButton);
}

QString ScriptedDialogs::selectFolder(const QString &caption, const QString &)
{
    folderRequests.append(caption);
    notaTransacaoAberta(shownInTransaction, Box{caption, QString()});
    if (onShow)
        onShow(Box{caption, QString()});
    return folders.isEmpty() ? QString() : folders.dequeue();
}

QString ScriptedDialogs::selectFile(const QString &, const QString &filter)
{
    fileRequests.append(filter);
    notaTransacaoAberta(shownInTransaction, Box{filter, QString()});
    return files.isEmpty() ? QString() : files.dequeue();
}

}  // namespace ui

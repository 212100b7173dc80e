#include "platform/ui/ScriptedDialogs.h"

namespace ui {

ScriptedDialogs::ScriptedDialogs() : previous_(installDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    installDialogs(previous_);
}

TModalResult ScriptedDialogs::showMessage(const Box &box)
{
    shown.append(box);
    if (onShow)
        onShow(box);
    if (!answers.isEmpty())
        return answers.dequeue();
    return defaultAnswer ? *defaultAnswer : modalResultOf(box.defaultButton);
}

QString ScriptedDialogs::selectFolder(const QString &caption, const QString &)
{
    folderRequests.append(caption);
    if (onShow)
        onShow(Box{caption, QString()});
    return folders.isEmpty() ? QString() : folders.dequeue();
}

QString ScriptedDialogs::selectFile(const QString &, const QString &filter)
{
    fileRequests.append(filter);
    return files.isEmpty() ? QString() : files.dequeue();
}

}  // namespace ui

#pragma once
// The dialog service of the tests: records every box and folder request and
// answers from a script. It installs itself for its lifetime.
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <optional>

namespace ui {

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Every box shown, in order.
    QList<Box> shown;
    // Answers to the next boxes; when it is empty a box gets `defaultAnswer`,
    // or its own default button when that is not set.
    QQueue<TModalResult> answers;
    std::optional<TModalResult> defaultAnswer;
    // Called while a box (or a folder request, by its caption) waits for its
    // answer: what the screen shows and what the program left in the
    // database at that moment.
    std::function<void(const Box &)> onShow;
    // The boxes, questions and file or folder requests (by their caption)
    // shown while a transaction was open (db::openTransactions(),
    // platform/db/OpenTransactions.h): each is
    // a fault, another station's write waiting on the user. Also told on
    // the test's log as it happens.
    QList<Box> shownInTransaction;

    // Captions of the folder requests, and the folders to answer them
    // (empty text: cancelled; also when the queue is empty).
    QList<QString> folderRequests;
    QQueue<QString> folders;

    TModalResult showMessage(const Box &box) override;
    QString selectFolder(const QString &caption, const QString &startFolder) override;
    // The filters of the file requests, and the files to answer them (empty:
    // cancelled; also when the queue is empty).
    QList<QString> fileRequests;
    QQueue<QString> files;
    QString selectFile(const QString &caption, const QString &filter) override;

private:
    DialogService *previous_;
};

}  // namespace ui

#pragma once
// Every message box, question and folder picker of the program goes through
// one replaceable service. The program shows Qt dialogs; tests install a
// ScriptedDialogs (ScriptedDialogs.h) that records each box and answers from a
// script, so no test ever waits on a modal window.
#include <QString>
#include <initializer_list>

class QFileDialog;
class QWidget;

namespace ui {

// Kinds of the standard message dialog; each brings its caption and icon.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// A set of buttons, written like the platform's sets: {mbYes, mbNo}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            bits_ |= 1u << b;
    }
    constexpr bool contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr bool operator==(const TMsgDlgButtons &) const = default;

private:
    unsigned bits_ = 0;
};

// What a dialog returns: the modal result of the button pressed.
using TModalResult = int;
enum : TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};
TModalResult modalResultOf(TMsgDlgBtn button);

enum class Icon { None, Information, Warning, Error, Question };

struct Box {
    QString caption;
    QString text;  // line breaks as the callers write them: "\r", "\n" or both
    Icon icon = Icon::None;
    TMsgDlgButtons buttons = {mbOK};
    TMsgDlgBtn defaultButton = mbOK;
};

class DialogService {
public:
    virtual ~DialogService();
    // Shows the box modally; the modal result of the button pressed
    // (mrCancel when it is closed without one).
    virtual TModalResult showMessage(const Box &box) = 0;
    // The folder the user picked, empty when cancelled.
    virtual QString selectFolder(const QString &caption, const QString &startFolder) = 0;
    // The file the user picked to open, empty when cancelled. `filter` in
    // the "Description|*.ext" form.
    virtual QString selectFile(const QString &caption, const QString &filter) = 0;
};

// The process-wide service: the Qt dialogs unless another one is installed.
DialogService &dialogs();
// Installs `service` (not owned) and returns the one it replaces; nullptr
// puts the Qt dialogs back.
DialogService *installDialogs(DialogService *service);

// A box with its own caption and icon.
TModalResult messageBox(const QString &caption, const QString &text, Icon icon,
                        TMsgDlgButtons buttons = {mbOK}, TMsgDlgBtn defaultButton = mbOK);
// The standard message dialog: caption and icon follow the kind.
TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton);
QString captionOf(TMsgDlgType type);
Icon iconOf(TMsgDlgType type);
QString selectFolder(const QString &caption, const QString &startFolder = {});
QString selectFile(const QString &caption, const QString &filter);

// A progress window stays on top while a run lasts. While a message box,
// a question or a picker of this service waits, every progress window on the
// screen is hidden, and shown again when it is answered.
void markProgressWindow(QWidget *window);
bool isProgressWindow(const QWidget *window);

// The columns of Qt's file dialog that it writes in English or in the
// machine's locale (a file's kind, its date), written in Portuguese.
void colunasEmPortugues(QFileDialog &dialog);

// Qt's own texts (the folder picker, the print preview) in Brazilian
// Portuguese and the locale of Qt's dialogs pt_BR, whatever the machine's.
// Called once at start-up; false when Qt's translation was not found (the
// texts stay in English).
bool installPortuguese();

// Opens a window maximised on its screen: its normal size is the screen's
// work area already, so it fills the screen also where no window manager
// maximises it.
void maximize(QWidget *window);

// Lets the window handle pending events (repaints, a click on a cancel
// button) between the rows of a long run on its own thread.
void processMessages();
// What a long run calls between its rows: lets the pending events through
// when that was last done kPumpIntervalMs or more ago, so that a click on
// Cancel is taken within that time and the progress still moves, while the
// rows are not slowed by a turn of the event loop each. True when it let
// them through.
inline constexpr int kPumpIntervalMs = 20;
bool processMessagesThrottled();

}  // namespace ui

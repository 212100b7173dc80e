/*
 * Shows the program's message boxes, file and folder pickers through a DialogService that is
 * either the built-in Qt one or one installed in its place, reached through dialogs(). The free
 * functions messageBox, MessageDlg, selectFile and selectFolder each hide any visible progress
 * windows for as long as the dialog is open, then call the service. QtDialogs gives every box
 * Portuguese button labels and parents each dialog to the active window, skipping progress
 * windows. Pickers use Qt's own file dialog with a proxy model that rewrites the kind and date
 * columns. Event pumping between the rows of a long run is throttled by one shared timer.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

namespace ui {

namespace {

// One entry per message-dialog button: the Qt standard button it is built from and the label shown
// on it.
struct ButtonInfo {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    const char *text;  // the Portuguese label the users know
};

// In the order the standard dialog lays its buttons out.
constexpr ButtonInfo kButtons[] = {
    {mbYes, QMessageBox::Yes, "&Sim"},
    {mbNo, QMessageBox::No, "&Não"},
    {mbOK, QMessageBox::Ok, "OK"},
    {mbCancel, QMessageBox::Cancel, "Cancelar"},
    {mbAbort, QMessageBox::Abort, "&Abortar"},
    {mbRetry, QMessageBox::Retry, "&Repetir"},
    {mbIgnore, QMessageBox::Ignore, "&Ignorar"},
    {mbAll, QMessageBox::NoButton, "&Todos"},
    {mbNoToAll, QMessageBox::NoToAll, "N&ão para Todos"},
    {mbYesToAll, QMessageBox::YesToAll, "Sim para &Todos"},
    {mbHelp, QMessageBox::Help, "&Ajuda"},
    {mbClose, QMessageBox::Close, "&Fechar"},
};

// Icon::None and any unlisted value fall through to the box having no icon.
QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt's file dialog writes a file's kind with a text its Portuguese
// translation lacks ("Folder") and its date in the machine's locale ("13
// Dec"): those two columns are written here, the Brazilian way.
class ColunasEmPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the display text of columns 2 (kind) and 3 (date modified) is rewritten; every other
    // column and role comes from the file system model unchanged. For example, a root directory
    // reads "Unidade" and "report.pdf" reads "Arquivo PDF".
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !fs || (index.column() != 2 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo fi = fs->fileInfo(mapToSource(index));
        if (index.column() == 3)
            return QLocale(QLocale::Portuguese, QLocale::Brazil)
                .toString(fi.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        if (fi.isDir())
            return fi.isRoot() ? QStringLiteral("Unidade") : QStringLiteral("Pasta");
        return fi.suffix().isEmpty() ? QStringLiteral("Arquivo")
                                     : QStringLiteral("Arquivo ") + fi.suffix().toUpper();
    }
};

// The window a box or a picker belongs to: the active one, but never a
// progress window, which is hidden while the box waits.
QWidget *janelaDaCaixa()
{
    // A modal dialog that is already open takes precedence over the active window, so a box raised
    // from that dialog stacks above it.
    QWidget *w = QApplication::activeModalWidget();
    if (!w || isProgressWindow(w))
        w = QApplication::activeWindow();
    // Climbs from a progress window to the window of its parent until it reaches one that is not a
    // progress window; the result is null when none is found.
    while (w && isProgressWindow(w))
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return w;
}

class QtDialogs : public DialogService {
public:
    // Returns the modal result of the clicked button, or mrCancel when no added button was
    // clicked.
    TModalResult showMessage(const Box &box) override
    {
        QMessageBox mb(janelaDaCaixa());
        mb.setWindowTitle(box.caption);
        // Plain text, so a "<" in a message is shown as written; the callers
        // break lines with a lone carriage return.
        mb.setTextFormat(Qt::PlainText);
        QString text = box.text;
        // "\r\n" must be replaced before a lone "\r"; otherwise each Windows line break would
        // become two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        mb.setText(text);
        mb.setIcon(qtIcon(box.icon));
        // An empty button set would leave the box with no way to answer, so it falls back to OK
        // alone.
        const TMsgDlgButtons buttons = box.buttons.isEmpty() ? TMsgDlgButtons{mbOK} : box.buttons;
        QList<std::pair<QAbstractButton *, TMsgDlgBtn>> added;
        for (const ButtonInfo &info : kButtons) {
            if (!buttons.contains(info.button))
                continue;
            // mbAll has no Qt standard button, so it is added as a custom button with the accept
            // role.
            QPushButton *b = info.standard == QMessageBox::NoButton
                                 ? mb.addButton(QString::fromUtf8(info.text), QMessageBox::AcceptRole)
                                 : mb.addButton(info.standard);
            // Standard buttons are relabelled too, so the labels do not depend on Qt's translation
            // being loaded.
            b->setText(QString::fromUtf8(info.text));
            if (info.button == box.defaultButton)
                mb.setDefaultButton(b);
            added.append({b, info.button});
        }
        mb.exec();
        for (const auto &[b, button] : added)
            if (mb.clickedButton() == b)
                return modalResultOf(button);
        return mrCancel;
    }

    QString selectFolder(const QString &caption, const QString &startFolder) override
    {
        // Opens at the folder asked for, or at the nearest one above it that
        // exists, where "Choose" takes the folder shown.
        QString inicio = QDir::cleanPath(QDir::fromNativeSeparators(startFolder));
        // Climbs to the parent path until it finds a directory that exists, stopping at a root,
        // whose path() is itself. For example, "C:/a/b/c" where only "C:/a" exists becomes
        // "C:/a/b" and then "C:/a".
        while (!inicio.isEmpty() && !QFileInfo(inicio).isDir() && QFileInfo(inicio).path() != inicio)
            inicio = QFileInfo(inicio).path();
        QFileDialog dlg(janelaDaCaixa(), caption, inicio);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        colunasEmPortugues(dlg);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return QDir::toNativeSeparators(dlg.selectedFiles().constFirst());
    }

    QString selectFile(const QString &caption, const QString &filter) override
    {
        // "Aplicativos|*.exe" in the form Qt reads: "Aplicativos (*.exe)".
        const QStringList partes = filter.split(QLatin1Char('|'));
        QStringList filtros;
        // Pieces are taken in description-and-pattern pairs, so a trailing unpaired piece is
        // dropped. "Aplicativos|*.exe;*.bat" becomes "Aplicativos (*.exe *.bat)".
        for (int i = 0; i + 1 < partes.size(); i += 2)
            filtros << partes[i] + QStringLiteral(" (") +
                           QString(partes[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        QFileDialog dlg(janelaDaCaixa(), caption, QString(), filtros.join(QStringLiteral(";;")));
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        colunasEmPortugues(dlg);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return QDir::toNativeSeparators(dlg.selectedFiles().constFirst());
    }
};

// Not owned here: the caller of installDialogs keeps the service alive while it is installed.
DialogService *g_installed = nullptr;

}  // namespace

DialogService::~DialogService() = default;

// Any value outside the listed cases maps to mrNone.
TModalResult modalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

DialogService &dialogs()
{
    // Built on first use and kept for the life of the process, so installDialogs(nullptr) always
    // has it to return to.
    static QtDialogs qt;
    return g_installed ? *g_installed : qt;
}

DialogService *installDialogs(DialogService *service)
{
    DialogService *old = g_installed;
    g_installed = service;
    return old;
}

namespace {
// Name of the dynamic property that marks a widget as a progress window.
const char *const kProgresso = "ui_janelaDeProgresso";

// Hides the progress windows on the screen for its lifetime: they stay on
// top of everything, and a box that waits under one is a box nobody sees.
class ProgressoOculto {
public:
    // Only top-level widgets that are visible at construction are hidden and remembered, so a
    // window that was already hidden stays hidden afterwards.
    ProgressoOculto()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && isProgressWindow(w)) {
                w->hide();
                ocultas_.append(w);
            }
    }
    // The QPointer is null for a window that was destroyed while the dialog was open, so no
    // destroyed window is shown again.
    ~ProgressoOculto()
    {
        for (const QPointer<QWidget> &w : ocultas_)
            if (w)
                w->show();
    }
    ProgressoOculto(const ProgressoOculto &) = delete;
    ProgressoOculto &operator=(const ProgressoOculto &) = delete;

private:
    QList<QPointer<QWidget>> ocultas_;
};
}  // namespace

void markProgressWindow(QWidget *window)
{
    window->setProperty(kProgresso, true);
}

bool isProgressWindow(const QWidget *window)
{
    return window && window->property(kProgresso).toBool();
}

void colunasEmPortugues(QFileDialog &dialog)
{
    dialog.setProxyModel(new ColunasEmPortugues(&dialog));
}

TModalResult messageBox(const QString &caption, const QString &text, Icon icon, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton)
{
    // The guard lives until showMessage returns, so the progress windows reappear once the box has
    // been answered.
    ProgressoOculto oculto;
    return dialogs().showMessage(Box{caption, text, icon, buttons, defaultButton});
}

// mtCustom, and any unlisted kind, takes the application's name as its caption.
QString captionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    case mtCustom: break;
    }
    return QApplication::applicationName();
}

Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return Icon::Warning;
    case mtError: return Icon::Error;
    case mtInformation: return Icon::Information;
    case mtConfirmation: return Icon::Question;
    case mtCustom: break;
    }
    return Icon::None;
}

TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    return messageBox(captionOf(type), text, iconOf(type), buttons, defaultButton);
}

QString selectFile(const QString &caption, const QString &filter)
{
    ProgressoOculto oculto;
    return dialogs().selectFile(caption, filter);
}

QString selectFolder(const QString &caption, const QString &startFolder)
{
    ProgressoOculto oculto;
    return dialogs().selectFolder(caption, startFolder);
}

namespace {
QElapsedTimer &lastPump()
{
    static QElapsedTimer t;
    return t;
}
}  // namespace

// The default locale is set on every call, but the translator is installed at most once. After a
// failed load the pointer stays null, so a later call searches both folders again.
bool installPortuguese()
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(ptBR);
    static QTranslator *qt = nullptr;
    if (qt)
        return true;
    auto *t = new QTranslator(qApp);
    // Where Qt keeps its translations, or beside the program where an
    // installation on Windows puts them.
    for (const QString &pasta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")})
        if (t->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(t);
            qt = t;
            return true;
        }
    delete t;
    return false;
}

void maximize(QWidget *window)
{
    // The geometry is set to the available area first, so the window fills the screen even where
    // the maximised state is ignored.
    if (QScreen *tela = window->screen())
        window->setGeometry(tela->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void processMessages()
{
    QCoreApplication::processEvents();
    // Restarting the timer after the events are handled marks when the last pump finished.
    lastPump().start();
}

bool processMessagesThrottled()
{
    const QElapsedTimer &t = lastPump();
    // A timer that was never started is invalid, so the first call always pumps. With a 20 ms
    // interval, a call 12 ms after the last pump returns false without pumping.
    if (t.isValid() && !t.hasExpired(kPumpIntervalMs))
        return false;
    processMessages();
    return true;
}

}  // namespace ui

#pragma once
// The main window opens dialogs and forms of every later area without
// including them: each area registers, by the button's name, how its form is
// created and shown; the program's main fills the registry at start-up.
#include <QString>
#include <functional>

class QWidget;

enum class FormKind {
    Modal,     // created, shown modally and freed
    MdiChild,  // one at a time, maximised inside the main window
};
// The main window decides which of its buttons open an MDI child; an area
// fills the function that fits.

struct FormEntry {
    FormKind kind = FormKind::Modal;
    // Modal: creates, shows modally and frees the dialog. MdiChild: returns
    // the new form (the main window makes it a child and owns it).
    std::function<void(QWidget *parent)> showModal;
    std::function<QWidget *(QWidget *parent)> createChild;
};

void registerForm(const QString &buttonName, FormEntry entry);
void unregisterForm(const QString &buttonName);
const FormEntry *findForm(const QString &buttonName);

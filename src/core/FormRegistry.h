#pragma once
// The main window opens dialogs and forms of every later area without
// including them: each area registers, by the button's name, how its form is
// created and shown; the program's main fills the registry at start-up.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The main window decides which of its buttons open an MDI child (one at a
// time, maximised inside it) and which a modal dialog; an area fills the
// function that fits.
struct FormEntry {
    // Creates, shows modally and frees the dialog.
    std::function<void(QWidget *parent)> showModal;
    // Returns the new form (the main window makes it a child and owns it).
    std::function<QWidget *(QWidget *parent)> createChild;
};

void registerForm(const QString &buttonName, FormEntry entry);
void unregisterForm(const QString &buttonName);
const FormEntry *findForm(const QString &buttonName);
// The buttons with a form, in name order.
QStringList registeredForms();

/*
 * Highlights the widget that has the keyboard focus with its own colour and/or font, and gives the
 * previous widget back its look. Only the newest instance alive acts: each constructor takes over
 * ativo(), and the focus handlers of older instances do nothing. ChangeFocus first restores the
 * last highlighted widget, then records what the new one had and applies the settings. restaura
 * undoes only what is still unchanged since then.
 */
#include "components/EvFocusColor.h"

#include "platform/ui/DataControls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>

namespace {
// The acting instance: the newest one alive.
QPointer<TEvFocusColor> &ativo()
{
    // The QPointer clears itself when its instance is destroyed, so an older instance never
    // becomes active again.
    static QPointer<TEvFocusColor> a;
    return a;
}
}  // namespace

TEvFocusColor::TEvFocusColor(QWidget *owner)
    : QObject(owner), color_(QToolTip::palette().color(QPalette::ToolTipBase)),
      font_(owner ? owner->font() : QApplication::font())
{
    ativo() = this;
    // The handler ignores the signal's arguments and reads QApplication::focusWidget itself.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (ativo() == this)
            ChangeFocus();
    });
}

TEvFocusColor::~TEvFocusColor()
{
    // The highlighted control is forgotten, not restored.
    if (ativo() == this)
        ativo() = nullptr;
}

void TEvFocusColor::setChangeColor(bool on)
{
    // Each setter reruns ChangeFocus so that the control focused now is highlighted again with the
    // new settings.
    if (on == changeColor_)
        return;
    changeColor_ = on;
    ChangeFocus();
}

void TEvFocusColor::setChangeFont(bool on)
{
    if (on == changeFont_)
        return;
    changeFont_ = on;
    ChangeFocus();
}

void TEvFocusColor::setColor(const QColor &c)
{
    if (c == color_)
        return;
    color_ = c;
    ChangeFocus();
}

void TEvFocusColor::setFont(const QFont &f)
{
    font_ = f;
    ChangeFocus();
}

void TEvFocusColor::setSpecialControls(const QStringList &classNames)
{
    special_ = classNames;
    ChangeFocus();
}

bool TEvFocusColor::CanChangeProps(const QWidget *w) const
{
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit *>(w)) {
        // The edit inside a combo or a spin box is part of that control.
        const QWidget *p = w->parentWidget();
        // A line edit inside a combo or a spin box falls through to the check of the special class
        // names.
        if (!qobject_cast<const QComboBox *>(p) && !qobject_cast<const QAbstractSpinBox *>(p))
            return Controls & fcEdit;
    } else if (qobject_cast<const QTextEdit *>(w)) {
        return Controls & fcRichEdit;
    } else if (qobject_cast<const QPlainTextEdit *>(w)) {
        return Controls & fcMemo;
    } else if (qobject_cast<const TDBLookupComboBox *>(w)) {
        return Controls & fcListBox;
    } else if (qobject_cast<const QComboBox *>(w)) {
        return Controls & fcComboBox;
    } else if (qobject_cast<const QTreeView *>(w)) {
        return Controls & fcTreeView;
    } else if (qobject_cast<const QListView *>(w)) {
        return Controls & fcListBox;
    }
    // className is the widget's most derived class, so a listed name never matches its subclasses.
    return special_.contains(QLatin1String(w->metaObject()->className()));
}

void TEvFocusColor::restaura()
{
    QWidget *w = last_;
    last_ = nullptr;
    if (!w)
        return;
    // What the program gave the control while it was highlighted (the
    // locked grey of browse mode) is its own now, and stays.
    if (coloriu_ && ui::controlColor(w) == appliedColor_)
        w->setPalette(lastOwnPalette_ ? lastPalette_ : QPalette());
    if (fonteTrocada_ && w->font() == appliedFont_)
        w->setFont(lastOwnFont_ ? lastFont_ : QFont());
    w->update();
}

void TEvFocusColor::ChangeFocus()
{
    restaura();
    QWidget *w = QApplication::focusWidget();
    if (!CanChangeProps(w) || (!changeColor_ && !changeFont_))
        return;
    // A SkipTag of 0 turns the skip off. After OnChangeControl runs, change is read again before
    // anything is applied.
    bool change = !(SkipTag != 0 && w->property("Tag").toInt() == SkipTag);
    if (change && OnChangeControl)
        OnChangeControl(this, w, change);
    if (!change)
        return;
    last_ = w;
    // These are recorded before anything is applied, because restaura needs to know what the
    // widget had of its own before the highlight.
    lastOwnPalette_ = w->testAttribute(Qt::WA_SetPalette);
    lastPalette_ = w->palette();
    lastOwnFont_ = w->testAttribute(Qt::WA_SetFont);
    lastFont_ = w->font();
    coloriu_ = changeColor_;
    fonteTrocada_ = changeFont_;
    if (changeColor_) {
        ui::setControlColor(w, color_);
        // The colour is read back after it is set, and restaura compares against this value rather
        // than color_.
        appliedColor_ = ui::controlColor(w);
    }
    if (changeFont_) {
        w->setFont(font_);
        appliedFont_ = w->font();
    }
    w->update();
}

/*
 * Runs a form modally over a dark layer. Each layer is a frameless, partly transparent grey dialog
 * covering the screen's work area. After its timer fires, it stops the timer, runs the hosted form
 * in a nested modal loop and closes with that form's result. FormBackShowModal takes the first
 * free of five global slots, so a form opened from inside a hosted form stacks a new layer on top.
 * The five classes differ only in timer interval, whether the timer restarts on show or on
 * activation, and whether Alt+F4 is swallowed.
 */
#include "core/UFundo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TFrmFundo *FrmFundo = nullptr;
TFrmFundo2 *FrmFundo2 = nullptr;
TFrmFundo3 *FrmFundo3 = nullptr;
TFrmFundo4 *FrmFundo4 = nullptr;
TFrmFundo5 *FrmFundo5 = nullptr;

TFrmFundoBase::TFrmFundoBase(int interval, bool restartOnActivation, bool swallowAltF4)
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint),
      restartOnActivation_(restartOnActivation),
      swallowAltF4_(swallowAltF4)
{
    // 200 of 255 gives an opacity of about 0.78.
    setWindowOpacity(200.0 / 255.0);
    setStyleSheet(QStringLiteral("background: rgb(83, 83, 83);"));
    // The work area: the screen without the task bar.
    QRect area;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // When the screen reports no usable work area, the whole screen size is used instead.
    if (area.isEmpty() && QGuiApplication::primaryScreen())
        area = QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->size());
    // The layer starts at the origin and reaches the far edge of the work area. A work area of (0,
    // 40, 1920×1000) gives a 1920×1040 layer.
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(interval);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundoBase::Timer1Timer);
    Timer1->start();
}

void TFrmFundoBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!restartOnActivation_)
        Timer1->start();
}

void TFrmFundoBase::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (restartOnActivation_ && e->type() == QEvent::ActivationChange && isActiveWindow())
        Timer1->start();
}

void TFrmFundoBase::keyPressEvent(QKeyEvent *e)
{
    if (swallowAltF4_ && e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))
        return;
    QDialog::keyPressEvent(e);
}

void TFrmFundoBase::Timer1Timer()
{
    // Stopped first: while the hosted form's nested loop runs, the timer could fire again and open
    // the form a second time.
    Timer1->stop();
    int result = mrCancel;
    try {
        // X is a guarded pointer and is null once the hosted form is gone; the layer then closes
        // with mrCancel.
        if (X) {
            const int r = X->exec();
            // Rejected (0) becomes mrCancel, Accepted (1) stays mrOk, and any other code passed to
            // done() is returned unchanged.
            result = r == QDialog::Rejected ? mrCancel : r;
        }
    } catch (...) {
        result = mrCancel;  // an error inside the hosted form counts as a cancel
    }
    done(result);
}

// Besides the constructor, each class gets a destructor that empties its own global, so the slot
// frees even when the layer is deleted elsewhere.
#define ORV_FUNDO(Class, Global, interval, onActivation, altF4)                                                    \
    Class::Class() : TFrmFundoBase(interval, onActivation, altF4) { setObjectName(QStringLiteral(#Global)); }      \
    Class::~Class() { Global = nullptr; }
ORV_FUNDO(TFrmFundo, FrmFundo, 100, false, true)
ORV_FUNDO(TFrmFundo2, FrmFundo2, 100, false, false)
ORV_FUNDO(TFrmFundo3, FrmFundo3, 100, false, false)
ORV_FUNDO(TFrmFundo4, FrmFundo4, 50, true, false)
ORV_FUNDO(TFrmFundo5, FrmFundo5, 50, true, false)
#undef ORV_FUNDO

namespace {
template <typename T>
int showOn(T *&global, QDialog *frm)
{
    // The slot is filled before exec, so a FormBackShowModal called from inside the hosted form
    // finds it taken and uses the next one.
    global = new T;
    T *background = global;
    background->X = frm;
    int result = mrCancel;
    try {
        // An exception escaping the modal loop is swallowed, and the result stays mrCancel.
        result = background->exec();
    } catch (...) {
    }
    delete background;  // also empties the global
    global = nullptr;
    return result;
}
}  // namespace

int FormBackShowModal(QDialog *frm)
{
    if (!FrmFundo)
        return showOn(FrmFundo, frm);
    if (!FrmFundo2)
        return showOn(FrmFundo2, frm);
    if (!FrmFundo3)
        return showOn(FrmFundo3, frm);
    if (!FrmFundo4)
        return showOn(FrmFundo4, frm);
    if (!FrmFundo5)
        return showOn(FrmFundo5, frm);
    // With all five slots taken, the form is not shown and 0 (mrNone) comes back.
    return 0;
}

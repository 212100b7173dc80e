#pragma once
// A dark, half-transparent layer over the screen's work area under a modal
// pick list, so the user sees that everything behind is out of reach. Up to
// five layers stack, one per background class.
#include <QDialog>
#include <QPointer>
#include <QTimer>

class TFrmFundoBase : public QDialog {
    Q_OBJECT
public:
    // The hosted form (not owned): shown modally from inside this one.
    QPointer<QDialog> X;
    QTimer *Timer1;

protected:
    TFrmFundoBase(int interval, bool restartOnActivation, bool swallowAltF4);
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Timer1Timer();
    bool restartOnActivation_, swallowAltF4_;
};

class TFrmFundo : public TFrmFundoBase {
public:
    TFrmFundo();
    ~TFrmFundo() override;
};
class TFrmFundo2 : public TFrmFundoBase {
public:
    TFrmFundo2();
    ~TFrmFundo2() override;
};
class TFrmFundo3 : public TFrmFundoBase {
public:
    TFrmFundo3();
    ~TFrmFundo3() override;
};
class TFrmFundo4 : public TFrmFundoBase {
public:
    TFrmFundo4();
    ~TFrmFundo4() override;
};
class TFrmFundo5 : public TFrmFundoBase {
public:
    TFrmFundo5();
    ~TFrmFundo5() override;
};

extern TFrmFundo *FrmFundo;
extern TFrmFundo2 *FrmFundo2;
extern TFrmFundo3 *FrmFundo3;
extern TFrmFundo4 *FrmFundo4;
extern TFrmFundo5 *FrmFundo5;

// Modal results of the forms the program shows.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Shows `frm` (already created, stays the caller's) modally over a free
// background layer; its modal result (mrCancel when closed without one), or
// 0 at once when all five layers are in use.
int FormBackShowModal(QDialog *frm);

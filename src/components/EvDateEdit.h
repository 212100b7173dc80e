#pragma once
// The date edits: a single-line edit for one date in day, month, year order,
// typed through an input mask, normalised and completed when it is left,
// blank when it holds no date, with a small button (or the key "C") that
// opens a month calendar. `TEvDateEdit` holds a date of its own;
// `TEvDBDateEdit` edits a date field of a client dataset.
//
// The mask is on only while the control is being typed in; left, it shows
// the date or nothing, never the mask's placeholders.
#include "components/EvDateText.h"
#include "platform/ui/DataControls.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

class QLabel;
class QTableWidget;
class TEvDateEditBase;

// The calendar button inside the edit's right edge.
class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT
public:
    explicit TEvBtnDateEdit(QWidget *parent);
};

// What both edits share: the settings, the button, the keys, the exit rule
// and the calendar.
class TEvDateEditBase : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    int Tag = 0;
    // Complete an invalid date when the control is left, instead of
    // refusing it.
    bool AssumeDefault = true;
    // Close the calendar as soon as it is no longer the active window.
    bool AutoHideCalendar = true;
    // Century pivot for years typed with one or two digits (0 to 99; 0 off).
    int OverCentury = 0;
    // Replace the calendar, and the beep of a refused date.
    std::function<void(TEvDateEditBase *)> OnBtnClick;
    std::function<void(TEvDateEditBase *)> OnDateError;

    bool Century() const { return century_; }
    void setCentury(bool on);
    QChar BaseChar() const { return baseChar_; }
    void setBaseChar(QChar c);
    bool ShowButton() const { return showButton_; }
    void setShowButton(bool on);
    bool EnabledBtn() const { return button_->isEnabled(); }
    void setEnabledBtn(bool on) { button_->setEnabled(on); }
    QString HintBtn() const { return button_->toolTip(); }
    void setHintBtn(const QString &hint) { button_->setToolTip(hint); }
    TEvBtnDateEdit *Button() const { return button_; }

    // The date shown; invalid when there is none.
    virtual QDate DateValue() const = 0;
    bool DateEmpty() const { return !DateValue().isValid(); }
    // Opens the shared calendar under the edit on DateValue, or today.
    virtual void ShowCalendar();

protected:
    explicit TEvDateEditBase(QWidget *parent);
    // The edit's own rules with its settings.
    QString normaliza(const QString &text) const { return EvDate::FormatStrDate(text, OverCentury); }
    QString completa(const QString &normalizado) const { return EvDate::AssumeDefaultDate(normalizado, century_); }
    QString escreve(const QDate &d) const;  // the date with the format mask, "" for none
    // The mask on (typing) or off (showing `text` as it is).
    void mascara(bool on, const QString &text);
    bool mascarado() const { return !inputMask().isEmpty(); }
    // A refused date: OnDateError or a beep, the text selected, the focus kept.
    void DateError();
    // Whether the exit may go on: a valid or empty text is rewritten as
    // the date (empty stays as typed), an invalid one is completed or, when
    // AssumeDefault is off, refused.
    bool aceitaSaida();
    static bool saidaDeVerdade(const QFocusEvent *e);
    // Whether leaving now is refused (aceitaSaida said no).
    virtual bool saidaRecusada() { return !aceitaSaida(); }
    // Puts the exit guard in front of every other filter of the edit.
    void guardaSaida();
    bool eventFilter(QObject *o, QEvent *e) override;
    void ButtonClick();
    // A key that would change the text may go on.
    virtual bool podeModificar() { return true; }
    virtual void redisplay() = 0;  // the mask, the date or nothing after a setting changed
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    // Entering the edit: a whole date is selected (typing replaces it); a
    // date not typed in full gets the cursor at its first free position, so
    // what is typed next lands there.
    void posicionaAoEntrar(Qt::FocusReason motivo);

private:
    friend class TFrmDateEdCal;
    // The first position of the mask not typed yet; -1 when there is no mask
    // or the date is typed in full.
    int primeiraLivre() const;
    bool entrandoPorClique_ = false;  // the focus came with the click being handled
    virtual void calendarioEscolheu(const QDate &d) = 0;
    void posicionaBotao();
    TEvBtnDateEdit *button_;
    bool century_ = true;
    QChar baseChar_ = QLatin1Char('_');
    bool showButton_ = false;
};

class TEvDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget *parent = nullptr);
    QDate DateValue() const override { return date_; }
    void setDateValue(const QDate &d);
    // The date with the format mask, "00/00/0000" for none; assigning reads
    // the text by the edit's rules (an invalid one gives no date).
    QString DateText() const { return EvDate::FormatDateTime(date_, Century()); }
    void setDateText(const QString &text);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void redisplay() override { DateChange(); }

private:
    void calendarioEscolheu(const QDate &d) override;
    void DateChange();
    void SetMask();
    void textoMudou();
    QDate date_;
    bool focused_ = false;  // the mask is on for typing
};

// Bound to a date field: shows the field (blank for NULL), starts an edit
// of a browsing dataset at the first key that changes the text, and writes
// the field when the record is updated (the control left, or the dataset
// posted): the completed date, or NULL for an empty one. Writable only
// while the dataset is being edited.
class TEvDBDateEdit : public TEvDateEditBase, public TFieldBinding {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget *parent = nullptr);
    // The date of the text when it is a whole valid one, else invalid.
    QDate DateValue() const override;
    void ShowCalendar() override;
    // Writes the typed date into the field (a refused date reports and
    // throws the silent abort, which stops a Post).
    void UpdateData();
    // The field's value again, selected (what Esc does).
    void Reset();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool podeModificar() override;
    void redisplay() override { DataChange(); }
    // Only an edit entered is judged on leaving, as its exit does.
    bool saidaRecusada() override { return focused_ && !aceitaSaida(); }

private:
    void calendarioEscolheu(const QDate &d) override;
    void DataChange();
    void EditingChange();
    bool focused_ = false;   // entered and not yet left
    bool modified_ = false;  // typed since the field was shown
};

// The month calendar both edits open: a month bar with the steps back and
// forward (Shift a year, Ctrl ten years), six weeks from the Sunday on or
// before the first of the month, Enter or a double click chooses, Esc
// closes. One shared window.
class TFrmDateEdCal : public QFrame {
    Q_OBJECT
public:
    static TFrmDateEdCal *instancia();
    void abre(TEvDateEditBase *dono, const QDate &data);
    QDate ActiveDate() const { return activeDate_; }
    void setActiveDate(const QDate &d);
    // A step of the month bar: +1 or -1 month, a year with Shift, ten with Ctrl.
    void passo(int sentido, Qt::KeyboardModifiers mods);
    // Hands the active date to the edit that opened the calendar, and closes.
    void Escolhe();
    TEvDateEditBase *Dono() const { return dono_; }
    QTableWidget *Grade() const { return grade_; }
    QLabel *Barra() const { return barra_; }

    // The first day the grid shows for `data`'s month: the Sunday on or
    // before the first of the month.
    static QDate inicioDaGrade(const QDate &data);
    // The grid's cells and size for its font, so that no day is cut off.
    void dimensionaGrade();
    // The date a step of the month bar leads to.
    static QDate passoDeData(const QDate &data, int sentido, Qt::KeyboardModifiers mods);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    TFrmDateEdCal();
    void MonthChanged();
    void celulaEscolhida(int row, int column);
    QLabel *barra_;
    QTableWidget *grade_;
    QDate activeDate_;
    QDate inicio_;
    QPointer<TEvDateEditBase> dono_;
    bool changingCel_ = false;
};

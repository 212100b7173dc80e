/*
 * Date edits with a calendar button, plus the one calendar they share. TEvDateEditBase holds what
 * both edits have in common: the button in the right margin, the input mask shown while the edit
 * is being typed in, the "C" and "." shortcuts, and an event filter that holds back the exit when
 * the typed date is refused. TEvDateEdit keeps its own date in date_ and follows every change of
 * its text. TEvDBDateEdit reads and writes a dataset field through its link and writes the field
 * when the record is updated or the edit is left. Either edit opens TFrmDateEdCal, which calls
 * calendarioEscolheu on its owner once a day is chosen.
 */
#include "components/EvDateEdit.h"

#include "platform/data/ClientDataSet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace EvDate;

// ----------------------------------------------------------------- button

namespace {
// A small sheet of a calendar: a red top band over a grid of days.
QIcon iconeCalendario()
{
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(77, 100, 133));
    g.setBrush(Qt::white);
    g.drawRect(0, 1, 12, 11);
    g.fillRect(1, 2, 11, 3, QColor(192, 0, 0));
    // Vertical lines at x = 3, 6 and 9 split the sheet into four columns.
    for (int x = 3; x < 12; x += 3)
        g.drawLine(x, 5, x, 11);
    // Horizontal lines at y = 7, 9 and 11 mark the weeks.
    for (int y = 7; y < 12; y += 2)
        g.drawLine(1, y, 11, y);
    return QIcon(p);
}
}  // namespace

TEvBtnDateEdit::TEvBtnDateEdit(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("Button"));
    setIcon(iconeCalendario());
    // With no focus, a click on the button leaves the focus in the edit, so the click starts no
    // exit check.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAutoRaise(false);
}

// ------------------------------------------------------------ common part

TEvDateEditBase::TEvDateEditBase(QWidget *parent) : QLineEdit(parent), button_(new TEvBtnDateEdit(this))
{
    button_->hide();  // hidden, yet enabled: "C" still opens the calendar
    // A click goes to ButtonClick, so OnBtnClick can replace the calendar.
    connect(button_, &QToolButton::clicked, this, &TEvDateEditBase::ButtonClick);
}

void TEvDateEditBase::setCentury(bool on)
{
    // The text is written again only on a real change.
    if (on == century_)
        return;
    century_ = on;
    redisplay();
}

void TEvDateEditBase::setBaseChar(QChar c)
{
    // A null character is ignored, and the previous base character stays.
    if (c == baseChar_ || c.isNull())
        return;
    baseChar_ = c;
    redisplay();
}

void TEvDateEditBase::setShowButton(bool on)
{
    showButton_ = on;
    button_->setVisible(on);
    posicionaBotao();
}

void TEvDateEditBase::posicionaBotao()
{
    // The button is a square of the height less 4, and never less than 8. For a height of 21 it is
    // 17 wide at x = width − 19, and the right text margin of 18 keeps the text clear of it.
    const int lado = std::max(height() - 4, 8);
    button_->setGeometry(width() - lado - 2, 2, lado, lado);
    setTextMargins(0, 0, showButton_ ? lado + 1 : 0, 0);
}

void TEvDateEditBase::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    // The button's place depends on both the width and the height, so it moves after every resize.
    posicionaBotao();
}

void TEvDateEditBase::mousePressEvent(QMouseEvent *e)
{
    // The flag is read and cleared before anything else, so only the first press after the edit is
    // entered by a click can select the whole date.
    const bool entrando = entrandoPorClique_;
    entrandoPorClique_ = false;
    QLineEdit::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // A click beyond what was typed (after the mask, say) would leave the
    // cursor where typing goes nowhere: it goes to the first free position.
    // A click that enters an edit with a whole date takes the whole date.
    const int livre = primeiraLivre();
    if (livre >= 0 && cursorPosition() > livre) {
        deselect();
        setCursorPosition(livre);
    } else if (livre < 0 && entrando) {
        selectAll();
    }
}

int TEvDateEditBase::primeiraLivre() const
{
    // This returns −1 when there is no mask or when no base character is left. Otherwise it
    // returns the index of the first base character, which is where typing goes.
    return mascarado() ? int(displayText().indexOf(baseChar_)) : -1;
}

void TEvDateEditBase::posicionaAoEntrar(Qt::FocusReason motivo)
{
    // This is read by mousePressEvent, which follows a focus-in caused by the mouse.
    entrandoPorClique_ = motivo == Qt::MouseFocusReason;
    const int livre = primeiraLivre();
    // A whole date is selected, so typing replaces it.
    if (livre < 0)
        selectAll();
    else
        setCursorPosition(livre);
}

QString TEvDateEditBase::escreve(const QDate &d) const
{
    // An invalid date is written as empty text.
    return d.isValid() ? FormatDateTime(d, century_) : QString();
}

void TEvDateEditBase::mascara(bool on, const QString &text)
{
    // The mask depends on the century setting and the base character; with `on` false it is empty,
    // which removes the mask.
    const QString mask = on ? GetEditMask(century_, baseChar_) : QString();
    if (inputMask() != mask) {
        // A mask changes the text under it: cleared first, written after.
        setText(QString());
        setInputMask(mask);
    }
    setText(text);
}

void TEvDateEditBase::DateError()
{
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    // The focus first: coming back, the edit would put the cursor at the
    // first free place of a date typed in part.
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TEvDateEditBase::guardaSaida()
{
    // Installed again at every entry, so that it runs before whatever a form
    // hung on the edit's exit since.
    installEventFilter(this);
}

bool TEvDateEditBase::eventFilter(QObject *o, QEvent *e)
{
    // A refused date holds the exit back: neither the form's exit handlers
    // nor the edit's own (which would end the editing and drop the mask)
    // see it.
    if (o == this && e->type() == QEvent::FocusOut && saidaDeVerdade(static_cast<QFocusEvent *>(e)) &&
        saidaRecusada())
        return true;
    return QLineEdit::eventFilter(o, e);
}

bool TEvDateEditBase::aceitaSaida()
{
    // Every check below works on the normalised text.
    const QString n = normaliza(text());
    if (IsValidDate(n)) {
        // A date that is already valid is accepted and written out in full.
        setText(completa(n));  // the same date, written in full
        return true;
    }
    // An empty date is always a valid exit.
    if (IsEmptyDate(n))
        return true;
    // Without AssumeDefault an incomplete date is an error and the exit is refused. With it,
    // completa fills the date out and the exit is accepted.
    if (!AssumeDefault) {
        DateError();
        return false;
    }
    setText(completa(n));
    return true;
}

bool TEvDateEditBase::saidaDeVerdade(const QFocusEvent *e)
{
    // A move to another control of the window. The calendar, a menu or a
    // message box taking the focus, or another window becoming active, is
    // no exit.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void TEvDateEditBase::ButtonClick()
{
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

void TEvDateEditBase::ShowCalendar()
{
    // With no valid date in the edit, the calendar opens on today.
    const QDate d = DateValue();
    TFrmDateEdCal::instancia()->abre(this, d.isValid() ? d : Hoje());
}

void TEvDateEditBase::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    // A "C" is always swallowed and never typed; it opens the calendar only while the button is
    // enabled, even when the button is hidden.
    if (t == QLatin1String("C") || t == QLatin1String("c")) {
        if (button_->isEnabled())
            ButtonClick();
        e->accept();
        return;
    }
    if (t == QLatin1String(".")) {
        // A "." is replayed as the slash key carrying the Separador text. It is typed only when
        // podeModificar agrees, and in every case the original key is swallowed.
        QKeyEvent sep(e->type(), Qt::Key_Slash, e->modifiers(), QString(Separador));
        if (podeModificar())
            QLineEdit::keyPressEvent(&sep);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ------------------------------------------------------------ TEvDateEdit

TEvDateEdit::TEvDateEdit(QWidget *parent) : TEvDateEditBase(parent)
{
    // date_ follows every text change, including those made by setText, so the text can overwrite
    // it at any moment.
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textoMudou);
}

void TEvDateEdit::textoMudou()
{
    // Until the typed text is a whole valid date there is none.
    date_ = GetDateInStr(normaliza(text()));
}

void TEvDateEdit::setDateValue(const QDate &d)
{
    date_ = d;
    DateChange();
}

void TEvDateEdit::setDateText(const QString &text)
{
    date_ = GetDateInStr(normaliza(text));
    DateChange();
}

void TEvDateEdit::DateChange()
{
    // The date is kept aside here because mascara's setText fires textChanged, and textoMudou then
    // recomputes date_ from the written text. It is put back below.
    const QDate d = date_;
    if (!d.isValid()) {
        // With no date the mask goes and focused_ is cleared, so the next entry applies the mask
        // again.
        mascara(false, QString());
        focused_ = false;
    } else {
        // The mask is on only while the edit is being typed in.
        mascara(focused_, escreve(d));
    }
    date_ = d;
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::SetMask()
{
    // The date is read from the current text, so the masked text shows the same date in full.
    const QDate d = GetDateInStr(normaliza(text()));
    mascara(true, escreve(d));
    date_ = d;
}

void TEvDateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    guardaSaida();
    // focused_ ensures the mask is applied once per entry. A return from the calendar, a menu or a
    // message box never cleared focused_, so it leaves the typing in place.
    if (!focused_) {
        SetMask();
        focused_ = true;
    }
    posicionaAoEntrar(e->reason());
}

void TEvDateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // When the focus only moves to a popup or another window, or when the date is refused, the
    // edit keeps its mask and stays in the typing state.
    if (!saidaDeVerdade(e) || !aceitaSaida())
        return;
    focused_ = false;
    const QDate d = GetDateInStr(normaliza(text()));
    // On a real exit the mask is dropped and the date is written again without it.
    mascara(false, escreve(d));
    date_ = d;
}

void TEvDateEdit::calendarioEscolheu(const QDate &d)
{
    // The focus comes back first, so the entry has already set focused_ and the chosen date is
    // written under the mask.
    setFocus(Qt::OtherFocusReason);
    setDateValue(d);
    selectAll();
}

// ---------------------------------------------------------- TEvDBDateEdit

TEvDBDateEdit::TEvDBDateEdit(QWidget *parent) : TEvDateEditBase(parent), TFieldBinding([this] { DataChange(); })
{
    setReadOnly(true);  // writable only while the dataset is being edited
    // A change in the dataset's state runs EditingChange, and an update of the record writes the
    // typed text through UpdateData.
    link_.OnEditingChange = [this] { EditingChange(); };
    link_.OnUpdateRecord = [this] { UpdateData(); };
    // textEdited fires only for the user's typing, never for setText, so modified_ marks typing
    // alone.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    // With no field linked yet, the edit starts empty and its button disabled.
    DataChange();
}

QDate TEvDBDateEdit::DateValue() const
{
    // The database edit keeps no date of its own; its date always comes from its text.
    return GetDateInStr(normaliza(text()));
}

void TEvDBDateEdit::EditingChange()
{
    const TClientDataSet *ds = link_.DataSet();
    // The edit is writable only while the dataset is active, in edit or insert, and the link can
    // modify the field.
    const bool editando = ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert);
    setReadOnly(!(editando && link_.CanModify()));
}

void TEvDBDateEdit::DataChange()
{
    // Reloading from the field throws away anything typed but not yet written.
    modified_ = false;
    const TField *f = Field();
    // The button works only on a linked field.
    Button()->setEnabled(f != nullptr);
    EditingChange();
    if (!f) {
        mascara(false, QString());
        return;
    }
    // A null field is shown as empty text.
    const QString t = f->IsNull() ? QString() : escreve(f->AsDate());
    // The mask is shown only while the edit is being typed in and the field can be changed.
    mascara(focused_ && link_.CanModify(), t);
    if (hasFocus() && isReadOnly())
        selectAll();
}

bool TEvDBDateEdit::podeModificar()
{
    // Putting the dataset into edit may fail. An EAbort fails silently, while any other error is
    // reported; either way the answer is false.
    bool ok = false;
    try {
        ok = link_.Edit();
    } catch (const EAbort &) {
    } catch (...) {
        ui::reportControlError(std::current_exception());
    }
    return ok;
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent *e)
{
    // Escape reloads the field's value and throws away what was typed.
    if (e->key() == Qt::Key_Escape) {
        Reset();
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool digito = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
    // Only keys that would change the text need the dataset in edit. Arrows and other moves pass
    // through whatever happens.
    const bool muda = digito || t == QString(Separador) || e->key() == Qt::Key_Backspace ||
                      e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste) ||
                      e->matches(QKeySequence::Cut);
    // A key that would change the text is swallowed when the dataset cannot be put into edit.
    if (muda && !podeModificar()) {
        e->accept();
        return;
    }
    TEvDateEditBase::keyPressEvent(e);
}

void TEvDBDateEdit::Reset()
{
    DataChange();
    selectAll();
}

void TEvDBDateEdit::UpdateData()
{
    // With nothing typed, or no field, the field is left as it is.
    if (!modified_ || !Field())
        return;
    const QString n = normaliza(text());
    if (IsEmptyDate(n)) {
        // An empty date clears the field.
        link_.write([](TField &f) { f.Clear(); });
    } else if (IsValidDate(n) || AssumeDefault) {
        // The text is completed before it is parsed, so with AssumeDefault an incomplete date
        // still writes a whole one.
        const QDate d = GetDateInStr(normaliza(completa(n)));
        link_.write([&](TField &f) { f.setAsDate(d); });
    } else {
        DateError();
        // The EAbort stops whoever asked for the update; focusOutEvent catches it and keeps the
        // focus.
        throw EAbort();
    }
    modified_ = false;
}

void TEvDBDateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    guardaSaida();
    if (!focused_) {
        focused_ = true;
        DataChange();
    }
    posicionaAoEntrar(e->reason());
}

void TEvDBDateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Checking focused_ means the field is written at most once per entry.
    if (!saidaDeVerdade(e) || !focused_ || !aceitaSaida())
        return;
    try {
        UpdateData();
    } catch (...) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        ui::reportControlError(std::current_exception());
        return;
    }
    focused_ = false;
    // After a successful exit, the field's value is shown again without the mask.
    DataChange();
}

void TEvDBDateEdit::ShowCalendar()
{
    // A field that cannot be changed opens no calendar.
    if (!link_.CanModify())
        return;
    TEvDateEditBase::ShowCalendar();
}

void TEvDBDateEdit::calendarioEscolheu(const QDate &d)
{
    // The dataset is put into edit first; if that is refused, the chosen day is dropped.
    if (!podeModificar())
        return;
    setFocus(Qt::OtherFocusReason);
    if (!focused_) {
        focused_ = true;
        DataChange();
    }
    // Shown at once; the field takes it when the record is updated.
    mascara(true, escreve(d));
    // modified_ makes UpdateData write the chosen day.
    modified_ = true;
    selectAll();
}

// --------------------------------------------------------------- calendar

namespace {
TFrmDateEdCal *&calendario()
{
    // The one instance is never deleted.
    static TFrmDateEdCal *c = nullptr;
    return c;
}
}  // namespace

TFrmDateEdCal *TFrmDateEdCal::instancia()
{
    // Made on first use and kept to the end of the program.
    if (!calendario())
        calendario() = new TFrmDateEdCal;
    return calendario();
}

// It starts as a popup, and abre switches the window type to match each owner.
TFrmDateEdCal::TFrmDateEdCal() : QFrame(nullptr, Qt::Popup)
{
    setObjectName(QStringLiteral("FrmDateEdCal"));
    setFrameShape(QFrame::Box);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);
    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("PnMes"));
    topo->setAutoFillBackground(true);
    QPalette p = topo->palette();
    p.setColor(QPalette::Window, QColor(43, 68, 83));
    p.setColor(QPalette::WindowText, Qt::white);
    topo->setPalette(p);
    auto *linha = new QHBoxLayout(topo);
    linha->setContentsMargins(3, 0, 0, 0);
    linha->setSpacing(0);
    barra_ = new QLabel(topo);
    barra_->setObjectName(QStringLiteral("LblMes"));
    linha->addWidget(barra_, 1);
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QToolButton(topo);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(b);
        return b;
    };
    QToolButton *antes = botao("BtnAnterior", QStringLiteral("<"));
    QToolButton *depois = botao("BtnProximo", QStringLiteral(">"));
    QToolButton *fecha = botao("BtnFechar", QStringLiteral("x"));
    // Shift moves a year, Ctrl ten years, and no modifier a month.
    connect(antes, &QToolButton::clicked, this, [this] { passo(-1, QApplication::keyboardModifiers()); });
    connect(depois, &QToolButton::clicked, this, [this] { passo(+1, QApplication::keyboardModifiers()); });
    // Closing only hides the calendar; the same instance opens again.
    connect(fecha, &QToolButton::clicked, this, &QWidget::hide);
    col->addWidget(topo);

    // The 42 cells of 6 weeks hold any month: 31 days plus at most 6 days of the month before make
    // 37.
    grade_ = new QTableWidget(6, 7, this);
    grade_->setObjectName(QStringLiteral("StrGrid"));
    grade_->verticalHeader()->hide();
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setFrameShape(QFrame::NoFrame);
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade_->horizontalHeader()->setMinimumSectionSize(10);
    grade_->verticalHeader()->setMinimumSectionSize(10);
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    for (int c = 0; c < 7; ++c) {
        // Qt numbers the days from Monday 1 to Sunday 7, so column 0 takes day 7.
        const int diaDaSemana = c == 0 ? 7 : c;  // Sunday first
        QString nome = pt.dayName(diaDaSemana, QLocale::ShortFormat);
        // The trailing dot of the abbreviation is dropped.
        if (nome.endsWith(QLatin1Char('.')))
            nome.chop(1);
        grade_->setHorizontalHeaderItem(c, new QTableWidgetItem(nome));
        for (int r = 0; r < 6; ++r) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grade_->setItem(r, c, item);
        }
    }
    // The filter catches Enter and Escape on the grid.
    grade_->installEventFilter(this);
    connect(grade_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { celulaEscolhida(row, column); });
    // A click on a day chooses it (the press has made it the active date);
    // the arrow keys move without choosing, Enter chooses.
    connect(grade_, &QTableWidget::cellClicked, this, [this] { Escolhe(); });
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    col->addWidget(grade_);
    dimensionaGrade();
}

void TFrmDateEdCal::dimensionaGrade()
{
    // Cells of 25 by 15 pixels where the font fits in them, larger where
    // it does not: a day or a weekday cut off is a day the user cannot see.
    grade_->ensurePolished();
    grade_->horizontalHeader()->ensurePolished();
    const QFontMetrics fm(grade_->font());
    const QFontMetrics fmTitulo(grade_->horizontalHeader()->font());
    // The width is at least 25, or wider where two digits or the "Sáb" header, plus 10, need more.
    const int largura = std::max({25, fm.horizontalAdvance(QStringLiteral("00")) + 10,
                                  fmTitulo.horizontalAdvance(QStringLiteral("Sáb")) + 10});
    const int altura = std::max(15, fm.height() + 2);
    grade_->horizontalHeader()->setDefaultSectionSize(largura);
    grade_->verticalHeader()->setDefaultSectionSize(altura);
    // The whole grid in sight: the seven days and the six weeks, below the
    // weekday header, within whatever frame the style draws.
    const int titulo = grade_->horizontalHeader()->sizeHint().height();
    const int moldura = 2 * grade_->frameWidth();
    // For example, cells of 25 by 15, a header 20 high and no frame give 175 by 110.
    grade_->setFixedSize(7 * largura + moldura, titulo + 6 * altura + moldura);
    adjustSize();
}

QDate TFrmDateEdCal::inicioDaGrade(const QDate &data)
{
    const QDate primeiro(data.year(), data.month(), 1);
    // If the 1st is a Wednesday (3), the grid starts 3 days earlier on a Sunday. If the 1st is a
    // Sunday, 7 % 7 = 0 and the grid starts on the 1st.
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7));  // Qt: Monday 1 .. Sunday 7
}

QDate TFrmDateEdCal::passoDeData(const QDate &data, int sentido, Qt::KeyboardModifiers mods)
{
    int ano = data.year(), mes = data.month();
    // Shift is tested before Ctrl, so with both held the step is one year.
    if (mods & Qt::ShiftModifier) {
        ano += sentido;
    } else if (mods & Qt::ControlModifier) {
        ano += 10 * sentido;
    } else {
        mes += sentido;
        if (mes > 12) {
            mes = 1;
            ++ano;
        } else if (mes < 1) {
            mes = 12;
            --ano;
        }
    }
    // The day is clamped to the target month: 31 January plus a month gives the last day of
    // February.
    return QDate(ano, mes, std::min(data.day(), DaysInMonth(mes, ano)));
}

void TFrmDateEdCal::abre(TEvDateEditBase *dono, const QDate &data)
{
    dono_ = dono;
    // A calendar that stays open while its edit's form is used is a tool
    // window; one that closes when left is a popup.
    const Qt::WindowFlags tipo = dono->AutoHideCalendar ? Qt::Popup
                                                        : Qt::Tool | Qt::FramelessWindowHint |
                                                              Qt::WindowStaysOnTopHint;
    // The flags are set again only when they differ, because setting them hides the window.
    if (windowFlags() != tipo)
        setWindowFlags(tipo);
    setActiveDate(data);
    // The size is measured before placing the calendar, since the placement below uses it.
    dimensionaGrade();
    const QPoint p = dono->mapToGlobal(QPoint(0, 0));
    QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    if (QScreen *s = QGuiApplication::screenAt(p))
        tela = s->availableGeometry();
    int x = p.x() - 2;
    // The calendar opens below the edit, aligned to its left. Where it would pass the right edge
    // of the screen, it aligns to the edit's right; where it would pass the bottom, it opens above
    // the edit.
    if (p.x() + width() > tela.right())
        x = p.x() + dono->width() - width() - 2;
    int y = p.y() + dono->height() - 3;
    if (p.y() + dono->height() + height() > tela.bottom())
        y = p.y() - height() - 2;
    move(x, y);
    show();
    raise();
    activateWindow();
    // The grid takes the focus so that the arrows, Enter and Escape work on it at once.
    grade_->setFocus(Qt::OtherFocusReason);
}

void TFrmDateEdCal::setActiveDate(const QDate &d)
{
    activeDate_ = d.isValid() ? d : Hoje();
    MonthChanged();
}

void TFrmDateEdCal::MonthChanged()
{
    inicio_ = inicioDaGrade(activeDate_);
    for (int i = 0; i < 42; ++i) {
        const QDate dia = inicio_.addDays(i);
        QTableWidgetItem *item = grade_->item(i / 7, i % 7);
        item->setText(QString::number(dia.day()));
        // A day of the next or last month in grey.
        item->setForeground(dia.month() == activeDate_.month() ? palette().color(QPalette::Text)
                                                                : palette().color(QPalette::Disabled, QPalette::Text));
    }
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    QString mes = pt.monthName(activeDate_.month());
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    barra_->setText(mes + Separador + QString::number(activeDate_.year()));
    // changingCel_ stops the currentCellChanged that setCurrentCell fires from coming back into
    // celulaEscolhida.
    changingCel_ = true;
    // This is the active date's index, 0 to 41, from the grid's first day.
    const int i = int(inicio_.daysTo(activeDate_));
    grade_->setCurrentCell(i / 7, i % 7);
    changingCel_ = false;
}

void TFrmDateEdCal::celulaEscolhida(int row, int column)
{
    if (changingCel_ || row < 0 || column < 0)
        return;
    const QDate dia = inicio_.addDays(row * 7 + column);
    // Moving onto a grey day makes its month the active one and rebuilds the grid; the year is
    // compared as well.
    const bool outroMes = dia.month() != activeDate_.month() || dia.year() != activeDate_.year();
    activeDate_ = dia;
    if (outroMes)
        MonthChanged();
}

void TFrmDateEdCal::passo(int sentido, Qt::KeyboardModifiers mods)
{
    activeDate_ = passoDeData(activeDate_, sentido, mods);
    MonthChanged();
}

void TFrmDateEdCal::Escolhe()
{
    const QDate d = activeDate_;
    // The owner is held by a QPointer so that an edit destroyed while the calendar was open is not
    // called.
    QPointer<TEvDateEditBase> dono = dono_;
    hide();
    if (dono)
        dono->calendarioEscolheu(d);
}

bool TFrmDateEdCal::eventFilter(QObject *o, QEvent *e)
{
    if (o == grade_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        if (k == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

void TFrmDateEdCal::changeEvent(QEvent *e)
{
    QFrame::changeEvent(e);
    // Only a calendar that closes when left hides when it loses activation; a tool window stays
    // open.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && dono_ &&
        dono_->AutoHideCalendar)
        hide();
}

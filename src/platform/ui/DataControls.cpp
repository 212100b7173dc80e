/*
 * Binds Qt widgets to fields of TClientDataSet records. Each control owns a TFieldDataLink that
 * registers a callback with the dataset and calls the control's dataChange to show the field,
 * while user actions go through userWrite, which puts the dataset into edit and assigns the field.
 * The link's busy_ flag keeps a control's own writes from coming back to it as data changes.
 * Failed user edits go to a replaceable control error handler or, without one, are rethrown from
 * the event loop. TDBGrid shows a dataset through TDataSetModel, keeps the selection and the
 * dataset cursor in step, and puts an open cell editor's text into the record before a Post.
 */
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include "platform/text/Formats.h"

// ------------------------------------------------------------ colours

namespace ui {

QColor clWindow()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor clBtnFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor controlColor(const QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Base);
}

void setControlColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);  // every colour group: a disabled control keeps it too
    w->setPalette(p);
}

// A maxDigits of zero or less allows any number of digits; both patterns accept the empty text,
// and the validator, parented to the edit, is freed with it.
void digitsOnly(QLineEdit *edit, int maxDigits)
{
    const QString padrao = maxDigits > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxDigits) : QStringLiteral("[0-9]*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), edit));
}

namespace {

// A function-local static, so one handler exists for the whole program from its first use.
ControlErrorHandler &errorHandler()
{
    static ControlErrorHandler h;
    return h;
}

}  // namespace

// Returns the handler it replaces so the caller can put it back; installing an empty handler
// brings back the rethrow from the event loop.
ControlErrorHandler installControlErrorHandler(ControlErrorHandler handler)
{
    ControlErrorHandler old = std::move(errorHandler());
    errorHandler() = std::move(handler);
    return old;
}

void reportControlError(std::exception_ptr error)
{
    // A null exception_ptr means nothing failed, so there is nothing to report.
    if (!error)
        return;
    if (errorHandler()) {
        errorHandler()(error);
        return;
    }
    // Raised again from the event loop, where the application's handler
    // turns it into the user's message.
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
}

}  // namespace ui

namespace {

// Runs an edit of the user; a failure goes to the control error handler and
// `undo` shows the field again.
template <typename F>
void guarded(F &&edit, const std::function<void()> &undo)
{
    // EAbort is the silent failure: the field is shown again and nothing is reported; any other
    // exception is reported after the undo, so the restored value is already on screen behind the
    // message.
    try {
        edit();
    } catch (const EAbort &) {
        undo();
    } catch (...) {
        undo();
        ui::reportControlError(std::current_exception());
    }
}

}  // namespace

// --------------------------------------------------------------- data link

TFieldDataLink::TFieldDataLink(std::function<void()> dataChange) : dataChange_(std::move(dataChange)) {}

// The dataset's callback captures this, so it must be removed before the link is freed.
TFieldDataLink::~TFieldDataLink()
{
    detach();
}

void TFieldDataLink::attach()
{
    if (!ds_)
        return;
    // A dataset freed before its controls leaves them empty.
    gone_ = QObject::connect(ds_, &QObject::destroyed, [this] {
        // Zeroed so detach does not call RemoveDataLink on the freed dataset.
        linkId_ = 0;
        dataChange_();
    });
    // Record updates and state changes are passed on before the busy and snapshot checks, so a
    // Post still reaches OnUpdateRecord while another control's write is in progress.
    linkId_ = ds_->AddDataLink([this](TDataEvent e, TField *f) {
        if (e == deUpdateRecord) {
            // busy_ is set while this link writes: its own assignment must not call UpdateRecord
            // back, which for TDBEdit would write the text a second time.
            if (OnUpdateRecord && !busy_)
                OnUpdateRecord();
            return;
        }
        if (e == deUpdateState) {
            if (OnEditingChange)
                OnEditingChange();
            return;
        }
        // While this link writes, or while a snapshot of the dataset is being read, the control is
        // not refreshed.
        if (busy_ || snapshotInProgress(ds_))
            return;
        // A change of another field leaves this control alone; any other event, such as a scroll
        // or a reopened dataset, shows the field again.
        if (e == deFieldChange && f != Field())
            return;
        dataChange_();
    });
}

void TFieldDataLink::detach()
{
    QObject::disconnect(gone_);
    if (ds_ && linkId_)
        ds_->RemoveDataLink(linkId_);
    linkId_ = 0;
}

// Setting the same dataset returns early so the callback is not registered twice; after a switch
// the control shows the new dataset's value at once.
void TFieldDataLink::setDataSet(TClientDataSet *ds)
{
    if (ds == ds_)
        return;
    detach();
    ds_ = ds;
    attach();
    dataChange_();
}

void TFieldDataLink::setFieldName(const QString &name)
{
    fieldName_ = name;
    dataChange_();
}

// Null without a dataset, without a field name or while the dataset is closed; otherwise whatever
// FindField gives for the name.
TField *TFieldDataLink::Field() const
{
    if (!ds_ || fieldName_.isEmpty() || !ds_->Active())
        return nullptr;
    return ds_->FindField(fieldName_);
}

bool TFieldDataLink::CanModify() const
{
    const TField *f = Field();
    return f && !f->ReadOnly;
}

// True when the dataset already is in edit or insert; false for a missing or read-only field, or
// when Edit left the dataset in another state. An exception from Edit clears busy_ before it goes
// on to the caller.
bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (ds_->State() == dsEdit || ds_->State() == dsInsert)
        return true;
    busy_ = true;  // an edit of an empty dataset is an insert: the typed text must survive it
    try {
        ds_->Edit();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    return ds_->State() == dsEdit || ds_->State() == dsInsert;
}

// Without a field the assignment is skipped; busy_ is cleared on both paths so a failed write does
// not mute the link for good.
void TFieldDataLink::write(const std::function<void(TField &)> &assign)
{
    TField *f = Field();
    if (!f)
        return;
    busy_ = true;
    try {
        assign(*f);
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
}

// A dataset that will not enter edit shows the stored value again; an exception does the same and
// is then reported through guarded.
void TFieldBinding::userWrite(const std::function<void(TField &)> &assign)
{
    guarded(
        [&] {
            if (!link_.Edit()) {
                link_.refresh();
                return;
            }
            link_.write(assign);
        },
        [this] { link_.refresh(); });
}

// ------------------------------------------------------------- radio group

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    // The layout, parented to the group box, becomes its layout; setItems relies on it being a
    // QGridLayout.
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

// Button ids equal item positions, so ItemIndex gives the position, or -1 when none is checked.
// With 5 items in 2 columns, rows = (5 + 1) / 2 = 3: items 0 to 2 fill column 0 and items 3 and 4
// go to rows 0 and 1 of column 1.
void TRadioGroup::setItems(const QStringList &items, int columns)
{
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_ = items;
    auto *grid = static_cast<QGridLayout *>(layout());
    // A column count below 1 is taken as 1, which keeps the division that follows from being by
    // zero.
    columns = std::max(columns, 1);
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, i % std::max(rows, 1), i / std::max(rows, 1));  // filled column by column
    }
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

// An index without a button, such as -1, unchecks the group; an exclusive group refuses to uncheck
// its checked button, so exclusivity is lifted for that one step.
void TRadioGroup::setItemIndex(int i)
{
    if (QAbstractButton *b = group_->button(i)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton *b = group_->checkedButton()) {
        group_->setExclusive(false);
        b->setChecked(false);
        group_->setExclusive(true);
    }
}

// ------------------------------------------------------------------ TDBEdit

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent), TFieldBinding([this] { dataChange(); })
{
    // textEdited fires only for typing, not for setText, so showing a field never writes it back.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
    link_.OnUpdateRecord = [this] { UpdateRecord(); };
}

// Showing the field drops any pending typed text. String fields with a size limit the length;
// other types get 32767. The text is set only when it differs, so the cursor stays where it is.
void TDBEdit::dataChange()
{
    modified_ = false;
    const TField *f = Field();
    setMaxLength(f && f->DataType() == ftString && f->Size() > 0 ? f->Size() : 32767);
    const QString t = f ? f->AsString() : QString();
    if (text() != t)
        setText(t);
}

// When the dataset cannot enter edit, the field's value is shown again and the key is lost.
// Otherwise modified_ stays true until a write succeeds.
void TDBEdit::userEdited(const QString &text)
{
    bool editing = false;
    guarded([&] { editing = link_.Edit(); }, [this] { dataChange(); });
    if (!editing) {
        dataChange();
        return;
    }
    modified_ = true;
    // A text that does not read as the field's type yet ("12," on the way
    // to "12,50"), or that a handler of the field refuses, waits for the
    // next key or for the control to be left, where the refusal is raised.
    try {
        link_.write([&](TField &f) { f.setAsString(text); });
        modified_ = false;
    } catch (const std::exception &) {
    }
}

// Runs when the link reports a record update; an exception from the field goes on to the caller,
// so the update stops and modified_ stays set for the next try.
void TDBEdit::UpdateRecord()
{
    if (!modified_)
        return;
    link_.write([this](TField &f) { f.setAsString(text()); });
    modified_ = false;
}

// A refused text keeps the focus and is selected for correction while the error is reported.
void TDBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a move to another control of the window: the message box that
    // reports a refused text takes the focus too, and must not report again.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    try {
        UpdateRecord();
    } catch (...) {
        selectAll();
        setFocus();
        ui::reportControlError(std::current_exception());
    }
}

// ------------------------------------------------------------------ TDBMemo

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent), TFieldBinding([this] { dataChange(); })
{
    // textChanged fires for setPlainText too, which is why dataChange sets loading_.
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::userEdited);
}

// An equal text returns early, so the cursor stays and no change signal causes a write.
void TDBMemo::dataChange()
{
    const TField *f = Field();
    const QString t = f ? f->AsString() : QString();
    if (toPlainText() == t)
        return;
    loading_ = true;
    setPlainText(t);
    loading_ = false;
}

// Each change writes the whole text through userWrite.
void TDBMemo::userEdited()
{
    if (loading_)
        return;
    userWrite([this](TField &f) { f.setAsString(toPlainText()); });
}

// -------------------------------------------------------------- TDBComboBox

TDBComboBox::TDBComboBox(QWidget *parent) : QComboBox(parent), TFieldBinding([this] { dataChange(); })
{
    setEditable(true);
    // Only what the user does writes: a pick from the list or typing.
    connect(this, &QComboBox::textActivated, this, &TDBComboBox::userChose);
    hookLineEdit();
}

// The line edit can be created or replaced later (by setEditable), so dataChange checks again;
// hooked_ keeps the same line edit from being connected twice.
void TDBComboBox::hookLineEdit()
{
    if (lineEdit() && lineEdit() != hooked_) {
        hooked_ = lineEdit();
        connect(hooked_, &QLineEdit::textEdited, this, &TDBComboBox::userChose);
    }
}

// In a non-editable box the text is sought with MatchFixedString, which ignores case; an empty
// text or no match selects nothing (-1).
void TDBComboBox::dataChange()
{
    hookLineEdit();
    const TField *f = Field();
    const QString t = f ? f->AsString() : QString();
    loading_ = true;
    if (isEditable())
        setEditText(t);
    else
        setCurrentIndex(t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString));
    loading_ = false;
}

void TDBComboBox::userChose(const QString &text)
{
    if (loading_)
        return;
    userWrite([&](TField &f) { f.setAsString(text); });
}

// -------------------------------------------------------- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent), TFieldBinding([this] { dataChange(); })
{
    // activated is emitted only for a pick by the user, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, &TDBLookupComboBox::userChose);
}

// The list's callback captures this, so it is removed before the control goes.
TDBLookupComboBox::~TDBLookupComboBox()
{
    if (list_ && listLink_)
        list_->RemoveDataLink(listLink_);
}

void TDBLookupComboBox::setListSource(TClientDataSet *ds)
{
    if (list_ && listLink_)
        list_->RemoveDataLink(listLink_);
    // The list given up may be freed later: that must not touch the new one's link.
    disconnect(listGone_);
    listLink_ = 0;
    list_ = ds;
    if (list_) {
        // loadList reads a snapshot itself, so change events raised while one is taken must not
        // start another load.
        listLink_ = list_->AddDataLink([this](TDataEvent e, TField *) {
            if (e == deDataSetChange && !snapshotInProgress(list_))
                loadList();
        });
        listGone_ = connect(list_, &QObject::destroyed, this, [this] {
            listLink_ = 0;
            loadList();
        });
    }
    loadList();
}

// Each item shows the ListField text (KeyField when ListField is empty) and carries the key value
// as its data; afterwards dataChange selects the item for the record's current value.
void TDBLookupComboBox::loadList()
{
    loading_ = true;
    clear();
    if (list_ && list_->Active()) {
        const TField *key = list_->FindField(KeyField);
        const TField *shown = list_->FindField(ListField.isEmpty() ? KeyField : ListField);
        if (key && shown) {
            const DataSetSnapshot rows = snapshotRows(*list_);
            for (size_t r = 0; r < rows.values.size(); ++r)
                addItem(rows.texts[r][size_t(shown->Index())], rows.values[r][size_t(key->Index())]);
        }
    }
    loading_ = false;
    dataChange();
}

// An invalid QVariant when no item is selected.
QVariant TDBLookupComboBox::KeyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

// The record's value is converted to the key field's type and the items are searched in order; the
// first equal key wins. A null value, a missing key field or a failed conversion selects nothing.
void TDBLookupComboBox::dataChange()
{
    const TField *f = Field();
    const TField *key = list_ ? list_->FindField(KeyField) : nullptr;
    int found = -1;
    QVariant wanted;
    if (f && key && !f->IsNull()) {
        // A value that cannot be a key ("AB" against numeric keys) matches no
        // row: showing the record must not fail the scroll that shows it.
        try {
            wanted = key->convert(f->Value());
        } catch (const std::exception &) {
        }
    }
    if (wanted.isValid())
        for (int i = 0; i < count() && found < 0; ++i)
            if (TField::compareValues(key->DataType(), itemData(i), wanted) == 0)
                found = i;
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
}

// The chosen item's key goes into the field; loading_ skips the calls made while the list is
// rebuilt or the record is shown.
void TDBLookupComboBox::userChose(int index)
{
    if (loading_)
        return;
    userWrite([&](TField &f) { f.setValue(index >= 0 ? itemData(index) : QVariant()); });
}

// -------------------------------------------------------------- TDBCheckBox

namespace {

// The spellings are split on ';' and compared without case: with "T;True", both "t" and "TRUE"
// match.
bool spelledAs(const QString &text, const QString &spellings)
{
    for (const QString &s : spellings.split(QLatin1Char(';')))
        if (text.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

TDBCheckBox::TDBCheckBox(QWidget *parent) : QCheckBox(parent), TFieldBinding([this] { dataChange(); })
{
    // clicked fires only on a user action, not on setChecked, so showing a field never writes it.
    connect(this, &QCheckBox::clicked, this, &TDBCheckBox::userClicked);
}

void TDBCheckBox::dataChange()
{
    const TField *f = Field();
    bool on = false;
    if (f && !f->IsNull())
        on = f->DataType() == ftBoolean ? f->AsBoolean() : spelledAs(f->AsString(), ValueChecked);
    setChecked(on);
}

void TDBCheckBox::userClicked(bool checked)
{
    userWrite([&](TField &f) {
                if (f.DataType() == ftBoolean)
                    f.setAsBoolean(checked);
                else
                    f.setAsString((checked ? ValueChecked : ValueUnchecked).section(QLatin1Char(';'), 0, 0));
            });
}

// ---------------------------------------------------------- TDateTimePicker

TDateTimePicker::TDateTimePicker(QWidget *parent) : QDateEdit(parent), TFieldBinding([this] { dataChange(); })
{
    // The minimum date stands for an empty date and is drawn as a blank by the special value text;
    // today is set before dateChanged is connected, so it writes nothing.
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(TField::zeroDateTime().date());
    setSpecialValueText(QStringLiteral(" "));  // the empty date
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, &TDateTimePicker::userChanged);
}

void TDateTimePicker::dataChange()
{
    const TField *f = Field();
    // With a dataset but no field (closed, or no such name), the blank date is shown.
    if (!f && !link_.DataSet())
        return;  // unbound: the date is the control's own
    loading_ = true;
    setDate(f && !f->IsNull() ? f->AsDate() : minimumDate());
    loading_ = false;
}

void TDateTimePicker::userChanged(const QDate &d)
{
    // Without a dataset a date the user picks just stays in the control.
    if (loading_ || !link_.DataSet())
        return;
    userWrite([&](TField &f) {
                // Picking the minimum date, the blank, clears the field.
                if (d == minimumDate())
                    f.Clear();
                else
                    f.setAsDate(d);
            });
}

// ------------------------------------------------------------------ TDBGrid

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), model_(new TDataSetModel(this))
{
    setModel(model_);
    setItemDelegate(new TDBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::titleClicked);
    connect(model_, &TDataSetModel::currentRowChanged, this, &TDBGrid::followCursor);
    connect(model_, &QAbstractItemModel::modelReset, this, &TDBGrid::applyWidths);
    // During commitEditor the failure is only flagged so commitEditor can rethrow it to the Post;
    // at any other time it is reported directly.
    connect(model_, &TDataSetModel::editFailed, this, [this] {
        if (committing_)
            refused_ = true;  // raised to the Post that asked for it
        else
            ui::reportControlError(model_->lastException());
    });
    // The model's OnUpdateRecord runs commitEditor, so a pending cell text reaches the record
    // first.
    model_->OnUpdateRecord = [this] { commitEditor(); };
}

void TDBGrid::commitEditor()
{
    // A Post from a key accelerator, a button that takes no focus or a title
    // click leaves the cell editor open: its text goes into the record first.
    // A text the field refuses stops the Post and stays for correction.
    if (state() != QAbstractItemView::EditingState || committing_)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    committing_ = true;
    refused_ = false;
    // The guard clears committing_ even when the refusal is rethrown below.
    const auto done = qScopeGuard([this] { committing_ = false; });
    commitData(editor);
    if (refused_)
        std::rethrow_exception(model_->lastException());
}

// A read-only grid opens no editors; otherwise a double click, the edit key or any typed key opens
// one.
void TDBGrid::setReadOnly(bool on)
{
    model_->ReadOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

// Each column gets the wider of its title width in average characters plus 8 and its bold title
// plus margins: with a title width of 10 and an average character of 7 pixels, at least 78. The
// fill column's width is kept as its smallest width.
void TDBGrid::applyWidths()
{
    const int ch = fontMetrics().averageCharWidth();
    // The title as the header draws it at its widest (bold while its column
    // is current), with the header's margins and the sort mark.
    QHeaderView *cabecalho = horizontalHeader();
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito);
    const int margens = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho) +
                        style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, cabecalho) + 4;
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, std::max(model_->titleWidth(c) * ch + 8,
                                   titulo.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + margens));
    const int fill = fillField_.isEmpty() ? -1 : model_->columnOf(fillField_);
    fillWidth_ = fill < 0 ? 0 : columnWidth(fill);
    fillFreeWidth();
}

void TDBGrid::setFillColumn(const QString &fieldName)
{
    fillField_ = fieldName;
    applyWidths();
}

// Qt calls this when the view's size or scroll bars change, so the fill column is stretched again
// each time.
void TDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    fillFreeWidth();  // the room changed: the window, or a scroll bar came or went
}

// setColumnWidth causes updateGeometries to run again, and filling_ stops that from looping. With
// a viewport of 800, other visible columns of 500 and fillWidth_ 200, the fill column gets 300;
// with others at 700 it keeps 200.
void TDBGrid::fillFreeWidth()
{
    const int fill = fillField_.isEmpty() ? -1 : model_->columnOf(fillField_);
    if (fill < 0 || filling_)
        return;
    filling_ = true;
    int outras = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != fill && !isColumnHidden(c))
            outras += columnWidth(c);
    setColumnWidth(fill, std::max(fillWidth_, viewport()->width() - outras));
    filling_ = false;
}

// Row -1 clears the current cell; otherwise the column stays, or is 0 when none is current.
// syncing_ keeps currentChanged from moving the dataset back.
void TDBGrid::followCursor(int row)
{
    if (syncing_)
        return;
    syncing_ = true;
    if (row < 0)
        selectionModel()->clearCurrentIndex();
    else
        setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
    syncing_ = false;
}

// Only a change of row moves the dataset; a failure such as a refused Post is reported and nothing
// is undone.
void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == previous.row())
        return;
    syncing_ = true;
    guarded([&] { model_->setCurrentRow(current.row()); }, [] {});
    syncing_ = false;
    // Leaving a row posts it and may move it (a new index position):
    // the selection follows the record, wherever it went.
    followCursor(model_->currentRow());
}

// Hooks each new editor: typing or a pick from a list puts the dataset into edit, and the event
// filter sees its keys.
bool TDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    QWidget *editor = indexWidget(index);
    if (!editor)
        return true;
    const QPersistentModelIndex at(index);
    QLineEdit *line = qobject_cast<QLineEdit *>(editor);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {  // a pick list
        connect(combo, &QComboBox::activated, this, [this, at] { startEditing(at); });
        line = combo->lineEdit();
    }
    editor->installEventFilter(this);
    if (line) {
        if (line != editor)
            line->installEventFilter(this);
        connect(line, &QLineEdit::textEdited, this, [this, at] { startEditing(at); });
        // The key that opened the editor has reached it already.
        if (line->text() != index.data(Qt::EditRole).toString())
            startEditing(index);
    }
    return true;
}

// Only single-character keys go to OnKeyPress; Tab, Escape and Delete always pass, and a false
// answer refuses the key.
bool TDBGrid::teclaRecusada(const QKeyEvent *e) const
{
    const QString t = e->text();
    if (!OnKeyPress || t.size() != 1)
        return false;
    const QChar c = t[0];
    if (c == QLatin1Char('\t') || c == QChar(0x1b) || c == QChar(0x7f))
        return false;
    return !OnKeyPress(c);
}

void TDBGrid::keyPressEvent(QKeyEvent *e)
{
    if (teclaRecusada(e)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// The viewport's events are left to QTableView, and only the editor's keys are checked here.
bool TDBGrid::eventFilter(QObject *o, QEvent *e)
{
    // The cell editor's keys: refused ones never reach its text.
    if (o != viewport() && e->type() == QEvent::KeyPress && teclaRecusada(static_cast<QKeyEvent *>(e)))
        return true;
    return QTableView::eventFilter(o, e);
}

// Only a dataset in browse state is moved to the row and put into edit; a failure is reported and
// nothing is undone.
void TDBGrid::startEditing(const QModelIndex &index)
{
    TClientDataSet *ds = model_->DataSet();
    if (!index.isValid() || !ds || !ds->Active() || ds->State() != dsBrowse)
        return;
    guarded(
        [&] {
            model_->setCurrentRow(index.row());
            ds->Edit();
        },
        [] {});
}

// TitleClick is emitted even when the sort failed.
void TDBGrid::titleClicked(int column)
{
    if (SortOnTitleClick)
        guarded([&] { model_->sortByColumn(column); }, [] {});
    emit TitleClick(column);
}

// The delegate's base look comes first, and OnDrawColumnCell may change it.
TCellLook TDBGrid::cellLook(int row, int column, bool selected) const
{
    TCellLook look;
    if (auto *d = dynamic_cast<TDBGridDelegate *>(itemDelegate()))
        d->baseLook(row, column, selected, look);
    if (OnDrawColumnCell) {
        TCellDraw cell{*this, row, column, selected, look};
        OnDrawColumnCell(cell);
    }
    return look;
}

// A DisplayFormat applies only to a non-null value held as a Decimal or whose shown text reads as
// one; any other value is shown as it is. With "###,#0.00", 1234567.891 gives "1.234.567,89".
QString TDBGrid::cellText(int row, int column, const TCellLook &look) const
{
    const QString texto = model_->data(model_->index(row, column)).toString();
    if (look.DisplayFormat.isEmpty())
        return texto;
    const TField *f = model_->fieldOf(column);
    const QVariant v = f ? model_->rowValue(row, f->FieldName()) : QVariant();
    if (!v.isValid() || v.isNull())
        return texto;
    Decimal d;
    if (v.userType() == qMetaTypeId<Decimal>())
        d = v.value<Decimal>();
    else if (auto lido = fmtbr::StrToDecimal(texto))
        d = *lido;
    else
        return texto;
    return fmtbr::FormatCurr(look.DisplayFormat, d);
}

QString TCellDraw::FieldName() const
{
    const TField *f = Grid.model_->fieldOf(Column);
    return f ? f->FieldName() : QString();
}

QVariant TCellDraw::Value(const QString &fieldName) const
{
    return Grid.model_->rowValue(Row, fieldName);
}

QString TCellDraw::Text(const QString &fieldName) const
{
    return Grid.model_->rowText(Row, fieldName);
}

TDBGridDelegate::TDBGridDelegate(TDBGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

// A cell with focus is drawn as selected too.
bool TDBGridDelegate::drawnSelected(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
}

// Leaves the look at its defaults.
void TDBGridDelegate::baseLook(int, int, bool, TCellLook &) const {}

void TDBGridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TCellLook look = grid_->cellLook(index.row(), index.column(), drawnSelected(option, index));
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // An own background replaces the highlight: the selection and focus states are removed so the
    // style does not paint over it.
    if (look.Background.isValid()) {
        p->fillRect(option.rect, look.Background);
        o.backgroundBrush = Qt::NoBrush;
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
    // A cell with CheckBox set shows only a box, checked when above 0, indented by CheckIndent and
    // centred vertically; no text is drawn.
    if (look.CheckBox >= 0) {
        QStyleOptionButton caixa;
        const QStyle *estilo = option.widget ? option.widget->style() : QApplication::style();
        const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
        caixa.rect = QRect(option.rect.left() + look.CheckIndent, option.rect.top() + (option.rect.height() - lado) / 2,
                           lado, lado);
        caixa.state = QStyle::State_Enabled | (look.CheckBox > 0 ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, option.widget);
        return;
    }
    if (look.Text.isValid()) {
        o.palette.setColor(QPalette::Text, look.Text);
        o.palette.setColor(QPalette::HighlightedText, look.Text);
    }
    if (look.Bold)
        o.font.setBold(true);
    if (look.Underline)
        o.font.setUnderline(true);
    // A given alignment is always centred vertically as well.
    if (look.Alignment)
        o.displayAlignment = look.Alignment | Qt::AlignVCenter;
    // The text comes from cellText so that a DisplayFormat from the look applies.
    o.text = grid_->cellText(index.row(), index.column(), look);
    const QWidget *w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
}

#pragma once
// The controls the forms are built from. Each kind is a class of its own,
// named as the forms name it, so that code which treats controls by kind
// (the edit-mode switches) tells them apart by class, descendants included.
// Every control has an integer `Tag` (also readable as the property "Tag")
// and its design name as objectName.
//
// The data-aware ones (TDB...) are bound to a field of a client dataset: they
// show the current row's value and follow scrolls and changes; the user's
// edit puts the dataset in edit mode and writes the field as it is typed, so
// the value is in the record before it is posted.
#include "platform/data/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <exception>
#include <functional>

class QButtonGroup;

namespace ui {

// The system colours the forms are painted with.
QColor clWindow();
QColor clBtnFace();
// A control's `Color`: the background of its text or cell area.
QColor controlColor(const QWidget *w);
void setControlColor(QWidget *w, const QColor &c);

// An edit of a code that is a number: it takes digits only (a letter typed
// or pasted is refused where it is typed), at most `maxDigits` of them when
// that is above 0.
void digitsOnly(QLineEdit *edit, int maxDigits = 0);

// Where a control sends a failure it cannot raise to its caller (a text the
// field refuses when the user leaves the control, a grid cell edit). By
// default the failure is raised again from the event loop, so that the
// application's exception handler shows it; tests install their own.
using ControlErrorHandler = std::function<void(std::exception_ptr)>;
ControlErrorHandler installControlErrorHandler(ControlErrorHandler handler);  // returns the previous one
void reportControlError(std::exception_ptr error);

}  // namespace ui

// The binding of one control to one field: it listens to the dataset and
// calls back when the control must show the field again, and it ignores the
// echo of the control's own writes.
class TFieldDataLink {
public:
    explicit TFieldDataLink(std::function<void()> dataChange);
    ~TFieldDataLink();
    TFieldDataLink(const TFieldDataLink &) = delete;
    TFieldDataLink &operator=(const TFieldDataLink &) = delete;

    TClientDataSet *DataSet() const { return ds_; }
    void setDataSet(TClientDataSet *ds);
    const QString &FieldName() const { return fieldName_; }
    void setFieldName(const QString &name);
    TField *Field() const;  // nullptr when unbound, closed or the field is missing
    bool CanModify() const;  // open, field present and writable
    // The dataset in edit or insert mode, starting an edit when it browses;
    // false when the field cannot be modified. Errors of the dataset's own
    // handlers pass through.
    bool Edit();
    // Sets the field; the control is not told of its own change.
    void write(const std::function<void(TField &)> &assign);
    // Has the control show the field again.
    void refresh() { dataChange_(); }
    // Called when a Post is about to run: write what is still pending.
    std::function<void()> OnUpdateRecord;
    // Called when the dataset enters or leaves edit or insert mode (also
    // while the link starts an edit itself).
    std::function<void()> OnEditingChange;

private:
    void attach();
    void detach();
    std::function<void()> dataChange_;
    QPointer<TClientDataSet> ds_;
    QMetaObject::Connection gone_;
    int linkId_ = 0;
    QString fieldName_;
    bool busy_ = false;
};

// What every data-aware control has: DataSource (the dataset) and DataField.
// A second base of the control, after its Qt class.
class TFieldBinding {
public:
    TClientDataSet *DataSource() const { return link_.DataSet(); }
    void setDataSource(TClientDataSet *ds) { link_.setDataSet(ds); }
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString &name) { link_.setFieldName(name); }
    TField *Field() const { return link_.Field(); }

protected:
    explicit TFieldBinding(std::function<void()> dataChange) : link_(std::move(dataChange)) {}
    // A change by the user: the dataset in edit mode, then `assign`. When the
    // field cannot be modified, or the dataset or field refuses, the control
    // shows the field again; a refusal with a message goes to the control
    // error handler.
    void userWrite(const std::function<void(TField &)> &assign);
    TFieldDataLink link_;
};

// ------------------------------------------------------- plain controls

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    int Tag = 0;
};

// EditMask is Qt's input mask.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TMaskEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    int Tag = 0;
};

// The third-party edit: an edit of its own kind, no TEdit.
class TRzEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TRzEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    int Tag = 0;
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TMemo(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}
    int Tag = 0;
};

class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    int Tag = 0;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}
    int Tag = 0;
};

// The third-party check box: no TCheckBox.
class TRzCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TRzCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}
    int Tag = 0;
};

class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TSpeedButton(QWidget *parent = nullptr) : QToolButton(parent) {}
    int Tag = 0;
};

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TBitBtn(QWidget *parent = nullptr) : QPushButton(parent) {}
    // Named, so that the form's code and its tests find it, with its caption.
    TBitBtn(QWidget *parent, const char *name, const QString &caption) : QPushButton(caption, parent)
    {
        setObjectName(QLatin1String(name));
    }
    int Tag = 0;
};

// The third-party bitmap button: no TBitBtn.
class TRzBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TRzBitBtn(QWidget *parent = nullptr) : QPushButton(parent) {}
    int Tag = 0;
};

// A captioned box of radio buttons laid out in `columns` columns.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    int Tag = 0;
    void setItems(const QStringList &items, int columns = 1);
    QStringList Items() const { return items_; }
    int ItemIndex() const;  // -1 when none is chosen
    void setItemIndex(int i);

signals:
    void Click(int itemIndex);

private:
    QButtonGroup *group_;
    QStringList items_;
};

// ------------------------------------------------------ data-aware controls

class TDBEdit : public QLineEdit, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    int Tag = 0;
    // Writes a typed text the field has not taken yet (one that did not read
    // as the field's type while it was typed); throws the field's message and
    // keeps the text for correction. Leaving the control does this.
    void UpdateRecord();

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void dataChange();
    void userEdited(const QString &text);
    bool modified_ = false;
};

class TDBMemo : public QPlainTextEdit, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    int Tag = 0;

private:
    void dataChange();
    void userEdited();
    bool loading_ = false;
};

// A combo box whose text is the field's value; the items are suggestions
// (editable) or the only choices (not editable).
class TDBComboBox : public QComboBox, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    int Tag = 0;

private:
    void dataChange();
    void userChose(const QString &text);
    void hookLineEdit();
    QPointer<QLineEdit> hooked_;
    bool loading_ = false;
};

// The third-party data-aware combo box, a TDBComboBox.
class TRzDBComboBox : public TDBComboBox {
    Q_OBJECT
public:
    explicit TRzDBComboBox(QWidget *parent = nullptr) : TDBComboBox(parent) {}
};

// Chooses a row of the list dataset: shows its ListField, writes its
// KeyField's value into DataField.
class TDBLookupComboBox : public QComboBox, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    ~TDBLookupComboBox() override;
    int Tag = 0;
    TClientDataSet *ListSource() const { return list_; }
    void setListSource(TClientDataSet *ds);
    QString KeyField;
    QString ListField;
    // Re-reads the list; setListSource and changes of the list dataset do it.
    void loadList();
    QVariant KeyValue() const;  // key of the chosen row, invalid when none

private:
    void dataChange();
    void userChose(int index);
    QPointer<TClientDataSet> list_;
    QMetaObject::Connection listGone_;
    int listLink_ = 0;
    bool loading_ = false;
};

// ValueChecked and ValueUnchecked are the field's texts for the two states
// (several spellings separated by ";", the first one written); a boolean
// field is written as a boolean.
class TDBCheckBox : public QCheckBox, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);
    int Tag = 0;
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");

private:
    void dataChange();
    void userClicked(bool checked);
};

// A date edit with a drop-down calendar, "dd/mm/yyyy". Unbound it holds a
// date of its own; bound to a field it shows and writes the field, and an
// empty field shows blank.
class TDateTimePicker : public QDateEdit, public TFieldBinding {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDateTimePicker(QWidget *parent = nullptr);
    int Tag = 0;
    bool IsBlank() const { return date() == minimumDate(); }

private:
    void dataChange();
    void userChanged(const QDate &d);
    bool loading_ = false;
};

class TDBGrid;

// How one cell of a grid is drawn. What is left unset keeps the view's own
// (its palette, its font, left alignment, the field's text).
struct TCellLook {
    QColor Background;
    QColor Text;  // the text's colour
    bool Bold = false;
    bool Underline = false;
    Qt::Alignment Alignment;  // horizontal; none: left
    // A number shown through a pattern ("#,0.00;-#,0.00", as fmtbr::FormatCurr
    // reads it) instead of its plain text; a null value stays empty.
    QString DisplayFormat;
    // A box instead of the text: -1 none, 0 clear, 1 ticked; drawn
    // CheckIndent pixels right of the cell's left edge.
    int CheckBox = -1;
    int CheckIndent = 15;
};

// A cell as the form's drawing handler sees it: where it is, whether the
// grid draws it as selected, the row's values, and the look to decide.
struct TCellDraw {
    const TDBGrid &Grid;
    int Row;
    int Column;
    bool Selected;
    TCellLook &Look;
    QString FieldName() const;  // the column's field
    // The row's value of any field of the dataset (shown or not); invalid
    // for null.
    QVariant Value(const QString &fieldName) const;
    QString Text(const QString &fieldName) const;  // its text, "" for null
};

// The data grid: a table view over a TDataSetModel. The selected row follows
// the dataset's cursor and moves it; a title click makes the column's field
// the index (unless SortOnTitleClick is off) and is announced by TitleClick.
class TDBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    int Tag = 0;
    bool SortOnTitleClick = true;
    TClientDataSet *DataSource() const { return model_->DataSet(); }
    void setDataSource(TClientDataSet *ds) { model_->setDataSet(ds); }
    void setColumns(const QList<TColumn> &columns) { model_->setColumns(columns); }
    TDataSetModel *Model() const { return model_; }
    bool ReadOnly() const { return model_->ReadOnly; }
    void setReadOnly(bool on);
    // The column of `fieldName` takes whatever width the others leave free
    // (never less than its own).
    void setFillColumn(const QString &fieldName);

    // The form's own drawing of a cell (OnDrawColumnCell): called for every
    // cell with the look the grid's painting gave it (striping, selection),
    // it changes colours, font, alignment, display format or check box.
    std::function<void(TCellDraw &cell)> OnDrawColumnCell;
    // The form's say on each character typed into the grid or its cell
    // editor (OnKeyPress): one it refuses is dropped. Tab, Esc and Delete
    // move or cancel rather than type, and are not asked about.
    std::function<bool(QChar key)> OnKeyPress;
    // What the cell at `row`, `column` is drawn with when the grid draws it
    // as `selected`: the delegate's own look, then OnDrawColumnCell.
    TCellLook cellLook(int row, int column, bool selected) const;
    // The text the cell shows with that look.
    QString cellText(int row, int column, const TCellLook &look) const;

    using QTableView::edit;

signals:
    void TitleClick(int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // The cell editor's first change puts the dataset in edit mode, so that
    // a Post from anywhere writes the text it holds.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend struct TCellDraw;
    void followCursor(int row);
    // Each column as wide as its design width in characters and its title.
    void applyWidths();
    void fillFreeWidth();
    void titleClicked(int column);
    void commitEditor();
    void startEditing(const QModelIndex &index);
    // Whether OnKeyPress refuses the character the key types.
    bool teclaRecusada(const QKeyEvent *e) const;
    TDataSetModel *model_;
    bool syncing_ = false;
    bool committing_ = false;
    bool refused_ = false;
    QString fillField_;
    int fillWidth_ = 0;  // the fill column's own width
    bool filling_ = false;
};

// The grid's painter: each cell is drawn as TDBGrid::cellLook says. A grid
// with a look of its own for every cell (the striped grids) derives from
// it and gives that look in baseLook.
class TDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TDBGridDelegate(TDBGrid *grid);
    // Whether the cell is drawn as selected: by default, selected or focused.
    virtual bool drawnSelected(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The look before the form's drawing handler; none by default.
    virtual void baseLook(int row, int column, bool selected, TCellLook &look) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    TDBGrid *grid_;
};

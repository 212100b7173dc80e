#pragma once
// The in-memory client dataset the data modules, layouts and forms are
// written against: typed fields, a cursor over the rows, edit states with a
// change log, indexes over several fields, a provider that reads rows from a
// Firebird statement and writes the changes back, and the XML data packet.
//
// Values live in QVariant: text and memo QString, integer qlonglong, decimal
// and currency Decimal, float double, date QDate, time QTime, timestamp
// QDateTime, blob QByteArray, boolean bool; null is an invalid QVariant.
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

// Every failure of the dataset layer. The texts are the English ones the
// global exception handler recognises ("Key violation", "Field 'X' must have
// a value", ...).
class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message);
    const QString &message() const { return message_; }

private:
    QString message_;
};

// A failure to write one row back, as the database reported it.
class EReconcileError : public DatasetError {
public:
    EReconcileError(const QString &message, long long errorCode = 0, int sqlCode = 0, bool doBanco = true)
        : DatasetError(message), errorCode_(errorCode), sqlCode_(sqlCode), doBanco_(doBanco)
    {
    }
    long long errorCode() const { return errorCode_; }
    int sqlCode() const { return sqlCode_; }
    // The message is the database's own (English) text, not a sentence the
    // program wrote for the user: it is shown apart, for support.
    bool doBanco() const { return doBanco_; }

private:
    long long errorCode_;
    int sqlCode_;
    bool doBanco_;
};

// The silent abort: an event handler throws it to refuse an operation
// without a message (a before-insert or before-post handler).
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operação cancelada") {}
};

enum TFieldType {
    ftUnknown,
    ftString,     // text with a size in characters
    ftInteger,    // whole number (Size 2, 4 or 8 bytes, 4 by default)
    ftBCD,        // exact decimal with Size = scale
    ftCurrency,   // exact decimal, four places
    ftFloat,
    ftDate,
    ftTime,
    ftTimeStamp,
    ftMemo,
    ftBlob,
    ftBoolean,
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
// Data fields hold what was read or typed; calculated ones are set by the
// OnCalcFields handler; look-up ones take a field of another dataset's row
// whose key matches this row's KeyFields.
enum TFieldKind { fkData, fkCalculated, fkLookup };
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TDataAction { daFail, daAbort, daRetry };
enum TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
// deUpdateRecord: a Post is about to run; controls write what the user typed
// and has not reached the field yet (throwing stops the Post).
enum TDataEvent { deDataSetChange, deDataSetScroll, deRecordChange, deUpdateState, deFieldChange, deUpdateRecord };

enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = int;
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;
enum TIndexOption { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8 };
using TIndexOptions = int;

class TClientDataSet;

class TFieldDef {
public:
    QString Name;
    TFieldType DataType = ftString;
    int Size = 0;  // characters of text, scale of ftBCD, bytes of ftInteger
    bool Required = false;
    QString Origin;          // column of the provider's table, when it came from the database
    QString OriginRelation;  // that table
    TFieldKind FieldKind = fkData;
    // Look-up fields: this dataset's KeyFields matched against the look-up
    // dataset's LookupKeyFields give its LookupResultField.
    QString KeyFields;
    TClientDataSet *LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
};

class TFieldDefs {
public:
    TFieldDef &Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    void Clear() { defs_.clear(); }
    int Count() const { return int(defs_.size()); }
    TFieldDef &operator[](int i) { return defs_[size_t(i)]; }
    const TFieldDef &operator[](int i) const { return defs_[size_t(i)]; }
    int IndexOf(const QString &name) const;  // -1 when missing (any case)
    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TFieldDef> defs_;
};

class TIndexDef {
public:
    QString Name;
    QString Fields;  // "A;B"
    TIndexOptions Options = 0;
};

class TField {
public:
    TField(TClientDataSet *dataSet, const TFieldDef &def, int fieldNo);

    TClientDataSet *DataSet() const { return ds_; }
    const QString &FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return no_; }
    int Scale() const;  // decimal places of ftBCD/ftCurrency, else 0
    TFieldKind FieldKind() const { return kind_; }
    bool Required = false;
    bool ReadOnly = false;
    QString DisplayLabel;
    int DisplayWidth = 0;  // characters a grid column shows; 0: from the size
    bool Visible = true;   // shown as a grid column
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    QString Origin;          // column name in the provider's table
    QString OriginRelation;  // its table, empty for expressions
    // Runs before a new value is stored; throw to refuse it (the old value stays).
    std::function<void(TField &)> OnValidate;
    std::function<void(TField &)> OnChange;

    bool IsNull() const;
    QVariant Value() const;  // the stored value, invalid when null
    // The same without a copy, for a reader of every row: it stands until
    // the dataset moves or changes.
    const QVariant &valorLido() const;
    QString AsString() const;
    int AsInteger() const;
    qlonglong AsLargeInt() const;
    double AsFloat() const;
    Decimal AsCurrency() const;  // exact; null reads 0
    QDateTime AsDateTime() const;  // null reads the zero date 30/12/1899 00:00
    QDate AsDate() const;          // null reads the zero date 30/12/1899
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    void setValue(const QVariant &v);
    void setAsString(const QString &s);
    void setAsInteger(qlonglong v);
    void setAsFloat(double v);
    void setAsCurrency(const Decimal &v);
    void setAsDateTime(const QDateTime &v);
    void setAsDate(const QDate &v);
    void setAsBoolean(bool v);
    void Clear() { setValue(QVariant()); }

    // The value converted to this field's type; throws the platform's
    // conversion messages ("'x' não é um valor inteiro válido", ...).
    QVariant convert(const QVariant &v) const { return convertValue(type_, size_, v); }
    static QVariant convertValue(TFieldType type, int size, const QVariant &v);
    static int compareValues(TFieldType type, const QVariant &a, const QVariant &b);
    static QDateTime zeroDateTime();

private:
    friend class TClientDataSet;
    TClientDataSet *ds_;
    QString name_;
    TFieldType type_;
    int size_;
    int no_;
    TFieldKind kind_;
    TFieldDef lookup_;  // where a look-up field reads from
};

class TParam {
public:
    QString Name;
    QVariant Value;
    void setAsString(const QString &s) { Value = s; }
    void setAsInteger(qlonglong v) { Value = v; }
    void setAsDate(const QDate &d) { Value = d; }
    void setValue(const QVariant &v) { Value = v; }
    QString AsString() const { return Value.toString(); }
    int AsInteger() const { return Value.toInt(); }
};

class TParams {
public:
    TParam &ParamByName(const QString &name);  // throws "Parameter 'x' not found"
    TParam *FindParam(const QString &name);
    TParam &Add(const QString &name);
    int Count() const { return int(params_.size()); }
    TParam &operator[](int i) { return params_[size_t(i)]; }
    void Clear() { params_.clear(); }
    QVariantMap toMap() const;

private:
    std::vector<TParam> params_;
};

// Global switch of the technical-key-column rule: columns named "PK_..." or
// "DB" taken from the database's metadata are never required and never make
// an index primary or unique. On unless the program was started with
// "design" as its second argument and something other than "ignorapk" as its
// third. `args` is the whole command line, the program's path first (as
// QCoreApplication::arguments() gives it).
void applyKeyColumnArguments(const QStringList &args);
bool keyColumnRuleActive();
void setKeyColumnRuleActive(bool on);
bool isTechnicalKeyColumn(const QString &columnName);

class TClientDataSet : public QObject {
public:
    explicit TClientDataSet(const QString &name = {}, QObject *parent = nullptr);
    ~TClientDataSet() override;
    TClientDataSet(const TClientDataSet &) = delete;
    TClientDataSet &operator=(const TClientDataSet &) = delete;

    QString Name() const { return objectName(); }

    // ---- structure
    TFieldDefs FieldDefs;
    int FieldCount() const { return int(fields_.size()); }
    TField *Fields(int i) const { return fields_[size_t(i)].get(); }
    TField *FieldByName(const QString &name) const;  // throws "<Name>: Field 'x' not found"
    TField *FindField(const QString &name) const;    // nullptr when missing
    // The same for a name written in the code, without making a text of it
    // (a check asks for its columns at every row).
    TField *FieldByName(QLatin1StringView name) const;
    TField *FindField(QLatin1StringView name) const;
    QStringList FieldNames() const;

    // ---- opening and closing
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void setActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    void CreateDataSet();   // an empty table from FieldDefs
    void EmptyDataSet();    // drops every row (and the change log)

    // ---- cursor
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;  // 1-based position in the current order, 0 when empty
    void setRecNo(int n);
    int RecordCount() const;
    bool IsEmpty() const;
    void DisableControls() { ++disabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends a row of values in field order and posts it. Where nothing
    // watches the dataset (no events, controls, computed fields, unique
    // indexes or field handlers) the row is stored at once, without the
    // edit buffer: what a log written at every row of a run needs.
    void AppendRecord(const QVariantList &values);
    void AppendRecord(std::initializer_list<QVariant> values);
    void CancelUpdates();
    int ChangeCount() const;
    void MergeChangeLog();  // takes the pending changes as the original values
    bool Modified() const { return modified_; }
    TUpdateKind UpdateStatusKind() const;  // of the current row

    // ---- index and search
    QString IndexFieldNames() const { return indexFieldNames_; }
    void setIndexFieldNames(const QString &names);
    bool FindKey(const QVariantList &values);
    void FindNearest(const QVariantList &values);
    bool Locate(const QString &keyFields, const QVariantList &values, TLocateOptions options = 0);
    bool Locate(const QString &keyField, const QVariant &value, TLocateOptions options = 0)
    {
        return Locate(keyField, QVariantList{value}, options);
    }
    // The value of resultField in the first row whose keyFields equal
    // values, without moving the cursor; null when there is none.
    QVariant Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;

    // ---- filter
    QString Filter() const { return filter_; }
    void setFilter(const QString &expr);
    bool Filtered() const { return filtered_; }
    void setFiltered(bool on);
    // A filter written in C++: reads the candidate row through the fields and
    // answers whether it is shown (applies while Filtered, with Filter).
    std::function<bool(TClientDataSet &)> OnFilterRecord;

    // ---- database side
    db::Connection *Connection = nullptr;
    // Read forward only (taken at the next Open): the statement's cursor
    // stays open and one row is held at a time; Next fetches the next one,
    // RecNo and RecordCount count the rows read so far. What needs the
    // other rows (Prior, Last, setting RecNo, an index or a filter, a
    // search, editing, Refresh) raises "Operation not allowed on a
    // unidirectional dataset". The end of the rows or Close lets the cursor
    // and its transaction go.
    bool Unidirectional = false;
    bool IsUniDirectional() const { return forward_; }
    // Rows read per packet (taken at the next Open or Refresh): -1 reads
    // them all at once; n > 0 reads the first n and keeps the statement's
    // cursor, with its transaction, open for the rest, which come n at a
    // time when the cursor moves past the last row read (Next, setting
    // RecNo) or a grid scrolls down to it (GetNextPacket). RecordCount
    // counts the rows read so far. What needs every row (Last, an index, a
    // filter, a search, Append, saving to a file) reads the rest first, and
    // so does an Open with an index or a filter already set. The last
    // packet, Close and Refresh let the cursor go.
    int PacketRecords = -1;
    // Reads the next packet; the number of rows it brought, 0 when none
    // were waiting.
    int GetNextPacket();
    // Whether rows of the last Open or Refresh still wait in the database.
    bool MoreRowsWaiting() const { return bool(packets_); }
    // Asked while Open or Refresh reads a query's rows: every few
    // milliseconds while the database prepares the first row (it works on a
    // thread of its own meanwhile), then, for the rows read into memory,
    // every kFetchBatch rows. False stops the read (and the database's work
    // on it): Open leaves the dataset closed, Refresh keeps the rows it had.
    // A long read thus lets the window answer a Cancel before its last row.
    std::function<bool(TClientDataSet &)> OnFetchProgress;
    static constexpr int kFetchBatch = 256;
    QString CommandText() const { return commandText_; }
    void setCommandText(const QString &sql);
    TParams Params;
    // Provider: the table written back (default the relation of the first
    // column), the key fields ("A;B"; default the fields flagged pfInKey, then
    // the primary or unique index of the table), how rows are found.
    QString ProviderTable;
    QString KeyFields;
    TUpdateMode UpdateMode = upWhereAll;
    bool RefreshAfterApply = false;
    // Failed rows; stops once more than MaxErrors failed (MaxErrors >= 0) and
    // then writes none of the rows; -1 tries every row.
    int ApplyUpdates(int MaxErrors);
    // ApplyUpdates leaves the rows it wrote pending as well: for a caller
    // that writes in a transaction of its own and may still roll it back
    // (a refusal in another dataset of the same save), so that nothing
    // written and undone is lost from the change log. After its commit the
    // caller calls MergeChangeLog.
    bool KeepAppliedPending = false;
    void Refresh();  // re-reads the rows; "Must apply updates before refreshing data" when changes wait
    // Index definitions of the provider table, from the database's metadata,
    // followed by those added here.
    const std::vector<TIndexDef> &IndexDefs();
    // An index kept with the dataset; a primary or unique one refuses a
    // second row with the same values on Post ("Key violation").
    void AddIndex(const QString &name, const QString &fields, TIndexOptions options = 0);

    // ---- XML data packet
    QString FileName;  // loaded by Open and written back by Close when set
    void SaveToFile(const QString &fileName = {});
    void LoadFromFile(const QString &fileName = {});

    int Tag = 0;

    // ---- events
    std::function<void(TClientDataSet &)> BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    std::function<void(TClientDataSet &)> BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    std::function<void(TClientDataSet &)> BeforePost, AfterPost, BeforeCancel, AfterCancel;
    std::function<void(TClientDataSet &)> BeforeDelete, AfterDelete;
    std::function<void(TClientDataSet &)> BeforeScroll, AfterScroll, OnNewRecord;
    // Sets the calculated fields of the row being read (they are the only
    // ones writable there); runs when rows are read and when data changes.
    std::function<void(TClientDataSet &)> OnCalcFields;
    std::function<void(TClientDataSet &, const DatasetError &, TDataAction &)> OnPostError, OnEditError,
        OnDeleteError;
    std::function<void(TClientDataSet &, const EReconcileError &, TUpdateKind, TReconcileAction &)>
        OnReconcileError;

    // Observers (grids, data-aware controls); the id removes it again.
    int AddDataLink(std::function<void(TDataEvent, TField *)> link);
    void RemoveDataLink(int id);

    // Rows as a grid shows them, without moving the cursor: the rows of the
    // current order and filter, plus the row being inserted at
    // InsertPosition() (-1 when none).
    int ViewCount() const { return state_ == dsInactive ? 0 : int(view_.size()); }
    int InsertPosition() const;
    QVariant ValueAt(int viewPos, int fieldNo) const;

    struct Row;

private:
    struct ForwardCursor;
    void checkBidirectional() const;
    bool fetchForward();
    int readPacket(int rows);  // rows < 0: every row left
    // The rows still waiting; the observers are told unless the caller
    // tells them itself.
    void readRest(bool tell = true);
    friend class TField;
    void checkActive() const;
    void checkBrowseMode();
    void setState(TDataSetState s);
    void notify(TDataEvent e, TField *f = nullptr);
    void callLinks(TDataEvent e, TField *f);
    void buildFields(const std::vector<TFieldDef> &defs);
    void installFields(const std::vector<TFieldDef> &defs, bool persistent);
    void clearRows();
    bool openFromDatabase();  // false: OnFetchProgress stopped the read
    void openFromFile();
    void activate();
    const QVariant &currentValue(int fieldNo) const;
    void storeValue(TField &f, const QVariant &v);
    Row *currentRow() const;
    void rebuildView();
    void placeInView(Row *row);
    int viewPosOf(const Row *row) const;
    bool passesFilter(const Row *row) const;
    void applyFilterChange();
    int compareRows(const Row *a, const Row *b) const;
    int compareKey(const Row *row, const std::vector<QVariant> &key, int nFields) const;
    std::vector<QVariant> keyValues(const QVariantList &values, const std::vector<int> &fieldNos) const;
    std::vector<int> fieldNosOf(const QString &names) const;
    void moveTo(int pos);
    void doScroll(const std::function<void()> &move);
    template <typename F>
    void checkOperation(F &&op, const std::function<void(TClientDataSet &, const DatasetError &, TDataAction &)> &handler);
    void checkRequired();
    void checkRequired(const std::vector<QVariant> &values);
    bool unobserved() const;
    void appendRecord(const QVariant *values, qsizetype count);
    void checkUnique(const Row *self);
    bool hasComputedFields() const;
    void computeFields(std::vector<QVariant> &values);
    int findRow(const std::vector<int> &fieldNos, const std::vector<QVariant> &key) const;
    void writeBackFile();
    QStringList resolveKeyFields();
    void loadIndexDefs();
    void refreshRow(Row *row, const QString &table, const std::vector<int> &keyNos);
    void adoptPacket(std::vector<TFieldDef> defs, std::vector<std::vector<QVariant>> rows);

    std::vector<std::unique_ptr<TField>> fields_;
    bool persistentFields_ = false;  // FieldDefs given by the caller, not from the data
    std::vector<std::unique_ptr<Row>> store_;  // every live row, in natural order
    std::vector<std::unique_ptr<Row>> deleted_;  // deleted rows that the database still holds
    std::vector<Row *> view_;  // rows in index order, filtered
    int cur_ = -1;
    bool eof_ = true, bof_ = true;
    TDataSetState state_ = dsInactive;
    std::vector<QVariant> buffer_;  // the row being edited or inserted
    bool modified_ = false;
    int insertAt_ = -1;  // view position of an Insert (natural order only)
    QString indexFieldNames_;
    std::vector<int> indexFields_;
    QString filter_;
    bool filtered_ = false;
    std::shared_ptr<void> filterExpr_;
    mutable const Row *filterRow_ = nullptr;  // the row an OnFilterRecord handler reads
    std::vector<QVariant> *calcTarget_ = nullptr;  // the row OnCalcFields works on
    QString commandText_;
    std::vector<TIndexDef> indexDefs_;
    std::vector<TIndexDef> addedIndexes_;
    bool indexDefsLoaded_ = false;
    QString metaTable_;  // relation of the first column of the last open
    bool fileDirty_ = false;
    int disabled_ = 0;
    std::vector<std::pair<int, std::function<void(TDataEvent, TField *)>>> links_;
    int nextLink_ = 1;
    unsigned long long nextSerial_ = 1;
    std::unique_ptr<ForwardCursor> cursor_;  // open while a forward-only read has rows left
    bool forward_ = false;                   // opened forward only
    int readCount_ = 0;                      // rows read by a forward-only read
    std::unique_ptr<ForwardCursor> packets_;  // open while a packet read has rows left
};

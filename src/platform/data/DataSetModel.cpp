#include "platform/data/DataSetModel.h"

#include <QScopeGuard>
#include <QSize>
#include <algorithm>

namespace {

// The dataset being walked by snapshotRows: its observers are told nothing
// of the walk, not even the change DisableControls/EnableControls announces.
const TClientDataSet *g_walking = nullptr;

}  // namespace

bool snapshotInProgress(const TClientDataSet *ds)
{
    return ds && ds == g_walking;
}

DataSetSnapshot snapshotRows(TClientDataSet &ds)
{
    DataSetSnapshot snap;
    if (!ds.Active() || ds.State() != dsBrowse)
        return snap;
    // The grid reads rows the way the dataset offers them, through its
    // cursor; the walk stays invisible to the form's scroll handlers.
    struct Quiet {
        TClientDataSet &ds;
        const TClientDataSet *outer = g_walking;
        std::function<void(TClientDataSet &)> before = std::move(ds.BeforeScroll);
        std::function<void(TClientDataSet &)> after = std::move(ds.AfterScroll);
        const int recNo = ds.RecNo();
        const bool bof = ds.Bof(), eof = ds.Eof();
        explicit Quiet(TClientDataSet &d) : ds(d)
        {
            ds.BeforeScroll = nullptr;
            ds.AfterScroll = nullptr;
            g_walking = &ds;
            ds.DisableControls();
        }
        ~Quiet()
        {
            if (!ds.IsEmpty()) {
                if (bof)
                    ds.First();
                else if (eof)
                    ds.Last();
                else
                    ds.setRecNo(recNo);
            }
            ds.EnableControls();
            g_walking = outer;
            ds.BeforeScroll = std::move(before);
            ds.AfterScroll = std::move(after);
        }
    } quiet(ds);
    const int n = ds.FieldCount();
    // The rows read so far: the walk stops before the rows that still wait
    // in the database, which the view asks for as it scrolls (fetchMore).
    const int lidas = ds.ViewCount();
    ds.First();
    for (int i = 0; i < lidas && !ds.Eof(); ++i) {
        if (i > 0)
            ds.Next();
        std::vector<QVariant> values(static_cast<size_t>(n));
        std::vector<QString> texts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            values[size_t(i)] = ds.Fields(i)->Value();
            texts[size_t(i)] = ds.Fields(i)->AsString();
        }
        snap.values.push_back(std::move(values));
        snap.texts.push_back(std::move(texts));
    }
    snap.ok = true;
    return snap;
}

// ------------------------------------------------------------------ model

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

TDataSetModel::TDataSetModel(TClientDataSet *ds, QObject *parent) : QAbstractTableModel(parent)
{
    setDataSet(ds);
}

TDataSetModel::~TDataSetModel()
{
    detach();
}

void TDataSetModel::detach()
{
    if (ds_ && linkId_)
        ds_->RemoveDataLink(linkId_);
    linkId_ = 0;
}

void TDataSetModel::setDataSet(TClientDataSet *ds)
{
    if (ds == ds_)
        return;
    beginResetModel();
    detach();
    ds_ = ds;
    // A dataset taken over in edit or insert mode is not walked until it
    // posts: the rows read from the one before are not its rows.
    cache_ = {};
    if (ds_) {
        linkId_ = ds_->AddDataLink([this](TDataEvent e, TField *f) { onDataEvent(e, f); });
        connect(ds_, &QObject::destroyed, this, [this] {
            if (ds_ || !linkId_)
                return;  // another dataset took its place meanwhile
            beginResetModel();
            linkId_ = 0;
            reload();
            endResetModel();
        });
    }
    reload();
    endResetModel();
    emit currentRowChanged(currentRow());
}

void TDataSetModel::setColumns(const QList<TColumn> &columns)
{
    beginResetModel();
    columns_ = columns;
    reload();
    endResetModel();
    emit currentRowChanged(currentRow());
}

void TDataSetModel::reload()
{
    shown_.clear();
    if (!columns_.isEmpty()) {
        for (const TColumn &c : columns_)
            shown_.push_back(c.FieldName);
    } else if (ds_) {
        for (int i = 0; i < ds_->FieldCount(); ++i)
            if (ds_->Fields(i)->Visible)
                shown_.push_back(ds_->Fields(i)->FieldName());
    }
    if (!ds_ || !ds_->Active()) {
        cache_ = {};
        rows_ = 0;
        return;
    }
    if (ds_->State() == dsBrowse) {
        busy_ = true;
        const auto fim = qScopeGuard([this] { busy_ = false; });
        cache_ = snapshotRows(*ds_);
    } else if (!cache_.texts.empty() && cache_.texts.front().size() != size_t(ds_->FieldCount())) {
        // Reopened with other fields while its controls were off, and now
        // editing: the rows read before are not its rows.
        cache_ = {};
    }
    rows_ = ds_->RecordCount() + (ds_->State() == dsInsert ? 1 : 0);
}

void TDataSetModel::onDataEvent(TDataEvent e, TField *f)
{
    if (busy_ || snapshotInProgress(ds_))
        return;
    switch (e) {
    case deDataSetChange:
        beginResetModel();
        reload();
        endResetModel();
        emit currentRowChanged(currentRow());
        if (ds_->State() == dsInsert)  // where Append puts the record is known once it returns
            QMetaObject::invokeMethod(
                this, [this] { emit currentRowChanged(currentRow()); }, Qt::QueuedConnection);
        break;
    case deDataSetScroll:
        emit currentRowChanged(currentRow());
        break;
    case deUpdateRecord:
        if (OnUpdateRecord)
            OnUpdateRecord();
        break;
    case deUpdateState:
        // Entering edit mode changes no value; repainting the row would also
        // reload a cell editor that holds the user's first keystroke.
        break;
    case deFieldChange:
    case deRecordChange: {
        const int row = currentRow();
        if (row < 0 || row >= rows_ || shown_.empty())
            break;
        int first = 0, last = int(shown_.size()) - 1;
        if (e == deFieldChange && f) {
            first = last = columnOf(f->FieldName());
            if (first < 0)
                break;
        }
        emit dataChanged(index(row, first), index(row, last));
        break;
    }
    }
}

TField *TDataSetModel::fieldOf(int column) const
{
    if (!ds_ || column < 0 || column >= int(shown_.size()))
        return nullptr;
    return ds_->FindField(shown_[size_t(column)]);
}

int TDataSetModel::columnOf(const QString &fieldName) const
{
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TField *TDataSetModel::rowField(int row, const QString &fieldName, int &cached) const
{
    const TField *f = ds_ ? ds_->FindField(fieldName) : nullptr;
    if (!f || row < 0 || row >= rows_)
        return nullptr;
    cached = cacheRow(row);
    if (cached >= int(cache_.values.size()))
        return nullptr;
    return f;
}

QVariant TDataSetModel::rowValue(int row, const QString &fieldName) const
{
    int r = -1;
    const TField *f = rowField(row, fieldName, r);
    if (!f)
        return {};
    return r < 0 ? f->Value() : cache_.values[size_t(r)][size_t(f->Index())];
}

QString TDataSetModel::rowText(int row, const QString &fieldName) const
{
    int r = -1;
    const TField *f = rowField(row, fieldName, r);
    if (!f)
        return {};
    return r < 0 ? f->AsString() : cache_.texts[size_t(r)][size_t(f->Index())];
}

int TDataSetModel::titleWidth(int column) const
{
    if (column < 0 || column >= int(shown_.size()))
        return 0;
    if (column < columns_.size() && columns_[column].Width > 0)
        return columns_[column].Width;
    const TField *f = fieldOf(column);
    if (!f)
        return 10;
    if (f->DisplayWidth > 0)
        return f->DisplayWidth;
    int w = 10;
    switch (f->DataType()) {
    case ftString: w = std::clamp(f->Size(), 1, 64); break;
    case ftBCD:
    case ftCurrency:
    case ftFloat: w = 15; break;
    case ftTime: w = 8; break;
    case ftTimeStamp: w = 19; break;
    case ftMemo:
    case ftBlob: w = 20; break;
    case ftBoolean: w = 5; break;
    default: break;
    }
    return std::max(w, int(headerData(column, Qt::Horizontal).toString().size()));
}

int TDataSetModel::currentRow() const
{
    if (!ds_ || !ds_->Active() || (ds_->IsEmpty() && ds_->State() != dsInsert))
        return -1;
    return ds_->RecNo() - 1;
}

void TDataSetModel::setCurrentRow(int row)
{
    if (!ds_ || !ds_->Active() || row < 0 || row == currentRow())
        return;
    if (const int ins = insertRow(); ins >= 0 && row > ins)
        --row;  // leaving the new record posts it first; rows below it shift back
    ds_->setRecNo(row + 1);
}

void TDataSetModel::sortByColumn(int column)
{
    if (TField *f = fieldOf(column))
        ds_->setIndexFieldNames(f->FieldName());
}

int TDataSetModel::insertRow() const
{
    // Asked each time: Append tells its observers of the new record before
    // it has placed it at the end.
    return ds_ && ds_->State() == dsInsert ? ds_->RecNo() - 1 : -1;
}

int TDataSetModel::cacheRow(int row) const
{
    if (const int ins = insertRow(); ins >= 0) {
        if (row == ins)
            return -1;
        return row > ins ? row - 1 : row;
    }
    if (ds_ && ds_->State() == dsEdit && row == currentRow())
        return -1;
    return row;
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && ds_ && ds_->Active() && ds_->State() == dsBrowse && ds_->MoreRowsWaiting();
}

void TDataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The next packet comes in as rows added below the others: the view
    // keeps its place and its current row.
    DataSetSnapshot agora;
    {
        busy_ = true;
        const auto fim = qScopeGuard([this] { busy_ = false; });
        try {
            if (ds_->GetNextPacket() <= 0)
                return;
        } catch (const std::exception &e) {
            // A failed read must not leave through the view's event
            // handling: the grid reports it as it reports a refused edit.
            lastError_ = std::current_exception();
            lastErrorText_ = QString::fromStdString(e.what());
            emit editFailed(lastErrorText_);
            return;
        }
        agora = snapshotRows(*ds_);
    }
    const int antes = rows_;
    const int depois = ds_->RecordCount();
    if (depois <= antes) {
        beginResetModel();
        cache_ = std::move(agora);
        rows_ = depois;
        endResetModel();
        emit currentRowChanged(currentRow());
        return;
    }
    beginInsertRows(QModelIndex(), antes, depois - 1);
    cache_ = std::move(agora);
    rows_ = depois;
    endInsertRows();
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TField *f = fieldOf(index.column());
    if (!f)
        return {};
    const int r = cacheRow(index.row());
    if (r < 0)
        return f->AsString();
    if (r >= int(cache_.texts.size()))
        return {};
    return cache_.texts[size_t(r)][size_t(f->Index())];
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::SizeHintRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= int(shown_.size()))
        return {};
    if (role == Qt::SizeHintRole)
        return QSize(titleWidth(section) * 8 + 8, 20);
    if (section < columns_.size() && !columns_[section].Title.isEmpty())
        return columns_[section].Title;
    if (const TField *f = fieldOf(section); f && !f->DisplayLabel.isEmpty())
        return f->DisplayLabel;
    return shown_[size_t(section)];
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const TField *f = fieldOf(index.column());
    const bool columnReadOnly = index.column() < columns_.size() && columns_[index.column()].ReadOnly;
    if (f && !f->ReadOnly && !ReadOnly && !columnReadOnly)
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TField *f = fieldOf(index.column());
    try {
        setCurrentRow(index.row());
        ds_->Edit();
        if (value.typeId() == QMetaType::QString)
            f->setAsString(value.toString());
        else
            f->setValue(value);
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // Any refusal, a handler's own included: it must not leave through
        // the view's event handling.
        lastError_ = std::current_exception();
        lastErrorText_ = QString::fromStdString(e.what());
        emit editFailed(lastErrorText_);
        return false;
    }
    return true;
}

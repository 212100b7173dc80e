#include "platform/data/DataSetModel.h"

#include <QFontMetrics>
#include <QGuiApplication>

TDataSetModel::TDataSetModel(TClientDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), ds_(dataSet)
{
    rebuildColumns();
    connect(dataSet, &QObject::destroyed, this, [this] {
        beginResetModel();
        ds_ = nullptr;
        columns_.clear();
        endResetModel();
    });
    link_ = ds_->AddDataLink([this](TDataEvent e, TField *) { onDataEvent(e); });
}

TDataSetModel::~TDataSetModel()
{
    if (ds_)
        ds_->RemoveDataLink(link_);
}

void TDataSetModel::rebuildColumns()
{
    columns_.clear();
    for (int i = 0; i < ds_->FieldCount(); ++i)
        if (ds_->Fields(i)->Visible)
            columns_.push_back(i);
}

int TDataSetModel::currentGridRow() const
{
    if (!ds_ || !ds_->Active())
        return -1;
    if (ds_->State() == dsInsert)
        return ds_->InsertPosition();
    const int pos = ds_->RecNo() - 1;
    const int ins = ds_->InsertPosition();
    return pos >= 0 && ins >= 0 && pos >= ins ? pos + 1 : pos;
}

void TDataSetModel::onDataEvent(TDataEvent e)
{
    switch (e) {
    case deFieldChange:
    case deRecordChange: {
        const int row = currentGridRow();
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    }
    case deDataSetScroll:
        emit currentRowChanged(currentGridRow());
        break;
    case deDataSetChange:
    case deUpdateState:
        beginResetModel();
        rebuildColumns();
        endResetModel();
        emit currentRowChanged(currentGridRow());
        break;
    }
}

TField *TDataSetModel::fieldAt(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? ds_->Fields(columns_[size_t(column)]) : nullptr;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !ds_)
        return 0;
    return ds_->ViewCount() + (ds_->InsertPosition() >= 0 ? 1 : 0);
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    const TField *f = fieldAt(index.column());
    if (!f || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        const bool number = f->DataType() == ftInteger || f->DataType() == ftBCD || f->DataType() == ftCurrency ||
                            f->DataType() == ftFloat;
        return QVariant(int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    const int ins = ds_->InsertPosition();
    QVariant v;
    if (ins >= 0 && index.row() == ins)
        v = f->Value();  // the row being inserted is the current one
    else
        v = ds_->ValueAt(ins >= 0 && index.row() > ins ? index.row() - 1 : index.row(), f->Index());
    if (f->DataType() == ftBlob)
        return v.isValid() ? QStringLiteral("(BLOB)") : QString();
    return TField::convertValue(ftMemo, 0, v).toString();
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const TField *f = fieldAt(section);
    if (!f)
        return QVariant();
    if (role == Qt::DisplayRole)
        return f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
    if (role == Qt::SizeHintRole) {
        int chars = f->DisplayWidth;
        if (chars <= 0)
            chars = f->DataType() == ftString ? std::clamp(f->Size(), 4, 40) : 10;
        const QFontMetrics fm(QGuiApplication::font());
        return QSize(fm.horizontalAdvance(QLatin1Char('0')) * chars + 8, fm.height() + 6);
    }
    return QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const TField *f = fieldAt(index.column());
    if (f && !ReadOnly && !f->ReadOnly && f->DataType() != ftBlob && f->FieldKind() == fkData)
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TField *f = fieldAt(index.column());
    if (role != Qt::EditRole || !f || ReadOnly || f->ReadOnly || !ds_->Active())
        return false;
    lastError_.clear();
    try {
        if (index.row() != currentGridRow()) {
            if (ds_->State() == dsInsert) {
                // The pending row is posted (or dropped when untouched) first;
                // the rows move with it, so this edit is not taken.
                ds_->Modified() ? ds_->Post() : ds_->Cancel();
                return false;
            }
            ds_->setRecNo(index.row() + 1);
        }
        if (ds_->State() == dsBrowse)
            ds_->Edit();
        f->setAsString(value.toString());
        return true;
    } catch (const DatasetError &e) {
        lastError_ = e.message();
    } catch (const EAbort &) {
    }
    return false;
}

void TDataSetModel::sort(int column, Qt::SortOrder)
{
    const TField *f = fieldAt(column);
    if (!f || !ds_->Active())
        return;
    try {
        ds_->setIndexFieldNames(f->FieldName());
    } catch (const DatasetError &e) {
        lastError_ = e.message();
    }
}

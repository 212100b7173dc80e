#pragma once
// The table model the grids and look-up lists show a client dataset through:
// one column per visible field (or per column the form names), titles from the
// fields' display labels, the current row following the dataset's cursor,
// edits written through the dataset, and the index switched by a title click.
#include "platform/data/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <exception>
#include <functional>
#include <vector>

// Every row of `ds` in its current order (index and filter), the values and
// their texts, read without leaving a trace: no scroll events, no observer
// notified, the cursor (with Bof/Eof) put back where it was. A dataset in
// edit or insert mode is not walked (leaving the row would post it): the
// result is then empty and `ok` false.
struct DataSetSnapshot {
    std::vector<std::vector<QVariant>> values;
    std::vector<std::vector<QString>> texts;
    bool ok = false;
};
DataSetSnapshot snapshotRows(TClientDataSet &ds);
// Whether `ds` is being walked by snapshotRows (its observers ignore what
// they hear meanwhile).
bool snapshotInProgress(const TClientDataSet *ds);

// One column of a grid.
struct TColumn {
    QString FieldName;
    QString Title;      // empty: the field's DisplayLabel, else its name
    int Width = 0;      // in characters; 0: the field's DisplayWidth or a width from its type
    bool ReadOnly = false;
};

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject *parent = nullptr);
    explicit TDataSetModel(TClientDataSet *ds, QObject *parent = nullptr);
    ~TDataSetModel() override;

    TClientDataSet *DataSet() const { return ds_; }
    void setDataSet(TClientDataSet *ds);
    // Columns named by the form; an empty list shows every field.
    void setColumns(const QList<TColumn> &columns);
    QList<TColumn> Columns() const { return columns_; }
    TField *fieldOf(int column) const;  // nullptr for a column whose field is missing
    int columnOf(const QString &fieldName) const;  // -1 when not shown
    int titleWidth(int column) const;  // width of the column in characters
    // The value (invalid for null) and text of any field of the dataset in
    // the row shown at `row`: the live record for the row being edited.
    QVariant rowValue(int row, const QString &fieldName) const;
    QString rowText(int row, const QString &fieldName) const;
    bool ReadOnly = false;
    // Called when a Post is about to run: the view writes what its open
    // cell editor still holds.
    std::function<void()> OnUpdateRecord;

    // Row of the dataset's cursor (RecNo - 1), -1 when closed or empty.
    int currentRow() const;
    // Moves the dataset's cursor to `row` (posting a pending edit, as
    // leaving a row does).
    void setCurrentRow(int row);
    // What a title click does: the column's field becomes the index.
    void sortByColumn(int column);
    void sort(int column, Qt::SortOrder = Qt::AscendingOrder) override { sortByColumn(column); }

    // Rows that still wait in the database (a dataset read in packets)
    // come a packet at a time as the view scrolls down to the last row.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Puts the dataset in edit mode on that row and sets the field from the
    // text; a text the field cannot take leaves the value as it was, returns
    // false and emits editFailed with the platform's message.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The failure of the last refused edit, with its own type, and its text.
    std::exception_ptr lastException() const { return lastError_; }
    QString lastError() const { return lastErrorText_; }

signals:
    void currentRowChanged(int row);
    void editFailed(const QString &message);

private:
    void onDataEvent(TDataEvent e, TField *f);
    void reload();
    void detach();
    int insertRow() const;  // row of a record being inserted, -1 when none
    int cacheRow(int row) const;  // row of the snapshot shown at `row`, -1 for the live one
    // The field and the snapshot row (-1: the live record) of a cell;
    // nullptr when there is no such field or row.
    const TField *rowField(int row, const QString &fieldName, int &cached) const;

    QPointer<TClientDataSet> ds_;
    int linkId_ = 0;
    QList<TColumn> columns_;
    std::vector<QString> shown_;  // field names of the columns
    DataSetSnapshot cache_;
    int rows_ = 0;
    bool busy_ = false;
    std::exception_ptr lastError_;
    QString lastErrorText_;
};

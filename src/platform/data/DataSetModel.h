#pragma once
// A table model over a client dataset for the grids: one column per visible
// field (title and width from the field), one row per row of the dataset in
// its current order and filter. Edits go through the dataset: the row becomes
// current, the dataset enters edit mode and the text is set on the field; the
// row is posted when the cursor leaves it, as in the original grids. A title
// click sorts: the clicked field becomes the dataset's index.
#include "platform/data/ClientDataSet.h"

#include <QAbstractTableModel>

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TClientDataSet *dataSet, QObject *parent = nullptr);
    ~TDataSetModel() override;

    TClientDataSet *DataSet() const { return ds_; }
    bool ReadOnly = false;
    TField *fieldAt(int column) const;  // nullptr outside the columns
    // The message of the last edit the dataset refused ("'x' is not a valid date").
    QString lastError() const { return lastError_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The dataset's cursor moved to this grid row (-1 when there is none).
    void currentRowChanged(int row);

private:
    void rebuildColumns();
    void onDataEvent(TDataEvent e);
    int currentGridRow() const;

    TClientDataSet *ds_;  // null once the dataset is gone
    int link_ = 0;
    std::vector<int> columns_;  // field numbers of the visible fields
    QString lastError_;
};

#pragma once
// One row of a client dataset, shared by the dataset's own sources.
#include "platform/data/ClientDataSet.h"

#include <vector>

struct TClientDataSet::Row {
    enum Status { Unchanged, Inserted, Modified, Deleted };
    std::vector<QVariant> values;
    std::vector<QVariant> original;  // values as read, kept from the first change on
    Status status = Unchanged;
    double order = 0;  // natural order: appended rows last, inserted ones between
};

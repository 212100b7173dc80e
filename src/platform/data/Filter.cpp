// Filter expressions of the client dataset.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetRow.h"

void TClientDataSet::setFilter(const QString &expr)
{
    filter_ = expr;
}

void TClientDataSet::setFiltered(bool on)
{
    filtered_ = on;
}

bool TClientDataSet::passesFilter(const Row *) const
{
    return true;
}

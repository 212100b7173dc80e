#pragma once
// One row of a client dataset and the open cursor of a forward-only read,
// shared by the dataset's own sources.
#include "platform/data/ClientDataSet.h"

#include <memory>
#include <vector>

struct TClientDataSet::Row {
    enum Status { Unchanged, Inserted, Modified, Deleted };
    std::vector<QVariant> values;
    std::vector<QVariant> original;  // values as read, kept from the first change on
    Status status = Unchanged;
    double order = 0;  // natural order: appended rows last, inserted ones between
};

// Lets rows go: a few at once, many on a thread of their own, so that
// closing a large register (a hundred thousand rows, each with its values)
// or dropping a read stopped halfway costs the window nothing. Nothing may
// point into the rows any more.
void soltaLinhas(std::vector<std::unique_ptr<TClientDataSet::Row>> &&linhas);
// Frees a slice of the rows let go of now: a read of many rows calls it at
// each batch, so that the rows it replaces go faster than its own come in.
void soltaUmaFatia();

// How a fetched value becomes a field's: most columns already come in the
// field's own type and are taken over as they are; the rest go through the
// field's conversion.
enum class Passagem { Igual, Texto, Inteiro, Converte };

struct TClientDataSet::ForwardCursor {
    std::unique_ptr<db::Statement> statement;
    std::vector<TFieldDef> defs;
    std::vector<int> source;  // the column of each field, -1 for none
    std::vector<Passagem> passagem;
    // A packet read: the row after the last one handed over, read ahead so
    // that the dataset knows whether more are waiting; null at the end.
    std::unique_ptr<TClientDataSet::Row> ahead;
};

#pragma once
// The dataset chain of the grid forms that write back only a few columns of
// a join: the table written to, the key that finds each row, the columns
// written; every other column is shown and never written. And the forms
// that write each row as it is posted.
#include <QString>
#include <QStringList>

class TClientDataSet;

// Binds `ds` to the working year's connection with `sql`; rows are written
// to `tabela`, found by `chaves` ("A;B"), and only `escritos` (besides the
// keys) are written.
void cadeia(TClientDataSet &ds, const QString &sql, const QString &tabela, const QString &chaves,
            const QStringList &escritos);

// Writes the pending changes after every post and delete, each statement
// committed by itself. A row the database refuses is reported with its
// reason and shows the database's value again, so nothing it did not take
// stays on screen.
void gravaNoPost(TClientDataSet &ds);
// The write `gravaNoPost` does; the failed rows.
int gravaPendentes(TClientDataSet &ds);

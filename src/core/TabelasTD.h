#pragma once
// The court's code tables that an installation keeps in the table-definition
// folder (data packets such as "PR_TipoAgrupamentoBem.XML"), read where the
// layouts and the forms need them.
#include <QString>

class TClientDataSet;

// Loads the file `arquivo` of the table-definition folder (found without
// regard to case) into `ds`, opened and sorted by `indice` when given.
// False when the file is missing or unreadable; `ds` is then closed.
bool carregaTabelaTD(TClientDataSet &ds, const QString &arquivo, const QString &indice = {});

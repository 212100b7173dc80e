#pragma once
// What the register editors share: the counted save, the cancel that gives
// up a refused change, and the keys that move between the edits.
#include <QString>

class QWidget;
class TClientDataSet;

// The register editors' save: posts the dataset, writes its pending changes
// in one transaction of the working year's connection (begun when none is
// open) and examines the refused rows (`maxErros` as ApplyUpdates takes
// it). Any refused row rolls the transaction back, shows "Erro ao Gravar o
// Registro!" with the database's reason for each refused row and keeps the
// rows pending for correction; false then. Nothing pending commits an
// empty transaction. An exception rolls back and passes on.
bool salvaContado(TClientDataSet &cds, int maxErros = -1);

// "Cancela&r" of an editor: the edit cancelled, an open transaction of the
// working year's connection rolled back, and the changes a failed save left
// pending given up, so the rows show what is stored and no later save
// writes them.
void cancelaEdicao(TClientDataSet &cds);

// Enter and Down arrow move the focus to the next control of `form` in tab
// order, Up arrow to the previous one, in every single-line edit of it.
void navegacaoPorSetas(QWidget *form);

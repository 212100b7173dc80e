#pragma once
// The record checks of the accounting module's opening balances, called by
// their layouts for every row: each logs through TMSG::Log with LINHA the
// record number of the dataset it was given, and answers whether it logged.
#include <QString>

class TClientDataSet;

// A deposit account's balance carried over: CNPJCREDOR, BALCO.
bool SaldoExercicioAnteriorContaDeposito_MSG(TClientDataSet &CDS);
// A realizable account's balance carried over: CNPJCREDOR, BALCO.
bool SaldoExercicioAnteriorRealizavel_MSG(TClientDataSet &CDS);

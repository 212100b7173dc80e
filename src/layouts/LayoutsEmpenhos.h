#pragma once
// The commitments' layouts the daily package writes too, each in the
// package's variant: the commitments issued in the month (daily: in the
// package's days of the working year) and their detail.
#include "export/Layout.h"

namespace layouts {

LayoutDescrito empenho(Pacote pacote);
// Field 25 is the authoriser's CPF the row's check found, empty when the
// unit has none; the creditor's check reads the persons register afresh
// for each file.
LayoutDescrito detalheEmpenho(Pacote pacote);

}  // namespace layouts

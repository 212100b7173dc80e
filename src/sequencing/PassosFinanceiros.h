#pragma once
// The sequence update's rebuild steps of payments, cash-book movements,
// realisable credits and deposits, transfers, funded debt, revenue
// collection, fuel and bank reconciliation: each fills the month's rows of
// its staging table for the run's entity (Reconstrucao.h).
#include "sequencing/Reconstrucao.h"

class TDmAtualiza;

const Reconstrucao &reconstrucaoPagamentos();
const Reconstrucao &reconstrucaoEstornoPagamentos();

void ATUALIZA_PAGAMENTOS_ORDCRON_2013(TDmAtualiza &dm);
void ATUALIZA_PAGAMENTOS_ORDCRON_AN2013(TDmAtualiza &dm);

#pragma once
// The sequence update's rebuild steps of payments, cash-book movements,
// realisable credits and deposits, transfers, funded debt, revenue
// collection, fuel and bank reconciliation: each fills the month's rows of
// its staging table for the run's entity (Reconstrucao.h).
#include "sequencing/Reconstrucao.h"

class TDmAtualiza;

const Reconstrucao &reconstrucaoPagamentos();
const Reconstrucao &reconstrucaoEstornoPagamentos();
const Reconstrucao &reconstrucaoMovimentoCaixa();
const Reconstrucao &reconstrucaoMovimentoBanco();
const Reconstrucao &reconstrucaoEstornoMovimentoBanco();
const Reconstrucao &reconstrucaoEstornoMovimentoCaixa();
const Reconstrucao &reconstrucaoMovimentoRealizavel();
const Reconstrucao &reconstrucaoDepositosRestituiveis();
const Reconstrucao &reconstrucaoEstornoDepositosRestituiveis();
// The transfers an entity of type 1 sent, or those another one received.
const Reconstrucao &reconstrucaoTransferenciaFinanceira(bool enviadas);
const Reconstrucao &reconstrucaoIngressoDivida();
const Reconstrucao &reconstrucaoEstornoIngressoDivida();
const Reconstrucao &reconstrucaoBaixaDivida();
const Reconstrucao &reconstrucaoEstornoBaixaDivida();
const Reconstrucao &reconstrucaoConsumoCombustivel();
const Reconstrucao &reconstrucaoDiarioArrecadacao();
const Reconstrucao &reconstrucaoEstornoDiarioArrecadacao();
const Reconstrucao &reconstrucaoConciliacao();

void ATUALIZA_PAGAMENTOS_ORDCRON_2013(TDmAtualiza &dm);
void ATUALIZA_PAGAMENTOS_ORDCRON_AN2013(TDmAtualiza &dm);
void ATUALIZA_MOVIMENTODIARIOCAIXA(TDmAtualiza &dm);
void ATUALIZA_MOVIMENTODIARIOCONTABANCARIA(TDmAtualiza &dm);
void ATUALIZA_MOVIMENTODIARIOCONTABANCARIAEST(TDmAtualiza &dm);
void ATUALIZA_MOVIMENTODIARIOCAIXAEST(TDmAtualiza &dm);
void ATUALIZA_MOVIMENTOREALIZAVEL(TDmAtualiza &dm);
void ATUALIZA_DEPOS_RESTITU_ORDCRO(TDmAtualiza &dm);
void ATUALIZA_DEPOSRESTITU_EST(TDmAtualiza &dm);
void ATUALIZA_TRANSFERENCIAFINANCEIRA(TDmAtualiza &dm);
void ATUALIZA_INGRESSO_DIVIDA_2019(TDmAtualiza &dm);
void ATUALIZA_ESTORNO_INGRESSO_DIVIDA_2019(TDmAtualiza &dm);
void ATUALIZA_BAIXADIVIDA2019(TDmAtualiza &dm);
void ATUALIZA_ESTORNOBAIXADIVIDA2019(TDmAtualiza &dm);
void ATUALIZA_CONSUMOCOMBUSTIVEL(TDmAtualiza &dm);
void ATUALIZA_DIARIOARRECADACAO(TDmAtualiza &dm);
void ATUALIZA_ESTORNODIARIOARRECADACAO(TDmAtualiza &dm);
void ATUALIZA_CONCILIACAO(TDmAtualiza &dm);

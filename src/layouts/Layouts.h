#pragma once
// The layouts of every module of the monthly export, one file per module
// (LayoutsCadastros.cpp, LayoutsPlanejamento.cpp, ...), each listing its
// layouts once, in dispatch order.
#include "export/Layout.h"

#include <vector>

namespace layouts {

std::vector<LayoutDescrito> cadastros();
std::vector<LayoutDescrito> planejamento();
std::vector<LayoutDescrito> contabil();
// The accounting module's commitments and settlements with their reversals,
// in dispatch order (LayoutsEmpenhos.cpp), and its commitments on COVID-19
// sources, the module's last layout.
std::vector<LayoutDescrito> empenhosELiquidacoes();
LayoutDescrito empenhoCOVID();
// The accounting module's payments, funded debt, realizable credits,
// deposits and transfers (LayoutsPagamentos.cpp), which its list takes by
// name.
std::vector<LayoutDescrito> pagamentosEDivida();
// Its agreements (LayoutsConvenios.cpp), per diems and the contracts
// commitments pay (LayoutsDiarias.cpp), taken by name as well.
std::vector<LayoutDescrito> convenios();
std::vector<LayoutDescrito> diariasEContratos();
std::vector<LayoutDescrito> licitacoes();
std::vector<LayoutDescrito> tesouraria();
std::vector<LayoutDescrito> patrimonio();
std::vector<LayoutDescrito> obras();
std::vector<LayoutDescrito> contratos();
std::vector<LayoutDescrito> controleInterno();
std::vector<LayoutDescrito> folha();
std::vector<LayoutDescrito> tributario();

// The daily package's groups (LayoutsDiario*.cpp).
std::vector<LayoutDescrito> diarioCadastros();
// The planning group: its budget registers and amounts
// (LayoutsDiarioPlanejamento.cpp) and its budget changes
// (LayoutsDiarioOrcamento.cpp).
std::vector<LayoutDescrito> diarioPlanejamento();
std::vector<LayoutDescrito> diarioAlteracoesOrcamentarias();
std::vector<LayoutDescrito> diarioContabil();
std::vector<LayoutDescrito> diarioLicitacoes();

// Gives each module of the export engine and each group of the daily
// package its layouts; the program's main
// calls it at start-up, as it registers the forms.
void registraModulos();

}  // namespace layouts

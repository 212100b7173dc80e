#pragma once
// The annual budget's layouts of the planning module, each placed in the
// planning module's list (LayoutsPlanejamento.cpp) at its position: the
// court funding sources, the entity totals of the budget, the organs,
// units and programs of the budget, the expense forecast, its month's
// updates and the expense plan.
#include "export/Layout.h"

namespace orcamento {

LayoutDescrito fonteReceita();
LayoutDescrito consolidacaoLOA();
LayoutDescrito orgao();
LayoutDescrito unidade();
LayoutDescrito programaLOA();
LayoutDescrito atualizacaoPrevisaoDespesa();
LayoutDescrito planoDespOrcamentaria();
LayoutDescrito previsaoInicialDespesa();

}  // namespace orcamento

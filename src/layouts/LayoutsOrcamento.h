#pragma once
// The annual budget's layouts of the planning module, each placed in the
// planning module's list (LayoutsPlanejamento.cpp) at its position: the
// court funding sources, the entity totals of the budget, the organs,
// units and programs of the budget, the expense forecast, its month's
// updates and the expense plan; the budget changes and additional credits;
// the revenue plan and forecasts; the financial programming; the annexes
// of the budget guidelines law.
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
LayoutDescrito alteracaoOrcamentaria();
LayoutDescrito atoAlteracaoOrcamentaria();
LayoutDescrito leiCreditoAdicional();
LayoutDescrito autorizacaoCreditoAdicional();
LayoutDescrito exclusaoCreditoAdicional();
LayoutDescrito planoRecOrcamentaria();
LayoutDescrito previsaoInicialReceita();
LayoutDescrito previsaoAtualizadaReceita();
LayoutDescrito revisaoPrevisaoInicialReceita();
LayoutDescrito programacaoFinanceira();
LayoutDescrito riscosFiscaisLDO();
LayoutDescrito metasAnuaisLDO();
LayoutDescrito renunciaReceitaLDO();
LayoutDescrito expansaoDespesaContinuada();

}  // namespace orcamento

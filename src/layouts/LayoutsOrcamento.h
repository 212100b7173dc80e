#pragma once
// The annual budget's layouts of the planning module, each placed in the
// planning module's list (LayoutsPlanejamento.cpp) at its position: the
// court funding sources, the entity totals of the budget, the organs,
// units and programs of the budget, the expense forecast, its month's
// updates and the expense plan; the budget changes and additional credits;
// the revenue plan and forecasts; the financial programming; the annexes
// of the budget guidelines law. Those the daily package also writes take
// the package their file is for.
#include "export/Layout.h"

namespace orcamento {

LayoutDescrito fonteReceita(Pacote pacote);
LayoutDescrito consolidacaoLOA(Pacote pacote);
LayoutDescrito orgao(Pacote pacote);
LayoutDescrito unidade(Pacote pacote);
LayoutDescrito programaLOA();
LayoutDescrito atualizacaoPrevisaoDespesa(Pacote pacote);
LayoutDescrito planoDespOrcamentaria();
LayoutDescrito previsaoInicialDespesa(Pacote pacote);
LayoutDescrito alteracaoOrcamentaria(Pacote pacote);
LayoutDescrito atoAlteracaoOrcamentaria(Pacote pacote);
LayoutDescrito leiCreditoAdicional(Pacote pacote);
LayoutDescrito autorizacaoCreditoAdicional(Pacote pacote);
LayoutDescrito exclusaoCreditoAdicional(Pacote pacote);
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

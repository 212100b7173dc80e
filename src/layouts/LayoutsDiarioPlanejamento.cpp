// The daily package's planning group: the budget registers and amounts of
// the annual budget law (the funding sources, the entity totals, organs,
// units, programs, projects and activities, the expense plan, the initial
// forecast and its updates of the package's days), then its budget changes
// (LayoutsDiarioOrcamento.cpp). They are the monthly descriptions; those
// whose daily file differs take its variant.
#include "layouts/Layouts.h"
#include "layouts/LayoutsOrcamento.h"
#include "layouts/LayoutsPlanejamento.h"

namespace layouts {

std::vector<LayoutDescrito> diarioPlanejamento()
{
    std::vector<LayoutDescrito> layouts = {orcamento::fonteReceita(Pacote::Diario),
            orcamento::consolidacaoLOA(Pacote::Diario),
            orcamento::orgao(Pacote::Diario),
            orcamento::unidade(Pacote::Diario),
            orcamento::programaLOA(),
            ::planejamento::projetoAtividade(Pacote::Diario),
            orcamento::planoDespOrcamentaria(),
            orcamento::previsaoInicialDespesa(Pacote::Diario),
            orcamento::atualizacaoPrevisaoDespesa(Pacote::Diario)};
    for (LayoutDescrito &l : diarioAlteracoesOrcamentarias())
        layouts.push_back(std::move(l));
    return layouts;
}

}  // namespace layouts

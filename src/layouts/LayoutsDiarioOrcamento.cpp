// The daily package's budget changes, written by its planning group: the
// specific laws of additional credits, the acts of budget change and the
// changes per budget line of the decrees of the package's days, and in
// January the authorisations of additional credits of the budget law and
// their exclusions. They are the monthly descriptions in their daily
// variant (the days, the decree's own type in its look-up, the line's
// fields).
#include "layouts/Layouts.h"
#include "layouts/LayoutsOrcamento.h"

namespace layouts {

std::vector<LayoutDescrito> diarioAlteracoesOrcamentarias()
{
    return {orcamento::leiCreditoAdicional(Pacote::Diario), orcamento::atoAlteracaoOrcamentaria(Pacote::Diario),
            orcamento::alteracaoOrcamentaria(Pacote::Diario), orcamento::autorizacaoCreditoAdicional(Pacote::Diario),
            orcamento::exclusaoCreditoAdicional(Pacote::Diario)};
}

}  // namespace layouts

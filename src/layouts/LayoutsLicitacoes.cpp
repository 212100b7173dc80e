// The tenders module ("Licitações").
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> licitacoes()
{
    return {
        aFazer(QStringLiteral("SituacaoLicitacao")),
        aFazer(QStringLiteral("DescarteLicitacao")),
        aFazer(QStringLiteral("LicitacaoXFuncionalProgramatica")),
        aFazer(QStringLiteral("MapaEditalLicitacao")),
        aFazer(QStringLiteral("PublicacaoEditalLicitacao")),
        aFazer(QStringLiteral("PublicacaoEditalLicitacaoMural")),
        aFazer(QStringLiteral("ParticipanteLicitacao")),
        aFazer(QStringLiteral("ConvidadoLicitacao")),
        aFazer(QStringLiteral("SituacaoParticipanteLicitacao")),
        aFazer(QStringLiteral("ParecerLicitacao")),
        aFazer(QStringLiteral("QuadroSocietario")),
        aFazer(QStringLiteral("PropostaLicitacao")),
        aFazer(QStringLiteral("LicitacaoXConvenio")),
        vazioSemAviso(QStringLiteral("LicitacaoXAcao")),
        aFazer(QStringLiteral("VencedorLicitacao")),
        vazio(QStringLiteral("CancelamentoVencedorLicitacao"), QStringLiteral("Cancelamento Vencedor Licitação")),
        aFazer(QStringLiteral("Certidao")),
        aFazer(QStringLiteral("ComponenteComissaoLicitacao")),
        aFazer(QStringLiteral("LicitacaoXConvenioSIT")),
    };
}

}  // namespace layouts

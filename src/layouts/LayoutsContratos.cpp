// The contracts module ("Contratos").
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> contratos()
{
    return {
        aFazer(QStringLiteral("Contrato")),
        aFazer(QStringLiteral("ContratoXConvenio")),
        aFazer(QStringLiteral("ParteContrato")),
        aFazer(QStringLiteral("ValorContratado")),
        aFazer(QStringLiteral("RecursoOrcamentarioContrato")),
        aFazer(QStringLiteral("ContratoXLicitacao")),
        aFazer(QStringLiteral("NumeroAditivoContrato")),
        aFazer(QStringLiteral("AditivoContrato")),
        aFazer(QStringLiteral("AditivoValorContrato")),
        aFazer(QStringLiteral("AditivoPrazoContrato")),
        vazio(QStringLiteral("AditivoCessaoContrato"), QStringLiteral("Aditivo Cessão Contrato")),
        vazio(QStringLiteral("AditivoSubContratacao"), QStringLiteral("Aditivo Sub Contratação")),
        vazio(QStringLiteral("AditivoRescisaoContrato"), QStringLiteral("Aditivo Rescisão Contrato")),
        vazio(QStringLiteral("AditivoRedimensionamentoContrato"), QStringLiteral("Aditivo Redimensionamento Contrato")),
        aFazer(QStringLiteral("OutroAditivoContrato")),
        aFazer(QStringLiteral("PublicacaoContrato")),
        aFazer(QStringLiteral("PublicacaoAditivoContrato")),
        aFazer(QStringLiteral("ContratoXConvenioSIT")),
    };
}

}  // namespace layouts

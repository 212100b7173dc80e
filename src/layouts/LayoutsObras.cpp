// The public works module ("Obras Públicas").
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> obras()
{
    return {
        aFazer(QStringLiteral("EmpenhoXIntervencao")),
        aFazer(QStringLiteral("AssociacaoLocalidadeAnterior")),
        aFazer(QStringLiteral("AssociacaoIntervencaoAnterior")),
        aFazer(QStringLiteral("Intervencao")),
        aFazer(QStringLiteral("IntervencaoXBem")),
        aFazer(QStringLiteral("ResponsabilidadeTecnica")),
        aFazer(QStringLiteral("PlanilhaOrcamento")),
        vazio(QStringLiteral("MatriculaINSS"), QStringLiteral("Obras Públicas")),
        vazio(QStringLiteral("CancelamentoMatriculaINSS"), QStringLiteral("Cancelamento Matricula INSS")),
        vazio(QStringLiteral("CNDObra"), QStringLiteral("CNDObra")),
        aFazer(QStringLiteral("Acompanhamento")),
        aFazer(QStringLiteral("Medicao")),
        aFazer(QStringLiteral("PlanilhaExecucaoIndiretaContrato")),
        vazio(QStringLiteral("PlanilhaExecucaoIndiretaAditivo"), QStringLiteral("Planilha Execução Indireta Aditivo")),
        vazio(QStringLiteral("ExecucaoIndiretaContrato"), QStringLiteral("Execução INdireta Contrato")),
        vazio(QStringLiteral("ExecucaoIndiretaAditivo"), QStringLiteral("Execução Indireta Aditivo")),
        aFazer(QStringLiteral("Paralisacao")),
        aFazer(QStringLiteral("DocumentoAcompanhamento")),
        aFazer(QStringLiteral("AcaoXIntervencao")),
    };
}

}  // namespace layouts

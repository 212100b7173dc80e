// The planning module ("Planejamento"): the multi-year plan, the annual budget
// and the budget guidelines law.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> planejamento()
{
    return {
        aFazer(QStringLiteral("FonteReceita")),
        aFazer(QStringLiteral("ConsolidacaoLOA")),
        aFazer(QStringLiteral("ProjetoAtividade")),
        aFazer(QStringLiteral("CorrelacaoAcaoXProjetoAtividade")),
        aFazer(QStringLiteral("Orgao")),
        aFazer(QStringLiteral("Unidade")),
        aFazer(QStringLiteral("ProgramaLOA")),
        aFazer(QStringLiteral("AtualizacaoPrevisaoDespesa")),
        aFazer(QStringLiteral("AlteracaoOrcamentaria")),
        aFazer(QStringLiteral("AtoAlteracaoOrcamentaria")),
        aFazer(QStringLiteral("PlanoDespOrcamentaria")),
        aFazer(QStringLiteral("PrevisaoAtualizadaReceita")),
        aFazer(QStringLiteral("PlanoRecOrcamentaria")),
        aFazer(QStringLiteral("PrevisaoInicialReceita")),
        aFazer(QStringLiteral("RevisaoPrevisaoInicialReceita")),
        aFazer(QStringLiteral("AutorizacaoCreditoAdicional")),
        aFazer(QStringLiteral("ExclusaoCreditoAdicional")),
        aFazer(QStringLiteral("ProgramacaoFinanceira")),
        aFazer(QStringLiteral("Programa")),  // writer PROGRAMA
        aFazer(QStringLiteral("MovimentoPrograma")),  // writer MOVIMENTOPROGRAMA
        aFazer(QStringLiteral("Indicador")),  // writer INDICADOR
        aFazer(QStringLiteral("MovimentoIndicador")),  // writer MOVIMENTOINDICADOR
        aFazer(QStringLiteral("MedidaEsperadaIndicador")),  // writer MEDIDAESPERADAINDICADOR
        aFazer(QStringLiteral("ProgramaXIndicador")),  // writer PROGRAMAXINDICADOR
        aFazer(QStringLiteral("CancelamentoProgramaXIndicador")),
        aFazer(QStringLiteral("Acao")),
        aFazer(QStringLiteral("MovimentoAcao")),
        aFazer(QStringLiteral("AcaoXPrograma")),
        aFazer(QStringLiteral("CancelamentoAcaoXPrograma")),
        aFazer(QStringLiteral("AcaoAno")),
        aFazer(QStringLiteral("MovimentoAcaoAno")),
        aFazer(QStringLiteral("RiscosFiscaisLDO")),
        aFazer(QStringLiteral("MetasAnuaisLDO")),
        aFazer(QStringLiteral("RenunciaReceitaLDO")),
        aFazer(QStringLiteral("ExpansaoDespesaContinuada")),
        aFazer(QStringLiteral("PrevisaoInicialDespesa")),
        aFazer(QStringLiteral("AcaoXAcao2012")),
        aFazer(QStringLiteral("CorrelacaoAcao")),
        aFazer(QStringLiteral("CancelamentoCorrelacaoAcao")),
        aFazer(QStringLiteral("AcaoNaoCorrelacionada")),
        aFazer(QStringLiteral("CorrelacaoAcaoAno")),
        aFazer(QStringLiteral("CancelamentoCorrelacaoAcaoAno")),
        aFazer(QStringLiteral("AcaoAnoNaoCorrelacionada")),
        aFazer(QStringLiteral("LeiCreditoAdicional")),
        aFazer(QStringLiteral("CancelamentoCorrelacaoAcaoXProjetoAtividade")),
        aFazer(QStringLiteral("AvaliacaoAcaoAno")),
        aFazer(QStringLiteral("AvaliacaoIndicadorAno")),
        aFazer(QStringLiteral("ProjecaoReceita")),
        aFazer(QStringLiteral("RevisaoPrevisaoInicialDespesa")),
        aFazer(QStringLiteral("RevisaoAlteracaoOrcamentaria")),
    };
}

}  // namespace layouts

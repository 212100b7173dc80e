// The accounting module ("Contábil"): chart of accounts, journal, revenue,
// commitments, settlements, payments, debt, agreements, per diems.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> contabil()
{
    return {
        aFazer(QStringLiteral("PlanoContabil")),
        aFazer(QStringLiteral("MovimentoContabilMensal")),  // writer MovimentoContabilMensal2014
        aFazer(QStringLiteral("SaldoExercicioAnteriorContaDeposito")),
        aFazer(QStringLiteral("SaldoExercicioAnteriorRealizavel")),
        aFazer(QStringLiteral("DiarioContabilidade")),  // writer DiarioContabilidade2014
        aFazer(QStringLiteral("RealizacaoMensalReceitaFonte")),
        aFazer(QStringLiteral("EstornoRealizacaoMensalReceitaFonte")),
        aFazer(QStringLiteral("Empenho")),
        aFazer(QStringLiteral("DetalheEmpenho")),
        aFazer(QStringLiteral("InscricaoRAP")),  // writer InscricaoRAP_2018
        aFazer(QStringLiteral("EmpenhoXLicitacao")),
        aFazer(QStringLiteral("EstornoEmpenho")),
        aFazer(QStringLiteral("Liquidacao")),
        aFazer(QStringLiteral("DocumentoFiscalLiquidacao")),
        aFazer(QStringLiteral("LiquidacaoQuantitativaEmpenho")),
        aFazer(QStringLiteral("EstornoLiquidacao")),
        aFazer(QStringLiteral("EstornoDocumentoFiscalLiquidacao")),
        aFazer(QStringLiteral("EstornoLiquidacaoQuantitativaEmpenho")),
        aFazer(QStringLiteral("Pagamento")),
        aFazer(QStringLiteral("EstornoPagamento")),
        aFazer(QStringLiteral("Divida")),
        aFazer(QStringLiteral("SaldoAnteriorDivida")),
        aFazer(QStringLiteral("IngressoAtualizacaoDivida")),
        aFazer(QStringLiteral("BaixaDivida")),  // writer BaixaDivida2019
        aFazer(QStringLiteral("EstornoBaixaDivida")),  // writer EstornoBaixaDivida2019
        aFazer(QStringLiteral("Convenio")),
        aFazer(QStringLiteral("SituacaoConvenio")),
        aFazer(QStringLiteral("ConvenioXFonte")),
        aFazer(QStringLiteral("FonteXConvenioSIT")),
        aFazer(QStringLiteral("MovimentoRealizavel")),
        vazio(QStringLiteral("EstornoMovimentoRealizavel"), QStringLiteral("Estorno Movimento Realizável")),
        vazio(QStringLiteral("ReversaoEstornoEmpenho"), QStringLiteral("Reversão Estorno Empenho")),
        aFazer(QStringLiteral("DepositoRestituivelPassivo")),
        aFazer(QStringLiteral("EstornoDepositoRestituivelPassivo")),
        aFazer(QStringLiteral("TransferenciaFinanceira")),
        aFazer(QStringLiteral("AditivoConvenio")),
        vazio(QStringLiteral("CancelamentoAditivoConvenio"), QStringLiteral("Cancelamento Aditivo Convênio")),
        vazio(QStringLiteral("ContrapartidaExecAntConvenio"), QStringLiteral("Contrapartida Exec. Ant. Convênio")),
        aFazer(QStringLiteral("EmpenhoXConvenio")),
        aFazer(QStringLiteral("EmpenhoXConvenioSIT")),
        vazio(QStringLiteral("ContrapartidaExecAntConvenioSIT"), QStringLiteral("Contrapartida Exc. Ant. Convênio SIT")),
        vazio(QStringLiteral("RegularizacaoTransferenciaSIT"), QStringLiteral("Regularização Transferência SIT")),
        vazio(QStringLiteral("EstornoContrapartidaExecAntConvenioSIT"), QStringLiteral("Estorno Contrapartida Exec. Ant. Convênio SIT")),
        vazio(QStringLiteral("EstornoContrapartidaExecAntConvenio"), QStringLiteral("Estorno Contrapartida Exec. Ant. Convênio")),
        aFazer(QStringLiteral("Diaria")),
        aFazer(QStringLiteral("EmpenhoXContrato")),
        vazio(QStringLiteral("DespesaNaoEmpenhada"), QStringLiteral("Despesa Não Empenhada")),
        vazio(QStringLiteral("EstornoDespesaNaoEmpenhada"), QStringLiteral("Estorno Despesa Não Empenhada")),
        vazio(QStringLiteral("ApropriacaoDespesaNaoEmpenhada"), QStringLiteral("Apropriação Despesa Não Empenhada")),
        vazio(QStringLiteral("PagamentoDespesaNaoEmpenhada"), QStringLiteral("Pagamento Despesa Não Empenhada")),
        vazio(QStringLiteral("EstornoPagamentoDespesaNaoEmpenhada"), QStringLiteral("Estorno Pagamento Despesa Não Empenhada")),
        vazio(QStringLiteral("ExecucaoAntecipadaOperacaoCredito"), QStringLiteral("Execução Antecipada Operação Crédito")),
        vazio(QStringLiteral("EstornoExecucaoAntecipadaOperacaoCredito"), QStringLiteral("Estorno Execução Antecipada Operação Crédito")),
        aFazer(QStringLiteral("EstornoIngressoAtualizacaoDivida")),
        aFazer(QStringLiteral("SaldoExercicioAnteriorContrapExecAntecipada")),
        vazio(QStringLiteral("RegistroPermutativoStatusDivida"), QStringLiteral("Registro Permutativo Status Dívida")),
        vazio(QStringLiteral("EstornoRegistroPermutativoStatusDivida"), QStringLiteral("Estorno Registro Permutativo Status Dívida")),
        vazio(QStringLiteral("ReversaoFonteRestituivel"), QStringLiteral("Reversão Fonte Restituível")),
        vazio(QStringLiteral("EstornoReversaoFonteRestituivel"), QStringLiteral("Estorno Reversão Fonte Restituível")),
        aFazer(QStringLiteral("EmpenhoCOVID")),
    };
}

}  // namespace layouts

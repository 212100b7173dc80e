#include "export/Modulos.h"

#include "export/DmGeraArquivos.h"
#include "export/LayoutsCadastros.h"

#include <stdexcept>

namespace {
// A layout whose writer is added by the work that builds it.
EntradaLayout naoFeito(const char *nome)
{
    return {QString::fromUtf8(nome), {}};
}

EntradaLayout vazio(const char *nome, const char *modulo, const char *titulo)
{
    const QString n = QString::fromUtf8(nome), m = QString::fromUtf8(modulo), t = QString::fromUtf8(titulo);
    return {n, [n, m, t](TDmGerar &g) { g.GeraArquivoVazio(n, m, t); }};
}

// The empty file that opens no progress window.
EntradaLayout vazioSemAviso(const char *nome, const char *modulo)
{
    const QString n = QString::fromUtf8(nome), m = QString::fromUtf8(modulo);
    return {n, [n, m](TDmGerar &g) { g.GeraArquivoVazio(n, m, QString(), false); }};
}

// Layouts the court no longer receives from this program: no file, no row
// in the file list, whatever the selection.
EntradaLayout semArquivo(const char *nome)
{
    return {QString::fromUtf8(nome), [](TDmGerar &g) { g.SemArquivo(); }};
}

std::vector<ModuloExportacao> montaModulos()
{
    return {
    {QStringLiteral("GERA_CADASTROS"), QStringLiteral("Cadastros"), QStringLiteral("ERROLOG_CAD.XML"),
     cadastros::entradas()},
    {QStringLiteral("GERA_PLANEJAMENTO"), QStringLiteral("Planejamento"), QStringLiteral("ERROLOG_PLA.XML"),
     {naoFeito("FonteReceita"),
      naoFeito("ConsolidacaoLOA"),
      naoFeito("ProjetoAtividade"),
      naoFeito("CorrelacaoAcaoXProjetoAtividade"),
      naoFeito("Orgao"),
      naoFeito("Unidade"),
      naoFeito("ProgramaLOA"),
      naoFeito("AtualizacaoPrevisaoDespesa"),
      naoFeito("AlteracaoOrcamentaria"),
      naoFeito("AtoAlteracaoOrcamentaria"),
      naoFeito("PlanoDespOrcamentaria"),
      naoFeito("PrevisaoAtualizadaReceita"),
      naoFeito("PlanoRecOrcamentaria"),
      naoFeito("PrevisaoInicialReceita"),
      naoFeito("RevisaoPrevisaoInicialReceita"),
      naoFeito("AutorizacaoCreditoAdicional"),
      naoFeito("ExclusaoCreditoAdicional"),
      naoFeito("ProgramacaoFinanceira"),
      naoFeito("Programa"),  /* writer PROGRAMA */
      naoFeito("MovimentoPrograma"),  /* writer MOVIMENTOPROGRAMA */
      naoFeito("Indicador"),  /* writer INDICADOR */
      naoFeito("MovimentoIndicador"),  /* writer MOVIMENTOINDICADOR */
      naoFeito("MedidaEsperadaIndicador"),  /* writer MEDIDAESPERADAINDICADOR */
      naoFeito("ProgramaXIndicador"),  /* writer PROGRAMAXINDICADOR */
      naoFeito("CancelamentoProgramaXIndicador"),
      naoFeito("Acao"),
      naoFeito("MovimentoAcao"),
      naoFeito("AcaoXPrograma"),
      naoFeito("CancelamentoAcaoXPrograma"),
      naoFeito("AcaoAno"),
      naoFeito("MovimentoAcaoAno"),
      naoFeito("RiscosFiscaisLDO"),
      naoFeito("MetasAnuaisLDO"),
      naoFeito("RenunciaReceitaLDO"),
      naoFeito("ExpansaoDespesaContinuada"),
      naoFeito("PrevisaoInicialDespesa"),
      naoFeito("AcaoXAcao2012"),
      naoFeito("CorrelacaoAcao"),
      naoFeito("CancelamentoCorrelacaoAcao"),
      naoFeito("AcaoNaoCorrelacionada"),
      naoFeito("CorrelacaoAcaoAno"),
      naoFeito("CancelamentoCorrelacaoAcaoAno"),
      naoFeito("AcaoAnoNaoCorrelacionada"),
      naoFeito("LeiCreditoAdicional"),
      naoFeito("CancelamentoCorrelacaoAcaoXProjetoAtividade"),
      naoFeito("AvaliacaoAcaoAno"),
      naoFeito("AvaliacaoIndicadorAno"),
      naoFeito("ProjecaoReceita"),
      naoFeito("RevisaoPrevisaoInicialDespesa"),
      naoFeito("RevisaoAlteracaoOrcamentaria")}},
    {QStringLiteral("GERA_CONTABIL"), QStringLiteral("Contábil"), QStringLiteral("ERROLOG_CON.XML"),
     {naoFeito("PlanoContabil"),
      naoFeito("MovimentoContabilMensal"),  /* writer MovimentoContabilMensal2014 */
      naoFeito("SaldoExercicioAnteriorContaDeposito"),
      naoFeito("SaldoExercicioAnteriorRealizavel"),
      naoFeito("DiarioContabilidade"),  /* writer DiarioContabilidade2014 */
      naoFeito("RealizacaoMensalReceitaFonte"),
      naoFeito("EstornoRealizacaoMensalReceitaFonte"),
      naoFeito("Empenho"),
      naoFeito("DetalheEmpenho"),
      naoFeito("InscricaoRAP"),  /* writer InscricaoRAP_2018 */
      naoFeito("EmpenhoXLicitacao"),
      naoFeito("EstornoEmpenho"),
      naoFeito("Liquidacao"),
      naoFeito("DocumentoFiscalLiquidacao"),
      naoFeito("LiquidacaoQuantitativaEmpenho"),
      naoFeito("EstornoLiquidacao"),
      naoFeito("EstornoDocumentoFiscalLiquidacao"),
      naoFeito("EstornoLiquidacaoQuantitativaEmpenho"),
      naoFeito("Pagamento"),
      naoFeito("EstornoPagamento"),
      naoFeito("Divida"),
      naoFeito("SaldoAnteriorDivida"),
      naoFeito("IngressoAtualizacaoDivida"),
      naoFeito("BaixaDivida"),  /* writer BaixaDivida2019 */
      naoFeito("EstornoBaixaDivida"),  /* writer EstornoBaixaDivida2019 */
      naoFeito("Convenio"),
      naoFeito("SituacaoConvenio"),
      naoFeito("ConvenioXFonte"),
      naoFeito("FonteXConvenioSIT"),
      naoFeito("MovimentoRealizavel"),
      vazio("EstornoMovimentoRealizavel", "Contábil", "Estorno Movimento Realizável"),
      vazio("ReversaoEstornoEmpenho", "Contábil", "Reversão Estorno Empenho"),
      naoFeito("DepositoRestituivelPassivo"),
      naoFeito("EstornoDepositoRestituivelPassivo"),
      naoFeito("TransferenciaFinanceira"),
      naoFeito("AditivoConvenio"),
      vazio("CancelamentoAditivoConvenio", "Contábil", "Cancelamento Aditivo Convênio"),
      vazio("ContrapartidaExecAntConvenio", "Contábil", "Contrapartida Exec. Ant. Convênio"),
      naoFeito("EmpenhoXConvenio"),
      naoFeito("EmpenhoXConvenioSIT"),
      vazio("ContrapartidaExecAntConvenioSIT", "Contábil", "Contrapartida Exc. Ant. Convênio SIT"),
      vazio("RegularizacaoTransferenciaSIT", "Contábil", "Regularização Transferência SIT"),
      vazio("EstornoContrapartidaExecAntConvenioSIT", "Contábil", "Estorno Contrapartida Exec. Ant. Convênio SIT"),
      vazio("EstornoContrapartidaExecAntConvenio", "Contábil", "Estorno Contrapartida Exec. Ant. Convênio"),
      naoFeito("Diaria"),
      naoFeito("EmpenhoXContrato"),
      vazio("DespesaNaoEmpenhada", "Contábil", "Despesa Não Empenhada"),
      vazio("EstornoDespesaNaoEmpenhada", "Contábil", "Estorno Despesa Não Empenhada"),
      vazio("ApropriacaoDespesaNaoEmpenhada", "Contábil", "Apropriação Despesa Não Empenhada"),
      vazio("PagamentoDespesaNaoEmpenhada", "Contábil", "Pagamento Despesa Não Empenhada"),
      vazio("EstornoPagamentoDespesaNaoEmpenhada", "Contábil", "Estorno Pagamento Despesa Não Empenhada"),
      vazio("ExecucaoAntecipadaOperacaoCredito", "Contábil", "Execução Antecipada Operação Crédito"),
      vazio("EstornoExecucaoAntecipadaOperacaoCredito", "Contábil", "Estorno Execução Antecipada Operação Crédito"),
      naoFeito("EstornoIngressoAtualizacaoDivida"),
      naoFeito("SaldoExercicioAnteriorContrapExecAntecipada"),
      vazio("RegistroPermutativoStatusDivida", "Contábil", "Registro Permutativo Status Dívida"),
      vazio("EstornoRegistroPermutativoStatusDivida", "Contábil", "Estorno Registro Permutativo Status Dívida"),
      vazio("ReversaoFonteRestituivel", "Contábil", "Reversão Fonte Restituível"),
      vazio("EstornoReversaoFonteRestituivel", "Contábil", "Estorno Reversão Fonte Restituível"),
      naoFeito("EmpenhoCOVID")}},
    {QStringLiteral("GERA_LICITACOES"), QStringLiteral("Licitações"), QStringLiteral("ERROLOG_LIC.XML"),
     {naoFeito("SituacaoLicitacao"),
      naoFeito("DescarteLicitacao"),
      naoFeito("LicitacaoXFuncionalProgramatica"),
      naoFeito("MapaEditalLicitacao"),
      naoFeito("PublicacaoEditalLicitacao"),
      naoFeito("PublicacaoEditalLicitacaoMural"),
      naoFeito("ParticipanteLicitacao"),
      naoFeito("ConvidadoLicitacao"),
      naoFeito("SituacaoParticipanteLicitacao"),
      naoFeito("ParecerLicitacao"),
      naoFeito("QuadroSocietario"),
      naoFeito("PropostaLicitacao"),
      naoFeito("LicitacaoXConvenio"),
      vazioSemAviso("LicitacaoXAcao", "Licitações"),
      naoFeito("VencedorLicitacao"),
      vazio("CancelamentoVencedorLicitacao", "Licitações", "Cancelamento Vencedor Licitação"),
      naoFeito("Certidao"),
      naoFeito("ComponenteComissaoLicitacao"),
      naoFeito("LicitacaoXConvenioSIT")}},
    {QStringLiteral("GERA_TESOURARIA"), QStringLiteral("Tesouraria"), QStringLiteral("ERROLOG_TES.XML"),
     {naoFeito("ContaBancariaBACEN"),
      naoFeito("ContaBancariaBACENXFonteReceita"),
      naoFeito("SaldoAnteriorContaBancaria"),
      naoFeito("SaldoAnteriorCaixa"),
      naoFeito("MovimentoDiarioCaixa"),
      naoFeito("MovimentoDiarioContaBancaria"),
      naoFeito("ContaBancariaCredor"),
      naoFeito("DesativacaoContaBancaria"),
      vazio("ReversaoDesativacaoContaBancaria", "Tesouraria", "Reversão Desativação Conta Bancária"),
      naoFeito("ResponsavelContaBancaria"),
      naoFeito("BaixaResponsavelContaBancaria"),
      naoFeito("MovimentoMensalContaBancaria"),
      naoFeito("EstornoMovimentoDiarioContaBancaria"),
      naoFeito("SaldoMensalExtratoBancario"),
      naoFeito("EstornoMovimentoDiarioCaixa"),
      naoFeito("CompensacaoMovimento"),
      naoFeito("ConciliacaoBancaria"),  /* writer ConciliacaoBancaria2014 */
      naoFeito("RegularizacaoMovimentoDiarioContaBancaria")}},
    {QStringLiteral("GERA_PATRIMONIO"), QStringLiteral("Patrimônio"), QStringLiteral("ERROLOG_PAT.XML"),
     {naoFeito("Bem"),
      naoFeito("BaixaBem"),
      semArquivo("BemCisaoFusao"),
      semArquivo("SaldoAnteriorBem"),
      semArquivo("TombamentoBem"),
      semArquivo("PropriedadeBemTerceiro"),
      semArquivo("BaixaPropriedadeBemTerceiro"),
      semArquivo("MedidaImovel"),
      semArquivo("ImovelXMatricula"),
      semArquivo("SetorBemPatrimonial"),
      semArquivo("VinculacaoSetor"),
      semArquivo("LocalizacaoBemMovel"),
      semArquivo("CoordenadaGeografica"),
      naoFeito("VeiculoEquipamento"),
      semArquivo("MovimentacaoBem"),
      semArquivo("EstornoMovimentacaoBem"),
      semArquivo("EmpenhoBemPatrimonial"),
      semArquivo("EstornoEmpenhoBemPatrimonial"),
      semArquivo("InventarioBem"),
      semArquivo("LocalizacaoImovel"),
      semArquivo("TerrenoXEdificacao")}},
    {QStringLiteral("GERA_OBRAS"), QStringLiteral("Obras Públicas"), QStringLiteral("ERROLOG_OBR.XML"),
     {naoFeito("EmpenhoXIntervencao"),
      naoFeito("AssociacaoLocalidadeAnterior"),
      naoFeito("AssociacaoIntervencaoAnterior"),
      naoFeito("Intervencao"),
      naoFeito("IntervencaoXBem"),
      naoFeito("ResponsabilidadeTecnica"),
      naoFeito("PlanilhaOrcamento"),
      vazio("MatriculaINSS", "Obras Públicas", "Obras Públicas"),
      vazio("CancelamentoMatriculaINSS", "Obras Públicas", "Cancelamento Matricula INSS"),
      vazio("CNDObra", "Obras Públicas", "CNDObra"),
      naoFeito("Acompanhamento"),
      naoFeito("Medicao"),
      naoFeito("PlanilhaExecucaoIndiretaContrato"),
      vazio("PlanilhaExecucaoIndiretaAditivo", "Obras Públicas", "Planilha Execução Indireta Aditivo"),
      vazio("ExecucaoIndiretaContrato", "Obras Públicas", "Execução INdireta Contrato"),
      vazio("ExecucaoIndiretaAditivo", "Obras Públicas", "Execução Indireta Aditivo"),
      naoFeito("Paralisacao"),
      naoFeito("DocumentoAcompanhamento"),
      naoFeito("AcaoXIntervencao")}},
    {QStringLiteral("GERA_CONTRATOS"), QStringLiteral("Contratos"), QStringLiteral("ERROLOG_CTR.XML"),
     {naoFeito("Contrato"),
      naoFeito("ContratoXConvenio"),
      naoFeito("ParteContrato"),
      naoFeito("ValorContratado"),
      naoFeito("RecursoOrcamentarioContrato"),
      naoFeito("ContratoXLicitacao"),
      naoFeito("NumeroAditivoContrato"),
      naoFeito("AditivoContrato"),
      naoFeito("AditivoValorContrato"),
      naoFeito("AditivoPrazoContrato"),
      vazio("AditivoCessaoContrato", "Contratos", "Aditivo Cessão Contrato"),
      vazio("AditivoSubContratacao", "Contratos", "Aditivo Sub Contratação"),
      vazio("AditivoRescisaoContrato", "Contratos", "Aditivo Rescisão Contrato"),
      vazio("AditivoRedimensionamentoContrato", "Contratos", "Aditivo Redimensionamento Contrato"),
      naoFeito("OutroAditivoContrato"),
      naoFeito("PublicacaoContrato"),
      naoFeito("PublicacaoAditivoContrato"),
      naoFeito("ContratoXConvenioSIT")}},
    {QStringLiteral("GERA_CONTROLE"), QStringLiteral("Controle Interno"), QStringLiteral("ERROLOG_INT.XML"),
     {naoFeito("HodometroHorimetro"),
      naoFeito("ConsumoCombustivel"),
      vazio("EntradaExtraCombustivel", "Controle Interno", "Entrada Extra Combustível"),
      vazio("SaidaExtraCombustivel", "Controle Interno", "Saída Extra Combustível"),
      naoFeito("EstoqueCombustivel")}},
    {QStringLiteral("GERA_FOLHA"), QStringLiteral(""), QStringLiteral("ERROLOG_FOL.XML"),
     {semArquivo("FolhaXEmpenho"),
      semArquivo("FolhaXPagamento"),
      semArquivo("PrevidenciaXEmpenho")}},
    {QStringLiteral("GERA_TRIBUTARIO"), QStringLiteral("Tributário"), QStringLiteral("ERROLOG_TRB.XML"),
     {naoFeito("DiarioArrecadacao"),
      naoFeito("EstornoDiarioArrecadacao")}},
    };
}
}  // namespace

const std::vector<ModuloExportacao> &modulosExportacao()
{
    static const std::vector<ModuloExportacao> modulos = montaModulos();
    return modulos;
}

const ModuloExportacao &moduloExportacao(const QString &dispatcher)
{
    for (const ModuloExportacao &m : modulosExportacao())
        if (m.dispatcher == dispatcher)
            return m;
    throw std::out_of_range("unknown export module");
}

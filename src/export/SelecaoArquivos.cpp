// The layout selection page of the monthly generator: one box per layout,
// the module boxes, the presets of each remittance and package, the search,
// and the copy of the boxes into the export data module's selection table.
#include "export/UGeraArquivos.h"

#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Background of every untouched box.
const QColor kFundo(236, 233, 216);
// Highlight of a search match; it is also the background of the match counter.
const QColor kAchado(209, 202, 163);

// A check box's colour is its background (a palette's base colour only
// paints the tick's square, and a button's background is its button
// role): a match of the search must be seen.
void pintaCaixa(QCheckBox *ck, const QColor &cor)
{
    ui::setControlColor(ck, cor);
    QPalette p = ck->palette();
    p.setColor(ck->backgroundRole(), cor);
    ck->setPalette(p);
    // Without auto-fill the background role set above is never painted.
    ck->setAutoFillBackground(true);
}

// The layouts the chamber (entity type "2") does not send.
const char *const kNaoCamara[] = {
    "Acao", "AcaoAno", "AcaoAnoNaoCorrelacionada", "AcaoNaoCorrelacionada", "AcaoXAcao2012", "AcaoXPrograma",
    "AditivoConvenio", "AvaliacaoAcaoAno", "AvaliacaoIndicadorAno", "AvaliacaoIndicadorXObjetivoMilenio",
    "AvaliacaoObjetivoMilenio", "BaixaSecretario", "CadastroSecretario", "CancelamentoAcaoXPrograma",
    "CancelamentoAditivoConvenio", "CancelamentoCorrelacaoAcao", "CancelamentoCorrelacaoAcaoAno",
    "CancelamentoProgramaXIndicador", "ContrapartidaExecAntConvenio", "ContrapartidaExecAntConvenioSIT", "Convenio",
    "ConvenioXFonte", "CorrelacaoAcao", "CorrelacaoAcaoAno", "EmpenhoXConvenio", "EmpenhoXConvenioSIT",
    "EstornoContrapartidaExecAntConvenio", "EstornoContrapartidaExecAntConvenioSIT", "ExpansaoDespesaContinuada",
    "FonteXConvenioSIT", "Indicador", "IndicadorXObjetivoMilenio", "LicitacaoXAcao", "MedidaEsperadaIndicador",
    "MedidaEsperadaObjetivoMilenio", "MetasAnuaisLDO", "MovimentoAcao", "MovimentoAcaoAno", "MovimentoIndicador",
    "MovimentoPrograma", "Programa", "ProgramaXIndicador", "ProjecaoReceita", "RegularizacaoTransferenciaSIT",
    "RenunciaReceitaLDO", "RiscosFiscaisLDO", "SituacaoConvenio"};

// The layouts ticked for the opening remittance.
const char *const kAbertura[] = {
    "PlanoContabil", "MovimentoContabilMensal", "SaldoExercicioAnteriorContaDeposito",
    "SaldoExercicioAnteriorContrapExecAntecipada", "SaldoExercicioAnteriorRealizavel", "DiarioContabilidade",
    "ContaBancariaBACEN", "ContaBancariaBACENXFonteReceita", "SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa",
    "InscricaoRAP", "SaldoAnteriorDivida"};

// The layouts ticked when the type is a resend.
const char *const kLicitacoes[] = {
    "SituacaoParticipanteLicitacao", "SituacaoLicitacao", "QuadroSocietario", "VencedorLicitacao",
    "PublicacaoEditalLicitacaoMural", "PublicacaoEditalLicitacao", "PropostaLicitacao", "ParticipanteLicitacao",
    "ParecerLicitacao", "MapaEditalLicitacao", "LicitacaoXFuncionalProgramatica", "LicitacaoXConvenioSIT",
    "LicitacaoXConvenio", "LicitacaoXAcao", "DescarteLicitacao", "ConvidadoLicitacao", "ComponenteComissaoLicitacao",
    "Certidao", "CancelamentoVencedorLicitacao"};

// The layouts ticked for the closing remittance.
const char *const kEncerramento[] = {"DiarioContabilidade", "MovimentoContabilMensal"};

template <size_t N>
void marcaLayouts(const TFrmGeraArquivos &f, const char *const (&nomes)[N], bool marca)
{
    // Names with no box are skipped. For example, "AcaoXAcao2012" in kNaoCamara has no box (it
    // comes from layoutsDaAbertura), so CaixaLayout returns nullptr and nothing happens.
    for (const char *l : nomes)
        if (TCheckBox *ck = f.CaixaLayout(QString::fromLatin1(l)))
            ck->setChecked(marca);
}

// The layout a box stands for: its name from the sixth character on.
QString layoutDaCaixa(const QString &nome)
{
    // Only the position counts, so "Rz052CancelamentoCorrelacaoAcao" and
    // "ck216ContratoXConvenioSIT" lose their prefixes just as the "Ck" names do.
    return CaixaLayoutDef{nome}.layout();
}

// The caption a layout box shows. Search matches against this caption, so the text added to
// PessoaAM makes that box findable by words such as "JURISDICIONADAS".
QString legenda(const QString &layout)
{
    if (layout == QLatin1String("PessoaAM"))
        return layout + QStringLiteral(" || Cadastro das Pessoas Não Jurisdicionadas Do TCE");
    return layout;
}
}  // namespace

const std::vector<CaixaLayoutDef> &caixasLayout()
{
    // Each entry gives the box name, its module tag (10 to 19, one per module box in
    // montaPaginaSelecao) and whether the box is hidden. Boxes are created in this order, and this
    // order is also the order of SelecaoCaixas. Two names may share a number
    // (Ck119SituacaoLicitacao and Ck119EmpenhoCOVID), because only the text after the prefix is
    // the layout.
    static const std::vector<CaixaLayoutDef> caixas = {
        {"Ck001PessoaAM", 10, false},
        {"Ck002LeiAto", 10, false},
        {"Ck003InexistenciaDocumentoPessoa", 10, false},
        {"Ck004DocumentoPessoaAM", 10, false},
        {"Ck005PublicacaoOrgaoOficial", 10, false},
        {"Ck006CadastroSecretario", 10, false},
        {"Ck007BaixaSecretario", 10, false},
        {"Ck008OrgaoOficial", 10, false},
        {"Ck009BaixaOrgaoOficial", 10, false},
        {"Ck010ResponsavelModulo", 10, false},
        {"Ck011BaixaResponsavelModulo", 10, false},
        {"Ck012FonteReceita", 11, false},
        {"Ck013ConsolidacaoLOA", 11, false},
        {"Ck014Orgao", 11, false},
        {"Ck015Unidade", 11, false},
        {"Ck016ProgramaLOA", 11, false},
        {"Ck017ProjetoAtividade", 11, false},
        {"Ck018PlanoDespOrcamentaria", 11, false},
        {"Ck019PrevisaoInicialDespesa", 11, false},
        {"Ck020AtualizacaoPrevisaoDespesa", 11, false},
        {"Ck021LeiCreditoAdicional", 11, false},
        {"Ck022AtoAlteracaoOrcamentaria", 11, false},
        {"Ck023AlteracaoOrcamentaria", 11, false},
        {"Ck024Programa", 11, false},
        {"Ck025MovimentoPrograma", 11, false},
        {"Ck026Indicador", 11, false},
        {"Ck027MovimentoIndicador", 11, false},
        {"Ck028MedidaEsperadaIndicador", 11, false},
        {"Ck029ProgramaXIndicador", 11, false},
        {"Ck030CancelamentoProgramaXIndicador", 11, false},
        {"Ck031Acao", 11, false},
        {"Ck032MovimentoAcao", 11, false},
        {"Ck033AcaoXPrograma", 11, false},
        {"Ck034CancelamentoAcaoXPrograma", 11, false},
        {"Ck035AcaoAno", 11, false},
        {"Ck036MovimentoAcaoAno", 11, false},
        {"Ck037CorrelacaoAcaoXProjetoAtividade", 11, false},
        {"Ck038CancelamentoCorrelacaoAcaoXProjetoAtividade", 11, false},
        {"Ck039RiscosFiscaisLDO", 11, false},
        {"Ck040MetasAnuaisLDO", 11, false},
        {"Ck041RenunciaReceitaLDO", 11, false},
        {"Ck042ExpansaoDespesaContinuada", 11, false},
        {"Ck043PlanoRecOrcamentaria", 11, false},
        {"Ck044PrevisaoInicialReceita", 11, false},
        {"Ck045RevisaoPrevisaoInicialReceita", 11, false},
        {"Ck046PrevisaoAtualizadaReceita", 11, false},
        {"Ck048AutorizacaoCreditoAdicional", 11, false},
        {"Ck049ExclusaoCreditoAdicional", 11, false},
        {"Ck050ProgramacaoFinanceira", 11, false},
        {"Ck051CorrelacaoAcao", 11, false},
        {"Rz052CancelamentoCorrelacaoAcao", 11, false},
        {"Ck053AcaoNaoCorrelacionada", 11, false},
        {"Ck054CorrelacaoAcaoAno", 11, false},
        {"Ck055CancelamentoCorrelacaoAcaoAno", 11, false},
        {"Ck056AcaoAnoNaoCorrelacionada", 11, false},
        {"Ck056AvaliacaoAcaoAno", 11, false},
        {"Ck056AvaliacaoIndicadorAno", 11, false},
        {"Ck056ProjecaoReceita", 11, false},
        {"Ck056RevisaoAlteracaoOrcamentaria", 11, false},
        {"Ck056RevisaoPrevisaoInicialDespesa", 11, false},
        {"Ck162BaixaBem", 12, false},
        {"Ck162Bem", 12, false},
        {"Ck163SaldoAnteriorBem", 12, true},
        {"Ck164TombamentoBem", 12, true},
        {"Ck165PropriedadeBemTerceiro", 12, true},
        {"Ck166BaixaPropriedadeBemTerceiro", 12, true},
        {"Ck167MedidaImovel", 12, true},
        {"Ck168ImovelXMatricula", 12, true},
        {"Ck169SetorBemPatrimonial", 12, true},
        {"Ck170VinculacaoSetor", 12, true},
        {"Ck171LocalizacaoBemMovel", 12, true},
        {"Ck173CoordenadaGeografica", 12, false},
        {"Ck174VeiculoEquipamento", 12, false},
        {"Ck175MovimentacaoBem", 12, true},
        {"Ck176EstornoMovimentacaoBem", 12, true},
        {"Ck177EmpenhoBemPatrimonial", 12, true},
        {"Ck178EstornoEmpenhoBemPatrimonial", 12, true},
        {"Ck179InventarioBem", 12, true},
        {"Ck180LocalizacaoImovel", 12, false},
        {"Ck181TerrenoXEdificacao", 12, true},
        {"Ck200Contrato", 13, false},
        {"Ck201ContratoXConvenio", 13, false},
        {"Ck202ParteContrato", 13, false},
        {"Ck203ValorContratado", 13, false},
        {"Ck204RecursoOrcamentarioContrato", 13, false},
        {"Ck205ContratoXLicitacao", 13, false},
        {"Ck206NumeroAditivoContrato", 13, false},
        {"Ck207AditivoContrato", 13, false},
        {"Ck208AditivoValorContrato", 13, false},
        {"Ck209AditivoPrazoContrato", 13, false},
        {"Ck210AditivoCessaoContrato", 13, false},
        {"Ck211AditivoSubContratacao", 13, false},
        {"Ck212AditivoRescisaoContrato", 13, false},
        {"Ck213AditivoRedimensionamentoContrato", 13, false},
        {"Ck214OutroAditivoContrato", 13, false},
        {"Ck215PublicacaoContrato", 13, false},
        {"ck216ContratoXConvenioSIT", 13, false},
        {"Ck217PublicacaoAditivoContrato", 13, false},
        {"Ck182AssociacaoIntervencaoAnterior", 14, false},
        {"Ck182AssociacaoLocalidadeAnterior", 14, false},
        {"Ck183Intervencao", 14, false},
        {"Ck184IntervencaoXBem", 14, false},
        {"Ck185ResponsabilidadeTecnica", 14, false},
        {"Ck186PlanilhaOrcamento", 14, false},
        {"Ck187MatriculaINSS", 14, false},
        {"Ck188CancelamentoMatriculaINSS", 14, false},
        {"Ck189CNDObra", 14, false},
        {"Ck190Acompanhamento", 14, false},
        {"Ck191Medicao", 14, false},
        {"Ck192PlanilhaExecucaoIndiretaContrato", 14, false},
        {"Ck193PlanilhaExecucaoIndiretaAditivo", 14, false},
        {"Ck194ExecucaoIndiretaContrato", 14, false},
        {"Ck195ExecucaoIndiretaAditivo", 14, false},
        {"Ck196Paralisacao", 14, false},
        {"Ck197DocumentoAcompanhamento", 14, false},
        {"Ck198AcaoXIntervencao", 14, false},
        {"Ck199EmpenhoXIntervencao", 14, false},
        {"Ck137ContaBancariaBACEN", 15, false},
        {"Ck138ContaBancariaBACENXFonteReceita", 15, false},
        {"Ck139SaldoAnteriorContaBancaria", 15, false},
        {"Rz140SaldoAnteriorCaixa", 15, false},
        {"Ck141MovimentoDiarioCaixa", 15, false},
        {"Ck142MovimentoDiarioContaBancaria", 15, false},
        {"Ck143ContaBancariaCredor", 15, false},
        {"Ck144DesativacaoContaBancaria", 15, false},
        {"Ck145ReversaoDesativacaoContaBancaria", 15, false},
        {"Ck146ResponsavelContaBancaria", 15, false},
        {"Ck147BaixaResponsavelContaBancaria", 15, false},
        {"Ck148MovimentoMensalContaBancaria", 15, false},
        {"Ck149EstornoMovimentoDiarioContaBancaria", 15, false},
        {"Ck150SaldoMensalExtratoBancario", 15, false},
        {"Ck151EstornoMovimentoDiarioCaixa", 15, false},
        {"Ck152CompensacaoMovimento", 15, false},
        {"Ck153ConciliacaoBancaria", 15, false},
        {"Ck154RegularizacaoMovimentoDiarioContaBancaria", 15, false},
        {"Ck155ConsumoCombustivel", 16, false},
        {"Ck156EntradaExtraCombustivel", 16, false},
        {"Ck157SaidaExtraCombustivel", 16, false},
        {"Ck158EstoqueCombustivel", 16, false},
        {"Ck159HodometroHorimetro", 16, false},
        {"Ck119SituacaoLicitacao", 17, false},
        {"Ck120LicitacaoXFuncionalProgramatica", 17, false},
        {"Ck121MapaEditalLicitacao", 17, false},
        {"Ck122PublicacaoEditalLicitacao", 17, false},
        {"Ck123PublicacaoEditalLicitacaoMural", 17, false},
        {"Ck124ParticipanteLicitacao", 17, false},
        {"Ck125ConvidadoLicitacao", 17, false},
        {"Ck126SituacaoParticipanteLicitacao", 17, false},
        {"Ck127ParecerLicitacao", 17, false},
        {"Ck128QuadroSocietario", 17, false},
        {"Ck129PropostaLicitacao", 17, false},
        {"Ck130LicitacaoXConvenio", 17, false},
        {"Ck131LicitacaoXAcao", 17, false},
        {"Ck132Certidao", 17, false},
        {"Ck133VencedorLicitacao", 17, false},
        {"Ck134CancelamentoVencedorLicitacao", 17, false},
        {"Ck135LicitacaoXConvenioSIT", 17, false},
        {"Ck136ComponenteComissaoLicitacao", 17, false},
        {"Ck160DiarioArrecadacao", 18, false},
        {"Ck161EstornoDiarioArrecadacao", 18, false},
        {"Ck057PlanoContabil", 19, false},
        {"Ck058ResultadoFinanceiroPorFonte", 19, false, true},
        {"Ck059MovimentoContabilMensal", 19, false},
        {"Ck060SaldoExercicioAnteriorContaDeposito", 19, false},
        {"Ck061SaldoExercicioAnteriorRealizavel", 19, false},
        {"Ck062DiarioContabilidade", 19, false},
        {"Ck063RealizacaoMensalReceitaFonte", 19, false},
        {"Ck064EstornoRealizacaoMensalReceitaFonte", 19, false},
        {"Ck065InscricaoRAP", 19, false},
        {"Ck066EmpenhoXLicitacao", 19, false},
        {"Ck067EstornoEmpenho", 19, false},
        {"Ck068Liquidacao", 19, false},
        {"Ck069DocumentoFiscalLiquidacao", 19, false},
        {"Ck070LiquidacaoQuantitativaEmpenho", 19, false},
        {"Ck071EstornoLiquidacao", 19, false},
        {"Ck072EstornoDocumentoFiscalLiquidacao", 19, false},
        {"Ck073EstornoLiquidacaoQuantitativaEmpenho", 19, false},
        {"Ck074Pagamento", 19, false},
        {"Ck075EstornoPagamento", 19, false},
        {"Ck076Divida", 19, false},
        {"Ck077IngressoAtualizacaoDivida", 19, false},
        {"Ck078Convenio", 19, false},
        {"Rz079SituacaoConvenio", 19, false},
        {"Ck080ConvenioXFonte", 19, false},
        {"Ck081FonteXConvenioSIT", 19, false},
        {"Ck082MovimentoRealizavel", 19, false},
        {"Ck083EstornoMovimentoRealizavel", 19, false},
        {"Ck084ReversaoEstornoEmpenho", 19, false},
        {"Ck085DepositoRestituivelPassivo", 19, false},
        {"Ck086EstornoDepositoRestituivelPassivo", 19, false},
        {"Ck087TransferenciaFinanceira", 19, false},
        {"Ck088EstornoTransferenciaFinanceira", 19, false, true},
        {"Ck089AditivoConvenio", 19, false},
        {"Ck090CancelamentoAditivoConvenio", 19, false},
        {"Ck091ContrapartidaExecAntConvenio", 19, false},
        {"Ck092EstornoContrapartidaExecAntConvenio", 19, false},
        {"Ck093EmpenhoXConvenio", 19, false},
        {"Ck094EmpenhoXConvenioSIT", 19, false},
        {"Ck095ContrapartidaExecAntConvenioSIT", 19, false},
        {"Ck096RegularizacaoTransferenciaSIT", 19, false},
        {"Ck097EstornoContrapartidaExecAntConvenioSIT", 19, false},
        {"Ck098Diaria", 19, false},
        {"Ck099EmpenhoXContrato", 19, false},
        {"Ck100DespesaNaoEmpenhada", 19, false},
        {"Ck101EstornoDespesaNaoEmpenhada", 19, false},
        {"Ck102ApropriacaoDespesaNaoEmpenhada", 19, false},
        {"Ck103PagamentoDespesaNaoEmpenhada", 19, false},
        {"Ck104EstornoPagamentoDespesaNaoEmpenhada", 19, false},
        {"Ck105BaixaDivida", 19, false},
        {"Ck106EstornoBaixaDivida", 19, false},
        {"Ck107ExecucaoAntecipadaOperacaoCredito", 19, false},
        {"Ck108EstornoExecucaoAntecipadaOperacaoCredito", 19, false},
        {"Ck109EstornoIngressoAtualizacaoDivida", 19, false},
        {"Ck110SaldoExercicioAnteriorContrapExecAntecipada", 19, false},
        {"Ck111RegistroPermutativoStatusDivida", 19, true},
        {"ck112EstornoRegistroPermutativoStatusDivida", 19, true},
        {"Ck114ReversaoFonteRestituivel", 19, false},
        {"Ck115EstornoReversaoFonteRestituivel", 19, false},
        {"Ck116SaldoAnteriorDivida", 19, false},
        {"Ck117Empenho", 19, false},
        {"Ck118DetalheEmpenho", 19, false},
        {"Ck119EmpenhoCOVID", 19, false}
    };
    return caixas;
}

// The plan's action correlation of 2012 belongs to the opening remittance alone.
const QStringList &layoutsDaAbertura()
{
    // This layout has no box. SelecaoCaixas sends it with the state of CkAbertura.
    static const QStringList l = {QStringLiteral("AcaoXAcao2012")};
    return l;
}

// Builds four scrolling tabs, with one group per module holding its module box and a two-column
// grid of layout boxes. It then adds the search, count, mark-all and close controls underneath. It
// must run before any method that reads caixas_ or the module box fields.
void TFrmGeraArquivos::montaPaginaSelecao()
{
    auto *v = new QVBoxLayout(TabSelecionar);
    auto *titulo = new QLabel(QStringLiteral("Selecione os arquivos a serem gerados"), TabSelecionar);
    v->addWidget(titulo);
    PgArquivos = new QTabWidget(TabSelecionar);
    PgArquivos->setObjectName(QStringLiteral("PgArquivos"));
    v->addWidget(PgArquivos, 1);

    struct Modulo {
        int tag;
        const char *caixa;
        const char *legenda;
        int pagina;
        TCheckBox **campo;
    };
    // Fields are the module tag, box object name, caption, tab index and form field that gets the
    // box. Groups land on their tab in this array's order, not in tag order.
    const Modulo modulos[] = {
        {10, "CkTabCad", "TABELAS CADASTRAIS", 0, &CkTabCad},
        {11, "CkModPlanOrc", "MÓDULO PLANJ./ORÇAMENTO", 0, &CkModPlanOrc},
        {13, "CkModContratos", "MÓDULO CONTRATOS", 1, &CkModContratos},
        {14, "CkModObrasPub", "MÓDULO OBRAS PÚBLICAS", 1, &CkModObrasPub},
        {12, "CkModPatrimonio", "MÓDULO PATRIMÔNIO", 1, &CkModPatrimonio},
        {15, "CkModTesouraria", "MÓDULO TESOURARIA", 2, &CkModTesouraria},
        {16, "CkModContInterno", "MÓDULO CONT. INTERNO", 2, &CkModContInterno},
        {18, "CkModTributario", "MÓDULO TRIBUTÁRIO", 2, &CkModTributario},
        {17, "CkModLicitacoes", "MÓDULO LICITAÇÕES", 2, &CkModLicitacoes},
        {19, "CkModContabil", "MÓDULO CONTÁBIL", 3, &CkModContabil},
    };
    const char *paginas[] = {"Tabelas Cadastrais/Orçamento", "Patrimônio/Obras/Contratos",
                             "Tesouraria/Controle Interno/Tributário/Licitações", "Módulo Contábil"};
    QVBoxLayout *corpos[4];
    for (int i = 0; i < 4; ++i) {
        auto *area = new QScrollArea(PgArquivos);
        area->setWidgetResizable(true);
        auto *corpo = new QWidget(area);
        corpos[i] = new QVBoxLayout(corpo);
        area->setWidget(corpo);
        PgArquivos->addTab(area, QString::fromUtf8(paginas[i]));
    }
    // One grid per module tag, filled when the layout boxes are placed.
    QHash<int, QGridLayout *> grades;
    for (const Modulo &m : modulos) {
        auto *grupo = new QGroupBox(PgArquivos);
        auto *gv = new QVBoxLayout(grupo);
        auto *ck = new TCheckBox(grupo);
        ck->setObjectName(QString::fromLatin1(m.caixa));
        ck->setText(QString::fromUtf8(m.legenda));
        *m.campo = ck;
        gv->addWidget(ck);
        auto *grade = new QGridLayout;
        gv->addLayout(grade);
        grades.insert(m.tag, grade);
        corpos[m.pagina]->addWidget(grupo);
        const int tag = m.tag;
        // Clicking a module box sets every layout box of its tag to the same state, hidden ones
        // included.
        connect(ck, &QCheckBox::clicked, this, [this, ck, tag] { MarcarParcial(tag, ck->isChecked()); });
    }
    for (QVBoxLayout *c : corpos)
        c->addStretch(1);

    for (const CaixaLayoutDef &d : caixasLayout()) {
        // Every tag in caixasLayout must be one of the tags in `modulos`; otherwise grade is null
        // here.
        QGridLayout *grade = grades.value(d.tag);
        // The grid was already added to the group's layout, so parentWidget is the group box.
        auto *ck = new TCheckBox(grade->parentWidget());
        ck->setObjectName(d.nome);
        ck->Tag = d.tag;
        ck->setText(legenda(layoutDaCaixa(d.nome)));
        pintaCaixa(ck, kFundo);
        // Placing by the running count fills two columns row by row. For example, the third box of
        // a module (n = 2) goes to row 1, column 0. A hidden box still counts, so it keeps its
        // cell.
        const int n = grade->count();
        grade->addWidget(ck, n / 2, n % 2);
        if (d.oculta)
            ck->setVisible(false);
        // caixas_ holds layout boxes only, never module boxes, in caixasLayout order.
        caixas_ << ck;
    }

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Pesquisar Arquivos: "), TabSelecionar));
    EdPesquisa = new TEdit(TabSelecionar);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    rodape->addWidget(EdPesquisa, 1);
    lblContador = new QLabel(QStringLiteral("0 Ocorrências"), TabSelecionar);
    lblContador->setObjectName(QStringLiteral("lblContador"));
    lblContador->setAutoFillBackground(true);
    QPalette p = lblContador->palette();
    p.setColor(QPalette::Window, kAchado);
    lblContador->setPalette(p);
    lblContador->setVisible(false);
    rodape->addWidget(lblContador);
    CkTodos = new TCheckBox(TabSelecionar);
    CkTodos->setObjectName(QStringLiteral("CkTodos"));
    CkTodos->setText(QStringLiteral("Marcar/Desmarcar Todos"));
    rodape->addWidget(CkTodos);
    RzBitBtn4 = new TRzBitBtn(TabSelecionar);
    RzBitBtn4->setObjectName(QStringLiteral("RzBitBtn4"));
    RzBitBtn4->setText(QStringLiteral("&Fechar seleção"));
    rodape->addWidget(RzBitBtn4);
    v->addLayout(rodape);

    // Every keystroke reruns the search.
    connect(EdPesquisa, &QLineEdit::textChanged, this, [this] { EdPesquisaChange(); });
    connect(CkTodos, &QCheckBox::clicked, this, [this] { CkTodosClick(); });
    connect(RzBitBtn4, &QPushButton::clicked, this, [this] { RzBitBtn4Click(); });
}

// Returns the list by value. QList shares its data, so the copy is cheap.
QList<TCheckBox *> TFrmGeraArquivos::CaixasLayout() const
{
    return caixas_;
}

// Compares whole layout names ignoring case and returns the first box in creation order; a partial
// name matches nothing.
TCheckBox *TFrmGeraArquivos::CaixaLayout(const QString &layout) const
{
    for (TCheckBox *ck : caixas_)
        if (layoutDaCaixa(ck->objectName()).compare(layout, Qt::CaseInsensitive) == 0)
            return ck;
    return nullptr;
}

// Gives one pair per layout box, with its layout name and ticked state (hidden boxes included),
// then one pair for each opening-only layout, which follows CkAbertura.
std::vector<std::pair<QString, bool>> TFrmGeraArquivos::SelecaoCaixas() const
{
    std::vector<std::pair<QString, bool>> selecao;
    selecao.reserve(size_t(caixas_.size() + layoutsDaAbertura().size()));
    for (TCheckBox *ck : caixas_)
        selecao.emplace_back(layoutDaCaixa(ck->objectName()), ck->isChecked());
    for (const QString &l : layoutsDaAbertura())
        selecao.emplace_back(l, CkAbertura->isChecked());
    return selecao;
}

void TFrmGeraArquivos::GerarArquivo()
{
    // The form's box states are copied into the data module's selection table; the generator reads
    // its choice from there.
    _DMGerar->PreencheSelecao(SelecaoCaixas());
}

// Acts on every check box under the form, not only layout boxes. CkPastas, CkTodos and any box
// whose Tag property is 2 keep their state.
void TFrmGeraArquivos::MarcarGeral(bool Marca)
{
    for (QCheckBox *ck : findChildren<QCheckBox *>()) {
        if (ck == CkPastas || ck == CkTodos || ck->property("Tag").toInt() == 2)
            continue;
        ck->setChecked(Marca);
    }
}

void TFrmGeraArquivos::MarcarParcial(int Tag, bool Marca)
{
    // A Tag of 10 to 19 selects one module's layout boxes. The module box itself is not in caixas_
    // and is left as it is.
    for (TCheckBox *ck : caixas_)
        if (ck->Tag == Tag)
            ck->setChecked(Marca);
}

void TFrmGeraArquivos::CkTodosClick()
{
    MarcarGeral(CkTodos->isChecked());
}

void TFrmGeraArquivos::BtnLimparClick()
{
    MarcarGeral(false);
}

// Re-enables the month and type combos, which an opening or closing choice had locked.
void TFrmGeraArquivos::CkMensalClick()
{
    CbMes->setEnabled(true);
    CbTipo->setEnabled(true);
    const QString tipo = TDmGerar::TipoDaEntidade(entidade());
    MarcarGeral(CkMensal->isChecked());
    // The chamber's exclusions must come after MarcarGeral; done the other way, the general
    // marking would tick them again.
    if (tipo == QLatin1String("2"))
        marcaLayouts(*this, kNaoCamara, false);
}

// Clears everything first, so only the opening layouts stay ticked.
void TFrmGeraArquivos::MARCA_ARQUIVOSABERTURA()
{
    MarcarGeral(false);
    marcaLayouts(*this, kAbertura, true);
}

// Clears everything first, so only the tender layouts stay ticked.
void TFrmGeraArquivos::MARCA_ARQUIVOSLICITACOES()
{
    MarcarGeral(false);
    marcaLayouts(*this, kLicitacoes, true);
}

// Returns true unless the user answers No. On No it switches back to the monthly radio and redoes
// its marking, and the caller then stops.
bool TFrmGeraArquivos::confirmaRemessa(const QString &remessa)
{
    if (ui::messageBox(QStringLiteral("Aviso"),
                       QStringLiteral("Deseja marcar somente os arquivos da remessa \"") + remessa +
                           QStringLiteral("\"?"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbYes) != ui::mrNo)
        return true;
    marcaRadio(CkMensal, true);
    CkMensalClick();
    return false;
}

// Locks the type combo on index 0 and the month combo on the given index, so a fixed remittance
// cannot be sent with another month or type.
void TFrmGeraArquivos::fixaMes(int mes)
{
    CbTipo->setCurrentIndex(0);
    CbTipo->setEnabled(false);
    CbMes->setCurrentIndex(mes);
    CbMes->setEnabled(false);
}

void TFrmGeraArquivos::CkAberturaClick()
{
    if (!confirmaRemessa(QStringLiteral("Abertura de Exercício")))
        return;
    MARCA_ARQUIVOSABERTURA();
    // The opening remittance is tied to month index 0.
    fixaMes(0);
}

void TFrmGeraArquivos::CkEncerramentoClick()
{
    if (!confirmaRemessa(QStringLiteral("Encerramento de Exercício")))
        return;
    // Unlike MarcarGeral, this also unticks CkTodos and boxes with Tag 2; only CkPastas keeps its
    // state.
    for (QCheckBox *ck : findChildren<QCheckBox *>())
        if (ck != CkPastas)
            ck->setChecked(false);
    marcaLayouts(*this, kEncerramento, true);
    // The closing remittance is tied to month index 11.
    fixaMes(11);
}

// Type index 1 puts the data module in resend mode: it shows pnbotao, locks out the opening,
// closing and monthly choices and preselects the tender layouts. Any other index clears resend
// mode and restores the monthly marking from CkMensal's current state.
void TFrmGeraArquivos::CbTipoChange()
{
    if (CbTipo->currentIndex() == 1) {
        _DMGerar->REENVIO = true;
        pnbotao->setVisible(true);
        CkAbertura->setEnabled(false);
        CkEncerramento->setEnabled(false);
        marcaRadio(CkMensal, false);
        CkMensal->setEnabled(false);
        MARCA_ARQUIVOSLICITACOES();
    } else {
        _DMGerar->REENVIO = false;
        pnbotao->setVisible(false);
        CkMensal->setEnabled(true);
        CkAbertura->setEnabled(true);
        CkEncerramento->setEnabled(true);
        CkMensalClick();
    }
}

void TFrmGeraArquivos::EdPesquisaChange()
{
    // The text is trimmed, put through TIRA_ACENTO and upper-cased, and each caption gets the same
    // treatment below, so the contains test compares like with like. For example, "pessoa" becomes
    // "PESSOA" and matches the PessoaAM caption.
    const QString busca = TIRA_ACENTO(EdPesquisa->text().trimmed()).toUpper();
    const QList<QCheckBox *> todas = findChildren<QCheckBox *>();
    // An empty search repaints every box to the plain background and hides the counter.
    if (busca.isEmpty()) {
        for (QCheckBox *ck : todas)
            pintaCaixa(ck, kFundo);
        lblContador->setText(QStringLiteral("0"));
        lblContador->setVisible(false);
        return;
    }
    lblContador->setVisible(true);
    int n = 0;
    // Every check box under the form is tested, including module boxes, CkTodos and hidden layout
    // boxes. Boxes with Tag 2 are neither counted nor repainted.
    for (QCheckBox *ck : todas) {
        if (ck->property("Tag").toInt() == 2)
            continue;
        if (TIRA_ACENTO(ck->text()).toUpper().contains(busca)) {
            pintaCaixa(ck, kAchado);
            ++n;
        } else {
            pintaCaixa(ck, kFundo);
        }
    }
    lblContador->setText(QString::number(n) + QStringLiteral(" Ocorrências"));
}

// The selection page takes the run page's place, tab and all.
void TFrmGeraArquivos::RzBitBtn2Click()
{
    mostraAba(TabSelecionar, true);
    PageGeral->setCurrentWidget(TabSelecionar);
    mostraAba(TsGerar, false);
}

// Reverses RzBitBtn2Click: the run page comes back and the selection tab is hidden once the run
// page is current.
void TFrmGeraArquivos::RzBitBtn4Click()
{
    mostraAba(TsGerar, true);
    PageGeral->setCurrentWidget(TsGerar);
    mostraAba(TabSelecionar, false);
}

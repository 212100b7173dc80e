/*
 * Runs the inconsistency check for one entity and month. The constructor builds the dialog,
 * FormShow fills the entity list and reads MEXER, and BtnOkClick turns the choices into IDPESSOA,
 * MES, ABERTURA and TIPO_IDPESSOA, which every module function reads. Each ticked module is then
 * called in the fixed order BtnOkClick gives, which is not the order of its boxes. Each module
 * builds a Modulo: it empties the error log, runs the checks through passo, then conclui adds the
 * module's line to Lista and saves its log file. BtnCancelClick only raises PARARPROGRESSO, which
 * passo reads between checks.
 */
#include "validation/UVerificaInconsistencia.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/LogErros.h"
#include "core/UDMImg.h"
#include "core/uAppException.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "validation/MsgCadastros.h"
#include "validation/MsgEmpenhos.h"
#include "validation/MsgLicitacoes.h"
#include "validation/MsgObras.h"
#include "validation/MsgOrcamento.h"
#include "validation/MsgPagamentos.h"
#include "validation/MsgPatrimonio.h"
#include "validation/MsgPlanejamento.h"
#include "validation/MsgTesouraria.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {
// A module box is created ticked, so a module runs unless the user clears its box.
TCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new TCheckBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(texto);
    c->setChecked(true);
    return c;
}
}  // namespace

// One module's run, the frame every module function follows: the error log
// emptied, the checks in order with the stop flag tested before each (a few
// run without that test), then the module's entry and its log saved.
class TFrmInconsistencia::Modulo {
public:
    Modulo(TFrmInconsistencia &frm, QString caption, QString arquivo)
        : frm_(frm), caption_(std::move(caption)), arquivo_(std::move(arquivo))
    {
        // The shared error log is emptied for each module, so each saved file holds only the
        // findings of its own module's checks.
        DM_TCE->PreparaLogErros();
    }

    // Runs one check unless the module has stopped; `testaParada` false for
    // the checks that run without a stop test before them.
    void passo(const std::function<bool()> &checagem, bool testaParada = true)
    {
        // Once a module has stopped, its remaining checks are skipped without even processing
        // events; a stop is never undone inside a module.
        if (parou_)
            return;
        // A click on Cancel is taken between checks too, not only at a
        // finding: a long run over clean data can be stopped as well.
        DM_TCE->_ProcessarMensagens();
        // With testaParada false the check runs even after Cancel; parou_ is then set by the next
        // check that tests the flag.
        if (testaParada && frm_.PARARPROGRESSO) {
            parou_ = true;
            return;
        }
        // Findings accumulate: a later clean check never clears achou_.
        if (checagem())
            achou_ = true;
    }

    // The entry and the saved log; the module's result. A module stopped
    // with findings still saves them, so the closing message's findings
    // are in a log the viewer can show; one stopped without keeps the
    // previous file.
    bool conclui()
    {
        if (parou_ && !achou_)
            return false;
        // A module that ran no check at all, such as CADASTRO on an opening, reaches here
        // unstopped: it gets a "no findings" line and saves the emptied log.
        frm_.entradaModulo(caption_, achou_);
        SalvaLogErros(arquivo_);
        return achou_;
    }

private:
    TFrmInconsistencia &frm_;
    QString caption_, arquivo_;
    bool achou_ = false;
    bool parou_ = false;
};

TFrmInconsistencia::TFrmInconsistencia(QWidget *parent) : TDialogoExecucao(parent)
{
    setObjectName(QStringLiteral("FrmInconsistencia"));
    setWindowTitle(QStringLiteral("Verificar Inconsistências"));
    auto *v = new QVBoxLayout(this);

    PnTitulo = new QLabel(QStringLiteral("  Verificar Inconsistências "), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    QFont f = PnTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    PnTitulo->setFont(f);
    v->addWidget(PnTitulo);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 0);
    cbent = new TComboBox(this);
    cbent->setObjectName(QStringLiteral("cbent"));
    g->addWidget(cbent, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mês"), this), 1, 0);
    CbMes = new TComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // Index 0 is the opening of the year; BtnOkClick recognises it by its leading "00".
    CbMes->addItem(QStringLiteral("00 - Abertura de Exercício"));
    CbMes->addItems(ItensMesReferencia());
    g->addWidget(CbMes, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    auto *modulos = new QGroupBox(QStringLiteral("Selecione os módulos a serem analisados"), this);
    modulos->setObjectName(QStringLiteral("GbModulos"));
    auto *gm = new QGridLayout(modulos);
    CkCad = caixa(modulos, "CkCad", QStringLiteral("Cadastrais"));
    CkPla = caixa(modulos, "CkPla", QStringLiteral("Planejamento"));
    CkCon = caixa(modulos, "CkCon", QStringLiteral("Contábil"));
    CkLic = caixa(modulos, "CkLic", QStringLiteral("Licitação"));
    CkPat = caixa(modulos, "CkPat", QStringLiteral("Patrimônio"));
    CkObr = caixa(modulos, "CkObr", QStringLiteral("Obras"));
    CkTes = caixa(modulos, "CkTes", QStringLiteral("Tesouraria"));
    int i = 0;
    // Four boxes go to a row: i / 4 is the row and i % 4 the column, so Cadastrais to Licitação
    // fill row 0 and Patrimônio to Tesouraria fill row 1.
    for (TCheckBox *c : {CkCad, CkPla, CkCon, CkLic, CkPat, CkObr, CkTes}) {
        gm->addWidget(c, i / 4, i % 4);
        ++i;
    }
    v->addWidget(modulos);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setColumnCount(1);
    Lista->setHeaderLabels({QStringLiteral("Status")});
    Lista->setRootIsDecorated(false);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(Lista, 1);

    auto *baixo = new QHBoxLayout;
    // The legend uses the same picture numbers that entradaModulo gives a module line: 1 for none
    // found, 0 for findings.
    for (const auto &[imagem, texto] : {std::pair{1, "Sem Erros"}, std::pair{0, "Erros Encontrados"}}) {
        auto *img = new QLabel(this);
        // Without DMImg the legend's pictures stay blank, while the texts still show.
        if (DMImg)
            img->setPixmap(DMImg->Imagens(imagem).pixmap(16, 16));
        baixo->addWidget(img);
        baixo->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    baixo->addStretch(1);
    BtnOk = new TBitBtn(this, "BtnOk", QStringLiteral("&Verificar"));
    BtnCancel = new TBitBtn(this, "BtnCancel", QStringLiteral("Cancela&r"));
    BtnSair = new TBitBtn(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnOk);
    baixo->addWidget(BtnCancel);
    baixo->addWidget(BtnSair);
    v->addLayout(baixo);

    // Whenever an entity is chosen a month is too: a run never goes out
    // without one.
    connect(cbent, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && CbMes->currentIndex() < 0)
            CbMes->setCurrentIndex(0);
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { BtnSairClick(); });
    resize(520, 480);
}

TFrmInconsistencia::~TFrmInconsistencia() = default;

void TFrmInconsistencia::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when the window is restored; only a
    // show by the program reloads the lists, so a restore keeps the user's choices.
    if (!e->spontaneous())
        FormShow();
}

void TFrmInconsistencia::FormShow()
{
    TClientDataSet &cli = DM->CdsCliente;
    // The client dataset is reopened so that MEXER is read from the current stored row, and it is
    // closed again at once.
    cli.Close();
    cli.Open();
    MEXER = cli.FieldByName(QStringLiteral("MEXER"))->AsString().trimmed();
    cli.Close();

    cbent->clear();
    TClientDataSet &aux = DM->cdsAUXILIAR;
    aux.Close();
    // By number, so the entity preselected is the same on every showing.
    aux.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"));
    aux.Open();
    // The guard closes the entity query on every exit, including the early return for an entity
    // with no code.
    const auto fecha = qScopeGuard([&aux] { aux.Close(); });
    for (aux.First(); !aux.Eof(); aux.Next()) {
        const QString nome = aux.FieldByName(QStringLiteral("NOME"))->AsString();
        if (aux.FieldByName(QStringLiteral("CODAUDESP"))->AsString().trimmed().isEmpty()) {
            // The entities listed so far stay, none of them chosen.
            cbent->setCurrentIndex(-1);
            CbMes->setCurrentIndex(-1);
            AvisoEntidadeSemCodigoTCE(nome);
            return;
        }
        // Each entry starts with the entity number padded to three digits: EMPRESA 7 with NOME
        // "Prefeitura" gives "007 - PREFEITURA". BtnOkClick takes those three characters back with
        // left(3).
        cbent->addItem(QStringLiteral("%1").arg(aux.FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 3, 10,
                                                QLatin1Char('0')) +
                       QStringLiteral(" - ") + nome.toUpper());
    }
    // An empty list leaves both combos with no selection, which BtnOkClick answers with "Selecione
    // uma Entidade.".
    cbent->setCurrentIndex(cbent->count() > 0 ? 0 : -1);
    CbMes->setCurrentIndex(cbent->currentIndex() >= 0 ? 0 : -1);
}

QString TFrmInconsistencia::IDPESSOA_RETORNAR(const QString &CODEMP)
{
    // A blank code gives an empty result without asking DM_TCE, and BtnOkClick takes an empty
    // result as no court code.
    if (CODEMP.trimmed().isEmpty())
        return {};
    return DM_TCE->IdPessoaDaEntidade(CODEMP.trimmed());
}

void TFrmInconsistencia::emExecucao(bool sim)
{
    executando_ = sim;
    // Only Cancel answers during a run: a second "Verificar" would start a
    // run inside this one over the same datasets.
    for (QWidget *w : {static_cast<QWidget *>(cbent), static_cast<QWidget *>(CbMes),
                       static_cast<QWidget *>(CkCad), static_cast<QWidget *>(CkPla), static_cast<QWidget *>(CkCon),
                       static_cast<QWidget *>(CkLic), static_cast<QWidget *>(CkPat), static_cast<QWidget *>(CkObr),
                       static_cast<QWidget *>(CkTes), static_cast<QWidget *>(BtnOk), static_cast<QWidget *>(BtnSair)})
        w->setEnabled(!sim);
}

void TFrmInconsistencia::entradaModulo(const QString &caption, bool achou)
{
    auto *item = new QTreeWidgetItem(Lista, {caption});
    // Picture 0 marks findings and 1 marks none. The number stays in Qt::UserRole even when DMImg
    // is absent and no icon is set.
    const int imagem = achou ? 0 : 1;
    item->setData(0, Qt::UserRole, imagem);
    if (DMImg)
        item->setIcon(0, DMImg->Imagens(imagem));
    Lista->setFocus();
}

void TFrmInconsistencia::BtnOkClick()
{
    // A click that reaches here during a run is dropped, apart from the button being disabled.
    if (executando_)
        return;
    if (cbent->currentIndex() < 0) {
        ui::MessageDlg(QStringLiteral("Selecione uma Entidade."), ui::mtCustom, {ui::mbOK}, ui::mbOK);
        return;
    }
    if (CbMes->currentIndex() < 0) {
        ui::MessageDlg(QStringLiteral("Selecione um Mês."), ui::mtCustom, {ui::mbOK}, ui::mbOK);
        return;
    }
    // The first three characters are the zero-padded number FormShow put in front of each entity.
    const QString entidade = cbent->currentText().left(3);
    IDPESSOA = IDPESSOA_RETORNAR(entidade);
    if (IDPESSOA.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"),
                       ui::mtCustom, {ui::mbOK}, ui::mbOK);
        return;
    }
    // The month is the item's first two characters. A month such as "05" becomes MES "'05'", with
    // quotes. "00" sets ABERTURA and makes MES the unquoted "01", so an opening is checked as
    // January. mesDe reads either form as the number 5 or 1.
    const QString mes = CbMes->currentText().left(2);
    MES = QLatin1Char('\'') + mes + QLatin1Char('\'');
    ABERTURA = false;
    if (mes == QLatin1String("00")) {
        ABERTURA = true;
        MES = QStringLiteral("01");
    }

    emExecucao(true);
    // The guard re-enables the controls on every exit; the explicit calls below do it earlier,
    // before a message box is shown.
    const auto ocioso = qScopeGuard([this] { emExecucao(false); });
    bool achou = false;
    try {
        // The laws dataset is opened once for the whole run, before any module, ordered by
        // DRAV_CODIGO and then TB.
        TClientDataSet &leis = DM_TCE->CdsLeiAto;
        leis.Close();
        leis.setIndexFieldNames(QStringLiteral("DRAV_CODIGO;TB"));
        leis.Open();

        // The list is cleared only once the choices are accepted, so a rejected click leaves the
        // last run's list on screen.
        Lista->clear();
        // A Cancel clicked before this run is forgotten here.
        PARARPROGRESSO = false;
        // This is read before the modules run: PLANEJAMENTO runs its program checks only when it
        // is "1".
        TIPO_IDPESSOA = DM_TCE->TipoDaEntidade(entidade);

        // Every ticked module runs, also after a stop request (a stopped
        // module returns at once).
        const std::pair<TCheckBox *, bool (TFrmInconsistencia::*)()> modulos[] = {
            {CkPla, &TFrmInconsistencia::PLANEJAMENTO}, {CkCad, &TFrmInconsistencia::CADASTRO},
            {CkLic, &TFrmInconsistencia::LICITACAO},    {CkPat, &TFrmInconsistencia::PATRIMONIO},
            {CkCon, &TFrmInconsistencia::CONTABIL},     {CkObr, &TFrmInconsistencia::OBRAS},
            {CkTes, &TFrmInconsistencia::TESOURARIA}};
        // An unticked module is not called at all, so it gets no line and its log file is left as
        // it was.
        for (const auto &[caixa, modulo] : modulos)
            if (caixa->isChecked() && (this->*modulo)())
                achou = true;
    } catch (const std::exception &e) {
        // The module that failed keeps its previous log; the dialog is
        // ready for another run.
        emExecucao(false);
        AppException(e);
        return;
    }
    emExecucao(false);

    // If the run stopped and found something, both messages show; if it stopped clean, only the
    // cancel notice shows; if neither, the success message shows.
    if (PARARPROGRESSO)
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Análise cancelada pelo usuário!"),
                       ui::Icon::Information);
    if (achou)
        ui::messageBox(QStringLiteral("Atenção"),
                       QStringLiteral("Inconsistências encontradas!") + QLatin1Char('\r') +
                           QStringLiteral("Verifique o relatório de Log de erros."),
                       ui::Icon::Error);
    else if (!PARARPROGRESSO)
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Verificação concluída sem erros."),
                       ui::Icon::Information);
}

void TFrmInconsistencia::BtnCancelClick()
{
    // Only the flag is set; Modulo::passo reads it before the next check that tests it.
    PARARPROGRESSO = true;
}

void TFrmInconsistencia::BtnSairClick()
{
    // Closes the dialog as rejected; FormShow runs again at the next non-spontaneous showing.
    done(QDialog::Rejected);
}

// ------------------------------------------------------------------ modules

bool TFrmInconsistencia::PLANEJAMENTO()
{
    Modulo m(*this, QStringLiteral("Módulo Planejamento"), QStringLiteral("ERROLOG_PLA.XML"));
    // This check runs for every entity and month, including the opening.
    m.passo([] { return FonteReceita_MSG(); });
    if (!ABERTURA) {
        // This finding works the reverse way from the others: it is true when
        // ProgramacaoFinanceira_MSG271 leaves lei blank.
        m.passo([this] {
            QString lei;
            ProgramacaoFinanceira_MSG271(MEXER, lei);
            return lei.trimmed().isEmpty();
        });
        m.passo([this] { return ConsolidacaoLOA_MSG(IDPESSOA); });
        m.passo([this] { return PrevisaoInicialReceita_MSG(IDPESSOA); });
        m.passo([this] { return PrevisaoAtualizadaReceita_MSG(IDPESSOA); });
        m.passo([this] { return PrevisaoInicialDespesa_MSG(IDPESSOA); });
        m.passo([this] { return AlteracaoOrcamentaria_MSG(IDPESSOA, MES, MEXER); });
        m.passo([this] { return ProgramacaoFinanceira_MSG(IDPESSOA, MES); });
    }
    // The program, action and indicator checks run only for an entity of type "1"; for other
    // entities only the checks above run.
    if (TIPO_IDPESSOA == QLatin1String("1")) {
        m.passo([this] { return MovimentoIndicador_INCONS(IDPESSOA, MES, MEXER); });
        m.passo([this] { return MovimentoPrograma_MSG(IDPESSOA, MES, MEXER); });
        m.passo([this] { return MovimentoAcao_MSG(IDPESSOA, MES, MEXER); });
        if (ABERTURA) {
            // This check runs even after Cancel, unless an earlier check has already stopped the
            // module.
            m.passo([this] { return MovimentoAcaoAno_INCONS(IDPESSOA, MES, MEXER); }, false);
            m.passo([] { return MedidaEsperadaObjetivoMilenio_MSG5025(); });
            m.passo([this] { return ProgramaXIndicador_MSG_FECHAMENTO(IDPESSOA, MES, MEXER); });
        } else {
            m.passo([] { return MetasAnuaisLDO_MSG(); });
            m.passo([] { return RenunciaReceitaLDO_MSG(); });
            m.passo([] { return ExpansaoDespesaContinuada_MSG(); });
        }
    }
    return m.conclui();
}

bool TFrmInconsistencia::CADASTRO()
{
    Modulo m(*this, QStringLiteral("Módulo Cadastro"), QStringLiteral("ERROLOG_CAD.XML"));
    // On an opening this module runs no check; conclui then adds a line with no findings and saves
    // the emptied log.
    if (!ABERTURA) {
        m.passo([this] { return LeiAto_MSG(MEXER); });
        m.passo([] { return CadastroSecretario_MSG(); });
    }
    return m.conclui();
}

bool TFrmInconsistencia::LICITACAO()
{
    Modulo m(*this, QStringLiteral("Módulo Licitação"), QStringLiteral("ERROLOG_LIC.XML"));
    m.passo([this] { return VencedorLicitacao_INCON(IDPESSOA, MES, MEXER); });
    return m.conclui();
}

bool TFrmInconsistencia::PATRIMONIO()
{
    Modulo m(*this, QStringLiteral("Módulo Patrimônio"), QStringLiteral("ERROLOG_PAT.XML"));
    // MEXER is taken as a number; a text that is not a number gives 0 and skips this check.
    if (MEXER.toInt() > 2013)
        m.passo([this] { return SaldoAnteriorBem_INCONS(IDPESSOA, MES); });
    m.passo([] { return Bem_MSGDETALHE(); });
    return m.conclui();
}

bool TFrmInconsistencia::CONTABIL()
{
    Modulo m(*this, QStringLiteral("Módulo Contábil"), QStringLiteral("ERROLOG_CON.XML"));
    // An opening gets only the monthly accounting movement check.
    if (ABERTURA) {
        m.passo([this] { return MovimentoContabilMensal_INCONS(IDPESSOA, MES, MEXER); });
    } else {
        m.passo([this] { return Convenio_INCONS(IDPESSOA, MES, MEXER); });
        m.passo([this] { return Empenho_MSG(IDPESSOA, MES, MEXER); });
        m.passo([this] { return Liquidacao_MSG(IDPESSOA, MES, MEXER); });
        m.passo([this] { return EstornoLiquidacao_MSG(IDPESSOA, MES, MEXER); });
        // Pagamento_MSG runs even after Cancel, unless an earlier check of this module has already
        // stopped it.
        m.passo([this] { return Pagamento_MSG(IDPESSOA, MES, MEXER); }, false);
    }
    return m.conclui();
}

bool TFrmInconsistencia::OBRAS()
{
    Modulo m(*this, QStringLiteral("Módulo Obras"), QStringLiteral("ERROLOG_OBR.XML"));
    // In a single-check module, a Cancel raised before the module starts is caught by that check's
    // stop test, so the module adds no line and keeps its old log.
    m.passo([this] { return ResponsabilidadeTecnica_MSG(IDPESSOA, MES, MEXER); });
    return m.conclui();
}

bool TFrmInconsistencia::TESOURARIA()
{
    Modulo m(*this, QStringLiteral("Módulo Tesouraria"), QStringLiteral("ERROLOG_TES.XML"));
    m.passo([] { return ContaBancaria_MSG(); });
    return m.conclui();
}

/*
 * Dialog that picks an entity, a reference month, the kind of remittance and the update steps,
 * then hands them to a TDmAtualiza engine it owns. The constructor builds the tabs, grids the
 * option boxes by module and binds each entry of opcoesAtualizacao() to its box by object name.
 * The same index is handed to the engine's Tela.opcoes. It also installs the engine's callbacks
 * for option checks, progress, the lock label and the statement log. FormShow fills the entities
 * on the first show and asks the engine for the month lock of the one selected. BtnOkClick passes
 * the choices to _Confirmar. atualizaTodasAsEntidades drives an unshown dialog through every
 * listed entity.
 */
#include "sequencing/UAtualizaViewliq.h"

#include "core/BaseDados.h"
#include "core/FormRegistry.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WorkArea.h"
#include "sequencing/UDmAtualiza.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

namespace {
// The option boxes by module, as the dialog groups them.
struct Grupo {
    // The group box heading, read as UTF-8.
    const char *titulo;
    // Object names of the boxes; each option of opcoesAtualizacao() must name one of them, or
    // porNome.at throws.
    std::vector<const char *> caixas;
};
const std::vector<Grupo> &grupos()
{
    // Built once, on the first call.
    static const std::vector<Grupo> g = {
        {" MÓDULO CONTÁBIL ",
         {"CkLiquidacao", "CkEmpenhosAN", "CkPagamentos", "CkLiquidacaoAN", "CkPagamentosAN", "CkDiario", "CkMovReal",
          "CkDepRestitu", "CkTransfRepasse", "CkAditConv", "CkBaixaDivida", "CkBaixaDividaEst", "CkViewliqQuant",
          "CkViewliqQuantEst", "CkDepRestituEst", "CkDocFiscalEst", "CkIngAtuDivida", "CkEstIngAtuDivida"}},
        {" MÓDULO PLANEJAMENTO/ORÇAMENTO ", {"CkIndicador", "CkAcao", "CkAcao_NCorr", "CkMovimentoProgr"}},
        {" MÓDULO TESOURARIA ",
         {"CkDiario_Caixa", "CkDiario_Banco", "CkDiario_BancoEst", "CkDiario_CaixaEst", "CkConciliacao"}},
        {" MÓDULO OBRAS ", {"CkIntervencao"}},
        {" MÓDULO CADASTROS", {"CkAutoriz"}},
        {" MÓDULO CONTROLE INTERNO ", {"CkConsComb"}},
        {" MÓDULO TRIBUTÁRIO", {"CkDiarioArrec", "CkDiarioArrecEst"}},
    };
    return g;
}

// A box whose steps are not part of this build shows, but cannot be ticked.
bool executavel(const TCheckBox *caixa)
{
    // A box never given the property reads false and counts as runnable.
    return !caixa->property("semPasso").toBool();
}
}  // namespace

TFrmAtualizaViewliq::TFrmAtualizaViewliq(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAtualizaViewliq"));
    setWindowTitle(QString());

    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("ATUALIZAR SEQUÊNCIAS POR ORDEM CRONOLÓGICA (VESPRA)"), this);
    QFont f = titulo->font();
    f.setBold(true);
    // The heading is bold and three points larger than the default font.
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    v->addWidget(titulo);

    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    v->addWidget(PageGeral);
    TsAtualizar = new QWidget(PageGeral);
    TsAtualizar->setObjectName(QStringLiteral("TsAtualizar"));
    TsSQL = new QWidget(PageGeral);
    TsSQL->setObjectName(QStringLiteral("TsSQL"));
    PageGeral->addTab(TsAtualizar, QStringLiteral("Atualizar"));
    PageGeral->addTab(TsSQL, QStringLiteral("SQL"));
    auto *vm = new QVBoxLayout(TsSQL);
    // Read-only; the engine writes the step statements here through Tela.MEMO.
    Memo = new TMemo(TsSQL);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vm->addWidget(Memo);

    auto *pa = new QVBoxLayout(TsAtualizar);
    auto *sel = new QGridLayout();
    pa->addLayout(sel);
    sel->addWidget(new QLabel(QStringLiteral("Entidade"), TsAtualizar), 0, 0);
    cbent = new TComboBox(TsAtualizar);
    cbent->setObjectName(QStringLiteral("cbent"));
    sel->addWidget(cbent, 0, 1, 1, 2);
    sel->addWidget(new QLabel(QStringLiteral("Mês de Referência"), TsAtualizar), 1, 0);
    CbMes = new TComboBox(TsAtualizar);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // Index i stands for month i + 1: the remittance buttons fix 0 and 11, and
    // atualizaTodasAsEntidades uses month - 1.
    CbMes->addItems(ItensMesReferencia());
    CbMes->setCurrentIndex(0);
    sel->addWidget(CbMes, 1, 1);
    LblTravaDiario = new QLabel(TsAtualizar);
    LblTravaDiario->setObjectName(QStringLiteral("LblTravaDiario"));
    sel->addWidget(LblTravaDiario, 1, 2);

    auto *remessa = new QGroupBox(QStringLiteral("Selecione a Remessa para Atualização de Sequências"), TsAtualizar);
    auto *hr = new QHBoxLayout(remessa);
    CkMensal = new QRadioButton(QStringLiteral("Remessa Mensal"), remessa);
    CkMensal->setObjectName(QStringLiteral("CkMensal"));
    CkAbertura = new QRadioButton(QStringLiteral("Abertura de Exercício"), remessa);
    CkAbertura->setObjectName(QStringLiteral("CkAbertura"));
    CkEncerramento = new QRadioButton(QStringLiteral("Encerramento de Exercício"), remessa);
    CkEncerramento->setObjectName(QStringLiteral("CkEncerramento"));
    BtnLimpar = new TBitBtn(remessa, "BtnLimpar", QStringLiteral("Limpar"));
    for (QWidget *w : std::initializer_list<QWidget *>{CkMensal, CkAbertura, CkEncerramento, BtnLimpar})
        hr->addWidget(w);
    // Checked before the signals are connected, so CkMensalClick does not run here; the month
    // combo and CkTodos start enabled anyway.
    CkMensal->setChecked(true);
    pa->addWidget(remessa);

    // The option boxes, grouped by module; the engine reads them in its own
    // order.
    // The accounting module's eighteen steps take the whole width, the
    // smaller modules share a row two by two; the groups scroll where the
    // screen is too short for them, so the buttons below stay in sight.
    std::map<QString, TCheckBox *> porNome;
    auto *rolagem = new ui::FittingScrollArea(TsAtualizar);
    rolagem->setObjectName(QStringLiteral("RolagemOpcoes"));
    auto *conteudo = new QWidget(rolagem);
    auto *caixas = new QGridLayout(conteudo);
    caixas->setContentsMargins(0, 0, 0, 0);
    rolagem->setWidget(conteudo);
    pa->addWidget(rolagem, 1);
    int n = 0;
    for (const Grupo &g : grupos()) {
        auto *box = new QGroupBox(QString::fromUtf8(g.titulo), conteudo);
        auto *gl = new QGridLayout(box);
        // The first group lays three boxes per row, the others two: with three columns the fifth
        // box (i = 4) lands in row 1, column 1.
        const int colunas = n == 0 ? 3 : 2;
        int i = 0;
        for (const char *nome : g.caixas) {
            auto *ck = new TCheckBox(box);
            ck->setObjectName(QString::fromLatin1(nome));
            gl->addWidget(ck, i / colunas, i % colunas);
            porNome[ck->objectName()] = ck;
            ++i;
        }
        // An empty stretching row after the last box keeps the boxes at the top of a taller group.
        gl->setRowStretch(gl->rowCount(), 1);
        // Group n from 1 on goes to row 1 + (n - 1) / 2, column (n - 1) % 2: n = 1 gives (1, 0), n
        // = 2 gives (1, 1), n = 3 gives (2, 0).
        if (n == 0)
            caixas->addWidget(box, 0, 0, 1, 2);
        else
            caixas->addWidget(box, 1 + (n - 1) / 2, (n - 1) % 2);
        ++n;
    }
    const auto &opcoes = opcoesAtualizacao();
    // The engine exists before the loop, which fills its Tela.opcoes by the same index as opcoes_.
    _DMAtualiza = new TDmAtualiza(this);
    for (size_t i = 0; i < opcoes.size(); ++i) {
        TCheckBox *ck = porNome.at(opcoes[i].caixa);
        ck->setText(opcoes[i].caption);
        if (opcoes[i].passos.empty()) {
            ck->setEnabled(false);
            ck->setProperty("semPasso", true);
            ck->setToolTip(QStringLiteral("Esta atualização ainda não está disponível nesta versão do Orvandel."));
        }
        opcoes_.push_back(ck);
        _DMAtualiza->Tela.opcoes[i] = ck;
    }
    // fixaMes ticks this box, so grupos() must list it.
    CkDiario = porNome.at(QStringLiteral("CkDiario"));
    // CkTodos is itself a TCheckBox child, so MARCAR_CHECK also reaches it.
    CkTodos = new TCheckBox(TsAtualizar);
    CkTodos->setObjectName(QStringLiteral("CkTodos"));
    CkTodos->setText(QStringLiteral("Todos"));
    pa->addWidget(CkTodos);

    auto *botoes = new QHBoxLayout();
    BtnMovPPA = new TBitBtn(this, "BtnMovPPA", QStringLiteral("Mov. PPA"));
    BtnMovPPA->setVisible(false);
    BtnOk = new TBitBtn(this, "BtnOk", QStringLiteral("&Executar"));
    BtnCancel = new TBitBtn(this, "BtnCancel", QStringLiteral("Sair"));
    botoes->addWidget(BtnMovPPA);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancel);
    v->addLayout(botoes);

    // FormCreate: the engine's callbacks and controls.
    _DMAtualiza->_VerificaOpcoes = [this] { return VerificaOpcoes(); };
    _DMAtualiza->_Aguarde = [this](const QString &op, const QString &msg, const QString &msg2, int total) {
        _Aguarde(op, msg, msg2, total);
    };
    _DMAtualiza->Tela.lbTravaDiario = LblTravaDiario;
    _DMAtualiza->Tela.MEMO = Memo;

    // The first three characters are the zero-padded company number FormShow puts in front of each
    // entity.
    connect(cbent, &QComboBox::currentIndexChanged, this,
            [this] { _DMAtualiza->_PREENCHE_TRAVA(cbent->currentText().left(3)); });
    connect(CkAbertura, &QRadioButton::toggled, this, &TFrmAtualizaViewliq::CkAberturaClick);
    connect(CkEncerramento, &QRadioButton::toggled, this, &TFrmAtualizaViewliq::CkEncerramentoClick);
    connect(CkMensal, &QRadioButton::toggled, this, &TFrmAtualizaViewliq::CkMensalClick);
    // A change made by the program acts as a click does.
    connect(CkTodos, &QCheckBox::toggled, this, &TFrmAtualizaViewliq::CkTodosClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmAtualizaViewliq::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(BtnMovPPA, &QPushButton::clicked, this, &TFrmAtualizaViewliq::BtnMovPPAClick);
    mostraAbas(false);
    ui::fitToWorkArea(this);
}

TFrmAtualizaViewliq::~TFrmAtualizaViewliq()
{
    // The progress window, if one is still held, is deleted with the dialog.
    if (_FrmAguarde)
        delete _FrmAguarde.data();
}

TCheckBox *TFrmAtualizaViewliq::Opcao(const QString &nome) const
{
    // Searches only the boxes bound to options, by object name; nullptr when none matches.
    for (TCheckBox *c : opcoes_)
        if (c->objectName() == nome)
            return c;
    return nullptr;
}

void TFrmAtualizaViewliq::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show fills the form; later shows keep the user's choices.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

void TFrmAtualizaViewliq::mostraAbas(bool visiveis)
{
    PageGeral->tabBar()->setVisible(visiveis);
    PageGeral->setCurrentWidget(TsAtualizar);
}

void TFrmAtualizaViewliq::FormShow()
{
    mostraAbas(false);
    // Signals are blocked while clearing and filling so _PREENCHE_TRAVA runs once, at the end, and
    // not for each item.
    cbent->blockSignals(true);
    cbent->clear();
    cbent->blockSignals(false);
    const db::ResultTable entidades = db::selectAll(
        DM->Conexao, QStringLiteral("SELECT A.CODAUDESP, A.NOME, A.TIPO, A.EMPRESA FROM TABEMPRESA A ORDER BY A.EMPRESA"));
    for (const auto &linha : entidades.rows) {
        const QString nome = linha[1].toString();
        if (linha[0].toString().trimmed().isEmpty()) {
            // At the first entity without a court code, the lock, the tabs and the apportionment
            // check are skipped as well.
            AvisoEntidadeSemCodigoTCE(nome);
            // The entities listed so far stay; none is chosen.
            cbent->setCurrentIndex(-1);
            return;
        }
        cbent->blockSignals(true);
        // Company 7 named "Abc" is listed as "007 - ABC".
        cbent->addItem(QStringLiteral("%1").arg(linha[3].toInt(), 3, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
                       nome.toUpper());
        cbent->blockSignals(false);
    }
    // An empty list leaves nothing selected and hands empty text to _PREENCHE_TRAVA.
    cbent->setCurrentIndex(cbent->count() ? 0 : -1);
    _DMAtualiza->_PREENCHE_TRAVA(cbent->currentText().left(3));
    // The tab bar, and with it the SQL log, is shown only when marcadorDepuracao() says so.
    abasVisiveis_ = marcadorDepuracao();
    mostraAbas(abasVisiveis_);
    _DMAtualiza->_VERIFICA_RATEIO_PAGAMENTO_DESCONTO();
}

bool TFrmAtualizaViewliq::VerificaOpcoes() const
{
    // Ticked boxes without steps do not count.
    for (const TCheckBox *c : opcoes_)
        if (c->isChecked() && executavel(c))
            return true;
    return false;
}

void TFrmAtualizaViewliq::_Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total)
{
    // Forwards the engine's progress requests to Progresso, with the window pointer this dialog
    // keeps.
    Progresso(_FrmAguarde, this, Op, Msg, Msg2, Total);
}

void TFrmAtualizaViewliq::MARCAR_CHECK(const QString &comando)
{
    // "MARCAR" ticks every runnable box; any other text unticks all of them, including those
    // without steps.
    const bool marcar = comando == QLatin1String("MARCAR");
    for (TCheckBox *c : findChildren<TCheckBox *>())
        if (!marcar || executavel(c))
            c->setChecked(marcar);
}

void TFrmAtualizaViewliq::fixaMes(int indice)
{
    // Index 0 is the first month and 11 the twelfth.
    CbMes->setCurrentIndex(indice);
    CbMes->setEnabled(false);
    // Unticking CkTodos clears every box through CkTodosClick, but only when it was ticked;
    // ticking CkDiario afterwards keeps it from being cleared.
    CkTodos->setChecked(false);
    CkTodos->setEnabled(false);
    CkDiario->setChecked(true);
}

void TFrmAtualizaViewliq::CkAberturaClick(bool escolhido)
{
    if (escolhido)
        fixaMes(0);
}

void TFrmAtualizaViewliq::CkEncerramentoClick(bool escolhido)
{
    if (escolhido)
        fixaMes(11);
}

void TFrmAtualizaViewliq::CkMensalClick(bool escolhido)
{
    if (!escolhido)
        return;
    // The month chosen and the ticked boxes stay as they were; only the controls come back.
    CbMes->setEnabled(true);
    CkTodos->setEnabled(true);
}

void TFrmAtualizaViewliq::CkTodosClick(bool marcado)
{
    // The empty text unticks every box.
    MARCAR_CHECK(marcado ? QStringLiteral("MARCAR") : QString());
}

void TFrmAtualizaViewliq::BtnOkClick()
{
    // The run processes no events: nothing can start a second one meanwhile.
    _DMAtualiza->_Confirmar(CbMes->currentText(), cbent->currentText(), CbMes->currentIndex(), CkAbertura->isChecked(),
                            CkEncerramento->isChecked());
}

void TFrmAtualizaViewliq::BtnMovPPAClick()
{
    // A form registered under this name is shown modally; otherwise the notice below is shown.
    if (const FormEntry *e = findForm(QStringLiteral("BtnMovPPA")); e && e->showModal) {
        e->showModal(this);
        return;
    }
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Esta função ainda não está disponível nesta versão do Orvandel."),
                   ui::Icon::Information);
}

void TFrmAtualizaViewliq::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ControlModifier)) {
        // Ctrl+F10 toggles the hidden button; other keys, Esc among them, get the dialog's default
        // handling.
        BtnMovPPA->setVisible(BtnMovPPA->isHidden());
        return;
    }
    QDialog::keyPressEvent(e);
}

void atualizaTodasAsEntidades(int mes)
{
    // The dialog is never shown, so FormShow is called directly, and showEvent would fill it again
    // if it ever were shown.
    TFrmAtualizaViewliq frm;
    frm.FormShow();
    frm.CbMes->setCurrentIndex(mes - 1);
    // CkTodos starts unticked, so the click ticks every runnable box.
    frm.CkTodos->click();
    for (int i = 0; i < frm.cbent->count(); ++i) {
        // Each change of entity fires currentIndexChanged, so the engine reloads that entity's
        // lock before the run; the remittance stays monthly.
        frm.cbent->setCurrentIndex(i);
        frm.BtnOkClick();
    }
}

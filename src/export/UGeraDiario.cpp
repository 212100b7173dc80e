/*
 * Builds and drives the daily VESPRA generator dialog. The run page holds the entity, a date
 * range, the package type and the output folder; a scrollable page holds the grouped layout check
 * boxes; a memo receives the data module's SQL. The first show reads the stored folder, warns when
 * no application code is linked to a TCE source, lists the entities while recording the executive
 * entity's TCE code, and reopens the law and client datasets. Generate checks that some box is
 * ticked and passes the controls' values to the module's _Gerar, and Cancel either closes the
 * dialog or raises the generator's stop flag. FormClose writes the folder back only if it was read
 * and is not blank.
 */
#include "export/UGeraDiario.h"

#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GroupBar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Section and key of the output folder in the data folder's settings file; FormShow reads the pair
// and FormClose writes the same pair.
const QString kSecao = QStringLiteral("ORVANDEL");
const QString kChave = QStringLiteral("CAMINHOARQ");

// The settings file of the data folder that keeps the output folder.
QString arquivoParametros()
{
    // The settings file sits under the path CaminhoDB gives for 'D', and arquivoIni finds it by
    // this name.
    return arquivoIni(CaminhoDB(QStringLiteral("D")), QStringLiteral("REZADIDIDAZOD.INI"));
}

// The picture of a group's status: written, with findings, not generated.
int imagemDoStatus(int status)
{
    // Turns a group status into an image index: 1 (written) draws image 1, 2 (findings) image 0
    // and 3 (not generated) image 4. These are the pictures the monthly legend shows for success,
    // errors and not generated; any other status draws nothing.
    switch (status) {
    case 1: return 1;
    case 2: return 0;
    case 3: return 4;
    default: return -1;
    }
}

class DelegateStatus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QVariant v = index.data(Qt::EditRole);
        // Invalid data and unknown statuses both give -1, which leaves only the background.
        const int imagem = v.isValid() ? imagemDoStatus(v.toInt()) : -1;
        if (imagem < 0 || !DMImg)
            return;
        DMImg->Imagens(imagem).paint(p, QRect(option.rect.left() + 5, option.rect.top() + 1, 16, 16));
    }
};

// The boxes of the selection page: the group box and its layouts' boxes,
// with the captions the user reads.
struct CaixaGrupo {
    // nome becomes the box's objectName, by which the module's Tela map and Caixa find it; texto
    // is the caption the user reads.
    const char *nome, *texto;
    // The group's layout boxes as name and caption pairs, in page order.
    std::vector<std::pair<const char *, const char *>> layouts;
};
const std::vector<CaixaGrupo> &caixasGrupo()
{
    // Built once, on the first call. The group order here is the page order, and the group names
    // must match the ones the click handler tests.
    static const std::vector<CaixaGrupo> c = {
        {"CkTabCad",
         "TABELAS CADASTRAIS",
         {{"CkPessoaAM", "Cadastro das pessoas não jurisdicionadsa pelo TCE"},
          {"CkLeiAto", "Leis e atos vinculados com os respectivos escopos"},
          {"CkInexDocPessoa", "Cadastros de estrangeiros e contribuintes sem documentos da pessoa"}}},
        {"CkPlanOrc",
         "MÓDULO PLANEJAMENTO E ORÇAMENTO",
         {{"CkFonteReceita", "Fontes de Recursos da Entidade"},
          {"CkConsLOA", "Consolidação da receita orçamentária anual - LOA"},
          {"CkOrgao", "Órgãos"},
          {"CkUnidade", "Unidades"},
          {"CkProgramaLOA", "Programas da lei orçamentária anual - LOA"},
          {"CkProjAtividade", "Projetos, atividades e operações especiais"},
          {"CkPlanDespOrc", "Plano de contas da despesa orçamentária das entidades"},
          {"CkPrevInicialDesp", "Previsão inicial da despesa orçamentária"},
          {"CkAtualPrevDesp", "Atualização monetária da previsão inicial da despesa orçamentária"},
          {"CkLeiCreditoAd",
           "Leis e atos específicos autorizatórios para abertura de créditos adicionais, exceto LOA  e LDO"},
          {"CkAtoAltOrc", "Atos de alterações orçamentárias"},
          {"CkAltOrc", "Alterações orçamentárias"},
          {"CkAutCrAd", "Autorização para abertura de créditos adicionais na lei orçamentária e LDO"},
          {"CkExclusaoCrAd", "Autorização para abertura de créditos adicionais aut. na lei orçamentária e LDO - "
                             "excluídos dos limites"}}},
        {"CkContabil",
         "MÓDULO CONTÁBIL",
         {{"CkEmpenho", "Empenhos"}, {"CkDetEmp", "Detalhes empenhos emitidos no exercício"}}},
        {"CkLicitacoes",
         "MÓDULO LICITAÇÕES",
         {{"CkNumLicit", "Cadastro de números de licitações"},
          {"CkLicitacao", "Cadastros dos editais de licitações"},
          {"CkDescarteLicitacao", "Cadastros de números de licitações descartados"}}},
    };
    return c;
}

}  // namespace

TFrmEmpenhosWeb::TFrmEmpenhosWeb(QWidget *parent) : TDialogoExecucao(parent)
{
    setObjectName(QStringLiteral("FrmEmpenhosWeb"));
    setWindowTitle(QStringLiteral("Gerador Diário"));

    // FormCreate: the engine and the query it is given.
    _DMEmpenhosWeb = new TDmEmpenhosWeb(this);
    // Sends the module's progress reports to this dialog's progress window, kept in _FrmAguarde.
    _DMEmpenhosWeb->_Aguarde = [this](const QString &op, const QString &msg, const QString &msg2, int total) {
        _Aguarde(op, msg, msg2, total);
    };
    Qr = std::make_unique<TClientDataSet>(QStringLiteral("Qr"));
    Qr->Connection = &DM->Conexao;

    auto *v = new QVBoxLayout(this);
    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    v->addWidget(PageGeral);
    TsGerar = new QWidget(PageGeral);
    TsGerar->setObjectName(QStringLiteral("TsGerar"));
    TsArquivos = new QWidget(PageGeral);
    TsArquivos->setObjectName(QStringLiteral("TsArquivos"));
    TsMemo = new QWidget(PageGeral);
    TsMemo->setObjectName(QStringLiteral("TsMemo"));
    PageGeral->addTab(TsGerar, QStringLiteral("Gerador"));
    PageGeral->addTab(TsArquivos, QStringLiteral("Sel. Arquivos"));
    PageGeral->addTab(TsMemo, QStringLiteral("SQL"));

    montaPaginaGerar();
    montaPaginaSelecao();

    auto *vm = new QVBoxLayout(TsMemo);
    Memo = new TMemo(TsMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vm->addWidget(Memo);
    // The module writes its SQL into this read-only memo.
    _DMEmpenhosWeb->Memo = Memo;

    // All tabs are hidden until FormShow decides by the debug marker.
    for (QWidget *pagina : {TsGerar, TsArquivos, TsMemo})
        mostraAba(pagina, false);
    resize(760, 560);
}

TFrmEmpenhosWeb::~TFrmEmpenhosWeb()
{
    // Unbinds the grid from the module's list before the children are torn down.
    GridLista->setDataSource(nullptr);
    if (_FrmAguarde)
        delete _FrmAguarde.data();
}

void TFrmEmpenhosWeb::montaPaginaGerar()
{
    auto *v = new QVBoxLayout(TsGerar);
    auto *titulo = new QLabel(QStringLiteral("VESPRA - MOVIMENTO DIÁRIO"), TsGerar);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    v->addWidget(titulo);

    PnSelecao = new QFrame(TsGerar);
    PnSelecao->setObjectName(QStringLiteral("PnSelecao"));
    auto *g = new QGridLayout(PnSelecao);
    v->addWidget(PnSelecao);

    cbent = new TComboBox(PnSelecao);
    cbent->setObjectName(QStringLiteral("cbent"));
    g->addWidget(new QLabel(QStringLiteral("Entidade"), PnSelecao), 0, 0);
    g->addWidget(cbent, 0, 1, 1, 3);

    // BtnOkClick passes both dates as their text, as shown in the edits.
    INI = new TEvDateEdit(PnSelecao);
    INI->setObjectName(QStringLiteral("INI"));
    INI->setShowButton(true);
    FIM = new TEvDateEdit(PnSelecao);
    FIM->setObjectName(QStringLiteral("FIM"));
    FIM->setShowButton(true);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), PnSelecao), 1, 0);
    g->addWidget(INI, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), PnSelecao), 1, 2);
    g->addWidget(FIM, 1, 3);

    CbTipo = new TComboBox(PnSelecao);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->addItems({QStringLiteral("ENVIO NORMAL"), QStringLiteral("REENVIO DE LICITAÇÃO")});
    g->addWidget(new QLabel(QStringLiteral("Tipo de Pacote Diário"), PnSelecao), 2, 0);
    g->addWidget(CbTipo, 2, 1, 1, 3);

    EdPasta = new TEdit(PnSelecao);
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    RzBitBtn1 = new TRzBitBtn(PnSelecao);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setText(QStringLiteral("..."));
    g->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos"), PnSelecao), 3, 0);
    g->addWidget(EdPasta, 3, 1, 1, 3);
    g->addWidget(RzBitBtn1, 3, 4);

    RzBitBtn2 = new TRzBitBtn(PnSelecao);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn2->setText(QStringLiteral("Selecionar Arquivos"));
    g->addWidget(RzBitBtn2, 4, 4);

    GridLista = new TDBGrid(TsGerar);
    GridLista->setObjectName(QStringLiteral("GridLista"));
    GridLista->setReadOnly(true);
    // The grid reads the module's CdsLista; its STATUS cell is drawn by DelegateStatus through
    // imagemDoStatus.
    GridLista->setDataSource(&_DMEmpenhosWeb->CdsLista);
    GridLista->setColumns({{QStringLiteral("STATUS"), QStringLiteral("Status"), 6},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 40}});
    GridLista->setFillColumn(QStringLiteral("DESCRICAO"));
    GridLista->setItemDelegateForColumn(0, new DelegateStatus(GridLista));
    v->addWidget(GridLista, 1);

    auto *legenda = new QHBoxLayout;
    // Legend pictures also go through imagemDoStatus, so each one matches what the grid draws for
    // the same status.
    const std::pair<int, const char *> itens[] = {
        {1, "Gerado com Sucesso"}, {2, "Erros Encontrados"}, {3, "Não Gerado"}};
    for (const auto &[status, texto] : itens) {
        auto *img = new QLabel(TsGerar);
        if (DMImg)
            img->setPixmap(DMImg->Imagens(imagemDoStatus(status)).pixmap(16, 16));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), TsGerar));
    }
    legenda->addStretch(1);
    BtnOk = new TBitBtn(TsGerar, "BtnOk", QStringLiteral("&Gerar Arquivos"));
    BtnCancel = new TBitBtn(TsGerar, "BtnCancel", QStringLiteral("Cancela&r"));
    legenda->addWidget(BtnOk);
    legenda->addWidget(BtnCancel);
    v->addLayout(legenda);

    // currentIndexChanged fires on any change, including one made by code, and each change updates
    // the module's REENVIO.
    connect(CbTipo, &QComboBox::currentIndexChanged, this, [this] { CbTipoChange(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

void TFrmEmpenhosWeb::montaPaginaSelecao()
{
    auto *v = new QVBoxLayout(TsArquivos);
    v->addWidget(new QLabel(QStringLiteral("Selecione os arquivos a serem gerados"), TsArquivos));
    auto *area = new QScrollArea(TsArquivos);
    area->setWidgetResizable(true);
    auto *conteudo = new QWidget(area);
    auto *vc = new QVBoxLayout(conteudo);
    // Every box, group or layout, starts ticked. It is kept in Caixas for the count in BtnOkClick
    // and for Caixa, and is entered in the module's Tela map under its object name.
    auto caixa = [this](QWidget *pai, const char *nome, const char *texto) {
        auto *ck = new TCheckBox(pai);
        ck->setObjectName(QString::fromLatin1(nome));
        ck->setText(QString::fromUtf8(texto));
        ck->setChecked(true);
        Caixas << ck;
        _DMEmpenhosWeb->Tela.insert(ck->objectName(), ck);
        return ck;
    };
    for (const CaixaGrupo &grupo : caixasGrupo()) {
        TCheckBox *ckGrupo = caixa(conteudo, grupo.nome, grupo.texto);
        QFont f = ckGrupo->font();
        f.setBold(true);
        ckGrupo->setFont(f);
        vc->addWidget(ckGrupo);
        for (const auto &[nome, texto] : grupo.layouts) {
            TCheckBox *ck = caixa(conteudo, nome, texto);
            // Indents each layout box under its group box.
            ck->setContentsMargins(20, 0, 0, 0);
            vc->addWidget(ck);
        }
        // A click on the group box (not a change made by the program) ticks
        // or clears its layouts; a layout's box leaves the group box alone.
        const QString rotina = QString::fromLatin1(grupo.nome);
        connect(ckGrupo, &QCheckBox::clicked, this, [this, rotina](bool marcada) {
            TDmEmpenhosWeb &e = *_DMEmpenhosWeb;
            // Any group name other than the first three goes to the tenders routine, so a new
            // group in caixasGrupo needs its own branch here.
            if (rotina == QLatin1String("CkTabCad"))
                e._Marcar_TabCad(marcada);
            else if (rotina == QLatin1String("CkPlanOrc"))
                e._Marcar_PlanOrc(marcada);
            else if (rotina == QLatin1String("CkContabil"))
                e._Marcar_Contabil(marcada);
            else
                e._Marcar_Licitacoes(marcada);
        });
    }
    vc->addStretch(1);
    area->setWidget(conteudo);
    v->addWidget(area, 1);
    RzBitBtn4 = new TRzBitBtn(TsArquivos);
    RzBitBtn4->setObjectName(QStringLiteral("RzBitBtn4"));
    RzBitBtn4->setText(QStringLiteral("&Fechar seleção"));
    v->addWidget(RzBitBtn4, 0, Qt::AlignRight);
    connect(RzBitBtn4, &QPushButton::clicked, this, [this] { RzBitBtn4Click(); });
}

// Searches Caixas in order by object name; returns nullptr when no box has that name.
TCheckBox *TFrmEmpenhosWeb::Caixa(const QString &nome) const
{
    for (TCheckBox *ck : Caixas)
        if (ck->objectName() == nome)
            return ck;
    return nullptr;
}

// Runs FormShow once, after the base show event, so the window is on screen when its queries and
// warnings run.
void TFrmEmpenhosWeb::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!mostrado_)
        FormShow();
}

void TFrmEmpenhosWeb::FormShow()
{
    if (mostrado_)
        return;
    // The flag is set before any step below can return, so the early return on a blank TCE code
    // does not make the next show repeat the setup.
    mostrado_ = true;
    for (QWidget *pagina : {TsGerar, TsArquivos, TsMemo})
        mostraAba(pagina, false);
    // The stored folder first: an entity list that stops early must not
    // leave the edit empty for the close to store.
    EdPasta->setText(TIniFile(arquivoParametros()).ReadString(kSecao, kChave, QString()));
    // Tells FormClose that the edit was loaded from the settings file.
    pastaLida_ = true;

    Qr->Close();
    Qr->setCommandText(QStringLiteral(
        "SELECT A.VINCODIGO AS QTDE FROM VINCODIGO A WHERE COALESCE(NULLIF(A.VINCODIGO_TCE2,''),'') <> '' "));
    Qr->Open();
    const bool semRelacao = Qr->Eof();
    Qr->Close();
    if (semRelacao)
        ui::messageBox(QStringLiteral("Código de Aplicação X Fonte TCE"),
                       QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE"),
                       ui::Icon::Warning);

    // Both dates default to today, so the default range is a single day.
    INI->setDateValue(QDate::currentDate());
    FIM->setDateValue(QDate::currentDate());

    cbent->clear();
    Qr->setCommandText(QStringLiteral("SELECT CODAUDESP, NOME, TIPO, EMPRESA FROM TABEMPRESA"));
    Qr->Open();
    for (Qr->First(); !Qr->Eof(); Qr->Next()) {
        const QString nome = Qr->FieldByName(QStringLiteral("NOME"))->AsString();
        const QString codigo = Qr->FieldByName(QStringLiteral("CODAUDESP"))->AsString().trimmed();
        // The first entity without a TCE code stops the listing, as in the monthly dialog. The
        // list is left partial, IDPESSOA_EXECUTORA keeps only what came before, and the datasets
        // and tabs below are skipped.
        if (codigo.isEmpty()) {
            Qr->Close();
            AvisoEntidadeSemCodigoTCE(nome);
            return;
        }
        // The executive entity is the last of type "1" listed.
        if (Qr->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("1"))
            _DMEmpenhosWeb->IDPESSOA_EXECUTORA = codigo;
        cbent->addItem(QStringLiteral("%1").arg(Qr->FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 3, 10,
                                                QLatin1Char('0')) +
                       QStringLiteral(" - ") + nome.toUpper());
    }
    Qr->Close();
    // The index is set only when some entity was listed.
    if (cbent->count() > 0)
        cbent->setCurrentIndex(0);

    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    leis.Close();
    // The law dataset is reopened sorted by DRAV_CODIGO, then TB, then ANOINICIAL, and the client
    // query is reopened as well on each first show.
    leis.setIndexFieldNames(QStringLiteral("DRAV_CODIGO;TB;ANOINICIAL"));
    leis.Open();
    DM->QRCliente.Close();
    DM->QRCliente.Open();

    // With the debug marker all three tabs show; without it the tab row disappears and the run
    // page stays current.
    const bool marcador = marcadorDepuracao();
    for (QWidget *pagina : {TsGerar, TsArquivos, TsMemo})
        mostraAba(pagina, marcador);
    PageGeral->setCurrentWidget(TsGerar);
}

void TFrmEmpenhosWeb::FormClose()
{
    // An empty edit never replaces the folder kept.
    if (!pastaLida_ || EdPasta->text().trimmed().isEmpty())
        return;
    TIniFile ini(arquivoParametros());
    // A failed write names the file in a warning; the close goes on either way.
    if (!ini.WriteString(kSecao, kChave, EdPasta->text()))
        ui::messageBox(QStringLiteral("Atenção"),
                       QStringLiteral("Não foi possível gravar a pasta dos arquivos em ") + ini.FileName() +
                           QLatin1Char('.'),
                       ui::Icon::Warning);
}

void TFrmEmpenhosWeb::_Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total)
{
    Progresso(_FrmAguarde, this, Op, Msg, Msg2, Total);
}

void TFrmEmpenhosWeb::mostraAba(QWidget *pagina, bool visivel)
{
    QTabBar *abas = PageGeral->tabBar();
    abas->setTabVisible(PageGeral->indexOf(pagina), visivel);
    bool alguma = false;
    for (int i = 0; i < abas->count(); ++i)
        alguma = alguma || abas->isTabVisible(i);
    // The tab row shows only while at least one tab is visible.
    abas->setVisible(alguma);
}

void TFrmEmpenhosWeb::CbTipoChange()
{
    // Index 0 is a normal send; any higher index is a re-send.
    _DMEmpenhosWeb->REENVIO = CbTipo->currentIndex() > 0;
}

void TFrmEmpenhosWeb::RzBitBtn1Click()
{
    const QString pasta = ui::selectFolder(QStringLiteral("Pasta onde os arquivos serão salvos"), EdPasta->text());
    // A cancelled dialog leaves the edit as it was; a chosen folder gets a closing separator.
    if (!pasta.isEmpty())
        EdPasta->setText(displayPath(comSeparador(pasta)));
}

void TFrmEmpenhosWeb::RzBitBtn2Click()
{
    // The selection tab is shown before the run tab is hidden, so at least one tab stays visible
    // and the tab row is not hidden in between.
    mostraAba(TsArquivos, true);
    PageGeral->setCurrentWidget(TsArquivos);
    mostraAba(TsGerar, false);
}

void TFrmEmpenhosWeb::RzBitBtn4Click()
{
    // Same order in reverse: the run tab comes back before the selection tab goes.
    mostraAba(TsGerar, true);
    PageGeral->setCurrentWidget(TsGerar);
    mostraAba(TsArquivos, false);
}

void TFrmEmpenhosWeb::emExecucao(bool sim)
{
    // executando_ switches Cancel between closing the dialog and stopping the run, and blocks a
    // second Generate.
    executando_ = sim;
    BtnOk->setEnabled(!sim);
    PnSelecao->setEnabled(!sim);
    TsArquivos->setEnabled(!sim);
    if (FrmPrincipalOrvandel && FrmPrincipalOrvandel->GbPrinc)
        FrmPrincipalOrvandel->GbPrinc->setEnabled(!sim);
}

void TFrmEmpenhosWeb::BtnOkClick()
{
    if (executando_)
        return;
    // Group boxes count as well, so a ticked group box alone passes this check.
    int marcadas = 0;
    for (TCheckBox *ck : Caixas)
        marcadas += ck->isChecked() ? 1 : 0;
    if (marcadas == 0) {
        uniShowMessage(QStringLiteral("Selecione ao menos um arquivo para ser gerado!"), ui::mtWarning);
        // Opens the selection page so the user can tick boxes.
        RzBitBtn2Click();
        return;
    }
    TDmEmpenhosWeb &e = *_DMEmpenhosWeb;
    // The stop flag is cleared before each run, since Cancel leaves it set.
    e.Gerador().PararProgresso = false;
    emExecucao(true);
    try {
        // The entity's index and text, the folder and both dates as typed go to the module, which
        // reads the boxes through its Tela map.
        e._Gerar(cbent->currentIndex(), cbent->currentText(), EdPasta->text(), INI->text(), FIM->text());
    } catch (const std::exception &erro) {
        emExecucao(false);
        _Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
        AppException(erro);
        // After the error report, the module's NaoMarcados flag decides whether the unmarked-rows
        // notice is added.
        if (e.NaoMarcados)
            uniShowMessage(kRegistrosNaoMarcados, ui::mtWarning);
        return;
    }
    emExecucao(false);
    _Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
    // On success the list is moved to its first row if it is open.
    if (e.CdsLista.Active())
        e.CdsLista.First();
}

void TFrmEmpenhosWeb::BtnCancelClick()
{
    // Outside a run, Cancel closes the dialog as rejected.
    if (!executando_) {
        done(QDialog::Rejected);
        return;
    }
    // Only the request: the writer closes its file at its next stop test.
    _DMEmpenhosWeb->Gerador().PararProgresso = true;
}

/*
 * Builds and drives the monthly VESPRA generator dialog. The constructor creates the export data
 * module, a query on the main connection and the tabbed pages. The first show lists the entities,
 * loads the saved folder settings and works out the output folder. Generate checks the folder,
 * asks the data module to start a run with the controls' choices, then runs and finishes it and
 * titles the window with the archive's folder. Cancel only raises the module's stop flag.
 * mostrado_ keeps folder recalculation off until the first show has filled the controls,
 * executando_ tells both buttons whether a run is going on, and the user's INI file holds the
 * folder mode between sessions.
 */
#include "export/UGeraArquivos.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FormRegistry.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "export/DmGeraArquivos.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/io/Zip.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GroupBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Section of the user's settings file that holds the automatic-folder flag and the manual path;
// LOADPARAMS and SAVEPARAMS both use it, so the two must keep the same name.
const QString kSecao = QStringLiteral("ORVANDEL2013");

// The STATUS column shows the status picture instead of the number.
class DelegateStatus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole cell before anything else, so the selection highlight covers it even when
    // no picture follows. The status number is used directly as the image index, so status 1 draws
    // image 1, in a 16x16 box 5 pixels in from the left and 1 pixel down.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is the picture alone: background, then the status picture.
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QVariant v = index.data(Qt::EditRole);
        // With a null value, or before the image module exists, the cell stays plain background.
        if (!v.isValid() || !DMImg)
            return;
        const int status = v.toInt();
        // Being written and stopped rows show no picture.
        if (status == 3 || status == -1)
            return;
        const QRect r(option.rect.left() + 5, option.rect.top() + 1, 16, 16);
        DMImg->Imagens(status).paint(p, r);
    }
};

// The user's settings file: "Drav.ini" beside the configuration in use,
// found without regard to case (on Windows it is DRAV.INI itself).
QString arquivoParametros()
{
    return arquivoIni(camIniUsuario(QStringLiteral("DRAV.INI")), QStringLiteral("Drav.ini"));
}

}  // namespace

TFrmGeraArquivos::TFrmGeraArquivos(QWidget *parent) : TDialogoExecucao(parent)
{
    setObjectName(QStringLiteral("FrmGeraArquivos"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos VESPRA"));

    // FormCreate
    _DMGerar = new TDmGerar(this);
    // Sends the data module's progress reports to this dialog's progress window, which is kept in
    // _FrmAguarde.
    _DMGerar->_Aguarde = [this](const QString &op, const QString &msg, const QString &msg2, int total) {
        _Aguarde(op, msg, msg2, total);
    };
    // The dialog's own query on the main connection; FormShow uses it to list the entities.
    Qr = std::make_unique<TClientDataSet>(QStringLiteral("Qr"));
    Qr->Connection = &DM->Conexao;
    // One 7-character NUMLIC column, created empty here.
    CdsTemp.FieldDefs.Add(QStringLiteral("NUMLIC"), ftString, 7);
    CdsTemp.CreateDataSet();

    auto *v = new QVBoxLayout(this);
    PageGeral = new QTabWidget(this);
    PageGeral->setObjectName(QStringLiteral("PageGeral"));
    v->addWidget(PageGeral);
    TsGerar = new QWidget(PageGeral);
    TsGerar->setObjectName(QStringLiteral("TsGerar"));
    TabSelecionar = new QWidget(PageGeral);
    TabSelecionar->setObjectName(QStringLiteral("TabSelecionar"));
    TsMemo = new QWidget(PageGeral);
    TsMemo->setObjectName(QStringLiteral("TsMemo"));
    PageGeral->addTab(TsGerar, QStringLiteral("Gerador de Arquivos VESPRA"));
    PageGeral->addTab(TabSelecionar, QStringLiteral("Sel. Arquivos"));
    PageGeral->addTab(TsMemo, QStringLiteral("SQL"));
    // Tabs start hidden; FormShow shows them only when the debug marker exists.
    mostraAbas(false);

    montaPaginaGerar();
    montaPaginaSelecao();

    auto *vm = new QVBoxLayout(TsMemo);
    Memo = new TMemo(TsMemo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vm->addWidget(Memo);
    // The data module writes into the SQL page's memo through this pointer; the destructor clears
    // it again.
    _DMGerar->Tela.MEMO = Memo;
    resize(900, 640);
}

TFrmGeraArquivos::~TFrmGeraArquivos()
{
    // Unbinds the grid from the module's file list and the memo from the module before the
    // children are torn down, so neither side keeps a pointer to the other.
    GridArquivos->setDataSource(nullptr);
    _DMGerar->Tela.MEMO = nullptr;
    // The QPointer is null once the progress window has been destroyed, so only a window that
    // still exists is deleted here.
    if (_FrmAguarde)
        delete _FrmAguarde.data();
}

void TFrmGeraArquivos::montaPaginaGerar()
{
    auto *v = new QVBoxLayout(TsGerar);
    Label6 = new QLabel(QStringLiteral("VESPRA - MOVIMENTO MENSAL"), TsGerar);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont f = Label6->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label6->setFont(f);
    v->addWidget(Label6);

    PnSelecao = new QFrame(TsGerar);
    PnSelecao->setObjectName(QStringLiteral("PnSelecao"));
    auto *g = new QGridLayout(PnSelecao);
    v->addWidget(PnSelecao);

    cbent = new TComboBox(PnSelecao);
    cbent->setObjectName(QStringLiteral("cbent"));
    g->addWidget(new QLabel(QStringLiteral("Entidade"), PnSelecao), 0, 0);
    g->addWidget(cbent, 0, 1, 1, 3);

    pnmes = new QFrame(PnSelecao);
    pnmes->setObjectName(QStringLiteral("pnmes"));
    auto *hm = new QHBoxLayout(pnmes);
    hm->setContentsMargins(0, 0, 0, 0);
    hm->addWidget(new QLabel(QStringLiteral("Mês de Referência"), pnmes));
    CbMes = new TComboBox(pnmes);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // Parametros turns currentIndex into month currentIndex+1, so the first item must be month 1.
    CbMes->addItems(ItensMesReferencia());
    hm->addWidget(CbMes);
    g->addWidget(pnmes, 1, 0, 1, 2);

    g->addWidget(new QLabel(QStringLiteral("Tipo de Pacote Mensal"), PnSelecao), 1, 2);
    CbTipo = new TComboBox(PnSelecao);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    // Index 0 is a normal send and index 1 a tender re-send; Parametros and the presets test the
    // index, not the text.
    CbTipo->addItems({QStringLiteral("ENVIO NORMAL"), QStringLiteral("REENVIO DE LICITAÇÃO")});
    g->addWidget(CbTipo, 1, 3);

    pnbotao = new QFrame(PnSelecao);
    pnbotao->setObjectName(QStringLiteral("pnbotao"));
    auto *hb = new QHBoxLayout(pnbotao);
    hb->setContentsMargins(0, 0, 0, 0);
    btnLicitacao = new TBitBtn(pnbotao, "btnLicitacao", QStringLiteral("&Licitações"));
    hb->addWidget(btnLicitacao);
    pnbotao->setVisible(false);
    g->addWidget(pnbotao, 1, 4);

    g->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos"), PnSelecao), 2, 0);
    EdPasta = new TEdit(PnSelecao);
    EdPasta->setObjectName(QStringLiteral("EdPasta"));
    g->addWidget(EdPasta, 2, 1, 1, 3);
    RzBitBtn1 = new TRzBitBtn(PnSelecao);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setText(QStringLiteral("..."));
    g->addWidget(RzBitBtn1, 2, 4);
    CkPastas = new TCheckBox(PnSelecao);
    CkPastas->setObjectName(QStringLiteral("CkPastas"));
    CkPastas->setText(QStringLiteral("Pastas Automáticas?"));
    CkPastas->Tag = 2;
    CkPastas->setChecked(true);
    g->addWidget(CkPastas, 3, 1);

    auto *remessa = new QGroupBox(QStringLiteral("Selecione a Remessa de Envio"), PnSelecao);
    auto *hr = new QHBoxLayout(remessa);
    CkMensal = new QRadioButton(QStringLiteral("Remessa Mensal"), remessa);
    CkMensal->setObjectName(QStringLiteral("CkMensal"));
    CkAbertura = new QRadioButton(QStringLiteral("Abertura de Exercício"), remessa);
    CkAbertura->setObjectName(QStringLiteral("CkAbertura"));
    CkEncerramento = new QRadioButton(QStringLiteral("Encerramento de Exercício"), remessa);
    CkEncerramento->setObjectName(QStringLiteral("CkEncerramento"));
    // Monthly is the default. Parametros checks Abertura, then Encerramento, and falls back to
    // Mensal when neither is checked.
    CkMensal->setChecked(true);
    hr->addWidget(CkMensal);
    hr->addWidget(CkAbertura);
    hr->addWidget(CkEncerramento);
    g->addWidget(remessa, 4, 0, 1, 4);

    RzBitBtn2 = new TRzBitBtn(PnSelecao);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn2->setText(QStringLiteral("Selecionar Arquivos"));
    g->addWidget(RzBitBtn2, 4, 4);
    BtnLimpar = new TBitBtn(PnSelecao, "BtnLimpar", QStringLiteral("Limpar Selec."));
    BtnLimpar->setVisible(false);
    g->addWidget(BtnLimpar, 3, 4);

    GridArquivos = new TDBGrid(TsGerar);
    GridArquivos->setObjectName(QStringLiteral("GridArquivos"));
    GridArquivos->setReadOnly(true);
    // The grid shows the data module's file list directly; the destructor unbinds it.
    GridArquivos->setDataSource(&_DMGerar->CdsArquivos);
    // Widths in characters of the design's pixel widths.
    GridArquivos->setColumns({{QStringLiteral("STATUS"), QStringLiteral("Status"), 6},
                              {QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo"), 42},
                              {QStringLiteral("TIPO"), QStringLiteral("Tipo de Arquivo"), 19},
                              {QStringLiteral("LINHAS"), QStringLiteral("Linhas"), 8},
                              {QStringLiteral("DATA"), QStringLiteral("Data"), 18},
                              {QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 10}});
    // Long layout names get the room the other columns leave.
    GridArquivos->setFillColumn(QStringLiteral("ARQUIVO"));
    // Column 0 is STATUS, the first in the column list above, so the picture delegate lands on it.
    GridArquivos->setItemDelegateForColumn(0, new DelegateStatus(GridArquivos));
    v->addWidget(GridArquivos, 1);

    auto *legenda = new QHBoxLayout;
    // Status numbers with their captions. Each picture is fetched with the status as the image
    // index, the same way the grid delegate does, so the legend matches the grid.
    const std::pair<int, const char *> itens[] = {{1, "Gerado com Sucesso"},
                                                  {0, "Arquivo com Erro(s)"},
                                                  {3, "Preenchendo Arquivo"},
                                                  {2, "Arquivo sem Registros"},
                                                  {4, "Não Gerado"}};
    for (const auto &[status, texto] : itens) {
        auto *img = new QLabel(TsGerar);
        // Without the image module the legend keeps its captions next to empty picture labels.
        if (DMImg)
            img->setPixmap(DMImg->Imagens(status).pixmap(16, 16));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), TsGerar));
    }
    legenda->addStretch(1);
    BtnOk = new TBitBtn(TsGerar, "BtnOk", QStringLiteral("&Gerar Arquivos"));
    BtnCancel = new TBitBtn(TsGerar, "BtnCancel", QStringLiteral("Cancela&r"));
    legenda->addWidget(BtnOk);
    legenda->addWidget(BtnCancel);
    v->addLayout(legenda);

    // The folder follows the entity and the month however they change (a
    // preset moves the month too).
    connect(cbent, &QComboBox::currentIndexChanged, this, [this] {
        // mostrado_ is false until FormShow has filled the entity list, so index changes made
        // while the dialog is built and loaded do not work out a folder from empty combo text.
        if (mostrado_)
            GETPASTA();
    });
    connect(CbMes, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrado_)
            GETPASTA();
    });
    connect(CkPastas, &QCheckBox::toggled, this, [this] {
        if (mostrado_)
            GETPASTA();
    });
    // The presets run on the user's choice only, not when a preset moves
    // the package list.
    connect(CbTipo, &QComboBox::activated, this, [this] { CbTipoChange(); });
    // clicked, unlike toggled, is not emitted by setChecked, so marcaRadio's changes made by code
    // do not run the presets again.
    connect(CkMensal, &QRadioButton::clicked, this, [this] { CkMensalClick(); });
    connect(CkAbertura, &QRadioButton::clicked, this, [this] { CkAberturaClick(); });
    connect(CkEncerramento, &QRadioButton::clicked, this, [this] { CkEncerramentoClick(); });
    connect(btnLicitacao, &QPushButton::clicked, this, [this] { btnLicitacaoClick(); });
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(BtnLimpar, &QPushButton::clicked, this, [this] { BtnLimparClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

// Runs FormShow once, after the base show event, so the window is already on screen when the
// entity query and its warnings run.
void TFrmGeraArquivos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!mostrado_)
        FormShow();
}

void TFrmGeraArquivos::FormShow()
{
    if (mostrado_)
        return;
    mostraAbas(false);
    abasVisiveis_ = false;
    // Settings are loaded while mostrado_ is still false, so ticking or clearing the folder box
    // here does not work out a folder yet.
    LOADPARAMS();

    cbent->clear();
    Qr->Close();
    // Every company in TABEMPRESA, each flagged 'S' or 'N' by whether CADCLI has a row with the
    // same EMPRESA.
    Qr->setCommandText(QStringLiteral(
        " SELECT    CASE      WHEN C.EMPRESA IS NOT NULL THEN 'S'      ELSE 'N'    END AS MINHA_ENTIDADE,    T.*  "
        "FROM TABEMPRESA T  LEFT JOIN CADCLI C ON C.EMPRESA = T.EMPRESA"));
    Qr->Open();
    for (Qr->First(); !Qr->Eof(); Qr->Next()) {
        const QString nome = Qr->FieldByName(QStringLiteral("NOME"))->AsString();
        // The first entity with a blank TCE code ends the listing. A warning is shown, the later
        // entities are left out, and the tab setup, folder calculation and monthly preset below
        // are skipped.
        if (Qr->FieldByName(QStringLiteral("CODAUDESP"))->AsString().trimmed().isEmpty()) {
            Qr->Close();
            AvisoEntidadeSemCodigoTCE(nome);
            // The entities listed so far can still be chosen: the folder
            // follows the user's choices from here on.
            mostrado_ = true;
            return;
        }
        // Item text is the company number padded with zeros to three digits, then ' - ' and the
        // name in capitals, e.g. 7 and 'Câmara' give '007 - CÂMARA'. entidade() and GETPASTA read
        // the first three characters back.
        cbent->addItem(QStringLiteral("%1").arg(Qr->FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 3, 10,
                                                QLatin1Char('0')) +
                       QStringLiteral(" - ") + nome.toUpper());
    }
    Qr->Close();

    // Both combos are set while mostrado_ is false, so these changes do not call GETPASTA; the
    // single explicit call comes after the flag is set.
    cbent->setCurrentIndex(0);
    CbMes->setCurrentIndex(0);
    // The debug marker decides both whether the tabs show and what AbasVisiveis reports.
    const bool marcador = marcadorDepuracao();
    abasVisiveis_ = marcador;
    mostraAbas(marcador);
    mostrado_ = true;
    GETPASTA();
    // Applies the monthly remittance preset as if the user had clicked it.
    CkMensalClick();
}

void TFrmGeraArquivos::_Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total)
{
    // Op chooses the progress action; this dialog uses CRIAR to open the window and DESTRUIR to
    // close it, and Progresso keeps the window in _FrmAguarde.
    Progresso(_FrmAguarde, this, Op, Msg, Msg2, Total);
}

QString TFrmGeraArquivos::IDPESSOA_RETORNAR(const QString &entidade)
{
    // Passes the call on to the data module's static lookup; no dialog state is used.
    return TDmGerar::IdPessoaDaEntidade(entidade);
}

QString TFrmGeraArquivos::entidade() const
{
    // The zero-padded company number at the start of the combo text, e.g. '007 - CÂMARA' gives
    // '007'.
    return cbent->currentText().left(3);
}

void TFrmGeraArquivos::LOADPARAMS()
{
    const TIniFile ini(arquivoParametros());
    // A missing key reads as 'S', so a new settings file means automatic folders. Any other value,
    // not only 'N', turns them off and restores the saved path.
    if (ini.ReadString(kSecao, QStringLiteral("PASTAAUTOMATICA"), QStringLiteral("S")) != QLatin1String("S")) {
        CkPastas->setChecked(false);
        // The stored path is shown with the system's separators; pastaInformada converts it back.
        EdPasta->setText(displayPath(ini.ReadString(kSecao, QStringLiteral("PASTACAMINHO"), QString())));
    } else {
        CkPastas->setChecked(true);
    }
}

void TFrmGeraArquivos::SAVEPARAMS()
{
    TIniFile ini(arquivoParametros());
    // Only manual mode stores a path. In automatic mode the old PASTACAMINHO stays in the file,
    // and LOADPARAMS restores it if the flag is later 'N'.
    if (CkPastas->isChecked()) {
        ini.WriteString(kSecao, QStringLiteral("PASTAAUTOMATICA"), QStringLiteral("S"));
    } else {
        ini.WriteString(kSecao, QStringLiteral("PASTAAUTOMATICA"), QStringLiteral("N"));
        ini.WriteString(kSecao, QStringLiteral("PASTACAMINHO"), pastaInformada());
    }
}

void TFrmGeraArquivos::GETPASTA()
{
    const QString ent = cbent->currentText().left(3);
    // The folder is the server root, then the entity number and a backslash, then four characters
    // Ret builds from DM_TCE->MEXER, then a literal '0' and the first character of the month text,
    // then a closing backslash.
    DM->VarLocalArquivos = DM->VarLocalServidor + ent + QLatin1Char('\\') + Ret(QStringLiteral("N"), DM_TCE->MEXER, 4) +
                           QLatin1Char('0') + CbMes->currentText().left(1) + QLatin1Char('\\');
    // The server root and the entity folder are created even in manual mode; the month folder is
    // created only when the automatic box is ticked.
    if (!directoryExists(DM->VarLocalServidor))
        forceDirectories(DM->VarLocalServidor);
    if (!directoryExists(DM->VarLocalServidor + ent))
        forceDirectories(DM->VarLocalServidor + ent);
    // In manual mode the edit keeps the user's path, and only DM->VarLocalArquivos changes.
    if (CkPastas->isChecked()) {
        EdPasta->setText(displayPath(DM->VarLocalArquivos));
        if (!directoryExists(DM->VarLocalArquivos))
            forceDirectories(DM->VarLocalArquivos);
    }
}

QString TFrmGeraArquivos::pastaInformada() const
{
    return pathFromDisplay(EdPasta->text());
}

void TFrmGeraArquivos::RzBitBtn1Click()
{
    const QString pasta = ui::selectFolder(QStringLiteral("Pasta onde os arquivos serão salvos"), pastaInformada());
    // A cancelled folder dialog returns empty and leaves the edit as it was; a chosen folder gets
    // a closing separator and is shown with the system's separators.
    if (!pasta.isEmpty())
        EdPasta->setText(displayPath(comSeparador(pasta)));
}

void TFrmGeraArquivos::btnLicitacaoClick()
{
    // The same form as the main window's tender send-month button.
    if (const FormEntry *e = findForm(QStringLiteral("SbEnvioLic")); e && e->showModal) {
        e->showModal(this);
        return;
    }
    // Reached when the form is not registered or its entry has no modal opener.
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Esta função ainda não está disponível nesta versão do Orvandel."),
                   ui::Icon::Information);
}

void TFrmGeraArquivos::mostraAba(QWidget *pagina, bool visivel)
{
    // The tab alone: the page keeps showing when it is the current one.
    QTabBar *abas = PageGeral->tabBar();
    abas->setTabVisible(PageGeral->indexOf(pagina), visivel);
    // With every tab hidden the pages show without a tab row.
    bool alguma = false;
    for (int i = 0; i < abas->count(); ++i)
        alguma = alguma || abas->isTabVisible(i);
    abas->setVisible(alguma);
}

void TFrmGeraArquivos::mostraAbas(bool visiveis)
{
    for (QWidget *pagina : {TsGerar, TabSelecionar, TsMemo})
        mostraAba(pagina, visiveis);
    // The run page is made current after every change, so a hidden selection or SQL page is never
    // left on screen.
    PageGeral->setCurrentWidget(TsGerar);
}

void TFrmGeraArquivos::marcaRadio(QRadioButton *r, bool marcado)
{
    if (marcado) {
        r->setChecked(true);  // the others of the group are unselected
        return;
    }
    // An exclusive radio button cannot be unselected by itself.
    r->setAutoExclusive(false);
    r->setChecked(false);
    // Exclusivity is restored at once, so later clicks still keep one option per group; with all
    // three cleared, Parametros falls back to Mensal.
    r->setAutoExclusive(true);
}

void TFrmGeraArquivos::emExecucao(bool sim)
{
    // executando_ is what both buttons test: Generate refuses a second run, and Cancel asks for a
    // stop instead of closing.
    executando_ = sim;
    BtnOk->setEnabled(!sim);
    PnSelecao->setEnabled(!sim);
    TabSelecionar->setEnabled(!sim);
    // Sorting by clicking a column title is blocked only while a run lasts.
    GridArquivos->SortOnTitleClick = !sim;
    // The main window's GbPrinc is disabled too, when that window and its bar both exist.
    if (FrmPrincipalOrvandel && FrmPrincipalOrvandel->GbPrinc)
        FrmPrincipalOrvandel->GbPrinc->setEnabled(!sim);
}

ParametrosExecucao TFrmGeraArquivos::Parametros() const
{
    ParametrosExecucao p;
    p.entidade = entidade();
    // CbMes index 0 becomes month 1, so index 11 gives 12.
    p.mes = CbMes->currentIndex() + 1;
    p.remessa = CkAbertura->isChecked()       ? Remessa::Abertura
                : CkEncerramento->isChecked() ? Remessa::Encerramento
                                              : Remessa::Mensal;
    // Any package other than index 0 counts as a re-send.
    p.reenvio = CbTipo->currentIndex() != 0;
    p.pasta = pastaInformada();
    p.selecao = SelecaoCaixas();
    return p;
}

void TFrmGeraArquivos::BtnOkClick()
{
    // A click during a run is ignored.
    if (executando_)
        return;
    // Without a folder the files would land wherever the program was
    // started from.
    if (EdPasta->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Informe a pasta onde os arquivos serão salvos."),
                       ui::Icon::Warning);
        return;
    }
    TDmGerar &g = *_DMGerar;
    // Opens the progress window (CRIAR) before the start call; every path out of this method
    // closes it with DESTRUIR.
    _Aguarde(QStringLiteral("CRIAR"), QString(), QStringLiteral("Aguarde a conclusão da geração dos arquivos!"), 0);
    // The start may wait for another station's run of the entity, with the
    // window answering: meanwhile nothing starts a second run, and Cancel
    // ends the wait.
    emExecucao(true);
    InicioExecucao inicio;
    try {
        // IniciaExecucao returns Pronta when the run may go ahead; any other result is a refusal
        // or a cancelled wait.
        inicio = g.IniciaExecucao(Parametros());
    } catch (...) {
        emExecucao(false);
        _Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
        // The exception is rethrown only after the controls are enabled again and the progress
        // window is closed, so the dialog can be used when a caller further up reports it.
        throw;
    }
    if (inicio != InicioExecucao::Pronta) {
        emExecucao(false);
        _Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
        switch (inicio) {
        case InicioExecucao::SemCodigoTCE:
            ui::MessageDlg(textoInicioExecucao(inicio), ui::mtCustom, {ui::mbOK}, ui::mbOK);
            break;
        case InicioExecucao::CodigoTCENaoNumerico:
            ui::messageBox(QStringLiteral("Atenção"),
                           textoInicioExecucao(inicio, cbent->currentText().mid(6), g.IDPESSOA), ui::Icon::Warning);
            break;
        case InicioExecucao::SemLicitacaoReenvio:
            ui::messageBox(QStringLiteral("Aviso"), textoInicioExecucao(inicio), ui::Icon::Error);
            break;
        case InicioExecucao::OutraEstacao:
        case InicioExecucao::OutraEstacaoComuns:
            ui::messageBox(QStringLiteral("Atenção"), textoInicioExecucao(inicio), ui::Icon::Warning);
            break;
        case InicioExecucao::FaltaObjeto:
            // This case takes its text from the module's TextoDoInicio rather than from
            // textoInicioExecucao.
            ui::messageBox(QStringLiteral("Atenção"), g.TextoDoInicio(inicio), ui::Icon::Error);
            break;
        default:  // cancelled while waiting: the stop was acknowledged when asked for
            break;
        }
        return;
    }

    // Runs on success and on error alike: enables the controls again, moves the file list to its
    // first row if it is open, and closes the progress window.
    auto termina = [this, &g] {
        emExecucao(false);
        if (g.CdsArquivos.Active())
            g.CdsArquivos.First();
        _Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
    };
    try {
        g.Executa();
        // FinalizaExecucao must follow Executa; an empty archive name leaves the title as it is.
        const FimExecucao fim = g.FinalizaExecucao();
        if (!fim.arquivoZip.isEmpty()) {
            // The last separator of either kind. For 'C:\OUT\001\a.zip' it is at 10, so the title
            // becomes 'C:\OUT\001\' as displayed; a name with no separator clears the title.
            const int barra = int(std::max(fim.arquivoZip.lastIndexOf(QLatin1Char('\\')),
                                           fim.arquivoZip.lastIndexOf(QLatin1Char('/'))));
            setWindowTitle(barra < 0 ? QString() : displayPath(fim.arquivoZip.left(barra + 1)));
        }
    } catch (const std::exception &e) {
        // The error reaches the global handler; the run's rows stay unsent.
        const bool naoMarcados = g.DescartaExecucao();
        termina();
        AppException(e);
        if (naoMarcados)
            ui::messageBox(QStringLiteral("Atenção"), kRegistrosNaoMarcados, ui::Icon::Information);
        return;
    }
    termina();
}

void TFrmGeraArquivos::BtnCancelClick()
{
    // Outside a run, Cancel closes the dialog as rejected.
    if (!executando_) {
        done(QDialog::Rejected);
        return;
    }
    TDmGerar &g = *_DMGerar;
    if (g.PararProgresso)
        return;  // already stopping
    // Only the request: the writer owns its file and closes it (status -1)
    // at its next stop test, so no line of the current row is written to a
    // closed file. The run stays marked as running (the Generate button and
    // the selection off) until the writer has really left.
    g.PararProgresso = true;
    ui::MessageDlg(QStringLiteral("Progresso Cancelado"), ui::mtCustom, {ui::mbOK}, ui::mbOK);
}

/*
 * Main window of the program. The constructor builds a header, a button bar filled from the static
 * kGroups table, a centre row and a status bar. The centre row has two side padding panels and a
 * centre panel that shares its slot with a hidden MDI area. Start-up work (opening client data,
 * preparing the database, checking funding sources, reading the working year) is deferred to the
 * first show. Buttons look up their form in the form registry: four open as the single MDI child,
 * replacing the current one, and all others open modally. FormPaint gives the centre panel back
 * whenever no MDI child is left.
 */
#include "core/UPrincipalOrvandel.h"

#include "components/EvFocusColor.h"
#include "components/EvXPStyle.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FormRegistry.h"
#include "core/LogErros.h"
#include "core/ObjetosProprios.h"
#include "core/TrataErros.h"
#include "platform/io/Paths.h"
#include "core/Funcoes.h"
#include "core/uAppException.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/GroupBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

TFrmPrincipalOrvandel *FrmPrincipalOrvandel = nullptr;

namespace {
// The name is the button's object name: the lookups by findChild, kMdiButtons and the form
// registry all depend on it. The visible flag goes to AddItem as it is.
struct ButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    bool visible;
};

struct GroupDef {
    const char *caption;
    std::initializer_list<ButtonDef> buttons;
};

// Groups and buttons appear in this order. The first group's caption must match the text that
// buildGroups and FormShow pass to OpenGroup.
const GroupDef kGroups[] = {
    {"Gerador - VESPRA",
     {{"SbAtualizaViewliq", "Atu. Sequências",
       "Gerar um número sequencial em ordem cronológica e sem quebra de sequência para atender o layout do VESPRA.", true},
      {"SbEmp", "Gerador Diário   ", "Gerar os arquivos de remessa \"Movimento Diário\"", true},
      {"SbIncons", "Inconsistências  ",
       "Executa verificação de dados e aponta possíveis problemas que impedem a validação de arquivos.", false},
      {"SmGeraTXT", "Gerador  Mensal ",
       "Gerar os arquivos de remessa \"Abertura de Exercício\" e \"Movimento Mensal\"", true},
      {"SmLogErros", " Log de Erros      ", "Relatório de erros.", true}}},
    {"Configurações",
     {{"SmEntidades", "Entidades          ", "", true},
      {"sbNotas", "Bloco de Notas  ",
       "Selecione um aplicativo para abrir os arquivos TXT através do formulário Gerador Mensal", true},
      {"BtnEnvioTCE", "Dados Enviados", "Controle dos registros que já foram enviados ao TCE.", true},
      {"SbTrava", "Trava Atu. Seq.  ", "Trava a atualização de sequências até o mês selecionado.", true},
      {"SbSeq", "Gerenciar Sequ. ",
       "Gerencie o último número sequencial de um determinado arquivo armazenado no VESPRA.\rCaso o último número de "
       "sequência da base seja diferente do VESPRA, informe o número do site para o mês correspondente.",
       true}}},
    {"Módulo Cadastros",
     {{"SbLeiAto", "Leis e Atos             ",
       "Cadastro Único de Leis e Atos do sistema.\rImporta todas as leis e atos do sistema gerando um código "
       "sequencial para cada registro com a finalidade de atender o arquivo LeiAto.txt.",
       true},
      {"SbLeiDiaria", "Lei Diária                ", "Cadastro de Lei de Diária.", true},
      {"SbLeiDiversa", "Leis Diversas        ", "Leis que não possuem um cadastro específico.", true},
      {"SbOrgaoOficial", "Órgão Oficial         ", "Órgãos Oficiais de publicação da Entidade.", true},
      {"SbPessoaAM", "Pessoas                 ",
       "Cadastro Único de Pessoas do sistema. \rImporta informações de pessoas do sistema com a finalidade de atender "
       "o arquivo PessoaAM.txt.",
       true},
      {"SbResp", "Resp. Módulos    ", "Cadastro de Responsáveis pelos Módulos.", true}}},
    {"Módulo Planejamento",
     {{"SbRelacFonte", "Fontes                      ",
       "Relacionar os código de aplicação do DRAV com Fonte de Recurso Padrão do TCE.\rÉ necessário para atender o "
       "arquivo FonteReceita.txt.",
       true},
      {"SbUnidMedida", "Unidade Medida  ",
       "Relacionamento de Unidade de Medida do DRAV com Unidade de Medida do TCE.", true},
      {"SbAcao", "Alter. de Ações    ", "Preencher os dados das ações conforme VESPRA 2012 caso necessário.", true},
      {"SbIndExercicioAnterior", "Ind. Exerc. Ant.  ",
       "Informar os indicadores do PPA anteriores a 2013 caso o VESPRA solicite.", false},
      {"SbAcaoApura", "Meta Física Realiz.",
       "Preencher os valores de apurações das Metas Físicas Realizadas de Dezembro das ações. (AvaliacaoAcaoAno.TXT)",
       true}}},
    {"Módulo Patrimônio",
     {{"SbTipoBem", "Tipo de Bens         ", "Relacionamento de Tipo de Bem do DRAV com Detalhamento de Bem do TCE",
       true},
      {"SbAlteraPat", "Alter. Patrimônio ",
       "Permite alterar o Tipo de Bem vinculado ao Bem Patrimonial.\rÉ necessário vincular um Tipo ao Bem "
       "considerando o relacionamento de Detalhamento de Bem do TCE associada a Conta Contábil do Bem.\rObservar com "
       "atenção o intervalo de código de Detalhamento do TCE relacionado ao Tipo de Bem DRAV para a Conta Contábil do "
       "Bem.",
       true}}},
    {"Módulo Licitações",
     {{"sbAjustes", "Parecer Licitação",
       "Alterar o Númedo de Documento e Tipo de Documento do Responsável pelo Parecer da Licitação.", true},
      {"SbLicitacaoSitua", "Situa. Licitação    ",
       "Marque as Licitações que deseja enviar na remessa \"Abertura de Exercício\" conforme solicitado pelo VESPRA.",
       false},
      {"SbEnvioLic", "Enviar Licitação  ",
       "Informe o mês que deseja enviar determinada Licitação. \rLicitações com campo de \"Mês Envio\" em branco são "
       "enviadas conforme Data do Edital.",
       true},
      {"SbLicitacaoFicha", "Ficha Licitação     ",
       "Informe a Ficha de Despesa para os Itens de Licitações caso necessário.", true}}},
    {"Módulo Contábil",
     {{"SbTransf", " &Transferência       ",
       "Manutenção de Transferências Bancárias entre contas.\rPreencher Nº de Documento e Tipo de Documento Financeiro "
       "por Grid.",
       true},
      {"SbOP", "&Ord. Pgto.              ",
       "Manutenção de Cheque de OP.\rPreencher Nº de Documento e Tipo de Documento Financeiro por Grid.", true},
      {"SbRec", "&Receitas                ",
       "Manutenção de Receitas.\rPreencher Nº de Documento e Tipo de Documento Financeiro por Grid.", true},
      {"btnliquidacao", " Liquid. de RAP     ",
       "Informe o número de sequência de RAP processados conforme a importação do Tribunal em 2013.", true}}},
};

// Buttons whose forms open as MDI children instead of modally.
const char *const kMdiButtons[] = {"SmEntidades", "BtnEnvioTCE", "SbOrgaoOficial", "SbPessoaAM"};

// The object name lets findChild and style sheets such as #PnTopo address the panel.
QWidget *panel(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A pane as wide as the longest text it shows (`amostra`), in the font it
// is drawn with; the stretching pane takes the rest of the bar.
QLabel *pane(QStatusBar *bar, const char *name, const QString &amostra, bool stretch = false)
{
    auto *l = new QLabel(bar);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    if (stretch) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Never wider than the room left, whatever name it is given.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->addWidget(l, 1);
    } else {
        // The fixed width is the sample's advance plus 16 pixels of margin. The sample
        // "EXERC:0000" thus leaves room for any four-digit year.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(amostra) + 16);
        bar->addWidget(l);
    }
    return l;
}
}  // namespace

TFrmPrincipalOrvandel::TFrmPrincipalOrvandel(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipalOrvandel"));
    setStyleSheet(QStringLiteral("TFrmPrincipalOrvandel { background: rgb(236, 233, 216); }"));

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Header: logo on the left, the exit button on the right.
    auto *header = panel(central, "PnTopo");
    // The header's height is fixed, so only the body row changes size with the window.
    header->setFixedHeight(71);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("#PnTopo { background: rgb(0, 128, 128); }"));
    auto *headerLayout = new QHBoxLayout(header);
    auto *logo = new QLabel(QStringLiteral("Orvandel"), header);
    logo->setStyleSheet(QStringLiteral("color: white; font-size: 24px; font-weight: bold;"));
    headerLayout->addWidget(logo);
    headerLayout->addStretch(1);
    SbSair = new QToolButton(header);
    SbSair->setObjectName(QStringLiteral("SbSair"));
    SbSair->setProperty("Tag", 99);
    SbSair->setAutoRaise(true);
    SbSair->setText(QStringLiteral("Sair"));
    SbSair->setStyleSheet(QStringLiteral("color: white;"));
    connect(SbSair, &QToolButton::clicked, this, &TFrmPrincipalOrvandel::SbSairClick);
    headerLayout->addWidget(SbSair);
    outer->addWidget(header);

    auto *body = new QWidget(central);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PC = new QStackedWidget(body);
    PC->setObjectName(QStringLiteral("PC"));
    // The button bar keeps a fixed width, and the side panels and centre share the rest.
    PC->setFixedWidth(165);
    TS_AM = panel(PC, "TS_AM");
    TS_PCA = panel(PC, "TS_PCA");
    auto *amLayout = new QVBoxLayout(TS_AM);
    amLayout->setContentsMargins(0, 0, 0, 0);
    GbPrinc = new TGroupBar(TS_AM);
    GbPrinc->setObjectName(QStringLiteral("GbPrinc"));
    GbPrinc->setProperty("Tag", 99);
    amLayout->addWidget(GbPrinc);
    PC->addWidget(TS_AM);
    PC->addWidget(TS_PCA);  // never shown
    PC->setCurrentWidget(TS_AM);
    row->addWidget(PC);
    PLeft = panel(body, "PLeft");
    PRight = panel(body, "PRight");
    PCenter = panel(body, "PCenter");
    MdiArea = new QMdiArea(body);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // PCenter and the MDI area share the stretching slot, and only one of them is visible at a
    // time.
    MdiArea->setVisible(false);
    row->addWidget(PLeft);
    row->addWidget(PCenter, 1);
    row->addWidget(MdiArea, 1);
    row->addWidget(PRight);
    outer->addWidget(body, 1);
    setCentralWidget(central);

    auto *bar = statusBar();
    bar->setObjectName(QStringLiteral("StsMain"));
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    bar->setStyleSheet(QStringLiteral("QStatusBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 rgb(0, 128, 128), stop:1 black); } QLabel { color: white; }"));
    // The trailing spaces separate one pass of the text from the next as it rotates.
    marqueeText_ = QStringLiteral("Orvandel - remessas ao VESPRA   ");
    PnMarquee = pane(bar, "PnMarquee", marqueeText_);
    Exerc = pane(bar, "Exerc", QStringLiteral("EXERC:0000"));
    PnRelogio = pane(bar, "PnRelogio", QStringLiteral("00/00/0000 00:00:00"));
    // The sample already holds the build text, so the pane fits the text FormShow writes later.
    vrs = pane(bar, "vrs", QStringLiteral("VRS: ") + GetBuildInfo());
    const QString layout = QStringLiteral("   Layout Versão 2020");
    PnLayout = pane(bar, "PnLayout", layout);
    PnLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PnLayout->setText(layout);
    // This pane is left empty until FormShow writes the client name into it.
    CLI = pane(bar, "CLI", QString(), true);

    clock_ = new QTimer(this);
    // A 100 ms tick shows each new second at most a tenth of a second late.
    clock_->setInterval(100);
    connect(clock_, &QTimer::timeout, this, [this] {
        PnRelogio->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    });
    clock_->start();
    marquee_ = new QTimer(this);
    // The marquee moves one character every 50 ms, which is 20 characters a second.
    marquee_->setInterval(50);
    connect(marquee_, &QTimer::timeout, this, &TFrmPrincipalOrvandel::setMarquee);
    marquee_->start();

    PopLog = new QMenu(this);
    PopLog->setObjectName(QStringLiteral("PopLog"));
    PopLog->setProperty("Tag", 99);
    PopLog->setStyleSheet(QStringLiteral("QMenu::item:selected { background: rgb(0, 159, 159); color: white; }"));
    PreenchePopLog(PopLog);

    // Tag 99 keeps the group bar, the exit button and the log menu plain.
    EvXPStyle1 = new TEvXPStyle(this);
    EvXPStyle1->setObjectName(QStringLiteral("EvXPStyle1"));
    EvXPStyle1->SkipTag = 99;
    EvFocusColor1 = new TEvFocusColor(this);
    EvFocusColor1->setObjectName(QStringLiteral("EvFocusColor1"));
    EvFocusColor1->setColor(QColor(192, 220, 192));  // clMoneyGreen
    // Tahoma at the size of the forms' own text: a smaller highlight font
    // would shrink the text of the field being typed into.
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    EvFocusColor1->setFont(tahoma);

    // The buttons exist before FormCreate and the maximizing, so the first resize already lays out
    // a full bar.
    buildGroups();
    FormCreate();
    // Maximizing triggers resizeEvent, which sizes the side panels for the screen.
    ui::maximize(this);
}

TFrmPrincipalOrvandel::~TFrmPrincipalOrvandel()
{
    // The child goes while this window is still whole: its farewell must not
    // reach a window that is half destroyed.
    fecharFilho();
}

void TFrmPrincipalOrvandel::setMarquee()
{
    // The position wraps at the text length. For "ABC", position 1 gives "BCA" and position 3
    // wraps back to "ABC".
    marqueePos_ = (marqueePos_ + 1) % int(marqueeText_.size());
    PnMarquee->setText(marqueeText_.mid(marqueePos_) + marqueeText_.left(marqueePos_));
}

void TFrmPrincipalOrvandel::buildGroups()
{
    for (const GroupDef &g : kGroups) {
        TGroupBarGroup *group = GbPrinc->AddGroup(QString::fromUtf8(g.caption));
        for (const ButtonDef &b : g.buttons) {
            QToolButton *button = group->AddItem(QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                                 QString::fromUtf8(b.hint), b.visible);
            // Capturing the button lets one handler serve every button by its object name.
            connect(button, &QToolButton::clicked, this, [this, button] { buttonClicked(button); });
        }
    }
    // The captions of two lines that start-up gives two buttons are theirs
    // from the first paint: taken later, they would push the buttons below
    // them down a line while the user may already be clicking.
    legendasDoInicio();
    // Only the first group starts open.
    GbPrinc->OpenGroup(QStringLiteral("Gerador - VESPRA"));
}

void TFrmPrincipalOrvandel::legendasDoInicio()
{
    // Both names must stay in kGroups, because the findChild result is used without a check.
    findChild<QToolButton *>(QStringLiteral("SbRelacFonte"))
        ->setText(captionText(QStringLiteral("Relacionar             \r  Fontes               ")));
    findChild<QToolButton *>(QStringLiteral("SbAtualizaViewliq"))
        ->setText(captionText(QStringLiteral("  Atualizar Seq.  \r  Arquivos     ")));
}

// The title stays empty unless the installed executable is in the program folder, as it is for a
// build run from elsewhere.
void TFrmPrincipalOrvandel::FormCreate()
{
    // The caption names the build only for the installed program.
#ifdef Q_OS_WIN
    const QString instalado = QStringLiteral("Orvandel.exe");
#else
    const QString instalado = QStringLiteral("orvandel");
#endif
    const QFileInfo exe(nativePath(programFolder() + instalado));
    if (!exe.isFile()) {
        setWindowTitle(QString());
        return;
    }
    // The date in the title is the executable file's modification time.
    setWindowTitle(QStringLiteral("DRAV 8.0 - MÓDULO Orvandel - Atualizado dia ") +
                   exe.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   ") +
                   QStringLiteral("Versão : ") + GetBuildInfo());
}

void TFrmPrincipalOrvandel::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // shown_ runs the start-up only once. The zero-delay call lets the window finish showing and
    // painting before the database connects or any message box appears.
    if (!shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFrmPrincipalOrvandel::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TFrmPrincipalOrvandel::FormResize()
{
    // Centres the work area on wide screens: each side panel takes half of
    // what exceeds 1024 pixels.
    const int side = std::max(0, int(std::lround((width() - 1024) / 2.0)));
    PLeft->setFixedWidth(side);
    PRight->setFixedWidth(side);
}

QWidget *TFrmPrincipalOrvandel::ActiveMDIChild() const
{
    // Only one child is ever open, so the first frame in the list is that child.
    QMdiSubWindow *sub = MdiArea->subWindowList().value(0);
    return sub ? sub->widget() : nullptr;
}

void TFrmPrincipalOrvandel::fecharFilho()
{
    for (QMdiSubWindow *sub : MdiArea->subWindowList()) {
        // Disconnecting drops the destroyed handler, so no FormPaint is scheduled from here;
        // callers repaint by themselves.
        sub->disconnect(this);
        // Closing lets the form react, and the explicit delete removes the frame at once instead
        // of at the next event-loop turn. The list is therefore empty when the caller continues.
        sub->close();
        delete sub;
    }
}

void TFrmPrincipalOrvandel::FormPaint()
{
    // While any frame remains, the MDI area keeps the centre slot.
    if (!MdiArea->subWindowList().isEmpty())
        return;
    MdiArea->setVisible(false);
    PCenter->setVisible(true);
}

void TFrmPrincipalOrvandel::AbrirFilho(const QString &buttonName)
{
    const FormEntry *entry = findForm(buttonName);
    // Without a registered child factory, the click does nothing here.
    if (!entry || !entry->createChild)
        return;
    // Order: the centre panel hides, the previous child goes, and painting stops until the new one
    // is in place.
    PCenter->setVisible(false);
    fecharFilho();
    setUpdatesEnabled(false);
    // A form that fails while being made (its data does not open) or makes
    // nothing must not leave the window blank and no longer painting.
    const auto repinta = qScopeGuard([this] {
        FormPaint();
        setUpdatesEnabled(true);
    });
    QWidget *form = entry->createChild(this);
    if (!form)
        return;
    QMdiSubWindow *sub = MdiArea->addSubWindow(form);
    // Closing the frame deletes it together with the form inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The form's own "Fechar" closes the form alone; the window watches it
    // so that its frame goes too, whatever the form.
    form->installEventFilter(this);
    // A child that closes itself gives the centre back.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TFrmPrincipalOrvandel::FormPaint); });
    MdiArea->setVisible(true);
    // Maximized inside the area, the child fills the whole centre slot.
    sub->showMaximized();
}

bool TFrmPrincipalOrvandel::eventFilter(QObject *watched, QEvent *e)
{
    // A child form hidden by itself (closed), not with its frame or the
    // window: the frame would stay, empty, over the centre panel. Closing
    // the frame closes the form again, which a form being closed ignores.
    if (e->type() == QEvent::Hide)
        if (auto *form = qobject_cast<QWidget *>(watched); form && form->isHidden())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()); sub && sub->isVisible())
                sub->close();
    return QMainWindow::eventFilter(watched, e);
}

void TFrmPrincipalOrvandel::closeEvent(QCloseEvent *e)
{
    QMainWindow::closeEvent(e);
    // Closing the main window ends the program through Application_Terminate.
    Application_Terminate();
}

// ---------------------------------------------------------------- start-up

bool TFrmPrincipalOrvandel::FormShow()
{
    // Any std::exception in the start-up disables the export functions, is reported, and makes
    // FormShow return false.
    try {
        QrA = std::make_unique<db::Statement>(DM->Conexao, QStringLiteral(" SELECT MEXER, CGC FROM CADCLI "));
        DM->CdsCliente.Close();
        DM->CdsCliente.Open();  // the first open connects the database
        // The tooltip repeats the client text in full, because the stretching pane can be narrower
        // than the text.
        CLI->setText(DM->CdsCliente.FieldByName(QStringLiteral("CLNT1"))->AsString());
        CLI->setToolTip(CLI->text());
        Exerc->setText(QStringLiteral("EXERC:") + DM->CdsCliente.FieldByName(QStringLiteral("MEXER"))->AsString());
        vrs->setText(QStringLiteral("VRS: ") + GetBuildInfo());
        // What the program keeps in the database for itself, made where this
        // database lacks it (a municipality's, first opened here).
        preparaObjetosProprios(DM->Conexao);

        GbPrinc->OpenGroup(QStringLiteral("Gerador - VESPRA"));
        legendasDoInicio();

        DM->CdsAux3.Close();
        DM->CdsAux3.setCommandText(QStringLiteral(
            "SELECT A.VINCODIGO AS QTDE FROM VINCODIGO A WHERE COALESCE(NULLIF(A.VINCODIGO_TCE2,''),'') <> '' "));
        DM->CdsAux3.Open();
        if (DM->CdsAux3.IsEmpty())
            ui::messageBox(QStringLiteral("Código de Aplicação X Fonte TCE"),
                           QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE"),
                           ui::Icon::Warning);

        // The client data is reopened in case the code above left it closed.
        if (!DM->CdsCliente.Active())
            DM->CdsCliente.Open();
        Verifica_Fonte_VESPRA();

        // Creating the ledger manager refreshes the sequence ledger; a
        // refresh that fails is reported and the start-up goes on.
        if (aoIniciarLedger) {
            try {
                aoIniciarLedger(this);
            } catch (const std::exception &e) {
                AppException(e);
            }
        }

        QrA->Open();
        // When CADCLI returns no row, MEXER stays empty and the export functions stay disabled.
        DM_TCE->MEXER = QrA->Fetch() ? QrA->value(QrA->columnIndex(QStringLiteral("Mexer"))).toString() : QString();
        QrA->Close();
        habilitaFuncoes(!DM_TCE->MEXER.isEmpty());
        return true;
    } catch (const std::exception &e) {
        // Nothing may export, check or number records without a working year.
        habilitaFuncoes(false);
        AppException(e);
        return false;
    }
}

void TFrmPrincipalOrvandel::Verifica_Fonte_VESPRA()
{
    if (!DM->QRCliente.Active())
        DM->QRCliente.Open();
    const int ano = DM->QRCliente.FieldByName(QStringLiteral("Mexer"))->AsInteger();
    // The base codes are 003 and 1020. Year 2021 adds 1036 and 1041. From 2022 on, 1051, 1052,
    // 1057 and 1059 are checked as well, so 2020 checks two codes and 2022 checks eight.
    QStringList codigos = {QStringLiteral("003"), QStringLiteral("1020")};
    if (ano >= 2021)
        codigos << QStringLiteral("1036") << QStringLiteral("1041");
    const QStringList de2022 = {QStringLiteral("1051"), QStringLiteral("1052"), QStringLiteral("1057"),
                                QStringLiteral("1059")};
    auto falta = [](const QString &codigo) {
        DM->CdsAux.Close();
        DM->CdsAux.setCommandText(QStringLiteral("SELECT * FROM PR_FONTEPADRAO WHERE FONTE = ") + db::QuotedStr(codigo));
        DM->CdsAux.Open();
        return DM->CdsAux.IsEmpty();
    };
    bool faltando = false;
    // falta runs before the ||, so every base code is queried even after one is found missing.
    for (const QString &c : codigos)
        faltando = falta(c) || faltando;
    if (ano >= 2022)
        for (const QString &c : de2022) {
            // The 2022 codes are checked only until the first missing one, or not at all once a
            // base code is missing.
            if (faltando)
                break;
            faltando = falta(c);
        }
    if (!faltando)
        return;
    ui::messageBox(QStringLiteral("Aviso"),
                   QStringLiteral("Fontes do VESPRA desatualizadas!\rO sistema irá executar a atualização das Fontes "
                                  "do VESPRA."),
                   ui::Icon::Warning);
    // Without the update hook, the user only sees the warning.
    if (aoAtualizarFontes)
        aoAtualizarFontes();
}

void TFrmPrincipalOrvandel::habilitaFuncoes(bool enabled)
{
    // These six buttons export, check or number records. Their names must match kGroups, and a
    // name that is not found is skipped.
    for (const char *name : {"SbAtualizaViewliq", "SbEmp", "SbIncons", "SmGeraTXT", "SbSeq", "SbTrava"})
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(name)))
            b->setEnabled(enabled);
}

// ---------------------------------------------------------------- buttons

void TFrmPrincipalOrvandel::buttonClicked(QToolButton *button)
{
    const QString name = button->objectName();
    // These two buttons do not open a registry form directly: one pops up the log menu, and the
    // other first checks the working year.
    if (name == QLatin1String("SmLogErros")) {
        SmLogErrosClick(button);
        return;
    }
    if (name == QLatin1String("SbAcaoApura")) {
        SbAcaoApuraClick();
        return;
    }
    // Four registers open as MDI children, every other form modally.
    const bool filho = std::find_if(std::begin(kMdiButtons), std::end(kMdiButtons), [&](const char *b) {
                           return name == QLatin1String(b);
                       }) != std::end(kMdiButtons);
    const FormEntry *entry = findForm(name);
    // A button whose entry lacks the factory it needs (child or modal) only shows the
    // not-available message.
    if (!entry || !(filho ? bool(entry->createChild) : bool(entry->showModal))) {
        naoDisponivel();
        return;
    }
    if (filho)
        AbrirFilho(name);
    else
        entry->showModal(this);
}

void TFrmPrincipalOrvandel::naoDisponivel()
{
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Esta função ainda não está disponível nesta versão do Orvandel."),
                   ui::Icon::Information);
}

void TFrmPrincipalOrvandel::SmLogErrosClick(QToolButton *button)
{
    // The menu opens 100 pixels to the right of the button's left edge, just below it.
    PopLog->popup(button->mapToGlobal(QPoint(100, button->height())));
}

void TFrmPrincipalOrvandel::SbAcaoApuraClick()
{
    if (!DM->CdsCliente.Active())
        DM->CdsCliente.Open();
    // Year 2014 opens the form. From 2015 on, the form does not open and the message points to the
    // PPA module instead.
    if (DM->CdsCliente.FieldByName(QStringLiteral("MEXER"))->AsInteger() > 2014) {
        ui::messageBox(QString(),
                       QStringLiteral("A partir de 2015, a avalidação de metas e ações deve ser informado no módulo "
                                      "PPA.\r\rFormulário: Módulo PPA >> Menu LDO >> Evolução dos Indicadores e Ações "
                                      "(Acumulado). \r\rOBS: Configurar este formulário como Tipo de Execução da LDO "
                                      "= \"ANUAL\". "),
                       ui::Icon::Information);
        return;
    }
    if (const FormEntry *entry = findForm(QStringLiteral("SbAcaoApura")); entry && entry->showModal)
        entry->showModal(this);
    else
        naoDisponivel();
}

void TFrmPrincipalOrvandel::SbSairClick()
{
    // While a child is showing, Sair only closes it and gives the centre back; a second press asks
    // about exiting.
    if (QWidget *child = ActiveMDIChild(); child && child->isVisible()) {
        fecharFilho();
        FormPaint();
        return;
    }
    // No is the default button, so pressing Enter keeps the program running.
    if (ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Deseja sair do Sistema?"), ui::Icon::None,
                       {ui::mbYes, ui::mbNo}, ui::mbNo) == ui::mrYes)
        Application_Terminate();
}

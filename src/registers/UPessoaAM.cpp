/*
 * Builds the persons register and its search dialog, both over PR_PESSOAAM. In the register,
 * CdsPessoa feeds the edits, combos and grid. Each scroll and each UF choice runs PREENCHE_UF,
 * which reopens cdsIBGE with that state so the city lookup lists its municipalities. Insert and
 * Alter enable the controls and put CdsPessoa into append or edit; Confirm validates, saves and
 * then runs Cancel, which reopens the data and returns to the same person by type and number. The
 * search dialog reopens its own copy of the table on each show and filters it locally whenever the
 * text or the column changes.
 */
#include "registers/UPessoaAM.h"

#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "core/FuncoesEdicao.h"
#include "core/uAppException.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

// ------------------------------------------------------------ search dialog

TFrmLocPessoaAM::TFrmLocPessoaAM(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocPessoaAM"));
    setWindowTitle(QStringLiteral("  Localizar Pessoas"));
    // The dialog reads the whole table into its own dataset. The register's CdsPessoa is never
    // moved by the search; only the key chosen here is handed back.
    CdsLoc.Connection = &DM->Conexao;
    CdsLoc.setCommandText(QStringLiteral("SELECT * FROM PR_PESSOAAM"));
    auto *col = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Localizar Por"), this));
    CbLocalizar = new TComboBox(this);
    CbLocalizar->setObjectName(QStringLiteral("CbLocalizar"));
    // The blank fifth item builds no condition in Filtra (its default case), so choosing it shows
    // the whole table again.
    CbLocalizar->addItems({QStringLiteral("Documento Nº"), QStringLiteral("Nome"), QStringLiteral("Endereço"),
                           QStringLiteral("CEP"), QString()});
    linha->addWidget(CbLocalizar);
    EdLocalizar = new QLineEdit(this);
    EdLocalizar->setObjectName(QStringLiteral("EdLocalizar"));
    maiusculas(EdLocalizar);
    linha->addWidget(EdLocalizar, 1);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsLoc);
    Grid->setColumns({{QStringLiteral("TIPODOC"), QStringLiteral("Tipo Doc. TCE")},
                      {QStringLiteral("DOC"), QStringLiteral("Documento")},
                      {QStringLiteral("NOME"), QStringLiteral("NOME")},
                      {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO")},
                      {QStringLiteral("IBGE"), QStringLiteral("IBGE")},
                      {QStringLiteral("UF"), QStringLiteral("UF")},
                      {QStringLiteral("CEP"), QStringLiteral("CEP")},
                      {QStringLiteral("ENVIADO"), QStringLiteral("Gerado P/ TCE")},
                      {QStringLiteral("EXCLUIDO_VESPRA"), QStringLiteral("Excluído Do VESPRA")},
                      {QStringLiteral("DTENVIO"), QStringLiteral("Data Gerado P/ TCE")}});
    listraGrade(Grid, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    col->addWidget(Grid, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    TBitBtn *ok = botao(this, botoes, "BtnConfirmar", QStringLiteral("&Confirmar"));
    TBitBtn *cancela = botao(this, botoes, "BtnCancelar", QStringLiteral("Cancela&r"));
    ok->setDefault(true);  // Enter in the search confirms the person found
    col->addLayout(botoes);
    // Both Confirm and a double-click accept with CdsLoc on the row the user is on.
    // BtnLocalizarClick reads TIPODOC and DOC from that row after exec returns.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // Cancel drops the filter and closes CdsLoc before rejecting, so no row is left to be read
    // from the dialog.
    connect(cancela, &QPushButton::clicked, this, [this] {
        CdsLoc.setFiltered(false);
        CdsLoc.Close();
        reject();
    });
    connect(EdLocalizar, &QLineEdit::textChanged, this, &TFrmLocPessoaAM::Filtra);
    connect(CbLocalizar, &QComboBox::currentIndexChanged, this, &TFrmLocPessoaAM::Filtra);
    resize(800, 480);
}

void TFrmLocPessoaAM::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only show events the application causes (show, exec) reload the data; a spontaneous one from
    // the window system, such as a restore, keeps the current filter and row.
    if (!e->spontaneous())
        FormShow();
}

void TFrmLocPessoaAM::FormShow()
{
    // Close then Open rereads the table, so each time the dialog appears it holds the rows saved
    // since it was last shown.
    CdsLoc.Close();
    CdsLoc.Open();
}

void TFrmLocPessoaAM::Filtra()
{
    // The text is trimmed and upper-cased. For example, "  silva " under Nome becomes the filter
    // NOME LIKE '%SILVA%'.
    const QString texto = EdLocalizar->text().trimmed().toUpper();
    // The text enters the filter quoted: a name with an apostrophe searches.
    const QString &q = texto;
    QString filtro;
    switch (CbLocalizar->currentIndex()) {
    // Document and CEP match from their start; name and address match anywhere in the column.
    case 0: filtro = QStringLiteral("DOC LIKE ") + db::QuotedStr(q + QLatin1Char('%')); break;
    case 1: filtro = QStringLiteral("NOME LIKE ") + db::QuotedStr(QLatin1Char('%') + q + QLatin1Char('%')); break;
    case 2: filtro = QStringLiteral("ENDERECO LIKE ") + db::QuotedStr(QLatin1Char('%') + q + QLatin1Char('%')); break;
    case 3: filtro = QStringLiteral("CEP LIKE ") + db::QuotedStr(q + QLatin1Char('%')); break;
    default: break;
    }
    // Before the first show the dataset is closed: the filter string is built but nothing is
    // applied.
    if (!CdsLoc.Active())
        return;
    // Unfiltering first means an empty text, or the blank column, leaves the whole table visible
    // instead of the last filter.
    CdsLoc.setFiltered(false);
    if (texto.isEmpty() || filtro.isEmpty())
        return;
    CdsLoc.setFilter(filtro);
    CdsLoc.setFiltered(true);
}

// ---------------------------------------------------------------- register

TFrmPessoaAM::TFrmPessoaAM(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPessoaAM"));
    setWindowTitle(QStringLiteral("CADASTRO DAS PESSOAS NÃO JURISDICIONADAS DO TCE"));
    CdsPessoa.Connection = &DM->Conexao;
    CdsPessoa.setCommandText(QStringLiteral("SELECT * FROM PR_PESSOAAM"));
    // Type and number together identify a person. The duplicate check in VALIDAR_CAMPOS and each
    // Locate in this file use the same pair.
    CdsPessoa.KeyFields = QStringLiteral("TIPODOC;DOC");
    // Moving to another person reloads the city list for that person's state, so the IBGE lookup
    // can show the stored city's name.
    CdsPessoa.AfterScroll = [this](TClientDataSet &) { PREENCHE_UF(); };
    cdsIBGE.Connection = &DM->Conexao;
    // UPPER(:UF) lets a state stored in lower case still match the table's codes.
    cdsIBGE.setCommandText(QStringLiteral("SELECT TABMUNICIPIO.CODIGO, TABMUNICIPIO.NOMECIDADE FROM TABMUNICIPIO WHERE  "
                                          "TABMUNICIPIO.UF LIKE UPPER(:UF) ORDER BY TABMUNICIPIO.NOMECIDADE"));
    // An in-memory two-row list for LkFolha: it stores "S" or "N" in FOLHA_INCORP and displays
    // "Sim" or "Não".
    CdsSimNao.FieldDefs.Add(QStringLiteral("VALOR"), ftString, 1);
    CdsSimNao.FieldDefs.Add(QStringLiteral("TEXTO"), ftString, 3);
    CdsSimNao.CreateDataSet();
    CdsSimNao.AppendRecord({QStringLiteral("S"), QStringLiteral("Sim")});
    CdsSimNao.AppendRecord({QStringLiteral("N"), QStringLiteral("Não")});

    auto *col = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    col->addWidget(PageControl);
    auto *pagina = new QWidget(PageControl);
    PageControl->addTab(pagina, QStringLiteral("Cadastro de Pessoas"));
    auto *pcol = new QVBoxLayout(pagina);
    auto *barra = new QHBoxLayout;
    BtnInserir = botao(pagina, barra, "BtnInserir", QStringLiteral("&Inserir"));
    BtnAlterar = botao(pagina, barra, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExcluir = botao(pagina, barra, "BtnExcluir", QStringLiteral("&Excluir"));
    BtnLocalizar = botao(pagina, barra, "BtnLocalizar", QStringLiteral("&Localizar"));
    barra->addStretch(1);
    pcol->addLayout(barra);

    auto *form = new QFormLayout;
    auto campo = [&](const char *nome, const QString &rotulo) {
        auto *e = new TDBEdit(pagina);
        // The "DbEd" prefix plus the field name is what Edit() searches for, so only fields
        // created through campo can be found that way.
        e->setObjectName(QStringLiteral("DbEd") + QLatin1String(nome));
        e->setDataSource(&CdsPessoa);
        e->setDataField(QLatin1String(nome));
        form->addRow(rotulo, e);
        return e;
    };
    campo("TIPODOC", QStringLiteral("Tipo Doc."));
    TDBEdit *doc = campo("DOC", QStringLiteral("Documento"));
    // The validator accepts digits only, and it also accepts an empty text; an empty document is
    // refused later by VALIDAR_CAMPOS.
    doc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), doc));
    maiusculas(campo("NOME", QStringLiteral("Nome")));
    maiusculas(campo("ENDERECO", QStringLiteral("Endereço")));
    maiusculas(campo("CEP", QStringLiteral("CEP")));
    CbUF = new TDBComboBox(pagina);
    CbUF->setObjectName(QStringLiteral("CbUF"));
    // A fixed, non-editable list of the 27 state codes, so UF can only take one of these values.
    CbUF->setEditable(false);
    CbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    CbUF->setDataSource(&CdsPessoa);
    CbUF->setDataField(QStringLiteral("UF"));
    // activated fires only on a user's choice, not when a scroll changes the bound value. It
    // reloads the cities of the chosen state.
    connect(CbUF, &QComboBox::activated, this, &TFrmPessoaAM::PREENCHE_UF);
    form->addRow(QStringLiteral("UF"), CbUF);
    LkIBGE = new TDBLookupComboBox(pagina);
    LkIBGE->setObjectName(QStringLiteral("LkIBGE"));
    // The lookup stores CODIGO in IBGE and displays NOMECIDADE, taken from cdsIBGE, which holds
    // only the current state's cities.
    LkIBGE->KeyField = QStringLiteral("CODIGO");
    LkIBGE->ListField = QStringLiteral("NOMECIDADE");
    LkIBGE->setListSource(&cdsIBGE);
    LkIBGE->setDataSource(&CdsPessoa);
    LkIBGE->setDataField(QStringLiteral("IBGE"));
    form->addRow(QStringLiteral("Selecione o Código da Cidade de Acordo com a Tabela do IBGE "), LkIBGE);
    LkFolha = new TDBLookupComboBox(pagina);
    LkFolha->setObjectName(QStringLiteral("LkFolha"));
    LkFolha->KeyField = QStringLiteral("VALOR");
    LkFolha->ListField = QStringLiteral("TEXTO");
    LkFolha->setListSource(&CdsSimNao);
    LkFolha->setDataSource(&CdsPessoa);
    LkFolha->setDataField(QStringLiteral("FOLHA_INCORP"));
    form->addRow(QStringLiteral("Origem Folha"), LkFolha);
    // The flag edits are created through campo so they stay bound to the dataset, but travaFlags
    // keeps them disabled.
    EdEnviado = campo("ENVIADO", QStringLiteral("Enviado"));
    EdExcluido = campo("EXCLUIDO_VESPRA", QStringLiteral("Excluído do VESPRA"));
    EdDtEnvio = new TEvDBDateEdit(pagina);
    EdDtEnvio->setObjectName(QStringLiteral("EdDtEnvio"));
    EdDtEnvio->setShowButton(true);
    EdDtEnvio->setDataSource(&CdsPessoa);
    EdDtEnvio->setDataField(QStringLiteral("DTENVIO"));
    form->addRow(QStringLiteral("Data de Envio"), EdDtEnvio);
    pcol->addLayout(form);

    Grid = new TDBGrid(pagina);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsPessoa);
    Grid->setColumns({{QStringLiteral("TIPODOC"), QStringLiteral("Tipo Doc. TCE")},
                      {QStringLiteral("DOC"), QStringLiteral("Documento")},
                      {QStringLiteral("NOME"), QStringLiteral("Nome")},
                      {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                      {QStringLiteral("IBGE"), QStringLiteral("IBGE")},
                      {QStringLiteral("UF"), QStringLiteral("UF")},
                      {QStringLiteral("CEP"), QStringLiteral("CEP")}});
    listraGrade(Grid, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    // The double-click edits only while BtnAlterar is enabled, so it follows the same enabled rule
    // as the button.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BtnAlterar->isEnabled())
            BtnAlterarClick();
    });
    pcol->addWidget(Grid, 1);

    paginaImportacao();

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnOK = botao(this, baixo, "btnOK", QStringLiteral("&Confirmar"));
    BtnCancel = botao(this, baixo, "BtnCancel", QStringLiteral("Cancela&r"));
    BtnFechar = botao(this, baixo, "BtnFechar", QStringLiteral("Fechar"));
    col->addLayout(baixo);
    connect(BtnInserir, &QPushButton::clicked, this, &TFrmPessoaAM::BtnInserirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmPessoaAM::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPessoaAM::BtnExcluirClick);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFrmPessoaAM::BtnLocalizarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmPessoaAM::btnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmPessoaAM::BtnCancelClick);
    // Close discards a pending insert or edit and closes all three datasets before closing the
    // widget.
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        cancelaEdicao(CdsPessoa);
        CdsPessoa.Close();
        CdsCad.Close();
        cdsIBGE.Close();
        close();
    });
    navegacaoPorSetas(this);
}

TFrmPessoaAM::~TFrmPessoaAM()
{
    // AfterScroll is cleared first so that the Cancel below cannot run PREENCHE_UF on a form that
    // is being destroyed.
    CdsPessoa.AfterScroll = nullptr;
    if (CdsPessoa.State() == dsEdit || CdsPessoa.State() == dsInsert)
        CdsPessoa.Cancel();
    // A transaction left open on the shared connection is rolled back; DM is checked because it
    // may already be gone.
    if (DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

TDBEdit *TFrmPessoaAM::Edit(const QString &field) const
{
    // Returns null for a field that campo did not create, such as UF or IBGE.
    return findChild<TDBEdit *>(QStringLiteral("DbEd") + field);
}

void TFrmPessoaAM::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmPessoaAM::travaFlags()
{
    // The sent and deletion flags and the send date are the export's, and
    // the payroll origin only changes while a person is edited.
    for (QWidget *w : std::initializer_list<QWidget *>{EdEnviado, EdExcluido, EdDtEnvio, LkFolha})
        w->setEnabled(false);
}

void TFrmPessoaAM::FormShow()
{
    // Reopening rereads the table, then every control is locked for browsing. PREENCHE_UF then
    // loads the cities for the first row.
    CdsPessoa.Close();
    CdsPessoa.Open();
    desabilita(this);
    travaFlags();
    PREENCHE_UF();
}

// Uses the state of the current row. When the dataset is empty or the row's UF is blank, it falls
// back to the client's EST. For example, a row with "SP" lists the cities of SP, and an empty
// register lists the client's state.
void TFrmPessoaAM::PREENCHE_UF()
{
    QString uf;
    if (CdsPessoa.Active() && !CdsPessoa.IsEmpty())
        uf = CdsPessoa.FieldByName(QStringLiteral("UF"))->AsString().trimmed();
    if (uf.isEmpty()) {
        if (!DM->CdsCliente.Active())
            DM->CdsCliente.Open();
        uf = DM->CdsCliente.FieldByName(QStringLiteral("EST"))->AsString();
    }
    // The query is closed before the parameter changes so that Open reruns it with the new state.
    cdsIBGE.Close();
    cdsIBGE.Params.ParamByName(QStringLiteral("UF")).setAsString(uf);
    cdsIBGE.Open();
}

void TFrmPessoaAM::BtnInserirClick()
{
    // abilita enables everything and travaFlags locks the four export fields again. Re-enabling
    // LkFolha leaves only the payroll origin editable among them.
    abilita(this);
    travaFlags();
    LkFolha->setEnabled(true);
    // Append puts CdsPessoa in dsInsert, which is the state that makes VALIDAR_CAMPOS look for an
    // existing key.
    CdsPessoa.Append();
    Edit(QStringLiteral("TIPODOC"))->setFocus();
}

void TFrmPessoaAM::BtnAlterarClick()
{
    // With no row there is nothing to alter, so the controls stay locked.
    if (!CdsPessoa.Active() || CdsPessoa.IsEmpty())
        return;
    abilita(this);
    travaFlags();
    LkFolha->setEnabled(true);
    CdsPessoa.Edit();
    Edit(QStringLiteral("NOME"))->setFocus();
}

// Each blank required field shows its own message; the loop does not stop at the first one, so a
// blank form shows seven warnings before returning false.
bool TFrmPessoaAM::VALIDAR_CAMPOS()
{
    static const std::pair<const char *, const char *> obrigatorios[] = {
        {"TIPODOC", "Tipo de documento não pode ser vazio"}, {"DOC", "Documento não pode ser vazio"},
        {"ENDERECO", "Endereço não pode ser vazio"},         {"NOME", "Nome não pode ser vazio"},
        {"UF", "UF não pode ser vazio"},                     {"CEP", "CEP não pode ser vazio"},
        {"IBGE", "IBGE não pode ser vazio"},
    };
    bool ok = true;
    for (const auto &[campo, mensagem] : obrigatorios)
        if (CdsPessoa.FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty()) {
            ui::messageBox(QStringLiteral("Aviso"), QString::fromUtf8(mensagem), ui::Icon::Error);
            ok = false;
        }
    // Only a new row is checked against the table. An altered row's type and number are not
    // checked here.
    if (CdsPessoa.State() == dsInsert) {
        const QVariant existe = DM->Conexao.selectValue(
            QStringLiteral("SELECT A.DOC FROM PR_PESSOAAM A WHERE  A.TIPODOC = ? AND A.DOC = ? "),
            {CdsPessoa.FieldByName(QStringLiteral("TIPODOC"))->Value(),
             CdsPessoa.FieldByName(QStringLiteral("DOC"))->AsString()});
        // A valid value means a row with the same type and number was found.
        if (existe.isValid()) {
            ui::messageBox(QStringLiteral("Aviso"),
                           QStringLiteral("Tipo de documento e Nº de documento já existe na base de dados!"),
                           ui::Icon::Warning);
            ok = false;
        }
    }
    return ok;
}

void TFrmPessoaAM::btnOKClick()
{
    // If the save fails, the method returns before Cancel, so the form stays in editing with the
    // typed data kept.
    if (!VALIDAR_CAMPOS())
        return;
    if (!salvaContado(CdsPessoa))
        return;
    ui::messageBox(QString(), QStringLiteral("Salvo com sucesso!"), ui::Icon::Information);
    // Cancel is reused to reload the table, lock the controls and return to the saved person.
    BtnCancelClick();
}

void TFrmPessoaAM::BtnCancelClick()
{
    // The key is read before cancelling. A row being inserted has no stored key, so after an
    // insert is cancelled the reopened dataset stays on its first row.
    const QVariantList chave = CdsPessoa.Active() && !CdsPessoa.IsEmpty() && CdsPessoa.State() != dsInsert
                                   ? QVariantList{CdsPessoa.FieldByName(QStringLiteral("TIPODOC"))->Value(),
                                                  CdsPessoa.FieldByName(QStringLiteral("DOC"))->Value()}
                                   : QVariantList{};
    cancelaEdicao(CdsPessoa);
    CdsPessoa.Close();
    CdsPessoa.Open();
    // The import page's list is closed too, so it is reloaded when next used.
    CdsCad.Close();
    if (!chave.isEmpty())
        CdsPessoa.Locate(QStringLiteral("TIPODOC;DOC"), chave);
    desabilita(this);
    travaFlags();
}

void TFrmPessoaAM::BtnExcluirClick()
{
    if (!CdsPessoa.Active() || CdsPessoa.IsEmpty())
        return;
    // A row already sent (ENVIADO "S") or carrying a send date cannot be deleted.
    if (CdsPessoa.FieldByName(QStringLiteral("ENVIADO"))->AsString() == QLatin1String("S") ||
        !CdsPessoa.FieldByName(QStringLiteral("DTENVIO"))->IsNull()) {
        ui::messageBox(QStringLiteral("Atenção"),
                       QStringLiteral("Registro não pode ser excluído!\rRegistro já foi gravado em arquivo gerado para "
                                      "validação."),
                       ui::Icon::Warning);
        return;
    }
    // No is the default button, so pressing Enter does not delete.
    if (ui::messageBox(QStringLiteral("Estornar"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    std::vector<EReconcileError> recusas;
    // Each refusal from the server is collected and skipped, so the whole set of reasons can be
    // shown in a single message.
    CdsPessoa.OnReconcileError = [&recusas](TClientDataSet &, const EReconcileError &e, TUpdateKind,
                                            TReconcileAction &a) {
        recusas.push_back(e);
        a = raSkip;
    };
    // The guard removes the handler on every return path, so later saves on CdsPessoa do not write
    // into this local vector.
    const auto devolve = qScopeGuard([this] { CdsPessoa.OnReconcileError = nullptr; });
    CdsPessoa.Delete();
    // A non-zero result counts refused changes. CancelUpdates then restores the deleted row
    // locally.
    if (CdsPessoa.ApplyUpdates(-1) != 0) {
        // The person stays, in the grid as in the database.
        CdsPessoa.CancelUpdates();
        ui::messageBox(QStringLiteral("Erro"), comRecusas(QStringLiteral("Erro ao Excluir o Registro!"), recusas),
                       ui::Icon::Error);
        return;
    }
    ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Registro Excluído com Sucesso"), ui::Icon::Information);
}

void TFrmPessoaAM::BtnLocalizarClick()
{
    // With no rows the dialog is not opened at all.
    if (!CdsPessoa.Active() || CdsPessoa.IsEmpty()) {
        ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Não existe registro para localizar!"), ui::Icon::Warning);
        return;
    }
    std::optional<std::pair<int, QString>> escolha;
    // When Localiza is set, it answers in place of the dialog.
    if (Localiza) {
        escolha = Localiza();
    } else {
        TFrmLocPessoaAM loc(this);
        // A person is taken only when the dialog was accepted with a row; TIPODOC is read as a
        // number and DOC as text.
        if (loc.exec() == QDialog::Accepted && loc.CdsLoc.Active() && !loc.CdsLoc.IsEmpty())
            escolha = std::make_pair(loc.CdsLoc.FieldByName(QStringLiteral("TIPODOC"))->AsInteger(),
                                     loc.CdsLoc.FieldByName(QStringLiteral("DOC"))->AsString());
    }
    // When nothing was chosen the current row does not move.
    if (escolha)
        CdsPessoa.Locate(QStringLiteral("TIPODOC;DOC"), QVariantList{escolha->first, escolha->second});
}

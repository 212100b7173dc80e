/*
 * Two register editors live here: the publication organs one, a plain widget, and the module
 * responsibles one, a dialog. File-local helpers build the data-bound fields, look up a supplier's
 * name in DESFOR, run the supplier picker and delete a row inside a transaction. Each editor joins
 * its table with DESFOR to show the supplier's name, and that name is never written back. Inserir
 * or Alterar enables the controls and appends or edits a row. Confirmar writes the typed texts,
 * validates, posts, saves through salvaContado and reloads, and Cancelar discards the changes and
 * locks the controls again. Leaving certain edits triggers lookups through eventFilter. The
 * responsibles editor also keeps an in-memory list of modules and filters the responsibles by the
 * current module and two search boxes.
 */
#include "registers/UOrgaoOficial.h"

#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "core/FuncoesEdicao.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"
#include "registers/ULocalizaFornec.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Creates a data-bound edit named "DbEd" plus the field name, adds it as a labelled form row and
// returns it so the caller can adjust it further.
TDBEdit *edit(QWidget *pai, QFormLayout *form, TClientDataSet &ds, const char *campo, const QString &rotulo)
{
    auto *e = new TDBEdit(pai);
    e->setObjectName(QStringLiteral("DbEd") + QLatin1String(campo));
    e->setDataSource(&ds);
    e->setDataField(QLatin1String(campo));
    form->addRow(rotulo, e);
    return e;
}

// Same as edit but with the date editor, with its button shown.
TEvDBDateEdit *campoData(QWidget *pai, QFormLayout *form, TClientDataSet &ds, const char *campo, const QString &rotulo)
{
    auto *e = new TEvDBDateEdit(pai);
    e->setObjectName(QStringLiteral("DbEd") + QLatin1String(campo));
    e->setShowButton(true);
    e->setDataSource(&ds);
    e->setDataField(QLatin1String(campo));
    form->addRow(rotulo, e);
    return e;
}

// Makes a "..." button but adds it to no layout: the caller places it.
TSpeedButton *busca(QWidget *pai, const char *nome, const QString &dica)
{
    auto *b = new TSpeedButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

// True in edit or insert state, the only states in which the lookups and Confirmar may change the
// row.
bool editando(const TClientDataSet &ds)
{
    return ds.State() == dsEdit || ds.State() == dsInsert;
}

bool vazio(const TField *f)
{
    // A field holding only spaces counts as empty, so "  " is refused like null.
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool dataVazia(const TField *f)
{
    const QString t = f->AsString().trimmed();
    // Besides null and blank, the text "/  /" also counts as an empty date.
    return f->IsNull() || t.isEmpty() || t == QLatin1String("/  /");
}

// The data controls' typed texts written into their fields.
void gravaDigitado(QWidget *form)
{
    // Runs before the checks in Confirmar so that they see what was typed. Disabled edits, such as
    // the code and the name, are skipped and keep their field values.
    for (TDBEdit *e : form->findChildren<TDBEdit *>())
        if (e->isEnabled())
            e->UpdateRecord();
}

// Leaving a supplier code edit: the supplier's name into NOME, or `aviso`,
// the code emptied and the search opened.
void buscaNome(TClientDataSet &ds, TDBEdit *ed, const QString &aviso,
               const std::function<void()> &pesquisa)
{
    // Does nothing outside editing or when the edit is blank, so merely leaving an empty code
    // field neither warns nor opens the search.
    if (!editando(ds) || ed->text().trimmed().isEmpty())
        return;
    bool numero = false;
    // A code that is not a whole number, for example "12a", skips the query and is handled as not
    // found.
    const int codif = ed->text().trimmed().toInt(&numero);
    const db::ResultTable t =
        numero ? db::selectAll(DM->Conexao, QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ?"), {codif})
               : db::ResultTable{};
    if (!t.rows.empty()) {
        // Only NOME is filled, from the first column of the first row. The typed code stays as
        // entered.
        ds.FieldByName(QStringLiteral("NOME"))->setValue(t.rows.front().front());
        return;
    }
    ui::messageBox(QString(), aviso, ui::Icon::Warning);
    // Code and name are cleared before the search opens, so cancelling the search leaves the row
    // with no supplier at all.
    ds.FieldByName(QStringLiteral("CODIF"))->Clear();
    ds.FieldByName(QStringLiteral("NOME"))->Clear();
    pesquisa();
}

// The supplier search: on OK with a row, its code and name into the row
// being edited.
void escolheFornecedor(QWidget *dono, TClientDataSet &ds, QWidget *foco)
{
    // The picker is modal and lives only for this call.
    TFrmLocalizaFornec frm(dono);
    // Nothing is copied when the picker is cancelled, returns no rows, or the row is no longer
    // being edited.
    if (frm.exec() == QDialog::Accepted && frm.QueryFor.Active() && !frm.QueryFor.IsEmpty() && editando(ds)) {
        ds.FieldByName(QStringLiteral("CODIF"))->setValue(frm.QueryFor.FieldByName(QStringLiteral("CODIF"))->Value());
        ds.FieldByName(QStringLiteral("NOME"))->setValue(frm.QueryFor.FieldByName(QStringLiteral("NOME"))->Value());
    }
    // Focus goes back to the code edit whatever the outcome.
    foco->setFocus();
}

// "&Excluir" of both editors: the row deleted in a transaction, reported.
void exclui(TClientDataSet &ds)
{
    // An inactive or empty set does nothing. The question defaults to No, so only an explicit Yes
    // deletes.
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Exclusão"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    db::Connection &c = DM->Conexao;
    int falhas = 0;
    QString motivo;
    try {
        // The row is deleted in the set first, then applied with no errors allowed. A new
        // transaction starts only if none is already open on the shared connection.
        ds.Delete();
        if (!c.InTransaction())
            c.StartTransaction();
        falhas = ds.ApplyUpdates(0);
    } catch (const std::exception &e) {
        // An exception is counted like a refused update, so both take the rollback path.
        falhas = 1;
        motivo = QString::fromUtf8(e.what());
    }
    if (falhas > 0) {
        // Rollback plus CancelUpdates brings the deleted row back into the set.
        if (c.InTransaction())
            c.Rollback();
        ds.CancelUpdates();
        ui::messageBox(QStringLiteral("Erro"), QStringLiteral("Erro ao Excluir o Registro!"), ui::Icon::Error);
    } else {
        c.Commit();
        ui::messageBox(QStringLiteral("Excluído"), QStringLiteral("Registro Excluído com Sucesso!"),
                       ui::Icon::Information);
    }
    // The set is reopened after success and failure alike, so the grid always shows what the
    // database holds.
    ds.Close();
    ds.Open();
}

void semNome(TClientDataSet &ds)
{
    // The supplier's name comes from the join: never written.
    ds.AfterOpen = [](TClientDataSet &d) { d.FieldByName(QStringLiteral("NOME"))->ProviderFlags = 0; };
}

}  // namespace

TFrmOrgaoOficial::TFrmOrgaoOficial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmOrgaoOficial"));
    setWindowTitle(QStringLiteral("  ÓRGÃO OFICIAL"));
    CdsOrgao.Connection = &DM->Conexao;
    // The left join keeps rows whose CODIF matches no supplier, showing them with a null NOME.
    CdsOrgao.setCommandText(QStringLiteral("SELECT A.*, B.NOME FROM PR_ORGAOOFICIAL A\n"
                                           "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"));
    // Saves go only to PR_ORGAOOFICIAL and find the row by IDPESSOA and CODIGO alone, so the
    // joined name plays no part in the update.
    CdsOrgao.ProviderTable = QStringLiteral("PR_ORGAOOFICIAL");
    CdsOrgao.KeyFields = QStringLiteral("IDPESSOA;CODIGO");
    CdsOrgao.UpdateMode = upWhereKeyOnly;
    semNome(CdsOrgao);
    // The values 1 to 4 are what TIPOORGAO stores through the combo. Confirmar treats 4 apart from
    // the others.
    listaDeValores(CdsTipos, {{1, QStringLiteral("1 - Empresa Contratada - Órgão Oficial")},
                     {2, QStringLiteral("2 - Órgão Oficial Próprio")},
                     {3, QStringLiteral("3 - Órgão Oficial Eletrônico")},
                     {4, QStringLiteral("4 - Veículo de Publicação Não Oficial")}});

    auto *col = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    BtnInserir = botao(this, barra, "BtnInserir", QStringLiteral("&Inserir"));
    BtnAlterar = botao(this, barra, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExcluir = botao(this, barra, "BtnExcluir", QStringLiteral("&Excluir"));
    barra->addStretch(1);
    col->addLayout(barra);

    auto *form = new QFormLayout;
    EdIdPessoa = edit(this, form, CdsOrgao, "IDPESSOA", QStringLiteral("Entidade TCE"));
    // At most 7 digits can be typed.
    ui::digitsOnly(EdIdPessoa, 7);  // the court entity code, a number
    EdCodigo = edit(this, form, CdsOrgao, "CODIGO", QStringLiteral("Código"));
    EdFornecedor = edit(this, form, CdsOrgao, "CODIF", QStringLiteral("Fornecedor"));
    BtnBuscaFornec = busca(this, "BtnBuscaFornec", QStringLiteral("Consulta tabela de fornecedores"));
    form->addRow(QString(), BtnBuscaFornec);
    EdNome = edit(this, form, CdsOrgao, "NOME", QString());
    EdDtIni = campoData(this, form, CdsOrgao, "DTINI", QStringLiteral("Data de Início"));
    EdProcLic = edit(this, form, CdsOrgao, "PROCLIC", QStringLiteral("Nº Proc. Licitatório"));
    BtnBuscaLic = busca(this, "BtnBuscaLic", QStringLiteral("Consulta tabela de licitações"));
    form->addRow(QString(), BtnBuscaLic);
    CbTipoOrgao = caixaDeLista(this, "CbTipoOrgao", CdsTipos, CdsOrgao, "TIPOORGAO");
    form->addRow(QStringLiteral("Tipo de Órgão"), CbTipoOrgao);
    EdLei = edit(this, form, CdsOrgao, "LEI", QStringLiteral("Nº da Lei"));
    EdDtLei = campoData(this, form, CdsOrgao, "DTLEI", QStringLiteral("Data da Lei"));
    EdAnoLei = edit(this, form, CdsOrgao, "ANOLEI", QStringLiteral("Ano da Lei"));
    // The year takes four digits, shown as underscores while empty.
    EdAnoLei->setInputMask(QStringLiteral("9999;_"));
    EdObs = edit(this, form, CdsOrgao, "OBS", QStringLiteral("Observação"));
    col->addLayout(form);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setDataSource(&CdsOrgao);
    Grid->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                      {QStringLiteral("IDPESSOA"), QStringLiteral("Entidade TCE")},
                      {QStringLiteral("CODIF"), QStringLiteral("Fornecedor")},
                      {QStringLiteral("DTINI"), QStringLiteral("Data de Início")},
                      {QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licit.")},
                      {QStringLiteral("TIPOORGAO"), QStringLiteral("Tipo de Órgão")},
                      {QStringLiteral("LEI"), QStringLiteral("Lei")},
                      {QStringLiteral("DTLEI"), QStringLiteral("Data da Lei")},
                      {QStringLiteral("ANOLEI"), QStringLiteral("Ano da Lei")},
                      {QStringLiteral("OBS"), QStringLiteral("OBS")}});
    listraGrade(Grid, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    col->addWidget(Grid, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnOK = botao(this, baixo, "btnOK", QStringLiteral("&Confirmar"));
    BtnCancel = botao(this, baixo, "BtnCancel", QStringLiteral("Cancela&r"));
    BtnFechar = botao(this, baixo, "BtnFechar", QStringLiteral("Fechar"));
    col->addLayout(baixo);

    connect(BtnInserir, &QPushButton::clicked, this, &TFrmOrgaoOficial::BtnInserirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmOrgaoOficial::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmOrgaoOficial::BtnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmOrgaoOficial::BtnConfirmarClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmOrgaoOficial::BtnCancelClick);
    // Closing the set before the widget ends any browsing. Pending edits are handled in the
    // destructor.
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        CdsOrgao.Close();
        close();
    });
    connect(BtnBuscaFornec, &QToolButton::clicked, this, &TFrmOrgaoOficial::BuscaFornecedor);
    connect(BtnBuscaLic, &QToolButton::clicked, this, &TFrmOrgaoOficial::BuscaLicitacao);
    // A double-click edits only while Alterar is enabled.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (BtnAlterar->isEnabled())
            BtnAlterarClick();
    });
    // The filter reacts to focus leaving these two edits to run the supplier and tender checks.
    EdFornecedor->installEventFilter(this);
    EdProcLic->installEventFilter(this);
    navegacaoPorSetas(this);
    resize(860, 620);
}

TFrmOrgaoOficial::~TFrmOrgaoOficial()
{
    // A pending row is cancelled, and any transaction still open on the shared connection is
    // rolled back, before the editor goes away.
    if (editando(CdsOrgao))
        CdsOrgao.Cancel();
    if (DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

void TFrmOrgaoOficial::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // mostrado_ limits FormShow to the first programmatic show, so later shows keep the current
    // row and state.
    if (!e->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

bool TFrmOrgaoOficial::eventFilter(QObject *o, QEvent *e)
{
    // Only FocusOut of the two filtered edits is acted on. Every event is still passed on.
    if (e->type() == QEvent::FocusOut) {
        if (o == EdFornecedor)
            FornecedorSai();
        else if (o == EdProcLic)
            ProcLicSai();
    }
    return QWidget::eventFilter(o, e);
}

// Runs after abilita or desabilita so that it overrides them. The law year and the organ type
// follow `travado`, while the code and the name stay disabled in every state.
void TFrmOrgaoOficial::bloqueia(bool travado)
{
    for (QWidget *w : std::initializer_list<QWidget *>{EdAnoLei, CbTipoOrgao})
        w->setEnabled(!travado);
    // The code is the database's: never typed.
    EdCodigo->setEnabled(false);
    EdNome->setEnabled(false);
}

void TFrmOrgaoOficial::FormShow()
{
    desabilita(this);
    bloqueia(true);
    CdsOrgao.Close();
    // Close then Open always reloads, even when the set was already open.
    CdsOrgao.Open();
}

void TFrmOrgaoOficial::BtnInserirClick()
{
    abilita(this);
    bloqueia(false);
    if (!CdsOrgao.Active())
        CdsOrgao.Open();
    // CODIGO is set to 0 on the new row so the key is not null. Confirmar's duplicate check
    // excludes the pair (IDPESSOA, 0) as this row.
    CdsOrgao.Append();
    CdsOrgao.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(0);
    EdIdPessoa->setFocus();
}

void TFrmOrgaoOficial::BtnAlterarClick()
{
    // An inactive or empty set leaves the controls locked.
    if (!CdsOrgao.Active() || CdsOrgao.IsEmpty())
        return;
    abilita(this);
    bloqueia(false);
    CdsOrgao.Edit();
    EdIdPessoa->setFocus();
}

void TFrmOrgaoOficial::BtnCancelClick()
{
    // The pending row is discarded and the controls are locked again.
    cancelaEdicao(CdsOrgao);
    desabilita(this);
    bloqueia(true);
}

void TFrmOrgaoOficial::FornecedorSai()
{
    buscaNome(CdsOrgao, EdFornecedor, QStringLiteral("Fornecedor não existe!"), [this] { BuscaFornecedor(); });
}

void TFrmOrgaoOficial::BuscaFornecedor()
{
    escolheFornecedor(this, CdsOrgao, EdFornecedor);
}

void TFrmOrgaoOficial::BuscaLicitacao()
{
    TFrmSelecLicitacao frm(this);
    // The tender's NUMLIC and PROCLIC are copied as text, only on OK with a row and while editing.
    // Focus returns to the process edit either way.
    if (frm.exec() == QDialog::Accepted && frm.cdsLic.Active() && !frm.cdsLic.IsEmpty() && editando(CdsOrgao)) {
        CdsOrgao.FieldByName(QStringLiteral("NUMLIC"))
            ->setAsString(frm.cdsLic.FieldByName(QStringLiteral("NUMLIC"))->AsString());
        CdsOrgao.FieldByName(QStringLiteral("PROCLIC"))
            ->setAsString(frm.cdsLic.FieldByName(QStringLiteral("PROCLIC"))->AsString());
    }
    EdProcLic->setFocus();
}

bool TFrmOrgaoOficial::ProcLicSai()
{
    // Passes when not editing, when the text is blank or just "/", when no tender has this process
    // number, or when the first tender's comp is "3". For example a process whose comp is "1"
    // warns that the tender is not closed and puts focus back.
    if (!editando(CdsOrgao))
        return true;
    const QString proc = EdProcLic->text().trimmed();
    if (proc.isEmpty() || proc == QLatin1String("/"))
        return true;
    const db::ResultTable t =
        db::selectAll(DM->Conexao,
                      QStringLiteral("SELECT A.comp FROM CADLIC A WHERE (A.PROCLIC = ?) "),
                      {proc});
    if (t.rows.empty() || t.rows.front().front().toString().trimmed() == QLatin1String("3"))
        return true;
    ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Licitação Não Encerrada."), ui::Icon::Warning);
    EdProcLic->setFocus();
    return false;
}

void TFrmOrgaoOficial::BtnConfirmarClick()
{
    if (!editando(CdsOrgao))
        return;
    // Without this step, texts typed into the edits but not yet written to their fields would be
    // checked as their old values.
    gravaDigitado(this);
    const TField *codif = CdsOrgao.FieldByName(QStringLiteral("CODIF"));
    const TField *idpessoa = CdsOrgao.FieldByName(QStringLiteral("IDPESSOA"));
    auto recusa = [](const QString &texto, QWidget *foco, ui::Icon icone = ui::Icon::Information) {
        ui::messageBox(QStringLiteral("Aviso"), texto, icone);
        foco->setFocus();
    };
    if (vazio(idpessoa))
        return recusa(QStringLiteral("Número da Entidade TCE não pode ser vazio."), EdIdPessoa);
    // One active organ per supplier, on insert and on edit alike: the row
    // itself is the one of this entity and code.
    if (vazio(codif))
        return recusa(QStringLiteral("Campo Fornecedor não pode ser vazio."), EdFornecedor);
    // Counts other rows without DTBAIXA that have the same supplier. The current row is left out
    // by its key. For example, editing (100, 5) for supplier 42 while (100, 7) still holds
    // supplier 42 counts 1, and the save is refused.
    const int outros =
        DM->Conexao
            .selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_ORGAOOFICIAL WHERE DTBAIXA IS NULL AND CODIF = ? "
                                        "AND NOT (IDPESSOA = ? AND CODIGO = ?)"),
                         {codif->Value(), idpessoa->AsString(),
                          CdsOrgao.FieldByName(QStringLiteral("CODIGO"))->AsInteger()})
            .toInt();
    if (outros > 0)
        return recusa(QStringLiteral("Já existe registro de Órgão Oficial para este Fornecedor."), EdFornecedor,
                      ui::Icon::Error);
    // Only a non-official vehicle of publication goes without a law.
    const TField *tipo = CdsOrgao.FieldByName(QStringLiteral("TIPOORGAO"));
    // A null type needs the law data too. Only type 4 is exempt.
    if (tipo->IsNull() || tipo->AsInteger() != 4) {
        const QString falta = QStringLiteral("Tipo de Órgão é diferente de \"4 - Veículo de Publicação Não Oficial\", "
                                             "portanto, \r é necessário digitar ");
        if (vazio(CdsOrgao.FieldByName(QStringLiteral("LEI"))))
            return recusa(falta + QStringLiteral("o Número da Lei"), EdLei);
        if (vazio(CdsOrgao.FieldByName(QStringLiteral("ANOLEI"))))
            return recusa(falta + QStringLiteral("o Ano da Lei"), EdAnoLei);
        if (dataVazia(CdsOrgao.FieldByName(QStringLiteral("DTLEI"))))
            return recusa(falta + QStringLiteral("a Data da Lei"), EdAnoLei);
    }
    // The row is posted only after every check passes. On a successful save the controls are
    // locked and the set reloaded.
    CdsOrgao.Post();
    // A refused save keeps the typed row pending for correction.
    if (salvaContado(CdsOrgao)) {
        BtnCancelClick();
        CdsOrgao.Close();
        CdsOrgao.Open();
    }
}

void TFrmOrgaoOficial::BtnExcluirClick()
{
    // Shared with the responsibles editor: confirmation, transaction and reload.
    exclui(CdsOrgao);
}

// ---------------------------------------------------------------------------

TFrmRespModulo::TFrmRespModulo(QWidget *parent) : QDialog(parent)
{
    // The responsibles are kept in one set, filtered by the current module of CDSModulos and by
    // the two search boxes. Module codes go into TIPOMODULO.
    setObjectName(QStringLiteral("FrmRespModulo"));
    setWindowTitle(QStringLiteral("  RESPONSÁVEIS PELOS MÓDULOS"));
    CdsResp.Connection = &DM->Conexao;
    CdsResp.setCommandText(QStringLiteral("SELECT A.*, B.NOME FROM PR_RESPONSAVELMODULO A\n"
                                          "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"));
    CdsResp.ProviderTable = QStringLiteral("PR_RESPONSAVELMODULO");
    // As in the organ editor, saves go to PR_RESPONSAVELMODULO and find the row by IDPESSOA and
    // CODIGO only.
    CdsResp.KeyFields = QStringLiteral("IDPESSOA;CODIGO");
    CdsResp.UpdateMode = upWhereKeyOnly;
    semNome(CdsResp);
    listaDeValores(CdsTipos, {{1, QStringLiteral("1 - Servidor do Quadro da Entidade ")},
                     {2, QStringLiteral("2 - Empresa Contratada ")},
                     {3, QStringLiteral("3 - Pessoa Física Contratada")}});
    // The module list lives only in memory: a code and a name of up to 50 characters, created
    // empty and filled in FormShow.
    CDSModulos.FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    CDSModulos.FieldDefs.Add(QStringLiteral("NOME"), ftString, 50);
    CDSModulos.CreateDataSet();

    auto *col = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    BtnInserir = botao(this, barra, "BtnInserir", QStringLiteral("&Inserir"));
    BtnAlterar = botao(this, barra, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExcluir = botao(this, barra, "BtnExcluir", QStringLiteral("&Excluir"));
    barra->addStretch(1);
    col->addLayout(barra);

    auto *meio = new QHBoxLayout;
    GridModulos = new TDBGrid(this);
    GridModulos->setObjectName(QStringLiteral("GridModulos"));
    GridModulos->setReadOnly(true);
    GridModulos->setDataSource(&CDSModulos);
    GridModulos->setColumns({{QStringLiteral("NOME"), QStringLiteral("Descrição")}});
    listraGrade(GridModulos, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    GridModulos->setMaximumWidth(240);
    meio->addWidget(GridModulos);
    auto *form = new QFormLayout;
    EdIdPessoa = edit(this, form, CdsResp, "IDPESSOA", QStringLiteral("Entidade TCE"));
    ui::digitsOnly(EdIdPessoa, 7);  // the court entity code, a number
    EdCodigo = edit(this, form, CdsResp, "CODIGO", QStringLiteral("Código"));
    EdDataIni = campoData(this, form, CdsResp, "DATAINI", QStringLiteral("Data de Início"));
    CbTipoResp = caixaDeLista(this, "CbTipoResp", CdsTipos, CdsResp, "TIPORESP");
    form->addRow(QStringLiteral("Tipo de Responsável pelo Módulo"), CbTipoResp);
    EdResponsavel = edit(this, form, CdsResp, "CODIF", QStringLiteral("Responsável"));
    BtnBuscaResp = busca(this, "BtnBuscaResp", QStringLiteral("Consulta tabela de fornecedores"));
    form->addRow(QString(), BtnBuscaResp);
    EdNome = edit(this, form, CdsResp, "NOME", QString());
    EdDtBaixa = campoData(this, form, CdsResp, "DTBAIXA", QStringLiteral("Data da Baixa"));
    EdMotivo = edit(this, form, CdsResp, "MOTIVO", QStringLiteral("Motivo da Baixa"));
    EdMotivo->setMaxLength(250);
    meio->addLayout(form, 1);
    col->addLayout(meio);

    auto *buscas = new QHBoxLayout;
    // Each search edit refilters on every text change unless filtrando_ is set. The lambda
    // captures the layout by reference and is used only inside this constructor.
    auto pesquisa = [&](const char *nome, const QString &rotulo) {
        auto *e = new TEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->Tag = 55;
        buscas->addWidget(new QLabel(rotulo, this));
        buscas->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!filtrando_)
                Filtra();
        });
        return e;
    };
    EdBuscaIdPessoa = pesquisa("EdBuscaIdPessoa", QStringLiteral("IDPessoa"));
    EdBuscaNome = pesquisa("EdBuscaNome", QStringLiteral("Nome do Responsável"));
    // Only text typed by the user is uppercased. setText changes the text again and triggers the
    // refilter, while textEdited is not raised by setText.
    connect(EdBuscaNome, &QLineEdit::textEdited, EdBuscaNome, [this](const QString &t) {
        if (t != t.toUpper())
            EdBuscaNome->setText(t.toUpper());
    });
    col->addLayout(buscas);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setDataSource(&CdsResp);
    Grid->setColumns({{QStringLiteral("IDPESSOA"), QStringLiteral("IDPessoa")},
                      {QStringLiteral("DATAINI"), QStringLiteral("Data de Início")},
                      {QStringLiteral("TIPORESP"), QStringLiteral("Tipo do Responsável")},
                      {QStringLiteral("CODIF"), QStringLiteral("Responsável Código")},
                      {QStringLiteral("NOME"), QStringLiteral("Nome do Responsável")},
                      {QStringLiteral("DTBAIXA"), QStringLiteral("Data da Baixa")},
                      {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")}});
    listraGrade(Grid, parVerde(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    col->addWidget(Grid, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnOK = botao(this, baixo, "btnOK", QStringLiteral("&Confirmar"));
    BtnCancel = botao(this, baixo, "BtnCancel", QStringLiteral("Cancela&r"));
    BtnFechar = botao(this, baixo, "BtnFechar", QStringLiteral("Fechar"));
    col->addLayout(baixo);

    // Moving to a module shows its responsibles, the searches emptied.
    CDSModulos.AfterScroll = [this](TClientDataSet &) {
        // filtrando_ stops the two clear() calls from filtering twice, so Filtra runs once, after
        // both are empty.
        filtrando_ = true;
        EdBuscaIdPessoa->clear();
        EdBuscaNome->clear();
        filtrando_ = false;
        Filtra();
    };
    connect(BtnInserir, &QPushButton::clicked, this, &TFrmRespModulo::BtnInserirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmRespModulo::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmRespModulo::BtnExcluirClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmRespModulo::BtnConfirmarClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmRespModulo::BtnCancelClick);
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        CdsResp.Close();
        reject();
    });
    connect(BtnBuscaResp, &QToolButton::clicked, this, &TFrmRespModulo::BuscaResponsavel);
    // The filter checks the code, and looks up the responsible's name, when focus leaves these
    // edits.
    EdCodigo->installEventFilter(this);
    EdResponsavel->installEventFilter(this);
    navegacaoPorSetas(this);
    resize(900, 640);
}

TFrmRespModulo::~TFrmRespModulo()
{
    // The scroll callback is dropped first, so nothing during teardown reaches Filtra. Then the
    // pending row is cancelled and any open transaction is rolled back.
    CDSModulos.AfterScroll = nullptr;
    if (editando(CdsResp))
        CdsResp.Cancel();
    if (DM && DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

void TFrmRespModulo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Unlike the organ editor, every programmatic show reloads and rebuilds the module list.
    if (!e->spontaneous())
        FormShow();
}

bool TFrmRespModulo::eventFilter(QObject *o, QEvent *e)
{
    // Acts only while a row is being edited. The code's typed text is written into its field first
    // so Valida_Codigo checks the new value.
    if (e->type() == QEvent::FocusOut && editando(CdsResp)) {
        if (o == EdCodigo) {
            EdCodigo->UpdateRecord();
            Valida_Codigo();
        } else if (o == EdResponsavel)
            ResponsavelSai();
    }
    return QDialog::eventFilter(o, e);
}

void TFrmRespModulo::FormShow()
{
    desabilita(this);
    EdNome->setEnabled(false);
    CdsResp.Close();
    CdsResp.Open();
    // The callback is detached while the list is rebuilt, so emptying it and appending each module
    // does not refilter, and it is attached again afterwards.
    CDSModulos.AfterScroll = nullptr;
    CDSModulos.EmptyDataSet();
    const char *const nomes[] = {"Tabelas Cadastrais", "Planejamento e Orçamento", "Contábil", "Tesouraria",
                                 "Licitação", "Contrato", "Controle Interno", "Patrimônio", "Folha de Pagamento",
                                 "Tributário", "Obras Públicas"};
    int codigo = 0;
    // Codes follow the list order: "Tabelas Cadastrais" is 1 and "Obras Públicas" is 11.
    for (const char *n : nomes)
        CDSModulos.AppendRecord({++codigo, QString::fromUtf8(n)});
    CDSModulos.AfterScroll = [this](TClientDataSet &) {
        filtrando_ = true;
        EdBuscaIdPessoa->clear();
        EdBuscaNome->clear();
        filtrando_ = false;
        Filtra();
    };
    CDSModulos.First();
    // Filtra runs right after First, so the first module's filter is applied whether or not the
    // move raised AfterScroll.
    Filtra();
}

void TFrmRespModulo::Filtra()
{
    // Does nothing while the set is closed or the module list is empty.
    if (!CdsResp.Active() || CDSModulos.IsEmpty())
        return;
    // For example module 3, entity 1234 and name "sil" give TIPOMODULO = 3 AND IDPESSOA = the
    // quoted 1234 AND UPPER(NOME) LIKE the quoted %SIL%. The name is matched as a substring, in
    // any case.
    QStringList c{QStringLiteral("TIPOMODULO = ") +
                  QString::number(CDSModulos.FieldByName(QStringLiteral("CODIGO"))->AsInteger())};
    const QString id = EdBuscaIdPessoa->text().trimmed();
    // The court entity code is a whole number: a text that is none is no
    // entity's, and finds no responsible instead of failing to convert.
    bool numero = false;
    id.toLongLong(&numero);
    if (!id.isEmpty())
        c << (numero ? QStringLiteral("IDPESSOA = ") + db::QuotedStr(id) : QStringLiteral("0 = 1"));
    const QString nome = EdBuscaNome->text().trimmed().toUpper();
    if (!nome.isEmpty())
        c << QStringLiteral("UPPER(NOME) LIKE ") + db::QuotedStr(QLatin1Char('%') + nome + QLatin1Char('%'));
    // Filtering is switched off before the filter text is replaced, then on again, so the new
    // conditions are applied.
    CdsResp.setFiltered(false);
    CdsResp.setFilter(c.join(QStringLiteral(" AND ")));
    CdsResp.setFiltered(true);
}

void TFrmRespModulo::BtnInserirClick()
{
    abilita(this);
    EdNome->setEnabled(false);
    CdsResp.Append();
    // The new code is the table's largest plus one. A maximum of 17 gives 18, and an empty table,
    // whose MAX is null and converts to 0, gives 1.
    const int maior =
        DM->Conexao.selectValue(QStringLiteral("SELECT MAX(CODIGO) AS CODIGO FROM PR_RESPONSAVELMODULO")).toInt();
    CdsResp.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(maior + 1);
    // The new responsible belongs to the module selected in the list.
    CdsResp.FieldByName(QStringLiteral("TIPOMODULO"))
        ->setAsInteger(CDSModulos.FieldByName(QStringLiteral("CODIGO"))->AsInteger());
    EdIdPessoa->setFocus();
}

void TFrmRespModulo::BtnAlterarClick()
{
    if (!CdsResp.Active() || CdsResp.IsEmpty())
        return;
    abilita(this);
    EdNome->setEnabled(false);
    // The row's code and entity are kept before editing so Valida_Codigo can recognise the row's
    // own stored key.
    original_ = {CdsResp.FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                 CdsResp.FieldByName(QStringLiteral("IDPESSOA"))->AsString()};
    CdsResp.Edit();
    EdIdPessoa->setFocus();
}

void TFrmRespModulo::BtnCancelClick()
{
    cancelaEdicao(CdsResp);
    desabilita(this);
    EdNome->setEnabled(false);
    // Refiltering after the discard brings the list back to the current module and searches.
    Filtra();
}

void TFrmRespModulo::ResponsavelSai()
{
    // Same lookup as the organ editor's supplier, with its own warning text.
    buscaNome(CdsResp, EdResponsavel, QStringLiteral("Responsável não existe!"),
              [this] { BuscaResponsavel(); });
}

void TFrmRespModulo::BuscaResponsavel()
{
    escolheFornecedor(this, CdsResp, EdResponsavel);
}

bool TFrmRespModulo::Valida_Codigo()
{
    TField *codigo = CdsResp.FieldByName(QStringLiteral("CODIGO"));
    const TField *idpessoa = CdsResp.FieldByName(QStringLiteral("IDPESSOA"));
    // An empty code or entity is left for Confirmar to refuse.
    if (vazio(codigo) || vazio(idpessoa))
        return true;
    const int usados =
        DM->Conexao
            .selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_RESPONSAVELMODULO A WHERE A.CODIGO = ? "
                                        "AND IDPESSOA = ? "),
                         {codigo->AsInteger(), idpessoa->AsString()})
            .toInt();
    // The row being altered keeps its own stored code.
    if (usados == 0 || (CdsResp.State() == dsEdit && original_ == std::pair{codigo->AsInteger(), idpessoa->AsString()}))
        return true;
    // For example, inserting code 5 for entity 100 when (5, 100) exists and the largest code is 9
    // sets the code to 10 and returns false. Confirmar stops, and the user confirms again with the
    // new code.
    ui::messageBox(QStringLiteral("Aviso"),
                   QStringLiteral("Código já existente!\rO sistema vai atualizar o código para um valor disponível."),
                   ui::Icon::Warning);
    const int maior =
        DM->Conexao.selectValue(QStringLiteral("SELECT MAX(CODIGO) AS CODIGO FROM PR_RESPONSAVELMODULO")).toInt();
    codigo->setAsInteger(maior + 1);
    EdCodigo->setFocus();
    return false;
}

void TFrmRespModulo::BtnConfirmarClick()
{
    // The checks run in order and the first failure stops the save, putting focus on the field to
    // fix.
    if (!editando(CdsResp))
        return;
    gravaDigitado(this);
    auto recusa = [](const QString &titulo, const QString &texto, QWidget *foco) {
        ui::messageBox(titulo, texto, ui::Icon::Warning);
        foco->setFocus();
    };
    const QString aviso = QStringLiteral("Aviso");
    if (vazio(CdsResp.FieldByName(QStringLiteral("CODIGO"))))
        return recusa(aviso, QStringLiteral("Campo Código não pode ser vazio"), EdCodigo);
    if (vazio(CdsResp.FieldByName(QStringLiteral("IDPESSOA"))))
        return recusa(aviso, QStringLiteral("Número da Entidade TCE não pode ser vazio."), EdIdPessoa);
    if (vazio(CdsResp.FieldByName(QStringLiteral("CODIF"))))
        return recusa(QString(), QStringLiteral("Campo do Responsável não pode ser vazio"), EdResponsavel);
    if (CdsResp.FieldByName(QStringLiteral("TIPORESP"))->IsNull())
        return recusa(aviso, QStringLiteral("Selecione o Tipo de Responsável pelo Módulo"), CbTipoResp);
    if (dataVazia(CdsResp.FieldByName(QStringLiteral("DATAINI"))))
        return recusa(aviso, QStringLiteral("Data de Início não pode ser vazia."), EdDataIni);
    // The code is checked again here because it may not have been left by focus, which is when the
    // event filter checks it.
    if (!Valida_Codigo())
        return;
    CdsResp.Post();
    // After a successful save the set is reopened and the module and search filter applied again.
    // A refused save keeps the row pending.
    if (salvaContado(CdsResp)) {
        BtnCancelClick();
        CdsResp.Close();
        CdsResp.Open();
        Filtra();
    }
}

void TFrmRespModulo::BtnExcluirClick()
{
    exclui(CdsResp);
    // The reopen inside exclui is followed by the filter for the current module and searches.
    Filtra();
}

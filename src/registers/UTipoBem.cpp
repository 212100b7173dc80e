/*
 * Three dialogs around the court's detail table for asset types. TFListaContas lists an XML table
 * and searches it. TFrmRelacionarTipoBens gives each asset type a court detail code, either typed
 * or picked from the list with F2. TFrmAlteraPat lists assets with the nature, use and category
 * derived from their account, marks those whose grouping the court's table does not admit, and on
 * F2 opens the relation dialog limited to the admitted detail range to change an asset's type.
 * Each dialog loads its tables on a non-spontaneous show. Search fields refilter by switching
 * Filtered off and on, which runs the dataset's OnFilterRecord callback again.
 */
#include "registers/UTipoBem.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/TabelasTD.h"
#include "core/UFundo.h"
#include "platform/text/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Local XML tables read by carregaTabelaTD. The detail file also feeds the picker when a type's
// court code is chosen.
const QString kDetalhamento = QStringLiteral("PR_TipoDetalhamentoBem.XML");
const QString kAgrupamento = QStringLiteral("PR_TipoAgrupamentoBem.XML");

QString texto(TClientDataSet &ds, const char *campo)
{
    return ds.FieldByName(QLatin1String(campo))->AsString();
}

}  // namespace

// Returns true once the detail table is loaded and indexed by Codigo. Otherwise it tells the user
// where to get the file and returns false. The show handlers ignore the result, so CdsDetalhe can
// stay inactive: lookups then give empty descriptions and every type row is marked.
bool abreDetalhamentoTCE(TClientDataSet &ds)
{
    if (carregaTabelaTD(ds, kDetalhamento, QStringLiteral("Codigo")))
        return true;
    ui::messageBox(QStringLiteral("ATENÇÃO"),
                   QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                                  "(PELMOR)\r\rInstale a Atualização "),
                   ui::Icon::Information);
    return false;
}

namespace {

// Whether the digits of `codigo` are a code of the court's detail table.
bool detalhamentoExiste(const TClientDataSet &ds, const QString &codigo)
{
    // Unlike descricaoDetalhamento, which needs the whole trimmed text to be a number, this goes
    // by peganumero's result. An inactive table or an unreadable code counts as missing.
    bool ok = false;
    const int n = peganumero(codigo).toInt(&ok);
    return ds.Active() && ok && ds.Lookup(QStringLiteral("Codigo"), {n}, QStringLiteral("Codigo")).isValid();
}

}  // namespace

// Returns the court description for a code, or an empty string when the table is closed or the
// trimmed text is not an integer.
QString descricaoDetalhamento(TClientDataSet &ds, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ds.Active() || !ok)
        return {};
    return ds.Lookup(QStringLiteral("Codigo"), {n}, QStringLiteral("Descr")).toString();
}

// ------------------------------------------------------------------ picker

TFListaContas::TFListaContas(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FListaContas"));
    auto *col = new QVBoxLayout(this);
    LblTitulo = new QLabel(this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    col->addWidget(LblTitulo);
    col->addWidget(LblStatus);
    auto *linha = new QHBoxLayout;
    EdDescricao = edita(this, "EdDescricao", true);
    EdCodigo = edita(this, "EdCodigo");
    BtnPesquisar = botao(this, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    linha->addWidget(new QLabel(QStringLiteral("Descrição da Fonte"), this));
    linha->addWidget(EdDescricao, 1);
    linha->addWidget(new QLabel(QStringLiteral("Código"), this));
    linha->addWidget(EdCodigo);
    linha->addWidget(BtnPesquisar);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsLista);
    Grid->setColumns({{QStringLiteral("Codigo"), QStringLiteral("Código")}, {QStringLiteral("Descr"), QStringLiteral("Descrição")}});
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    col->addWidget(Grid, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnOK = botao(this, "BtnOK", QStringLiteral("&OK"));
    BtnVoltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
    baixo->addWidget(BtnOK);
    baixo->addWidget(BtnVoltar);
    col->addLayout(baixo);
    // The filter reads the row in C++: a quote typed in a search box is
    // only a character of the search.
    CdsLista.OnFilterRecord = [this](TClientDataSet &ds) {
        // The description matches as a case-insensitive substring ("moveis" finds "Moveis de
        // escritorio"), while the code must match exactly.
        const QString d = EdDescricao->text().trimmed().toUpper();
        const QString c = EdCodigo->text().trimmed();
        return (d.isEmpty() || texto(ds, "Descr").toUpper().contains(d)) && (c.isEmpty() || texto(ds, "Codigo") == c);
    };
    // The description filters as it is typed; a code takes effect only through Pesquisar.
    connect(EdDescricao, &QLineEdit::textChanged, this, &TFListaContas::BtnPesquisarClick);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFListaContas::BtnPesquisarClick);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click and Enter both press OK, so the row the user acts on is the current row when
    // the dialog accepts.
    connect(Grid, &QAbstractItemView::doubleClicked, BtnOK, &QPushButton::click);
    connect(Grid, &QAbstractItemView::activated, BtnOK, &QPushButton::click);
    resize(700, 480);
}

void TFListaContas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system (e.g. restoring a minimised window) and would
    // otherwise reload the table and lose the search.
    if (!e->spontaneous())
        FormShow();
}

void TFListaContas::FormShow()
{
    // ARQUIVO must be set before the dialog is shown. The table is indexed by Descr, so it is
    // listed by description.
    if (!carregaTabelaTD(CdsLista, ARQUIVO, QStringLiteral("Descr")))
        throw EAppError(QStringLiteral("Arquivo ") + ARQUIVO + QStringLiteral(" não encontrado ou ilegível."));
    BtnPesquisarClick();
    EdCodigo->setFocus();
}

void TFListaContas::BtnPesquisarClick()
{
    if (!CdsLista.Active())
        return;
    CdsLista.setFiltered(false);
    // Switching off and then on makes the dataset run the callback again with the current text;
    // with both boxes blank, filtering stays off.
    CdsLista.setFiltered(!EdDescricao->text().trimmed().isEmpty() || !EdCodigo->text().trimmed().isEmpty());
}

// --------------------------------------------------------- type relation

TFrmRelacionarTipoBens::TFrmRelacionarTipoBens(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRelacionarTipoBens"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE TIPO DE BEM DO DRAV COM DETALHAMENTO DO TCE"));
    // The grid's source: each DRAV type with its court code, ordered by type code.
    cadeia(CdsTipo, QStringLiteral("SELECT CODIGO_TCE_TIP, CODIGO_TIP, DESCRICAO_TIP FROM PT_CADTIP ORDER BY CODIGO_TIP"),
           QStringLiteral("PT_CADTIP"), QStringLiteral("CODIGO_TIP"), {QStringLiteral("CODIGO_TCE_TIP")});
    // Throwing EAbort cancels every insert, so only existing types can be related here.
    CdsTipo.BeforeInsert = [](TClientDataSet &) { throw EAbort(); };
    CdsTipo.AfterScroll = [this](TClientDataSet &) { atualizaDescricao(); };
    // The description matches case-insensitively. A De or Até value of 0 means no bound; for De
    // 100 and Até 0, codes of 100 and above are kept. A blank court code reads as 0, so it fails
    // any lower bound. The DRAV code must match exactly.
    CdsTipo.OnFilterRecord = [this](TClientDataSet &ds) {
        const QString d = EdDescricao->text().trimmed().toUpper();
        if (!d.isEmpty() && !texto(ds, "DESCRICAO_TIP").toUpper().contains(d))
            return false;
        const int tce = texto(ds, "CODIGO_TCE_TIP").trimmed().toInt();
        if (EdDe->value() > 0 && tce < EdDe->value())
            return false;
        if (EdAte->value() > 0 && tce > EdAte->value())
            return false;
        return EdCodigo->text().trimmed().isEmpty() || texto(ds, "CODIGO_TIP") == EdCodigo->text().trimmed();
    };
    // The picker is shown through this callable; localizaVinculo compares its result with mrOk.
    mostraEscolha = [](QDialog &d) { return FormBackShowModal(&d); };

    auto *col = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    EdCodigo = edita(this, "EdCodigo");
    EdDescricao = edita(this, "EdDescricao", true);
    EdDe = new QSpinBox(this);
    EdDe->setObjectName(QStringLiteral("EdDe"));
    EdAte = new QSpinBox(this);
    EdAte->setObjectName(QStringLiteral("EdAte"));
    // 0 is the "no bound" value, and the upper limit leaves room for any court code.
    for (QSpinBox *s : {EdDe, EdAte})
        s->setRange(0, 9999999);
    BtnLimpar = botao(this, "BtnLimpar", QStringLiteral("Limpar"));
    linha->addWidget(new QLabel(QStringLiteral("Código DRAV"), this));
    linha->addWidget(EdCodigo);
    linha->addWidget(new QLabel(QStringLiteral("Descrição Tipo DRAV"), this));
    linha->addWidget(EdDescricao, 1);
    linha->addWidget(new QLabel(QStringLiteral("Código TCE   De"), this));
    linha->addWidget(EdDe);
    linha->addWidget(new QLabel(QStringLiteral("Até"), this));
    linha->addWidget(EdAte);
    linha->addWidget(BtnLimpar);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsTipo);
    Grid->setColumns({{QStringLiteral("CODIGO_TCE_TIP"), QStringLiteral(" Código TCE")},
                      {QStringLiteral("CODIGO_TIP"), QStringLiteral(" Código"), 0, true},
                      {QStringLiteral("DESCRICAO_TIP"), QStringLiteral(" Descrição"), 0, true}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    // A type without a court code, or with one the court's table lacks, is
    // marked in its code cell, and in red wherever it is selected.
    Grid->OnDrawColumnCell = [this](TCellDraw &c) {
        // A row whose court code is in the detail table keeps the grid's normal look.
        if (detalhamentoExiste(CdsDetalhe, c.Text(QStringLiteral("CODIGO_TCE_TIP"))))
            return;
        if (c.Selected)
            c.Look.Background = QColor(0xFF, 0, 0);
        else if (c.Column == 0)
            c.Look.Background = QColor(0xFF, 0x80, 0x80);
    };
    // The filter takes F2 to open the picker and refreshes the description after each key release.
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);
    LblDescricao = new QLabel(this);
    LblDescricao->setObjectName(QStringLiteral("LblDescricao"));
    col->addWidget(LblDescricao);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    baixo->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    baixo->addStretch(1);
    BtnTransferir = new QPushButton(QStringLiteral("&Transferir Tipo"), this);
    BtnTransferir->setObjectName(QStringLiteral("BtnTransferir"));
    // Shown only when the dialog is opened from asset correction; as the default button, Enter
    // accepts with the current type row.
    BtnTransferir->setDefault(true);
    BtnTransferir->hide();
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnVoltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
    baixo->addWidget(BtnTransferir);
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnVoltar);
    col->addLayout(baixo);
    for (QLineEdit *e : {static_cast<QLineEdit *>(EdCodigo), static_cast<QLineEdit *>(EdDescricao)})
        connect(e, &QLineEdit::textChanged, this, &TFrmRelacionarTipoBens::filtra);
    for (QSpinBox *s : {EdDe, EdAte})
        connect(s, &QSpinBox::valueChanged, this, &TFrmRelacionarTipoBens::filtra);
    connect(Grid, &QAbstractItemView::clicked, this, &TFrmRelacionarTipoBens::atualizaDescricao);
    connect(BtnLimpar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::BtnLimparClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::BtnSalvarClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::BtnVoltarClick);
    connect(BtnTransferir, &QPushButton::clicked, this, &QDialog::accept);
    // Opened here, not on show, so that alteraTipo can preset De and Até before showing and the
    // filter applies at once.
    CdsTipo.Open();
    resize(900, 520);
}

void TFrmRelacionarTipoBens::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmRelacionarTipoBens::FormShow()
{
    // The detail table is loaded before the first description is read from it.
    abreDetalhamentoTCE(CdsDetalhe);
    atualizaDescricao();
}

void TFrmRelacionarTipoBens::atualizaDescricao()
{
    // The label shows the court description of the current type's code, or nothing when there is
    // no row.
    LblDescricao->setText(CdsTipo.Active() && !CdsTipo.IsEmpty()
                              ? descricaoDetalhamento(CdsDetalhe, texto(CdsTipo, "CODIGO_TCE_TIP"))
                              : QString());
}

void TFrmRelacionarTipoBens::filtra()
{
    if (!CdsTipo.Active())
        return;
    CdsTipo.setFiltered(false);
    // Filtering stays on while any search field is set; the callback reads the fields themselves.
    CdsTipo.setFiltered(!EdCodigo->text().trimmed().isEmpty() || !EdDescricao->text().trimmed().isEmpty() ||
                        EdDe->value() > 0 || EdAte->value() > 0);
}

void TFrmRelacionarTipoBens::BtnLimparClick()
{
    // Each clear and setValue also triggers filtra; the final line leaves filtering off whatever
    // those calls did.
    for (QLineEdit *e : {static_cast<QLineEdit *>(EdCodigo), static_cast<QLineEdit *>(EdDescricao)})
        e->clear();
    EdDe->setValue(0);
    EdAte->setValue(0);
    CdsTipo.setFiltered(false);
}

void TFrmRelacionarTipoBens::BtnSalvarClick()
{
    // A refused type is reported and nothing is written, rather than the
    // others being committed under a success message.
    if (salvaContado(CdsTipo))
        ui::messageBox(QStringLiteral("Orvandel"), QStringLiteral("Alteração Salva Com Sucesso!"), ui::Icon::None);
}

// Pending edits are dropped, and the dataset is closed before the dialog closes.
void TFrmRelacionarTipoBens::BtnVoltarClick()
{
    cancelaEdicao(CdsTipo);
    CdsTipo.Close();
    reject();
}

// Opens the picker over the detail file, with the current type as its status line. On OK with a
// row picked, the chosen Codigo becomes the type's court code and is posted, and the description
// follows.
void TFrmRelacionarTipoBens::localizaVinculo()
{
    if (!CdsTipo.Active() || CdsTipo.IsEmpty())
        return;
    TFListaContas lista(this);
    lista.ARQUIVO = kDetalhamento;
    lista.LblTitulo->setText(QStringLiteral("Tipos de Bens"));
    lista.LblStatus->setText(texto(CdsTipo, "CODIGO_TIP") + QStringLiteral(" - ") + texto(CdsTipo, "DESCRICAO_TIP"));
    if (mostraEscolha(lista) != mrOk || !lista.CdsLista.Active() || lista.CdsLista.IsEmpty())
        return;
    // From browse state an edit is started; an edit already in progress is continued.
    if (CdsTipo.State() == dsBrowse)
        CdsTipo.Edit();
    CdsTipo.FieldByName(QStringLiteral("CODIGO_TCE_TIP"))->setAsString(texto(lista.CdsLista, "Codigo"));
    CdsTipo.Post();
    atualizaDescricao();
}

bool TFrmRelacionarTipoBens::eventFilter(QObject *o, QEvent *e)
{
    // F2 is consumed, so the grid never sees it.
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        localizaVinculo();
        return true;
    }
    // After arrow navigation, the label follows the new row.
    if (o == Grid && e->type() == QEvent::KeyRelease)
        atualizaDescricao();
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------ asset correction

namespace {
// Index 0 means every month. The other items begin with the two-digit month that the filter reads.
const char *const kMesesPat[] = {"   Todos",       "01 - Janeiro ", "02 - Fevereiro", "03 - Março",     "04 - Abril",
                                 "05 - Maio",      "06 - Junho",    "07 - Julho",     "08 - Agosto",    "09 - Setembro",
                                 "10 - Outubro",   "11 - Novembro", "12 - Dezembro"};
}

TFrmAlteraPat::TFrmAlteraPat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlteraPat"));
    setWindowTitle(QStringLiteral("  ALTERAÇÃO DO CADASTRO DE BENS"));
    // TIPO_UTIL and TIPO_NATUR are derived from account prefixes. An account starting with 1232101
    // gives use 3 and nature 2; one starting with 1231 gives use 1 and nature 1; one matching none
    // of the prefixes gives use 1 and an empty nature.
    cadeia(CdsBem,
           QStringLiteral(
               "SELECT A.CODIGO_TIP_PAT, A.CODIGO_PAT, A.DATAE_PAT AS DT_AQUISICAO, D.TITCO, A.SEQ_TCE, "
               "A.CODIGO_GRU_PAT, A.CHAPA_PAT, EXTRACT(YEAR FROM A.DATAE_PAT) AS ANOPAT, "
               "EXTRACT(MONTH FROM A.DATAE_PAT) AS MESPAT, A.CODIGO_CPL_PAT AS CONTA_PCASP, C.CODIGO_TCE_TIP, "
               "A.DISCR_PAT, "
               "CAST(CASE WHEN A.CODIGO_CPL_PAT STARTING WITH '1232101' THEN '3' "
               "WHEN A.CODIGO_CPL_PAT STARTING WITH '1232105' OR A.CODIGO_CPL_PAT STARTING WITH '1232104' "
               "THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPO_UTIL, "
               "TRIM(CASE WHEN A.CODIGO_CPL_PAT STARTING WITH '124' THEN '3' "
               "WHEN A.CODIGO_CPL_PAT STARTING WITH '1231' THEN '1' "
               "WHEN A.CODIGO_CPL_PAT STARTING WITH '1232' THEN '2' ELSE '' END) AS TIPO_NATUR "
               // An asset whose type or account is unknown is listed too:
               // it is the one to correct.
               "FROM PT_CADPAT A LEFT JOIN PT_CADTIP C ON C.CODIGO_TIP = A.CODIGO_TIP_PAT "
               "LEFT JOIN CONPLA_TCE D ON D.BALCO = A.CODIGO_CPL_PAT ORDER BY A.CODIGO_PAT"),
           QStringLiteral("PT_CADPAT"), QStringLiteral("CODIGO_PAT"),
           {QStringLiteral("CODIGO_TIP_PAT"), QStringLiteral("SEQ_TCE"), QStringLiteral("DISCR_PAT")});
    // Each asset is written as it is posted, and the list read again: the
    // detail code and category follow the new type.
    CdsBem.AfterPost = [](TClientDataSet &ds) {
        // The list is read again only when gravaPendentes returns 0 and no change is left pending.
        // Locate on the asset code then puts the cursor back on the asset just edited.
        if (gravaPendentes(ds) == 0 && ds.ChangeCount() == 0) {
            const QVariant bem = ds.FieldByName(QStringLiteral("CODIGO_PAT"))->Value();
            ds.Refresh();
            ds.Locate(QStringLiteral("CODIGO_PAT"), bem);
        }
    };
    // The earlier AfterOpen runs first. The type validator is attached again on each open.
    CdsBem.AfterOpen = [ant = CdsBem.AfterOpen](TClientDataSet &ds) {
        ant(ds);
        // The type given must exist.
        ds.FieldByName(QStringLiteral("CODIGO_TIP_PAT"))->OnValidate = [](TField &f) {
            // A null type is accepted without a lookup.
            if (f.IsNull())
                return;
            TClientDataSet &aux = DM->CdsAux4;
            aux.Close();
            // AsLargeInt puts only a number into the query text. The shared CdsAux4 is closed
            // again once the answer is read.
            aux.setCommandText(QStringLiteral("SELECT T.CODIGO_TIP FROM PT_CADTIP T WHERE T.codigo_tip = ") +
                               QString::number(f.AsLargeInt()));
            aux.Open();
            const bool existe = !aux.IsEmpty();
            aux.Close();
            if (!existe) {
                ui::messageBox(QStringLiteral("Erro"), QStringLiteral("Tipo de Bem não existe."), ui::Icon::Error);
                // The message is shown first; EAbort then rejects the value, so the field keeps
                // its old type.
                throw EAbort();
            }
        };
    };
    CdsBem.AfterScroll = [this](TClientDataSet &) { bemAtual(); };
    // The description is a case-sensitive substring. The account is a prefix with any trailing %
    // dropped, so "1231%" keeps accounts starting with 1231. Year and month index 0 mean all; the
    // month is compared by number, so "03 - Março" matches MESPAT 3. Group and plate must match
    // exactly, and the category is derived from the account and detail code.
    CdsBem.OnFilterRecord = [this](TClientDataSet &ds) {
        auto igual = [&](TEdit *e, const char *campo) {
            return e->text().trimmed().isEmpty() || texto(ds, campo) == e->text().trimmed();
        };
        if (!EdDescricao->text().trimmed().isEmpty() && !texto(ds, "DISCR_PAT").contains(EdDescricao->text().trimmed()))
            return false;
        QString conta = EdConta->text().trimmed();
        if (conta.endsWith(QLatin1Char('%')))
            conta.chop(1);
        if (!conta.isEmpty() && !texto(ds, "CONTA_PCASP").startsWith(conta))
            return false;
        if (CbAno->currentIndex() > 0 && texto(ds, "ANOPAT") != CbAno->currentText())
            return false;
        if (CbMes->currentIndex() > 0 && texto(ds, "MESPAT").toInt() != CbMes->currentText().left(2).toInt())
            return false;
        return igual(EdGrupo, "CODIGO_GRU_PAT") && igual(EdChapa, "CHAPA_PAT") &&
               (EdCategoria->text().trimmed().isEmpty() || categoria(ds) == EdCategoria->text().trimmed());
    };
    // The relation dialog is shown modally through this callable; alteraTipo checks its result
    // against Accepted.
    mostraRelacao = [](TFrmRelacionarTipoBens &r) { return r.exec(); };

    auto *col = new QVBoxLayout(this);
    auto *pesquisa = new QHBoxLayout;
    CbAno = new TComboBox(this);
    CbAno->setObjectName(QStringLiteral("CbAno"));
    CbMes = new TComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    for (const char *m : kMesesPat)
        CbMes->addItem(QString::fromUtf8(m));
    EdConta = edita(this, "EdConta");
    EdGrupo = edita(this, "EdGrupo");
    EdChapa = edita(this, "EdChapa");
    EdCategoria = edita(this, "EdCategoria");
    EdDescricao = edita(this, "EdDescricao");
    auto poe = [&](const QString &t, QWidget *w) {
        pesquisa->addWidget(new QLabel(t, this));
        pesquisa->addWidget(w);
    };
    poe(QStringLiteral("Ano"), CbAno);
    poe(QStringLiteral("Código PCASP (Ex: 1231%)"), EdConta);
    poe(QStringLiteral("Grupo"), EdGrupo);
    poe(QStringLiteral("Chapa"), EdChapa);
    poe(QStringLiteral("Categoria TCE"), EdCategoria);
    poe(QStringLiteral("Descrição do Bem"), EdDescricao);
    poe(QStringLiteral("Mês de Referência"), CbMes);
    col->addLayout(pesquisa);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsBem);
    Grid->setColumns({{QStringLiteral("CODIGO_TIP_PAT"), QStringLiteral("Tipo de Bem DRAV (F2)")},
                      {QStringLiteral("CODIGO_TCE_TIP"), QStringLiteral("Detalhamento TCE"), 0, true},
                      {QStringLiteral("CONTA_PCASP"), QStringLiteral("Código PCASP "), 0, true},
                      {QStringLiteral("CODIGO_PAT"), QStringLiteral("Código do Bem"), 0, true},
                      {QStringLiteral("CODIGO_GRU_PAT"), QStringLiteral("Grupo"), 0, true},
                      {QStringLiteral("CHAPA_PAT"), QStringLiteral("Chapa"), 0, true},
                      {QStringLiteral("DT_AQUISICAO"), QStringLiteral("Data de Aquisição"), 0, true},
                      {QStringLiteral("SEQ_TCE"), QStringLiteral("Sequência TCE")},
                      {QStringLiteral("DISCR_PAT"), QStringLiteral("Descrição")}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    // The edited columns ("Tipo de Bem DRAV (F2)", "Sequência TCE",
    // "Descrição") keep the green pair, the others are teal; an asset whose
    // account has no court category, or whose grouping the court's table
    // does not admit, is marked in its first cell.
    colunasTeal(Grid, 1, 6);
    // Only the unselected first cell is marked: red with white text when the account has no
    // category, and a lighter red with white text when the grouping key is not in agrupamentos_.
    Grid->OnDrawColumnCell = [this](TCellDraw &c) {
        if (c.Column != 0 || c.Selected)
            return;
        const QString det = c.Text(QStringLiteral("CODIGO_TCE_TIP")).trimmed();
        const QString cat = Retorna_TipoCategoriaBem(c.Text(QStringLiteral("CONTA_PCASP")), det.toInt());
        if (cat.isEmpty())
            c.Look.Background = QColor(0xFF, 0, 0);
        else if (!agrupamentos_.contains(chaveAgrupamento(c.Text(QStringLiteral("TIPO_NATUR")), cat, det,
                                                          c.Text(QStringLiteral("TIPO_UTIL")))))
            c.Look.Background = QColor(0xFF, 0x55, 0x55);
        else
            return;
        c.Look.Text = Qt::white;
    };
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);
    auto *painel = new QGridLayout;
    painel->addWidget(new QLabel(QStringLiteral("Dados Detalhados do Agrupamento"), this), 0, 0, 1, 2);
    int linha = 1;
    auto rotulo = [&](const QString &t, QLabel *&l, const char *nome) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        painel->addWidget(new QLabel(t, this), linha, 0);
        painel->addWidget(l, linha++, 1);
    };
    rotulo(QStringLiteral("Conta PCASP"), LblConta, "LblConta");
    rotulo(QStringLiteral("Natureza"), LblNatureza, "LblNatureza");
    rotulo(QStringLiteral("Utilização"), LblUtilizacao, "LblUtilizacao");
    rotulo(QStringLiteral("Categoria"), LblCategoria, "LblCategoria");
    rotulo(QStringLiteral("Detalhamento"), LblDetalhamento, "LblDetalhamento");
    LblAviso = new QLabel(this);
    LblAviso->setObjectName(QStringLiteral("LblAviso"));
    painel->addWidget(LblAviso, linha++, 0, 1, 2);
    painel->addWidget(new QLabel(QStringLiteral("Itens com Tipo de Bem DRAV ou Detalhamento do TCE Errado"), this), linha++, 0, 1, 2);
    painel->addWidget(new QLabel(QStringLiteral("Itens com Conta Contábil inexistente no quadro "
                                                "ContaContabilXTipoCategoriaBem do TCE"),
                                 this),
                      linha++, 0, 1, 2);
    col->addLayout(painel);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(BtnSair);
    col->addLayout(baixo);
    for (TEdit *e : {EdConta, EdGrupo, EdChapa, EdCategoria, EdDescricao})
        connect(e, &QLineEdit::textChanged, this, &TFrmAlteraPat::filtra);
    for (TComboBox *c : {CbAno, CbMes})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrmAlteraPat::filtra);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAlteraPat::BtnCancelarClick);
    // A pending edit is posted before closing, so AfterPost writes it.
    connect(BtnSair, &QPushButton::clicked, this, [this] {
        if (CdsBem.State() == dsEdit || CdsBem.State() == dsInsert)
            CdsBem.Post();
        CdsBem.Close();
        reject();
    });
    resize(1100, 640);
}

QString TFrmAlteraPat::chaveAgrupamento(const QString &natureza, const QString &categoria, const QString &detalhe,
                                        const QString &utilizacao)
{
    // Each part goes through toInt, so " 02" and "2" give the same key: ("1","2","05","3") becomes
    // "1|2|5|3". A part that is not a number becomes "0".
    auto n = [](const QString &t) { return QString::number(t.trimmed().toInt()); };
    return n(natureza) + QLatin1Char('|') + n(categoria) + QLatin1Char('|') + n(detalhe) + QLatin1Char('|') +
           n(utilizacao);
}

QString TFrmAlteraPat::categoria(TClientDataSet &ds)
{
    // The category comes from the account and the integer detail code; an empty result means the
    // account has no category.
    return Retorna_TipoCategoriaBem(texto(ds, "CONTA_PCASP"), texto(ds, "CODIGO_TCE_TIP").trimmed().toInt());
}

void TFrmAlteraPat::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmAlteraPat::FormShow()
{
    abreDetalhamentoTCE(CdsDetalhe);
    // Signals are blocked so that rebuilding the year list does not refilter the assets while it
    // is filled.
    CbAno->blockSignals(true);
    CbAno->clear();
    CbAno->addItem(QStringLiteral("Todos"));
    TClientDataSet &aux = DM->CdsAux4;
    aux.Close();
    aux.setCommandText(QStringLiteral("SELECT DISTINCT EXTRACT(YEAR FROM DATAE_PAT) AS ANO FROM PT_CADPAT "
                                      "WHERE DATAE_PAT IS NOT NULL ORDER BY 1 DESC"));
    aux.Open();
    for (aux.First(); !aux.Eof(); aux.Next())
        CbAno->addItem(aux.Fields(0)->AsString());
    aux.Close();
    CbAno->setCurrentIndex(0);
    CbAno->blockSignals(false);
    // The grouping table the current asset's range comes from; without it
    // the range cannot be known, and the user is told which file is missing.
    if (!carregaTabelaTD(DM_TCE->CdsAgrupamentoBem_XML, kAgrupamento,
                         QStringLiteral("idTipoNaturezaBem; idTipoCategoriaBem; idTipoDetalhamentoBem; "
                                        "idTipoUtilizacaoBem")))
        ui::messageBox(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Arquivo ") + kAgrupamento + QStringLiteral(" não encontrado ou ilegível."),
                       ui::Icon::Warning);
    // The admitted groupings, read once: the grid asks for every row it draws.
    agrupamentos_.clear();
    // If the grouping table did not load, the set stays empty, and every asset that has a category
    // is marked in the lighter red.
    TClientDataSet &grupos = DM_TCE->CdsAgrupamentoBem_XML;
    if (grupos.Active())
        for (grupos.First(); !grupos.Eof(); grupos.Next())
            agrupamentos_.insert(chaveAgrupamento(texto(grupos, "idTipoNaturezaBem"), texto(grupos, "idTipoCategoriaBem"),
                                                  texto(grupos, "idTipoDetalhamentoBem"),
                                                  texto(grupos, "idTipoUtilizacaoBem")));
    CdsBem.Close();
    // The assets are read after the tables that their marks and panel depend on.
    CdsBem.Open();
    bemAtual();
    Grid->setFocus();
}

void TFrmAlteraPat::filtra()
{
    if (!CdsBem.Active())
        return;
    // An open edit is posted before refiltering moves the cursor.
    if (CdsBem.State() == dsEdit || CdsBem.State() == dsInsert)
        CdsBem.Post();
    CdsBem.setFiltered(false);
    // Filtering stays on even with every field empty; the callback then accepts all rows.
    CdsBem.setFiltered(true);
    bemAtual();
}

void TFrmAlteraPat::bemAtual()
{
    // The range is cleared first, so alteraTipo offers every code for an asset without a category
    // or an admitted grouping.
    DET_DE.clear();
    DET_ATE.clear();
    if (!CdsBem.Active() || CdsBem.IsEmpty()) {
        LblAviso->clear();
        return;
    }
    const QString cat = categoria(CdsBem);
    LblConta->setText(texto(CdsBem, "CONTA_PCASP") + QStringLiteral(" ") + texto(CdsBem, "TITCO"));
    LblNatureza->setText(texto(CdsBem, "TIPO_NATUR"));
    LblUtilizacao->setText(texto(CdsBem, "TIPO_UTIL"));
    LblCategoria->setText(cat);
    if (cat.isEmpty()) {
        LblAviso->setStyleSheet(QStringLiteral("color: #FF0000;"));
        LblAviso->setText(QStringLiteral("AVISO: A Conta Contábil do Bem não existe no quadro "
                                         "ContaContabilXTipoCategoriaBem de relacionamento do TCE."));
        return;
    }
    const QString det = texto(CdsBem, "CODIGO_TCE_TIP");
    LblDetalhamento->setText(det + QStringLiteral(" ") + descricaoDetalhamento(CdsDetalhe, det));
    TClientDataSet &grupos = DM_TCE->CdsAgrupamentoBem_XML;
    if (grupos.Active()) {
        const int natureza = texto(CdsBem, "TIPO_NATUR").toInt(), categoriaBem = cat.toInt();
        // A temporary filter on the shared grouping dataset. It captures locals by reference and
        // is removed below, before they go out of scope.
        grupos.OnFilterRecord = [&](TClientDataSet &g) {
            return g.FieldByName(QStringLiteral("idTipoNaturezaBem"))->AsInteger() == natureza &&
                   g.FieldByName(QStringLiteral("idTipoCategoriaBem"))->AsInteger() == categoriaBem;
        };
        grupos.setFiltered(true);
        if (!grupos.IsEmpty()) {
            // The table is indexed by nature, category, detail and use, so the first and last
            // filtered rows hold the lowest and highest detail codes.
            grupos.First();
            DET_DE = texto(grupos, "idTipoDetalhamentoBem");
            grupos.Last();
            DET_ATE = texto(grupos, "idTipoDetalhamentoBem");
        }
        grupos.setFiltered(false);
        grupos.OnFilterRecord = nullptr;
    }
    if (DET_DE.isEmpty()) {
        LblAviso->setStyleSheet(QStringLiteral("color: #FF5555;"));
        LblAviso->setText(QStringLiteral("AVISO: O quadro de agrupamento do TCE não admite detalhamento para a "
                                         "natureza e a categoria deste bem."));
        return;
    }
    LblAviso->setText(QStringLiteral("AVISO: O Tipo de Detalhamento relacionado ao Tipo de Bem DRAV deve ser de ") +
                      DET_DE + QStringLiteral(" até ") + DET_ATE);
    const int d = det.trimmed().toInt();
    // For the range 10 to 15, a detail code of 20 shows the red tone and 12 shows the link colour.
    LblAviso->setStyleSheet(d < DET_DE.toInt() || d > DET_ATE.toInt() ? QStringLiteral("color: #FF5555;")
                                                                       : QStringLiteral("color: palette(link);"));
}

void TFrmAlteraPat::alteraTipo()
{
    if (!CdsBem.Active() || CdsBem.IsEmpty())
        return;
    TFrmRelacionarTipoBens relacao(this);
    relacao.BtnTransferir->show();
    // Only the admitted detail codes are offered; without a range, all.
    relacao.EdDe->setValue(DET_DE.toInt());
    relacao.EdAte->setValue(DET_ATE.toInt());
    // The dialog must be accepted with a type row current.
    if (mostraRelacao(relacao) != QDialog::Accepted || !relacao.CdsTipo.Active() || relacao.CdsTipo.IsEmpty())
        return;
    if (CdsBem.State() == dsBrowse)
        CdsBem.Edit();
    // Setting the type runs its validator. The edit is left open and is posted by filtra or by
    // Sair.
    CdsBem.FieldByName(QStringLiteral("CODIGO_TIP_PAT"))->setValue(relacao.CdsTipo.FieldByName(QStringLiteral("CODIGO_TIP"))->Value());
}

void TFrmAlteraPat::BtnCancelarClick()
{
    if (CdsBem.State() == dsEdit || CdsBem.State() == dsInsert)
        CdsBem.Cancel();
    // Reopened unfiltered: the search fields keep their text, but all assets show until one of
    // them changes.
    CdsBem.Close();
    CdsBem.setFiltered(false);
    CdsBem.Open();
    bemAtual();
}

bool TFrmAlteraPat::eventFilter(QObject *o, QEvent *e)
{
    // F2 is consumed, so the grid never sees it, and opens the type change for the current asset.
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        alteraTipo();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

/*
 * Links the application codes of VINCODIGO to the court's source combinations in PR_ASSOCIAFONTES,
 * and offers a picker for those combinations. TFrmRelacionarFonte edits VINCODIGO through
 * CdsVinculo. BeforePost checks the court code column against the combination table, and each post
 * or scroll reopens CdsDetalhe to show the chosen combination's parts in the panel under the grid.
 * F2 in the grid opens TFrmPR_FontesAssociadas, and the picked CODIGO is written into the current
 * row and posted. The picker rebuilds its query from its description and code edits at every
 * change. Both forms share selectFontesAssociadas and the panel helpers.
 */
#include "registers/URelacionarFonte.h"

#include "core/BaseDados.h"
#include "core/RelAjuda.h"
#include "core/UFundo.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"
#include "sequencing/UDmFontePadraoAtualizar.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

namespace {

QString texto(TClientDataSet &ds, const char *campo)
{
    // The field's text; used wherever a code or name is shown or compared.
    return ds.FieldByName(QLatin1String(campo))->AsString();
}


// A label of a detail panel: the caption, and the value beside it.
QLabel *linhaDetalhe(QWidget *dono, QGridLayout *painel, const QString &legenda, const char *nome)
{
    // rowCount is the next free row. painelFonte puts its title in row 0, so the captions start at
    // row 1, and a later call such as the "Permite Desdobrar" line lands below the rest.
    const int linha = painel->rowCount();
    auto *l = new QLabel(dono);
    l->setObjectName(QLatin1String(nome));
    painel->addWidget(new QLabel(legenda, dono), linha, 0);
    painel->addWidget(l, linha, 1);
    return l;
}

// The "Dados Detalhados" panel of a combination: each part's code and name.
QGridLayout *painelFonte(QWidget *dono, QLabel *&fonte, QLabel *&origem, QLabel *&aplicacao, QLabel *&desdobramento,
                         QLabel *&detalhamento)
{
    auto *painel = new QGridLayout;
    painel->addWidget(new QLabel(QStringLiteral("Dados Detalhados"), dono), 0, 0, 1, 2);
    fonte = linhaDetalhe(dono, painel, QStringLiteral("Fonte: "), "LblFonte");
    origem = linhaDetalhe(dono, painel, QStringLiteral("Origem: "), "LblOrigem");
    aplicacao = linhaDetalhe(dono, painel, QStringLiteral("Aplicação: "), "LblAplicacao");
    desdobramento = linhaDetalhe(dono, painel, QStringLiteral("Desdobramento: "), "LblDesdobramento");
    detalhamento = linhaDetalhe(dono, painel, QStringLiteral("Detalhamento:"), "LblDetalhamento");
    // Only the value column stretches, so the captions keep their width.
    painel->setColumnStretch(1, 1);
    return painel;
}

// The current row of `ds` in the panel; empty when it has none.
void mostraFonte(TClientDataSet &ds, QLabel *fonte, QLabel *origem, QLabel *aplicacao, QLabel *desdobramento,
                 QLabel *detalhamento)
{
    // With no open row every label is cleared rather than keeping the previous row's text.
    const bool linha = ds.Active() && !ds.IsEmpty();
    auto poe = [&](QLabel *l, const char *codigo, const char *nome) {
        // Each label reads "<code> - <name>" from the pair of columns given.
        l->setText(linha ? texto(ds, codigo) + QStringLiteral(" - ") + texto(ds, nome) : QString());
    };
    poe(fonte, "FONTE", "NOME_FONTE");
    poe(origem, "ORIGEM", "NOME_ORIGEM");
    poe(aplicacao, "APLICACAO", "NOME_APLICACAO");
    poe(desdobramento, "DESDOBRAMENTO", "NOME_DESDOBRAMENTO");
    poe(detalhamento, "DETALHAMENTO", "NOME_DETALHAMENTO");
}

}  // namespace

// The inner joins list only combinations whose five parts all exist in their tables. The text
// always ends in a space so a caller can append WHERE or ORDER BY directly. Only the picker asks
// for DESDOBRO.
QString selectFontesAssociadas(bool comDesdobro)
{
    return QStringLiteral(
               "SELECT A.CODIGO, A.FONTE, A.ORIGEM, A.APLICACAO, A.DESDOBRAMENTO, A.DETALHAMENTO, B.NOME_ORIGEM, "
               "C.NOME_APLICACAO, D.NOME_DESDOBRAMENTO, E.NOME_DETALHAMENTO, F.NOME_FONTE, F.PERM_DESDOBR") +
           (comDesdobro ? QStringLiteral(", A.DESDOBRO ") : QStringLiteral(" ")) +
           QStringLiteral(
        "FROM PR_ASSOCIAFONTES A "
        "INNER JOIN PR_ORIGEM B ON B.ORIGEM = A.ORIGEM "
        "INNER JOIN PR_APLICACAO C ON C.APLICACAO = A.APLICACAO "
        "INNER JOIN PR_DESDOBRAMENTO D ON D.DESDOBRAMENTO = A.DESDOBRAMENTO "
        "INNER JOIN PR_DETALHAMENTO E ON E.DETALHAMENTO = A.DETALHAMENTO "
        "INNER JOIN PR_FONTEPADRAO F ON F.FONTE = A.FONTE ");
}

// ------------------------------------------------------------------ picker

TFrmPR_FontesAssociadas::TFrmPR_FontesAssociadas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPR_FontesAssociadas"));
    setWindowTitle(QStringLiteral("   TABELA ASSOCIATIVA DE FONTES PADRONIZADAS"));
    CdsFontes.Connection = &DM->Conexao;
    CdsFontes.setCommandText(selectFontesAssociadas(true));

    auto *col = new QVBoxLayout(this);
    auto *pesquisa = new QGridLayout;
    EdDescricao = edita(this, "EdDescricao");
    pesquisa->addWidget(new QLabel(QStringLiteral("Descrição da Fonte"), this), 0, 0);
    pesquisa->addWidget(EdDescricao, 1, 0);
    // The code edits take digits only; Enter and the arrows move between
    // them. The lengths keep a typed code within the column's range.
    auto *codigos = new QWidget(this);
    auto *linhaCodigos = new QGridLayout(codigos);
    linhaCodigos->setContentsMargins(0, 0, 0, 0);
    // One validator, owned by the dialog, serves all six code edits.
    const auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    int c = 0;
    auto codigo = [&](const char *nome, const QString &legenda, int tamanho) {
        TEdit *e = edita(codigos, nome);
        e->setValidator(digitos);
        e->setMaxLength(tamanho);
        // The dialog watches each code edit so its eventFilter can pad the number when focus
        // leaves.
        e->installEventFilter(this);
        linhaCodigos->addWidget(new QLabel(legenda, codigos), 0, c);
        linhaCodigos->addWidget(e, 1, c++);
        return e;
    };
    EdCodigo = codigo("EdCodigo", QStringLiteral("Código"), 9);
    EdFonte = codigo("EdFonte", QStringLiteral("Fonte"), 5);
    EdOrigem = codigo("EdOrigem", QStringLiteral("Origem"), 2);
    EdAplicacao = codigo("EdAplicacao", QStringLiteral("Aplicação"), 2);
    EdDesdobramento = codigo("EdDesdobramento", QStringLiteral("Desdobramento"), 2);
    EdDetalhamento = codigo("EdDetalhamento", QStringLiteral("Detalhamento"), 2);
    navegacaoPorSetas(codigos);
    pesquisa->addWidget(codigos, 0, 1, 2, 1);
    pesquisa->setColumnStretch(0, 1);
    col->addLayout(pesquisa);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsFontes);
    Grid->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                      {QStringLiteral("FONTE"), QStringLiteral("Fonte")},
                      {QStringLiteral("ORIGEM"), QStringLiteral("Origem")},
                      {QStringLiteral("APLICACAO"), QStringLiteral("Aplicação")},
                      {QStringLiteral("DESDOBRAMENTO"), QStringLiteral("Desdobramento")},
                      {QStringLiteral("DETALHAMENTO"), QStringLiteral("Detalhamento")},
                      {QStringLiteral("PERM_DESDOBR"), QStringLiteral("Permite Desdobro?")}});
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    // Column 0, the combination code, is drawn centred.
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        if (c.Column == 0)
            c.Look.Alignment = Qt::AlignHCenter;
    };
    col->addWidget(Grid, 1);

    col->addLayout(painelFonte(this, LblFonte, LblOrigem, LblAplicacao, LblDesdobramento, LblDetalhamento));

    auto *baixo = new QHBoxLayout;
    BtnAtualizar = botao(this, "BtnAtualizar", QStringLiteral("Atualizar Fontes VESPRA"));
    baixo->addWidget(BtnAtualizar);
    baixo->addStretch(1);
    BtnConfirmar = botao(this, "BtnConfirmar", QStringLiteral("&Confirmar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    baixo->addWidget(BtnConfirmar);
    baixo->addWidget(BtnCancelar);
    col->addLayout(baixo);

    CdsFontes.AfterScroll = [this](TClientDataSet &) { atualizaNomes(); };
    // Every keystroke in any search edit rebuilds and reruns the query.
    for (TEdit *e : {EdDescricao, EdCodigo, EdFonte, EdOrigem, EdAplicacao, EdDesdobramento, EdDetalhamento})
        connect(e, &QLineEdit::textChanged, this, &TFrmPR_FontesAssociadas::Pesquisar);
    // A click on a column title returns to the first row.
    connect(Grid, &TDBGrid::TitleClick, this, [this] {
        if (CdsFontes.Active())
            CdsFontes.First();
    });
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmPR_FontesAssociadas::BtnAtualizarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click and Enter on a row both press Confirm. The caller then reads CdsFontes at the
    // current row.
    connect(Grid, &QAbstractItemView::doubleClicked, BtnConfirmar, &QPushButton::click);
    connect(Grid, &QAbstractItemView::activated, BtnConfirmar, &QPushButton::click);
    resize(900, 560);
}

void TFrmPR_FontesAssociadas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmPR_FontesAssociadas::FormShow()
{
    // The dataset is ordered by source after opening; the panel then shows the first row.
    CdsFontes.Close();
    CdsFontes.Open();
    CdsFontes.setIndexFieldNames(QStringLiteral("FONTE"));
    CdsFontes.First();
    atualizaNomes();
}

// Examples: "7" in Fonte becomes "007" and "5" in Origem becomes "05". "123" in Fonte, or any text
// that is not a number, is left as typed, and EdCodigo has width 0, so it is never padded. Because
// setText changes the text, Pesquisar runs again with the padded value.
bool TFrmPR_FontesAssociadas::eventFilter(QObject *o, QEvent *e)
{
    // Leaving a code edit with a short number fills it with zeros: the
    // source to three digits, its parts to two, as the tables hold them.
    if (e->type() == QEvent::FocusOut) {
        // Any other watched object gives width 0, so it is neither read nor changed.
        auto *ed = qobject_cast<TEdit *>(o);
        const int largura = ed == EdFonte ? 3
                            : (ed == EdOrigem || ed == EdAplicacao || ed == EdDesdobramento || ed == EdDetalhamento)
                                ? 2
                                : 0;
        bool ok = false;
        const int n = largura ? ed->text().trimmed().toInt(&ok) : 0;
        if (ok && n < (largura == 3 ? 100 : 10))
            ed->setText(QString::number(n).rightJustified(largura, QLatin1Char('0')));
    }
    // The event still goes on to the base class, so focus moves as usual.
    return QDialog::eventFilter(o, e);
}

void TFrmPR_FontesAssociadas::Pesquisar()
{
    // When pesquisaAceita refuses the description, the query and rows stay as they were.
    if (!pesquisaAceita({{EdDescricao, QStringLiteral("Descrição da Fonte")}}))
        return;
    QStringList condicoes;
    // Each part between ";" of the description, in any case and position;
    // the text is quoted, so a quote is only a character of the search.
    for (const QString &parte : EdDescricao->text().split(QLatin1Char(';')))
        if (!parte.trimmed().isEmpty())
            condicoes << QStringLiteral(" UPPER(F.NOME_FONTE) CONTAINING ") + db::QuotedStr(parte.trimmed().toUpper());
    // The source is matched by its start, the other codes whole.
    struct Codigo {
        TEdit *ed;
        const char *coluna;
        bool inicio;
    };
    // A "1" in Fonte matches every source starting with 1; a "01" in Origem matches only that
    // origin.
    for (const Codigo &c : {Codigo{EdCodigo, "A.CODIGO", false}, Codigo{EdFonte, "A.fonte", true},
                            Codigo{EdOrigem, "A.Origem", false}, Codigo{EdAplicacao, "A.aplicacao", false},
                            Codigo{EdDesdobramento, "A.desdobramento", false},
                            Codigo{EdDetalhamento, "A.detalhamento", false}}) {
        const QString t = c.ed->text().trimmed();
        if (!t.isEmpty())
            condicoes << QLatin1Char(' ') + QLatin1String(c.coluna) +
                             (c.inicio ? QStringLiteral(" LIKE ") + db::QuotedStr(t + QLatin1Char('%'))
                                       : QStringLiteral(" = ") + db::QuotedStr(t));
    }
    // The command is rebuilt from the base text each time, so conditions never pile up. With every
    // edit empty the whole table is listed.
    CdsFontes.setFiltered(false);
    CdsFontes.Close();
    CdsFontes.setCommandText(selectFontesAssociadas(true) +
                             (condicoes.isEmpty() ? QString()
                                                  : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))));
    CdsFontes.Open();
    CdsFontes.First();
    atualizaNomes();
}

void TFrmPR_FontesAssociadas::BtnAtualizarClick()
{
    // No is the default, so Enter does not start the update.
    if (ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Deseja realmente atualizar as fontes de recurso do VESPRA."),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    // After the update the list is reloaded exactly as on show: ordered by source, first row,
    // panel refreshed.
    atualizaFontesPadrao();
    CdsFontes.Close();
    CdsFontes.Open();
    CdsFontes.setIndexFieldNames(QStringLiteral("FONTE"));
    CdsFontes.First();
    atualizaNomes();
}

void TFrmPR_FontesAssociadas::atualizaNomes()
{
    mostraFonte(CdsFontes, LblFonte, LblOrigem, LblAplicacao, LblDesdobramento, LblDetalhamento);
}

// --------------------------------------------------------------- relation

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE VÍNCULOS DE APLICAÇÃO COM AS FONTES DO TCE"));
    // An application code is its group and its code, texts of three
    // characters shown as the product keeps them ("001 011").
    cadeia(CdsVinculo,
           QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, CAST(V.VINGRUPO || ' ' || V.VINCODIGO AS VARCHAR(7)) AS CODIGO, "
                          "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE2, V.TIPOREENVIO, V.ENVIADO_TCE FROM VINCODIGO V "
                          "ORDER BY V.VINGRUPO, V.VINCODIGO"),
           QStringLiteral("VINCODIGO"), QStringLiteral("VINGRUPO;VINCODIGO"),
           {QStringLiteral("VINCODIGO_TCE2"), QStringLiteral("TIPOREENVIO"), QStringLiteral("ENVIADO_TCE")});
    // The application codes come from the accounting product: none is
    // made here.
    CdsVinculo.BeforeInsert = [](TClientDataSet &) { throw EAbort(); };
    // A court code typed is the number of a source combination, written as
    // the layouts compare it (" 12" and "012" are 12); anything else is
    // refused with the reason and stays for correction. A code the row
    // already held is left as it is, so its flag and year can still change.
    auto lido = std::make_shared<QString>();
    CdsVinculo.AfterEdit = [lido](TClientDataSet &ds) {
        *lido = ds.FieldByName(QStringLiteral("VINCODIGO_TCE2"))->AsString();
    };
    // Examples: a row holding "12" whose flag changes posts without a check. A typed " 012" is
    // found, stored as "12" and posted. A blank is stored as null. "abc", or a number with no
    // combination, shows the reason, and the abort keeps the row in edit.
    CdsVinculo.BeforePost = [lido](TClientDataSet &ds) {
        TField *f = ds.FieldByName(QStringLiteral("VINCODIGO_TCE2"));
        if (f->AsString() == *lido)
            return;
        const QString t = f->AsString().trimmed();
        if (t.isEmpty()) {
            if (!f->IsNull())
                f->Clear();
            return;
        }
        bool inteiro = false;
        const int n = t.toInt(&inteiro);
        if (!inteiro) {
            ui::messageBox(QStringLiteral("Aviso"),
                           QStringLiteral("Código TCE inválido: \"") + t +
                               QStringLiteral("\".\rInforme o código de uma fonte da tabela associativa (F2)."),
                           ui::Icon::Warning);
            throw EAbort();
        }
        // The code must exist as a CODIGO of the combination table.
        if (DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_ASSOCIAFONTES WHERE CODIGO = ?"), {n})
                .toInt() == 0) {
            ui::messageBox(QStringLiteral("Aviso"),
                           QStringLiteral("O Código TCE ") + QString::number(n) +
                               QStringLiteral(" não existe na tabela associativa de fontes padronizadas.\rInforme o "
                                              "código de uma fonte da tabela associativa (F2)."),
                           ui::Icon::Warning);
            throw EAbort();
        }
        // The text is rewritten only when it differs from the plain number, so "12" already in
        // place is left untouched.
        if (f->AsString() != QString::number(n))
            f->setAsString(QString::number(n));
    };
    // After a post the panel shows the combination of the code just saved.
    CdsVinculo.AfterPost = [this](TClientDataSet &) { atualizaDetalhe(); };
    CdsVinculo.AfterScroll = [this](TClientDataSet &ds) {
        // A loop over every row (toggle-all) looks the detail up once, at its end.
        if (!ds.ControlsDisabled())
            atualizaDetalhe();
    };
    // The search reads each row in C++: a quote typed is only a character.
    CdsVinculo.OnFilterRecord = [this](TClientDataSet &ds) {
        const QString g = EdGrupo->text().trimmed(), c = EdCodigo->text().trimmed(),
                      d = EdDescricao->text().trimmed().toUpper();
        return (g.isEmpty() || texto(ds, "VINGRUPO").startsWith(g)) &&
               (c.isEmpty() || texto(ds, "VINCODIGO").endsWith(c)) &&
               (d.isEmpty() || texto(ds, "DESCRICAO").toUpper().contains(d));
    };
    CdsDetalhe.Connection = &DM->Conexao;
    // The panel's query reads one combination by its code, without DESDOBRO.
    CdsDetalhe.setCommandText(selectFontesAssociadas(false) + QStringLiteral("WHERE A.CODIGO = :CODIGO ORDER BY A.CODIGO"));
    // localizaFonte shows the picker through this member, so the way it is shown can be replaced.
    mostraEscolha = [](TFrmPR_FontesAssociadas &d) { return FormBackShowModal(&d); };

    auto *col = new QVBoxLayout(this);
    auto *pesquisa = new QHBoxLayout;
    EdGrupo = edita(this, "EdGrupo", true);
    EdCodigo = edita(this, "EdCodigo", true);
    EdDescricao = edita(this, "EdDescricao", true);
    pesquisa->addWidget(new QLabel(QStringLiteral("Vínculo Gr. DRAV"), this));
    pesquisa->addWidget(EdGrupo);
    pesquisa->addWidget(new QLabel(QStringLiteral("Vínculo Cód. DRAV"), this));
    pesquisa->addWidget(EdCodigo);
    pesquisa->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    pesquisa->addWidget(EdDescricao, 1);
    col->addLayout(pesquisa);
    ChkTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviato TCE)"), this);
    ChkTodos->setObjectName(QStringLiteral("ChkTodos"));
    col->addWidget(ChkTodos);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsVinculo);
    Grid->setColumns({{QStringLiteral("ENVIADO_TCE"), QStringLiteral("Enviado?")},
                      {QStringLiteral("VINCODIGO_TCE2"), QStringLiteral("Código TCE (F2)")},
                      {QStringLiteral("CODIGO"), QStringLiteral("Vínculo DRAV"), 0, true},
                      {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 0, true},
                      {QStringLiteral("TIPOREENVIO"), QStringLiteral("Ano Vínculo DRAV")}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    // Column 0 shows ENVIADO_TCE as a flag, and column 4 offers "2013" or blank for the year.
    colunaFlag(Grid, 0);
    listaDeEscolha(Grid, 4, {QStringLiteral("2013"), QString()});
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        if (c.Column == 4)
            c.Look.Alignment = Qt::AlignHCenter;
    };
    Grid->setFillColumn(QStringLiteral("DESCRICAO"));
    // The dialog watches the grid so it can catch F2 in eventFilter.
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);

    QGridLayout *painel = painelFonte(this, LblFonte, LblOrigem, LblAplicacao, LblDesdobramento, LblDetalhamento);
    // The year-independent "Permite Desdobrar" line goes after the panel's five rows.
    LblPermite = linhaDetalhe(this, painel, QStringLiteral("Permite Desdobrar: "), "LblPermite");
    col->addLayout(painel);

    auto *baixo = new QHBoxLayout;
    BtnAjuda = botao(this, "BtnAjuda", QStringLiteral("Ajuda"));
    baixo->addWidget(BtnAjuda);
    baixo->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    baixo->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    baixo->addStretch(1);
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnVoltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnVoltar);
    col->addLayout(baixo);

    for (TEdit *e : {EdGrupo, EdCodigo, EdDescricao})
        connect(e, &QLineEdit::textChanged, this, &TFrmRelacionarFonte::filtra);
    connect(ChkTodos, &QCheckBox::clicked, this, &TFrmRelacionarFonte::MarcaTodos);
    connect(BtnAjuda, &QPushButton::clicked, this, &TFrmRelacionarFonte::BtnAjudaClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmRelacionarFonte::BtnSalvarClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &TFrmRelacionarFonte::BtnVoltarClick);
    resize(1000, 620);
}

TFrmRelacionarFonte::~TFrmRelacionarFonte()
{
    // The detail belongs to the form being taken apart.
    CdsVinculo.AfterScroll = nullptr;
    CdsVinculo.AfterPost = nullptr;
    // A pending edit is dropped without BeforePost, so nothing is written when the form is
    // destroyed.
    if (CdsVinculo.State() == dsEdit || CdsVinculo.State() == dsInsert)
        CdsVinculo.Cancel();
}

void TFrmRelacionarFonte::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmRelacionarFonte::FormShow()
{
    // Reopening rereads VINCODIGO; the panel then shows the first row's combination.
    CdsVinculo.Close();
    CdsVinculo.Open();
    CdsVinculo.First();
    atualizaDetalhe();
}

void TFrmRelacionarFonte::filtra()
{
    if (!CdsVinculo.Active())
        return;
    // Turning the filter off and back on makes OnFilterRecord test every row against the new
    // texts. When all three edits are blank the dataset stays unfiltered.
    CdsVinculo.setFiltered(false);
    CdsVinculo.setFiltered(!EdGrupo->text().trimmed().isEmpty() || !EdCodigo->text().trimmed().isEmpty() ||
                           !EdDescricao->text().trimmed().isEmpty());
    atualizaDetalhe();
}

void TFrmRelacionarFonte::atualizaDetalhe()
{
    // Closing first means a row without a usable code leaves CdsDetalhe closed, and mostraFonte
    // then clears the panel.
    CdsDetalhe.Close();
    // A code that is not a number (typed before the form refused them)
    // names no source: the panel stays empty.
    bool ok = false;
    const int n = CdsVinculo.Active() && !CdsVinculo.IsEmpty()
                      ? texto(CdsVinculo, "VINCODIGO_TCE2").trimmed().toInt(&ok)
                      : 0;
    // For example, "12" opens combination 12, while a blank or "abc" leaves ok false and the panel
    // empty.
    if (ok) {
        CdsDetalhe.Params.ParamByName(QStringLiteral("CODIGO")).setValue(n);
        CdsDetalhe.Open();
    }
    mostraFonte(CdsDetalhe, LblFonte, LblOrigem, LblAplicacao, LblDesdobramento, LblDetalhamento);
    LblPermite->setText(CdsDetalhe.Active() && !CdsDetalhe.IsEmpty() ? texto(CdsDetalhe, "PERM_DESDOBR") : QString());
}

// The picked code passes through the same BeforePost check as a typed one. Edit runs AfterEdit
// first, so the old code is remembered and the new one is compared against it.
void TFrmRelacionarFonte::localizaFonte()
{
    if (!CdsVinculo.Active() || CdsVinculo.IsEmpty())
        return;
    TFrmPR_FontesAssociadas escolha(this);
    // Only an accepted picker whose dataset is open and holds a row changes the current row.
    if (mostraEscolha(escolha) != mrOk || !escolha.CdsFontes.Active() || escolha.CdsFontes.IsEmpty())
        return;
    if (CdsVinculo.State() == dsBrowse)
        CdsVinculo.Edit();
    CdsVinculo.FieldByName(QStringLiteral("VINCODIGO_TCE2"))->setAsString(texto(escolha.CdsFontes, "CODIGO"));
    CdsVinculo.Post();
}

void TFrmRelacionarFonte::MarcaTodos(bool marcar)
{
    // A pending edit is posted first, so its check runs, and its refusal aborts, before the loop
    // changes any row.
    if (CdsVinculo.State() == dsEdit || CdsVinculo.State() == dsInsert)
        CdsVinculo.Post();
    marcaTodos(this, CdsVinculo, QStringLiteral("ENVIADO_TCE"), marcar, PerguntaEnvio, {});
    // The loop's scrolls skip the detail, so it is refreshed once here, for the row the loop ended
    // on.
    atualizaDetalhe();
}

void TFrmRelacionarFonte::BtnAjudaClick()
{
    // The help page takes the client header and three blocks of text, then visualizaAjuda shows
    // it.
    RelAjuda r;
    r.cabecalho = CabecalhoCliente::le();
    r.LblForm = QStringLiteral("Relacionamento de Fonte Padrão TCE com Código de Aplicação");
    r.LblMemo = QStringList{
        QStringLiteral("Esse formulário tem a finalidade de relacionar os Vínculos do DRAV com as Fontes de Recursos "
                       "do TCE."),
        QString(),
        QStringLiteral("< Regra: 5042 >"),
        QStringLiteral("O campo Ano Vínculo DRAV tem a finalidade de registrar o ano da inclusão do Código de "
                       "Aplicação no DRAV."),
        QStringLiteral("Este campo será utilizado somente na remessa de \"Abertura do Exercício\" exclusiva para 2013."),
        QStringLiteral("O campo é necessário pois não se pode verificar o ano do vínculo pelo campo de data de "
                       "inserção."),
        QStringLiteral("O motivo é que falta do cadastro de vínculo que está somente no VESPRA 2012 para a base do "
                       "exercício de 2013.")};
    r.LblImportante = QStringList{QString(), QStringLiteral("IMPORTANTE: Os desdobros de fontes da entidade estão "
                                                            "sendo informados no campo Vínculo Código do DRAV.")};
    visualizaAjuda(r);
}

void TFrmRelacionarFonte::BtnSalvarClick()
{
    // A refused row is reported and nothing is written, rather than the
    // others being committed under a success message. A court code refused
    // on the post was reported there, and stays for correction.
    bool salvo = false;
    try {
        salvo = salvaContado(CdsVinculo);
    } catch (const EAbort &) {
        return;
    }
    // The success message appears only when salvaContado reports the save as done.
    if (salvo)
        ui::messageBox(QStringLiteral("Orvandel"), QStringLiteral("Alteração Salva Com Sucesso!"), ui::Icon::None);
}

void TFrmRelacionarFonte::BtnVoltarClick()
{
    // Pending changes are discarded and the dataset is closed before the dialog is rejected.
    cancelaEdicao(CdsVinculo);
    CdsVinculo.Close();
    reject();
}

bool TFrmRelacionarFonte::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        localizaFonte();
        // F2 is consumed, so the grid does not also handle the key.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

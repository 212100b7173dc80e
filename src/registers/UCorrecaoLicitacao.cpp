/*
 * Tender-correction dialogs over the database, built on datasets whose rows are edited in grids.
 * TFrmListaLicitacao reads tenders once per showing and filters them on the client from its search
 * fields; TFrmLicitacaoEnvioMes edits their send month through a checked BeforePost, and
 * TFrmLicitacaoSitua lists earlier years' tenders and toggles the opening-remittance mark with a
 * click. TFrmCorrigirParecerLicitacao re-queries opinions by two-month period and flags bad
 * documents by colour. TFrmLicitacaoItemFicha corrects an item's budget line, checking typed
 * values against DESDIS, and on F2 opens TFrmLocalizaDespesa modally to pick one. Each dialog
 * loads its data from showEvent, which calls FormShow only for shows the application itself makes.
 */
#include "registers/UCorrecaoLicitacao.h"

#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using db::QuotedStr;

namespace {

// One tender modality: the code as stored in CADLIC.MODLIC and the name shown for it.
struct Modalidade {
    const char *codigo, *nome;
};
// The order here is the WHEN order of the query's CASE and, without LEIL, the order of the
// modality combo boxes after their empty first entry.
const Modalidade kModalidades[] = {
    {"PP01", "PREGÃO PRESENCIAL"},         {"PE01", "PREGÃO ELETRÔNICO"},  {"CON4", "MAT / SERV - CONCORRENCIA"},
    {"DI01", "DISPENSA"},                  {"CCO2", "MAT / SERV - CONVITE"}, {"TOM3", "MAT / SERV - TOMADA"},
    {"DI02", "OBRA DISPENSA"},             {"CCO5", "OBRA CONVITE"},         {"TOM6", "OBRA TOMADA"},
    {"CON7", "OBRA CONCORRENCIA"},         {"IN01", "INEXIGIBILIDADE"},      {"LEIL", "LEILÃO"},
};

// The modality name as the query gives it.
QString casoModalidade()
{
    // Each entry adds one branch, e.g. PP01 gives " WHEN 'PP01' THEN 'PREGÃO PRESENCIAL'"; a code
    // not in the table falls to ELSE, so MODALIDADE is an empty string rather than null.
    QString s = QStringLiteral("TRIM(CASE A.MODLIC");
    for (const Modalidade &m : kModalidades)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(m.codigo), QString::fromUtf8(m.nome));
    return s + QStringLiteral(" ELSE '' END) AS MODALIDADE");
}

// A masked search text as typed, unfilled places blank (displayText): empty
// when blank or only the mask's "/".
QString semMascara(const QString &t)
{
    // With the mask "999999/99" and nothing typed, the display text is blanks around the "/",
    // which trims to "/" and is returned as empty; "001234/19" comes back unchanged.
    const QString s = t.trimmed();
    return s == QLatin1String("/") ? QString() : s;
}

// The send month takes digits only: with backspace, Enter and the copy,
// paste and cut of the keyboard (Ctrl+C, Ctrl+V, Ctrl+X).
bool teclaDoMesEnvio(QChar c)
{
    // Any other character, such as a letter, "-" or a space, is refused, so the cell can hold only
    // digits.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == 8 || u == 13 || u == 3 || u == 22 || u == 24;
}

}  // namespace

// The stored code is trimmed before comparing, so "PP01 " still finds its name; an unknown or
// empty code gives an empty string.
QString nomeModalidade(const QString &modlic)
{
    for (const Modalidade &m : kModalidades)
        if (modlic.trimmed() == QLatin1String(m.codigo))
            return QString::fromUtf8(m.nome);
    return {};
}

// The leading empty entry is the "any modality" choice: the searches only add a modality condition
// when the combo's index is above 0. LEIL is left out, so auctions are named in the list but
// cannot be searched by modality.
QStringList modalidadesPesquisa()
{
    QStringList l{QString()};
    for (const Modalidade &m : kModalidades)
        if (qstrcmp(m.codigo, "LEIL") != 0)
            l << QString::fromUtf8(m.nome);
    return l;
}

// Returns false for a value that is no month and leaves mes untouched then. Examples: "7" gives
// "07", " 12 " gives "12", "0" and "00" give "00", "13", "-1" and "ab" fail, and "" clears mes and
// succeeds, so the field may be emptied.
bool normalizaMesEnvio(const QString &texto, QString &mes)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        mes.clear();
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || n > 12)
        return false;
    mes = QString::number(n).rightJustified(2, QLatin1Char('0'));
    return true;
}

// ------------------------------------------------------------ tender lists

TFrmListaLicitacao::TFrmListaLicitacao(QWidget *parent, bool anteriores) : QDialog(parent)
{
    // With anteriores the list holds tenders whose notice year is before the year in the first
    // CADCLI row's MEXER; otherwise up to and including it, with DATAE and EMPRESA also selected.
    // Only COMP 0 to 3 are read: 3 is shown as 'Homologada', the rest as 'Em Andamento'.
    const QString sql =
        QStringLiteral("SELECT A.PROCLIC, A.NUMLIC, A.NUMPRO, A.ANO AS ANOLIC, A.DISCR, ") + casoModalidade() +
        QStringLiteral(", A.ENVIOTCE, ") + (anteriores ? QString() : QStringLiteral("A.DATAE, A.EMPRESA, ")) +
        QStringLiteral("TRIM(CASE WHEN TRIM(A.COMP) = '3' THEN 'Homologada' ELSE 'Em Andamento' END) "
                       "AS COMP FROM CADLIC A WHERE TRIM(A.COMP) IN ('0', '1', '2', '3') AND EXTRACT(YEAR FROM A.DATAE) ") +
        (anteriores ? QStringLiteral("<") : QStringLiteral("<=")) +
        QStringLiteral(" (SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI)");
    // The field list matches what each list selects: DATAE and EMPRESA only exist in the
    // current-year query.
    cadeia(CdsLicitacao, sql, QStringLiteral("CADLIC"), QStringLiteral("NUMLIC"),
           anteriores ? QStringList{QStringLiteral("ENVIOTCE")}
                      : QStringList{QStringLiteral("ENVIOTCE"), QStringLiteral("DATAE"), QStringLiteral("EMPRESA")});
    gravaNoPost(CdsLicitacao);

    auto *col = new QVBoxLayout(this);
    pesquisa = new QWidget(this);
    auto *linha = new QHBoxLayout(pesquisa);
    linha->setContentsMargins(0, 0, 0, 0);
    // The mask's 9 places are optional digits, so the search must strip the blank display text
    // through semMascara.
    EdNumLicit = new TMaskEdit(pesquisa);
    EdNumLicit->setObjectName(QStringLiteral("EdNumLicit"));
    EdNumLicit->setInputMask(QStringLiteral("999999/99"));
    linha->addWidget(new QLabel(QStringLiteral("Num.Licit."), pesquisa));
    linha->addWidget(EdNumLicit);
    // The year field exists only in the earlier-years list; in the other list EdAno stays null and
    // BtnPesquisarClick tests it before reading it.
    if (anteriores) {
        EdAno = new TEdit(pesquisa);
        EdAno->setObjectName(QStringLiteral("EdAno"));
        linha->addWidget(new QLabel(QStringLiteral("Ano"), pesquisa));
        linha->addWidget(EdAno);
    }
    CbModalidade = new TComboBox(pesquisa);
    CbModalidade->setObjectName(QStringLiteral("CbModalidade"));
    CbModalidade->addItems(modalidadesPesquisa());
    linha->addWidget(new QLabel(QStringLiteral("Modalidade"), pesquisa));
    linha->addWidget(CbModalidade);
    EdNumModalidade = new TEdit(pesquisa);
    EdNumModalidade->setObjectName(QStringLiteral("EdNumModalidade"));
    linha->addWidget(new QLabel(QStringLiteral("Num.Modalidade"), pesquisa));
    linha->addWidget(EdNumModalidade);
    BtnPesquisar = botao(pesquisa, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    linha->addWidget(BtnPesquisar);
    linha->addStretch(1);
    col->addWidget(pesquisa);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsLicitacao);
    // Only the current-year grid takes typed send months; the earlier-years grid is read-only and
    // changes by click instead.
    if (!anteriores)
        Grid->OnKeyPress = teclaDoMesEnvio;
    col->addWidget(Grid, 1);
    MemoDiscr = new TDBMemo(this);
    MemoDiscr->setObjectName(QStringLiteral("MemoDiscr"));
    MemoDiscr->setReadOnly(true);
    MemoDiscr->setDataSource(&CdsLicitacao);
    MemoDiscr->setDataField(QStringLiteral("DISCR"));
    MemoDiscr->setMaximumHeight(80);
    col->addWidget(MemoDiscr);
    auto *baixo = new QHBoxLayout;
    if (!anteriores)
        baixo->addWidget(new QLabel(QStringLiteral("Informe \"00\" para enviar a licitação na remessa "
                                                   "\"Abertura de Exercício\"."),
                                    this));
    baixo->addStretch(1);
    BtnFechar = botao(this, "BtnFechar", QStringLiteral("Fechar"));
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmListaLicitacao::BtnPesquisarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmListaLicitacao::BtnFecharClick);
    resize(1000, 560);
}

// Spontaneous show events come from the window system, such as a restore from minimized; only the
// show() or exec() of the application runs FormShow, so a restore does not reload or refilter.
void TFrmListaLicitacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Escape goes through BtnFecharClick so a pending edit is posted and the dataset closed, which
// QDialog's own Escape handling would skip.
void TFrmListaLicitacao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        BtnFecharClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmListaLicitacao::FormShow()
{
    // The guard makes the DESTRUIR call run on every way out of FormShow, including an exception
    // thrown by Open.
    QPointer<TFrmAguarde> aguarde;
    ProgressoContagem(aguarde, this, QStringLiteral("CRIAR"), 0, QString(), QStringLiteral("Aguarde..."));
    const auto fecha = qScopeGuard(
        [&] { ProgressoContagem(aguarde, this, QStringLiteral("DESTRUIR"), 0, QString(), QString()); });
    // The filter of an earlier search is dropped on every showing, even when the rows read before
    // are kept.
    CdsLicitacao.setFiltered(false);
    // The list is read once per dialog: a second showing keeps its rows.
    if (!aberta_ || !CdsLicitacao.Active()) {
        CdsLicitacao.Open();
        // Rows are ordered by modality name, then modality number, then year.
        CdsLicitacao.setIndexFieldNames(QStringLiteral("MODALIDADE;NUMPRO;ANOLIC"));
        CdsLicitacao.First();
        aberta_ = true;
    }
}

namespace {
// The number within the modality is a whole number: a text that is none
// (a letter, a quote) can be no tender's number, so it leaves the list empty
// instead of failing the filter.
QString condicaoNumModalidade(const QString &texto)
{
    // Examples: "15" gives "NUMPRO = '15' "; "1a" fails toLongLong and gives a condition no row
    // can meet, so the filter shows nothing.
    bool ok = false;
    texto.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("NUMPRO IS NULL AND NUMPRO IS NOT NULL ");
    return QStringLiteral("NUMPRO = ") + QuotedStr(texto) + QLatin1Char(' ');
}
}  // namespace

// Conditions are joined with AND into a client filter: Num.Licit "000123/19" and modality DISPENSA
// give "PROCLIC LIKE '000123/19%'  AND MODALIDADE = 'DISPENSA' ". When pesquisaAceita refuses, the
// previous filter stays as it was.
void TFrmListaLicitacao::BtnPesquisarClick()
{
    if (!pesquisaAceita({{EdAno, QStringLiteral("Ano")}, {EdNumModalidade, QStringLiteral("Num.Modalidade")}}))
        return;
    QStringList c;
    if (const QString n = semMascara(EdNumLicit->displayText()); !n.isEmpty())
        c << QStringLiteral("PROCLIC LIKE ") + QuotedStr(n + QLatin1Char('%')) + QLatin1Char(' ');
    if (EdAno && !EdAno->text().trimmed().isEmpty())
        c << QStringLiteral("ANOLIC = ") + QuotedStr(EdAno->text().trimmed()) + QLatin1Char(' ');
    // MODALIDADE is the name from the same table that filled the combo, so the combo text matches
    // it exactly.
    if (CbModalidade->currentIndex() > 0)
        c << QStringLiteral("MODALIDADE = ") + QuotedStr(CbModalidade->currentText()) + QLatin1Char(' ');
    if (!EdNumModalidade->text().trimmed().isEmpty())
        c << condicaoNumModalidade(EdNumModalidade->text().trimmed());
    // The filter is turned off before the empty check, so searching with every field blank shows
    // all rows again.
    CdsLicitacao.setFiltered(false);
    if (c.isEmpty())
        return;
    CdsLicitacao.setFilter(c.join(QStringLiteral(" AND ")));
    CdsLicitacao.setFiltered(true);
}

// Should Post throw, as the send-month check does for an invalid month, the lines after it do not
// run and the dialog stays open with its row in edit.
void TFrmListaLicitacao::BtnFecharClick()
{
    if (CdsLicitacao.State() == dsEdit || CdsLicitacao.State() == dsInsert)
        CdsLicitacao.Post();
    CdsLicitacao.Close();
    // Cleared so the next showing reads the list again.
    aberta_ = false;
    reject();
}

TFrmLicitacaoEnvioMes::TFrmLicitacaoEnvioMes(QWidget *parent) : TFrmListaLicitacao(parent, false)
{
    setObjectName(QStringLiteral("FrmLicitacaoEnvioMes"));
    setWindowTitle(QStringLiteral("ENVIAR LICITAÇÕES EM MÊS DIFERENTE DA DATA DO EDITAL"));
    // The send month decides which tenders a remittance sends: only a month
    // of the year, or "00" for the opening remittance, is ever stored.
    CdsLicitacao.BeforePost = [](TClientDataSet &ds) {
        TField *f = ds.FieldByName(QStringLiteral("ENVIOTCE"));
        QString mes;
        if (!normalizaMesEnvio(f->AsString(), mes)) {
            ui::messageBox(QStringLiteral("Aviso"),
                           QStringLiteral("Mês de envio inválido! Informe um mês de 01 a 12, ou 00 para a remessa "
                                          "\"Abertura de Exercício\"."),
                           ui::Icon::Warning);
            f->Clear();
            throw EAbort();
        }
        if (mes != f->AsString())
            f->setAsString(mes);
    };
    // The columns without the trailing flag are ENVIOTCE, DATAE and EMPRESA, the fields named to
    // cadeia for this list.
    Grid->setColumns({{QStringLiteral("ENVIOTCE"), QStringLiteral("Enviar Mês")},
                      {QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit."), 0, true},
                      {QStringLiteral("NUMLIC"), QStringLiteral("Cód.Licit."), 0, true},
                      {QStringLiteral("DATAE"), QStringLiteral("Data Edital")},
                      {QStringLiteral("NUMPRO"), QStringLiteral("Núm. Modalidade"), 0, true},
                      {QStringLiteral("ANOLIC"), QStringLiteral("Ano Licit."), 0, true},
                      {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 0, true},
                      {QStringLiteral("COMP"), QStringLiteral("Status Licitação"), 0, true},
                      {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    colunasTeal(Grid, 1);
}

TFrmLicitacaoSitua::TFrmLicitacaoSitua(QWidget *parent) : TFrmListaLicitacao(parent, true)
{
    setObjectName(QStringLiteral("FrmLicitacaoSitua"));
    setWindowTitle(QStringLiteral("LICITAÇÕES DE EXERCÍCIOS ANTERIORES PARA \"ABERTURA DE EXERCÍCIO\""));
    Grid->setColumns({{QStringLiteral("ENVIOTCE"), QStringLiteral("Enviar 2013"), 0, true},
                      {QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit."), 0, true},
                      {QStringLiteral("NUMLIC"), QStringLiteral("Cód.Licit."), 0, true},
                      {QStringLiteral("NUMPRO"), QStringLiteral("Núm. Modalidade"), 0, true},
                      {QStringLiteral("ANOLIC"), QStringLiteral("Ano Licit."), 0, true},
                      {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 0, true},
                      {QStringLiteral("COMP"), QStringLiteral("Status Licitação"), 0, true}});
    // No typing happens here: the only change is the toggle on the first column's click.
    Grid->setReadOnly(true);
    listraGrade(Grid, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    // The send month as a box, ticked for the opening remittance ("00").
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        if (c.Column != 0)
            return;
        // Column 0 is ENVIOTCE, shown as a box ticked when its value is "00" and clear for any
        // other value, empty included.
        c.Look.CheckBox = c.Text(QStringLiteral("ENVIOTCE")) == QLatin1String("00");
        c.Look.CheckIndent = 27;
    };
    // A click on the send-month column toggles the current row at once; clicks on other columns
    // only move the selection.
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            alternaAbertura();
    });
}

void TFrmLicitacaoSitua::alternaAbertura()
{
    // Nothing to toggle when the list is closed or has no rows.
    if (!CdsLicitacao.Active() || CdsLicitacao.IsEmpty())
        return;
    if (CdsLicitacao.State() == dsBrowse)
        CdsLicitacao.Edit();
    TField *f = CdsLicitacao.FieldByName(QStringLiteral("ENVIOTCE"));
    // "00" becomes null and any other value, a month such as "05" included, becomes "00". This
    // dialog sets no BeforePost, so the value is written as is.
    if (f->AsString() == QLatin1String("00"))
        f->Clear();
    else
        f->setAsString(QStringLiteral("00"));
    // Posted at once, so each click is its own change and no edit is left pending.
    CdsLicitacao.Post();
}

// ------------------------------------------------------- opinion correction

namespace {
// Index b of this list stands for months 2b+1 and 2b+2 in BtnPesquisarClick; the text, spacing
// included, is only shown.
const char *const kBimestres[] = {"1 - Janeiro - Fevereiro", "2 - Março - Abril",       "3 - Maio - Junho",
                                  "4 - Julho -  Agosto",     "5 - Setembro - Outubro ", "6 - Novembro - Dezembro"};
}

TFrmCorrigirParecerLicitacao::TFrmCorrigirParecerLicitacao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCorrigirParecerLicitacao"));
    setWindowTitle(QStringLiteral("Acerto de Informações - VESPRA"));
    // No query is given yet: BtnPesquisarClick sets the command text before each open.
    cadeia(CdsParecer, QString(), QStringLiteral("PARECERLIC"), QStringLiteral("NUMLIC;SESSAO;CODPARECER"),
           {QStringLiteral("PARECERRESPDOC"), QStringLiteral("PARECERRESPTPDOC")});
    // Only corrections: an opinion is never added here.
    CdsParecer.BeforeInsert = [](TClientDataSet &) { throw EAbort(); };

    auto *col = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Acerto dos Dados do Parecer das Licitações"), this);
    col->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    CbBimestre = new TComboBox(this);
    CbBimestre->setObjectName(QStringLiteral("CbBimestre"));
    for (const char *b : kBimestres)
        CbBimestre->addItem(QString::fromUtf8(b));
    EdExercicio = new TEdit(this);
    EdExercicio->setObjectName(QStringLiteral("EdExercicio"));
    EdExercicio->setInputMask(QStringLiteral("0000"));
    // The exercise filters X.ANO in the query; the mask "0000" takes four required digits.
    EdExercicio->setText(QStringLiteral("2019"));
    EdNumLicit = new TMaskEdit(this);
    EdNumLicit->setObjectName(QStringLiteral("EdNumLicit"));
    EdNumLicit->setInputMask(QStringLiteral("999999/99"));
    BtnPesquisar = botao(this, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    LblRegistros = new QLabel(this);
    LblRegistros->setObjectName(QStringLiteral("LblRegistros"));
    linha->addWidget(new QLabel(QStringLiteral("Bimestre:"), this));
    linha->addWidget(CbBimestre);
    linha->addWidget(new QLabel(QStringLiteral("Exercício:"), this));
    linha->addWidget(EdExercicio);
    linha->addWidget(new QLabel(QStringLiteral("Num.Licit."), this));
    linha->addWidget(EdNumLicit);
    linha->addWidget(BtnPesquisar);
    linha->addStretch(1);
    linha->addWidget(LblRegistros);
    col->addLayout(linha);

    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsParecer);
    Grid->setColumns({{QStringLiteral("CODPARECER"), QStringLiteral("Sequencial")},
                      {QStringLiteral("PARECERRESPDOC"), QStringLiteral("Documento")},
                      {QStringLiteral("PARECERRESPTPDOC"), QStringLiteral("Tipo Doc.")},
                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 0, true},
                      {QStringLiteral("LICIT"), QStringLiteral("Licit."), 0, true},
                      {QStringLiteral("ANO"), QStringLiteral("Ano"), 0, true},
                      {QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licit."), 0, true},
                      {QStringLiteral("DTEDITAL"), QStringLiteral("Data Edital"), 0, true},
                      {QStringLiteral("DTREAL"), QStringLiteral("Data Realização"), 0, true}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    // The document type column picks from O and C; a row of type O is always drawn as a problem by
    // documentoComProblema.
    listaDeEscolha(Grid, 2, {QStringLiteral("O"), QStringLiteral("C")});
    // The read-only columns from "Nome" on are white on teal; the document
    // and its type show a problem in the legend's colour.
    Grid->OnDrawColumnCell = [](TCellDraw &c) {
        // A selected cell keeps the selection look, so a problem row is only shown red when not
        // selected.
        if (c.Selected)
            return;
        // Column indices follow setColumns: 0 is the sequence, 1 the document, 2 its type, and 3
        // to 8 the read-only tender data.
        if (c.Column >= 3) {
            c.Look.Background = QColor(0x00, 0x80, 0x80);
            c.Look.Text = Qt::white;
        } else if ((c.Column == 1 || c.Column == 2) &&
                   documentoComProblema(c.Text(QStringLiteral("PARECERRESPTPDOC")),
                                        c.Text(QStringLiteral("PARECERRESPDOC")))) {
            c.Look.Background = QColor(0xFF, 0x55, 0x55);
            c.Look.Text = Qt::black;
        }
    };
    col->addWidget(Grid, 1);
    col->addWidget(new QLabel(QStringLiteral("Objeto da Licitação:"), this));
    MemoDiscr = new TDBMemo(this);
    MemoDiscr->setObjectName(QStringLiteral("MemoDiscr"));
    MemoDiscr->setReadOnly(true);
    MemoDiscr->setDataSource(&CdsParecer);
    MemoDiscr->setDataField(QStringLiteral("DISCR"));
    MemoDiscr->setMaximumHeight(80);
    col->addWidget(MemoDiscr);
    LblAjuda = new QLabel(this);
    LblAjuda->setObjectName(QStringLiteral("LblAjuda"));
    col->addWidget(LblAjuda);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(caixaLegenda(this, QColor(0xFF, 0x55, 0x55)));
    baixo->addWidget(new QLabel(QStringLiteral("Itens com Problema"), this));
    baixo->addStretch(1);
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnVoltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
    baixo->addWidget(BtnSalvar);
    baixo->addWidget(BtnVoltar);
    col->addLayout(baixo);

    // Help text for the first three columns, the editable ones; any other column, or an invalid
    // index with column -1, clears the label.
    auto ajuda = [this](const QModelIndex &i) {
        static const char *const textos[] = {
            "Número sequencial de parecer por licitação (Não pode haver quebra de sequência por licitação).",
            "Preencher com o Número do Documento do Responsável", "Selecione o Tipo de Documento do Resposável"};
        LblAjuda->setText(i.column() >= 0 && i.column() < 3 ? QString::fromUtf8(textos[i.column()]) : QString());
    };
    connect(Grid, &QAbstractItemView::clicked, this, ajuda);
    // Also fed by the current column changing, so moving with the keyboard updates the help as a
    // click does.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentColumnChanged, this, ajuda);
    // QComboBox emits activated only for a choice made by the user, so FormShow's setCurrentIndex
    // does not trigger this and FormShow queries itself.
    connect(CbBimestre, &QComboBox::activated, this, [this] { BtnPesquisarClick(); });
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmCorrigirParecerLicitacao::BtnPesquisarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCorrigirParecerLicitacao::BtnSalvarClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &TFrmCorrigirParecerLicitacao::BtnVoltarClick);
    resize(1000, 560);
}

// Type "O" is always a problem; otherwise only a document of 11 or 14 characters passes, e.g.
// ("C", "12345678901") is fine and ("C", "1234") or an empty document is flagged.
bool TFrmCorrigirParecerLicitacao::documentoComProblema(const QString &tipo, const QString &documento)
{
    return tipo == QLatin1String("O") || (documento.size() != 11 && documento.size() != 14);
}

void TFrmCorrigirParecerLicitacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Each showing starts from the first two-month period and reads its opinions.
void TFrmCorrigirParecerLicitacao::FormShow()
{
    CbBimestre->setCurrentIndex(0);
    BtnPesquisarClick();
}

// The index is clamped to 0 when the combo has no current item (-1). For the third period, b = 2
// gives m1 "05" and m2 "06", so notices of May and June are read.
void TFrmCorrigirParecerLicitacao::BtnPesquisarClick()
{
    const int b = qMax(0, CbBimestre->currentIndex());
    const QString m1 = QString::number(2 * b + 1).rightJustified(2, QLatin1Char('0'));
    const QString m2 = QString::number(2 * b + 2).rightJustified(2, QLatin1Char('0'));
    // NOME takes the responsible name from the first PARECERLIC row with the same document number,
    // which may belong to another tender.
    QString sql = QStringLiteral(
                      "SELECT P.PARECERRESPDOC, P.PARECERRESPTPDOC, (SELECT FIRST 1 Q.PARECERRESP FROM PARECERLIC Q "
                      "WHERE Q.PARECERRESPDOC = P.PARECERRESPDOC) AS NOME, X.PROCLIC, X.NUMPRO, X.ANO, "
                      "X.DATAE AS DTEDITAL, X.DTREAL, X.LICIT, P.NUMLIC, P.SESSAO, P.CODPARECER, X.DISCR "
                      "FROM PARECERLIC P INNER JOIN CADLIC X ON X.NUMLIC = P.NUMLIC WHERE X.ANO = ") +
                  QuotedStr(EdExercicio->text().trimmed()) + QLatin1Char(' ');
    // Unlike the tender list, the number here must match PROCLIC exactly, not as a prefix.
    if (const QString n = semMascara(EdNumLicit->displayText()); !n.isEmpty())
        sql += QStringLiteral(" AND PROCLIC = ") + QuotedStr(n) + QLatin1Char(' ');
    // ORDER BY 4,1 sorts by PROCLIC and then by the document number.
    sql += QStringLiteral("AND EXTRACT(MONTH FROM X.DATAE) IN ('%1','%2') ORDER BY 4,1").arg(m1, m2);
    // Closed before the command text changes so Open runs the new query.
    CdsParecer.Close();
    CdsParecer.setCommandText(sql);
    CdsParecer.Open();
    LblRegistros->setText(QString::number(CdsParecer.RecordCount()) + QStringLiteral(" Registros Encontrados..."));
}

void TFrmCorrigirParecerLicitacao::BtnSalvarClick()
{
    // A refused opinion is reported and nothing is written, rather than the
    // rows around it being committed under a success message.
    if (salvaContado(CdsParecer))
        ui::messageBox(QStringLiteral("Orvandel"), QStringLiteral("Alteração Salva Com Sucesso!"), ui::Icon::None);
}

void TFrmCorrigirParecerLicitacao::BtnVoltarClick()
{
    // Pending edits are cancelled, not posted as in the tender list's Fechar, so leaving here
    // discards unsaved corrections.
    cancelaEdicao(CdsParecer);
    CdsParecer.Close();
    reject();
}

// ---------------------------------------------------------- expense search

TFrmLocalizaDespesa::TFrmLocalizaDespesa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocalizaDespesa"));
    setWindowTitle(QStringLiteral("   PESQUISA FICHA DE DESPESA"));
    // Uses the connection directly and names no key or editable fields: the dataset is only read
    // and the grid is read-only.
    CdsDespesa.Connection = &DM->Conexao;
    auto *col = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    EdLocal = new TMaskEdit(this);
    EdLocal->setObjectName(QStringLiteral("EdLocal"));
    EdLocal->setInputMask(QStringLiteral("9999999"));
    EdFuncional = new TMaskEdit(this);
    EdFuncional->setObjectName(QStringLiteral("EdFuncional"));
    EdFuncional->setInputMask(QStringLiteral("99.999.9999.9999.9999"));
    EdCategoria = new TMaskEdit(this);
    EdCategoria->setObjectName(QStringLiteral("EdCategoria"));
    EdCategoria->setInputMask(QStringLiteral("9.9.99.99.99"));
    BtnPesquisar = botao(this, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    linha->addWidget(new QLabel(QStringLiteral("Local"), this));
    linha->addWidget(EdLocal);
    linha->addWidget(new QLabel(QStringLiteral("Funcional"), this));
    linha->addWidget(EdFuncional);
    linha->addWidget(new QLabel(QStringLiteral("Categ.Econômica"), this));
    linha->addWidget(EdCategoria);
    linha->addWidget(BtnPesquisar);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDataSource(&CdsDespesa);
    Grid->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                      {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                      {QStringLiteral("PODER"), QStringLiteral("Poder")},
                      {QStringLiteral("ORGAO"), QStringLiteral("Órgão")},
                      {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                      {QStringLiteral("CFPRO"), QStringLiteral("Funcional Programática")},
                      {QStringLiteral("CATEC"), QStringLiteral("Categoria Econômica")},
                      {QStringLiteral("VINGRUPO"), QStringLiteral("Vínculo Gr.")},
                      {QStringLiteral("VINCODIGO"), QStringLiteral("Vínculo Cód.")},
                      {QStringLiteral("DOTAC"), QStringLiteral("Dotação")}});
    listraGrade(Grid, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    col->addWidget(Grid, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnConfirmar = botao(this, "BtnConfirmar", QStringLiteral("&Confirmar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    baixo->addWidget(BtnConfirmar);
    baixo->addWidget(BtnCancelar);
    col->addLayout(baixo);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmLocalizaDespesa::BtnPesquisarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click presses Confirmar, which accepts, and the caller then reads the current row
    // of CdsDespesa.
    connect(Grid, &QAbstractItemView::doubleClicked, BtnConfirmar, &QPushButton::click);
    resize(900, 480);
}

namespace {
// Base query of the searches: only lines with EXTRA = 'N' and a non-zero DOTAC. It ends with a
// space so " AND ..." conditions can follow.
const QString kDespesas = QStringLiteral(
    "SELECT empresa, ficha,  poder, UNIDADE, ORGAO,  cfpro, vingrupo, VINCODIGO,  catec, DOTAC FROM DESDIS WHERE  "
    "EXTRA = 'N'  AND DOTAC <> 0 ");
}

void TFrmLocalizaDespesa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmLocalizaDespesa::FormShow()
{
    // The first list also requires the line's company to exist in TABEMPRESA; BtnPesquisarClick
    // builds from kDespesas without that condition.
    CdsDespesa.Close();
    CdsDespesa.setCommandText(kDespesas +
                              QStringLiteral(" AND EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = DESDIS.EMPRESA)"));
    CdsDespesa.Open();
}

void TFrmLocalizaDespesa::BtnPesquisarClick()
{
    QString sql = kDespesas;
    // Each field adds a prefix match: the text as DEVOLVECOMTRACO returns it, followed by '%'.
    // CODLO is matched though it is not among the columns shown.
    auto condicao = [&](const char *coluna, const QString &texto) {
        sql += QStringLiteral(" AND ") + QLatin1String(coluna) + QStringLiteral(" LIKE ") +
               QuotedStr(DEVOLVECOMTRACO(texto) + QLatin1Char('%'));
    };
    // An empty "9999999" mask displays only blanks, which trim to empty.
    if (!EdLocal->displayText().trimmed().isEmpty())
        condicao("CODLO", EdLocal->displayText());
    // The literal is the blank display text of the mask "99.999.9999.9999.9999" after trimming, so
    // the condition is added only once a digit is typed.
    if (EdFuncional->displayText().trimmed() != QLatin1String(".   .    .    ."))
        condicao("CFPRO", EdFuncional->displayText());
    // Likewise the trimmed blank text of the mask "9.9.99.99.99".
    if (EdCategoria->displayText().trimmed() != QLatin1String(". .  .  ."))
        condicao("CATEC", EdCategoria->displayText());
    CdsDespesa.Close();
    CdsDespesa.setCommandText(sql);
    CdsDespesa.Open();
}

// --------------------------------------------------------- item budget line

TFrmLicitacaoItemFicha::TFrmLicitacaoItemFicha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLicitacaoItemFicha"));
    setWindowTitle(QStringLiteral("ITENS DE LICITAÇÕES (CORREÇÃO DE FICHA DE DESPESA)."));
    // Reads items of tenders that are not price registrations, or whose EXECUCAO_OBRA is from 1 to
    // 7, keyed by NUMLIC and ITEM; only FICHA, ELEMENTO and DESDOBRO are named as editable.
    cadeia(CdsItem,
           QStringLiteral("SELECT DISTINCT I.FICHA, I.ELEMENTO, I.DESDOBRO, L.EMPRESA, L.LICIT, L.NUMPRO, L.ANO, "
                          "L.PROCLIC, I.LOTELIC, I.ITEM, I.CADPRO, D.DISC1, I.NUMLIC, L.DISCR FROM CADPROLIC I "
                          "LEFT JOIN CADLIC L ON L.NUMLIC = I.NUMLIC LEFT JOIN DESDIS C ON C.FICHA = I.FICHA "
                          "LEFT JOIN TABEMPRESA B ON B.EMPRESA = L.EMPRESA LEFT JOIN CADEST D ON D.CADPRO = I.CADPRO "
                          "WHERE COALESCE(L.REGISTROPRECO, '') <> 'S' OR L.EXECUCAO_OBRA BETWEEN 1 AND 7"),
           QStringLiteral("CADPROLIC"), QStringLiteral("NUMLIC;ITEM"),
           {QStringLiteral("FICHA"), QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO")});
    gravaNoPost(CdsItem);
    // The handler found on CdsItem is kept and run first, then the FICHA check is set up; this
    // runs on every open, so FormShow's reopen sets it up again.
    CdsItem.AfterOpen = [ant = CdsItem.AfterOpen](TClientDataSet &ds) {
        ant(ds);
        // A budget line typed by hand must exist.
        ds.FieldByName(QStringLiteral("FICHA"))->OnValidate = [](TField &f) {
            // A null or blank budget line passes, so the field may be emptied.
            if (f.IsNull() || f.AsString().trimmed().isEmpty())
                return;
            // The shared auxiliary dataset is closed before and after the lookup, so it is left
            // closed for its other users.
            TClientDataSet &aux = DM->CdsAux;
            aux.Close();
            // The value is placed in the query as a whole number, e.g. 123 gives "select * from
            // desdis where ficha = 123".
            aux.setCommandText(QStringLiteral("select * from desdis where ficha = ") + QString::number(f.AsLargeInt()));
            aux.Open();
            const bool existe = !aux.IsEmpty();
            aux.Close();
            if (!existe) {
                ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Número de Ficha não Existe"), ui::Icon::Warning);
                throw EAbort();
            }
        };
    };
    // localizaFicha shows the search through this function, so the way it is shown can be
    // replaced.
    mostraPesquisa = [](TFrmLocalizaDespesa &d) { return d.exec(); };

    auto *col = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    EdNumLicit = new TEdit(this);
    EdNumLicit->setObjectName(QStringLiteral("EdNumLicit"));
    EdAno = new TEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    CbModalidade = new TComboBox(this);
    CbModalidade->setObjectName(QStringLiteral("CbModalidade"));
    CbModalidade->addItems(modalidadesPesquisa());
    EdNumModalidade = new TEdit(this);
    EdNumModalidade->setObjectName(QStringLiteral("EdNumModalidade"));
    BtnPesquisar = botao(this, "BtnPesquisar", QStringLiteral("&Pesquisar"));
    linha->addWidget(new QLabel(QStringLiteral("Num.Licit."), this));
    linha->addWidget(EdNumLicit);
    linha->addWidget(new QLabel(QStringLiteral("Ano"), this));
    linha->addWidget(EdAno);
    linha->addWidget(new QLabel(QStringLiteral("Modalidade"), this));
    linha->addWidget(CbModalidade);
    linha->addWidget(new QLabel(QStringLiteral("Num.Modalidade"), this));
    linha->addWidget(EdNumModalidade);
    linha->addWidget(BtnPesquisar);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&CdsItem);
    Grid->setColumns({{QStringLiteral("FICHA"), QStringLiteral("Ficha (F2)")},
                      {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 0, true},
                      {QStringLiteral("PROCLIC"), QStringLiteral("Nº Proc. Licitatório"), 0, true},
                      {QStringLiteral("LICIT"), QStringLiteral("Modalidade"), 0, true},
                      {QStringLiteral("NUMPRO"), QStringLiteral("Num. Modali."), 0, true},
                      {QStringLiteral("ANO"), QStringLiteral("Ano"), 0, true},
                      {QStringLiteral("LOTELIC"), QStringLiteral("Lote"), 0, true},
                      {QStringLiteral("ITEM"), QStringLiteral("Item"), 0, true},
                      {QStringLiteral("CADPRO"), QStringLiteral("Produto"), 0, true},
                      {QStringLiteral("DISC1"), QStringLiteral("Descrição do Item"), 0, true}});
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    colunasTeal(Grid, 1);  // "Elemento" and "Desdobro", green too, are not shown
    // Lets eventFilter see F2 on the grid before the grid handles the key.
    Grid->installEventFilter(this);
    col->addWidget(Grid, 1);
    MemoDiscr = new TDBMemo(this);
    MemoDiscr->setObjectName(QStringLiteral("MemoDiscr"));
    MemoDiscr->setReadOnly(true);
    MemoDiscr->setDataSource(&CdsItem);
    MemoDiscr->setDataField(QStringLiteral("DISCR"));
    MemoDiscr->setMaximumHeight(80);
    col->addWidget(MemoDiscr);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnFechar = botao(this, "BtnFechar", QStringLiteral("Fechar"));
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmLicitacaoItemFicha::BtnPesquisarClick);
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        // Only an edit is posted before closing; if Post throws, Close and reject do not run and
        // the dialog stays.
        if (CdsItem.State() == dsEdit)
            CdsItem.Post();
        CdsItem.Close();
        reject();
    });
    resize(1000, 560);
}

void TFrmLicitacaoItemFicha::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmLicitacaoItemFicha::FormShow()
{
    // Every showing reads the items again from the database.
    CdsItem.Close();
    CdsItem.Open();
}

void TFrmLicitacaoItemFicha::BtnPesquisarClick()
{
    // Same as the tender list's search, except that modality is compared with the LICIT column as
    // read from CADLIC, e.g. "LICIT = 'DISPENSA' ", and Num.Licit is a plain field whose text is a
    // PROCLIC prefix.
    if (!pesquisaAceita({{EdNumLicit, QStringLiteral("Num.Licit.")},
                         {EdAno, QStringLiteral("Ano")},
                         {EdNumModalidade, QStringLiteral("Num.Modalidade")}}))
        return;
    QStringList c;
    if (!EdNumLicit->text().trimmed().isEmpty())
        c << QStringLiteral("PROCLIC LIKE ") + QuotedStr(EdNumLicit->text().trimmed() + QLatin1Char('%')) + QLatin1Char(' ');
    if (!EdAno->text().trimmed().isEmpty())
        c << QStringLiteral("ANO = ") + QuotedStr(EdAno->text().trimmed()) + QLatin1Char(' ');
    if (CbModalidade->currentIndex() > 0)
        c << QStringLiteral("LICIT = ") + QuotedStr(CbModalidade->currentText()) + QLatin1Char(' ');
    if (!EdNumModalidade->text().trimmed().isEmpty())
        c << condicaoNumModalidade(EdNumModalidade->text().trimmed());
    CdsItem.setFiltered(false);
    if (c.isEmpty())
        return;
    CdsItem.setFilter(c.join(QStringLiteral(" AND ")));
    CdsItem.setFiltered(true);
}

void TFrmLicitacaoItemFicha::localizaFicha()
{
    // Without a current row there is nothing to receive the chosen budget line.
    if (!CdsItem.Active() || CdsItem.IsEmpty()) {
        ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Não existe registro para localizar!"), ui::Icon::Warning);
        return;
    }
    // The search lives on the stack and is shown modally; its result is read before it is
    // destroyed.
    TFrmLocalizaDespesa busca(this);
    // A cancel, or accepting an empty search, leaves the item unchanged.
    if (mostraPesquisa(busca) != QDialog::Accepted || !busca.CdsDespesa.Active() || busca.CdsDespesa.IsEmpty())
        return;
    if (CdsItem.State() == dsBrowse)
        CdsItem.Edit();
    // The row is left in edit with the new FICHA; it is posted later, for example by Fechar.
    CdsItem.FieldByName(QStringLiteral("FICHA"))->setValue(busca.CdsDespesa.FieldByName(QStringLiteral("FICHA"))->Value());
}

bool TFrmLicitacaoItemFicha::eventFilter(QObject *o, QEvent *e)
{
    // F2 on the grid is consumed so the grid does not act on it; every other event takes the
    // normal path.
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        localizaFicha();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

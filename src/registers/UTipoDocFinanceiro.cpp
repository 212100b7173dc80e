/*
 * Dialogs that list money movements and let the user set each row's financial document type
 * (TIPODOCFINAN) from the TIPO_DOC_FINANCEIRO table. Each derived constructor calls novaLista once
 * per list: the list's dataset, grid, month combo and memo are kept in `listas`, and a side panel
 * over CdsTipo is shared by all of them. F2 in a movement grid opens the panel, and a double click
 * copies the chosen CODIGO into the current row of atual() and posts it. regraTipo is attached to
 * the field on every open and refuses codes outside TDM::TIPODOCFINAN_TCE, so the copy is
 * cancelled. FormShow reopens every list and the type table each time the dialog is shown by the
 * program.
 */
#include "registers/UTipoDocFinanceiro.h"

#include "core/BaseDados.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const kMeses[] = {"TODOS",          "01 - Janeiro ", "02 - Fevereiro", "03 - Março ",    "04 - Abril",
                              "05 - Maio ",     "06 - Junho",    "07 - Julho ",    "08 -  Agosto",   "09 - Setembro ",
                              "10 - Outubro ",  "11 - Novembro ", "12 - Dezembro"};

// This prefix goes into every list's SELECT, so MES is a two-digit text that the month filter can
// compare. For example, a DTLAN in March gives '03'.
const QString kMes = QStringLiteral("LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') AS MES, ");

// Only the court's codes, or none, are taken as a movement's type.
void regraTipo(TField &f)
{
    // A null or blank type is accepted, so the user can clear a type; surrounding spaces are
    // ignored when the code is looked up.
    const QString t = f.AsString().trimmed();
    if (f.IsNull() || t.isEmpty() || TDM::TIPODOCFINAN_TCE.contains(t))
        return;
    ui::messageBox(QStringLiteral("Aviso"),
                   QStringLiteral("O tipo de documento financeiro não existe na tabela de tipos do DRAV"),
                   ui::Icon::Warning);
    // Throwing EAbort after the warning stops the assignment; transfereTipo catches it and cancels
    // the row.
    throw EAbort();
}

}  // namespace

QString filtroMes(int item)
{
    if (item <= 0 || item > 12)
        return {};
    // For example, item 3 takes "03" from "03 - Março " and gives " MES = '03' ".
    return QStringLiteral(" MES = '") + QString::fromUtf8(kMeses[item]).left(2) + QStringLiteral("' ");
}

TFrmDocFinanceiro::TFrmDocFinanceiro(QWidget *parent, const QString &titulo) : QDialog(parent)
{
    setWindowTitle(titulo);
    CdsTipo.Connection = &DM->Conexao;
    CdsTipo.setCommandText(QStringLiteral("SELECT * FROM TIPO_DOC_FINANCEIRO"));
    auto *col = new QVBoxLayout(this);
    auto *meio = new QHBoxLayout;
    // The derived constructors place their lists or tabs on corpo after this constructor returns;
    // its layout has no margins so they fill it.
    corpo = new QWidget(this);
    new QVBoxLayout(corpo);
    corpo->layout()->setContentsMargins(0, 0, 0, 0);
    meio->addWidget(corpo, 1);
    PnTipos = new QWidget(this);
    PnTipos->setObjectName(QStringLiteral("PnTipos"));
    auto *lt = new QVBoxLayout(PnTipos);
    GridTipos = new TDBGrid(PnTipos);
    GridTipos->setObjectName(QStringLiteral("GridTipos"));
    GridTipos->setReadOnly(true);
    GridTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTipos->setDataSource(&CdsTipo);
    GridTipos->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Número")},
                           {QStringLiteral("DESCR"), QStringLiteral("Descrição")},
                           {QStringLiteral("REGPADRAO"), QStringLiteral("Opção Padrão")}});
    lt->addWidget(GridTipos, 1);
    lt->addWidget(new QLabel(QStringLiteral("Duplo Clique --> Transfere Código"), PnTipos));
    BtnFecharTipos = botao(PnTipos, "BtnFecharTipos", QStringLiteral("Fechar (Esc)"));
    lt->addWidget(BtnFecharTipos);
    // The type panel stays hidden until F2 is pressed in a movement grid.
    PnTipos->hide();
    meio->addWidget(PnTipos);
    col->addLayout(meio, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnFechar = botao(this, "BtnFechar", QStringLiteral("Fechar"));
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    connect(GridTipos, &QAbstractItemView::doubleClicked, this, [this] { transfereTipo(); });
    connect(BtnFecharTipos, &QPushButton::clicked, this, [this] {
        PnTipos->hide();
        // Focus goes back to the grid of the list the panel writes into.
        atual().Grid->setFocus();
    });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
}

TFrmDocFinanceiro::Lista &TFrmDocFinanceiro::novaLista(QWidget *pagina, const QString &sql, const QString &tabela,
                                                       const QString &chave, const QStringList &escritos, const QList<TColumn> &colunas,
                                                       const QString &campoMemo, const QString &legenda,
                                                       const QColor &corLegenda)
{
    // Each Lista is held through unique_ptr so its address stays fixed when the vector grows. The
    // grid, memo and month lambda keep pointers to its dataset.
    listas.push_back(std::make_unique<Lista>());
    Lista &l = *listas.back();
    cadeia(l.cds, sql, tabela, chave, escritos);
    gravaNoPost(l.cds);
    // The AfterOpen handler installed before this point is captured and still runs first. The
    // validator is attached after it, on each open, because the field is looked up only once the
    // dataset is open.
    l.cds.AfterOpen = [ant = l.cds.AfterOpen](TClientDataSet &ds) {
        ant(ds);
        ds.FieldByName(QStringLiteral("TIPODOCFINAN"))->OnValidate = regraTipo;
    };
    // A page that already has a layout, such as corpo, gets a new child widget to hold this list,
    // because a second layout cannot be set on that page; a tab page with no layout is used
    // directly.
    if (pagina->layout()) {
        auto *area = new QWidget(pagina);
        pagina->layout()->addWidget(area);
        pagina = area;
    }
    auto *lay = new QVBoxLayout(pagina);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Mês de Referência"), pagina));
    l.CbMes = new TComboBox(pagina);
    l.CbMes->setObjectName(QStringLiteral("CbMes"));
    for (const char *m : kMeses)
        l.CbMes->addItem(QString::fromUtf8(m));
    linha->addWidget(l.CbMes);
    linha->addStretch(1);
    linha->addWidget(caixaLegenda(pagina, corLegenda));
    linha->addWidget(new QLabel(legenda, pagina));
    lay->addLayout(linha);
    l.Grid = new TDBGrid(pagina);
    l.Grid->setObjectName(QStringLiteral("Grid"));
    l.Grid->setDataSource(&l.cds);
    l.Grid->setColumns(colunas);
    l.Grid->setReadOnly(false);
    listraGrade(l.Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    // The edited columns keep the green pair, the others are teal.
    colunasTeal(l.Grid, int(escritos.size()));
    // A type that is not a court code (none included) shows in the
    // legend's colour, selected or not.
    l.Grid->OnDrawColumnCell = [corLegenda](TCellDraw &c) {
        // Column 0 is TIPODOCFINAN in every list the derived forms build. A blank type is not in
        // the court set either, so it is highlighted too.
        if (c.Column == 0 && !TDM::TIPODOCFINAN_TCE.contains(c.Text(QStringLiteral("TIPODOCFINAN")).trimmed())) {
            c.Look.Background = corLegenda;
            c.Look.Text = Qt::black;
        }
    };
    l.Grid->installEventFilter(this);
    lay->addWidget(l.Grid, 1);
    l.Memo = new TDBMemo(pagina);
    l.Memo->setObjectName(QStringLiteral("Memo"));
    l.Memo->setReadOnly(true);
    l.Memo->setDataSource(&l.cds);
    l.Memo->setDataField(campoMemo);
    l.Memo->setMaximumHeight(70);
    lay->addWidget(l.Memo);
    TClientDataSet *ds = &l.cds;
    // The filter is switched off before it is replaced, then switched back on only when there is a
    // month. For example, choosing index 0 leaves the list unfiltered.
    connect(l.CbMes, &QComboBox::currentIndexChanged, this, [ds](int i) {
        const QString f = filtroMes(i);
        ds->setFiltered(false);
        ds->setFilter(f);
        if (!f.isEmpty())
            ds->setFiltered(true);
    });
    return l;
}

void TFrmDocFinanceiro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows, such as restoring the window from the window system, are skipped; only
    // show() or exec() reloads the data.
    if (!e->spontaneous())
        FormShow();
}

void TFrmDocFinanceiro::FormShow()
{
    for (auto &l : listas) {
        // Closing and reopening each dataset reloads the rows from the database on every show.
        l->cds.Close();
        l->cds.Open();
    }
    CdsTipo.Close();
    CdsTipo.Open();
}

void TFrmDocFinanceiro::mostraTipos()
{
    PnTipos->show();
    GridTipos->setFocus();
}

void TFrmDocFinanceiro::transfereTipo()
{
    TClientDataSet &ds = atual().cds;
    // The copy needs a current movement and a selected type; when either dataset is closed or
    // empty, nothing happens.
    if (!ds.Active() || ds.IsEmpty() || !CdsTipo.Active() || CdsTipo.IsEmpty())
        return;
    // Edit is started only from browse state, so a row that is already being edited or inserted
    // keeps its state.
    if (ds.State() == dsBrowse)
        ds.Edit();
    try {
        ds.FieldByName(QStringLiteral("TIPODOCFINAN"))->setAsString(CdsTipo.FieldByName(QStringLiteral("CODIGO"))->AsString());
    } catch (const EAbort &) {
        ds.Cancel();  // the row keeps its type
        return;
    }
    // Posting here is what the gravaNoPost setup in novaLista acts on.
    ds.Post();
}

bool TFrmDocFinanceiro::eventFilter(QObject *o, QEvent *e)
{
    // Only F2 from one of the movement grids is consumed; every other key and object goes on to
    // the default handling.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2)
        for (auto &l : listas)
            if (o == l->Grid) {
                mostraTipos();
                return true;
            }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------------ forms

TFrmTransferencia::TFrmTransferencia(QWidget *parent)
    : TFrmDocFinanceiro(parent, QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"))
{
    setObjectName(QStringLiteral("FrmTransferencia"));
    // NTRANSF is the key, and only TIPODOCFINAN and CHEQN are written back. NOME feeds the memo
    // below the grid.
    Lista &l = novaLista(corpo, QStringLiteral("SELECT ") + kMes + QStringLiteral("A.* FROM TRANSFERENCIA A"), QStringLiteral("TRANSFERENCIA"),
              QStringLiteral("NTRANSF"), {QStringLiteral("TIPODOCFINAN"), QStringLiteral("CHEQN")},
              {{QStringLiteral("TIPODOCFINAN"), QStringLiteral("Tipo Doc. (F2)")},
               {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc.")},
               {QStringLiteral("NTRANSF"), QStringLiteral("Cód. Transf."), 0, true},
               {QStringLiteral("CONTADESTINO"), QStringLiteral("CTA Destino"), 0, true},
               {QStringLiteral("CONTAORIGEM"), QStringLiteral("CTA Origem"), 0, true},
               {QStringLiteral("DTLAN"), QStringLiteral("Data"), 0, true},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 0, true},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 0, true}},
              QStringLiteral("NOME"), QStringLiteral("Tipo Inexistente na Tabela do TCE"), QColor(0xFF, 0, 0));
    // The amount as the register shows it, thousands grouped, right-aligned.
    l.Grid->OnDrawColumnCell = [tipo = l.Grid->OnDrawColumnCell](TCellDraw &c) {
        // The drawer that was already installed runs first, so the red highlight of column 0 is
        // kept.
        tipo(c);
        if (c.FieldName() == QLatin1String("VALOR")) {
            c.Look.DisplayFormat = QStringLiteral("#,#0.00;-#,#0.00");
            c.Look.Alignment = Qt::AlignRight;
        }
    };
}

TFrmChequeOP::TFrmChequeOP(QWidget *parent) : TFrmDocFinanceiro(parent, QStringLiteral("CHEQUE DE ORDEM DE PAGAMENTO"))
{
    setObjectName(QStringLiteral("FrmChequeOP"));
    // A cheque is found by its order, number and account together: the
    // same number may come back under another order or account.
    Lista &l = novaLista(corpo,
                         QStringLiteral("SELECT ") + kMes +
                             QStringLiteral("A.* FROM CHEQORD A WHERE COALESCE(NULLIF(A.CHEQN, ''), 'X') <> 'DESCON'"),
                         QStringLiteral("CHEQORD"), QStringLiteral("ORDPG;CHEQORD;CONTA"),
                         {QStringLiteral("TIPODOCFINAN"), QStringLiteral("CHEQN")},
                         {{QStringLiteral("TIPODOCFINAN"), QStringLiteral("Tipo Doc. (F2)")},
                          {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc.")},
                          {QStringLiteral("ORDPG"), QStringLiteral("OP"), 0, true},
                          {QStringLiteral("CONTA"), QStringLiteral("Conta Corrente"), 0, true},
                          {QStringLiteral("DTLAN"), QStringLiteral("Data"), 0, true},
                          {QStringLiteral("VALOR"), QStringLiteral("Valor"), 0, true}},
                         QString(), QStringLiteral("Tipo Inexistente na Tabela do TCE"), QColor(0xFF, 0x55, 0x55));
    // This list has no memo field (campoMemo is empty), so the memo is hidden.
    l.Memo->hide();
}

TFrmReceitas::TFrmReceitas(QWidget *parent) : TFrmDocFinanceiro(parent, QStringLiteral("LANÇAMENTOS DE RECEITAS"))
{
    setObjectName(QStringLiteral("FrmReceitas"));
    // The tabs are added in the same order as the novaLista calls, so a tab's index is also its
    // index in `listas`, which atual() relies on.
    Abas = new QTabWidget(corpo);
    corpo->layout()->addWidget(Abas);
    auto *manuais = new QWidget(Abas);
    auto *descontos = new QWidget(Abas);
    Abas->addTab(manuais, QStringLiteral("Receitas Manuais"));
    Abas->addTab(descontos, QStringLiteral("Receitas de Descontos de OP"));
    const QString legenda = QStringLiteral("Tipo Inexistente na Tabela do TCE");
    novaLista(manuais,
              QStringLiteral("SELECT ") + kMes +
                  QStringLiteral("A.* FROM RECEIT A WHERE A.PKEMP IS NULL AND A.TRANSFENTIDADE IS NULL AND "
                                 "COALESCE(A.VAREC, 0) <> 0"),
              QStringLiteral("RECEIT"), QStringLiteral("NLANC"), {QStringLiteral("TIPODOCFINAN"), QStringLiteral("CHEQUE")},
              {{QStringLiteral("TIPODOCFINAN"), QStringLiteral("Tipo Doc. (F2)")},
               {QStringLiteral("CHEQUE"), QStringLiteral("Nº Documento")},
               {QStringLiteral("NLANC"), QStringLiteral("Nº Lançto"), 0, true},
               {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 0, true},
               {QStringLiteral("DTREC"), QStringLiteral("Data Rec."), 0, true},
               {QStringLiteral("DTLAN"), QStringLiteral("Data Lançto"), 0, true},
               {QStringLiteral("CONTA"), QStringLiteral("Conta C."), 0, true},
               {QStringLiteral("VAREC"), QStringLiteral("Valor Receita"), 0, true}},
              QStringLiteral("HISTO"), legenda, QColor(0xFF, 0x55, 0x55));
    // Discount revenues write only TIPODOCFINAN. NEMPG is read through a subquery that takes the
    // first expense sharing the revenue's PKEMP.
    novaLista(descontos,
              QStringLiteral("SELECT ") + kMes +
                  QStringLiteral("A.DTREC, A.FICHA, A.NLANC, A.DTLAN, A.CHEQUE, A.CONTA, (SELECT FIRST 1 D.NEMPG "
                                 "FROM DESPES D WHERE D.PKEMP = A.PKEMP) AS NEMPG, A.TIPODOCFINAN, A.VAREC, A.HISTO "
                                 "FROM RECEIT A WHERE A.PKEMP IS NOT NULL AND COALESCE(A.VAREC, 0) <> 0"),
              QStringLiteral("RECEIT"), QStringLiteral("NLANC"), {QStringLiteral("TIPODOCFINAN")},
              {{QStringLiteral("TIPODOCFINAN"), QStringLiteral("Tipo Doc. (F2)")},
               {QStringLiteral("NLANC"), QStringLiteral("Nº Lançto"), 0, true},
               {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 0, true},
               {QStringLiteral("NEMPG"), QStringLiteral("Empenho"), 0, true},
               {QStringLiteral("DTREC"), QStringLiteral("Data Rec."), 0, true},
               {QStringLiteral("DTLAN"), QStringLiteral("Data Lançto"), 0, true},
               {QStringLiteral("CONTA"), QStringLiteral("Conta C."), 0, true},
               {QStringLiteral("VAREC"), QStringLiteral("Valor Receita"), 0, true}},
              QStringLiteral("HISTO"), legenda, QColor(0xFF, 0x55, 0x55));
}

TFrmDocFinanceiro::Lista &TFrmReceitas::atual()
{
    // qBound keeps the index inside `listas`. For example, -1 (no current tab) becomes 0, and any
    // index past the last list becomes the last one.
    return *listas[size_t(qBound(0, Abas->currentIndex(), int(listas.size()) - 1))];
}

/*
 * Holds two dialogs over the plan's action and goal tables, built on shared query helpers.
 * TFrmAcao lists the plan's actions in a striped grid that is always in edit mode, and changes
 * only three settings: send month, movement type and the other law's code. Those can be typed,
 * picked in an F2 panel, or double-clicked from the law grid. TFrmAcaoApura chains programmes to
 * actions and goals, and each of those to its realised rows, by reopening each detail set with its
 * master's key in AfterScroll. Every row posted in either dialog is written and re-read at once
 * through gravaERele.
 */
#include "registers/UAcao.h"

#include "core/BaseDados.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"
#include "registers/UCorrecaoLicitacao.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using db::QuotedStr;

namespace {

// Returns a label with bold text, owned by `dono`.
QLabel *titulo(const QString &texto, QWidget *dono)
{
    auto *l = new QLabel(texto, dono);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Grids start read-only. Callers that edit must call setReadOnly(false) themselves.
TDBGrid *grade(QWidget *dono, const char *nome, TClientDataSet &ds, const QList<TColumn> &colunas)
{
    auto *g = new TDBGrid(dono);
    g->setObjectName(QLatin1String(nome));
    g->setDataSource(&ds);
    g->setColumns(colunas);
    g->setReadOnly(true);
    return g;
}

// A row written as soon as it is posted, then every row read again, so the
// grid shows what the database holds. A failure is shown and passed on.
// Nothing pending (an unchanged row) reads nothing.
void gravaERele(TClientDataSet &ds)
{
    // Re-throwing makes the failed write reach whoever called Post, such as postaApura, after the
    // message is shown.
    ds.AfterPost = [](TClientDataSet &d) {
        if (d.ChangeCount() == 0)
            return;
        try {
            gravaPendentes(d);
            d.Refresh();
        } catch (const std::exception &e) {
            ui::messageBox(QStringLiteral("Orvandel"),
                           QStringLiteral("O seguinte erro ocorreu:") + QString::fromUtf8(e.what()), ui::Icon::None);
            throw;
        }
    };
}

// " AND NOT EXISTS" an exclusion ('EX') of `tabela` whose law has started by
// today, for the row whose `chave` is the outer `alias`'s.
QString semExclusao(const QString &tabela, const QString &chave, const QString &alias)
{
    // For example, ("PPA_ACAOALT", "CODACAO", "A") gives "… WHERE X.CODACAO = A.CODACAO AND
    // X.SITUACAO = 'EX' …". An exclusion whose law has no start date, or starts after today, does
    // not hide the row.
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 X INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI "
                          "WHERE X.%2 = %3.%2 AND X.SITUACAO = 'EX' AND L.DTINIALT IS NOT NULL "
                          "AND L.DTINIALT <= CURRENT_DATE)")
        .arg(tabela, chave, alias);
}

// The initial value (empty as 0) of `coluna` as `inicial`, the
// alterations' sum (none or empty as 0) as `nome`_ALT and the current value
// as `nome`_ATUAL.
QString tresValores(const QString &coluna, const QString &inicial, const QString &nome, const QString &alteracoes,
                    const QString &alias, const QString &chave)
{
    // For META1 on alias A, with initial 100 and alterations of +20 and −5, the result is META1 =
    // 100, META1_ALT = 15 and META1_ATUAL = 115. The sum counts every alteration row with the same
    // programme and key, whatever its SITUACAO.
    const QString valor = QStringLiteral("COALESCE(%1.%2, 0)").arg(alias, coluna);
    const QString soma = QStringLiteral("COALESCE((SELECT SUM(Y.%1) FROM %2 Y WHERE Y.CODPROG = %3.CODPROG AND "
                                        "Y.%4 = %3.%4), 0)")
                             .arg(coluna, alteracoes, alias, chave);
    return QStringLiteral(", %1 AS %2, %3 AS %4_ALT, %1 + %3 AS %4_ATUAL").arg(valor, inicial, soma, nome);
}

// Built once when the program starts. The :CODPROG parameter is filled by recarrega. The eight
// metrics add three columns each, 24 in all. CODLO joins power, organ and unit, treating missing
// parts as empty.
const QString kAcoes = [] {
    QString s = QStringLiteral(
        "SELECT A.CODACAO, A.EMPRESA, CAST(COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, '') "
        "AS VARCHAR(7)) AS CODLO, A.PROJATIV, A.CATEGORIA, A.FONCODIGO, A.FONGRUPO, A.FUNCAO, A.SUBFUNCAO, "
        "A.NATUREZA, A.CODLEI_DIVERSAS, A.VERSAO2012_PR, A.ACAO2012_PR");
    for (const char *c : {"META1", "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4"})
        s += tresValores(QLatin1String(c), QLatin1String(c), QLatin1String(c), QStringLiteral("PPA_ACAOALT"),
                         QStringLiteral("A"), QStringLiteral("CODACAO"));
    return s + QStringLiteral(" FROM PPA_ACOES A WHERE A.CODPROG = :CODPROG") +
           semExclusao(QStringLiteral("PPA_ACAOALT"), QStringLiteral("CODACAO"), QStringLiteral("A")) +
           QStringLiteral(" ORDER BY A.CODACAO");
}();

// The ANO name is what the goals grid's "Ano1" column expects; the other metrics keep their own
// names.
const QString kMetas = [] {
    QString s = QStringLiteral("SELECT M.CODMETA, M.DESCRICAO, M.UNIDADE");
    // The first year's initial value is named ANO.
    for (const auto &[coluna, inicial] :
         {std::pair{"INDICER", "INDICER"}, std::pair{"INDICEF", "INDICEF"}, std::pair{"ANO1", "ANO"},
          std::pair{"ANO2", "ANO2"}, std::pair{"ANO3", "ANO3"}, std::pair{"ANO4", "ANO4"}})
        s += tresValores(QLatin1String(coluna), QLatin1String(inicial), QLatin1String(coluna),
                         QStringLiteral("PPA_METAALT"), QStringLiteral("M"), QStringLiteral("CODMETA"));
    return s +
           QStringLiteral(", M.TIPOINDIC, M.NATURINDIC, M.OBJET_MILENIO, M.CODCADUNIMEDIDA, "
                          "(SELECT U.DESCRICAO FROM PPA_CADUNIMEDIDA U WHERE U.CODIGO = M.CODCADUNIMEDIDA) "
                          "AS DESCCADUNIMEDIDA FROM PPA_METAS M WHERE M.CODPROG = :CODPROG") +
           semExclusao(QStringLiteral("PPA_METAALT"), QStringLiteral("CODMETA"), QStringLiteral("M")) +
           QStringLiteral(" ORDER BY M.CODMETA");
}();

// Closed, given the master's key and opened again.
void recarrega(TClientDataSet &ds, const QString &parametro, const TClientDataSet &mestre, const QString &chave)
{
    // When the master is closed or empty, the key becomes NULL. "= NULL" matches no row in SQL, so
    // the detail opens empty instead of keeping stale rows.
    ds.Close();
    ds.Params.ParamByName(parametro).setValue(mestre.Active() && !mestre.IsEmpty() ? mestre.FieldByName(chave)->Value()
                                                                                   : QVariant());
    ds.Open();
}

}  // namespace

// ======================================================== action settings

TFrmAcao::TFrmAcao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAcao"));
    setWindowTitle(QStringLiteral("  ALTERAÇÃO DE AÇÕES"));
    // The inner joins list only actions that have both a programme row and a TABACAO row.
    cadeia(
        CdsAcao,
        QStringLiteral("SELECT A.CODACAO, B.CODLEI, B.PROGRAMA, A.FUNCAO, A.SUBFUNCAO, A.CODLEI_DIVERSAS, A.ENVIOTCE, "
                       "A.TIPOMOVTCE, A.NATUREZA, C.NOME FROM PPA_ACOES A "
                       "INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
                       "INNER JOIN TABACAO C ON C.PROJATIV = A.PROJATIV"),
        QStringLiteral("PPA_ACOES"), QStringLiteral("CODACAO"),
        {QStringLiteral("CODLEI_DIVERSAS"), QStringLiteral("ENVIOTCE"), QStringLiteral("TIPOMOVTCE")});
    // Each post is written to PPA_ACOES at once, so leaving a row saves it.
    gravaERele(CdsAcao);
    // A large plan opens with its first actions; the rest come as the grid
    // scrolls (a search or Last reads them all first).
    CdsAcao.PacketRecords = 50;
    // The actions are the plan's: only their three settings change here.
    CdsAcao.BeforeInsert = [](TClientDataSet &) { throw EAbort(); };
    // The sequence update sends an action in the month its send month names,
    // "01" to "12": a month typed as "1" would never be sent; and it writes
    // the movement type unquoted, so only 1 to 4 are taken.
    CdsAcao.BeforePost = [](TClientDataSet &ds) {
        // normalizaMesEnvio reports whether the month is acceptable and fills `normal`. The field
        // is rewritten only when the normal form differs. An empty movement type is accepted.
        TField *mes = ds.FieldByName(QStringLiteral("ENVIOTCE"));
        QString normal;
        if (!normalizaMesEnvio(mes->AsString(), normal)) {
            ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Mês de envio inválido! Informe um mês de 01 a 12."),
                           ui::Icon::Warning);
            throw EAbort();
        }
        if (normal != mes->AsString())
            mes->setAsString(normal);
        const QString tipo = ds.FieldByName(QStringLiteral("TIPOMOVTCE"))->AsString().trimmed();
        if (!tipo.isEmpty() && !QStringList{"1", "2", "3", "4"}.contains(tipo)) {
            ui::messageBox(QStringLiteral("Aviso"),
                           QStringLiteral("Tipo de movimento inválido! Informe um tipo de 1 a 4 (F2)."),
                           ui::Icon::Warning);
            throw EAbort();
        }
    };
    // Only laws of modules '4' and '5' are offered. A double-click copies their CODLEI into the
    // action.
    CdsLeis.Connection = &DM->Conexao;
    CdsLeis.setCommandText(QStringLiteral("SELECT CODLEI, LEI, DTLEI, JUSTIFICA, MODULO, DESCR_ANEXO "
                                          "FROM CAD_LEISDIVERSAS WHERE MODULO IN ('4', '5')"));

    auto *col = new QVBoxLayout(this);
    col->addWidget(titulo(QStringLiteral("  ALTERAÇÃO DE AÇÕES"), this));
    auto *busca = new QHBoxLayout;
    // Every keystroke in any of the four fields refilters the actions.
    auto edit = [&](const char *nome, const QString &rotulo) {
        auto *e = new TEdit(this);
        e->setObjectName(QLatin1String(nome));
        busca->addWidget(new QLabel(rotulo, this));
        busca->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this] { filtra(); });
        return e;
    };
    EdPrograma = edit("EdPrograma", QStringLiteral("Programa"));
    EdNome = edit("EdNome", QStringLiteral("Nome da Ação"));
    // filtra compares UPPER(NOME) with the typed text as it stands, without upper-casing it.
    maiusculas(EdNome);
    EdFuncao = edit("EdFuncao", QStringLiteral("Função"));
    EdSubFuncao = edit("EdSubFuncao", QStringLiteral("SubFunção"));
    busca->addStretch(1);
    col->addLayout(busca);

    auto *meio = new QHBoxLayout;
    DBGAcao = grade(this, "DBGAcao", CdsAcao,
                    {{QStringLiteral("ENVIOTCE"), QStringLiteral("Envio Mês")},
                     {QStringLiteral("TIPOMOVTCE"), QStringLiteral("Tipo Mov. (F2)")},
                     {QStringLiteral("CODLEI_DIVERSAS"), QStringLiteral("Cód. Lei Diversa")},
                     {QStringLiteral("CODACAO"), QStringLiteral("Código Ação"), 0, true},
                     {QStringLiteral("PROGRAMA"), QStringLiteral("Programa"), 0, true},
                     {QStringLiteral("FUNCAO"), QStringLiteral("Função"), 0, true},
                     {QStringLiteral("SUBFUNCAO"), QStringLiteral("SubFunção"), 0, true},
                     {QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), 0, true},
                     {QStringLiteral("NOME"), QStringLiteral("Nome da Ação"), 0, true}});
    DBGAcao->setReadOnly(false);
    listraGrade(DBGAcao, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    // From column 3 on (CODACAO to NOME) the teal pair is used. The three editable settings keep
    // the green stripes.
    colunasTeal(DBGAcao, 3);
    // The filter catches F2 on the actions grid to open the movement-type panel.
    DBGAcao->installEventFilter(this);
    meio->addWidget(DBGAcao, 3);

    PnTipoMov = new QWidget(this);
    PnTipoMov->setObjectName(QStringLiteral("PnTipoMov"));
    auto *lt = new QVBoxLayout(PnTipoMov);
    DBGTipoMov = grade(
        PnTipoMov, "DBGTipoMov", CdsTipoMov,
        {{QStringLiteral("COD"), QStringLiteral("Número")}, {QStringLiteral("DESCR"), QStringLiteral("Descrição")}});
    lt->addWidget(DBGTipoMov, 1);
    lt->addWidget(new QLabel(QStringLiteral("Duplo Clique --> Transfere Código"), PnTipoMov));
    BtnFecharTipoMov = botao(PnTipoMov, "BtnFecharTipoMov", QStringLiteral("Fechar (Esc)"));
    lt->addWidget(BtnFecharTipoMov);
    // The panel stays hidden until F2. Esc and its button hide it again.
    PnTipoMov->hide();
    meio->addWidget(PnTipoMov, 2);

    auto *leis = new QVBoxLayout;
    leis->addWidget(titulo(QStringLiteral(" LEIS DIVERSAS - PMS ou ECA/FMDCA"), this));
    DBGLeis = grade(this, "DBGLeis", CdsLeis,
                    {{QStringLiteral("CODLEI"), QStringLiteral("Cód. Lei")},
                     {QStringLiteral("LEI"), QStringLiteral("Nº Lei")},
                     {QStringLiteral("DTLEI"), QStringLiteral("Data da Lei")},
                     {QStringLiteral("MODULO"), QStringLiteral("Escopo")},
                     {QStringLiteral("DESCR_ANEXO"), QStringLiteral("Descrição")}});
    DBGLeis->setSelectionBehavior(QAbstractItemView::SelectRows);
    listraGrade(DBGLeis, parCinza(), SelecaoAmarela, RegraSelecao::LinhaInteira);
    leis->addWidget(DBGLeis, 1);
    meio->addLayout(leis, 2);
    col->addLayout(meio, 1);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(BtnSair);
    col->addLayout(baixo);

    connect(DBGTipoMov, &QAbstractItemView::doubleClicked, this, [this] { transfereTipoMov(); });
    connect(DBGLeis, &QAbstractItemView::doubleClicked, this, [this] { transfereLei(); });
    connect(BtnFecharTipoMov, &QPushButton::clicked, this, [this] {
        PnTipoMov->hide();
        DBGAcao->setFocus();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmAcao::BtnCancelarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmAcao::BtnSairClick);
    resize(1150, 600);
}

TFrmAcao::~TFrmAcao()
{
    // Any row still in edit is closed without being posted.
    CdsAcao.Close();
}

void TFrmAcao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system, for example when a minimised dialog is
    // restored. Those do not reload, so the user's current row and filter survive.
    if (!e->spontaneous())
        FormShow();
}

void TFrmAcao::FormShow()
{
    // The first action is put into edit at once, so typing in the grid changes it straight away.
    CdsAcao.Close();
    CdsAcao.Open();
    if (!CdsAcao.IsEmpty())
        CdsAcao.Edit();
    DBGAcao->setFocus();
    // The four movement types are rebuilt on each show. Their codes are the same 1 to 4 that
    // BeforePost accepts.
    CdsTipoMov.Close();
    CdsTipoMov.FieldDefs.Clear();
    CdsTipoMov.FieldDefs.Add(QStringLiteral("COD"), ftInteger);
    CdsTipoMov.FieldDefs.Add(QStringLiteral("DESCR"), ftString, 150);
    CdsTipoMov.CreateDataSet();
    CdsTipoMov.AppendRecord({1, QStringLiteral("Inclusão do Primeiro Registro na Tabela por força de Lei/Ato")});
    CdsTipoMov.AppendRecord({2, QStringLiteral("Alteração por força de nova Lei/Ato")});
    CdsTipoMov.AppendRecord({3, QStringLiteral("Alteração por Incorreção de Dados")});
    CdsTipoMov.AppendRecord({4, QStringLiteral("Cancelamento por força de nova Lei/Ato")});
    CdsTipoMov.First();
    CdsLeis.Close();
    CdsLeis.Open();
}

// The program, function and subfunction match as prefixes, and the name matches anywhere. With no
// conditions the empty filter is set but left off.
void TFrmAcao::filtra()
{
    QStringList c;
    if (const QString t = EdNome->text().trimmed(); !t.isEmpty())
        c << QStringLiteral(" UPPER(NOME) LIKE ") + QuotedStr(QLatin1Char('%') + t + QLatin1Char('%')) +
                 QLatin1Char(' ');
    if (const QString t = EdPrograma->text().trimmed(); !t.isEmpty())
        c << QStringLiteral(" PROGRAMA LIKE ") + QuotedStr(t + QLatin1Char('%')) + QLatin1Char(' ');
    if (const QString t = EdFuncao->text().trimmed(); !t.isEmpty())
        c << QStringLiteral(" FUNCAO LIKE ") + QuotedStr(t + QLatin1Char('%')) + QLatin1Char(' ');
    if (const QString t = EdSubFuncao->text().trimmed(); !t.isEmpty())
        c << QStringLiteral(" SUBFUNCAO LIKE ") + QuotedStr(t + QLatin1Char('%')) + QLatin1Char(' ');
    if (!CdsAcao.Active())
        return;
    CdsAcao.setFiltered(false);
    CdsAcao.setFilter(c.join(QStringLiteral(" AND ")));
    if (!c.isEmpty())
        CdsAcao.setFiltered(true);
}

// Only shows the panel and moves focus to it. The choice is made by double-clicking a row, which
// calls transfereTipoMov.
void TFrmAcao::mostraTiposMov()
{
    PnTipoMov->show();
    DBGTipoMov->setFocus();
}

void TFrmAcao::transfereTipoMov()
{
    if (!CdsAcao.Active() || CdsAcao.IsEmpty() || !CdsTipoMov.Active() || CdsTipoMov.IsEmpty())
        return;
    if (CdsAcao.State() == dsBrowse)
        CdsAcao.Edit();
    // A pick is an edit like typing: written when the row is left, undone
    // by "Cancelar" and lost by leaving the dialog first.
    CdsAcao.FieldByName(QStringLiteral("TIPOMOVTCE"))
        ->setAsString(CdsTipoMov.FieldByName(QStringLiteral("COD"))->AsString());
}

// The law's code is copied as a value, not as a string, keeping its type.
void TFrmAcao::transfereLei()
{
    if (!CdsAcao.Active() || CdsAcao.IsEmpty() || !CdsLeis.Active() || CdsLeis.IsEmpty())
        return;
    if (CdsAcao.State() == dsBrowse)
        CdsAcao.Edit();
    CdsAcao.FieldByName(QStringLiteral("CODLEI_DIVERSAS"))
        ->setValue(CdsLeis.FieldByName(QStringLiteral("CODLEI"))->Value());
}

// Closing drops the unposted edit and removes the filter. The search fields keep their text even
// though the grid is no longer filtered.
void TFrmAcao::BtnCancelarClick()
{
    CdsAcao.Close();
    CdsAcao.setFiltered(false);
    CdsAcao.setFilter(QString());
    CdsAcao.Open();
    if (!CdsAcao.IsEmpty())
        CdsAcao.Edit();
}

// The current row's unposted change is dropped. Only rows already left and posted were written.
void TFrmAcao::BtnSairClick()
{
    CdsAcao.Close();
    reject();
}

// Esc closes the pick panel when it is open and leaves the dialog otherwise. It never reaches
// QDialog's own handling.
void TFrmAcao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (PnTipoMov->isVisible())
            BtnFecharTipoMov->click();
        else
            BtnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmAcao::eventFilter(QObject *o, QEvent *e)
{
    // The event is consumed, so the grid itself never sees F2.
    if (o == DBGAcao && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        mostraTiposMov();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ========================================================= realised goals

TFrmAcaoApura::TFrmAcaoApura(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAcaoApura"));
    setWindowTitle(QStringLiteral("  APURAÇÃO DE AÇÕES E METAS"));
    // The plan's programmes (marked 'S') that no exclusion in force took
    // out.
    CdsProgramas.Connection = &DM->Conexao;
    CdsProgramas.setCommandText(
        QStringLiteral("SELECT DISTINCT P.CODPROG, P.PROGRAMA, T.NOME, "
                       "CAST(SUBSTRING(P.JUSTIF FROM 1 FOR 255) AS VARCHAR(255)) AS JUSTIF, "
                       "CAST(SUBSTRING(T.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS OBJETIVO, "
                       "CAST(SUBSTRING(T.PUBLICO FROM 1 FOR 255) AS VARCHAR(255)) AS PUBLICO, P.TIPO_LANC "
                       "FROM PPA_PROGRAMA P INNER JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA "
                       "WHERE P.PPA = 'S'") +
        semExclusao(QStringLiteral("PPA_PROGALT"), QStringLiteral("CODPROG"), QStringLiteral("P")) +
        QStringLiteral(" ORDER BY P.CODPROG"));
    // kAcoes and kMetas wait for :CODPROG, which recarregaAcoes and recarregaMetas set from the
    // current programme.
    CdsAcoes.Connection = &DM->Conexao;
    CdsAcoes.setCommandText(kAcoes);
    CdsMetas.Connection = &DM->Conexao;
    CdsMetas.setCommandText(kMetas);
    // A realised row is found by the values it was read with.
    for (auto [ds, sql, tabela] :
         {std::tuple{&CdsAcoesApura, "SELECT * FROM PPA_ACOES_APURA WHERE CODACAO = :CODACAO", "PPA_ACOES_APURA"},
          std::tuple{&CdsMetasApura, "SELECT * FROM PPA_METAS_APURA WHERE CODMETA = :CODMETA", "PPA_METAS_APURA"}}) {
        ds->Connection = &DM->Conexao;
        ds->setCommandText(QLatin1String(sql));
        ds->ProviderTable = QLatin1String(tabela);
        // upWhereAll locates the row to update by every column it was read with.
        ds->UpdateMode = upWhereAll;
        gravaERele(*ds);
        // Realised rows are never added here; they come only from insereDezembro.
        ds->BeforeInsert = [](TClientDataSet &) { throw EAbort(); };
    }
    // A programme scroll reloads both lists. Their own AfterScroll handlers then reload the
    // matching realised rows, so each move runs two levels of reloading.
    CdsProgramas.AfterScroll = [this](TClientDataSet &) {
        recarregaAcoes();
        recarregaMetas();
    };
    CdsAcoes.AfterScroll = [this](TClientDataSet &) {
        recarrega(CdsAcoesApura, QStringLiteral("CODACAO"), CdsAcoes, QStringLiteral("CODACAO"));
    };
    CdsMetas.AfterScroll = [this](TClientDataSet &) {
        recarrega(CdsMetasApura, QStringLiteral("CODMETA"), CdsMetas, QStringLiteral("CODMETA"));
    };

    auto *col = new QVBoxLayout(this);
    col->addWidget(titulo(QStringLiteral(" PROGRAMAS"), this));
    DBGProgramas = grade(this, "DBGProgramas", CdsProgramas,
                         {{QStringLiteral("CODPROG"), QStringLiteral("Código")},
                          {QStringLiteral("PROGRAMA"), QStringLiteral("Programa")},
                          {QStringLiteral("NOME"), QStringLiteral("Descrição do Programa")},
                          {QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo")},
                          {QStringLiteral("JUSTIF"), QStringLiteral("Justificativa")},
                          {QStringLiteral("PUBLICO"), QStringLiteral("Público Alvo")}});
    listraGrade(DBGProgramas, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
    col->addWidget(DBGProgramas, 1);

    // METAREALIZADA shows two decimals with grouped thousands, and negatives with a leading minus.
    auto realizadas = [this](QWidget *pagina, const char *nome, TClientDataSet &ds) {
        TDBGrid *g = grade(pagina, nome, ds,
                           {{QStringLiteral("MES"), QStringLiteral("Mês Ref."), 0, true},
                            {QStringLiteral("METAREALIZADA"), QStringLiteral("Meta Realizada")}});
        g->setReadOnly(false);
        listraGrade(g, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
        g->OnDrawColumnCell = [](TCellDraw &c) {
            if (c.FieldName() == QLatin1String("METAREALIZADA")) {
                c.Look.DisplayFormat = QStringLiteral("#,0.00;-#,0.00");
                c.Look.Alignment = Qt::AlignRight;
            }
        };
        g->installEventFilter(this);
        // Leaving a column or the cell editor (Enter, Tab, another control)
        // posts the row; Esc gives the typed value up.
        connect(g->selectionModel(), &QItemSelectionModel::currentColumnChanged, this, [this, g] { postaApura(g); });
        // RevertModelCache is the Esc hint: the typed value is discarded and nothing is posted.
        connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this, g](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                    if (dica != QAbstractItemDelegate::RevertModelCache)
                        postaApura(g);
                });
        return g;
    };
    // Builds one tab with the list on the left (stretch 4) and its realised rows on the right
    // (stretch 1).
    auto pagina = [&](const QString &rotulo, const QString &tituloGrade, TDBGrid *&lista, const char *nomeLista,
                      TClientDataSet &dsLista, const QList<TColumn> &colunas, TDBGrid *&apura, const char *nomeApura,
                      TClientDataSet &dsApura) {
        auto *p = new QWidget(Abas);
        auto *linha = new QHBoxLayout(p);
        auto *esquerda = new QVBoxLayout;
        esquerda->addWidget(titulo(tituloGrade, p));
        lista = grade(p, nomeLista, dsLista, colunas);
        listraGrade(lista, parCinza(), SelecaoAmarela, RegraSelecao::Celula);
        esquerda->addWidget(lista, 1);
        linha->addLayout(esquerda, 4);
        apura = realizadas(p, nomeApura, dsApura);
        linha->addWidget(apura, 1);
        Abas->addTab(p, rotulo);
    };
    Abas = new QTabWidget(this);
    Abas->setObjectName(QStringLiteral("Abas"));
    pagina(QStringLiteral("Ações"), QStringLiteral("  AÇÕES DO PROGRAMA"), DBGAcoes, "DBGAcoes", CdsAcoes,
           {{QStringLiteral("CODACAO"), QStringLiteral("Cód. Ação")},
            {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
            {QStringLiteral("CODLO"), QStringLiteral("Unid.Orçam.")},
            {QStringLiteral("PROJATIV"), QStringLiteral("Projativ")},
            {QStringLiteral("FUNCAO"), QStringLiteral("Função")},
            {QStringLiteral("SUBFUNCAO"), QStringLiteral("SubFunção")},
            {QStringLiteral("FONGRUPO"), QStringLiteral("FonGrupo")},
            {QStringLiteral("FONCODIGO"), QStringLiteral("FonCódigo")},
            {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria")},
            {QStringLiteral("NATUREZA"), QStringLiteral("Natureza")}},
           DBGAcoesApura, "DBGAcoesApura", CdsAcoesApura);
    // The field names must match the aliases of kMetas. Three opening columns, DESCCADUNIMEDIDA,
    // and three triples for INDICER, INDICEF and ANO1 make 13 columns.
    QList<TColumn> metas{{QStringLiteral("CODMETA"), QStringLiteral("Cód. Meta")},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Indicador")},
                         {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                         {QStringLiteral("DESCCADUNIMEDIDA"), QStringLiteral("Descrição da Unidade de Medida")},
                         {QStringLiteral("INDICER"), QStringLiteral("Ind. Rec. Inicial")},
                         {QStringLiteral("INDICER_ALT"), QStringLiteral("Alteração Ind. Rec. ")},
                         {QStringLiteral("INDICER_ATUAL"), QStringLiteral("Ind. Rec. Atual")},
                         {QStringLiteral("INDICEF"), QStringLiteral("Ind. Fut. Inicial")},
                         {QStringLiteral("INDICEF_ALT"), QStringLiteral("Alteração Ind. Fut.")},
                         {QStringLiteral("INDICEF_ATUAL"), QStringLiteral("Ind. Fut. Atual")},
                         {QStringLiteral("ANO"), QStringLiteral("Ano1")},
                         {QStringLiteral("ANO1_ALT"), QStringLiteral("Alteração Ano1")},
                         {QStringLiteral("ANO1_ATUAL"), QStringLiteral("Ano1 Atual")}};
    // This loop adds ANO2 to ANO4 as three triples, nine columns. The three closing columns bring
    // the total to 25.
    for (const char *n : {"2", "3", "4"}) {
        const QString ano = QStringLiteral("ANO") + QLatin1String(n), rotulo = QStringLiteral("Ano") + QLatin1String(n);
        metas << TColumn{ano, rotulo + QStringLiteral(" Inicial")}
              << TColumn{ano + QStringLiteral("_ALT"), QStringLiteral("Alteração ") + rotulo}
              << TColumn{ano + QStringLiteral("_ATUAL"), rotulo + QStringLiteral(" Atual")};
    }
    metas << TColumn{QStringLiteral("TIPOINDIC"), QStringLiteral("Tipo Indicador")}
          << TColumn{QStringLiteral("NATURINDIC"), QStringLiteral("Natureza Indicador")}
          << TColumn{QStringLiteral("OBJET_MILENIO"), QStringLiteral("Objetivo Milênio")};
    pagina(QStringLiteral("Metas"), QStringLiteral("  METAS DO PROGRAMA"), DBGMetas, "DBGMetas", CdsMetas, metas,
           DBGMetasApura, "DBGMetasApura", CdsMetasApura);
    col->addWidget(Abas, 2);

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sair (Esc)"));
    baixo->addWidget(BtnSair);
    col->addLayout(baixo);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmAcaoApura::BtnSairClick);
    resize(1150, 640);
}

TFrmAcaoApura::~TFrmAcaoApura()
{
    // The masters closed first: closing them reloads nothing.
    for (TClientDataSet *ds : {&CdsProgramas, &CdsAcoes, &CdsMetas, &CdsAcoesApura, &CdsMetasApura}) {
        // Clearing AfterScroll first also stops the handlers, which capture `this`, from running
        // while the object is being destroyed.
        ds->AfterScroll = nullptr;
        ds->Close();
    }
}

void TFrmAcaoApura::insereDezembro()
{
    // One statement each, committed by itself: every action and indicator
    // of the database, whatever its programme, entity or year, that has no
    // December row yet.
    DM->Conexao.ExecSQL(QStringLiteral("INSERT INTO PPA_ACOES_APURA (CODACAO, MES) SELECT A.CODACAO, '12' "
                                       "FROM PPA_ACOES A WHERE NOT EXISTS (SELECT 1 FROM PPA_ACOES_APURA X "
                                       "WHERE X.CODACAO = A.CODACAO AND X.MES = '12')"));
    // NOT EXISTS keeps a second call from adding a second December row, so running this on every
    // show is harmless.
    DM->Conexao.ExecSQL(QStringLiteral("INSERT INTO PPA_METAS_APURA (CODMETA, MES) SELECT M.CODMETA, '12' "
                                       "FROM PPA_METAS M WHERE NOT EXISTS (SELECT 1 FROM PPA_METAS_APURA X "
                                       "WHERE X.CODMETA = M.CODMETA AND X.MES = '12')"));
}

void TFrmAcaoApura::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFrmAcaoApura::FormShow()
{
    // The insert runs before the lists open, so actions and goals created since the last show
    // already have their December rows.
    insereDezembro();
    CdsProgramas.Close();
    CdsProgramas.Open();
    // An empty programme list reloads no detail by itself.
    if (CdsProgramas.IsEmpty()) {
        recarregaAcoes();
        recarregaMetas();
    }
    Abas->setCurrentIndex(0);
    DBGAcoesApura->setFocus();
}

// An empty action list fires no AfterScroll either, so its realised rows are reloaded here with a
// NULL key to empty them.
void TFrmAcaoApura::recarregaAcoes()
{
    recarrega(CdsAcoes, QStringLiteral("CODPROG"), CdsProgramas, QStringLiteral("CODPROG"));
    if (CdsAcoes.IsEmpty())
        recarrega(CdsAcoesApura, QStringLiteral("CODACAO"), CdsAcoes, QStringLiteral("CODACAO"));
}

void TFrmAcaoApura::recarregaMetas()
{
    recarrega(CdsMetas, QStringLiteral("CODPROG"), CdsProgramas, QStringLiteral("CODPROG"));
    if (CdsMetas.IsEmpty())
        recarrega(CdsMetasApura, QStringLiteral("CODMETA"), CdsMetas, QStringLiteral("CODMETA"));
}

// Leaving a column, closing the editor, Tab, Enter and focus-out can all fire for one change.
// After the first post the set is back in browse and later calls return here. EAbort from a
// rejected post is silent; other errors are reported.
void TFrmAcaoApura::postaApura(TDBGrid *grade)
{
    TClientDataSet *ds = grade->DataSource();
    if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert))
        return;
    try {
        ds->Post();
    } catch (const EAbort &) {
    } catch (...) {
        ui::reportControlError(std::current_exception());
    }
}

// Realised values typed but not yet posted are cancelled, not saved.
void TFrmAcaoApura::BtnSairClick()
{
    for (TClientDataSet *ds : {&CdsAcoesApura, &CdsMetasApura})
        if (ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Cancel();
    reject();
}

void TFrmAcaoApura::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        BtnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmAcaoApura::eventFilter(QObject *o, QEvent *e)
{
    // The event is not consumed, so Tab, Enter and focus changes still do their usual work in the
    // grid after the post.
    if ((o == DBGAcoesApura || o == DBGMetasApura) &&
        (e->type() == QEvent::KeyPress || e->type() == QEvent::FocusOut)) {
        const int k = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(e)->key() : 0;
        if (e->type() == QEvent::FocusOut || k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter)
            postaApura(static_cast<TDBGrid *>(o));
    }
    return QDialog::eventFilter(o, e);
}

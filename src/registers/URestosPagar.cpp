/*
 * Lets the user give processed RAP settlements their chronological sequence number, either typed
 * in a grid or copied in bulk from the previous year's database. TDM_LiqRP opens the settlement
 * dataset CdsLiq in its constructor, filters it in memory through _Pesquisar and rewrites
 * sequences through _Atualizar. TFrmLiqRP builds the search edits, the grid and the product memo
 * over that dataset, refilters on every keystroke and forwards the module's progress reports to
 * one shared progress window. The form creates the module and deletes it in its destructor.
 */
#include "registers/URestosPagar.h"

#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Cadeia.h"
#include "registers/Listras.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

using db::QuotedStr;

namespace {
// The single progress window used by Aguarde; as a QPointer it turns null by itself once the
// window is deleted.
QPointer<TFrmAguarde> janelaLiqRP;
}

TDM_LiqRP::TDM_LiqRP()
{
    // Lists only settlements with VADEM above zero whose commitment has ANO_RESTO set, from DESDIS
    // rows with EXTRA 'S', BALCO starting with '3211' and either RPROC or NPROCLIQUID 'S'; cadeia
    // also gets the table VIEWLIQ, the key PKEMP;NUMSUB and the columns LIQSEQ_ORDCRONOL and
    // NUMSUBR.
    cadeia(CdsLiq,
           QStringLiteral(
               "SELECT A.LIQSEQ_ORDCRONOL, C.EMPRESA, A.DATAE, A.PKEMP, A.NUMSUB, B.PKEMPR, A.NUMSUBR, B.CODLO_ANT, "
               "B.CFPRO_ANT, B.CATEC_ANT, C.PODER, C.ORGAO, C.UNIDADE, B.FICHA, B.NEMPG, B.ANO_RESTO, "
               "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, A.VADEM AS VALIQ "
               "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
               "WHERE A.VADEM > 0 AND B.ANO_RESTO IS NOT NULL AND C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211' "
               "AND (C.RPROC = 'S' OR B.NPROCLIQUID = 'S')"),
           QStringLiteral("VIEWLIQ"), QStringLiteral("PKEMP;NUMSUB"),
           {QStringLiteral("LIQSEQ_ORDCRONOL"), QStringLiteral("NUMSUBR")});
    // Set before Open, so every later Post, whether from the grid or from _Atualizar, is written
    // as it happens.
    gravaNoPost(CdsLiq);
    CdsLiq.Open();
}

void TDM_LiqRP::_Atualizar()
{
    // No is the default answer, so pressing Enter alone cancels, and any answer other than Yes
    // leaves everything unchanged.
    if (uniPERGUNTA(QStringLiteral("Deseja realmente atualizar as sequências conforme a base de dados do exercício "
                                   "anterior?") +
                        Pulo() + QStringLiteral("As sequências já configuradas serão também atualizadas!"),
                    ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    if (!CdsLiq.Active())
        CdsLiq.Open();
    // The previous year's settlements of its own year, neither fully paid
    // nor reversals; read before any settlement is changed.
    TClientDataSet &ant = DM_TCE->CdsAux_Ant;
    // CdsAux_Ant is shared through DM_TCE, so its index and query are reset here before use and
    // again in the guard below.
    ant.setIndexFieldNames(QString());
    ant.Close();
    ant.setCommandText(QStringLiteral(
        "SELECT A.LIQSEQ_ORDCRONOL, A.PKEMP, A.NUMSUB, A.VADEM, A.VAPAG, A.ANULA FROM VIEWLIQ A INNER JOIN DESPES B "
        "ON B.PKEMP = A.PKEMP WHERE A.VADEM > COALESCE(A.VAPAG, 0) AND A.NUMSUBA IS NULL AND "
        "EXTRACT(YEAR FROM A.DATAE) = (SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI) "));
    ant.Open();
    // The index is set after Open so that FindKey can look rows up by the pair PKEMP and NUMSUB.
    ant.setIndexFieldNames(QStringLiteral("PKEMP;NUMSUB"));
    // Runs on every exit from this point, exceptions included: it turns the grid updates back on,
    // closes and unindexes the shared dataset and closes the progress window.
    const auto fim = qScopeGuard([&] {
        CdsLiq.EnableControls();
        ant.Close();
        ant.setIndexFieldNames(QString());
        aguarde(QStringLiteral("DESTRUIR"), 0);
    });
    // The progress total is the settlement count, and each pass of the loop adds one step.
    aguarde(QStringLiteral("CRIAR"), CdsLiq.RecordCount());
    CdsLiq.DisableControls();
    // Each settlement is written as it is posted: an interruption leaves
    // the ones already copied with their new codes.
    for (CdsLiq.First(); !CdsLiq.Eof(); CdsLiq.Next()) {
        TField *pk = CdsLiq.FieldByName(QStringLiteral("PKEMPR"));
        TField *sub = CdsLiq.FieldByName(QStringLiteral("NUMSUBR"));
        // Matches the row's PKEMPR and NUMSUBR against the previous year's PKEMP and NUMSUB. A row
        // with either value null, or with no match, keeps its sequence. For example, PKEMPR 10
        // with NUMSUBR 2 takes the LIQSEQ_ORDCRONOL of previous settlement 10/2.
        if (!pk->IsNull() && !sub->IsNull() && ant.FindKey({pk->Value(), sub->Value()})) {
            const QVariant seq = ant.FieldByName(QStringLiteral("LIQSEQ_ORDCRONOL"))->Value();
            TField *atual = CdsLiq.FieldByName(QStringLiteral("LIQSEQ_ORDCRONOL"));
            // Only rows whose value differs are edited, so rows that already match are not posted
            // again.
            if (atual->Value() != seq) {
                CdsLiq.Edit();
                atual->setValue(seq);
                CdsLiq.Post();
            }
        }
        aguarde(QStringLiteral("INCREMENTA"), 0);
    }
    // Writes anything still pending, then reopens CdsLiq so the grid shows the stored values.
    gravaPendentes(CdsLiq);
    CdsLiq.Close();
    CdsLiq.Open();
}

void TDM_LiqRP::_Pesquisar(const QString &Local, const QString &Funcional, const QString &Categoria,
                           const QString &Ano, const QString &Empenho)
{
    QStringList c;
    auto prefixo = [&](const char *coluna, const QString &texto) {
        // A prefix match: the text goes through DEVOLVECOMTRACO and then gets a '%', so any value
        // starting with it passes.
        c << QLatin1String(coluna) + QStringLiteral(" LIKE ") + QuotedStr(DEVOLVECOMTRACO(texto) + QLatin1Char('%'));
    };
    if (!Local.trimmed().isEmpty())
        prefixo("CODLO_ANT", Local);
    // A blank masked edit still shows its dots and spaces. Removing the dots and trimming tells
    // whether it is empty: "  .   ." becomes "", so no condition is added.
    if (!QString(Funcional).remove(QLatin1Char('.')).trimmed().isEmpty())
        prefixo("CFPRO_ANT", Funcional);
    if (!QString(Categoria).remove(QLatin1Char('.')).trimmed().isEmpty())
        prefixo("CATEC_ANT", Categoria);
    // Year and commitment must match exactly on the trimmed text; Empenho " 15" gives " NEMPG =
    // '15' ".
    if (!Ano.trimmed().isEmpty())
        c << QStringLiteral(" ANO_RESTO = ") + QuotedStr(Ano.trimmed()) + QLatin1Char(' ');
    if (!Empenho.trimmed().isEmpty())
        c << QStringLiteral(" NEMPG = ") + QuotedStr(Empenho.trimmed()) + QLatin1Char(' ');
    // Filtering is switched off while the filter text changes, and back on only when there is a
    // condition. With no conditions the filter is empty and every row shows.
    CdsLiq.setFiltered(false);
    CdsLiq.setFilter(c.isEmpty() ? QString() : QLatin1Char(' ') + c.join(QStringLiteral(" AND ")));
    CdsLiq.setFiltered(!c.isEmpty());
}

// ------------------------------------------------------------------ dialog

TFrmLiqRP::TFrmLiqRP(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLiqRP"));
    setWindowTitle(QStringLiteral("PREENCHIMENTO DE NÚMERO SEQUENCIAL DE LIQUIDAÇÕES DE RAP PROCESSADOS"));
    // Created here with new and deleted only in the destructor.
    _DM_LiqRP = new TDM_LiqRP;
    // The module reports progress through _Aguarde, which forwards to this form's Aguarde.
    _DM_LiqRP->_Aguarde = [this](const QString &op, int total) { Aguarde(op, total); };
    auto *col = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto campo = [&](QLineEdit *e, const char *nome, const QString &titulo, const QString &mascara) {
        e->setObjectName(QLatin1String(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        linha->addWidget(new QLabel(titulo, this));
        linha->addWidget(e);
        // Each keystroke in any search edit refilters the grid through pesquisa.
        connect(e, &QLineEdit::textChanged, this, &TFrmLiqRP::pesquisa);
    };
    campo(EdAno = new TEdit(this), "EdAno", QStringLiteral("Ano"), {});
    campo(EdFuncional = new TMaskEdit(this), "EdFuncional", QStringLiteral("Funcional"),
          QStringLiteral("99.999.9999.9999.9999"));
    campo(EdCategoria = new TMaskEdit(this), "EdCategoria", QStringLiteral("Categ.Econômica"),
          QStringLiteral("9.9.99.99.99"));
    campo(EdLocal = new TMaskEdit(this), "EdLocal", QStringLiteral("Local"), QStringLiteral("999999"));
    campo(EdEmpenho = new TEdit(this), "EdEmpenho", QStringLiteral("Empenho"), {});
    // The year and the commitment are numbers: nothing else is typed there.
    for (TEdit *e : {EdAno, EdEmpenho})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    BtnAtualizar = new QPushButton(QStringLiteral("&Atualizar Sequências"), this);
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    BtnAtualizar->setToolTip(QStringLiteral(
        "Atualizar as sequências dos Restos a Pagar Processados conforme Sequencial do exercício anterior."));
    // With autoDefault off, pressing Enter in a search edit does not start an update.
    BtnAtualizar->setAutoDefault(false);
    linha->addWidget(BtnAtualizar);
    col->addLayout(linha);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(&_DM_LiqRP->CdsLiq);
    Grid->setColumns({{QStringLiteral("LIQSEQ_ORDCRONOL"), QStringLiteral("Sequência")},
                      {QStringLiteral("NEMPG"), QStringLiteral("Nº Empenho"), 0, true},
                      {QStringLiteral("NUMSUB"), QStringLiteral("Nº Liquid.")},
                      {QStringLiteral("ANO_RESTO"), QStringLiteral("Ano Empenho"), 0, true},
                      {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 0, true},
                      {QStringLiteral("PODER"), QStringLiteral("Poder"), 0, true},
                      {QStringLiteral("ORGAO"), QStringLiteral("Órgão"), 0, true},
                      {QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 0, true},
                      {QStringLiteral("DATAE"), QStringLiteral("Data Liq."), 0, true},
                      {QStringLiteral("CODLO_ANT"), QStringLiteral("Local RAP"), 0, true},
                      {QStringLiteral("CFPRO_ANT"), QStringLiteral("Funcional RAP"), 0, true},
                      {QStringLiteral("CATEC_ANT"), QStringLiteral("Categoria RAP"), 0, true},
                      {QStringLiteral("VALIQ"), QStringLiteral("Valor Liquidação"), 0, true}});
    // The grid is editable so a sequence can be typed in; the post is written through gravaNoPost.
    Grid->setReadOnly(false);
    listraGrade(Grid, parVerde(), SelecaoLaranja, RegraSelecao::Celula);
    colunasTeal(Grid, 1);
    col->addWidget(Grid, 1);
    // Shows the current row's PRODU, which the query has cut to at most 255 characters.
    MemoProdu = new TDBMemo(this);
    MemoProdu->setObjectName(QStringLiteral("MemoProdu"));
    MemoProdu->setReadOnly(true);
    MemoProdu->setDataSource(&_DM_LiqRP->CdsLiq);
    MemoProdu->setDataField(QStringLiteral("PRODU"));
    MemoProdu->setMaximumHeight(70);
    col->addWidget(MemoProdu);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setAutoDefault(false);
    baixo->addWidget(BtnFechar);
    col->addLayout(baixo);
    // The update runs in the module, which asks for confirmation itself.
    connect(BtnAtualizar, &QPushButton::clicked, this, [this] { _DM_LiqRP->_Atualizar(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 560);
}

TFrmLiqRP::~TFrmLiqRP()
{
    // Closes any progress window still open before the module is freed.
    Aguarde(QStringLiteral("DESTRUIR"), 0);
    delete _DM_LiqRP;
}

void TFrmLiqRP::pesquisa()
{
    // Masked edits give displayText, which keeps the dots and blank positions that _Pesquisar
    // strips out; the plain edits give their text.
    _DM_LiqRP->_Pesquisar(EdLocal->displayText(), EdFuncional->displayText(), EdCategoria->displayText(),
                          EdAno->text(), EdEmpenho->text());
}

void TFrmLiqRP::Aguarde(const QString &Op, int Total)
{
    // Passes the shared janelaLiqRP, this form, the operation (CRIAR, INCREMENTA or DESTRUIR) and
    // the total, so every call acts on the same window.
    ProgressoContagem(janelaLiqRP, this, Op, Total, QStringLiteral("Restos a Pagar Processados."),
                      QStringLiteral("Aguarde: Atualizando sequência de dados..."));
}

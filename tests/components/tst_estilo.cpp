/*
 * Qt Test cases for the styled look of the data controls and for the focus highlight. Helpers
 * build a four-row client dataset, add named and tagged widgets to a window's layout, and show the
 * window until it is exposed. The style checks grab widgets as images and compare single pixels
 * with colours from the shared EvXP::paleta(). Each TEvXPStyle lives on the stack for one test,
 * and the first test asserts that while one exists the application style is a TEvStyle. The focus
 * tests put a TEvFocusColor on the window and give the controls a marker colour first, so the
 * highlight colour and the colour given back can be told apart.
 */
#include "common/TestRegistry.h"
#include "components/EvDateEdit.h"
#include "components/EvFocusColor.h"
#include "components/EvXPStyle.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// Kept distinct from the highlight colours used below, so a comparison with it shows whether the
// control's own colour is in place.
const QColor Marca(255, 0, 255);  // a control's own colour
// The highlight colour given to TEvFocusColor in the focus tests.
const QColor MoneyGreen(192, 220, 192);

// The dataset has CODIGO (integer) and NOME (20 characters) and four rows, (1, "PESSOA 1") to (4,
// "PESSOA 4"). The caller owns it and declares it before the window, so the window and its grids
// are destroyed first.
std::unique_ptr<TClientDataSet> pessoas()
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("CdsPessoa"));
    ds->FieldDefs.Add(QStringLiteral("CODIGO"), ftInteger);
    ds->FieldDefs.Add(QStringLiteral("NOME"), ftString, 20);
    ds->CreateDataSet();
    for (int i = 1; i <= 4; ++i)
        ds->AppendRecord({i, QStringLiteral("PESSOA %1").arg(i)});
    // The cursor is put back on the first record, so a grid starts with row 0 as its current row.
    ds->First();
    return ds;
}

// The parent must already have a layout, because parent->layout() is used without a check.
template <typename T>
T *novo(QWidget *parent, const char *nome, int tag = 0)
{
    auto *w = new T(parent);
    // The object name lets the tests find the control again with findChild.
    w->setObjectName(QLatin1String(nome));
    // The dynamic "Tag" property is what SkipTag is compared against in these tests; it defaults
    // to 0.
    w->setProperty("Tag", tag);
    parent->layout()->addWidget(w);
    return w;
}

bool mostra(QWidget &w)
{
    // The fixed size leaves room for the grid rows and header sections that get sampled.
    w.resize(400, 600);
    w.show();
    // This returns false if the window is not exposed within QTest's default timeout, and the
    // callers stop on that before grabbing any pixels.
    return QTest::qWaitForWindowExposed(&w);
}

// The striped grid of the editing forms: rows in alternating colours.
TDBGrid *listrada(QWidget *parent, const char *nome, int tag, TClientDataSet *ds)
{
    // This is created through novo, so the grid already has its name, its tag and its place in the
    // layout before the palette is set.
    auto *g = novo<TDBGrid>(parent, nome, tag);
    g->setAlternatingRowColors(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, Qt::white);
    // Row 0 is painted with Base (white) and row 1 with AlternateBase. The skipped grid is checked
    // against exactly these two colours.
    p.setColor(QPalette::AlternateBase, QColor(200, 200, 255));
    g->setPalette(p);
    g->setDataSource(ds);
    return g;
}

// QRect's right() and bottom() are inclusive, so a rect at (0,0) of size 3x2 checks 6 pixels. The
// colour must match exactly.
int pixelsDaCor(const QImage &img, const QRect &r, const QColor &cor)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixelColor(x, y) == cor;
    return n;
}

}  // namespace

class TestEstilo : public QObject {
    Q_OBJECT
private slots:
    // Controls of Tag 99, and everything inside one, keep the plain look:
    // the striped grid its stripes and frame, an edit in a Tag-99 panel its
    // own border; the others get the flat border.
    void tag99KeepsThePlainLookAndTheRestIsStyled()
    {
        TEvXPStyle estilo;
        // Any control with this tag, and any child of one, is meant to keep the plain look.
        estilo.SkipTag = 99;
        // The controls are created only after this check, so every grab below is painted under the
        // style.
        QVERIFY(qobject_cast<TEvStyle *>(QApplication::style()));
        auto ds = pessoas();
        QWidget w;
        new QVBoxLayout(&w);
        // The two grids differ only in their tag, so any difference in their borders comes from
        // SkipTag.
        TDBGrid *fixa = listrada(&w, "GrdListrada", 99, ds.get());
        TDBGrid *estilizada = listrada(&w, "GrdEstilizada", 0, ds.get());
        auto *painel = novo<QFrame>(&w, "PnFixo", 99);
        new QVBoxLayout(painel);
        // The edit's own tag is 5, not 99. It is skipped only because its parent panel has tag 99.
        TEdit *noPainel = novo<TEdit>(painel, "EdNoPainel", 5);
        TEdit *solto = novo<TEdit>(&w, "EdSolto");
        QVERIFY(mostra(w));

        // Each border check samples x = 0 at half height, which is the left border column of the
        // widget.
        const QColor borda = EvXP::paleta().clEditBorder;
        QCOMPARE(solto->grab().toImage().pixelColor(0, solto->height() / 2), borda);
        QVERIFY(noPainel->grab().toImage().pixelColor(0, noPainel->height() / 2) != borda);
        QCOMPARE(estilizada->grab().toImage().pixelColor(0, estilizada->height() / 2), borda);
        QVERIFY(fixa->grab().toImage().pixelColor(0, fixa->height() / 2) != borda);

        // The viewport is grabbed on its own so that the row positions map directly to image
        // coordinates.
        const QImage linhas = fixa->viewport()->grab().toImage();
        // This samples 3 pixels inside column 1, clear of the grid line. The rows are sampled 2
        // pixels below their top edges.
        const int x = fixa->columnViewportPosition(1) + 3;
        QCOMPARE(linhas.pixelColor(x, fixa->rowViewportPosition(0) + 2), QColor(Qt::white));
        QCOMPARE(linhas.pixelColor(x, fixa->rowViewportPosition(1) + 2), QColor(200, 200, 255));
    }

    // The title of the column the client dataset is ordered by shows the
    // index arrow; no other title does.
    void theIndexArrowFollowsTheDatasetsOrder_data()
    {
        QTest::addColumn<QString>("indice");
        // The value is the column that should carry the arrow, or -1 when no column should.
        QTest::addColumn<int>("coluna");  // with the arrow, -1 none
        QTest::newRow("by code") << "CODIGO" << 0;
        // The lower-case name still puts the arrow on NOME, so the match between the index and the
        // column ignores case.
        QTest::newRow("by name, other case") << "nome" << 1;
        // An index on two fields marks no column at all.
        QTest::newRow("two fields") << "CODIGO;NOME" << -1;
        QTest::newRow("natural order") << "" << -1;
    }
    void theIndexArrowFollowsTheDatasetsOrder()
    {
        QFETCH(QString, indice);
        QFETCH(int, coluna);
        TEvXPStyle estilo;
        auto ds = pessoas();
        QWidget w;
        new QVBoxLayout(&w);
        TDBGrid *g = novo<TDBGrid>(&w, "Grd");
        g->setDataSource(ds.get());
        // The order is set after the grid is attached to the dataset, so the grid must follow a
        // change of order.
        ds->setIndexFieldNames(indice);
        QVERIFY(mostra(w));
        const QImage titulos = g->horizontalHeader()->grab().toImage();
        // Only CODIGO (column 0) and NOME (column 1) exist in the dataset.
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(EvXP::ColumnIndexType(g, c), c == coluna ? 1 : 0);
            // The section rectangle is taken in header coordinates, which match the grabbed image
            // of the header.
            const QRect secao(g->horizontalHeader()->sectionViewportPosition(c), 0,
                              g->horizontalHeader()->sectionSize(c), titulos.height());
            // A single pixel of the arrow colour inside the section is enough to count as an
            // arrow.
            QCOMPARE(pixelsDaCor(titulos, secao, EvXP::paleta().clArrowIndex) > 0, c == coluna);
        }
        // Once the dataset is closed, column 0 reports no index type, even in the row where it
        // carried the arrow.
        ds->Close();
        QCOMPARE(EvXP::ColumnIndexType(g, 0), 0);
    }

    // The title of the grid's current column carries the orange line; a
    // grid that selects whole rows has no current column.
    void theCurrentColumnsTitleHasTheLine()
    {
        TEvXPStyle estilo;
        auto ds = pessoas();
        QWidget w;
        new QVBoxLayout(&w);
        TDBGrid *g = novo<TDBGrid>(&w, "Grd");
        g->setDataSource(ds.get());
        QVERIFY(mostra(w));
        // The expected line colour comes from the same MergeColor call on the palette, so the test
        // follows the palette instead of a fixed value.
        const QColor linha = EvXP::MergeColor(EvXP::paleta().clGridHeaderFace, EvXP::paleta().clGridHeaderSelected, 99);
        auto sublinhada = [g, &linha](int c) {
            QHeaderView *h = g->horizontalHeader();
            const QImage img = h->grab().toImage();
            // This samples the middle of the section, 2 pixels above the header's bottom edge.
            return img.pixelColor(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, img.height() - 2) == linha;
        };
        // The current cell is in column 1, so only that title may carry the line.
        g->setCurrentIndex(g->model()->index(0, 1));
        QVERIFY(sublinhada(1));
        QVERIFY(!sublinhada(0));
        // With whole rows selected, no title is underlined, even though the current index is still
        // in column 1.
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setCurrentIndex(g->model()->index(1, 1));
        QVERIFY(!sublinhada(0));
        QVERIFY(!sublinhada(1));
    }

    void changeColorTakesOnlyTheExactNames_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("muda");
        QTest::newRow("exact") << "clEditBorder" << true;
        QTest::newRow("other case") << "cleditborder" << false;
        QTest::newRow("the index arrow is fixed") << "clArrowIndex" << false;
        QTest::newRow("unknown") << "clNada" << false;
    }
    void changeColorTakesOnlyTheExactNames()
    {
        QFETCH(QString, nome);
        QFETCH(bool, muda);
        // paleta() returns an assignable reference shared by all code. Its value is saved here so
        // the red colour can be undone.
        const EvXP::Paleta antes = EvXP::paleta();
        TEvXPStyle estilo;
        estilo.ChangeColor(nome, Qt::red);
        // The "exact" row must change clEditBorder. The row for the fixed clArrowIndex must not
        // change that colour, and the other two names must change neither colour.
        const bool mudou = EvXP::paleta().clEditBorder == QColor(Qt::red) || EvXP::paleta().clArrowIndex == QColor(Qt::red);
        // The palette is restored before QCOMPARE, because a failing compare returns early and
        // would otherwise leave red in place for later tests.
        EvXP::paleta() = antes;
        QCOMPARE(mudou, muda);
    }

    // ----------------------------------------------------- focus highlight

    // Which controls take the highlight when they get the focus.
    void theFocusHighlightsEditKinds_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("realcado");
        QTest::newRow("edit") << "EdNome" << true;
        QTest::newRow("mask edit") << "MskCpf" << true;
        // The date edit appears here only as one more kind of control that takes the highlight.
        QTest::newRow("data-aware date edit") << "EvDtLei" << true;
        QTest::newRow("memo") << "MemoObs" << true;
        QTest::newRow("combo box") << "CbTipo" << true;
        QTest::newRow("look-up combo") << "LkNome" << true;
        QTest::newRow("grid") << "GrdLista" << false;
        // The same grid class is highlighted once TDBGrid is named in the special controls.
        QTest::newRow("grid listed by class") << "GrdListada" << true;
        // EdFixo is given tag 7 below, which is the highlight's SkipTag.
        QTest::newRow("skipped tag") << "EdFixo" << false;
        QTest::newRow("vetoed by the handler") << "EdVetado" << false;
        QTest::newRow("button") << "BtnOk" << false;
    }
    void theFocusHighlightsEditKinds()
    {
        QFETCH(QString, controle);
        QFETCH(bool, realcado);
        QWidget w;
        new QVBoxLayout(&w);
        novo<TEdit>(&w, "EdNome");
        novo<TMaskEdit>(&w, "MskCpf");
        novo<TEvDBDateEdit>(&w, "EvDtLei");
        novo<TMemo>(&w, "MemoObs");
        novo<TComboBox>(&w, "CbTipo");
        novo<TDBLookupComboBox>(&w, "LkNome");
        novo<TDBGrid>(&w, "GrdLista");
        novo<TDBGrid>(&w, "GrdListada");
        novo<TEdit>(&w, "EdFixo", 7);
        novo<TEdit>(&w, "EdVetado");
        novo<QPushButton>(&w, "BtnOk");
        // Every control starts with the marker colour, so MoneyGreen can only come from the
        // highlight.
        for (QWidget *c : w.findChildren<QWidget *>())
            ui::setControlColor(c, Marca);
        TEvFocusColor realce(&w);
        realce.setColor(MoneyGreen);
        realce.SkipTag = 7;
        // The handler clears change only for EdVetado, which stops the highlight on that control
        // alone.
        realce.OnChangeControl = [](TEvFocusColor *, QWidget *c, bool &change) {
            if (c->objectName() == QLatin1String("EdVetado"))
                change = false;
        };
        QVERIFY(mostra(w));
        // The window must be active before setFocus can move the focus to a control.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *c = w.findChild<QWidget *>(controle);
        // The class list is set only for this row, so the GrdLista row shows that grids are not
        // highlighted without it.
        if (controle == QLatin1String("GrdListada"))  // a grid is highlighted when its class is listed
            realce.setSpecialControls({QStringLiteral("TDBGrid")});
        c->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(c->hasFocus());
        QCOMPARE(ui::controlColor(c) == MoneyGreen, realcado);
        // LastControl points at the highlighted control, and it is not c when c was not
        // highlighted.
        QCOMPARE(realce.LastControl() == c, realcado);
    }

    // A focused edit shows the highlight's colour and font; the focus moving
    // to a button gives the edit its own back and highlights nothing.
    void highlightIsShownAndGivenBack()
    {
        TEvXPStyle estilo;
        QWidget w;
        new QVBoxLayout(&w);
        TEdit *edit = novo<TEdit>(&w, "EdNome");
        TDBMemo *memo = novo<TDBMemo>(&w, "DbMemoObs");
        auto *botao = novo<QPushButton>(&w, "BtnOk");
        ui::setControlColor(edit, Marca);
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(11);
        TEvFocusColor realce(&w);
        realce.setColor(MoneyGreen);
        realce.setFont(tahoma);
        // The font is read before any highlight, for the comparison once the focus has left.
        const QFont propria = edit->font();
        QVERIFY(mostra(w));
        QVERIFY(QTest::qWaitForWindowActive(&w));

        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(ui::controlColor(edit), MoneyGreen);
        QCOMPARE(edit->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(edit->font().pixelSize(), 11);
        // This pixel sits inside the right edge at half height. It shows the highlight is painted,
        // not only stored.
        QCOMPARE(edit->grab().toImage().pixelColor(edit->width() - 4, edit->height() / 2), MoneyGreen);

        memo->setFocus(Qt::TabFocusReason);  // one control at a time
        QTRY_VERIFY(memo->hasFocus());
        // Moving the focus to the memo gives the edit its marker colour back.
        QCOMPARE(ui::controlColor(edit), Marca);
        QCOMPARE(ui::controlColor(memo), MoneyGreen);

        // The colour is changed while the memo holds the highlight.
        realce.setColor(Qt::yellow);  // recolours at once
        QCOMPARE(ui::controlColor(memo), QColor(Qt::yellow));

        botao->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(botao->hasFocus());
        QCOMPARE(ui::controlColor(edit), Marca);
        QCOMPARE(edit->font(), propria);
        // The memo never had a colour of its own, so the check is only that the yellow is gone.
        QVERIFY(memo->palette().color(QPalette::Base) != QColor(Qt::yellow));
        // With WA_SetFont cleared, the memo takes its font from its parent again.
        QVERIFY(!memo->testAttribute(Qt::WA_SetFont));  // inherits again
        // The button is not highlighted, so no control remains recorded.
        QVERIFY(!realce.LastControl());
    }

    // A colour the program gives the control while it is highlighted (the
    // locked grey of browse mode) is its own and survives the focus leaving.
    void aColourSetWhileHighlightedIsKept()
    {
        QWidget w;
        new QVBoxLayout(&w);
        TEdit *edit = novo<TEdit>(&w, "EdNome");
        auto *botao = novo<QPushButton>(&w, "BtnOk");
        ui::setControlColor(edit, Marca);
        TEvFocusColor realce(&w);
        realce.setColor(MoneyGreen);
        QVERIFY(mostra(w));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        const QColor cinza(232, 232, 232);
        // This colour is set while the edit is highlighted. It must win over the marker colour
        // saved when the focus arrived.
        ui::setControlColor(edit, cinza);
        botao->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(botao->hasFocus());
        QCOMPARE(ui::controlColor(edit), cinza);
    }
};

ORV_TEST(TestEstilo)
#include "tst_estilo.moc"

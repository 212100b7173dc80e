// The register forms on the demo municipality, as a new user meets them
// after January's sequence update: every grid of every form a button of
// the main window opens shows at least one row with each of its columns
// filled. A form whose columns are empty on the demo looks broken, though
// it does what it should: the demo then lacks data a municipality has.
#include "app/Programa.h"
#include "common/TestRegistry.h"
#include "core/FormRegistry.h"
#include "fixtures/MundoDemo.h"
#include "platform/ui/DataControls.h"
#include "registers/Registros.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace {

// The columns no row of the demo fills, by the button that opens the form
// and the column's field; a grid's name (as the failures name it) stands
// for the whole grid, "*" for the form.
struct Excecao {
    const char *botao;
    const char *campo;
};
const Excecao kExcecoes[] = {
    // The main window opens it only up to the working year 2014; the demo's
    // year answers with where the year's figures are kept now.
    {"SbAcaoApura", "*"},
    // A hidden button: indicators of plans before 2013, which a working
    // year of today does not keep.
    {"SbIndExercicioAnterior", "*"},
    // A creditor's account is numbered by the monthly run that first sends
    // it; the demo as built has had none.
    {"BtnEnvioTCE", "SEQ_ORDCRO"},
    // A lock in any month stops January's sequence update, which the demo
    // is built with (the months alone are compared).
    {"SbTrava", "TRAVADIARIO"},
    {"SbTrava", "MESTRAVA"},
    // The opinions found by the bimester and year typed, the year starting
    // at 2019.
    {"sbAjustes", "Grid"},
    // The rows of the register the user chooses to import, loaded by
    // "Carregar Dados"; a clean row has no warning.
    {"SbPessoaAM", "GridCad (aba \"Opções de Importação\")"},
    // The demo pays no order with a discount kept as revenue.
    {"SbRec", "Grid (aba \"Receitas de Descontos de OP\")"},
};

QStringList excecoesDe(const QString &botao)
{
    QStringList r;
    for (const Excecao &e : kExcecoes)
        if (botao == QLatin1String(e.botao))
            r << QString::fromUtf8(e.campo);
    return r;
}

QString campoDa(const TDBGrid *grade, int coluna)
{
    const TColumn c = grade->Model()->Columns().value(coluna);
    if (!c.FieldName.isEmpty())
        return c.FieldName;
    const TField *f = grade->Model()->fieldOf(coluna);
    return f ? f->FieldName() : QString();
}

// A cell shows something: a text, or a check box ticked or clear.
bool preenchida(const TDBGrid *grade, int linha, int coluna)
{
    const TCellLook look = grade->cellLook(linha, coluna, false);
    return look.CheckBox >= 0 || !grade->cellText(linha, coluna, look).trimmed().isEmpty();
}

// The empty columns of the grid's fullest row (none: a complete row), or
// "nenhuma linha".
QStringList vaziasDa(const TDBGrid *grade, const QStringList &excecoes)
{
    QList<int> colunas;
    for (int c = 0; c < grade->Model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c) && !excecoes.contains(campoDa(grade, c)))
            colunas << c;
    const int linhas = grade->Model()->rowCount();
    if (linhas == 0)
        return {QStringLiteral("nenhuma linha")};
    QStringList menor;
    for (int l = 0; l < linhas; ++l) {
        QStringList vazias;
        for (int c : colunas)
            if (!preenchida(grade, l, c))
                vazias << campoDa(grade, c);
        if (l == 0 || vazias.size() < menor.size())
            menor = vazias;
        if (menor.isEmpty())
            break;
    }
    return menor;
}

// How far the grid is from a complete row; no row at all is the farthest.
int peso(const QStringList &vazias)
{
    return vazias == QStringList{QStringLiteral("nenhuma linha")} ? INT_MAX : int(vazias.size());
}

// The grid's name, with its tab's title when it lies on a tab.
QString nomeDa(const TDBGrid *grade)
{
    for (const QWidget *w = grade; w->parentWidget(); w = w->parentWidget())
        if (auto *abas = qobject_cast<const QTabWidget *>(w->parentWidget()->parentWidget()))
            if (const int i = abas->indexOf(const_cast<QWidget *>(w)); i >= 0)
                return grade->objectName() + QStringLiteral(" (aba \"") + abas->tabText(i) + QStringLiteral("\")");
    return grade->objectName();
}

// What keeps each grid of `form` from showing a complete row: the grid's
// name and the columns its fullest row leaves empty. The form is looked at
// as the user would: each tab shown (a tab reads its rows when it shows),
// then each grid's rows walked, so that a grid whose rows follow the
// current row of another (a law's publications) shows each of its sets.
// The exceptions must name columns the form shows, so that none outlives
// its column.
QStringList faltasDe(QWidget *form, const QStringList &excecoes)
{
    const QList<TDBGrid *> grades = form->findChildren<TDBGrid *>();
    QList<QStringList> melhor(grades.size(), QStringList{QStringLiteral("nenhuma linha")});
    const auto olha = [&] {
        for (int g = 0; g < grades.size(); ++g)
            if (const QStringList aqui = vaziasDa(grades[g], excecoes); peso(aqui) < peso(melhor[g]))
                melhor[g] = aqui;
    };
    const auto completas = [&] {
        return std::all_of(melhor.begin(), melhor.end(), [](const QStringList &v) { return v.isEmpty(); });
    };
    olha();
    for (QTabWidget *abas : form->findChildren<QTabWidget *>())
        for (int i = 0; i < abas->count() && !completas(); ++i) {
            abas->setCurrentIndex(i);
            olha();
        }
    for (TDBGrid *mestre : grades)
        for (int l = 0; l < mestre->Model()->rowCount() && !completas(); ++l) {
            mestre->setCurrentIndex(mestre->Model()->index(l, 0));
            olha();
        }

    QStringList faltas;
    QStringList mostrados;
    for (int g = 0; g < grades.size(); ++g) {
        for (int c = 0; c < grades[g]->Model()->columnCount(); ++c)
            if (!grades[g]->isColumnHidden(c))
                mostrados << campoDa(grades[g], c);
        mostrados << nomeDa(grades[g]);
        if (!melhor[g].isEmpty() && !excecoes.contains(nomeDa(grades[g])))
            faltas << nomeDa(grades[g]) + QStringLiteral(": ") + melhor[g].join(QStringLiteral(", "));
    }
    for (const QString &e : excecoes)
        if (!mostrados.contains(e))
            faltas << QStringLiteral("exceção sem coluna: ") + e;
    return faltas;
}

}  // namespace

class TestFormulariosDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<orvtest::MundoDemo> demo;
    QStringList registros;

private slots:
    void initTestCase()
    {
        // The register forms alone, then the program's whole registry, as
        // the main window has it.
        for (const QString &b : registeredForms())
            unregisterForm(b);
        registros::registraFormularios();
        registros = registeredForms();
        registraJanelas();

        demo = std::make_unique<orvtest::MundoDemo>();
        atualizaTodasAsEntidades(1);
        // The main window shown, as the program starts: its start-up steps
        // run, and the forms it holds inside itself show.
        demo->principal->show();
        QTRY_COMPARE(demo->principal->findChild<QLabel *>(QStringLiteral("Exerc"))->text(), QStringLiteral("EXERC:2026"));
        demo->dialogs.shown.clear();
    }
    void cleanupTestCase() { demo.reset(); }

    void cadaGradeMostraUmaLinhaCompleta_data()
    {
        QTest::addColumn<QString>("botao");
        for (const QString &b : registros)
            if (demo->principal->findChild<QToolButton *>(b))
                QTest::newRow(qPrintable(b)) << b;
    }
    void cadaGradeMostraUmaLinhaCompleta()
    {
        QFETCH(QString, botao);
        const QStringList excecoes = excecoesDe(botao);
        if (excecoes.contains(QStringLiteral("*")))
            QSKIP("the exceptions leave this form out");
        auto *botaoForm = demo->principal->findChild<QToolButton *>(botao);
        QVERIFY(botaoForm);
        demo->dialogs.shown.clear();

        bool aberto = false;
        QStringList faltas;
        const auto examina = [&](QWidget *form) {
            aberto = true;
            faltas = faltasDe(form, excecoes);
        };
        // A dialog is looked at once it shows, then closed; a form of the
        // main window's own area after the click.
        QTimer espera;
        espera.setInterval(10);
        connect(&espera, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            espera.stop();
            QTimer::singleShot(0, d, [&, d] {
                examina(d);
                d->reject();
            });
        });
        espera.start();
        botaoForm->click();
        espera.stop();
        if (!aberto)
            if (QWidget *filho = demo->principal->ActiveMDIChild()) {
                examina(filho);
                demo->principal->SbSairClick();
            }
        QVERIFY2(aberto, qPrintable(QStringLiteral("nenhum formulário; mensagens: ") + demo->textos().join('\n')));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // A form the main window holds inside itself goes, frame and all, with
    // its own "Fechar": no empty frame is left over the centre panel.
    void cadaFilhoFechaComSuaMoldura_data()
    {
        QTest::addColumn<QString>("botao");
        for (const QString &b : registros)
            if (const FormEntry *e = findForm(b); e && e->createChild && demo->principal->findChild<QToolButton *>(b))
                QTest::newRow(qPrintable(b)) << b;
    }
    void cadaFilhoFechaComSuaMoldura()
    {
        QFETCH(QString, botao);
        demo->principal->findChild<QToolButton *>(botao)->click();
        const QPointer<QWidget> filho = demo->principal->ActiveMDIChild();
        QVERIFY(filho);
        QVERIFY(!demo->principal->PCenter->isVisible());
        QPushButton *fechar = nullptr;
        for (QPushButton *b : filho->findChildren<QPushButton *>(QStringLiteral("BtnFechar")))
            if (b->isVisibleTo(filho) && b->isEnabled())
                fechar = b;
        QVERIFY(fechar);  // "Fechar", or the entities' "Cancela&r" before a first alteration
        fechar->click();
        QTRY_VERIFY(demo->principal->MdiArea->subWindowList().isEmpty());
        QTRY_VERIFY(!filho);
        QTRY_VERIFY(demo->principal->PCenter->isVisible());
        QVERIFY(!demo->principal->MdiArea->isVisible());
        QVERIFY2(demo->dialogs.shown.isEmpty(), qPrintable(demo->textos().join('\n')));
    }
};

ORV_TEST(TestFormulariosDemo)
#include "tst_formularios_demo.moc"

// The drawing of the grids whose look depends on the column alone, cell by
// cell: teal ranges, centred columns, light green columns and the creditors'
// accounts' unstriped first columns; a selected cell keeps the selection
// colour.
#include "Aparencia.h"
#include "common/TestRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "registers/UCodigosTCE.h"
#include "registers/UEnvio.h"
#include "registers/URelacionarFonte.h"
#include "registers/URestosPagar.h"

#include <QTest>
#include <functional>
#include <memory>

// Builds one form per data row and checks a single grid cell's drawing. Only the client record is
// seeded.
class TestDesenhoGrades : public QObject {
    Q_OBJECT
private slots:
    // Each row names the form key and the cell. The keys restos, vinculo, fontes and medida pick
    // their own forms. Any other key builds the sent-flag manager, where contas selects the
    // creditors' accounts tab and every other key the revenue tab.
    void eachCellOfTheGrid_data()
    {
        QTest::addColumn<QString>("form");
        colunasCelula();
        QTest::newRow("restos, sequência") << "restos" << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("restos, empenho") << "restos" << 0 << 1 << false << "#6BB6B6/#000000";
        QTest::newRow("restos, valor, par") << "restos" << 1 << 12 << false << "#98CBCB/#000000";
        QTest::newRow("restos, selecionada") << "restos" << 1 << 12 << true << "#FFB66C/#000000";
        QTest::newRow("vínculo, ano") << "vinculo" << 0 << 4 << false << "#DADAC5/#000000 centro";
        QTest::newRow("vínculo, descrição") << "vinculo" << 0 << 3 << false << "#DADAC5/#000000";
        QTest::newRow("fontes, código") << "fontes" << 1 << 0 << true << "#FFB66C/#000000 centro";
        QTest::newRow("fontes, fonte") << "fontes" << 1 << 1 << false << "#F9F9F7/#000000";
        QTest::newRow("medida, código") << "medida" << 0 << 0 << false << "#EAF4EA/#000000";
        QTest::newRow("medida, sigla") << "medida" << 0 << 1 << false << "#D3E7D3/#000000";
        QTest::newRow("medida, descrição") << "medida" << 1 << 2 << false << "#D3E7D3/#000000";
        QTest::newRow("medida, selecionada") << "medida" << 1 << 2 << true << "#FFB66C/#000000";
        QTest::newRow("contas, enviado") << "contas" << 0 << 0 << false << "#FFFFFF/#000000 caixa:0@15";
        QTest::newRow("contas, seq") << "contas" << 0 << 1 << false << "#FFFFFF/#000000";
        QTest::newRow("contas, seq selecionada") << "contas" << 0 << 1 << true << "#FFB66C/#000000";
        QTest::newRow("contas, banco") << "contas" << 0 << 2 << false << "#DADAC5/#000000";
        QTest::newRow("receitas, enviado") << "receitas" << 0 << 0 << false << "#DADAC5/#000000 caixa:0@15";
    }
    void eachCellOfTheGrid()
    {
        QFETCH(QString, form);
        const Celula c = celula();
        orvtest::MundoPrograma m("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");
        std::unique_ptr<QWidget> frm;
        TDBGrid *grade = nullptr;
        if (form == "restos") {
            auto *f = new TFrmLiqRP;
            // frm owns the form and deletes it when the test ends, while grade only points into
            // it.
            frm.reset(f), grade = f->Grid;
        } else if (form == "vinculo") {
            auto *f = new TFrmRelacionarFonte;
            frm.reset(f), grade = f->Grid;
        } else if (form == "fontes") {
            auto *f = new TFrmPR_FontesAssociadas;
            frm.reset(f), grade = f->Grid;
        } else if (form == "medida") {
            auto *f = new TFrmRelacMedida;
            frm.reset(f), grade = f->Grid;
        } else {
            auto *f = new TFrmEnvio;
            // Delete-on-close is turned off, so Qt does not delete the form on a close; it is
            // deleted only by the unique_ptr.
            f->setAttribute(Qt::WA_DeleteOnClose, false);
            frm.reset(f), grade = f->Abas[form == "contas" ? TFrmEnvio::DesforBanco : TFrmEnvio::Receitas].grid;
        }
        // The whole description of the cell must match the row's expected text.
        QCOMPARE(aparencia(*grade, c), c.esperado);
    }
};

ORV_TEST(TestDesenhoGrades)
#include "tst_desenhogrades.moc"

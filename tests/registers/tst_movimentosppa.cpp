// The plan movement grid on the demo town hall's plan movements.
#include "common/TestRegistry.h"
#include "core/FormRegistry.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "registers/Registros.h"
#include "registers/UMovimentosPPA.h"

#include <QPushButton>
#include <QTest>

namespace {
QString demo()
{
    return orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
           orvtest::dbScript("demo/drav_planejamento.sql");
}

struct Grade : orvtest::MundoPrograma {
    std::unique_ptr<TFrmMovimentosPPA> frm;
    Grade() : MundoPrograma("2026", demo())
    {
        frm = std::make_unique<TFrmMovimentosPPA>();
        frm->show();
    }
    ~Grade() { frm.reset(); }
    int coluna(const QString &campo) const { return frm->DBG->Model()->columnOf(campo); }
    void entra(const QString &campo) { frm->DBG->setCurrentIndex(frm->DBG->model()->index(0, coluna(campo))); }
};
}  // namespace

class TestMovimentosPPA : public QObject {
    Q_OBJECT
private slots:
    // Each item shows every row and column of its table.
    void eachItemLoadsItsTable_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("programs") << 0 << "PR_MOVIMENTOPROGRAMA";
        QTest::newRow("indicators") << 1 << "PR_MOVIMENTOINDICADOR";
        QTest::newRow("actions") << 2 << "PR_MOVIMENTOACAO";
    }
    void eachItemLoadsItsTable()
    {
        QFETCH(int, item);
        QFETCH(QString, tabela);
        Grade g;
        g.frm->RbCad->setItemIndex(item);
        g.frm->CARREGAR();
        QVERIFY(g.frm->CdsMov.Active());
        const int linhas = DM->Conexao.selectValue("SELECT COUNT(*) FROM " + tabela).toInt();
        QVERIFY(linhas > 0);
        QCOMPARE(g.frm->CdsMov.RecordCount(), linhas);
        QVERIFY(g.coluna("SEQ_ORDCRO") >= 0);
        QVERIFY(g.coluna("IDPESSOA") >= 0);
    }

    // Program movements: only the send month can be edited, and a save
    // writes it back; the grid is empty after the save.
    void programSendMonthIsTheOnlyEditableColumn()
    {
        Grade g;
        QCOMPARE(g.frm->RbCad->ItemIndex(), 0);
        QVERIFY(g.frm->CdsMov.Active());
        g.entra("DESCRICAO");
        QVERIFY(g.frm->DBG->ReadOnly());
        g.entra("SEQ_ORDCRO");
        QVERIFY(!g.frm->DBG->ReadOnly());
        g.frm->CdsMov.First();
        const QVariant programa = g.frm->CdsMov.FieldByName("PROGRAMA")->Value();
        g.frm->CdsMov.Edit();
        g.frm->CdsMov.FieldByName("SEQ_ORDCRO")->setValue(7);
        g.frm->BtnSalvarClick();
        QCOMPARE(g.textos(), QStringList{": Salvo com sucesso!"});
        QVERIFY(!g.frm->CdsMov.Active());
        QCOMPARE(DM->Conexao
                     .selectValue("SELECT SEQ_ORDCRO FROM PR_MOVIMENTOPROGRAMA WHERE IDPESSOA = 4125 AND PROGRAMA = ?",
                                  {programa})
                     .toInt(),
                 7);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // The other items keep the editing state the program grid left.
    void otherItemsKeepTheLastEditingState_data()
    {
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::newRow("left on another column") << "DESCRICAO" << true;
        QTest::newRow("left on the send month") << "SEQ_ORDCRO" << false;
    }
    void otherItemsKeepTheLastEditingState()
    {
        QFETCH(QString, ultima);
        QFETCH(bool, somenteLeitura);
        Grade g;
        g.entra(ultima);
        g.frm->RbCad->setItemIndex(1);
        g.frm->CARREGAR();
        g.entra("DESCRICAO");
        QCOMPARE(g.frm->DBG->ReadOnly(), somenteLeitura);
    }

    // The sequence update dialog's hidden button opens the grid.
    void sequenceDialogButtonOpensTheGrid()
    {
        registros::registraFormularios();
        const FormEntry *e = findForm(QStringLiteral("BtnMovPPA"));
        QVERIFY(e && e->showModal);
    }

    // A save without changes commits and says so; "Cancelar" empties the
    // grid until the data are loaded again.
    void saveWithoutChangesAndCancel()
    {
        Grade g;
        g.frm->BtnSalvarClick();
        QCOMPARE(g.textos(), QStringList{": Salvo com sucesso!"});
        QVERIFY(!g.frm->CdsMov.Active());
        g.frm->BtnCarregar->click();
        QVERIFY(g.frm->CdsMov.Active());
        g.frm->BtnCancelar->click();
        QVERIFY(!g.frm->CdsMov.Active());
    }
};

ORV_TEST(TestMovimentosPPA)
#include "tst_movimentosppa.moc"

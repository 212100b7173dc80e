#include "common/TestRegistry.h"
#include "core/DialogoExecucao.h"

#include <QTest>

namespace {
// A dialog whose run is only a flag; it counts what the base asks of it.
class Dialogo : public TDialogoExecucao {
public:
    int paradas = 0, fechamentos = 0;
    void roda(bool sim) { executando_ = sim; }

protected:
    void pedeParada() override { ++paradas; }
    void aoFechar() override { ++fechamentos; }
};
}  // namespace

class TestDialogoExecucao : public QObject {
    Q_OBJECT
private slots:
    // During a run, Escape, the window's close and a button's close ask the
    // run to stop and keep the window; with no run they close it, once.
    void closingDuringARunStopsIt_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("executando");
        QTest::addColumn<int>("paradas");
        QTest::addColumn<int>("fechamentos");
        QTest::addColumn<bool>("visivel");
        for (const char *como : {"Escape", "window closed", "done"}) {
            QTest::addRow("%s during a run", como) << QString::fromLatin1(como) << true << 1 << 0 << true;
            QTest::addRow("%s with no run", como) << QString::fromLatin1(como) << false << 0 << 1 << false;
        }
    }
    void closingDuringARunStopsIt()
    {
        QFETCH(QString, como);
        QFETCH(bool, executando);
        Dialogo d;
        d.show();
        d.roda(executando);
        if (como == "Escape")
            QTest::keyClick(&d, Qt::Key_Escape);
        else if (como == "window closed")
            d.close();
        else
            d.done(QDialog::Accepted);
        QTEST(d.paradas, "paradas");
        QTEST(d.fechamentos, "fechamentos");
        QTEST(d.isVisible(), "visivel");
        QCOMPARE(d.Executando(), executando);
    }
};

ORV_TEST(TestDialogoExecucao)
#include "tst_dialogoexecucao.moc"

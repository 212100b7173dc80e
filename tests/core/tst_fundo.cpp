#include "common/TestRegistry.h"
#include "core/UFundo.h"

#include <QTest>
#include <QTimer>

namespace {
// A pick list that closes itself with `result` once shown, after opening
// `nested` further layers from inside itself; every inner call's result goes
// to `innerResults`, every shown list counts in `shownCount`.
std::vector<int> innerResults;
int shownCount = 0;

class PickList : public QDialog {
public:
    int result;
    int nested = 0;
    explicit PickList(int r, int n = 0) : result(r), nested(n) {}

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++shownCount;
        QTimer::singleShot(0, this, [this] {
            if (nested > 0) {
                PickList inner(mrOk, nested - 1);
                innerResults.push_back(FormBackShowModal(&inner));
            }
            if (result == QDialog::Rejected)
                reject();
            else
                done(result);
        });
    }
};
}  // namespace

class TestFundo : public QObject {
    Q_OBJECT
private slots:
    void resultOfTheHostedForm_data()
    {
        QTest::addColumn<int>("closeWith");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << int(mrOk) << int(mrOk);
        QTest::newRow("cancel") << int(mrCancel) << int(mrCancel);
        QTest::newRow("close box") << int(QDialog::Rejected) << int(mrCancel);
    }
    void resultOfTheHostedForm()
    {
        QFETCH(int, closeWith);
        QFETCH(int, expected);
        shownCount = 0;
        PickList pick(closeWith);
        QCOMPARE(FormBackShowModal(&pick), expected);
        QCOMPARE(shownCount, 1);
        QVERIFY(!FrmFundo);  // the slot is free again; the form is still ours
    }

    void fiveLayersThenNone()
    {
        innerResults.clear();
        shownCount = 0;
        PickList pick(mrOk, 5);  // asks for six layers in all
        QCOMPARE(FormBackShowModal(&pick), int(mrOk));
        // Five lists shown; the sixth request found every slot taken.
        QCOMPARE(shownCount, 5);
        QCOMPARE(innerResults, (std::vector<int>{0, mrOk, mrOk, mrOk, mrOk}));
        QVERIFY(!FrmFundo && !FrmFundo2 && !FrmFundo3 && !FrmFundo4 && !FrmFundo5);
    }
};
ORV_TEST(TestFundo)
#include "tst_fundo.moc"

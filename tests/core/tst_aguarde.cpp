#include "common/TestRegistry.h"
#include "core/Aguarde.h"

#include <QTest>

class TestAguarde : public QObject {
    Q_OBJECT
private slots:
    void protocol()
    {
        QWidget owner;
        QPointer<TFrmAguarde> w;
        Progresso(w, &owner, "INC", "", "", 0);  // no window yet: nothing
        Progresso(w, &owner, "DESTRUIR", "", "", 0);
        QVERIFY(!w);
        Progresso(w, &owner, "CRIAR", "Aviso 1", "Titulo 1", 0);
        QVERIFY(w);
        TFrmAguarde *first = w;
        Progresso(w, &owner, "CRIAR", "Aviso 2", "Titulo 2", 0);
        QCOMPARE(w.data(), first);  // one window, texts replaced
        QCOMPARE(w->LblAviso->text(), QStringLiteral("Aviso 2"));
        QCOMPARE(w->lblTitulo->text(), QStringLiteral("Titulo 2"));
        Progresso(w, &owner, "TOTAL", "", "", 3);
        Progresso(w, &owner, "INC", "", "", 0);
        Progresso(w, &owner, "INC", "", "", 0);
        QCOMPARE(w->progresso->value(), 2);
        QCOMPARE(w->progresso->maximum(), 3);
        Progresso(w, &owner, "ZERAR", "", "", 0);
        QCOMPARE(w->progresso->value(), 0);
        Progresso(w, &owner, "OUTRO", "x", "y", 9);
        QCOMPARE(w->LblAviso->text(), QStringLiteral("Aviso 2"));
        Progresso(w, &owner, "DESTRUIR", "", "", 0);
        QVERIFY(!w);
    }
};
ORV_TEST(TestAguarde)
#include "tst_aguarde.moc"

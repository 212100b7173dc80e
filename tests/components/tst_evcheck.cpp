// The taxpayer number check guarding the exit of an edit: an invalid number
// calls OnError (or beeps), keeps the focus in the edit with its whole text
// selected, and the edit's own exit handling does not run until the number
// is valid or empty.
#include "common/TestRegistry.h"
#include "components/EvCheck.h"
#include "fixtures/SaidaDoForm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using orvtest::SaidaDoForm;

class TestEvCheck : public QObject {
    Q_OBJECT
private slots:
    void exitGuard_data()
    {
        // When true, this selects the CNPJ check instead of the CPF check.
        QTest::addColumn<bool>("cnpj");
        QTest::addColumn<QString>("texto");
        // When false, no OnError is set and the check beeps instead.
        QTest::addColumn<bool>("comOnError");
        QTest::addColumn<bool>("invalido");
        QTest::newRow("CPF inválido, OnError") << false << "123.456.789-00" << true << true;
        QTest::newRow("CPF inválido, bip") << false << "123.456.789-00" << false << true;
        // One digit more than a CPF has counts as invalid, as does 15 digits for a CNPJ.
        QTest::newRow("CPF de 12 dígitos") << false << "123456789091" << true << true;
        QTest::newRow("CNPJ inválido, OnError") << true << "11.222.333/0001-80" << true << true;
        QTest::newRow("CNPJ de 15 dígitos") << true << "112223330001810" << true << true;
        QTest::newRow("CPF válido") << false << "123.456.789-09" << true << false;
        QTest::newRow("CNPJ válido") << true << "11.222.333/0001-81" << true << false;
        QTest::newRow("vazio") << false << "" << true << false;
        // A text that holds only the mask's punctuation and spaces is treated like an empty one.
        QTest::newRow("só a máscara") << true << "  .   .   /    -  " << true << false;
    }
    void exitGuard()
    {
        QFETCH(bool, cnpj);
        QFETCH(QString, texto);
        QFETCH(bool, comOnError);
        QFETCH(bool, invalido);
        QWidget w;
        auto *col = new QVBoxLayout(&w);
        auto *edit = new QLineEdit(&w);
        auto *outro = new QLineEdit(&w);
        col->addWidget(edit);
        col->addWidget(outro);
        SaidaDoForm saida;
        // The count in saida stands for the edit's own exit handling, which must not run while the
        // number is invalid.
        edit->installEventFilter(&saida);
        int terminou = 0;
        connect(edit, &QLineEdit::editingFinished, &w, [&terminou] { ++terminou; });
        std::unique_ptr<TEvCheckDocumento> check;
        if (cnpj)
            check = std::make_unique<TEvCheckCNPJ>();
        else
            check = std::make_unique<TEvCheckCPF>();
        int erros = 0;
        QObject *remetente = nullptr;
        if (comOnError)
            check->OnError = [&](QObject *s) { ++erros, remetente = s; };
        check->setAssociate(edit);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000));
        edit->setText(texto);
        // The cursor is set after setText, so the full selection checked later can only come from
        // the guard.
        edit->setCursorPosition(1);

        outro->setFocus(Qt::TabFocusReason);
        // processEvents lets the focus change, and any return of the focus by the guard, finish
        // before the checks.
        QApplication::processEvents();

        if (invalido) {
            QVERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), texto);
            QCOMPARE(saida.vezes, 0);
            QCOMPARE(terminou, 0);
            QCOMPARE(erros, comOnError ? 1 : 0);
            if (comOnError)
                QCOMPARE(remetente, static_cast<QObject *>(edit));
            // Emptied, the edit lets the focus go and its own exit runs once.
            edit->clear();
            outro->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        QVERIFY(outro->hasFocus());
        QCOMPARE(saida.vezes, 1);
        QCOMPARE(terminou, 1);
        // The valid exit does not call OnError again, so the count stays at what the invalid exit
        // gave.
        QCOMPARE(erros, invalido && comOnError ? 1 : 0);
    }
};

ORV_TEST(TestEvCheck)
#include "tst_evcheck.moc"

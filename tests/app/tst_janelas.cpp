#include "app/Programa.h"
#include "common/TestRegistry.h"
#include "core/FormRegistry.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/MundoPrograma.h"
#include "platform/ui/WorkArea.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
const QString kMunicipio = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('11.222.333/0001-81', 'PREFEITURA DE TESTE', '2026');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '101');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '102');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('001', '001', '7');");

QString tamanho(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}
}  // namespace

// Every window a button of the main window opens fits the screen of the
// common municipal laptop, 1366x768, with room for a window frame: its
// buttons are never below the screen's edge. Each has a title of its own,
// and the program's name and icon are what its title bars show.
class TestJanelas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        identificaPrograma();
        registraJanelas();
        QScreen *tela = QGuiApplication::primaryScreen();
        QVERIFY(tela);
        QCOMPARE(tela->availableGeometry().size(), QSize(1366, 768));
    }

    void cadaJanelaCabeNaTela_data()
    {
        QTest::addColumn<QString>("botao");
        for (const QString &b : registeredForms())
            QTest::newRow(qPrintable(b)) << b;
    }
    void cadaJanelaCabeNaTela()
    {
        QFETCH(QString, botao);
        orvtest::MundoPrograma mundo(QStringLiteral("2026"), kMunicipio);
        const FormEntry *entrada = findForm(botao);
        QVERIFY(entrada);
        const QSize cabe = ui::workAreaFor(nullptr);
        QSize aberta, minima;
        QString nome, titulo;
        if (entrada->showModal) {
            // The dialog as the button opens it: measured once it shows,
            // then closed.
            std::function<void()> mede = [&] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!d) {
                    QTimer::singleShot(20, mede);
                    return;
                }
                QTimer::singleShot(50, d, [&, d] {
                    aberta = d->frameGeometry().size();
                    minima = d->minimumSizeHint().expandedTo(d->minimumSize());
                    nome = d->objectName();
                    titulo = d->windowTitle();
                    d->reject();
                });
            };
            QTimer::singleShot(0, mede);
            QWidget dono;
            try {
                entrada->showModal(&dono);
            } catch (const std::exception &e) {
                QFAIL(e.what());
            }
        } else {
            // A form the main window opens inside itself, maximised: it must
            // be able to shrink to what the main window leaves it (less its
            // sidebar of 165 pixels, its header of 71 and its status bar).
            QWidget dono;
            std::unique_ptr<QWidget> form(entrada->createChild(&dono));
            QVERIFY(form);
            minima = form->minimumSizeHint().expandedTo(form->minimumSize()) + QSize(165, 71 + 30);
            aberta = minima;
            nome = form->objectName();
            titulo = form->windowTitle();
        }
        QVERIFY2(aberta.isValid(), "the window did not open");
        const QString quadro = nome + QStringLiteral(": ") + tamanho(aberta) + QStringLiteral(" (at least ") +
                               tamanho(minima) + QStringLiteral("), the screen takes ") + tamanho(cabe);
        QVERIFY2(aberta.width() <= cabe.width() && aberta.height() <= cabe.height(), qPrintable(quadro));
        QVERIFY2(minima.width() <= cabe.width() && minima.height() <= cabe.height(), qPrintable(quadro));
        // These two carry their title in a band of their own and no caption.
        const QStringList semTitulo{QStringLiteral("FrmAtualizaViewliq"), QStringLiteral("FrmSeqGerencia")};
        QVERIFY2(!titulo.trimmed().isEmpty() || semTitulo.contains(nome),
                 qPrintable(nome + QStringLiteral(" has no title")));
    }

    // A box's title bar shows its caption alone: Qt appends the display
    // name to every title once one is set, and then a short box cuts
    // "Aviso — Orvandel" in the middle. The display name follows the
    // application's name only while none was set. The windows show the
    // program's icon, never Qt's own.
    void titlesAreTheCaptionsAndTheIconIsTheProgramsOwn()
    {
        const QString nome = QApplication::applicationName();
        QCOMPARE(nome, QStringLiteral("Orvandel"));
        QApplication::setApplicationName(QStringLiteral("outro"));
        const QString exibido = QApplication::applicationDisplayName();
        QApplication::setApplicationName(nome);
        QCOMPARE(exibido, QStringLiteral("outro"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QWidget w;
        QCOMPARE(w.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
};

ORV_TEST(TestJanelas)
#include "tst_janelas.moc"

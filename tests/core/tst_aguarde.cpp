/*
 * Tests for the progress window TFrmAguarde, driven by command names through Progresso and, with
 * the count as the second argument, through ProgressoContagem. The caller holds the window in a
 * QPointer passed by reference: "CRIAR" creates the window once and reuses it after that, and
 * "DESTRUIR" destroys it, after which the pointer reads null. Commands given with no window do
 * nothing, and so do unknown command names, including lower-case ones. Other cases hide the window
 * while a scripted box waits and limit how often a long run sets the bar.
 */
#include "common/TestRegistry.h"
#include "core/Aguarde.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <algorithm>

class TestAguarde : public QObject {
    Q_OBJECT
private slots:
    void progressWindowFollowsItsCommands()
    {
        QWidget owner;
        QPointer<TFrmAguarde> w;
        // An "INC" before any "CRIAR" must not create a window.
        Progresso(w, &owner, "INC", "", "", 0);  // no window yet: nothing
        Progresso(w, &owner, "DESTRUIR", "", "", 0);
        QVERIFY(!w);
        Progresso(w, &owner, "CRIAR", "Aviso 1", "Titulo 1", 0);
        QVERIFY(w);
        TFrmAguarde *first = w;
        // A second "CRIAR" keeps the same window and replaces only its texts.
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
        // An unknown command ignores all its arguments and leaves the texts as they were.
        Progresso(w, &owner, "OUTRO", "x", "y", 9);
        QCOMPARE(w->LblAviso->text(), QStringLiteral("Aviso 2"));
        Progresso(w, &owner, "DESTRUIR", "", "", 0);
        QVERIFY(!w);
    }

    // The hourglass is a picture: a glyph of the font shows as an empty box
    // where the font lacks it.
    void hourglassIsAPicture()
    {
        TFrmAguarde w;
        auto *ampulheta = w.findChild<QLabel *>(QStringLiteral("Ampulheta"));
        QVERIFY(ampulheta);
        QVERIFY(ampulheta->text().isEmpty());
        const QImage img = ampulheta->pixmap().toImage();
        QVERIFY(!img.isNull());
        // At least one of the two sample points must be drawn, which shows the pixmap holds a
        // picture and not an empty image.
        QVERIFY(img.pixelColor(24, 24).alpha() > 0 || img.pixelColor(24, 12).alpha() > 0);
    }

    // A box never waits behind the progress window: the window hides while
    // a message, a question or a folder picker waits, and comes back after.
    void progressWindowHidesWhileABoxWaits_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::newRow("message") << "mensagem";
        QTest::newRow("question") << "pergunta";
        QTest::newRow("folder picker") << "pasta";
    }
    void progressWindowHidesWhileABoxWaits()
    {
        QFETCH(QString, caixa);
        QWidget owner;
        owner.show();
        QPointer<TFrmAguarde> w;
        Progresso(w, &owner, "CRIAR", "Aviso", "Titulo", 0);
        QVERIFY(w->isVisible());
        ui::ScriptedDialogs dialogs;
        QList<bool> visivel;
        // The visibility is recorded at the moment each box is shown, so the list also shows that
        // exactly one box appeared.
        dialogs.onShow = [&](const ui::Box &) { visivel << w->isVisible(); };
        if (caixa == QLatin1String("mensagem"))
            ui::messageBox("Aviso", "Selecione a remessa", ui::Icon::Warning);
        else if (caixa == QLatin1String("pergunta"))
            ui::MessageDlg("Continuar?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbNo);
        else
            ui::selectFolder("Pasta");
        QCOMPARE(visivel, QList<bool>{false});
        // Once the box is answered, the window is shown again.
        QVERIFY(w->isVisible());
        Progresso(w, &owner, "DESTRUIR", "", "", 0);
    }

    // Command sequences and the window they leave: "-" when there is none,
    // else completed/total and the notice. A command is "NAME" or
    // "NAME:count"; rows with two arguments use the carried-over form.
    void commandSequencesLeaveTheBarWhereExpected_data()
    {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<bool>("doisArgumentos");
        QTest::addColumn<QString>("estado");
        QTest::newRow("steps before any window") << QStringList{"ZERAR", "TOTAL:5", "INC", "DESTRUIR"} << false
                                                 << "-";
        // Traced, CRIAR and ZERAR start at 0, TOTAL:3 sets the maximum, and two INC steps leave
        // "2/3 aviso".
        QTest::newRow("a full run") << QStringList{"CRIAR", "ZERAR", "TOTAL:3", "INC", "INC"} << false << "2/3 aviso";
        QTest::newRow("reset keeps the total") << QStringList{"CRIAR", "TOTAL:4", "INC", "ZERAR"} << false
                                               << "0/4 aviso";
        QTest::newRow("more steps than the total") << QStringList{"CRIAR", "TOTAL:1", "INC", "INC"} << false
                                                   << "1/1 aviso";
        QTest::newRow("unknown commands do nothing") << QStringList{"CRIAR", "TOTAL:2", "INCREMENTA", "criar"} << false
                                                     << "0/2 aviso";
        QTest::newRow("steps after the end") << QStringList{"CRIAR", "DESTRUIR", "INC", "TOTAL:3", "DESTRUIR"}
                                             << false << "-";
        QTest::newRow("a new window after the end") << QStringList{"CRIAR", "TOTAL:9", "INC", "DESTRUIR", "CRIAR"}
                                                    << false << "0/0 aviso";
        QTest::newRow("carried-over: total at creation") << QStringList{"CRIAR:3", "INCREMENTA", "INCREMENTA"} << true
                                                         << "2/3 aviso";
        QTest::newRow("carried-over: steps without a window") << QStringList{"INCREMENTA", "DESTRUIR"} << true << "-";
        QTest::newRow("carried-over: the one-argument steps do nothing")
            << QStringList{"CRIAR:2", "INC", "TOTAL:7"} << true << "0/2 aviso";
        QTest::newRow("carried-over: end") << QStringList{"CRIAR:2", "INCREMENTA", "DESTRUIR"} << true << "-";
    }
    void commandSequencesLeaveTheBarWhereExpected()
    {
        QFETCH(QStringList, comandos);
        QFETCH(bool, doisArgumentos);
        QFETCH(QString, estado);
        QWidget owner;
        QPointer<TFrmAguarde> w;
        for (const QString &c : comandos) {
            const QString nome = c.section(':', 0, 0);
            // "TOTAL:5" gives the name TOTAL and the count 5. A command without ':' gives an empty
            // section, which toInt turns into 0.
            const int qtde = c.section(':', 1).toInt();
            if (doisArgumentos)
                ProgressoContagem(w, &owner, nome, qtde, "aviso", "titulo");
            else
                Progresso(w, &owner, nome, "aviso", "titulo", qtde);
        }
        const QString visto = !w ? QStringLiteral("-")
                                 : QStringLiteral("%1/%2 %3")
                                       .arg(std::max(0, w->progresso->value()))
                                       .arg(w->progresso->maximum())
                                       .arg(w->LblAviso->text());
        QCOMPARE(visto, estado);
        if (w) {
            QVERIFY(w->isVisible());
            QCOMPARE(w->lblTitulo->text(), QStringLiteral("titulo"));
        }
    }

    // A run of many rows counts every one, but the bar takes a new value
    // only when its fill moves, and always shows the last part.
    void aLongRunSetsTheBarOnlyWhenItsFillMoves()
    {
        QWidget owner;
        QPointer<TFrmAguarde> w;
        Progresso(w, &owner, "CRIAR", "aviso", "titulo", 0);
        constexpr int total = 100000;
        Progresso(w, &owner, "TOTAL", "", "", total);
        int valores = 0;
        connect(w->progresso, &QProgressBar::valueChanged, this, [&valores] { ++valores; });
        // The width is kept at 1 or more so the pixel arithmetic below never divides by zero.
        const qint64 largura = std::max(1, w->progresso->width());
        for (int i = 1; i <= 1000; ++i)
            Progresso(w, &owner, "INC", "", "", 0);
        // passos counts every step, even those that did not set the bar.
        QCOMPARE(w->passos(), 1000);
        // The comparison is in pixels of fill. For a width of 200, 1000 steps give 1000*200/100000
        // = 2, and the bar's value must fill the same 2 pixels.
        QCOMPARE(w->progresso->value() * largura / total, 1000 * largura / total);
        // This runs 5 steps past the total, to show the extra steps do not push the bar beyond its
        // maximum.
        for (int i = 1000; i < total + 5; ++i)
            Progresso(w, &owner, "INC", "", "", 0);
        QCOMPARE(w->progresso->value(), total);
        // The bar is set at most about once per pixel of width, however many steps there are.
        QVERIFY2(valores <= largura + 1, qPrintable(QString::number(valores)));
        Progresso(w, &owner, "ZERAR", "", "", 0);
        QCOMPARE(w->passos(), 0);
        QCOMPARE(w->progresso->value(), 0);
    }
};
ORV_TEST(TestAguarde)
#include "tst_aguarde.moc"

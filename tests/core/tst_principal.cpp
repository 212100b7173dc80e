/*
 * Tests the main window TFrmPrincipalOrvandel from start-up to exit. Each test builds an Inicio,
 * which writes the program folder and a working year's database from SQL inserts, then runs
 * FormShow (or shows the window) and reads the status bar, the sidebar buttons and the texts the
 * scripted dialogs collected. Buttons are driven through the form registry: tests register stub
 * modal or child-making callbacks under a button's name and then unregister or restore them so
 * later tests see the program's own entries. Start-up failures are forged by removing, damaging or
 * holding the database file, or pointing at a server that does not answer.
 */
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FormRegistry.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "components/EvFocusColor.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/ServidorFirebird.h"
#include "platform/io/IniFile.h"
#include "platform/io/TextFile.h"
#include "platform/text/Errors.h"
#include "platform/ui/GroupBar.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {
// Client row whose MEXER column takes the working year through arg(); the status bar and
// DM_TCE->MEXER are checked against it.
const QString kCliente = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('11.222.333/0001-81', 'PREFEITURA DE TESTE', '%1');");
// Seven funding sources, the 2022 set short of 1057, which tests append when they want no update.
const QString kFontes2022 = QStringLiteral(
    "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('003');INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1020');"
    "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1036');INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1041');"
    "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1051');INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1052');"
    "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1059');");
// One application code tied to a TCE source, so the unrelated-code warning stays quiet.
const QString kVinculado = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES (1, 1, '7');");

// Another program holding the database for itself: isql in the engine's
// own mode (the machine's Firebird folder, not the program's), attached
// until its input is closed. False when there is no isql.
bool seguraBanco(QProcess &isql, const QString &banco)
{
    // Looked for on PATH only; without it the caller skips the case.
    const QString programa = QStandardPaths::findExecutable("isql-fb");
    if (programa.isEmpty())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the test's environment minus FIREBIRD.
    env.remove("FIREBIRD");
    isql.setProcessEnvironment(env);
    // Merged channels so engine errors land in lido and appear in the warning.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(programa, {"-q", "-user", "KELDRAV8", banco});
    // A query whose answer shows the attachment is open before the function returns.
    isql.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
    QByteArray lido;
    const QDeadlineTimer limite(30000);
    // Reads until the marker appears, 30 s pass overall, or a whole second goes by with no output.
    while (!lido.contains("PRONTO") && !limite.hasExpired() && isql.waitForReadyRead(1000))
        lido += isql.readAll();
    if (!lido.contains("PRONTO"))
        qWarning("isql did not open %s: %s", qPrintable(banco), lido.constData());
    // True even when the marker never came; only the warning records that.
    return true;
}

// The program's world: DRAV.INI in a program folder pointing at a working
// year's database made from `fixture` (none at all without `comBanco`), and
// the start-up objects on it.
struct Inicio : orvtest::MundoPrograma {
    // Owned here so the destructor frees the window before MundoPrograma's destructor removes the
    // folders and database.
    std::unique_ptr<TFrmPrincipalOrvandel> frm;
    // Counts calls to the static aoAtualizarFontes hook, that is, how often start-up decided the
    // VESPRA sources needed updating.
    int fontesAtualizadas = 0;

    Inicio(const QString &ano, const QString &fixture, bool comBanco = true)
        : MundoPrograma(ano, comBanco ? (fixture.isNull() ? QStringLiteral("") : fixture) : QString())
    {
        frm = std::make_unique<TFrmPrincipalOrvandel>();
        // The hook is static and captures this, so the destructor clears it before anything else.
        TFrmPrincipalOrvandel::aoAtualizarFontes = [this] { ++fontesAtualizadas; };
    }
    ~Inicio()
    {
        TFrmPrincipalOrvandel::aoAtualizarFontes = nullptr;
        frm.reset();
    }
    // Finds a sidebar button by object name; null when there is none.
    QToolButton *botao(const char *name) { return frm->findChild<QToolButton *>(QString::fromLatin1(name)); }
};
}  // namespace

class TestPrincipal : public QObject {
    Q_OBJECT
private slots:
    void statusBarAndWorkingYear()
    {
        // 2026 with the 2022 sources plus 1057 and one related application code: every start-up
        // check passes, so no box and no update.
        Inicio s("2026", kCliente.arg("2026") + kFontes2022 + "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1057');" + kVinculado);
        QVERIFY(s.frm->FormShow());
        QCOMPARE(s.frm->CLI->text(), QStringLiteral("PREFEITURA DE TESTE"));
        QCOMPARE(s.frm->Exerc->text(), QStringLiteral("EXERC:2026"));
        QCOMPARE(s.frm->vrs->text(), QStringLiteral("VRS: ") + GetBuildInfo());
        QCOMPARE(s.frm->PnLayout->text(), QStringLiteral("   Layout Versão 2020"));
        QCOMPARE(DM_TCE->MEXER, QStringLiteral("2026"));
        QVERIFY(s.dialogs.shown.isEmpty());
        QCOMPARE(s.fontesAtualizadas, 0);
        // Two-line caption whose padding spaces are part of the check.
        QCOMPARE(s.botao("SbAtualizaViewliq")->text(), QStringLiteral("  Atualizar Seq.  \n  Arquivos     "));
        QVERIFY(s.botao("SmGeraTXT")->isEnabled());
        // The working folder was made beside the data.
        QVERIFY(QDir(s.pasta.root + "Orvandel2014").exists());
    }

    // What start-up does to the sidebar leaves every button where it was
    // first painted (an early click lands on the button under the mouse),
    // and the field being typed into keeps the size of its text.
    void sidebarStaysAndFocusedTextKeepsItsSize()
    {
        Inicio s("2026", kCliente.arg("2026") + kFontes2022 + kVinculado);
        // Snapshot of every sidebar button's name, height hint and visibility within the window;
        // start-up must change none of them.
        auto estado = [&] {
            QStringList r;
            for (QToolButton *b : s.frm->GbPrinc->findChildren<QToolButton *>())
                r << b->objectName() + QLatin1Char(' ') + QString::number(b->sizeHint().height()) +
                         (b->isVisibleTo(s.frm.get()) ? QStringLiteral(" visível") : QStringLiteral(" oculto"));
            return r;
        };
        const QStringList antes = estado();
        QVERIFY(s.frm->FormShow());
        QCOMPARE(estado(), antes);

        // The highlight font a focused field takes is as large as the
        // forms' own.
        const QFont realce = s.frm->EvFocusColor1->Font();
        QCOMPARE(realce.family(), QStringLiteral("Tahoma"));
        // A field on the centre panel, measured before and after taking the highlight font; equal
        // pixel sizes mean focus leaves the text size alone.
        QLineEdit campo(s.frm->PCenter);
        const int tamanho = QFontInfo(campo.font()).pixelSize();
        campo.setFont(realce);
        QCOMPARE(QFontInfo(campo.font()).pixelSize(), tamanho);
    }

    // The README's run: the demo municipality starts without a warning.
    void demoStartsClean()
    {
        // The demo scripts build the sample municipality; an empty textos() means no box at all.
        Inicio s("2026", orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql"));
        QVERIFY(s.frm->FormShow());
        QCOMPARE(s.frm->CLI->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO BENTO"));
        QCOMPARE(s.frm->Exerc->text(), QStringLiteral("EXERC:2026"));
        QCOMPARE(s.frm->vrs->text(), QStringLiteral("VRS: ") + GetBuildInfo());
        QCOMPARE(s.textos(), QStringList{});
        QCOMPARE(s.fontesAtualizadas, 0);
        QCOMPARE(DM_TCE->MEXER, QStringLiteral("2026"));
    }

    // Maximised on its screen, also where no window manager maximises
    // windows: its normal size is the screen's work area already.
    void mainWindowStartsMaximised()
    {
        // No FormShow: constructing the window alone must maximise it.
        Inicio s("2026", kCliente.arg("2026"));
        QVERIFY(s.frm->windowState() & Qt::WindowMaximized);
        QCOMPARE(s.frm->normalGeometry(), s.frm->screen()->availableGeometry());
    }

    // Every pane of the status bar and every button of the open group shows
    // its whole text, on a small screen and on a common one.
    void nothingCutInTheWindow_data()
    {
        QTest::addColumn<int>("largura");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1366") << 1366;
    }
    void nothingCutInTheWindow()
    {
        QFETCH(int, largura);
        Inicio s("2026", orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql"));
        // Unmaximised so the requested width, 1024 or 1366, is what the panes get.
        s.frm->setWindowState(Qt::WindowNoState);
        s.frm->setGeometry(0, 0, largura, 700);
        s.frm->show();  // the start-up steps follow
        // show() runs start-up from the event loop; the client name appearing marks it finished.
        QTRY_VERIFY(!s.frm->CLI->text().isEmpty());
        QTest::qWait(100);  // the new captions reach the layouts
        // A pane fits when its text's advance is at most its contents width.
        for (QLabel *pane : {s.frm->PnMarquee, s.frm->Exerc, s.frm->PnRelogio, s.frm->vrs, s.frm->PnLayout, s.frm->CLI})
            QVERIFY2(pane->fontMetrics().horizontalAdvance(pane->text()) <= pane->contentsRect().width(),
                     qPrintable(pane->objectName() + ": " + pane->text()));
        // Only visible buttons of that group count, each at least as tall as its caption.
        for (QToolButton *b : s.frm->GbPrinc->Group("Gerador - VESPRA")->Items())
            if (b->isVisible())
                QVERIFY2(b->height() >= b->fontMetrics().size(0, b->text()).height(), qPrintable(b->text()));
    }

    void fundingSourceChecks_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("fontes");
        QTest::addColumn<bool>("atualiza");
        const QString base = "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('003');"
                             "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1020');";
        // The same two sources satisfy 2020 but not 2021, and 2022 also needs 1057.
        QTest::newRow("2020 needs two") << "2020" << base << false;
        QTest::newRow("2021 needs four") << "2021" << base << true;
        QTest::newRow("2022 lacking only 1057") << "2022" << kFontes2022 << true;
        QTest::newRow("2022 complete") << "2022" << kFontes2022 + "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1057');"
                                       << false;
    }
    void fundingSourceChecks()
    {
        QFETCH(QString, ano);
        QFETCH(QString, fontes);
        QFETCH(bool, atualiza);
        Inicio s(ano, kCliente.arg(ano) + fontes + kVinculado);
        QVERIFY(s.frm->FormShow());
        // When an update is needed it runs once and is announced by exactly this notice.
        QCOMPARE(s.fontesAtualizadas, atualiza ? 1 : 0);
        QCOMPARE(s.textos(), atualiza ? QStringList{"Aviso: Fontes do VESPRA desatualizadas!\rO sistema irá executar a "
                                                    "atualização das Fontes do VESPRA."}
                                      : QStringList{});
    }

    void unrelatedApplicationCodes_data()
    {
        QTest::addColumn<QString>("vincodigo");
        QTest::addColumn<bool>("aviso");
        // A NULL code beside one related code gives no warning, while NULL and empty codes with
        // none related give one.
        QTest::newRow("one related") << "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES (1, 2, NULL);" + kVinculado
                                     << false;
        QTest::newRow("null and empty") << "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES (1, 1, NULL);"
                                           "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES (1, 2, '');"
                                        << true;
    }
    void unrelatedApplicationCodes()
    {
        QFETCH(QString, vincodigo);
        QFETCH(bool, aviso);
        // 2020 with its two sources, so the funding-source check stays quiet and only this warning
        // can appear.
        Inicio s("2020", kCliente.arg("2020") + "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('003');"
                                                "INSERT INTO PR_FONTEPADRAO (FONTE) VALUES ('1020');" +
                             vincodigo);
        QVERIFY(s.frm->FormShow());
        QCOMPARE(s.textos(), aviso ? QStringList{"Código de Aplicação X Fonte TCE: Existe(m) código(s) de aplicação "
                                                 "não relacionado com a fonte do TCE"}
                                   : QStringList{});
    }

    // A database that cannot be opened at start-up: one message that says
    // what is missing or wrong and where it was looked for, the engine's
    // text below it; nothing that needs the working year can be started.
    void startupFailureSaysWhatAndWhere_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("motor");
        QTest::newRow("no configuration file")
            << "semIni" << "O arquivo de configuração DRAV.INI não foi encontrado.\r\rProcurado em:\r"
            << "I/O error during \"open\" operation for file \"ARQ/DRAV.FDB\"";
        QTest::newRow("no database") << "semBanco" << "O banco de dados não foi encontrado:\r"
                                     << "No such file or directory";
        QTest::newRow("not a database") << "lixo"
                                        << "O arquivo do banco de dados está danificado e não pode ser aberto:\r"
                                        << "is not a valid database";
        QTest::newRow("cut short") << "cortado"
                                   << "O arquivo do banco de dados está danificado e não pode ser aberto:\r"
                                   << "File size is less than expected";
        QTest::newRow("another engine version")
            << "outraVersao" << "O banco de dados é de outra versão do Firebird e não pode ser aberto"
            << "unsupported on-disk structure";
        QTest::newRow("held by another program")
            << "emUso" << "O banco de dados está aberto por outro programa que não o compartilha:\r"
            << "Database already opened with engine instance, incompatible with current";
        QTest::newRow("server not answering") << "semServidor" << "O servidor de banco de dados 127.0.0.1 (porta "
                                              << "Unable to complete network request to host \"127.0.0.1\".";
    }
    void startupFailureSaysWhatAndWhere()
    {
        QFETCH(QString, caso);
        QFETCH(QString, inicio);
        QFETCH(QString, motor);
        // Only semBanco starts without a database file; the other cases damage, hide or hold a
        // working one.
        Inicio s("2026", kCliente.arg("2026"), caso != "semBanco");
        const QString banco = s.pasta.dados + "DRAV2026.FDB";
        QString onde = QDir::toNativeSeparators(banco);
        // Without DRAV.INI the message must name the program folder, trailing separator included,
        // rather than the database path.
        if (caso == "semIni") {
            QVERIFY(QFile::remove(s.pasta.dir.path() + "/DRAV.INI"));
            onde = QDir::toNativeSeparators(s.pasta.dir.path() + "/");
        } else if (caso == "lixo" || caso == "cortado" || caso == "outraVersao") {
            QFile f(banco);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (caso == "lixo") {
                // Emptied and refilled with 64 KiB of 'x', so no valid header remains.
                f.resize(0);
                f.write(QByteArray(64 * 1024, 'x'));
            } else if (caso == "cortado") {
                // Truncated to 8192 bytes, keeping only the start of the file.
                f.resize(8192);
            } else {
                // The header page's on-disk structure version, one major below.
                f.seek(0x12);
                const QByteArray ods = f.read(2);
                // The two bytes are read little-endian, reduced by one and written back the same
                // way: 0x34 0x12 reads as 0x1234 and is written as 0x33 0x12.
                const quint16 v = quint16(quint8(ods[0]) | quint8(ods[1]) << 8) - 1;
                f.seek(0x12);
                const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
                f.write(bytes, 2);
            }
        }
        QProcess outro;
        // The process lives in this scope so it stays attached through FormShow; without isql-fb
        // the case is skipped.
        if (caso == "emUso" && !seguraBanco(outro, banco))
            QSKIP("no isql-fb (firebird3.0-utils) to hold the database from another program");
        if (caso == "semServidor") {
            // A port nothing listens on, so the connection fails and the message names host and
            // port.
            const QString porta = QString::number(orvtest::freePort());
            QVERIFY(TIniFile(s.pasta.dir.path() + "/DRAV.INI").WriteString("DRAV", "Servidor", "127.0.0.1/" + porta));
            // With a server the location becomes host/port:path, and the expected opening gains
            // the port and the rest of its sentence.
            onde = "127.0.0.1/" + porta + ":" + onde;
            inicio += porta + ") não respondeu:\r";
        }
        const bool aberto = s.frm->FormShow();
        // Closing isql's input ends its session; waiting lets it detach before the next case.
        outro.closeWriteChannel();
        outro.waitForFinished(30000);
        QVERIFY(!aberto);
        QCOMPARE(s.dialogs.shown.size(), 1);
        const ui::Box &b = s.dialogs.shown[0];
        QCOMPARE(b.caption, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(b.icon, ui::Icon::Error);
        QVERIFY2(b.text.startsWith(inicio), qPrintable(b.text));
        QVERIFY2(b.text.contains(onde), qPrintable(b.text));
        // The engine's own text must appear after this marker, below the explanation.
        const QString suporte = QStringLiteral("\r\rMensagem do banco de dados, para o suporte:\r");
        QVERIFY2(b.text.contains(suporte) && b.text.mid(b.text.indexOf(suporte)).contains(motor), qPrintable(b.text));
        // A failed start leaves no working year and no client, so year-bound buttons stay disabled
        // while SmEntidades remains usable.
        QVERIFY(DM_TCE->MEXER.isEmpty());
        QVERIFY(s.frm->CLI->text().isEmpty());
        for (const char *botao : {"SmGeraTXT", "SbAtualizaViewliq", "SbEmp"})
            QVERIFY2(!s.botao(botao)->isEnabled(), botao);
        QVERIFY(s.botao("SmEntidades")->isEnabled());
    }

    void buttonsOpenTheirFormsOrSayNotAvailable()
    {
        Inicio s("2026", kCliente.arg("2026") + kFontes2022 + kVinculado);
        int abertos = 0;
        // Only a modal opener is registered; the click must call it once, and SbUnidMedida is
        // expected to have no registered form at all.
        registerForm("SbLeiDiaria", {[&](QWidget *) { ++abertos; }, {}});
        s.botao("SbLeiDiaria")->click();
        QCOMPARE(abertos, 1);
        s.botao("SbUnidMedida")->click();
        QCOMPARE(s.dialogs.shown.size(), 1);
        QVERIFY(s.dialogs.shown[0].text.contains("não está disponível"));
        // Hidden buttons are there but never shown.
        for (const char *b : {"SbIncons", "SbIndExercicioAnterior", "SbLicitacaoSitua"}) {
            QVERIFY2(s.botao(b), b);
            for (TGroupBarGroup *g : s.frm->GbPrinc->Groups())
                if (g->Items().contains(s.botao(b)))
                    g->SetOpened(true);
            QVERIFY2(!s.botao(b)->isVisibleTo(s.frm.get()), b);
        }
    }

    // Every visible button opens its form, modally or as the MDI child, or
    // says that the function is not available yet.
    void everyVisibleButtonOpensItsForm_data()
    {
        // filho true means the button opens an MDI child, false a modal form.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("filho");
        for (const char *b : {"SbAtualizaViewliq", "SbEmp", "SmGeraTXT", "sbNotas", "SbTrava", "SbSeq", "SbLeiAto",
                              "SbLeiDiaria", "SbLeiDiversa", "SbResp", "SbRelacFonte", "SbUnidMedida", "SbAcao",
                              "SbTipoBem", "SbAlteraPat", "sbAjustes", "SbEnvioLic", "SbLicitacaoFicha", "SbTransf",
                              "SbOP", "SbRec", "btnliquidacao"})
            QTest::newRow(b) << QString::fromLatin1(b) << false;
        for (const char *b : {"SmEntidades", "BtnEnvioTCE", "SbOrgaoOficial", "SbPessoaAM"})
            QTest::newRow(b) << QString::fromLatin1(b) << true;
    }
    void everyVisibleButtonOpensItsForm()
    {
        QFETCH(QString, botao);
        QFETCH(bool, filho);
        Inicio s("2026", kCliente.arg("2026") + kFontes2022 + kVinculado);
        QVERIFY(s.frm->FormShow());
        s.dialogs.shown.clear();
        QToolButton *b = s.frm->findChild<QToolButton *>(botao);
        QVERIFY(b);
        // Opens the button's group so it can be clicked as a user would.
        for (TGroupBarGroup *g : s.frm->GbPrinc->Groups())
            if (g->Items().contains(b))
                g->SetOpened(true);
        QVERIFY(b->isVisibleTo(s.frm.get()) && b->isEnabled());
        const FormEntry *antes = findForm(botao);
        // Copy of the program's own entry, restored at the end so later rows and tests are
        // unaffected.
        const std::optional<FormEntry> guardado = antes ? std::optional<FormEntry>(*antes) : std::nullopt;

        // With no entry the click must give only the not-available notice.
        unregisterForm(botao);
        b->click();
        QCOMPARE(s.textos(), QStringList{"Aviso: Esta função ainda não está disponível nesta versão do Orvandel."});
        s.dialogs.shown.clear();

        int modais = 0;
        QPointer<QWidget> criado;
        // Both callbacks are registered, so which one runs depends on the button alone: filho rows
        // must create the child, the others call the modal opener.
        registerForm(botao, {[&](QWidget *) { ++modais; },
                             [&](QWidget *) { return criado = new QWidget; }});
        b->click();
        QVERIFY(s.dialogs.shown.isEmpty());
        QCOMPARE(modais, filho ? 0 : 1);
        QCOMPARE(bool(criado), filho);
        QCOMPARE(s.frm->MdiArea->subWindowList().size(), filho ? 1 : 0);
        // The window goes first, freeing any child, before the registry entry is put back.
        s.frm.reset();
        if (guardado)
            registerForm(botao, *guardado);
        else
            unregisterForm(botao);
    }

    void realisedGoalsOnlyUpTo2014()
    {
        // A 2015 working year: the goals button must refuse with a message that has no caption.
        Inicio s("2015", kCliente.arg("2015"));
        s.botao("SbAcaoApura")->click();
        QCOMPARE(s.dialogs.shown.size(), 1);
        QVERIFY(s.dialogs.shown[0].text.startsWith("A partir de 2015, a avalidação de metas"));
        QCOMPARE(s.dialogs.shown[0].caption, QString());
    }

    void mdiChildrenOneAtATime()
    {
        Inicio s("2026", kCliente.arg("2026"));
        QPointer<QWidget> primeiro;
        // QPointer turns null once the first child is freed, which the later checks rely on.
        registerForm("SmEntidades", {{}, [&](QWidget *) { return primeiro = new QWidget; }});
        registerForm("SbPessoaAM", {{}, [&](QWidget *) { return new QWidget; }});
        s.frm->show();
        s.botao("SmEntidades")->click();
        QVERIFY(primeiro);
        QCOMPARE(s.frm->MdiArea->subWindowList().size(), 1);
        QVERIFY(!s.frm->PCenter->isVisible());
        s.botao("SbPessoaAM")->click();
        QVERIFY(!primeiro);  // closed and freed without a question
        QCOMPARE(s.frm->MdiArea->subWindowList().size(), 1);
        QVERIFY(!s.frm->PCenter->isVisible());
        QVERIFY(s.frm->MdiArea->isVisible());
        QVERIFY(s.dialogs.shown.isEmpty());
        // The exit button first closes the child.
        s.frm->SbSair->click();
        QCOMPARE(s.frm->MdiArea->subWindowList().size(), 0);
        QVERIFY(s.frm->PCenter->isVisible());
        QVERIFY(s.dialogs.shown.isEmpty());
        // A child that closes itself gives the centre back.
        s.botao("SbPessoaAM")->click();
        QVERIFY(!s.frm->PCenter->isVisible());
        // QTRY waits because the centre panel returns only once the close has been processed.
        s.frm->MdiArea->subWindowList().value(0)->close();
        QTRY_VERIFY(s.frm->PCenter->isVisible());
        QVERIFY(!s.frm->MdiArea->isVisible());
        // The window may go with a child still open.
        s.botao("SmEntidades")->click();
        QVERIFY(primeiro);
        // Destroying the window frees the child still open in it.
        s.frm.reset();
        QVERIFY(!primeiro);
    }

    // A register that cannot be made (its data does not open, or it makes
    // no form) leaves the window painting, with its centre panel back.
    void childThatFailsLeavesTheWindowWhole_data()
    {
        QTest::addColumn<bool>("lanca");
        QTest::newRow("throws") << true;
        QTest::newRow("no form") << false;
    }
    void childThatFailsLeavesTheWindowWhole()
    {
        QFETCH(bool, lanca);
        Inicio s("2026", kCliente.arg("2026"));
        // A working first child, so the failing second one has something to replace.
        registerForm("SmEntidades", {{}, [](QWidget *) { return new QWidget; }});
        // Either throws, as a form whose data does not open would, or returns no widget.
        registerForm("SbPessoaAM", {{}, [lanca](QWidget *) -> QWidget * {
                                        if (lanca)
                                            throw EAppError(QStringLiteral("sem dados"));
                                        return nullptr;
                                    }});
        s.frm->show();
        s.frm->AbrirFilho("SmEntidades");
        try {
            s.frm->AbrirFilho("SbPessoaAM");
            // Reached only without a throw: an exception must leave AbrirFilho instead of being
            // swallowed.
            QVERIFY(!lanca);
        } catch (const EAppError &) {
            QVERIFY(lanca);
        }
        // Updates must be back on after either failure, and the first child must be gone too.
        QVERIFY(s.frm->updatesEnabled());
        QCOMPARE(s.frm->MdiArea->subWindowList().size(), 0);
        QVERIFY(s.frm->PCenter->isVisible());
        QVERIFY(!s.frm->MdiArea->isVisible());
        // Removes the stubs so other tests find no entry under these names.
        unregisterForm("SmEntidades");
        unregisterForm("SbPessoaAM");
    }

    void exitAsksFirst()
    {
        Inicio s("2026", kCliente.arg("2026"));
        // The terminated flag is global; cleared before and after so it does not leak into other
        // tests.
        resetApplicationTerminated();
        // Answers are consumed one box at a time: No keeps the program running, Yes ends it.
        s.dialogs.answers << ui::mrNo;
        s.frm->SbSair->click();
        QCOMPARE(s.dialogs.shown.size(), 1);
        const ui::Box &b = s.dialogs.shown[0];
        QCOMPARE(b.caption, QStringLiteral("Atenção"));
        QCOMPARE(b.text, QStringLiteral("Deseja sair do Sistema?"));
        QCOMPARE(b.defaultButton, ui::mbNo);
        QVERIFY(!Application_Terminated());
        s.dialogs.answers << ui::mrYes;
        s.frm->SbSair->click();
        QVERIFY(Application_Terminated());
        resetApplicationTerminated();
    }

    void sidePanelsCentreTheWorkArea()
    {
        Inicio s("2026", kCliente.arg("2026"));
        s.frm->resize(1280, 800);
        // FormResize is called by hand after each resize; the test checks its effect on the side
        // panels.
        s.frm->FormResize();
        // At 1280 wide the left panel is 128 pixels; at 900 its maximum width drops to zero,
        // collapsing it.
        QCOMPARE(s.frm->PLeft->width(), 128);
        s.frm->resize(900, 800);
        s.frm->FormResize();
        QCOMPARE(s.frm->PLeft->maximumWidth(), 0);
    }
};
ORV_TEST(TestPrincipal)
#include "tst_principal.moc"

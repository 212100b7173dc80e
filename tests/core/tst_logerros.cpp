/*
 * Tests the error-log viewer. Entries go into DM_TCE's CdsLogErros through AdicionaLog after
 * PreparaLogErros, and SalvaLogErros writes them to a module's XML file. MostraLogModulo, or a
 * menu item filled by PreenchePopLog, reads that file back and hands a grouped RelLogErros to
 * visualizaRelatorio. The Mundo fixture swaps that hook for one that collects each report, so most
 * tests inspect data instead of a window; one test puts the program's preview back to check the
 * window itself. Message boxes land in the fixture's scripted dialogs, not on screen.
 */
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "core/TrataErros.h"
#include "fixtures/MundoPrograma.h"
#include "platform/io/Paths.h"
#include "platform/io/TextFile.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Data folder of kind "D" under a temporary program folder, and the data
// modules on a fixture database.
struct Mundo : orvtest::MundoPrograma {
    // Every report the viewer hands over, in order; stays empty when only a message box results.
    std::vector<RelLogErros> mostrados;
    // Kept so the destructor can put the program's preview back, and so one test can switch to it.
    const std::function<void(const RelLogErros &)> previa = visualizaRelatorio;  // the program's own
    Mundo() : MundoPrograma("2026", "INSERT INTO CADCLI (CGC, CLNT1, ENDERE) VALUES ('1', 'PREFEITURA', 'RUA A');")
    {
        // Replaces the global hook for the fixture's lifetime; the lambda captures this, so the
        // destructor has to restore the hook before the fixture is gone.
        visualizaRelatorio = [this](const RelLogErros &r) { mostrados.push_back(r); };
    }
    ~Mundo() { visualizaRelatorio = previa; }
};
}  // namespace

class TestLogErros : public QObject {
    Q_OBJECT
private slots:
    void savedLogIsShownGrouped()
    {
        Mundo m;
        // Opens an empty log dataset; the AdicionaLog calls below need it prepared.
        DM_TCE->PreparaLogErros();
        // PessoaAM gets entries for records 3 and 7 and LeiAto one for record 0; quotes, a
        // carriage return and an apostrophe must survive the XML round trip, as the comparisons
        // below check.
        AdicionaLog("PessoaAM", 3, "ERRO 1 - CPF inválido \"x\"", "Cadastro de Pessoas");
        AdicionaLog("PessoaAM", 3, "ERRO 2 - Nome vazio\rsegunda linha", "Cadastro de Pessoas");
        AdicionaLog("PessoaAM", 3, "ERRO 2 - Nome vazio\rsegunda linha", "outra");  // same group: printed once
        AdicionaLog("PessoaAM", 7, "ERRO 3", "Ajuste");
        AdicionaLog("LeiAto", 0, "REGRA 9 - D'ÁGUA", "Leis");
        SalvaLogErros("ERROLOG_CAD.XML");
        // Closed so the viewer has to load the file again rather than reuse the open rows.
        DM_TCE->CdsLogErros.Close();

        MostraLogModulo("ERROLOG_CAD.XML", "das Tabelas Cadastrais.");
        QVERIFY(m.dialogs.shown.isEmpty());
        // Exactly one report and no box, since the log has entries.
        QCOMPARE(int(m.mostrados.size()), 1);
        const RelLogErros &r = m.mostrados[0];
        // Files come in the order they were first logged: LeiAto would sort ahead of PessoaAM
        // alphabetically, yet it sits second.
        QCOMPARE(int(r.arquivos.size()), 2);
        QCOMPARE(r.arquivos[0].nome, QStringLiteral("PessoaAM"));
        QCOMPARE(int(r.arquivos[0].linhas.size()), 2);  // records 3 and 7
        // Record 3 has three entries but only two distinct texts, hence two findings.
        QCOMPARE(int(r.arquivos[0].linhas[0].achados.size()), 2);
        QCOMPARE(r.arquivos[0].linhas[0].achados[1].descricao, QStringLiteral("ERRO 2 - Nome vazio\rsegunda linha"));
        QCOMPARE(r.arquivos[1].linhas[0].achados[0].descricao, QStringLiteral("REGRA 9 - D'ÁGUA"));
        // Client name, address and CNPJ come from the CADCLI row the fixture inserted.
        QCOMPARE(r.cliente, QStringLiteral("PREFEITURA"));
        QCOMPARE(r.endereco, QStringLiteral("RUA A"));
        QCOMPARE(r.cnpj, QStringLiteral("1"));
        QCOMPARE(r.arquivos[0].linhas[0].achados[1].resolver, QStringLiteral("Cadastro de Pessoas"));
        QCOMPARE(r.arquivos[0].linhas[1].linha, 7);
        QCOMPARE(r.arquivos[1].nome, QStringLiteral("LeiAto"));
        QCOMPARE(r.arquivos[1].linhas[0].linha, 0);
        // The first finding's time must equal DATA and HORA at the dataset's current row; every
        // entry here comes from one save.
        QCOMPARE(r.arquivos[0].linhas[0].achados[0].dataHora, DM_TCE->CdsLogErros.FieldByName("DATA")->AsString() + " " +
                                                                DM_TCE->CdsLogErros.FieldByName("HORA")->AsString());
        QVERIFY(DM_TCE->CdsLogErros.Active());  // stays loaded

        // The same report renders to a PDF.
        const QString pdf = m.pasta.dir.filePath("log.pdf");
        {
            // Scoped so the writer is destroyed and the file finished before it is read back.
            QPdfWriter writer(pdf);
            // imprime returns the page count; five short findings fit on one page.
            QCOMPARE(r.imprime(&writer), 1);
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void missingAndEmptyLogs()
    {
        Mundo m;
        // CON was never saved, giving the error box; PLA is saved with no entries, giving the
        // notice instead.
        MostraLogModulo("ERROLOG_CON.XML", "do Módulo Contábil.");
        DM_TCE->PreparaLogErros();
        SalvaLogErros("ERROLOG_PLA.XML");
        MostraLogModulo("ERROLOG_PLA.XML", "do Módulo Planejamento e Orçamento.");
        QCOMPARE(m.dialogs.shown.size(), 2);
        QCOMPARE(m.dialogs.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(m.dialogs.shown[0].text, QStringLiteral("Arquivo de Log não Econtrado!"));
        QCOMPARE(m.dialogs.shown[0].icon, ui::Icon::Error);
        QCOMPARE(m.dialogs.shown[1].caption, QStringLiteral("Aviso"));
        QCOMPARE(m.dialogs.shown[1].text, QStringLiteral("Não existe(m) erro(s) para a última geração de arquivos\rdo "
                                                         "Módulo Planejamento e Orçamento."));
        // Neither call leaves the log dataset open, and neither produces a report.
        QVERIFY(!DM_TCE->CdsLogErros.Active());
        QVERIFY(m.mostrados.empty());
    }

    // The nine items of the viewer menu, in order, each on its module's file.
    void viewerMenuOpensEachModulesLog()
    {
        Mundo m;
        QMenu menu;
        PreenchePopLog(&menu);
        QStringList itens;
        for (QAction *a : menu.actions())
            itens << a->text();
        QCOMPARE(itens, (QStringList{"Tabelas Cadastrais", "Módulo Planejamento e Orçamento", "Módulo Contábil",
                                     "Módulo Licitações", "Módulo Tesouraria", "Módulo Patrimônio",
                                     "Módulo Obras Públicas", "Módulo Contratos", "Módulo Controle Interno"}));
        // Module codes in the menu's order: item i must open ERROLOG_ plus code i plus .XML.
        const QStringList arquivos = {"CAD", "PLA", "CON", "LIC", "TES", "PAT", "OBR", "CTR", "INT"};
        for (int i = 0; i < arquivos.size(); ++i) {
            // Each file holds one entry named after its module code, so the report shown tells
            // which file was opened.
            DM_TCE->PreparaLogErros();
            AdicionaLog(arquivos[i], i, "ERRO", "");
            SalvaLogErros("ERROLOG_" + arquivos[i] + ".XML");
        }
        DM_TCE->CdsLogErros.Close();
        for (int i = 0; i < arquivos.size(); ++i) {
            menu.actions()[i]->trigger();
            QCOMPARE(int(m.mostrados.size()), i + 1);
            QCOMPARE(m.mostrados.back().arquivos[0].nome, arquivos[i]);
        }
        // A file written on a case-insensitive disk under another case.
        QDir d(nativePath(CaminhoDB("D")));
        // The lookup must tolerate the name's case: after renaming to lower case the first item
        // still finds the file and no box appears.
        QVERIFY(d.rename("ERROLOG_CAD.XML", "errolog_cad.xml"));
        menu.actions()[0]->trigger();
        QCOMPARE(m.mostrados.back().arquivos[0].nome, QStringLiteral("CAD"));
        QVERIFY(m.dialogs.shown.isEmpty());
    }

    // The report opens over the whole work area of the screen at 80 %, also
    // where no window manager maximises windows (its normal size is already
    // the work area), and closes from its own bar.
    void reportWindowFillsTheScreen()
    {
        Mundo m;
        // Puts the real preview back, so MostraLogModulo blocks in the modal window until the
        // callback below closes it.
        visualizaRelatorio = m.previa;
        DM_TCE->PreparaLogErros();
        AdicionaLog("PessoaAM", 3, "ERRO 1 - CPF inválido", "Cadastro de Pessoas");
        SalvaLogErros("ERROLOG_CAD.XML");
        QRect normal, atual, tela;
        bool maximizada = false;
        double zoom = 0;
        QString titulo, fechar;
        bool fechou = false;
        // Polls every 10 ms until the preview is the active modal widget, records what the test
        // checks, then closes it; the std::function captures itself by reference so it can
        // reschedule.
        std::function<void()> quandoAbrir = [&] {
            auto *previa = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!previa) {
                QTimer::singleShot(10, quandoAbrir);
                return;
            }
            tela = previa->screen()->availableGeometry();
            normal = previa->normalGeometry();
            atual = previa->geometry();
            maximizada = previa->windowState() & Qt::WindowMaximized;
            titulo = previa->windowTitle();
            zoom = previa->findChild<QPrintPreviewWidget *>()->zoomFactor();
            // Closing through the AcFechar action is what is checked; if that action is absent,
            // fechou stays false and the reject below still ends the modal loop.
            if (auto *acao = previa->findChild<QAction *>("AcFechar")) {
                fechar = acao->text();
                acao->trigger();
                fechou = !previa->isVisible();
            }
            // Lets MostraLogModulo return even when the action did not close the window, so the
            // test cannot hang.
            if (previa->isVisible())
                previa->reject();
        };
        QTimer::singleShot(10, quandoAbrir);
        MostraLogModulo("ERROLOG_CAD.XML", "das Tabelas Cadastrais.");
        QVERIFY(m.mostrados.empty());  // the program's own preview was shown
        QVERIFY(m.dialogs.shown.isEmpty());
        QCOMPARE(titulo, QStringLiteral("VESPRA - Log de Erros"));
        QVERIFY(maximizada);
        QCOMPARE(normal, tela);
        QCOMPARE(atual.size(), tela.size());
        QCOMPARE(zoom, 0.8);
        QCOMPARE(fechar, QStringLiteral("Fechar"));
        QVERIFY(fechou);
    }

    // Each page's header dates the first finding it prints: a log written
    // over two runs shows the later run's time on the pages that hold it.
    void longReportBreaksPages()
    {
        // Built directly, with no database or log file behind it.
        RelLogErros r;
        r.arquivos.push_back({"Empenho", {}});
        // Sixty records, each with one long finding repeated 20 times, timed with seconds 01 to 60
        // padded to two digits so plain string order follows the numbers.
        for (int i = 1; i <= 60; ++i)
            r.arquivos[0].linhas.push_back(
                {i, {{QString("ERRO %1 ").arg(i).repeated(20), "Corrija", QString("01/03/2026 10:00:%1").arg(i, 2, 10, QChar('0'))}}});
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("x.pdf"));
        QStringList datas;
        // The optional list collects one header date per page printed.
        const int paginas = r.imprime(&writer, &datas);
        QVERIFY(paginas > 1);
        QCOMPARE(datas.size(), paginas);
        QCOMPARE(datas.first(), QStringLiteral("01/03/2026 10:00:01"));
        // String comparison is enough because every date shares the same prefix and two-digit
        // seconds.
        QVERIFY(datas[1] > datas[0] && datas.last() <= QStringLiteral("01/03/2026 10:00:60"));
    }
};
ORV_TEST(TestLogErros)
#include "tst_logerros.moc"

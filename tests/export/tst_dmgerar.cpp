/*
 * Tests the export engine TDmGerar without its dialog. The engine creates, writes and closes
 * layout files and keeps one row per file in the file list CdsArquivos. It also counts lines, runs
 * whole modules through their dispatchers, logs findings, stops on a cancel and offers a few
 * database helpers. Each test builds a MundoExportacao world, ticks layouts with seleciona and
 * drives the engine through m.g. Results come back through linhaArquivo, which makes a file's row
 * current, and campo, which reads a field of that current row. The STATUS values checked include 1
 * after a plain close, 0 after a close with errors, 3 for a file left being written, 4 for an
 * unselected layout and -1 after a cancel.
 */
#include "common/TestRegistry.h"
#include "fixtures/MundoExportacao.h"
#include "core/LogErros.h"
#include "export/Layout.h"
#include "export/Modulos.h"
#include "platform/io/TextFile.h"
#include "platform/text/Errors.h"
#include "validation/UMsg.h"

#include <QCheckBox>
#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace {
// A hand-written layout: one line per given text, no query.
void escreve(TDmGerar &g, const QString &nome, const QStringList &linhas)
{
    // SEQ is the row counter the engine hands to logged findings. In the long-layout cancel test
    // the row at SEQ 300 writes the file's 300th line, so a described layout's first row is SEQ 1;
    // a hand-written file starts from the same value.
    g.SEQ = 1;
    // Cria_Arquivo returns false for a layout that is not selected, and then no file is open.
    // Returning here keeps the loop from writing, which would throw with nothing open, and from a
    // close that has nothing to close.
    if (!g.Cria_Arquivo(nome, "Teste"))
        return;
    // GravaLinha appends CR LF to each text: the file of {"a|"} is the four bytes a|\r\n, as the
    // close-twice test reads back.
    for (const QString &l : linhas)
        g.GravaLinha(l);
    // The (false, true) close is the plain one: the closedFileCounts rows expect it to leave
    // STATUS 1 with LINHAS and TAMANHO filled in.
    g.Fechar_Arquivo(false, true);
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A missing or unreadable file yields a marker text instead of an empty array, so a comparison
    // against expected bytes fails visibly rather than passing on an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The old log files of every module, so a test sees which ones a run rewrote.
void semeiaLogs(const MundoExportacao &m)
{
    // Each log file gets a text that names it, "antigo " plus the log's name, so afterwards a test
    // can tell, log by log, whether a run rewrote it or left the seeded text.
    for (const ModuloExportacao &mod : modulosExportacao())
        writeAnsiFile(m.dados + mod.log, "antigo " + mod.log);
}
}  // namespace

// Qt Test slots, each in a fresh MundoExportacao world; a slot ending in _data declares columns
// and rows that QFETCH reads in the slot of the same name.
class TestDmGerar : public QObject {
    Q_OBJECT
private slots:
    void closedFileCounts_data()
    {
        // The lines passed to escreve, the LINHAS expected, the TAMANHO text expected and the
        // STATUS expected, in this order.
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("esperadas");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<int>("status");
        // No GravaLinha call at all: an empty file with zero lines, still closed as written
        // (STATUS 1).
        QTest::newRow("no line") << QStringList() << 0 << "0 Kb" << 1;
        // One empty line is the file \r\n, the same bytes the "only a line end" row of the line
        // count test counts as no line, so LINHAS is 0.
        QTest::newRow("one empty line") << QStringList{""} << 0 << "0 Kb" << 1;
        // a| plus CR LF is four bytes, far below half a kilobyte, so the size shows 0 Kb.
        QTest::newRow("one line") << QStringList{"a|"} << 1 << "0 Kb" << 1;
        // 509 characters plus CR LF make 511 bytes, just under 512, so the kilobyte count rounds
        // down to 0.
        QTest::newRow("511 bytes") << QStringList{QString(509, 'x')} << 1 << "0 Kb" << 1;
        // 1534 + 2 = 1536 bytes, exactly 1.5 KiB. A tie goes to the even neighbour, which here is
        // 2, the same as rounding up.
        QTest::newRow("1536 bytes, half to even 2") << QStringList{QString(1534, 'x')} << 1 << "2 Kb" << 1;
        // 2560 bytes is 2.5 KiB. The even neighbour is 2, where rounding half up would give 3;
        // this row tells the two rules apart.
        QTest::newRow("2560 bytes, half to even 2") << QStringList{QString(2558, 'x')} << 1 << "2 Kb" << 1;
        // 3584 bytes is 3.5 KiB. The even neighbour is 4, so a tie can also round up.
        QTest::newRow("3584 bytes, half to even 4") << QStringList{QString(3582, 'x')} << 1 << "4 Kb" << 1;
        // Between two other lines the empty one counts: a|, CR LF, CR LF, b|, CR LF gives 3 lines,
        // unlike the lone empty line above.
        QTest::newRow("three lines") << QStringList{"a|", "", "b|"} << 3 << "0 Kb" << 1;
    }
    // Writes the row's lines through escreve, then reads the three fields the close stored in the
    // file's row. linhaArquivo must find the row first, since campo reads whichever row is
    // current.
    void closedFileCounts()
    {
        QFETCH(QStringList, linhas);
        QFETCH(int, esperadas);
        QFETCH(QString, tamanho);
        QFETCH(int, status);
        MundoExportacao m;
        m.seleciona("Manual");
        escreve(*m.g, "Manual", linhas);
        QVERIFY(m.linhaArquivo("Manual.txt"));
        QCOMPARE(m.campo("LINHAS").toInt(), esperadas);
        QCOMPARE(m.campo("TAMANHO").toString(), tamanho);
        QCOMPARE(m.campo("STATUS").toInt(), status);
    }

    void quantaslinReadsLineEnds_data()
    {
        // Raw file bytes, with no CR LF added, and the number of lines both counters must report.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linhas");
        // An empty file has no line.
        QTest::newRow("empty") << QByteArray() << 0;
        // A last line with no line end still counts.
        QTest::newRow("no final line end") << QByteArray("x") << 1;
        // A lone CR LF counts as no line, while two of them count as two (the "two empty lines"
        // row).
        QTest::newRow("only a line end") << QByteArray("\r\n") << 0;
        QTest::newRow("two, last open") << QByteArray("a\r\nb") << 2;
        QTest::newRow("line feeds") << QByteArray("a\nb\n") << 2;
        // Two CR LF pairs, each ending an empty line: 2.
        QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << 2;
        // A bare CR also ends a line, so a|CR b|CR counts 2, as CR LF would.
        QTest::newRow("carriage returns") << QByteArray("a\rb\r") << 2;
        // The file is read in 64 KiB blocks: a CR LF split between two is one end.
        QTest::newRow("CR LF across blocks") << QByteArray(64 * 1024 - 1, 'x') + "\r\ny" << 2;
    }
    // Writes the bytes as they are, then checks that quantaslin, which reads a finished file, and
    // AnsiTextWriter::lineCount, which counts while writing, agree on every row. In the block row,
    // 65535 'x' put the CR last in the first 64 KiB block and the LF first in the next, so the
    // count is 2; counting the two halves as separate ends would give 3.
    void quantaslinReadsLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linhas);
        QTemporaryDir d;
        QFile f(d.filePath("x.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // quantaslin is static: it needs only the path, not an engine.
        QCOMPARE(TDmGerar::quantaslin(d.filePath("x.txt")), linhas);
        // The file list counts a layout file's lines as they are written:
        // the same count.
        AnsiTextWriter w;
        QVERIFY(w.create(d.filePath("y.txt")));
        // fromLatin1 maps each byte to one character, so the writer receives exactly the row's
        // bytes.
        QVERIFY(w.Write(QString::fromLatin1(bytes)));
        QCOMPARE(w.lineCount(), linhas);
        QVERIFY(w.close());
        // lineCount is checked again after close: closing must neither add nor drop an
        // unterminated last line.
        QCOMPARE(w.lineCount(), linhas);
    }

    void quantaslinOfMissingFileRaises()
    {
        // A file that cannot be opened is not counted as zero lines: quantaslin throws
        // EInOutError.
        QVERIFY_THROWS_EXCEPTION(EInOutError, TDmGerar::quantaslin("/nonexistent/folder/x.txt"));
    }

    void closingTwiceAndWritingAfterClose()
    {
        MundoExportacao m;
        m.seleciona("Manual");
        QVERIFY(m.g->Cria_Arquivo("Manual", "Teste"));
        m.g->GravaLinha("a|");
        // The true first argument closes the file as having errors, which the checks below see as
        // STATUS 0, Erro 1 and ExisteErro set.
        m.g->Fechar_Arquivo(true, true);
        // The cancel tests show that a stop turns a closing file's row to -1. Setting the flag
        // here proves that the second close, with nothing open, touches no row: STATUS stays 0.
        m.g->PararProgresso = true;
        m.g->Fechar_Arquivo(false, false);  // nothing open: the row keeps its status
        // With the file closed, a write throws instead of reopening or appending, so the file
        // keeps only its first line.
        QVERIFY_THROWS_EXCEPTION(EInOutError, m.g->GravaLinha("b|"));
        QCOMPARE(m.conteudo("Manual.txt"), QByteArray("a|\r\n"));
        // The second close added no row either: the list still holds one.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 1);
        QVERIFY(m.linhaArquivo("Manual.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 0);
        QCOMPARE(m.g->Erro, 1);
        QVERIFY(m.g->ExisteErro);
    }

    void folderWithoutSeparatorHoldsTheFiles()
    {
        MundoExportacao m;
        // The path lacks a final separator, so joining it with a file name must add one.
        m.g->_EdPasta = m.saida + "mes";  // typed by hand
        QDir().mkpath(m.saida + "mes");
        m.seleciona("Manual");
        // escreve opens the file inside the folder typed without a separator.
        escreve(*m.g, "Manual", {"a|"});
        QCOMPARE(lerArquivo(m.saida + "mes/Manual.txt"), QByteArray("a|\r\n"));
        // The joined path is mes/Manual.txt, not a sibling file whose name begins with mes.
        QVERIFY(!QFile::exists(m.saida + "mesManual.txt"));
        // ListaArquivos keeps the same joined path for the file written.
        QCOMPARE(m.g->ListaArquivos, QStringList{m.saida + "mes/Manual.txt"});
    }

    void missingFolderRaisesAndLeavesTheRowBeingWritten()
    {
        MundoExportacao m;
        m.g->_EdPasta = m.saida + "naoexiste/";
        m.seleciona("Manual");
        // Opening a file in a folder that does not exist throws EInOutError instead of returning
        // false.
        QVERIFY_THROWS_EXCEPTION(EInOutError, m.g->Cria_Arquivo("Manual", "Teste"));
        QVERIFY(m.linhaArquivo("Manual.txt"));
        // The row was added despite the throw and stays at 3, being written.
        QCOMPARE(m.campo("STATUS").toInt(), 3);
    }

    // The disk fills up in the middle of a layout: the message says why, and
    // the file cut short is not left behind to be packed.
    void fullDiskWhenTheFileClosesTellsWhyAndRemovesThePartialFile()
    {
#ifndef Q_OS_LINUX
        QSKIP("the test limits the size of the files it writes, which it does on Linux");
#else
        MundoExportacao m;
        m.seleciona("Manual");
        QVERIFY(m.g->Cria_Arquivo("Manual", "Teste"));
        m.g->GravaLinha("a|");
        m.g->GravaLinha("bcdef|");  // the lines wait in memory until the file closes
        // From here on the system takes 8 bytes and then refuses, as a disk
        // that fills up does.
        rlimit antes{};
        // The current limits are kept so they can be put back once the close has failed.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
        // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of ending the
        // test process.
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        // 8 bytes hold a|\r\n (4 bytes) but not bcdef|\r\n (8 more). The 12 buffered bytes are
        // written at the close and fail partway.
        limite.rlim_cur = 8;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        QString texto;
        try {
            m.g->Fechar_Arquivo(false, true);
        } catch (const EInOutError &e) {
            // The message is kept and checked only after the limit is restored.
            texto = e.message();
        }
        // Limit and signal are put back before any QCOMPARE. A failing compare returns from the
        // slot at once and would leave later tests under the 8-byte limit.
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
        // The expected text is the path, the system's text for EFBIG, and a second sentence after
        // \r saying the incomplete file was deleted.
        QCOMPARE(texto, "Erro de gravação no arquivo: " + m.saida + "Manual.txt (" +
                            QString::fromLocal8Bit(std::strerror(EFBIG)) + ").\rO arquivo incompleto foi excluído.");
        // The partial file is gone, so nothing cut short remains in the output folder.
        QVERIFY(!QFile::exists(m.saida + "Manual.txt"));
        QVERIFY(m.linhaArquivo("Manual.txt"));
        // The row stays at 3, being written, after the failed close.
        QCOMPARE(m.campo("STATUS").toInt(), 3);
#endif
    }

    void selectionOfLayoutsWithoutABox_data()
    {
        // The S or N stored for the box followed, and the STATUS the boxless follower must get.
        QTest::addColumn<QString>("baixa");
        QTest::addColumn<int>("statusInexistencia");
        // With BaixaOrgaoOficial ticked, InexistenciaOrgaoOficial, which has no box of its own, is
        // written: 2.
        QTest::newRow("box ticked") << "S" << 2;
        // With it unticked, the follower counts as unselected: 4.
        QTest::newRow("box unticked") << "N" << 4;
    }
    void selectionOfLayoutsWithoutABox()
    {
        QFETCH(QString, baixa);
        QFETCH(int, statusInexistencia);
        MundoExportacao m;
        // A selection row is appended straight to CdsGerarArquivos as a layout name and its S or
        // N, without any form.
        m.g->CdsGerarArquivos.AppendRecord({"BaixaOrgaoOficial", baixa});
        m.seleciona("ResponsavelModulo");  // the search before the next one stands elsewhere
        // The real registers dispatcher runs, so the follower's row comes from the module's own
        // rules.
        m.g->GERA_CADASTROS();
        QVERIFY(m.linhaArquivo("InexistenciaOrgaoOficial.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), statusInexistencia);
        QCOMPARE(m.campo("TIPO").toString(), QStringLiteral("Cadastros"));
        // The tender discard follows the tender situation's box.
        m.g->CdsGerarArquivos.AppendRecord({"SituacaoLicitacao", baixa});
        // The tender situation row is set to the same S or N, and VencedorLicitacao is ticked.
        m.seleciona("VencedorLicitacao", baixa != "S");
        // Cria_Arquivo's result is the selection itself: true only when the followed box holds S.
        QCOMPARE(m.g->Cria_Arquivo("DescarteLicitacao", "Licitações"), baixa == "S");
        // The close gives the follower's row the same 2 or 4 as the registers follower above.
        m.g->Fechar_Arquivo(false, false);
        QCOMPARE(m.campo("STATUS").toInt(), statusInexistencia);
        // A layout with neither a box nor a box to follow is not selected.
        QVERIFY(!m.g->Cria_Arquivo("SemCaixa", "Teste"));
    }

    void dispatcherWithNothingSelectedSavesAnEmptyLog_data()
    {
        // The dispatcher's name and the files whose rows must all be 4, in the order the module
        // adds them.
        QTest::addColumn<QString>("dispatcher");
        QTest::addColumn<QStringList>("linhasStatus4");
        QTest::newRow("registers") << "GERA_CADASTROS"
                                   << QStringList{"PessoaAM.txt", "LeiAto.txt", "InexistenciaDocumentoPessoa.txt",
                                                  "DocumentoPessoaAM.txt", "PublicacaoOrgaoOficial.txt",
                                                  "CadastroSecretario.txt", "BaixaSecretario.txt", "OrgaoOficial.txt",
                                                  "BaixaOrgaoOficial.txt", "InexistenciaOrgaoOficial.txt",
                                                  "ResponsavelModulo.txt", "BaixaResponsavelModulo.txt"};
        // The payroll module leaves no row for its unselected layouts, so the expected list is
        // empty.
        QTest::newRow("payroll") << "GERA_FOLHA" << QStringList();
        QTest::newRow("assets") << "GERA_PATRIMONIO" << QStringList{"Bem.txt", "BaixaBem.txt", "VeiculoEquipamento.txt"};
    }
    // Runs one real dispatcher with nothing ticked. The log entry added beforehand belongs to
    // another module, yet the saved log has no records, so the run empties the in-memory log
    // before saving its module's file. Every row left is 4, no output file is written, and every
    // other module's seeded log keeps its text.
    void dispatcherWithNothingSelectedSavesAnEmptyLog()
    {
        QFETCH(QString, dispatcher);
        QFETCH(QStringList, linhasStatus4);
        MundoExportacao m;
        semeiaLogs(m);
        // An entry from another module sits in the in-memory log before the run.
        AdicionaLog("Outro", 1, "achado de outro módulo", "");
        const ModuloExportacao &mod = moduloExportacao(dispatcher);
        m.g->ExecutaModulo(mod);

        TClientDataSet log;
        // The module's saved log is read back from the data folder.
        log.LoadFromFile(m.dados + mod.log);
        log.Open();
        QCOMPARE(log.RecordCount(), 0);
        QStringList rows;
        // Walks every row of the file list in its stored order; campo reads the current one.
        for (m.g->CdsArquivos.First(); !m.g->CdsArquivos.Eof(); m.g->CdsArquivos.Next()) {
            QCOMPARE(m.campo("STATUS").toInt(), 4);
            rows << m.campo("ARQUIVO").toString();
        }
        QCOMPARE(rows, linhasStatus4);
        // With nothing selected, the output folder stays empty.
        QVERIFY(QDir(m.saida).entryList(QDir::Files).isEmpty());
        // Only this module's log was rewritten.
        for (const ModuloExportacao &o : modulosExportacao())
            if (o.log != mod.log)
                QCOMPARE(lerArquivo(m.dados + o.log), QByteArray("antigo " + o.log.toLatin1()));
    }

    void cancelStopsTheModuleAndTheLaterOnes()
    {
        // Two fund codes give the first layout two rows to write, so stopping after the first is
        // visible.
        MundoExportacao m("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 1, 'A', '1');"
                          "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 2, 'B', '2');");
        semeiaLogs(m);
        m.seleciona("Primeiro");
        m.seleciona("Segundo");
        m.seleciona("Bem");
        // Layouts of later modules are ticked too, so what keeps them from running is the stop,
        // not an empty selection.
        m.seleciona("DiarioArrecadacao");

        LayoutDescrito l;
        l.nome = "Primeiro";
        l.modulo = "Teste";
        l.titulo = "Primeiro";
        // Two rows would give 01| and 02|. The cancel taken at the first row leaves only 01|.
        l.consulta = [](TDmGerar &) { return QStringLiteral("SELECT VINCODIGO FROM VINCODIGO ORDER BY 1"); };
        l.campos = {num("VINCODIGO", 2)};
        // Each written row would be marked as sent through this update; the empty result of
        // m.enviados below shows that a cancelled run marks neither row.
        l.sqlEnviado = "UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?";
        l.chaveEnviado = {"VINCODIGO"};
        bool segundo = false;
        // The dispatcher name, module title, log file and layouts: a module built only for this
        // test, with the hand-written Segundo after Primeiro.
        ModuloExportacao mod{"GERA_TESTE", "Teste", "ERROLOG_CON.XML",
                             {l, aMao("Segundo", "Segundo", [&segundo](TDmGerar &, const LayoutDescrito &) {
                                  segundo = true;
                              })}};
        // The cancel button is clicked while the window handles the first row.
        m.g->_Aguarde = [&m](const QString &c, const QString &, const QString &, int) {
            if (c == "INC")
                m.g->PararProgresso = true;
        };
        m.g->ExecutaModulo(mod);
        // The next module still empties the log in memory before it stops.
        AdicionaLog("Primeiro", 1, "achado do módulo parado", "");
        // The accounting dispatcher runs with the flag still set. The checks below show it emptied
        // the log in memory and wrote nothing.
        m.g->GERA_CONTABIL();
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
        // Every other dispatcher is run too; each one sees PararProgresso still set and writes no
        // file.
        for (const char *d : {"GERA_LICITACOES", "GERA_TESOURARIA", "GERA_PATRIMONIO", "GERA_OBRAS",
                                 "GERA_CONTRATOS", "GERA_CONTROLE", "GERA_FOLHA", "GERA_TRIBUTARIO"})
            m.g->ExecutaModulo(moduloExportacao(QString::fromLatin1(d)));

        // The hand-written layout after the stop was never called.
        QVERIFY(!segundo);
        QCOMPARE(m.conteudo("Primeiro.txt"), QByteArray("01|\r\n"));
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 1);
        QVERIFY(m.linhaArquivo("Primeiro.txt"));
        // -1 marks the file stopped while written; its one line is still counted.
        QCOMPARE(m.campo("STATUS").toInt(), -1);
        QCOMPARE(m.campo("LINHAS").toInt(), 1);
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QString());
        // No module's log was rewritten, not even this one's: a cancelled run saves none.
        for (const ModuloExportacao &o : modulosExportacao())
            QCOMPARE(lerArquivo(m.dados + o.log), QByteArray("antigo " + o.log.toLatin1()));
        // Only the stopped file remains in the output folder.
        QCOMPARE(QDir(m.saida).entryList(QDir::Files), QStringList{"Primeiro.txt"});
    }

    // A hand-written writer fails between two lines (a full disk): the run
    // ends, the file is let go and its row stays at "being written".
    void failedHandWrittenWriterLetsItsFileGo()
    {
        MundoExportacao m;
        semeiaLogs(m);
        m.seleciona("Manual");
        ModuloExportacao mod{"GERA_TESTE", "Teste", "ERROLOG_CON.XML",
                             {aMao("Manual", "Manual", [](TDmGerar &g, const LayoutDescrito &l) {
                                 // IniciaLayout opens the file the way a hand-written writer does;
                                 // the throw after one line imitates a failing disk.
                                 QVERIFY(g.IniciaLayout(l.nome, "Teste", l.titulo));
                                 g.GravaLinha("a|");
                                 throw EInOutError("Erro de gravação no arquivo: Manual.txt");
                             })}};
        // The writer's exception passes through ExecutaModulo unchanged.
        QVERIFY_THROWS_EXCEPTION(EInOutError, m.g->ExecutaModulo(mod));
        // Even so, the file is let go: nothing stays open, and its buffered line reached the disk.
        QVERIFY(!m.g->ArquivoAberto());
        QCOMPARE(m.conteudo("Manual.txt"), QByteArray("a|\r\n"));
        QVERIFY(m.linhaArquivo("Manual.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 3);
        // The module's log was not saved: the seeded text remains.
        QCOMPARE(lerArquivo(m.dados + "ERROLOG_CON.XML"), QByteArray("antigo ERROLOG_CON.XML"));
    }

    void modulesListTheirLayoutsInDispatchOrder()
    {
        const auto &mods = modulosExportacao();
        QStringList nomes, logs;
        QList<int> quantos;
        for (const ModuloExportacao &m : mods) {
            nomes << m.dispatcher;
            logs << m.log;
            quantos << int(m.layouts.size());
        }
        // The order of modulosExportacao, one entry per dispatcher.
        QCOMPARE(nomes, QStringList({"GERA_CADASTROS", "GERA_PLANEJAMENTO", "GERA_CONTABIL", "GERA_LICITACOES",
                                     "GERA_TESOURARIA", "GERA_PATRIMONIO", "GERA_OBRAS", "GERA_CONTRATOS",
                                     "GERA_CONTROLE", "GERA_FOLHA", "GERA_TRIBUTARIO"}));
        // Layouts per module, 227 in all (12 + 50 + 60 + 19 + 18 + 21 + 19 + 18 + 5 + 3 + 2).
        QCOMPARE(quantos, QList<int>({12, 50, 60, 19, 18, 21, 19, 18, 5, 3, 2}));
        // Each module saves its findings to a log of its own.
        QCOMPARE(logs.join(','), QStringLiteral("ERROLOG_CAD.XML,ERROLOG_PLA.XML,ERROLOG_CON.XML,ERROLOG_LIC.XML,"
                                                "ERROLOG_TES.XML,ERROLOG_PAT.XML,ERROLOG_OBR.XML,ERROLOG_CTR.XML,"
                                                "ERROLOG_INT.XML,ERROLOG_FOL.XML,ERROLOG_TRB.XML"));
        // Names at fixed positions pin the order inside modules, not only the counts.
        QCOMPARE(mods[1].layouts[36].nome, QStringLiteral("AcaoXAcao2012"));
        QCOMPARE(mods[2].layouts[59].nome, QStringLiteral("EmpenhoCOVID"));
        QCOMPARE(mods[3].layouts[1].nome, QStringLiteral("DescarteLicitacao"));
    }

    void emptyFileWritersWriteEmptyFiles()
    {
        MundoExportacao m;
        m.seleciona("LicitacaoXAcao");
        m.seleciona("CancelamentoVencedorLicitacao");
        m.g->GERA_LICITACOES();
        // An empty-file writer leaves a file of zero bytes, not a missing one.
        QCOMPARE(m.conteudo("LicitacaoXAcao.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("CancelamentoVencedorLicitacao.txt"));
        // The tender layout's row ends at 2 under the tenders type.
        QCOMPARE(m.campo("STATUS").toInt(), 2);
        QCOMPARE(m.campo("TIPO").toString(), QStringLiteral("Licitações"));
        // Only the second opens the progress window.
        QCOMPARE(m.comandos, QStringList({"DESTRUIR", "CRIAR", "DESTRUIR"}));
        // Writing empty files is no error.
        QVERIFY(!m.g->ExisteErro);
    }

    void engineLogStopsWithTheRunChecksDoNot()
    {
        MundoExportacao m;
        // The last argument is the line number stored with the finding.
        m.g->Log("A", "um.", " R", 1);
        m.g->PararProgresso = true;
        // After a stop the engine's Log drops the finding: "dois." never reaches CdsLogErros.
        m.g->Log("A", "dois.", " R", 2);
        // TMSG::Log, used by checks, still records after the stop.
        TMSG::Log("A", "três.", " R", 3);
        TClientDataSet &log = DM_TCE->CdsLogErros;
        // Two entries: "um." and "três.".
        QCOMPARE(log.RecordCount(), 2);
        log.Last();
        QCOMPARE(log.FieldByName("DESCRICAO")->AsString(), QStringLiteral("três."));
        QCOMPARE(log.FieldByName("LINHA")->AsInteger(), 3);
        // Each finding is stamped with today's date.
        QCOMPARE(log.FieldByName("DATA")->AsDate(), QDate::currentDate());
    }

    void controlBridgeActsOnCheckBoxesAndMemoOnly()
    {
        MundoExportacao m;
        QCheckBox cb;
        QPlainTextEdit memo;
        TDmGerar &g = *m.g;
        // PEGA_CHECKED returns the box's state as a QVariant bool.
        QCOMPARE(g.GerenciaObjeto("CHECKBOX", "PEGA_CHECKED", &cb), QVariant(false));
        // MARCAR returns an invalid QVariant, as it has no result, and ticks the box.
        QVERIFY(!g.GerenciaObjeto("CHECKBOX", "MARCAR", &cb, true).isValid());
        QVERIFY(cb.isChecked());
        QCOMPARE(g.GerenciaObjeto("CHECKBOX", "PEGA_CHECKED", &cb), QVariant(true));
        // SQL_MEMO writes to whatever memo Tela.MEMO points at.
        g.Tela.MEMO = &memo;
        g.SQL_MEMO("SELECT 1", "Lay");
        // The memo gets a blank line, a banner with the layout name in parentheses, a blank line,
        // the SQL and a trailing space line.
        QCOMPARE(memo.toPlainText(), QStringLiteral(" \n--############ (Lay) ############\n \nSELECT 1\n "));
        g.GerenciaObjeto("MEMO", "LIMPAR", &memo);
        QVERIFY(memo.toPlainText().isEmpty());
        // An unknown control kind does nothing and returns an invalid QVariant: the memo stays
        // empty.
        QVERIFY(!g.GerenciaObjeto("OUTRO", "ADD", &memo, "x").isValid());
        QVERIFY(memo.toPlainText().isEmpty());
    }

    void courtTablesAreExact()
    {
        // contem matches a code against a court table.
        QVERIFY(TMSG::contem(TMSG::MEDIDA_TCE, "999"));
        // Matching is exact: a space-padded code is not trimmed into a match.
        QVERIFY(!TMSG::contem(TMSG::MEDIDA_TCE, " 1"));
        QVERIFY(!TMSG::contem(TMSG::MEDIDA_TCE, "14"));
        // The category table holds 27 entries, each looked up by two codes.
        QCOMPARE(TMSG::CATEG_OBJ_TCE.size(), size_t(27));
        QVERIFY(TMSG::contem(TMSG::CATEG_OBJ_TCE, "4", "25"));
        // A pair matches only as a whole: 2 with 10 is not an entry.
        QVERIFY(!TMSG::contem(TMSG::CATEG_OBJ_TCE, "2", "10"));
        QVERIFY(TMSG::contem(TMSG::CREDITO_ESCOPO_TCE, "1", "55"));
        QVERIFY(!TMSG::contem(TMSG::TIPODOCFINAN_TCE, "4"));
        QVERIFY(TMSG::contem(TMSG::TIPOSERIE_TCE, "99"));
    }

    void sqlRunnerOpensSelectsAndExecutesTheRest()
    {
        // The doubled quote in the SQL literal stores a single quote.
        MundoExportacao m("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'D''ÁGUA', '77');");
        // Leading spaces and lower case still count as a SELECT: it is opened into Qr with :C
        // bound.
        m.g->SQL("  select NOME from TABEMPRESA where CODAUDESP = :C", {{"C", "77"}});
        QCOMPARE(m.g->Qr.FieldByName("NOME")->AsString(), QStringLiteral("D'ÁGUA"));
        // A statement other than SELECT is executed; the bound value carries its quote with no
        // escaping in the call.
        m.g->SQL("UPDATE TABEMPRESA SET NOME = :N WHERE EMPRESA = 1", {{"N", "O'BRIEN"}});
        QCOMPARE(DM->Conexao.selectValue("SELECT NOME FROM TABEMPRESA").toString(), QStringLiteral("O'BRIEN"));
        // Only the account's digits are kept: 12.345-6 becomes 123456.
        QCOMPARE(m.g->Retorna_ContaCMovimento(m.g->IDPESSOA, "12.345-6"), QStringLiteral("123456"));
        QCOMPARE(m.g->Retorna_TipoCategoriaBem("1231101190000000000", 634), QStringLiteral("37"));
    }

    void creditorAccountsAreNumberedAfterTheHighest()
    {
        MundoExportacao m(
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'A');"
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (20, 'B');"
            "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO) VALUES (10, '001', '1', "
            "'9', 7);"
            "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA) VALUES (20, '104', '2', 'X''1');"
            "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA) VALUES (10, '237', NULL, '5');"
            "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA) VALUES (10, '001', '1', '8');");
        // The highest number already in use, 7, is the start. The three rows without a number get
        // 8, 9 and 10, while the row that had 7 keeps it.
        m.g->PREENCHE_SEQCONTACREDOR();
        QStringList r;
        for (const auto &row :
             db::selectAll(DM->Conexao, "SELECT CODIF || '/' || BANCO || '/' || CONTA, SEQ_ORDCRO FROM DESFOR_BANCO "
                                        "ORDER BY CODIF, BANCO, CONTA")
                 .rows)
            r << row[0].toString() + "=" + row[1].toString();
        // Creditor 10: bank 001 account 8, then bank 237 (no branch); then creditor 20's account.
        QCOMPARE(r.join(' '), QStringLiteral("10/001/8=8 10/001/9=7 10/237/5=9 20/104/X'1=10"));
        // One INC progress step per row numbered: three, none for the row already numbered.
        QCOMPARE(m.comandos.count("INC"), 3);
    }

    void periodLockMovesForwardToTheExportedMonthOnly_data()
    {
        // The entity's lock before the call, as SQL text (NULL or a quoted date), the lock
        // expected after it and how many messages were shown.
        QTest::addColumn<QString>("trava");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("mensagens");
        // With no lock yet, it is set to the end of the exported month without telling the user.
        QTest::newRow("none: set silently") << "NULL" << "2026-03-31" << 0;
        // An earlier month's lock moves forward to March 31, and the user is told.
        QTest::newRow("February: moved") << "'2026-02-28'" << "2026-03-31" << 1;
        // A lock already at March 31 is written again, with the same message.
        QTest::newRow("March: set again") << "'2026-03-31'" << "2026-03-31" << 1;
        // April is after March: the lock never moves back, and nothing is said.
        QTest::newRow("April: kept") << "'2026-04-30'" << "2026-04-30" << 0;
        // 2025-12-31 is the earlier date, but month 12 is after month 3 when only months are
        // compared, so it stays.
        QTest::newRow("December before: months alone compared") << "'2025-12-31'" << "2025-12-31" << 0;
    }
    void periodLockMovesForwardToTheExportedMonthOnly()
    {
        QFETCH(QString, trava);
        QFETCH(QString, depois);
        QFETCH(int, mensagens);
        // The fixture entity has court code 11; entity 2, with code 99, must stay untouched.
        MundoExportacao m("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (1, 'P', 11, " +
                          trava + ");"
                                  "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'C', '99');"
                                  "UPDATE CADCLI SET TRAVA = '2026-01-31', TRAVADIARIO = '2026-01-31';");
        // The entity is chosen by court code, not by entity number.
        m.g->TRAVA_DIARIO_ENTIDADE("11");
        const auto rows =
            db::selectAll(DM->Conexao, "SELECT TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA").rows;
        QCOMPARE(rows[0][0].toDate(), QDate::fromString(depois, Qt::ISODate));
        // The other entity's lock is still null.
        QVERIFY(rows[1][0].isNull());
        QCOMPARE(m.dialogs.shown.size(), mensagens);
        if (mensagens)
            QCOMPARE(m.dialogs.shown[0].text, QStringLiteral("Trava de segurança contra alterações no DIÁRIO RAZÃO foi "
                                                             "alterada até \"31/03/2026\"!"));
        // The client-wide locks the fixture set to January are null after the call.
        QVERIFY(DM->Conexao.selectValue("SELECT TRAVADIARIO FROM CADCLI").isNull());
        QVERIFY(DM->Conexao.selectValue("SELECT TRAVA FROM CADCLI").isNull());
    }

    // The database refuses the new lock: the user is told why, never that
    // the lock was moved.
    void periodLockRefusedIsReported()
    {
        // A trigger refuses any change to the entity's lock with a named database exception. SET
        // TERM lets the trigger body keep its semicolons within one statement.
        MundoExportacao m("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (1, 'P', '77', "
                          "'2026-02-28');"
                          "CREATE EXCEPTION E_TRAVA 'Trava bloqueada pela contabilidade';"
                          "SET TERM ^ ;"
                          "CREATE TRIGGER T_TABEMPRESA_TRAVA FOR TABEMPRESA BEFORE UPDATE AS "
                          "BEGIN IF (NEW.TRAVADIARIO IS DISTINCT FROM OLD.TRAVADIARIO) THEN EXCEPTION E_TRAVA; END^"
                          "SET TERM ; ^");
        try {
            m.g->TRAVA_DIARIO_ENTIDADE("77");
            // Reaching this line means the refusal was swallowed.
            QFAIL("the refused lock was not reported");
        } catch (const EReconcileError &e) {
            // The database's own text comes through in the EReconcileError message.
            QVERIFY2(e.message().contains("Trava bloqueada pela contabilidade"), qPrintable(e.message()));
        }
        QVERIFY(m.dialogs.shown.isEmpty());
        // The stored lock is still February's.
        QCOMPARE(DM->Conexao.selectValue("SELECT TRAVADIARIO FROM TABEMPRESA").toDate(), QDate(2026, 2, 28));
        // OnReconcileError is left unset after the refusal.
        QVERIFY(!DM_TCE->CdsEnt.OnReconcileError);
    }
};
// Registers the class with the test runner; the moc include follows because a Q_OBJECT class is
// declared in a .cpp file.
ORV_TEST(TestDmGerar)
#include "tst_dmgerar.moc"

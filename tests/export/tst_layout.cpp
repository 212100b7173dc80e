/*
 * Runs the export writer TDmGerar against MundoExportacao fixtures and checks three things: the
 * bytes each layout writes, the row it adds to the file list, and when source rows are flagged as
 * sent. fontes builds a LayoutDescrito that supplies the query, the fields, optional checks and
 * the sent-flag update. GeraLayout runs that layout and queues the keys of written rows. Only
 * conclui, after it builds the archive, applies the queued flags. The cases cover status codes
 * across selection, findings, gates and cancel, as well as conversion failure, hostile text, a
 * hand-built writer, tender filters and a lost connection during flagging.
 */
#include "common/TestRegistry.h"
#include "export/Layout.h"
#include "fixtures/MundoExportacao.h"
#include "platform/text/ConvertError.h"
#include "platform/text/Errors.h"
#include "platform/io/Zip.h"
#include "validation/UMsg.h"
#include "core/LogErros.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Funding sources with a sent flag and a law look-up: two to send, one sent
// before, one law for the first.
const QString kFontes = QStringLiteral(
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 1, 'Ação € saúde', '7');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, ENVIADO_TCE) VALUES (1, 2, 'Educação', '12,5', 'N');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, ENVIADO_TCE) VALUES (1, 3, 'Já foi', '1', 'S');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (345, 1, 'VINCODIGO', 'N', "
    "'2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (346, 2, 'VINCODIGO', 'N', "
    "'2025');");

// A test layout over the funding sources, sent once.
LayoutDescrito fontes(int *consultas = nullptr)
{
    LayoutDescrito l;
    l.nome = "TesteFonte";
    l.modulo = "Planejamento";
    l.titulo = "Teste Fonte";
    // Counts each call through the optional pointer, so a test can prove that a skipped or gated
    // layout never ran its query.
    l.consulta = [consultas](TDmGerar &) {
        if (consultas)
            ++*consultas;
        // Rows already flagged S are left out, which is why a second run over the same data finds
        // nothing.
        return QStringLiteral("SELECT V.VINCODIGO, V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE2 FROM VINCODIGO V "
                              "WHERE COALESCE(V.ENVIADO_TCE, 'N') <> 'S' ORDER BY V.VINCODIGO");
    };
    // The law code is looked up with four values bound in the order of the key list: the row's
    // VINCODIGO, the table name, the not-deleted flag and the working year from DM_TCE->MEXER. The
    // same ValorCampo feeds two fields below.
    const ValorCampo lei = codigoLei("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL", [](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName("VINCODIGO")->Value(), "VINCODIGO", "N", DM_TCE->MEXER};
    });
    // The expected lines show the widths at work. num pads with zeros, so 1 at width 4 gives 0001.
    // valor writes two decimals padded to the width, so 7 gives 00007.00 and 12,5 gives 00012.50.
    // texto leaves short text unpadded. The law value comes out as 345 or blank through texto, and
    // as 0000345 or 0000000 through num.
    l.campos = {texto(idPessoa(), 7), num("VINCODIGO", 4), texto("DESCRICAO", 20), valor("VINCODIGO_TCE2", 8),
                texto(lei, 7),        num(lei, 7),         fixo("X")};
    // For each written row, the ? takes the value named in chaveEnviado.
    l.sqlEnviado = "UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?";
    l.chaveEnviado = {"VINCODIGO"};
    return l;
}
}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void writesExactLinesAndSendsOnce()
    {
        MundoExportacao m(kFontes);
        QPlainTextEdit memo;
        // Attaching the memo lets the test read the header line the run logs.
        m.g->Tela.MEMO = &memo;
        // Marks the layout as chosen; an unselected layout writes nothing, as
        // unselectedLeavesOldFile shows.
        m.seleciona("TesteFonte");
        m.g->GeraLayout(fontes());

        // Fields from the layout's table, each followed by "|", CR LF, in
        // Windows-1252; the second source has no law of the working year.
        const QByteArray esperado = QByteArray("1234567|0001|A\xe7\xe3o \x80 sa\xfa") + "de|00007.00|345|0000345|X|\r\n" +
                                    QByteArray("1234567|0002|Educa\xe7\xe3o|00012.50||0000000|X|\r\n");
        QCOMPARE(m.conteudo("TesteFonte.txt"), esperado);
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        // Status 1 means a file was written with rows; the data-driven test below asserts the
        // other codes.
        QCOMPARE(m.campo("STATUS").toInt(), 1);
        QCOMPARE(m.campo("TIPO").toString(), QStringLiteral("Planejamento"));
        QCOMPARE(m.campo("LINHAS").toInt(), 2);
        QCOMPARE(m.campo("DATA").toDate(), QDate::currentDate());
        // Two short lines stay under one kilobyte, so the size reads 0 Kb.
        QCOMPARE(m.campo("TAMANHO").toString(), QStringLiteral("0 Kb"));
        // The rows come from the cursor as they are read: no count up front.
        QCOMPARE(m.comandos, QStringList({"CRIAR", "INC", "INC", "DESTRUIR"}));
        // Sent once the remittance is made, not before.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("3"));
        // conclui builds the archive and only then applies the queued flags; marcados counts the
        // two written rows.
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QCOMPARE(fim.marcados, qsizetype(2));
        QCOMPARE(zipEntries(m.saida + "ORVANDEL_001_03.zip"), QStringList{"TesteFonte.txt"});
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,2,3"));
        QVERIFY(memo.toPlainText().contains("--############ (TesteFonte) ############"));
        // No row check or gate is set, so nothing raises the error flag.
        QVERIFY(!m.g->ExisteErro);

        // The next run finds nothing left to send.
        m.g->CdsArquivos.EmptyDataSet();
        // Emptying the file list lets the same layout add its row again. The query now skips rows
        // 1 and 2, so the file is empty and gets status 2 with zero lines.
        m.g->GeraLayout(fontes());
        QCOMPARE(m.conteudo("TesteFonte.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
        QCOMPARE(m.campo("LINHAS").toInt(), 0);
    }

    // Each row sets whether the layout is selected (S or N), which rows exist, whether the row
    // check logs a finding, whether a gate runs and whether cancel fires on the first row. It then
    // gives the expected status, the line count (-1 meaning no count, date, size or file at all),
    // the error flag and the keys flagged after conclui.
    void fileStatusFollowsSelectionFindingsGateAndStop_data()
    {
        QTest::addColumn<QString>("gerar");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("checagemAcha");
        QTest::addColumn<int>("portao");  // 0 none, 1 gate that finds problems
        QTest::addColumn<bool>("cancelaNoPrimeiro");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("existeErro");
        QTest::addColumn<QString>("enviados");
        const QString duas = "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 1, 'A', '1');"
                             "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 2, 'B', '2');";
        // Codes as asserted: 1 written, 0 written with findings, 2 nothing written, -1 stopped, 4
        // not selected.
        QTest::newRow("written") << "S" << duas << false << 0 << false << 1 << 2 << false << "1,2";
        // A finding still writes both lines, but it blocks every sent flag and sets ExisteErro.
        QTest::newRow("check found problems") << "S" << duas << true << 0 << false << 0 << 2 << true << "";
        QTest::newRow("no rows") << "S" << QString() << false << 0 << false << 2 << 0 << false << "";
        // The gate's finding stops the layout before its query, leaving an empty file with status
        // 2.
        QTest::newRow("gate found problems") << "S" << duas << false << 1 << false << 2 << 0 << true << "";
        // Cancel during the first row's progress step leaves that one line written and nothing
        // flagged.
        QTest::newRow("stopped between rows") << "S" << duas << false << 0 << true << -1 << 1 << false << "";
        // A finding logged before the stop keeps ExisteErro set even though the layout ends as
        // stopped.
        QTest::newRow("stopped after a finding") << "S" << duas << true << 0 << true << -1 << 1 << true << "";
        // An unselected layout still gets a list row, holding only its name and status 4.
        QTest::newRow("not selected") << "N" << duas << false << 0 << false << 4 << -1 << false << "";
    }
    void fileStatusFollowsSelectionFindingsGateAndStop()
    {
        QFETCH(QString, gerar);
        QFETCH(QString, fixture);
        QFETCH(bool, checagemAcha);
        QFETCH(int, portao);
        QFETCH(bool, cancelaNoPrimeiro);
        QFETCH(int, status);
        QFETCH(int, linhas);
        QFETCH(bool, existeErro);
        QFETCH(QString, enviados);

        MundoExportacao m(fixture);
        // Adds the selection row directly, carrying the S or N generation flag.
        m.g->CdsGerarArquivos.AppendRecord({"TesteFonte", gerar});
        int consultas = 0;
        LayoutDescrito l = fontes(&consultas);
        if (checagemAcha)
            l.checagem = [](TDmGerar &, TClientDataSet &q) {
                TMSG::Log("TesteFonte", "Fonte inválida.", " MÓDULO TESTE", q.RecNo());
                return true;
            };
        if (portao) {
            l.portao = true;
            // With portao set, this file-level check runs before the query, and returning true
            // stops the layout there.
            l.verificacaoArquivo = [](TDmGerar &) {
                TMSG::Log("TesteFonte", "Fonte sem vínculo.", " MÓDULO TESTE", 1);
                return true;
            };
        }
        if (cancelaNoPrimeiro)  // the cancel button, clicked while the window handles the first row's step
            m.g->_Aguarde = [&m](const QString &c, const QString &, const QString &, int) {
                if (c == "INC")
                    m.g->PararProgresso = true;
            };
        m.g->GeraLayout(l);

        // Whatever the outcome, the output file must be closed when GeraLayout returns.
        QVERIFY(!m.g->ArquivoAberto());
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), status);
        QCOMPARE(m.campo("ARQUIVO").toString(), QStringLiteral("TesteFonte.txt"));
        if (linhas < 0) {
            QVERIFY(m.campo("LINHAS").isNull() && m.campo("DATA").isNull() && m.campo("TAMANHO").isNull());
            QVERIFY(!QFile::exists(m.saida + "TesteFonte.txt"));
        } else {
            QCOMPARE(m.campo("LINHAS").toInt(), linhas);
            QCOMPARE(m.campo("DATA").toDate(), QDate::currentDate());
        }
        QCOMPARE(m.g->ExisteErro, existeErro);
        m.conclui();
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), enviados);
        // The query runs exactly once when the layout is selected and no gate stops it, and never
        // otherwise.
        QCOMPARE(consultas, (gerar == "S" && !portao) ? 1 : 0);
    }

    void failureLeavesNoRowSentWithoutItsLine()
    {
        // The third row's x cannot be read by the valor field, so conversion fails on row 3 after
        // two lines are written.
        MundoExportacao m("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 1, 'A', '1');"
                          "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 2, 'B', '2');"
                          "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 3, 'C', 'x');");
        m.seleciona("TesteFonte");
        // The message names the layout, the row's key and the field, so the
        // user can find the record.
        QString mensagem;
        try {
            // The EConvertError is expected to leave GeraLayout; the test catches it to check the
            // text.
            m.g->GeraLayout(fontes());
        } catch (const EConvertError &e) {
            mensagem = e.message();
        }
        QVERIFY2(mensagem.endsWith("\rLayout TesteFonte, registro VINCODIGO = 3, campo VINCODIGO_TCE2."),
                 qPrintable(mensagem));
        // Lines written before the failing row stay in the file, none of their keys is flagged,
        // and the list row gets status 3.
        QCOMPARE(m.conteudo("TesteFonte.txt").count("\r\n"), 2);
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QString());
        QVERIFY(!m.g->ArquivoAberto());
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 3);

        // The next layout of a later run starts cleanly and sends the rows.
        DM->Conexao.ExecSQL("UPDATE VINCODIGO SET VINCODIGO_TCE2 = '3' WHERE VINCODIGO = 3");
        QVERIFY(!m.g->DescartaExecucao());  // the failed file handed over nothing
        m.g->CdsArquivos.EmptyDataSet();
        m.g->GeraLayout(fontes());
        m.conclui();
        // All three rows are flagged, so the failed run left nothing queued that could clash.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,2,3"));
    }

    // Values a user can type anywhere: the court's line keeps its fields,
    // and the error log that records them still saves.
    void hostileTextKeepsTheLineAndTheLog_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QByteArray>("formatado");  // a text field
        QTest::addColumn<QByteArray>("comoLido");   // a field written as read
        // As asserted, the formatted field turns a pipe, tab or NUL inside the text into a space,
        // drops line breaks and keeps no control character at either end. The as-read field turns
        // each of these into a space and keeps the ends.
        QTest::newRow("pipe") << "ACME|LTDA" << QByteArray("ACME LTDA") << QByteArray("ACME LTDA");
        QTest::newRow("substitute character") << QString("FIM") + QChar(0x1A) << QByteArray("FIM") << QByteArray("FIM ");
        QTest::newRow("NUL inside") << QString("A") + QChar(0) + "B" << QByteArray("A B") << QByteArray("A B");
        QTest::newRow("start of heading first") << QString(QChar(1)) + "X" << QByteArray("X") << QByteArray(" X");
        QTest::newRow("tab and line break") << "A\tB\nC" << QByteArray("A BC") << QByteArray("A B C");
        // Accented letters leave as one byte each, and the quote is kept as it is.
        QTest::newRow("quote and accent") << "D'ÁGUA" << QByteArray("D'\xc1GUA") << QByteArray("D'\xc1GUA");
    }
    void hostileTextKeepsTheLineAndTheLog()
    {
        QFETCH(QString, descricao);
        QFETCH(QByteArray, formatado);
        QFETCH(QByteArray, comoLido);
        MundoExportacao m;
        // Binding the text as a parameter stores it as given, control characters included.
        db::Statement ins(DM->Conexao, "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2) VALUES (1, 1, ?, '1')");
        ins.bindAll({descricao});
        ins.Execute();
        m.seleciona("TesteFonte");
        LayoutDescrito l = fontes();
        // lido writes the value without texto's cleanup, adding an eighth field.
        l.campos.push_back(lido("DESCRICAO"));  // written as read too
        // The check logs the raw description, so the error log must hold the same characters.
        l.checagem = [](TDmGerar &, TClientDataSet &q) {
            TMSG::Log("TesteFonte", "Fonte " + q.FieldByName("DESCRICAO")->AsString(), " MÓDULO TESTE", 1);
            return true;
        };
        m.g->GeraLayout(l);
        const QByteArray linha = m.conteudo("TesteFonte.txt");
        QCOMPARE(linha, "1234567|0001|" + formatado + "|00001.00||0000000|X|" + comoLido + "|\r\n");
        // Eight pipes mean eight fields, so no pipe from the text split a field.
        QCOMPARE(linha.count('|'), 8);
        // The log holds the text and saves (characters XML cannot hold are replaced).
        SalvaLogErros(QStringLiteral("ERROLOG_TST.XML"));
        QVERIFY(QFile::exists(m.dados + "ERROLOG_TST.XML"));
    }

    // A layout written by hand with the same steps gets the same file, list
    // row and flags.
    void handWrittenWriterUsesTheSameSteps()
    {
        MundoExportacao m(kFontes);
        m.seleciona("TesteFonte");
        TDmGerar &g = *m.g;
        TClientDataSet &q = DM->CdsAux;
        // IniciaLayout returns true for a selected layout. The calls below repeat the steps
        // GeraLayout takes.
        QVERIFY(g.IniciaLayout("TesteFonte", "Planejamento", "Teste Fonte"));
        // AbreConsulta binds :ATE and returns the row count. Row 3 is out through both the bound
        // limit and its S flag, so total is 2.
        const int total = g.AbreConsulta(q, "SELECT VINCODIGO, VINCODIGONOME AS DESCRICAO FROM VINCODIGO WHERE VINCODIGO < :ATE "
                                            "AND COALESCE(ENVIADO_TCE, 'N') <> 'S' ORDER BY VINCODIGO",
                                         {{"ATE", 3}}, "TesteFonte");
        QCOMPARE(total, 2);
        // Prepared once before the loop; each MarcaEnviado then queues one key for conclui.
        g.PreparaEnviado("UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?");
        while (!q.Eof()) {
            // The cancel flag is checked before each row, so a stop leaves only complete lines.
            if (g.Interrompido(false, true))
                break;
            // Ret pads N values with zeros and cuts S values to the width. SEQ 1 at width 3 gives
            // 001, and Educação at width 4 gives Educ.
            g.GravaLinha(TDmGerar::MontaLinha({g.Ret("N", QString::number(g.SEQ), 3),
                                               g.Ret("S", q.FieldByName("DESCRICAO")->AsString(), 4)}));
            g.MarcaEnviado({q.FieldByName("VINCODIGO")->Value()});
            // Without advancing the cursor the loop would never reach Eof.
            g._Next(q, true);
        }
        // Passing total > 0 lets the status follow whether the query had rows; here that gives 1.
        g.TerminaLayout(false, total > 0);
        QCOMPARE(m.conteudo("TesteFonte.txt"), QByteArray("001|A\xe7\xe3o|\r\n002|Educ|\r\n"));
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 1);
        m.conclui();
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,2,3"));
    }

    void executingEntityIsTheTownHall()
    {
        // TIPO decides which company counts: the TIPO 1 company supplies CODAUDESP, though it is
        // inserted second.
        MundoExportacao m("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'CAMARA', '2', '222');"
                          "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'PREFEITURA', '1', '111');");
        m.g->PreencheIdPessoaExecutora();
        QCOMPARE(m.g->IDPESSOA_EXECUTORA, QStringLiteral("111"));
    }

    void tenderConditionSelectsTheMonthsOrTheListedTenders_data()
    {
        QTest::addColumn<bool>("reenvio");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("numlics");
        QTest::addColumn<QString>("condicao");
        // Tender 1 falls in the working month and year. Tender 4 has the same month a year earlier
        // and stays out.
        QTest::newRow("month and year, nothing listed") << false << QStringList() << "1" << QString();
        // When re-sending, only listed tenders qualify, so an empty list selects none.
        QTest::newRow("re-sending, nothing listed") << true << QStringList() << "" << QString();
        QTest::newRow("month, year or listed") << false << QStringList{"23"} << "1,23" << QString();
        // A listed number with no tender behind it adds nothing.
        QTest::newRow("re-sending: listed only") << true << QStringList{"31", "23"} << "23" << QString();
        // The layout's own conditions hold for a listed tender too.
        QTest::newRow("listed of another entity, with the layout's entity")
            << false << QStringList{"5", "23"} << "1,23" << "A.EMPRESA = 1";
        QTest::newRow("re-sending, listed of another entity") << true << QStringList{"5", "23"} << "23"
                                                              << "A.EMPRESA = 1";
    }
    void tenderConditionSelectsTheMonthsOrTheListedTenders()
    {
        QFETCH(bool, reenvio);
        QFETCH(QStringList, numeros);
        QFETCH(QString, numlics);
        QFETCH(QString, condicao);
        MundoExportacao m("INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA) VALUES ('000001/26', 1, '2026-03-10', 1);"
                          "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA) VALUES ('000002/26', 23, '2026-01-10', 1);"
                          "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA) VALUES ('000003/25', 5, '2025-03-10', 2);"
                          "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA) VALUES ('000004/25', 4, '2025-03-10', 1);");
        m.g->REENVIO = reenvio;
        // The list text is stored as MontaListaLicitacao builds it and read back by
        // CondicaoLicitacao.
        m.g->LICITACAO_SEL = TDmGerar::MontaListaLicitacao(numeros);
        QStringList r;
        // The condition is appended between the caller's WHERE text and ORDER BY with no separator
        // added here, so the returned text must carry its own leading connector and trailing
        // space.
        for (const auto &row : db::selectAll(DM->Conexao, "SELECT A.NUMLIC FROM CADLIC A WHERE " +
                                                              (condicao.isEmpty() ? QString("1 = 1") : condicao) +
                                                              m.g->CondicaoLicitacao() + "ORDER BY A.PROCLIC")
                                   .rows)
            r << row[0].toString();
        QCOMPARE(r.join(','), numlics);
    }

    void tenderListText()
    {
        // An empty list yields 0, so the list text is never empty.
        QCOMPARE(TDmGerar::MontaListaLicitacao({}), QStringLiteral("0"));
        QCOMPARE(TDmGerar::MontaListaLicitacao({"17", "23"}), QStringLiteral(" '17' , '23' "));
        // Whatever a number holds enters the statement quoted.
        QCOMPARE(TDmGerar::MontaListaLicitacao({"D'1"}), QStringLiteral(" 'D''1' "));
    }

    // The connection is lost just as the run's flags are written: the old
    // archive stays, the new one is discarded, and every row stays to be
    // sent again.
    void flagFailureKeepsTheOldArchiveAndSendsNothing()
    {
        MundoExportacao m(kFontes);
        m.seleciona("TesteFonte");
        const QString zip = m.saida + "ORVANDEL_001_03.zip";
        // An archive with the run's name exists beforehand, and the queued Yes answers the prompt
        // to replace it.
        writeAnsiFile(zip, "velho");
        m.dialogs.answers.enqueue(ui::mrYes);  // replace it
        m.g->GeraLayout(fontes());
        // The next database call fails, and that call is conclui's flag update.
        DM->Conexao.FailNext = db::DbError(335544726, -902, "Error reading data from the connection.");
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::FalhaMarcacao);
        QVERIFY(fim.naoMarcados);
        // No transaction is left open after the failed flagging.
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(m.conteudo("ORVANDEL_001_03.zip"), QByteArray("velho"));
        // Only the old archive and the text file remain, so the new archive was removed.
        QCOMPARE(QDir(m.saida).entryList(QDir::Files), (QStringList{"ORVANDEL_001_03.zip", "TesteFonte.txt"}));
        // Only the row flagged before the test is still S.
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("3"));
        // The last dialog shown carries the user message and then the database text for support.
        const QString texto = m.dialogs.shown.last().text;
        QVERIFY2(texto.startsWith("Não foi possível marcar os registros desta remessa como enviados.") &&
                     texto.contains(kRegistrosNaoMarcados + "\r\rMensagem do banco de dados, para o suporte:\r"
                                                            "Error reading data from the connection."),
                 qPrintable(texto));
    }

    void openingOnlyLayoutOutsideOpeningAddsNoRow()
    {
        MundoExportacao m;
        m.seleciona("TesteFonte");
        LayoutDescrito l = fontes();
        // A layout limited to the opening run is skipped outright, without even a list row, unless
        // _CkAbertura is set.
        l.somenteAbertura = true;
        m.g->GeraLayout(l);
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 0);
        m.g->_CkAbertura = true;
        m.g->GeraLayout(l);
        QVERIFY(m.linhaArquivo("TesteFonte.txt"));
        // With the flag set the layout runs; this fixture has no rows, so the status is 2.
        QCOMPARE(m.campo("STATUS").toInt(), 2);
    }

    void unselectedLeavesOldFile()
    {
        MundoExportacao m(kFontes);
        // A file left by an earlier run, to show that an unselected layout leaves it alone.
        writeAnsiFile(m.saida + "TesteFonte.txt", "antigo\r\n");
        m.seleciona("TesteFonte", false);
        int consultas = 0;
        m.g->GeraLayout(fontes(&consultas));
        QCOMPARE(consultas, 0);
        QCOMPARE(m.conteudo("TesteFonte.txt"), QByteArray("antigo\r\n"));
        QCOMPARE(m.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("3"));
        // No progress command was sent, so no progress window was opened.
        QVERIFY(m.comandos.isEmpty());
    }
};
// Registers the test class with the suite's runner; the moc include supplies its Qt meta-object
// code.
ORV_TEST(TestLayout)
#include "tst_layout.moc"

/*
 * Tests for the data module TDM and the TCE module TDM_TCE, each run inside a temporary program
 * folder that holds a DRAV.INI and seeded databases. The cases check that connections stay closed
 * until a dataset first opens, and that they then take their database path, client library and
 * working folder from the configuration. They also check that a missing engine or plan database
 * shows exactly one error dialog and marks the application terminated. ScriptedDialogs collects
 * the dialogs shown so their caption, icon and text can be compared, and scope guards put back
 * HOME, the engine probe and the terminated flag.
 */
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/TrataErros.h"
#include "core/uAppException.h"
#include "fixtures/ProgramFolder.h"
#include "platform/io/TextFile.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QScopeGuard>
#include <QTest>

class TestBaseDados : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the DLL line written into DRAV.INI with the VendorLib expected. A value of
    // only blanks, or no line at all, falls back to fbclient.dll, while a nonblank value is kept
    // exactly as written, its spaces included.
    void connectionsFollowTheConfiguration_data()
    {
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("vendor");
        QTest::newRow("blanks only") << "DLL=  \r\n" << "fbclient.dll";
        QTest::newRow("kept with its blanks") << "DLL= x.dll \r\n" << " x.dll ";
        QTest::newRow("missing") << "" << "fbclient.dll";
    }
    void connectionsFollowTheConfiguration()
    {
        QFETCH(QString, dll);
        QFETCH(QString, vendor);
        // Year 2021 with one CADCLI row; the third argument is the DLL line for the configuration.
        orvtest::ProgramFolder pasta("2021", "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2021');", dll);
        // The earlier year's database goes under CLI/ARQ2020 (2021 minus one), so the TCE module's
        // previous-year connection finds a real file.
        QDir().mkpath(pasta.root + "CLI/ARQ2020");
        QFile::copy(orvtest::freshDrav(), pasta.root + "CLI/ARQ2020/DRAV2020.FDB");
        ui::ScriptedDialogs dialogs;
        TDM dm;
        TDM_TCE tce;
        QVERIFY(!dm.Conexao.Connected());  // nothing connects before the first open
        // Opening the client dataset is what connects; only after it can the database name, vendor
        // library and working folder be compared.
        dm.CdsCliente.Open();
        QCOMPARE(dm.Conexao.DatabaseName, pasta.dados + "DRAV2021.FDB");
        QCOMPARE(dm.VendorLib, vendor);
        // The working folder ends in a backslash even on this forward-slash root, and the next
        // check shows that opening created it.
        QCOMPARE(dm.VarLocalServidor, pasta.root + "Orvandel2014\\");
        QVERIFY(QDir(pasta.root + "Orvandel2014").exists());
        tce.CdsAux_Ant.setCommandText("SELECT COUNT(*) AS N FROM CADCLI");
        tce.CdsAux_Ant.Open();
        QCOMPARE(tce.ConexaoAnt.DatabaseName, pasta.root + "CLI/ARQ2020/DRAV2020.FDB");
        // An empty list shows that neither connection reported an error.
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Without Diretorio_Servidor the working folder lies in the accounting
    // product's default folder, made (one level) only when that exists.
    void workingFolderDefault_data()
    {
        QTest::addColumn<bool>("dravExiste");
        QTest::newRow("default folder there") << true;
        QTest::newRow("default folder missing") << false;
    }
    void workingFolderDefault()
    {
        QFETCH(bool, dravExiste);
        // The configuration written below has no Diretorio_Servidor, so the working folder must
        // come from the default folder under HOME.
        orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');");
        writeAnsiFile(pasta.dir.path() + "/DRAV.INI",
                      "[DRAV]\r\nAno=2026\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + pasta.root + "CLI/\r\n");
        QTemporaryDir home;
        const QByteArray homeAntes = qgetenv("HOME");
        // HOME points at an empty temporary folder so the default DRAV_8 folder is looked up
        // there; the guard restores it even when a check fails.
        qputenv("HOME", home.path().toLocal8Bit());
        const auto restaura = qScopeGuard([&] { qputenv("HOME", homeAntes); });
        // Only the first row creates DRAV_8, so the last check expects Orvandel2014 to exist
        // exactly when its parent did, since it is made one level only.
        if (dravExiste)
            QDir().mkpath(home.path() + "/DRAV_8");
        TDM dm;
        dm.CdsCliente.Open();
        QCOMPARE(dm.VarLocalServidor, home.path() + "/DRAV_8/Orvandel2014\\");
        // The files folder is expected to be the same as the working folder.
        QCOMPARE(dm.VarLocalArquivos, dm.VarLocalServidor);
        QCOMPARE(QDir(home.path() + "/DRAV_8/Orvandel2014").exists(), dravExiste);
    }

    // A local database needs the embedded engine: without it the user is
    // told that the database driver is missing, and the program ends.
    void missingEngineEndsTheProgram()
    {
        orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2026');");
        ui::ScriptedDialogs dialogs;
        // The flag is cleared first so the final check sees only the termination caused here.
        resetApplicationTerminated();
        // The engine probe is a replaceable function: it is saved, made to report no engine, and
        // restored by the guard together with the flag.
        const auto antes = motorEmbutidoDisponivel;
        motorEmbutidoDisponivel = [] { return false; };
        const auto restaura = qScopeGuard([&] {
            motorEmbutidoDisponivel = antes;
            resetApplicationTerminated();
        });
        TDM dm;
        // The open may throw after the dialog; the exception is ignored because the test judges
        // the dialog and the terminated flag, not the exception type.
        try {
            dm.CdsCliente.Open();
        } catch (const std::exception &) {
        }
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(dialogs.shown[0].icon, ui::Icon::Error);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                                "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                                "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                                "finalizado."));
        QVERIFY(Application_Terminated());
    }

    void planDatabaseMissingEndsTheProgram()
    {
        // An empty seed and no PELMOR folder, so TCE_PCASP.FDB is absent.
        orvtest::ProgramFolder pasta("2026", "");
        ui::ScriptedDialogs dialogs;
        TDM dm;
        QVERIFY_THROWS_EXCEPTION(db::DbError, dm.ConexaoPCASP.Open());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."));
        QVERIFY(Application_Terminated());
        // There is no guard here, so the flag is cleared by hand to leave later tests with it
        // unset.
        resetApplicationTerminated();
    }

    void planDatabaseFound()
    {
        orvtest::ProgramFolder pasta("2026", "");
        QDir().mkpath(pasta.root + "PELMOR");
        QFile::copy(orvtest::freshPcasp("INSERT INTO EVENTO (EVENTO, UF, ANO) VALUES ('1', 'PR', 2026);"),
                    pasta.root + "PELMOR/TCE_PCASP.FDB");
        TDM dm;
        // The plan connection is never opened explicitly; a count of 1 shows that selectValue
        // reaches the copied database.
        QCOMPARE(dm.ConexaoPCASP.selectValue("SELECT COUNT(*) FROM EVENTO").toInt(), 1);
    }

    void scratchDatasetForgetsItsIndex()
    {
        // Rows are inserted as 2 then 1, so reading 1 first below shows the index, not insertion
        // order, decides the first record.
        orvtest::ProgramFolder pasta("2026", "INSERT INTO VERSAO VALUES (2); INSERT INTO VERSAO VALUES (1);");
        TDM dm;
        dm.CdsAux2.setCommandText("SELECT NROSCRIPT FROM VERSAO");
        dm.CdsAux2.setIndexFieldNames("NROSCRIPT");
        dm.CdsAux2.Open();
        QCOMPARE(dm.CdsAux2.FieldByName("NROSCRIPT")->AsInteger(), 1);
        dm.CdsAux2.Close();
        // After Close the index field names are expected to be empty again.
        QCOMPARE(dm.CdsAux2.IndexFieldNames(), QString());
    }

    void transactionCommandsBeginCommitAndRollBack()
    {
        orvtest::ProgramFolder pasta("2026", "");
        TDM dm;
        TDM_TCE tce;
        // Each step below checks one rule: COMMIT with nothing active is ignored, a second BEGIN
        // keeps the open transaction, ROLLBACK removes row 7 (count 0), and the unknown command
        // OUTRA leaves the transaction open so the following COMMIT keeps row 8 (count 1).
        tce._Transacao("COMMIT");  // nothing active: nothing happens
        tce._Transacao("BEGIN");
        QVERIFY(dm.Conexao.InTransaction());
        dm.Conexao.ExecSQL("INSERT INTO VERSAO VALUES (7)");
        tce._Transacao("BEGIN");  // keeps the first
        tce._Transacao("ROLLBACK");
        QVERIFY(!dm.Conexao.InTransaction());
        QCOMPARE(dm.Conexao.selectValue("SELECT COUNT(*) FROM VERSAO").toInt(), 0);
        tce._Transacao("BEGIN");
        dm.Conexao.ExecSQL("INSERT INTO VERSAO VALUES (8)");
        tce._Transacao("OUTRA");
        tce._Transacao("COMMIT");
        QCOMPARE(dm.Conexao.selectValue("SELECT COUNT(*) FROM VERSAO").toInt(), 1);
    }
};
ORV_TEST(TestBaseDados)
#include "tst_basedados.moc"

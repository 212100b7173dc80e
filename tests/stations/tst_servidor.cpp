#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "core/FalhaConexao.h"
#include "core/ObjetosProprios.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/UGeraArquivos.h"
#include "fixtures/Congelamento.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ServidorFirebird.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/db/SharedEngine.h"
#include "platform/db/ScriptRunner.h"
#include "platform/io/TextFile.h"
#include "platform/io/Zip.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/UDmSeqGerencia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {
const QString kSucesso = QStringLiteral("Atenção: Arquivos gerados com sucesso.");

// A station: a program folder of its own whose DRAV.INI points at the
// server, and its own working folder (error logs, the program's folder).
struct Estacao {
    QTemporaryDir dir;
    QString pasta() const { return dir.path() + QLatin1Char('/'); }
    QString saida() const { return pasta() + QStringLiteral("saida/"); }
    Estacao(const QString &servidor, const QString &caminhoBase)
    {
        QDir().mkpath(saida());
        QDir().mkpath(pasta() + QStringLiteral("DRAV_8/ARQ2026"));
        // The court's code tables every installation has.
        QDir().mkpath(pasta() + QStringLiteral("DRAV_8/PELMOR"));
        QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/db/demo/PR_TipoAgrupamentoBem.XML"),
                    pasta() + QStringLiteral("DRAV_8/PELMOR/PR_TipoAgrupamentoBem.XML"));
        // The per-diem laws the municipality keeps in the year's folder.
        orvtest::instalaLeiDiarias(pasta() + QStringLiteral("DRAV_8/ARQ2026/"));
        writeAnsiFile(pasta() + QStringLiteral("DRAV.INI"),
                      QStringLiteral("[DRAV]\r\nAno=2026\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                     "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3DRAV_8/\r\n")
                          .arg(servidor, caminhoBase, pasta()));
    }
};

// One station's monthly run, as its user makes it: the program starts, the
// monthly dialog opens, the entity and the month are chosen, the output
// folder typed, OK. Arguments: the station's program folder, the entity's
// code, the output folder, and optionally the month (1 by default), how
// long to wait for another station's run of the entity and how long a write
// waits for rows another station holds (in ms). Prints what the user was
// told unless it was success alone (0).
int exportacao(const QStringList &args)
{
    if (args.size() < 3)
        return 3;
    const int mes = args.value(3, QStringLiteral("1")).toInt();
    setProgramFolder(args[0]);
    layouts::registraModulos();
    ui::ScriptedDialogs dialogs;
    QStringList contado;
    {
        TDM dm;
        TDMImg img;
        TDM_TCE tce;
        TFrmPrincipalOrvandel principal;
        FrmPrincipalOrvandel = &principal;
        if (principal.FormShow()) {
            TFrmGeraArquivos frm;
            frm.FormShow();
            const int entidade = frm.cbent->findText(args[1], Qt::MatchStartsWith);
            if (entidade < 0) {
                std::fprintf(stderr, "no entity %s in the list\n", qPrintable(args[1]));
                FrmPrincipalOrvandel = nullptr;
                return 4;
            }
            frm.cbent->setCurrentIndex(entidade);
            emit frm.cbent->activated(entidade);
            frm.CbMes->setCurrentIndex(mes - 1);
            if (args.size() > 4)
                frm._DMGerar->EsperaEntidadeMs = args[4].toInt();
            if (args.size() > 5)
                frm._DMGerar->EsperaEnviadosMs = args[5].toInt();
            frm.CkPastas->setChecked(false);
            frm.EdPasta->setText(args[2]);
            // The longest time the window went without handling its events
            // during the run, on the error output.
            const MedidorCongelamento medidor;
            frm.BtnOk->click();
            std::fprintf(stderr, "congelamento=%lld voltas=%d\n", medidor.maior(), medidor.voltas());
        }
        FrmPrincipalOrvandel = nullptr;
    }
    setProgramFolder(QString());
    for (const ui::Box &b : dialogs.shown)
        contado << b.caption + QStringLiteral(": ") + b.text;
    if (contado == QStringList{kSucesso})
        return 0;
    std::printf("%s\n", qPrintable(contado.join(QLatin1Char('\n'))));
    return 1;
}
ORV_ROLE(exportacao, exportacao)

// What a station's role told the user, its window's longest freeze and the
// turns of its event loop during the run (-1 when it did not say), and its
// error output whole, for the log of a failed check.
struct Contado {
    QString texto;
    qint64 congelamento = -1;
    qint64 voltas = -1;
    QString erros;
    QString relato() const { return texto + QStringLiteral("\n--- error output:\n") + erros; }
};
qint64 valorDito(const QString &erros, const QString &nome)
{
    const qsizetype i = erros.lastIndexOf(nome + QLatin1Char('='));
    return i < 0 ? -1 : erros.mid(i + nome.size() + 1).section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLongLong();
}
Contado terminado(QProcess &p)
{
    Contado c;
    // A role already ended has nothing more to wait for.
    if ((p.state() != QProcess::NotRunning && !p.waitForFinished(300000)) || p.exitStatus() != QProcess::NormalExit) {
        c.erros = QString::fromLocal8Bit(p.readAllStandardError());
        c.texto = QStringLiteral("<did not end: ") + c.erros + '>';
        return c;
    }
    c.texto = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    c.erros = QString::fromLocal8Bit(p.readAllStandardError());
    c.congelamento = valorDito(c.erros, QStringLiteral("congelamento"));
    c.voltas = valorDito(c.erros, QStringLiteral("voltas"));
    return c;
}

QStringList linhas(db::Connection &c, const QString &sql)
{
    QStringList r;
    for (const auto &row : db::selectAll(c, sql).rows)
        r << row[0].toString();
    return r;
}

// Each station started at once in its role; what each one printed, empty
// for a run that told success alone.
QStringList exportamJuntas(const std::vector<QStringList> &estacoes)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const QStringList &args : estacoes) {
        processos.push_back(std::make_unique<QProcess>());
        orvtest::startRole(*processos.back(), QStringLiteral("exportacao"), args);
    }
    QStringList ditos;
    for (auto &p : processos) {
        if (!p->waitForFinished(300000) || p->exitStatus() != QProcess::NormalExit)
            ditos << QStringLiteral("<did not end: ") + QString::fromLocal8Bit(p->readAllStandardError()) + '>';
        else
            ditos << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    }
    return ditos;
}

// Lines of a file inside an archive; none when the archive lacks it.
QStringList linhasNoPacote(const QString &zip, const QString &arquivo)
{
    const QString texto = decodeAnsi(zipEntry(zip, arquivo));
    return texto.isEmpty() ? QStringList{} : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Every law marked sent once logs its code here; marked twice, twice.
const QString kMarcacoes = QStringLiteral(
    "CREATE TABLE MARCACOES (CODIGO INTEGER);\n"
    "SET TERM ^ ;\n"
    "CREATE TRIGGER PR_LEIATO_MARCACAO FOR PR_LEIATO AFTER UPDATE AS\n"
    "BEGIN\n"
    "  IF (NEW.ENVIADO_TCE = 'S') THEN INSERT INTO MARCACOES (CODIGO) VALUES (NEW.CODIGO);\n"
    "END^\n"
    "SET TERM ; ^\n");
// A settlement of the town hall's January, not yet numbered, with its
// commitment and budget line; the ledger's January row of the settlements.
const QString kLiquidacaoDeJaneiro = QStringLiteral(
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (9001, 1, 'N', NULL, 'N');"
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (9001, 9001, '2026-01-02', 10, 'OR', 9001);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9001, 1, '2026-01-10', 5);"
    "UPDATE OR INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
    "VALUES (4125, 2026, '01', 'LIQUIDACAO', 3) MATCHING (IDPESSOA, ANO, MES, TABELA);");
const QString kCpfErrado = QStringLiteral(
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (2, '111.444.777-00', 'CPF ERRADO', 'RUA C', 4106902, 'PR', '80000-000');");
}  // namespace

// The program against a Firebird server of the test's own, as a
// municipality with several stations runs it: DRAV.INI names the server
// ("host/port") and the database folder as the server sees it.
class TestServidor : public QObject {
    Q_OBJECT
    std::unique_ptr<orvtest::ServidorFirebird> srv;

    QString modelo;  // the demo municipality's file, as the server made it

    // The demo municipality with `extra` rows, in a folder of its own on the
    // server: a copy of the one made through the server, `extra` applied
    // through it. The working year's database through the server in
    // `banco`; returns the folder DRAV.INI names (Caminho_Base_Dados).
    QString municipio(const QString &nome, const QString &extra, QString *banco)
    {
        const QString base = srv->dados() + nome + QLatin1Char('/');
        QDir().mkpath(base + QStringLiteral("ARQ2026"));
        if (!QFile::copy(modelo, base + QStringLiteral("ARQ2026/DRAV2026.FDB")))
            qFatal("cannot copy the demo municipality into %s", qPrintable(base));
        *banco = srv->banco(nome + QStringLiteral("/ARQ2026/DRAV2026.FDB"));
        if (!extra.isEmpty()) {
            db::Connection c(*banco);
            db::runScript(c, extra);
        }
        return base;
    }

private slots:
    void initTestCase()
    {
        srv = std::make_unique<orvtest::ServidorFirebird>();
        if (!srv->iniciar())
            QSKIP(qPrintable(QStringLiteral("No Firebird server can run on this machine: ") + srv->motivo()));
        // The demo municipality, created through the server; once every
        // attachment is gone the server has let the file go.
        QVERIFY(QDir().mkpath(srv->dados() + QStringLiteral("modelo")));
        modelo = srv->dados() + QStringLiteral("modelo/DRAV2026.FDB");
        const QString banco = srv->banco(QStringLiteral("modelo/DRAV2026.FDB"));
        db::Connection::CreateDatabase(banco);
        db::Connection c(banco);
        for (const QString &script : db::scriptsIn(orvtest::dbSourceDir() + QStringLiteral("/drav")) +
                                         QStringList{orvtest::dbSourceDir() + QStringLiteral("/demo/drav.sql"),
                                                     orvtest::dbSourceDir() + QStringLiteral("/demo/drav_cadastros.sql")})
            db::runScriptFile(c, script);
        QVERIFY(criaObjetosFaltantes(c).empty());
    }
    void cleanupTestCase() { srv.reset(); }

    // A database on a server keeps the server's own cache, whatever the
    // stations' engine folder says.
    void aServerKeepsItsOwnCache()
    {
        db::Connection c(srv->banco(QStringLiteral("modelo/DRAV2026.FDB")));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), 1024);
        QVERIFY(db::kEmbeddedCachePages != 1024);
    }

    // One station exports the town hall's registers through the server;
    // then two stations export the chamber and the fund at the same time.
    // Each gets its archive; the laws, sent once, end up marked sent.
    void registersExportThroughTheServer()
    {
        QString banco;
        const QString base = municipio(QStringLiteral("cadastros"), {}, &banco);
        Estacao prefeitura(srv->servidor(), base);
        QCOMPARE(exportacao({prefeitura.pasta(), QStringLiteral("001"), prefeitura.saida()}), 0);
        QVERIFY(zipEntries(prefeitura.saida() + QStringLiteral("ORVANDEL_001_01.zip")).contains(QStringLiteral("LeiAto.txt")));

        Estacao camara(srv->servidor(), base), fundo(srv->servidor(), base);
        QProcess a, b;
        // Both send the registers every entity shares: they take turns.
        const QString espera = QStringLiteral("240000");
        orvtest::startRole(a, QStringLiteral("exportacao"),
                           {camara.pasta(), QStringLiteral("002"), camara.saida(), QStringLiteral("1"), espera});
        orvtest::startRole(b, QStringLiteral("exportacao"),
                           {fundo.pasta(), QStringLiteral("003"), fundo.saida(), QStringLiteral("1"), espera});
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForFinished(180000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     (p->readAllStandardOutput() + p->readAllStandardError()).constData());
        }
        QVERIFY(zipEntries(camara.saida() + QStringLiteral("ORVANDEL_002_01.zip")).contains(QStringLiteral("OrgaoOficial.txt")));
        QVERIFY(zipEntries(fundo.saida() + QStringLiteral("ORVANDEL_003_01.zip")).contains(QStringLiteral("OrgaoOficial.txt")));

        db::Connection c(banco);
        QCOMPARE(linhas(c, QStringLiteral("SELECT DISTINCT ENVIADO_TCE FROM PR_LEIATO")), QStringList{"S"});
    }

    // Two stations export at once: the same month of the town hall (one
    // waits for the other's run), or two entities that both send the
    // registers every entity shares (the runs take turns). Each law is
    // marked sent once, in one archive.
    void lawsOfTwoStationsAtOnceReachOneArchive_data()
    {
        QTest::addColumn<QString>("entidadeA");
        QTest::addColumn<QString>("entidadeB");
        QTest::newRow("same entity and month") << "001" << "001";
        QTest::newRow("two entities") << "002" << "003";
    }
    void lawsOfTwoStationsAtOnceReachOneArchive()
    {
        QFETCH(QString, entidadeA);
        QFETCH(QString, entidadeB);
        QString banco;
        const QString base = municipio(QStringLiteral("leis") + entidadeA + entidadeB, kMarcacoes, &banco);
        db::Connection c(banco);
        const QStringList aEnviar = linhas(c, QStringLiteral("SELECT CODIGO || '=1' FROM PR_LEIATO WHERE "
                                                             "COALESCE(ENVIADO_TCE, 'N') <> 'S' ORDER BY 1"));
        QVERIFY(!aEnviar.isEmpty());
        Estacao a(srv->servidor(), base), b(srv->servidor(), base);
        const QString espera = QStringLiteral("240000");
        QCOMPARE(exportamJuntas({{a.pasta(), entidadeA, a.saida(), "1", espera},
                                 {b.pasta(), entidadeB, b.saida(), "1", espera}}),
                 (QStringList{QString(), QString()}));

        QCOMPARE(linhas(c, QStringLiteral("SELECT CODIGO || '=' || COUNT(*) FROM MARCACOES GROUP BY CODIGO ORDER BY 1")),
                 aEnviar);
        const auto leis = [](const Estacao &e, const QString &entidade) {
            return linhasNoPacote(e.saida() + QStringLiteral("ORVANDEL_") + entidade + QStringLiteral("_01.zip"),
                                  QStringLiteral("LeiAto.txt"));
        };
        const QStringList emA = leis(a, entidadeA), emB = leis(b, entidadeB);
        QCOMPARE(emA.size() + emB.size(), aEnviar.size());
        QVERIFY2(emA.isEmpty() || emB.isEmpty(), qPrintable((emA + emB).join('\n')));
    }

    // Two stations export the town hall's February and March at once, each
    // with a finding: the period lock ends where the March run alone leaves
    // it, and no law is marked sent.
    void periodLockOfTwoStationsAtOnce()
    {
        QString banco;
        const QString base = municipio(QStringLiteral("trava"), kCpfErrado, &banco);
        db::Connection c(banco);
        const QString enviadas = QStringLiteral("SELECT CODIGO FROM PR_LEIATO WHERE ENVIADO_TCE = 'S' ORDER BY 1");
        const QStringList antes = linhas(c, enviadas);
        Estacao fevereiro(srv->servidor(), base), marco(srv->servidor(), base);
        const QString espera = QStringLiteral("240000");
        const QStringList ditos = exportamJuntas({{fevereiro.pasta(), "001", fevereiro.saida(), "2", espera},
                                                  {marco.pasta(), "001", marco.saida(), "3", espera}});
        for (const QString &dito : ditos)
            QVERIFY2(dito.startsWith(QStringLiteral("Atenção: Arquivo(s) gerado(s) com erro(s)!")), qPrintable(dito));

        QCOMPARE(c.selectValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
                 QDate(2026, 3, 31));
        QCOMPARE(linhas(c, enviadas), antes);
        QVERIFY(!QFile::exists(fevereiro.saida() + QStringLiteral("ORVANDEL_001_02.zip")));
        QVERIFY(!QFile::exists(marco.saida() + QStringLiteral("ORVANDEL_001_03.zip")));
    }

    // Another station holds a row that a write of the run needs: the run
    // waits a bounded time with its window answering, then tells the user
    // what is held and leaves everything as it was; let go while it waits,
    // the run goes on.
    void aRowAnotherStationHoldsIsWaitedForThenTold_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("retida");    // what the other station writes and keeps
        QTest::addColumn<int>("liberaEm");      // ms into the run; -1: held throughout
        QTest::addColumn<QString>("contado");   // empty: success alone
        const QString credor = QStringLiteral(
            "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE) "
            "VALUES (101, '001', '0734-5', '55123-0', 'PR', 4125506);");
        const QString contas = QStringLiteral("UPDATE DESFOR_BANCO SET BANCO = BANCO WHERE CODIF = 101");
        const QString contasRetidas = QStringLiteral("O cadastro de contas bancárias de credores está sendo alterado "
                                                     "por outra estação");
        const QString travaRetida = QStringLiteral("O cadastro da entidade ou do cliente (trava de segurança do "
                                                   "DIÁRIO RAZÃO) está sendo alterado por outra estação");
        QTest::newRow("creditor accounts, held throughout") << credor << contas << -1 << contasRetidas;
        QTest::newRow("creditor accounts, let go while waiting") << credor << contas << 1500 << QString();
        QTest::newRow("period lock of the entity")
            << kCpfErrado << QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1") << -1 << travaRetida;
        QTest::newRow("client row's lock") << kCpfErrado << QStringLiteral("UPDATE CADCLI SET CLNT1 = CLNT1") << -1
                                           << travaRetida;
    }
    void aRowAnotherStationHoldsIsWaitedForThenTold()
    {
        QFETCH(QString, extra);
        QFETCH(QString, retida);
        QFETCH(int, liberaEm);
        QFETCH(QString, contado);
        QString banco;
        const QString base =
            municipio(QStringLiteral("retida%1").arg(QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())))),
                      extra, &banco);
        db::Connection c(banco);
        const QString estado = QStringLiteral(
            "SELECT (SELECT LIST(CODIGO) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S') || '|' || "
            "COALESCE((SELECT LIST(SEQ_ORDCRO) FROM DESFOR_BANCO), '') || '|' || "
            "COALESCE((SELECT CAST(TRAVADIARIO AS VARCHAR(10)) FROM TABEMPRESA WHERE EMPRESA = 1), '') "
            "FROM RDB$DATABASE");
        const QString antes = c.selectValue(estado).toString();
        db::Connection outra(banco);
        outra.StartTransaction();
        outra.ExecSQL(retida);

        Estacao estacao(srv->servidor(), base);
        QProcess p;
        orvtest::startRole(p, QStringLiteral("exportacao"),
                           {estacao.pasta(), "001", estacao.saida(), "1", "10000", "4000"});
        if (liberaEm >= 0) {
            p.waitForFinished(liberaEm);
            outra.Rollback();
        }
        const Contado dito = terminado(p);
        if (outra.InTransaction())
            outra.Rollback();
        qInfo("longest window freeze: %lld ms", dito.congelamento);
        const QString pacote = estacao.saida() + QStringLiteral("ORVANDEL_001_01.zip");
        // Held throughout, the run spent its bound waiting: the window must
        // have handled its events meanwhile (how long it went without them
        // is logged above, not held to a figure a loaded machine would miss).
        if (liberaEm < 0)
            QVERIFY2(dito.voltas > 0, qPrintable(dito.relato()));
        if (contado.isEmpty()) {
            QCOMPARE(dito.texto, QString());
            QVERIFY(QFile::exists(pacote));
            return;
        }
        QVERIFY2(dito.texto.contains(contado), qPrintable(dito.texto));
        QVERIFY2(!dito.texto.contains(QLatin1String("conflict"), Qt::CaseInsensitive), qPrintable(dito.texto));
        QVERIFY(!QFile::exists(pacote));
        QCOMPARE(c.selectValue(estado).toString(), antes);
    }

    // Two stations open the ledger manager together on a ledger that lacks
    // the year's months. The first holds the ledger and goes on only once
    // the second, having found the months missing, waits for it; the second
    // then finds them there. Each month of each key is there once, and the
    // sequence update numbers on from that ledger.
    void twoStationsStartingTheLedgerAtOnce()
    {
        // Two January settlements of the town hall.
        const QString liquidacoes =
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (9010, 1, 'N', NULL, 'N');"
                           "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (9001, 9001, "
                           "'2026-01-02', 10, 'OR', 9010);"
                           "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9001, 1, '2026-01-05', 1);"
                           "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9001, 2, '2026-01-06', 1);");
        QString banco;
        const QString base = municipio(QStringLiteral("ledger"), liquidacoes, &banco);
        db::Connection c(banco);
        const QString idpessoa = c.selectValue(QStringLiteral("SELECT FIRST 1 T.CODAUDESP FROM TABEMPRESA T INNER JOIN "
                                                              "CADCLI C ON C.CGC = T.CGC ORDER BY T.EMPRESA"))
                                     .toString()
                                     .trimmed();
        QVERIFY(!idpessoa.isEmpty());
        // The entity's ledger of the year, "KEY=00,01,..." by key.
        const auto porChave = [&c, &idpessoa] {
            QStringList r;
            for (const auto &l : db::selectAll(c,
                                               QStringLiteral("SELECT TABELA, MES FROM PR_SEQGERENCIA WHERE "
                                                              "IDPESSOA = ? AND ANO = '2026' ORDER BY TABELA, MES"),
                                               {idpessoa})
                                     .rows) {
                const QString chave = l[0].toString() + QLatin1Char('=');
                if (!r.isEmpty() && r.last().startsWith(chave))
                    r.last() += QLatin1Char(',') + l[1].toString();
                else
                    r << chave + l[1].toString();
            }
            return r;
        };
        const QStringList antes = porChave();
        QVERIFY2(!antes.join(' ').contains(QLatin1String("LIQUIDACAO=")), qPrintable(antes.join(' ')));

        QTemporaryDir barreira;
        const QString reservou = barreira.path() + QStringLiteral("/primeiro-reservou");
        Estacao primeira(srv->servidor(), base), segunda(srv->servidor(), base);
        QProcess a, b;
        orvtest::startRole(a, QStringLiteral("gerenciador"), {primeira.pasta(), barreira.path(), "primeiro"});
        // The second starts only once the first holds the ledger.
        while (!QFile::exists(reservou)) {
            if (a.state() == QProcess::NotRunning)
                QFAIL(qPrintable(QStringLiteral("the first station ended without holding the ledger: ") +
                                 terminado(a).texto));
            a.waitForFinished(20);
        }
        orvtest::startRole(b, QStringLiteral("gerenciador"), {segunda.pasta(), barreira.path(), "segundo"});
        QCOMPARE(terminado(b).texto, QString());
        QCOMPARE(terminado(a).texto, QString());
        QVERIFY(QFile::exists(barreira.path() + QStringLiteral("/segundo-espera")));

        QStringList esperado;
        QString meses;
        for (int i = 0; i <= 12; ++i)
            meses += (i ? QStringLiteral(",") : QString()) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const ChaveLedger &k : chavesLedger())
            esperado << k.tabela + QLatin1Char('=') + meses;
        for (const QString &l : antes)  // keys the manager does not know keep their rows
            if (!esperado.contains(l.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + meses))
                esperado << l;
        esperado.sort();
        QCOMPARE(porChave(), esperado);

        // The update of January numbers on from the opening month's last
        // code and writes January's row, the only one.
        c.ExecSQL(QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = 40 WHERE IDPESSOA = ? AND ANO = '2026' "
                                 "AND TABELA = 'LIQUIDACAO' AND MES = '00'"),
                  {idpessoa});
        QProcess atualiza;
        orvtest::startRole(
            atualiza, QStringLiteral("atualizacao"),
            {primeira.pasta(), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("CkLiquidacao"),
             QStringLiteral("10000"), QStringLiteral("10000")});
        QCOMPARE(terminado(atualiza).texto, QStringLiteral("Aviso: Atualização de Códigos Realizada com Sucesso"));
        QCOMPARE(linhas(c, QStringLiteral("SELECT NUMSUB || '=' || LIQSEQ_ORDCRONOL FROM VIEWLIQ WHERE PKEMP = 9001 "
                                          "ORDER BY NUMSUB")),
                 (QStringList{"1=41", "2=42"}));
        QCOMPARE(linhas(c, QStringLiteral("SELECT MES || '=' || ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = %1 AND "
                                          "ANO = '2026' AND TABELA = 'LIQUIDACAO' AND MES <= '01' ORDER BY MES")
                               .arg(db::QuotedStr(idpessoa))),
                 (QStringList{"00=40", "01=42"}));
    }

    // The sequence update of an entity another station is exporting waits
    // a bounded time, the window answering, then tells the user and numbers
    // nothing: an archive never mixes files written before and after it.
    // Once the export is over the update runs. The export holds the entity
    // before the update starts: the held row decides the order.
    void theSequenceUpdateWaitsForTheEntitysExport()
    {
        QString banco;
        const QString base = municipio(QStringLiteral("atualizacao"), kLiquidacaoDeJaneiro, &banco);
        db::Connection c(banco);
        const QString liquidacoes = QStringLiteral("SELECT LIST(COALESCE(LIQSEQ_ORDCRONOL, 0)) FROM VIEWLIQ");
        const QString antes = c.selectValue(liquidacoes).toString();
        db::Connection principal(banco);
        ReservaGeracao exportacao;
        QVERIFY(exportacao.reserva(principal, 1, 0));

        Estacao estacao(srv->servidor(), base);
        QProcess p;
        orvtest::startRole(p, QStringLiteral("atualizacao"),
                           {estacao.pasta(), "001", "1", "CkLiquidacao", "3000", "10000"});
        const Contado dito = terminado(p);
        qInfo("the update waited %lld ms for the export; longest window freeze: %lld ms",
              valorDito(dito.erros, QStringLiteral("duracao")), dito.congelamento);
        QVERIFY2(dito.texto.contains(QStringLiteral("Outra estação está gerando os arquivos ou atualizando as "
                                                    "sequências desta entidade neste momento.")),
                 qPrintable(dito.relato()));
        QVERIFY2(dito.voltas > 0, qPrintable(dito.relato()));
        QCOMPARE(c.selectValue(liquidacoes).toString(), antes);

        exportacao.libera();
        QProcess depois;
        orvtest::startRole(depois, QStringLiteral("atualizacao"),
                           {estacao.pasta(), "001", "1", "CkLiquidacao", "3000", "10000"});
        const Contado depoisDito = terminado(depois);
        QVERIFY2(depoisDito.texto.endsWith(QStringLiteral("Atualização de Códigos Realizada com Sucesso")),
                 qPrintable(depoisDito.relato()));
        QCOMPARE(c.selectValue(liquidacoes).toString(), QStringLiteral("1"));
    }

    // Another station holds a row the sequence update writes: the month's
    // ledger row, one of the month's settlements (a stamped table), one of
    // the month's bank movements (a staging table). The update never waits
    // on the lock: it tries again with its window answering, then, after
    // its bound, tells the user in Portuguese what is held and leaves the
    // month as it was. When the other station commits its change while the
    // update tries again (the update says so through a barrier file), the
    // next attempt numbers the month: no English update conflict.
    void aRowTheUpdateWritesIsTriedAgainThenTold_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("retida");  // what the other station writes
        QTest::addColumn<bool>("confirma");   // it commits while the update tries again
        QTest::addColumn<QString>("contado");
        const QString razao = QStringLiteral(
            "UPDATE PR_SEQGERENCIA SET ULTSEQ = 3 WHERE IDPESSOA = 4125 AND MES = '01' AND TABELA = 'LIQUIDACAO'");
        const QString liquidacao = QStringLiteral("UPDATE VIEWLIQ SET VADEM = 6 WHERE PKEMP = 9001");
        const QString banco = QStringLiteral("UPDATE PR_MOVIMENTODIARIOBANCO SET CODIGO = 2 WHERE IDPESSOA = 4125");
        for (const bool confirma : {false, true}) {
            const char *quando = confirma ? ", committed meanwhile" : ", held throughout";
            QTest::addRow("ledger row%s", quando)
                << "CkLiquidacao" << razao << confirma
                << "O controle de sequências desta entidade (PR_SEQGERENCIA) está sendo alterado por outra estação";
            QTest::addRow("settlement%s", quando)
                << "CkLiquidacao" << liquidacao << confirma
                << "O cadastro de liquidações do mês (VIEWLIQ) está sendo alterado por outra estação";
            QTest::addRow("bank movement%s", quando)
                << "CkDiario_Banco" << banco << confirma
                << "O movimento \"Movimento Diário de Conta Bancária\" do mês (PR_MOVIMENTODIARIOBANCO) está sendo "
                   "alterado por outra estação";
        }
    }
    void aRowTheUpdateWritesIsTriedAgainThenTold()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, retida);
        QFETCH(bool, confirma);
        QFETCH(QString, contado);
        QString banco;
        const QString base = municipio(
            QStringLiteral("seq%1").arg(QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())))),
            kLiquidacaoDeJaneiro +
                QStringLiteral("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO) "
                               "VALUES (4125, '01', 2026, 1);"),
            &banco);
        db::Connection c(banco);
        const QString estado = QStringLiteral(
            "SELECT (SELECT LIST(COALESCE(LIQSEQ_ORDCRONOL, 0)) FROM VIEWLIQ) || '|' || "
            "(SELECT LIST(ULTSEQ) FROM PR_SEQGERENCIA WHERE IDPESSOA = 4125 AND MES = '01' AND "
            "TABELA = 'LIQUIDACAO') || '|' || "
            "COALESCE((SELECT LIST(MES || '=' || CODIGO) FROM PR_MOVIMENTODIARIOBANCO), '') FROM RDB$DATABASE");
        const QString antes = c.selectValue(estado).toString();
        db::Connection outra(banco);
        outra.StartTransaction();
        outra.ExecSQL(retida);

        Estacao estacao(srv->servidor(), base);
        const QString barreira = estacao.pasta() + QStringLiteral("esperando");
        QProcess p;
        orvtest::startRole(p, QStringLiteral("atualizacao"),
                           {estacao.pasta(), "001", "1", opcao, "10000", confirma ? "240000" : "10000", barreira});
        if (confirma) {
            // The update has met the held row and tries again.
            QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(barreira) || p.state() == QProcess::NotRunning; },
                                     240000),
                     "the update never met the held row");
            outra.Commit();
        }
        const Contado dito = terminado(p);
        if (outra.InTransaction())
            outra.Rollback();
        qInfo("update run: %lld ms, longest window freeze: %lld ms",
              valorDito(dito.erros, QStringLiteral("duracao")), dito.congelamento);
        QVERIFY2(QFile::exists(barreira), qPrintable(dito.relato()));
        // The window's event loop ran while the update tried again.
        QVERIFY2(dito.voltas > 0, qPrintable(dito.relato()));
        QVERIFY2(!dito.texto.contains(QLatin1String("conflict"), Qt::CaseInsensitive), qPrintable(dito.relato()));
        if (confirma) {
            QCOMPARE(dito.texto, QStringLiteral("Aviso: Atualização de Códigos Realizada com Sucesso"));
            return;
        }
        QVERIFY2(dito.texto.startsWith(QStringLiteral("Aviso: ") + contado), qPrintable(dito.relato()));
        QVERIFY2(dito.texto.endsWith(QStringLiteral("Aviso: Ocorreu erro na atualização de sequencias")),
                 qPrintable(dito.relato()));
        QCOMPARE(c.selectValue(estado).toString(), antes);
    }

    // A server that knows the program's user with another password: the
    // login is refused before any database is looked for.
    void wrongPasswordIsTold()
    {
        const QString banco = srv->banco(QStringLiteral("ARQ2026/DRAV2026.FDB"));
        Estacao estacao(srv->servidor(), srv->dados());
        setProgramFolder(estacao.pasta());
        db::ConnectionSettings errada;
        errada.password = QStringLiteral("errada");
        db::Connection c(banco, errada);
        try {
            c.Open();
            QFAIL("the server let a wrong password in");
        } catch (const db::ConnectError &e) {
            const auto m = mensagemFalhaConexao(e, e.database());
            setProgramFolder(QString());
            QVERIFY(m.has_value());
            QCOMPARE(m->caption, QStringLiteral("Erro na Base de Dados"));
            QVERIFY2(m->text.startsWith(QStringLiteral("O servidor de banco de dados 127.0.0.1 (porta ") +
                                        srv->servidor().section('/', 1) +
                                        QStringLiteral(") recusou o usuário KELDRAV8: a senha não confere")),
                     qPrintable(m->text));
            QVERIFY(m->text.contains(QStringLiteral("Your user name and password are not defined")));
        }
    }
};

ORV_TEST(TestServidor)
#include "tst_servidor.moc"

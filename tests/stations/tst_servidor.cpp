#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FalhaConexao.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/UGeraArquivos.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/ServidorFirebird.h"
#include "layouts/Layouts.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/ScriptRunner.h"
#include "platform/io/TextFile.h"
#include "platform/io/Zip.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
// code, the output folder, and optionally the month (1 by default) and how
// long to wait for another station's run of the entity (in ms). Prints
// what the user was told unless it was success alone (0).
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
            frm.CkPastas->setChecked(false);
            frm.EdPasta->setText(args[2]);
            frm.BtnOk->click();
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
    }
    void cleanupTestCase() { srv.reset(); }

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
        orvtest::startRole(a, QStringLiteral("exportacao"), {camara.pasta(), QStringLiteral("002"), camara.saida()});
        orvtest::startRole(b, QStringLiteral("exportacao"), {fundo.pasta(), QStringLiteral("003"), fundo.saida()});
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

    // Two stations export the town hall's same month at once: one waits
    // for the other's run, and each law is marked sent once, in one
    // archive.
    void sameEntityAndMonthOnTwoStations()
    {
        QString banco;
        const QString base = municipio(QStringLiteral("mesmoMes"), kMarcacoes, &banco);
        db::Connection c(banco);
        const QStringList aEnviar = linhas(c, QStringLiteral("SELECT CODIGO || '=1' FROM PR_LEIATO WHERE "
                                                             "COALESCE(ENVIADO_TCE, 'N') <> 'S' ORDER BY 1"));
        QVERIFY(!aEnviar.isEmpty());
        Estacao a(srv->servidor(), base), b(srv->servidor(), base);
        const QString espera = QStringLiteral("240000");
        QCOMPARE(exportamJuntas({{a.pasta(), "001", a.saida(), "1", espera}, {b.pasta(), "001", b.saida(), "1", espera}}),
                 (QStringList{QString(), QString()}));

        QCOMPARE(linhas(c, QStringLiteral("SELECT CODIGO || '=' || COUNT(*) FROM MARCACOES GROUP BY CODIGO ORDER BY 1")),
                 aEnviar);
        const QStringList emA = linhasNoPacote(a.saida() + QStringLiteral("ORVANDEL_001_01.zip"), QStringLiteral("LeiAto.txt"));
        const QStringList emB = linhasNoPacote(b.saida() + QStringLiteral("ORVANDEL_001_01.zip"), QStringLiteral("LeiAto.txt"));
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

#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/FalhaConexao.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraArquivos.h"
#include "export/UGeraArquivos.h"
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
        writeAnsiFile(pasta() + QStringLiteral("DRAV.INI"),
                      QStringLiteral("[DRAV]\r\nAno=2026\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                     "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3DRAV_8/\r\n")
                          .arg(servidor, caminhoBase, pasta()));
    }
};

// One station's monthly run, as its user makes it: the program starts, the
// monthly dialog opens, the entity is chosen, the output folder typed, OK.
// Arguments: the station's program folder, the entity's code, the output
// folder. Prints what the user was told; 0 when that was success alone.
int exportacao(const QStringList &args)
{
    if (args.size() != 3)
        return 3;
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
}  // namespace

// The program against a Firebird server of the test's own, as a
// municipality with several stations runs it: DRAV.INI names the server
// ("host/port") and the database folder as the server sees it.
class TestServidor : public QObject {
    Q_OBJECT
    std::unique_ptr<orvtest::ServidorFirebird> srv;
    QString banco;  // the working year's database through the server

private slots:
    void initTestCase()
    {
        srv = std::make_unique<orvtest::ServidorFirebird>();
        if (!srv->iniciar())
            QSKIP(qPrintable(QStringLiteral("No Firebird server can run on this machine: ") + srv->motivo()));
        // The demo municipality, created through the server.
        QVERIFY(QDir().mkpath(srv->dados() + QStringLiteral("ARQ2026")));
        banco = srv->banco(QStringLiteral("ARQ2026/DRAV2026.FDB"));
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
        Estacao prefeitura(srv->servidor(), srv->dados());
        QCOMPARE(exportacao({prefeitura.pasta(), QStringLiteral("001"), prefeitura.saida()}), 0);
        QVERIFY(zipEntries(prefeitura.saida() + QStringLiteral("ORVANDEL_001_01.zip")).contains(QStringLiteral("LeiAto.txt")));

        Estacao camara(srv->servidor(), srv->dados()), fundo(srv->servidor(), srv->dados());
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

    // A server that knows the program's user with another password.
    void wrongPasswordIsTold()
    {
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

#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/SharedEngine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdio>

using namespace db;

namespace {
// One station: writes its first row, then waits (a bounded time) until the
// other station's first row is there while it still holds the database, and
// writes its second row. Arguments: database, own name, the other's name.
int estacao(const QStringList &args)
{
    if (args.size() != 3)
        return 3;
    try {
        Connection c(args[0]);
        c.ExecSQL(QStringLiteral("INSERT INTO ESTACAO (NOME, PASSO) VALUES (?, 1)"), {args[1]});
        const QDeadlineTimer limite(60000);
        while (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ESTACAO WHERE NOME = ?"), {args[2]}).toInt() == 0) {
            if (limite.hasExpired()) {
                std::fprintf(stderr, "%s never saw %s\n", qPrintable(args[1]), qPrintable(args[2]));
                return 2;
            }
            QThread::msleep(20);
        }
        c.ExecSQL(QStringLiteral("INSERT INTO ESTACAO (NOME, PASSO) VALUES (?, 2)"), {args[1]});
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), e.what());
        return 1;
    }
}
ORV_ROLE(estacao, estacao)

QByteArray ler(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestSharedEngine : public QObject {
    Q_OBJECT
private slots:
    // Two processes hold one database at the same time and both write: each
    // waits for the other's row before it writes its second one.
    void twoProgramsWriteOneDatabaseAtOnce()
    {
        const QString path = orvtest::freshDrav(QStringLiteral("CREATE TABLE ESTACAO (NOME VARCHAR(10), PASSO INTEGER);"));
        QProcess a, b;
        orvtest::startRole(a, QStringLiteral("estacao"), {path, QStringLiteral("A"), QStringLiteral("B")});
        orvtest::startRole(b, QStringLiteral("estacao"), {path, QStringLiteral("B"), QStringLiteral("A")});
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForFinished(90000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        Connection c(path);
        QStringList linhas;
        for (const auto &row : selectAll(c, QStringLiteral("SELECT NOME || PASSO FROM ESTACAO ORDER BY 1")).rows)
            linhas << row[0].toString();
        QCOMPARE(linhas, (QStringList{"A1", "A2", "B1", "B2"}));
    }

    // A database of this machine keeps a month's records in the engine's
    // cache: the setting reaches the engine, which the database's own header
    // would override only where a municipality set one.
    void aLocalDatabaseHasTheProgramsCache()
    {
        Connection c(orvtest::freshDrav(QString()));
        QCOMPARE(c.selectValue(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), kEmbeddedCachePages);
    }

    // The folder the engine reads: the shared mode, and what it looks for
    // below the folder copied from the installation, again when that changed.
    void engineFolderIsMadeFromTheInstallation()
    {
        QTemporaryDir instalado, pasta;
        QDir(instalado.path()).mkpath(QStringLiteral("intl"));
        auto grava = [](const QString &path, const QByteArray &b) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
        };
        grava(instalado.filePath(QStringLiteral("firebird.msg")), "mensagens");
        grava(instalado.filePath(QStringLiteral("plugins.conf")), "plugins");
        grava(instalado.filePath(QStringLiteral("intl/fbintl.conf")), "intl");
        grava(instalado.filePath(QStringLiteral("intl/libfbintl.so")), "conjuntos");
        // The library of this process read its folder long ago: only the
        // variable changes, and it is put back.
        struct Volta {
            QByteArray antes = qgetenv("FIREBIRD");
            ~Volta() { qputenv("FIREBIRD", antes); }
        } volta;
        const QByteArray antes = volta.antes;
        const QString motor = pasta.filePath(QStringLiteral("motor"));

        QCOMPARE(useSharedEngine(motor, instalado.path()), QString());
        QCOMPARE(qgetenv("FIREBIRD"), QDir::toNativeSeparators(motor).toLocal8Bit());
        QVERIFY(ler(motor + QStringLiteral("/firebird.conf")).contains("\nServerMode = SuperClassic\n"));
        QCOMPARE(ler(motor + QStringLiteral("/firebird.msg")), QByteArray("mensagens"));
        QCOMPARE(ler(motor + QStringLiteral("/plugins.conf")), QByteArray("plugins"));
        QCOMPARE(ler(motor + QStringLiteral("/intl/libfbintl.so")), QByteArray("conjuntos"));

        // An upgraded installation and an edited configuration.
        grava(instalado.filePath(QStringLiteral("intl/libfbintl.so")), "conjuntos novos");
        grava(motor + QStringLiteral("/firebird.conf"), "ServerMode = Super\n");
        QCOMPARE(useSharedEngine(motor, instalado.path()), QString());
        QCOMPARE(ler(motor + QStringLiteral("/intl/libfbintl.so")), QByteArray("conjuntos novos"));
        QVERIFY(ler(motor + QStringLiteral("/firebird.conf")).contains("\nServerMode = SuperClassic\n"));
        // Nothing but the four names: no temporary copies left behind.
        QCOMPARE(QDir(motor).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"firebird.conf", "firebird.msg", "intl", "plugins.conf"}));

        // No installation to copy from and nothing in the folder: the
        // engine keeps its own folder, and the reason names what is missing.
        qputenv("FIREBIRD", antes);
        const QString vazia = pasta.filePath(QStringLiteral("vazia"));
        const QString motivo = useSharedEngine(vazia, QString());
        QVERIFY2(motivo.contains(QStringLiteral("firebird.msg")), qPrintable(motivo));
        QCOMPARE(qgetenv("FIREBIRD"), antes);
    }

    // Programs starting together on one machine each prepare the folder:
    // while one puts a newer copy in, another looking for the file must
    // always find it, the old copy or the new.
    void aFileBeingReplacedIsNeverMissing()
    {
        QTemporaryDir instalado, pasta;
        QDir(instalado.path()).mkpath(QStringLiteral("intl"));
        const QString origem = instalado.filePath(QStringLiteral("intl/fbintl.conf"));
        auto grava = [](const QString &path, int n) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(1 + n % 7, 'x'));
        };
        grava(instalado.filePath(QStringLiteral("firebird.msg")), 0);
        grava(origem, 0);
        const QString motor = pasta.filePath(QStringLiteral("motor"));
        QCOMPARE(prepareEngineFolder(motor, "ServerMode = SuperClassic\n", instalado.path()), QString());
        const QString copia = motor + QStringLiteral("/intl/fbintl.conf");

        std::atomic<bool> fim = false;
        QStringList problemas;
        // Each turn the installation changes size, so each preparation
        // replaces the copy.
        QThread *atualiza = QThread::create([&] {
            for (int i = 1; i <= 400; ++i) {
                grava(origem, i);
                const QString p = prepareEngineFolder(motor, "ServerMode = SuperClassic\n", instalado.path());
                if (!p.isEmpty())
                    problemas << p;
            }
            fim = true;
        });
        atualiza->start();
        int faltou = 0;
        while (!fim)
            if (!QFile::exists(copia))
                ++faltou;
        atualiza->wait();
        delete atualiza;
        QCOMPARE(problemas, QStringList());
        QCOMPARE(faltou, 0);
    }
};

ORV_TEST(TestSharedEngine)
#include "tst_sharedengine.moc"

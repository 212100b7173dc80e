#include "common/TestRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/SharedEngine.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace orvtest {
std::vector<std::pair<const char *, Factory>> &registry()
{
    static std::vector<std::pair<const char *, Factory>> r;
    return r;
}

std::map<std::string, Role> &roles()
{
    static std::map<std::string, Role> r;
    return r;
}

void startRole(QProcess &process, const QString &role, const QStringList &args)
{
    process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("-role"), role} + args);
}
}  // namespace orvtest

namespace {
// The engine as the program runs it (shared by every process on the
// machine), with its lock files in the build tree: a Firebird server package
// keeps the machine's own lock folder to its group, and the tests must not
// meet a server of the machine there.
void prepareEngine()
{
    const QDir dir(QCoreApplication::applicationDirPath());
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString lock = dir.filePath(QStringLiteral("firebird-lock"));
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QDir::toNativeSeparators(lock).toLocal8Bit());
    }
    const QString problem = db::useSharedEngine(dir.filePath(QStringLiteral("firebird")));
    if (!problem.isEmpty())
        qFatal("The database engine cannot run shared: %s", qPrintable(problem));
}
}  // namespace

// Runs every registered class; "-class Name" picks one, the other arguments go
// to QtTest unchanged (a function name, -v2, ...). "-role name args..." plays
// a role instead.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareEngine();
    if (argc >= 3 && std::strcmp(argv[1], "-role") == 0) {
        const auto role = orvtest::roles().find(argv[2]);
        if (role == orvtest::roles().end()) {
            std::fprintf(stderr, "No role named %s\n", argv[2]);
            return 1;
        }
        const int rc = role->second(QCoreApplication::arguments().mid(3));
        db::shutdownEngine();
        return rc;
    }
    QByteArray only;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int failed = 0, ran = 0;
    for (auto &[name, make] : orvtest::registry()) {
        if (!only.isEmpty() && only != name)
            continue;
        auto test = make();
        ++ran;
        failed += QTest::qExec(test.get(), int(args.size()), args.data()) != 0;
    }
    db::shutdownEngine();
    if (ran == 0) {
        std::fprintf(stderr, "No test class named %s\n", only.constData());
        return 1;
    }
    return failed;
}

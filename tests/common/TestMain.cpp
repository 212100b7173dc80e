#include "common/TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace orvtest {
std::vector<std::pair<const char *, Factory>> &registry()
{
    static std::vector<std::pair<const char *, Factory>> r;
    return r;
}
}  // namespace orvtest

// Runs every registered class; "-class Name" picks one, the other arguments go
// to QtTest unchanged (a function name, -v2, ...).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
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
    if (ran == 0) {
        std::fprintf(stderr, "No test class named %s\n", only.constData());
        return 1;
    }
    return failed;
}

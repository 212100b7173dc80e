// Throughput on a generated large municipality, and each built module of
// the monthly export beside the raw fetch of its queries.
// Run: build/bench/orvandel-bench [persons] [section] [case]
//   persons: size of the municipality (default 100000; laws are a fifth)
//   section: "plataforma", "cadastros", "sequencia", "tesouraria" or
//            "contabil" alone (default: every section)
//   case: of the registers, the treasury or the accounting module, "limpo"
//         (clean data) or "decimo" (one row in ten with a finding) alone;
//         of the registers also "todos" (every row)
#include "bench/Bench.h"

#include "platform/db/SharedEngine.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    // The export data module, its checks and its progress window live in a
    // widget application.
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
    // Measured in the engine's mode the program runs in.
    const QString motor = db::useSharedEngine(QDir(QCoreApplication::applicationDirPath()).filePath("firebird"));
    if (!motor.isEmpty())
        std::fprintf(stderr, "the engine runs in its own mode: %s\n", qPrintable(motor));
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const char *secao = argc > 2 ? argv[2] : "";
    const char *caso = argc > 3 ? argv[3] : "";
    auto roda = [secao](const char *nome) { return !*secao || std::strcmp(secao, nome) == 0; };
    bool ok = true;
    if (roda("plataforma"))
        ok = benchPlataforma(n) && ok;
    if (roda("cadastros"))
        ok = benchCadastros(n, caso) && ok;
    if (roda("sequencia"))
        ok = benchSequencia(n) && ok;
    if (roda("tesouraria"))
        ok = benchTesouraria(n, caso) && ok;
    if (roda("contabil"))
        ok = benchContabil(n, caso) && ok;
    return ok ? 0 : 1;
}

// Throughput on a generated large municipality.
// Run: build/bench/orvandel-bench [rows]
#include "bench/Bench.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    // The export data module and its checks live in a widget application.
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool ok = benchPlataforma(n) && benchCadastros(n);
    return ok ? 0 : 1;
}

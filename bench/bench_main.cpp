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

#include "platform/db/Database.h"
#include "platform/db/SharedEngine.h"
#include "platform/text/Errors.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

int main(int argc, char **argv)
{
    // The export data module, its checks and its progress window live in a
    // widget application; with no display named, one without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
    // Measured in the engine's mode the program runs in.
    const QString motor = db::useSharedEngine(QDir(QCoreApplication::applicationDirPath()).filePath("firebird"));
    if (!motor.isEmpty())
        std::fprintf(stderr, "the engine runs in its own mode: %s\n", qPrintable(motor));
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const char *secao = argc > 2 ? argv[2] : "";
    const char *caso = argc > 3 ? argv[3] : "";
    // An interrupt or termination signal makes the client library shut its
    // engine down, every attachment with it: from then on each statement
    // fails with "connection shutdown". The sections left are not started.
    static std::atomic<bool> interrompido{false};
    db::onSignalShutdown([] { interrompido = true; });

    // A section that fails, by its own check or by an error it did not
    // expect, says so and the next one runs; the exit status tells.
    QStringList falhas;
    auto roda = [&](const char *nome, const std::function<bool()> &secaoRoda) {
        if (*secao && std::strcmp(secao, nome) != 0)
            return;
        if (interrompido) {
            std::printf("\nSection \"%s\" not run: the database engine was shut down by a signal\n", nome);
            falhas << QString::fromLatin1(nome);
            return;
        }
        QString motivo;
        try {
            if (!secaoRoda())
                motivo = QStringLiteral("its check failed (above)");
        } catch (const db::DbError &e) {
            motivo = QStringLiteral("database error: ") + e.message();
        } catch (const EAppError &e) {
            motivo = e.message();
        } catch (const std::exception &e) {
            motivo = QString::fromLocal8Bit(e.what());
        }
        if (motivo.isEmpty())
            return;
        if (interrompido)
            motivo += QStringLiteral(" (the database engine was shut down by a signal)");
        std::printf("\nSection \"%s\" FAILED: %s\n", nome, qPrintable(motivo));
        falhas << QString::fromLatin1(nome);
    };
    roda("plataforma", [&] { return benchPlataforma(n); });
    roda("cadastros", [&] { return benchCadastros(n, caso); });
    roda("sequencia", [&] { return benchSequencia(n); });
    roda("tesouraria", [&] { return benchTesouraria(n, caso); });
    roda("contabil", [&] { return benchContabil(n, caso); });
    // Each section closed its attachments: the engine ends its threads now,
    // not in the library's clean-up as the process ends.
    db::shutdownEngine();
    if (!falhas.isEmpty()) {
        std::printf("\nFailed sections: %s\n", qPrintable(falhas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}

// Throughput of the paths every layout runs per row: reading rows from the
// database, the field formatter and the key look-ups of the client dataset.
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/ScriptRunner.h"

#include "bench/Bench.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

bool benchPlataforma(int n)
{
    // The temporary folder and the database in it are removed when `dir` goes out of scope at the
    // return. The connection, declared after it, is destroyed first.
    QTemporaryDir dir;
    const QString path = dir.filePath("BENCH.FDB");
    db::buildDatabase(path, db::scriptsIn(QStringLiteral(ORV_SOURCE_DIR "/db/drav")));
    db::Connection c(path);

    QElapsedTimer t;
    t.start();
    // A single transaction around every insert, so the time measures prepared executions rather
    // than a commit per row.
    c.StartTransaction();
    db::Statement ins(c, "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (?, ?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        // For example, i = 13 gives NEMPG 13 and the date 2026-02-14 (month 1 + 13 % 12, day 1 +
        // 13 % 28).
        ins.bindAll({i, i % 5000, QDate(2026, 1 + i % 12, 1 + i % 28), QVariant::fromValue(Decimal(i * 137LL, 2))});
        ins.Execute();
    }
    c.Commit();
    report("prepared inserts, one transaction", t.restart(), n);

    TClientDataSet ds("CdsBench");
    ds.Connection = &c;
    ds.setCommandText("SELECT PKEMP, NEMPG, DATAE, VADEM FROM DESPES");
    ds.Open();
    // restart() returns the time since the last start and starts the clock again, so each report
    // times only its own phase.
    report("rows read into a client dataset", t.restart(), ds.RecordCount());

    int lines = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString line = Ret("N", ds.FieldByName("NEMPG")->AsString(), 6) + '|' +
                       Ret("V", ds.FieldByName("VADEM")->AsString(), 16) + '|' +
                       Ret("DTRACO", ds.FieldByName("DATAE")->AsString(), 10) + '|';
        // Counting the non-empty lines uses the formatted result, so the formatting cannot be
        // skipped.
        lines += !line.isEmpty();
    }
    report("lines formatted (3 fields each)", t.restart(), lines);

    // The index is built here, and the next report times that build.
    ds.setIndexFieldNames("NEMPG;PKEMP");
    report("index built on two fields", t.restart(), ds.RecordCount());
    int found = 0;
    for (int i = 1; i <= n; ++i)
        found += ds.FindKey({i % 5000, i});
    report("FindKey on the two-field index", t.restart(), found);
    return found == n;
}

/*
 * Checks TransactionGuard and FbHandle. A guard joins a transaction the caller already has open on
 * the connection, or else starts and owns one. A Savepoint guard can roll back only its own work
 * on an exception, and a Plain joined guard leaves everything to the caller. A second connection
 * to the same database shows what has been committed at each point. FbHandle gives back its
 * wrapped interface through release() or dispose() when it goes out of scope, unless take() handed
 * it over first.
 */
#include "common/TestRegistry.h"
#include "fixtures/TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/FbHandle.h"
#include "platform/db/Transaction.h"

#include <QTest>
#include <stdexcept>

using namespace db;

namespace {
// Returns the NROSCRIPT values of VERSAO in ascending order joined by commas. An empty table gives
// "", which is what the rows expect before anything is committed.
QString linhas(Connection &c)
{
    QStringList r;
    for (const auto &row : selectAll(c, QStringLiteral("SELECT NROSCRIPT FROM VERSAO ORDER BY 1")).rows)
        r << row[0].toString();
    return r.join(QLatin1Char(','));
}

// Stand-ins for the client library's interfaces that count how often they
// were given back.
struct Contado : Firebird::IReferenceCountedImpl<Contado, Firebird::ThrowStatusWrapper> {
    int liberado = 0;
    void addRef() override {}
    // Counts each call and returns 0 through the comma operator, so the object is never destroyed
    // by being released.
    int release() override { return ++liberado, 0; }
};
// A disposable interface whose dispose() only counts, so the test can check that FbHandle chose
// dispose for this kind of interface.
struct Descartavel : Firebird::IDisposableImpl<Descartavel, Firebird::ThrowStatusWrapper> {
    int descartado = 0;
    void dispose() override { ++descartado; }
};
}  // namespace

class TestTransaction : public QObject {
    Q_OBJECT
private slots:
    // Row 1 is the caller's (when it has a transaction open), row 2 the
    // guard's; the guard is left by Commit or by an exception.
    void guardJoinsOrOwnsItsTransaction_data()
    {
        QTest::addColumn<bool>("chamadorAberto");
        QTest::addColumn<int>("juncao");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("vistoAntes");  // by another connection, before the caller commits
        QTest::addColumn<QString>("vistoDepois");
        // Each row gives whether the caller had opened a transaction and added row 1, the guard's
        // join mode, whether the guard commits or is left by an exception, and what connection b
        // reads before and after the caller's own commit.
        QTest::newRow("own, committed") << false << int(TransactionGuard::Plain) << true << "2" << "2";
        QTest::newRow("own, left by an exception") << false << int(TransactionGuard::Plain) << false << "" << "";
        QTest::newRow("own with savepoint asked, left by an exception")
            << false << int(TransactionGuard::Savepoint) << false << "" << "";
        QTest::newRow("joined, committed with the caller") << true << int(TransactionGuard::Plain) << true << "" << "1,2";
        QTest::newRow("joined, left by an exception: the caller decides")
            << true << int(TransactionGuard::Plain) << false << "" << "1,2";
        QTest::newRow("joined with savepoint, committed") << true << int(TransactionGuard::Savepoint) << true << "" << "1,2";
        // Only this combination splits the work: the guard rolls back to its savepoint, removing
        // row 2, and the caller's commit keeps row 1.
        QTest::newRow("joined with savepoint, left by an exception: its own work undone")
            << true << int(TransactionGuard::Savepoint) << false << "" << "1";
    }
    void guardJoinsOrOwnsItsTransaction()
    {
        QFETCH(bool, chamadorAberto);
        QFETCH(int, juncao);
        QFETCH(bool, confirma);
        QFETCH(QString, vistoAntes);
        QFETCH(QString, vistoDepois);
        const QString path = orvtest::freshDrav();
        Connection a(path), b(path);
        if (chamadorAberto) {
            a.StartTransaction();
            a.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
        }
        try {
            // Join is built from the int stored in the data column, because QTest's data columns
            // here hold the mode as int.
            TransactionGuard t(a, TransactionGuard::Join(juncao));
            // The guard owns the transaction only when the caller had none open.
            QCOMPARE(t.owns(), !chamadorAberto);
            QVERIFY(a.InTransaction());
            a.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)"));
            if (!confirma)
                throw std::runtime_error("falhou no meio");
            t.Commit();
        } catch (const std::runtime_error &) {
        }
        // A guard that owned its transaction has ended it on both paths, by commit or by rollback
        // on the exception. A joined guard leaves the caller's transaction open.
        QCOMPARE(a.InTransaction(), chamadorAberto);  // the caller's stays open, an own one is ended
        QCOMPARE(linhas(b), vistoAntes);
        if (chamadorAberto)
            a.Commit();
        QCOMPARE(linhas(b), vistoDepois);
    }

    // Guards nested in one transaction each undo their own work only.
    void nestedSavepointsUndoOnlyTheirOwnWork()
    {
        Connection c(orvtest::freshDrav());
        // The outer guard owns the transaction, because none was open when it was made.
        TransactionGuard externo(c, TransactionGuard::Savepoint);
        c.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
        {
            TransactionGuard meio(c, TransactionGuard::Savepoint);
            c.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)"));
            {
                // This guard is never committed, so leaving the block rolls back to its savepoint
                // and row 3 disappears.
                TransactionGuard interno(c, TransactionGuard::Savepoint);
                c.ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (3)"));
            }
            meio.Commit();
        }
        // Committing the owning guard ends the transaction, so the rows kept by the committed
        // middle guard are stored.
        externo.Commit();
        QVERIFY(!c.InTransaction());
        QCOMPARE(linhas(c), QStringLiteral("1,2"));
    }

    // Checks three paths: an exception unwinding past the handle releases it once; take() returns
    // the pointer and prevents the release; a disposable interface is disposed instead.
    void handleIsGivenBackOnEveryPathUnlessHandedOver()
    {
        Contado contado;
        try {
            FbHandle<Contado> h(&contado);
            throw std::runtime_error("falhou no meio");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(contado.liberado, 1);
        {
            FbHandle<Contado> h(&contado);
            QCOMPARE(h.take(), &contado);
        }
        // The count is still 1 from the first block, which proves take() stopped the release.
        QCOMPARE(contado.liberado, 1);

        Descartavel descartavel;
        { FbHandle<Descartavel> h(&descartavel); }
        QCOMPARE(descartavel.descartado, 1);
    }
};
ORV_TEST(TestTransaction)
#include "tst_transaction.moc"

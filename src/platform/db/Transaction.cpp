#include "platform/db/Transaction.h"

#include <atomic>

namespace db {

TransactionGuard::TransactionGuard(Connection &c, Join join, bool waitOnLocks) : c_(c)
{
    if (!c_.InTransaction()) {
        c_.StartTransaction(waitOnLocks);
        own_ = true;
    } else if (join == Savepoint) {
        // Unique, so that guards nested in one transaction each undo their own.
        static std::atomic<unsigned> serial{0};
        savepoint_ = QStringLiteral("ORV_GUARD_%1").arg(++serial);
        c_.ExecSQL(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
}

TransactionGuard::~TransactionGuard()
{
    if (!open_)
        return;
    try {
        Rollback();
    } catch (...) {
        // Left by an exception already on its way, or with the connection
        // gone: the database rolls back what nobody committed.
    }
}

void TransactionGuard::Commit()
{
    if (!open_)
        return;
    if (own_)
        c_.Commit();
    else if (!savepoint_.isEmpty())
        c_.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    open_ = false;
}

void TransactionGuard::Rollback()
{
    if (!open_)
        return;
    open_ = false;
    if (own_) {
        if (c_.InTransaction())
            c_.Rollback();
    } else if (!savepoint_.isEmpty() && c_.InTransaction()) {
        c_.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        c_.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    }
}

}  // namespace db

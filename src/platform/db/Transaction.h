#pragma once
// One unit of work on a connection, for code that may be called inside a
// transaction of its caller or on its own.
//
// When the connection has a transaction open, the guard joins it: the work
// is committed or undone with the caller's, and the guard never ends that
// transaction. Otherwise the guard starts its own (read committed, waiting
// on locks unless told not to); Commit commits it, and leaving the guard
// without Commit (an exception, an early return) rolls it back.
//
// With Savepoint, a guard that joins marks a savepoint first, so that
// leaving it without Commit undoes its own work alone and keeps the
// caller's transaction open with the caller's earlier work.
#include "platform/db/Database.h"

namespace db {

class TransactionGuard {
public:
    enum Join { Plain, Savepoint };

    explicit TransactionGuard(Connection &c, Join join = Plain, bool waitOnLocks = true);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // True when the guard started the transaction it works in.
    bool owns() const { return own_; }
    // Keeps the work: commits the guard's own transaction or releases its
    // savepoint; a plain joined guard leaves that to the caller. Nothing
    // happens after the work was kept or undone.
    void Commit();
    // Undoes the work now: rolls back the guard's own transaction or back to
    // its savepoint. A plain joined guard cannot undo its work alone and
    // leaves the caller's transaction as it is.
    void Rollback();

private:
    Connection &c_;
    bool own_ = false;
    bool open_ = true;
    QString savepoint_;
};

}  // namespace db

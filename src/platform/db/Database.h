#pragma once
// Access to Firebird databases through the client library's object interface.
// A plain path opens the file with the embedded engine; "host:path" and
// "host/port:path" reach a server. Text travels as UTF8 on the wire, the
// server converts from the database's character set.
#include "platform/text/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace db {

// Every database failure: the Firebird error code (335544xxx), the SQL code
// and the text of each status entry on a line of its own.
// What the user reads when the database's code page lacks a character of
// a text (the engine's "Cannot transliterate character between character
// sets"), where no field can be named.
extern const QString kTextoNaoAceito;
constexpr long long kErroTransliteracao = 335544565;

class DbError : public std::runtime_error {
public:
    DbError(long long errorCode, int sqlCode, const QString &message, std::vector<long long> codes = {});
    long long errorCode() const { return errorCode_; }
    int sqlCode() const { return sqlCode_; }
    const QString &message() const { return message_; }
    // Every error code of the status, the first one included: the cause of
    // a general code ("I/O error") comes in a later entry.
    const std::vector<long long> &codes() const { return codes_; }
    bool hasCode(long long code) const;
    // The statement was stopped on request (Statement::Open with `goOn`).
    bool isCancelled() const;
    // Another transaction holds what this one needed: a lock conflict, a
    // deadlock, an update conflict.
    bool isLockConflict() const;

private:
    long long errorCode_;
    int sqlCode_;
    QString message_;
    std::vector<long long> codes_;
};

// A database that could not be opened: the same error, with the path that
// was tried, so the message can say where the program looked.
class ConnectError : public DbError {
public:
    ConnectError(const DbError &cause, const QString &database)
        : DbError(cause.errorCode(), cause.sqlCode(), cause.message(), cause.codes()), database_(database)
    {
    }
    const QString &database() const { return database_; }

private:
    QString database_;
};

enum class FieldType { Unknown, Text, Integer, Decimal, Float, Date, Time, Timestamp, Blob, Memo, Boolean };

struct Column {
    QString name;      // alias as the statement names it
    QString field;     // column of the table, empty for expressions
    QString relation;  // table or view, empty for expressions
    FieldType type = FieldType::Unknown;
    int size = 0;      // characters for text, bytes otherwise
    int scale = 0;     // decimal places of NUMERIC/DECIMAL
    bool nullable = true;
    bool fixedChar = false;  // CHAR rather than VARCHAR
};

struct ConnectionSettings {
    QString user = QStringLiteral("KELDRAV8");
    QString password = QStringLiteral("wuto");
    int dialect = 3;
};

class Statement;

class Connection {
public:
    explicit Connection(QString databaseName = {}, ConnectionSettings settings = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString DatabaseName;
    ConnectionSettings Settings;
    // Runs before every connect; may change DatabaseName or throw.
    std::function<void(Connection &)> BeforeConnect;

    bool Connected() const { return att_ != nullptr; }
    void Open();
    void Close();
    // Connects on first use.
    void ensureConnected();

    // The explicit transaction: read committed, waits on locks unless told
    // otherwise.
    bool InTransaction() const { return tra_ != nullptr; }
    void StartTransaction(bool waitOnLocks = true);
    void Commit();
    void Rollback();

    // One statement; outside an explicit transaction it commits on its own.
    // Values bind to "?" in order, or to ":name" through the named overload.
    long long ExecSQL(const QString &sql, const QVariantList &params = {});
    long long ExecSQL(const QString &sql, const QVariantMap &params);
    // First column of the first row, null QVariant when there is none.
    QVariant selectValue(const QString &sql, const QVariantList &params = {});

    static void CreateDatabase(const QString &path, const ConnectionSettings &s = {},
                               const QString &charset = QStringLiteral("WIN1252"));
    static void DropDatabase(const QString &path, const ConnectionSettings &s = {});

    // Test seam: the next statement fails with this error instead of
    // reaching the database (a connection lost in the middle of a run).
    std::optional<DbError> FailNext;

    Firebird::IAttachment *attachment() { return att_; }
    Firebird::ITransaction *explicitTransaction() { return tra_; }
    Firebird::ITransaction *startRawTransaction(bool waitOnLocks = true);

private:
    friend class Statement;
    Firebird::ITransaction *startReadOnlyTransaction();
    // Whether a select's text names something that can write when it runs
    // (a procedure or function of the database, a generator, a block).
    bool mayWrite(const QString &sql);

    Firebird::IAttachment *att_ = nullptr;
    Firebird::ITransaction *tra_ = nullptr;
    unsigned generation_ = 0;  // counts attachments, so statements re-prepare
    // The database's procedure and function names in upper case, read once
    // per attachment and again after a definition changed.
    QSet<QString> writers_;
    bool writersKnown_ = false;
};

// A prepared statement, reusable with new parameter values. Select
// statements are read with Open/Fetch; the others with Execute.
class Statement {
public:
    Statement(Connection &conn, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return sql_; }
    void prepare();
    bool isSelect();
    const QStringList &paramNames() const { return paramNames_; }
    int paramCount();
    void bind(int index, const QVariant &value);
    void bind(const QString &name, const QVariant &value);
    void bindAll(const QVariantList &values);
    void bindAll(const QVariantMap &values);

    // Runs a statement that returns no cursor; the rows it changed.
    long long Execute();
    // Output values of EXECUTE PROCEDURE ... RETURNING_VALUES, after Execute.
    const std::vector<QVariant> &returned() const { return row_; }

    void Open();
    // The same with the database at work on a thread of its own until the
    // first row is ready (the preparation when the statement is not yet
    // prepared, and a sort over a large register, take a while), while
    // `goOn` is asked on this thread every few milliseconds, so that a long
    // run's window still answers. When `goOn` answers false the database is
    // told to stop the statement: Open then throws the database's
    // "operation was cancelled" error (DbError, isCancelled()).
    void Open(const std::function<bool()> &goOn);
    bool Fetch();  // next row into value(); false at the end (the cursor closes)
    void Close();
    bool isOpen() const { return rs_ != nullptr; }
    const std::vector<Column> &columns();
    int columnIndex(const QString &name);  // -1 when missing (case-insensitive)
    const QVariant &value(int column) const { return row_[size_t(column)]; }
    // The value handed over, for a reader that keeps the rows: the column
    // reads null until the next Fetch fills it anew.
    QVariant takeValue(int column) { return std::move(row_[size_t(column)]); }

private:
    // The transaction the statement works in: the connection's explicit
    // one, else one of its own. A read (`reading`) of a select that cannot
    // write gets a read-only one unless `readOnly` is false: the database
    // ends that in memory, while ending one that may write waits for the
    // disk (tens of milliseconds on a busy machine).
    Firebird::ITransaction *beginWork(bool reading = false, bool readOnly = true);
    void endWork(bool commit);
    void prepareIn(Firebird::ITransaction *tra);
    void openCursor(bool readOnly);
    // A read-only transaction refused a write the statement made: it is
    // done again in one that may write, when no row was handed over yet.
    bool redoWriting(const DbError &e) const;
    void fillInput(Firebird::ITransaction *tra);
    void readRow(Firebird::ITransaction *tra);

    Connection &conn_;
    QString sql_, preparedSql_;
    QStringList paramNames_;
    Firebird::IStatement *stmt_ = nullptr;
    Firebird::IMessageMetadata *inMeta_ = nullptr, *outMeta_ = nullptr, *sentMeta_ = nullptr;
    Firebird::IResultSet *rs_ = nullptr;
    Firebird::ITransaction *ownTra_ = nullptr;  // autocommit transaction of this run
    Firebird::ITransaction *workTra_ = nullptr;  // the transaction the open cursor reads in
    bool ownReadOnly_ = false;                   // ownTra_ is read-only
    bool readsOnly_ = false;                     // a select that names nothing that can write
    long long delivered_ = 0;                    // rows handed over since the open
    std::vector<QVariant> params_;
    std::vector<Column> columns_;
    std::vector<QVariant> row_;
    QByteArray inBuf_, outBuf_;
    unsigned stmtType_ = 0;
    unsigned generation_ = 0;
    QHash<quint64, QDateTime> timestamps_;  // each timestamp value read, made once
    // Whether the open already fetched the first row into outBuf_.
    enum class Primeira { PorBuscar, Lida, Nenhuma };
    Primeira primeira_ = Primeira::PorBuscar;
};

// Whole result in memory: what a client dataset loads.
struct ResultTable {
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
};
ResultTable selectAll(Connection &conn, const QString &sql, const QVariantList &params = {});

// True when a database path names no server: the file is opened by the
// embedded engine on this machine.
bool isLocalDatabase(const QString &path);
// True when the embedded engine plugin of the client library is installed,
// which a local database needs.
bool embeddedEngineAvailable();

// Runs `handler` (on the client library's own thread) when the library has
// shut its engine down because the process got an interrupt or termination
// signal. The library takes those signals over and does not end the process:
// with every attachment gone, the program has to end itself.
void onSignalShutdown(std::function<void()> handler);

// Shuts the client library's engine down now and waits for its threads to
// end: every attachment still open is closed. Called by each program when
// its data modules are gone; left to the library's own clean-up at exit,
// the engine would end while the process is already ending.
void shutdownEngine();

// Text value as a SQL literal: single quotes around, inner quotes doubled.
QString QuotedStr(const QString &s);

// Turns ":name" parameters outside strings and comments into "?" and lists
// the names in order; positional "?" are kept and named by their position.
QString translateNamedParams(const QString &sql, QStringList *names);

}  // namespace db

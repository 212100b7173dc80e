/*
 * Wraps the Firebird object API in Connection and Statement, and turns each failed library call
 * into a DbError through the call helper. A Connection owns one attachment and at most one
 * explicit transaction. A Statement prepares its translated text lazily, and prepares again when
 * the connection's generation shows a new attachment. Each execution or cursor runs in the
 * explicit transaction when there is one. Otherwise it runs in a transaction the statement owns,
 * ended when the work or cursor ends. A read judged free of writes gets a read-only transaction
 * and is reopened writable if the server refuses it.
 */
#include "platform/db/Database.h"

#include "platform/db/FbHandle.h"
#include "platform/db/OpenTransactions.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <mutex>
#include <chrono>
#include <future>
#include <cstring>

using namespace Firebird;

namespace db {

namespace {

IMaster *master()
{
    // A function-local static is initialised once, on the first call, even with several threads.
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

// One line per status entry, without the "-" the library puts before
// continuation lines: callers read names from the line after a message.
DbError errorFromStatus(const IStatus *st)
{
    const ISC_STATUS *vec = st->getErrors();
    // The main code is the second entry only when the vector starts with a gds argument, otherwise
    // 0.
    long long code = (vec[0] == isc_arg_gds && vec[1]) ? vec[1] : 0;
    int sqlCode = isc_sqlcode(vec);
    std::vector<long long> codes;
    // Collects every gds code in the vector, so hasCode can match a code that is not the first.
    for (const ISC_STATUS *p = vec; *p != isc_arg_end;) {
        if (*p == isc_arg_gds)
            codes.push_back(p[1]);
        p += *p == isc_arg_cstring ? 3 : 2;  // a counted text has its length and its address
    }
    QStringList lines;
    const ISC_STATUS *p = vec;
    char buf[1024];
    // fb_interpret formats one entry per call, advances p past it and returns 0 at the end.
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        lines << QString::fromUtf8(buf);
    return DbError(code, sqlCode, lines.join(QLatin1Char('\n')), std::move(codes));
}

// Runs a call with a status wrapper and turns a failure into DbError.
template <typename F>
auto call(F &&f)
{
    // The status object from master is disposed on each path: after success and before the DbError
    // is thrown.
    ThrowStatusWrapper status(master()->getStatus());
    try {
        // if constexpr lets one helper wrap both calls that return nothing and calls that return a
        // handle or value.
        if constexpr (std::is_void_v<decltype(f(&status))>) {
            f(&status);
            status.dispose();
        } else {
            auto r = f(&status);
            status.dispose();
            return r;
        }
    } catch (const FbException &e) {
        // Callers of these wrappers see only DbError, never the library's FbException.
        DbError err = errorFromStatus(e.getStatus());
        status.dispose();
        throw err;
    }
}

// Ends a transaction nobody is going to commit; its handle is freed whether
// the rollback succeeds (which frees it) or fails.
void rollbackQuietly(ITransaction *t)
{
    try {
        call([&](ThrowStatusWrapper *st) { t->rollback(st); });
    } catch (...) {
        // release takes no status argument, so this fallback cannot raise again.
        t->release();
    }
}

// Ends a read-only transaction, which has nothing to keep or undo.
void endQuietly(ITransaction *t)
{
    try {
        call([&](ThrowStatusWrapper *st) { t->commit(st); });
    } catch (...) {
        // A commit that fails leaves the handle to rollbackQuietly, which ends or frees it.
        rollbackQuietly(t);
    }
}

// Read-committed with record versions: a read takes the latest committed version instead of
// waiting on an uncommitted one. A write that meets another transaction's lock waits for it.
const unsigned char kReadCommittedTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                           isc_tpb_rec_version, isc_tpb_wait};
// The same isolation, but a write that meets a lock fails at once with a lock conflict.
// startRawTransaction(false) uses this block.
const unsigned char kReadCommittedNoWaitTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                                 isc_tpb_rec_version, isc_tpb_nowait};
// Sees what the others see in the one above, and can wait on nothing.
const unsigned char kReadOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_wait};

// Builds the attachment parameter block, always with UTF8 as the connection charset. With
// createCharset given, it also sets the new database's default charset and an 8192-byte page size;
// only CreateDatabase passes one.
QByteArray dpbFor(const ConnectionSettings &s, const QString &createCharset = {})
{
    return call([&](ThrowStatusWrapper *st) {
        FbHandle<IXpbBuilder> b(util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0));
        b->insertString(st, isc_dpb_user_name, s.user.toUtf8().constData());
        b->insertString(st, isc_dpb_password, s.password.toUtf8().constData());
        b->insertString(st, isc_dpb_lc_ctype, "UTF8");
        b->insertInt(st, isc_dpb_sql_dialect, s.dialect);
        if (!createCharset.isEmpty()) {
            b->insertString(st, isc_dpb_set_db_charset, createCharset.toUtf8().constData());
            b->insertInt(st, isc_dpb_page_size, 8192);
        }
        // The bytes are copied out of the builder, which owns its buffer.
        return QByteArray(reinterpret_cast<const char *>(b->getBuffer(st)), int(b->getBufferLength(st)));
    });
}

// Metadata lengths are in bytes; the divisor turns them into characters. A UTF8 VARCHAR(10)
// reports 40 bytes and becomes size 10.
int bytesPerChar(unsigned charset)
{
    switch (charset) {
    case 4: return 4;  // UTF8
    case 3: return 3;  // UNICODE_FSS
    default: return 1;
    }
}

// An integer type with a negative scale is a fixed-point numeric: NUMERIC(15,2) arrives as
// SQL_INT64 with scale -2 and maps to Decimal. Blob sub-type 1 is text, so it maps to Memo.
FieldType typeOf(unsigned sqlType, int scale, int subType)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING: return FieldType::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return scale < 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Float;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BLOB: return subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

QDate decodeDate(ISC_DATE d)
{
    unsigned y, m, day;
    util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime decodeTime(ISC_TIME t)
{
    unsigned h, m, s, frac;
    util()->decodeTime(t, &h, &m, &s, &frac);
    // The library's fraction is in ten-thousandths of a second. Dividing by 10 gives milliseconds,
    // so 12345 becomes 1234 ms; encodeTime multiplies back by 10.
    return QTime(int(h), int(m), int(s), int(frac / 10));
}

ISC_DATE encodeDate(const QDate &d)
{
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime &t)
{
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                              unsigned(t.msec()) * 10);
}

// A timestamp as the local date and time it reads as. Making a local
// QDateTime consults the time-zone rules each time (on Linux with TZ unset,
// the C library looks at the zone file again: some microseconds, more than
// the rest of a row). A column's values repeat (a send stamp shared by a
// whole batch, a date kept as a timestamp), so a statement makes each value
// once and hands out copies of it, the same value in every respect.
QDateTime localTimestamp(QHash<quint64, QDateTime> &made, const ISC_TIMESTAMP &ts)
{
    constexpr qsizetype kMaxKept = 4096;
    // Date and time are packed into one 64-bit key, the date in the high 32 bits. The cast through
    // quint32 keeps a negative day number from spreading sign bits into the time half.
    const quint64 key = (quint64(quint32(ts.timestamp_date)) << 32) | quint64(ts.timestamp_time);
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    // At 4096 distinct stamps the whole cache is dropped rather than trimmed. This bounds the
    // memory a statement keeps.
    if (made.size() >= kMaxKept)
        made.clear();
    const QDateTime dt(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    made.insert(key, dt);
    return dt;
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    return call([&](ThrowStatusWrapper *st) {
        FbHandle<IBlob> blob(att->openBlob(st, tra, &id, 0, nullptr));
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            // RESULT_SEGMENT means a segment was longer than the buffer and its rest comes on the
            // next call. The bytes got are kept in both cases. Any other result, such as no more
            // data, ends the loop.
            int r = blob->getSegment(st, sizeof chunk, chunk, &got);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(st);
        blob.take();  // closing freed it
        return data;
    });
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &data)
{
    return call([&](ThrowStatusWrapper *st) {
        ISC_QUAD id;
        FbHandle<IBlob> blob(att->createBlob(st, tra, &id, 0, nullptr));
        // Data is written in 32768-byte segments: 70000 bytes go as 32768, 32768 and 4464. Empty
        // data writes no segment.
        for (qsizetype pos = 0; pos < data.size(); pos += 32768)
            blob->putSegment(st, unsigned(std::min<qsizetype>(32768, data.size() - pos)), data.constData() + pos);
        blob->close(st);
        blob.take();
        return id;
    });
}

// '$' counts as part of a name, so a system name such as RDB$PROCEDURES reads as one word.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

const QString kTextoNaoAceito = QStringLiteral(
    "O texto informado contém um caractere que o banco de dados não aceita (um emoji, um ideograma, um separador "
    "de linha ou outro símbolo fora do alfabeto latino). Retire-o e grave novamente.");

// The message goes both to runtime_error, for what(), and to message_, which isLockConflict
// searches.
DbError::DbError(long long errorCode, int sqlCode, const QString &message, std::vector<long long> codes)
    : std::runtime_error(message.toStdString()),
      errorCode_(errorCode),
      sqlCode_(sqlCode),
      message_(message),
      codes_(std::move(codes))
{
}

bool DbError::hasCode(long long code) const
{
    // Matches the main code or any gds code collected from the status vector.
    return code == errorCode_ || std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool DbError::isCancelled() const
{
    // A cancel anywhere in the status counts, such as the stop Open(goOn) requests.
    return hasCode(isc_cancelled);
}

bool DbError::isLockConflict() const
{
    // lock conflict on no wait transaction, deadlock, update conflicts with
    // concurrent update, concurrent transaction number is ...
    switch (errorCode_) {
    case 335544345:
    case 335544336:
    case 335544451:
    case 335544878:
        return true;
    default:
        // Codes not listed above fall back to searching the message text, ignoring case.
        return message_.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
               message_.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
    }
}

bool isLocalDatabase(const QString &path)
{
    // "host:path" and "host/port:path" reach a server; "C:\\..." is a drive.
    const int colon = int(path.indexOf(QLatin1Char(':')));
    // With no colon the text is a plain path.
    if (colon < 0)
        return true;
    // A colon at index 1 after a letter is a drive, so "C:\\db.fdb" is local. In "srv:C:\\db.fdb"
    // the first colon is at 3, so it is remote.
    return colon == 1 && path[0].isLetter();
}

bool embeddedEngineAvailable()
{
    // Looks for the engine plugin file in the client library's plugins directory. With no
    // directory configured the answer is false.
    const char *dir = master()->getConfigManager()->getDirectory(IConfigManager::DIR_PLUGINS);
    if (!dir)
        return false;
    const QDir plugins(QString::fromLocal8Bit(dir));
    for (const char *name : {"libEngine12.so", "Engine12.dll", "libEngine12.dylib"})
        if (plugins.exists(QString::fromLatin1(name)))
            return true;
    return false;
}

namespace {
std::function<void()> &signalShutdownHandler()
{
    // One handler for the whole process; each onSignalShutdown call replaces it.
    static std::function<void()> handler;
    return handler;
}

int shutdownCallback(const int reason, const int, void *)
{
    // Only a shutdown caused by a signal runs the handler; other reasons pass through.
    if (reason == fb_shutrsn_signal && signalShutdownHandler())
        signalShutdownHandler()();
    return 0;  // no objection to the shutdown
}
}  // namespace

void onSignalShutdown(std::function<void()> handler)
{
    // The library callback is registered only with the first handler. Replacing the handler later
    // does not register it twice.
    const bool first = !signalShutdownHandler();
    signalShutdownHandler() = std::move(handler);
    if (first) {
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, shutdownCallback, fb_shut_finish, nullptr);
    }
}

void shutdownEngine()
{
    // Shuts down with no timeout and the application-stopped reason, so shutdownCallback does not
    // run the signal handler.
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

QString QuotedStr(const QString &s)
{
    // Doubles each single quote and wraps the result: O'Neil becomes 'O''Neil'.
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString translateNamedParams(const QString &sql, QStringList *names)
{
    // Copies the text, replacing each ':name' outside literals, quoted names and comments by '?'
    // and appending the name to names. A '?' gets its 1-based place among all parameters as its
    // name. "a = :x AND b = ? AND c = :x" becomes "a = ? AND b = ? AND c = ?" with names x, 2, x.
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    int positional = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {  // literal or quoted name
            int j = i + 1;
            // A doubled quote inside the literal is an escaped quote and is stepped over as a
            // pair. The scan stops at a lone closing quote or at the end, so an unterminated
            // literal is copied to the end.
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += (sql[j] == c) ? 2 : 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A line comment is copied up to and including its newline, or to the end of the text.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('?')) {
            names->append(QString::number(++positional));
            out += c;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql[i + 1]) &&
                   !(i > 0 && (isIdentChar(sql[i - 1]) || sql[i - 1] == QLatin1Char(':')))) {
            // Reached only when the colon follows neither an identifier character nor another
            // colon. This keeps "x:y" and "a::b" unchanged.
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            // Named parameters also advance the position, so a later '?' is named by its place
            // among all parameters.
            ++positional;
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------- Connection

Connection::Connection(QString databaseName, ConnectionSettings settings)
    : DatabaseName(std::move(databaseName)), Settings(std::move(settings))
{
}

Connection::~Connection()
{
    // A destructor must not throw, so errors from closing are dropped.
    try {
        Close();
    } catch (...) {
    }
    // Also drops the connection from the set of held connections.
    holdsAcrossDialogs(*this, false);
}

void Connection::Open()
{
    // The hook runs before any old attachment is closed and before DatabaseName and Settings are
    // read. It can change either for the new attachment.
    if (BeforeConnect)
        BeforeConnect(*this);
    Close();
    const QByteArray dpb = dpbFor(Settings);
    try {
        att_ = call([&](ThrowStatusWrapper *st) {
            FbHandle<IProvider> prov(master()->getDispatcher());
            return prov->attachDatabase(st, DatabaseName.toUtf8().constData(), unsigned(dpb.size()),
                                        reinterpret_cast<const unsigned char *>(dpb.constData()));
        });
    } catch (const DbError &e) {
        // Attachment failures are rethrown as ConnectError, carrying the database name.
        throw ConnectError(e, DatabaseName);
    }
    // The new generation makes every Statement prepared on an earlier attachment prepare again.
    // The list of routine names is also rebuilt, since the database may differ.
    ++generation_;
    writersKnown_ = false;
}

namespace {
// The explicit transactions open right now, by connection, and the
// connections whose transaction holds on purpose across dialogs. Never
// freed: a connection of static life may close after static objects go.
struct Transacoes {
    // Guards both sets; each function below reads or changes them only while holding it.
    std::mutex mutex;
    // contadas is what openTransactions counts. A connection in retidas stays out of contadas
    // while it is held.
    QSet<const Connection *> contadas, retidas;
};
Transacoes &transacoes()
{
    static auto *t = new Transacoes;
    return *t;
}

void notaTransacao(const Connection *c, bool aberta)
{
    Transacoes &t = transacoes();
    const std::lock_guard<std::mutex> trava(t.mutex);
    // A held connection that opens a transaction is not counted. Ending a transaction removes the
    // connection either way.
    if (aberta && !t.retidas.contains(c))
        t.contadas.insert(c);
    else
        t.contadas.remove(c);
}
}  // namespace

int openTransactions()
{
    Transacoes &t = transacoes();
    const std::lock_guard<std::mutex> trava(t.mutex);
    // Number of connections with an explicit transaction open that are not held across dialogs.
    return int(t.contadas.size());
}

void holdsAcrossDialogs(const Connection &c, bool holds)
{
    Transacoes &t = transacoes();
    const std::lock_guard<std::mutex> trava(t.mutex);
    // Moving a connection between the sets keeps the count right. Holding removes it from the
    // count; releasing counts it again only if its transaction is still open.
    if (holds) {
        t.retidas.insert(&c);
        t.contadas.remove(&c);
    } else {
        t.retidas.remove(&c);
        if (c.InTransaction())
            t.contadas.insert(&c);
    }
}

void Connection::Close()
{
    if (ITransaction *t = tra_) {
        // Fields are cleared before the library calls, so Close can run again, as Open and the
        // destructor do, without touching ended handles.
        tra_ = nullptr;
        notaTransacao(this, false);
        rollbackQuietly(t);
    }
    if (att_) {
        IAttachment *a = att_;
        att_ = nullptr;
        try {
            call([&](ThrowStatusWrapper *st) { a->detach(st); });
        } catch (const DbError &) {
            // A failed detach leaves the handle, which release frees on the client side.
            a->release();
        }
    }
}

void Connection::ensureConnected()
{
    if (!att_)
        Open();
}

ITransaction *Connection::startRawTransaction(bool waitOnLocks)
{
    // Gives a writable transaction owned by the caller. waitOnLocks chooses between waiting on a
    // conflicting lock and failing at once.
    ensureConnected();
    return call([&](ThrowStatusWrapper *st) {
        return waitOnLocks ? att_->startTransaction(st, sizeof kReadCommittedTpb, kReadCommittedTpb)
                           : att_->startTransaction(st, sizeof kReadCommittedNoWaitTpb, kReadCommittedNoWaitTpb);
    });
}

ITransaction *Connection::startReadOnlyTransaction()
{
    ensureConnected();
    return call([&](ThrowStatusWrapper *st) { return att_->startTransaction(st, sizeof kReadOnlyTpb, kReadOnlyTpb); });
}

bool Connection::mayWrite(const QString &sql)
{
    // Tells whether a read may write. It is true when any word of the text is one of the fixed
    // names below, or the name of a stored procedure or function of the database. The name list is
    // read once per attachment.
    if (!writersKnown_) {
        // Known before the read, so that the read's own statement does not
        // ask again.
        writersKnown_ = true;
        writers_.clear();
        // A failure made ready for the next statement is not this read's.
        std::optional<DbError> falha = std::exchange(FailNext, std::nullopt);
        // The guard puts the saved failure back whether the query succeeds or throws.
        const auto devolve = qScopeGuard([&] { FailNext = std::move(falha); });
        try {
            // TRIM removes the padding of the fixed-length name columns, and toUpper matches the
            // upper-cased words below.
            Statement s(*this, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES UNION "
                                              "SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS"));
            s.Open();
            while (s.Fetch())
                writers_.insert(s.value(0).toString().toUpper());
        } catch (...) {
            // On failure the list is marked unknown again, so the next call retries instead of
            // using a partial list.
            writersKnown_ = false;
            throw;
        }
    }
    // Every word of the text, those in quotes included: a name too many
    // only costs the read its read-only transaction.
    static const QSet<QString> escrevem{QStringLiteral("GEN_ID"), QStringLiteral("NEXT"), QStringLiteral("EXECUTE"),
                                        QStringLiteral("RDB$SET_CONTEXT")};
    const qsizetype n = sql.size();
    // Splits the text into runs of identifier characters. In "SELECT gen_id(g, 1) FROM t", the
    // word GEN_ID matches.
    for (qsizetype i = 0; i < n;) {
        if (!isIdentChar(sql[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isIdentChar(sql[j]))
            ++j;
        const QString palavra = sql.mid(i, j - i).toUpper();
        if (escrevem.contains(palavra) || writers_.contains(palavra))
            return true;
        i = j;
    }
    return false;
}

void Connection::StartTransaction(bool waitOnLocks)
{
    // A connection has at most one explicit transaction; statements run in it until Commit or
    // Rollback.
    if (tra_)
        throw DbError(0, 0, QStringLiteral("Transaction already active"));
    tra_ = startRawTransaction(waitOnLocks);
    notaTransacao(this, true);
}

void Connection::Commit()
{
    if (!tra_)
        throw DbError(0, 0, QStringLiteral("No transaction active"));
    // If the commit throws, tra_ stays set, so the transaction is still active and Rollback can
    // end it.
    call([&](ThrowStatusWrapper *st) { tra_->commit(st); });
    tra_ = nullptr;
    notaTransacao(this, false);
}

void Connection::Rollback()
{
    if (!tra_)
        throw DbError(0, 0, QStringLiteral("No transaction active"));
    // The transaction is taken from the connection before the call, so after a failed rollback the
    // connection has none.
    ITransaction *t = std::exchange(tra_, nullptr);
    notaTransacao(this, false);
    try {
        call([&](ThrowStatusWrapper *st) { t->rollback(st); });
    } catch (...) {
        t->release();  // a failed rollback keeps the handle: the engine ends the work on its own
        throw;
    }
}

long long Connection::ExecSQL(const QString &sql, const QVariantList &params)
{
    Statement s(*this, sql);
    // Binds by position: the first value goes to the first parameter.
    s.bindAll(params);
    return s.Execute();
}

long long Connection::ExecSQL(const QString &sql, const QVariantMap &params)
{
    Statement s(*this, sql);
    s.bindAll(params);
    return s.Execute();
}

QVariant Connection::selectValue(const QString &sql, const QVariantList &params)
{
    Statement s(*this, sql);
    s.bindAll(params);
    s.Open();
    // The first column of the first row, or an invalid QVariant when there are no rows.
    QVariant v = s.Fetch() ? s.value(0) : QVariant();
    s.Close();
    return v;
}

void Connection::CreateDatabase(const QString &path, const ConnectionSettings &s, const QString &charset)
{
    // The database is created with the charset and page size set by dpbFor, then detached at once.
    // Working in it needs a Connection.
    const QByteArray dpb = dpbFor(s, charset);
    call([&](ThrowStatusWrapper *st) {
        FbHandle<IProvider> prov(master()->getDispatcher());
        FbHandle<IAttachment> a(prov->createDatabase(st, path.toUtf8().constData(), unsigned(dpb.size()),
                                                     reinterpret_cast<const unsigned char *>(dpb.constData())));
        a->detach(st);
        a.take();  // detaching freed it
    });
}

void Connection::DropDatabase(const QString &path, const ConnectionSettings &s)
{
    // A temporary connection attaches to the database to drop it.
    Connection c(path, s);
    c.Open();
    call([&](ThrowStatusWrapper *st) { c.att_->dropDatabase(st); });
    // A successful drop ends the attachment, so att_ is cleared to keep the destructor from
    // detaching it.
    c.att_ = nullptr;
}

// ----------------------------------------------------------------- Statement

Statement::Statement(Connection &conn, const QString &sql) : conn_(conn), sql_(sql)
{
    // Inside procedure bodies ":name" is a PSQL variable, not a parameter.
    static const QRegularExpression psql(
        QStringLiteral(R"(^\s*(CREATE|ALTER|RECREATE|DECLARE|EXECUTE\s+BLOCK)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Texts that define or run PSQL are kept untouched, so paramNames_ stays empty. prepareIn then
    // numbers their parameters from the server's count.
    preparedSql_ = psql.match(sql).hasMatch() ? sql : translateNamedParams(sql, &paramNames_);
    // One slot per name occurrence: a name used twice has two slots, and bind(name) fills both.
    params_.resize(size_t(paramNames_.size()));
}

Statement::~Statement()
{
    try {
        // Closes the cursor and ends the statement's own transaction before the metadata and the
        // statement are released.
        Close();
    } catch (...) {
    }
    if (sentMeta_)
        sentMeta_->release();
    if (inMeta_)
        inMeta_->release();
    if (outMeta_)
        outMeta_->release();
    if (stmt_) {
        try {
            call([&](ThrowStatusWrapper *st) { stmt_->free(st); });
        } catch (...) {
            stmt_->release();
        }
    }
}

void Statement::prepare()
{
    // Prepared at most once per attachment generation.
    if (stmt_ && conn_.Connected() && generation_ == conn_.generation_)
        return;
    conn_.ensureConnected();
    if (ITransaction *t = conn_.explicitTransaction()) {
        prepareIn(t);
        return;
    }
    // Without an explicit transaction, preparing uses a short read-only transaction that is
    // committed, so prepare leaves nothing open.
    ITransaction *own = conn_.startReadOnlyTransaction();
    try {
        prepareIn(own);
    } catch (...) {
        rollbackQuietly(own);
        throw;
    }
    call([&](ThrowStatusWrapper *st) { own->commit(st); });
}

void Statement::prepareIn(ITransaction *tra)
{
    if (stmt_ && conn_.Connected() && generation_ == conn_.generation_)
        return;
    // A handle from an earlier attachment is only released on the client, with no free call to the
    // server.
    if (stmt_) {  // prepared on an attachment that is gone
        Close();
        for (auto **m : {&sentMeta_, &inMeta_, &outMeta_})
            if (*m) {
                (*m)->release();
                *m = nullptr;
            }
        stmt_->release();
        stmt_ = nullptr;
    }
    generation_ = conn_.generation_;
    {
        const QByteArray text = preparedSql_.toUtf8();
        call([&](ThrowStatusWrapper *st) {
            stmt_ = conn_.attachment()->prepare(st, tra, unsigned(text.size()), text.constData(),
                                                unsigned(conn_.Settings.dialect),
                                                IStatement::PREPARE_PREFETCH_METADATA);
            stmtType_ = stmt_->getType(st);
            inMeta_ = stmt_->getInputMetadata(st);
            outMeta_ = stmt_->getOutputMetadata(st);
            outBuf_.resize(int(outMeta_->getMessageLength(st)));
            const unsigned n = outMeta_->getCount(st);
            columns_.clear();
            for (unsigned i = 0; i < n; ++i) {
                Column c;
                c.name = QString::fromUtf8(outMeta_->getAlias(st, i));
                c.field = QString::fromUtf8(outMeta_->getField(st, i));
                c.relation = QString::fromUtf8(outMeta_->getRelation(st, i));
                const unsigned t = outMeta_->getType(st, i);
                // The scale is kept as a positive count of decimal places. NUMERIC(15,2) has
                // library scale -2 and c.scale 2, which readRow uses to build a Decimal.
                c.scale = -outMeta_->getScale(st, i);
                c.type = typeOf(t, -c.scale, outMeta_->getSubType(st, i));
                // fixedChar marks CHAR columns, whose values arrive padded to their byte length.
                c.fixedChar = t == SQL_TEXT;
                c.size = int(outMeta_->getLength(st, i));
                if (c.type == FieldType::Text)
                    c.size /= bytesPerChar(outMeta_->getCharSet(st, i));
                c.nullable = outMeta_->isNullable(st, i);
                columns_.push_back(c);
            }
            // row_ holds the current row, one value per column.
            row_.assign(n, QVariant());
        });
    }
    const unsigned count = call([&](ThrowStatusWrapper *st) { return inMeta_->getCount(st); });
    // A blob parameter is written into the transaction before the read.
    bool blob = false;
    call([&](ThrowStatusWrapper *st) {
        for (unsigned i = 0; i < count; ++i)
            blob = blob || inMeta_->getType(st, i) == SQL_BLOB;
    });
    // Only a plain SELECT (not FOR UPDATE) with no blob parameter and no writing name counts as
    // read-only. That decides whether opening it may use a read-only transaction.
    readsOnly_ = stmtType_ == isc_info_sql_stmt_select && !blob && !conn_.mayWrite(preparedSql_);
    if (count != unsigned(paramNames_.size())) {
        // A statement the translation could not see into (a PSQL block):
        // number the parameters by position.
        paramNames_.clear();
        for (unsigned i = 1; i <= count; ++i)
            paramNames_ << QString::number(i);
        params_.resize(count);
    }
}

bool Statement::isSelect()
{
    prepare();
    // Both plain and FOR UPDATE selects count as selects.
    return stmtType_ == isc_info_sql_stmt_select || stmtType_ == isc_info_sql_stmt_select_for_upd;
}

int Statement::paramCount()
{
    // The count is known only after preparing, since a PSQL block's parameters come from the
    // server.
    prepare();
    return int(params_.size());
}

void Statement::bind(int index, const QVariant &value)
{
    // index is 0-based; the message shows it 1-based.
    if (index < 0 || size_t(index) >= params_.size())
        throw DbError(0, 0, QStringLiteral("Parameter %1 out of range in: %2").arg(index + 1).arg(sql_));
    params_[size_t(index)] = value;
}

void Statement::bind(const QString &name, const QVariant &value)
{
    bool found = false;
    // The match ignores case, and every slot with the name gets the value.
    for (int i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i].compare(name, Qt::CaseInsensitive) == 0) {
            params_[size_t(i)] = value;
            found = true;
        }
    if (!found)
        throw DbError(0, 0, QStringLiteral("Parameter '%1' not found in: %2").arg(name, sql_));
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i, values[i]);
}

void Statement::bindAll(const QVariantMap &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        bind(it.key(), it.value());
}

const std::vector<Column> &Statement::columns()
{
    prepare();
    return columns_;
}

int Statement::columnIndex(const QString &name)
{
    prepare();
    // The first column whose alias matches, ignoring case, or -1 when none does.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

ITransaction *Statement::beginWork(bool reading, bool readOnly)
{
    // A failure armed in FailNext is thrown once, before any server work, and then cleared.
    if (conn_.FailNext) {
        const DbError e = *conn_.FailNext;
        conn_.FailNext.reset();
        throw e;
    }
    conn_.ensureConnected();
    // The explicit transaction, when open, serves the work, and the statement owns no transaction.
    if (ITransaction *t = conn_.explicitTransaction()) {
        prepareIn(t);
        workTra_ = t;
        return t;
    }
    // A statement not yet prepared is prepared in the read-only
    // transaction, which then serves its read.
    ITransaction *leitura = nullptr;
    // Only a statement not prepared for the current attachment needs this step.
    if (!(stmt_ && generation_ == conn_.generation_)) {
        leitura = conn_.startReadOnlyTransaction();
        try {
            prepareIn(leitura);
        } catch (...) {
            rollbackQuietly(leitura);
            throw;
        }
    }
    // A read-only transaction is used only when the caller reads, allows it, and preparing judged
    // the statement read-only. Execute calls beginWork with no arguments.
    ownReadOnly_ = reading && readOnly && readsOnly_;
    if (ownReadOnly_) {
        // The preparing transaction is reused for the read, saving a second start.
        ownTra_ = leitura ? leitura : conn_.startReadOnlyTransaction();
    } else {
        if (leitura)
            endQuietly(leitura);
        ownTra_ = conn_.startRawTransaction();
    }
    workTra_ = ownTra_;
    return ownTra_;
}

bool Statement::redoWriting(const DbError &e) const
{
    // Retrying writable is allowed only for a read-only transaction the statement owns, when the
    // server refused a write and no row has been handed out yet. That way a retry cannot repeat
    // rows.
    return ownReadOnly_ && delivered_ == 0 && e.hasCode(isc_read_only_trans);
}

void Statement::endWork(bool commit)
{
    // Only a transaction the statement owns is ended; an explicit one is left to the connection. A
    // failed commit is rolled back and the error rethrown.
    workTra_ = nullptr;
    if (!ownTra_)
        return;
    ITransaction *t = ownTra_;
    ownTra_ = nullptr;
    if (commit) {
        try {
            call([&](ThrowStatusWrapper *st) { t->commit(st); });
        } catch (...) {
            rollbackQuietly(t);
            throw;
        }
    } else {
        rollbackQuietly(t);
    }
}

// Describes each parameter as the type of the value we hold and lets the
// server convert it to the column's type.
void Statement::fillInput(ITransaction *tra)
{
    // Metadata from an earlier execution is dropped, since the types follow the values bound now.
    if (sentMeta_) {
        sentMeta_->release();
        sentMeta_ = nullptr;
    }
    const unsigned n = unsigned(params_.size());
    // With no parameters sentMeta_ stays null, and execute and openCursor get no input buffer.
    if (n == 0)
        return;
    // texts keeps each value's bytes between the two passes, so the length set in the first pass
    // matches the bytes copied in the second.
    std::vector<QByteArray> texts(n);
    call([&](ThrowStatusWrapper *st) {
        FbHandle<IMetadataBuilder> b(inMeta_->getBuilder(st));
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = params_[i];
            const unsigned target = inMeta_->getType(st, i);
            if (v.isNull() || !v.isValid())
                continue;  // keep the described type, the null flag does the rest
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                // Every integer kind is sent as a 64-bit integer with scale 0.
                b->setType(st, i, SQL_INT64);
                b->setScale(st, i, 0);
                b->setLength(st, i, 8);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b->setType(st, i, SQL_DOUBLE);
                b->setScale(st, i, 0);
                b->setLength(st, i, 8);
                break;
            case QMetaType::QDate:
                b->setType(st, i, SQL_TYPE_DATE);
                b->setLength(st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                b->setType(st, i, SQL_TYPE_TIME);
                b->setLength(st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                b->setType(st, i, SQL_TIMESTAMP);
                b->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            case QMetaType::Bool:
                b->setType(st, i, SQL_BOOLEAN);
                b->setLength(st, i, 1);
                break;
            default:
                // A Decimal is sent as the integer units() with library scale minus scale(). The
                // server reads it as units() × 10^-scale().
                if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()) {
                    b->setType(st, i, SQL_INT64);
                    b->setScale(st, i, -v.value<Decimal>().scale());
                    b->setLength(st, i, 8);
                } else if (target == SQL_BLOB) {
                    b->setType(st, i, SQL_BLOB);
                    b->setLength(st, i, sizeof(ISC_QUAD));
                } else {
                    texts[i] = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                    b->setType(st, i, SQL_VARYING);
                    // Byte arrays and text get different charset ids, text the UTF8 id 4. A length
                    // of at least 1 keeps an empty string a valid VARCHAR.
                    b->setCharSet(st, i, v.typeId() == QMetaType::QByteArray ? 1 : 4);
                    b->setLength(st, i, unsigned(std::max<qsizetype>(1, texts[i].size())));
                }
            }
        }
        sentMeta_ = b->getMetadata(st);
        // The buffer is zeroed to the built layout's length. Offsets below come from the built
        // metadata, not from inMeta_.
        inBuf_.fill('\0', int(sentMeta_->getMessageLength(st)));
        unsigned char *buf = reinterpret_cast<unsigned char *>(inBuf_.data());
        for (unsigned i = 0; i < n; ++i) {
            const QVariant &v = params_[i];
            short *nullFlag = reinterpret_cast<short *>(buf + sentMeta_->getNullOffset(st, i));
            unsigned char *p = buf + sentMeta_->getOffset(st, i);
            if (v.isNull() || !v.isValid()) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            switch (sentMeta_->getType(st, i)) {
            case SQL_INT64: {
                ISC_INT64 x = v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().units() : v.toLongLong();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_DOUBLE: {
                double x = v.toDouble();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE d = encodeDate(v.toDate());
                std::memcpy(p, &d, sizeof d);
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME t = encodeTime(v.toTime());
                std::memcpy(p, &t, sizeof t);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            case SQL_BOOLEAN:
                *p = v.toBool() ? 1 : 0;
                break;
            case SQL_BLOB: {
                const QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                // The blob is created in the execution's transaction, which is why fillInput takes
                // tra.
                ISC_QUAD id = writeBlob(conn_.attachment(), tra, data);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            case SQL_VARYING: {
                const unsigned short len = static_cast<unsigned short>(texts[i].size());
                // A VARCHAR value is a 16-bit length followed by its bytes.
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, texts[i].constData(), len);
                break;
            }
            default:
                break;
            }
        }
    });
}

long long Statement::Execute()
{
    // Closes any open cursor, and so ends its own transaction, before starting.
    Close();
    ITransaction *tra = beginWork();
    try {
        fillInput(tra);
        long long affected = call([&](ThrowStatusWrapper *st) {
            // outMeta_ and outBuf_ receive a singleton result, such as the outputs of EXECUTE
            // PROCEDURE or RETURNING. readRow then decodes it when there are columns.
            stmt_->execute(st, tra, sentMeta_, sentMeta_ ? inBuf_.data() : nullptr, outMeta_, outBuf_.data());
            return (long long)stmt_->getAffectedRecords(st);
        });
        if (!columns_.empty())
            readRow(tra);
        // Commits the statement's own transaction; inside an explicit transaction this does
        // nothing.
        endWork(true);
        if (stmtType_ == isc_info_sql_stmt_ddl)
            conn_.writersKnown_ = false;  // a procedure or function may have come or gone
        return affected;
    } catch (...) {
        // Any failure rolls back the statement's own transaction before rethrowing.
        endWork(false);
        throw;
    }
}

void Statement::Open()
{
    openCursor(true);
}

void Statement::openCursor(bool readOnly)
{
    Close();
    // delivered_ counts the rows Fetch has returned since this open; redoWriting checks it.
    delivered_ = 0;
    ITransaction *tra = beginWork(true, readOnly);
    try {
        fillInput(tra);
        rs_ = call([&](ThrowStatusWrapper *st) {
            return stmt_->openCursor(st, tra, sentMeta_, sentMeta_ ? inBuf_.data() : nullptr, outMeta_, 0);
        });
    } catch (const DbError &e) {
        const bool again = redoWriting(e);
        endWork(false);
        if (!again)
            throw;
        // The retry passes readOnly false, so ownReadOnly_ is false and redoWriting cannot start a
        // third try.
        openCursor(false);
    } catch (...) {
        endWork(false);
        throw;
    }
}

void Statement::Open(const std::function<bool()> &goOn)
{
    // With no callback this is the plain synchronous Open.
    if (!goOn) {
        Open();
        return;
    }
    Close();
    if (conn_.FailNext) {
        const DbError e = *conn_.FailNext;
        conn_.FailNext.reset();
        throw e;
    }
    // A connect may ask the user (its before-connect handler): it stays on
    // this thread.
    conn_.ensureConnected();
    // The rest is one long step for the database, each part of which can
    // take a while on a large register: the preparation (its transaction
    // start and commit each wait for the disk), the cursor's open and the
    // first row (a sort that spilled to disk merges there). It runs on a
    // thread of its own while this one only asks `goOn`: this object is
    // not touched here until the work is over.
    delivered_ = 0;
    // The worker tries at most twice, read-only and then writable if redoWriting allows. It
    // returns the cursor with the result of its first fetch.
    auto abrindo = std::async(std::launch::async, [this] {
        for (bool readOnly = true;; readOnly = false) {
            ITransaction *tra = beginWork(true, readOnly);
            IResultSet *rs = nullptr;
            try {
                fillInput(tra);
                rs = call([&](ThrowStatusWrapper *st) {
                    return stmt_->openCursor(st, tra, sentMeta_, sentMeta_ ? inBuf_.data() : nullptr, outMeta_, 0);
                });
                return std::make_pair(rs,
                                      call([&](ThrowStatusWrapper *st) { return rs->fetchNext(st, outBuf_.data()); }));
            } catch (const DbError &e) {
                // A failed first fetch leaves an open cursor, which is closed before retrying or
                // rethrowing.
                if (rs) {
                    try {
                        call([&](ThrowStatusWrapper *st) { rs->close(st); });
                    } catch (...) {
                        rs->release();
                    }
                }
                // On rethrow, the transaction is left to the endWork(false) in the catch below,
                // after get().
                if (!redoWriting(e))
                    throw;
                endWork(false);
            }
        }
    });
    bool parar = false, pedido = false;
    // Polls every 5 ms. goOn is asked until it first returns false, then the cancel is requested
    // until the library accepts one.
    while (abrindo.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        if (!parar && !goOn())
            parar = true;
        if (parar && !pedido) {
            try {
                // fb_cancel_raise makes the call running on the worker fail, which ends the worker
                // with the error.
                call([&](ThrowStatusWrapper *st) { conn_.att_->cancelOperation(st, fb_cancel_raise); });
                pedido = true;
            } catch (const DbError &) {
                // Nothing at work to stop at this moment (the database is
                // between two calls, starting the transaction or ending
                // the open): asked again at the next turn.
            }
        }
    }
    // A stop that came after the statement's end would be pending for the
    // next statement of the connection: let it go.
    if (parar) {
        try {
            // Disabling and enabling again drops a pending cancel and leaves cancelling possible
            // for later statements.
            call([&](ThrowStatusWrapper *st) { conn_.att_->cancelOperation(st, fb_cancel_disable); });
            call([&](ThrowStatusWrapper *st) { conn_.att_->cancelOperation(st, fb_cancel_enable); });
        } catch (const DbError &) {
        }
    }
    try {
        // get() rethrows the worker's exception here, on the calling thread.
        const auto [rs, primeira] = abrindo.get();
        rs_ = rs;
        // Records whether the open already fetched a row; Fetch hands it out before fetching
        // again.
        primeira_ = primeira == IStatus::RESULT_OK ? Primeira::Lida : Primeira::Nenhuma;
    } catch (...) {
        endWork(false);
        throw;
    }
}

bool Statement::Fetch()
{
    if (!rs_)
        return false;
    // The transaction is taken before anything can close the cursor; readRow reads blobs in it.
    ITransaction *tra = workTra_;
    try {
        // The first row may have been fetched with the open.
        const Primeira primeira = std::exchange(primeira_, Primeira::PorBuscar);
        const int r = primeira == Primeira::Lida      ? int(IStatus::RESULT_OK)
                      : primeira == Primeira::Nenhuma ? int(IStatus::RESULT_NO_DATA)
                                                      : call([&](ThrowStatusWrapper *st) {
                                                            return rs_->fetchNext(st, outBuf_.data());
                                                        });
        if (r != IStatus::RESULT_OK) {
            // At end of data the cursor and the statement's own transaction are closed at once, so
            // a loop over Fetch needs no Close.
            Close();
            return false;
        }
        readRow(tra);
        ++delivered_;
        return true;
    } catch (const DbError &e) {
        const bool again = redoWriting(e);
        Close();
        if (!again)
            throw;
        // A read-only refusal before any row reopens the cursor writable and fetches again.
        // delivered_ is 0, so no row repeats.
        openCursor(false);
        return Fetch();
    } catch (...) {
        Close();
        throw;
    }
}

void Statement::Close()
{
    // Resetting primeira_ drops a row fetched by Open(goOn) that Fetch never delivered.
    primeira_ = Primeira::PorBuscar;
    if (rs_) {
        IResultSet *r = rs_;
        rs_ = nullptr;
        try {
            call([&](ThrowStatusWrapper *st) { r->close(st); });
        } catch (...) {
            r->release();
        }
    }
    // Ends the statement's own transaction with a commit, whether the cursor was read to the end
    // or closed early.
    endWork(true);
}

void Statement::readRow(ITransaction *tra)
{
    const unsigned char *buf = reinterpret_cast<const unsigned char *>(outBuf_.constData());
    call([&](ThrowStatusWrapper *st) {
        for (unsigned i = 0; i < columns_.size(); ++i) {
            QVariant &out = row_[i];
            // A nonzero null flag means NULL.
            if (*reinterpret_cast<const short *>(buf + outMeta_->getNullOffset(st, i))) {
                out = QVariant();
                continue;
            }
            const unsigned char *p = buf + outMeta_->getOffset(st, i);
            const Column &c = columns_[i];
            const unsigned t = outMeta_->getType(st, i);
            switch (t) {
            case SQL_TEXT: {
                QString s = QString::fromUtf8(reinterpret_cast<const char *>(p), int(outMeta_->getLength(st, i)));
                // A UTF8 CHAR arrives padded to its byte length. CHAR(3) holding "ab" arrives as
                // 12 bytes and decodes to 12 characters; cutting to c.size gives "ab ".
                if (s.size() > c.size)
                    s.truncate(c.size);
                out = s;
                break;
            }
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, 2);
                out = QString::fromUtf8(reinterpret_cast<const char *>(p + 2), len);
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                long long x = t == SQL_SHORT ? *reinterpret_cast<const short *>(p)
                              : t == SQL_LONG ? (long long)*reinterpret_cast<const ISC_LONG *>(p)
                                              : (long long)*reinterpret_cast<const ISC_INT64 *>(p);
                // With a scale the value becomes Decimal(x, scale). Without one, INT64 stays long
                // long and smaller integers become int.
                if (c.scale > 0)
                    out = QVariant::fromValue(Decimal(x, c.scale));
                else if (t == SQL_INT64)
                    out = x;
                else
                    out = int(x);
                break;
            }
            case SQL_FLOAT:
                out = double(*reinterpret_cast<const float *>(p));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                out = *reinterpret_cast<const double *>(p);
                break;
            case SQL_TYPE_DATE:
                out = decodeDate(*reinterpret_cast<const ISC_DATE *>(p));
                break;
            case SQL_TYPE_TIME:
                out = decodeTime(*reinterpret_cast<const ISC_TIME *>(p));
                break;
            case SQL_TIMESTAMP:
                // timestamps_ is this statement's cache of made values.
                out = localTimestamp(timestamps_, *reinterpret_cast<const ISC_TIMESTAMP *>(p));
                break;
            case SQL_BOOLEAN:
                out = *p != 0;
                break;
            case SQL_BLOB: {
                // Blobs are read in full, within the transaction the row came from.
                const QByteArray data = readBlob(conn_.attachment(), tra, *reinterpret_cast<const ISC_QUAD *>(p));
                // Text blobs become QString; other blobs stay bytes.
                out = c.type == FieldType::Memo ? QVariant(QString::fromUtf8(data)) : QVariant(data);
                break;
            }
            default:
                out = QVariant();
            }
        }
    });
}

ResultTable selectAll(Connection &conn, const QString &sql, const QVariantList &params)
{
    Statement s(conn, sql);
    s.bindAll(params);
    s.Open();
    ResultTable r;
    // The columns are copied after Open, which has prepared the statement.
    r.columns = s.columns();
    while (s.Fetch()) {
        r.rows.emplace_back();
        auto &row = r.rows.back();
        row.reserve(r.columns.size());
        for (size_t i = 0; i < r.columns.size(); ++i)
            row.push_back(s.value(int(i)));
    }
    return r;
}

}  // namespace db

#if defined(__SANITIZE_ADDRESS__)
// Set when building with AddressSanitizer: GCC defines the macro, Clang reports the feature.
#define ORV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ORV_ADDRESS_SANITIZER
// The engine's plugins (and Qt's) are loaded at run time and keep
// thread-local data, which glibc gives each thread from malloc. The leak
// checker of GCC 12 guesses where such a block begins: when the block lies
// 16 bytes past a page boundary it reads the allocator's chunk header before
// it as glibc's old TLS header, and at exit scans from that bogus address and
// crashes ("Tracer caught signal 11"), after every test passed, now and then,
// more often on a loaded machine. Without following __tls_get_addr it scans
// no such block: a pointer kept only there would be reported as a leak, never
// hidden. A value given in ASAN_OPTIONS still wins.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

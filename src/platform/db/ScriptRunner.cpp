/*
 * Builds databases from SQL scripts. splitScript cuts a script's text into statements, and
 * runScript sends them to one Connection and chooses when to commit. runScriptFile and
 * buildDatabase feed it files in order. A failing statement rolls back what is not yet committed,
 * and its error is rethrown.
 */
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

QStringList splitScript(const QString &script)
{
    // Matched against a whole trimmed statement: "SET TERM ^ ;" ends at the current ";" as "SET
    // TERM ^" and makes "^" the terminator, so the ";" signs inside a procedure body no longer
    // split it.
    static const QRegularExpression setTerm(QStringLiteral(R"(^\s*SET\s+TERM\s+(\S+)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const int n = int(script.size());
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        // Quoted text is copied whole, so a terminator or comment mark inside it stays; a doubled
        // quote ('it''s') belongs to the text. An unclosed quote takes the rest of the script.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            // The comment is dropped but its newline is not: i stops on it and the next pass
            // copies it.
            int j = script.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            int j = script.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (QStringView(script).mid(i).startsWith(term)) {
            const QString stmt = cur.trimmed();
            cur.clear();
            i += int(term.size());
            const auto m = setTerm.match(stmt);
            if (m.hasMatch())
                term = m.captured(1);
            else if (!stmt.isEmpty())
                out << stmt;
        } else {
            cur += c;
            ++i;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

void runScript(Connection &conn, const QString &script)
{
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clientOnly(QStringLiteral(R"(^SET\s+(AUTODDL|NAMES|SQL\s+DIALECT)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ddl(
        QStringLiteral(R"(^(CREATE|ALTER|DROP|RECREATE|DECLARE|GRANT|REVOKE|COMMENT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    try {
        for (const QString &stmt : splitScript(script)) {
            // COMMIT is never sent: it commits the script's transaction, if one is open.
            if (commit.match(stmt).hasMatch()) {
                if (conn.InTransaction())
                    conn.Commit();
                continue;
            }
            if (clientOnly.match(stmt).hasMatch())
                continue;
            // Pending work is committed first, so a DDL statement never runs inside this
            // function's transaction.
            if (ddl.match(stmt).hasMatch()) {
                if (conn.InTransaction())
                    conn.Commit();
            } else if (!conn.InTransaction()) {
                conn.StartTransaction();
            }
            try {
                conn.ExecSQL(stmt);
            } catch (const DbError &e) {
                // The statement's text is added to the message so the failing one can be found;
                // the codes are kept.
                throw DbError(e.errorCode(), e.sqlCode(), e.message() + QStringLiteral("\nin statement:\n") + stmt);
            }
        }
        if (conn.InTransaction())
            conn.Commit();
    } catch (...) {
        // Undoes only what ran since the last commit; earlier commits stay.
        if (conn.InTransaction())
            conn.Rollback();
        throw;
    }
}

void runScriptFile(Connection &conn, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(0, 0, QStringLiteral("Cannot read script %1: %2").arg(path, f.errorString()));
    runScript(conn, QString::fromUtf8(f.readAll()));
}

}  // namespace db

namespace db {

QStringList scriptsIn(const QString &folder)
{
    QDir dir(folder);
    QStringList out;
    // Full paths ordered by file name, so a prefix such as "010_" or "020_" sets the run order.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

void buildDatabase(const QString &path, const QStringList &scripts)
{
    // A leftover from an earlier failed build is removed first.
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    QDir().mkpath(QFileInfo(path).absolutePath());
    Connection::CreateDatabase(building);
    try {
        // Declared inside the try, so the connection is gone before the catch removes the file.
        Connection conn(building);
        for (const QString &script : scripts)
            runScriptFile(conn, script);
        conn.Close();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    QFile::remove(path);
    if (!QFile::rename(building, path))
        throw DbError(0, 0, QStringLiteral("Cannot move %1 to %2").arg(building, path));
}

}  // namespace db

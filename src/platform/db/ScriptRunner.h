#pragma once
// Runs SQL scripts: statements end with the terminator (";" unless SET TERM
// changes it), comments and quoted texts are skipped while splitting. DDL is
// committed statement by statement so later statements can use the objects;
// everything else runs in one transaction, committed at the next DDL, at
// COMMIT and at the end.
#include "platform/db/Database.h"

namespace db {

QStringList splitScript(const QString &script);
void runScript(Connection &conn, const QString &script);
void runScriptFile(Connection &conn, const QString &path);

// The ".sql" files of a folder, sorted by name.
QStringList scriptsIn(const QString &folder);
// Creates the database at `path` (replacing any file there) and runs the
// scripts in order. Built under a temporary name and moved into place at the
// end, so a failure never leaves a half-built database behind.
void buildDatabase(const QString &path, const QStringList &scripts);

}  // namespace db

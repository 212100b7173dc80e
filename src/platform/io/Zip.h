#pragma once
// ZIP archives (deflate) for the remittance the user uploads.
#include <QString>
#include <QStringList>

// Writes the archive `zipPath` anew with `files`, each stored under its path
// relative to `baseDir`. False with the reason in `error` when a file cannot
// be read or the archive cannot be written; no archive is left behind then.
bool writeZip(const QString &zipPath, const QStringList &files, const QString &baseDir, QString *error);
// Entry names of an archive, in order; empty when it cannot be read.
QStringList zipEntries(const QString &zipPath);
// The content of one entry; empty when missing.
QByteArray zipEntry(const QString &zipPath, const QString &name);

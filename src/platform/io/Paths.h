#pragma once
// Paths are composed as texts the way the accounting product writes them
// ("C:\DRAV_8\ARQ2026\", or "/" where a server's separator says so) and made
// native only where they touch the disk. The accounting product's files are
// written on Windows disks, which ignore case, so their names are looked up
// without regard to case.
#include <QString>
#include <QStringList>

// The text as this machine's file functions want it ("\" becomes "/" away
// from Windows).
QString nativePath(const QString &path);
// A path as the user sees and types it, with this system's separators
// only; and a path typed in a field, back in the form the program composes
// (on Windows a typed "/" becomes "\").
QString displayPath(const QString &path);
QString pathFromDisplay(const QString &text);
// A folder's text with a separator at its end: "\" added unless it ends
// with "\" or "/" already; empty stays empty.
QString comSeparador(const QString &pasta);
// Existing entry of `folder` whose name equals `name` without regard to
// case (an exact match wins); empty when there is none.
QString findNoCase(const QString &folder, const QString &name);
bool fileExistsNoCase(const QString &path);
bool directoryExists(const QString &path);
// One level (its parent must exist) / every missing level. True when the
// folder exists afterwards.
bool createDir(const QString &path);
bool forceDirectories(const QString &path);
// Files below `folder` (recursively) whose names match the wildcard pattern
// ("*.TXT") without regard to case, sorted.
QStringList findFilesNoCase(const QString &folder, const QString &pattern, bool recursive = true);
// Renames `from` to `to` in one step, replacing a file already there: a
// reader never finds `to` missing, and a failure leaves the old one. False,
// with the system's reason in `why`, when it could not.
bool replaceFile(const QString &from, const QString &to, QString *why = nullptr);

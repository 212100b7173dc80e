#include "platform/db/SharedEngine.h"

#include "platform/io/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>


namespace db {

namespace {

// The cache is the engine's own setting for the databases this machine
// opens; a database on a server keeps what the server's configuration says.
const QByteArray kFirebirdConf =
    "# Written by the program at every start: edits here are lost.\n"
    "# Several programs on this machine open the same database at once; the\n"
    "# engine shares its locks with the other processes instead of taking the\n"
    "# database file for itself.\n"
    "ServerMode = SuperClassic\n"
    "# Pages each connection keeps in memory (8 KB each in the program's\n"
    "# databases): a month of many records stays there while it is numbered.\n"
    "DefaultDbCachePages = " + QByteArray::number(kEmbeddedCachePages) + "\n";

// Written through a temporary file: several programs starting at once may
// all write it, and none may read half a file.
bool writeIfDifferent(const QString &path, const QByteArray &content, QString *error)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit())
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
    return false;
}

// A copy carries its original's time, so a later installation of Firebird
// (another size or time) is copied again. Copied under a name of its own and
// renamed into place, as another program may be copying it at this moment.
// A copy that cannot replace one in use keeps the older copy.
void copyIfStale(const QString &from, const QString &to)
{
    const QFileInfo src(from), dst(to);
    const QDateTime time = src.lastModified();
    if (dst.exists() && dst.size() == src.size() && dst.lastModified() == time)
        return;
    const QString part = to + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::copy(from, part))
        return;
    QFile copy(part);
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setFileTime(time, QFileDevice::FileModificationTime);
        copy.close();
    }
    // Replaced in one step: processes starting together on one machine each
    // check for the file while another puts its copy in, and a remove
    // before the rename would let one of them find it missing.
    if (!replaceFile(part, to))
        QFile::remove(part);
}

}  // namespace

QString installedEngineRoot()
{
#ifdef ORV_FIREBIRD_ROOT
    return QStringLiteral(ORV_FIREBIRD_ROOT);
#else
    return QString();
#endif
}

QString prepareEngineFolder(const QString &folder, const QByteArray &firebirdConf, const QString &installedRoot)
{
    const QDir dir(folder);
    if (!QDir().mkpath(dir.path()))
        return QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(dir.path()));
    QString error;
    if (!writeIfDifferent(dir.filePath(QStringLiteral("firebird.conf")), firebirdConf, &error))
        return error;
    // The engine looks for these below its configuration folder, whatever
    // the installation's own layout: the character sets (through
    // $(root)/intl), the messages and the plugin list.
    const QDir installed(installedRoot);
    if (!installedRoot.isEmpty() && installed.exists()) {
        for (const char *name : {"firebird.msg", "plugins.conf"})
            if (installed.exists(QLatin1String(name)))
                copyIfStale(installed.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
        const QDir intl(installed.filePath(QStringLiteral("intl")));
        if (intl.exists() && dir.mkpath(QStringLiteral("intl")))
            for (const QString &name : intl.entryList(QDir::Files))
                copyIfStale(intl.filePath(name), dir.filePath(QStringLiteral("intl/") + name));
    }
    for (const char *needed : {"firebird.msg", "intl/fbintl.conf"})
        if (!dir.exists(QLatin1String(needed)))
            return QStringLiteral("%1 lacks %2 (no Firebird installation to copy it from was found%3)")
                .arg(QDir::toNativeSeparators(dir.path()), QLatin1String(needed),
                     installedRoot.isEmpty() ? QString() : QStringLiteral(" in ") + installedRoot);
    return QString();
}

QString useSharedEngine(const QString &folder, const QString &installedRoot)
{
    const QString problem = prepareEngineFolder(folder, kFirebirdConf, installedRoot);
    if (problem.isEmpty())
        qputenv("FIREBIRD", QDir::toNativeSeparators(QDir(folder).absolutePath()).toLocal8Bit());
    return problem;
}

}  // namespace db

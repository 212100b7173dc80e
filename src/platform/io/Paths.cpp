/*
 * Turns the backslash path texts the program composes into native paths. It finds names that
 * differ only in case, creates folders and replaces files with one rename.
 */
#include "platform/io/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    // Elsewhere a backslash is always a separator of the composed text: "ARQ\a.txt" becomes
    // "ARQ/a.txt".
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
#endif
}

QString displayPath(const QString &path)
{
    // nativePath comes first, because away from Windows toNativeSeparators leaves backslashes as
    // they are.
    return QDir::toNativeSeparators(nativePath(path));
}

QString pathFromDisplay(const QString &text)
{
    return QDir::toNativeSeparators(text);
}

QString comSeparador(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/')))
        return pasta;
    return pasta + QLatin1Char('\\');
}

QString findNoCase(const QString &folder, const QString &name)
{
    const QDir dir(nativePath(folder));
    // An exact name wins. Otherwise the first entry, hidden ones included, that is equal without
    // regard to case.
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

bool fileExistsNoCase(const QString &path)
{
    const QFileInfo fi(nativePath(path));
    if (fi.isFile())
        return true;
    // Only the last name is looked up without regard to case; the folders above it must be found
    // as written.
    const QString found = findNoCase(fi.absolutePath(), fi.fileName());
    return !found.isEmpty() && QFileInfo(found).isFile();
}

bool directoryExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(nativePath(path)).isDir();
}

bool createDir(const QString &path)
{
    const QString p = nativePath(path);
    return QFileInfo(p).isDir() || QDir().mkdir(p);
}

bool forceDirectories(const QString &path)
{
    const QString p = nativePath(path);
    return QFileInfo(p).isDir() || QDir().mkpath(p);
}

QStringList findFilesNoCase(const QString &folder, const QString &pattern, bool recursive)
{
    QStringList out;
    QDirIterator it(nativePath(folder), {pattern}, QDir::Files,  // name filters ignore case unless told otherwise
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        out << it.next();
    // Sorted after collecting, because the iterator's order follows the disk.
    out.sort();
    return out;
}

bool replaceFile(const QString &from, const QString &to, QString *why)
{
    auto caminho = [](const QString &arquivo) {
#ifdef Q_OS_WIN
        return std::filesystem::path(arquivo.toStdWString());
#else
        // Encoded the way Qt encodes file names. The error_code form reports failure through the
        // return instead of an exception.
        return std::filesystem::path(QFile::encodeName(arquivo).toStdString());
#endif
    };
    std::error_code ec;
    std::filesystem::rename(caminho(from), caminho(to), ec);
    if (ec && why)
        *why = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

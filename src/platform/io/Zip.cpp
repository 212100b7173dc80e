#include "platform/io/Zip.h"

#include "platform/io/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {
// libzip takes file names as UTF-8 on Windows (whatever the code page, so a
// folder such as "C:\Users\João" opens) and as the system's bytes elsewhere.
QByteArray zipFileName(const QString &p)
{
#ifdef _WIN32
    return p.toUtf8();
#else
    return QFile::encodeName(p);
#endif
}
}  // namespace

bool writeZip(const QString &zipPath, const QStringList &files, const QString &baseDir, QString *error)
{
    const QString building = zipPath + QStringLiteral(".tmp");
    QFile::remove(building);
    int code = 0;
    zip_t *z = zip_open(zipFileName(building).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (z)
            zip_discard(z);
        QFile::remove(building);
        return false;
    };
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(QStringLiteral("%1: %2").arg(zipPath, why));
    }
    // Both sides absolute: a relative folder would otherwise leave each
    // entry under the path it was given, folder and all.
    const QDir base(QDir(baseDir).absolutePath());
    for (const QString &file : files) {
        // Read now, so an unreadable file is named, not found at close time.
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(file, in.errorString()));
        const QByteArray data = in.readAll();
        // libzip keeps no buffer for an empty entry and would not free one.
        void *copy = data.isEmpty() ? nullptr : ::malloc(size_t(data.size()));
        if (copy)
            std::memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), copy ? 1 : 0);
        if (!src) {
            ::free(copy);
            return fail(QStringLiteral("%1: %2").arg(file, QString::fromLocal8Bit(zip_strerror(z))));
        }
        const QByteArray name = base.relativeFilePath(QFileInfo(file).absoluteFilePath()).toUtf8();
        const zip_int64_t idx = zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return fail(QStringLiteral("%1: %2").arg(file, QString::fromLocal8Bit(zip_strerror(z))));
        }
        zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(z, zip_uint64_t(idx), QFileInfo(file).lastModified().toSecsSinceEpoch(), 0);
    }
    if (zip_close(z) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        return fail(QStringLiteral("%1: %2").arg(zipPath, why));
    }
    z = nullptr;
    // Replace in one step, so a failure here still leaves the old archive.
    QString why;
    if (!replaceFile(building, zipPath, &why)) {
        QFile::remove(building);
        if (error)
            *error = QStringLiteral("%1: não foi possível gravar o arquivo (%2)").arg(zipPath, why);
        return false;
    }
    return true;
}

QStringList zipEntries(const QString &zipPath)
{
    QStringList out;
    int code = 0;
    zip_t *z = zip_open(zipFileName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!z)
        return out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return out;
}

QByteArray zipEntry(const QString &zipPath, const QString &name)
{
    int code = 0;
    zip_t *z = zip_open(zipFileName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    const QByteArray n = name.toUtf8();
    if (zip_stat(z, n.constData(), 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, n.constData(), 0)) {
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return out;
}

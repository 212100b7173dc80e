#include "platform/io/IniFile.h"

#include "platform/io/TextFile.h"

#include <QFile>

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName))
{
    load();
}

void TIniFile::load()
{
    lines_.clear();
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly))
        return;  // a missing file reads as empty: every key gives its default
    QString text = decodeAnsi(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines_ = text.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

namespace {
bool sectionHeader(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}
}  // namespace

// Line index of the key in the section, -1 when missing; *sectionEnd gets the
// line after the section's last key (-1 when the section is missing).
int TIniFile::findKey(const QString &section, const QString &key, int *sectionEnd) const
{
    bool in = false;
    *sectionEnd = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        QString name;
        if (sectionHeader(lines_[i], &name)) {
            if (in)
                return -1;
            in = name.compare(section, Qt::CaseInsensitive) == 0;
            if (in)
                *sectionEnd = i + 1;
            continue;
        }
        if (!in)
            continue;
        const int eq = int(lines_[i].indexOf(QLatin1Char('=')));
        if (!lines_[i].trimmed().isEmpty())
            *sectionEnd = i + 1;
        if (eq > 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    int end;
    const int i = findKey(section, key, &end);
    if (i < 0)
        return def;
    // Values come back exactly as written: a library name " x.dll " keeps
    // its blanks, a path keeps its backslashes.
    return lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool TIniFile::SectionExists(const QString &section) const
{
    int end;
    findKey(section, QString(), &end);
    return end >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    int end;
    return findKey(section, key, &end) >= 0;
}

bool TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    load();  // another writer may have changed the file meanwhile
    QStringList lines = lines_;
    int end;
    const int i = findKey(section, key, &end);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        lines[i] = line;
    } else if (end >= 0) {
        lines.insert(end, line);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }
    if (!writeAnsiFile(fileName_, lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")))
        return false;
    lines_ = lines;
    return true;
}

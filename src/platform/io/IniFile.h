#pragma once
// INI file as the Windows profile routines read it: sections and keys without
// regard to case, values exactly as written (blanks and backslashes kept), and
// a write changes one line and keeps the rest of the file as it was.
#include <QString>
#include <QStringList>

class TIniFile {
public:
    explicit TIniFile(QString fileName);
    const QString &FileName() const { return fileName_; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Writes at once; false (and the file untouched) when it cannot be saved.
    bool WriteString(const QString &section, const QString &key, const QString &value);

private:
    void load();
    int findKey(const QString &section, const QString &key, int *sectionEnd) const;

    QString fileName_;
    QStringList lines_;
};

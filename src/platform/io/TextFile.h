#pragma once
// Text files in Windows-1252, the code page of the court's files and of the
// accounting product's configuration: a character the code page lacks is
// written as "?".
#include <QByteArray>
#include <QFile>
#include <QString>

QByteArray encodeAnsi(const QString &text);
QString decodeAnsi(const QByteArray &bytes);
// Writes the whole file through a temporary one, so a full disk never leaves
// a truncated file; false when it could not be written.
bool writeAnsiFile(const QString &fileName, const QString &text, QString *error = nullptr);

// Why a file could not be created or written, as the user reads it: "disco
// cheio", "sem permissão", or else the system's own text.
QString motivoFalha(const QFileDevice &f);

// A file written piece by piece, the way the layout files are: every call is
// one write followed by a flush, so what was written is on the disk even when
// a run stops half-way. WriteLine ends the line with CR LF.
class AnsiTextWriter {
public:
    // Replaces any file of that name with an empty one; false (see
    // errorString) when it cannot be created.
    bool create(const QString &fileName);
    bool isOpen() const { return file_.isOpen(); }
    // False when the file is not open or the disk refused the bytes.
    bool Write(const QString &text);
    bool WriteLine(const QString &line) { return Write(line + QStringLiteral("\r\n")); }
    void close() { file_.close(); }
    // The reason of the last failure (motivoFalha).
    QString errorString() const;

private:
    QFile file_;
};

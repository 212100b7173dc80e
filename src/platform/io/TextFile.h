#pragma once
// Text files in Windows-1252, the code page of the court's files and of the
// accounting product's configuration: a character the code page lacks is
// written as "?".
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

QByteArray encodeAnsi(const QString &text);
// Appends the Windows-1252 bytes of `text` to `out`.
void appendAnsi(QByteArray &out, QStringView text);
QString decodeAnsi(const QByteArray &bytes);
// The first character of `text` Windows-1252 lacks (an emoji whole, both
// of its UTF-16 units), or an empty text when it has them all.
QString primeiroForaAnsi(QStringView text);
// A character (such as primeiroForaAnsi gives) as a message can show it:
// itself, or its code ("U+2028") when it does not show (a line separator, a
// control character).
QString caractereVisivel(const QString &c);
// Writes the whole file through a temporary one, so a full disk never leaves
// a truncated file; false when it could not be written.
bool writeAnsiFile(const QString &fileName, const QString &text, QString *error = nullptr);

// Why a file could not be created or written, as the user reads it: "disco
// cheio", "sem permissão", or else the system's own text.
QString motivoFalha(const QFileDevice &f);

// Counts the lines of a text as its bytes come, the way the remittance's
// file list counts them: CR LF, LF or CR ends a line; text after the last
// end is a line too; a text that is a single line end alone counts none.
class LineCounter {
public:
    void add(const char *bytes, qsizetype size);
    int lines() const;

private:
    int ends_ = 0;
    bool firstEmpty_ = false;  // the first line end closed an empty line
    qint64 inLine_ = 0;        // bytes since the last line end
    bool afterCR_ = false;     // a CR ended the last piece's line: its LF goes with it
};

// A file written piece by piece, the way the layout files are: the text is
// gathered in memory and reaches the disk in large blocks and when the file
// closes. The files are used whole (inside the archive), so a line need not
// be on the disk the moment it is written, and a write per line would cost
// more than the line. WriteLine ends the line with CR LF.
class AnsiTextWriter {
public:
    AnsiTextWriter() = default;
    ~AnsiTextWriter();  // closes, dropping a failure nobody asked about
    AnsiTextWriter(const AnsiTextWriter &) = delete;
    AnsiTextWriter &operator=(const AnsiTextWriter &) = delete;

    // Replaces any file of that name with an empty one; false (see
    // errorString) when it cannot be created.
    bool create(const QString &fileName);
    bool isOpen() const { return file_.isOpen(); }
    // False when the file is not open or the disk refused a block.
    bool Write(QStringView text);
    bool WriteLine(QStringView line);
    // Writes what is gathered and closes the file; false (see errorString)
    // when the disk refused any of it. A second call does nothing.
    bool close();
    // The lines written so far, as LineCounter counts the file's bytes.
    int lineCount() const;
    // The reason of the first failure (motivoFalha).
    QString errorString() const;

private:
    bool writePending();

    QFile file_;
    QByteArray pending_;
    QString error_;
    LineCounter lines_;
};

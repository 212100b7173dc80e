/*
 * Converts text to and from Windows-1252 bytes and writes such files. decodeAnsi and appendAnsi
 * share one table for the bytes 0x80..0x9F, and primeiroForaAnsi finds the first character the
 * encoder would turn into "?". writeAnsiFile saves a whole text through a QSaveFile.
 * AnsiTextWriter streams a large file in blocks while a LineCounter counts its lines, and
 * motivoFalha turns a failed file operation into a short reason.
 */
#include "platform/io/TextFile.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined ones.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

void appendAnsi(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *p = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The five bytes Windows-1252 leaves undefined are read as the
        // code points of the same value: they go back as they came.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c < 0xA0 && !kHigh[c - 0x80])) {
            *p++ = char(c);
            continue;
        }
        // Any other character becomes its table byte when it has one, otherwise "?". The output is
        // never longer than the text, so the size reserved at the start is enough and the rest is
        // cut off at the end.
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == c && c != 0) {
                b = char(0x80 + k);
                break;
            }
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one "?" for the whole character
        *p++ = b;
    }
    out.truncate(p - out.constData());
}

QByteArray encodeAnsi(const QString &text)
{
    QByteArray out;
    appendAnsi(out, text);
    return out;
}

QString primeiroForaAnsi(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c < 0xA0 && !kHigh[c - 0x80]))
            continue;
        // Characters the table maps can be encoded too.
        if (std::find(std::begin(kHigh), std::end(kHigh), c) != std::end(kHigh))
            continue;
        const bool par = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // A surrogate pair is returned whole, as one character.
        return text.mid(i, par ? 2 : 1).toString();
    }
    return {};
}

QString caractereVisivel(const QString &c)
{
    // A single control or blank character is shown as its code, so a tab becomes "U+0009";
    // anything else comes back as given.
    return c.size() == 1 && (!c[0].isPrint() || c[0].isSpace())
               ? QStringLiteral("U+%1").arg(c[0].unicode(), 4, 16, QLatin1Char('0')).toUpper()
               : c;
}

QString decodeAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // Each byte gives one character. Bytes the table leaves at 0 keep their own value, so
        // appendAnsi writes them back unchanged.
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80])
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QString motivoFalha(const QFileDevice &f)
{
    // Checked in order: a full disk first, then missing permission on the file (or, for a new
    // file, on its folder), then a missing folder, and otherwise Qt's own message.
    const QFileInfo arquivo(f.fileName());
    const QStorageInfo disco(arquivo.absolutePath());
    // A write the disk refused for want of room (the system's "no space
    // left on device"), or a disk with no room left at all.
    if ((f.error() == QFileDevice::ResourceError && f.isOpen()) ||
        (disco.isValid() && disco.isReady() && disco.bytesAvailable() == 0))
        return QStringLiteral("disco cheio");
    const QFileInfo pasta(arquivo.absolutePath());
    if (f.error() == QFileDevice::PermissionsError || (arquivo.exists() && !arquivo.isWritable()) ||
        (!arquivo.exists() && pasta.isDir() && !pasta.isWritable()))
        return QStringLiteral("sem permissão");
    if (!f.isOpen() && f.error() == QFileDevice::OpenError && !arquivo.exists() && !pasta.isDir())
        return QStringLiteral("a pasta não existe");
    return f.errorString();
}

bool writeAnsiFile(const QString &fileName, const QString &text, QString *error)
{
    // A QSaveFile leaves an existing file as it was when the write fails.
    QSaveFile f(fileName);
    const QByteArray data = encodeAnsi(text);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = motivoFalha(f);
        return false;
    }
    return true;
}

namespace {
// What is gathered before it goes to the disk.
constexpr qsizetype kBlock = 256 * 1024;
}  // namespace

AnsiTextWriter::~AnsiTextWriter()
{
    close();
}

bool AnsiTextWriter::create(const QString &fileName)
{
    close();
    error_.clear();
    pending_.clear();
    lines_ = LineCounter();
    file_.setFileName(fileName);
    // Unbuffered: the blocks are gathered here, once.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        error_ = motivoFalha(file_);
        return false;
    }
    // Room for one block plus the text that pushes past it.
    pending_.reserve(kBlock + 4096);
    return true;
}

void LineCounter::add(const char *bytes, qsizetype size)
{
    const char *p = bytes;
    const char *const end = bytes + size;
    while (p < end) {
        // A CR that ends one block and an LF that starts the next make a single line end; afterCR_
        // carries over between calls.
        if (afterCR_) {
            afterCR_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        inLine_ += q - p;
        if (q == end)
            break;
        if (ends_ == 0)
            firstEmpty_ = inLine_ == 0;
        ++ends_;
        inLine_ = 0;
        afterCR_ = *q == '\r';
        p = q + 1;
    }
}

int LineCounter::lines() const
{
    if (inLine_ > 0)
        return ends_ + 1;
    // A last line without a terminator counts too, and a text of a single line end counts as none:
    // "a\r\nb" gives 2, "a\r\n" gives 1, "\r\n" gives 0.
    return ends_ == 1 && firstEmpty_ ? 0 : ends_;
}

bool AnsiTextWriter::writePending()
{
    // Counted before writing, so lines count what was handed over, whether or not it reached the
    // disk.
    lines_.add(pending_.constData(), pending_.size());
    // A write the disk took only in part carries no reason; the next try at
    // the rest fails outright and says why.
    const char *p = pending_.constData();
    qint64 falta = pending_.size();
    while (falta > 0) {
        const qint64 n = file_.write(p, falta);
        if (n <= 0) {
            if (error_.isEmpty())
                error_ = motivoFalha(file_);
            break;
        }
        p += n;
        falta -= n;
    }
    pending_.clear();
    return error_.isEmpty();
}

bool AnsiTextWriter::Write(QStringView text)
{
    if (!file_.isOpen() || !error_.isEmpty())
        return false;
    appendAnsi(pending_, text);
    // Text gathers until the block size is reached and then goes out at once; pending_ can exceed
    // kBlock by one call's text.
    return pending_.size() < kBlock || writePending();
}

bool AnsiTextWriter::WriteLine(QStringView line)
{
    if (!Write(line))
        return false;
    // The line end stays pending even past the block size; the next Write or close sends it.
    pending_.append("\r\n", 2);
    return true;
}

bool AnsiTextWriter::close()
{
    if (!file_.isOpen())
        return error_.isEmpty();
    // After a failure the gathered text is not written.
    if (error_.isEmpty())
        writePending();
    file_.close();
    if (file_.error() != QFileDevice::NoError && error_.isEmpty())
        error_ = motivoFalha(file_);
    return error_.isEmpty();
}

int AnsiTextWriter::lineCount() const
{
    // Counted on a copy, so pending text is included without changing the writer.
    LineCounter c = lines_;
    c.add(pending_.constData(), pending_.size());
    return c.lines();
}

QString AnsiTextWriter::errorString() const
{
    if (!error_.isEmpty())
        return error_;
    // With no stored error, an open file gives Qt's message and a closed one gives a fixed text.
    return file_.isOpen() ? file_.errorString() : QStringLiteral("o arquivo não está aberto");
}

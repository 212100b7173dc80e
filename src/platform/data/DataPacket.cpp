// The client-dataset XML data packet: DATAPACKET Version="2.0" with the field
// definitions under METADATA/FIELDS and one ROW per record under ROWDATA,
// the values as attributes named after the fields (an absent attribute is
// null). We write the merged form in UTF-8; we read packets of other writers
// too: extra attributes and elements, any field order, RowState change logs,
// and files without an encoding declaration in Windows-1252.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetRow.h"
#include "platform/io/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QBuffer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstring>

namespace {

struct PacketField {
    TFieldDef def;
    QString packetType;
};

QString packetError(const QString &file, const QString &reason)
{
    return QStringLiteral("%1: not a valid XML data packet: %2").arg(QFileInfo(file).fileName(), reason);
}

// `longest`: the longest text of a field declared without a size, so that
// the packet's width never cuts a value on the way back.
void describe(QXmlStreamWriter &w, const TField &f, qsizetype longest)
{
    w.writeEmptyElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("attrname"), f.FieldName());
    switch (f.DataType()) {
    case ftString:
    case ftUnknown:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
        w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.Size() > 0 ? qsizetype(f.Size()) : std::max<qsizetype>(20, longest)));
        break;
    case ftInteger:
        w.writeAttribute(QStringLiteral("fieldtype"), f.Size() == 2 ? QStringLiteral("i2")
                                                      : f.Size() == 8 ? QStringLiteral("i8") : QStringLiteral("i4"));
        break;
    case ftBCD:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("fixed"));
        w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.Size()));
        w.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("18"));
        break;
    case ftCurrency:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("r8"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Money"));
        break;
    case ftFloat: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("r8")); break;
    case ftDate: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("date")); break;
    case ftTime: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("time")); break;
    case ftTimeStamp: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("dateTime")); break;
    case ftBoolean: w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("boolean")); break;
    case ftMemo:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        break;
    case ftBlob:
        w.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
        w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Binary"));
        break;
    }
    if (f.Required)
        w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
}

// XML 1.0 holds no control character but tab, line feed and carriage
// return, no lone surrogate and neither U+FFFE nor U+FFFF: any text a
// field holds is written, with those replaced by "?".
QString xmlText(QString s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        bool ok = u >= 0x20 || u == 0x9 || u == 0xA || u == 0xD;
        if (u == 0xFFFE || u == 0xFFFF)
            ok = false;
        if (c.isHighSurrogate()) {
            if (i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            ok = false;
        } else if (c.isLowSurrogate()) {
            ok = false;
        }
        if (!ok)
            s[i] = QLatin1Char('?');
    }
    return s;
}

// Digits of `v`, `n` of them with zeros in front, at `p`.
void digitos(QChar *p, int v, int n)
{
    for (int i = n - 1; i >= 0; --i, v /= 10)
        p[i] = QLatin1Char(char('0' + v % 10));
}

// "yyyyMMdd" and "HH:mm:sszzz" as the packets write them, without a format
// to read for every value (an error log stamps each of its rows).
QString dataDoPacote(const QDate &d)
{
    if (!d.isValid() || d.year() < 0 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    QString s(8, Qt::Uninitialized);
    digitos(s.data(), d.year(), 4);
    digitos(s.data() + 4, d.month(), 2);
    digitos(s.data() + 6, d.day(), 2);
    return s;
}

QString horaDoPacote(const QTime &t)
{
    if (!t.isValid())
        return t.toString(QStringLiteral("HH:mm:sszzz"));
    QString s(11, Qt::Uninitialized);
    QChar *p = s.data();
    digitos(p, t.hour(), 2);
    p[2] = QLatin1Char(':');
    digitos(p + 3, t.minute(), 2);
    p[5] = QLatin1Char(':');
    digitos(p + 6, t.second(), 2);
    digitos(p + 8, t.msec(), 3);
    return s;
}

// ` NAME="value"` as the XML writer writes an attribute: the markup
// characters, tab, line feed and carriage return of the value as
// references (so that they read back as they were), in UTF-8.
void escreveAtributo(QByteArray &out, const QByteArray &nome, QStringView valor)
{
    // Room for the worst case, each character as "&quot;", written through
    // a pointer and cut back to what was written.
    const qsizetype inicio = out.size();
    out.resize(inicio + nome.size() + 4 + valor.size() * 6);
    char *p = out.data() + inicio;
    auto poe = [&p](const char *t, int n) {
        std::memcpy(p, t, size_t(n));
        p += n;
    };
    *p++ = ' ';
    poe(nome.constData(), int(nome.size()));
    poe("=\"", 2);
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t c = valor[i].unicode();
        switch (c) {
        case u'<': poe("&lt;", 4); continue;
        case u'>': poe("&gt;", 4); continue;
        case u'&': poe("&amp;", 5); continue;
        case u'"': poe("&quot;", 6); continue;
        case u'\t': poe("&#9;", 4); continue;
        case u'\n': poe("&#10;", 5); continue;
        case u'\r': poe("&#13;", 5); continue;
        default: break;
        }
        if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < valor.size() && valor[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, valor[++i].unicode());
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

QString encodeValue(TFieldType type, const QVariant &v)
{
    switch (type) {
    case ftInteger: return QString::number(v.toLongLong());
    case ftBCD:
    case ftCurrency: return v.value<Decimal>().toString(QLatin1Char('.'));
    case ftFloat: return QString::number(v.toDouble(), 'g', 17);
    case ftDate: return dataDoPacote(v.toDate());
    case ftTime: return horaDoPacote(v.toTime());
    case ftTimeStamp: return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
    case ftBoolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ftBlob: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

TFieldDef defFromPacket(const QXmlStreamAttributes &a, QString *error)
{
    TFieldDef d;
    d.Name = a.value(QLatin1String("attrname")).toString();
    if (d.Name.isEmpty())
        d.Name = a.value(QLatin1String("name")).toString();
    const QString type = a.value(QLatin1String("fieldtype")).toString().toLower();
    const QString sub = a.value(QLatin1String("SUBTYPE")).toString().toLower();
    const int width = a.value(QLatin1String("WIDTH")).toInt();
    d.Required = a.value(QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (type == QLatin1String("string") || type == QLatin1String("string.uni")) {
        d.DataType = ftString;
        d.Size = type == QLatin1String("string.uni") ? width / 2 : width;
    } else if (type == QLatin1String("i1") || type == QLatin1String("ui1") || type == QLatin1String("i2") ||
               type == QLatin1String("ui2")) {
        d.DataType = ftInteger;
        d.Size = 2;
    } else if (type == QLatin1String("i4") || type == QLatin1String("ui4")) {
        d.DataType = ftInteger;
        d.Size = 4;
    } else if (type == QLatin1String("i8") || type == QLatin1String("ui8")) {
        d.DataType = ftInteger;
        d.Size = 8;
    } else if (type == QLatin1String("r8") || type == QLatin1String("r4")) {
        d.DataType = sub == QLatin1String("money") ? ftCurrency : ftFloat;
        d.Size = d.DataType == ftCurrency ? 4 : 0;
    } else if (type == QLatin1String("fixed") || type == QLatin1String("fixedfmt")) {
        d.DataType = ftBCD;
        d.Size = a.value(QLatin1String("DECIMALS")).toInt();
    } else if (type == QLatin1String("date")) {
        d.DataType = ftDate;
    } else if (type == QLatin1String("time")) {
        d.DataType = ftTime;
    } else if (type == QLatin1String("datetime") || type == QLatin1String("sqldatetime")) {
        d.DataType = ftTimeStamp;
    } else if (type == QLatin1String("boolean")) {
        d.DataType = ftBoolean;
    } else if (type == QLatin1String("bin.hex")) {
        d.DataType = (sub == QLatin1String("text") || sub == QLatin1String("widetext")) ? ftMemo : ftBlob;
    } else if (type == QLatin1String("nested")) {
        d.DataType = ftUnknown;  // detail tables are not read
    } else {
        *error = QStringLiteral("field '%1' has the unknown type '%2'").arg(d.Name, type);
    }
    return d;
}

QTime parseTime(QString t, bool *ok)
{
    // "14:05:09", "14:05:09000" (milliseconds glued on) or "14:05:09.123".
    t = t.trimmed();
    int ms = 0;
    if (t.size() > 8 && t[8] == QLatin1Char('.'))
        t.remove(8, 1);
    if (t.size() > 8) {
        ms = t.mid(8, 3).toInt();
        t.truncate(8);
    }
    QTime r = QTime::fromString(t, t.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    *ok = r.isValid();
    return r.addMSecs(ms);
}

QDate parseDate(const QString &t, bool *ok)
{
    QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    *ok = d.isValid();
    return d;
}

QVariant decodeValue(const TFieldDef &d, const QString &text, QString *error)
{
    bool ok = true;
    QVariant v;
    switch (d.DataType) {
    case ftInteger: v = text.trimmed().toLongLong(&ok); break;
    case ftBCD:
    case ftCurrency: {
        auto p = Decimal::parse(text);
        ok = p.has_value();
        if (ok)
            v = QVariant::fromValue(p->rescaled(std::max(d.Size, p->scale())));
        break;
    }
    case ftFloat: v = text.trimmed().toDouble(&ok); break;
    case ftDate: v = parseDate(text.trimmed(), &ok); break;
    case ftTime: v = parseTime(text, &ok); break;
    case ftTimeStamp: {
        const QString t = text.trimmed();
        const int sep = int(t.indexOf(QRegularExpression(QStringLiteral("[T ]"))));
        const QDate date = parseDate(sep < 0 ? t : t.left(sep), &ok);
        QTime time(0, 0);
        if (ok && sep >= 0)
            time = parseTime(t.mid(sep + 1), &ok);
        v = QDateTime(date, time);
        break;
    }
    case ftBoolean: {
        const QString t = text.trimmed().toUpper();
        ok = t == QLatin1String("TRUE") || t == QLatin1String("FALSE");
        v = t == QLatin1String("TRUE");
        break;
    }
    case ftBlob: v = QByteArray::fromBase64(text.toLatin1()); break;
    case ftUnknown: return QVariant();
    default: v = text; break;
    }
    if (!ok)
        *error = QStringLiteral("'%1' is not a valid value for the field '%2'").arg(text, d.Name);
    return v;
}

// The packet as text: the declared encoding when there is one, otherwise
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString packetText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray decl = bytes.startsWith("<?xml") && end > 0 ? bytes.left(end) : QByteArray();
    const qsizetype enc = decl.indexOf("encoding");
    if (enc >= 0) {
        const QByteArray rest = decl.mid(enc + 8).trimmed();
        const QByteArray name = rest.mid(rest.indexOf('=') + 1).trimmed().mid(1).split(rest.contains('"') ? '"' : '\'').value(0);
        const QString n = QString::fromLatin1(name).toUpper();
        if (n == QLatin1String("UTF-8") || n == QLatin1String("UTF8"))
            return QString::fromUtf8(bytes);
        if (n == QLatin1String("ISO-8859-1") || n == QLatin1String("LATIN1"))
            return QString::fromLatin1(bytes);
        return decodeAnsi(bytes);  // WINDOWS-1252 and the like
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    return utf8.hasError() ? decodeAnsi(bytes) : asUtf8;
}

}  // namespace

void TClientDataSet::SaveToFile(const QString &fileName)
{
    const QString name = fileName.isEmpty() ? FileName : fileName;
    if (name.isEmpty())
        throw DatasetError(QStringLiteral("No file name given to save the dataset"));
    checkBrowseMode();
    readRest();
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DatasetError(QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
    // The writer's many small pieces are gathered in memory and reach the
    // file a block at a time.
    QBuffer bloco;
    bloco.open(QIODevice::WriteOnly);
    bool gravado = true;
    auto despeja = [&] {
        if (bloco.data().isEmpty())
            return;
        gravado = file.write(bloco.data()) == bloco.data().size() && gravado;
        bloco.buffer().resize(0);
        bloco.seek(0);
    };
    QXmlStreamWriter w(&bloco);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const auto &f : fields_) {
        if (f->FieldKind() != fkData)  // computed fields are computed again on load
            continue;
        qsizetype longest = 0;
        if (f->DataType() == ftString && f->Size() <= 0)
            for (const auto &r : store_)
                longest = std::max(longest, r->values[size_t(f->Index())].toString().size());
        describe(w, *f, longest);
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    if (!store_.empty()) {
        // The rows, as the XML writer would put them, straight into the
        // file's blocks: a log of a large run has a row per finding.
        w.writeCharacters(QString());  // closes the start tag
        despeja();
        std::vector<std::pair<const TField *, QByteArray>> dados;
        for (const auto &f : fields_)
            if (f->FieldKind() == fkData)
                dados.emplace_back(f.get(), f->FieldName().toUtf8());
        QByteArray linhas;
        linhas.reserve(1024 * 1024 + 64 * 1024);
        for (const auto &r : store_) {
            linhas.append("<ROW", 4);
            for (const auto &[f, nome] : dados) {
                const QVariant &v = r->values[size_t(f->Index())];
                if (v.isValid())
                    escreveAtributo(linhas, nome, xmlText(encodeValue(f->DataType(), v)));
            }
            linhas.append("/>", 2);
            if (linhas.size() >= 1024 * 1024) {
                gravado = file.write(linhas) == linhas.size() && gravado;
                linhas.resize(0);
            }
        }
        gravado = file.write(linhas) == linhas.size() && gravado;
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    despeja();
    if (w.hasError() || !gravado || !file.commit())
        throw DatasetError(QStringLiteral("Cannot write file \"%1\". %2").arg(name, file.errorString()));
    if (name == FileName)
        fileDirty_ = false;
}

void TClientDataSet::writeBackFile()
{
    if (FileName.isEmpty() || fields_.empty())
        return;
    if (fileDirty_ || ChangeCount() > 0 || !QFile::exists(FileName))
        SaveToFile(FileName);
}

void TClientDataSet::LoadFromFile(const QString &fileName)
{
    const QString name = fileName.isEmpty() ? FileName : fileName;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw DatasetError(QStringLiteral("Cannot open file \"%1\". %2").arg(name, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    // Everything is read and converted before the dataset is touched, so a
    // broken file leaves it as it was.
    std::vector<TFieldDef> defs;
    QHash<QString, int> byName;  // upper-case attribute name -> field
    std::vector<std::vector<QVariant>> rows;
    QString error;
    QXmlStreamReader x(packetText(bytes));
    bool sawPacket = false, sawMetadata = false;
    while (!x.atEnd() && error.isEmpty()) {
        if (!x.readNextStartElement()) {
            if (x.isEndElement() && x.name() == QLatin1String("DATAPACKET"))
                break;  // whatever follows the packet is not read
            continue;
        }
        const QStringView tag = x.name();
        if (!sawPacket) {
            if (tag != QLatin1String("DATAPACKET")) {
                error = QStringLiteral("the root element is <%1>, not <DATAPACKET>").arg(tag.toString());
                break;
            }
            sawPacket = true;
        } else if (tag == QLatin1String("METADATA") || tag == QLatin1String("FIELDS") || tag == QLatin1String("ROWDATA")) {
            sawMetadata = sawMetadata || tag == QLatin1String("METADATA");
        } else if (tag == QLatin1String("FIELD")) {
            TFieldDef d = defFromPacket(x.attributes(), &error);
            if (d.Name.isEmpty() && error.isEmpty())
                error = QStringLiteral("a field without a name");
            if (!rows.empty() && error.isEmpty())  // the rows read so far have no place for it
                error = QStringLiteral("the field '%1' comes after the rows").arg(d.Name);
            byName.insert(d.Name.toUpper(), int(defs.size()));
            defs.push_back(d);
            x.skipCurrentElement();  // nested field lists of detail tables
        } else if (tag == QLatin1String("ROW")) {
            const QXmlStreamAttributes attrs = x.attributes();
            const int rowState = attrs.value(QLatin1String("RowState")).toInt();
            std::vector<QVariant> values(defs.size());
            for (const QXmlStreamAttribute &a : attrs) {
                auto it = byName.find(a.name().toString().toUpper());
                if (it == byName.end())
                    continue;  // RowState and attributes of other writers
                values[size_t(*it)] = decodeValue(defs[size_t(*it)], a.value().toString(), &error);
            }
            if (rowState & 2) {
                // a deleted row: not part of the data
            } else if ((rowState & 8) && !(rowState & 4) && !rows.empty()) {
                for (size_t i = 0; i < values.size(); ++i)  // the changed values of the row before
                    if (values[i].isValid())
                        rows.back()[i] = values[i];
            } else {
                rows.push_back(std::move(values));
            }
            x.skipCurrentElement();
        } else {
            x.skipCurrentElement();  // PARAMS and whatever else a writer adds
        }
    }
    if (error.isEmpty() && x.hasError())
        error = QStringLiteral("%1 at line %2").arg(x.errorString()).arg(x.lineNumber());
    else if (!error.isEmpty())
        error += QStringLiteral(" at line %1").arg(x.lineNumber());
    if (error.isEmpty() && (!sawPacket || !sawMetadata))
        error = QStringLiteral("no DATAPACKET with METADATA");
    if (!error.isEmpty())
        throw DatasetError(packetError(name, error));
    adoptPacket(std::move(defs), std::move(rows));
}

void TClientDataSet::adoptPacket(std::vector<TFieldDef> defs, std::vector<std::vector<QVariant>> rows)
{
    // The caller's own fields, when it defined them, take the packet's
    // values by name; otherwise the packet's fields are the dataset's.
    const bool persistent = FieldDefs.Count() > 0 && (persistentFields_ || !Active());
    std::vector<TFieldDef> target;
    std::vector<int> source;
    if (persistent) {
        target.assign(FieldDefs.begin(), FieldDefs.end());
        for (const TFieldDef &t : target) {
            int from = -1;
            for (size_t i = 0; i < defs.size() && from < 0 && t.FieldKind == fkData; ++i)
                if (defs[i].Name.compare(t.Name, Qt::CaseInsensitive) == 0)
                    from = int(i);
            source.push_back(from);
        }
    } else {
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].DataType != ftUnknown) {
                target.push_back(defs[i]);
                target.back().Origin = defs[i].Name;
                source.push_back(int(i));
            }
    }
    std::vector<std::unique_ptr<Row>> fresh;
    double order = 0;
    for (auto &values : rows) {
        auto r = std::make_unique<Row>();
        for (size_t i = 0; i < target.size(); ++i)
            r->values.push_back(source[i] < 0 ? QVariant()
                                              : TField::convertValue(target[i].DataType, target[i].Size,
                                                                     values[size_t(source[i])]));
        r->order = ++order;
        fresh.push_back(std::move(r));
    }
    // From here on nothing can fail on the file's account.
    const QString keepFile = FileName;
    FileName.clear();  // closing must not write the old rows over the file being loaded
    try {
        Close();
    } catch (...) {
        FileName = keepFile;
        throw;
    }
    FileName = keepFile;
    if (BeforeOpen)
        BeforeOpen(*this);
    installFields(target, persistent);
    store_ = std::move(fresh);
    activate();
    fileDirty_ = false;
}

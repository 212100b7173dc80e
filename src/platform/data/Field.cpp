// Fields, field definitions and parameters of the client dataset: typed
// values, the conversions between them and the Brazilian texts.
#include "platform/data/ClientDataSet.h"
#include "platform/data/TextOrder.h"
#include "platform/text/ConvertError.h"
#include "platform/text/Formats.h"

#include <cmath>

// Keeps the message as a QString as well as the narrowed standard string the base class holds.
DatasetError::DatasetError(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

// ------------------------------------------------------------ definitions

TFieldDef &TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    // Names are not checked for repeats: adding a name that is already there appends a second
    // definition, and IndexOf keeps finding the first one.
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    d.Required = required;
    defs_.push_back(d);
    return defs_.back();
}

// Linear search, ignoring case, so "codigo" finds "CODIGO"; the first match wins and -1 means no
// such definition.
int TFieldDefs::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Matches names ignoring case and returns a pointer into the stored parameters, or nullptr when
// none matches; ParamByName and Add both build on it.
TParam *TParams::FindParam(const QString &name)
{
    for (auto &p : params_)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// The throwing form of FindParam, for callers that count on the parameter being there.
TParam &TParams::ParamByName(const QString &name)
{
    if (TParam *p = FindParam(name))
        return *p;
    throw DatasetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Adding a name that already exists (in any case) returns the existing parameter with its value
// untouched; a new one starts with an invalid, that is null, value.
TParam &TParams::Add(const QString &name)
{
    if (TParam *p = FindParam(name))
        return *p;
    params_.push_back(TParam{name, QVariant()});
    return params_.back();
}

QVariantMap TParams::toMap() const
{
    QVariantMap m;
    for (const auto &p : params_)
        m.insert(p.Name, p.Value);
    return m;
}

// ------------------------------------------------------------ conversions

namespace {

// Both an invalid QVariant and a valid one holding a null count as null; every conversion and
// comparison below uses this one test.
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isDecimal(const QVariant &v)
{
    return v.userType() == qMetaTypeId<Decimal>();
}

// Days since the zero date, with the time as the fraction: what a date
// reads as a number.
double toDays(const QDateTime &dt)
{
    const QDateTime zero = TField::zeroDateTime();
    return double(zero.date().daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The inverse of toDays; floor keeps negative values right: -0.25 gives whole = -1, so 1899-12-29,
// and the fraction 0.75 gives 18:00.
QDateTime fromDays(double days)
{
    const double whole = std::floor(days);
    const QDate d = TField::zeroDateTime().date().addDays(qint64(whole));
    return QDateTime(d, QTime(0, 0).addMSecs(int(std::llround((days - whole) * 86400000.0))));
}

// The platform's conversion messages, one function a kind of value.
[[noreturn]] void notValid(const QString &text, QString (*mensagem)(const QString &))
{
    throw DatasetError(mensagem(text));
}

// Only the comma is the decimal separator: "1,5" gives 1.5, while any text holding a point ("1.5"
// or "1.000,5") is refused.
std::optional<double> parseFloat(const QString &text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('.')))
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = c.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// Only TRUE, T, FALSE and F are read, after trimming and ignoring case; "1" or "S" gives nullopt.
std::optional<bool> parseBool(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("T"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("F"))
        return false;
    return std::nullopt;
}

// The text of a value whatever its type, in the Brazilian forms.
QString textOf(const QVariant &v)
{
    if (isNull(v))
        return QString();
    if (isDecimal(v))
        return fmtbr::DecimalToStr(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::QString: return *static_cast<const QString *>(v.constData());
    case QMetaType::LongLong: return QString::number(*static_cast<const qlonglong *>(v.constData()));
    case QMetaType::Int: return QString::number(*static_cast<const int *>(v.constData()));
    case QMetaType::Double:
    case QMetaType::Float: return fmtbr::FloatToStr(v.toDouble());
    case QMetaType::QDate: return fmtbr::DateToStr(v.toDate());
    case QMetaType::QTime: return fmtbr::TimeToStr(v.toTime());
    case QMetaType::QDateTime: return fmtbr::DateTimeToStr(v.toDateTime());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

}  // namespace

QDateTime TField::zeroDateTime()
{
    // Made once: a local date and time costs a look at the time-zone rules,
    // and every null date read as a date asks for it.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// Turns any value into what a field of `type` stores. Null in gives null out, and blank text gives
// null for every type. Text that the target type cannot read throws a DatasetError through
// notValid, and so does a date offered to a number.
QVariant TField::convertValue(TFieldType type, int size, const QVariant &v)
{
    if (isNull(v))
        return QVariant();
    const int id = v.typeId();
    const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray;
    switch (type) {
    case ftString:
    case ftMemo:
    case ftUnknown: {
        // Text that fits is taken as it is (a log gets a text per finding).
        if (id == QMetaType::QString) {
            const QString &t = *static_cast<const QString *>(v.constData());
            if (t.isEmpty())
                return QVariant();
            // Memo and unknown fields take any text as it is, and a string field takes text within
            // its size; only over-long text goes on to be cut.
            if (type != ftString || size <= 0 || t.size() <= size)
                return v;
        }
        // Non-text values are written in the Brazilian forms first; a string field of size 5 given
        // 123456 stores "12345".
        QString s = textOf(v);
        if (type == ftString && size > 0 && s.size() > size)
            s.truncate(size);  // the platform cuts over-long text to the field's size
        if (s.isEmpty())
            return QVariant();
        return s;
    }
    case ftInteger: {
        // Integers are always stored as qlonglong, so a plain int is widened.
        if (id == QMetaType::LongLong)
            return v;
        if (id == QMetaType::Int)
            return qlonglong(*static_cast<const int *>(v.constData()));
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            const qlonglong x = t.toLongLong(&ok);
            if (!ok)
                notValid(v.toString(), conversao::inteiroInvalido);
            return x;
        }
        if (isDecimal(v))
            return qlonglong(v.value<Decimal>().rescaled(0).units());
        if (id == QMetaType::Double || id == QMetaType::Float)
            return qlonglong(std::llround(v.toDouble()));
        if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime)
            notValid(textOf(v), conversao::inteiroInvalido);
        // What is left (a bool, for one) goes through QVariant's own conversion.
        return v.toLongLong();
    }
    case ftBCD:
    case ftCurrency: {
        // Currency always has 4 decimal places; a BCD field uses its size as its scale.
        const int scale = type == ftCurrency ? 4 : size;
        Decimal d;
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            auto p = fmtbr::StrToDecimal(t);
            if (!p)
                notValid(v.toString(), conversao::decimalInvalido);
            d = *p;
        } else if (isDecimal(v)) {
            d = v.value<Decimal>();
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            d = Decimal::fromDouble(v.toDouble(), scale);
        } else if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime) {
            notValid(textOf(v), conversao::decimalInvalido);
        } else {
            d = Decimal::fromInt(v.toLongLong());
        }
        // Every stored decimal carries the field's own scale, whatever scale it came in with.
        return QVariant::fromValue(d.rescaled(scale));
    }
    case ftFloat: {
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            auto p = parseFloat(t);
            if (!p)
                notValid(v.toString(), conversao::decimalInvalido);
            return *p;
        }
        if (isDecimal(v))
            return v.value<Decimal>().toDouble();
        // A date becomes its day count from the zero date, with the time as the fraction, as
        // toDays computes it.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return toDays(id == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
        return v.toDouble();
    }
    case ftDate:
    case ftTime:
    case ftTimeStamp: {
        // A value of the field's own kind is taken as it is, and a date or a
        // time is taken out of a timestamp, without making a local time
        // (which consults the time-zone rules) on the way.
        if ((type == ftDate && id == QMetaType::QDate) || (type == ftTime && id == QMetaType::QTime) ||
            (type == ftTimeStamp && id == QMetaType::QDateTime))
            return v;
        if (id == QMetaType::QDateTime && type != ftTimeStamp) {
            const QDateTime dt = v.toDateTime();
            return type == ftDate ? QVariant(dt.date()) : QVariant(dt.time());
        }
        QDateTime dt;
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            if (type == ftDate) {
                auto d = fmtbr::StrToDate(t);
                if (!d)
                    notValid(v.toString(), conversao::dataInvalida);
                return *d;
            }
            if (type == ftTime) {
                auto tm = fmtbr::StrToTime(t);
                if (!tm)
                    notValid(v.toString(), conversao::horaInvalida);
                return *tm;
            }
            auto p = fmtbr::StrToDateTime(t);
            if (!p)
                notValid(v.toString(), conversao::dataHoraInvalida);
            return *p;
        }
        // A time is put on the zero date, and a number is read as a day count through fromDays;
        // the part the field keeps is then taken out.
        if (id == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (id == QMetaType::QTime)
            dt = QDateTime(zeroDateTime().date(), v.toTime());
        else if (id == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (isDecimal(v))
            dt = fromDays(v.value<Decimal>().toDouble());
        else
            dt = fromDays(v.toDouble());
        if (type == ftDate)
            return dt.date();
        if (type == ftTime)
            return dt.time();
        return dt;
    }
    case ftBoolean: {
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            auto b = parseBool(t);
            if (!b)
                notValid(v.toString(), conversao::logicoInvalido);
            return *b;
        }
        // A decimal is true when it is not zero.
        if (isDecimal(v))
            return !v.value<Decimal>().isZero();
        return v.toBool();
    }
    case ftBlob:
        // An empty byte array is stored as null; any other value goes in as its text encoded in
        // UTF-8.
        if (id == QMetaType::QByteArray)
            return v.toByteArray().isEmpty() ? QVariant() : v;
        return textOf(v).isEmpty() ? QVariant() : QVariant(textOf(v).toUtf8());
    }
    return v;
}

// Returns -1, 0 or 1. Two nulls are equal and a null sorts before any value. Texts go through
// compareText, not through a plain string comparison.
int TField::compareValues(TFieldType type, const QVariant &a, const QVariant &b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);  // nulls first
    auto cmp = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case ftString:
    case ftMemo:
    case ftUnknown: return compareText(a.toString(), b.toString());
    case ftInteger: return cmp(a.toLongLong(), b.toLongLong());
    case ftBCD:
    case ftCurrency: return cmp(a.value<Decimal>(), b.value<Decimal>());
    case ftFloat: return cmp(a.toDouble(), b.toDouble());
    case ftDate: return cmp(a.toDate(), b.toDate());
    case ftTime: return cmp(a.toTime(), b.toTime());
    case ftTimeStamp: return cmp(a.toDateTime(), b.toDateTime());
    case ftBoolean: return cmp(a.toBool(), b.toBool());
    case ftBlob: return cmp(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

// ------------------------------------------------------------------ TField

TField::TField(TClientDataSet *dataSet, const TFieldDef &def, int fieldNo)
    : Required(def.Required), Origin(def.Origin), OriginRelation(def.OriginRelation), ds_(dataSet),
      name_(def.Name), type_(def.DataType), size_(def.Size), no_(fieldNo), kind_(def.FieldKind), lookup_(def)
{
    // Fields that are not data fields are never written back, so they lose their origin and
    // provider flags.
    if (kind_ != fkData) {
        Origin.clear();  // never written back
        ProviderFlags = 0;
    }
    // An integer field without a size gets 4; a currency field always has scale 4, matching what
    // convertValue uses.
    if (type_ == ftInteger && size_ == 0)
        size_ = 4;
    if (type_ == ftCurrency)
        size_ = 4;
    // Blob and memo data fields are only written, never used to find the row.
    if ((type_ == ftBlob || type_ == ftMemo) && kind_ == fkData)
        ProviderFlags = pfInUpdate;  // blobs cannot be compared in a WHERE
}

// For BCD and currency fields the size doubles as the number of decimal places; other types have
// no scale.
int TField::Scale() const
{
    return (type_ == ftBCD || type_ == ftCurrency) ? size_ : 0;
}

bool TField::IsNull() const
{
    return isNull(ds_->currentValue(no_));
}

QVariant TField::Value() const
{
    return ds_->currentValue(no_);
}

// Hands back the reference currentValue gives, with no copy, unlike Value.
const QVariant &TField::valorLido() const
{
    return ds_->currentValue(no_);
}

QString TField::AsString() const
{
    return textOf(ds_->currentValue(no_));
}

// Null reads as 0. A date, time or timestamp reads as whole days since the zero date, rounded
// down, so 1900-01-02 gives 3. Anything else goes through the integer conversion, which throws on
// text that is not an integer.
qlonglong TField::AsLargeInt() const
{
    const QVariant &v = ds_->currentValue(no_);
    if (isNull(v))
        return 0;
    if (type_ == ftTimeStamp || type_ == ftDate || type_ == ftTime)
        return qlonglong(std::floor(toDays(convertValue(ftTimeStamp, 0, v).toDateTime())));
    return convertValue(ftInteger, 0, v).toLongLong();
}

int TField::AsInteger() const
{
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    const QVariant &v = ds_->currentValue(no_);
    return isNull(v) ? 0.0 : convertValue(ftFloat, 0, v).toDouble();
}

// Null reads as a zero with 4 decimal places.
Decimal TField::AsCurrency() const
{
    const QVariant &v = ds_->currentValue(no_);
    if (isNull(v))
        return Decimal(0, 4);
    return convertValue(ftCurrency, 4, v).value<Decimal>();
}

// Null reads as the zero date. A date or timestamp value is read directly; only other types go
// through the timestamp conversion.
QDate TField::AsDate() const
{
    const QVariant &v = ds_->currentValue(no_);
    if (isNull(v))
        return zeroDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return AsDateTime().date();
}

QDateTime TField::AsDateTime() const
{
    const QVariant &v = ds_->currentValue(no_);
    if (isNull(v))
        return zeroDateTime();
    return convertValue(ftTimeStamp, 0, v).toDateTime();
}

bool TField::AsBoolean() const
{
    const QVariant &v = ds_->currentValue(no_);
    return isNull(v) ? false : convertValue(ftBoolean, 0, v).toBool();
}

QByteArray TField::AsBytes() const
{
    const QVariant &v = ds_->currentValue(no_);
    if (isNull(v))
        return QByteArray();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : AsString().toUtf8();
}

// convert runs before storeValue is called, so a conversion that throws leaves the stored value as
// it was.
void TField::setValue(const QVariant &v)
{
    ds_->storeValue(*this, convert(v));
}

// Every typed setter hands its value to setValue, so conversion and storing happen in one place.
void TField::setAsString(const QString &s)
{
    setValue(s);
}

void TField::setAsInteger(qlonglong v)
{
    setValue(v);
}

void TField::setAsFloat(double v)
{
    setValue(v);
}

void TField::setAsCurrency(const Decimal &v)
{
    setValue(QVariant::fromValue(v));
}

void TField::setAsDateTime(const QDateTime &v)
{
    setValue(v);
}

void TField::setAsDate(const QDate &v)
{
    setValue(v);
}

void TField::setAsBoolean(bool v)
{
    setValue(v);
}

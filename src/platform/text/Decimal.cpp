#include "platform/text/Decimal.h"

#include <cmath>
#include <limits>

namespace {
using i128 = __int128;

i128 pow10(int n)
{
    i128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Divides by 10^n rounding half away from zero.
i128 roundDiv(i128 v, int n)
{
    if (n <= 0)
        return v;
    i128 d = pow10(n);
    i128 q = v / d, r = v % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += v < 0 ? -1 : 1;
    return q;
}

bool fits(i128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}
}  // namespace

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        neg = t[i++] == QLatin1Char('-');
    i128 units = 0;
    int scale = -1, digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            units = units * 10 + (c.unicode() - '0');
            if (++digits > 19)
                return std::nullopt;
            if (scale >= 0)
                ++scale;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && scale < 0) {
            scale = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (neg)
        units = -units;
    if (!fits(units))
        return std::nullopt;
    return Decimal(std::int64_t(units), scale < 0 ? 0 : scale);
}

Decimal Decimal::fromDouble(double v, int scale)
{
    // Through the shortest text that reads back as v, so 2.675 stays 2.675
    // instead of 2.67499999...
    auto d = parse(QString::number(v, 'g', 17 - 2));
    if (!d)
        d = Decimal(std::llround(v * double(pow10(scale))), scale);
    return d->scale() > scale ? d->rescaled(scale) : *d;
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale == scale_)
        return *this;
    if (newScale > scale_) {
        i128 v = i128(units_) * pow10(newScale - scale_);
        return fits(v) ? Decimal(std::int64_t(v), newScale) : *this;
    }
    return Decimal(std::int64_t(roundDiv(units_, scale_ - newScale)), newScale);
}

std::int64_t Decimal::truncatedInteger() const
{
    return std::int64_t(i128(units_) / pow10(scale_));
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

QString Decimal::toString(QChar separator) const
{
    i128 v = units_;
    const bool neg = v < 0;
    if (neg)
        v = -v;
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    if (scale_ > 0) {
        while (digits.size() <= scale_)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - scale_, separator);
    }
    return neg ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    i128 v = i128(units_) * pow10(s - scale_) + i128(o.units_) * pow10(s - o.scale_);
    return Decimal(std::int64_t(v), s);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    i128 v = i128(units_) * i128(o.units_);
    int s = scale_ + o.scale_;
    while (!fits(v) && s > 0) {
        v = roundDiv(v, 1);
        --s;
    }
    return Decimal(std::int64_t(v), s);
}

int Decimal::compare(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    i128 a = i128(units_) * pow10(s - scale_), b = i128(o.units_) * pow10(s - o.scale_);
    return a < b ? -1 : a > b ? 1 : 0;
}

#include "platform/text/Decimal.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {
// A signed 128-bit integer of two 64-bit halves in two's complement, with
// just what the decimal arithmetic needs. The compilers' own 128-bit types
// are not standard (Microsoft's compiler has none), and every intermediate
// below needs more than 64 bits: a product of two 18-digit amounts has 36
// digits, and aligning an amount of 18 digits to four more places needs 22.
// Like a native type it wraps modulo 2^128; no value here comes near that.
class I128 {
public:
    constexpr I128() = default;
    constexpr I128(std::int64_t v) : lo_(std::uint64_t(v)), hi_(v < 0 ? ~std::uint64_t(0) : 0) {}

    bool isNegative() const { return (hi_ >> 63) != 0; }
    std::int64_t low64() const { return std::int64_t(lo_); }  // modulo 2^64, as a cast would

    friend I128 operator+(const I128 &a, const I128 &b)
    {
        I128 r(a.lo_ + b.lo_, a.hi_ + b.hi_);
        if (r.lo_ < a.lo_)
            ++r.hi_;
        return r;
    }
    friend I128 operator-(const I128 &a)
    {
        I128 r(~a.lo_ + 1, ~a.hi_);
        if (r.lo_ == 0)
            ++r.hi_;
        return r;
    }
    friend I128 operator*(const I128 &a, const I128 &b)
    {
        I128 r = mul64(a.lo_, b.lo_);
        r.hi_ += a.lo_ * b.hi_ + a.hi_ * b.lo_;
        return r;
    }
    friend bool operator==(const I128 &a, const I128 &b) = default;
    friend std::strong_ordering operator<=>(const I128 &a, const I128 &b)
    {
        if (a.hi_ != b.hi_)
            return std::int64_t(a.hi_) <=> std::int64_t(b.hi_);
        return a.lo_ <=> b.lo_;
    }

    // Divides the magnitude of a non-negative value by d (below 2^32) and
    // returns the remainder: four steps of 64 by 32 bits.
    std::uint32_t divideSmall(std::uint32_t d)
    {
        std::uint64_t r = 0;
        std::uint64_t parts[4] = {hi_ >> 32, hi_ & 0xFFFFFFFFu, lo_ >> 32, lo_ & 0xFFFFFFFFu};
        for (std::uint64_t &p : parts) {
            const std::uint64_t cur = (r << 32) | p;
            p = cur / d;
            r = cur % d;
        }
        hi_ = (parts[0] << 32) | parts[1];
        lo_ = (parts[2] << 32) | parts[3];
        return std::uint32_t(r);
    }

private:
    constexpr I128(std::uint64_t lo, std::uint64_t hi) : lo_(lo), hi_(hi) {}

    static I128 mul64(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t m = 0xFFFFFFFFu;
        const std::uint64_t a0 = a & m, a1 = a >> 32, b0 = b & m, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t mid = (p00 >> 32) + (p01 & m) + (p10 & m);
        return I128((p00 & m) | (mid << 32), p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32));
    }

    std::uint64_t lo_ = 0, hi_ = 0;
};

I128 pow10(int n)
{
    I128 r = 1;
    while (n-- > 0)
        r = r * 10;
    return r;
}

// Divides by 10^n, truncating toward zero or rounding half away from zero.
// The remainder is at least half of 10^n exactly when the first digit
// dropped is 5 or more, so the digits are dropped nine at a time and the
// last one alone.
I128 divPow10(I128 v, int n, bool round)
{
    if (n <= 0)
        return v;
    const bool neg = v.isNegative();
    if (neg)
        v = -v;  // the magnitude, read as unsigned
    int rest = n - 1;
    for (; rest >= 9; rest -= 9)
        v.divideSmall(1000000000u);
    std::uint32_t d = 1;
    while (rest-- > 0)
        d *= 10;
    v.divideSmall(d);
    if (v.divideSmall(10) >= 5 && round)
        v = v + 1;
    return neg ? -v : v;
}

I128 roundDiv(I128 v, int n)
{
    return divPow10(v, n, true);
}

bool fits(const I128 &v)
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
    I128 units = 0;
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
    return Decimal(units.low64(), scale < 0 ? 0 : scale);
}

Decimal Decimal::fromDouble(double v, int scale)
{
    // Through the shortest text that reads back as v, so 2.675 stays 2.675
    // instead of 2.67499999...
    auto d = parse(QString::number(v, 'g', 17 - 2));
    if (!d) {
        double unit = 1;  // exact up to 10^22, unlike pow() on some libraries
        for (int i = 0; i < scale; ++i)
            unit *= 10;
        d = Decimal(std::llround(v * unit), scale);
    }
    return d->scale() > scale ? d->rescaled(scale) : *d;
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale == scale_)
        return *this;
    if (newScale > scale_) {
        I128 v = I128(units_) * pow10(newScale - scale_);
        return fits(v) ? Decimal(v.low64(), newScale) : *this;
    }
    return Decimal(roundDiv(units_, scale_ - newScale).low64(), newScale);
}

std::int64_t Decimal::truncatedInteger() const
{
    return divPow10(units_, scale_, false).low64();
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

QString Decimal::toString(QChar separator) const
{
    // The magnitude as unsigned, so that the most negative value has one too.
    // Laid out from the end of a buffer in one go: every amount of a layout
    // line passes through here.
    std::uint64_t v = units_ < 0 ? 0 - std::uint64_t(units_) : std::uint64_t(units_);
    const int places = std::max(scale_, 0);
    char16_t buffer[24 + 2 + 64];
    char16_t *const end = buffer + std::size(buffer);
    char16_t *p = end;
    int written = 0;
    if (places <= 64) {
        // Every stored place, then at least one digit before the separator.
        do {
            *--p = char16_t(u'0' + int(v % 10));
            v /= 10;
            ++written;
            if (written == places)
                *--p = separator.unicode();
        } while (v > 0 || written <= places);
        if (units_ < 0)
            *--p = u'-';
        return QString(reinterpret_cast<const QChar *>(p), end - p);
    }
    // More places than any column holds: the slow way.
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    while (digits.size() <= scale_)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - scale_, separator);
    return units_ < 0 ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    I128 v = I128(units_) * pow10(s - scale_) + I128(o.units_) * pow10(s - o.scale_);
    return Decimal(v.low64(), s);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    I128 v = I128(units_) * I128(o.units_);
    int s = scale_ + o.scale_;
    while (!fits(v) && s > 0) {
        v = roundDiv(v, 1);
        --s;
    }
    return Decimal(v.low64(), s);
}

int Decimal::compare(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    I128 a = I128(units_) * pow10(s - scale_), b = I128(o.units_) * pow10(s - o.scale_);
    return a < b ? -1 : a > b ? 1 : 0;
}

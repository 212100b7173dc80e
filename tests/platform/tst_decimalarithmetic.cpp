// The decimal type's arithmetic against the same arithmetic on the
// compiler's native 128-bit integer, on values drawn at random with a fixed
// seed and on the edges of NUMERIC(18, s). The native type exists only with
// GCC and Clang, so the reference lives here and nowhere in the program.
#include "common/TestRegistry.h"
#include "platform/text/Decimal.h"

#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#ifdef __SIZEOF_INT128__
namespace {
// The native arithmetic, operation for operation as the decimal type did it
// before it had an integer of its own.
namespace native {
__extension__ typedef __int128 i128;

struct Dec {
    std::int64_t units = 0;
    int scale = 0;
};

i128 pow10(int n)
{
    i128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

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

std::optional<Dec> parse(const QString &text)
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
    return Dec{std::int64_t(units), scale < 0 ? 0 : scale};
}

Dec rescaled(Dec a, int newScale)
{
    if (newScale == a.scale)
        return a;
    if (newScale > a.scale) {
        i128 v = i128(a.units) * pow10(newScale - a.scale);
        return fits(v) ? Dec{std::int64_t(v), newScale} : a;
    }
    return Dec{std::int64_t(roundDiv(a.units, a.scale - newScale)), newScale};
}

Dec fromDouble(double v, int scale)
{
    auto d = parse(QString::number(v, 'g', 17 - 2));
    if (!d)
        d = Dec{std::llround(v * double(pow10(scale))), scale};
    return d->scale > scale ? rescaled(*d, scale) : *d;
}

std::int64_t truncatedInteger(Dec a)
{
    return std::int64_t(i128(a.units) / pow10(a.scale));
}

QString toString(Dec a, QChar separator)
{
    i128 v = a.units;
    const bool neg = v < 0;
    if (neg)
        v = -v;
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    if (a.scale > 0) {
        while (digits.size() <= a.scale)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - a.scale, separator);
    }
    return neg ? QLatin1Char('-') + digits : digits;
}

Dec add(Dec a, Dec b)
{
    const int s = std::max(a.scale, b.scale);
    i128 v = i128(a.units) * pow10(s - a.scale) + i128(b.units) * pow10(s - b.scale);
    return Dec{std::int64_t(v), s};
}

Dec multiply(Dec a, Dec b)
{
    i128 v = i128(a.units) * i128(b.units);
    int s = a.scale + b.scale;
    while (!fits(v) && s > 0) {
        v = roundDiv(v, 1);
        --s;
    }
    return Dec{std::int64_t(v), s};
}

int compare(Dec a, Dec b)
{
    const int s = std::max(a.scale, b.scale);
    i128 x = i128(a.units) * pow10(s - a.scale), y = i128(b.units) * pow10(s - b.scale);
    return x < y ? -1 : x > y ? 1 : 0;
}
}  // namespace native

constexpr std::int64_t kMax18 = 999999999999999999;  // NUMERIC(18, s) at its widest

// Units the way the program meets them: the edges, amounts of any length,
// amounts whose dropped digits are exactly a half, and any 64-bit value
// (but the one whose negation overflows, which the type never negates).
class Draw {
public:
    std::int64_t units()
    {
        static constexpr std::array<std::int64_t, 14> edges = {
            0, 1, -1, kMax18, -kMax18, kMax18 + 1, -kMax18 - 1, std::numeric_limits<std::int64_t>::max(),
            -std::numeric_limits<std::int64_t>::max(), 5, -5, 4999999999999999999, 5000000000000000000, 99999};
        const std::uint64_t kind = next() % 8;
        if (kind == 0)
            return edges[next() % edges.size()];
        if (kind <= 3)
            return signed_(std::int64_t(next() % pow10(1 + int(next() % 18))));
        if (kind <= 6) {
            // q followed by 5 and zeros: the half at one of the last places.
            const int places = 1 + int(next() % 6);
            const std::int64_t q = std::int64_t(next() % pow10(18 - places));
            return signed_(q * std::int64_t(pow10(places)) + 5 * std::int64_t(pow10(places - 1)));
        }
        const std::int64_t v = std::int64_t(next());
        return v == std::numeric_limits<std::int64_t>::min() ? 0 : v;
    }
    // Mostly the scales of the program's amounts, now and then a wider one.
    int scale() { return next() % 8 == 0 ? int(next() % 19) : int(next() % 5); }
    std::uint64_t next() { return gen_(); }

private:
    static std::uint64_t pow10(int n)
    {
        std::uint64_t r = 1;
        while (n-- > 0)
            r *= 10;
        return r;
    }
    std::int64_t signed_(std::int64_t v) { return next() % 2 ? -v : v; }
    std::mt19937_64 gen_{20260412};
};
}  // namespace
#endif

class TestDecimalArithmetic : public QObject {
    Q_OBJECT
private slots:
    void arithmeticMatchesNative128BitIntegers()
    {
#ifndef __SIZEOF_INT128__
        QSKIP("this compiler has no native 128-bit integer to compare with");
#else
        using native::Dec;
        int mismatches = 0;
        QString first;
        auto same = [&](const Decimal &got, const Dec &want, const char *op, const Dec &a, const Dec &b) {
            if (got.units() == want.units && got.scale() == want.scale)
                return;
            if (mismatches++ == 0)
                first = QStringLiteral("%1 of %2e-%3 and %4e-%5: %6e-%7, expected %8e-%9")
                            .arg(QLatin1String(op)).arg(a.units).arg(a.scale).arg(b.units).arg(b.scale)
                            .arg(got.units()).arg(got.scale()).arg(want.units).arg(want.scale);
        };
        auto sameValue = [&](auto got, auto want, const char *op, const Dec &a, const Dec &b) {
            if (got == want)
                return;
            if (mismatches++ == 0)
                first = QStringLiteral("%1 of %2e-%3 and %4e-%5").arg(QLatin1String(op)).arg(a.units).arg(a.scale)
                            .arg(b.units).arg(b.scale);
        };

        Draw draw;
        for (int i = 0; i < 200000; ++i) {
            const Dec a{draw.units(), draw.scale()}, b{draw.units(), draw.scale()};
            const Decimal x(a.units, a.scale), y(b.units, b.scale);
            const int to = int(draw.next() % 7);
            same(x.rescaled(to), native::rescaled(a, to), "rescale", a, Dec{0, to});
            same(x + y, native::add(a, b), "sum", a, b);
            same(x - y, native::add(a, Dec{-b.units, b.scale}), "difference", a, b);
            same(x * y, native::multiply(a, b), "product", a, b);
            const int c = native::compare(a, b);
            sameValue(x == y, c == 0, "equality", a, b);
            sameValue(x < y, c < 0, "order", a, b);
            sameValue(x.truncatedInteger(), native::truncatedInteger(a), "integer part", a, a);
            if (i % 8 == 0) {
                // Text both ways, and doubles, on a share of the values: they
                // cost far more than the arithmetic and go the same road.
                const QChar sep = i % 16 ? QLatin1Char('.') : QLatin1Char(',');
                const QString text = x.toString(sep);
                sameValue(text, native::toString(a, sep), "text", a, a);
                const QString typed = QLatin1Char(' ') + text + QLatin1Char(' ');
                const auto parsed = Decimal::parse(typed);
                const auto wanted = native::parse(typed);
                sameValue(bool(parsed), bool(wanted), "parse", a, a);
                if (parsed && wanted)
                    same(*parsed, *wanted, "parse", a, a);
                const double d = x.toDouble();
                same(Decimal::fromDouble(d, to), native::fromDouble(d, to), "from double", a, Dec{0, to});
            }
        }
        // Texts at the limits of 19 digits and of a 64-bit integer.
        for (const char *t : {"9223372036854775807", "9223372036854775808", "-9223372036854775808",
                              "-9223372036854775809", "999999999999999999", "9999999999999999999",
                              "99999999999999999999", "0.0000000000000000001", "+12,5", "1e5", ""}) {
            const QString text = QString::fromLatin1(t);
            const auto parsed = Decimal::parse(text);
            const auto wanted = native::parse(text);
            if (bool(parsed) != bool(wanted) || (parsed && (parsed->units() != wanted->units ||
                                                            parsed->scale() != wanted->scale)))
                QFAIL(qPrintable(QStringLiteral("parse of \"%1\"").arg(text)));
        }
        QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 mismatches; the first: %2").arg(mismatches).arg(first)));
#endif
    }
};
ORV_TEST(TestDecimalArithmetic)
#include "tst_decimalarithmetic.moc"

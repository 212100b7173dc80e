#pragma once
// Exact decimal number: a scaled 64-bit integer, the way Firebird stores
// NUMERIC and DECIMAL. Money never passes through binary floating point.
#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}
    static constexpr Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

    // Accepts an optional sign, digits and one decimal separator ("." or ",");
    // blanks around are ignored. Empty optional when the text is not a number
    // or does not fit 18 significant digits.
    static std::optional<Decimal> parse(const QString &text);
    // Nearest decimal with at most `scale` places (half away from zero).
    static Decimal fromDouble(double v, int scale = 4);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    // Rounded (half away from zero) or widened to exactly `newScale` places.
    Decimal rescaled(int newScale) const;
    std::int64_t truncatedInteger() const;
    double toDouble() const;
    // Plain text with every stored place: "-1234.50" (separator '.' or ',').
    QString toString(QChar separator = QLatin1Char('.')) const;

    Decimal operator-() const { return Decimal(-units_, scale_); }
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const { return *this + (-o); }
    Decimal operator*(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Decimal &o) const
    {
        int c = compare(o);
        return c < 0 ? std::strong_ordering::less
               : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    int compare(const Decimal &o) const;
    std::int64_t units_ = 0;
    int scale_ = 0;
};

Q_DECLARE_METATYPE(Decimal)

/*
 * Implements the order declared in the header. Characters are compared one position at a time by
 * base letter, and the first base difference decides. The first tie-break between characters with
 * equal bases is kept aside. A length difference then outranks that tie-break.
 */
#include "platform/data/TextOrder.h"

namespace {

// Primary weight of a character: its base letter in upper case.
char16_t baseOf(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII letters are folded by subtracting 32, so 'a' (97) weighs as 'A' (65); other ASCII
    // characters keep their code.
    if (u < 128)
        return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u;
    const QString dec = c.decomposition();
    // Only a canonical decomposition yields a base, taken as its first character: 'é' gives 'e',
    // then 'E'. Compatibility decompositions keep the character itself.
    QChar base = dec.isEmpty() || c.decompositionTag() != QChar::Canonical ? c : dec.front();
    return base.toUpper().unicode();
}

bool isAccented(QChar c)
{
    return c.unicode() >= 128 && c.decompositionTag() == QChar::Canonical;
}

}  // namespace

int compareText(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int secondary = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = a[i], y = b[i];
        if (x == y)
            continue;
        const char16_t bx = baseOf(x), by = baseOf(y);
        if (bx != by)
            return bx < by ? -1 : 1;
        // Only the first difference between equal bases is kept. Later ones never change it.
        if (secondary == 0) {
            const bool ax = isAccented(x), ay = isAccented(y);
            if (ax != ay)
                secondary = ax ? 1 : -1;
            else if (x.isLower() != y.isLower())
                secondary = x.isLower() ? -1 : 1;
            else
                secondary = x.unicode() < y.unicode() ? -1 : 1;
        }
    }
    // A shorter text sorts first even against a pending tie-break. compareText("é", "Ea") is -1,
    // though the accent alone would give 1.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return secondary;
}

#pragma once
// Order of texts in the dataset's indexes: the order a Portuguese-speaking
// user expects of a sorted word list. Letters compare first without accents
// and case ("a" < "B" < "c", "e" = "é" = "E"); among texts equal so far,
// unaccented before accented and lower case before upper case; last, the
// characters themselves, so only identical texts compare equal.
#include <QString>

int compareText(const QString &a, const QString &b);

#pragma once
// A large municipality generated for the benchmarks: the town hall's
// working year 2026 exported for January, with every table that a built
// layout reads filled in proportion to the persons register. Each module
// adds its tables here as it lands.
#include <QString>

struct TamanhoMunicipio {
    int pessoas = 100000;
    int leis = 20000;
    // One row in this many of each register breaks one of its layout's
    // rules (1: every row; 0: none).
    int umComAchadoEm = 10;
};

// The town hall as the run sees it.
inline const char *kIdPessoaMunicipio = "4125";

// Fills the working year's database at `fdb` (schema and client row in
// place); false when a statement failed.
bool geraMunicipio(const QString &fdb, const TamanhoMunicipio &t);

#pragma once
// A large municipality generated for the benchmarks: the town hall's
// working year 2026 exported for January, with every table that a built
// layout reads filled in proportion to the persons register. Each module
// adds its tables here as it lands.
#include <QString>
#include <functional>

namespace db {
class Connection;
}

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

// The treasury of the same town hall in January: its bank accounts with
// their details, agencies and statement balances, the month's bank entries
// (payments, revenues, transfers) with their orders, cheques, commitments
// and revenue entries, their staged bank movements and reversals, the cash
// movements, the open reconciliation items and the creditors' bank
// accounts. Run after geraMunicipio; false when a statement failed.
bool geraTesouraria(const QString &fdb, const TamanhoMunicipio &t);

// The accounting tables of the same town hall in January
// (MunicipioContabil.cpp). Run after geraMunicipio, whose persons, laws and
// authorisers they use; false when a statement failed.
bool geraContabil(const QString &fdb, const TamanhoMunicipio &t);

// What the generators share: a valid CPF or CNPJ, formatted, a different
// one for each `i`; and the steps run in one transaction on `fdb`, false
// (with the database's message) when one failed.
QString cpf(int i);
QString cnpj(int i);
bool emTransacao(const QString &fdb, const std::function<void(db::Connection &)> &passos);
// Runs `insercao` for I from 1 to `n` (its PSQL variable :I) in one
// statement on the server, so that a table of any size fills in one trip.
void emSerie(db::Connection &c, int n, const QString &insercao);

#pragma once
// A module of the monthly export measured beside its anchor: the raw fetch
// of the module's own queries through the database layer plus writing the
// bytes of its files in one go. The module's time over the anchor's is the
// ratio the export is held to.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "export/DmGeraArquivos.h"

struct ModuloExportacao;
struct TamanhoMunicipio;

// The targets of a module against its anchor: on clean data, and on data
// with one row in ten breaking a rule.
constexpr double kRazaoLimpo = 1.3;
constexpr double kRazaoAchados = 1.5;

struct ResultadoModulo {
    bool ok = false;       // every layout wrote as many lines as its query gave rows, and a Cancel stopped the run
    double razao = 0;      // module / (fetch + write), whole module: the median of its runs
    qint64 linhas = 0;     // lines written by the whole module
    qint64 achados = 0;    // rows of the error log
};

// Runs `modulo` as the monthly dialog does (the run's start, the module's
// dispatcher, the run's finish) for the entity and month of `execucao`,
// each run after `restaura` put the database back (sent flags): first once
// to warm the cache and keep each layout's file; then each layout alone and
// then the whole module a few times, each run followed, before its finish
// (no sent flag is written before it), by its anchor: each query the run
// listed fetched with `parametros` bound by name, and each file's bytes
// written. The module's time is its dispatcher's; the start and the finish
// (archive and sent flags) are printed beside it. The times printed are each
// side's best, a ratio the median of the runs' ratios. Prints a line per
// layout, the total with the peak memory, and how soon a Cancel asked for
// during the run stops it (each such run must end cancelled, and
// `marcados`, the rows marked sent, must not move).
ResultadoModulo comparaModulo(TDmGerar &g, const ModuloExportacao &modulo, ParametrosExecucao execucao,
                              const QVariantMap &parametros, const std::function<void()> &restaura,
                              const std::function<qint64()> &marcados);

// The same run on a generated municipality: a fresh program folder (with
// the court plan and the per-diem laws file) whose working year 2026 `gera`
// fills (given the database's path), exported for the town hall and January
// through the data modules and the progress window the monthly dialog uses,
// with the working year, the town hall's court code, the month's last day
// (a bank statement's balance is read at it) and the month as the staging
// tables keep it ("01") bound to the anchor's queries. Not ok when the
// generation failed.
ResultadoModulo comparaNoMunicipio(const QString &dispatcher, const std::function<bool(const QString &)> &gera,
                                   const std::function<void()> &restaura, const std::function<qint64()> &marcados);

// A case of a module's run on the municipality: its name on the command
// line, its title, how often a row breaks a rule and the target ratio (0:
// none).
struct CasoMunicipio {
    const char *nome, *titulo;
    int umComAchadoEm;
    double alvo;
};
// The cases the targets speak of: every row clean, one row in ten with a
// finding.
inline const std::vector<CasoMunicipio> kLimpoEDecimo = {{"limpo", "every row clean", 0, kRazaoLimpo},
                                                          {"decimo", "one row in ten with a finding", 10,
                                                           kRazaoAchados}};
// Runs `caso` for each of `casos` (the one named `qual` alone when it is not
// empty) on a municipality of `n` persons and a fifth as many laws, with the
// modules' layouts registered; false when one went wrong.
bool porCaso(int n, const char *qual, const std::vector<CasoMunicipio> &casos,
             const std::function<bool(const char *titulo, const TamanhoMunicipio &t, double alvo)> &caso);
// Prints the run's ratio beside its target; true when the run was sound,
// wrote more than `linhas` lines and logged findings just when its data has
// them.
bool confere(const ResultadoModulo &r, const TamanhoMunicipio &t, double alvo, qint64 linhas);

#pragma once
// A module of the monthly export measured beside its anchor: the raw fetch
// of the module's own queries through the database layer plus writing the
// bytes of its files in one go. The module's time over the anchor's is the
// ratio the export is held to.
#include <QString>
#include <QVariantMap>
#include <functional>

#include "export/DmGeraArquivos.h"

struct ModuloExportacao;

struct ResultadoModulo {
    bool ok = false;       // every layout wrote as many lines as its query gave rows
    double razao = 0;      // module / (fetch + write), whole module
    qint64 linhas = 0;     // lines written by the whole module
    qint64 achados = 0;    // rows of the error log
};

// Runs `modulo` as the monthly dialog does (the run's start, the module's
// dispatcher, the run's finish) for the entity and month of `execucao`:
// each layout alone and then the whole module, each run after `restaura`
// put the database back (sent flags); then fetches each query the run
// listed, with `parametros` bound by name, and writes each file's bytes.
// The module's time is its dispatcher's; the start and the finish (archive
// and sent flags) are printed beside it. Each layout, the whole module and
// the anchor count their best of a few runs. Prints a line per layout and the total
// with the peak memory.
ResultadoModulo comparaModulo(TDmGerar &g, const ModuloExportacao &modulo, ParametrosExecucao execucao,
                              const QVariantMap &parametros, const std::function<void()> &restaura);

#pragma once
// The modules of the monthly export and their layouts in the order the
// court's package wants them. A layout whose writer is not built yet keeps
// its place with an empty writer, which its dispatcher passes over.
#include <QString>
#include <functional>
#include <vector>

class TDmGerar;

using EscritorLayout = std::function<void(TDmGerar &)>;

struct EntradaLayout {
    QString arquivo;          // layout (file) name
    EscritorLayout escritor;  // empty: not built yet
};

struct ModuloExportacao {
    QString dispatcher;  // "GERA_CADASTROS"
    QString texto;       // module text of its files, "Cadastros"
    QString log;         // error log file in the data folder
    std::vector<EntradaLayout> layouts;
};

// The eleven modules in the dialog's order: registers, planning,
// accounting, tenders, treasury, assets, public works, contracts, internal
// control, payroll, tax.
const std::vector<ModuloExportacao> &modulosExportacao();
const ModuloExportacao &moduloExportacao(const QString &dispatcher);

#pragma once
// The modules of the monthly export, in the dialog's order: registers,
// planning, accounting, tenders, treasury, assets, public works, contracts,
// internal control, payroll, tax. The engine knows each one's dispatcher,
// the module text of its files and its error log; the layouts of a module
// are given by the module itself, in the order the court's package wants
// them, when the program starts (registraLayouts). The engine never
// includes a module.
#include "export/Layout.h"

#include <QString>
#include <vector>

struct ModuloExportacao {
    QString dispatcher;  // "GERA_CADASTROS"
    QString texto;       // module text of its files, "Cadastros"
    QString log;         // error log file in the data folder
    std::vector<LayoutDescrito> layouts;
};

// The eleven modules with the layouts registered so far.
const std::vector<ModuloExportacao> &modulosExportacao();
const ModuloExportacao &moduloExportacao(const QString &dispatcher);
// Gives a module its layouts in dispatch order (replacing any given
// before); each layout's file gets the module's text.
void registraLayouts(const QString &dispatcher, std::vector<LayoutDescrito> layouts);
// A registered layout by its name; nullptr when no module has it.
const LayoutDescrito *layoutRegistrado(const QString &nome);

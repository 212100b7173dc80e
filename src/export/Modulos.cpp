/*
 * Keeps one table of the eleven export modules, each with its dispatcher key, module text, error
 * log name and the layouts registered for it. Every lookup by dispatcher goes through the
 * anonymous `modulo`, so an unknown key throws std::out_of_range and never adds a module. Layout
 * lookups by name scan every module in table order. The outer vector never grows, but
 * registraLayouts replaces a module's layout vector, so a pointer from layoutRegistrado lasts only
 * until that module registers again.
 */
#include "export/Modulos.h"

#include <stdexcept>

namespace {
std::vector<ModuloExportacao> &modulos()
{
    // A function-local static is built on first use, so modules may register their layouts from
    // any startup code without depending on static initialisation order.
    static std::vector<ModuloExportacao> m = {
        {QStringLiteral("GERA_CADASTROS"), QStringLiteral("Cadastros"), QStringLiteral("ERROLOG_CAD.XML"), {}},
        {QStringLiteral("GERA_PLANEJAMENTO"), QStringLiteral("Planejamento"), QStringLiteral("ERROLOG_PLA.XML"), {}},
        {QStringLiteral("GERA_CONTABIL"), QStringLiteral("Contábil"), QStringLiteral("ERROLOG_CON.XML"), {}},
        {QStringLiteral("GERA_LICITACOES"), QStringLiteral("Licitações"), QStringLiteral("ERROLOG_LIC.XML"), {}},
        {QStringLiteral("GERA_TESOURARIA"), QStringLiteral("Tesouraria"), QStringLiteral("ERROLOG_TES.XML"), {}},
        {QStringLiteral("GERA_PATRIMONIO"), QStringLiteral("Patrimônio"), QStringLiteral("ERROLOG_PAT.XML"), {}},
        {QStringLiteral("GERA_OBRAS"), QStringLiteral("Obras Públicas"), QStringLiteral("ERROLOG_OBR.XML"), {}},
        {QStringLiteral("GERA_CONTRATOS"), QStringLiteral("Contratos"), QStringLiteral("ERROLOG_CTR.XML"), {}},
        {QStringLiteral("GERA_CONTROLE"), QStringLiteral("Controle Interno"), QStringLiteral("ERROLOG_INT.XML"), {}},
        // The payroll module writes no file, so its files have no module text.
        {QStringLiteral("GERA_FOLHA"), QString(), QStringLiteral("ERROLOG_FOL.XML"), {}},
        {QStringLiteral("GERA_TRIBUTARIO"), QStringLiteral("Tributário"), QStringLiteral("ERROLOG_TRB.XML"), {}},
    };
    return m;
}

ModuloExportacao &modulo(const QString &dispatcher)
{
    for (ModuloExportacao &m : modulos())
        if (m.dispatcher == dispatcher)
            return m;
    // Both moduloExportacao and registraLayouts reach this throw for a dispatcher not in the
    // table.
    throw std::out_of_range("unknown export module");
}
}  // namespace

const std::vector<ModuloExportacao> &modulosExportacao()
{
    return modulos();
}

const ModuloExportacao &moduloExportacao(const QString &dispatcher)
{
    return modulo(dispatcher);
}

void registraLayouts(const QString &dispatcher, std::vector<LayoutDescrito> layouts)
{
    ModuloExportacao &m = modulo(dispatcher);
    // Each layout is stamped before it is stored; for GERA_FOLHA this stamp is the empty QString.
    for (LayoutDescrito &l : layouts)
        l.modulo = m.texto;
    m.layouts = std::move(layouts);
}

const LayoutDescrito *layoutRegistrado(const QString &nome)
{
    // The first match wins, so a name registered by two modules resolves to the one earlier in the
    // table.
    for (const ModuloExportacao &m : modulos())
        for (const LayoutDescrito &l : m.layouts)
            if (l.nome == nome)
                return &l;
    return nullptr;
}

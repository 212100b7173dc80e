/*
 * Binds each monthly export module and each daily-package group, by its GERA_ name, to the layout
 * list that its module's function builds.
 */
#include "layouts/Layouts.h"

#include "export/DmGeraDiario.h"
#include "export/Modulos.h"

namespace layouts {

void registraModulos()
{
    // Eleven monthly modules, each given the vector its function returns.
    registraLayouts(QStringLiteral("GERA_CADASTROS"), cadastros());
    registraLayouts(QStringLiteral("GERA_PLANEJAMENTO"), planejamento());
    registraLayouts(QStringLiteral("GERA_CONTABIL"), contabil());
    registraLayouts(QStringLiteral("GERA_LICITACOES"), licitacoes());
    registraLayouts(QStringLiteral("GERA_TESOURARIA"), tesouraria());
    registraLayouts(QStringLiteral("GERA_PATRIMONIO"), patrimonio());
    registraLayouts(QStringLiteral("GERA_OBRAS"), obras());
    registraLayouts(QStringLiteral("GERA_CONTRATOS"), contratos());
    registraLayouts(QStringLiteral("GERA_CONTROLE"), controleInterno());
    registraLayouts(QStringLiteral("GERA_FOLHA"), folha());
    registraLayouts(QStringLiteral("GERA_TRIBUTARIO"), tributario());

    // Four daily groups; registers and tenders take singular names here (GERA_CADASTRO,
    // GERA_LICITACAO), while planning and accounting keep the monthly spelling.
    registraLayoutsDiario(QStringLiteral("GERA_CADASTRO"), diarioCadastros());
    registraLayoutsDiario(QStringLiteral("GERA_PLANEJAMENTO"), diarioPlanejamento());
    registraLayoutsDiario(QStringLiteral("GERA_CONTABIL"), diarioContabil());
    registraLayoutsDiario(QStringLiteral("GERA_LICITACAO"), diarioLicitacoes());
}

}  // namespace layouts

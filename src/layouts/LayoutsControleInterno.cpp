// The internal control module ("Controle Interno"): fuel and odometers.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> controleInterno()
{
    return {
        aFazer(QStringLiteral("HodometroHorimetro")),
        aFazer(QStringLiteral("ConsumoCombustivel")),
        vazio(QStringLiteral("EntradaExtraCombustivel"), QStringLiteral("Entrada Extra Combustível")),
        vazio(QStringLiteral("SaidaExtraCombustivel"), QStringLiteral("Saída Extra Combustível")),
        aFazer(QStringLiteral("EstoqueCombustivel")),
    };
}

}  // namespace layouts

// The tax module ("Tributário").
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> tributario()
{
    return {
        aFazer(QStringLiteral("DiarioArrecadacao")),
        aFazer(QStringLiteral("EstornoDiarioArrecadacao")),
    };
}

}  // namespace layouts

// The payroll module: its layouts write no file.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> folha()
{
    return {
        semArquivo(QStringLiteral("FolhaXEmpenho")),
        semArquivo(QStringLiteral("FolhaXPagamento")),
        semArquivo(QStringLiteral("PrevidenciaXEmpenho")),
    };
}

}  // namespace layouts

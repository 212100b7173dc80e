// The daily package's accounting group: the commitments issued in the
// package's days of the working year, by number and in detail. They are
// the monthly descriptions in their daily variant.
#include "layouts/Layouts.h"
#include "layouts/LayoutsEmpenhos.h"

namespace layouts {

std::vector<LayoutDescrito> diarioContabil()
{
    return {empenho(Pacote::Diario), detalheEmpenho(Pacote::Diario)};
}

}  // namespace layouts

// The daily package's registers group: the persons register, the laws and
// acts not sent yet and the empty file of persons without documents, none
// of them limited by the package's days. They are the monthly registers'
// descriptions; the laws take the daily variant of their line.
#include "layouts/Layouts.h"
#include "layouts/LayoutsCadastros.h"

namespace layouts {

std::vector<LayoutDescrito> diarioCadastros()
{
    return {pessoaAM(), leiAto(Pacote::Diario), inexistenciaDocumentoPessoa()};
}

}  // namespace layouts

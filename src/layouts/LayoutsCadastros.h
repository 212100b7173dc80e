#pragma once
// What the registers module's layouts compute that others read too.
#include "export/Layout.h"

#include <QString>

class TDmGerar;

namespace layouts {

// The registers the daily package writes as the monthly run does: the
// persons register, the laws and acts not sent yet (in the package's
// variant) and the empty file of persons without documents.
LayoutDescrito pessoaAM();
LayoutDescrito leiAto(Pacote pacote);
LayoutDescrito inexistenciaDocumentoPessoa();

}  // namespace layouts

namespace cadastros {

// The court's modality code of a tender from its description ("PREGÃO
// PRESENCIAL" gives "6"); empty when none matches.
QString modalidadeLicitacao(const QString &licit);
// The entity as its register knows it (EMPRESA code "001" shown as "1").
QString numeroEntidade(const TDmGerar &g);

}  // namespace cadastros

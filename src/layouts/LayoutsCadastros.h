#pragma once
// What the registers module's layouts compute that others read too.
#include <QString>

class TDmGerar;

namespace cadastros {

// The court's modality code of a tender from its description ("PREGÃO
// PRESENCIAL" gives "6"); empty when none matches.
QString modalidadeLicitacao(const QString &licit);
// The entity as its register knows it (EMPRESA code "001" shown as "1").
QString numeroEntidade(const TDmGerar &g);

}  // namespace cadastros

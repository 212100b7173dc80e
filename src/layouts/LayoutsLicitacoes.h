#pragma once
// What the tenders module's layouts share with the daily package's.
#include "export/Layout.h"

#include <QString>
#include <initializer_list>

namespace layouts {

// The select column MODALI: the court's modality code from the text of the
// tender A's modality (LICIT), the first pattern it contains; NULL when
// none matches.
QString modalidadeLicitacaoSql();
// The fields that open every tender line: the entity, the tender's
// number, year and modality, then `resto`.
CamposLayout camposLicitacao(std::initializer_list<CampoLayout> resto);
// The discarded tenders of the month (daily: of the package's days).
LayoutDescrito descarteLicitacao(Pacote pacote);

}  // namespace layouts

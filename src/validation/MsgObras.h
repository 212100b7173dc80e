#pragma once
// The checks of the public works module: the record checks its layouts call
// for each row (the work, its follow-up, the works begun before the court's
// system, the budget sheet's value and regime), the measurement kind check
// that no layout calls, and the scan of the month's construction works
// without an inspector. Each logs through TMSG::Log and answers whether it
// logged.
#include <QString>

class TClientDataSet;

// A work row: NOME, OBJETO, DIMENSAO, UNID, PRAZO, VALOR, REGIME, TIPOOBRA,
// DATA, NUMERO.
bool Intervencao_MSG(TClientDataSet &CDS);
// A follow-up row: CPFRESP (the first inspector's), NUMERO.
bool Acompanhamento_MSG(TClientDataSet &CDS);
// A measurement row: TIPOACOMP (the court's kind, "NINF" when none), NUMERO.
bool Medicao_MSG(TClientDataSet &CDS);
// A work begun before the court's system: INTERVENCAO_ANT, ANOINI, NUMERO.
bool AssociacaoIntervencaoAnterior_MSG(TClientDataSet &CDS);
// A budget sheet row: VALOR and REG_EXEC (whose first two characters are
// the sheet's kind), NUMERO. The row is written all the same, with 0 and an
// empty kind.
bool PlanilhaOrcamento_MSG(TClientDataSet &CDS);
// The construction works (category "2") of the entity whose court code is
// PESSOA dated in month M ("'03'" or "03") of year ANO: a work without an
// inspector, or whose first inspector lacks the CPF or the CREA.
bool ResponsabilidadeTecnica_MSG(const QString &PESSOA, const QString &M, const QString &ANO);

namespace obras {
// The first two characters of the execution regime as a number; empty when
// they are not one.
QString tipoPlanilha(const QString &regExec);
}  // namespace obras

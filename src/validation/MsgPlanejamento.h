#pragma once
// The checks of the multi-year plan: the scans of the month's program,
// indicator and action movements (staging rows of the sequence update), the
// finalistic programs without goals, the millennium goals nobody uses, the
// approved plan's total against the journal, and the record checks of the
// goals and of the yearly action movements. Each logs through TMSG::Log with
// LINHA the record number of the dataset it scanned or was given, and
// answers whether it logged.
//
// The scans take the entity's court code, the month ("'03'" or "03") and the
// working year.
#include <QString>

class TClientDataSet;

bool MovimentoPrograma_MSG(const QString &PESSOA, const QString &M, const QString &A);
bool MovimentoIndicador_INCONS(const QString &PESSOA, const QString &M, const QString &A);
// Finalistic programs moved in the month must have a goal in the plan.
bool ProgramaXIndicador_MSG_FECHAMENTO(const QString &IDPES, const QString &ME, const QString &AN);
// Every millennium goal 1 to 8 is used by some goal of the plan.
bool MedidaEsperadaObjetivoMilenio_MSG5025();
// A goal row: OBJET_MILENIO, CODMETA.
bool IndicadorXObjetivoMilenio_MSG(TClientDataSet &CDS);
// A goal row: OBJET_MILENIO, MEDIDA.
bool MedidaEsperadaObjetivoMilenio_MSG(TClientDataSet &CDS);
bool Programa_MSG(TClientDataSet &CDS);

bool MovimentoAcao_MSG(const QString &PESSOA, const QString &M, const QString &A);
// The approved plan's actions of the year against the journal's plan
// accounts (511) of the month.
bool MovimentoAcaoAno_INCONS(const QString &PESSOA, const QString &M, const QString &A);
// A yearly action movement row: CODLEI, CODACAO, METAFISICA, RECURSO,
// TIPOMOV, NOTA.
bool MovimentoAcaoAno_MSG(TClientDataSet &CDS);

#pragma once
// The checks of the annual budget and of the budget guidelines law.
//
// Scans, which open their own queries: the funding-source gate of the
// FonteReceita file, the financial programming law, six scans that compare
// a budget total with the balance of its court account in the journal, and
// three that the guidelines law's data files exist and hold rows.
//
// Record checks, given the writer's dataset on its row (columns as each
// one reads them).
//
// Each logs through TMSG::Log (LINHA the record number of the dataset it
// scanned or was given) and answers whether it logged. The scans take the
// entity's court code, the month as the caller gives it ("'03'" or "03")
// and the working year; every value enters their statements bound.
#include <QString>

class Decimal;
class TClientDataSet;

// ---- scans
// Every application code is related to an existing court funding source.
bool FonteReceita_MSG();
// The court code of the working year's law of the financial programming
// instrument into LEI; LEI is left as given (and ERRO 271 logged) when there
// is none.
void ProgramacaoFinanceira_MSG271(const QString &A, QString &LEI);
// The balance scans: the entity's budget total against its journal.
bool PrevisaoInicialDespesa_MSG(const QString &PESSOA);
bool ConsolidacaoLOA_MSG(const QString &PESSOA);
bool PrevisaoInicialReceita_MSG(const QString &PESSOA);
bool PrevisaoAtualizadaReceita_MSG(const QString &PESSOA);
bool ProgramacaoFinanceira_MSG(const QString &PESSOA, const QString &M);
bool AlteracaoOrcamentaria_MSG(const QString &PESSOA, const QString &M, const QString &A);
// The guidelines law's files in the data folder, read into CdsXML_PPA of
// the global DmGerar (made for the call, and freed, when there is none).
bool MetasAnuaisLDO_MSG();
bool RenunciaReceitaLDO_MSG();
bool ExpansaoDespesaContinuada_MSG();

// ---- record checks
// A budget line's forecast: FONTE, ORGAO, UNIDADE, the economic and the
// functional codes. T_PESSOA (the entity type) is not used.
bool PrevisaoInicialDespesa_MSG(TClientDataSet &CDS, const QString &T_PESSOA);
// An expense plan category: TIPO_CAT, CATECSUB.
bool PlanoDespOrcamentaria_MSG(TClientDataSet &CDS);
// A budget change's decree: TIPORECURSO, TIPOCREDITO, DECRETO.
bool AtoAlteracaoOrcamentaria_MSG(TClientDataSet &CDS);
bool LeiCreditoAdicional_MSG(TClientDataSet &CDS);
// An entity total of the budget: TOTAL, OPER.
bool ConsolidacaoLOA_MSG(TClientDataSet &CDS);
// A revenue forecast change: TIPO_TCE, CODRE.
bool PrevisaoAtualizadaReceita_MSG(TClientDataSet &CDS);
// A financial programming line: FONTE.
bool ProgramacaoFinanceira_MSG(TClientDataSet &CDS);
// A fiscal risk: TIPO, VANO1, VANO2, DESC2.
bool RiscosFiscaisLDO_MSG(TClientDataSet &CDS);
// A revenue waiver (COD) with the value V written for one of its years.
bool RenunciaReceitaLDO_MSG(TClientDataSet &CDS, const Decimal &V);
// A revenue code: TIPO, CODRE. No layout calls it.
bool PlanoRecOrcamentaria_MSG(TClientDataSet &CDS);
// An additional credit's exclusion: TIPOCREDITO, TIPOEXCLU, DECRETO, with
// the decree's law in DM_TCE->CdsLeiAto. No layout calls it.
bool ExclusaoCreditoAdicional_MSG(TClientDataSet &CDS);

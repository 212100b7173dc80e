#pragma once
// The checks of the registers module: the record checks of the persons
// register, the laws and acts, the expense authorisers and the module
// responsibles (called by their layouts for every row), the scans of the
// laws the court requires and of the budget units without an authoriser
// (called by the inconsistency check), the per-diem law check and the
// checks without rules. Each logs through TMSG::Log with LINHA the record
// number of the dataset it was given, and answers whether it logged.
#include <QString>

class TClientDataSet;

// The persons register row: DOC, TIPODOC, NOME, ENDERECO, CEP, UF, IBGE.
bool PessoaAM_MSG(TClientDataSet &CDS);
// A law row (COD, LEI, ESCOPO, DTLEI, ANO_APLIC) of an entity of type
// T_PESSOA ("1" the town hall).
bool LeiAto_MSG(TClientDataSet &CDS, const QString &T_PESSOA);
// The laws the court requires, in DM_TCE->CdsLeiAto, for the working year A.
bool LeiAto_MSG(const QString &A);
// A per-diem law row: DATA, DATAPUBLEI, LEI.
bool LeiAto_Diaria(TClientDataSet &CDS);
// A module responsible row (DTINI, CPF); `entidade` is the number shown to
// find the entity's register (its EMPRESA code).
bool ResponsavelModulo_MSG(TClientDataSet &CDS, const QString &entidade);
// An authoriser row: DTINI, CPF.
bool CadastroSecretario_MSG(TClientDataSet &CDS);
// The budget units (allocations and plan actions) without an authoriser.
bool CadastroSecretario_MSG();
bool PessoaAM_MSGPARECER();
bool PessoaAM_MSGSETOR();
bool EntidadesContabeis_MSG(const QString &ignorado);

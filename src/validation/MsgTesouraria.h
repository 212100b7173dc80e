#pragma once
// The checks of the treasury module: the record checks of the creditors'
// bank accounts, of the treasurer answering for the entity's accounts, of
// the reconciliation items and of the month's transfers and settlements
// (called by their layouts for every row), and the scan of every bank
// account and agency register (called once by the bank accounts' layout and
// by the inconsistency check). Each logs through TMSG::Log and answers
// whether it logged.
#include <QString>

class TClientDataSet;

// A creditor's bank account row: CODIF, CONTA, IBGE, UF.
bool ContaBancariaCredor_MSG(TClientDataSet &CDS);
// Every bank account (its reduced code must be digits only) and every
// agency (IBGE code and state) of the database, whatever the entity; the
// scan's own query in DM->CdsAux4, left closed.
bool ContaBancaria_MSG();
// The treasurer of an account: EMPRESA, DTINI, CPF.
bool ResponsavelContaBancaria_MSG(TClientDataSet &CDS);
// The end of the treasurer's term: EMPRESA, DTINI, DTFIM, CPF.
bool BaixaResponsavelContaBancaria_MSG(TClientDataSet &CDS);
// A reconciliation item: TIPODOCFINAN, CHEQN, DESCRICAO, CONTA, VALOR,
// DATAOPERACAO.
bool Conciliacao_MSG(TClientDataSet &CDS);
// A bank movement that transfers money or settles a document: TIPO_OPER,
// LANC, CHEQN, TIPODOCFINAN, CONTA, NOME, DTLAN; `TIPOPESSOA` the exported
// entity's type ("2" the chamber, which must receive transfers as
// document type 13).
bool RegularizacaoMovimentoDiarioContaBancaria_MSG(TClientDataSet &CDS, const QString &TIPOPESSOA);

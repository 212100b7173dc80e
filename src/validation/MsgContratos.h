#pragma once
// The checks of the contracts module, record checks its layouts call for
// each row: the contract's detailed number, the amendment's signer, the
// party in the persons register and the publication organs. Each logs
// through TMSG::Log and answers whether it logged.
class TClientDataSet;
class CadastroPessoas;

// A contract row: CONTRATONUM, CODIGO.
bool Contrato_MSG(TClientDataSet &CDS);
// An amendment row of any of the four amendment layouts: DOC_RESP, CODIGO;
// logged under "AditivoContrato" whichever layout calls it.
bool AditivoContrato_MSG(TClientDataSet &CDS);
// A party row: TIPODOC_RESP and DOC_RESP looked up together in the persons
// register as read for the file, CODIGO.
bool ParteContrato_MSG(TClientDataSet &CDS, const CadastroPessoas &pessoas);
// A contract publication row: CDORGAOOFICIAL, CODIGO.
bool PublicacaoContrato_MSG(TClientDataSet &CDS);
// An amendment publication row: CDORGAOOFICIAL, CODIGO.
bool PublicacaoAditivoContrato_MSG(TClientDataSet &CDS);

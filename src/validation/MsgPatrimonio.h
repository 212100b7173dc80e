#pragma once
// The checks of the assets module: the asset's court grouping and the
// vehicle (called by their layouts for every row), the scan of the asset
// types without a court detail code (before the assets' file and in the
// inconsistency check), the opening asset balances against the journal
// (inconsistency check only) and the record checks of the layouts that
// write no file. Each logs through TMSG::Log and answers whether it logged.
#include <QString>

class TClientDataSet;

// An asset row (TIPO_NATUR, TIPO_DETALHE, TIPO_UTIL, CONTA_PCASP,
// CHAPA_PAT) with its category, searched in DM_TCE->CdsAgrupamentoBem_XML
// ordered by its four codes.
bool Bem_MSG(TClientDataSet &CDS, const QString &CATEGORIA);
// Asset types used by some asset that have no court detail code.
bool Bem_MSGDETALHE();
// The assets' balances of the years before the working year against the
// journal of month M ("'01'" or "01") of the entity whose court code is
// PESSOA.
bool SaldoAnteriorBem_INCONS(const QString &PESSOA, const QString &M);
// A vehicle row: fipe_codmodelo, RENAVAM, codigo_bem_par, PLACA, MODELO.
bool VeiculoEquipamento_MSG(TClientDataSet &CDS);
// Rows of layouts that write no file (TIPODOC, CNPJCREDOR, MOTIVO, CPF,
// CODIGO_PAT, CDSETOR as each reads them).
bool PropriedadeBemTerceiro_MSG(TClientDataSet &CDS);
bool BaixaPropriedadeBemTerceiro_MSG(TClientDataSet &CDS);
bool ImovelXMatricula_MSG(TClientDataSet &CDS);
bool LocalizacaoBemMovel_MSG(TClientDataSet &CDS);

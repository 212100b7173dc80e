#pragma once
// The checks of the tenders module: the record checks its layouts call for
// every row (and the daily package's tender check), the partners' check
// that no layout calls, and the scan of the winning proposals' batch
// numbers that gates the winners' file and that the inconsistency check
// runs. Each logs through TMSG::Log and answers whether it logged.
#include <QString>
#include <QVariantMap>

class TClientDataSet;

// A tender item row (FICHA, PROCLIC, LICIT): an item without budget line.
bool LicitacaoXFuncionalProgramatica_MSG(TClientDataSet &CDS);
// A tender row of the daily package: NUM_PROCESSO, CLASSIF_OBJETO,
// REGIME_EXEC, MODALI, NATUREZA, DTEDITAL, DTABERTURA, PROCLIC, LICIT.
bool Licitacao_MSG(TClientDataSet &CDS);
// A tender situation row: DTREAL, TIPODOC_PARECER, DOC_PARECER, SITUACAO,
// MOTIVO, PROCLIC, LICIT.
bool SituacaoLicitacao_MSG(TClientDataSet &CDS);
// A notice item row: its court unit of measure MEDIDA.
bool MapaEditalLicitacao_MSG(TClientDataSet &CDS);
// A notice publication row: TIPODOC, CNPJCREDOR, DTPUB, PROCLIC, LICIT.
bool PublicacaoEditalLicitacao_MSG(TClientDataSet &CDS);
bool PublicacaoEditalLicitacaoMural_MSG(TClientDataSet &CDS);
// A partner row: CARGOSOCIO, TIPOREGISTRO, DT_JUNTACOMER, NUMREGISTRO, CODIF.
bool QuadroSocietario_MSG(TClientDataSet &CDS);

// The batch numbers of the winning proposals of the entity's tenders of
// the month: `mes` as it goes into the statement ("'03'", or "01"), `ano`
// the working year.
bool VencedorLicitacao_INCON(const QString &IDPESSOA, const QString &mes, const QString &ano);
// The same test over the rows of `consulta` (columns PROCLIC, LICIT,
// NUMLIC and LOTELIC, the batch as typed, "1" for none): every batch that
// is not a whole number is a finding. The winners' layout passes the
// tenders it writes.
bool LotesNaoNumericos(const QString &consulta, const QVariantMap &parametros);

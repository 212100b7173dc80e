#include "validation/MsgContabil.h"

#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"

namespace {
// A balance carried over names the creditor it is owed to or by; the
// opening entries are where the creditor is given.
bool credorInformado(const QString &arquivo, TClientDataSet &CDS)
{
    const QString credor = CDS.FieldByName(QStringLiteral("CNPJCREDOR"))->AsString();
    return TMSG::Regras(arquivo, CDS.RecNo(),
                        {{credor.trimmed().isEmpty(),
                          {},
                          "Fornecedor não informado no lançamento contábil ou não possui CPF/CNPJ em seu cadastro.",
                          QStringLiteral("MÓDULO DIÁRIO/RAZÃO - LANÇAMENTOS INICIAIS\r (CONTA CONTÁBIL: ") +
                              CDS.FieldByName(QStringLiteral("BALCO"))->AsString() + QLatin1Char(')')}});
}
}  // namespace

bool SaldoExercicioAnteriorContaDeposito_MSG(TClientDataSet &CDS)
{
    return credorInformado(QStringLiteral("SaldoExercicioAnteriorContaDeposito"), CDS);
}

bool SaldoExercicioAnteriorRealizavel_MSG(TClientDataSet &CDS)
{
    return credorInformado(QStringLiteral("SaldoExercicioAnteriorRealizavel"), CDS);
}

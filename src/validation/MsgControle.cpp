/*
 * Logs one line through TMSG for a vehicle row whose codigo_bem_par is blank, naming its plate and
 * model, and answers whether it logged.
 */
#include "validation/MsgControle.h"

#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"

bool HodometroHorimetro_MSG(TClientDataSet &CDS)
{
    const auto texto = [&CDS](const char *coluna) { return CDS.FieldByName(QLatin1StringView(coluna))->AsString(); };
    // A code made only of blanks counts as missing.
    if (!texto("codigo_bem_par").trimmed().isEmpty())
        return false;
    TMSG::Log(QStringLiteral("HodometroHorimetro"), QStringLiteral("Veículo não possui código de Bem Patrimonial informado."),
              QStringLiteral("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. \r(PLACA Nº ") + texto("PLACA") +
                  QStringLiteral(", DESCRIÇÃO ") + texto("MODELO") + QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

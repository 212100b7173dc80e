/*
 * Record checks of the contracts layouts. Each reads the columns of the row it is given, logs a
 * line through TMSG when a rule is broken and answers whether it did. Three of them share the
 * contract register text built from CODIGO, while the party check and the amendment publication
 * build their own. The party check relies on a CadastroPessoas read beforehand, so it runs no
 * query per row.
 */
#include "validation/MsgContratos.h"

#include "platform/data/ClientDataSet.h"
#include "validation/MsgEmpenhos.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;

// "MÓDULO CONTAS - CADASTRO DE CONTRATOS", CR, " (CONTRATO Nº ", CODIGO, ")".
QString cadastroDeContratos(TClientDataSet &CDS)
{
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR + QStringLiteral(" (CONTRATO Nº ") +
           texto(CDS, "CODIGO") + QLatin1Char(')');
}
}  // namespace

bool Contrato_MSG(TClientDataSet &CDS)
{
    const QString numero = texto(CDS, "CONTRATONUM").trimmed();
    const QString r = cadastroDeContratos(CDS);
    // A number containing '/' is rejected even when filled; an empty number breaks only the first
    // rule.
    return TMSG::Regras(QStringLiteral("Contrato"), CDS.RecNo(),
                        {{numero.isEmpty(), {}, u"O Número Detalhado do Contrato não pode ser vazio.", r},
                         {numero.contains(QLatin1Char('/')), {}, u"O Número Detalhado do Contrato possui caracter inválido.",
                          r}});
}

bool AditivoContrato_MSG(TClientDataSet &CDS)
{
    if (!vazio(texto(CDS, "DOC_RESP")))
        return false;
    TMSG::Log(QStringLiteral("AditivoContrato"), QStringLiteral("CPF do Assinante não informado."),
              cadastroDeContratos(CDS), CDS.RecNo());
    return true;
}

bool ParteContrato_MSG(TClientDataSet &CDS, const CadastroPessoas &pessoas)
{
    const QString doc = texto(CDS, "DOC_RESP");
    // Type and number are matched after the register's normalisation, so punctuation or
    // surrounding blanks in DOC_RESP do not make a party unknown.
    if (pessoas.contem(texto(CDS, "TIPODOC_RESP"), doc))
        return false;
    TMSG::Log(QStringLiteral("ParteContrato"),
              QStringLiteral("A combinação entre o Tipo e Número do Documento da Parte não existe na tabela de Pessoas"),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR + QStringLiteral(" (CONTRATO Nº ") +
                  texto(CDS, "CODIGO") + CR + QStringLiteral(" (DOCUMENTO Nº ") + doc + QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

bool PublicacaoContrato_MSG(TClientDataSet &CDS)
{
    // Only a blank organ is logged; any filled code passes without a lookup.
    if (!vazio(texto(CDS, "CDORGAOOFICIAL")))
        return false;
    TMSG::Log(QStringLiteral("PublicacaoContrato"), QStringLiteral("Contrato não possui o Órgão Oficial informado."),
              cadastroDeContratos(CDS), CDS.RecNo());
    return true;
}

bool PublicacaoAditivoContrato_MSG(TClientDataSet &CDS)
{
    if (!vazio(texto(CDS, "CDORGAOOFICIAL")))
        return false;
    TMSG::Log(QStringLiteral("PublicacaoAditivoContrato"),
              QStringLiteral("Aditivo de Contrato não possui o Órgão Oficial informado."),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS - ABA ADITAMENTOS ") + CR +
                  QStringLiteral(" (CONTRATO Nº ") + texto(CDS, "CODIGO") + QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

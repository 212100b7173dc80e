// The treasury module ("Tesouraria"): bank accounts, cash and bank movements,
// statements and reconciliation.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> tesouraria()
{
    return {
        aFazer(QStringLiteral("ContaBancariaBACEN")),
        aFazer(QStringLiteral("ContaBancariaBACENXFonteReceita")),
        aFazer(QStringLiteral("SaldoAnteriorContaBancaria")),
        aFazer(QStringLiteral("SaldoAnteriorCaixa")),
        aFazer(QStringLiteral("MovimentoDiarioCaixa")),
        aFazer(QStringLiteral("MovimentoDiarioContaBancaria")),
        aFazer(QStringLiteral("ContaBancariaCredor")),
        aFazer(QStringLiteral("DesativacaoContaBancaria")),
        vazio(QStringLiteral("ReversaoDesativacaoContaBancaria"), QStringLiteral("Reversão Desativação Conta Bancária")),
        aFazer(QStringLiteral("ResponsavelContaBancaria")),
        aFazer(QStringLiteral("BaixaResponsavelContaBancaria")),
        aFazer(QStringLiteral("MovimentoMensalContaBancaria")),
        aFazer(QStringLiteral("EstornoMovimentoDiarioContaBancaria")),
        aFazer(QStringLiteral("SaldoMensalExtratoBancario")),
        aFazer(QStringLiteral("EstornoMovimentoDiarioCaixa")),
        aFazer(QStringLiteral("CompensacaoMovimento")),
        aFazer(QStringLiteral("ConciliacaoBancaria")),  // writer ConciliacaoBancaria2014
        aFazer(QStringLiteral("RegularizacaoMovimentoDiarioContaBancaria")),
    };
}

}  // namespace layouts

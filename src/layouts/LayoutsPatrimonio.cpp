// The assets module ("Patrimônio"): most of its layouts write no file.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "layouts/Layouts.h"

namespace layouts {

std::vector<LayoutDescrito> patrimonio()
{
    return {
        aFazer(QStringLiteral("Bem")),
        aFazer(QStringLiteral("BaixaBem")),
        semArquivo(QStringLiteral("BemCisaoFusao")),
        semArquivo(QStringLiteral("SaldoAnteriorBem")),
        semArquivo(QStringLiteral("TombamentoBem")),
        semArquivo(QStringLiteral("PropriedadeBemTerceiro")),
        semArquivo(QStringLiteral("BaixaPropriedadeBemTerceiro")),
        semArquivo(QStringLiteral("MedidaImovel")),
        semArquivo(QStringLiteral("ImovelXMatricula")),
        semArquivo(QStringLiteral("SetorBemPatrimonial")),
        semArquivo(QStringLiteral("VinculacaoSetor")),
        semArquivo(QStringLiteral("LocalizacaoBemMovel")),
        semArquivo(QStringLiteral("CoordenadaGeografica")),
        aFazer(QStringLiteral("VeiculoEquipamento")),
        semArquivo(QStringLiteral("MovimentacaoBem")),
        semArquivo(QStringLiteral("EstornoMovimentacaoBem")),
        semArquivo(QStringLiteral("EmpenhoBemPatrimonial")),
        semArquivo(QStringLiteral("EstornoEmpenhoBemPatrimonial")),
        semArquivo(QStringLiteral("InventarioBem")),
        semArquivo(QStringLiteral("LocalizacaoImovel")),
        semArquivo(QStringLiteral("TerrenoXEdificacao")),
    };
}

}  // namespace layouts

// The assets module ("Patrimônio"): the assets acquired with their court
// grouping, the write-offs and the vehicles. The other eighteen layouts of
// the court's list write no file.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/TabelasTD.h"
#include "core/TrataErros.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/Paths.h"
#include "platform/text/Errors.h"
#include "validation/MsgPatrimonio.h"
#include "validation/UMsg.h"

namespace {
const QString kAgrupamento = QStringLiteral("PR_TipoAgrupamentoBem.XML");

// The asset's court category, from its account and its type's detail code
// (empty counts as 0; a code that is no number as 0 too, and the grouping
// check then reports the asset).
QString categoria(TClientDataSet &q)
{
    return Retorna_TipoCategoriaBem(valorDe(q, "CONTA_PCASP"), valorDe(q, "TIPO_DETALHE").trimmed().toInt());
}

// The court's grouping table, loaded from the table-definition folder for
// the row check; a file that is missing or unreadable is a finding, and the
// rows are then written without that check.
bool carregaAgrupamento()
{
    if (carregaTabelaTD(DM_TCE->CdsAgrupamentoBem_XML, kAgrupamento,
                        QStringLiteral("idTipoNaturezaBem; idTipoCategoriaBem; idTipoDetalhamentoBem; idTipoUtilizacaoBem")))
        return true;
    TMSG::Log(QStringLiteral("Bem"),
              QStringLiteral("Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou ilegível."), QString(), 0);
    return false;
}

// The court's fuel code of a vehicle.
QString combustivel(TDmGerar &, TClientDataSet &q)
{
    const QString c = valorDe(q, "COMBUSTIVEL").trimmed();
    if (c == QLatin1String("G"))
        return QStringLiteral("1");
    if (c == QLatin1String("A"))
        return QStringLiteral("2");
    if (c == QLatin1String("D"))
        return QStringLiteral("3");
    if (c == QLatin1String("F"))
        return QStringLiteral("26");
    return QStringLiteral("99999");
}
}  // namespace

namespace layouts {

std::vector<LayoutDescrito> patrimonio()
{
    return {
        // The month's acquisitions; in the opening remittance every asset
        // acquired before the working year. The acquisition date holds a
        // time of day: the file writes its date part.
        {.nome = "Bem",
         .titulo = "Bem",
         .verificacaoArquivo =
             [](TDmGerar &) {
                 const bool tiposSemCodigo = Bem_MSGDETALHE();
                 return !carregaAgrupamento() || tiposSemCodigo;
             },
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral(
                            "SELECT A.SEQ_TCE, A.CODIGO_PAT, A.DISCR_PAT AS DESCR, "
                            "CAST(A.DATAE_PAT AS DATE) AS DT_AQUISICAO, "
                            "RIGHT('000' || COALESCE(CAST(A.CODIGO_GRU_PAT AS VARCHAR(10)), ''), 3) || '/' || COALESCE(A.CHAPA_PAT, '') "
                            "AS CHAPA_PAT, "
                            "A.CODIGO_CPL_PAT AS CONTA_PCASP, C.CODIGO_TCE_TIP AS TIPO_DETALHE, "
                            "CAST(CASE WHEN A.ORIG_PAT IN ('O', 'E') THEN '2' ELSE '1' END AS VARCHAR(1)) "
                            "AS TIPO_PROPRIEDADE, "
                            "CAST(CASE WHEN A.CODIGO_CPL_PAT STARTING WITH '1232101' THEN '3' "
                            "WHEN A.CODIGO_CPL_PAT STARTING WITH '1232105' OR A.CODIGO_CPL_PAT STARTING WITH '1232104' "
                            "THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPO_UTIL, "
                            // The literals come back padded to one character: the
                            // empty nature is trimmed back to empty.
                            "TRIM(CASE WHEN A.CODIGO_CPL_PAT STARTING WITH '124' THEN '3' "
                            "WHEN A.CODIGO_CPL_PAT STARTING WITH '1231' THEN '1' "
                            "WHEN A.CODIGO_CPL_PAT STARTING WITH '1232' THEN '2' ELSE '' END) AS TIPO_NATUR "
                            "FROM PT_CADPAT A "
                            "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA_PAT "
                            "INNER JOIN PT_CADTIP C ON C.CODIGO_TIP = A.CODIGO_TIP_PAT "
                            "WHERE B.CODAUDESP = :IDPESSOA AND") +
                        (g._CkAbertura ? QStringLiteral(" EXTRACT(YEAR FROM A.DATAE_PAT) < :ANO ")
                                       : noMes(g, QStringLiteral("A.DATAE_PAT"))) +
                        QStringLiteral("ORDER BY A.SEQ_TCE");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("SEQ_TCE", 10), texto("DESCR", 250), texto("TIPO_PROPRIEDADE", 1),
                    texto("TIPO_NATUR", 4), texto([](TDmGerar &, TClientDataSet &q) { return categoria(q); }, 4),
                    texto("TIPO_DETALHE", 7), texto("TIPO_UTIL", 1), data("DT_AQUISICAO")},
         .checagem =
             [](TDmGerar &, TClientDataSet &q) {
                 return DM_TCE->CdsAgrupamentoBem_XML.Active() && Bem_MSG(q, categoria(q));
             },
         .aoTerminar = [](TDmGerar &) { DM_TCE->CdsAgrupamentoBem_XML.Close(); }},

        {.nome = "BaixaBem",
         .titulo = "Baixa Bem",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.SEQ_TCE, A.CODIGO_PAT, D.DATA_MOV AS DTBAIXA, E.DESCRICAO_BAI AS MOTIVO "
                                       "FROM PT_MOVBEM D "
                                       "INNER JOIN PT_CADPAT A ON A.CODIGO_PAT = D.CODIGO_PAT_MOV "
                                       "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA_PAT "
                                       "LEFT JOIN PT_CADBAI E ON E.CODIGO_BAI = D.CODIGO_BAI_MOV "
                                       "WHERE D.TIPO_MOV = 'B' AND") +
                        noMes(g, QStringLiteral("D.DATA_MOV")) +
                        QStringLiteral("AND B.CODAUDESP = :IDPESSOA ORDER BY A.SEQ_TCE");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("SEQ_TCE", 10), data("DTBAIXA"), texto("MOTIVO", 250)}},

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

        // The month's vehicles; in January also those of the earlier years.
        // Ordered, by the asset and the plate, so that every run writes the
        // same file.
        {.nome = "VeiculoEquipamento",
         .titulo = "Veículo Equipamento",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.SEQ_TCE, C.CODIGO_BEM_PAR, C.ANO, C.RENAVAM, C.PLACA, C.MODELO, "
                                       "C.FIPE_CODMODELO, C.COMBUSTIVEL, '1' AS CATEGORIA "
                                       "FROM VEICULO C "
                                       "INNER JOIN PT_CADPAT A ON A.CODIGO_PAT = C.CODIGO_BEM_PAR "
                                       "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA_PAT "
                                       "WHERE B.CODAUDESP = :IDPESSOA AND ((") +
                        noMes(g, QStringLiteral("A.DATAE_PAT")) + QStringLiteral(") OR ('01' = ") + g.MES1 +
                        QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE_PAT) < :ANO)) ORDER BY A.SEQ_TCE, C.PLACA");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("SEQ_TCE", 10), num("ANO", 4), texto("CATEGORIA", 3),
                    texto(combustivel, 9), texto("FIPE_CODMODELO", 12), texto("PLACA", 12), texto("RENAVAM", 20)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return VeiculoEquipamento_MSG(q); }},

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

// The accounting module's per diems and the contracts its commitments pay
// ("Contábil"): the month's per diems with the court codes of their law and
// concession act, from the advance requests or the older per-diem table,
// and the month's commitments of a contract.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/Paths.h"
#include "validation/MsgPagamentos.h"
#include "validation/UMsg.h"

#include <QFile>
#include <memory>

namespace {

// What the per-diem file finds once for the run: the code of the per-diem
// law.
struct LeiDiarias {
    QString codigo;
};

// The per-diem law of the working year: of type 1, else of type 5.
QString codigoLeiDiarias(TDmGerar &g)
{
    for (int tipo : {1, 5}) {
        const QString codigo = g.CodigoLei(QStringLiteral("TIPO_COD;TB;EXCLUIDO_VESPRA;ANOINICIAL"),
                                           {tipo, QStringLiteral("ORVANDEL_DIARIAS"), QStringLiteral("N"), DM_TCE->MEXER});
        if (!codigo.isEmpty())
            return codigo;
    }
    return QString();
}

// The concession act: the settlement's document of type 23 by its number;
// a number with letters names no act.
QString codigoAto(TDmGerar &g, TClientDataSet &q)
{
    bool ok = false;
    const int numero = q.FieldByName(QStringLiteral("ATOCONC"))->AsString().trimmed().toInt(&ok);
    if (!ok)
        return QString();
    return g.CodigoLei(kIndiceLei, {numero, QStringLiteral("VIEWLIQ_DOCFISCAL"), QStringLiteral("N"), DM_TCE->MEXER});
}

// The month's per diems from the advance requests of per diems ("DM",
// "DS"): one row per settlement of a settled commitment. The unit value is
// the daily type's when the expense rows name daily types (the lowest
// type's when a request names several), else the value released; the state
// is that of whichever trip the database returns first, the city that of
// the trip that arrives last.
QString pelosAdiantamentos(TDmGerar &g)
{
    return QStringLiteral(
               "SELECT F.NUMDOC AS ATOCONC, D.NEMPG, L.NUMSUB, L.LIQSEQ_ORDCRONOL AS SEQ, "
               "EXTRACT(YEAR FROM D.DATAE) AS ANO, CAST('99' AS VARCHAR(2)) AS TIPO, "
               "(SELECT MIN(V.DTSAIDA) FROM ADIANT_SOLIC_VIAGEM V WHERE V.IDSOLIC = S.IDSOLIC) AS DTINICIO, "
               "(SELECT MAX(V.DTCHEGADA) FROM ADIANT_SOLIC_VIAGEM V WHERE V.IDSOLIC = S.IDSOLIC) AS DTFIM, "
               "(SELECT CAST(COALESCE(SUM(E.QUANT), 0) AS NUMERIC(9,1)) FROM ADIANT_SOLIC_DESPESA E "
               "WHERE E.IDSOLIC = S.IDSOLIC) AS QUANTIDADE, "
               "(SELECT CAST(COALESCE(SUM(E.VLRLIBER), 0) AS NUMERIC(18,2)) FROM ADIANT_SOLIC_DESPESA E "
               "WHERE E.IDSOLIC = S.IDSOLIC) AS VLR_TOTAL, "
               "CAST(CASE WHEN EXISTS (SELECT 1 FROM ADIANT_SOLIC_DESPESA E WHERE E.IDDIAVLR IS NOT NULL) "
               "THEN COALESCE((SELECT FIRST 1 DT.VALOR FROM ADIANT_SOLIC_DESPESA E "
               "INNER JOIN DIARIA_VALOR DV ON DV.IDDIAVLR = E.IDDIAVLR "
               "INNER JOIN DIARIA_TIPO DT ON DT.IDDIATIPO = DV.IDDIATIPO "
               "WHERE E.IDSOLIC = S.IDSOLIC ORDER BY DT.IDDIATIPO), 0) "
               "ELSE COALESCE(S.VALORLIBERADO, 0) END AS NUMERIC(18,2)) AS VLR_UNI, "
               "(SELECT FIRST 1 V.UFDESTINO FROM ADIANT_SOLIC_VIAGEM V WHERE V.IDSOLIC = S.IDSOLIC) AS UF, "
               "(SELECT FIRST 1 M.CODIGO FROM ADIANT_SOLIC_VIAGEM V "
               "INNER JOIN TABMUNICIPIO M ON M.NOMECIDADE = V.DESTINO AND M.UF = V.UFDESTINO "
               "WHERE V.IDSOLIC = S.IDSOLIC ORDER BY V.DTCHEGADA DESC) AS IBGE, "
               "CAST(SUBSTRING(S.FINALIDADE FROM 1 FOR 250) AS VARCHAR(250)) AS OBJETIVO "
               "FROM ADIANT_SOLICITACAO S LEFT JOIN VIEWLIQ L ON L.IDSOLIC = S.IDSOLIC "
               "LEFT JOIN DESPES D ON D.PKEMP = L.PKEMP INNER JOIN DESFOR R ON R.CODIF = D.CODIF "
               "INNER JOIN DESDIS B ON B.FICHA = D.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA "
               "LEFT JOIN VIEWLIQ_DOCFISCAL F ON F.PKEMP = L.PKEMP AND F.NUMSUB = L.NUMSUB AND F.TIPODOC = 23 "
               "WHERE S.TIPOSOLIC IN ('DM', 'DS') AND T.CODAUDESP = :IDPESSOA AND") +
           noMes(g, QStringLiteral("S.DATASOLIC")) + QStringLiteral("ORDER BY D.NEMPG, L.NUMSUB, F.NUMDOC");
}

// The month's per diems from the per-diem table, by the settlements of the
// budget that pay them.
QString pelaTabelaDeDiarias(TDmGerar &g)
{
    return QStringLiteral(
               "SELECT F.NUMDOC AS ATOCONC, D.NEMPG, L.NUMSUB, EXTRACT(YEAR FROM D.DATAE) AS ANO, "
               "L.LIQSEQ_ORDCRONOL AS SEQ, X.DT_SAIDA AS DTINICIO, X.DT_CHEGADA AS DTFIM, X.QTD AS QUANTIDADE, "
               "CAST(COALESCE(X.VLR_TOTAL, 0) AS NUMERIC(18,2)) AS VLR_TOTAL, "
               "CAST(COALESCE(X.VLR_UNI, 0) AS NUMERIC(18,2)) AS VLR_UNI, X.UF, X.CODCIDADE AS IBGE, "
               "CAST(SUBSTRING(X.MOTIVO FROM 1 FOR 250) AS VARCHAR(250)) AS OBJETIVO, "
               "CAST('99' AS VARCHAR(2)) AS TIPO FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP "
               "INNER JOIN DESDIS B ON B.FICHA = D.FICHA AND B.EXTRA = 'N' "
               "INNER JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA "
               "INNER JOIN TCMCE_DIARIA X ON X.PKEMP = L.PKEMP AND X.NUMSUB = L.NUMSUB "
               "LEFT JOIN VIEWLIQ_DOCFISCAL F ON F.PKEMP = L.PKEMP AND F.NUMSUB = L.NUMSUB AND F.TIPODOC = 23 "
               "WHERE T.CODAUDESP = :IDPESSOA AND L.VADEM > 0 AND") +
           noMes(g, QStringLiteral("L.DATAE")) + QStringLiteral("ORDER BY D.NEMPG, L.NUMSUB, F.NUMDOC");
}

LayoutDescrito diaria()
{
    auto lei = std::make_shared<LeiDiarias>();
    return {
        .nome = "Diaria",
        .titulo = "Diária",
        // Without the per-diem laws file the file closes with errors: the
        // remittance cannot go without its laws.
        .verificacaoArquivo =
            [lei](TDmGerar &g) {
                if (!QFile::exists(nativePath(CaminhoDB(QStringLiteral("D")) + QStringLiteral("LeiDiarias2013.xml")))) {
                    TMSG::Log(QStringLiteral("Diaria"), QStringLiteral("Arquivo de Lei de Diárias não encontrado!"),
                              QStringLiteral("Acesse o menu Cadastros> Orçamento Financeiro> Lei Diárias e informe os "
                                             "dados necessários."),
                              0);
                    return true;
                }
                lei->codigo = codigoLeiDiarias(g);
                return false;
            },
        .portao = true,
        .consulta =
            [](TDmGerar &g) {
                return GET_NOVO_ADIANTAMENTO(DM->Conexao) ? pelosAdiantamentos(g) : pelaTabelaDeDiarias(g);
            },
        .parametros = parametrosEntidadeEAno,
        .campos = {texto(idPessoa(), 7),
                   num("SEQ", 9),
                   num("ANO", 4),
                   texto(idPessoa(), 7),
                   texto([lei](TDmGerar &, TClientDataSet &) { return lei->codigo; }, 7),
                   texto(codigoAto, 7),
                   data("DTINICIO"),
                   data("DTFIM"),
                   quantidade1("QUANTIDADE", 3),
                   valor("VLR_UNI", 16),
                   valor("VLR_TOTAL", 16),
                   num([](TDmGerar &, TClientDataSet &q) { return q.FieldByName(QStringLiteral("IBGE"))->AsString().mid(2, 5); },
                       5),
                   texto("UF", 2),
                   num("TIPO", 2),
                   texto("OBJETIVO", 250)},
        .checagem = [](TDmGerar &, TClientDataSet &q) { return Diaria_MSG(q); },
        .aoTerminar = [lei](TDmGerar &) { lei->codigo.clear(); },
    };
}

}  // namespace

namespace layouts {

std::vector<LayoutDescrito> diariasEContratos()
{
    return {
        diaria(),

        // The month's commitments of the budget and of the payables carried
        // over that name a contract, with the contract's entity. A contract
        // of 2012 or before is not checked.
        {.nome = "EmpenhoXContrato",
         .titulo = "Empenho X Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral(
                            "SELECT DISTINCT EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, D.NEMPG, "
                            "REPLACE(REPLACE(REPLACE(TRIM(E.CGC), '.', ''), '-', ''), '/', '') AS CGC_EMPR_CONTR, "
                            "CAST(CASE WHEN K.ATAREGPRECO = 'S' THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPOATO, "
                            "CAST('1' AS VARCHAR(1)) AS TIPOORIG, K.ANO, D.CONTRATO, K.CONTRATONUM "
                            "FROM DESPES D INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                            "INNER JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA INNER JOIN DESFOR R ON R.CODIF = D.CODIF "
                            "INNER JOIN CONTRATOS K ON K.CODIGO = D.CONTRATO "
                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA "
                            "WHERE T.CODAUDESP = :IDPESSOA AND D.VADEM > 0 AND") +
                        noMes(g, QStringLiteral("D.DATAE")) +
                        QStringLiteral("AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) "
                                       "ORDER BY 1, 2, 7");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANOEMPENHO", 4), texto(idPessoa(), 7),
                    num("TIPOATO", 1), num("TIPOORIG", 1), texto("CONTRATONUM", 9), num("ANO", 4),
                    texto("CGC_EMPR_CONTR", 15)},
         .checagem =
             [](TDmGerar &, TClientDataSet &q) {
                 bool ok = false;
                 const int ano = q.FieldByName(QStringLiteral("ANO"))->AsString().trimmed().toInt(&ok);
                 return ok && ano > 2012 && EmpenhoXContrato_MSG(q);
             }},
    };
}

}  // namespace layouts

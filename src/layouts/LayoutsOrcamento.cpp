// The annual budget's layouts of the planning module ("Planejamento").
#include "layouts/LayoutsOrcamento.h"

#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgOrcamento.h"

namespace {
// "Only in January": the statement compares the chosen month with '01'.
QString emJaneiro(const TDmGerar &g)
{
    return QStringLiteral(" '01' = ") + g.MES1 + QLatin1Char(' ');
}

QVariantMap entidade(TDmGerar &g)
{
    return {{QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed()}};
}

// The annual budget law of the working year (scope 3), as the court knows it.
ValorCampo leiOrcamentaria()
{
    return codigoLei(QStringLiteral("ESCOPO_COD;EXCLUIDO_VESPRA;ANOINICIAL"), [](TDmGerar &, TClientDataSet &) {
        return QVariantList{3, QStringLiteral("N"), DM_TCE->MEXER};
    });
}

// The budget line's codes both forecasts group by; the line's own
// sub-element too, while both write "00" in its place.
const QString kCodigosDaFicha = QStringLiteral(
    "B.CODAUDESP, C.UNIDADE, C.ORGAO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.VINCODIGO, C.CATEGORIA, "
    "C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.DESDOBRO");
const QString kColunasDaFicha = QStringLiteral(
    "B.CODAUDESP, C.UNIDADE, C.ORGAO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.VINCODIGO AS FONTE, "
    "C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, '00' AS DESDOBRO, '00' AS DETALHE");
const QString kOrdemDaFicha = QStringLiteral(" ORDER BY C.ORGAO, C.UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
                                             "C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
                                             "C.VINCODIGO, C.DESDOBRO");

// The expense classification: category, group, modality, element,
// sub-element and detail, then the working year.
CamposLayout classificacao()
{
    return {texto(idPessoa(), 7), num("CATEGORIA", 1), num("GRUPO", 1), num("MODALIDADE", 2), num("ELEMENTO", 2),
            num("DESDOBRO", 2),   num("DETALHE", 2),   num(anoExercicio(), 4)};
}

// Organ, unit, the functional codes and the application code.
CamposLayout funcional()
{
    return {num("ORGAO", 2),    num("UNIDADE", 3),  num("FUNCAO", 2), num("SUBFUNCAO", 3),
            num("PROGRAMA", 4), num("PROJATIV", 4), texto("FONTE", 5)};
}

// Orgao and Unidade: the organs (units) of the budget lines, and those of
// plan actions that have no budget line, of every entity; in January only.
QString daDespesaEDoPlano(const TDmGerar &g, const QString &colunas, const QString &tabela, const QString &chaves)
{
    QStringList juncao, semFicha, ordem;
    for (int i = 1; i <= colunas.count(QLatin1Char(',')) + 1; ++i)
        ordem << QString::number(i);
    const QString todas = ordem.join(QStringLiteral(", "));
    for (const QString &c : chaves.split(QLatin1Char(','))) {
        juncao << QStringLiteral("C.") + c + QStringLiteral(" = B.") + c;
        semFicha << QStringLiteral("D.") + c + QStringLiteral(" = B.") + c;
    }
    const QString junta = QStringLiteral(" INNER JOIN ") + tabela + QStringLiteral(" C ON ") +
                          juncao.join(QStringLiteral(" AND ")) + QStringLiteral(" WHERE B.PODER <> '99' AND");
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM DESDIS B") + junta + emJaneiro(g) +
           QStringLiteral("UNION SELECT ") + colunas + QStringLiteral(" FROM PPA_ACOES B") + junta +
           QStringLiteral(" NOT EXISTS (SELECT 1 FROM DESDIS D WHERE ") + semFicha.join(QStringLiteral(" AND ")) +
           QStringLiteral(") AND") + emJaneiro(g) + QStringLiteral("ORDER BY ") + todas;
}
}  // namespace

namespace orcamento {

// Every application code related to a court source, sent once; in the
// opening remittance not the codes marked to be sent again this year. A
// code without a valid court source stops the file before its query.
LayoutDescrito fonteReceita()
{
    return {.nome = "FonteReceita",
            .titulo = "Fonte Receita",
            .verificacaoArquivo = [](TDmGerar &) { return FonteReceita_MSG(); },
            .portao = true,
            .consulta =
                [](TDmGerar &g) {
                    return QStringLiteral("SELECT DISTINCT A.VINCODIGO AS FONTE, PR.FONTE AS FONTEPADRAO, PR.ORIGEM, "
                                          "PR.APLICACAO, PR.DESDOBRAMENTO, PR.DETALHAMENTO, F.NOME_FONTE FROM VINCODIGO A "
                                          "INNER JOIN PR_ASSOCIAFONTES PR ON PR.CODIGO = CAST(A.VINCODIGO_TCE2 AS INTEGER) "
                                          "INNER JOIN PR_FONTEPADRAO F ON F.FONTE = PR.FONTE WHERE ") +
                           (g._CkAbertura ? QStringLiteral("COALESCE(A.TIPOREENVIO, '') <> :ANO AND ") : QString()) +
                           QStringLiteral("COALESCE(NULLIF(A.ENVIADO_TCE, ''), 'N') <> 'S' "
                                          "AND COALESCE(NULLIF(A.VINCODIGO_TCE2, ''), '') <> '' ORDER BY 1");
                },
            .parametros = [](TDmGerar &g) { return g._CkAbertura ? parametrosAno(g) : QVariantMap(); },
            .campos = {texto(idPessoa(), 7), texto("FONTE", 5), texto("FONTEPADRAO", 5), num("ORIGEM", 2),
                       num("APLICACAO", 2), num("DESDOBRAMENTO", 2), num("DETALHAMENTO", 2), texto("NOME_FONTE", 250)},
            .sqlEnviado = "UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?",
            .chaveEnviado = {"FONTE"}};
}

// The entity totals of the revenue budget (1), the expense budget (2) and
// the transfer schedule (3 received, 4 transferred), in the opening
// remittance only; the executive entity sends every entity's totals.
LayoutDescrito consolidacaoLOA()
{
    return {.nome = "ConsolidacaoLOA",
            .titulo = "Consolidação LOA",
            .somenteAbertura = true,
            .consulta =
                [](TDmGerar &g) {
                    const QString junta = QStringLiteral(" INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA") +
                                          (g.TIPO_IDPESSOA.trimmed() == QLatin1String("1")
                                               ? QString()
                                               : QStringLiteral(" WHERE B.CODAUDESP = :IDPESSOA"));
                    return QStringLiteral("SELECT B.CODAUDESP, CASE WHEN POSITION('REPASSAR' IN A.STATUS) > 0 THEN 4 "
                                          "ELSE 3 END AS OPER, CAST(COALESCE(SUM(A.TOTAL), 0) AS NUMERIC(18,2)) AS TOTAL "
                                          "FROM CROTRAN A") +
                           junta +
                           QStringLiteral(" GROUP BY 1, 2 UNION ALL SELECT B.CODAUDESP, 2, "
                                          "CAST(COALESCE(SUM(A.DOTAC), 0) AS NUMERIC(18,2)) FROM DESORC A") +
                           junta +
                           QStringLiteral(" GROUP BY 1, 2 UNION ALL SELECT B.CODAUDESP, 1, "
                                          "CAST(COALESCE(SUM(A.TOTOR), 0) AS NUMERIC(18,2)) FROM RECORC A") +
                           junta + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
                },
            .parametros =
                [](TDmGerar &g) { return g.TIPO_IDPESSOA.trimmed() == QLatin1String("1") ? QVariantMap() : entidade(g); },
            .campos = {texto(idPessoa(), 7), texto(leiOrcamentaria(), 7), texto("CODAUDESP", 7), texto("OPER", 2),
                       valor("TOTAL", 16)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return ConsolidacaoLOA_MSG(q); }};
}

LayoutDescrito orgao()
{
    return {.nome = "Orgao",
            .titulo = "Orgão",
            .consulta =
                [](TDmGerar &g) {
                    return daDespesaEDoPlano(g, QStringLiteral("B.ORGAO AS CODORGAO, C.NOME"), QStringLiteral("TABORGAO"),
                                             QStringLiteral("PODER,ORGAO"));
                },
            .campos = {texto(idPessoa(), 7), num("CODORGAO", 2), num(anoExercicio(), 4), texto("NOME", 80)}};
}

LayoutDescrito unidade()
{
    return {.nome = "Unidade",
            .titulo = "Unidade",
            .consulta =
                [](TDmGerar &g) {
                    return daDespesaEDoPlano(g, QStringLiteral("B.ORGAO AS CODORGAO, B.UNIDADE AS CODUNID, C.NOME"),
                                             QStringLiteral("TABUNIDADE"), QStringLiteral("PODER,ORGAO,UNIDADE"));
                },
            .campos = {texto(idPessoa(), 7), num("CODORGAO", 2), num("CODUNID", 3), num(anoExercicio(), 4),
                       texto("NOME", 80)}};
}

// The programs of the entity's budget lines, and those of its plan actions
// that no budget line of any entity has; in every month.
LayoutDescrito programaLOA()
{
    return {.nome = "ProgramaLOA",
            .titulo = "Programa LOA",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral(
                        "SELECT DISTINCT T.PROGRAMA FROM TABPROGRAMA T INNER JOIN DESDIS D ON D.PROGRAMA = T.PROGRAMA "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE E.CODAUDESP = :IDPESSOA "
                        "UNION SELECT DISTINCT T.PROGRAMA FROM TABPROGRAMA T "
                        "INNER JOIN PPA_PROGRAMA P ON P.PROGRAMA = T.PROGRAMA "
                        "INNER JOIN PPA_ACOES A ON A.CODPROG = P.CODPROG "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE E.CODAUDESP = :IDPESSOA "
                        "AND NOT EXISTS (SELECT 1 FROM DESDIS X WHERE X.PROGRAMA = T.PROGRAMA) ORDER BY 1");
                },
            .parametros = entidade,
            .campos = {texto(idPessoa(), 7), num("PROGRAMA", 4), num(anoExercicio(), 4)}};
}

// The month's updates of the forecast (entries numbered -1) per budget
// line group: each line's amount counted once, plus its entries of the
// month.
LayoutDescrito atualizacaoPrevisaoDespesa()
{
    return {.nome = "AtualizacaoPrevisaoDespesa",
            .titulo = "Atualização Previsão Despesa",
            .consulta =
                [](TDmGerar &g) {
                    return QStringLiteral("SELECT ") + kColunasDaFicha +
                           QStringLiteral(", D.MESLANC, D.ANOLANC, C.CATEC, SUM(C.DOTAC + D.VALOR) AS DOTAC FROM "
                                          "(SELECT X.FICHA, EXTRACT(MONTH FROM X.DTLAN) AS MESLANC, "
                                          "EXTRACT(YEAR FROM X.DTLAN) AS ANOLANC, COALESCE(SUM(X.VALOR), 0) AS VALOR "
                                          "FROM DESALD X WHERE X.NLANC = -1 AND") +
                           noMes(g, QStringLiteral("X.DTLAN")) +
                           QStringLiteral("GROUP BY 1, 2, 3) D INNER JOIN DESDIS C ON C.FICHA = D.FICHA "
                                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = C.EMPRESA "
                                          "WHERE C.EXTRA = 'N' AND C.DOTAC <> 0 AND B.CODAUDESP = :IDPESSOA GROUP BY ") +
                           kCodigosDaFicha + QStringLiteral(", D.MESLANC, D.ANOLANC, C.CATEC") + kOrdemDaFicha;
                },
            .parametros = parametrosEntidadeEAno,
            .campos = classificacao() + CamposLayout{fixo("5"), fixo("1")} + funcional() +
                      CamposLayout{valor("DOTAC", 16), num("MESLANC", 2), num("ANOLANC", 4)}};
}

// The expense plan's valid categories of the whole database, each sent
// once.
LayoutDescrito planoDespOrcamentaria()
{
    return {.nome = "PlanoDespOrcamentaria",
            .titulo = "PlanoDespOrçamentaria",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT A.* FROM TABCATEC_SUB A WHERE A.VALIDO = 'S' "
                                          "AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.CATECSUB");
                },
            .campos = {texto(idPessoa(), 7), num("CATEGORIA", 1), num("GRUPO", 1), num("MODALIDADE", 2),
                       num("ELEMENTO", 2), num("DESDOBRO", 2), num("SUBDESDOBRO", 2), num(anoExercicio(), 4),
                       texto([](TDmGerar &, TClientDataSet &q) { return TiraEnter(q.FieldByName("NOME")->AsString()); },
                             250),
                       texto([](TDmGerar &, TClientDataSet &q) { return q.FieldByName("TIPO_CAT")->AsString().trimmed(); },
                             1)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return PlanoDespOrcamentaria_MSG(q); },
            .sqlEnviado = "UPDATE TABCATEC_SUB Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CATECSUB = ?",
            .chaveEnviado = {"CATECSUB"}};
}

// The entity's budget lines in the budget with an amount, every month. A
// group of lines that differ only in their sub-element is a line of its
// own, each with its own total.
LayoutDescrito previsaoInicialDespesa()
{
    return {.nome = "PrevisaoInicialDespesa",
            .titulo = "Previsão Inicial Despesa",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT ") + kColunasDaFicha +
                           QStringLiteral(", SUM(C.DOTAC) AS DOTAC FROM DESDIS C "
                                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = C.EMPRESA "
                                          "WHERE B.CODAUDESP = :IDPESSOA AND C.EXTRA = 'N' AND C.DOTAC <> 0 GROUP BY ") +
                           kCodigosDaFicha + kOrdemDaFicha;
                },
            .parametros = entidade,
            .campos = classificacao() + CamposLayout{fixo("1")} + funcional() + CamposLayout{valor("DOTAC", 16)},
            .checagem = [](TDmGerar &g, TClientDataSet &q) { return PrevisaoInicialDespesa_MSG(q, g.TIPO_IDPESSOA); }};
}

}  // namespace orcamento

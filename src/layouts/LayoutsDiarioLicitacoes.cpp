// The daily package's tender group: the tender numbers and the tender
// notices, which only the daily package writes, and the discarded tenders
// of its days (the monthly description in its daily variant).
//
// The numbers and notices are the entity's tenders whose notice is dated in
// the package's days, or those of the tender list (the entity's tenders
// whose send month is the start date's); a tender re-sending package takes
// the listed ones alone. As the condition is written, AND before OR, a
// listed tender is taken whatever its date. The notice date holds a time of
// day: the days are compared by its date part, or a tender noticed on the
// last day after midnight would be left out, and it is written as a date.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "layouts/LayoutsLicitacoes.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgLicitacoes.h"

namespace {

QString selecaoLicitacoes(const TDmGerar &g)
{
    const QString lista = QStringLiteral("(A.NUMLIC IN (") + g.ListaLicitacao() + QStringLiteral(")) ");
    return QStringLiteral(" FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                          "WHERE B.CODAUDESP = :IDPESSOA") +
           (g.REENVIO ? QStringLiteral(" AND ") + lista
                      : QStringLiteral(" AND CAST(A.DATAE AS DATE) >= :DTINI AND CAST(A.DATAE AS DATE) <= :DTFIM OR ") +
                            lista);
}

// The values the selection binds: the days only outside a re-sending.
QVariantMap parametros(TDmGerar &g)
{
    QVariantMap p = g.REENVIO ? QVariantMap() : parametrosPeriodo(g);
    p.insert(QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed());
    return p;
}

QVariantMap parametrosComAno(TDmGerar &g)
{
    QVariantMap p = parametros(g);
    p.insert(QStringLiteral("ANO"), DM_TCE->MEXER);
    return p;
}

// The columns of a tender notice the line and its check read. A tender
// without an estimated value writes 0.00 rather than ending the run. The
// process "number/year" is split at its first "/" (no "/": the number
// whole, the working year) and stays text: a number with letters is
// written as typed and the check finds it not given.
const QString kNotas = QStringLiteral(
    ", A.PROCLIC, A.LICIT, CAST(A.DATAE AS DATE) AS DTEDITAL, A.DTENV AS DTABERTURA, A.DISCR AS OBJETO, "
    "CAST(COALESCE(A.VALOR, 0) AS NUMERIC(18,2)) AS VALOR, "
    "CAST(CASE WHEN UPPER(A.DISCR7) LIKE '%MENOR PRECO%' AND TRIM(COALESCE((SELECT FIRST 1 P.LOTELIC "
    "FROM CADPROLIC P WHERE P.NUMLIC = A.NUMLIC ORDER BY P.ITEM), '')) <> '' THEN '1' "
    "WHEN UPPER(A.DISCR7) LIKE '%MENOR PRECO%' THEN '2' WHEN UPPER(A.DISCR7) LIKE '%MELHOR TECNICA%' THEN '4' "
    "WHEN UPPER(A.DISCR7) LIKE '%TECNICA E PRECO%' THEN '6' ELSE '8' END AS VARCHAR(2)) AS TIPOAVAL, "
    "CAST(CASE WHEN A.EXECUCAO_OBRA IN (1, 2, 3, 4) THEN '2' WHEN A.EXECUCAO_OBRA IN (5, 6, 7) THEN '1' "
    "WHEN A.EXECUCAO_OBRA IN (8, 9) THEN '3' WHEN A.EXECUCAO_OBRA = 10 THEN '5' WHEN A.EXECUCAO_OBRA = 11 THEN '4' "
    "ELSE '-1' END AS VARCHAR(2)) AS CLASSIF_OBJETO, "
    "CAST(CASE WHEN A.EXECUCAO_OBRA IS NOT NULL THEN CAST(A.EXECUCAO_OBRA AS VARCHAR(11)) "
    "WHEN A.OBRA = 'S' THEN '1' ELSE '6' END "
    "AS VARCHAR(11)) AS REGIME_EXEC, "
    "CAST(CASE WHEN A.REGISTROPRECO = 'S' THEN '2' WHEN A.CHAMADAPUB = 'S' THEN '3' ELSE '1' END AS VARCHAR(1)) "
    "AS NATUREZA, "
    "CAST(CASE WHEN POSITION('/' IN COALESCE(A.PROCESSO, '0')) > 0 "
    "THEN SUBSTRING(A.PROCESSO FROM 1 FOR POSITION('/' IN A.PROCESSO) - 1) ELSE COALESCE(A.PROCESSO, '0') END "
    "AS VARCHAR(20)) AS NUM_PROCESSO, "
    "CAST(CASE WHEN POSITION('/' IN COALESCE(A.PROCESSO, '')) > 0 "
    "THEN SUBSTRING(A.PROCESSO FROM POSITION('/' IN A.PROCESSO) + 1) ELSE CAST(:ANO AS VARCHAR(4)) END "
    "AS VARCHAR(20)) AS ANO_PROCESSO");

}  // namespace

namespace layouts {

std::vector<LayoutDescrito> diarioLicitacoes()
{
    return {
        {.nome = "NumeroLicitacao",
         .titulo = "NumeroLicitacao",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.NUMPRO, A.ANO, ") + modalidadeLicitacaoSql() +
                        QStringLiteral(", '1' AS STATUS") + selecaoLicitacoes(g) +
                        QStringLiteral("ORDER BY A.ANO, MODALI, A.NUMPRO, A.PROCLIC");
             },
         .parametros = parametros,
         .campos = camposLicitacao({num("STATUS", 1)})},

        {.nome = "Licitacao",
         .titulo = "Licitacao",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.NUMPRO, A.ANO, ") + modalidadeLicitacaoSql() + kNotas +
                        selecaoLicitacoes(g) + QStringLiteral("ORDER BY MODALI, A.ANO, A.NUMPRO, A.PROCLIC");
             },
         .parametros = parametrosComAno,
         .campos = camposLicitacao({data("DTEDITAL"), data("DTABERTURA"), texto("TIPOAVAL", 2),
                                    texto("CLASSIF_OBJETO", 2), texto("REGIME_EXEC", 2), texto("OBJETO", 1500),
                                    fixo("N"), fixo(QString()), texto("NATUREZA", 2), texto("NUM_PROCESSO", 10),
                                    num("ANO_PROCESSO", 4), valor("VALOR", 16)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Licitacao_MSG(q); }},

        descarteLicitacao(Pacote::Diario),
    };
}

}  // namespace layouts

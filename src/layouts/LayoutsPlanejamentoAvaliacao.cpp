// The planning module's last layouts: the plan's evaluation at the year's
// end (the realised goals of its actions and indicators and, for the
// actions, the realised expense), the plan's revenue projection and the two
// revisions that are always sent empty.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/LayoutsPlanejamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"

#include <QDate>

namespace planejamento {
namespace {

// The evaluation's law: the plan law by its code alone, of any year.
ValorCampo leiSemAno()
{
    return codigoLei(QStringLiteral("DRAV_CODIGO;TB;EXCLUIDO_VESPRA"), [](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(QStringLiteral("CODLEI"))->Value(), kPpa, QStringLiteral("N")};
    });
}

// "Only in December".
QString emDezembro(const TDmGerar &g)
{
    return QStringLiteral(" '12' = ") + g.MES1 + QLatin1Char(' ');
}

// From 2015 the plan's actions and goals valid at the year's end are
// listed by the accounting product's procedures, their realised goals kept
// as the index of December; up to 2014 the goals realised were kept per
// month.
bool listaDoAno()
{
    return DM_TCE->MEXER.toInt() > 2014;
}

QVariantMap fimDoAno(TDmGerar &)
{
    return {{QStringLiteral("DATA"), QDate(DM_TCE->MEXER.toInt(), 12, 31)}};
}

// The classification of the realised expense, in the order of the index it
// is searched on.
const QStringList kClassificacao = {"PODER",    "ORGAO",    "UNIDADE",  "FUNCAO",   "SUBFUNCAO",
                                    "PROGRAMA", "PROJATIV", "CATEGORIA", "FONGRUPO", "FONCODIGO"};

// The realised expense per classification, in DM.CdsAux2, over every
// entity and date: the settlements of budgetary lines and of the
// extra-budgetary lines of account 3211, each classified as its commitment
// was before it was carried over, when it was, else as its budget line.
void abreDespesaRealizada()
{
    TClientDataSet &d = DM->CdsAux2;
    d.Close();
    d.setIndexFieldNames(QString());
    d.setCommandText(QStringLiteral(
        "SELECT PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO, "
        "CAST(SUM(VADEM) AS NUMERIC(18,2)) AS VALORREALIZADO FROM (SELECT "
        "CASE WHEN COALESCE(X.CODLO_ANT, '') <> '' THEN SUBSTRING(X.CODLO_ANT FROM 1 FOR 2) ELSE D.PODER END AS PODER, "
        "CASE WHEN COALESCE(X.CODLO_ANT, '') <> '' THEN SUBSTRING(X.CODLO_ANT FROM 3 FOR 2) ELSE D.ORGAO END AS ORGAO, "
        "CASE WHEN COALESCE(X.CODLO_ANT, '') <> '' THEN SUBSTRING(X.CODLO_ANT FROM 5 FOR 2) ELSE D.UNIDADE END "
        "AS UNIDADE, "
        "CASE WHEN COALESCE(X.CATEC_ANT, '') <> '' THEN SUBSTRING(X.CATEC_ANT FROM 1 FOR 1) ELSE D.CATEGORIA END "
        "AS CATEGORIA, "
        "CASE WHEN COALESCE(X.CFPRO_ANT, '') <> '' THEN SUBSTRING(X.CFPRO_ANT FROM 1 FOR 2) ELSE D.FUNCAO END AS FUNCAO, "
        "CASE WHEN COALESCE(X.CFPRO_ANT, '') <> '' THEN SUBSTRING(X.CFPRO_ANT FROM 4 FOR 3) ELSE D.SUBFUNCAO END "
        "AS SUBFUNCAO, "
        "CASE WHEN COALESCE(X.CFPRO_ANT, '') <> '' THEN SUBSTRING(X.CFPRO_ANT FROM 8 FOR 4) ELSE D.PROGRAMA END "
        "AS PROGRAMA, "
        "CASE WHEN COALESCE(X.CFPRO_ANT, '') <> '' THEN SUBSTRING(X.CFPRO_ANT FROM 13 FOR 4) ELSE D.PROJATIV END "
        "AS PROJATIV, "
        "COALESCE(X.FRG, D.FONGRUPO) AS FONGRUPO, COALESCE(X.FRC, D.FONCODIGO) AS FONCODIGO, V.VADEM "
        "FROM VIEWLIQ V INNER JOIN DESPES X ON X.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = X.FICHA "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
        "WHERE D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO STARTING WITH '3211')) R "
        "GROUP BY PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO"));
    d.Open();
    d.setIndexFieldNames(
        QStringLiteral("PODER; ORGAO; UNIDADE; FUNCAO; SUBFUNCAO; PROGRAMA; PROJATIV; CATEGORIA; FONGRUPO; FONCODIGO;"));
}

// The realised expense of the row's classification; 0 when it has none.
QString despesaRealizada(TDmGerar &, TClientDataSet &q)
{
    QVariantList chave;
    for (const QString &c : kClassificacao)
        chave << q.FieldByName(c)->AsString();
    TClientDataSet &d = DM->CdsAux2;
    return d.FindKey(chave) ? d.FieldByName(QStringLiteral("VALORREALIZADO"))->AsString() : QStringLiteral("0");
}

}  // namespace

// December's evaluation of every entity's actions of the plan. The program
// is read in the budget line's form (four digits), the form its realised
// expense is kept in. The realised expense is summed in every month.
LayoutDescrito avaliacaoAcaoAno()
{
    return {
        .nome = "AvaliacaoAcaoAno",
        .titulo = "Avaliação Ação Ano",
        .verificacaoArquivo =
            [](TDmGerar &) {
                abreDespesaRealizada();
                return false;
            },
        .consulta =
            [](TDmGerar &g) {
                const QString programa = QStringLiteral(" LPAD(P.PROGRAMA, 4, '0') AS PROGRAMA, ");
                if (listaDoAno())
                    return QStringLiteral("SELECT DISTINCT L.CODACAO, A.CODLEI, L.PODER, L.ORGAO, L.UNIDADE, L.CATEGORIA, "
                                          "L.FUNCAO, L.SUBFUNCAO,") +
                           programa +
                           QStringLiteral("L.PROJATIV, L.FONGRUPO, L.FONCODIGO, COALESCE(X.INDICEDEZ, 0) AS METAREALIZADA "
                                          "FROM PPA_LISTA_ACOES('A', :DATA) L "
                                          "INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                          "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI AND C.MODULO IN ('PPA') "
                                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA "
                                          "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                          "LEFT JOIN PPA_ACOES_EXEC X ON X.CODACAO = L.CODACAO WHERE") +
                           emDezembro(g) + QStringLiteral("ORDER BY 1");
                return QStringLiteral("SELECT DISTINCT A.CODACAO, A.CODLEI, A.PODER, A.ORGAO, A.UNIDADE, A.CATEGORIA, "
                                      "A.FUNCAO, A.SUBFUNCAO,") +
                       programa +
                       QStringLiteral("LPAD(A.PROJATIV, 4, '0') AS PROJATIV, A.FONGRUPO, A.FONCODIGO, "
                                      "COALESCE((SELECT SUM(COALESCE(U.METAREALIZADA, 0)) FROM PPA_ACOES_APURA U "
                                      "WHERE U.CODACAO = A.CODACAO), 0) AS METAREALIZADA FROM PPA_ACOES A "
                                      "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI AND C.MODULO IN ('PPA')") +
                       kEmpresaDaAcao + QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG WHERE") +
                       emDezembro(g) + QStringLiteral("ORDER BY 1");
            },
        .parametros = [](TDmGerar &g) { return listaDoAno() ? fimDoAno(g) : QVariantMap(); },
        .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiSemAno(), 7), num(anoExercicio(), 4),
                   quantidade("METAREALIZADA", 14), valor(despesaRealizada, 16)}};
}

// December's evaluation of the plan's goals; up to 2014 also the goals
// included in the month by a law that starts in it.
LayoutDescrito avaliacaoIndicadorAno()
{
    return {.nome = "AvaliacaoIndicadorAno",
            .titulo = "Avaliação Indicador Ano",
            .consulta =
                [](TDmGerar &g) {
                    if (listaDoAno())
                        return QStringLiteral("SELECT M.CODMETA, M.CODLEI, COALESCE(X.INDICEDEZ, 0) AS METAREALIZADA "
                                              "FROM PPA_LISTA_METAS('A', :DATA) L "
                                              "INNER JOIN PPA_METAS M ON M.CODMETA = L.CODMETA "
                                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND C.MODULO = 'PPA' "
                                              "LEFT JOIN PPA_METAS_EXEC X ON X.CODMETA = L.CODMETA WHERE") +
                               emDezembro(g) + QStringLiteral("ORDER BY 1");
                    return QStringLiteral("SELECT M.CODMETA, M.CODLEI, COALESCE(X.METAREALIZADA, 0) AS METAREALIZADA "
                                          "FROM PPA_METAS M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                          "INNER JOIN PPA_METAS_APURA X ON X.CODMETA = M.CODMETA "
                                          "WHERE (C.MODULO = 'PPA' AND") +
                           emDezembro(g) + QStringLiteral(") OR (M.TIPO_LANC = 'IN' AND") +
                           noMes(g, QStringLiteral("C.DTINIALT")) + QStringLiteral(") ORDER BY 1");
                },
            .parametros = [](TDmGerar &g) { return listaDoAno() ? fimDoAno(g) : parametrosAno(g); },
            .campos = {texto(idPessoa(), 7), texto("CODMETA", 4), texto(leiSemAno(), 7), num(anoExercicio(), 4),
                       valor("METAREALIZADA", 14)}};
}

// The plan's revenues of the chosen entity's administration, four lines a
// revenue code: its projection for each of the plan's years up to the
// working year. The code goes in the court's levels without its points.
LayoutDescrito projecaoReceita()
{
    return {
        .nome = "ProjecaoReceita",
        .titulo = "Projeção Receita",
        .consulta =
            [](TDmGerar &) {
                QStringList conjuntos;
                for (int k = 0; k < 4; ++k)
                    conjuntos << QStringLiteral(
                                     "SELECT SUBSTRING(REPLACE(COALESCE(NULLIF(R.CODRE_ORIGEM, ''), C.CODRECEITA), '.', '') "
                                     "FROM 1 FOR 12) AS CODRECEITA, X.ADM, "
                                     "CASE WHEN C.CODRECEITA STARTING WITH '9510' OR C.CODRECEITA STARTING WITH '9710' "
                                     "THEN 6 ELSE 3 END AS AREA, CAST(:ANO AS INTEGER) - %1 AS ANOPROJ, "
                                     "COALESCE(SUM(X.ANO%2), 0) AS VALOR FROM PPA_RECEITA X "
                                     "INNER JOIN PPA_CADREC C ON C.CODIGO = X.CODIGO "
                                     "INNER JOIN RECTAB R ON R.CODRE = C.CODRECEITA WHERE X.ADM = :ADM "
                                     "GROUP BY 1, 2, 3, 4")
                                     .arg(3 - k)
                                     .arg(k + 1);
                return conjuntos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 4");
            },
        // The entity's administration, read by its own query from the
        // entity chosen in the list ("001 - ...").
        .parametros =
            [](TDmGerar &g) {
                const QVariant adm = DM->Conexao.selectValue(
                    QStringLiteral("SELECT ADM FROM TABEMPRESA WHERE EMPRESA = ?"), {g._CbEnt.left(3).toInt()});
                return QVariantMap{{QStringLiteral("ANO"), DM_TCE->MEXER}, {QStringLiteral("ADM"), adm.toString()}};
            },
        .campos = CamposLayout{texto(idPessoa(), 7),
                               texto(codigoLei(QStringLiteral("ESCOPO;TB;EXCLUIDO_VESPRA;ANOINICIAL"),
                                               [](TDmGerar &, TClientDataSet &) {
                                                   return QVariantList{QStringLiteral("PPA"), kPpa, QStringLiteral("N"),
                                                                       DM_TCE->MEXER};
                                               }),
                                     7)} +
                  partesNum(QStringLiteral("CODRECEITA"),
                            {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}, {9, 2}, {11, 2}, {13, 2}, {15, 2}}) +
                  CamposLayout{fixo(QStringLiteral("00")), num(anoExercicio(), 4), fixo(QStringLiteral("99")),
                               texto([](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA_EXECUTORA; }, 7),
                               texto("AREA", 2), num("ANOPROJ", 4), valor("VALOR", 16)}};
}

LayoutDescrito revisaoPrevisaoInicialDespesa()
{
    return vazio(QStringLiteral("RevisaoPrevisaoInicialDespesa"), QStringLiteral("Revisão Previsão Inicial Despesa"));
}

LayoutDescrito revisaoAlteracaoOrcamentaria()
{
    return vazio(QStringLiteral("RevisaoAlteracaoOrcamentaria"), QStringLiteral("Revisão Alteração Orçamentária"));
}

}  // namespace planejamento

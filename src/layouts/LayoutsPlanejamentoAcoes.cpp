// The planning module's projects and activities and the correlations of
// the plan's actions: the projects and activities sent once, the action's
// link to its project or activity and budget classification, its former
// action code, its correlation between the plan and the guidelines law
// (also per plan year), the cancellations and the actions not correlated.
//
// An action is correlated when its program has the same code in the plan
// and in the guidelines law (PPA = LDO) or when it has a miscellaneous law;
// not correlated when the codes differ and it has no miscellaneous law.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/LayoutsPlanejamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/text/Errors.h"

namespace planejamento {
namespace {

const QString kCorrelacionado = QStringLiteral(" (P.PPA = P.LDO OR A.CODLEI_DIVERSAS IS NOT NULL) ");
const QString kNaoCorrelacionado = QStringLiteral(" P.PPA <> P.LDO AND A.CODLEI_DIVERSAS IS NULL ");

// The law codes are sent as text: a miscellaneous law and the guidelines
// law of a program share a column.
QString comoTexto(const QString &coluna)
{
    return QStringLiteral("CAST(") + coluna + QStringLiteral(" AS VARCHAR(12))");
}

// ORIGEM is the court code of the one entity of TIPO 1, the town hall that
// executes the budget: with two of them the origin is not known, and the
// run stops saying which register to mend.
void umaEntidadeExecutora()
{
    const int n =
        DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = '1'")).toInt();
    if (n > 1)
        throw EAppError(QStringLiteral("Há %1 entidades de TIPO 1 (prefeitura) no cadastro de entidades; deve haver "
                                       "uma só, a de origem das ações do PPA.\rCADASTRO DE ENTIDADES")
                            .arg(n));
}

// A correlation's alterations and cancellations in the month their law
// starts, of the working year; `lei` joins the alteration's law.
QString alteracoes(const QString &lei)
{
    return QStringLiteral(" FROM PPA_ACAOALT L INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                          "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = L.CODPROG ") +
           lei + kEmpresaDaAcao;
}

// CancelamentoCorrelacaoAcao and CancelamentoCorrelacaoAcaoAno: the
// chosen entity's cancelled alterations of correlated actions in the month
// their law starts; `juncao` says how the law (C) and the miscellaneous law
// are joined.
QString cancelamentosCorrelacao(const TDmGerar &g, const QString &juncao)
{
    return QStringLiteral("SELECT DISTINCT L.CODACAO, L.CODLEI, L.CODACAO AS CDACAOCOR, C.DTINIALT, "
                          "SUBSTRING(C.JUSTIFICA FROM 1 FOR 250) AS JUSTIFICA") +
           alteracoes(juncao) + QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND L.SITUACAO = 'EX' AND") +
           kCorrelacionado + QStringLiteral("AND") + noMes(g, QStringLiteral("C.DTINIALT")) +
           QStringLiteral("ORDER BY 1, 2");
}

// AcaoNaoCorrelacionada and AcaoAnoNaoCorrelacionada: the chosen entity's
// actions that are not correlated, the approved plan's in January and the
// inclusions and alterations in the month their law starts; "2" for a
// cancelled alteration. In the order of the code the sequence update gives
// them.
QString naoCorrelacionadas(const TDmGerar &g)
{
    const QString acao = QStringLiteral(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG") +
                         kEmpresaDaAcao + QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI ");
    const QString mes = noMes(g, QStringLiteral("C.DTINIALT"));
    return QStringLiteral("SELECT DISTINCT A.SEQ_ORDCRO_NCORR, A.CODACAO, A.CODLEI, '1' AS TIPOACAO") + acao +
           QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND") + emJaneiro(g) + QStringLiteral("AND") +
           kNaoCorrelacionado + QStringLiteral("AND C.MODULO IN ('PPA', 'LDO') "
                                               "UNION SELECT DISTINCT A.SEQ_ORDCRO_NCORR, A.CODACAO, A.CODLEI, '1'") +
           acao + QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND A.TIPO_LANC = 'IN' AND") + kNaoCorrelacionado +
           QStringLiteral("AND") + mes +
           QStringLiteral("UNION SELECT DISTINCT L.SEQ_ORDCRO_NCORR, L.CODACAO, L.CODLEI, "
                          "CASE WHEN L.SITUACAO = 'EX' THEN '2' ELSE '1' END") +
           alteracoes(QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI ")) +
           QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND") + kNaoCorrelacionado + QStringLiteral("AND") + mes +
           QStringLiteral("ORDER BY 1, 2, 3, 4");
}

CampoLayout naoCorrelacionado()
{
    return texto(constante(QStringLiteral("NÃO CORRELACIONADO")), 250);
}

}  // namespace

// Each project or activity once: those of the budget lines and those of
// the plan's actions that no budget line has with the same classification;
// in the daily package those of the chosen entity's lines and actions.
LayoutDescrito projetoAtividade(Pacote pacote)
{
    const bool diario = pacote == Pacote::Diario;
    return {.nome = "ProjetoAtividade",
            .titulo = "Projeto Atividade",
            .consulta =
                [diario](TDmGerar &) {
                    const QString daFicha =
                        diario ? QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE E.CODAUDESP = "
                                                ":IDPESSOA AND ")
                               : QStringLiteral("WHERE ");
                    const QString daAcao =
                        diario ? QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE E.CODAUDESP = "
                                                ":IDPESSOA AND ")
                               : QStringLiteral("WHERE ");
                    return QStringLiteral("SELECT DISTINCT T.PROJATIV, T.NOME FROM DESDIS D "
                                          "INNER JOIN TABPROJATIV T ON T.PROJATIV = D.PROJATIV ") +
                           daFicha +
                           QStringLiteral("COALESCE(T.ENVIADO_TCE, 'N') <> 'S' "
                                          "UNION SELECT DISTINCT T.PROJATIV, T.NOME FROM PPA_ACOES A "
                                          "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                          "INNER JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV ") +
                           daAcao +
                           QStringLiteral("COALESCE(T.ENVIADO_TCE, 'N') <> 'S' AND NOT EXISTS (SELECT 1 FROM DESDIS D "
                                          "WHERE D.UNIDADE = A.UNIDADE AND D.ORGAO = A.ORGAO AND D.FUNCAO = A.FUNCAO "
                                          "AND D.SUBFUNCAO = A.SUBFUNCAO AND D.PROJATIV = A.PROJATIV AND D.PROGRAMA = "
                                          "P.PROGRAMA) ORDER BY 1");
                },
            .parametros = [diario](TDmGerar &g) {
                return diario ? QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed()}} : QVariantMap();
            },
            .campos = {texto(idPessoa(), 7), num("PROJATIV", 4), num(anoExercicio(), 4), texto("NOME", 250)},
            .sqlEnviado = "UPDATE TABPROJATIV Z SET Z.ENVIADO_TCE = 'S' WHERE Z.PROJATIV = ?",
            .chaveEnviado = {"PROJATIV"},
            .registroComum = true};
}

// Every entity's actions: the guidelines law's, the miscellaneous laws'
// and the plan's in January, the alterations in the month their law
// starts.
LayoutDescrito correlacaoAcaoXProjetoAtividade()
{
    return {
        .nome = "CorrelacaoAcaoXProjetoAtividade",
        .titulo = "Correlação Ação X Projeto Atividade",
        .consulta =
            [](TDmGerar &g) {
                umaEntidadeExecutora();
                const QString jan = emJaneiro(g);
                const QString colunas = QStringLiteral(
                    " CAST(:ANO AS VARCHAR(4)) AS ANO_ACAO, A.PROJATIV, "
                    "(SELECT X.CODAUDESP FROM TABEMPRESA X WHERE X.TIPO = '1') AS ORIGEM, P.PROGRAMA, A.FUNCAO, "
                    "A.SUBFUNCAO, A.ORGAO, A.UNIDADE FROM ");
                const QString acao = colunas + QStringLiteral("PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON "
                                                              "P.CODPROG = A.CODPROG ");
                return QStringLiteral("SELECT DISTINCT 1 AS ORDEM, 'PPA_CADASTRO' AS TB, A.CODACAO, "
                                      "P.CODLEI_LDO AS CODLEI,") +
                       acao +
                       QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO AND C.MODULO = 'LDO'") +
                       kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                       QStringLiteral("UNION ALL SELECT DISTINCT 2, 'CAD_LEISDIVERSAS', A.CODACAO, A.CODLEI_DIVERSAS,") +
                       acao + QStringLiteral("INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS") +
                       kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                       QStringLiteral("UNION ALL SELECT DISTINCT 3, 'PPA_CADASTRO', A.CODACAO, A.CODLEI,") + acao +
                       QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI AND C.MODULO = 'PPA'") +
                       kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                       QStringLiteral("UNION ALL SELECT DISTINCT 4, 'PPA_CADASTRO', A.CODACAO, L.CODLEI,") + colunas +
                       QStringLiteral("PPA_ACAOALT L INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                      "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = L.CODPROG "
                                      "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI") +
                       kEmpresaDaAcao + QStringLiteral("WHERE") + noMes(g, QStringLiteral("C.DTINIALT")) +
                       QStringLiteral("ORDER BY 1, 3, 4");
            },
        .parametros = parametrosAno,
        .campos = {texto(idPessoa(), 7), texto("ORIGEM", 7), num("CODACAO", 4), texto(leiDaTabela("CODLEI", "TB"), 7),
                   num("ANO_ACAO", 4), num("PROJATIV", 4), num(anoExercicio(), 4), num("ORGAO", 2), num("UNIDADE", 3),
                   num("FUNCAO", 2), num("SUBFUNCAO", 3), num("PROGRAMA", 4)}};
}

// The chosen entity's cancelled alterations in the month their law
// starts: under the action's miscellaneous law and under the alteration's
// own law, both looked up among the plan laws.
LayoutDescrito cancelamentoCorrelacaoAcaoXProjetoAtividade()
{
    return {.nome = "CancelamentoCorrelacaoAcaoXProjetoAtividade",
            .titulo = "Cancelamento Correlação Ação X Projeto Atividade",
            .consulta =
                [](TDmGerar &g) {
                    const QString resto =
                        QStringLiteral(" C.ANOINI AS ANO_ACAO, A.PROJATIV, C.DTINIALT, "
                                       "SUBSTRING(C.JUSTIFICA FROM 1 FOR 250) AS NOTA FROM PPA_ACAOALT L "
                                       "INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI") +
                        kEmpresaDaAcao;
                    const QString condicao = QStringLiteral("WHERE L.SITUACAO = 'EX' AND E.CODAUDESP = :IDPESSOA AND") +
                                             noMes(g, QStringLiteral("C.DTINIALT"));
                    return QStringLiteral("SELECT DISTINCT 1 AS ORDEM, A.CODACAO, A.CODLEI_DIVERSAS AS CODLEI,") +
                           resto + QStringLiteral("INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS ") +
                           condicao + QStringLiteral("UNION ALL SELECT DISTINCT 2, A.CODACAO, L.CODLEI,") + resto +
                           condicao + QStringLiteral("ORDER BY 1, 2, 3");
                },
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), num("ANO_ACAO", 4),
                       num("PROJATIV", 4), num(anoExercicio(), 4), data("DTINIALT"), texto("NOTA", 250),
                       texto(leiDoPpa("CODLEI"), 7)}};
}

// The opening remittance alone: every entity's actions that have a row in
// the former plan's actions register, with their former action and plan
// version, under the program's plan law and under a miscellaneous law.
LayoutDescrito acaoXAcao2012()
{
    const auto chaves = [](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(QStringLiteral("CODLEI"))->Value(), valorDe(q, QStringLiteral("TB")).trimmed(),
                            QStringLiteral("N"), DM_TCE->MEXER};
    };
    return {.nome = "AcaoXAcao2012",
            .titulo = "Ação X Ação 2012",
            .somenteAbertura = true,
            .consulta =
                [](TDmGerar &g) {
                    const QString colunas = QStringLiteral(
                        " '2010' AS ANOINI, A.CODACAO, P.PROGRAMA, A.FUNCAO, A.SUBFUNCAO, A.ACAO2012_PR, "
                        "A.VERSAO2012_PR, E.CODAUDESP AS IDEXEC FROM PPA_ACOES A "
                        "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                        "INNER JOIN TABACAO T ON T.PROJATIV = A.PROJATIV") +
                        kEmpresaDaAcao;
                    return QStringLiteral("SELECT 1 AS ORDEM, 'PPA_CADASTRO' AS TB, P.CODLEI,") + colunas +
                           QStringLiteral("WHERE") + emJaneiro(g) +
                           QStringLiteral("UNION ALL SELECT 2, 'CAD_LEISDIVERSAS', A.CODLEI_DIVERSAS,") + colunas +
                           QStringLiteral("INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS WHERE") +
                           emJaneiro(g) + QStringLiteral("ORDER BY 1, 5");
                },
            .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(codigoLei(kIndiceLei, chaves), 7),
                       texto(codigoLei(kIndiceLei, chaves, QStringLiteral("ESCOPO_COD")), 10), num("ANOINI", 4),
                       num("VERSAO2012_PR", 2), num("PROGRAMA", 4), num("ACAO2012_PR", 4), texto("IDEXEC", 7),
                       num("FUNCAO", 2), num("SUBFUNCAO", 3)}};
}

// The chosen entity's correlated actions: the miscellaneous laws' and the
// approved plan's in January, the inclusions and the alterations in the
// month their law starts.
LayoutDescrito correlacaoAcao()
{
    return {
        .nome = "CorrelacaoAcao",
        .titulo = "Correlação",
        .consulta =
            [](TDmGerar &g) {
                const QString jan = emJaneiro(g);
                const QString acao = QStringLiteral(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG") +
                                     kEmpresaDaAcao +
                                     QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                                                    "WHERE E.CODAUDESP = :IDPESSOA AND ");
                const QString plano = QStringLiteral("SELECT 'PPA_CADASTRO', A.CODACAO, A.CODLEI, A.CODACAO, ") +
                                      comoTexto(QStringLiteral("P.CODLEI_LDO")) + acao +
                                      QStringLiteral("P.PPA = P.LDO AND ");
                return QStringLiteral("SELECT 'CAD_LEISDIVERSAS' AS TIPO, A.CODACAO, A.CODLEI, A.CODACAO AS CDACAOCOR, ") +
                       comoTexto(QStringLiteral("A.CODLEI_DIVERSAS")) + QStringLiteral(" AS LEI_DIVERSA") + acao +
                       QStringLiteral("A.CODLEI_DIVERSAS IS NOT NULL AND C.MODULO IN ('PPA', 'LDO') AND") + jan +
                       QStringLiteral("UNION ") + plano +
                       QStringLiteral("A.TIPO_LANC = 'NV' AND C.MODULO IN ('PPA', 'LDO') AND") + jan +
                       QStringLiteral("UNION ") + plano + QStringLiteral("A.TIPO_LANC = 'IN' AND") +
                       noMes(g, QStringLiteral("C.DTINIALT")) +
                       QStringLiteral("UNION SELECT CASE WHEN P.PPA = P.LDO THEN 'PPA_CADASTRO' ELSE 'CAD_LEISDIVERSAS' END, "
                                      "L.CODACAO, L.CODLEI, L.CODACAO, CASE WHEN P.PPA = P.LDO THEN ") +
                       comoTexto(QStringLiteral("P.CODLEI_LDO")) + QStringLiteral(" ELSE ") +
                       comoTexto(QStringLiteral("D.CODLEI")) + QStringLiteral(" END") +
                       alteracoes(QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "
                                                 "INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = P.CODLEI_SUBTIPO ")) +
                       QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND L.SITUACAO <> 'EX' AND "
                                      "(P.PPA = P.LDO OR P.CODLEI_SUBTIPO IS NOT NULL) AND") +
                       noMes(g, QStringLiteral("C.DTINIALT")) + QStringLiteral("ORDER BY 2, 3, 1, 5");
            },
        .parametros = parametrosEntidadeEAno,
        .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), num("CDACAOCOR", 4),
                   texto(leiDaTabela("LEI_DIVERSA", "TIPO"), 7)}};
}

LayoutDescrito cancelamentoCorrelacaoAcao()
{
    return {.nome = "CancelamentoCorrelacaoAcao",
            .titulo = "Cancelamento Correlação Ação",
            .consulta =
                [](TDmGerar &g) {
                    return cancelamentosCorrelacao(g, QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "));
                },
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), num("CDACAOCOR", 4),
                       texto(leiDe("CODLEI", kLeisDiversas), 7), data("DTINIALT"), texto("JUSTIFICA", 250)}};
}

LayoutDescrito acaoNaoCorrelacionada()
{
    return {.nome = "AcaoNaoCorrelacionada",
            .titulo = "Ação Não Correlacionada",
            .consulta = naoCorrelacionadas,
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("SEQ_ORDCRO_NCORR", 4), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7),
                       lido("TIPOACAO"), naoCorrelacionado()}};
}

// Every entity's correlated actions, a line per action and plan year: all
// rows for the plan's first year, then all for the second, and so on.
LayoutDescrito correlacaoAcaoAno()
{
    return {
        .nome = "CorrelacaoAcaoAno",
        .titulo = "Correlação Ação Ano",
        .consulta =
            [](TDmGerar &g) {
                const QString jan = emJaneiro(g);
                const QString acao = QStringLiteral(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG");
                const QString plano =
                    QStringLiteral("SELECT A.CODACAO, A.CODLEI, CAST(C.ANOINI AS INTEGER) AS ANOINI, A.CODACAO AS "
                                   "CDACAOCOR, ") +
                    comoTexto(QStringLiteral("P.CODLEI_LDO")) + QStringLiteral(" AS LEI_DIVERSA, 'PPA_CADASTRO' AS TB_CORR") +
                    acao + QStringLiteral(" INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE P.PPA = P.LDO AND ");
                return plano + QStringLiteral("A.TIPO_LANC = 'NV' AND C.MODULO IN ('PPA', 'LDO') AND") + jan +
                       QStringLiteral("UNION ") + plano + QStringLiteral("A.TIPO_LANC = 'IN' AND") +
                       noMes(g, QStringLiteral("C.DTINIALT")) +
                       QStringLiteral("UNION SELECT L.CODACAO, L.CODLEI, CAST(C.ANOINI AS INTEGER), L.CODACAO, "
                                      "CASE WHEN P.PPA = P.LDO THEN ") +
                       comoTexto(QStringLiteral("P.CODLEI_LDO")) + QStringLiteral(" ELSE ") +
                       comoTexto(QStringLiteral("D.CODLEI")) +
                       QStringLiteral(" END, CASE WHEN P.PPA = P.LDO THEN 'PPA_CADASTRO' ELSE 'CAD_LEISDIVERSAS' END") +
                       alteracoes(QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "
                                                 "INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS ")) +
                       QStringLiteral("WHERE L.SITUACAO <> 'EX' AND") + kCorrelacionado + QStringLiteral("AND") +
                       noMes(g, QStringLiteral("C.DTINIALT")) +
                       QStringLiteral("UNION SELECT A.CODACAO, A.CODLEI, CAST(C.ANOINI AS INTEGER), A.CODACAO, ") +
                       comoTexto(QStringLiteral("A.CODLEI_DIVERSAS")) + QStringLiteral(", 'CAD_LEISDIVERSAS'") + acao +
                       QStringLiteral(" LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                                      "WHERE A.CODLEI_DIVERSAS IS NOT NULL AND C.MODULO IN ('PPA', 'LDO') AND") +
                       jan + QStringLiteral("ORDER BY 1, 2, 5, 6");
            },
        .parametros = parametrosAno,
        .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), lido(anoDaPassagem),
                   num("CDACAOCOR", 4), texto(leiDaTabela("LEI_DIVERSA", "TB_CORR"), 7), lido(anoDaPassagem)},
        .passagens = 4};
}

// The line ends with an empty tenth field ("||").
LayoutDescrito cancelamentoCorrelacaoAcaoAno()
{
    return {.nome = "CancelamentoCorrelacaoAcaoAno",
            .titulo = "Cancelamento Correlação Ação Ano",
            .consulta =
                [](TDmGerar &g) {
                    return cancelamentosCorrelacao(g, QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "
                                                                     "INNER JOIN CAD_LEISDIVERSAS D ON "
                                                                     "D.CODLEI = A.CODLEI_DIVERSAS "));
                },
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), lido(anoExercicio()),
                       num("CDACAOCOR", 4), texto(leiDe("CODLEI", kLeisDiversas), 7), lido(anoExercicio()),
                       data("DTINIALT"), texto("JUSTIFICA", 250), fixo(QString())}};
}

LayoutDescrito acaoAnoNaoCorrelacionada()
{
    return {.nome = "AcaoAnoNaoCorrelacionada",
            .titulo = "Ação Ano Não Correlacionada",
            .consulta = naoCorrelacionadas,
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("SEQ_ORDCRO_NCORR", 4), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7),
                       lido(anoExercicio()), lido("TIPOACAO"), naoCorrelacionado()}};
}

}  // namespace planejamento

// The planning module ("Planejamento"): the multi-year plan, the annual budget
// and the budget guidelines law.
// Its layouts in dispatch order; each one not built yet keeps its place.
//
// The plan is sent by month: the plan as approved in January, an inclusion
// or alteration in the month its law starts (DTINIALT, of the working year),
// the movements by their date. No plan layout keeps a sent flag.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "layouts/LayoutsOrcamento.h"
#include "layouts/LayoutsPlanejamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/text/Errors.h"
#include "validation/MsgPlanejamento.h"

namespace planejamento {

// Returns the column's text as the field reports it, untrimmed. Callers that compare or look up
// the value trim it themselves.
QString valorDe(TClientDataSet &q, const QString &coluna)
{
    return q.FieldByName(coluna)->AsString();
}

// The law is looked up by the row's law column and by a table name held in another column of the
// same row, trimmed. This lets one layout mix laws of different tables. The last two key values
// are fixed as "N" and DM_TCE->MEXER.
ValorCampo leiDaTabela(const QString &colunaLei, const QString &colunaTabela)
{
    return codigoLei(kIndiceLei, [colunaLei, colunaTabela](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(colunaLei)->Value(), valorDe(q, colunaTabela).trimmed(), QStringLiteral("N"),
                            DM_TCE->MEXER};
    });
}

// Works like leiDaTabela, but the table name is given by the caller for every row. The law is
// passed as the field's raw Value, not its text.
ValorCampo leiDe(const QString &colunaLei, const QString &tabela)
{
    return codigoLei(kIndiceLei, [colunaLei, tabela](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(colunaLei)->Value(), tabela, QStringLiteral("N"), DM_TCE->MEXER};
    });
}

// The plan-law lookup, whose table is always kPpa.
ValorCampo leiDoPpa(const QString &colunaLei)
{
    return leiDe(colunaLei, kPpa);
}

// A field value that ignores both the row and the run; the movement layouts use it for their fixed
// fields.
ValorCampo constante(const QString &valor)
{
    return [valor](TDmGerar &, TClientDataSet &) { return valor; };
}

// MES1 is spliced in as SQL text in its quoted form, as the Programa query's comparison with
// "'01'" shows. In January this reads " '01' = '01' ", which is always true; in any other month it
// is false and empties the set it guards. The spaces on both sides let it sit between WHERE and
// AND.
QString emJaneiro(const TDmGerar &g)
{
    return QStringLiteral(" '01' = ") + g.MES1 + QLatin1Char(' ');
}

// The year of the current pass is ANOINI plus the pass number. For example, an ANOINI of 10 on
// pass 2 writes "12".
QString anoDaPassagem(TDmGerar &g, TClientDataSet &q)
{
    return QString::number(q.FieldByName(QStringLiteral("ANOINI"))->AsInteger() + g.Passagem);
}

}  // namespace planejamento

namespace {
using namespace planejamento;

// The row has a law code.
bool comLei(TDmGerar &, TClientDataSet &q)
{
    // The code is trimmed first, so a law code made only of spaces counts as none.
    return !valorDe(q, QStringLiteral("CODLEI")).trimmed().isEmpty();
}

// A movement's second law field is sent for the alterations only: empty
// for an inclusion (1) or an exclusion (3), the movement type read from
// `colunaTipo`.
CondicaoCampo alteracaoComLei(const QString &colunaTipo)
{
    // Example: type "2" with a law gives true, and the second law field is written. Type "1" or
    // "3", or any type without a law, gives false.
    return [colunaTipo](TDmGerar &g, TClientDataSet &q) {
        const QString t = valorDe(q, colunaTipo).trimmed();
        return comLei(g, q) && t != QLatin1String("1") && t != QLatin1String("3");
    };
}

// Programa's second set takes the approved plan's first year from its one
// law: with two approved plans the year is not known, and the run stops
// saying which register to mend.
void umPlanoAprovado()
{
    // Counts the approved plan laws in the whole register, with no entity filter. The Programa
    // query's second set reads ANOINI from these same rows as a scalar subquery, which can return
    // at most one row.
    const int n = DM->Conexao
                      .selectValue(QStringLiteral("SELECT COUNT(*) FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND "
                                                  "TIPO_LANC = 'NV'"))
                      .toInt();
    // Only a count above one stops the run. With none the check passes; the subquery then gives
    // null and the second set selects nothing.
    if (n > 1)
        throw EAppError(QStringLiteral("Há %1 leis do PPA aprovado (MODULO \"PPA\", TIPO_LANC \"NV\") no cadastro de "
                                       "leis do PPA; deve haver uma só.\rMÓDULO PPA - CADASTRO DE LEI DO PPA/LDO")
                            .arg(n));
}

// AcaoAno: the law of the plan that starts in the row's ANOINI (not the
// working year).
ValorCampo leiDoAnoInicial()
{
    // Unlike leiDaTabela, the fourth key value is the row's ANOINI, trimmed, instead of
    // DM_TCE->MEXER. Each row therefore finds the law of its own plan.
    return codigoLei(kIndiceLei, [](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(QStringLiteral("CODLEI"))->Value(), valorDe(q, QStringLiteral("TB")).trimmed(),
                            QStringLiteral("N"), valorDe(q, QStringLiteral("ANOINI")).trimmed()};
    });
}

// MovimentoAcao: the movements of one law table whose date lies in the
// chosen month of the working year or whose send month is the chosen one.
QString movimentosAcao(const TDmGerar &g, const QString &tabela, const QString &lei)
{
    // `tabela` is quoted as a literal and `lei` is a column expression placed as CODLEI; both are
    // joined in as text. A row is chosen when its DTMOV lies in the month or its ENVIOTCE equals
    // MES1. SEQ_ORDCRO must stay the 18th column, because the caller sorts by position 18. The
    // joins are LEFT, so a movement with no action row is still selected, with a null
    // miscellaneous law.
    return QStringLiteral("SELECT M.TABELA AS TB, M.CODACAO, ") + lei +
           QStringLiteral(" AS CODLEI, M.FUNCAO, M.SUBFUNCAO, M.TIPOMOV AS IDTIPOMOVIMENTO, M.DTMOV AS DTMOVIMENTO, "
                          "M.NATUREZA AS NATUREZAACAO, M.TIPOEXECUCAO AS TIPOEXEC, M.TIPOACAO, "
                          "M.ACAOCONTINUA AS ACAO_CONTINUA, M.DESCRICAO AS DESCR_ACAO, M.CODPRODUTO, M.MEDIDA, "
                          "M.DTINICIO AS INICIO, M.DTFIM AS FIM, M.NOTA AS JUSTIFICA, M.SEQ_ORDCRO "
                          "FROM PR_MOVIMENTOACAO M LEFT JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
                          "LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                          "LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV WHERE M.TABELA = '") +
           tabela + QStringLiteral("' AND ((") + noMes(g, QStringLiteral("M.DTMOV")) +
           QStringLiteral(") OR M.ENVIOTCE = ") + g.MES1 + QStringLiteral(")");
}

// MedidaEsperadaIndicador: a set per plan year of a goal register, the year
// offset from the law's first year and the expected measure of that year.
QString medidasDoAno(const QString &tabela, int ano, const QString &condicao)
{
    // `ano` runs from 0 to 3. It offsets ANOINI and picks the measure column ANO(ano + 1). So ano
    // 0 reads ANO1 with ANOINI unchanged, and ano 3 reads ANO4 with ANOINI + 3. The table name and
    // the condition are joined in as text.
    return QStringLiteral("SELECT M.CODMETA, M.CODLEI, CAST(C.ANOINI AS INTEGER) + %1 AS ANOINI, "
                          "CAST(M.ANO%2 AS NUMERIC(18,2)) AS MEDIDA_ESPERADA FROM ")
               .arg(ano)
               .arg(ano + 1) +
           tabela + QStringLiteral(" M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI WHERE ") + condicao;
}
}  // namespace

namespace layouts {

// Each entry comes from a builder here, in orcamento or in ::planejamento, and the monthly package
// is passed to those that take one. Moving an entry moves its file's place in the dispatch.
std::vector<LayoutDescrito> planejamento()
{
    return {
        orcamento::fonteReceita(Pacote::Mensal),
        orcamento::consolidacaoLOA(Pacote::Mensal),
        ::planejamento::projetoAtividade(Pacote::Mensal),
        ::planejamento::correlacaoAcaoXProjetoAtividade(),
        orcamento::orgao(Pacote::Mensal),
        orcamento::unidade(Pacote::Mensal),
        orcamento::programaLOA(),
        orcamento::atualizacaoPrevisaoDespesa(Pacote::Mensal),
        orcamento::alteracaoOrcamentaria(Pacote::Mensal),
        orcamento::atoAlteracaoOrcamentaria(Pacote::Mensal),
        orcamento::planoDespOrcamentaria(),
        orcamento::previsaoAtualizadaReceita(),
        orcamento::planoRecOrcamentaria(),
        orcamento::previsaoInicialReceita(),
        orcamento::revisaoPrevisaoInicialReceita(),
        orcamento::autorizacaoCreditoAdicional(Pacote::Mensal),
        orcamento::exclusaoCreditoAdicional(Pacote::Mensal),
        orcamento::programacaoFinanceira(),
        // The programs of the budget guidelines law and of the approved
        // plan in January; those of the actions of miscellaneous laws in
        // every month.
        {.nome = "Programa",
         .titulo = "Programa",
         .aviso = "PLANEJAMENTO",
         .consulta =
             [](TDmGerar &g) {
                 // MES1 holds the month as a quoted literal. The count runs only in January, the
                 // one month in which the second set reads the approved plan. It throws before any
                 // query text is returned.
                 if (g.MES1 == QLatin1String("'01'"))
                     umPlanoAprovado();
                 // The first of three sets takes the LDO-law programs in January. The second takes
                 // the approved plan's programs in January, only when the working year is that
                 // plan's first year. The third takes, every month, the programs with actions
                 // under a miscellaneous law, each once through DISTINCT. TB names the law table
                 // for leiDaTabela. ORDER BY 1, 3, 4 sorts by set, program and law.
                 return QStringLiteral("SELECT 1 AS ORDEM, 'PPA_CADASTRO' AS TB, P.PROGRAMA, P.CODLEI_LDO AS CODLEI "
                                       "FROM PPA_PROGRAMA P WHERE") +
                        emJaneiro(g) +
                        QStringLiteral("AND P.CODLEI_LDO IS NOT NULL "
                                       "UNION ALL SELECT 2, 'PPA_CADASTRO', P.PROGRAMA, P.CODLEI FROM PPA_PROGRAMA P "
                                       "WHERE") +
                        emJaneiro(g) +
                        QStringLiteral("AND :ANO = (SELECT C.ANOINI FROM PPA_CADASTRO C WHERE C.MODULO = 'PPA' "
                                       "AND C.TIPO_LANC = 'NV') "
                                       "UNION ALL SELECT DISTINCT 3, 'CAD_LEISDIVERSAS', P.PROGRAMA, A.CODLEI_DIVERSAS "
                                       "FROM PPA_PROGRAMA P INNER JOIN PPA_ACOES A ON A.CODPROG = P.CODPROG "
                                       "WHERE A.CODLEI_DIVERSAS IS NOT NULL ORDER BY 1, 3, 4");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("PROGRAMA", 4), texto(leiDaTabela("CODLEI", "TB"), 7)}},

        // A movement without a law is written with its law fields empty,
        // and logged without changing the file's status.
        {.nome = "MovimentoPrograma",
         .titulo = "MovimentoPrograma",
         .consulta =
             [](TDmGerar &g) {
                 // Filtered by entity and by DTMOV falling in the month. SEQ_ORDCRO orders the
                 // movements before the program number does.
                 return QStringLiteral("SELECT A.TABELA AS TB, A.PROGRAMA, A.CODLEI, A.FINALISTICO, A.OBJETIVO, "
                                       "A.TIPOMOV AS IDTIPOMOVIMENTO, A.DESCRICAO AS NOMEPROGRAMA, A.DTMOV AS DATA, A.NOTA "
                                       "FROM PR_MOVIMENTOPROGRAMA A WHERE A.IDPESSOA = :IDPESSOA AND") +
                        noMes(g, QStringLiteral("A.DTMOV")) + QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.PROGRAMA");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("PROGRAMA", 4), quando(comLei, texto(leiDaTabela("CODLEI", "TB"), 7)),
                    texto(constante("1"), 2), num("IDTIPOMOVIMENTO", 1), data("DATA"), texto("NOMEPROGRAMA", 250),
                    texto("FINALISTICO", 1), texto("OBJETIVO", 250),
                    quando(alteracaoComLei("IDTIPOMOVIMENTO"), texto(leiDaTabela("CODLEI", "TB"), 7)), texto("NOTA", 250)},
         .checagem =
             [](TDmGerar &g, TClientDataSet &q) {
                 if (comLei(g, q))
                     return false;
                 // RecNo gives the row's position in the result for the log entry. The check
                 // returns false whether or not it logs.
                 g.Log(QStringLiteral("MovimentoPrograma"), QStringLiteral(". "),
                       QStringLiteral("Informe a meta para o programa.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA "
                                      "(PROGRAMA Nº ") +
                           valorDe(q, "PROGRAMA") + QStringLiteral(")"),
                       q.RecNo());
                 return false;
             }},

        // Every goal of the plan, in every month.
        {.nome = "Indicador",
         .titulo = "Indicador",
         .consulta =
             [](TDmGerar &) {
                 // No parameters are bound: every goal whose law is a PPA-module law is selected,
                 // whatever the entity or month.
                 return QStringLiteral("SELECT M.CODMETA AS INDICADOR, M.CODLEI FROM PPA_METAS M "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND C.MODULO = 'PPA' "
                                       "ORDER BY M.CODMETA");
             },
         .campos = {texto(idPessoa(), 7), texto("INDICADOR", 4), texto(leiDoPpa("CODLEI"), 7)}},

        {.nome = "MovimentoIndicador",
         .titulo = "MovimentoIndicador",
         .consulta =
             [](TDmGerar &g) {
                 // The inner joins with the goal and its program drop any movement whose goal or
                 // program is not in the register.
                 return QStringLiteral(
                            "SELECT A.CODMETA, A.CODLEI, A.TIPOINDICADOR AS TIPOINDIC, A.TIPONATUREZA AS NATURINDIC, "
                            "A.PUBLICOALVO AS TCE_PUBLICO, A.TIPOMOV AS IDTIPOMOVIMENTO, A.DESCRICAO AS NOMEINDICADOR, "
                            "A.DTMOV AS DTMOVIMENTO, A.NOTA AS JUSTIFICA, A.DTBASE, "
                            "CAST(A.MEDIDAESPERADA AS NUMERIC(18,2)) AS MEDIDAINICIAL, A.MEDIDA "
                            "FROM PR_MOVIMENTOINDICADOR A INNER JOIN PPA_METAS M ON M.CODMETA = A.CODMETA "
                            "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG WHERE A.IDPESSOA = :IDPESSOA AND") +
                        noMes(g, QStringLiteral("A.DTMOV")) + QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.CODMETA");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CODMETA", 4), texto(leiDoPpa("CODLEI"), 7), texto(constante("1"), 2),
                    num("IDTIPOMOVIMENTO", 1), data("DTMOVIMENTO"), texto("TIPOINDIC", 3), texto("NATURINDIC", 1),
                    texto("NOMEINDICADOR", 250), texto("TCE_PUBLICO", 3), data("DTBASE"), texto("MEDIDA", 3),
                    valor("MEDIDAINICIAL", 14), quando(alteracaoComLei("IDTIPOMOVIMENTO"), texto(leiDoPpa("CODLEI"), 7)),
                    texto("JUSTIFICA", 250)}},

        // A line per goal and plan year: the approved plan's goals in
        // January, the included and altered goals in the month their law
        // starts.
        {.nome = "MedidaEsperadaIndicador",
         .titulo = "MedidaEsperadaIndicador",
         .consulta =
             [](TDmGerar &g) {
                 // The month in which the law starts. It is used for the included plan laws and by
                 // every alteration set.
                 const QString daLei = noMes(g, QStringLiteral("C.DTINIALT"));
                 // Approved-plan goals pass only in January. Goals of an included law (TIPO_LANC
                 // 'IN') pass in the month that law starts.
                 const QString plano = QStringLiteral("((C.MODULO = 'PPA' AND") + emJaneiro(g) +
                                       QStringLiteral(") OR (C.TIPO_LANC = 'IN' AND") + daLei + QStringLiteral("))");
                 // Eight sets in all, four per table, so a goal gives up to four lines from
                 // PPA_METAS and four from PPA_METAALT. ORDER BY 1, 3, 2 sorts by goal, then plan
                 // year, then law.
                 QStringList conjuntos;
                 for (int ano = 0; ano < 4; ++ano)
                     conjuntos << medidasDoAno(QStringLiteral("PPA_METAS"), ano, plano);
                 for (int ano = 0; ano < 4; ++ano)
                     conjuntos << medidasDoAno(QStringLiteral("PPA_METAALT"), ano, daLei);
                 return conjuntos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3, 2");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), texto("CODMETA", 4), texto(leiDoPpa("CODLEI"), 7), num("ANOINI", 4),
                    valor("MEDIDA_ESPERADA", 14)}},

        // Finalistic programs moved in the month without a goal flag the
        // file.
        {.nome = "ProgramaXIndicador",
         .titulo = "ProgramaXIndicador",
         .verificacaoArquivo =
             [](TDmGerar &g) { return ProgramaXIndicador_MSG_FECHAMENTO(g.IDPESSOA, g.MES1, DM_TCE->MEXER); },
         .consulta =
             [](TDmGerar &g) {
                 // Set 1 takes the approved plan's goals in January. Set 2 takes the altered goals
                 // whose law starts in the month. Both need a PPA-module law. ORDER BY 1, 2, 3
                 // sorts by set, program and goal.
                 return QStringLiteral("SELECT 1 AS ORDEM, P.PROGRAMA, M.CODMETA, M.CODLEI AS LEI_META, "
                                       "P.CODLEI AS LEI_PROG FROM PPA_METAS M "
                                       "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND C.MODULO = 'PPA' WHERE") +
                        emJaneiro(g) +
                        QStringLiteral("UNION ALL SELECT 2, P.PROGRAMA, M.CODMETA, M.CODLEI, P.CODLEI FROM PPA_METAALT M "
                                       "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND C.MODULO = 'PPA' WHERE") +
                        noMes(g, QStringLiteral("C.DTINIALT")) + QStringLiteral("ORDER BY 1, 2, 3");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("PROGRAMA", 4), texto(leiDoPpa("LEI_PROG"), 7), texto("CODMETA", 4),
                    texto(leiDoPpa("LEI_META"), 7)}},

        // The justification is cut in the query, before the formatter takes
        // its line breaks out.
        {.nome = "CancelamentoProgramaXIndicador",
         .titulo = "CancelamentoProgramaXIndicador",
         .consulta =
             [](TDmGerar &g) {
                 // Only goals marked 'EX' whose law starts in the month are selected. The
                 // cancellation date written is that law's start date.
                 return QStringLiteral("SELECT M.CODMETA, M.CODLEI AS LEI_META, P.PROGRAMA, P.CODLEI AS LEI_PROG, "
                                       "C.DTINIALT AS DTCANC, SUBSTRING(C.JUSTIFICA FROM 1 FOR 250) AS JUSTIFICA "
                                       "FROM PPA_METAALT M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                       "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG "
                                       "WHERE M.SITUACAO = 'EX' AND") +
                        noMes(g, QStringLiteral("C.DTINIALT")) + QStringLiteral("ORDER BY P.PROGRAMA, M.CODMETA");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("PROGRAMA", 4), texto(leiDoPpa("LEI_PROG"), 7), num("CODMETA", 4),
                    texto(leiDoPpa("LEI_META"), 7), data("DTCANC"), texto("JUSTIFICA", 250), fixo(QString())}},
        // The actions of every entity: the plan's in January, the
        // inclusions and alterations in the month their law starts.
        {.nome = "Acao",
         .titulo = "Ação",
         .consulta =
             [](TDmGerar &g) {
                 const QString jan = emJaneiro(g);
                 // Five sets joined with UNION, so a row repeated across sets is written once.
                 // January brings the LDO-law, miscellaneous-law and plan-law actions. Every month
                 // brings the actions included (A.TIPO_LANC 'IN') or altered under a law starting
                 // in that month. ORDER BY 3, 1, 4, 2 sorts by action, table, law and entity.
                 return QStringLiteral("SELECT DISTINCT 'PPA_CADASTRO' AS TB, E.CODAUDESP, A.CODACAO, P.CODLEI_LDO AS CODLEI "
                                       "FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO AND C.MODULO IN ('LDO')") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION SELECT DISTINCT 'CAD_LEISDIVERSAS', E.CODAUDESP, A.CODACAO, "
                                       "A.CODLEI_DIVERSAS FROM PPA_ACOES A") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("AND A.CODLEI_DIVERSAS IS NOT NULL "
                                       "UNION SELECT DISTINCT 'PPA_CADASTRO', E.CODAUDESP, A.CODACAO, A.CODLEI "
                                       "FROM PPA_ACOES A INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                                       "AND C.MODULO IN ('PPA')") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION SELECT DISTINCT 'PPA_CADASTRO', E.CODAUDESP, A.CODACAO, A.CODLEI "
                                       "FROM PPA_ACOES A INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI") +
                        kEmpresaDaAcao + QStringLiteral("WHERE A.TIPO_LANC = 'IN' AND") +
                        noMes(g, QStringLiteral("C.DTINIALT")) +
                        QStringLiteral("UNION SELECT DISTINCT 'PPA_CADASTRO', E.CODAUDESP, A.CODACAO, L.CODLEI "
                                       "FROM PPA_ACAOALT L INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + noMes(g, QStringLiteral("C.DTINIALT")) +
                        QStringLiteral("ORDER BY 3, 1, 4, 2");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDaTabela("CODLEI", "TB"), 7)}},

        // Field 4 is the number 1 zero-filled ("01"), unlike the program
        // and indicator movements.
        {.nome = "MovimentoAcao",
         .titulo = "Movimento Ação",
         .consulta =
             [](TDmGerar &g) {
                 // ORDER BY 18, 2 sorts the merged rows of both tables by SEQ_ORDCRO, then by
                 // action code.
                 return movimentosAcao(g, QStringLiteral("CAD_LEISDIVERSAS"), QStringLiteral("A.CODLEI_DIVERSAS")) +
                        QStringLiteral(" UNION ALL ") +
                        movimentosAcao(g, QStringLiteral("PPA_CADASTRO"), QStringLiteral("M.CODLEI")) +
                        QStringLiteral(" ORDER BY 18, 2");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDaTabela("CODLEI", "TB"), 7),
                    num(constante("1"), 2), data("DTMOVIMENTO"), num("IDTIPOMOVIMENTO", 1), texto(idPessoa(), 7),
                    num("FUNCAO", 2), num("SUBFUNCAO", 3),
                    num([](TDmGerar &, TClientDataSet &) { return DM_TCE->MEXER; }, 4), num("NATUREZAACAO", 2),
                    num("TIPOEXEC", 2), num("TIPOACAO", 1), num("ACAO_CONTINUA", 1), texto("DESCR_ACAO", 250),
                    texto("CODPRODUTO", 3), texto("MEDIDA", 3), data("INICIO"), data("FIM"),
                    quando(alteracaoComLei("IDTIPOMOVIMENTO"), texto(leiDaTabela("CODLEI", "TB"), 7)),
                    texto("JUSTIFICA", 250)}},

        {.nome = "AcaoXPrograma",
         .titulo = "Ação X Programa",
         .consulta =
             [](TDmGerar &g) {
                 const QString jan = emJaneiro(g);
                 const QString programa = QStringLiteral(" INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG ");
                 // In January there are three sets: the LDO law's actions, the miscellaneous-law
                 // actions with that law repeated as the program's law, and the plan-law actions.
                 // Every month adds the alterations whose law starts in it, taking the program
                 // from the alteration row (L.CODPROG) rather than from the action. ORDER BY 1, 3,
                 // 4, 5 sorts by set, action, law and program.
                 return QStringLiteral("SELECT DISTINCT 1 AS ORDEM, 'PPA_CADASTRO' AS TB, A.CODACAO, "
                                       "P.CODLEI_LDO AS CODLEI, P.PROGRAMA, P.CODLEI_LDO AS LEI_PROG FROM PPA_ACOES A") +
                        programa +
                        QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO AND C.MODULO = 'LDO'") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION ALL SELECT DISTINCT 2, 'CAD_LEISDIVERSAS', A.CODACAO, A.CODLEI_DIVERSAS, "
                                       "P.PROGRAMA, A.CODLEI_DIVERSAS FROM PPA_ACOES A") +
                        programa + QStringLiteral("WHERE") + jan +
                        QStringLiteral("AND A.CODLEI_DIVERSAS IS NOT NULL "
                                       "UNION ALL SELECT DISTINCT 3, 'PPA_CADASTRO', A.CODACAO, A.CODLEI, P.PROGRAMA, "
                                       "P.CODLEI FROM PPA_ACOES A") +
                        programa + QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI AND C.MODULO = 'PPA'") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION ALL SELECT DISTINCT 4, 'PPA_CADASTRO', A.CODACAO, L.CODLEI, P.PROGRAMA, "
                                       "P.CODLEI FROM PPA_ACAOALT L INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                       "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = L.CODPROG "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + noMes(g, QStringLiteral("C.DTINIALT")) +
                        QStringLiteral("ORDER BY 1, 3, 4, 5");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDaTabela("CODLEI", "TB"), 7), num("PROGRAMA", 4),
                    texto(leiDaTabela("LEI_PROG", "TB"), 7)}},

        // Both laws are looked up among the plan laws, also the
        // miscellaneous laws of the first set.
        {.nome = "CancelamentoAcaoXPrograma",
         .titulo = "Cancelamento Ação X Programa",
         .consulta =
             [](TDmGerar &g) {
                 // The shared tail runs from the date column to WHERE, so each set only adds its
                 // condition. The first set, in January, takes the alteration rows of actions
                 // under a miscellaneous law. The second takes the 'EX' alterations whose law
                 // starts in the month.
                 const QString alteracao = QStringLiteral(
                     " C.DTINIALT, SUBSTRING(C.JUSTIFICA FROM 1 FOR 250) AS JUSTIFICA FROM PPA_ACAOALT L "
                     "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = L.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "
                     "INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO WHERE ");
                 return QStringLiteral("SELECT DISTINCT 1 AS ORDEM, A.CODACAO, A.CODLEI_DIVERSAS AS CODLEI, P.PROGRAMA, "
                                       "A.CODLEI_DIVERSAS AS LEI_PROG,") +
                        alteracao + emJaneiro(g) +
                        QStringLiteral("AND A.CODLEI_DIVERSAS IS NOT NULL "
                                       "UNION ALL SELECT DISTINCT 2, L.CODACAO, L.CODLEI, P.PROGRAMA, P.CODLEI,") +
                        alteracao + QStringLiteral("L.SITUACAO = 'EX' AND") + noMes(g, QStringLiteral("C.DTINIALT")) +
                        QStringLiteral("ORDER BY 1, 2, 3, 4");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoPpa("CODLEI"), 7), num("PROGRAMA", 4),
                    texto(leiDoPpa("LEI_PROG"), 7), data("DTINIALT"), texto("JUSTIFICA", 250),
                    texto(leiDoPpa("CODLEI"), 7)}},

        // A line per action and plan year: all actions for the plan's first
        // year, then all for the second, and so on; the law is the one of
        // the plan that starts in that first year.
        {.nome = "AcaoAno",
         .titulo = "Ação Ano",
         .consulta =
             [](TDmGerar &g) {
                 const QString jan = emJaneiro(g);
                 // ORDER BY 2, 1, 4 sorts by action, table and law. The same rows serve each of
                 // the four passes, and anoDaPassagem turns ANOINI into the year of each pass.
                 return QStringLiteral("SELECT DISTINCT 'PPA_CADASTRO' AS TB, A.CODACAO, CAST(C.ANOINI AS INTEGER) AS ANOINI, "
                                       "P.CODLEI_LDO AS CODLEI FROM PPA_ACOES A "
                                       "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO AND C.MODULO IN ('LDO')") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION SELECT DISTINCT 'CAD_LEISDIVERSAS', A.CODACAO, CAST(D.ANOINI AS INTEGER), "
                                       "A.CODLEI_DIVERSAS FROM PPA_ACOES A "
                                       "INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION ALL SELECT DISTINCT 'PPA_CADASTRO', A.CODACAO, CAST(C.ANOINI AS INTEGER), "
                                       "A.CODLEI FROM PPA_ACOES A INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                                       "AND C.MODULO IN ('PPA')") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + jan +
                        QStringLiteral("UNION ALL SELECT DISTINCT 'PPA_CADASTRO', L.CODACAO, CAST(C.ANOINI AS INTEGER), "
                                       "L.CODLEI FROM PPA_ACAOALT L INNER JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
                                       "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI") +
                        kEmpresaDaAcao + QStringLiteral("WHERE") + noMes(g, QStringLiteral("C.DTINIALT")) +
                        QStringLiteral("ORDER BY 2, 1, 4");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDoAnoInicial(), 7), texto(anoDaPassagem, 4)},
         .passagens = 4},

        // In the opening remittance the approved plan is compared with the
        // journal first; every row is checked and written.
        {.nome = "MovimentoAcaoAno",
         .titulo = "Movimento Ação Ano",
         .verificacaoArquivo =
             [](TDmGerar &g) { return g._CkAbertura && MovimentoAcaoAno_INCONS(g.IDPESSOA, g.MES1, DM_TCE->MEXER); },
         .consulta =
             [](TDmGerar &g) {
                 // There is no entity filter, so every entity's staged rows of the month are
                 // selected, sorted by entity, action, law, year and sequence. The law table for
                 // the lookup is read from the row's TABELA column.
                 return QStringLiteral("SELECT A.* FROM PR_MOVIMENTOACAOANO A WHERE") +
                        noMes(g, QStringLiteral("A.DTMOV")) +
                        QStringLiteral("ORDER BY A.IDPESSOA, A.CODACAO, A.CODLEI, A.ANO, A.SEQ_ORDCRO");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("CODACAO", 4), texto(leiDaTabela("CODLEI", "TABELA"), 7), num("ANO", 4),
                    num("SEQ_ORDCRO", 2), data("DTMOV"), num("TIPOMOV", 1), valor("METAFISICA", 14),
                    valor("RECURSO", 16), quando(alteracaoComLei("TIPOMOV"), texto(leiDaTabela("CODLEI", "TABELA"), 7)),
                    texto("NOTA", 250)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return MovimentoAcaoAno_MSG(q); }},
        orcamento::riscosFiscaisLDO(),
        orcamento::metasAnuaisLDO(),
        orcamento::renunciaReceitaLDO(),
        orcamento::expansaoDespesaContinuada(),
        orcamento::previsaoInicialDespesa(Pacote::Mensal),
        ::planejamento::acaoXAcao2012(),
        ::planejamento::correlacaoAcao(),
        ::planejamento::cancelamentoCorrelacaoAcao(),
        ::planejamento::acaoNaoCorrelacionada(),
        ::planejamento::correlacaoAcaoAno(),
        ::planejamento::cancelamentoCorrelacaoAcaoAno(),
        ::planejamento::acaoAnoNaoCorrelacionada(),
        orcamento::leiCreditoAdicional(Pacote::Mensal),
        ::planejamento::cancelamentoCorrelacaoAcaoXProjetoAtividade(),
        ::planejamento::avaliacaoAcaoAno(),
        ::planejamento::avaliacaoIndicadorAno(),
        ::planejamento::projecaoReceita(),
        ::planejamento::revisaoPrevisaoInicialDespesa(),
        ::planejamento::revisaoAlteracaoOrcamentaria(),
    };
}

}  // namespace layouts

// The annual budget's layouts of the planning module ("Planejamento").
#include "layouts/LayoutsOrcamento.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/ConvertError.h"
#include "validation/MsgOrcamento.h"

#include <QScopeGuard>
#include <memory>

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

// The entity bound only where the daily package limits the rows to it.
std::function<QVariantMap(TDmGerar &)> daEntidadeNoDiario(Pacote pacote)
{
    if (pacote == Pacote::Diario)
        return entidade;
    return nullptr;
}

// The daily package takes the budget lines whose application code is
// registered under the line's group.
QString fonteDaFicha(Pacote pacote)
{
    if (pacote == Pacote::Mensal)
        return QString();
    return QStringLiteral(" INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO");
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
// plan actions that have no budget line, in January only; of every entity,
// or in the daily package of the chosen one.
QString daDespesaEDoPlano(const TDmGerar &g, const QString &colunas, const QString &tabela, const QString &chaves,
                          Pacote pacote)
{
    QStringList juncao, semFicha, ordem;
    for (int i = 1; i <= colunas.count(QLatin1Char(',')) + 1; ++i)
        ordem << QString::number(i);
    const QString todas = ordem.join(QStringLiteral(", "));
    for (const QString &c : chaves.split(QLatin1Char(','))) {
        juncao << QStringLiteral("C.") + c + QStringLiteral(" = B.") + c;
        semFicha << QStringLiteral("D.") + c + QStringLiteral(" = B.") + c;
    }
    const bool diario = pacote == Pacote::Diario;
    const QString junta = QStringLiteral(" INNER JOIN ") + tabela + QStringLiteral(" C ON ") +
                          juncao.join(QStringLiteral(" AND ")) +
                          (diario ? QStringLiteral(" INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE "
                                                   "E.CODAUDESP = :IDPESSOA AND B.PODER <> '99' AND")
                                  : QStringLiteral(" WHERE B.PODER <> '99' AND"));
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM DESDIS B") + junta + emJaneiro(g) +
           QStringLiteral("UNION SELECT ") + colunas + QStringLiteral(" FROM PPA_ACOES B") + junta +
           QStringLiteral(" NOT EXISTS (SELECT 1 FROM DESDIS D WHERE ") + semFicha.join(QStringLiteral(" AND ")) +
           QStringLiteral(") AND") + emJaneiro(g) + QStringLiteral("ORDER BY ") + todas;
}

// A column of the law CdsLeiAto finds on the index with the keys; empty
// when none has them.
QString campoLei(const QString &indice, const QVariantList &chaves, const QString &coluna = QStringLiteral("CODIGO"))
{
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    if (leis.IndexFieldNames() != indice)
        leis.setIndexFieldNames(indice);
    return leis.FindKey(chaves) ? leis.FieldByName(coluna)->AsString() : QString();
}

const QString kIndiceOrcamento = QStringLiteral("TB;EXCLUIDO_VESPRA;ANOINICIAL");

// The budget law of the working year (its parameters' law): its number in
// the accounting system, or its court code.
QString leiDoOrcamento(const QString &coluna)
{
    return campoLei(kIndiceOrcamento, {QStringLiteral("PARAMORC"), QStringLiteral("N"), DM_TCE->MEXER}, coluna);
}

// The decree's own court code, the court code of the law it cites, and the
// law that opens the credit. The monthly run looks the decree up as a
// decree (type 3); the daily package by the row's TIPO_COD (an ordinance's
// 6).
QString codigoDoDecreto(TClientDataSet &q, Pacote pacote)
{
    const QVariant tipo =
        pacote == Pacote::Mensal ? QVariant(3) : QVariant(q.FieldByName(QStringLiteral("TIPO_COD"))->AsInteger());
    return campoLei(QStringLiteral("DRAV_CODIGO; TB; TIPO_COD; EXCLUIDO_VESPRA;ANOINICIAL"),
                    {q.FieldByName(QStringLiteral("DECRETO"))->Value(), QStringLiteral("CADDECRETO"), tipo,
                     QStringLiteral("N"), DM_TCE->MEXER});
}

// The daily package's court type of the row's decree, selected and grouped
// by: an ordinance ("P") 6, any other act 3.
QString tipoDoDecreto(Pacote pacote)
{
    if (pacote == Pacote::Mensal)
        return QString();
    return QStringLiteral(", CASE WHEN D.DECRETOTIPO = 'P' THEN 6 ELSE 3 END");
}

QString leiDoDecreto(TClientDataSet &q)
{
    return campoLei(QStringLiteral("DRAV_LEIATO; TB; TIPO_COD; ESCOPO_COD; EXCLUIDO_VESPRA; ANOINICIAL"),
                    {valorDe(q, "LEI"), QStringLiteral("CADDECRETO"), 1, 21, QStringLiteral("N"), DM_TCE->MEXER});
}

QString leiDoCredito(TClientDataSet &q)
{
    return campoLei(QStringLiteral("DRAV_CODIGO; TB; EXCLUIDO_VESPRA; TIPO_COD; ANOINICIAL"),
                    {q.FieldByName(QStringLiteral("DECRETO"))->Value(), QStringLiteral("CADDECRETO"),
                     QStringLiteral("N"), 1, DM_TCE->MEXER});
}

// The law that authorises additional credits: the working year's law of
// the authorisation's scope.
QString leiAutorizadora(TClientDataSet &q)
{
    return campoLei(QStringLiteral("ESCOPO;EXCLUIDO_VESPRA;ANOINICIAL"),
                    {valorDe(q, "TIPOLEI"), QStringLiteral("N"), DM_TCE->MEXER});
}

// The budget guidelines law of the working year.
QString leiDasDiretrizes()
{
    return campoLei(QStringLiteral("ESCOPO;EXCLUIDO_VESPRA;ANOINICIAL"),
                    {QStringLiteral("LDO"), QStringLiteral("N"), DM_TCE->MEXER});
}

// An authorisation's justification as the daily package reads it: up to
// 1000 characters, the monthly run's first 255.
QString justificativa(Pacote pacote)
{
    return pacote == Pacote::Mensal
               ? QStringLiteral("CAST(SUBSTRING(A.JUSTIFICATIVA FROM 1 FOR 255) AS VARCHAR(255)) AS JUSTIFICATIVA")
               : QStringLiteral("CAST(SUBSTRING(A.JUSTIFICATIVA FROM 1 FOR 1000) AS VARCHAR(1000)) AS JUSTIFICATIVA");
}

// The justification written whole, its width its own length, on one line.
CampoLayout justificativaInteira()
{
    return lido([](TDmGerar &, TClientDataSet &q) { return TiraEnter(valorDe(q, "JUSTIFICATIVA")).trimmed(); });
}

// A value the run fixes once per file, before the rows: set by the file's
// start, read by the fields of every row.
using ValorDoArquivo = std::shared_ptr<QString>;

// The court's codes of a budget change: the resource of the credit, the
// kind of credit (an entry of a resource above 5 with a value `valor`
// opens a credit of kind 3), and the kind of operation.
const QString kTipoRecurso = QStringLiteral("CASE WHEN B.IE > 5 THEN 1 ELSE B.IE END");
QString tipoCredito(const QString &valor)
{
    return QStringLiteral("CASE WHEN (B.IE > 5) AND (B.VALOR ") + valor +
           QStringLiteral(") THEN 3 WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' THEN 2 "
                          "WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' THEN 6 ELSE 1 END");
}
const QString kTipoOperacao = QStringLiteral(
    "CASE WHEN C.REABERTURA = 'S' AND B.IE <= 5 THEN 3 WHEN C.REABERTURA = 'S' AND B.IE > 5 THEN 2 ELSE 1 END");
const QString kSinal = QStringLiteral("CASE WHEN COALESCE(B.VALOR, 0) < 0 THEN 2 ELSE 1 END");
const QString kValorAlterado = QStringLiteral("ABS(SUM(COALESCE(B.VALOR, 0)))");
const QString kAlteracaoNaoNula = QStringLiteral(" HAVING CAST(SUM(COALESCE(B.VALOR, 0)) AS NUMERIC(18,2)) <> 0");

// The entity's entries on budget lines by the decrees of the month (of
// the daily package's days).
QString alteracoesDoMes(const TDmGerar &g, Pacote pacote, const QString &juncoes = {})
{
    return QStringLiteral(" FROM DESALD B INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO") +
           juncoes + QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE T.CODAUDESP = :IDPESSOA AND") +
           noPacote(g, pacote, QStringLiteral("D.DTLAN"));
}

// The court revenue code of the revenue row C: the row's own code when its
// origin is a synthetic row, else its origin.
const QString kReceitaTCE = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM RECTAB S WHERE S.CODRE = C.CODRE_ORIGEM AND S.TIPO = 'S') THEN C.CODRE "
    "ELSE C.CODRE_ORIGEM END");

// A revenue code cut at fixed places into eleven numbers.
CamposLayout partesReceita(const QString &coluna)
{
    return partesNum(coluna, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 2}, {9, 1}, {11, 1}, {13, 2}, {16, 2}, {19, 2},
                              {22, 2}});
}

// The amount the formatter takes; a value it refuses ends the run naming
// the layout, the row and the column.
QString montante(TDmGerar &g, const QString &layout, TClientDataSet &q, const QString &coluna, const QString &chave)
{
    try {
        return g.Ret(QStringLiteral("V"), q.FieldByName(coluna)->AsString(), 16);
    } catch (const EConvertError &e) {
        throw EConvertError(e.message() + QStringLiteral("\rLayout ") + layout + QStringLiteral(", registro ") + chave +
                            QStringLiteral(" = ") + valorDe(q, chave.toLatin1().constData()) +
                            QStringLiteral(", campo ") + coluna + QLatin1Char('.'));
    }
}

// Opens an annex's rows of the working year, not listed on the SQL page.
int abreAnexo(TDmGerar &g, TClientDataSet &q, const QString &sql)
{
    q.Close();
    q.setIndexFieldNames(QString());
    q.setCommandText(sql);
    q.Params.ParamByName(QStringLiteral("ANO")).setValue(DM_TCE->MEXER);
    q.Open();
    q.First();
    const int total = q.RecordCount();
    g.Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    return total;
}

// The annexes with a value per code: a code the year lacks is sent as zero
// and logged once per file; a year without rows is logged once.
struct CodigosDoAnexo {
    QString layout, descricao, resolver;
    QStringList faltando;
    void registra(TDmGerar &g, bool registros)
    {
        if (!registros) {
            g.Log(layout, descricao, resolver, 0);
            return;
        }
        for (const QString &c : faltando)
            g.Log(layout,
                  descricao + QLatin1Char('\r') + QStringLiteral("Código ") + c + QStringLiteral(" sem valores em ") +
                      DM_TCE->MEXER + QStringLiteral(": enviado com valores zerados."),
                  resolver, 0);
    }
};
}  // namespace

namespace orcamento {

// Every application code related to a court source, sent once; in the
// opening remittance not the codes marked to be sent again this year. A
// code without a valid court source stops the file before its query.
// The daily package sends only the codes whose re-send mark is "2013".
LayoutDescrito fonteReceita(Pacote pacote)
{
    const bool diario = pacote == Pacote::Diario;
    return {.nome = "FonteReceita",
            .titulo = "Fonte Receita",
            .verificacaoArquivo = [](TDmGerar &) { return FonteReceita_MSG(); },
            .portao = true,
            .consulta =
                [diario](TDmGerar &g) {
                    QString reenvio;
                    if (diario)
                        reenvio = QStringLiteral("COALESCE(A.TIPOREENVIO, '') = '2013' AND ");
                    else if (g._CkAbertura)
                        reenvio = QStringLiteral("COALESCE(A.TIPOREENVIO, '') <> :ANO AND ");
                    return QStringLiteral("SELECT DISTINCT A.VINCODIGO AS FONTE, PR.FONTE AS FONTEPADRAO, PR.ORIGEM, "
                                          "PR.APLICACAO, PR.DESDOBRAMENTO, PR.DETALHAMENTO, F.NOME_FONTE FROM VINCODIGO A "
                                          "INNER JOIN PR_ASSOCIAFONTES PR ON PR.CODIGO = CAST(A.VINCODIGO_TCE2 AS INTEGER) "
                                          "INNER JOIN PR_FONTEPADRAO F ON F.FONTE = PR.FONTE WHERE ") +
                           reenvio +
                           QStringLiteral("COALESCE(NULLIF(A.ENVIADO_TCE, ''), 'N') <> 'S' "
                                          "AND COALESCE(NULLIF(A.VINCODIGO_TCE2, ''), '') <> '' ORDER BY 1");
                },
            .parametros = [diario](TDmGerar &g) { return g._CkAbertura && !diario ? parametrosAno(g) : QVariantMap(); },
            .campos = {texto(idPessoa(), 7), texto("FONTE", 5), texto("FONTEPADRAO", 5), num("ORIGEM", 2),
                       num("APLICACAO", 2), num("DESDOBRAMENTO", 2), num("DETALHAMENTO", 2), texto("NOME_FONTE", 250)},
            .sqlEnviado = "UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?",
            .chaveEnviado = {"FONTE"},
            .registroComum = true};
}

// The entity totals of the revenue budget (1), the expense budget (2) and
// the transfer schedule (3 received, 4 transferred), in the opening
// remittance only; the executive entity sends every entity's totals. The
// daily package writes them only when its last day lies in January, and
// otherwise leaves the folder's file as it was.
LayoutDescrito consolidacaoLOA(Pacote pacote)
{
    const bool diario = pacote == Pacote::Diario;
    return {.nome = "ConsolidacaoLOA",
            .titulo = "Consolidação LOA",
            .somenteAbertura = !diario,
            .escrito = diario ? std::function<bool(const TDmGerar &)>(
                                    [](const TDmGerar &g) { return g.DataFinal.month() == 1; })
                              : nullptr,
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

LayoutDescrito orgao(Pacote pacote)
{
    return {.nome = "Orgao",
            .titulo = "Orgão",
            .consulta =
                [pacote](TDmGerar &g) {
                    return daDespesaEDoPlano(g, QStringLiteral("B.ORGAO AS CODORGAO, C.NOME"), QStringLiteral("TABORGAO"),
                                             QStringLiteral("PODER,ORGAO"), pacote);
                },
            .parametros = daEntidadeNoDiario(pacote),
            .campos = {texto(idPessoa(), 7), num("CODORGAO", 2), num(anoExercicio(), 4), texto("NOME", 80)}};
}

LayoutDescrito unidade(Pacote pacote)
{
    return {.nome = "Unidade",
            .titulo = "Unidade",
            .consulta =
                [pacote](TDmGerar &g) {
                    return daDespesaEDoPlano(g, QStringLiteral("B.ORGAO AS CODORGAO, B.UNIDADE AS CODUNID, C.NOME"),
                                             QStringLiteral("TABUNIDADE"), QStringLiteral("PODER,ORGAO,UNIDADE"), pacote);
                },
            .parametros = daEntidadeNoDiario(pacote),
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

// The month's (the daily package's days') updates of the forecast
// (entries numbered -1) per budget line group: each line's amount counted
// once, plus its entries.
LayoutDescrito atualizacaoPrevisaoDespesa(Pacote pacote)
{
    return {.nome = "AtualizacaoPrevisaoDespesa",
            .titulo = "Atualização Previsão Despesa",
            .consulta =
                [pacote](TDmGerar &g) {
                    return QStringLiteral("SELECT ") + kColunasDaFicha +
                           QStringLiteral(", D.MESLANC, D.ANOLANC, C.CATEC, SUM(C.DOTAC + D.VALOR) AS DOTAC FROM "
                                          "(SELECT X.FICHA, EXTRACT(MONTH FROM X.DTLAN) AS MESLANC, "
                                          "EXTRACT(YEAR FROM X.DTLAN) AS ANOLANC, COALESCE(SUM(X.VALOR), 0) AS VALOR "
                                          "FROM DESALD X WHERE X.NLANC = -1 AND") +
                           noPacote(g, pacote, QStringLiteral("X.DTLAN")) +
                           QStringLiteral("GROUP BY 1, 2, 3) D INNER JOIN DESDIS C ON C.FICHA = D.FICHA "
                                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = C.EMPRESA") +
                           fonteDaFicha(pacote) +
                           QStringLiteral(" WHERE C.EXTRA = 'N' AND C.DOTAC <> 0 AND B.CODAUDESP = :IDPESSOA GROUP BY ") +
                           kCodigosDaFicha + QStringLiteral(", D.MESLANC, D.ANOLANC, C.CATEC") + kOrdemDaFicha;
                },
            .parametros = parametrosDoPacote(pacote),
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
            .chaveEnviado = {"CATECSUB"},
            .registroComum = true};
}

// The entity's budget lines in the budget with an amount, every month. A
// group of lines that differ only in their sub-element is a line of its
// own, each with its own total.
LayoutDescrito previsaoInicialDespesa(Pacote pacote)
{
    return {.nome = "PrevisaoInicialDespesa",
            .titulo = "Previsão Inicial Despesa",
            .consulta =
                [pacote](TDmGerar &) {
                    return QStringLiteral("SELECT ") + kColunasDaFicha +
                           QStringLiteral(", SUM(C.DOTAC) AS DOTAC FROM DESDIS C "
                                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = C.EMPRESA") +
                           fonteDaFicha(pacote) +
                           QStringLiteral(" WHERE B.CODAUDESP = :IDPESSOA AND C.EXTRA = 'N' AND C.DOTAC <> 0 GROUP BY ") +
                           kCodigosDaFicha + kOrdemDaFicha;
                },
            .parametros = entidade,
            .campos = classificacao() + CamposLayout{fixo("1")} + funcional() + CamposLayout{valor("DOTAC", 16)},
            .checagem = [](TDmGerar &g, TClientDataSet &q) { return PrevisaoInicialDespesa_MSG(q, g.TIPO_IDPESSOA); }};
}

// The month's budget changes per budget line, an increase and a reduction
// of one line apart; a change under the budget law beyond its limit
// carries its authorisation's code.
LayoutDescrito alteracaoOrcamentaria(Pacote pacote)
{
    const ValorDoArquivo leiOrcamento = std::make_shared<QString>();
    return {.nome = "AlteracaoOrcamentaria",
            .titulo = "Alteração Orçamentária",
            .verificacaoArquivo =
                [leiOrcamento](TDmGerar &) {
                    *leiOrcamento = leiDoOrcamento(QStringLiteral("DRAV_LEIATO")).trimmed();
                    return false;
                },
            .consulta =
                [pacote](TDmGerar &g) {
                    const QString tipoCred = tipoCredito(QStringLiteral("<> 0"));
                    const QString tipoDecreto = tipoDoDecreto(pacote);
                    const QString excecao = QStringLiteral("COALESCE(CAST(F.CODIGO AS VARCHAR(10)), 'NC')");
                    return QStringLiteral("SELECT D.LEI, D.DECRETO, ") + kTipoRecurso + QStringLiteral(" AS TIPORECURSO, ") +
                           tipoCred +
                           QStringLiteral(" AS TIPOCREDITO, CASE WHEN SUM(COALESCE(B.VALOR, 0)) < 0 THEN 2 ELSE 1 END "
                                          "AS TIPOALT, C.ORGAO, C.UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
                                          "C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, '00' AS DESDOBRO, '00' AS DETALHE, "
                                          "C.VINCODIGO AS FONTE, E.EXCLULIM, ") +
                           excecao + QStringLiteral(" AS EXCECAO_JUST, ") + kTipoOperacao +
                           QStringLiteral(" AS TIPOOPERACAO, ") + kValorAlterado + QStringLiteral(" AS VALOR") +
                           (tipoDecreto.isEmpty() ? QString() : tipoDecreto + QStringLiteral(" AS TIPO_COD")) +
                           alteracoesDoMes(g, pacote,
                                           QStringLiteral(" INNER JOIN TABPROJATIV J ON J.PROJATIV = C.PROJATIV") +
                                               fonteDaFicha(pacote) +
                                               QStringLiteral(" LEFT JOIN DESALD_EXCECAO_JUST E ON E.CODJUST = "
                                                              "B.EXCECAO_JUST LEFT JOIN AUTORCAM F ON F.TIPOEXCLU = "
                                                              "E.TIPOEXCLU")) +
                           QStringLiteral("GROUP BY D.LEI, D.DECRETO, ") + kTipoRecurso + QStringLiteral(", ") + tipoCred +
                           QStringLiteral(", ") + kSinal +
                           QStringLiteral(", C.ORGAO, C.UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CATEGORIA, "
                                          "C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.DESDOBRO, C.VINCODIGO, E.EXCLULIM, ") +
                           excecao + QStringLiteral(", ") + kTipoOperacao + tipoDecreto +
                           QStringLiteral(" ORDER BY 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 5, 4, 3, 21, 20, 22");
                },
            .parametros = parametrosDoPacote(pacote),
            .campos = {texto(idPessoa(), 7),
                       texto([pacote](TDmGerar &, TClientDataSet &q) { return codigoDoDecreto(q, pacote); }, 7),
                       texto("TIPOCREDITO", 2), texto("TIPORECURSO", 2), texto("TIPOALT", 2), num("ORGAO", 2),
                       num("UNIDADE", 3), num("FUNCAO", 2), num("SUBFUNCAO", 3), num("PROGRAMA", 4), num("PROJATIV", 4),
                       num(anoExercicio(), 4), num("CATEGORIA", 1), num("GRUPO", 1), num("MODALIDADE", 2),
                       num("ELEMENTO", 2), num("DESDOBRO", 2), num("DETALHE", 2), num(anoExercicio(), 4),
                       texto("FONTE", 5), fixo(QString()), num("TIPOOPERACAO", 2), valor("VALOR", 16),
                       lido([leiOrcamento](TDmGerar &, TClientDataSet &q) {
                           // Only a change under the budget law beyond its limit is justified.
                           if (leiOrcamento->isEmpty() || valorDe(q, "LEI").trimmed() != *leiOrcamento)
                               return QString();
                           const QString excecao = valorDe(q, "EXCECAO_JUST").trimmed();
                           if (excecao == QLatin1String("NC") || valorDe(q, "EXCLULIM").trimmed() != QLatin1String("S"))
                               return QString();
                           return excecao;
                       })}};
}

// The month's acts with their positive changes per decree and kind; an act
// with an exclusion justification cites the budget law.
LayoutDescrito atoAlteracaoOrcamentaria(Pacote pacote)
{
    return {.nome = "AtoAlteracaoOrcamentaria",
            .titulo = "Ato Alteração Orçamentária",
            .consulta =
                [pacote](TDmGerar &g) {
                    const QString tipoCred = tipoCredito(QStringLiteral("> 0"));
                    const QString tipoDecreto = tipoDoDecreto(pacote);
                    return QStringLiteral("SELECT D.LEI, D.DECRETO, B.EXCECAO_JUST AS EXCECAO, ") + kTipoRecurso +
                           QStringLiteral(" AS TIPORECURSO, ") + tipoCred + QStringLiteral(" AS TIPOCREDITO, ") +
                           kValorAlterado + QStringLiteral(" AS VALOR") +
                           (tipoDecreto.isEmpty() ? QString() : tipoDecreto + QStringLiteral(" AS TIPO_COD")) +
                           alteracoesDoMes(g, pacote) +
                           QStringLiteral("AND COALESCE(B.VALOR, 0) > 0 GROUP BY D.LEI, D.DECRETO, B.EXCECAO_JUST, ") +
                           kTipoRecurso + QStringLiteral(", ") + tipoCred + tipoDecreto + kAlteracaoNaoNula +
                           QStringLiteral(" ORDER BY 2, 1, 3, 4, 5");
                },
            .parametros = parametrosDoPacote(pacote),
            .campos = {texto(idPessoa(), 7),
                       texto([pacote](TDmGerar &, TClientDataSet &q) { return codigoDoDecreto(q, pacote); }, 7),
                       texto("TIPOCREDITO", 2), texto("TIPORECURSO", 2),
                       texto(
                           [](TDmGerar &, TClientDataSet &q) {
                               return valorDe(q, "EXCECAO").trimmed().isEmpty() ? leiDoDecreto(q)
                                                                                 : leiDoOrcamento(QStringLiteral("CODIGO"));
                           },
                           7),
                       valor("VALOR", 16)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return AtoAlteracaoOrcamentaria_MSG(q); }};
}

// The month's additional credits per decree, of every law but the budget
// law. The daily package writes the executive entity's code as text.
LayoutDescrito leiCreditoAdicional(Pacote pacote)
{
    const ValorCampo executora = [](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA_EXECUTORA; };
    return {.nome = "LeiCreditoAdicional",
            .titulo = "LeiCreditoAdicional",
            .consulta =
                [pacote](TDmGerar &g) {
                    const QString tipoCred = tipoCredito(QStringLiteral("> 0"));
                    return QStringLiteral("SELECT D.DECRETO, ") + kTipoRecurso + QStringLiteral(" AS TIPORECURSO, ") +
                           tipoCred + QStringLiteral(" AS TIPOCREDITO, ") + kValorAlterado + QStringLiteral(" AS VALOR") +
                           alteracoesDoMes(g, pacote) +
                           QStringLiteral("AND D.LEI <> (SELECT P.LEI FROM PARAMORC P) "
                                          "GROUP BY D.DECRETO, ") +
                           kTipoRecurso + QStringLiteral(", ") + tipoCred + kAlteracaoNaoNula +
                           QStringLiteral(" ORDER BY 1, 2, 3");
                },
            .parametros = parametrosDoPacote(pacote),
            .campos = {texto(idPessoa(), 7), texto([](TDmGerar &, TClientDataSet &q) { return leiDoCredito(q); }, 7),
                       pacote == Pacote::Mensal ? num(executora, 7) : texto(executora, 7),
                       texto("TIPOCREDITO", 2), texto("TIPORECURSO", 2), valor("VALOR", 16)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return LeiCreditoAdicional_MSG(q); }};
}

// The laws' authorisations of additional credits, in January. An
// authorisation whose law has no court code cites the year's first budget
// law. The daily package's line has "3" in place of the calculation base
// and the justification whole.
LayoutDescrito autorizacaoCreditoAdicional(Pacote pacote)
{
    const bool diario = pacote == Pacote::Diario;
    const ValorDoArquivo primeiraLei = std::make_shared<QString>();
    return {.nome = "AutorizacaoCreditoAdicional",
            .titulo = "Autorização Crédito Adicional",
            .verificacaoArquivo =
                [primeiraLei](TDmGerar &g) {
                    g.SQL(QStringLiteral(" SELECT FIRST 1 CODIGO FROM PR_LEIATO  WHERE ESCOPO_COD = 3    AND ANOINICIAL = "
                                         ":ANO    AND COALESCE(EXCLUIDO_VESPRA,'N') <> 'S' ORDER BY CODIGO"),
                          {{QStringLiteral("ANO"), DM_TCE->MEXER}});
                    *primeiraLei = g.Qr.Eof() ? QString() : g.Qr.FieldByName(QStringLiteral("CODIGO"))->AsString();
                    g.Qr.Close();
                    return false;
                },
            .consulta =
                [pacote, diario](TDmGerar &g) {
                    return QStringLiteral("SELECT DISTINCT A.TIPOLEI, A.TIPOCREDITO, A.ARTIGO, COALESCE(A.AUTPERC, 0) "
                                          "AS AUTPERC, ") +
                           (diario ? QString() : QStringLiteral("COALESCE(A.BASE_CALCULO, '1') AS BASE_CALCULO, ")) +
                           justificativa(pacote) + QStringLiteral(" FROM AUTORCAM A WHERE") + emJaneiro(g) +
                           (diario ? QStringLiteral("ORDER BY 1, 2, 3, 4, 5") : QStringLiteral("ORDER BY 1, 2, 3, 4, 5, 6"));
                },
            .campos = {texto(idPessoa(), 7),
                       texto(
                           [primeiraLei](TDmGerar &, TClientDataSet &q) {
                               const QString lei = leiAutorizadora(q);
                               return lei.trimmed().isEmpty() ? *primeiraLei : lei;
                           },
                           7),
                       texto(idPessoa(), 7), texto("TIPOCREDITO", 2), texto("ARTIGO", 20), fixo(QStringLiteral("9")),
                       diario ? fixo(QStringLiteral("3")) : texto("BASE_CALCULO", 2), valor("AUTPERC", 16),
                       diario ? justificativaInteira() : lido("JUSTIFICATIVA")}};
}

// The authorisations' exclusion types, in January; the daily package's
// justification up to 1000 characters.
LayoutDescrito exclusaoCreditoAdicional(Pacote pacote)
{
    return {.nome = "ExclusaoCreditoAdicional",
            .titulo = "ExclusaoCreditoAdicional",
            .consulta =
                [pacote](TDmGerar &g) {
                    return QStringLiteral("SELECT DISTINCT A.CODIGO, A.TIPOEXCLU, A.TIPOLEI, A.TIPOCREDITO, A.ARTIGO, "
                                          "A.AUTPERC, ") +
                           justificativa(pacote) +
                           QStringLiteral(" FROM AUTORCAM A WHERE A.TIPOEXCLU IS NOT NULL AND") + emJaneiro(g) +
                           QStringLiteral("ORDER BY 1");
                },
            .campos = {texto(idPessoa(), 7), num("CODIGO", 4),
                       texto([](TDmGerar &, TClientDataSet &q) { return leiAutorizadora(q); }, 7), texto(idPessoa(), 7),
                       texto("TIPOCREDITO", 2), texto("ARTIGO", 20), num("TIPOEXCLU", 2), justificativaInteira()}};
}

// The valid revenue codes not yet sent, each under its court code; every
// revenue row of that court code is marked with it.
LayoutDescrito planoRecOrcamentaria()
{
    const QString primeira = QStringLiteral("(SELECT FIRST 1 R.%1 FROM RECTAB R WHERE R.CODRE = X.CODRE)");
    return {.nome = "PlanoRecOrcamentaria",
            .titulo = "PlanoRecOrçamentária",
            .consulta =
                [primeira](TDmGerar &) {
                    return QStringLiteral("SELECT X.CODRE, ") + primeira.arg(QStringLiteral("NOMRE")) +
                           QStringLiteral(" AS NOMRE, ") + primeira.arg(QStringLiteral("TIPO")) + QStringLiteral(" AS TIPO, ") +
                           primeira.arg(QStringLiteral("CODRE_ORIGEM")) +
                           QStringLiteral(" AS CODRE_ORIGEM FROM (SELECT DISTINCT ") + kReceitaTCE +
                           QStringLiteral(" AS CODRE FROM RECTAB C WHERE C.VALIDO = 'S' AND COALESCE(C.ENVIADO_TCE, 'N') <> 'S' "
                                          "AND C.CODRE NOT STARTING WITH '9999' AND C.CODRE NOT STARTING WITH '95') X "
                                          "WHERE X.CODRE IS NOT NULL ORDER BY 1");
                },
            .campos = CamposLayout{texto(idPessoa(), 7)} + partesReceita(QStringLiteral("CODRE_ORIGEM")) +
                      CamposLayout{fixo(QStringLiteral("00")), num(anoExercicio(), 4), texto("NOMRE", 250),
                                   texto("TIPO", 1)},
            .sqlEnviado = QStringLiteral("UPDATE RECTAB Z SET Z.ENVIADO_TCE = 'S' WHERE (CASE WHEN EXISTS (SELECT 1 FROM "
                                         "RECTAB S WHERE S.CODRE = Z.CODRE_ORIGEM AND S.TIPO = 'S') THEN Z.CODRE ELSE "
                                         "Z.CODRE_ORIGEM END) = CAST(? AS VARCHAR(25))"),
            .chaveEnviado = {"CODRE"},
            .registroComum = true};
}

// The entity's revenue forecasts per source and court code, then their
// deductions under the code beginning with 9, every month.
LayoutDescrito previsaoInicialReceita()
{
    return {.nome = "PrevisaoInicialReceita",
            .titulo = "Previsão Inicial Receita",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT 1 AS ORDEM, X.FONTE, X.CODRE, COALESCE(SUM(X.TOTOR), 0) AS TOTAL FROM "
                                          "(SELECT A.VINCODIGO AS FONTE, ") +
                           kReceitaTCE +
                           QStringLiteral(" AS CODRE, A.TOTOR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                          "INNER JOIN RECTAB C ON C.CODRE = A.CODRE WHERE B.CODAUDESP = :IDPESSOA "
                                          "AND A.EXTRA = 'N' AND A.TOTOR <> 0 AND A.CODRE NOT STARTING WITH '95') X "
                                          "GROUP BY 2, 3 "
                                          "UNION ALL SELECT 2, A.VINCODIGO, '9' || SUBSTRING(A.CODRE FROM 2), "
                                          "COALESCE(SUM(D.VALOR), 0) * -1 FROM RECDIS A "
                                          "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHA "
                                          "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                          "INNER JOIN RECTAB C ON C.CODRE = A.CODRE WHERE B.CODAUDESP = :IDPESSOA "
                                          "AND A.EXTRA = 'N' GROUP BY 2, 3 ORDER BY 1, 3, 2");
                },
            .parametros = entidade,
            .campos = CamposLayout{texto(idPessoa(), 7)} + partesReceita(QStringLiteral("CODRE")) +
                      CamposLayout{fixo(QStringLiteral("00")), num(anoExercicio(), 4), fixo(QStringLiteral("99")),
                                   texto("FONTE", 5), valor("TOTAL", 16)}};
}

// The month's changes of the revenue forecast per court code, kind, source
// and month, written without sign.
LayoutDescrito previsaoAtualizadaReceita()
{
    return {.nome = "PrevisaoAtualizadaReceita",
            .titulo = "Previsão Atualizada Receita",
            .consulta =
                [](TDmGerar &g) {
                    return QStringLiteral("SELECT X.CODRE, X.TIPO_TCE, X.FONTE, X.MES, X.ANO, "
                                          "ABS(COALESCE(CAST(SUM(X.VALOR) AS NUMERIC(14,2)), 0)) AS VALOR FROM (SELECT ") +
                           kReceitaTCE +
                           QStringLiteral(" AS CODRE, Z.TIPO_TCE, A.VINCODIGO AS FONTE, EXTRACT(MONTH FROM Z.DTLAN) AS MES, "
                                          "EXTRACT(YEAR FROM Z.DTLAN) AS ANO, Z.VALOR FROM RECALP Z "
                                          "INNER JOIN RECDIS A ON A.FICHA = Z.FICHA INNER JOIN RECTAB C ON C.CODRE = A.CODRE "
                                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA WHERE") +
                           noMes(g, QStringLiteral("Z.DTLAN")) +
                           QStringLiteral("AND Z.VALOR <> 0 AND A.EXTRA = 'N' AND T.CODAUDESP = :IDPESSOA) X "
                                          "GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3");
                },
            .parametros = parametrosEntidadeEAno,
            .campos = CamposLayout{texto(idPessoa(), 7)} + partesReceita(QStringLiteral("CODRE")) +
                      CamposLayout{fixo(QStringLiteral("00")), num(anoExercicio(), 4), fixo(QStringLiteral("99")),
                                   num("TIPO_TCE", 2), texto("FONTE", 5), valor("VALOR", 16), num("MES", 2),
                                   num("ANO", 4)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return PrevisaoAtualizadaReceita_MSG(q); }};
}

LayoutDescrito revisaoPrevisaoInicialReceita()
{
    return vazio(QStringLiteral("RevisaoPrevisaoInicialReceita"), QStringLiteral("Revisão Previsão Inicial Receita"));
}

namespace {
// The twelve months of a schedule, one select each, joined by UNION ALL.
QString cronograma(const QString &tipo, const QString &fonte, const QString &tabela, const QStringList &colunas)
{
    QStringList meses;
    for (int m = 0; m < 12; ++m)
        meses << QStringLiteral("SELECT '%1' AS TIPOOPER, '%2' AS MES, %3 AS FONTE, COALESCE(SUM(A.%4), 0) AS VALOR "
                                "FROM %5 A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                "WHERE B.CODAUDESP = :IDPESSOA GROUP BY 1,2,3")
                     .arg(tipo, QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')), fonte, colunas[m], tabela);
    return meses.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 3");
}
}  // namespace

// The financial programming: in January the disbursement schedule (4) and
// the transfer schedule (1) by month, then in every month the month's
// quota movements of the journal (5 and 6); months without a value are
// left out. Three row sets in one file, so written by hand.
LayoutDescrito programacaoFinanceira()
{
    return aMao(QStringLiteral("ProgramacaoFinanceira"), QStringLiteral("Programação Financeira"),
                [](TDmGerar &g, const LayoutDescrito &l) {
                    if (!g.IniciaLayout(l.nome, l.modulo, l.titulo))
                        return;
                    QString lei;
                    ProgramacaoFinanceira_MSG271(DM_TCE->MEXER, lei);
                    bool erro = lei.trimmed().isEmpty();
                    bool registros = false;

                    QList<std::pair<QString, QVariantMap>> conjuntos;
                    const QVariantMap entidadeDoRun = {{QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed()}};
                    if (g._CbMes.startsWith(QLatin1String("01"))) {
                        conjuntos.append({cronograma(QStringLiteral("4"), QStringLiteral("A.VINCODIGO"),
                                                     QStringLiteral("CRODES"),
                                                     {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                                                      "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO",
                                                      "VDEZEMBRO"}),
                                          entidadeDoRun});
                        conjuntos.append({cronograma(QStringLiteral("1"), QStringLiteral("'001'"), QStringLiteral("CROTRAN"),
                                                     {"TJAN", "TFEV", "TMAR", "TABR", "TMAI", "TJUN", "TJUL", "TAGO",
                                                      "TSET", "TOUT", "TNOV", "TDEZ"}),
                                          entidadeDoRun});
                    }
                    conjuntos.append(
                        {QStringLiteral("SELECT CASE WHEN A.BALCO STARTING WITH '7231102' THEN '5' ELSE '6' END AS TIPOOPER, "
                                        "EXTRACT(MONTH FROM A.DATAE) AS MES, A.VINCODIGO AS FONTE, "
                                        "ABS(COALESCE(CAST(SUM(A.DEBIT) AS NUMERIC(14,2)), 0) - "
                                        "COALESCE(CAST(SUM(A.CREDI) AS NUMERIC(14,2)), 0)) AS VALOR FROM CONDIA_TCE A "
                                        "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                                        "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE B.CODAUDESP = :IDPESSOA AND") +
                             noMes(g, QStringLiteral("A.DATAE")) +
                             QStringLiteral("AND A.IE = 4 AND (A.BALCO STARTING WITH '7231102' OR A.BALCO STARTING WITH "
                                            "'7231103') GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"),
                         parametrosEntidadeEAno(g)});

                    TClientDataSet &q = DM->CdsAux;
                    for (const auto &[sql, params] : conjuntos) {
                        q.Close();
                        q.setFiltered(false);
                        q.setIndexFieldNames(QString());
                        q.setCommandText(sql);
                        for (auto it = params.begin(); it != params.end(); ++it)
                            q.Params.ParamByName(it.key()).setValue(it.value());
                        q.Open();
                        const auto solta = qScopeGuard([&q] {
                            q.setFiltered(false);
                            q.setFilter(QString());
                            q.Close();
                        });
                        q.setFilter(QStringLiteral(" VALOR <> 0 "));
                        q.setFiltered(true);
                        q.First();
                        const int total = q.RecordCount();
                        g.Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
                        registros = registros || total > 0;
                        g.SQL_MEMO(sql, l.nome);
                        while (!q.Eof()) {
                            if (g.Interrompido(erro, registros))
                                return;
                            if (ProgramacaoFinanceira_MSG(q))
                                erro = true;
                            g.GravaLinha(TDmGerar::MontaLinha(
                                {g.Ret(QStringLiteral("S"), g.IDPESSOA, 7), lei,
                                 g.Ret(QStringLiteral("N"), valorDe(q, "TIPOOPER"), 2),
                                 g.Ret(QStringLiteral("N"), valorDe(q, "MES"), 2),
                                 g.Ret(QStringLiteral("N"), DM_TCE->MEXER, 4),
                                 g.Ret(QStringLiteral("S"), valorDe(q, "FONTE"), 5),
                                 montante(g, l.nome, q, QStringLiteral("VALOR"), QStringLiteral("FONTE"))}));
                            g._Next(q, true);
                        }
                    }
                    g.TerminaLayout(erro, registros);
                });
}

// The fiscal risks of the working year, numbered; the line ends with its
// last value, without "|".
LayoutDescrito riscosFiscaisLDO()
{
    return {.nome = "RiscosFiscaisLDO",
            .titulo = "Riscos Fiscais LDO",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT R.ANO, R.TIPO, COALESCE(R.VANO1, 0) AS VANO1, R.DESC2, "
                                          "COALESCE(R.VANO2, 0) AS VANO2 FROM LDO_RISCOS R WHERE R.ANO = :ANO");
                },
            .parametros = parametrosAno,
            .campos = {texto(idPessoa(), 7), texto([](TDmGerar &, TClientDataSet &) { return leiDasDiretrizes(); }, 7),
                       num("TIPO", 2), lido([](TDmGerar &g, TClientDataSet &) { return QString::number(g.SEQ); }),
                       num("ANO", 4), valor("VANO1", 16), texto("DESC2", 250), valor("VANO2", 16)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return RiscosFiscaisLDO_MSG(q); },
            .semSeparadorFinal = true};
}

namespace {
const QString kResolverMetas = QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA METAS FISCAIS");
const QString kResolverMargem = QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM");
}  // namespace

// The fiscal goals of the working year and the two after it, three lines
// of the goal codes in their order; a code the year lacks keeps its place
// with zeros.
LayoutDescrito metasAnuaisLDO()
{
    return aMao(QStringLiteral("MetasAnuaisLDO"), QStringLiteral("Metas Anuais LDO"),
                [](TDmGerar &g, const LayoutDescrito &l) {
                    if (!g.IniciaLayout(l.nome, l.modulo, l.titulo))
                        return;
                    const QString lei = leiDasDiretrizes();
                    TClientDataSet &q = DM->CdsAux;
                    const bool registros = abreAnexo(g, q, QStringLiteral("SELECT * FROM LDO_META WHERE ANO = :ANO")) > 0;
                    const auto limpa = qScopeGuard([&q] {
                        q.Close();
                        q.setIndexFieldNames(QString());
                    });
                    q.setIndexFieldNames(QStringLiteral("COD"));
                    static const char *const codigos[] = {"1", "2", "3", "4", "6", "7", "8"};
                    CodigosDoAnexo anexo{l.nome, QStringLiteral("REGRA 5136: Não foi informado as Metas Anuais da LDO."),
                                         kResolverMetas, {}};
                    for (const char *c : codigos)
                        if (!q.FindKey({QString::fromLatin1(c)}))
                            anexo.faltando << QString::fromLatin1(c);
                    anexo.registra(g, registros);
                    const QString zero = g.Ret(QStringLiteral("V"), QStringLiteral("0"), 16);
                    const int ano = DM_TCE->MEXER.trimmed().toInt();
                    for (int i = 0; i < 3; ++i) {
                        if (g.Interrompido(false, registros))
                            return;
                        const QChar letra = QLatin1Char(char('A' + i));
                        QStringList campos = {g.Ret(QStringLiteral("S"), g.IDPESSOA, 7), g.Ret(QStringLiteral("S"), lei, 7),
                                              g.Ret(QStringLiteral("N"), QString::number(ano + i), 4)};
                        for (const char *c : codigos) {
                            const bool achou = q.FindKey({QString::fromLatin1(c)});
                            for (const char *v : {"VCRR", "VCST", "VPIB"})
                                campos << (achou ? montante(g, l.nome, q, QString::fromLatin1(v) + letra, QStringLiteral("COD"))
                                                 : zero);
                        }
                        for (int k = 0; k < 6; ++k)
                            campos << QStringLiteral("0.000");
                        g.GravaLinha(TDmGerar::MontaLinha(campos));
                        ++g.SEQ;
                        g.Aguarde(QStringLiteral("INC"));
                        DM_TCE->_ProcessarMensagens();
                    }
                    g.TerminaLayout(false, registros);
                });
}

// The revenue waivers in three passes, the years Y, Y + 1 and Y + 2, each
// with that year's value.
LayoutDescrito renunciaReceitaLDO()
{
    auto valorDaPassagem = [](TDmGerar &g, TClientDataSet &q) {
        return q.FieldByName(QStringLiteral("VANO%1").arg(g.Passagem + 1));
    };
    return {.nome = "RenunciaReceitaLDO",
            .titulo = "Renuncia Receita LDO",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT R.COD, R.SETOR, R.COMPE, COALESCE(R.VANO1, 0) AS VANO1, "
                                          "COALESCE(R.VANO2, 0) AS VANO2, COALESCE(R.VANO3, 0) AS VANO3 "
                                          "FROM LDO_RENUNCIA R WHERE R.ANO = :ANO ORDER BY R.COD");
                },
            .parametros = parametrosAno,
            .campos = {texto(idPessoa(), 7), texto([](TDmGerar &, TClientDataSet &) { return leiDasDiretrizes(); }, 7),
                       num([](TDmGerar &g, TClientDataSet &) {
                           return QString::number(DM_TCE->MEXER.trimmed().toInt() + g.Passagem);
                       },
                           4),
                       num([](TDmGerar &, TClientDataSet &) { return QStringLiteral("999"); }, 3), texto("COD", 3),
                       texto("SETOR", 250),
                       valor([valorDaPassagem](TDmGerar &g, TClientDataSet &q) { return valorDaPassagem(g, q)->AsString(); },
                             16),
                       texto("COMPE", 250)},
            .passagens = 3,
            .checagem =
                [valorDaPassagem](TDmGerar &g, TClientDataSet &q) {
                    return RenunciaReceitaLDO_MSG(q, valorDaPassagem(g, q)->AsCurrency());
                }};
}

// The margin of expansion of continuing expenses: one line of the codes'
// values in the court's order, the fourth an empty field; the line ends
// the file without "|" and without a line end. A code the year lacks keeps
// its place with zeros.
LayoutDescrito expansaoDespesaContinuada()
{
    return aMao(QStringLiteral("ExpansaoDespesaContinuada"), QStringLiteral("Expansão Despesa Continuada"),
                [](TDmGerar &g, const LayoutDescrito &l) {
                    if (!g.IniciaLayout(l.nome, l.modulo, l.titulo))
                        return;
                    const QString lei = leiDasDiretrizes();
                    TClientDataSet &q = DM->CdsAux;
                    const bool registros =
                        abreAnexo(g, q, QStringLiteral("SELECT * FROM LDO_MARGEM WHERE ANO = :ANO")) > 0;
                    const auto limpa = qScopeGuard([&q] {
                        q.Close();
                        q.setIndexFieldNames(QString());
                    });
                    q.setIndexFieldNames(QStringLiteral("COD"));
                    CodigosDoAnexo anexo{l.nome,
                                         QStringLiteral("REGRA 5143: Não foi declarada nenhuma Margem de Expansão das "
                                                        "\rDespesas Obrigatórias de Caráter Continuado."),
                                         kResolverMargem, {}};
                    for (const char *c : {"1", "2", "3", "5", "8"})
                        if (!q.FindKey({QString::fromLatin1(c)}))
                            anexo.faltando << QString::fromLatin1(c);
                    anexo.registra(g, registros);
                    QStringList campos = {g.Ret(QStringLiteral("S"), g.IDPESSOA, 7), g.Ret(QStringLiteral("S"), lei, 7)};
                    const QString zero = g.Ret(QStringLiteral("V"), QStringLiteral("0"), 16);
                    // Piece 4 is an empty field in the place of code 5.
                    for (const char *c : {"3", "5", "8", "", "1", "2"}) {
                        if (g.Interrompido(false, registros))
                            return;
                        if (!*c) {
                            campos << g.Ret(QStringLiteral("S"), QString(), 16);
                            continue;
                        }
                        campos << (q.FindKey({QString::fromLatin1(c)})
                                       ? montante(g, l.nome, q, QStringLiteral("VANO1"), QStringLiteral("COD"))
                                       : zero);
                    }
                    QString linha = TDmGerar::MontaLinha(campos);
                    linha.chop(1);
                    g.GravaTexto(linha);
                    g.TerminaLayout(false, registros);
                });
}

}  // namespace orcamento

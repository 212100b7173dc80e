// The month's budget revenue collections (and deductions from revenue) and
// their reversals, each reversal pointing at the collection it reverses.
#include "core/BaseDados_TCE.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

namespace {
// Wraps an SQL expression in nested REPLACE calls that drop every '.', '-' and '/', so
// '12.345/6-7' becomes '1234567'.
QString semPontuacao(const QString &expr)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + expr + QStringLiteral(", '.', ''), '-', ''), '/', '')");
}

// The line that belongs to the entity and is budgetary: the entry's own, or
// for a deduction the line it deducts from.
QString linhaDaEntidade(const QString &ficha, const QString &juncoes = {})
{
    // `ficha` picks the RECDIS line (RC.FICHA or RC.FICHADEDUZ), and `juncoes` is pasted in before
    // WHERE. The text ends with "AND ", so the caller must append a condition. DESFOR is a left
    // join, so an entry without a payer keeps its row with F.CODIF null, which kDocumento reads.
    return QStringLiteral(" FROM RECEIT RC INNER JOIN RECDIS RD ON RD.FICHA = ") + ficha +
           QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA"
                          " LEFT JOIN DESFOR F ON F.CODIF = RC.CODIF") +
           juncoes + QStringLiteral(" WHERE T.CODAUDESP = :P AND RD.EXTRA = 'N' AND ");
}

// TIPOORIG is 2 when the line's code starts with 1913, 1931 or 1932, else 1.
const QString kOrigem = QStringLiteral(
    "CASE WHEN SUBSTRING(RD.CODRE FROM 1 FOR 4) IN ('1913', '1931', '1932') THEN 2 ELSE 1 END AS TIPOORIG");
// The payer's document, else the client's.
const QString kDocumento = semPontuacao(QStringLiteral(
                               "CASE WHEN F.CODIF IS NULL THEN (SELECT FIRST 1 CL.CGC FROM CADCLI CL) ELSE F.INSMF END")) +
                           QStringLiteral(" AS DOC");
// The reversals' month test, on the half-open range :INI <= DTLAN < :FIM.
const QString kEntradaDoMes = QStringLiteral(" AND RC.DTLAN >= :INI AND RC.DTLAN < :FIM");
}  // namespace

// Built once, on the first call, in a function-local static; later calls return that same object.
const Reconstrucao &reconstrucaoDiarioArrecadacao()
{
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("DiarioArrecadacao");
        r.chave = QStringLiteral("DIARIOARRECADACAO");
        r.aviso = QStringLiteral("Diário Arrecadacao.");
        r.tabela = QStringLiteral("PR_DIARIOARRECADACAO");
        // The month and the later ones are cleared in every year the
        // database holds; the numbering continues from the working year's.
        r.doMes = QStringLiteral("IDPESSOA = :P AND CAST(MES AS INTEGER) :OP :MES");
        r.antes = QStringLiteral("IDPESSOA = :P AND ANO = :Y AND CAST(MES AS INTEGER) < :MES");
        const QString doMes = QStringLiteral(" AND EXTRACT(MONTH FROM RC.DTLAN) = :MES");
        // Columns both UNION ALL branches share, in one order: TIPOARREC 1, DOC, the date, the
        // entry number and a CHAVE such as 'RECEIT NLANC 42' for entry 42. Each branch then
        // appends TIPODOC and VALOR.
        const QString comuns = QStringLiteral(", 1 AS TIPOARREC, ") + kDocumento +
                               QStringLiteral(", RC.DTLAN, RC.NLANC AS RECEIT, 'RECEIT NLANC ' || RC.NLANC AS CHAVE, ");
        // The first branch takes positive entries on lines whose code does not start with 95. The
        // second takes negative entries whose own line's code starts with 95. It reports them
        // against the line they deduct from, with the code's first character made 9 ('1112' gives
        // '9112') and the sign turned (-50.00 gives 50.00). The union is ordered by date, then
        // entry number.
        r.consulta =
            QStringLiteral("SELECT * FROM (SELECT "
                           // The line's code when its origin code is a
                           // synthetic one, else the origin code.
                           "CASE WHEN EXISTS (SELECT 1 FROM RECTAB R2 WHERE R2.CODRE = RT.CODRE_ORIGEM AND "
                           "R2.TIPO = 'S') THEN RD.CODRE ELSE RT.CODRE_ORIGEM END AS RECEITA, ") +
            kOrigem + comuns +
            QStringLiteral("CASE WHEN F.CODTIP = 1 THEN 3 WHEN F.CODTIP = 2 AND COALESCE(F.INSMF, '') <> '' THEN 2 "
                           "ELSE 3 END AS TIPODOC, CAST(RC.VAREC AS NUMERIC(18,2)) AS VALOR") +
            linhaDaEntidade(QStringLiteral("RC.FICHA"), QStringLiteral(" LEFT JOIN RECTAB RT ON RT.CODRE = RD.CODRE")) +
            QStringLiteral("RC.VAREC > 0 AND COALESCE(RD.CODRE, '') NOT LIKE '95%'") + doMes +
            QStringLiteral(" UNION ALL SELECT '9' || SUBSTRING(RD.CODRE FROM 2) AS RECEITA, ") + kOrigem + comuns +
            QStringLiteral("CASE WHEN F.CODTIP = 1 THEN 3 WHEN F.CODTIP = 2 AND F.INSMF IS NOT NULL THEN 2 "
                           "ELSE 3 END AS TIPODOC, CAST(-RC.VAREC AS NUMERIC(18,2)) AS VALOR") +
            linhaDaEntidade(QStringLiteral("RC.FICHADEDUZ")) +
            QStringLiteral("RC.VAREC < 0 AND EXISTS (SELECT 1 FROM RECDIS RE WHERE RE.FICHA = RC.FICHA AND "
                           "RE.CODRE LIKE '95%')") +
            doMes + QStringLiteral(") ORDER BY DTLAN, RECEIT");
        // In the first branch RECEITA is null when the line's code has no RECTAB row: the left
        // join leaves CODRE_ORIGEM null and the EXISTS test false.
        r.obrigatorias = {{QStringLiteral("RECEITA"), QStringLiteral("receita sem o código de receita (RECTAB)")}};
        // Values alike on every row of the month: the entity, the working year and the month
        // through mesTexto.
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("ANO"), dm.ano()},
                                                             {QStringLiteral("MES"), mesTexto(mes)}};
        };
        return r;
    }();
    return r;
}

// Built and cached like the collections' description. Its query reads codes from
// PR_DIARIOARRECADACAO, so that table must already hold the collections the month's reversals
// point at.
const Reconstrucao &reconstrucaoEstornoDiarioArrecadacao()
{
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("EstornoDiarioArrecadacao");
        r.chave = QStringLiteral("ESTORNODIARIOARRECADACAO");
        r.aviso = QStringLiteral("Estorno de Receita do Diário de Arrecadação ");
        r.tabela = QStringLiteral("PR_ESTORNODIARIOARRECADACAO");
        r.doMes = porColunaMes();
        // RECEIT_ORIG is 0 for an entry that annuls nothing. In the query below, the first branch
        // takes negative entries on lines not starting with 95, with the sign turned. The second
        // takes positive entries on 95 lines only when the annulled entry's collection is in the
        // table, so its MIN always finds a code without COALESCE. MIN keeps the lowest code when
        // several collections match.
        const QString comuns = QStringLiteral(
            "COALESCE(RC.NLANC_ANULA, 0) AS RECEIT_ORIG, RC.NLANC AS RECEIT, RC.HISTO AS MOTIVO, RC.DTLAN, ");
        // A discount's reversal reaches the collection of the reversed
        // instalment's discount on the same line; any other reversal the
        // collection of the entry it annuls. Collections not in the table
        // (an earlier year's) are written as 0.
        r.consulta =
            QStringLiteral(
                "SELECT * FROM (SELECT COALESCE(CASE WHEN RC.PKEMP IS NOT NULL THEN "
                "(SELECT MIN(PD.CODIGO) FROM DESCSUB DS INNER JOIN DESSUB SB ON SB.PKEMP = DS.PKEMP AND "
                "SB.NUMSUB = DS.NUMSUB INNER JOIN DESCSUB DA ON DA.PKEMP = SB.PKEMP AND DA.NUMSUB = SB.NUMSUBA AND "
                "DA.FICHA = DS.FICHA INNER JOIN RECEIT RA ON RA.PKEMP = DA.PKEMP AND RA.NUMSUB = DA.NUMSUB AND "
                "RA.FICHA = DA.FICHA INNER JOIN PR_DIARIOARRECADACAO PD ON PD.RECEIT = RA.NLANC "
                "WHERE DS.PKEMP = RC.PKEMP AND DS.NUMSUB = RC.NUMSUB AND DS.FICHA = RC.FICHA) "
                "ELSE (SELECT MIN(PD.CODIGO) FROM PR_DIARIOARRECADACAO PD WHERE PD.RECEIT = RC.NLANC_ANULA) END, 0) "
                "AS CODORIG, ") +
            comuns +
            QStringLiteral("CAST(-RC.VAREC AS NUMERIC(18,2)) AS VALOR"
                           " FROM RECEIT RC INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA"
                           " INNER JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA"
                           " WHERE T.CODAUDESP = :P AND RD.EXTRA = 'N' AND RC.VAREC < 0"
                           " AND COALESCE(RD.CODRE, '') NOT LIKE '95%'") +
            kEntradaDoMes +
            QStringLiteral(" UNION ALL SELECT (SELECT MIN(PD.CODIGO) FROM PR_DIARIOARRECADACAO PD "
                           "WHERE PD.RECEIT = RC.NLANC_ANULA) AS CODORIG, ") +
            comuns +
            QStringLiteral("CAST(RC.VAREC AS NUMERIC(18,2)) AS VALOR"
                           " FROM RECEIT RC INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA"
                           " INNER JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA"
                           " WHERE T.CODAUDESP = :P AND RD.EXTRA = 'N' AND RC.VAREC > 0 AND RD.CODRE LIKE '95%'"
                           " AND EXISTS (SELECT 1 FROM PR_DIARIOARRECADACAO PD WHERE PD.RECEIT = RC.NLANC_ANULA)") +
            kEntradaDoMes + QStringLiteral(") ORDER BY DTLAN, RECEIT");
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("ANO"), dm.ano()},
                                                             {QStringLiteral("MES"), mesTexto(mes)}};
        };
        return r;
    }();
    return r;
}

void ATUALIZA_DIARIOARRECADACAO(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoDiarioArrecadacao());
}

// Run after ATUALIZA_DIARIOARRECADACAO for the same month. Otherwise a reversal whose collection
// is not yet in the table gets CODORIG 0 in the first branch and is left out of the second.
void ATUALIZA_ESTORNODIARIOARRECADACAO(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoDiarioArrecadacao());
}

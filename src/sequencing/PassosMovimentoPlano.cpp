// The plan's movement steps: the program, indicator and action movements of
// a month (their SEQ_ORDCRO is the month the layouts send them in, not a
// running code) and the codes of the actions not correlated between the
// plan and the guidelines law.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "sequencing/UDmAtualiza.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
// Returns the first day of month `mes` of year `ano`. Any `mes` above 12 gives January 1 of `ano +
// 1`, so `inicio(Y, m + 1)` is always the exclusive end of month `m`. For m = 12 the range is
// [December 1 of Y, January 1 of Y + 1).
QDate inicio(int ano, int mes)
{
    return mes > 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes, 1);
}

// Null or non-text values become an empty string before the cut. Longer text keeps only its first
// 250 characters.
QString texto250(const QVariant &v)
{
    return v.toString().left(250);
}

// Works on a copy, because `s` is const. Every single quote is removed, not just the ones at the
// ends.
QString semAspas(const QString &s)
{
    return QString(s).remove(QLatin1Char('\''));
}

// Leading and trailing spaces are ignored. Anything that is not a whole int gives 0: null, empty,
// "12a", or a number too large for int.
int inteiroOuZero(const QVariant &v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The months after `mes` that a movement table holds rows of.
std::vector<int> mesesComLinhas(const QString &sql, const QVariantList &params)
{
    // Reads only the first column of each row, as an int. The caller's SQL alone decides which
    // months come back, and duplicates are kept.
    std::vector<int> meses;
    for (const auto &linha : db::selectAll(DM->Conexao, sql, params).rows)
        meses.push_back(linha[0].toInt());
    return meses;
}

// One row by its column names.
struct Linha {
    // Holds references only, so a Linha must not outlive the table or the row it was built from.
    const db::ResultTable &t;
    const std::vector<QVariant> &r;
    QVariant operator[](const char *nome) const
    {
        // Searches the columns in order, ignoring case, and the first match wins. A misspelt name
        // throws instead of binding null, which aborts the step.
        const QString n = QString::fromLatin1(nome);
        for (size_t i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
                return r[i];
        throw std::logic_error(std::string("coluna ausente: ") + nome);
    }
};
}  // namespace

void TDmAtualiza::executaMovimento(const QString &aviso, const std::function<std::vector<int>(int)> &mesesApos,
                                   const std::function<void(int)> &apagaDesde, const std::function<int(int)> &montaMes)
{
    // The scope guard closes the wait dialog on every exit, including a throw from any callback.
    aguarde(QStringLiteral("CRIAR"), aviso);
    auto fim = qScopeGuard([this] { aguarde(QStringLiteral("DESTRUIR")); });
    const int M = mes();
    db::TransactionGuard transacao(DM->Conexao);
    // The later months the delete takes away are rebuilt with the month, so
    // that re-running a month leaves no later month without its movements.
    std::vector<int> meses = mesesApos(M);
    // Months at or before M, or past 12, are dropped. M is always added, then the list is sorted
    // and deduplicated. Example: M = 3 and {5, 4, 5, 14} becomes {3, 4, 5}.
    meses.erase(std::remove_if(meses.begin(), meses.end(), [M](int m) { return m <= M || m > 12; }), meses.end());
    meses.push_back(M);
    std::sort(meses.begin(), meses.end());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
    apagaDesde(M);
    // Months are built in ascending order. The counts `montaMes` returns are ignored here.
    for (const int m : meses)
        montaMes(m);
    // Commit is reached only if every month was built without throwing.
    transacao.Commit();
}

// ---------------------------------------------------------------- indicators

void TDmAtualiza::ATUALIZA_META_ORDCRON()
{
    const int Y = ano();
    const QString P = IDPESSOA;
    // The unit of measure is a LEFT JOIN, so an indicator without one still comes out, with a null
    // unit code that later binds as "0".
    const QString juncoes = QStringLiteral(
        " INNER JOIN PPA_PROGRAMA P ON P.CODPROG = I.CODPROG INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA "
        "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = I.UNIDADE");
    const QString colunas = QStringLiteral(
        "I.TIPOINDIC, I.NATURINDIC, I.DESCRICAO, TP.TCE_PUBLICO, U.TCEMT_COD, L.JUSTIFICA");
    auto monta = [&](int m) {
        QString sql;
        QVariantList params;
        // New ('NV') indicators are sent only in January, all dated January 1 of the working year.
        if (m == 1) {
            sql += QStringLiteral("SELECT 'NV' AS TIPO, I.CODMETA, I.CODLEI, 1 AS TIPOMOV, CAST(? AS DATE) AS DTMOV, "
                                  "L.DTENVIO AS DTBASE, I.INDICER, ") +
                   colunas +
                   QStringLiteral(" FROM PPA_METAS I INNER JOIN PPA_CADASTRO L ON L.CODLEI = I.CODLEI") + juncoes +
                   QStringLiteral(" WHERE I.TIPO_LANC = 'NV' UNION ALL ");
            // Binds the CAST(? AS DATE) of the January branch. It must come first because
            // parameters are positional.
            params << QDate(Y, 1, 1);
        }
        // The 'AL' branch writes its own joins instead of `juncoes`, so the program comes from the
        // amendment (X.CODPROG), not the indicator. TIPOMOV is 4 for an 'EX' amendment and 2
        // otherwise.
        sql += QStringLiteral("SELECT 'IN' AS TIPO, I.CODMETA, I.CODLEI, 1 AS TIPOMOV, L.DTINIALT AS DTMOV, "
                              "L.DTENVIO AS DTBASE, I.INDICER, ") +
               colunas +
               QStringLiteral(" FROM PPA_METAS I INNER JOIN PPA_CADASTRO L ON L.CODLEI = I.CODLEI") + juncoes +
               QStringLiteral(" WHERE I.TIPO_LANC = 'IN' AND L.DTINIALT >= ? AND L.DTINIALT < ? UNION ALL "
                              "SELECT 'AL', X.CODMETA, X.CODLEI, CASE WHEN X.SITUACAO = 'EX' THEN 4 ELSE 2 END, "
                              "L.DTINIALT, L.DTINIALT, X.INDICER, ") +
               colunas +
               QStringLiteral(" FROM PPA_METAALT X INNER JOIN PPA_METAS I ON I.CODMETA = X.CODMETA "
                              "INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI "
                              "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG "
                              "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA "
                              "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = I.UNIDADE "
                              "WHERE L.DTINIALT >= ? AND L.DTINIALT < ?");
        // Binds the date ranges of the 'IN' and 'AL' branches, in placeholder order.
        params << inicio(Y, m) << inicio(Y, m + 1) << inicio(Y, m) << inicio(Y, m + 1);
        // Sorts by TIPO, CODMETA, CODLEI, DTMOV, TIPOMOV. As text, TIPO puts 'AL' rows before
        // 'IN', and 'IN' before 'NV'.
        const db::ResultTable t = db::selectAll(
            DM->Conexao, QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ORDER BY 1, 2, 3, 5, 4"), params);
        aguardeTotal(int(t.rows.size()));
        // SEQ_ORDCRO receives the month being built, and CODLEI_MOV is always 0.
        db::Statement insere(
            DM->Conexao,
            QStringLiteral("INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, "
                           "TIPOINDICADOR, TIPONATUREZA, DESCRICAO, PUBLICOALVO, DTBASE, MEDIDA, MEDIDAESPERADA, "
                           "CODLEI_MOV, NOTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
        for (const auto &r : t.rows) {
            const Linha l{t, r};
            const QString tipoIndic = l["TIPOINDIC"].toString().trimmed();
            // An empty indicator type binds "0". Public and unit codes bind as numeric text, with
            // 0 when they are not integers. A null INDICER goes to MEDIDAESPERADA as 0, and the
            // law's note is cut to 250 characters.
            insere.bindAll({P, l["CODMETA"], l["CODLEI"], m, l["TIPOMOV"], l["DTMOV"],
                            tipoIndic.isEmpty() ? QStringLiteral("0") : tipoIndic, l["NATURINDIC"], l["DESCRICAO"],
                            QString::number(inteiroOuZero(l["TCE_PUBLICO"])), l["DTBASE"],
                            QString::number(inteiroOuZero(l["TCEMT_COD"])),
                            l["INDICER"].isNull() ? QVariant(0) : l["INDICER"], texto250(l["JUSTIFICA"])});
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return int(t.rows.size());
    };
    executaMovimento(
        QStringLiteral("Movimento Indicador."),
        [&](int M) {
            // Limited to the current entity, like the delete below, so other entities' movements
            // are left alone.
            return mesesComLinhas(QStringLiteral("SELECT DISTINCT A.SEQ_ORDCRO FROM PR_MOVIMENTOINDICADOR A "
                                                 "WHERE A.SEQ_ORDCRO > ? AND A.IDPESSOA = ?"),
                                  {M, P});
        },
        [&](int M) {
            DM->Conexao.ExecSQL(
                QStringLiteral("DELETE FROM PR_MOVIMENTOINDICADOR WHERE SEQ_ORDCRO >= ? AND IDPESSOA = ?"), {M, P});
        },
        monta);
}

// ---------------------------------------------------------------- programs

void TDmAtualiza::ATUALIZA_MOVIMENTO_PROGRAMA()
{
    const int Y = ano();
    const QString P = IDPESSOA;
    // The law's note (L.JUSTIFICA) is null in the first January branch whenever the program's own
    // law is missing, because that join is a LEFT JOIN.
    const QString colunas = QStringLiteral("TP.NOME, TP.CLASSIF, TP.OBJETIVO, L.JUSTIFICA");
    const QString registro = QStringLiteral(" INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA");
    auto monta = [&](int m) {
        QString sql;
        QVariantList params;
        if (m == 1) {
            // In January three 'NV' branches can return the same program, once per source. UNION
            // ALL keeps all of them, since DISTINCT applies only within each branch. The
            // CAD_LEISDIVERSAS branch records the action's other law as CODLEI.
            const QVariant dia1 = QDate(Y, 1, 1);
            // New programs having an action of another law; of a guidelines
            // law; of the plan law that starts in the working year.
            sql += QStringLiteral(
                       "SELECT DISTINCT 'CAD_LEISDIVERSAS' AS TB, 'NV' AS TIPO, P.PROGRAMA, A.CODLEI_DIVERSAS AS CODLEI, "
                       "1 AS TIPOMOV, CAST(? AS DATE) AS DTMOV, ") +
                   colunas +
                   QStringLiteral(" FROM PPA_PROGRAMA P INNER JOIN PPA_ACOES A ON A.CODPROG = P.CODPROG "
                                  "INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS") +
                   registro +
                   QStringLiteral(" LEFT JOIN PPA_CADASTRO L ON L.CODLEI = P.CODLEI WHERE P.TIPO_LANC = 'NV' UNION ALL "
                                  "SELECT DISTINCT 'PPA_CADASTRO', 'NV', P.PROGRAMA, COALESCE(P.CODLEI_LDO, 0), 1, "
                                  "CAST(? AS DATE), ") +
                   colunas +
                   QStringLiteral(" FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO L ON L.CODLEI = P.CODLEI_LDO "
                                  "AND L.MODULO = 'LDO'") +
                   registro +
                   QStringLiteral(" WHERE P.TIPO_LANC = 'NV' UNION ALL "
                                  "SELECT DISTINCT 'PPA_CADASTRO', 'NV', P.PROGRAMA, COALESCE(P.CODLEI, 0), 1, "
                                  "CAST(? AS DATE), ") +
                   colunas +
                   QStringLiteral(" FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO L ON L.CODLEI = P.CODLEI "
                                  "AND L.MODULO = 'PPA'") +
                   registro + QStringLiteral(" WHERE P.TIPO_LANC = 'NV' AND L.ANOINI = ? UNION ALL ");
            // Three January 1 dates for the three CAST placeholders, then the year as text for
            // L.ANOINI = ?.
            params << dia1 << dia1 << dia1 << QString::number(Y);
        }
        // Included programs go in the month of their law's amendment, as
        // their actions and indicators do.
        sql += QStringLiteral("SELECT DISTINCT 'PPA_CADASTRO' AS TB, 'IN' AS TIPO, P.PROGRAMA, P.CODLEI, 1 AS TIPOMOV, "
                              "L.DTINIALT AS DTMOV, ") +
               colunas +
               QStringLiteral(" FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO L ON L.CODLEI = P.CODLEI") + registro +
               QStringLiteral(" WHERE P.TIPO_LANC = 'IN' AND L.DTINIALT >= ? AND L.DTINIALT < ? UNION ALL "
                              "SELECT DISTINCT 'PPA_CADASTRO', 'AL', P.PROGRAMA, X.CODLEI, "
                              "CASE WHEN X.SITUACAO = 'EX' THEN 4 ELSE 2 END, L.DTINIALT, ") +
               colunas +
               QStringLiteral(" FROM PPA_PROGALT X INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG "
                              "INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI") +
               registro + QStringLiteral(" WHERE L.DTINIALT >= ? AND L.DTINIALT < ?");
        // Binds the date ranges of the 'IN' and 'AL' branches, in placeholder order.
        params << inicio(Y, m) << inicio(Y, m + 1) << inicio(Y, m) << inicio(Y, m + 1);
        // Sorts by TIPO, PROGRAMA, CODLEI, DTMOV, TB, TIPOMOV.
        const db::ResultTable t = db::selectAll(
            DM->Conexao, QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ORDER BY 2, 3, 4, 6, 1, 5"),
            params);
        aguardeTotal(int(t.rows.size()));
        db::Statement insere(
            DM->Conexao,
            QStringLiteral("INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, "
                           "DESCRICAO, FINALISTICO, OBJETIVO, CODLEI_MOV, NOTA, TABELA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"));
        for (const auto &r : t.rows) {
            const Linha l{t, r};
            // CLASSIF 1 stores "S" in FINALISTICO, 2 stores "N", and any other value, including
            // null, binds an empty QString.
            const int classif = l["CLASSIF"].toInt();
            insere.bindAll({P, l["PROGRAMA"], l["CODLEI"], m, l["TIPOMOV"], l["DTMOV"], l["NOME"],
                            classif == 1   ? QStringLiteral("S")
                            : classif == 2 ? QStringLiteral("N")
                                           : QString(),
                            texto250(l["OBJETIVO"]), texto250(l["JUSTIFICA"]), l["TB"].toString().trimmed()});
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return int(t.rows.size());
    };
    executaMovimento(
        QStringLiteral("Movimento Programa."),
        [&](int M) {
            // Limited to the current entity, like the delete below.
            return mesesComLinhas(QStringLiteral("SELECT DISTINCT A.SEQ_ORDCRO FROM PR_MOVIMENTOPROGRAMA A "
                                                 "WHERE A.SEQ_ORDCRO > ? AND A.IDPESSOA = ?"),
                                  {M, P});
        },
        [&](int M) {
            DM->Conexao.ExecSQL(
                QStringLiteral("DELETE FROM PR_MOVIMENTOPROGRAMA WHERE SEQ_ORDCRO >= ? AND IDPESSOA = ?"), {M, P});
        },
        monta);
}

// ---------------------------------------------------------------- actions

namespace {
// The action movements of month `m` of every entity, by law table.
QString fonteAcoes(int m, QVariantList &params, int Y)
{
    // %1 is the column giving the program code and %2 the column giving the law. The amendment
    // branch passes its own X columns for both.
    const QString comum = QStringLiteral(
        " INNER JOIN PPA_PROGRAMA P ON P.CODPROG = %1 INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
        "INNER JOIN PPA_CADASTRO L ON L.CODLEI = %2 INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA "
        "INNER JOIN TABPROJATIV J ON J.PROJATIV = A.PROJATIV LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = J.UNIDADE "
        "LEFT JOIN CAD_LEISDIVERSAS DV ON DV.CODLEI = A.CODLEI_DIVERSAS");
    // The project's first digit for an action of a law of module "5".
    const QString tipoAcao = QStringLiteral(
        "CASE WHEN DV.MODULO = '5' THEN SUBSTRING(CAST(J.PROJATIV AS VARCHAR(10)) FROM 1 FOR 1) ELSE J.TIPO END");
    // %1 is the TB literal, %2 the CODLEI column and %3 the TIPOACAO expression. A blank or null
    // TIPOMOVTCE becomes '1'. DTINICIO and DTFIM are text built from the law's first and last
    // years.
    const QString novo = QStringLiteral(
        "SELECT DISTINCT %1 AS TB, 'NV' AS TIPO, E.CODAUDESP AS IDPESSOA, A.CODACAO, %2 AS CODLEI, "
        "COALESCE(NULLIF(TRIM(A.TIPOMOVTCE), ''), '1') AS TIPOMOV, CAST(? AS DATE) AS DTMOV, A.FUNCAO, A.SUBFUNCAO, "
        "L.ANOINI AS ANO_APLIC, A.NATUREZA, %3 AS TIPOACAO, P.JUSTIF, J.PRODUTO_TCE, U.TCEMT_COD, "
        "L.ANOINI || '-01-01' AS DTINICIO, L.ANOFIM || '-12-31' AS DTFIM, L.JUSTIFICA, A.ENVIOTCE FROM PPA_ACOES A");
    // Unlike indicators and programs, new actions are queried every month. In January (? = 1) all
    // of them pass. Later, only those whose ENVIOTCE equals the two-digit month text pass.
    const QString doMes = QStringLiteral(" AND (? = 1 OR A.ENVIOTCE = ?)");
    // Included and amended actions start at their law's amendment date and end on December 31 of
    // that date's year. %1 chooses whether NATUREZA comes from the action or from the amendment.
    const QString alterado = QStringLiteral(
        "A.FUNCAO, A.SUBFUNCAO, L.ANOINI, %1, ") + tipoAcao + QStringLiteral(
        ", P.JUSTIF, J.PRODUTO_TCE, U.TCEMT_COD, CAST(L.DTINIALT AS VARCHAR(10)), "
        "EXTRACT(YEAR FROM L.DTINIALT) || '-12-31', L.JUSTIFICA, A.ENVIOTCE");
    const QDate dia1(Y, 1, 1);
    // The month as two zero-padded digits, compared with ENVIOTCE. Example: m = 3 gives "03".
    const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    // Only the CAD_LEISDIVERSAS branch uses J.TIPO directly, and its inner join keeps only actions
    // that have another law. UNION, not UNION ALL, drops rows repeated across branches. IDPESSOA
    // comes from each action's company, so every entity is covered.
    QString sql =
        novo.arg(QStringLiteral("'CAD_LEISDIVERSAS'"), QStringLiteral("A.CODLEI_DIVERSAS"), QStringLiteral("J.TIPO")) +
        comum.arg(QStringLiteral("A.CODPROG"), QStringLiteral("A.CODLEI")) +
        QStringLiteral(" INNER JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS WHERE A.TIPO_LANC = 'NV'") +
        doMes + QStringLiteral(" UNION ") +
        novo.arg(QStringLiteral("'PPA_CADASTRO'"), QStringLiteral("P.CODLEI_LDO"), tipoAcao) +
        comum.arg(QStringLiteral("A.CODPROG"), QStringLiteral("P.CODLEI_LDO")) +
        QStringLiteral(" WHERE A.TIPO_LANC = 'NV'") + doMes + QStringLiteral(" UNION ") +
        novo.arg(QStringLiteral("'PPA_CADASTRO'"), QStringLiteral("A.CODLEI"), tipoAcao) +
        comum.arg(QStringLiteral("A.CODPROG"), QStringLiteral("A.CODLEI")) +
        QStringLiteral(" WHERE A.TIPO_LANC = 'NV'") + doMes +
        QStringLiteral(" UNION SELECT DISTINCT 'PPA_CADASTRO', 'IN', E.CODAUDESP, A.CODACAO, A.CODLEI, "
                       "COALESCE(NULLIF(TRIM(A.TIPOMOVTCE), ''), '1'), L.DTINIALT, ") +
        alterado.arg(QStringLiteral("A.NATUREZA")) + QStringLiteral(" FROM PPA_ACOES A") +
        comum.arg(QStringLiteral("A.CODPROG"), QStringLiteral("A.CODLEI")) +
        QStringLiteral(" WHERE A.TIPO_LANC = 'IN' AND L.DTINIALT >= ? AND L.DTINIALT < ?"
                       " UNION SELECT DISTINCT 'PPA_CADASTRO', 'AL', E.CODAUDESP, A.CODACAO, X.CODLEI, "
                       "CASE WHEN X.SITUACAO = 'EX' THEN '4' ELSE '2' END, L.DTINIALT, ") +
        alterado.arg(QStringLiteral("X.NATUREZA")) +
        QStringLiteral(" FROM PPA_ACAOALT X INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO") +
        comum.arg(QStringLiteral("X.CODPROG"), QStringLiteral("X.CODLEI")) +
        QStringLiteral(" WHERE L.DTINIALT >= ? AND L.DTINIALT < ?");
    // Each of the three 'NV' branches binds, in order, the CAST date, `m` for ? = 1, and `mm` for
    // ENVIOTCE.
    for (int i = 0; i < 3; ++i)
        params << dia1 << m << mm;
    // Binds the date ranges of the 'IN' and 'AL' branches, in placeholder order.
    params << inicio(Y, m) << inicio(Y, m + 1) << inicio(Y, m) << inicio(Y, m + 1);
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ORDER BY TIPO, CODACAO, CODLEI, DTMOV, TB, IDPESSOA");
}
}  // namespace

void TDmAtualiza::ATUALIZA_ACAO_ORDCRON()
{
    const int Y = ano();
    auto monta = [&](int m) {
        QVariantList params;
        const QString sql = fonteAcoes(m, params, Y);
        // Only the query for the run's own month goes to SQL_MEMO; later months being rebuilt do
        // not.
        if (m == mes())
            SQL_MEMO(sql, QStringLiteral("MovimentoAcao"), QStringLiteral("-- Salva na tabela PR_MOVIMENTOACAO"));
        const db::ResultTable t = db::selectAll(DM->Conexao, sql, params);
        aguardeTotal(int(t.rows.size()));
        // TIPOEXECUCAO is always '99', ACAOCONTINUA 'N' and CODLEI_MOV 0.
        db::Statement insere(
            DM->Conexao,
            QStringLiteral("INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, FUNCAO, "
                           "SUBFUNCAO, ANOFUNCAO, NATUREZA, TIPOEXECUCAO, TIPOACAO, ACAOCONTINUA, DESCRICAO, CODPRODUTO, "
                           "MEDIDA, DTINICIO, DTFIM, CODLEI_MOV, NOTA, TABELA, ENVIOTCE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '99', ?, 'N', ?, ?, ?, ?, ?, 0, ?, ?, ?)"));
        for (const auto &r : t.rows) {
            const Linha l{t, r};
            const QString natureza = l["NATUREZA"].toString().trimmed();
            // An empty nature binds "99". DESCRICAO is the program's JUSTIF and NOTA the law's
            // note: each is cut to 250 characters first, then has its quotes removed, so it may
            // end up shorter than 250.
            insere.bindAll({l["IDPESSOA"], l["CODACAO"], l["CODLEI"], m, l["TIPOMOV"].toString().trimmed(),
                            l["DTMOV"], l["FUNCAO"], l["SUBFUNCAO"], l["ANO_APLIC"],
                            natureza.isEmpty() ? QStringLiteral("99") : natureza,
                            l["TIPOACAO"].toString().trimmed(), semAspas(texto250(l["JUSTIF"])),
                            QString::number(inteiroOuZero(l["PRODUTO_TCE"])),
                            QString::number(inteiroOuZero(l["TCEMT_COD"])), l["DTINICIO"], l["DTFIM"],
                            semAspas(texto250(l["JUSTIFICA"])), l["TB"].toString().trimmed(), l["ENVIOTCE"]});
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return int(t.rows.size());
    };
    executaMovimento(
        QStringLiteral("Movimento Ação."),
        [](int M) {
            // There is no entity filter here or in the delete, matching the query, which returns
            // actions of every entity.
            return mesesComLinhas(
                QStringLiteral("SELECT DISTINCT A.SEQ_ORDCRO FROM PR_MOVIMENTOACAO A WHERE A.SEQ_ORDCRO > ?"), {M});
        },
        [](int M) { DM->Conexao.ExecSQL(QStringLiteral("DELETE FROM PR_MOVIMENTOACAO WHERE SEQ_ORDCRO >= ?"), {M}); },
        monta);
}

void TDmAtualiza::ATUALIZA_MOVIMENTOACAOANO()
{
    const int Y = ano();
    auto monta = [&](int m) {
        // Picks the month's action movements by DTMOV, not SEQ_ORDCRO, so January's 'NV' rows
        // (dated January 1) belong to month 1. CODLEI and ANOINI come from the table named in
        // TABELA, and movements whose law is not found are left out.
        const QString sql = QStringLiteral(
            "SELECT M.IDPESSOA, M.CODACAO, M.TABELA, M.NOTA, M.TIPOMOV, M.DTMOV, "
            "CASE WHEN M.TABELA = 'CAD_LEISDIVERSAS' THEN D.CODLEI ELSE L.CODLEI END AS CODLEI, "
            "CASE WHEN M.TABELA = 'CAD_LEISDIVERSAS' THEN D.ANOINI ELSE L.ANOINI END AS ANOINI, "
            "A.META1, A.META2, A.META3, A.META4, A.ANO1, A.ANO2, A.ANO3, A.ANO4 "
            "FROM PR_MOVIMENTOACAO M INNER JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
            "LEFT JOIN CAD_LEISDIVERSAS D ON D.CODLEI = A.CODLEI_DIVERSAS "
            "LEFT JOIN PPA_CADASTRO L ON L.CODLEI = M.CODLEI "
            "WHERE M.DTMOV >= ? AND M.DTMOV < ? AND ((M.TABELA = 'CAD_LEISDIVERSAS' AND D.CODLEI IS NOT NULL) "
            "OR (M.TABELA = 'PPA_CADASTRO' AND L.CODLEI IS NOT NULL))");
        if (m == mes())
            SQL_MEMO(sql, QStringLiteral("MovimentoAcaoAno"), QStringLiteral("-- Salva na tabela PR_MOVIMENTOACAOANO"));
        // Binds the [first day of m, first day of m + 1) range for DTMOV.
        const db::ResultTable t = db::selectAll(DM->Conexao, sql, {inicio(Y, m), inicio(Y, m + 1)});
        // Four yearly rows a movement, from its law's first year on.
        struct Ano {
            QVariantList valores;
            QString chave;
        };
        std::vector<Ano> anos;
        for (const auto &r : t.rows) {
            const Linha l{t, r};
            // An ANOINI that is not an integer counts as 0, so its years become 0 to 3.
            const int anoIni = inteiroOuZero(l["ANOINI"]);
            for (int k = 0; k < 4; ++k) {
                // Builds the names META1–META4 and ANO1–ANO4; Linha throws if the query lacks any
                // of them.
                const QByteArray meta = "META" + QByteArray::number(k + 1), rec = "ANO" + QByteArray::number(k + 1);
                const QVariant vMeta = l[meta.constData()], vRec = l[rec.constData()];
                Ano a;
                // Null goals and resources bind as 0, in the order of the INSERT placeholders
                // below.
                a.valores = {l["IDPESSOA"], l["CODACAO"], l["CODLEI"], anoIni + k, l["DTMOV"], l["TIPOMOV"],
                             vMeta.isNull() ? QVariant(0) : vMeta, vRec.isNull() ? QVariant(0) : vRec,
                             semAspas(l["NOTA"].toString()), l["TABELA"]};
                // Numbers are zero-padded so that text order matches numeric order. Example:
                // CODACAO 7 gives "0000000007", which sorts before "0000000012", whereas "7" sorts
                // after "12". The key orders rows by entity, action, law, year, movement date and
                // table.
                a.chave = QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(l["IDPESSOA"].toLongLong(), 10, 10, QLatin1Char('0'))
                              .arg(l["CODACAO"].toLongLong(), 10, 10, QLatin1Char('0'))
                              .arg(l["CODLEI"].toLongLong(), 10, 10, QLatin1Char('0'))
                              .arg(anoIni + k, 6, 10, QLatin1Char('0'))
                              .arg(l["DTMOV"].toDate().toString(Qt::ISODate), l["TABELA"].toString());
                anos.push_back(std::move(a));
            }
        }
        // Stable, so rows with equal keys stay in query order.
        std::stable_sort(anos.begin(), anos.end(), [](const Ano &a, const Ano &b) { return a.chave < b.chave; });
        aguardeTotal(int(anos.size()));
        // SEQ_ORDCRO is always 1 and CODLEI_MOV always 0.
        db::Statement insere(DM->Conexao,
                             QStringLiteral("INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, "
                                            "DTMOV, TIPOMOV, METAFISICA, RECURSO, CODLEI_MOV, NOTA, TABELA) "
                                            "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, 0, ?, ?)"));
        for (const Ano &a : anos) {
            insere.bindAll(a.valores);
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return int(anos.size());
    };
    // Every month from the run's on is rebuilt from the action movements the
    // previous step left, so the yearly rows always match them.
    executaMovimento(
        QStringLiteral("Movimento Ação Ano."),
        [](int M) {
            // Returns every month after M up to 12, whether it has rows or not.
            std::vector<int> meses;
            for (int m = M + 1; m <= 12; ++m)
                meses.push_back(m);
            return meses;
        },
        [Y](int M) {
            // Deletes by DTMOV, for every entity, from the first day of M up to January 1 of the
            // next year.
            DM->Conexao.ExecSQL(QStringLiteral("DELETE FROM PR_MOVIMENTOACAOANO WHERE DTMOV >= ? AND DTMOV < ?"),
                                {inicio(Y, M), inicio(Y, 13)});
        },
        monta);
}

// ---------------------------------------------------------------- non-correlated actions

void TDmAtualiza::ATUALIZA_ACAO_ORDCRON_NCORR()
{
    // Only assigns codes to existing rows, so it handles its own wait dialog and transaction
    // instead of using executaMovimento's delete-and-rebuild.
    aguarde(QStringLiteral("CRIAR"), QStringLiteral("Ação Não Correlacionada."));
    auto fim = qScopeGuard([this] { aguarde(QStringLiteral("DESTRUIR")); });
    const int M = mes();
    const QString P = IDPESSOA;
    // The entity's actions whose program differs between the plan and the
    // guidelines law and that belong to no other law.
    const QString acoes = QStringLiteral(
        " INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
        "WHERE E.CODAUDESP = ? AND P.PPA <> P.LDO AND COALESCE(A.CODLEI_DIVERSAS, 0) = 0");
    // Included actions and amendments: month of their law's amendment and code.
    const QString alterados = QStringLiteral(
        "SELECT EXTRACT(MONTH FROM L.DTINIALT) AS MES, A.SEQ_ORDCRO_NCORR AS COD FROM PPA_ACOES A "
        "INNER JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI") + acoes + QStringLiteral(" AND A.TIPO_LANC = 'IN' "
        "UNION ALL SELECT EXTRACT(MONTH FROM L.DTINIALT), X.SEQ_ORDCRO_NCORR FROM PPA_ACAOALT X "
        "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI") + acoes;

    db::TransactionGuard transacao(DM->Conexao);
    // Before numbering month M, every earlier month's included actions and amendments must already
    // have codes, because M's codes continue from theirs.
    if (M > 1) {
        const QVariant semCodigo = DM->Conexao.selectValue(
            QStringLiteral("SELECT MIN(MES) FROM (") + alterados +
                QStringLiteral(") WHERE MES < ? AND COALESCE(COD, 0) = 0"),
            {P, P, M});
        if (!semCodigo.isNull()) {
            // The guard is dismissed so the dialog is closed here, once and before the message,
            // rather than again on the throw.
            fim.dismiss();
            aguarde(QStringLiteral("DESTRUIR"));
            Erros = 1;
            transacao.Rollback();  // before the warning waits for the user
            uniShowMessage(QStringLiteral("Ações com código sequencial nulo para o mês ") + semCodigo.toString(),
                           ui::mtWarning);
            throw EAbort();
        }
    }
    // Later months are renumbered only if they already hold codes, since their start depends on
    // the codes of M. Later months without codes are left out.
    std::vector<int> meses{M};
    for (const auto &linha :
         db::selectAll(DM->Conexao,
                       QStringLiteral("SELECT DISTINCT MES FROM (") + alterados +
                           QStringLiteral(") WHERE MES > ? AND COALESCE(COD, 0) <> 0 ORDER BY 1"),
                       {P, P, M})
             .rows)
        meses.push_back(linha[0].toInt());

    db::Statement acao(DM->Conexao, QStringLiteral("UPDATE PPA_ACOES Z SET Z.SEQ_ORDCRO_NCORR = ? WHERE Z.CODACAO = ?"));
    db::Statement alteracao(DM->Conexao,
                            QStringLiteral("UPDATE PPA_ACAOALT Z SET Z.SEQ_ORDCRO_NCORR = ? WHERE Z.CODALT = ?"));
    for (const int m : meses) {
        // January starts at 1; a later month after the greatest code of the
        // earlier months' included actions and amendments.
        long long n = 1;
        // MAX over no rows is null, which becomes 0 and so gives 1. Example: if the earlier
        // months' greatest code is 17, this month starts at 18.
        if (m > 1)
            n = DM->Conexao
                    .selectValue(QStringLiteral("SELECT MAX(COALESCE(COD, 0)) FROM (") + alterados +
                                     QStringLiteral(") WHERE MES < ?"),
                                 {P, P, m})
                    .toLongLong() +
                1;
        QString sql;
        QVariantList params;
        // Only January also numbers new actions of PPA or LDO laws, dated by the law's sending
        // date; this part binds P once.
        if (m == 1) {
            sql = QStringLiteral("SELECT DISTINCT L.DTENVIO AS DT, A.CODACAO, A.CODLEI, 'NV' AS TIPO, "
                                 "CAST(NULL AS INTEGER) AS CODALT FROM PPA_ACOES A "
                                 "INNER JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI") +
                  acoes + QStringLiteral(" AND A.TIPO_LANC = 'NV' AND L.MODULO IN ('PPA', 'LDO') UNION ");
            params << P;
        }
        sql += QStringLiteral("SELECT DISTINCT L.DTINIALT AS DT, A.CODACAO, A.CODLEI, 'IN' AS TIPO, "
                              "CAST(NULL AS INTEGER) AS CODALT FROM PPA_ACOES A INNER JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI") +
               acoes +
               QStringLiteral(" AND A.TIPO_LANC = 'IN' AND EXTRACT(MONTH FROM L.DTINIALT) = ? UNION "
                              "SELECT DISTINCT L.DTINIALT, A.CODACAO, X.CODLEI, 'AL', X.CODALT FROM PPA_ACAOALT X "
                              "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO "
                              "INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI") +
               acoes + QStringLiteral(" AND EXTRACT(MONTH FROM L.DTINIALT) = ?");
        // One P for each `acoes`, plus the month for each EXTRACT, in placeholder order.
        params << P << m << P << m;
        // Codes are handed out in this order, counting up from `n`. Example: with n = 1, three
        // rows get 1, 2 and 3.
        const db::ResultTable t = db::selectAll(
            DM->Conexao, QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") ORDER BY DT, CODACAO, CODLEI, TIPO, CODALT"),
            params);
        aguardeTotal(int(t.rows.size()));
        for (const auto &r : t.rows) {
            const Linha l{t, r};
            // An 'AL' row updates its amendment by CODALT; any other row updates its action by
            // CODACAO.
            db::Statement &u = l["TIPO"].toString().trimmed() == QLatin1String("AL") ? alteracao : acao;
            u.bindAll({n++, l["TIPO"].toString().trimmed() == QLatin1String("AL") ? l["CODALT"] : l["CODACAO"]});
            u.Execute();
            aguarde(QStringLiteral("INC"));
        }
    }
    transacao.Commit();
}

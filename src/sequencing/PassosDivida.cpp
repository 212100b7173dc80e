// The month's movements of the funded debt: ingress and update, write-off,
// and the reversals of each, pointing at the row they reverse. The ingress
// and write-off rows carry the bank or cash movement that paid them.
#include "core/BaseDados_TCE.h"
#include "sequencing/LivroCaixaSql.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

namespace {
// The movements of the entity's contracts; of the month and the kinds given.
QString movimentos()
{
    // The inner joins drop any movement whose instalment, debt or entity row is missing. The
    // entity join supplies T.CODAUDESP, which doMesTipos then filters on.
    return QStringLiteral(" FROM DIVIDA_PARCELA_MOV M"
                          " INNER JOIN DIVIDA_PARCELA DP ON DP.PKDIVPARC = M.PKDIVPARC"
                          " INNER JOIN DIVIDA DV ON DV.PKDIV = DP.PKDIV"
                          " INNER JOIN TABEMPRESA T ON T.EMPRESA = DV.EMPRESA");
}
// The month is a half-open range, DTLAN >= :INI and < :FIM, bound by name with :P. The tipos text
// is pasted into the IN list as given, so callers pass quoted, comma-separated codes. The text
// starts with WHERE, so it must follow the last join.
QString doMesTipos(const QString &tipos)
{
    return QStringLiteral(" WHERE T.CODAUDESP = :P AND M.DTLAN >= :INI AND M.DTLAN < :FIM AND M.TIPO_LAN IN (") +
           tipos + QLatin1Char(')');
}

// The payment of the movement's commitment and instalment: its account,
// the cash-book rows of its cheque order and their movement rows.
QString pagamento(const QString &juncao)
{
    // The ingress step passes LEFT JOIN, which keeps movements that have no payment. The write-off
    // step passes INNER JOIN, which keeps only movements with a payment row and account detail.
    // The cheque order, bank and cash joins are always LEFT, so their columns come out null when
    // nothing matches. One movement can join several payment rows, which agrupado folds back
    // together.
    return QStringLiteral(" ") + juncao + QStringLiteral(" RATEIO_PAGAMENTO RP ON RP.PKEMP = M.PKEMP AND RP.NUMSUB = M.NUMSUB ") +
           juncao +
           QStringLiteral(" DESCON_DETALHE DD ON DD.CONTA = CAST(RP.CONTA AS VARCHAR(20)) AND DD.CONTAD = RP.CONTAD"
                          " LEFT JOIN ORDCAI O ON O.CHEQORD = RP.CHEQORDR"
                          " LEFT JOIN PR_MOVIMENTODIARIOBANCO MB ON MB.ORDCAIREG = O.REG"
                          " LEFT JOIN PR_MOVIMENTODIARIOCAIXA MC ON MC.ORDCAIREG = O.REG");
}
// An account whose BALCO_DRAV starts with 3111 takes the cash movement code, and any other account
// takes the bank one. When DD is absent, the LIKE is null, so the ELSE branch is used. No matching
// movement gives 0.
const QString kCodigoMovimento =
    QStringLiteral("COALESCE(CASE WHEN DD.BALCO_DRAV LIKE '3111%' THEN MC.CODIGO ELSE MB.CODIGO END, 0)");
// This is the same test as kCodigoMovimento, so the operation kind and the movement code always
// agree: '1' with a cash code, '2' with a bank code.
const QString kCaixaOuBanco = QStringLiteral("CASE WHEN DD.BALCO_DRAV LIKE '3111%' THEN '1' ELSE '2' END");

// One row per group of the joined rows: the movement's own amount (the
// movement key is part of the group, so its amount is counted once however
// many payment rows it joined) and the number of joined rows.
QString agrupado(const QString &linhas, const QString &colunas, const QString &quantidade, const QString &valor)
{
    // colunas is used as the SELECT list, the GROUP BY and the key source, so it must hold plain
    // column names of the inner select, including DTLAN and SEQUENCIA. For example, a movement of
    // 100.00 joined to three payment rows with the same grouped values gives one row with VALOR
    // 100.00 and a count of 3.
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", COUNT(*) AS ") + quantidade +
           QStringLiteral(", CAST(") + valor + QStringLiteral(" AS NUMERIC(18,2)) AS VALOR, 'PKDIVMOV ' || SEQUENCIA AS CHAVE FROM (") +
           linhas + QStringLiteral(") GROUP BY ") + colunas + QStringLiteral(" ORDER BY DTLAN, SEQUENCIA");
}

// Codes 4, 7 and 10 are also in kTiposBaixa, so such a movement is staged by both the ingress and
// the write-off steps.
const QString kTiposIngresso = QStringLiteral("'1', '2', '4', '5', '7', '8', '10', '11', '12'");
// Codes 3, 6 and 9 appear only here and are the write-off kinds that get operation '5' with no
// cash or bank code.
const QString kTiposBaixa = QStringLiteral("'4', '7', '10', '3', '6', '9'");
// The ingress CASE has no branch for kinds 2, 11 and 12, so their TIPOOPER is null. This text is
// the message attached to that column.
const QString kSemTipo = QStringLiteral("movimento sem tipo de operação para o Tribunal (tipos 2, 11 e 12)");

// Builds the values shared by every inserted row. Each name in anos becomes one more column
// holding the run's year. For example, {"ANO_BANCOCAIXA", "ANO_BALCO"} gives five pairs.
std::vector<std::pair<QString, QVariant>> doPasso(const TDmAtualiza &dm, int mes, const QStringList &anos)
{
    std::vector<std::pair<QString, QVariant>> v{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                {QStringLiteral("ANO"), dm.ano()},
                                                {QStringLiteral("MES"), mesTexto(mes)}};
    for (const QString &coluna : anos)
        v.emplace_back(coluna, dm.ano());
    return v;
}

// The ingress and write-off rows read cash and bank movement codes, so both steps use this check,
// which asks the user to run the bank daily-movement step for the month first.
QString semMovimentoBanco(TDmAtualiza &dm)
{
    return livro::semMovimentoBanco(
        dm, QStringLiteral("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."));
}

// cabecalho, chave and tabela are converted from Latin-1, so they must be plain literals. aviso
// arrives as a QString because it carries accented text. Every step here numbers by the month
// column.
Reconstrucao passo(const char *cabecalho, const char *chave, const QString &aviso, const char *tabela)
{
    Reconstrucao r;
    r.cabecalho = QString::fromLatin1(cabecalho);
    r.chave = QString::fromLatin1(chave);
    r.aviso = aviso;
    r.tabela = QString::fromLatin1(tabela);
    r.doMes = porColunaMes();
    return r;
}

// A reversal's rows: grouped by the reversed row, the date and the reason.
// Each reversal step takes the reversals of the movements of its own kinds
// (a reversal of a write-off is no ingress reversal), and those whose
// reversed movement is missing, which it then reports.
QString estornos(const QString &tabela, const QString &codigo, const QString &ano, const QString &tipos)
{
    // The LEFT JOIN leaves R.CODIGO null when the reversed movement was never staged, and the code
    // column's required check then reports it. Sums are negated: reversals of 30 and 20 sharing an
    // original, date and reason give VALOR -50.00 and both keys listed. A reversal of kind 4, 7 or
    // 10 qualifies for both reversal steps. ORDER BY 3, 1 sorts by date, then code.
    return QStringLiteral("SELECT R.CODIGO AS ") + codigo + QStringLiteral(", R.ANO AS ") + ano +
           QStringLiteral(", M.DTLAN, M.DESCR AS MOTIVO, CAST(-SUM(M.VALOR) AS NUMERIC(18,2)) AS VALOR, "
                          "'PKDIVMOV ' || CAST(LIST(M.PKDIVMOV, ', ') AS VARCHAR(500)) AS CHAVE") +
           movimentos() + QStringLiteral(" LEFT JOIN ") + tabela +
           QStringLiteral(" R ON R.SEQUENCIA = M.PKDIVMOV_ORIG"
                          " LEFT JOIN DIVIDA_PARCELA_MOV MO ON MO.PKDIVMOV = M.PKDIVMOV_ORIG") +
           doMesTipos(QStringLiteral("'17', '18', '19'")) + QStringLiteral(" AND (MO.PKDIVMOV IS NULL OR MO.TIPO_LAN IN (") +
           tipos + QStringLiteral("))") + QStringLiteral(" GROUP BY R.CODIGO, R.ANO, M.DTLAN, M.DESCR ORDER BY 3, 1");
}
}  // namespace

// The step is built once, on the first call, and the returned reference lives until the program
// ends.
const Reconstrucao &reconstrucaoIngressoDivida()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("IngressoAtualizacaoDivida", "INGRESSOATUALIZACAODIVIDA",
                               QStringLiteral("Ingresso e Atualização da Dívida Fundada"),
                               "PR_INGRESSOATUALIZACAODIVIDA");
        // Only kind 4 gets a cash-or-bank operation and movement code. Every other kind gets a
        // fixed operation and 0. ORDCAIREG is 0 when there is no cheque order.
        const QString linhas =
            QStringLiteral("SELECT DV.NDIV AS CODDIVFUND, DV.ANODIV AS ANODIVFUND, M.DTLAN, DV.BALCO_PER AS BALCO, "
                           "M.PKDIVMOV AS SEQUENCIA, COALESCE(O.REG, 0) AS ORDCAIREG, "
                           "CASE WHEN M.TIPO_LAN = '4' THEN ") +
            kCaixaOuBanco +
            QStringLiteral(" WHEN M.TIPO_LAN = '1' THEN '8' WHEN M.TIPO_LAN IN ('5', '7') THEN '4' "
                           "WHEN M.TIPO_LAN IN ('8', '10') THEN '3' END AS TIPOOPER, "
                           "CASE WHEN M.TIPO_LAN = '4' THEN ") +
            kCodigoMovimento + QStringLiteral(" ELSE 0 END AS SEQ_BANCOCAIXA, M.VALOR AS X_VALOR") +
            movimentos() + pagamento(QStringLiteral("LEFT JOIN")) +
            doMesTipos(kTiposIngresso);
        // PARCREC counts the joined rows of each group. MAX takes the movement's single amount.
        r.consulta = agrupado(linhas,
                              QStringLiteral("CODDIVFUND, ANODIVFUND, DTLAN, BALCO, SEQUENCIA, ORDCAIREG, TIPOOPER, "
                                             "SEQ_BANCOCAIXA"),
                              QStringLiteral("PARCREC"), QStringLiteral("MAX(X_VALOR)"));
        // Rows whose TIPOOPER stayed null, meaning kinds 2, 11 and 12, are tied to the kSemTipo
        // message.
        r.obrigatorias = {{QStringLiteral("TIPOOPER"), kSemTipo}};
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return doPasso(dm, mes, {QStringLiteral("ANO_BANCOCAIXA"), QStringLiteral("ANO_BALCO")});
        };
        r.prerequisito = semMovimentoBanco;
        return r;
    }();
    return r;
}

// The reversal query reads PR_INGRESSOATUALIZACAODIVIDA, so the ingress step must have filled the
// month first, or every reversal is reported as missing its ingress.
const Reconstrucao &reconstrucaoEstornoIngressoDivida()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("EstornoIngressoAtualizacaoDivida", "ESTORNOINGRESSOATUALIZACAODIVIDA",
                               QStringLiteral("Estorno de Ingresso e de Atualização da Dívida Fundada"),
                               "PR_INGRESSODIVIDA_ESTORNO");
        r.consulta = estornos(QStringLiteral("PR_INGRESSOATUALIZACAODIVIDA"), QStringLiteral("CODINGRESSO"),
                              QStringLiteral("ANOINGRESSO"), kTiposIngresso);
        r.obrigatorias = {{QStringLiteral("CODINGRESSO"),
                           QStringLiteral("estorno sem o ingresso estornado (PR_INGRESSOATUALIZACAODIVIDA)")}};
        // No extra year columns are needed, since the reversal's year and code come from the
        // staged ingress row.
        r.constantes = [](const TDmAtualiza &dm, int mes) { return doPasso(dm, mes, {}); };
        return r;
    }();
    return r;
}

const Reconstrucao &reconstrucaoBaixaDivida()
{
    static const Reconstrucao r = [] {
        Reconstrucao r =
            passo("BaixaDivida", "BAIXADIVIDA", QStringLiteral("Baixa Dívida Fundada"), "PR_BAIXADIVIDA");
        // Paid write-offs (4, 7, 10) get the cash or bank operation and movement code. Kinds 3, 6
        // and 9 get '5' and 0.
        const QString pago = QStringLiteral("M.TIPO_LAN IN ('4', '7', '10')");
        // IDRATEIO and EVENTO are constants, so they are part of every group without splitting it.
        // Because pagamento uses INNER JOIN here, write-offs without a payment row are left out,
        // including kinds 3, 6 and 9.
        const QString linhas =
            QStringLiteral("SELECT 0 AS IDRATEIO, DV.NDIV AS CODDIVIDA, DV.ANODIV AS ANODIVIDA, M.DTLAN, "
                           "DV.BALCO_PER AS BALCO, CAST('' AS VARCHAR(1)) AS EVENTO, M.PKDIVMOV AS SEQUENCIA, "
                           "CASE WHEN ") +
            pago + QStringLiteral(" THEN ") + kCaixaOuBanco + QStringLiteral(" ELSE '5' END AS TIPOOPER, CASE WHEN ") +
            pago + QStringLiteral(" THEN ") + kCodigoMovimento +
            QStringLiteral(" ELSE 0 END AS SEQ_CAIXABANCO, M.VALOR AS X_VALOR") + movimentos() +
            pagamento(QStringLiteral("INNER JOIN")) + doMesTipos(kTiposBaixa);
        // The amount is negated, so a movement of 250.00 is staged with VALOR -250.00.
        r.consulta = agrupado(linhas,
                              QStringLiteral("IDRATEIO, CODDIVIDA, ANODIVIDA, DTLAN, BALCO, EVENTO, SEQUENCIA, TIPOOPER, "
                                             "SEQ_CAIXABANCO"),
                              QStringLiteral("QTDEPARCS"), QStringLiteral("-MAX(X_VALOR)"));
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return doPasso(dm, mes, {QStringLiteral("ANO_CAIXABANCO"), QStringLiteral("ANOBALCO")});
        };
        r.prerequisito = semMovimentoBanco;
        return r;
    }();
    return r;
}

// The reversal query reads PR_BAIXADIVIDA, so the write-off step must run before this one.
const Reconstrucao &reconstrucaoEstornoBaixaDivida()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("EstornoBaixaDivida", "ESTORNOBAIXADIVIDA",
                               QStringLiteral("Estorno de Baixa Dívida Fundada"), "PR_ESTORNOBAIXADIVIDA");
        r.consulta = estornos(QStringLiteral("PR_BAIXADIVIDA"), QStringLiteral("CODBAIXA"), QStringLiteral("ANOBAIXA"),
                              kTiposBaixa);
        r.obrigatorias = {{QStringLiteral("CODBAIXA"), QStringLiteral("estorno sem a baixa estornada (PR_BAIXADIVIDA)")}};
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            auto v = doPasso(dm, mes, {});
            // Both rateio columns are set to the text '0', matching the constant 0 that the
            // write-off step stages as IDRATEIO.
            v.emplace_back(QStringLiteral("IDRATEIO_ORIG"), QStringLiteral("0"));
            v.emplace_back(QStringLiteral("IDRATEIO"), QStringLiteral("0"));
            return v;
        };
        return r;
    }();
    return r;
}

// Each entry point runs its step's rebuild with the shared definition built on the first call.
void ATUALIZA_INGRESSO_DIVIDA_2019(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoIngressoDivida());
}

void ATUALIZA_ESTORNO_INGRESSO_DIVIDA_2019(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoIngressoDivida());
}

void ATUALIZA_BAIXADIVIDA2019(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoBaixaDivida());
}

void ATUALIZA_ESTORNOBAIXADIVIDA2019(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoBaixaDivida());
}

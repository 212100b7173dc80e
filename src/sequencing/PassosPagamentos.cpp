// The month's payments of settled instalments and their reversals, from the
// payment distribution, each pointing at the bank or cash movement that
// paid it and at its settlement's code.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "platform/db/Database.h"
#include "sequencing/LivroCaixaSql.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

namespace {
// Selects non-extra budget lines, plus extra lines whose BALCO starts with 3211.
const QString kOrcamentaria = QStringLiteral("(D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO LIKE '3211%'))");
// True only when the joined account detail exists and its BALCO_DRAV starts with 3111. A missing
// detail leaves it null, so the row is treated as bank.
const QString kCaixa = QStringLiteral("DD.BALCO_DRAV LIKE '3111%'");

// The distribution rows of the month of the entity's budget lines.
const QString kRateio = QStringLiteral(
    " FROM RATEIO_PAGAMENTO R"
    " INNER JOIN DESPES E ON E.PKEMP = R.PKEMP"
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA"
    " INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"
    " LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = CAST(R.CONTA AS VARCHAR(20)) AND DD.CONTAD = R.CONTAD"
    " LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB"
    " LEFT JOIN VIEWLIQ L ON L.PKEMP = R.PKEMP AND L.NUMSUB = S.NUMLIQ"
    " LEFT JOIN RECDIS RD ON RD.FICHA = R.FICHAREC"
    " WHERE R.VALOR > 0 AND T.CODAUDESP = :P AND R.DTLAN >= :INI AND R.DTLAN < :FIM AND ");

// The first movement row of the instalment's payment in a movement table.
QString movimento(const QString &tabela, const QString &condicao)
{
    // The lowest movement code with the same commitment and instalment and operation type 3 or 6,
    // filtered further by `condicao`. It is null when there is none.
    return QStringLiteral("(SELECT MIN(M.CODIGO) FROM ") + tabela +
           QStringLiteral(" M WHERE M.IDPESSOA = :P AND M.ANO = :Y AND M.PKEMP = R.PKEMP AND M.NUMSUB = R.NUMSUB"
                          " AND M.TIPOOPER IN ('3', '6') AND ") +
           condicao + QLatin1Char(')');
}

QString codigoMovimento(const QString &condicao)
{
    // Looks in the cash table when `kCaixa` holds and in the bank table otherwise. A missing
    // movement becomes 0.
    return QStringLiteral("COALESCE(CASE WHEN ") + kCaixa + QStringLiteral(" THEN ") +
           movimento(QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), condicao) + QStringLiteral(" ELSE ") +
           movimento(QStringLiteral("PR_MOVIMENTODIARIOBANCO"), condicao) + QStringLiteral(" END, 0)");
}

// One selection of the payments: what it writes as the discount's revenue
// line, the movement code and the operation type, and which rows.
QString selecaoPagamentos(const QString &fichaDesco, const QString &seq, const QString &tipo, const QString &filtro,
                          const QString &exigidos)
{
    // `exigidos` must be a column list without a trailing comma, because the FROM of `kRateio`
    // follows it directly. A missing settlement gives SEQLIQ 0. CHAVE names each distribution row
    // by its ID.
    return QStringLiteral(
               "SELECT DISTINCT EXTRACT(YEAR FROM R.DTLAN) AS ANO, ") +
           tipo + QStringLiteral(" AS TIPOOPER, COALESCE(L.LIQSEQ_ORDCRONOL, 0) AS SEQLIQ, "
                                 "EXTRACT(YEAR FROM L.DATAE) AS ANOLIQ, R.DTLAN, R.VALOR, ") +
           seq + QStringLiteral(" AS SEQ_CAIXABANCO, R.ID AS IDRATEIO, R.PKEMP, R.NUMSUB, "
                                "COALESCE(R.CHEQORDR, 0) AS CHEQORDR, ") +
           fichaDesco +
           QStringLiteral(" AS FICHADESCO, R.NEMPG AS X_NEMPG, 'RATEIO_PAGAMENTO ID ' || R.ID AS CHAVE, "
                          "DD.CONTAD AS X_DETALHE, S.NUMSUB AS X_PARCELA, ") +
           exigidos + kRateio + kOrcamentaria + QStringLiteral(" AND ") + filtro;
}

QString somenteDigitos(QString s)
{
    // Removes only '.', '/' and '-', so any other characters stay. Example: "1.2/3-4" gives
    // "1234".
    return s.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
}
}  // namespace

const Reconstrucao &reconstrucaoPagamentos()
{
    // Built once, on the first call, by this immediately invoked lambda; every later call returns
    // the same object.
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("Pagamento");
        r.chave = QStringLiteral("PAGAMENTO");
        r.aviso = QStringLiteral("Pagamentos");
        r.tabela = QStringLiteral("PR_PAGAMENTOS");
        r.doMes = porColunaMes();
        // A discount cheque of the same payment order, paid through the cash
        // book: what makes a distribution row a discount payment.
        const QString ordemDesconto = QStringLiteral(
            "(SELECT MIN(QD.CHEQORD) FROM CHEQORD Q INNER JOIN CHEQORD QD ON QD.ORDPG = Q.ORDPG "
            "WHERE Q.CHEQORD = R.CHEQORDR AND QD.CHEQN CONTAINING 'DESCON' "
            "AND EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CHEQORD = QD.CHEQORD))");
        // COALESCE makes a discount with no revenue line count as not going to a 2188 account.
        const QString semDeposito = QStringLiteral("COALESCE(RD.BALCO_TCE, '') NOT LIKE '2188%'");
        // Has three selections. Ordinary payments have FICHADESCO 0 and a movement code taken from
        // non-discount movements. Discounts whose revenue line is not 2188 take their code from
        // discount movements that are not consignments. Discounts to a 2188 line get type '3' and
        // movement code 0. The constant 0 columns keep every branch the same width for UNION ALL.
        r.consulta =
            QStringLiteral("SELECT * FROM (") +
            selecaoPagamentos(QStringLiteral("0"),
                              codigoMovimento(QStringLiteral("COALESCE(M.DESCONTO, 'N') <> 'S'")),
                              QStringLiteral("CASE WHEN ") + kCaixa + QStringLiteral(" THEN '1' ELSE '2' END"),
                              QStringLiteral("COALESCE(R.CHEQN, '') NOT CONTAINING 'DESCON'"),
                              QStringLiteral("0 AS X_RECEITA, 0 AS X_ORDEM")) +
            QStringLiteral(" UNION ALL ") +
            selecaoPagamentos(QStringLiteral("R.FICHAREC"),
                              codigoMovimento(QStringLiteral("M.DESCONTO = 'S' AND COALESCE(M.CONSIGNA, 'N') <> 'S'")),
                              QStringLiteral("CASE WHEN ") + kCaixa + QStringLiteral(" THEN '1' ELSE '2' END"),
                              QStringLiteral("R.CHEQN CONTAINING 'DESCON' AND ") + semDeposito,
                              QStringLiteral("RD.FICHA AS X_RECEITA, ") + ordemDesconto + QStringLiteral(" AS X_ORDEM")) +
            QStringLiteral(" UNION ALL ") +
            selecaoPagamentos(QStringLiteral("R.FICHAREC"), QStringLiteral("0"), QStringLiteral("'3'"),
                              QStringLiteral("R.CHEQN CONTAINING 'DESCON' AND RD.BALCO_TCE LIKE '2188%'"),
                              QStringLiteral("RD.FICHA AS X_RECEITA, 0 AS X_ORDEM")) +
            QStringLiteral(") ORDER BY DTLAN, X_NEMPG, NUMSUB, IDRATEIO");
        // Each pair holds a column of `consulta` and the message that names the table that column
        // comes from.
        r.obrigatorias = {
            {QStringLiteral("X_DETALHE"), QStringLiteral("conta paga sem o detalhe da conta (DESCON_DETALHE)")},
            {QStringLiteral("X_PARCELA"), QStringLiteral("pagamento sem a parcela do empenho (DESSUB)")},
            {QStringLiteral("X_RECEITA"), QStringLiteral("desconto sem a ficha de receita (RECDIS)")},
            {QStringLiteral("X_ORDEM"),
             QStringLiteral("desconto sem cheque de desconto da ordem de pagamento no movimento de caixa (CHEQORD, "
                            "ORDCAI)")},
        };
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            // Takes the CPF of the entity's lowest-numbered company. When there is none,
            // selectValue's null result becomes an empty string.
            const QString cpf = DM->Conexao
                                    .selectValue(QStringLiteral("SELECT FIRST 1 A.CPF_CONT FROM TABEMPRESA A "
                                                                "WHERE A.CODAUDESP = ? ORDER BY A.EMPRESA"),
                                                 {dm.IDPESSOA})
                                    .toString();
            // These pairs are named values, each tied to the entity, the working year or the month
            // given.
            return std::vector<std::pair<QString, QVariant>>{
                {QStringLiteral("IDPESSOA"), dm.IDPESSOA},    {QStringLiteral("IDPESSOALIQ"), dm.IDPESSOA},
                {QStringLiteral("ANO_CAIXABANCO"), dm.ano()}, {QStringLiteral("TIPODOCRESP"), QStringLiteral("2")},
                {QStringLiteral("DOCRESP"), somenteDigitos(cpf)}, {QStringLiteral("MES"), mesTexto(mes)}};
        };
        r.prerequisito = [](TDmAtualiza &dm) {
            // A non-empty return blocks the step with that message; an empty one lets it run. Bank
            // movements are checked first, and their message is returned unchanged.
            const QString semBanco = livro::semMovimentoBanco(
                dm, QStringLiteral("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."));
            if (!semBanco.isEmpty())
                return semBanco;
            const QDate ini(dm.ano(), dm.mes(), 1);
            // Any liquidation of the month with a positive VADEM and no sequence blocks the step.
            // Unlike `kOrcamentaria`, extra 3211 lines here must also have RPROC = 'N'.
            if (!DM->Conexao
                     .selectValue(QStringLiteral(
                                      "SELECT FIRST 1 1 FROM VIEWLIQ Z INNER JOIN DESPES E ON E.PKEMP = Z.PKEMP "
                                      "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                                      "INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
                                      "WHERE Z.DATAE >= ? AND Z.DATAE < ? AND T.CODAUDESP = ? "
                                      "AND (D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO LIKE '3211%' AND D.RPROC = 'N')) "
                                      "AND Z.VADEM > 0 AND COALESCE(Z.LIQSEQ_ORDCRONOL, 0) = 0"),
                                  {ini, ini.addMonths(1), dm.IDPESSOA})
                     .isNull())
                return QStringLiteral("Execute a atualização de sequência de Liquidação para o mês.");
            return QString();
        };
        return r;
    }();
    return r;
}

const Reconstrucao &reconstrucaoEstornoPagamentos()
{
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("EstornoPagamento");
        r.chave = QStringLiteral("ESTORNOPAGAMENTO");
        r.aviso = QStringLiteral("Estorno de Pagamentos");
        r.tabela = QStringLiteral("PR_PAGAMENTOS_EST");
        r.doMes = porColunaMes();
        // The reversal rows of the month of the distribution row's entity.
        const QString estornos = QStringLiteral(
            " FROM RATEIO_PAGAMENTO R"
            " INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA"
            " INNER JOIN DESPES E ON E.PKEMP = R.PKEMP"
            " INNER JOIN DESDIS D ON D.FICHA = E.FICHA"
            " LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = CAST(R.CONTA AS VARCHAR(20)) AND DD.CONTAD = R.CONTAD");
        // Only negative distribution rows of the month are taken.
        const QString doMes =
            QStringLiteral(" WHERE R.VALOR < 0 AND T.CODAUDESP = :P AND R.DTLAN >= :INI AND R.DTLAN < :FIM AND ");
        // The columns both reversal selections share, in the same order.
        const QString comuns = QStringLiteral(
            "'RATEIO_PAGAMENTO ID ' || R.ID AS CHAVE, DD.CONTAD AS X_DETALHE, EXTRACT(YEAR FROM R.DTLAN) AS ANO, "
            "R.DTLAN, R.ID AS IDRATEIO, R.PKEMP, R.NUMSUB, ");
        // TIPOOPER is '3' when the discount's revenue line starts with 2188, then '1' for cash and
        // '2' for bank. VALOR is negated so it is stored positive; a discount reversal takes the
        // discount's own value. UNION drops rows both branches produce.
        r.consulta =
            QStringLiteral("SELECT * FROM (SELECT ") + comuns +
            // The reversed instalment's own payment; a discount's reversal
            // points at the payment of the same discount.
            QStringLiteral(
                "CASE WHEN R.CHEQN = 'DESCONTO' THEN (SELECT MIN(P.CODIGO) FROM PR_PAGAMENTOS P WHERE P.PKEMP = R.PKEMP "
                "AND P.NUMSUB = S.NUMSUBA AND P.FICHADESCO = DS.FICHA) "
                "ELSE (SELECT MIN(P.CODIGO) FROM PR_PAGAMENTOS P WHERE P.IDRATEIO = RO.ID AND P.FICHADESCO = 0) END "
                "AS CODPAG, "
                "CASE WHEN RD.BALCO_TCE LIKE '2188%' THEN '3' WHEN ") +
            kCaixa +
            QStringLiteral(" THEN '1' ELSE '2' END AS TIPOOPER, "
                           "CAST(-(CASE WHEN R.CHEQN = 'DESCONTO' THEN DS.VALOR ELSE R.VALOR END) AS NUMERIC(18,2)) "
                           "AS VALOR, S.NUMSUBA, RO.ID AS IDRATEIO_PAG, "
                           "CASE WHEN R.CHEQN = 'DESCONTO' THEN DS.FICHA ELSE 0 END AS X_DESCONTO") +
            estornos +
            QStringLiteral(
                " LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB"
                " LEFT JOIN RATEIO_PAGAMENTO RO ON RO.PKEMP = R.PKEMP AND RO.NUMSUB = S.NUMSUBA AND RO.VALOR > 0"
                " AND COALESCE(RO.CHEQN, '') NOT CONTAINING 'DESCON'"
                " LEFT JOIN DESCSUB DS ON DS.PKEMP = R.PKEMP AND DS.NUMSUB = R.NUMSUB AND DS.COMP = 'S'"
                " AND DS.FICHA = R.FICHAREC"
                " LEFT JOIN RECDIS RD ON RD.FICHA = DS.FICHA") +
            doMes + QStringLiteral("COALESCE(E.TPEM, '') <> 'DA' AND ") + kOrcamentaria +
            QStringLiteral(" UNION SELECT ") + comuns +
            // A cancelled commitment: the payments of the first instalment of
            // the cancelled commitment that was paid.
            QStringLiteral("P.CODIGO AS CODPAG, CASE WHEN ") + kCaixa +
            QStringLiteral(" THEN '1' ELSE '2' END AS TIPOOPER, CAST(-R.VALOR AS NUMERIC(18,2)) AS VALOR, "
                           "E.PKEMPA AS NUMSUBA, P.IDRATEIO AS IDRATEIO_PAG, 0 AS X_DESCONTO") +
            estornos +
            QStringLiteral(" LEFT JOIN PR_PAGAMENTOS P ON P.PKEMP = E.PKEMPA AND P.NUMSUB = "
                           "(SELECT MIN(RA.NUMSUB) FROM RATEIO_PAGAMENTO RA WHERE RA.PKEMP = E.PKEMPA AND RA.VALOR > 0)") +
            doMes + QStringLiteral("E.TPEM = 'DA' AND D.EXTRA = 'N'") +
            QStringLiteral(") ORDER BY DTLAN, IDRATEIO, IDRATEIO_PAG");
        // Unlike payments, a reversal must find the payment it reverses (CODPAG).
        r.obrigatorias = {
            {QStringLiteral("X_DETALHE"), QStringLiteral("conta paga sem o detalhe da conta (DESCON_DETALHE)")},
            {QStringLiteral("X_DESCONTO"), QStringLiteral("estorno de desconto sem o desconto da parcela (DESCSUB)")},
            {QStringLiteral("CODPAG"), QStringLiteral("estorno sem o pagamento estornado (PR_PAGAMENTOS)")},
        };
        // Only the entity and the month text are named here.
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("MES"), mesTexto(mes)}};
        };
        // Only the entity's own payments of the month let its reversals in,
        // or the payments this run has just rebuilt (a month without any).
        r.prerequisito = [](TDmAtualiza &dm) {
            if (!dm.reconstruidaNestaExecucao(QStringLiteral("PR_PAGAMENTOS")) &&
                DM->Conexao
                    .selectValue(QStringLiteral("SELECT FIRST 1 1 FROM PR_PAGAMENTOS A "
                                                "WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ?"),
                                 {dm.IDPESSOA, dm.MES1, dm.ano()})
                    .isNull())
                return QStringLiteral("Execute a atualização de sequência de Pagamentos para o mês.");
            return QString();
        };
        return r;
    }();
    return r;
}

// Runs the payment rebuild for `dm`.
void ATUALIZA_PAGAMENTOS_ORDCRON_2013(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoPagamentos());
}

// Runs the payment-reversal rebuild for `dm`.
void ATUALIZA_PAGAMENTOS_ORDCRON_AN2013(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoPagamentos());
}

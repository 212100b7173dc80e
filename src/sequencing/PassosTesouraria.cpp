// The month's daily bank and cash movements and their reversals, from the
// cash book: each cash-book row a step takes becomes one staging row
// (discount payments one row per group), whose code and cash-book row
// number the payment, deposit, transfer and debt steps look up.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "platform/db/Database.h"
#include "sequencing/LivroCaixaSql.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

namespace {
using livro::kDoMes;
using livro::kLivro;
using livro::kSemSaldo;
using livro::ativoFinanceiro;

// A cash account is one whose detail's plan account begins with 3111.
const QString kCaixa = QStringLiteral("DD.BALCO_DRAV LIKE '3111%'");
// This is the negation of kCaixa, but a row with no plan account (NULL BALCO_DRAV) counts as bank.
// A plain NOT LIKE on NULL would drop that row.
const QString kBanco = QStringLiteral("COALESCE(DD.BALCO_DRAV, '') NOT LIKE '3111%'");

// Receipts: the revenue order, its transfer between entities if any, its
// entries and their revenue lines.
const QString kReceita = QStringLiteral(
    " INNER JOIN ORDCRE OC ON OC.ORDCRE = A.ORDCRE"
    " LEFT JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = OC.TRANSFENTIDADE");
// A revenue order with several entries gives one joined row per entry. The selections' DISTINCT
// merges those rows when the selected columns are equal.
const QString kEntradas = QStringLiteral(
    " INNER JOIN RECEIT RC ON RC.ORDCRE = A.ORDCRE"
    " INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA"
    " LEFT JOIN CONPLA_TCE PR ON PR.BALCO = RD.BALCO_TCE");
// Payments: the cheque order, its order's items, their commitments and
// expense lines, the commitment's transfer between entities if any.
const QString kDespesa = QStringLiteral(
    " INNER JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD"
    " INNER JOIN SUBORD S ON S.ORDPG = Q.ORDPG"
    " INNER JOIN DESPES E ON E.PKEMP = S.PKEMP"
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA"
    " LEFT JOIN CONPLA_TCE PD ON PD.BALCO = D.BALCO_TCE"
    " LEFT JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = E.TRANSFENTIDADE");

// The receipt type is '15' on a line ativoFinanceiro accepts, '1' on a budgetary line (EXTRA 'N'),
// and '2' for anything else, a NULL EXTRA included.
const QString kTipoReceita = QStringLiteral("CASE WHEN ") + ativoFinanceiro(QStringLiteral("RD"), QStringLiteral("PR")) +
                             QStringLiteral(" THEN '15' WHEN RD.EXTRA = 'N' THEN '1' ELSE '2' END");
// This is the shared tail of the payment types, and it closes the CASE its users open. A budgetary
// line gives '3'. An extra-budgetary line whose plan account begins 3211 gives '6', and anything
// else gives '4'.
const QString kTipoDespesaComum = QStringLiteral(
    "WHEN D.EXTRA = 'N' THEN '3' WHEN D.EXTRA = 'S' AND D.BALCO LIKE '3211%' THEN '6' ELSE '4' END");
// The asset test comes first, so a payment on a line ativoFinanceiro accepts gets '16' before the
// shared rules apply.
const QString kTipoDespesa = QStringLiteral("CASE WHEN ") + ativoFinanceiro(QStringLiteral("D"), QStringLiteral("PD")) +
                             QStringLiteral(" THEN '16' ") + kTipoDespesaComum;
// Discount rows skip the asset test, so they get '3', '4' or '6' and never '16'.
const QString kTipoDesconto = QStringLiteral("CASE ") + kTipoDespesaComum;
// Receipts not of a deposit line that carry a commitment (those are the
// discounts' own entries).
const QString kNaoDescontoDeposito =
    QStringLiteral(" AND NOT (COALESCE(RD.BALCO_TCE, '') LIKE '2188%' AND RC.PKEMP IS NOT NULL)");
// Payments of commitments outside the transfers between entities.
QString pagamentos(bool desconto)
{
    // Every payment part needs a positive cheque-order amount (estornoPagamento takes the negative
    // ones) and no transfer between entities (the '7' parts take those). The DESCON test separates
    // a plain payment from its discount rows, and a NULL CHEQN counts as plain.
    return QStringLiteral(" AND Q.VALOR > 0 AND TE.TRANSFENTIDADE IS NULL AND ") +
           (desconto ? QStringLiteral("A.CHEQN CONTAINING 'DESCON'")
                     : QStringLiteral("COALESCE(A.CHEQN, '') NOT CONTAINING 'DESCON'"));
}

// Amounts: as stored; a negative credit moved to the debit (receipts); a
// negative debit moved to the credit (payments); a discount sum.
const QString kComoGravado =
    QStringLiteral("CAST(COALESCE(A.DEBIT, 0) AS NUMERIC(18,2)) AS DEBIT, CAST(COALESCE(A.CREDI, 0) AS NUMERIC(18,2)) AS CREDI");
// A credit of -40 with a debit of 10 becomes DEBIT 50 and CREDI 0. A positive credit is left as
// stored.
const QString kRegraCredito = QStringLiteral(
    "CAST(CASE WHEN A.CREDI < 0 THEN COALESCE(A.DEBIT, 0) - A.CREDI ELSE COALESCE(A.DEBIT, 0) END AS NUMERIC(18,2)) "
    "AS DEBIT, CAST(CASE WHEN A.CREDI < 0 THEN 0 ELSE COALESCE(A.CREDI, 0) END AS NUMERIC(18,2)) AS CREDI");
// A debit of -25 with a credit of 5 becomes DEBIT 0 and CREDI 30. A positive debit is left as
// stored.
const QString kRegraDebito = QStringLiteral(
    "CAST(CASE WHEN A.DEBIT < 0 THEN 0 ELSE COALESCE(A.DEBIT, 0) END AS NUMERIC(18,2)) AS DEBIT, "
    "CAST(CASE WHEN A.DEBIT < 0 THEN COALESCE(A.CREDI, 0) - A.DEBIT ELSE COALESCE(A.CREDI, 0) END AS NUMERIC(18,2)) "
    "AS CREDI");
// The discounts' sum of a group: the joined rows carry each discount as
// X_DESCONTO.
const QString kDescontoLinha = QStringLiteral("DS.VALOR AS X_DESCONTO");
// A group's discount sum of 12.50 gives DEBIT 12.50 and CREDI 0. A sum of -3 gives DEBIT 0 and
// CREDI -3, keeping its sign. A group whose item has no discount gives 0 and 0.
const QString kRegraSoma = QStringLiteral(
    "CAST(CASE WHEN COALESCE(SUM(X_DESCONTO), 0) < 0 THEN 0 ELSE COALESCE(SUM(X_DESCONTO), 0) END AS NUMERIC(18,2)) "
    "AS DEBIT, CAST(CASE WHEN COALESCE(SUM(X_DESCONTO), 0) < 0 THEN SUM(X_DESCONTO) ELSE 0 END AS NUMERIC(18,2)) "
    "AS CREDI");

// One row per group of the other columns, the discounts summed.
QString agrupado(const QString &linhas, const QString &colunas)
{
    // `colunas` must name every other column of the inner selection, by the alias it gives them.
    // This way only X_DESCONTO is summed and each group keeps its own values.
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", ") + kRegraSoma + QStringLiteral(" FROM (") + linhas +
           QStringLiteral(") GROUP BY ") + colunas;
}
// An item's discounts that are part of the payment, not those into deposit
// lines; an item without discounts stays.
const QString kDescontos = QStringLiteral(
    " LEFT JOIN DESCSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB AND DS.COMP = 'S'"
    " LEFT JOIN RECDIS RDS ON RDS.FICHA = DS.FICHA");
// Placed in the WHERE clause, this drops an item's discounts into deposit lines. An item with no
// discount at all stays, because its NULL RDS.BALCO_TCE turns into ''.
const QString kSemDescontoDeposito = QStringLiteral(" AND COALESCE(RDS.BALCO_TCE, '') NOT LIKE '2188%'");

// ---- bank

QString bancoSelecao(const QString &tipo, const QString &empenho, const QString &consigna, const QString &desconto,
                     const QString &valores, const QString &juncoes, const QString &condicoes, bool agrupa = false)
{
    // Every part returns the same columns in the same order for the UNION ALL. TIPOOPER is trimmed
    // and cast so that CASE results and literals share one type. Without grouping, DISTINCT merges
    // the duplicate rows the joins produce. With grouping, X_DESCONTO replaces the value columns
    // and is summed by agrupado.
    const QString sql = QStringLiteral("SELECT ") + (agrupa ? QString() : QStringLiteral("DISTINCT ")) +
                        QStringLiteral("A.CONTA, A.CONTAD, DD.BALCO_TCE, A.DTLAN, CAST(TRIM(") + tipo +
                        QStringLiteral(") AS VARCHAR(2)) AS TIPOOPER, A.REG AS ORDCAIREG, ") + empenho +
                        QStringLiteral(", '") + consigna + QStringLiteral("' AS CONSIGNA, '") + desconto +
                        QStringLiteral("' AS DESCONTO, ") + (agrupa ? kDescontoLinha : valores) + kLivro + juncoes +
                        kDoMes + QStringLiteral(" AND ") + kSemSaldo + QStringLiteral(" AND ") + kBanco + condicoes;
    // The grouped discount part gives one row per cash-book row, item and set of the other
    // columns.
    return agrupa ? agrupado(sql, QStringLiteral("CONTA, CONTAD, BALCO_TCE, DTLAN, TIPOOPER, ORDCAIREG, PKEMP, "
                                                 "NUMSUB, CONSIGNA, DESCONTO"))
                  : sql;
}

// A part without a commitment still returns PKEMP and NUMSUB as 0, so both columns are always
// present for ordering and grouping.
const QString kSemEmpenho = QStringLiteral("0 AS PKEMP, 0 AS NUMSUB");
const QString kDoItem = QStringLiteral("S.PKEMP, S.NUMSUB");

// The transfer's other side: its origin or destination detail.
const QString kTransferencia = QStringLiteral(
    " INNER JOIN TRANSFERENCIA TR ON TR.NTRANSF = A.NTRANSF"
    " LEFT JOIN DESCON_DETALHE DO ON DO.CONTA = TR.CONTAORIGEM AND DO.CONTAD = TR.CONTADORIGEM"
    " LEFT JOIN DESCON_DETALHE DT ON DT.CONTA = TR.CONTADESTINO AND DT.CONTAD = TR.CONTADDESTINO");

// Every part runs on bank rows only. Transfers are '19' when the origin detail is cash, '18' when
// the destination is, and '5' when neither is. Transfers between entities are '7', on both the
// revenue and the expense side. Ordinary receipts and payments take the typed CASEs. Payments out
// of deposit lines are '17' with CONSIGNA 'S'. The discounts of discounted payments are grouped,
// with DESCONTO 'S'.
QString fonteBanco()
{
    const QStringList partes{
        bancoSelecao(QStringLiteral("'19'"), kSemEmpenho, "N", "N", kComoGravado, kTransferencia,
                     QStringLiteral(" AND DO.BALCO_DRAV LIKE '3111%'")),
        bancoSelecao(QStringLiteral("'18'"), kSemEmpenho, "N", "N", kComoGravado, kTransferencia,
                     QStringLiteral(" AND DT.BALCO_DRAV LIKE '3111%'")),
        bancoSelecao(QStringLiteral("'5'"), kSemEmpenho, "N", "N", kComoGravado, kTransferencia,
                     QStringLiteral(" AND COALESCE(DO.BALCO_DRAV, '') NOT LIKE '3111%' AND "
                                    "COALESCE(DT.BALCO_DRAV, '') NOT LIKE '3111%'")),
        bancoSelecao(QStringLiteral("'7'"), kSemEmpenho, "N", "N", kRegraCredito, kReceita,
                     QStringLiteral(" AND TE.TRANSFENTIDADE IS NOT NULL")),
        bancoSelecao(QStringLiteral("'7'"), kSemEmpenho, "N", "N", kRegraDebito, kDespesa,
                     QStringLiteral(" AND TE.TRANSFENTIDADE IS NOT NULL")),
        bancoSelecao(kTipoReceita, kSemEmpenho, "N", "N", kRegraCredito, kReceita + kEntradas,
                     QStringLiteral(" AND TE.TRANSFENTIDADE IS NULL") + kNaoDescontoDeposito),
        bancoSelecao(kTipoDespesa, kDoItem, "N", "N", kRegraDebito, kDespesa,
                     pagamentos(false) + QStringLiteral(" AND COALESCE(D.BALCO_TCE, '') NOT LIKE '2188%'")),
        bancoSelecao(QStringLiteral("'17'"), kDoItem, "S", "S", kRegraDebito, kDespesa,
                     pagamentos(false) + QStringLiteral(" AND D.EXTRA = 'S' AND D.BALCO_TCE LIKE '2188%'")),
        bancoSelecao(kTipoDesconto, kDoItem, "N", "S", kRegraSoma, kDespesa + kDescontos,
                     pagamentos(true) + kSemDescontoDeposito, true),
    };
    // Within one day, the cash-book row, the item and then the type order the rows. This gives one
    // cash-book row with several items or types a fixed sequence.
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY DTLAN, ORDCAIREG, PKEMP, NUMSUB, TIPOOPER");
}

// ---- cash

struct CaixaSelecao {
    // Each part must set tipo, valores, juncoes, documento and tipoDocumento. All of them are
    // spliced into the select list or the FROM clause, so an empty one leaves broken SQL.
    QString tipo;
    // The defaults describe a row with no counterpart account, counterpart entity '0', no
    // commitment, no discount and creditor account '0'.
    QString contrapartida = QStringLiteral("CAST(NULL AS VARCHAR(19))");
    QString empresaContra = QStringLiteral("'0'");
    QString documento, tipoDocumento;
    QString empenho = kSemEmpenho;
    QString desconto = QStringLiteral("N");
    QString contaFornecedor = QStringLiteral("'0'");
    QString valores, juncoes, condicoes;
    // When agrupa is set, the part's discounts are summed and valores is ignored.
    bool agrupa = false;
};

QString caixaSelecao(const CaixaSelecao &c)
{
    // The casts give each column one type across all parts. For example, NUMDOC is VARCHAR(30)
    // whether it holds a cheque number or the text 'DESCONTO'. DTDOC repeats DTLAN.
    const QString sql = QStringLiteral("SELECT ") + (c.agrupa ? QString() : QStringLiteral("DISTINCT ")) +
                  QStringLiteral("DD.BALCO_TCE, CAST(") + c.contrapartida +
                  QStringLiteral(" AS VARCHAR(19)) AS BALCO_TCE_CONTRA, CAST(") + c.empresaContra +
                  QStringLiteral(" AS VARCHAR(10)) AS IDPESSOA_CONTRA, C.VINCODIGO, A.DTLAN, A.DTLAN AS DTDOC, CAST(") +
                  c.documento + QStringLiteral(" AS VARCHAR(30)) AS NUMDOC, CAST(") + c.tipoDocumento +
                  QStringLiteral(" AS VARCHAR(2)) AS TIPODOCFINAN, CAST(TRIM(") + c.tipo +
                  QStringLiteral(") AS VARCHAR(2)) AS TIPOOPER, A.REG AS ORDCAIREG, ") + c.empenho +
                  QStringLiteral(", 'N' AS CONSIGNA, '") + c.desconto + QStringLiteral("' AS DESCONTO, CAST(") +
                  c.contaFornecedor + QStringLiteral(" AS VARCHAR(10)) AS CONTACREDOR, ") +
                  (c.agrupa ? kDescontoLinha : c.valores) + kLivro + c.juncoes + kDoMes + QStringLiteral(" AND ") +
                  kCaixa + c.condicoes;
    return c.agrupa ? agrupado(sql, QStringLiteral("BALCO_TCE, BALCO_TCE_CONTRA, IDPESSOA_CONTRA, VINCODIGO, DTLAN, "
                                                   "DTDOC, NUMDOC, TIPODOCFINAN, TIPOOPER, ORDCAIREG, PKEMP, NUMSUB, "
                                                   "CONSIGNA, DESCONTO, CONTACREDOR"))
                    : sql;
}

// The document of the row, else the one named.
QString doc(const QString &outro)
{
    // A blank or NULL CHEQN falls back to `outro`. For example, CHEQN '  ' with outro TR.CHEQN
    // gives the transfer's cheque number.
    return QStringLiteral("COALESCE(NULLIF(TRIM(A.CHEQN), ''), ") + outro + QLatin1Char(')');
}
QString tipoDoc(const QString &outro)
{
    // The document type uses the same fallback, and ends in '0' when both values are blank.
    return QStringLiteral("COALESCE(NULLIF(TRIM(A.TIPODOCFINAN), ''), NULLIF(TRIM(") + outro + QStringLiteral("), ''), '0')");
}
// The destination entity's default bank account as a creditor.
const QString kContaEntidade = QStringLiteral(
    "COALESCE((SELECT FIRST 1 FB.SEQ_ORDCRO FROM TABEMPRESA TD INNER JOIN DESFOR_BANCO FB ON FB.CODIF = TD.CODIF "
    "WHERE TD.EMPRESA = TE.ENTIDADEDESTINO AND FB.PADRAO = 'S' ORDER BY FB.SEQ_ORDCRO), 0)");
// The creditor's bank account the cheque order names.
const QString kContaCredor = QStringLiteral(
    "COALESCE((SELECT FIRST 1 FB.SEQ_ORDCRO FROM DESFOR_BANCO FB WHERE FB.CODIF = E.CODIF AND "
    "FB.BANCO = Q.DESFOR_BANCO AND FB.AGENCIA = Q.DESFOR_AGENCIA AND FB.CONTA = Q.DESFOR_CONTA "
    "ORDER BY FB.SEQ_ORDCRO), 0)");
// The account of the transfer's other cash-book row.
const QString kOutroLado = QStringLiteral(
    "(SELECT FIRST 1 C2.BALCO_TCE FROM ORDCAI A2 INNER JOIN DESCON C2 ON C2.CONTA = A2.CONTA "
    "WHERE A2.NTRANSF = A.NTRANSF AND A2.CONTA <> A.CONTA ORDER BY A2.REG)");

// The rows are from cash accounts only, one part per kind of movement, in the same column layout
// and ordering as the bank movement.
QString fonteCaixa()
{
    CaixaSelecao t1;
    // For transfers, the counterpart account comes from the transfer's other cash-book row, and
    // the document falls back to the transfer's own.
    t1.tipo = QStringLiteral("'19'");
    t1.contrapartida = kOutroLado;
    t1.documento = doc(QStringLiteral("TR.CHEQN"));
    t1.tipoDocumento = tipoDoc(QStringLiteral("TR.TIPODOCFINAN"));
    t1.valores = kComoGravado;
    t1.juncoes = kTransferencia;
    t1.condicoes = QStringLiteral(" AND COALESCE(DT.BALCO_DRAV, '') NOT LIKE '3111%'");
    // t2 copies t1 and changes only the type and which detail must not be cash.
    CaixaSelecao t2 = t1;
    t2.tipo = QStringLiteral("'18'");
    t2.condicoes = QStringLiteral(" AND COALESCE(DO.BALCO_DRAV, '') NOT LIKE '3111%'");

    // This part covers transfers received from another entity. The INNER JOIN on the origin detail
    // compares with TE's columns, so a revenue order without a transfer finds no match and is
    // dropped; no TRANSFENTIDADE test is needed.
    CaixaSelecao r3;
    r3.tipo = QStringLiteral("'7'");
    r3.contrapartida = QStringLiteral("DTO.BALCO_TCE");
    r3.empresaContra = QStringLiteral("COALESCE(TO1.CODAUDESP, '0')");
    r3.documento = doc(QStringLiteral("TE.CHEQUE"));
    r3.tipoDocumento = tipoDoc(QStringLiteral("TE.TIPODOCFINAN"));
    r3.contaFornecedor = kContaEntidade;
    r3.valores = kRegraCredito;
    r3.juncoes = kReceita + QStringLiteral(
                                " INNER JOIN DESCON_DETALHE DTO ON DTO.CONTA = TE.CONTAORIGEM AND "
                                "DTO.CONTAD = TE.CONTADORIGEM LEFT JOIN TABEMPRESA TO1 ON TO1.EMPRESA = TE.ENTIDADEORIGEM");

    // This part covers transfers sent to another entity. The destination detail is a LEFT JOIN
    // here, so only the explicit TRANSFENTIDADE test limits the part to transfers.
    CaixaSelecao q4;
    q4.tipo = QStringLiteral("'7'");
    q4.contrapartida = QStringLiteral("DTD.BALCO_TCE");
    q4.empresaContra = QStringLiteral("COALESCE(TD1.CODAUDESP, '0')");
    q4.documento = doc(QStringLiteral("Q.CHEQN"));
    q4.tipoDocumento = tipoDoc(QStringLiteral("TE.TIPODOCFINAN"));
    q4.contaFornecedor = kContaEntidade;
    q4.valores = kRegraDebito;
    q4.juncoes = kDespesa + QStringLiteral(
                                " LEFT JOIN DESCON_DETALHE DTD ON DTD.CONTA = TE.CONTADESTINO AND "
                                "DTD.CONTAD = TE.CONTADDESTINO LEFT JOIN TABEMPRESA TD1 ON TD1.EMPRESA = TE.ENTIDADEDESTINO");
    q4.condicoes = QStringLiteral(" AND TE.TRANSFENTIDADE IS NOT NULL");

    CaixaSelecao r5;
    r5.tipo = kTipoReceita;
    // An entry carrying a commitment is a discount and gets the document 'DESCONTO'. Other entries
    // use CHEQN or, failing that, the entry number as text.
    r5.documento = QStringLiteral("CASE WHEN RC.PKEMP IS NOT NULL THEN 'DESCONTO' ELSE ") +
                   doc(QStringLiteral("CAST(RC.NLANC AS VARCHAR(20))")) + QStringLiteral(" END");
    r5.tipoDocumento = tipoDoc(QStringLiteral("RC.TIPODOCFINAN"));
    r5.valores = kRegraCredito;
    r5.juncoes = kReceita + kEntradas;
    // Only positive entries are taken. Transfers between entities are left to r3.
    r5.condicoes = QStringLiteral(" AND TE.TRANSFENTIDADE IS NULL AND RC.VAREC > 0") + kNaoDescontoDeposito;

    CaixaSelecao q6;
    q6.tipo = kTipoDespesa;
    q6.documento = doc(QStringLiteral("Q.CHEQN"));
    q6.tipoDocumento = tipoDoc(QStringLiteral("Q.TIPODOCFINAN"));
    q6.empenho = kDoItem;
    // The creditor account is the creditor's bank account that matches the bank, branch and
    // account on the cheque order, or 0 if none matches.
    q6.contaFornecedor = kContaCredor;
    q6.valores = kRegraDebito;
    q6.juncoes = kDespesa;
    q6.condicoes = pagamentos(false) + QStringLiteral(" AND COALESCE(D.BALCO_TCE, '') NOT LIKE '2188%'");
    // q7 and q8 start from q6. q7 takes the deposit-line payments that q6's 2188 test excludes.
    CaixaSelecao q7 = q6;
    q7.tipo = QStringLiteral("'17'");
    q7.condicoes = pagamentos(false) + QStringLiteral(" AND D.EXTRA = 'S' AND D.BALCO_TCE LIKE '2188%'");
    CaixaSelecao q8 = q6;
    q8.tipo = kTipoDesconto;
    // Discount rows have the fixed document type '2' whatever the cash-book row holds.
    q8.tipoDocumento = QStringLiteral("'2'");
    q8.desconto = QStringLiteral("S");
    q8.valores = kRegraSoma;
    q8.juncoes = kDespesa + kDescontos;
    q8.condicoes = pagamentos(true) + kSemDescontoDeposito;
    q8.agrupa = true;

    QStringList partes;
    for (const CaixaSelecao *c : {&t1, &t2, &r3, &q4, &r5, &q6, &q7, &q8})
        partes << caixaSelecao(*c);
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY DTLAN, ORDCAIREG, PKEMP, NUMSUB, TIPOOPER");
}

// ---- reversals

// A payment's reversal: the reversing instalment's cheque on an account of
// the kind, pointing at the movement of the instalment it reverses.
QString estornoPagamento(const QString &tabela, bool banco)
{
    // A reversing payment (negative Q.VALOR) reaches the original through DESSUB's NUMSUBA, the
    // instalment it reverses. The movement with that commitment and instalment gives CODORIG,
    // ANOORIG and the original cash-book row. Both joins are LEFT, so a reversal without a
    // recorded original still appears with a NULL CODORIG. The bank mode matches only non-discount
    // movements and adds the balance filter.
    return QStringLiteral(
               "SELECT DISTINCT M.ORDCAIREG AS ORDCAIREG_ORIG, M.CODIGO AS CODORIG, M.ANO AS ANOORIG, "
               "A.CHEQORD, A.REG AS ORDCAIREG, S.PKEMP, S.NUMSUB, A.DTLAN, "
               "CAST(SUBSTRING(E.PRODU FROM 1 FOR 250) AS VARCHAR(250)) AS MOTIVO, ") +
           kRegraDebito + QStringLiteral(", 'ORDCAI REG ' || A.REG AS CHAVE") + kLivro + kDespesa +
           QStringLiteral(" LEFT JOIN DESSUB SB ON SB.PKEMP = S.PKEMP AND SB.NUMSUB = S.NUMSUB LEFT JOIN ") + tabela +
           QStringLiteral(" M ON M.PKEMP = S.PKEMP AND M.NUMSUB = SB.NUMSUBA") +
           (banco ? QStringLiteral(" AND M.DESCONTO = 'N'") : QString()) + kDoMes + QStringLiteral(" AND ") +
           (banco ? kBanco + QStringLiteral(" AND ") + kSemSaldo : kCaixa) +
           QStringLiteral(" AND Q.VALOR < 0 AND TE.TRANSFENTIDADE IS NULL AND "
                          "COALESCE(A.CHEQN, '') NOT CONTAINING 'DESCON' AND COALESCE(D.BALCO_TCE, '') NOT LIKE '2188%'");
}

QString fonteBancoEstorno()
{
    // On the bank side, discounts are reversed through negative revenue orders. Each entry leads
    // through its discount and instalment to the reversed instalment (NUMSUBA) and then to that
    // instalment's discount movement (DESCONTO 'S'). CHEQORD is 0 because no cheque order is
    // involved.
    const QString descontos =
        QStringLiteral(
            "SELECT DISTINCT M.ORDCAIREG AS ORDCAIREG_ORIG, M.CODIGO AS CODORIG, M.ANO AS ANOORIG, 0 AS CHEQORD, "
            "A.REG AS ORDCAIREG, RC.PKEMP, RC.NUMSUB, A.DTLAN, "
            "CAST(SUBSTRING(SB.PRODU FROM 1 FOR 250) AS VARCHAR(250)) AS MOTIVO, ") +
        kRegraCredito + QStringLiteral(", 'ORDCAI REG ' || A.REG AS CHAVE") + kLivro + kReceita + kEntradas +
        QStringLiteral(" LEFT JOIN DESCSUB DS ON DS.PKEMP = RC.PKEMP AND DS.NUMSUB = RC.NUMSUB AND DS.FICHA = RC.FICHA"
                       " LEFT JOIN DESSUB SB ON SB.PKEMP = DS.PKEMP AND SB.NUMSUB = DS.NUMSUB"
                       " LEFT JOIN PR_MOVIMENTODIARIOBANCO M ON M.PKEMP = SB.PKEMP AND M.NUMSUB = SB.NUMSUBA"
                       " AND M.DESCONTO = 'S'") +
        kDoMes + QStringLiteral(" AND ") + kBanco + QStringLiteral(" AND ") + kSemSaldo +
        QStringLiteral(" AND OC.VALOR < 0 AND TE.TRANSFENTIDADE IS NULL") + kNaoDescontoDeposito;
    // Both branches list the same columns, so payment and discount reversals merge and order
    // together.
    return QStringLiteral("SELECT * FROM (") + estornoPagamento(QStringLiteral("PR_MOVIMENTODIARIOBANCO"), true) +
           QStringLiteral(" UNION ALL ") + descontos +
           QStringLiteral(") ORDER BY DTLAN, ORDCAIREG, PKEMP, NUMSUB");
}

QString fonteCaixaEstorno()
{
    // Cash reversals come from reversed payments only; there is no discount branch.
    return QStringLiteral("SELECT * FROM (") + estornoPagamento(QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), false) +
           QStringLiteral(") ORDER BY DTLAN, ORDCAIREG, PKEMP, NUMSUB");
}

// Every treasury step gets the entity, the year and the month; the month is text from mesTexto.
std::vector<std::pair<QString, QVariant>> doPasso(const TDmAtualiza &dm, int mes)
{
    return {{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
            {QStringLiteral("ANO"), dm.ano()},
            {QStringLiteral("MES"), mesTexto(mes)}};
}

// doMes uses porColunaMes, and constantes defaults to doPasso.
Reconstrucao movimento(const char *cabecalho, const char *chave, const QString &aviso, const char *tabela,
                       const QString &consulta)
{
    Reconstrucao r;
    r.cabecalho = QString::fromLatin1(cabecalho);
    r.chave = QString::fromLatin1(chave);
    r.aviso = aviso;
    r.tabela = QString::fromLatin1(tabela);
    r.doMes = porColunaMes();
    r.consulta = consulta;
    r.constantes = doPasso;
    return r;
}

Reconstrucao comAno(Reconstrucao r)
{
    // Adds ANOAPLIC, equal to the year, to the doPasso values.
    r.constantes = [](const TDmAtualiza &dm, int mes) {
        auto v = doPasso(dm, mes);
        v.emplace_back(QStringLiteral("ANOAPLIC"), dm.ano());
        return v;
    };
    return r;
}

Reconstrucao estorno(Reconstrucao r)
{
    // chopped(3) drops the table name's last three characters. PR_MOVIMENTODIARIOBANCOEST becomes
    // PR_MOVIMENTODIARIOBANCO, the table the reversal points at.
    r.obrigatorias = {{QStringLiteral("CODORIG"),
                       QStringLiteral("estorno sem o movimento estornado (") + r.tabela.chopped(3) + QLatin1Char(')')}};
    return r;
}

// ---- transfers between entities

// The cash-book rows of the month that pay a transfer to another entity
// (an entity of type 1 reports those it sent) or receive one (the others
// report those they received), each with its movement's code.
QString fonteTransferencia(bool enviadas)
{
    // TIPOFLUXO follows the transfer's sign, reversed between the two sides. For sent transfers, a
    // negative value gives '1' and a positive one '2'; received transfers get the opposite. VALOR
    // is absolute, so -300 gives 300. SEQ_CAIXABANCO has no COALESCE, so it stays NULL when the
    // movement is missing.
    const QString caixa = QStringLiteral("CASE WHEN ") + kCaixa;
    return QStringLiteral("SELECT DISTINCT OU.CODAUDESP AS IDPESSOA_ORIGDEST, ") + caixa +
           QStringLiteral(" THEN '1' ELSE '2' END AS TIPOOPER, CASE WHEN TE.VALOR < 0 THEN '") +
           (enviadas ? QStringLiteral("1' ELSE '2'") : QStringLiteral("2' ELSE '1'")) +
           QStringLiteral(" END AS TIPOFLUXO, '1' AS TIPONATUR, A.DTLAN, CAST(ABS(TE.VALOR) AS NUMERIC(18,2)) AS VALOR, ") +
           caixa +
           QStringLiteral(" THEN (SELECT MIN(M.CODIGO) FROM PR_MOVIMENTODIARIOCAIXA M WHERE M.ORDCAIREG = A.REG) "
                          "ELSE (SELECT MIN(M.CODIGO) FROM PR_MOVIMENTODIARIOBANCO M WHERE M.ORDCAIREG = A.REG) END "
                          "AS SEQ_CAIXABANCO, A.REG AS ORDCAI_REG, COALESCE(A.ORDCRE, 0) AS ORDCRE, "
                          "COALESCE(A.CHEQORD, 0) AS CHEQORD, TE.TRANSFENTIDADE, 'ORDCAI REG ' || A.REG AS CHAVE") +
           kLivro +
           (enviadas ? QStringLiteral(" INNER JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD"
                                      " INNER JOIN SUBORD S ON S.ORDPG = Q.ORDPG"
                                      " INNER JOIN DESPES E ON E.PKEMP = S.PKEMP"
                                      " INNER JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = E.TRANSFENTIDADE"
                                      " INNER JOIN TABEMPRESA OU ON OU.EMPRESA = TE.ENTIDADEDESTINO")
                     : QStringLiteral(" INNER JOIN ORDCRE OC ON OC.ORDCRE = A.ORDCRE"
                                      " INNER JOIN TRANSFENTIDADE TE ON TE.TRANSFENTIDADE = OC.TRANSFENTIDADE"
                                      " INNER JOIN TABEMPRESA OU ON OU.EMPRESA = TE.ENTIDADEORIGEM")) +
           kDoMes + QStringLiteral(" AND ") + kSemSaldo + QStringLiteral(" AND TE.VALOR <> 0 ORDER BY A.DTLAN, A.REG");
}

}  // namespace

const Reconstrucao &reconstrucaoMovimentoCaixa()
{
    // comAno is applied after movimento, so it replaces doPasso with doPasso plus ANOAPLIC.
    static const Reconstrucao r = comAno(movimento("MovimentoDiarioCaixa", "MOVIMENTODIARIOCAIXA",
                                                   QStringLiteral("Movimento Diário de Caixa."),
                                                   "PR_MOVIMENTODIARIOCAIXA", fonteCaixa()));
    return r;
}

const Reconstrucao &reconstrucaoMovimentoBanco()
{
    static const Reconstrucao r = comAno(movimento("MovimentoDiarioContaBancaria", "MOVIMENTODIARIOCONTABANCARIA",
                                                   QStringLiteral("Movimento Diário de Conta Bancária."),
                                                   "PR_MOVIMENTODIARIOBANCO", fonteBanco()));
    return r;
}

const Reconstrucao &reconstrucaoEstornoMovimentoBanco()
{
    // estorno reads r.tabela, so it must wrap the result of movimento, which has already set the
    // table name.
    static const Reconstrucao r = estorno(movimento(
        "EstornoMovimentoDiarioContaBancaria", "ESTORNOMOVIMENTODIARIOCONTABANCARIA",
        QStringLiteral("Estorno de Movimento Diário de Conta Bancária."), "PR_MOVIMENTODIARIOBANCOEST",
        fonteBancoEstorno()));
    return r;
}

const Reconstrucao &reconstrucaoEstornoMovimentoCaixa()
{
    static const Reconstrucao r = estorno(movimento("EstornoMovimentoDiarioCaixa", "ESTORNOMOVIMENTODIARIOCAIXA",
                                                    QStringLiteral("Estorno de Movimento Diário de Caixa."),
                                                    "PR_MOVIMENTODIARIOCAIXAEST", fonteCaixaEstorno()));
    return r;
}

void ATUALIZA_MOVIMENTODIARIOCAIXA(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoMovimentoCaixa());
}

void ATUALIZA_MOVIMENTODIARIOCONTABANCARIA(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoMovimentoBanco());
}

void ATUALIZA_MOVIMENTODIARIOCONTABANCARIAEST(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoMovimentoBanco());
}

void ATUALIZA_MOVIMENTODIARIOCAIXAEST(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoMovimentoCaixa());
}

void ATUALIZA_TRANSFERENCIAFINANCEIRA(TDmAtualiza &dm)
{
    // TIPO_IDPESSOA '1', after trimming, selects the sent transfers. Any other value, empty
    // included, selects the received ones.
    executaReconstrucao(dm, reconstrucaoTransferenciaFinanceira(dm.TIPO_IDPESSOA.trimmed() == QLatin1String("1")));
}

const Reconstrucao &reconstrucaoTransferenciaFinanceira(bool enviadas)
{
    auto monta = [](bool enviadas) {
        Reconstrucao r = movimento("TransferenciaFinanceira", "TRANSFERENCIAFINANCEIRA",
                                   QStringLiteral("Transferência Financeira."), "PR_TRANSFERENCIAFINANCEIRA",
                                   fonteTransferencia(enviadas));
        r.linhaTabela = false;
        r.obrigatorias = {{QStringLiteral("SEQ_CAIXABANCO"),
                           QStringLiteral("lançamento sem o movimento de banco ou caixa (PR_MOVIMENTODIARIOBANCO, "
                                          "PR_MOVIMENTODIARIOCAIXA)")}};
        // The message is built when the check runs, so it names the month in dm.MES1 at that
        // moment.
        r.prerequisito = [](TDmAtualiza &dm) {
            return livro::semMovimentoBanco(
                dm, QStringLiteral("Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o "
                               "mês ") +
                    dm.MES1 +
                    QStringLiteral("\nPrimeiramente execute as atualizações \"Movimento Diário Conta Bancária\" e "
                                   "\"Movimento Diário Caixa\"."));
        };
        r.encerra = true;
        return r;
    };
    // Both variants are built together on the first call, whichever one is asked for. Each
    // returned reference then stays valid for the rest of the program.
    static const Reconstrucao enviadasR = monta(true), recebidasR = monta(false);
    return enviadas ? enviadasR : recebidasR;
}

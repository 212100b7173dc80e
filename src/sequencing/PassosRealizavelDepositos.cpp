// The month's movements of realisable assets and of restitutable deposits
// (the liability lines of court account 2188), each with the bank or cash
// movement of its cash-book row, and the deposits' reversals.
#include "core/BaseDados_TCE.h"
#include "sequencing/LivroCaixaSql.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

using namespace livro;

namespace {
// In these steps a cash account is one whose court account begins 1111101.
// The movement M is that of the cash-book row `registro` names; `linhas`,
// when given, are the cash-book rows M is joined to (by `registro`), so that
// the engine reaches M through its row and not by reading every movement.
QString codigoMovimento(const QString &caixa, const QString &registro, const QString &linhas = QString())
{
    // menor builds a scalar subquery giving the smallest CODIGO among the movement rows that match
    // `registro`. MIN keeps the result to one value when several movements share a cash-book row,
    // and it yields NULL when none matches.
    const auto menor = [&](const QString &tabela) {
        // Without `linhas`, `registro` must refer only to M and the outer query's aliases. With
        // `linhas`, it becomes the ON clause of the join, so it has to tie M to the joined rows,
        // as the deposits' receipts do with M.ORDCAIREG = O.REG AND O.ORDCRE = RC.ORDCRE.
        return linhas.isEmpty()
                   ? QStringLiteral("(SELECT MIN(M.CODIGO) FROM ") + tabela + QStringLiteral(" M WHERE ") + registro +
                         QLatin1Char(')')
                   : QStringLiteral("(SELECT MIN(M.CODIGO) FROM ") + linhas + QStringLiteral(" INNER JOIN ") + tabela +
                         QStringLiteral(" M ON ") + registro + QLatin1Char(')');
    };
    // An account such as 1111101x reads the cash table. Any other account, including NULL (a LIKE
    // on NULL is not true), reads the bank table. A movement that is not found turns into 0
    // through COALESCE, so SEQ_BANCOCAIXA is never NULL.
    return QStringLiteral("COALESCE(CASE WHEN ") + caixa + QStringLiteral(" LIKE '1111101%' THEN ") +
           menor(QStringLiteral("PR_MOVIMENTODIARIOCAIXA")) + QStringLiteral(" ELSE ") +
           menor(QStringLiteral("PR_MOVIMENTODIARIOBANCO")) + QStringLiteral(" END, 0) AS SEQ_BANCOCAIXA");
}
// Ties M to the outer query's cash-book row A, for the steps whose rows come from the cash book.
const QString kDaLinha = QStringLiteral("M.ORDCAIREG = A.REG");

// The creditor F: its document without punctuation, "0" without one, and
// its type.
QString credor(const QString &tipo, const QString &documento)
{
    // CODTIP 1 gives '3' and 2 gives '2'. Any other value gives '0', and so does a missing
    // creditor, because F always arrives through a LEFT JOIN. Dots, hyphens and slashes are
    // stripped, so '12.345-6/7' becomes '1234567'. A NULL INSMF becomes '0'.
    return QStringLiteral("CASE F.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' ELSE '0' END AS ") + tipo +
           QStringLiteral(", COALESCE(REPLACE(REPLACE(REPLACE(F.INSMF, '.', ''), '-', ''), '/', ''), '0') AS ") +
           documento;
}

// Payments: the cheque order, its order's items, their commitments and
// expense lines.
const QString kDespesa = QStringLiteral(
    " INNER JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD"
    " INNER JOIN SUBORD S ON S.ORDPG = Q.ORDPG"
    " INNER JOIN DESPES E ON E.PKEMP = S.PKEMP"
    " INNER JOIN DESDIS D ON D.FICHA = E.FICHA"
    " INNER JOIN TABEMPRESA TD ON TD.EMPRESA = D.EMPRESA");
// Drops cash-book rows whose CHEQN contains DESCON, which are the discount rows. A NULL CHEQN is
// treated as empty, so the row is kept.
const QString kSemDesconto = QStringLiteral(" AND COALESCE(A.CHEQN, '') NOT CONTAINING 'DESCON'");
// An outflow is a positive debit or a negative credit; a row with both zero or NULL is dropped.
const QString kSaida = QStringLiteral(" AND (A.DEBIT > 0 OR A.CREDI < 0)");
// Gives the outflow as a positive figure. A credit of -80 gives 80, and otherwise the debit is
// used, so a debit of 120 gives 120. A negative credit wins even when a debit is also set.
const QString kValorSaida = QStringLiteral("CAST(COALESCE(CASE WHEN A.CREDI < 0 THEN -A.CREDI ELSE A.DEBIT END, 0) "
                                           "AS NUMERIC(14,2)) AS VALOR");

// Realisable assets are the lines that ativoFinanceiro accepts. Their inflows and outflows from
// the cash book are merged into one result and ordered by line, date and cash-book row.
QString fonteRealizavel()
{
    // Receipts are inflows (a positive credit or a negative debit), so a debit of -50 gives a
    // VALOR of 50. TIPOMOV is '4' for a cash account and '5' otherwise. An entry without a
    // commitment gets 0 or '0' in the commitment columns.
    const QString recebimentos =
        QStringLiteral("SELECT RD.BALCO_TCE AS BALCO, RD.FICHA, CASE WHEN DD.BALCO_TCE LIKE '1111101%' THEN '4' ELSE '5' "
                       "END AS TIPOMOV, RD.VINCODIGO AS FONTE, ") +
        credor(QStringLiteral("TIPODOCDEV"), QStringLiteral("DOCDEV")) +
        QStringLiteral(", A.DTLAN, CAST(CASE WHEN A.DEBIT < 0 THEN -A.DEBIT ELSE A.CREDI END AS NUMERIC(14,2)) AS VALOR, "
                       "A.NOME AS NOTAS, ") +
        codigoMovimento(QStringLiteral("DD.BALCO_TCE"), kDaLinha) +
        QStringLiteral(", RC.NLANC AS RECEIT, COALESCE(RC.PKEMP, 0) AS PKEMP, COALESCE(RC.NUMSUB, 0) AS NUMSUB, "
                       "COALESCE(E.NEMPG, 0) AS NEMPG, EXTRACT(YEAR FROM E.DATAE) AS ANO_NEMPG, "
                       "CASE WHEN E.PKEMP IS NULL THEN '0' ELSE T.CODAUDESP END AS IDPESSOA_NEMPG, A.REG AS X_REG") +
        kLivro +
        QStringLiteral(" INNER JOIN RECEIT RC ON RC.ORDCRE = A.ORDCRE"
                       " INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA"
                       " LEFT JOIN CONPLA_TCE PR ON PR.BALCO = RD.BALCO_TCE"
                       " LEFT JOIN DESPES E ON E.PKEMP = RC.PKEMP"
                       " LEFT JOIN EXTRA X ON X.EXTRA = RD.FICHA"
                       " LEFT JOIN DESFOR F ON F.CODIF = COALESCE(X.CODIF, RC.CODIF)") +
        kDoMes + QStringLiteral(" AND ") + kSemSaldo + kSemDesconto +
        QStringLiteral(" AND (A.CREDI > 0 OR A.DEBIT < 0) AND ") + ativoFinanceiro(QStringLiteral("RD"), QStringLiteral("PR"));
    // Payments get TIPOMOV '1' for a cash account and '2' otherwise. RECEIT is 0 because no
    // revenue entry is involved.
    const QString pagamentos =
        QStringLiteral("SELECT D.BALCO_TCE AS BALCO, E.FICHA, CASE WHEN DD.BALCO_TCE LIKE '1111101%' THEN '1' ELSE '2' "
                       "END AS TIPOMOV, E.VINCODIGO AS FONTE, ") +
        credor(QStringLiteral("TIPODOCDEV"), QStringLiteral("DOCDEV")) + QStringLiteral(", A.DTLAN, ") + kValorSaida +
        QStringLiteral(", A.NOME AS NOTAS, ") + codigoMovimento(QStringLiteral("DD.BALCO_TCE"), kDaLinha) +
        QStringLiteral(", 0 AS RECEIT, S.PKEMP, COALESCE(S.NUMSUB, 0) AS NUMSUB, E.NEMPG, "
                       "EXTRACT(YEAR FROM E.DATAE) AS ANO_NEMPG, TD.CODAUDESP AS IDPESSOA_NEMPG, A.REG AS X_REG") +
        kLivro + kDespesa +
        QStringLiteral(" LEFT JOIN CONPLA_TCE PD ON PD.BALCO = D.BALCO_TCE"
                       " LEFT JOIN EXTRA X ON X.EXTRA = D.FICHA"
                       " LEFT JOIN DESFOR F ON F.CODIF = COALESCE(X.CODIF, E.CODIF)") +
        kDoMes + QStringLiteral(" AND ") + kSemSaldo + kSemDesconto + kSaida + QStringLiteral(" AND ") +
        ativoFinanceiro(QStringLiteral("D"), QStringLiteral("PD"));
    // Both branches must list the same columns in the same order for the UNION ALL. X_REG, PKEMP
    // and NUMSUB fix the order of rows that share a line and a date.
    return QStringLiteral("SELECT * FROM (") + recebimentos + QStringLiteral(" UNION ALL ") + pagamentos +
           QStringLiteral(") ORDER BY FICHA, DTLAN, X_REG, PKEMP, NUMSUB");
}

// Only lines whose court account begins 2188 are read. Receipts come straight from the revenue
// entries; payments come through the cash book.
QString fonteDepositos()
{
    // Receipts into a deposit line of the entity with an extra-budgetary
    // line; the commitment's columns only for a budgetary commitment.
    const QString orcamentario = QStringLiteral("D.EXTRA = 'N'");
    // The type is '2' when the entry has no commitment, because D is then NULL and the test is not
    // true. ANO_NEMPG is then NULL, since its CASE has no ELSE. Only positive entries dated from
    // :INI up to but not including :FIM are taken, and X_REG holds the entry number because a
    // receipt here has no single cash-book row.
    const QString recebimentos =
        QStringLiteral("SELECT RD.BALCO_TCE AS BALCO, COALESCE(RC.FICHA, 0) AS FICHA, CASE WHEN ") + orcamentario +
        QStringLiteral(" THEN '1' ELSE '2' END AS TIPO_DEPOSRESTITU, ") +
        credor(QStringLiteral("TIPODOCCREDOR"), QStringLiteral("DOCCREDOR")) +
        QStringLiteral(", RC.DTLAN, CAST(RC.VAREC AS NUMERIC(14,2)) AS VALOR, RC.HISTO AS NOTAS, ") +
        codigoMovimento(QStringLiteral("DDR.BALCO_TCE"), QStringLiteral("M.ORDCAIREG = O.REG AND O.ORDCRE = RC.ORDCRE"),
                        QStringLiteral("ORDCAI O")) +
        QStringLiteral(", RC.NLANC AS RECEIT, COALESCE(RC.PKEMP, 0) AS PKEMP, COALESCE(RC.NUMSUB, 0) AS NUMSUB, "
                       "CASE WHEN ") +
        orcamentario + QStringLiteral(" THEN E.NEMPG ELSE 0 END AS NEMPG, CASE WHEN ") + orcamentario +
        QStringLiteral(" THEN EXTRACT(YEAR FROM E.DATAE) END AS ANO_NEMPG, CASE WHEN ") + orcamentario +
        QStringLiteral(" THEN TD.CODAUDESP ELSE '0' END AS IDPESSOA_NEMPG, RC.NLANC AS X_REG"
                       " FROM RECEIT RC"
                       " INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA"
                       " INNER JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA"
                       " INNER JOIN EXTRA X ON X.EXTRA = RD.FICHA_EXTRA"
                       " LEFT JOIN DESCON_DETALHE DDR ON DDR.CONTA = RC.CONTA AND DDR.CONTAD = RC.CONTAD"
                       " LEFT JOIN DESPES E ON E.PKEMP = RC.PKEMP"
                       " LEFT JOIN DESDIS D ON D.FICHA = E.FICHA"
                       " LEFT JOIN TABEMPRESA TD ON TD.EMPRESA = D.EMPRESA"
                       " LEFT JOIN DESFOR F ON F.CODIF = COALESCE(X.CODIF, RC.CODIF)"
                       " WHERE T.CODAUDESP = :P AND RC.DTLAN >= :INI AND RC.DTLAN < :FIM AND RC.VAREC > 0"
                       " AND RD.BALCO_TCE LIKE '2188%' AND COALESCE(RD.CODRE, '') NOT LIKE '95%'");
    // Payments out of a deposit line through a cheque order.
    const QString pagamentos =
        QStringLiteral("SELECT D.BALCO_TCE AS BALCO, COALESCE(E.FICHA, 0) AS FICHA, CASE WHEN C.BALCO_TCE LIKE "
                       "'1111101%' THEN '4' ELSE '5' END AS TIPO_DEPOSRESTITU, ") +
        credor(QStringLiteral("TIPODOCCREDOR"), QStringLiteral("DOCCREDOR")) + QStringLiteral(", A.DTLAN, ") +
        kValorSaida + QStringLiteral(", A.NOME AS NOTAS, ") + codigoMovimento(QStringLiteral("DD.BALCO_TCE"), kDaLinha) +
        QStringLiteral(", 0 AS RECEIT, S.PKEMP, COALESCE(S.NUMSUB, 0) AS NUMSUB, E.NEMPG, "
                       "EXTRACT(YEAR FROM E.DATAE) AS ANO_NEMPG, TD.CODAUDESP AS IDPESSOA_NEMPG, A.REG AS X_REG") +
        kLivro + kDespesa +
        QStringLiteral(" LEFT JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA"
                       " LEFT JOIN DESFOR F ON F.CODIF = COALESCE(X.CODIF, E.CODIF)") +
        kDoMes + QStringLiteral(" AND ") + kSemSaldo + kSemDesconto + kSaida +
        QStringLiteral(" AND D.EXTRA = 'S' AND D.BALCO_TCE LIKE '2188%'");
    // FICHA is COALESCEd to 0 in both branches, so rows without a line sort on 0 and not on NULL.
    return QStringLiteral("SELECT * FROM (") + recebimentos + QStringLiteral(" UNION ALL ") + pagamentos +
           QStringLiteral(") ORDER BY FICHA, DTLAN, X_REG, PKEMP, NUMSUB");
}

// Each negative entry becomes a positive VALOR, so -30 gives 30. With a commitment, the lookup
// goes from the reversing instalment's discount to its instalment, then to the discount of the
// instalment NUMSUBA names on the same FICHA, then to that discount's revenue entry, and finally
// to the deposit of type '1' or '2' recorded for it. Without a commitment, it finds the deposit
// whose RECEIT equals NLANC_ANULA. MIN picks one deposit, and CODDEP is NULL when none is found.
QString fonteEstornoDepositos()
{
    // A discount's reversal reaches the deposit of the reversed
    // instalment's discount on the same line; any other reversal the
    // deposit of the entry it annuls.
    return QStringLiteral(
        "SELECT CASE WHEN RC.PKEMP IS NOT NULL THEN "
        "(SELECT MIN(PD.CODIGO) FROM DESCSUB DS INNER JOIN DESSUB SB ON SB.PKEMP = DS.PKEMP AND SB.NUMSUB = DS.NUMSUB "
        "INNER JOIN DESCSUB DA ON DA.PKEMP = SB.PKEMP AND DA.NUMSUB = SB.NUMSUBA AND DA.FICHA = DS.FICHA "
        "INNER JOIN RECEIT RA ON RA.PKEMP = DA.PKEMP AND RA.NUMSUB = DA.NUMSUB AND RA.FICHA = DA.FICHA "
        "INNER JOIN PR_DEPOSRESTITU PD ON PD.PKEMP = RA.PKEMP AND PD.NUMSUB = RA.NUMSUB AND PD.FICHA = RA.FICHA "
        "AND PD.TIPO_DEPOSRESTITU IN ('1', '2') "
        "WHERE DS.PKEMP = RC.PKEMP AND DS.NUMSUB = RC.NUMSUB AND DS.FICHA = RC.FICHA) "
        "ELSE (SELECT MIN(PD.CODIGO) FROM PR_DEPOSRESTITU PD WHERE PD.RECEIT = RC.NLANC_ANULA) END AS CODDEP, "
        "RC.DTLAN, CAST(-RC.VAREC AS NUMERIC(14,2)) AS VALOR, RC.HISTO AS MOTIVO, COALESCE(RC.PKEMP, 0) AS PKEMP, "
        "COALESCE(RC.NUMSUB, 0) AS NUMSUB, RC.NLANC AS RECEIT, 'RECEIT NLANC ' || RC.NLANC AS CHAVE "
        "FROM RECEIT RC INNER JOIN RECDIS RD ON RD.FICHA = RC.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = RD.EMPRESA "
        "WHERE T.CODAUDESP = :P AND RC.DTLAN >= :INI AND RC.DTLAN < :FIM AND RC.VAREC < 0 "
        "AND RD.BALCO_TCE LIKE '2188%' AND COALESCE(RD.CODRE, '') NOT LIKE '95%' ORDER BY RC.DTLAN, RC.NLANC");
}

// precisaMovimentoBanco appends the month and the step's advice to this text.
const QString kAvisoInicio =
    QStringLiteral("Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês ");

// doMes uses porDataLancamento here, while the treasury steps use porColunaMes. Each caller sets
// constantes and any prerequisito or required columns itself.
Reconstrucao passo(const char *cabecalho, const char *chave, const QString &aviso, const char *tabela,
                   const QString &consulta)
{
    Reconstrucao r;
    r.cabecalho = QString::fromLatin1(cabecalho);
    r.chave = QString::fromLatin1(chave);
    r.aviso = aviso;
    r.tabela = QString::fromLatin1(tabela);
    r.doMes = porDataLancamento();
    r.consulta = consulta;
    return r;
}

// A step that needs the month's bank movement stops the run without it.
void precisaMovimentoBanco(Reconstrucao &r, const QString &ultimaLinha)
{
    // The lambda copies ultimaLinha so the text outlives this call. dm.MES1 is read when the check
    // runs.
    r.prerequisito = [ultimaLinha](TDmAtualiza &dm) {
        return semMovimentoBanco(dm, kAvisoInicio + dm.MES1 + QStringLiteral("\nPrimeiramente execute as atualizações \n") +
                                     ultimaLinha);
    };
    r.encerra = true;
}
}  // namespace

// The step is built on the first call and shared by reference after that, so its SQL text is fixed
// from then on.
const Reconstrucao &reconstrucaoMovimentoRealizavel()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("MovimentoRealizavel", "MOVIMENTOREALIZAVEL", QStringLiteral("Movimento Realizável."),
                               "PR_MOVIMENTOREALIZAVEL", fonteRealizavel());
        // The month argument is ignored. IDORIGDEST repeats IDPESSOA.
        r.constantes = [](const TDmAtualiza &dm, int) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("IDORIGDEST"), dm.IDPESSOA},
                                                             {QStringLiteral("ANO"), dm.ano()},
                                                             {QStringLiteral("ANOAPLICPLANO"), dm.ano()}};
        };
        precisaMovimentoBanco(r, QStringLiteral(" \"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."));
        return r;
    }();
    return r;
}

const Reconstrucao &reconstrucaoDepositosRestituiveis()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("DepositoRestituivelPassivo", "DEPOSITORESTITUIVELPASSIVO",
                               QStringLiteral("Movimento Depósito Restituível."), "PR_DEPOSRESTITU", fonteDepositos());
        // Every deposit row gets the fixed FONTE '094'. The realisable step takes FONTE from its
        // query instead.
        r.constantes = [](const TDmAtualiza &dm, int) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("ANO"), dm.ano()},
                                                             {QStringLiteral("FONTE"), QStringLiteral("094")},
                                                             {QStringLiteral("ANOAPLICPLANO"), dm.ano()}};
        };
        precisaMovimentoBanco(r, QStringLiteral("\"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."));
        return r;
    }();
    return r;
}

const Reconstrucao &reconstrucaoEstornoDepositosRestituiveis()
{
    static const Reconstrucao r = [] {
        Reconstrucao r = passo("EstornoDepositoRestituivelPassivo", "ESTORNODEPOSITORESTITUIVELPASSIVO",
                               QStringLiteral("Estorno de Movimento Depósito Restituível."), "PR_DEPOSRESTITU_EST",
                               fonteEstornoDepositos());
        // Names CODDEP as required, with this message for a reversal whose deposit lookup found
        // nothing.
        r.obrigatorias = {{QStringLiteral("CODDEP"), QStringLiteral("estorno sem o depósito estornado (PR_DEPOSRESTITU)")}};
        // This step sets no prerequisito, unlike the two above, so it does not check the bank
        // movement first.
        r.constantes = [](const TDmAtualiza &dm, int) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("ANO"), dm.ano()}};
        };
        return r;
    }();
    return r;
}

// Each entry point runs one fixed step definition.
void ATUALIZA_MOVIMENTOREALIZAVEL(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoMovimentoRealizavel());
}

void ATUALIZA_DEPOS_RESTITU_ORDCRO(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoDepositosRestituiveis());
}

void ATUALIZA_DEPOSRESTITU_EST(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoEstornoDepositosRestituiveis());
}

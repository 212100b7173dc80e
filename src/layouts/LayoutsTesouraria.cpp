// The treasury module ("Tesouraria"): bank accounts, cash and bank movements,
// statements and reconciliation.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgTesouraria.h"

#include <QDate>

namespace {

// The account's reduced code as the court knows it: without "-" and ".".
QString identificador(const QString &coluna)
{
    return QStringLiteral("REPLACE(REPLACE(") + coluna + QStringLiteral(", '-', ''), '.', '')");
}

// The five digits of an IBGE city code after the state's two.
QString codigoIbge(const QString &coluna)
{
    return QStringLiteral("SUBSTRING(CAST(") + coluna + QStringLiteral(" AS VARCHAR(7)) FROM 3 FOR 5)");
}

// The agency's code: its first four characters once "-" is removed.
QString codigoAgencia(const QString &coluna)
{
    return QStringLiteral("SUBSTRING(REPLACE(") + coluna + QStringLiteral(", '-', '') FROM 1 FOR 4)");
}

// The entity's accounts (A, its entity E) that the court knows as bank
// accounts, open on 1 January of the working year or later.
const QString kContasDaEntidade =
    QStringLiteral(" E.CODAUDESP = :IDPESSOA AND COALESCE(A.BALCO, '') NOT LIKE '3111%' "
                   "AND (A.DATA_ENCERRA IS NULL OR EXTRACT(YEAR FROM A.DATA_ENCERRA) >= :ANO) ");

// The accounts the bank accounts' file sends in this run: in the opening
// remittance those opened before the working year; otherwise those opened in
// the working year up to the export month that were not sent yet, so an
// account that missed its month goes in the next one.
QString contasDaRemessa(const TDmGerar &g)
{
    if (g._CkAbertura)
        return QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) < :ANO ");
    return QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) = :ANO AND EXTRACT(MONTH FROM A.DTLAN) <= ") + g.MES1 +
           QStringLiteral(" AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ");
}

QVariantMap entidadeEAno(TDmGerar &g)
{
    return {{QStringLiteral("ANO"), DM_TCE->MEXER}, {QStringLiteral("IDPESSOA"), g.IDPESSOA}};
}

// The treasurer's term is kept as years: the start is the year's first day,
// the end its last.
ValorCampo anoCom(const char *coluna, const char *diaEMes)
{
    return [coluna, diaEMes](TDmGerar &, TClientDataSet &q) { return valorDe(q, coluna) + QLatin1String(diaEMes); };
}

// The treasurer of the entity's accounts, with the entity's code for the
// check's message; every open account every month.
QString consultaResponsavel(const QString &colunas, const QString &extra = {})
{
    return QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(", A.EMPRESA, ") +
           semPontuacao(QStringLiteral("E.CPF_TESOU")) + QStringLiteral(" AS CPF, E.INIMANDATO_TESOU AS DTINI") +
           extra + QStringLiteral(" FROM DESCON A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE") +
           kContasDaEntidade;
}

// The reduced code of the row's bank account as the court knows it.
ValorCampo contaCorrente(const char *coluna)
{
    return
        [coluna](TDmGerar &g, TClientDataSet &q) { return g.Retorna_ContaCMovimento(g.IDPESSOA, valorDe(q, coluna)); };
}

// The rows the sequence update staged for the entity, the export month and
// the working year, in the order of their sequence code.
std::function<QString(TDmGerar &)> doMes(const QString &tabela, const QString &ano, const QString &ordem)
{
    return [=](TDmGerar &g) {
        return QStringLiteral("SELECT A.* FROM ") + tabela +
               QStringLiteral(" A WHERE A.IDPESSOA = :IDPESSOA AND A.MES = ") + g.MES1 + QStringLiteral(" AND A.") +
               ano + QStringLiteral(" = :ANO ORDER BY A.") + ordem;
    };
}

// The reversals of bank and cash movements: twins but for their table.
LayoutDescrito estorno(const QString &nome, const QString &titulo, const QString &tabela)
{
    return {.nome = nome,
            .titulo = titulo,
            .consulta = doMes(tabela, QStringLiteral("ANO"), QStringLiteral("CODIGO")),
            .parametros = entidadeEAno,
            .campos = {texto(idPessoa(), 7), texto("CODIGO", 15), num("ANO", 4), texto("CODORIG", 10),
                       num("ANOORIG", 4), data("DTLAN"), valor("CREDI", 16), valor("DEBIT", 16), texto("MOTIVO", 250)}};
}

// The last day of the export month, the day the bank statement is read at.
QVariantMap entidadeAnoEFimDoMes(TDmGerar &g)
{
    const QString mes = g._CbMes.left(2);
    const QString ano = DM_TCE->MEXER;
    QVariantMap p = entidadeEAno(g);
    p.insert(QStringLiteral("DATA"), QDate(ano.toInt(), mes.toInt(), PegaDia(mes, ano).toInt()));
    return p;
}

// A counterpart of a cash movement is written only when it is set: its
// text neither empty nor "0".
CondicaoCampo informado(const char *coluna)
{
    return [coluna](TDmGerar &, TClientDataSet &q) {
        const QString v = valorDe(q, coluna).trimmed();
        return !v.isEmpty() && v != QLatin1String("0");
    };
}

ValorCampo aparado(const char *coluna)
{
    return [coluna](TDmGerar &, TClientDataSet &q) { return valorDe(q, coluna).trimmed(); };
}

// A month's total written without its sign: the "-" goes, the width
// shrinks. A sum over nothing counts as 0.
ValorCampo totalSemSinal(const char *coluna)
{
    return [coluna](TDmGerar &g, TClientDataSet &q) {
        const QString total = valorDe(q, coluna);
        return g.Ret(QStringLiteral("V"), total.isEmpty() ? QStringLiteral("0") : total, 16).remove(QLatin1Char('-'));
    };
}

// The bank movements of the month per account detail, the month's reversals
// added to the detail of the movement they reverse.
QString movimentoMensal(const TDmGerar &g, const QString &tabela, const QString &origem, const QString &juncao)
{
    return QStringLiteral("SELECT ") + origem +
           QStringLiteral(".CONTAD, A.MES, DD.BALCO_TCE, COALESCE(SUM(A.DEBIT), 0) AS DEBITO, "
                          "COALESCE(SUM(A.CREDI), 0) AS CREDITO FROM ") +
           tabela + QStringLiteral(" A ") + juncao + QStringLiteral("LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = ") +
           origem + QStringLiteral(".CONTA AND DD.CONTAD = ") + origem +
           QStringLiteral(".CONTAD LEFT JOIN DESCON C ON C.CONTA = DD.CONTA LEFT JOIN TABEMPRESA E ON E.EMPRESA = "
                          "C.EMPRESA WHERE E.CODAUDESP = :IDPESSOA AND EXTRACT(MONTH FROM A.DTLAN) = ") +
           g.MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) = :ANO AND COALESCE(DD.BALCO_DRAV, '') NOT LIKE '3111%' "
                          "GROUP BY ") +
           origem + QStringLiteral(".CONTAD, A.MES, DD.BALCO_TCE");
}

// The twelve parts of a court account code cut in the query, named as the
// opening balances name them; a code too short gives empty parts.
QString partesDaConta(const QString &coluna)
{
    static const std::pair<int, int> pecas[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},  {6, 2},
                                                {8, 2}, {10, 2}, {12, 2}, {14, 2}, {16, 2}, {18, 2}};
    static const char *const nomes[] = {"CLASSE", "GRUPO", "SUBGRUPO", "TITULO", "SUBTITULO", "ITEM",
                                        "SUBITEM", "N8", "N9", "N10", "N11", "N12"};
    QStringList partes;
    for (size_t i = 0; i < std::size(pecas); ++i)
        partes << QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3) AS %4")
                      .arg(coluna)
                      .arg(pecas[i].first)
                      .arg(pecas[i].second)
                      .arg(QLatin1String(nomes[i]));
    return partes.join(QStringLiteral(", "));
}

// The same parts as number fields of the line.
CamposLayout partesNumericas()
{
    CamposLayout campos;
    for (const auto &[nome, tamanho] : std::initializer_list<std::pair<const char *, int>>{
             {"CLASSE", 1}, {"GRUPO", 1}, {"SUBGRUPO", 1}, {"TITULO", 1}, {"SUBTITULO", 1}, {"ITEM", 2},
             {"SUBITEM", 2}, {"N8", 2}, {"N9", 2}, {"N10", 2}, {"N11", 2}, {"N12", 2}})
        campos.push_back(num(QString::fromLatin1(nome), tamanho));
    return campos;
}

// The balances the entity's accounts carry into the working year: its court
// journal lines of the year's opening and ordinary entries (IE 0 or 1) on
// accounts not closed before the year, grouped by `grupo` (the parts at the
// end), each a difference of debits and credits without its sign.
QString saldoAnterior(const QString &colunas, const QString &juncoes, const QString &condicoes, int agrupadas)
{
    QStringList grupo;
    for (int i = 1; i <= agrupadas + 12; ++i)
        grupo << QString::number(i);
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(", ") + partesDaConta(QStringLiteral("C.BALCO")) +
           QStringLiteral(", ABS(CAST(COALESCE(SUM(C.DEBIT), 0) AS NUMERIC(14,2)) - "
                          "CAST(COALESCE(SUM(C.CREDI), 0) AS NUMERIC(14,2))) AS SALDO "
                          "FROM CONDIA_TCE C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.UG "
                          "INNER JOIN CONPLA_TCE P ON P.BALCO = C.BALCO INNER JOIN DESCON A ON A.CONTA = C.CONTA ") +
           juncoes +
           QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND EXTRACT(YEAR FROM C.DATAE) = :ANO AND C.IE IN (0, 1) "
                          "AND (A.DATA_ENCERRA IS NULL OR EXTRACT(YEAR FROM A.DATA_ENCERRA) >= :ANO) ") +
           condicoes + QStringLiteral("GROUP BY ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") +
           grupo.join(QStringLiteral(", "));
}

// The bank balance of each account and court account up to the export
// month, listed on the SQL page for the user to run, never run here.
void listaSaldoAnteriorContaCorrente(TDmGerar &g)
{
    g.SQL_MEMO(
        QStringLiteral("SELECT A.CONTA, A.BALCO_TCE, SUM(A.DEBIT) AS DEBITO, SUM(A.CREDI) AS CREDITO, "
                       "SUM(A.CREDI) - SUM(A.DEBIT) AS DIF, CASE WHEN SUM(A.CREDI) - SUM(A.DEBIT) > 0 THEN 'C' "
                       "WHEN SUM(A.CREDI) - SUM(A.DEBIT) = 0 THEN 'X' ELSE 'D' END AS TIPO "
                       "FROM PR_MOVIMENTODIARIOBANCO A WHERE A.IDPESSOA = ") +
            db::QuotedStr(g.IDPESSOA) + QStringLiteral(" AND A.ANO = ") + db::QuotedStr(DM_TCE->MEXER) +
            QStringLiteral(" AND A.MES <= ") + g.MES1 + QStringLiteral(" GROUP BY A.CONTA, A.BALCO_TCE"),
        QStringLiteral("***** SALDO ANTERIOR DE CONTA CORRENTE ***** "));
}

// A cash or bank entry of the month (ordcai A) on a detail (DD) of one of
// the entity's accounts (C, its entity E), not the opening balance entry.
QString lancamentosDaEntidade(const QString &data)
{
    return QStringLiteral(" INNER JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD "
                          "INNER JOIN DESCON C ON C.CONTA = DD.CONTA INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ") +
           data;
}

// An entry without a history is no opening balance entry either.
const QString kNaoSaldoDeBalanco = QStringLiteral(" COALESCE(UPPER(A.NOME), '') <> 'SALDO DE BALANCO' ");

// The payment cheque of an entry, its order's items, their commitments
// and budget lines, for the discounts' test on the court account 2188.
const QString kDespesaDoCheque = QStringLiteral(
    " LEFT JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD LEFT JOIN SUBORD S ON S.ORDPG = Q.ORDPG "
    "LEFT JOIN DESPES F ON F.PKEMP = S.PKEMP LEFT JOIN DESDIS G ON G.FICHA = F.FICHA ");

// One part of the month's compensated movements: the entries compensated
// (DTCONCILIA) in the export month with their staging movement MB.
QString compensacao(const TDmGerar &g, const QString &seq, const QString &valor, const QString &juncoes,
                    const QString &condicoes)
{
    return QStringLiteral("SELECT DISTINCT CAST(") + seq +
           QStringLiteral(" AS INTEGER) AS SEQ, A.DTCONCILIA, MB.CODIGO AS SEQ_CAIXABANCO, CAST(") + valor +
           QStringLiteral(" AS NUMERIC(18,2)) AS VALOR FROM ORDCAI A") + lancamentosDaEntidade(juncoes) +
           QStringLiteral("WHERE") + kNaoSaldoDeBalanco +
           QStringLiteral("AND COALESCE(DD.BALCO_DRAV, '') NOT LIKE '3111%' AND E.CODAUDESP = :IDPESSOA AND") +
           noMes(g, QStringLiteral("A.DTCONCILIA")) + condicoes;
}

// One part of the month's transfers and settlements: the columns that part
// names, the others empty, every part with the same types.
struct Regularizacao {
    QString lanc{};
    QString idOrigemDestino = QStringLiteral("''");
    QString cheqn{}, tipoDocFinan{};
    QString contaTransf = QStringLiteral("''"), contabilTransf = QStringLiteral("''");
    QString seqBancoCredor = QStringLiteral("''"), cnpjCredor = QStringLiteral("''"), tipoDoc = QStringLiteral("''");
    QString juncoes{}, condicoes{};
};

QString regularizacao(const TDmGerar &g, const Regularizacao &r)
{
    return QStringLiteral("SELECT DISTINCT A.CONTA, CB.CODIGO AS SEQ, DD.BALCO_TCE AS CONTACONTABIL, CAST(") +
           r.lanc + QStringLiteral(" AS INTEGER) AS LANC, CAST(") + r.idOrigemDestino +
           QStringLiteral(" AS VARCHAR(10)) AS IDORIGEMDESTINO, A.NOME, CAST(") + r.cheqn +
           QStringLiteral(" AS VARCHAR(30)) AS CHEQN, CAST(") + r.tipoDocFinan +
           QStringLiteral(" AS VARCHAR(2)) AS TIPODOCFINAN, CAST(") + r.contaTransf +
           QStringLiteral(" AS VARCHAR(12)) AS CONTATRANSF, CAST(") + r.contabilTransf +
           QStringLiteral(" AS VARCHAR(19)) AS CONTABILTRANSF, CAST(A.DTLAN AS DATE) AS DTLAN, CAST(") +
           r.seqBancoCredor + QStringLiteral(" AS VARCHAR(15)) AS SEQ_BANCOCREDOR, CAST(") + r.cnpjCredor +
           QStringLiteral(" AS VARCHAR(18)) AS CNPJCREDOR, CAST(") + r.tipoDoc +
           QStringLiteral(" AS VARCHAR(1)) AS TIPODOC, CB.TIPOOPER AS TIPO_OPER FROM ORDCAI A "
                          "INNER JOIN PR_MOVIMENTODIARIOBANCO CB ON CB.ORDCAIREG = A.REG") +
           lancamentosDaEntidade(r.juncoes) +
           QStringLiteral("WHERE COALESCE(DD.BALCO_DRAV, '') NOT LIKE '3111%' AND") + kNaoSaldoDeBalanco +
           QStringLiteral("AND E.CODAUDESP = :IDPESSOA AND") + noMes(g, QStringLiteral("A.DTLAN")) + r.condicoes;
}

// A text column of the row that is set: not blank.
CondicaoCampo preenchido(const char *coluna)
{
    return [coluna](TDmGerar &, TClientDataSet &q) { return !valorDe(q, coluna).trimmed().isEmpty(); };
}
}  // namespace

namespace layouts {

std::vector<LayoutDescrito> tesouraria()
{
    return {
        // The scan of every account and agency register flags the file, and
        // the rows are written all the same.
        {.nome = "ContaBancariaBACEN",
         .titulo = "Conta Bancaria BACEN",
         .verificacaoArquivo = [](TDmGerar &) { return ContaBancaria_MSG(); },
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT A.CONTA, ") + identificador(QStringLiteral("A.CONTA")) +
                        QStringLiteral(" AS IDCONTA, E.CODAUDESP, A.BANCO, ") +
                        codigoAgencia(QStringLiteral("A.AGENCIA")) +
                        QStringLiteral(" AS AGENCIA, A.CONTAC, '99' AS TIPO, "
                                       "COALESCE(G.UF, (SELECT FIRST 1 C.EST FROM CADCLI C ORDER BY C.CGC)) AS UF, ") +
                        codigoIbge(QStringLiteral("G.CODCIDADE")) +
                        QStringLiteral(" AS IBGE, CAST(A.DTLAN AS DATE) AS DTABERTURA, A.NOME_COMPLETO AS NOME "
                                       "FROM DESCON A LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                       "LEFT JOIN AGENCIA G ON G.AGENCIA = A.AGENCIA WHERE") +
                        kContasDaEntidade + contasDaRemessa(g) + QStringLiteral("ORDER BY A.CONTA");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("IDCONTA", 10), num("BANCO", 3), texto("AGENCIA", 7),
                    texto("CONTAC", 14), num("IBGE", 5), texto("UF", 2), texto("NOME", 80), lido("TIPO"),
                    data("DTABERTURA")},
         // A reduced code is unique within its entity only: another
         // entity's account of that code is sent in its own entity's archive.
         .sqlEnviado = "UPDATE DESCON Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CONTA = ? AND Z.EMPRESA IN "
                       "(SELECT T.EMPRESA FROM TABEMPRESA T WHERE T.CODAUDESP = ?)",
         .chaveEnviado = {"CONTA", "CODAUDESP"}},

        // The details of the accounts the bank accounts' file picks in this
        // run, whether that file is written or not.
        {.nome = "ContaBancariaBACENXFonteReceita",
         .titulo = "ContaBancariaBACENXFonteReceita",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT DD.CONTA, DD.CONTAD, DD.VINCODIGO AS FONTE, ") +
                        identificador(QStringLiteral("DD.CONTA")) +
                        QStringLiteral(" AS IDCONTA FROM DESCON_DETALHE DD INNER JOIN DESCON A ON A.CONTA = DD.CONTA "
                                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                       "WHERE COALESCE(DD.BALCO_DRAV, '') NOT LIKE '3111%' AND") +
                        kContasDaEntidade + contasDaRemessa(g) + QStringLiteral("ORDER BY DD.CONTA, DD.CONTAD, 3");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CONTAD", 10), texto("IDCONTA", 10), texto("FONTE", 5)}},

        // The opening balances of the bank accounts opened before the
        // working year, on the court's financial bank accounts; the nature is
        // the court account's, whatever the balance's sign.
        {.nome = "SaldoAnteriorContaBancaria",
         .titulo = "Saldo Anterior Conta Bancária",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 return saldoAnterior(QStringLiteral("C.CONTAD, C.CONTA, P.D_C AS NATUR"),
                                      QStringLiteral("LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = C.CONTA "
                                                     "AND DD.CONTAD = C.CONTAD "),
                                      QStringLiteral("AND C.BALCO LIKE '1111%' AND C.BALCO NOT LIKE '1111101%' "
                                                     "AND EXTRACT(YEAR FROM A.DTLAN) < :ANO "
                                                     "AND P.IDENTIFICADOR_SUP_FINAN = 'F' "),
                                      3);
             },
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), texto("CONTAD", 10)} + partesNumericas() +
                   CamposLayout{num(anoExercicio(), 4), num(anoExercicio(), 4), lido("NATUR"), valor("SALDO", 16)}},

        // The opening balance of cash per application code. The court's
        // source relation is compared as text: a code that is no number
        // does not stop the file.
        {.nome = "SaldoAnteriorCaixa",
         .titulo = "Saldo Anterior Caixa",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 return saldoAnterior(QStringLiteral("P.D_C AS NATUR, V.VINCODIGO AS FONTE"),
                                      QStringLiteral("INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO "
                                                     "AND V.VINCODIGO = C.VINCODIGO LEFT JOIN PR_ASSOCIAFONTES F "
                                                     "ON CAST(F.CODIGO AS VARCHAR(20)) = V.VINCODIGO_TCE2 "),
                                      QStringLiteral("AND C.BALCO LIKE '1111101%' "), 2);
             },
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + partesNumericas() +
                   CamposLayout{num(anoExercicio(), 4), num(anoExercicio(), 4), texto("FONTE", 5), lido("NATUR"),
                                valor("SALDO", 16)}},
        // The month's cash movements staged by the sequence update; the
        // counterpart entity, its account and year only when set.
        {.nome = "MovimentoDiarioCaixa",
         .titulo = "Movimento Diario Caixa",
         .consulta = doMes(QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), QStringLiteral("ANO"), QStringLiteral("CODIGO")),
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), num("CODIGO", 9), num("ANO", 4)} + contaTCETexto("BALCO_TCE") +
                   CamposLayout{num("ANOAPLIC", 4), texto("VINCODIGO", 5), data("DTLAN"), num(aparado("TIPOOPER"), 2),
                                num("TIPODOCFINAN", 2), texto("NUMDOC", 20), data("DTDOC"),
                                quando(informado("IDPESSOA_CONTRA"), texto("IDPESSOA_CONTRA", 7)), valor("CREDI", 16),
                                valor("DEBIT", 16)} +
                   contaTCETexto("BALCO_TCE_CONTRA") +
                   CamposLayout{quando(informado("BALCO_TCE_CONTRA"), num(anoExercicio(), 4)),
                                quando(informado("CONTACREDOR"), texto("CONTACREDOR", 9))}},

        // The month's bank movements staged by the sequence update.
        {.nome = "MovimentoDiarioContaBancaria",
         .titulo = "Movimento Diario Conta Bancária",
         .consulta = doMes(QStringLiteral("PR_MOVIMENTODIARIOBANCO"), QStringLiteral("ANO"), QStringLiteral("CODIGO")),
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), num("CODIGO", 15), num(anoExercicio(), 4), texto("CONTAD", 10)} +
                   contaTCE("BALCO_TCE") +
                   CamposLayout{num(anoExercicio(), 4), data("DTLAN"), num(aparado("TIPOOPER"), 2), valor("CREDI", 16),
                                valor("DEBIT", 16)},
         .aposLinhas = listaSaldoAnteriorContaCorrente},

        // Every creditor account not sent yet, of every creditor: numbered
        // once, before its first file, and sent once.
        {.nome = "ContaBancariaCredor",
         .titulo = "Conta Bancária Credor",
         .verificacaoArquivo =
             [](TDmGerar &g) {
                 g.PREENCHE_SEQCONTACREDOR();
                 return false;
             },
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT A.SEQ_ORDCRO AS IDCONTA, A.CONTA, A.UF, A.CODIF, A.AGENCIA AS AGE, "
                                       "A.BANCO, ") +
                        codigoAgencia(QStringLiteral("A.AGENCIA")) + QStringLiteral(" AS AGENCIA, ") +
                        semPontuacao(QStringLiteral("B.INSMF")) + QStringLiteral(" AS CNPJCREDOR, ") +
                        codigoIbge(QStringLiteral("A.CODCIDADE")) +
                        QStringLiteral(" AS IBGE, CASE B.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' END AS TIPODOC "
                                       "FROM DESFOR_BANCO A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                                       "WHERE COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.SEQ_ORDCRO");
             },
         .campos = {texto(idPessoa(), 7), lido("IDCONTA"), num("BANCO", 3), lido("AGENCIA"), lido("CONTA"),
                    lido("TIPODOC"), lido("CNPJCREDOR"), lido("IBGE"), texto("UF", 2)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return ContaBancariaCredor_MSG(q); },
         // An empty bank, agency or account is the creditor's own row too.
         .sqlEnviado = "UPDATE DESFOR_BANCO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIF = ? "
                       "AND Z.BANCO IS NOT DISTINCT FROM ? AND Z.AGENCIA IS NOT DISTINCT FROM ? "
                       "AND Z.CONTA IS NOT DISTINCT FROM ?",
         .chaveEnviado = {"CODIF", "BANCO", "AGE", "CONTA"},
         .registroComum = true},

        // The prefix "3114" stands without a wildcard, as the accounts'
        // register has it: only a ledger account of exactly "3114" is left out.
        {.nome = "DesativacaoContaBancaria",
         .titulo = "Desativa Conta Bancária",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT ") + identificador(QStringLiteral("A.CONTA")) +
                        QStringLiteral(" AS IDCONTA, A.DATA_ENCERRA FROM DESCON A "
                                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                       "LEFT JOIN AGENCIA G ON G.AGENCIA = A.AGENCIA "
                                       "WHERE E.CODAUDESP = :IDPESSOA AND COALESCE(A.BALCO, '') NOT LIKE '3111%' "
                                       "AND COALESCE(A.BALCO, '') NOT LIKE '3114' "
                                       "AND EXTRACT(MONTH FROM A.DATA_ENCERRA) = ") +
                        g.MES1 + QStringLiteral(" AND EXTRACT(YEAR FROM A.DATA_ENCERRA) = :ANO ORDER BY 1, 2");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("IDCONTA", 10), data("DATA_ENCERRA")}},

        vazio(QStringLiteral("ReversaoDesativacaoContaBancaria"),
              QStringLiteral("Reversão Desativação Conta Bancária")),

        {.nome = "ResponsavelContaBancaria",
         .titulo = "Responsável Conta Bancária",
         .consulta =
             [](TDmGerar &) {
                 return consultaResponsavel(QStringLiteral("A.CONTA, ") + identificador(QStringLiteral("A.CONTA")) +
                                            QStringLiteral(" AS IDCONTA")) +
                        QStringLiteral("ORDER BY A.CONTA, A.EMPRESA");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("IDCONTA", 10), texto("CPF", 15), lido(anoCom("DTINI", "-01-01"))},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return ResponsavelContaBancaria_MSG(q); }},

        // December alone: in any other month the file has no rows.
        {.nome = "BaixaResponsavelContaBancaria",
         .titulo = "Baixa Responsável Conta Bancária",
         .consulta =
             [](TDmGerar &g) {
                 return consultaResponsavel(identificador(QStringLiteral("A.CONTA")) + QStringLiteral(" AS IDCONTA"),
                                            QStringLiteral(", E.FIMMANDATO_TESOU AS DTFIM, '1' AS TIPOBAIXA")) +
                        QStringLiteral("AND '12' = ") + g.MES1 + QStringLiteral(" ORDER BY 1, 2");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("IDCONTA", 10), texto("CPF", 15), lido(anoCom("DTINI", "-01-01")),
                    lido(anoCom("DTFIM", "-12-31")), num("TIPOBAIXA", 2), fixo(QString())},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return BaixaResponsavelContaBancaria_MSG(q); }},

        // The month's totals per account detail: its movements and the
        // reversals made in the month of movements of any month.
        {.nome = "MovimentoMensalContaBancaria",
         .titulo = "Movimento Mensal Conta Bancária",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT TB.CONTAD, TB.MES, TB.BALCO_TCE, SUM(TB.DEBITO) AS DEBITO, "
                                       "SUM(TB.CREDITO) AS CREDITO FROM (") +
                        movimentoMensal(g, QStringLiteral("PR_MOVIMENTODIARIOBANCO"), QStringLiteral("A"), QString()) +
                        QStringLiteral(" UNION ALL ") +
                        movimentoMensal(g, QStringLiteral("PR_MOVIMENTODIARIOBANCOEST"), QStringLiteral("MB"),
                                        QStringLiteral("INNER JOIN PR_MOVIMENTODIARIOBANCO MB ON MB.ORDCAIREG = "
                                                       "A.ORDCAIREG_ORIG ")) +
                        QStringLiteral(") TB GROUP BY TB.CONTAD, TB.MES, TB.BALCO_TCE ORDER BY 1, 2, 3");
             },
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), texto("CONTAD", 10)} + contaTCETexto("BALCO_TCE") +
                   CamposLayout{num(anoExercicio(), 4), num("MES", 2), num(anoExercicio(), 4),
                                lido(totalSemSinal("CREDITO")), lido(totalSemSinal("DEBITO"))},
         .aposLinhas = listaSaldoAnteriorContaCorrente},
        estorno(QStringLiteral("EstornoMovimentoDiarioContaBancaria"),
                QStringLiteral("Estorno Movimento Diário Conta Bancária"),
                QStringLiteral("PR_MOVIMENTODIARIOBANCOEST")),

        // The statement balance of each account at the end of the month, as
        // the reconciliation gives it (group 5); an investment account of
        // ledger 3114 has its own balance type.
        {.nome = "SaldoMensalExtratoBancario",
         .titulo = "Saldo Mensal Extrato Bancário",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral(
                            "SELECT Z.CONTA, CASE WHEN A.BALCO LIKE '3114%' THEN '2' ELSE '1' END AS TIPOSALDO, "
                            "CASE WHEN SUM(Z.SALDOBANCO) < 0 THEN 'C' ELSE 'D' END AS TIPONAT, "
                            "CAST(ABS(SUM(Z.SALDOBANCO)) AS NUMERIC(18,2)) AS SALDO "
                            "FROM CONCILIA(:DATA) Z INNER JOIN DESCON A ON A.CONTA = CAST(Z.CONTA AS VARCHAR(20)) "
                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE Z.GRUPO = 5 AND") +
                        kContasDaEntidade + QStringLiteral("GROUP BY 1, 2 ORDER BY 1, 2");
             },
         .parametros = entidadeAnoEFimDoMes,
         .campos = {texto(idPessoa(), 7), texto(contaCorrente("CONTA"), 10), num("TIPOSALDO", 2),
                    num([](TDmGerar &g, TClientDataSet &) { return g._CbMes.left(2); }, 2), num(anoExercicio(), 4),
                    texto("TIPONAT", 1), valor("SALDO", 16)}},

        estorno(QStringLiteral("EstornoMovimentoDiarioCaixa"), QStringLiteral("Estorno Movimento Diário Caixa"),
                QStringLiteral("PR_MOVIMENTODIARIOCAIXAEST")),
        // The movements the bank compensated in the month: reversals (their
        // sequence one past the month), movements, and the discounts, those
        // of operation 17 on the court account 2188 and the others by their
        // document "DESCON".
        {.nome = "CompensacaoMovimento",
         .titulo = "compensação Movimento",
         .consulta =
             [](TDmGerar &g) {
                 const QString mes = QStringLiteral("EXTRACT(MONTH FROM A.DTCONCILIA)");
                 const QString valorLancamento =
                     QStringLiteral("ABS(CASE WHEN A.DEBIT <> 0 THEN A.DEBIT ELSE COALESCE(A.CREDI, 0) END)");
                 const QString semDescon = QStringLiteral(" AND COALESCE(A.CHEQN, 'X') NOT LIKE '%DESCON%' ");
                 const QString movimento =
                     QStringLiteral(" INNER JOIN PR_MOVIMENTODIARIOBANCO MB ON MB.ORDCAIREG = A.REG ");
                 return compensacao(g, QStringLiteral("COALESCE(") + mes + QStringLiteral(", 0) + 1"),
                                    QStringLiteral("CASE WHEN A.DEBIT <> 0 THEN A.DEBIT ELSE COALESCE(A.CREDI, 0) END"),
                                    QStringLiteral(" INNER JOIN PR_MOVIMENTODIARIOBANCOEST MBE ON MBE.ORDCAIREG = A.REG "
                                                   "INNER JOIN PR_MOVIMENTODIARIOBANCO MB "
                                                   "ON MB.ORDCAIREG = MBE.ORDCAIREG_ORIG") +
                                        kDespesaDoCheque,
                                    semDescon + QStringLiteral("AND COALESCE(G.BALCO_TCE, 'X') NOT LIKE '2188%' ")) +
                        QStringLiteral(" UNION ALL ") +
                        compensacao(g, mes, valorLancamento,
                                    movimento + QStringLiteral("AND COALESCE(MB.DESCONTO, 'N') <> 'S'") +
                                        kDespesaDoCheque,
                                    semDescon + QStringLiteral("AND COALESCE(G.BALCO_TCE, 'X') NOT LIKE '2188%' ")) +
                        QStringLiteral(" UNION ALL ") +
                        compensacao(g, mes, valorLancamento,
                                    movimento + QStringLiteral("AND MB.DESCONTO = 'S' AND TRIM(MB.TIPOOPER) = '17'") +
                                        kDespesaDoCheque,
                                    semDescon + QStringLiteral("AND COALESCE(G.BALCO_TCE, 'X') LIKE '2188%' ")) +
                        QStringLiteral(" UNION ALL ") +
                        compensacao(g, mes,
                                    QStringLiteral("ABS(CASE WHEN MB.DEBIT <> 0 THEN MB.DEBIT "
                                                   "ELSE COALESCE(MB.CREDI, 0) END)"),
                                    movimento + QStringLiteral("AND MB.DESCONTO = 'S' "
                                                               "AND COALESCE(TRIM(MB.TIPOOPER), '') <> '17' "),
                                    QStringLiteral(" AND A.CHEQN LIKE '%DESCON%' ")) +
                        QStringLiteral(" ORDER BY 3, 1, 2, 4");
             },
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("SEQ_CAIXABANCO", 15), lido(anoExercicio()), texto("SEQ", 4),
                    data("DTCONCILIA"), valor("VALOR", 16)}},

        // Written under the name the dialog selects it by, without the year.
        {.nome = "ConciliacaoBancaria",
         .titulo = "Conciliação Bancária",
         .consulta = doMes(QStringLiteral("ORVANDEL_CONCILIACAO"), QStringLiteral("EXERC"), QStringLiteral("SEQ")),
         .parametros = entidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("SEQ", 9), lido(anoExercicio()), texto(contaCorrente("CONTA"), 10),
                    num("MES", 2), lido("TIPO"), data("DATAOPERACAO"), texto("TIPODOCFINAN", 2), texto("CHEQN", 15),
                    quando(
                        [](TDmGerar &, TClientDataSet &q) {
                            return q.FieldByName(QStringLiteral("SEQ_CONTABANC"))->AsInteger() != 0;
                        },
                        texto("SEQ_CONTABANC", 15)),
                    lido(anoExercicio()), valor("VALOR", 16), texto("DESCRICAO", 100)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Conciliacao_MSG(q); }},
        // The month's bank movements that move money between accounts or
        // entities or settle a revenue or a payment order; a payment line
        // carries the creditor's account and document.
        {.nome = "RegularizacaoMovimentoDiarioContaBancaria",
         .titulo = "Regularização Movimento Diário Conta Bancária",
         .consulta =
             [](TDmGerar &g) {
                 Regularizacao transferencia{
                     .lanc = QStringLiteral("A.NTRANSF"),
                     .cheqn = QStringLiteral("COALESCE(A.CHEQN, D.CHEQN)"),
                     .tipoDocFinan = QStringLiteral("COALESCE(A.TIPODOCFINAN, D.TIPODOCFINAN)"),
                     .contaTransf = QStringLiteral("SUBSTRING(D.CONTADESTINO FROM 1 FOR 12)"),
                     .contabilTransf = QStringLiteral("DD2.BALCO_TCE"),
                     .juncoes = QStringLiteral("INNER JOIN TRANSFERENCIA D ON D.NTRANSF = A.NTRANSF "
                                               "LEFT JOIN DESCON_DETALHE DD2 ON DD2.CONTA = D.CONTADESTINO "
                                               "AND DD2.CONTAD = D.CONTADDESTINO "
                                               "LEFT JOIN DESCON C2 ON C2.CONTA = DD2.CONTA ")};
                 Regularizacao recebida{
                     .lanc = QStringLiteral("D.TRANSFENTIDADE"),
                     .idOrigemDestino = QStringLiteral("O.CODAUDESP"),
                     .cheqn = QStringLiteral("COALESCE(A.CHEQN, T.CHEQUE)"),
                     .tipoDocFinan = QStringLiteral("COALESCE(A.TIPODOCFINAN, T.TIPODOCFINAN)"),
                     .juncoes = QStringLiteral("INNER JOIN ORDCRE D ON D.ORDCRE = A.ORDCRE "
                                               "INNER JOIN TRANSFENTIDADE T ON T.TRANSFENTIDADE = D.TRANSFENTIDADE "
                                               "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM ")};
                 Regularizacao paga{
                     .lanc = QStringLiteral("F.TRANSFENTIDADE"),
                     .idOrigemDestino = QStringLiteral("O.CODAUDESP"),
                     .cheqn = QStringLiteral("COALESCE(A.CHEQN, D.CHEQN)"),
                     .tipoDocFinan = QStringLiteral("COALESCE(A.TIPODOCFINAN, T.TIPODOCFINAN)"),
                     .juncoes = QStringLiteral("INNER JOIN CHEQORD D ON D.CHEQORD = A.CHEQORD "
                                               "INNER JOIN SUBORD S ON S.ORDPG = D.ORDPG "
                                               "INNER JOIN DESPES F ON F.PKEMP = S.PKEMP "
                                               "INNER JOIN TRANSFENTIDADE T ON T.TRANSFENTIDADE = F.TRANSFENTIDADE "
                                               "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEDESTINO ")};
                 Regularizacao receita{
                     .lanc = QStringLiteral("R.NLANC"),
                     .cheqn = QStringLiteral("CASE WHEN R.PKEMP IS NOT NULL THEN 'DESCONTO' "
                                             "ELSE COALESCE(R.CHEQUE, CAST(R.NLANC AS VARCHAR(20))) END"),
                     .tipoDocFinan = QStringLiteral("COALESCE(A.TIPODOCFINAN, R.TIPODOCFINAN)"),
                     .juncoes = QStringLiteral("INNER JOIN ORDCRE D ON D.ORDCRE = A.ORDCRE "
                                               "INNER JOIN RECEIT R ON R.ORDCRE = D.ORDCRE "
                                               "INNER JOIN RECDIS F ON F.FICHA = R.FICHA "),
                     // A discount kept on the court account 2188 is no revenue.
                     .condicoes = QStringLiteral("AND D.TRANSFENTIDADE IS NULL AND NOT "
                                                 "(COALESCE(F.BALCO_TCE, '') LIKE '2188%' AND R.PKEMP IS NOT NULL) ")};
                 Regularizacao pagamento{
                     .lanc = QStringLiteral("P.ORDPG"),
                     .cheqn = QStringLiteral("COALESCE(A.CHEQN, D.CHEQN)"),
                     // A discount has no document type of its own: its
                     // order's first real cheque gives it.
                     .tipoDocFinan = QStringLiteral(
                         "CASE WHEN COALESCE(A.CHEQN, 'X') = 'DESCON' THEN (SELECT FIRST 1 X.TIPODOCFINAN "
                         "FROM CHEQORD X WHERE X.ORDPG = D.ORDPG AND COALESCE(X.CHEQN, 'X') <> 'DESCON' "
                         "ORDER BY X.CHEQORD) ELSE COALESCE(A.TIPODOCFINAN, D.TIPODOCFINAN) END"),
                     .seqBancoCredor = QStringLiteral("I.SEQ_ORDCRO"),
                     .cnpjCredor = QStringLiteral("COALESCE(") + semPontuacao(QStringLiteral("H.INSMF")) +
                                   QStringLiteral(", '')"),
                     .tipoDoc = QStringLiteral("CASE H.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' ELSE '' END"),
                     .juncoes = QStringLiteral(
                         "INNER JOIN CHEQORD D ON D.CHEQORD = A.CHEQORD INNER JOIN ORDPAG P ON P.ORDPG = D.ORDPG "
                         "INNER JOIN SUBORD S ON S.ORDPG = P.ORDPG INNER JOIN DESPES F ON F.PKEMP = S.PKEMP "
                         "INNER JOIN DESDIS G ON G.FICHA = F.FICHA LEFT JOIN DESFOR H ON H.CODIF = F.CODIF "
                         "LEFT JOIN DESFOR_BANCO I ON I.CODIF = P.CODIF AND I.BANCO = D.DESFOR_BANCO "
                         "AND I.AGENCIA = D.DESFOR_AGENCIA AND I.CONTA = D.DESFOR_CONTA "),
                     .condicoes = QStringLiteral("AND D.VALOR > 0 AND F.TRANSFENTIDADE IS NULL ")};
                 const QString uniao = QStringLiteral(" UNION ALL ");
                 return regularizacao(g, transferencia) + uniao + regularizacao(g, recebida) + uniao +
                        regularizacao(g, paga) + uniao + regularizacao(g, receita) + uniao +
                        regularizacao(g, pagamento) + QStringLiteral(" ORDER BY 2, 4, 7, 1");
             },
         .parametros = entidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), num("SEQ", 9), num(anoExercicio(), 4), num("SEQ", 15),
                                num(anoExercicio(), 4), num("TIPODOCFINAN", 2), texto("CHEQN", 20), data("DTLAN"),
                                texto("IDORIGEMDESTINO", 7), texto(contaCorrente("CONTATRANSF"), 7)} +
                   contaTCETexto("CONTABILTRANSF") +
                   CamposLayout{quando(preenchido("CONTABILTRANSF"), num(anoExercicio(), 4)), texto("TIPODOC", 2),
                                texto("CNPJCREDOR", 15), texto("SEQ_BANCOCREDOR", 9), data("DTLAN")},
         .checagem =
             [](TDmGerar &g, TClientDataSet &q) {
                 return RegularizacaoMovimentoDiarioContaBancaria_MSG(q, g.TIPO_IDPESSOA);
             }},
    };
}

}  // namespace layouts

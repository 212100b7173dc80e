// The treasury module ("Tesouraria"): bank accounts, cash and bank movements,
// statements and reconciliation.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgTesouraria.h"

#include <QDate>

namespace {

QString valorDe(TClientDataSet &q, const char *coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna))->AsString();
}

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

QString semPontuacao(const QString &coluna)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + coluna + QStringLiteral(", '.', ''), '-', ''), '/', '')");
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
                        QStringLiteral(" AS IDCONTA, A.BANCO, ") + codigoAgencia(QStringLiteral("A.AGENCIA")) +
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
         .sqlEnviado = "UPDATE DESCON Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CONTA = ?",
         .chaveEnviado = {"CONTA"}},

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

        aFazer(QStringLiteral("SaldoAnteriorContaBancaria")),
        aFazer(QStringLiteral("SaldoAnteriorCaixa")),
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
                                valor("DEBIT", 16)}},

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
                                       "WHERE COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.SEQ_ORDCRO, A.CODIGO");
             },
         .campos = {texto(idPessoa(), 7), lido("IDCONTA"), num("BANCO", 3), lido("AGENCIA"), lido("CONTA"),
                    lido("TIPODOC"), lido("CNPJCREDOR"), lido("IBGE"), texto("UF", 2)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return ContaBancariaCredor_MSG(q); },
         // An empty bank, agency or account is the creditor's own row too.
         .sqlEnviado = "UPDATE DESFOR_BANCO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIF = ? "
                       "AND Z.BANCO IS NOT DISTINCT FROM ? AND Z.AGENCIA IS NOT DISTINCT FROM ? "
                       "AND Z.CONTA IS NOT DISTINCT FROM ?",
         .chaveEnviado = {"CODIF", "BANCO", "AGE", "CONTA"}},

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
                                lido(totalSemSinal("CREDITO")), lido(totalSemSinal("DEBITO"))}},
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
        aFazer(QStringLiteral("CompensacaoMovimento")),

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
        aFazer(QStringLiteral("RegularizacaoMovimentoDiarioContaBancaria")),
    };
}

}  // namespace layouts

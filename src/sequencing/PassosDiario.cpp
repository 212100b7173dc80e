// The journal step: groups the month's journal lines of each accounting
// entry under one entry number and rebuilds the court journal's staging
// rows of the month ("00" for the opening remittance, "13" for the
// closing one) with their sequence codes.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/db/Database.h"
#include "sequencing/UDmAtualiza.h"

#include <QScopeGuard>
#include <stdexcept>

namespace {
const QString kChave = QStringLiteral("DIARIOCONTABILIDADE");
const QString kAbertura = QStringLiteral("00"), kEncerramento = QStringLiteral("13");

QString doisDigitos(int mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QDate inicio(int ano, int mes)
{
    return mes > 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes, 1);
}

// The budget-control accounts' lines the opening carries and the monthly
// remittance leaves out.
const QString kControle = QStringLiteral(
    "((A.BALCO STARTING WITH '72111' AND (COALESCE(A.DEBIT, 0) <> 0 OR (COALESCE(A.CREDI, 0) <> 0 "
    "AND A.EVENTO = '0.I.005.1' AND A.GRUPO = 3))) OR (A.BALCO STARTING WITH '82111' AND "
    "(COALESCE(A.CREDI, 0) <> 0 OR (COALESCE(A.DEBIT, 0) <> 0 AND A.EVENTO = '0.I.005.1' AND A.GRUPO = 4))))");

// The financial indicator of a line: its own, or else its account's.
const QString kIndicador = QStringLiteral("COALESCE(NULLIF(TRIM(A.ISF), ''), C.IDENTIFICADOR_SUP_FINAN)");

// The month's lines of the entity for the staging table, in date order,
// the line's key breaking ties.
QString fonteDiario(const QString &filtro)
{
    return QStringLiteral(
               "SELECT A.SEQUENCIA, A.BALCO, A.DATAE, A.CHAVE, A.SEQ_SAGRES, A.DISCRI, A.EVENTO, "
               "CASE WHEN A.BALCO STARTING WITH '1' AND ") +
           kIndicador +
           QStringLiteral(
               " = 'P' AND SUBSTRING(A.CDCATEC FROM 8 FOR 2) IN ('51', '52', '61', '63', '64', '65', '66') "
               "AND SUBSTRING(A.CDCATEC FROM 5 FOR 2) NOT IN ('70', '71', '72', '73', '74') THEN '1' "
               "WHEN A.BALCO STARTING WITH '212110101' AND SUBSTRING(A.CDCATEC FROM 1 FOR 3) = '4.6' "
               "AND SUBSTRING(A.CDCATEC FROM 5 FOR 2) NOT IN ('70', '71', '73', '74') "
               "AND SUBSTRING(A.CDCATEC FROM 8 FOR 2) <> '93' THEN '2' "
               "WHEN A.BALCO STARTING WITH '212110101' AND SUBSTRING(A.CODRE FROM 1 FOR 2) IN ('21', '81') THEN '3' "
               "ELSE '99' END AS TIPOVARIACAO, "
               "CASE WHEN (A.BALCO STARTING WITH '22' OR A.BALCO STARTING WITH '212') AND EXISTS "
               "(SELECT 1 FROM CADDIVIDA_FUNDADA F WHERE F.BALCO_TCE = A.BALCO) THEN 3 "
               "WHEN A.BALCO STARTING WITH '23' OR SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('3', '4', '5', '6', '7', '8') "
               "THEN 9 WHEN ") +
           kIndicador + QStringLiteral(" = 'F' THEN 1 WHEN ") + kIndicador +
           QStringLiteral(
               " = 'P' THEN 2 ELSE 9 END AS TIPOFINANCEIRO, "
               "CASE WHEN A.IE IN (0, 1) THEN 1 WHEN A.IE = 2 AND (A.BALCO STARTING WITH '511' OR A.BALCO STARTING "
               "WITH '61111' OR A.BALCO STARTING WITH '72111' OR A.BALCO STARTING WITH '82111') THEN 1 "
               "WHEN A.IE BETWEEN 2 AND 29 THEN 2 WHEN A.IE > 30 THEN 3 END AS TIPOMOV, "
               "CASE WHEN COALESCE(A.DEBIT, 0) <> 0 THEN 'D' WHEN COALESCE(A.CREDI, 0) <> 0 THEN 'C' ELSE C.D_C END "
               "AS TIPO, CAST(COALESCE(A.DEBIT, 0) AS NUMERIC(18,2)) AS DEBIT, "
               "CAST(COALESCE(A.CREDI, 0) AS NUMERIC(18,2)) AS CREDI "
               "FROM CONDIA_TCE A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG "
               "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
               "WHERE E.CODAUDESP = ? AND A.DATAE >= ? AND A.DATAE < ? AND (") +
           filtro + QStringLiteral(") ORDER BY A.DATAE, A.SEQUENCIA");
}
}  // namespace

void TDmAtualiza::ATUALIZA_LANCTO_FECHADO(const QString &P, const QString &mes, const QString &ano)
{
    const int Y = ano.toInt(), M = mes.toInt();
    auto progresso = [this](const QString &comando, const QString &titulo = {}, int qtde = 0) {
        if (_Aguarde)
            _Aguarde(comando, QStringLiteral("DiarioContabilidade."), titulo, qtde);
    };
    progresso(QStringLiteral("CRIAR"),
              QStringLiteral("Aguarde: Refazendo Sequência de Fechamento de Débito X Crédito. Atualização Demorada!"));
    progresso(QStringLiteral("ZERAR"));
    // Only the chosen entity's lines are cleared and grouped again: another
    // entity's entries keep their numbers.
    const QString daEntidade =
        QStringLiteral(" A.UG IN (SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP = ?) AND A.DATAE >= ? "
                       "AND A.DATAE < ?");
    const QVariantList periodo{P, inicio(Y, M), inicio(Y, M + 1)};
    escreveEm(QStringLiteral("CONDIA_TCE"));
    DM->Conexao.ExecSQL(QStringLiteral("UPDATE CONDIA_TCE A SET A.SEQ_SAGRES = NULL WHERE A.SEQ_SAGRES IS NOT NULL AND") +
                            daEntidade,
                        periodo);
    progresso(QStringLiteral("DESTRUIR"));
    progresso(QStringLiteral("CRIAR"), QStringLiteral("Aguarde: Atualizando sequência de Fechamento de Débito X Crédito."));
    auto fim = qScopeGuard([&] { progresso(QStringLiteral("DESTRUIR")); });
    progresso(QStringLiteral("ZERAR"));

    // New entries continue after the greatest number the whole journal keeps.
    const long long maior =
        DM->Conexao.selectValue(QStringLiteral("SELECT COALESCE(MAX(A.SEQ_SAGRES), 0) FROM CONDIA_TCE A")).toLongLong();
    DM->Conexao.ExecSQL(QStringLiteral("SET GENERATOR GEN_CONPLA_SAGRES_ID TO ") + QString::number(maior));

    const db::ResultTable linhas = db::selectAll(
        DM->Conexao,
        QStringLiteral("SELECT A.SEQUENCIA, A.EVENTO, A.DATAE, CASE WHEN A.IE IN (0, 1) THEN 1 "
                       "WHEN A.IE BETWEEN 2 AND 29 THEN 2 WHEN A.IE > 30 THEN 3 END AS TIPO, A.SEQ_SAGRES "
                       "FROM CONDIA_TCE A INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE") +
            daEntidade +
            QStringLiteral(" AND A.SEQ_SAGRES IS NULL AND A.IE BETWEEN 2 AND 29 "
                           "ORDER BY A.EVENTO, A.DATAE, 4, A.SEQUENCIA"),
        periodo);
    progresso(QStringLiteral("TOTAL"), {}, int(linhas.rows.size()));
    db::Statement gerador(DM->Conexao,
                          QStringLiteral("SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1)AS INTEGER) AS COD FROM RDB$DATABASE"));
    db::Statement atualiza(DM->Conexao, QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?"));
    // Lines of one event, date and kind, next to each other in this order,
    // make one entry.
    const std::vector<QVariant> *anterior = nullptr;
    QVariant lancamento;
    for (const auto &linha : linhas.rows) {
        if (!anterior || linha[1] != (*anterior)[1] || linha[2] != (*anterior)[2] || linha[3] != (*anterior)[3]) {
            gerador.Open();
            gerador.Fetch();
            lancamento = gerador.value(0);
            gerador.Close();
            anterior = &linha;
        }
        atualiza.bindAll({lancamento, linha[0]});
        atualiza.Execute();
        progresso(QStringLiteral("INC"));
    }
}

void TDmAtualiza::ATUALIZA_DIARIOCONTABILIDADE()
{
    const int Y = ano();
    const QString P = IDPESSOA;
    const bool abertura = _CkAbertura, encerramento = _CkEncerramento;
    // The stored month: the opening goes before January, the closing after
    // December; the ledger row is kept under it, so that the closing's
    // codes continue after December's and January's after the opening's.
    const QString mesGuardado = abertura ? kAbertura : encerramento ? kEncerramento : MES1;
    const QString mesExecucao = abertura ? QStringLiteral("01") : encerramento ? QStringLiteral("12") : MES1;
    MES1 = mesGuardado;
    auto restaura = qScopeGuard([&] { MES1 = mesExecucao; });

    // A stored month's lines: the remittance it belongs to decides the
    // journal month, the line filter and the entry number.
    auto montaMes = [&](int guardado, long long primeiro) -> long long {
        const QString mes = doisDigitos(guardado);
        int mesDiario = guardado;
        QString filtro;
        QVariant lancFechado;  // the line's own entry number when empty
        if (guardado == 0) {
            mesDiario = 1;
            filtro = QStringLiteral("A.IE IN (0, 1) OR (A.IE = 2 AND ") + kControle + QLatin1Char(')');
            lancFechado = 1;
        } else if (guardado == 13) {
            mesDiario = 12;
            filtro = QStringLiteral("A.IE IN (31, 32, 33, 34)");
            if (Y > 2013)
                filtro += QStringLiteral(" AND NOT (A.IE IN (2, 34) AND (A.BALCO STARTING WITH '511' OR "
                                         "A.BALCO STARTING WITH '61111'))");
            // One closing entry after every other entry of the entity (the
            // first when it has none).
            lancFechado = DM->Conexao
                              .selectValue(QStringLiteral("SELECT COALESCE(MAX(A.SEQ_SAGRES), 0) + 1 FROM CONDIA_TCE A "
                                                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG "
                                                          "WHERE E.CODAUDESP = ? AND A.IE < 31"),
                                           {P})
                              .toLongLong();
        } else {
            filtro = QStringLiteral("A.IE NOT IN (0, 1, 31, 32, 33, 34) AND NOT (A.IE = 2 AND (A.BALCO STARTING WITH "
                                    "'511' OR A.BALCO STARTING WITH '61111' OR ") +
                     kControle + QStringLiteral("))");
        }
        const QString sql = fonteDiario(filtro);
        if (mes == mesGuardado)
            SQL_MEMO(sql, QStringLiteral("DiarioContabilidade"), QStringLiteral("-- Salva na tabela PR_DIARIOCONTABILIDADE"));
        const db::ResultTable linhas = db::selectAll(DM->Conexao, sql, {P, inicio(Y, mesDiario), inicio(Y, mesDiario + 1)});
        aguardeTotal(int(linhas.rows.size()));
        db::Statement insere(
            DM->Conexao,
            QStringLiteral("INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES, DTLAN, TIPOMOV, ISF, BALCO, "
                           "ANOAPLIC, TIPONATUR, DEBIT, CREDI, EVENTOTCE, EVENTODRAV, LANC_FECHADO, HISTO, TIPOVARIA, "
                           "SEQCONDIA_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '9999', ?, ?, ?, ?, ?)"));
        long long n = primeiro;
        for (const auto &r : linhas.rows) {
            // A monthly line the grouping left without an entry (its kind is
            // not one it groups) would reach the court without one: the
            // step stops and the month stays as it was.
            if (lancFechado.isNull() && r[4].isNull())
                throw std::runtime_error(
                    QStringLiteral("Lançamento do diário sem número de fechamento: linha %1, evento %2, data %3. "
                                   "Verifique o tipo do lançamento (IE).")
                        .arg(r[0].toString(), r[6].toString(), r[2].toDate().toString(QStringLiteral("dd/MM/yyyy")))
                        .toStdString());
            // SEQUENCIA, BALCO, DATAE, CHAVE, SEQ_SAGRES, DISCRI, EVENTO,
            // TIPOVARIACAO, TIPOFINANCEIRO, TIPOMOV, TIPO, DEBIT, CREDI
            insere.bindAll({P, n++, Y, mes, r[2], r[9], r[8], r[1], Y, r[10], r[11], r[12], r[6],
                            lancFechado.isNull() ? r[4] : lancFechado, TIRACARACTER(r[5].toString()),
                            r[7].toString().trimmed(), r[0]});
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return static_cast<long long>(linhas.rows.size());
    };

    Numeracao n;
    n.chave = kChave;
    n.aviso = QStringLiteral("Diário Contabilidade.");
    n.tabela = QStringLiteral("PR_DIARIOCONTABILIDADE");
    n.mesesNumeradosApos = [&](int mes) {
        std::vector<int> meses;
        for (const auto &linha :
             db::selectAll(DM->Conexao,
                           QStringLiteral("SELECT DISTINCT A.MES FROM PR_DIARIOCONTABILIDADE A WHERE A.IDPESSOA = ? "
                                          "AND A.ANO = ? AND A.MES > ?"),
                           {P, Y, doisDigitos(mes)})
                 .rows)
            meses.push_back(linha[0].toString().toInt());
        return meses;
    };
    n.maiorCodigoAntes = [&](int mes) {
        return DM->Conexao
            .selectValue(QStringLiteral("SELECT COALESCE(MAX(A.CODIGO), 0) FROM PR_DIARIOCONTABILIDADE A "
                                        "WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.MES < ?"),
                         {P, Y, doisDigitos(mes)})
            .toLongLong();
    };
    // Only the working year's rows: the other years' journals stay.
    n.apagaDesde = [&](int mes) {
        DM->Conexao.ExecSQL(
            QStringLiteral("DELETE FROM PR_DIARIOCONTABILIDADE WHERE IDPESSOA = ? AND ANO = ? AND MES >= ?"),
            {P, Y, doisDigitos(mes)});
    };
    // A monthly remittance's lines are grouped into entries first, under
    // the grouping's own progress windows; the step's window follows.
    n.preparaMes = [&](int guardado) {
        if (guardado >= 1 && guardado <= 12)
            ATUALIZA_LANCTO_FECHADO(P, doisDigitos(guardado), QString::number(Y));
    };
    n.numeraMes = montaMes;
    executaNumeracao(n);
}

// The settlement staging steps: the month's settled quantities by tender
// item, their annulments pointing at the staged settlement they annul, and
// the annulled fiscal documents of settlements.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "platform/db/Database.h"
#include "sequencing/UDmAtualiza.h"

namespace {
// Months are stored as two-character text, so padding keeps text comparisons in month order. For
// example, 3 becomes "03", which sorts before "10".
QString doisDigitos(int mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// Any month above 12 maps to 1 January of the next year. So inicio(2020, 13) is 2021-01-01, the
// end bound for December.
QDate inicio(int ano, int mes)
{
    return mes > 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes, 1);
}

// The entity's budget settlements of the month, their commitment and budget
// line: L the settlement, D the commitment, DD the line, E the entity.
const QString kLiquidacoes = QStringLiteral(
    " FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = D.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = DD.EMPRESA");
// There are three positional parameters, in this order: entity code, start and end (end excluded).
// The text has no WHERE, so callers append it right after one.
const QString kDoMes = QStringLiteral(
    " E.CODAUDESP = ? AND L.DATAE >= ? AND L.DATAE < ? AND (DD.EXTRA = 'N' OR (DD.EXTRA = 'S' AND DD.BALCO LIKE "
    "'3211%'))");

// The tender's modality from its kind's text, the first match winning.
QVariant modalidade(const QString &licit)
{
    // contains is case-sensitive, so text with no listed word, or in lowercase, gives a null
    // modality. For example, "PREGÃO PRESENCIAL" gives 6.
    static const std::vector<std::pair<QString, int>> tipos = {
        {QStringLiteral("CONVITE"), 1}, {QStringLiteral("TOMADA"), 2},   {QStringLiteral("CONCORR"), 3},
        {QStringLiteral("CONCURSO"), 4}, {QStringLiteral("LEILÃO"), 5},  {QStringLiteral("PREGÃO"), 6},
        {QStringLiteral("DISPEN"), 7},   {QStringLiteral("INEXIGIB"), 8}};
    for (const auto &[texto, codigo] : tipos)
        if (licit.contains(texto))
            return codigo;
    return {};
}

// Every '.', '-' and '/' is removed. For example, "12.345/6-7" becomes "1234567".
QString semPontuacao(QString s)
{
    for (QChar c : {QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('/')})
        s.remove(c);
    return s;
}

// A null value becomes 0, so a settlement item with no matched unit is staged with unit 0.
QVariant zeroSeNulo(const QVariant &v)
{
    return v.isNull() ? QVariant(0) : v;
}
}  // namespace

// The Numeracao callbacks capture e, P and Y by reference, so they are valid only while
// executaNumeracao runs inside this call.
void TDmAtualiza::executaEstagio(const EstagioMensal &e)
{
    const int Y = ano();
    const QString P = IDPESSOA;
    Numeracao n;
    n.chave = e.chave;
    n.aviso = e.aviso;
    n.tabela = e.tabela;
    // Returns the distinct months after mes that already hold rows for this entity and year,
    // parsed from their two-digit text.
    n.mesesNumeradosApos = [&](int mes) {
        std::vector<int> meses;
        for (const auto &linha : db::selectAll(DM->Conexao,
                                               QStringLiteral("SELECT DISTINCT A.MES FROM ") + e.tabela +
                                                   QStringLiteral(" A WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.MES > ?"),
                                               {P, Y, doisDigitos(mes)})
                                      .rows)
            meses.push_back(linha[0].toString().toInt());
        return meses;
    };
    // Gives the highest code of the earlier months, or 0 when there are none, so each month's
    // numbering can continue the year's sequence.
    n.maiorCodigoAntes = [&](int mes) {
        return DM->Conexao
            .selectValue(QStringLiteral("SELECT COALESCE(MAX(A.") + e.coluna + QStringLiteral("), 0) FROM ") + e.tabela +
                             QStringLiteral(" A WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.MES < ?"),
                         {P, Y, doisDigitos(mes)})
            .toLongLong();
    };
    // Deletes the month and every later month. The parameters here are in the order month, entity,
    // year.
    n.apagaDesde = [&](int mes) {
        DM->Conexao.ExecSQL(QStringLiteral("DELETE FROM ") + e.tabela +
                                QStringLiteral(" WHERE MES >= ? AND IDPESSOA = ? AND ANO = ?"),
                            {doisDigitos(mes), P, Y});
    };
    // The source query is logged with SQL_MEMO only when a memo step is set and the month is the
    // run's month.
    n.numeraMes = [&](int mes, long long primeiro) {
        const QString sql = e.fonte();
        if (!e.passoMemo.isEmpty() && mes == this->mes())
            SQL_MEMO(sql, e.passoMemo, QStringLiteral("-- Salva na tabela ") + e.tabela);
        QVariantList params;
        // Each UNION part has its own three placeholders, so they repeat once per part. For
        // example, with 2 parts, December 2020 binds P, 2020-12-01, 2021-01-01, P, 2020-12-01,
        // 2021-01-01.
        for (int i = 0; i < e.partes; ++i)
            params << P << inicio(Y, mes) << inicio(Y, mes + 1);
        const db::ResultTable linhas = db::selectAll(DM->Conexao, sql, params);
        aguardeTotal(int(linhas.rows.size()));
        db::Statement insere(DM->Conexao, e.insercao);
        // Codes go up by one per row in result order, so the source query's ORDER BY decides which
        // row gets which code. The return value is the number of rows inserted.
        long long codigo = primeiro;
        for (const auto &r : linhas.rows) {
            insere.bindAll(e.valores(r, codigo++, mes));
            insere.Execute();
            aguarde(QStringLiteral("INC"));
        }
        return static_cast<long long>(linhas.rows.size());
    };
    executaNumeracao(n);
}

void TDmAtualiza::ATUALIZA_VIEWLIQQUANT()
{
    const QString P = IDPESSOA;
    EstagioMensal e;
    e.tabela = QStringLiteral("PR_VIEWLIQ_QUANT");
    e.coluna = QStringLiteral("SEQ");
    e.chave = QStringLiteral("LIQUIDACAOQUANTITATIVAEMPENHO");
    e.aviso = QStringLiteral("Liquidação Quantitativa de Empenho");
    // The items of a settlement summed by tender item, batch, unit and the
    // rest of what the court reads, the tender's data when there is one.
    e.fonte = [] {
        // grupo is used in the SELECT, GROUP BY and ORDER BY. Its seventeen columns are r[0] to
        // r[16], the quantity is r[17] and the value is r[18]. Only settlements with VADEM above 0
        // are taken.
        const QString grupo = QStringLiteral(
            "L.PKEMP, L.NUMSUB, EXTRACT(MONTH FROM L.DATAE), EXTRACT(YEAR FROM L.DATAE), E.CODAUDESP, EL.CODAUDESP, "
            "K.NUMPRO, K.ANO, I.CATEG_DESP_TCE, SUBSTRING(I.OBJ_DESP_TCE FROM 1 FOR 5), I.ITEMLIC, I.LOTELIC, F.INSMF, "
            "F.CODTIP, K.LICIT, U.TCEMT_COD, SUBSTRING(L.PRODU FROM 1 FOR 1000)");
        return QStringLiteral("SELECT ") + grupo +
               QStringLiteral(", CAST(COALESCE(SUM(I.QTD), 0) AS NUMERIC(18,3)), "
                              "CAST(COALESCE(SUM(I.VLUNIT), 0) AS NUMERIC(18,2))") +
               kLiquidacoes +
               QStringLiteral(" INNER JOIN VIEWLIQ_ITEM I ON I.PKEMP = L.PKEMP AND I.NUMLIQ = L.NUMSUB "
                              "LEFT JOIN CADLICITACAO CL ON CL.NLICITACAO = D.NUMLIC "
                              "LEFT JOIN CADLIC K ON K.NUMLIC = CL.NLICITACAO "
                              "LEFT JOIN TABEMPRESA EL ON EL.EMPRESA = K.EMPRESA "
                              "LEFT JOIN PROLIC PL ON PL.NUMLIC = K.NUMLIC AND PL.CODIF = D.CODIF "
                              "LEFT JOIN DESFOR F ON F.CODIF = PL.CODIF "
                              "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = I.UND WHERE") +
               kDoMes + QStringLiteral(" AND L.VADEM > 0 GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + grupo;
    };
    // There are twenty placeholders. VLDESCO, SEQ_ENTRADA, ANO_ENTRADA and QTDE_ENTRADA are fixed
    // literals.
    e.insercao = QStringLiteral(
        "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, PKEMP, NUMSUB, MES, CATEG_DESP, OBJETO_DESP, IDPESSOA_LIC, "
        "NUMPRO_LIC, ANO_LIC, MODALI_LIC, LOTE_LIC, ITEM_LIC, TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, QTDE, VLITEM, "
        "VLDESCO, HISTO_ITEM, SEQ_ENTRADA, ANO_ENTRADA, QTDE_ENTRADA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, NULL, '', 0)");
    e.valores = [P](const std::vector<QVariant> &r, long long n, int) {
        // PKEMP, NUMSUB, MES, ANO, entity, tender entity, process, tender
        // year, category, object, item, batch, document, its kind, tender
        // kind, unit, description, quantity, value
        const int tipo = r[13].toInt();
        return QVariantList{P,    n,    r[3], r[0], r[1], doisDigitos(r[2].toInt()), r[8], r[9], r[5], r[6], r[7],
                            modalidade(r[14].toString()), r[11], r[10],
                            tipo == 1 ? QVariant(3) : tipo == 2 ? QVariant(2) : QVariant(),
                            semPontuacao(r[12].toString()), zeroSeNulo(r[15]), r[17], r[18], r[16]};
    };
    executaEstagio(e);
}

// The source reads PR_VIEWLIQ_QUANT, so ATUALIZA_VIEWLIQQUANT must stage the annulled settlements
// before this step runs. L.NUMSUBA names the annulled settlement O, and only rows with VADEM below
// 0 are taken.
void TDmAtualiza::ATUALIZA_VIEWLIQQUANTEST()
{
    const QString P = IDPESSOA;
    EstagioMensal e;
    e.tabela = QStringLiteral("PR_VIEWLIQ_QUANTEST");
    e.coluna = QStringLiteral("SEQ");
    e.chave = QStringLiteral("ESTORNOLIQUIDACAOQUANTITATIVAEMPENHO");
    e.aviso = QStringLiteral("Estorno de Liquidação Quantitativa de Empenho");
    // An annulment's items, with the staged row of the settlement it annuls
    // (an annulment of a settlement never staged is left out).
    e.fonte = [] {
        const QString grupo = QStringLiteral(
            "D.NEMPG, L.PKEMP, L.NUMSUB, I.ITEM, EXTRACT(YEAR FROM L.DATAE), Q.SEQ, Q.ANO, EXTRACT(MONTH FROM L.DATAE), "
            "SUBSTRING(L.PRODU FROM 1 FOR 1000)");
        return QStringLiteral("SELECT ") + grupo +
               QStringLiteral(", CAST(COALESCE(SUM(I.QTD), 0) AS NUMERIC(18,3)), "
                              "CAST(COALESCE(SUM(I.VLUNIT), 0) AS NUMERIC(18,2))") +
               kLiquidacoes +
               QStringLiteral(" INNER JOIN VIEWLIQ_ITEM I ON I.PKEMP = L.PKEMP AND I.NUMLIQ = L.NUMSUB "
                              "INNER JOIN VIEWLIQ O ON O.PKEMP = L.PKEMP AND O.NUMSUB = L.NUMSUBA "
                              "INNER JOIN PR_VIEWLIQ_QUANT Q ON Q.PKEMP = O.PKEMP AND Q.NUMSUB = O.NUMSUB WHERE") +
               kDoMes + QStringLiteral(" AND L.VADEM < 0 GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + grupo;
    };
    e.insercao = QStringLiteral(
        "INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, QTDE, VLITEM, "
        "VLDESCO, MOTIVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)");
    e.valores = [P](const std::vector<QVariant> &r, long long n, int) {
        // r[5] and r[6] are the staged settlement's SEQ and year, which become SEQORIG and
        // ANOORIG. r[8], the settlement description, becomes MOTIVO.
        return QVariantList{P, n, r[4], r[5], r[6], r[1], r[2], r[3], doisDigitos(r[7].toInt()), r[9], r[10], r[8]};
    };
    executaEstagio(e);
}

void TDmAtualiza::ATUALIZA_DOCUMENTOFISCAL_EST()
{
    const QString P = IDPESSOA;
    EstagioMensal e;
    e.tabela = QStringLiteral("PR_ESTORNODOCUMENTOFISCALLIQUID");
    e.coluna = QStringLiteral("CODIGO");
    e.chave = QStringLiteral("ESTORNODOCUMENTOFISCALLIQUIDACAO");
    e.aviso = QStringLiteral("Estorno de Documento Fiscal de Liquidação.");
    e.passoMemo = QStringLiteral("EstornoDocumentoFiscalLiquidacao");
    // The source is a UNION of two selects, so each month's parameters are bound twice.
    e.partes = 2;
    // The annulled notes and settlement documents of the month's
    // annulments, with the code and year of the settlement annulled.
    e.fonte = [] {
        // SEQ_ORIG is 0 when the annulled settlement has no chronological sequence.
        const QString origem = QStringLiteral(
            "COALESCE(F.LIQSEQ_ORDCRONOL, 0) AS SEQ_ORIG, EXTRACT(YEAR FROM F.DATAE) AS ANO_ORIG, "
            "EXTRACT(YEAR FROM L.DATAE) AS ANO_LIQ, ");
        const QString anulada = QStringLiteral(" INNER JOIN VIEWLIQ F ON F.PKEMP = L.PKEMP AND F.NUMSUB = L.NUMSUBA");
        // Notes and fiscal documents with negative values are taken, excluding document kind 1 in
        // the second part. A blank series becomes 'NINF', and the amount is negated, so -80.00 is
        // staged as 80.00. UNION drops rows that are identical in both parts.
        return QStringLiteral("SELECT * FROM (SELECT CAST('NOTA' AS VARCHAR(20)) AS TABELA, ") + origem +
               QStringLiteral("CAST('01' AS VARCHAR(2)) AS TIPODOCUMENTO, CAST(N.NOTA AS VARCHAR(20)) AS NUMDOC, "
                              "L.PKEMP, L.NUMSUB, N.TIPOSERIE, CASE WHEN COALESCE(TRIM(N.SERIE), '') = '' THEN 'NINF' "
                              "ELSE N.SERIE END AS SERIE, CAST(-N.VALOR AS NUMERIC(18,2)) AS VALORNOTA") +
               kLiquidacoes + anulada +
               QStringLiteral(" INNER JOIN NOTA N ON N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB WHERE") + kDoMes +
               QStringLiteral(" AND N.VALOR < 0 UNION SELECT 'VIEWLIQ_DOCFISCAL', ") + origem +
               QStringLiteral("CAST(X.TIPODOC AS VARCHAR(2)), CAST(X.NUMDOC AS VARCHAR(15)), L.PKEMP, L.NUMSUB, "
                              "X.TIPOSERIE, CASE WHEN COALESCE(TRIM(X.SERIE), '') = '' THEN 'NINF' ELSE X.SERIE END, "
                              "CAST(-X.VALORDOC AS NUMERIC(18,2))") +
               kLiquidacoes + anulada +
               QStringLiteral(" INNER JOIN VIEWLIQ_DOCFISCAL X ON X.PKEMP = L.PKEMP AND X.NUMSUB = L.NUMSUB WHERE") +
               kDoMes +
               QStringLiteral(" AND X.VALORDOC < 0 AND X.TIPODOC <> 1) "
                              "ORDER BY PKEMP, NUMSUB, TABELA, TIPODOCUMENTO, NUMDOC, TIPOSERIE, SERIE, VALORNOTA");
    };
    e.insercao = QStringLiteral(
        "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, IDPESSOAORIGEM, "
        "TIPODOC, NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // MES comes from the month being numbered, not from the data, and IDPESSOAORIGEM repeats the
    // run's entity. TABELA is trimmed so no padding from the union's column type is stored.
    e.valores = [P](const std::vector<QVariant> &r, long long n, int mes) {
        // TABELA, SEQ_ORIG, ANO_ORIG, ANO_LIQ, TIPODOCUMENTO, NUMDOC, PKEMP,
        // NUMSUB, TIPOSERIE, SERIE, VALORNOTA
        return QVariantList{P,    n,    r[3], doisDigitos(mes), r[1], r[2], P,   r[4],
                            r[5], r[8], r[9], r[10],            r[6], r[7], r[0].toString().trimmed()};
    };
    executaEstagio(e);
}

// The accounting module's agreements ("Contábil"): those signed in the
// month with their situations, sources and amendments, the commitments paid
// from them, the links of those already in the court's transfer system, and
// the opening balances of their early execution.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgPagamentos.h"

namespace {

// The agreements A of the entity (T its register).
const QString kConveniosDaEntidade =
    QStringLiteral(" FROM CADCONV A INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA ");

// Not in the court's transfer system, of a type 4, 5 or 6 (a text: the
// types are compared as written).
const QString kForaDoSit = QStringLiteral(" COALESCE(A.PR_CODSIT, '') = '' AND TRIM(A.TIPO) IN ('4', '5', '6') ");

// The agreement's application code V and the court source F it relates to.
QString fonteDoConvenio(const char *juncao)
{
    // The caller's text goes in front of both joins, so " INNER" or "LEFT" decides whether an
    // agreement without an application code or court source is dropped or kept with null V and F
    // columns. F.CODIGO is cast to text because it is compared with the text column
    // V.VINCODIGO_TCE2. The fragment ends in a space, so the next "WHERE" can follow it directly.
    return QString::fromLatin1(juncao) +
           QStringLiteral(" JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                          "LEFT JOIN PR_ASSOCIAFONTES F ON CAST(F.CODIGO AS VARCHAR(20)) = V.VINCODIGO_TCE2 ");
}

// Only the entity's code. The opening-balance layout starts from this map and adds its own date.
QVariantMap entidade(TDmGerar &g)
{
    // The single IDPESSOA entry comes from the run's g.IDPESSOA.
    return {{QStringLiteral("IDPESSOA"), g.IDPESSOA}};
}

// The month's commitments D paid from an agreement, of the entity of their
// budget line.
QString empenhosDeConvenio(TDmGerar &g, const QString &colunas, const QString &condicao)
{
    // The commitment year and number are always the first two columns, so ORDER BY 1, 2, 3 sorts
    // by year, then number, then the first column the caller adds (the agreement or its SIT
    // sequence). The entity comes from the company of the commitment's budget line (DESDIS), not
    // from the agreement's own company. The caller's condition follows "AND " and comes before the
    // ORDER BY.
    return QStringLiteral("SELECT EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, D.NEMPG, ") + colunas +
           QStringLiteral(" FROM DESPES D INNER JOIN CADCONV A ON A.CONVENIO = D.CONVENIO "
                          "INNER JOIN DESDIS B ON B.FICHA = D.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA") +
           fonteDoConvenio(" INNER") + QStringLiteral("WHERE T.CODAUDESP = :IDPESSOA AND") +
           noMes(g, QStringLiteral("D.DATAE")) + QStringLiteral("AND ") + condicao + QStringLiteral(" ORDER BY 1, 2, 3");
}

}  // namespace

namespace layouts {

// Each entry describes one output file: its name, title, query, parameters, fields and, where
// given, a row check.
std::vector<LayoutDescrito> convenios()
{
    return {
        {.nome = "Convenio",
         .titulo = "Convênio",
         .consulta =
             [](TDmGerar &g) {
                 // Only federal-sphere agreements (TIPOESFERA 'F') signed in the month, outside
                 // the transfer system and of types 4 to 6. The entity's CNPJ loses its dots,
                 // slash and dash, so "11.111.111/1111-11" becomes "11111111111111". The amounts
                 // are 0 when null and are cast to two decimals. The DATA column fills two fields
                 // of the line.
                 return QStringLiteral(
                            "SELECT DISTINCT A.SEQ_ORDCRO, A.CONVENIO, A.NUMTERMO, A.ANO, A.DATA, A.DTVENC, "
                            "EXTRACT(YEAR FROM A.DTPUB) AS ANOPUB, A.DTPUB, A.NUMEDICAOPUB, A.TIPOESFERA, A.ESPECIF, "
                            "REPLACE(REPLACE(REPLACE(T.CGC, '.', ''), '/', ''), '-', '') AS CNPJ_IDPESSOA, "
                            "CAST(COALESCE(A.VALOR, 0) AS NUMERIC(18,2)) AS VALOR, "
                            "CAST(COALESCE(A.VALORCONTRAPARTIDA, 0) AS NUMERIC(18,2)) AS VALORCONTRAPARTIDA, "
                            "CAST(COALESCE(A.METAFISICA, 0) AS NUMERIC(18,2)) AS METAFISICA") +
                        kConveniosDaEntidade + QStringLiteral("WHERE T.CODAUDESP = :IDPESSOA AND") + kForaDoSit +
                        QStringLiteral("AND A.TIPOESFERA = 'F' AND") + noMes(g, QStringLiteral("A.DATA")) +
                        QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.CONVENIO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CONVENIO", 9), num("ANO", 4), lido("TIPOESFERA"),
                    texto("NUMTERMO", 9), data("DATA"), data("DATA"), data("DTVENC"), texto("NUMEDICAOPUB", 9),
                    num("ANOPUB", 4), data("DTPUB"), texto("CNPJ_IDPESSOA", 15), valor("VALOR", 16),
                    valor("VALORCONTRAPARTIDA", 16), fixo("8"), valor("METAFISICA", 16), texto("ESPECIF", 255)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Convenio_MSG(q); }},

        // Field 1 zero-filled, as a number.
        {.nome = "SituacaoConvenio",
         .titulo = "Situação Convênio",
         .consulta =
             [](TDmGerar &g) {
                 // The only filters here are the entity and a situation dated in the month. The
                 // agreement's sphere, type and transfer-system code do not matter, so situations
                 // of any agreement of the entity are sent.
                 return QStringLiteral("SELECT S.CONVENIO, A.ANO, S.SEQ, S.DTOPER, S.TIPO, S.MOTIVO "
                                       "FROM CADCONVSITUACAO S INNER JOIN CADCONV A ON A.CONVENIO = S.CONVENIO "
                                       "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                                       "WHERE T.CODAUDESP = :IDPESSOA AND") +
                        noMes(g, QStringLiteral("S.DTOPER")) + QStringLiteral("ORDER BY S.CONVENIO, A.ANO, S.SEQ");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {num(idPessoa(), 7), texto("CONVENIO", 9), texto("ANO", 4), texto("SEQ", 4), data("DTOPER"),
                    texto("TIPO", 2), texto("MOTIVO", 250)}},

        // The opening remittance sends the agreements of the years before.
        {.nome = "ConvenioXFonte",
         .titulo = "Convênio X Fonte",
         .consulta =
             [](TDmGerar &g) {
                 // With the LEFT join, an agreement with no court source is still listed, and its
                 // ORIGEM and DETALHAMENTO are null. FONTE is the agreement's own application
                 // code, not the court source. In the opening run the date filter becomes every
                 // year before :ANO instead of the month.
                 return QStringLiteral("SELECT DISTINCT A.CONVENIO, A.VINGRUPO, A.VINCODIGO, F.ORIGEM, "
                                       "F.DETALHAMENTO, A.ANO, A.VINCODIGO AS FONTE") +
                        kConveniosDaEntidade + fonteDoConvenio("LEFT") +
                        QStringLiteral("WHERE T.CODAUDESP = :IDPESSOA AND") + kForaDoSit +
                        QStringLiteral("AND A.TIPOESFERA = 'F' AND") +
                        (g._CkAbertura ? QStringLiteral(" EXTRACT(YEAR FROM A.DATA) < :ANO ")
                                       : noMes(g, QStringLiteral("A.DATA"))) +
                        QStringLiteral("ORDER BY A.CONVENIO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CONVENIO", 9), num("ANO", 4), texto("FONTE", 5)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return ConvenioXFonte_MSG(q); }},

        {.nome = "FonteXConvenioSIT",
         .titulo = "Fonte X Convênio SIT",
         .consulta =
             [](TDmGerar &g) {
                 // Only agreements that have a transfer-system code and a court source.
                 // F.DETALHAMENTO <> '02' also drops rows whose detail is null, because a
                 // comparison with null is never true. The rows are sorted by the SIT code, then
                 // by source.
                 return QStringLiteral("SELECT DISTINCT A.PR_CODSIT AS SEQ, A.ANO, A.VINCODIGO AS FONTE") +
                        kConveniosDaEntidade + fonteDoConvenio("INNER") +
                        QStringLiteral("WHERE T.CODAUDESP = :IDPESSOA AND A.TIPOESFERA = 'F' "
                                       "AND COALESCE(A.PR_CODSIT, '') <> '' AND F.DETALHAMENTO <> '02' AND") +
                        noMes(g, QStringLiteral("A.DATA")) + QStringLiteral("ORDER BY 1, 3");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("FONTE", 5), texto("SEQ", 9)}},

        // Every sphere; the kind of amendment from its closing date and
        // value.
        {.nome = "AditivoConvenio",
         .titulo = "Aditivo Convênio",
         .consulta =
             [](TDmGerar &g) {
                 // The term is its first five characters, or '1' when it is null. TIPO is '1' for
                 // a closing date with no value, '2' for a value with no closing date, '3' for
                 // both, and '99' for neither. The totals add the amendment's value to the
                 // agreement's value and counterpart. If either side is null the sum is null and
                 // is sent as 0: an amendment of 100 on an agreement with a null value gives 0.
                 return QStringLiteral(
                            "SELECT Z.SEQ_ORDCRO AS SEQ, A.ANO AS ANO_CONV, A.CONVENIO, "
                            "CAST(COALESCE(SUBSTRING(Z.TERMO FROM 1 FOR 5), '1') AS VARCHAR(5)) AS TERMO, "
                            "Z.DATAENCERRAMENTO, Z.DTLAN, "
                            "CAST(SUBSTRING(Z.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO, "
                            "TRIM(CASE WHEN Z.DATAENCERRAMENTO IS NOT NULL AND COALESCE(Z.VALOR, 0) = 0 THEN '1' "
                            "WHEN Z.DATAENCERRAMENTO IS NULL AND COALESCE(Z.VALOR, 0) <> 0 THEN '2' "
                            "WHEN Z.DATAENCERRAMENTO IS NOT NULL AND COALESCE(Z.VALOR, 0) <> 0 THEN '3' "
                            "ELSE '99' END) AS TIPO, "
                            "CAST(COALESCE(Z.VALOR + A.VALOR, 0) AS NUMERIC(18,2)) AS VALORTOTAL, "
                            "CAST(COALESCE(Z.VALOR + A.VALORCONTRAPARTIDA, 0) AS NUMERIC(18,2)) AS VALORCONTRAPARTIDA "
                            "FROM CADCONVADITAMENTO Z INNER JOIN CADCONV A ON A.CONVENIO = Z.CONVENIO "
                            "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA WHERE T.CODAUDESP = :IDPESSOA AND") +
                        kForaDoSit + QStringLiteral("AND") + noMes(g, QStringLiteral("Z.DTLAN")) +
                        QStringLiteral("ORDER BY Z.SEQ_ORDCRO, A.CONVENIO, Z.DTLAN, Z.TERMO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), lido(anoExercicio()), texto("CONVENIO", 9),
                    num("ANO_CONV", 4), num("TIPO", 2), num("TERMO", 9), data("DTLAN"), data("DATAENCERRAMENTO"),
                    fixo(QString()), fixo(QString()), fixo(QString()), fixo(QString()), valor("VALORTOTAL", 16),
                    valor("VALORCONTRAPARTIDA", 16), texto("DESCRICAO", 250)}},

        // The commitments of the agreements outside the transfer system whose
        // source detail is "02", and of those in it whose detail is not.
        {.nome = "EmpenhoXConvenio",
         .titulo = "Empenho X Convênio",
         .consulta =
             [](TDmGerar &g) {
                 // Agreements outside the transfer system whose source detail is "02". Because the
                 // source is joined with INNER, commitments whose agreement has no court source
                 // are left out. The entity's code fills two fields of the line.
                 return empenhosDeConvenio(g, QStringLiteral("A.CONVENIO, A.ANO AS ANO_CONV"),
                                           QStringLiteral("COALESCE(A.PR_CODSIT, '') = '' AND F.DETALHAMENTO = '02'"));
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("NEMPG", 15), num("ANOEMPENHO", 4), texto(idPessoa(), 7),
                    texto("CONVENIO", 9), num("ANO_CONV", 4)}},

        {.nome = "EmpenhoXConvenioSIT",
         .titulo = "Empenho X Convênio SIT",
         .consulta =
             [](TDmGerar &g) {
                 // The complement of the layout above: agreements with a transfer-system code and
                 // a source detail other than "02". The agreement is identified by its SIT
                 // sequence instead of its number and year.
                 return empenhosDeConvenio(g, QStringLiteral("A.PR_CODSIT AS SEQ_CONV, A.ANO AS ANO_CONV"),
                                           QStringLiteral("COALESCE(A.PR_CODSIT, '') <> '' AND F.DETALHAMENTO <> '02'"));
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("NEMPG", 15), num("ANOEMPENHO", 4), texto(idPessoa(), 7),
                    texto("SEQ_CONV", 9)}},

        // The balances carried over: the movements of the first of January
        // per source of origin, of destination and kind of early execution.
        {.nome = "SaldoExercicioAnteriorContrapExecAntecipada",
         .titulo = "Saldo Exercício Anterior ContrapExecAntecipada",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 // Only the movements dated exactly on the first of January of the year. Their
                 // values are summed for each combination of origin source, destination source and
                 // kind of early execution, and are rounded to two decimals.
                 return QStringLiteral("SELECT M.VINCODIGO AS FONTEORIG, A.VINCODIGO AS FONTEDEST, A.TIPOEXECANTEC, "
                                       "CAST(SUM(M.VALOR) AS NUMERIC(16,2)) AS VALOR FROM CADCONVMOV M "
                                       "INNER JOIN CADCONV A ON A.CONVENIO = M.CONVENIO "
                                       "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                                       "WHERE T.CODAUDESP = :IDPESSOA AND M.DTLAN = CAST(:DATA AS DATE) "
                                       "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
             },
         .parametros =
             [](TDmGerar &g) {
                 // The entity's code, plus the date added below.
                 QVariantMap p = entidade(g);
                 // The date is the text "01.01." followed by the year of the run. The query casts
                 // this text to a date, so its day.month.year layout has to be one the database
                 // accepts.
                 p.insert(QStringLiteral("DATA"), QStringLiteral("01.01.") + DM_TCE->MEXER);
                 // The map holds IDPESSOA and DATA, the two names the query uses.
                 return p;
             },
         .campos = {texto(idPessoa(), 7), num(anoExercicio(), 4), texto("TIPOEXECANTEC", 2), fixo("1"),
                    texto("FONTEORIG", 5), texto("FONTEDEST", 5), valor("VALOR", 16)}},
    };
}

}  // namespace layouts

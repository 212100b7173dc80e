// The tenders module ("Licitações"): the tenders' situation, their items
// with budget lines and notice map, the notice publications, the
// participants, invitees and their situation, the opinions, the partners of
// the participating companies, the proposals, the agreements that fund the
// items, the winners, the suppliers' certificates and the committees.
//
// The tender is alias A in every query, so that the tender condition of the
// run (the month's tenders or the listed ones; the listed ones alone in a
// re-sending package) stands beside the layout's own conditions. The date
// of realisation DTREAL holds a time of day: the files write its date part
// (a time would not read as a date).
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "layouts/Layouts.h"
#include "layouts/LayoutsLicitacoes.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgLicitacoes.h"

namespace {

// The court's modality code from the tender's description; the first
// pattern it contains counts. Compared as written, or upper-cased.
QString modali(bool maiusculas = false)
{
    // The code a description gets is its pattern's position plus one. For example, "CONVITE" gives
    // '1', "PREGÃO" gives '6' and "INEXIGIB" gives '8'. The CASE has no ELSE, so a description
    // that matches none of the patterns gives a NULL MODALI.
    static const char *const padroes[] = {"CONVITE", "TOMADA", "CONCORR", "CONCURSO",
                                          "LEILÃO",  "PREGÃO", "DISPEN",  "INEXIGIB"};
    // Only the partners' and the committee's layouts pass true. With true, a description written
    // in lower case, such as "convite", still matches the upper-case patterns.
    const QString licit = maiusculas ? QStringLiteral("UPPER(A.LICIT)") : QStringLiteral("A.LICIT");
    // A searched CASE. The loop below appends one WHEN clause per pattern, in the array's order.
    QString s = QStringLiteral("CASE");
    // The bound 8 is the array's length, so adding a pattern needs this count changed too.
    // fromUtf8 keeps the accented letters of LEILÃO and PREGÃO intact in the SQL text.
    for (int i = 0; i < 8; ++i)
        s += QStringLiteral(" WHEN ") + licit + QStringLiteral(" LIKE '%") + QString::fromUtf8(padroes[i]) +
             QStringLiteral("%' THEN '") + QString::number(i + 1) + QLatin1Char('\'');
    // The alias is always MODALI. The line fields read that name through licitacao's
    // texto("MODALI", 2), and the functional-programme query sorts by it.
    return s + QStringLiteral(" END AS MODALI");
}

// A supplier's document: TIPODOC 3 (CNPJ) for a company, 2 (CPF) for a
// person, and the number without punctuation.
QString documento(const QString &f, const QString &tipo = QStringLiteral("TIPODOC"),
                  const QString &numero = QStringLiteral("CNPJCREDOR"))
{
    // CODTIP 1 gives type '3' and CODTIP 2 gives '2'. Any other value leaves the type NULL. With
    // the defaults and f "F", the text reads "CASE F.CODTIP … END AS TIPODOC, <INSMF without
    // punctuation> AS CNPJCREDOR". Custom names let the partners' layout put two documents in one
    // row.
    return QStringLiteral("CASE ") + f + QStringLiteral(".CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' END AS ") + tipo +
           QStringLiteral(", ") + semPontuacao(f + QStringLiteral(".INSMF")) + QStringLiteral(" AS ") + numero;
}

// The tenders of the run's entity.
const QString kDaEntidade = QStringLiteral(" FROM CADLIC A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA ");
// It has spaces on both sides because the queries glue it straight after "WHERE" and before "AND".
// :IDPESSOA is bound by entidade, parametrosDiaEntidade or parametrosEntidadeEAno.
const QString kEntidade = QStringLiteral(" E.CODAUDESP = :IDPESSOA ");

// The participants of the tender's latest bidding session.
const QString kParticipantes = QStringLiteral(
    " INNER JOIN PROLICS P ON P.NUMLIC = A.NUMLIC AND P.SESSAO = "
    "(SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = A.NUMLIC) "
    "INNER JOIN DESFOR F ON F.CODIF = P.CODIF ");

// A proposal's quantity with its three decimals, "1" when none was given.
const QString kQuantidade = QStringLiteral(
    "CASE WHEN COALESCE(C.QUAN1, 0) = 0 THEN '1' ELSE CAST(CAST(C.QUAN1 AS NUMERIC(18,3)) AS VARCHAR(24)) END AS QTD");

// The parameter map for queries whose only named parameter is :IDPESSOA. The identifier is
// trimmed, so padding cannot spoil the equality with E.CODAUDESP.
QVariantMap entidade(TDmGerar &g)
{
    return {{QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed()}};
}

// A field-value function that ignores both the run and the row. It returns the working year held
// by DM_TCE, which the functional-programme layout writes in two of its fields.
QString anoDeTrabalho(TDmGerar &, TClientDataSet &)
{
    return DM_TCE->MEXER;
}

// The fields that open every tender line.
std::vector<CampoLayout> licitacao(std::initializer_list<CampoLayout> resto, const QString &ano = QStringLiteral("ANO"))
{
    // Every tender line opens with the entity (7), the process number (9), the year (4) and the
    // modality (2). The year's column name is a parameter because the agreement queries select
    // A.ANO AS ANOLIC.
    std::vector<CampoLayout> c{texto(idPessoa(), 7), texto("NUMPRO", 9), num(ano, 4), texto("MODALI", 2)};
    // The layout's own fields are appended after the four opening ones, in the order the caller
    // gives them.
    c.insert(c.end(), resto);
    return c;
}

// The winning (SUBEM 1) or the highest classified proposal of the notice
// item: the proposals of active participants of the latest session, the
// first by the key (or by the classification, the highest first).
QString proposta(const QString &coluna, bool maior, const QString &nome)
{
    // With coluna VAUN1 and maior false, the result is the first proposal with SUBEM 1 by CODIF,
    // cast to NUMERIC(18,2). With maior true, it is the proposal with the largest SUBEM above 0
    // and a non-zero value, ties going to the lowest CODIF. QUAN1 gets three decimals. No match
    // gives 0. The subquery reads A.NUMLIC and Z.ITEM, so its query needs those aliases. A null
    // proposal status counts as 'C' and a null participant status as 'A'.
    return QStringLiteral("COALESCE((SELECT FIRST 1 CAST(C.") + coluna +
           QStringLiteral(" AS NUMERIC(18,") + (coluna == QLatin1String("QUAN1") ? QStringLiteral("3") : QStringLiteral("2")) +
           QStringLiteral(")) FROM CADPRO C WHERE C.NUMLIC = A.NUMLIC AND C.ITEMORCPED = Z.ITEM AND ") +
           (maior ? QStringLiteral("C.SUBEM > 0 AND C.") + coluna + QStringLiteral(" <> 0") : QStringLiteral("C.SUBEM = 1")) +
           QStringLiteral(" AND COALESCE(C.STATUS, 'C') = 'C' AND EXISTS (SELECT 1 FROM PROLICS P WHERE P.NUMLIC = A.NUMLIC "
                          "AND P.CODIF = C.CODIF AND COALESCE(P.STATUS, 'A') = 'A' AND P.SESSAO = "
                          "(SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = A.NUMLIC)) ORDER BY ") +
           (maior ? QStringLiteral("C.SUBEM DESC, C.CODIF") : QStringLiteral("C.CODIF")) + QStringLiteral("), 0) AS ") + nome;
}

// The agreements that fund a tender's items through the application code of
// their budget line; the entity is the budget line's.
const QString kConvenios = QStringLiteral(
    " FROM CADPROLIC Z INNER JOIN CADLIC A ON A.NUMLIC = Z.NUMLIC "
    "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA "
    "INNER JOIN VINCODIGO G ON G.VINGRUPO = D.VINGRUPO AND G.VINCODIGO = D.VINCODIGO "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "INNER JOIN CADCONV V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO AND V.EMPRESA = D.EMPRESA "
    "WHERE G.VINCULADO = 'S' AND E.CODAUDESP = :IDPESSOA AND ");

// The classified proposals the winners' file writes.
QString vencedores(const TDmGerar &g)
{
    // Each proposal with SUBEM 1 or more from a participant of the latest session, joined to its
    // product and item. The string ends with the run's tender condition, so callers append only
    // their ORDER BY. The file check and the query share it, so both see the same rows.
    return kDaEntidade + kParticipantes +
           QStringLiteral("INNER JOIN CADPRO C ON C.NUMLIC = A.NUMLIC AND C.CODIF = F.CODIF "
                          "INNER JOIN CADEST X ON X.CADPRO = C.CADPRO "
                          "INNER JOIN CADPROLIC Z ON Z.NUMLIC = A.NUMLIC AND Z.ITEM = C.ITEMORCPED WHERE") +
           kEntidade + QStringLiteral("AND C.SUBEM >= 1") + g.CondicaoLicitacao();
}

// The committee's designation act as the court knows it.
QString atoDaComissao(TDmGerar &g, TClientDataSet &q)
{
    // Asks CodigoLei with kIndiceLei, the row's CODCOMISS, the scope "COMISSAO", "N" and the
    // working year. The field writes whatever comes back, and the row check below treats an empty
    // result as an act the court does not know.
    return g.CodigoLei(kIndiceLei,
                       {q.FieldByName(QStringLiteral("CODCOMISS"))->Value(), QStringLiteral("COMISSAO"),
                        QStringLiteral("N"), DM_TCE->MEXER});
}

// The daily package's days and the entity.
QVariantMap parametrosDiaEntidade(TDmGerar &g)
{
    // Starts from the period map that noPeriodo's condition needs and adds the trimmed entity. One
    // map then binds both the days and :IDPESSOA.
    QVariantMap p = parametrosPeriodo(g);
    p.insert(QStringLiteral("IDPESSOA"), g.IDPESSOA.trimmed());
    return p;
}

}  // namespace

namespace layouts {

// The modality CASE without upper-casing, for use in other files. The query it goes into must
// alias the tender as A, since the CASE reads A.LICIT.
QString modalidadeLicitacaoSql()
{
    return modali();
}

// The four opening tender fields, with the year read from ANO, followed by the caller's fields.
CamposLayout camposLicitacao(std::initializer_list<CampoLayout> resto)
{
    return licitacao(resto);
}

// The discarded tenders (COMP -1) of the month, in both packages (the daily
// package's: those of its days, by the notice's date part, as it holds a
// time of day); the law is the court's code of the discard act (empty when
// it has none).
LayoutDescrito descarteLicitacao(Pacote pacote)
{
    // The daily package casts DATAE to DATE before noPeriodo, so a notice at 15:00 on a day of the
    // period still counts. The monthly package filters DATAE with noMes instead. The parameter
    // function is chosen to match: the days and the entity, or the entity and the year.
    return {.nome = "DescarteLicitacao",
            .titulo = "Descarte Licitação",
            .consulta =
                [pacote](TDmGerar &g) {
                    // MOTIVO is cut to 250 characters to fit its field of width 250. COMP is
                    // trimmed before it is compared with '-1', so a padded value still matches.
                    return QStringLiteral("SELECT A.NUMPRO, A.ANO, SUBSTRING(A.MOTIVO FROM 1 FOR 250) AS MOTIVO, ") +
                           modali() + kDaEntidade + QStringLiteral("WHERE") + kEntidade +
                           QStringLiteral("AND TRIM(A.COMP) = '-1' AND") +
                           (pacote == Pacote::Diario ? noPeriodo(QStringLiteral("CAST(A.DATAE AS DATE)"))
                                                     : noMes(g, QStringLiteral("A.DATAE"))) +
                           QStringLiteral("ORDER BY A.PROCLIC");
                },
            .parametros = pacote == Pacote::Diario ? parametrosDiaEntidade : parametrosEntidadeEAno,
            .campos = licitacao({texto(codigoLei(QStringLiteral("TB;ESCOPO_COD;EXCLUIDO_VESPRA;ANOINICIAL"),
                                                 [](TDmGerar &, TClientDataSet &) {
                                                     // The row and the run are ignored, so every row
                                                     // looks up the same list: the table name, the fixed
                                                     // 57, "N" and the working year.
                                                     return QVariantList{QStringLiteral("CAD_LEISDIVERSAS"), 57,
                                                                         QStringLiteral("N"), DM_TCE->MEXER};
                                                 }),
                                       7),
                                 texto("MOTIVO", 250)})};
}

// The module's layouts, in the order this vector lists them. The discard layout appears here in
// its monthly variant, and helper-built entries keep their places among the inline ones.
std::vector<LayoutDescrito> licitacoes()
{
    return {
        // The opening remittance sends the earlier years' tenders still open.
        {.nome = "SituacaoLicitacao",
         .titulo = "Situação Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // SITUACAO maps COMP '4' to 2, '7' to 3, '5' to 4, '6' to 5 and '3' to 6;
                 // anything else, such as '0', gives 1. DOC_PARECER is the first opinion by
                 // session, then by code. In the opening remittance, a condition of its own
                 // replaces the run's tender condition: not yet sent (ENVIOTCE '00'), COMP 0 to 3,
                 // and a notice year before :ANO.
                 return QStringLiteral("SELECT A.PROCLIC, A.NUMPRO, A.ANO, A.DATAE AS DTEDITAL, A.LICIT, "
                                       "CAST(A.DTREAL AS DATE) AS DTREAL, ") +
                        modali() +
                        QStringLiteral(", '2' AS TIPODOC_PARECER, (SELECT FIRST 1 ") +
                        semPontuacao(QStringLiteral("R.PARECERRESPDOC")) +
                        QStringLiteral(" FROM PARECERLIC R WHERE R.NUMLIC = A.NUMLIC ORDER BY R.NUMLIC, R.SESSAO, "
                                       "R.CODPARECER) AS DOC_PARECER, SUBSTRING(A.MOTIVO FROM 1 FOR 250) AS MOTIVO, "
                                       "CASE TRIM(A.COMP) WHEN '4' THEN 2 WHEN '7' THEN 3 WHEN '5' THEN 4 WHEN '6' THEN 5 "
                                       "WHEN '3' THEN 6 ELSE 1 END AS SITUACAO") +
                        kDaEntidade + QStringLiteral("WHERE") + kEntidade +
                        (g._CkAbertura ? QStringLiteral("AND A.ENVIOTCE = '00' AND TRIM(A.COMP) IN ('0', '1', '2', '3') "
                                                        "AND EXTRACT(YEAR FROM A.DATAE) < :ANO ")
                                       : g.CondicaoLicitacao()) +
                        QStringLiteral("ORDER BY A.PROCLIC");
             },
         .parametros =
             [](TDmGerar &g) {
                 // Only the opening condition names :ANO, so the year is bound only then.
                 // Otherwise the map holds the entity alone.
                 QVariantMap p = entidade(g);
                 if (g._CkAbertura)
                     p.insert(QStringLiteral("ANO"), DM_TCE->MEXER);
                 return p;
             },
         .campos = licitacao({num("SITUACAO", 1), texto("TIPODOC_PARECER", 2), texto("DOC_PARECER", 15), data("DTREAL"),
                              texto("MOTIVO", 250)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return SituacaoLicitacao_MSG(q); }},

        descarteLicitacao(Pacote::Mensal),

        // Price registrations are sent only when they carry works.
        {.nome = "LicitacaoXFuncionalProgramatica",
         .titulo = "Licitação X Funcional Programática",
         .consulta =
             [](TDmGerar &g) {
                 // DISTINCT merges the items of one tender that share a budget line and so produce
                 // identical rows. The entity test in WHERE drops rows left without an entity by
                 // the LEFT JOINs. A tender passes when registropreco is not 'S', or when its
                 // trimmed execucao_obra is one of 1 to 7. DESDOBRO and DETALHE are always '00'.
                 return QStringLiteral("SELECT DISTINCT ") + modali() +
                        QStringLiteral(", A.NUMPRO, A.ANO, I.FICHA, A.PROCLIC, A.LICIT, C.UNIDADE, C.ORGAO, C.FUNCAO, "
                                       "C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, "
                                       "C.ELEMENTO, '00' AS DESDOBRO, '00' AS DETALHE FROM CADPROLIC I "
                                       "LEFT JOIN CADLIC A ON A.NUMLIC = I.NUMLIC LEFT JOIN DESDIS C ON C.FICHA = I.FICHA "
                                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE") +
                        kEntidade +
                        QStringLiteral("AND (A.registropreco <> 'S' OR TRIM(A.execucao_obra) IN (1,2,3,4,5,6,7))") +
                        g.CondicaoLicitacao() + QStringLiteral("ORDER BY A.ANO, MODALI, A.NUMPRO");
             },
         .parametros = entidade,
         .campos = licitacao({num("ORGAO", 2), num("UNIDADE", 3), texto("FUNCAO", 2), texto("SUBFUNCAO", 3),
                              texto("PROGRAMA", 4), texto("PROJATIV", 4), num(anoDeTrabalho, 4), texto("CATEGORIA", 1),
                              texto("GRUPO", 1), texto("MODALIDADE", 2), texto("ELEMENTO", 2), texto("DESDOBRO", 2),
                              texto("DETALHE", 2), num(anoDeTrabalho, 4)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return LicitacaoXFuncionalProgramatica_MSG(q); }},

        // Each item with its winning and its highest classified proposal.
        {.nome = "MapaEditalLicitacao",
         .titulo = "Mapa Edital Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // ORDER BY 1, 8 sorts by PROCLIC, then by ITEMLIC, the eighth selected column. A
                 // missing lot is written as '1'. The LEFT JOIN keeps items whose unit has no
                 // court code, with a NULL MEDIDA. OBJ_DESP is fixed here, and its field keeps
                 // only the first five characters in a width of 9.
                 return QStringLiteral("SELECT DISTINCT A.PROCLIC, A.NUMPRO, A.ANO, U.TCEMT_COD AS MEDIDA, A.NUMLIC, ") +
                        modali() + QStringLiteral(", ") + proposta(QStringLiteral("QUAN1"), false, QStringLiteral("QTD")) +
                        QStringLiteral(", Z.ITEM AS ITEMLIC, COALESCE(Z.LOTELIC, '1') AS LOTELIC, A.LICIT, A.PRAZOEX, "
                                       "'999' AS CATEG_DESP, '999999999' AS OBJ_DESP, "
                                       "SUBSTRING(X.DISC1 FROM 1 FOR 250) AS DESCRICAO, "
                                       "SUBSTRING(A.DISCR9 FROM 1 FOR 75) AS PAGAMENTO, ") +
                        proposta(QStringLiteral("VAUN1"), false, QStringLiteral("VALUNI_MENOR")) + QStringLiteral(", ") +
                        proposta(QStringLiteral("VATO1"), false, QStringLiteral("VALTOT_MENOR")) + QStringLiteral(", ") +
                        proposta(QStringLiteral("VAUN1"), true, QStringLiteral("VALUNI_MAIOR")) + QStringLiteral(", ") +
                        proposta(QStringLiteral("VATO1"), true, QStringLiteral("VALTOT_MAIOR")) + kDaEntidade +
                        QStringLiteral("INNER JOIN CADPROLIC Z ON Z.NUMLIC = A.NUMLIC INNER JOIN CADEST X ON X.CADPRO = "
                                       "Z.CADPRO LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = X.UNID1 WHERE") +
                        kEntidade + g.CondicaoLicitacao() + QStringLiteral("ORDER BY 1, 8");
             },
         .parametros = entidade,
         .campos = licitacao({num("LOTELIC", 9), num("ITEMLIC", 9), quantidade("QTD", 14), texto("MEDIDA", 3),
                              valor("VALUNI_MENOR", 16), valor("VALTOT_MENOR", 16), valor("VALUNI_MAIOR", 16),
                              valor("VALTOT_MAIOR", 16), texto("CATEG_DESP", 3),
                              texto([](TDmGerar &, TClientDataSet &q) { return valorDe(q, "OBJ_DESP").left(5); }, 9),
                              texto("DESCRICAO", 250), texto("PAGAMENTO", 75), num("PRAZOEX", 3), fixo("2")}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return MapaEditalLicitacao_MSG(q); }},

        // A publication by an official organ in force carries the organ's
        // code instead of the publisher's document.
        {.nome = "PublicacaoEditalLicitacao",
         .titulo = "Publicação Edital Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // TIPO_ORGAOOFICIAL is 'N' only for an organ of type 4. When no organ in force
                 // exists (DTBAIXA not null, or no row), the CASE falls to 'S'. COALESCE makes a
                 // null publication type count as not starting with QUADRO, so such publications
                 // stay in this layout.
                 return QStringLiteral("SELECT DISTINCT A.PROCLIC, A.NUMPRO, A.ANO, CASE WHEN O.TIPOORGAO = 4 THEN 'N' "
                                       "ELSE 'S' END AS TIPO_ORGAOOFICIAL, B.DTPUB, A.LICIT, O.CODIGO AS CODOPER, ") +
                        modali() + QStringLiteral(", ") + documento(QStringLiteral("F")) +
                        QStringLiteral(" FROM PUBLICLIC B INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC "
                                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                       "LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
                                       "LEFT JOIN PR_ORGAOOFICIAL O ON O.CODIF = F.CODIF AND O.DTBAIXA IS NULL "
                                       "WHERE SUBSTRING(UPPER(COALESCE(B.TIPOPUBL, '')) FROM 1 FOR 6) <> 'QUADRO' AND") +
                        kEntidade + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = [] {
             // True when CODOPER is blank after trimming, so a code made only of spaces counts as
             // none. The same test guards both document fields.
             const CondicaoCampo semOrgao = [](TDmGerar &, TClientDataSet &q) {
                 return valorDe(q, "CODOPER").trimmed().isEmpty();
             };
             // The enclosing lambda is called at once, so .campos receives the finished vector and
             // shares one semOrgao between the two guarded fields.
             return licitacao({texto("TIPO_ORGAOOFICIAL", 2), texto("CODOPER", 7),
                               quando(semOrgao, texto("TIPODOC", 2)), quando(semOrgao, texto("CNPJCREDOR", 15)),
                               data("DTPUB")});
         }(),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return PublicacaoEditalLicitacao_MSG(q); }},

        {.nome = "PublicacaoEditalLicitacaoMural",
         .titulo = "Publicação Edital Licitação Mural",
         .consulta =
             [](TDmGerar &g) {
                 // A null TIPOPUBL makes this test unknown, so that publication is left out here.
                 // The previous layout takes it instead, so each publication lands in just one of
                 // the two. The description is cut to its 250-character field.
                 return QStringLiteral("SELECT DISTINCT A.PROCLIC, A.NUMPRO, A.ANO, B.DTPUB, A.LICIT, ") + modali() +
                        QStringLiteral(", SUBSTRING(B.NOMPUBL FROM 1 FOR 250) AS DESCR FROM PUBLICLIC B "
                                       "INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC "
                                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                       "WHERE SUBSTRING(UPPER(B.TIPOPUBL) FROM 1 FOR 6) = 'QUADRO' AND") +
                        kEntidade + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({data("DTPUB"), texto("DESCR", 250)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return PublicacaoEditalLicitacaoMural_MSG(q); }},

        {.nome = "ParticipanteLicitacao",
         .titulo = "Participante Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // Only participants of the tender's latest session are taken. A null status
                 // counts as 'A' and passes, while 'N' is dropped. DISTINCT writes each supplier
                 // once per tender.
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.ANO, ") + modali() + QStringLiteral(", ") +
                        documento(QStringLiteral("F")) + kDaEntidade + kParticipantes + QStringLiteral("WHERE") +
                        kEntidade + QStringLiteral("AND COALESCE(P.STATUS, 'A') <> 'N'") + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({texto("TIPODOC", 2), texto("CNPJCREDOR", 15)})},

        // Every invited supplier, present or not.
        {.nome = "ConvidadoLicitacao",
         .titulo = "Convidado Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // Only descriptions containing CONVITE are selected, and that is the first
                 // pattern of modali, so the modality is written as the literal '1'. The match is
                 // case-sensitive, and the participant's status is not filtered here.
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.ANO, '1' AS MODALI, "
                                       "CAST(A.DTREAL AS DATE) AS DTREAL, ") +
                        documento(QStringLiteral("F")) + kDaEntidade + kParticipantes + QStringLiteral("WHERE") +
                        kEntidade + QStringLiteral("AND A.LICIT LIKE '%CONVITE%'") + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({texto("TIPODOC", 2), texto("CNPJCREDOR", 15), data("DTREAL")})},

        // Auctions are sent in the month of their notice, whatever the
        // package, with the participant's qualification and proposals.
        {.nome = "SituacaoParticipanteLicitacao",
         .titulo = "Situação Participante Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // One column list is shared by both halves of the UNION ALL, so their columns
                 // line up.
                 const QString colunas =
                     QStringLiteral("SELECT DISTINCT A.PROCLIC, A.NUMPRO, A.ANO, CAST(A.DTREAL AS DATE) AS DTREAL, ");
                 // In the first half, TIPO is 4 for status 'I' and 3 otherwise. The auction half
                 // fixes MODALI '6', PREGÃO's position, and sets TIPO 4 when the participant is
                 // not qualified. It sets 2 when the participant has no classified proposal in its
                 // session, and 3 otherwise. That half filters by noMes on DATAE, so the year is
                 // bound as well.
                 return colunas + modali() +
                        QStringLiteral(", CASE P.STATUS WHEN 'I' THEN 4 WHEN 'N' THEN 2 ELSE 3 END AS TIPO, ") +
                        documento(QStringLiteral("F")) + kDaEntidade + kParticipantes + QStringLiteral("WHERE") +
                        kEntidade +
                        QStringLiteral("AND A.LICIT NOT LIKE '%PREGÃO%' AND COALESCE(P.STATUS, 'A') <> 'N'") +
                        g.CondicaoLicitacao() + QStringLiteral("UNION ALL ") + colunas +
                        QStringLiteral("'6' AS MODALI, CASE WHEN P.HABILITADO = 'N' THEN 4 WHEN NOT EXISTS "
                                       "(SELECT 1 FROM CADPRO_PROPOSTA Q WHERE Q.NUMLIC = A.NUMLIC AND Q.CODIF = P.CODIF "
                                       "AND Q.SESSAO = P.SESSAO AND Q.STATUS = 'C') THEN 2 ELSE 3 END AS TIPO, ") +
                        documento(QStringLiteral("F")) + kDaEntidade + kParticipantes + QStringLiteral("WHERE") +
                        kEntidade + QStringLiteral("AND A.LICIT LIKE '%PREGÃO%' AND") +
                        noMes(g, QStringLiteral("A.DATAE")) + QStringLiteral("AND COALESCE(P.STATUS, 'A') <> 'N'");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = licitacao({texto("TIPODOC", 2), texto("CNPJCREDOR", 15), lido("TIPO"), data("DTREAL")})},

        // The opinions of every bidding session; a tender in states 4 to 7
        // sends them as "other".
        {.nome = "ParecerLicitacao",
         .titulo = "Parecer Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // The join on CADLIC_SESSAO takes the opinions of every session, not only the
                 // latest. A tender with COMP '4' to '7' writes '99' whatever the opinion, so COMP
                 // '5' with opinion 'T' gives '99'. Otherwise 'T' gives '1', 'C' gives '0', and an
                 // unknown letter gives '99'. TIPODOC is always '2', CPF in documento's mapping.
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.ANO, R.CODPARECER AS SEQ, R.PARECERDT, ") + modali() +
                        QStringLiteral(", '2' AS TIPODOC, ") + semPontuacao(QStringLiteral("R.PARECERRESPDOC")) +
                        QStringLiteral(" AS CPF, CASE WHEN TRIM(A.COMP) IN ('4', '5', '6', '7') THEN '99' ELSE "
                                       "CASE R.PARECER WHEN 'T' THEN '1' WHEN 'E' THEN '2' WHEN 'J' THEN '3' "
                                       "WHEN 'D' THEN '4' WHEN 'I' THEN '5' WHEN 'O' THEN '99' WHEN 'C' THEN '0' "
                                       "ELSE '99' END END AS TIPOPARECER") +
                        kDaEntidade +
                        QStringLiteral("INNER JOIN CADLIC_SESSAO S ON S.NUMLIC = A.NUMLIC "
                                       "INNER JOIN PARECERLIC R ON R.NUMLIC = S.NUMLIC AND R.SESSAO = S.SESSAO WHERE") +
                        kEntidade + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({num("SEQ", 4), texto("TIPODOC", 2), texto("CPF", 15), texto("TIPOPARECER", 2),
                              data("PARECERDT")})},

        // A partner without a supplier row of its own, or with the
        // company's own document, is not sent.
        {.nome = "QuadroSocietario",
         .titulo = "Quadro Societário",
         .consulta =
             [](TDmGerar &g) {
                 // Only this layout and the committee's upper-case the description before
                 // matching. Two documento calls with their own names put the company (F) and the
                 // partner's supplier row (D) in one row. F.CODIF is selected so that DISTINCT
                 // keeps rows of different companies apart.
                 return QStringLiteral("SELECT DISTINCT F.CODIF, A.NUMPRO, A.ANO, ") + modali(true) +
                        QStringLiteral(", ") +
                        documento(QStringLiteral("F"), QStringLiteral("TIPODOC_EMPRESA"), QStringLiteral("DOC_EMPRESA")) +
                        QStringLiteral(", ") +
                        documento(QStringLiteral("D"), QStringLiteral("TIPODOC_SOCIO"), QStringLiteral("DOC_SOCIO")) +
                        QStringLiteral(", S.DT_JUNTACOMER, S.NUMREGISTRO, S.TIPOREGISTRO, S.CARGOSOCIO, D.NOME") +
                        kDaEntidade + kParticipantes +
                        QStringLiteral("INNER JOIN DESFOR_SOCIOS S ON S.CODIF = F.CODIF "
                                       "LEFT JOIN DESFOR D ON D.CODIF = S.CODIF_SOCIO "
                                       "WHERE F.INSMF <> D.INSMF AND COALESCE(P.STATUS, 'A') <> 'N' AND") +
                        kEntidade + g.CondicaoLicitacao() +
                        QStringLiteral("ORDER BY A.ANO, D.NOME, A.NUMPRO, F.CODIF");
             },
         .parametros = entidade,
         .campos = licitacao({texto("TIPODOC_EMPRESA", 2), texto("DOC_EMPRESA", 15), texto("TIPODOC_SOCIO", 2),
                              texto("DOC_SOCIO", 15), num("CARGOSOCIO", 2), num("TIPOREGISTRO", 1),
                              data("DT_JUNTACOMER"), num("NUMREGISTRO", 15)})},

        {.nome = "PropostaLicitacao",
         .titulo = "Proposta Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // Here only status 'A' passes, so a participant with a null status is left out,
                 // unlike in the other participant queries. The validity date is DTENV and the
                 // delivery date is DTREAL's date part. Through kQuantidade, a quantity of 2.5 is
                 // written as "2.500", and a null or 0 is written as "1".
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.ANO, ") + modali() +
                        QStringLiteral(", A.DTENV AS DTVALIDADE, CAST(A.DTREAL AS DATE) AS DTENTREGA, "
                                       "Z.ITEM AS ITEMLIC, "
                                       "COALESCE(Z.LOTELIC, '1') AS LOTELIC, ") +
                        documento(QStringLiteral("F")) + QStringLiteral(", ") + kQuantidade +
                        QStringLiteral(", C.VAUN1 AS VALOR_UNIT") + kDaEntidade + kParticipantes +
                        QStringLiteral("INNER JOIN CADPRO C ON C.NUMLIC = A.NUMLIC AND C.CODIF = F.CODIF "
                                       "INNER JOIN CADPROLIC Z ON Z.NUMLIC = A.NUMLIC AND Z.ITEM = C.ITEMORCPED "
                                       "WHERE P.STATUS = 'A' AND") +
                        kEntidade + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({num("LOTELIC", 9), num("ITEMLIC", 9), texto("TIPODOC", 2), texto("CNPJCREDOR", 15),
                              lido("QTD"), valor("VALOR_UNIT", 16), data("DTVALIDADE"), data("DTENTREGA")})},

        // Agreements not yet in the court's transfer system.
        {.nome = "LicitacaoXConvenio",
         .titulo = "Licitação X Convênio",
         .consulta =
             [](TDmGerar &g) {
                 // Only agreements with a null or empty PR_CODSIT are taken. Those with a code go
                 // to LicitacaoXConvenioSIT, so each agreement lands in one of the two. kConvenios
                 // ends with "AND ", so this condition attaches directly after it.
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.NUMLIC, A.ANO AS ANOLIC, ") + modali() +
                        QStringLiteral(", V.CONVENIO AS NUMCONV, V.SEQ_ORDCRO AS SEQ_CONV") + kConvenios +
                        QStringLiteral("COALESCE(V.PR_CODSIT, '') = ''") + g.CondicaoLicitacao();
             },
         .parametros = entidade,
         .campos = licitacao({num("SEQ_CONV", 9)}, QStringLiteral("ANOLIC"))},

        vazioSemAviso(QStringLiteral("LicitacaoXAcao")),

        // Written only when every batch of the tenders it writes is a
        // number; otherwise the file is empty and has errors.
        {.nome = "VencedorLicitacao",
         .titulo = "Vencedor Licitação",
         .verificacaoArquivo =
             [](TDmGerar &g) {
                 // The check runs vencedores' rows with the lot columns only, ordered by
                 // description, tender number and lot (column 4), and with the entity as
                 // parameter. LotesNaoNumericos then judges the lots the query would write.
                 return LotesNaoNumericos(QStringLiteral("SELECT A.PROCLIC, A.LICIT, A.NUMLIC, COALESCE(Z.LOTELIC, '1') "
                                                         "AS LOTELIC") +
                                              vencedores(g) + QStringLiteral("ORDER BY A.LICIT, A.NUMLIC, 4"),
                                          entidade(g));
             },
         .portao = true,
         .consulta =
             [](TDmGerar &g) {
                 // The columns are counted from 1 at NUMLIC. ORDER BY 2, 3, 4, 6, 11, 8 sorts by
                 // process number, year, modality, item, classification and supplier document. The
                 // lot is trimmed before it is written as a number of width 9.
                 return QStringLiteral("SELECT A.NUMLIC, A.NUMPRO, A.ANO, ") + modali() +
                        QStringLiteral(", COALESCE(Z.LOTELIC, '1') AS LOTELIC, Z.ITEM AS ITEMLIC, ") +
                        documento(QStringLiteral("F")) + QStringLiteral(", ") + kQuantidade +
                        QStringLiteral(", C.VAUN1 AS VALOR_UNIT, C.SUBEM AS CLASSIF, A.DTHOM AS DTHOMOLOGADO") +
                        vencedores(g) + QStringLiteral("ORDER BY 2, 3, 4, 6, 11, 8");
             },
         .parametros = entidade,
         .campos = licitacao({num([](TDmGerar &, TClientDataSet &q) { return valorDe(q, "LOTELIC").trimmed(); }, 9),
                              num("ITEMLIC", 9), texto("TIPODOC", 2), texto("CNPJCREDOR", 15), lido("QTD"),
                              valor("VALOR_UNIT", 16), texto("CLASSIF", 3), data("DTHOMOLOGADO")})},

        vazio(QStringLiteral("CancelamentoVencedorLicitacao"), QStringLiteral("Cancelamento Vencedor Licitação")),

        // The month's certificates of every supplier, whatever the entity.
        {.nome = "Certidao",
         .titulo = "Certidão",
         .foraDoReenvio = true,
         .consulta =
             [](TDmGerar &g) {
                 // The query has no entity or tender condition, so only the year is bound. A row
                 // with a null or blank TIPOCERT_TCE is skipped. TIPODOC is always '3', whatever
                 // the supplier's CODTIP. The fields open with the entity alone, since there is no
                 // tender.
                 return QStringLiteral("SELECT R.DATAEMICRC, R.DOCNUMCRC, R.TIPOCERT_TCE, R.DATAFIM, '3' AS TIPODOC, ") +
                        semPontuacao(QStringLiteral("F.INSMF")) +
                        QStringLiteral(" AS CNPJCREDOR FROM DESFORCRC R INNER JOIN DESFOR F ON F.CODIF = R.CODIF "
                                       "WHERE COALESCE(TRIM(R.TIPOCERT_TCE), '') <> '' AND") +
                        noMes(g, QStringLiteral("R.DATAEMICRC")) +
                        QStringLiteral("ORDER BY R.CODIF, R.DATAEMICRC, R.DOCNUMCRC");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), texto("TIPOCERT_TCE", 2), texto("TIPODOC", 2), texto("CNPJCREDOR", 15),
                    texto("DOCNUMCRC", 30), data("DATAEMICRC"), data("DATAFIM")}},

        // A committee whose designation act the court does not know is a
        // finding; its members are sent all the same.
        {.nome = "ComponenteComissaoLicitacao",
         .titulo = "Componente Comissão Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // CARGO is filled only when CARGOTP contains OUTRA, and is NULL otherwise.
                 // ATRIBUICAO takes the first matching substring, so "Presidente" gives '3' and no
                 // match gives '6'. CARGONAT has no ELSE, so an unmatched CARGOTP gives NULL. A
                 // committee linked to several tenders yields a row for each.
                 return QStringLiteral("SELECT DISTINCT M.NOME, A.NUMPRO, A.ANO, A.PROCLIC, A.LICIT, C.CODCOMISS, "
                                       "'2' AS TIPODOC, CASE WHEN UPPER(M.CARGOTP) LIKE '%OUTRA%' THEN M.CARGO END AS "
                                       "CARGO, ") +
                        modali(true) + QStringLiteral(", ") + semPontuacao(QStringLiteral("M.CPF")) +
                        QStringLiteral(" AS CPF, CASE WHEN UPPER(M.CARGO) LIKE '%LEILO%' THEN '1' "
                                       "WHEN UPPER(M.CARGO) LIKE '%MEMBR%' THEN '2' WHEN UPPER(M.CARGO) LIKE '%PRESI%' "
                                       "THEN '3' WHEN UPPER(M.CARGO) LIKE '%SECRE%' THEN '4' "
                                       "WHEN UPPER(M.CARGO) LIKE '%DESIG%' THEN '5' ELSE '6' END AS ATRIBUICAO, "
                                       "CASE WHEN UPPER(M.CARGOTP) LIKE '%SERVIDOR EFETIVO%' THEN '1' "
                                       "WHEN UPPER(M.CARGOTP) LIKE '%EMPREGO TEMP%' THEN '2' "
                                       "WHEN UPPER(M.CARGOTP) LIKE '%CARGO COMISS%' THEN '3' "
                                       "WHEN UPPER(M.CARGOTP) LIKE '%AGENTE POL%' THEN '4' "
                                       "WHEN UPPER(M.CARGOTP) LIKE '%OUTRA%' THEN '99' END AS CARGONAT") +
                        kDaEntidade +
                        QStringLiteral("INNER JOIN LICITCOMISS L ON L.NUMLIC = A.NUMLIC "
                                       "INNER JOIN COMISSAO C ON C.CODCOMISS = L.CODCOMISS "
                                       "INNER JOIN MEMBROS M ON M.CODCOMISS = C.CODCOMISS WHERE") +
                        kEntidade + QStringLiteral("AND M.NOME IS NOT NULL") + g.CondicaoLicitacao() +
                        QStringLiteral("ORDER BY A.ANO, M.NOME, A.NUMPRO");
             },
         .parametros = entidade,
         .campos = licitacao({texto(atoDaComissao, 7), texto("TIPODOC", 2), texto("CPF", 15), texto("ATRIBUICAO", 1),
                              texto("CARGONAT", 2), texto("CARGO", 50)}),
         .checagem =
             [](TDmGerar &g, TClientDataSet &q) {
                 // The lookup runs again here, apart from the field's own call. A non-empty code
                 // logs nothing and returns false.
                 if (!atoDaComissao(g, q).isEmpty())
                     return false;
                 // The log carries the layout name, the message, the registers to correct with the
                 // row's PROCLIC and LICIT, and the row's number in the data set.
                 g.Log(QStringLiteral("ComponenteComissaoLicitacao"),
                       QStringLiteral("O código de controle do ato de designação da comissão de licitações não foi "
                                      "importado no cadastro de Leis e Atos do Orvandel\r ou não foi informado no "
                                      "cadastro da licitação."),
                       QStringLiteral("MÓDULO Orvandel - CADASTRO DE LEIS E ATOS \rMÓDULO COMPRAS - CADASTRO DE "
                                      "LICITAÇÕES (LICITAÇÃO Nº ") +
                           valorDe(q, "PROCLIC") + QStringLiteral(" MODALIDADE ") + valorDe(q, "LICIT") +
                           QLatin1Char(')'),
                       q.RecNo());
                 // The check returns true after logging.
                 return true;
             }},

        // Agreements registered in the court's transfer system: the month's
        // tenders, whatever the package.
        {.nome = "LicitacaoXConvenioSIT",
         .titulo = "Licitação X Convênio SIT",
         .consulta =
             [](TDmGerar &g) {
                 // Only agreements with a PR_CODSIT are taken, and that code is written as SEQ in
                 // 9 characters. The month's condition on DATAE replaces the run's tender
                 // condition, so parametrosEntidadeEAno binds the year as well as the entity.
                 return QStringLiteral("SELECT DISTINCT A.NUMPRO, A.ANO AS ANOLIC, ") + modali() +
                        QStringLiteral(", V.PR_CODSIT AS SEQ") + kConvenios +
                        QStringLiteral("COALESCE(V.PR_CODSIT, '') <> '' AND") + noMes(g, QStringLiteral("A.DATAE"));
             },
         .parametros = parametrosEntidadeEAno,
         .campos = licitacao({texto("SEQ", 9)}, QStringLiteral("ANOLIC"))},
    };
}

}  // namespace layouts

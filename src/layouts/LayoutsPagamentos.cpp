// The accounting module's money movements ("Contábil"): the month's
// payments and their reversals, the debt register with its opening
// balances, the debts' inflows, updates and write-offs with their
// reversals, the realizable credits, the restitutable deposits with their
// reversals and the financial transfers, as the sequence update staged
// them.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgPagamentos.h"

#include <memory>

namespace {

// The staging tables are kept per month as its two-digit text.
QVariantMap entidadeMesEAno(TDmGerar &g)
{
    // The entity and year parameters come from parametrosEntidadeEAno. The month is added as the
    // generator's _CbMes as it stands. It must therefore be in the same form as the staging
    // tables' MES column for any row to match.
    QVariantMap p = parametrosEntidadeEAno(g);
    p.insert(QStringLiteral("MES"), g._CbMes);
    return p;
}

// The month's rows of a staging table, by their sequence code.
std::function<QString(TDmGerar &)> doMes(const char *tabela)
{
    // The table name is joined into the text rather than bound, and the text is built once, when
    // the layout list is built. Only the entity, month and year are bound at run time. Ordering by
    // CODIGO writes the lines in sequence order.
    const QString sql = QStringLiteral("SELECT A.* FROM ") + QString::fromLatin1(tabela) +
                        QStringLiteral(" A WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES AND A.ANO = :ANO "
                                       "ORDER BY A.CODIGO");
    // The generator argument is ignored, so every run of the layout gets the same text.
    return [sql](TDmGerar &) { return sql; };
}

// The month's rows of a staging table kept by date, by their sequence code;
// `juncao` joins what the row check reads.
std::function<QString(TDmGerar &)> doMesPorData(const char *tabela, const char *colunas = "A.*",
                                                const char *juncao = "")
{
    // The fixed start is built once. `juncao` is placed straight before WHERE, so a join passed in
    // must end with a space, as the deposit layout's does. The selected columns default to the
    // staged row alone.
    const QString inicio = QStringLiteral("SELECT ") + QString::fromLatin1(colunas) + QStringLiteral(" FROM ") +
                           QString::fromLatin1(tabela) + QStringLiteral(" A ") + QString::fromLatin1(juncao) +
                           QStringLiteral("WHERE A.IDPESSOA = :IDPESSOA AND");
    // Unlike doMes, the month is chosen by the DTLAN date through noMes, which needs the generator
    // and so is added on each run. The layouts using this bind no MES parameter, only the entity
    // and year.
    return [inicio](TDmGerar &g) { return inicio + noMes(g, QStringLiteral("A.DTLAN")) + QStringLiteral("ORDER BY A.CODIGO"); };
}

// Fields 27 to 29 name the commitment of the one movement type that has
// one.
CondicaoCampo doTipo(const char *coluna, const char *tipo)
{
    // The column and the value are converted once and captured by value, so the returned check
    // keeps no reference to the caller's strings.
    const QString c = QString::fromLatin1(coluna), t = QString::fromLatin1(tipo);
    // This is an exact text comparison. For MovimentoRealizavel only a TIPOMOV read as "8" passes;
    // another spelling of the same number does not.
    return [c, t](TDmGerar &, TClientDataSet &q) { return q.FieldByName(c)->AsString() == t; };
}

// The line of a realizable or deposit movement: the movement type's field
// and what differs from field 20 on, as each layout names its columns.
CamposLayout movimento29(CampoLayout tipo, const char *tipoDoc, const char *doc, CondicaoCampo comEmpenho,
                         CampoLayout campo29)
{
    // The working year from anoExercicio() feeds three of these fields. The commitment number and
    // its year are written only when comEmpenho holds, and campo29 closes the line. Both
    // CampoLayout arguments are moved into the list.
    return CamposLayout{texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), std::move(tipo),
                        texto("FONTE", 5)} +
           contaTCE("BALCO") +
           CamposLayout{num(anoExercicio(), 4),
                        texto(idPessoa(), 7),
                        texto(QString::fromLatin1(tipoDoc), 2),
                        texto(QString::fromLatin1(doc), 15),
                        data("DTLAN"),
                        valor("VALOR", 16),
                        texto("NOTAS", 250),
                        texto("SEQ_BANCOCAIXA", 9),
                        lido(anoExercicio()),
                        quando(comEmpenho, num("NEMPG", 9)),
                        quando(comEmpenho, num("ANO_NEMPG", 4)),
                        std::move(campo29)};
}

// A payment from cash ("1") or a bank ("2") names its movement; a
// withholding does not.
bool deCaixaOuBanco(TDmGerar &, TClientDataSet &q)
{
    // TIPOOPER is compared as text, so only exactly "1" or "2" count. Any other type makes quando
    // skip the two cash-or-bank fields of the line.
    const QString tipo = q.FieldByName(QStringLiteral("TIPOOPER"))->AsString();
    return tipo == QLatin1String("1") || tipo == QLatin1String("2");
}

// The debts' entity: the court code of the debt's entity.
const QString kDividasDaEntidade = QStringLiteral(" FROM DIVIDA D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ");

// What the debt register's row check reads once for the file.
struct Registro {
    // Filled by the file check before the first row and reset by the end step, so no contract list
    // carries over into a later file.
    ContratosCadastrados contratos;
};

LayoutDescrito divida()
{
    // Each call of divida() makes its own Registro, shared by the file check, the row check and
    // the end step. The contract list read once is thus seen by every row's check without being
    // read again.
    auto r = std::make_shared<Registro>();
    return {
        .nome = "Divida",
        .titulo = "Dívida",
        .verificacaoArquivo =
            [r](TDmGerar &) {
                // The contracts are read here, before any row is checked. Returning false raises
                // no finding for the file by itself.
                r->contratos = ContratosCadastrados::le();
                return false;
            },
        // The whole register in every remittance. The law is the text before
        // its first "/", its first 7 characters; the contract is joined on
        // its whole code.
        .consulta =
            [](TDmGerar &) {
                // For LEI "123/45" the slash is at position 4, so NRLEI is its first 3 characters,
                // "123". A LEI with no slash, such as "12345678", is cut to its first 7,
                // "1234567". NATO_OUTROS and DTATO_OUTROS win over the joined contract's number
                // and date. The paid instalments are always 0, and a missing opening balance
                // becomes 0.
                return QStringLiteral(
                           "SELECT D.NDIV AS IDDIVIDA, D.ANODIV, D.ORIGEM AS TIPO_ORIGEM, D.NATUREZA AS TIPO_NATUR, "
                           "D.GRUPO AS TIPO_GRUPO, D.TIPO AS TIPO_DIVIDA, "
                           "CAST(SUBSTRING(CASE WHEN POSITION('/' IN D.LEI) > 0 "
                           "THEN SUBSTRING(D.LEI FROM 1 FOR POSITION('/' IN D.LEI) - 1) ELSE D.LEI END "
                           "FROM 1 FOR 7) AS VARCHAR(7)) AS NRLEI, D.LEI_DATA, "
                           "D.OFICIO_STN AS STN, D.OFICIO_STN_DT AS DATA_STN, "
                           "COALESCE(D.NATO_OUTROS, CAST(D.CONTRATO AS VARCHAR(30))) AS NRCONTRATO, "
                           "COALESCE(D.DTATO_OUTROS, K.DTASSI) AS DTASSI, D.DESCRICAO AS DSDIVIDA, "
                           "D.QTD_PARC AS NRQUANTIDADEPARCELASCONTRATO, 0 AS NRQUANTIDADEPARCELASPAGAS, "
                           "CAST(COALESCE(D.SALDO_INICIAL, 0) AS NUMERIC(18,2)) AS VALOR, D.SALDO_ATUAL") +
                       kDividasDaEntidade +
                       QStringLiteral("LEFT JOIN CONTRATOS K ON K.CODIGO = D.CONTRATO "
                                      "WHERE E.CODAUDESP = :IDPESSOA ORDER BY D.NDIV");
             },
        .parametros = [](TDmGerar &g) { return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}}; },
        .campos = {texto(idPessoa(), 7),
                   num("IDDIVIDA", 9),
                   lido(anoExercicio()),
                   lido("TIPO_ORIGEM"),
                   lido("TIPO_NATUR"),
                   texto("TIPO_GRUPO", 2),
                   texto("TIPO_DIVIDA", 2),
                   texto(codigoLei(QStringLiteral("DRAV_LEIATO;TB;EXCLUIDO_VESPRA;ANOINICIAL"),
                                   [](TDmGerar &, TClientDataSet &q) {
                                       // The four values follow the four index columns in order:
                                       // the cut law number, the fixed table name, "N" and
                                       // DM_TCE->MEXER.
                                       return QVariantList{q.FieldByName(QStringLiteral("NRLEI"))->AsString(),
                                                           QStringLiteral("CADDIVIDA_FUNDADA"), QStringLiteral("N"),
                                                           DM_TCE->MEXER};
                                   }),
                         7),
                   texto("STN", 30),
                   data("DATA_STN"),
                   texto("DSDIVIDA", 250),
                   data("DTASSI"),
                   texto("NRCONTRATO", 30),
                   valor("VALOR", 16),
                   num("NRQUANTIDADEPARCELASCONTRATO", 4),
                   num("NRQUANTIDADEPARCELASPAGAS", 4)},
        .checagem = [r](TDmGerar &, TClientDataSet &q) { return Divida_MSG(q, r->contratos); },
        .aoTerminar = [r](TDmGerar &) { *r = Registro(); },
    };
}

}  // namespace

namespace layouts {

// Builds the accounting movement layouts in the order listed. Each entry pairs a query with its
// bound parameters and the fields taken from each row, plus an optional row check.
std::vector<LayoutDescrito> pagamentosEDivida()
{
    return {
        {.nome = "Pagamento",
         .titulo = "Pagamento",
         .consulta = doMes("PR_PAGAMENTOS"),
         .parametros = entidadeMesEAno,
         .campos = {texto("IDPESSOA", 7), num("CODIGO", 9), num("ANO", 4), lido("TIPOOPER"), num("SEQLIQ", 9),
                    num("ANOLIQ", 4), texto("IDPESSOALIQ", 7), data("DTLAN"), valor("VALOR", 16),
                    quando(deCaixaOuBanco, num("SEQ_CAIXABANCO", 10)),
                    quando(deCaixaOuBanco, num("ANO_CAIXABANCO", 4)), lido("TIPODOCRESP"), texto("DOCRESP", 15)}},

        // One line per reversed apportionment: the apportionment is among the
        // distinct columns though it is not written.
        {.nome = "EstornoPagamento",
         .titulo = "Estorno Pagamento",
         .consulta =
             [](TDmGerar &) {
                 // DISTINCT over the listed columns keeps one row per reversal, payment and
                 // apportionment. The month is matched on the MES column but the year on DTLAN.
                 // ORDER BY 1, 3, 2 sorts by CODIGO, then IDRATEIO_PAG, then CODPAG. The ANO
                 // column feeds both the reversal's year and the payment's year.
                 return QStringLiteral("SELECT DISTINCT A.CODIGO, A.CODPAG, A.IDRATEIO_PAG, A.ANO, A.TIPOOPER, "
                                       "A.DTLAN, A.VALOR FROM PR_PAGAMENTOS_EST A "
                                       "WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES "
                                       "AND EXTRACT(YEAR FROM A.DTLAN) = :ANO ORDER BY 1, 3, 2");
             },
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), num("ANO", 4), lido("TIPOOPER"), num("CODPAG", 9),
                    num("ANO", 4), data("DTLAN"), valor("VALOR", 16)}},

        divida(),

        // Written empty: no debt has the code -1.
        {.nome = "SaldoAnteriorDivida",
         .titulo = "Saldo Anterior Dívida",
         .consulta =
             [](TDmGerar &) {
                 // The account plan is reached by a LEFT JOIN on BALCO_PER, so a debt whose
                 // account is missing from CONPLA_TCE still gives a row, with ISF null. The value
                 // is a constant 0 cast to the money type.
                 return QStringLiteral("SELECT D.NDIV AS IDDIVIDA, D.BALCO_PER AS BALCO_TCE, "
                                       "C.IDENTIFICADOR_SUP_FINAN AS ISF, CAST(0 AS NUMERIC(18,2)) AS VALOR") +
                        kDividasDaEntidade +
                        QStringLiteral("LEFT JOIN CONPLA_TCE C ON C.BALCO = D.BALCO_PER "
                                       "WHERE E.CODAUDESP = :IDPESSOA AND D.PKDIV = -1 ORDER BY D.NDIV");
             },
         .parametros = [](TDmGerar &g) { return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}}; },
         .campos = CamposLayout{texto(idPessoa(), 7), num("IDDIVIDA", 9), lido(anoExercicio())} +
                   contaTCE("BALCO_TCE") + CamposLayout{num("ISF", 1), valor("VALOR", 16)}},

        {.nome = "IngressoAtualizacaoDivida",
         .titulo = "Ingresso Atualização Dívida",
         .consulta = doMes("PR_INGRESSOATUALIZACAODIVIDA"),
         .parametros = entidadeMesEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), num("CODDIVFUND", 9),
                                num("ANODIVFUND", 4), data("DTLAN"), texto("TIPOOPER", 2), valor("VALOR", 16),
                                texto("SEQ_BANCOCAIXA", 9), texto("ANO_BANCOCAIXA", 9), texto("PARCREC", 4)} +
                   contaTCE("BALCO") + CamposLayout{texto("ANO_BALCO", 4)}},

        // writer BaixaDivida2019
        {.nome = "BaixaDivida",
         .titulo = "Baixa Dívida",
         .consulta = doMes("PR_BAIXADIVIDA"),
         .parametros = entidadeMesEAno,
         .campos = CamposLayout{texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), num("CODDIVIDA", 9),
                                num("ANODIVIDA", 4), data("DTLAN"), texto("TIPOOPER", 2), valor("VALOR", 16),
                                texto("SEQ_CAIXABANCO", 9), texto("ANO_CAIXABANCO", 4), texto("QTDEPARCS", 4)} +
                   contaTCE("BALCO") + CamposLayout{texto("ANOBALCO", 4)}},

        // writer EstornoBaixaDivida2019
        {.nome = "EstornoBaixaDivida",
         .titulo = "Estorno Baixa Dívida",
         .consulta = doMes("PR_ESTORNOBAIXADIVIDA"),
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), num("CODBAIXA", 9),
                    num("ANOBAIXA", 4), data("DTLAN"), valor("VALOR", 16), texto("MOTIVO", 250)}},

        {.nome = "EstornoIngressoAtualizacaoDivida",
         .titulo = "Estorno Ingresso Atualização Dívida",
         .consulta = doMes("PR_INGRESSODIVIDA_ESTORNO"),
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), num("CODINGRESSO", 9),
                    num("ANOINGRESSO", 4), data("DTLAN"), valor("VALOR", 16), texto("MOTIVO", 250)}},

        // Field 29 is the entity's code whatever the movement type.
        {.nome = "MovimentoRealizavel",
         .titulo = "Movimento Realizável",
         .consulta = doMesPorData("PR_MOVIMENTOREALIZAVEL"),
         .parametros = parametrosEntidadeEAno,
         .campos = movimento29(num("TIPOMOV", 2), "TIPODOCDEV", "DOCDEV", doTipo("TIPOMOV", "8"),
                               texto(idPessoa(), 7))},

        // The revenue entry's budget line comes first: the row check reads it.
        {.nome = "DepositoRestituivelPassivo",
         .titulo = "Deposito Restituível Passivo",
         .consulta = doMesPorData("PR_DEPOSRESTITU", "R.FICHA, A.*", "LEFT JOIN RECEIT R ON R.NLANC = A.RECEIT "),
         .parametros = parametrosEntidadeEAno,
         .campos = movimento29(texto("TIPO_DEPOSRESTITU", 2), "TIPODOCCREDOR", "DOCCREDOR",
                               doTipo("TIPO_DEPOSRESTITU", "1"),
                               quando(doTipo("TIPO_DEPOSRESTITU", "1"), texto("IDPESSOA_NEMPG", 7))),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return DepositoRestituivelPassivo_MSG(q); }},

        {.nome = "EstornoDepositoRestituivelPassivo",
         .titulo = "Estorno Deposito Restituível Passivo",
         .consulta = doMesPorData("PR_DEPOSRESTITU_EST"),
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), num("CODDEP", 9),
                    lido(anoExercicio()), data("DTLAN"), valor("VALOR", 16), texto("MOTIVO", 250)}},

        {.nome = "TransferenciaFinanceira",
         .titulo = "Transferência Financeira",
         .consulta = doMes("PR_TRANSFERENCIAFINANCEIRA"),
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), lido(anoExercicio()), texto("IDPESSOA_ORIGDEST", 7),
                    texto("TIPOOPER", 1), texto("TIPOFLUXO", 1), texto("TIPONATUR", 1), valor("VALOR", 16),
                    data("DTLAN"), num("SEQ_CAIXABANCO", 10), lido(anoExercicio())}},
    };
}

}  // namespace layouts

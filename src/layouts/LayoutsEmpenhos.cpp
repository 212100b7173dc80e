// The accounting module's commitments and settlements ("Contábil"): the
// month's commitments with their detail, tender and reversals, the payables
// carried over into the working year, the month's settlements with their
// documents and items, and the reversals of all three; the commitments on
// COVID-19 sources come last in the module.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "layouts/Layouts.h"
#include "layouts/LayoutsEmpenhos.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Formats.h"
#include "validation/MsgEmpenhos.h"

#include <memory>

namespace {

// A constant a formatted field writes.
ValorCampo constante(const QString &v)
{
    // The lambda holds its own copy of v, so the field keeps the text after the caller's string is
    // gone; the item files below use it to write a zero into a value or quantity field.
    return [v](TDmGerar &, TClientDataSet &) { return v; };
}

// The budget line B is budgetary, or an extra-budgetary line of the
// payables carried over (its account begins with 3211).
const QString kOrcamentariaOuRestos =
    QStringLiteral(" (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) ");

// The commitments A of the entity issued in the month (in the daily
// package: in its days, of the working year): on a budgetary line B, with a
// creditor D (a commitment without one is left out), a positive amount.
QString empenhosDoMes(const TDmGerar &g, const QString &juncoes = {}, Pacote pacote = Pacote::Mensal)
{
    // The INNER JOIN on DESFOR drops commitments without a creditor. The extra joins go between it
    // and WHERE, so they must end with a space; with none, the text runs straight from "A.CODIF"
    // into "WHERE". The package's date condition follows "AND" directly. Unlike the settlements,
    // B.EXTRA = 'N' keeps out the lines of the payables carried over.
    return QStringLiteral(" FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                          "INNER JOIN DESFOR D ON D.CODIF = A.CODIF ") +
           juncoes +
           QStringLiteral("WHERE C.CODAUDESP = :IDPESSOA AND B.EXTRA = 'N' AND A.VADEM > 0 AND") +
           noPacote(g, pacote, QStringLiteral("A.DATAE"));
}

// The month's settlements L of the entity (commitment A, budget line B).
// A settlement's date holds a time of day: the month is taken from it as it
// is, and the files write its date part (a time would not read as a date).
QString liquidacoesDoMes(const TDmGerar &g)
{
    // The text begins with a join, so the caller must already have written "FROM VIEWLIQ L" (and
    // any join of its own) before it. Whatever follows must start with "AND", as each caller's
    // next condition does.
    return QStringLiteral(" INNER JOIN DESPES A ON A.PKEMP = L.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                          "WHERE C.CODAUDESP = :IDPESSOA AND") +
           kOrcamentariaOuRestos + QStringLiteral("AND") + noMes(g, QStringLiteral("L.DATAE"));
}

// The staging tables are kept per month as its two-digit text.
QVariantMap entidadeMesEAno(TDmGerar &g)
{
    // Binds the entity and year that parametrosEntidadeEAno gives; the staged tables are filtered
    // on IDPESSOA, MES and ANO together.
    QVariantMap p = parametrosEntidadeEAno(g);
    // _CbMes goes in as it stands; a staged row whose MES text differs from it is not found.
    p.insert(QStringLiteral("MES"), g._CbMes);
    return p;
}

// "S" for a payroll commitment's document.
const QString kEmpenhoFolha =
    QStringLiteral("CAST(CASE WHEN A.FOLHA_CTRL_ID IS NOT NULL THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS EMPENHO_FOLHA");

// The month's commitments per number, as the commitments' file and the
// COVID-19 one write them.
QString empenhosPorNumero(const TDmGerar &g, const QString &juncoes = {}, Pacote pacote = Pacote::Mensal)
{
    // Grouping by year and number adds a commitment's rows into one line. For example, two rows of
    // number 15 in 2024 of 100.00 and 50.00 give one line of 150.00. Negative rows never enter,
    // since empenhosDoMes keeps only A.VADEM > 0.
    return QStringLiteral("SELECT EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, "
                          "CAST(SUM(A.VADEM) AS NUMERIC(18,2)) AS VADEM") +
           empenhosDoMes(g, juncoes, pacote) + QStringLiteral("GROUP BY 1, 2 ORDER BY 1, 2");
}

// What the commitment detail's row checks read once for the file: the
// authorisers and the persons register; and the authoriser its check found
// for the current row, which field 25 writes.
struct Detalhe {
    // Read once per file by the detail's file check, then handed to the authoriser check of each
    // row.
    Autorizadores autorizadores;
    // Read once per file; each row's creditor check looks the creditor up here.
    CadastroPessoas pessoas;
    // Overwritten by every row's check, so field 25 shows the value of the row just checked.
    // Between files, aoTerminar resets it together with the rest of the struct.
    QString cpfAutorizador;
};

}  // namespace

namespace layouts {

// The monthly and daily files differ only in the date condition and in the values they bind. Both
// come from the same pacote.
LayoutDescrito empenho(Pacote pacote)
{
    // The query and the parameters take the same pacote, so the date condition and the values
    // bound for it follow one package.
    return {.nome = "Empenho",
            .titulo = "Empenho",
            .consulta = [pacote](TDmGerar &g) { return empenhosPorNumero(g, {}, pacote); },
            .parametros = parametrosDoPacote(pacote),
            .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANOEMPENHO", 4), texto(idPessoa(), 7),
                       valor("VADEM", 16)}};
}

// The daily package knows the kinds of commitment only: its file has no
// kinds of the COVID-19 sources.
LayoutDescrito detalheEmpenho(Pacote pacote)
{
    // One shared Detalhe joins the file check, field 25, the row check and aoTerminar. Copies of
    // the returned description keep pointing at it.
    auto d = std::make_shared<Detalhe>();
    // CASE takes its first match, so these branches must come before the plain 'GL' and 'ES' ones.
    // A 'GL' commitment on a COVID-19 source is type 5 monthly but type 2 in the daily file. An
    // 'OR' commitment without such a source falls to ELSE and is type 1. The LEFT JOIN on
    // VINCODIGO stays in both packages; only these branches read V.
    const QString tiposCovid = pacote == Pacote::Diario
                                   ? QString()
                                   : QStringLiteral("WHEN A.TPEM = 'OR' AND V.VINCODIGO IS NOT NULL THEN 4 "
                                                    "WHEN A.TPEM = 'GL' AND V.VINCODIGO IS NOT NULL THEN 5 "
                                                    "WHEN A.TPEM = 'ES' AND V.VINCODIGO IS NOT NULL THEN 6 ");
    return {
        .nome = "DetalheEmpenho",
        .titulo = "Detalhe Empenho",
        .verificacaoArquivo =
            [d](TDmGerar &) {
                // Reading both registers here, before the rows, lets every row's check work from
                // the same copy without reading them again.
                d->autorizadores = Autorizadores::le();
                d->pessoas = CadastroPessoas::le();
                // False lets the file go on. Diaria's file check returns true when its laws file
                // is missing.
                return false;
            },
        .consulta =
            [pacote, tiposCovid](TDmGerar &g) {
                // Each sum sits in its own COALESCE, so a null SATUA counts as zero: VADEM 1000.00
                // with no SATUA gives 1000.00. TIPODOC is 3 for CODTIP 1, 2 for CODTIP 2 and null
                // otherwise. The GROUP BY lists every column by position except 5 and 6, the
                // aggregates, out of 28 in all. A column added to the select list needs its
                // position added there too. AFETOU_PAT is 'S' only for elements 71 and 91.
                return QStringLiteral(
                           "SELECT B.FICHA, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, A.DATAE, "
                           "CAST(SUM(A.VADEM) AS NUMERIC(18,2)) AS VADEM, "
                           "CAST(COALESCE(SUM(A.VADEM), 0) + COALESCE(SUM(A.SATUA), 0) AS NUMERIC(18,2)) "
                           "AS SALDO_EMPENHADO_ANT, CASE ") +
                       tiposCovid +
                       QStringLiteral(
                           "WHEN A.TPEM = 'GL' THEN 2 WHEN A.TPEM = 'ES' THEN 3 ELSE 1 END AS TIPOEMPENHO, "
                           "B.PODER, B.ORGAO, B.UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                           "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, A.SUBDESDOBRO AS DETALHE, "
                           "CASE D.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC, ") +
                       semPontuacao(QStringLiteral("D.INSMF")) +
                       QStringLiteral(
                           " AS CNPJCREDOR, A.CODIF, A.VINCODIGO AS FONTE, "
                           "CAST(CASE WHEN A.ELEMENTO IN ('71', '91') THEN 'S' ELSE 'N' END AS VARCHAR(1)) "
                           "AS AFETOU_PAT, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO, "
                           "EXTRACT(MONTH FROM A.DATAE) AS MESCOMPETENCIA, EXTRACT(YEAR FROM A.DATAE) AS ANOCOMPETENCIA") +
                       empenhosDoMes(g, QStringLiteral("LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                                       "AND V.VINCODIGO = A.VINCODIGO "
                                                       "AND V.FILTROPADRAO LIKE '%COVID19%' "),
                                     pacote) +
                       QStringLiteral("GROUP BY 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, "
                                      "21, 22, 23, 24, 25, 26, 27, 28 ORDER BY A.DATAE, A.NEMPG");
            },
        .parametros = parametrosDoPacote(pacote),
        .campos = {texto(idPessoa(), 7),
                   num("NEMPG", 9),
                   num("ANOEMPENHO", 4),
                   texto(idPessoa(), 7),
                   data("DATAE"),
                   texto("TIPODOC", 2),
                   texto("CNPJCREDOR", 15),
                   texto("FONTE", 5),
                   fixo("1"),
                   num("CATEGORIA", 1),
                   num("GRUPO", 1),
                   num("MODALIDADE", 2),
                   num("ELEMENTO", 2),
                   num("DESDOBRO", 2),
                   num("DETALHE", 2),
                   num(anoExercicio(), 4),
                   num("ORGAO", 2),
                   num(anoExercicio(), 4),
                   num("UNIDADE", 3),
                   num("FUNCAO", 2),
                   num("SUBFUNCAO", 3),
                   num("PROGRAMA", 4),
                   num("PROJATIV", 4),
                   fixo("2"),
                   texto([d](TDmGerar &, TClientDataSet &) { return d->cpfAutorizador; }, 15),
                   texto("HISTORICO", 1000),
                   texto("TIPOEMPENHO", 1),
                   fixo("N"),
                   texto("AFETOU_PAT", 1),
                   valor("SALDO_EMPENHADO_ANT", 16),
                   fixo("N"),
                   fixo("N"),
                   // Width 1: March is "3", the year "2026".
                   num("MESCOMPETENCIA", 1),
                   num("ANOCOMPETENCIA", 1)},
        // A row without an authoriser is written with field 25 empty.
        .checagem =
            [d](TDmGerar &, TClientDataSet &q) {
                // The authoriser check runs first, so its CPF is stored before this row's fields
                // are written.
                const auto [falta, cpf] = AutorizadorDespesa_MSG(q, QStringLiteral("DetalheEmpenho"), d->autorizadores);
                d->cpfAutorizador = cpf;
                // The creditor check is run into a variable before the return. A missing
                // authoriser therefore does not stop it through the || short-circuit, and both
                // checks record their findings.
                const bool credor = DetalheEmpenho_MSG(q, d->pessoas);
                // The row's result is true when the authoriser check's first value is "T" or the
                // creditor check returns true.
                return falta == QLatin1String("T") || credor;
            },
        .aoTerminar = [d](TDmGerar &) { *d = Detalhe(); },
    };
}

}  // namespace layouts

namespace {

// The balance a reversal leaves on a budgetary commitment: the balance
// before it less the amount reversed; none on the other lines.
QString saldoAposEstorno(TDmGerar &, TClientDataSet &q)
{
    // Lines of the payables carried over have EXTRA 'S' and write "0". Any value other than "N"
    // counts as such a line.
    if (valorDe(q, "EXTRA") != QLatin1String("N"))
        return QStringLiteral("0");
    // VADEM has already been made positive by the query's "* -1". For example, SALDO_ANT 1000.00
    // and a reversal of 300.00 give 700.00, written in DecimalToStr's format.
    return fmtbr::DecimalToStr(q.FieldByName(QStringLiteral("SALDO_ANT"))->AsCurrency() -
                               q.FieldByName(QStringLiteral("VADEM"))->AsCurrency());
}

// A document type of the settlements without documents, by the commitment
// and the settlement's document text.
const QString kTipoSemDocumento = QStringLiteral(
    "CAST(TRIM(CASE WHEN A.TPEM = 'AD' THEN '16' WHEN A.ELEMENTO = '14' THEN '23' "
    "WHEN A.CATEC LIKE '3.1%' THEN '09' WHEN UPPER(L.DOC) LIKE '%RECIBO%' THEN '25' "
    "WHEN UPPER(L.DOC) LIKE '%DIÁRIA%' THEN '23' WHEN UPPER(L.DOC) LIKE '%CONTRATO%' THEN '14' "
    "WHEN UPPER(L.DOC) LIKE '%FOLHA DE PAGAM%' THEN '9' WHEN UPPER(L.DOC) LIKE '%BILHETE PASS%' THEN '8' "
    "ELSE '25' END) AS VARCHAR(2))");

// A series not given is "NINF".
QString serie(const QString &coluna)
{
    // The column text appears twice in the CASE, so it must be an expression that can be repeated.
    // For example, 'A1' stays 'A1', while null or '  ' becomes 'NINF'.
    return QStringLiteral("CAST(CASE WHEN TRIM(COALESCE(") + coluna + QStringLiteral(", '')) = '' THEN 'NINF' ELSE ") +
           coluna + QStringLiteral(" END AS VARCHAR(50))");
}

// Three branches are joined by UNION ALL: the notes in NOTA, the fiscal documents other than type
// 1, and the settlements that have neither, with the commitment number as document number, series
// type '99' and series 'NINF'. A settlement whose only fiscal documents are of type 1 and that has
// no notes falls in the third branch. The result is ordered by SEQ, then TABELA, then NUMDOC, so a
// settlement's documents stay together.
QString documentosDaLiquidacao(const TDmGerar &g)
{
    // Each branch opens "CAST('label'" and this text closes it as TABELA. The columns after it
    // must be the same, in the same order, in all three branches, since UNION ALL matches them by
    // position.
    const QString comuns = QStringLiteral(" AS VARCHAR(40)) AS TABELA, L.LIQSEQ_ORDCRONOL AS SEQ, "
                                          "EXTRACT(YEAR FROM L.DATAE) AS ANO_LIQ, ") +
                           kEmpenhoFolha + QStringLiteral(", ");
    // Built once and used after each branch's FROM, which aliases the settlement view L. Each use
    // is followed by "AND".
    const QString doMes = liquidacoesDoMes(g);
    // Column names come from this first branch; the later branches' unnamed casts only need
    // matching positions and types. Note numbers are cut to 20 characters, fiscal document numbers
    // to 15.
    return QStringLiteral("SELECT CAST('NOTAS DA LIQUIDAÇÃO'") + comuns +
           QStringLiteral("CAST('01' AS VARCHAR(2)) AS TIPODOCUMENTO, "
                          "CAST(SUBSTRING(N.NOTA FROM 1 FOR 20) AS VARCHAR(30)) AS NUMDOC, A.NEMPG, L.NUMSUB, "
                          "CAST(N.TIPOSERIE AS VARCHAR(10)) AS TIPOSERIE, ") +
           serie(QStringLiteral("N.SERIE")) +
           QStringLiteral(" AS SERIE, N.DTLAN, N.VALOR AS VALORNOTA FROM NOTA N "
                          "INNER JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB") +
           doMes + QStringLiteral("AND N.VALOR > 0 UNION ALL SELECT CAST('DOCUMENTOS FISCAIS DA LIQUIDAÇÃO'") + comuns +
           QStringLiteral("CAST(SUBSTRING(CAST(F.TIPODOC AS VARCHAR(10)) FROM 1 FOR 2) AS VARCHAR(2)), "
                          "CAST(SUBSTRING(F.NUMDOC FROM 1 FOR 15) AS VARCHAR(30)), A.NEMPG, L.NUMSUB, "
                          "CAST(F.TIPOSERIE AS VARCHAR(10)), ") +
           serie(QStringLiteral("F.SERIE")) +
           QStringLiteral(", F.DATADOC, F.VALORDOC FROM VIEWLIQ_DOCFISCAL F "
                          "INNER JOIN VIEWLIQ L ON L.PKEMP = F.PKEMP AND L.NUMSUB = F.NUMSUB") +
           doMes + QStringLiteral("AND F.VALORDOC > 0 AND F.TIPODOC <> 1 UNION ALL SELECT CAST('LIQUIDAÇÕES'") + comuns +
           kTipoSemDocumento +
           QStringLiteral(", CAST(A.NEMPG AS VARCHAR(30)), A.NEMPG, L.NUMSUB, CAST('99' AS VARCHAR(10)), "
                          "CAST('NINF' AS VARCHAR(50)), CAST(L.DATAE AS DATE), L.VADEM FROM VIEWLIQ L") +
           doMes +
           QStringLiteral("AND L.VADEM > 0 "
                          "AND NOT EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB) "
                          "AND NOT EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL F WHERE F.PKEMP = L.PKEMP "
                          "AND F.NUMSUB = L.NUMSUB AND F.TIPODOC <> 1) "
                          "ORDER BY 2, 1, 6");
}

// The COVID-19 commitments were reported up to August 2020.
bool anoDaCovid(const TDmGerar &g)
{
    // A year that is not a number reads as 0 through toInt and so counts as before 2020.
    const int ano = DM_TCE->MEXER.toInt();
    // For example, 2019 in any month gives true; 2020 with month "08" gives true; 2020 with "09",
    // or any month of 2021, gives false.
    return ano < 2020 || (ano == 2020 && g._CbMes.left(2).toInt() <= 8);
}

}  // namespace

namespace layouts {

// The descriptions are returned in the order of this vector. empenhoCOVID is not in it and is
// taken on its own.
std::vector<LayoutDescrito> empenhosELiquidacoes()
{
    return {
        empenho(Pacote::Mensal),
        detalheEmpenho(Pacote::Mensal),

        // writer InscricaoRAP_2018: what the commitments of the years before
        // owed on 1 January, as entered on the lines of the payables carried
        // over, per commitment number and year.
        {.nome = "InscricaoRAP",
         .titulo = "Inscrição RAP",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 // CALCULA_APAGAR is called with the first day of the working year. Only lines of
                 // the payables carried over (extra, account 3211) count. The processed and
                 // unprocessed amounts are summed per number and year of origin.
                 return QStringLiteral(
                     "SELECT P.NEMPG, A.ANO_RESTO, CAST(SUM(P.PROCESSADO) AS NUMERIC(18,2)) AS PROC, "
                     "CAST(SUM(P.NPROCESSADO) AS NUMERIC(18,2)) AS NPROC FROM CALCULA_APAGAR(:DATA) P "
                     "INNER JOIN DESPES A ON A.PKEMP = P.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                     "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                     "WHERE C.CODAUDESP = :IDPESSOA AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' "
                     "GROUP BY 1, 2 ORDER BY 1, 2");
             },
         .parametros =
             [](TDmGerar &g) {
                 // DATA is text in day.month.year form: working year 2025 gives "01.01.2025".
                 // IDPESSOA is bound as it stands.
                 return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA},
                                    {QStringLiteral("DATA"), QStringLiteral("01.01.") + DM_TCE->MEXER}};
             },
         .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANO_RESTO", 4), texto(idPessoa(), 7),
                    num(anoExercicio(), 4), valor("PROC", 16), valor("NPROC", 16)}},

        // The month's commitments that name a tender (with or without a
        // creditor), with the tender's entity.
        {.nome = "EmpenhoXLicitacao",
         .titulo = "Empenho X Licitação",
         .consulta =
             [](TDmGerar &g) {
                 // The modality comes from matching A.LICIT against the texts in the order
                 // written. The first match wins, and a text matching none gives '' after TRIM.
                 // The INNER JOINs on CADLICITACAO and CADLIC leave out a commitment whose tender
                 // number is missing from either. DISTINCT folds duplicate rows. The order is
                 // year, number, tender number, tender year, tender entity, modality.
                 return QStringLiteral(
                            "SELECT DISTINCT A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, L.NUMPRO, L.ANO, "
                            "C.CODAUDESP AS IDPESSOA, E.CODAUDESP AS IDPESSOA_LIC, "
                            "TRIM(CASE WHEN A.LICIT LIKE '%CONVITE%' THEN '1' WHEN A.LICIT LIKE '%TOMADA%' THEN '2' "
                            "WHEN A.LICIT LIKE '%CONCORR%' THEN '3' WHEN A.LICIT LIKE '%CONCURSO%' THEN '4' "
                            "WHEN A.LICIT LIKE '%LEILÃO%' THEN '5' WHEN A.LICIT LIKE '%PREGÃO%' THEN '6' "
                            "WHEN A.LICIT LIKE '%DISPEN%' THEN '7' WHEN A.LICIT LIKE '%INEXIGIB%' THEN '8' "
                            "ELSE '' END) AS MODALI "
                            "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                            "INNER JOIN CADLICITACAO T ON T.NLICITACAO = A.NUMLIC "
                            "INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA "
                            "WHERE C.CODAUDESP = :IDPESSOA AND B.EXTRA = 'N' AND A.VADEM > 0 AND") +
                        noMes(g, QStringLiteral("A.DATAE")) + QStringLiteral("ORDER BY 2, 1, 3, 4, 6, 7");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANOEMPENHO", 4), num("IDPESSOA", 7),
                    num("IDPESSOA_LIC", 7), texto("NUMPRO", 9), num("ANO", 4), texto("MODALI", 2)}},

        // The reversals of the month on budgetary lines and on those of the
        // payables carried over, as positive amounts, by their sequence code.
        {.nome = "EstornoEmpenho",
         .titulo = "Estorno Empenho",
         .consulta =
             [](TDmGerar &g) {
                 // The commitment D, joined through A.PKEMPA, is the one reversed, and gives the
                 // number and year written. TIPO_ESTORNO takes its first match: on a 3211 extra
                 // line, 'S' in RPROC or in NPROCLIQUID gives 5, even when the other is null;
                 // otherwise it gives 6. Budgetary lines get 99. The negative amounts are summed
                 // and then negated: -200 and -100 give 300.00. The GROUP BY covers all eight
                 // plain columns.
                 return QStringLiteral(
                            "SELECT A.ESTORNOSEQ_ORDCRONOL AS SEQ, B.EXTRA, A.DATAE, "
                            "EXTRACT(YEAR FROM A.DATAE) AS ANOESTORNO, D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, "
                            "CASE WHEN (B.RPROC = 'S' OR A.NPROCLIQUID = 'S') AND B.EXTRA = 'S' "
                            "AND B.BALCO LIKE '3211%' THEN 5 "
                            "WHEN (B.RPROC IS NULL OR B.RPROC = 'N' OR A.NPROCLIQUID IS NULL OR A.NPROCLIQUID = 'N') "
                            "AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' THEN 6 ELSE 99 END AS TIPO_ESTORNO, "
                            "CAST(CASE WHEN B.EXTRA = 'N' THEN SUBSTRING(A.PRODU FROM 1 FOR 250) ELSE '' END "
                            "AS VARCHAR(250)) AS PRODU, "
                            "CAST(SUM(A.VADEM) AS NUMERIC(18,2)) * -1 AS VADEM, "
                            "CAST(COALESCE(SUM(A.SATUA), 0) AS NUMERIC(18,2)) AS SALDO_ANT "
                            "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                            "INNER JOIN DESPES D ON D.PKEMP = A.PKEMPA "
                            "WHERE C.CODAUDESP = :IDPESSOA AND A.VADEM < 0 AND") +
                        kOrcamentariaOuRestos + QStringLiteral("AND") + noMes(g, QStringLiteral("A.DATAE")) +
                        QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 5");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), num("ANOESTORNO", 4), num("NEMPG", 9),
                    num("ANOEMPENHO", 4), texto(idPessoa(), 7), texto("TIPO_ESTORNO", 2), data("DATAE"),
                    valor("VADEM", 16), texto("PRODU", 250), valor(saldoAposEstorno, 16)}},

        // The month's settlements by their sequence code, with the CPF of
        // the user who settled each; the opening remittance sends only
        // those of the payables carried over.
        {.nome = "Liquidacao",
         .titulo = "Contábil",
         .consulta =
             [](TDmGerar &g) {
                 // The LEFT JOIN keeps a settlement whose login number matches no user, with no
                 // CPF row behind LIQUIDANTE. With _CkAbertura set, only processed payables (RPROC
                 // or NPROCLIQUID 'S') remain. The rows are ordered by sequence code.
                 return QStringLiteral("SELECT L.LIQSEQ_ORDCRONOL AS SEQ, EXTRACT(YEAR FROM L.DATAE) AS ANO, "
                                       "B.PODER, B.ORGAO, B.UNIDADE, B.FICHA, CAST(L.DATAE AS DATE) AS DATAE, "
                                       "A.NEMPG, L.NUMSUB, "
                                       "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, L.LOGIN AS NOME, ") +
                        semPontuacao(QStringLiteral("S.CPF")) +
                        QStringLiteral(" AS LIQUIDANTE, CAST(L.VADEM AS NUMERIC(18,2)) AS VALIQ FROM VIEWLIQ L "
                                       "LEFT JOIN SENHA S ON S.LOGIN_NUMERO = L.LOGIN_NUMERO") +
                        liquidacoesDoMes(g) + QStringLiteral("AND L.VADEM > 0 ") +
                        (g._CkAbertura ? QStringLiteral("AND (B.RPROC = 'S' OR A.NPROCLIQUID = 'S') ") : QString()) +
                        QStringLiteral("ORDER BY 1, A.NEMPG, L.NUMSUB");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), num("ANO", 4), texto(idPessoa(), 7), num("NEMPG", 9),
                    num("ANOEMPENHO", 4), texto(idPessoa(), 7), data("DATAE"), texto("LIQUIDANTE", 15),
                    valor("VALIQ", 16)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Liquidacao_MSG(q); }},

        // The invoices and other documents of the month's settlements, and
        // the settlements without any as their own document.
        {.nome = "DocumentoFiscalLiquidacao",
         .titulo = "Documento Fiscal Liquidação",
         .consulta = documentosDaLiquidacao,
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), num("ANO_LIQ", 4), texto(idPessoa(), 7),
                    texto("TIPODOCUMENTO", 2), texto("NUMDOC", 50), texto("TIPOSERIE", 2), texto("SERIE", 50),
                    data("DTLAN"), valor("VALORNOTA", 16)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return DocumentoFiscalLiquidacao_MSG(q); }},

        // The items the sequence update staged for the month's settlements.
        {.nome = "LiquidacaoQuantitativaEmpenho",
         .titulo = "Liquidação Quantitativa Empenho",
         .consulta =
             [](TDmGerar &) {
                 // The staged rows are filtered by the entity, month and year that entidadeMesEAno
                 // binds. Q.* must supply every column the fields read by name, the lido ones
                 // included. VALOR is the settlement's amount L.VADEM, and ANO is written twice.
                 return QStringLiteral("SELECT Q.*, L.LIQSEQ_ORDCRONOL AS SEQLIQ, L.VADEM AS VALOR, A.NEMPG "
                                       "FROM PR_VIEWLIQ_QUANT Q "
                                       "INNER JOIN VIEWLIQ L ON L.PKEMP = Q.PKEMP AND L.NUMSUB = Q.NUMSUB "
                                       "INNER JOIN DESPES A ON A.PKEMP = Q.PKEMP "
                                       "WHERE Q.IDPESSOA = :IDPESSOA AND Q.MES = :MES AND Q.ANO = :ANO "
                                       "ORDER BY Q.SEQ");
             },
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7),
                    lido("SEQ"),
                    num("ANO", 4),
                    num("SEQLIQ", 9),
                    num("ANO", 4),
                    texto(idPessoa(), 7),
                    texto("CATEG_DESP", 3),
                    texto("OBJETO_DESP", 9),
                    lido("IDPESSOA_LIC"),
                    lido("NUMPRO_LIC"),
                    lido("ANO_LIC"),
                    lido("MODALI_LIC"),
                    lido("LOTE_LIC"),
                    lido("ITEM_LIC"),
                    lido("TIPODOC_VENCEDOR"),
                    lido("DOC_VENCEDOR"),
                    lido("UNIDMED"),
                    quantidade("QTDE", 14),
                    valor("VALOR", 16),
                    valor(constante("0"), 16),
                    texto("HISTO_ITEM", 1000),
                    lido("SEQ_ENTRADA"),
                    num(anoExercicio(), 4),
                    quantidade(constante("0"), 14)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return LiquidacaoQuantitativaEmpenho_MSG(q); }},

        // The month's settlement reversals, with the settlement each reverses.
        {.nome = "EstornoLiquidacao",
         .titulo = "Estorno Liquidação",
         .consulta =
             [](TDmGerar &g) {
                 // L is the reversal (negative amount) and E the settlement it reverses, matched
                 // through L.NUMSUBA. The INNER JOIN drops a reversal whose original is not found.
                 // The month filter applies to L's date, so a reversal of an earlier month's
                 // settlement is still sent. VALIQ is negated to a positive amount.
                 return QStringLiteral("SELECT L.LIQSEQ_ORDCRONOL AS SEQ, E.LIQSEQ_ORDCRONOL AS SEQ_ORIG, "
                                       "EXTRACT(YEAR FROM L.DATAE) AS ANO, EXTRACT(YEAR FROM E.DATAE) AS ANO_ORIG, "
                                       "CAST(L.DATAE AS DATE) AS DATAE, A.NEMPG, E.NUMSUB, "
                                       "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, "
                                       "CAST(L.VADEM * -1 AS NUMERIC(18,2)) AS VALIQ FROM VIEWLIQ L "
                                       "INNER JOIN VIEWLIQ E ON E.PKEMP = L.PKEMP AND E.NUMSUB = L.NUMSUBA") +
                        liquidacoesDoMes(g) + QStringLiteral("AND L.VADEM < 0 ORDER BY 1, A.NEMPG, L.NUMSUB");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), num("ANO", 4), num("SEQ_ORIG", 9), num("ANO_ORIG", 4),
                    texto(idPessoa(), 7), data("DATAE"), valor("VALIQ", 16)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return EstornoLiquidacao_MSG(q); }},

        // The reversed documents the sequence update staged for the month.
        {.nome = "EstornoDocumentoFiscalLiquidacao",
         .titulo = "Estorno Documento Fiscal Liquidação",
         .consulta =
             [](TDmGerar &) {
                 // TABELA turns the staged table names into the labels documentosDaLiquidacao
                 // writes; any other name becomes 'LIQUIDAÇÕES'. The entity fields are written
                 // from the staged IDPESSOA, not from idPessoa().
                 return QStringLiteral("SELECT Z.IDPESSOA, Z.CODIGO, Z.ANO, Z.LIQSEQ, Z.ANOLIQSEQ, Z.TIPODOC, "
                                       "Z.TIPOSERIE, Z.PKEMP, Z.NUMSUB, "
                                       "CAST(CASE Z.TABELA WHEN 'NOTA' THEN 'NOTAS DA LIQUIDAÇÃO' "
                                       "WHEN 'VIEWLIQ_DOCFISCAL' THEN 'DOCUMENTOS FISCAIS DA LIQUIDAÇÃO' "
                                       "ELSE 'LIQUIDAÇÕES' END AS VARCHAR(40)) AS TABELA, ") +
                        kEmpenhoFolha +
                        QStringLiteral(", A.NEMPG, Z.NRDOCUMENTO AS NUMDOC, Z.DESCR_TIPOSERIE AS SERIE, "
                                       "Z.VLESTORNO AS VALORNOTA FROM PR_ESTORNODOCUMENTOFISCALLIQUID Z "
                                       "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
                                       "WHERE Z.IDPESSOA = :IDPESSOA AND Z.MES = :MES AND Z.ANO = :ANO "
                                       "ORDER BY Z.CODIGO");
             },
         .parametros = entidadeMesEAno,
         .campos = {texto("IDPESSOA", 7), num("CODIGO", 9), num("ANO", 4), num("LIQSEQ", 9), num("ANOLIQSEQ", 4),
                    texto("IDPESSOA", 7), texto("TIPODOC", 2), texto("NUMDOC", 50), texto("TIPOSERIE", 2),
                    texto("SERIE", 50), valor("VALORNOTA", 16)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return EstornoDocumentoFiscalLiquidacao_MSG(q); }},

        // The reversed items the sequence update staged for the month. The
        // quantity goes as a whole number of its thousandths ("N", not
        // "Q"); two empty fields follow the discount.
        {.nome = "EstornoLiquidacaoQuantitativaEmpenho",
         .titulo = "Estorno Liquidação Quantitativa Empenho",
         .consulta =
             [](TDmGerar &) {
                 // Z.* must hold every column the fields name, SEQORIG, ANOORIG, VLITEM, VLDESCO
                 // and MOTIVO among them.
                 return QStringLiteral("SELECT Z.* FROM PR_VIEWLIQ_QUANTEST Z "
                                       "WHERE Z.IDPESSOA = :IDPESSOA AND Z.MES = :MES AND Z.ANO = :ANO "
                                       "ORDER BY Z.SEQ");
             },
         .parametros = entidadeMesEAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 9), num("ANO", 4), num("SEQORIG", 9), num("ANOORIG", 4),
                    num("QTDE", 14), valor("VLITEM", 16), valor("VLDESCO", 16), fixo(QString()), fixo(QString()),
                    quantidade(constante("0"), 14), texto("MOTIVO", 100)}},
    };
}

// The commitments per number, kept only when their source is flagged COVID-19, for the monthly
// package.
LayoutDescrito empenhoCOVID()
{
    // anoDaCovid decides whether the file is written at all. The query still sums VADEM, but the
    // four fields write no amount.
    return {.nome = "EmpenhoCOVID",
            .titulo = "EmpenhoCOVID",
            .escrito = anoDaCovid,
            .consulta =
                [](TDmGerar &g) {
                    // An INNER JOIN here, where the detail has a LEFT JOIN, so a commitment whose
                    // source's FILTROPADRAO lacks "COVID19" gives no row.
                    return empenhosPorNumero(g, QStringLiteral("INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                                               "AND V.VINCODIGO = A.VINCODIGO "
                                                               "AND V.FILTROPADRAO LIKE '%COVID19%' "));
                },
            .parametros = parametrosEntidadeEAno,
            .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANOEMPENHO", 4), texto(idPessoa(), 7)}};
}

}  // namespace layouts

/*
 * Describes the Cadastros module's layouts of the export and lists them in dispatch order. Most
 * layouts are LayoutDescrito values, each built by its own function with a query, fields, an
 * optional row check and an optional sent flag; a Gera wrapper hands each one to
 * TDmGerar::GeraLayout. PessoaAM is written by hand with the generator's steps, and three entries
 * write empty files. The anonymous-namespace helpers give the shared query pieces (punctuation
 * removed, the month filter), the values bound to :ANO and :IDPESSOA, and the recurring fields.
 * Every query that splices noMes reads :ANO, so its description sets parametros to ano or
 * entidadeEAno.
 */
#include "export/LayoutsCadastros.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgCadastros.h"

namespace cadastros {

namespace {
// The law look-up's key columns in their order: the law's own code, its table, the excluded flag,
// the first year it applies to. The keys in atoDoSecretario follow this order.
const QString kIndiceLei = QStringLiteral("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL");

// Document numbers go to the court as digits (and letters) only.
QString semPontuacao(const QString &coluna)
{
    // Three nested REPLACEs remove dots, hyphens and slashes in the database, e.g.
    // 12.345.678/0001-90 comes out as 12345678000190.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + coluna + QStringLiteral(", '.', ''), '-', ''), '/', '')");
}

// The date column lies in the chosen month of the working year (bound as
// :ANO, since the year is read from the database).
QString noMes(const TDmGerar &g, const QString &coluna)
{
    // The leading and trailing blanks let callers splice it straight after WHERE or AND and before
    // ORDER BY. MES1 is spliced as it stands, while the year is a parameter, so every caller must
    // bind :ANO.
    return QStringLiteral(" EXTRACT(MONTH FROM ") + coluna + QStringLiteral(") = ") + g.MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM ") + coluna + QStringLiteral(") = :ANO ");
}

QString texto(TClientDataSet &q, const char *coluna)
{
    // Looks the column up by name on each call, so it reads the row the dataset currently stands
    // on.
    return q.FieldByName(QString::fromLatin1(coluna))->AsString();
}

CampoLayout idPessoa()
{
    // A computed value rather than a column, so the same field can be used on any layout's line;
    // it carries type code S and width 7.
    return calc([](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA; }, QStringLiteral("S"), 7);
}

// TIPODOC of a creditor: 3 (CNPJ) for a company, 2 (CPF) for a person.
QString tipoDocumento(const QString &codtip)
{
    // Blanks are trimmed before comparing, e.g. ' 1' gives 3. Any other code, an empty one
    // included, gives an empty TIPODOC.
    const QString t = codtip.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("3");
    if (t == QLatin1String("2"))
        return QStringLiteral("2");
    return QString();
}

// The act that appointed the authoriser, as the court knows it.
CampoLayout atoDoSecretario()
{
    return lei(
        kIndiceLei,
        [](TDmGerar &, TClientDataSet &q) {
            // Keys in kIndiceLei's order: the act number from PORT, the table name TABAUTORIZADOR,
            // N for not excluded, and the working year. Only a law registered for this year's
            // authorisers matches; the code found is given type code N and width 7.
            return QVariantList{q.FieldByName(QStringLiteral("PORT"))->Value(), QStringLiteral("TABAUTORIZADOR"),
                                QStringLiteral("N"), DM_TCE->MEXER};
        },
        QStringLiteral("N"), 7);
}

// Laws of these types are sent with their number alone (field 9).
bool leiSemAno(TClientDataSet &q)
{
    // A TIPO that is empty or not a number becomes 0 and so counts as a law with its year, e.g.
    // 105 and 304 give true, 110 gives false.
    const int tipo = texto(q, "TIPO").trimmed().toInt();
    return (tipo >= 104 && tipo <= 109) || tipo == 304;
}

LayoutDescrito base(const char *nome, const char *titulo)
{
    // Fills what every described layout of this module shares: its name, its title, and the module
    // text from modulo().
    LayoutDescrito l;
    l.nome = QString::fromUtf8(nome);
    l.modulo = modulo();
    l.titulo = QString::fromUtf8(titulo);
    return l;
}

QVariantMap ano(TDmGerar &)
{
    // Ignores the generator and reads the working year from DM_TCE.
    return {{QStringLiteral("ANO"), DM_TCE->MEXER}};
}

QVariantMap entidadeEAno(TDmGerar &g)
{
    // For queries that filter on the entity and also splice noMes, which needs :ANO.
    return {{QStringLiteral("ANO"), DM_TCE->MEXER}, {QStringLiteral("IDPESSOA"), g.IDPESSOA}};
}
}  // namespace

QString modulo()
{
    // The module text given to each described layout here (through base) and to the empty files.
    return QStringLiteral("Cadastros");
}

QString modalidadeLicitacao(const QString &licit)
{
    // The code is the position in this list plus one. The search is by substring and
    // case-sensitive, and the first match in this order wins, e.g. 'PREGÃO PRESENCIAL' gives 6.
    // Text with none of the entries gives an empty code, and the entries are read as UTF-8 so the
    // accented ones compare with the stored text.
    static const char *const modalidades[] = {"CONVITE", "TOMADA", "CONCORR", "CONCURSO",
                                              "LEILÃO",  "PREGÃO", "DISPEN",  "INEXIGIB"};
    for (int i = 0; i < 8; ++i)
        if (licit.contains(QString::fromUtf8(modalidades[i])))
            return QString::number(i + 1);
    return QString();
}

QString numeroEntidade(const TDmGerar &g)
{
    bool ok = false;
    // A numeric entity text loses its blanks and leading zeros, e.g. ' 007' gives 7. Text that
    // does not parse is passed on trimmed.
    const int n = g._CbEnt.trimmed().toInt(&ok);
    return ok ? QString::number(n) : g._CbEnt.trimmed();
}

// Writes each registered person whose document type is 2 or 3. For each row it makes a stop check,
// runs the row check, makes another stop check, writes the line and moves to the next row; the
// file ends at Eof.
void PessoaAM(TDmGerar &g)
{
    const QString nome = QStringLiteral("PessoaAM");
    // When IniciaLayout declines, nothing is opened and TerminaLayout is not called.
    if (!g.IniciaLayout(nome, modulo(), nome))
        return;
    // The whole register every run, in the persons dataset: the checks of
    // later modules look persons up there.
    TClientDataSet &q = DM_TCE->CdsPessoa;
    // registros tells whether the query returned any row, and it is passed along with erro to
    // TerminaLayout and Interrompido. The rows are sorted by TIPODOC, then by DOC, and the CEP
    // loses its hyphen and dots in SQL.
    const bool registros =
        g.AbreConsulta(q,
                       QStringLiteral("SELECT TIPODOC, ") + semPontuacao(QStringLiteral("DOC")) +
                           QStringLiteral(" AS DOC, NOME, ENDERECO, IBGE, UF, "
                                          "REPLACE(REPLACE(CEP, '-', ''), '.', '') AS CEP, ENVIADO, DTENVIO, "
                                          "EXCLUIDO_VESPRA FROM PR_PESSOAAM WHERE TIPODOC IN (2, 3) ORDER BY 1, 2"),
                       {}, nome) > 0;
    // The field handles are looked up once before the loop and read at each row.
    TField *tipodoc = q.FieldByName(QStringLiteral("TIPODOC"));
    TField *doc = q.FieldByName(QStringLiteral("DOC"));
    TField *nomePessoa = q.FieldByName(QStringLiteral("NOME"));
    TField *endereco = q.FieldByName(QStringLiteral("ENDERECO"));
    TField *cep = q.FieldByName(QStringLiteral("CEP"));
    TField *ibge = q.FieldByName(QStringLiteral("IBGE"));
    TField *uf = q.FieldByName(QStringLiteral("UF"));
    bool erro = false;
    // The loop leaves only at Eof, through TerminaLayout, or when Interrompido reports a stop.
    for (;;) {
        if (q.Eof()) {
            g.TerminaLayout(erro, registros);
            return;
        }
        if (g.Interrompido(erro, registros))
            return;
        // A row that fails the check is still written; erro only marks the file as having errors.
        if (PessoaAM_MSG(q))
            erro = true;
        // Checked again so that a stop asked for during the row check keeps this row's line from
        // being written.
        if (g.Interrompido(erro, registros))
            return;
        // The CEP is trimmed and cut to eight characters before the N formatting, which pads it
        // with zeros in front. For the IBGE code, mid(2, 5) skips the state's two digits, e.g.
        // 4106902 gives 06902.
        g.GravaLinha(TDmGerar::MontaLinha({
            g.Ret(QStringLiteral("N"), tipodoc->AsString(), 2),
            g.Ret(QStringLiteral("S"), doc->AsString(), 15),
            g.Ret(QStringLiteral("S"), nomePessoa->AsString(), 100),
            g.Ret(QStringLiteral("S"), endereco->AsString(), 250),
            g.Ret(QStringLiteral("N"), cep->AsString().trimmed().left(8), 8),
            // The municipality's code without the state's two digits.
            g.Ret(QStringLiteral("N"), ibge->AsString().mid(2, 5), 5),
            g.Ret(QStringLiteral("S"), uf->AsString(), 2),
        }));
        // After the last row, the Eof test at the top of the loop ends the file.
        g._Next(q, true);
    }
}

LayoutDescrito LeiAto()
{
    LayoutDescrito l = base("LeiAto", "LeiAto");
    // The law number is read whole: the file cuts it to its width, and the
    // check shows it as registered.
    l.consulta = [](TDmGerar &) {
        // Selects only laws that are not excluded and not yet flagged as sent. DISTINCT applies to
        // the selected columns, and the rows are ordered by the numeric code.
        return QStringLiteral(
            "SELECT DISTINCT CAST(A.CODIGO AS INTEGER) AS COD, CAST(A.DRAV_LEIATO AS VARCHAR(20)) AS LEI, "
            "A.TIPO_COD AS TIPO, A.ESCOPO_COD AS ESCOPO, A.ANOLEI AS ANO_LEI, CAST(A.DTLEI AS DATE) AS DTLEI, "
            "A.ANOINICIAL AS ANO_APLIC FROM PR_LEIATO A "
            "WHERE COALESCE(A.EXCLUIDO_VESPRA, 'N') = 'N' AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY 1");
    };
    const QString S = QStringLiteral("S");
    // Fields 1 and 3 both carry the entity's court code, with COD between them as field 2.
    l.campos = {
        idPessoa(),
        col(QStringLiteral("COD"), S, 7),
        idPessoa(),
        col(QStringLiteral("TIPO"), S, 3),
        col(QStringLiteral("ESCOPO"), S, 4),
        // Fields 6 to 8 or field 9: the other side is an empty field, not
        // a formatted empty value.
        calc([](TDmGerar &g, TClientDataSet &q) {
            // Fields 6 to 8 hold the law's number, year and date, and field 9 holds the number
            // alone; only one side is filled. E.g. TIPO 105 leaves fields 6 to 8 empty and puts
            // the number in field 9, while TIPO 110 does the reverse.
            return leiSemAno(q) ? QString() : g.Ret(QStringLiteral("S"), texto(q, "LEI"), 7);
        }),
        calc([](TDmGerar &g, TClientDataSet &q) {
            return leiSemAno(q) ? QString() : g.Ret(QStringLiteral("N"), texto(q, "ANO_LEI"), 4);
        }),
        calc([](TDmGerar &g, TClientDataSet &q) {
            return leiSemAno(q) ? QString() : g.Ret(QStringLiteral("DTRACO"), texto(q, "DTLEI"), 10);
        }),
        calc([](TDmGerar &g, TClientDataSet &q) {
            return leiSemAno(q) ? g.Ret(QStringLiteral("S"), texto(q, "LEI"), 7) : QString();
        }),
        col(QStringLiteral("ANO_APLIC"), QStringLiteral("N"), 4),
    };
    // The entity's type goes to the row check along with the row.
    l.checagem = [](TDmGerar &g, TClientDataSet &q) { return LeiAto_MSG(q, g.TIPO_IDPESSOA); };
    // Each written law's COD is bound to the ?. The flag this sets is the one the query's
    // ENVIADO_TCE filter reads, so a law sent once is not selected again.
    l.sqlEnviado = QStringLiteral("UPDATE PR_LEIATO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIGO = ?");
    l.chaveEnviado = {QStringLiteral("COD")};
    return l;
}

LayoutDescrito DocumentoPessoaAM()
{
    LayoutDescrito l = base("DocumentoPessoaAM", "DocumentoPessoaAM");
    l.consulta = [](TDmGerar &) {
        // Both documents lose their punctuation before DISTINCT applies, so 123.456.789-00 and
        // 12345678900 with the same CREA give a single line.
        return QStringLiteral("SELECT DISTINCT ") + semPontuacao(QStringLiteral("A.CPF")) + QStringLiteral(" AS CPF, ") +
               semPontuacao(QStringLiteral("A.CREA")) + QStringLiteral(" AS CREA FROM CADFISCAL A ORDER BY 1, 2");
    };
    const QString S = QStringLiteral("S");
    l.campos = {fixo(QStringLiteral("2")), col(QStringLiteral("CPF"), S, 15), fixo(QStringLiteral("5")),
                col(QStringLiteral("CREA"), S, 15)};
    return l;
}

LayoutDescrito PublicacaoOrgaoOficial()
{
    LayoutDescrito l = base("PublicacaoOrgaoOficial", "Publicação Órgão Oficial");
    l.consulta = [](TDmGerar &g) {
        // No blank is added around noMes, because its own blanks separate it from WHERE and ORDER
        // BY.
        return QStringLiteral("SELECT A.* FROM PR_PUBLICACAO_ORGAO_OFICIAL A WHERE") + noMes(g, QStringLiteral("A.DT_PUBL")) +
               QStringLiteral("ORDER BY A.DT_PUBL, A.COD_LEIATO, A.COD_ORGAO");
    };
    l.parametros = ano;
    l.campos = {idPessoa(), col(QStringLiteral("COD_LEIATO"), QStringLiteral("N"), 7),
                col(QStringLiteral("DT_PUBL"), QStringLiteral("DTRACO"), 10),
                col(QStringLiteral("COD_ORGAO"), QStringLiteral("N"), 7)};
    return l;
}

LayoutDescrito CadastroSecretario()
{
    LayoutDescrito l = base("CadastroSecretario", "Cadastro Secretário");
    // Every authoriser in January, the month's new ones afterwards.
    l.consulta = [](TDmGerar &g) {
        // The first condition holds for every row when MES1 is the first month, so January sends
        // the whole table and other months send only authorisers whose DTINI lies in that month.
        // The parentheses keep noMes's AND inside the OR.
        return QStringLiteral("SELECT DISTINCT A.SEQ, A.ORGAO, A.PORT, ") + semPontuacao(QStringLiteral("A.CPF")) +
               QStringLiteral(" AS CPF, A.DTINI FROM TABAUTORIZADOR A WHERE '01' = ") + g.MES1 + QStringLiteral(" OR (") +
               noMes(g, QStringLiteral("A.DTINI")) + QStringLiteral(") ORDER BY A.SEQ, A.ORGAO, A.PORT");
    };
    l.parametros = ano;
    // The fourth field is the working year as read, and the last field is the court's code of the
    // appointing act.
    l.campos = {idPessoa(),
                col(QStringLiteral("SEQ"), QStringLiteral("N"), 7),
                col(QStringLiteral("ORGAO"), QStringLiteral("N"), 2),
                calc([](TDmGerar &, TClientDataSet &) { return DM_TCE->MEXER; }),
                col(QStringLiteral("CPF"), QStringLiteral("S"), 15),
                col(QStringLiteral("DTINI"), QStringLiteral("DTRACO"), 10),
                atoDoSecretario()};
    l.checagem = [](TDmGerar &, TClientDataSet &q) { return CadastroSecretario_MSG(q); };
    return l;
}

LayoutDescrito BaixaSecretario()
{
    LayoutDescrito l = base("BaixaSecretario", "Baixa Secretário");
    // No row check: these rows carry neither the start date nor the CPF
    // that the authorisers' check reads.
    l.consulta = [](TDmGerar &g) {
        // Selects authorisers whose end date lies in the chosen month. The motive is a literal
        // column, so every row gets the same text, formatted as S with width 250.
        return QStringLiteral("SELECT DISTINCT A.SEQ, A.PORT, A.DTFIM, 'BAIXA DE SECRETÁRIO' AS MOTIVO "
                              "FROM TABAUTORIZADOR A WHERE") +
               noMes(g, QStringLiteral("A.DTFIM")) + QStringLiteral("ORDER BY A.SEQ, A.PORT, A.DTFIM");
    };
    l.parametros = ano;
    l.campos = {idPessoa(), col(QStringLiteral("SEQ"), QStringLiteral("N"), 7),
                col(QStringLiteral("DTFIM"), QStringLiteral("DTRACO"), 10), atoDoSecretario(),
                col(QStringLiteral("MOTIVO"), QStringLiteral("S"), 250)};
    return l;
}

LayoutDescrito OrgaoOficial()
{
    LayoutDescrito l = base("OrgaoOficial", "Órgão Oficial");
    // The organs' law is the first by its key, so every run writes the same.
    l.consulta = [](TDmGerar &) {
        // The CODLEI subquery ignores the row, so every organ gets the same law: the lowest CODIGO
        // among the laws of table PR_ORGAOOFICIAL with scope 17. The left joins keep an organ that
        // has no tender, creditor or company, with nulls in those columns. With no date filter,
        // every run sends all of the entity's organs that have not been written off.
        return QStringLiteral("SELECT A.CODIGO, A.DTINI, A.NUMLIC, A.TIPOORGAO, A.OBS, C.CODTIP, ") +
               semPontuacao(QStringLiteral("C.INSMF")) +
               QStringLiteral(" AS INSMF, D.CODAUDESP, B.NUMPRO, B.ANO, B.LICIT, "
                              "(SELECT FIRST 1 L.CODIGO FROM PR_LEIATO L WHERE L.TB = 'PR_ORGAOOFICIAL' "
                              "AND L.ESCOPO_COD = 17 ORDER BY L.CODIGO) AS CODLEI "
                              "FROM PR_ORGAOOFICIAL A "
                              "LEFT JOIN CADLIC B ON B.NUMLIC = A.NUMLIC "
                              "LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
                              "LEFT JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA "
                              "WHERE A.IDPESSOA = :IDPESSOA AND A.DTBAIXA IS NULL ORDER BY A.CODIGO, B.NUMPRO");
    };
    // Binds only :IDPESSOA, since this query has no month filter that reads :ANO.
    l.parametros = [](TDmGerar &g) { return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}}; };
    const QString S = QStringLiteral("S");
    l.campos = {
        idPessoa(),
        col(QStringLiteral("CODIGO"), QStringLiteral("N"), 7),
        calc([](TDmGerar &, TClientDataSet &q) { return tipoDocumento(texto(q, "CODTIP")); }, S, 2),
        col(QStringLiteral("INSMF"), S, 15),
        col(QStringLiteral("DTINI"), QStringLiteral("DTRACO"), 10),
        calc(
            [](TDmGerar &, TClientDataSet &q) {
                // S when the organ has a tender number, N when NUMLIC is empty or blank.
                return texto(q, "NUMLIC").trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
            },
            S, 1),
        col(QStringLiteral("CODAUDESP"), S, 7),
        col(QStringLiteral("NUMPRO"), S, 9),
        col(QStringLiteral("ANO"), S, 4),
        calc([](TDmGerar &, TClientDataSet &q) { return modalidadeLicitacao(texto(q, "LICIT")); }, S, 2),
        col(QStringLiteral("TIPOORGAO"), S, 2),
        calc(
            [](TDmGerar &, TClientDataSet &q) {
                // Organs of type 4 go without the law code; every other type gets CODLEI.
                return texto(q, "TIPOORGAO").trimmed() == QLatin1String("4") ? QString() : texto(q, "CODLEI");
            },
            S, 7),
        col(QStringLiteral("OBS"), S, 250),
    };
    return l;
}

LayoutDescrito ResponsavelModulo()
{
    LayoutDescrito l = base("ResponsavelModulo", "Responsável Módulo");
    // A responsible whose creditor is missing is still sent, and the check
    // tells that the CPF is missing.
    l.consulta = [](TDmGerar &g) {
        // The CASE maps the creditor's type as tipoDocumento does, 1 to 3 and 2 to 2. Any other
        // type, or a missing creditor, leaves TIPODOC null.
        return QStringLiteral("SELECT A.CODIGO, CASE D.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC, ") +
               semPontuacao(QStringLiteral("D.INSMF")) +
               QStringLiteral(" AS CPF, A.DATAINI AS DTINI, A.TIPORESP AS TIPOPESSOA FROM PR_RESPONSAVELMODULO A "
                              "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF WHERE A.IDPESSOA = :IDPESSOA AND") +
               noMes(g, QStringLiteral("A.DATAINI")) + QStringLiteral("ORDER BY A.CODIGO");
    };
    // Binds both the entity filter and the :ANO that noMes reads.
    l.parametros = entidadeEAno;
    const QString S = QStringLiteral("S");
    // Field 5 is the constant 0, and TIPOPESSOA is written as read, without formatting.
    l.campos = {idPessoa(),
                col(QStringLiteral("CODIGO"), S, 7),
                col(QStringLiteral("TIPODOC"), S, 2),
                col(QStringLiteral("CPF"), S, 15),
                fixo(QStringLiteral("0")),
                col(QStringLiteral("DTINI"), QStringLiteral("DTRACO"), 10),
                lido(QStringLiteral("TIPOPESSOA"))};
    // The row check receives the entity number without leading zeros, e.g. 007 becomes 7.
    l.checagem = [](TDmGerar &g, TClientDataSet &q) { return ResponsavelModulo_MSG(q, numeroEntidade(g)); };
    return l;
}

LayoutDescrito BaixaResponsavelModulo()
{
    LayoutDescrito l = base("BaixaResponsavelModulo", "Baixa Responsável Módulo");
    l.consulta = [](TDmGerar &g) {
        // Selects responsibles whose write-off date lies in the chosen month, and sends that date
        // as DTFIM.
        return QStringLiteral("SELECT A.CODIGO, A.MOTIVO, A.DTBAIXA AS DTFIM FROM PR_RESPONSAVELMODULO A "
                              "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF WHERE A.IDPESSOA = :IDPESSOA AND") +
               noMes(g, QStringLiteral("A.DTBAIXA")) + QStringLiteral("ORDER BY A.CODIGO");
    };
    l.parametros = entidadeEAno;
    l.campos = {idPessoa(), col(QStringLiteral("CODIGO"), QStringLiteral("S"), 7),
                col(QStringLiteral("DTFIM"), QStringLiteral("DTRACO"), 10),
                col(QStringLiteral("MOTIVO"), QStringLiteral("S"), 250)};
    return l;
}

// Each wrapper builds its description anew at every call and hands it to GeraLayout; these are the
// functions that entradas dispatches.
void GeraLeiAto(TDmGerar &g) { g.GeraLayout(LeiAto()); }
void GeraDocumentoPessoaAM(TDmGerar &g) { g.GeraLayout(DocumentoPessoaAM()); }
void GeraPublicacaoOrgaoOficial(TDmGerar &g) { g.GeraLayout(PublicacaoOrgaoOficial()); }
void GeraCadastroSecretario(TDmGerar &g) { g.GeraLayout(CadastroSecretario()); }
void GeraBaixaSecretario(TDmGerar &g) { g.GeraLayout(BaixaSecretario()); }
void GeraOrgaoOficial(TDmGerar &g) { g.GeraLayout(OrgaoOficial()); }
void GeraResponsavelModulo(TDmGerar &g) { g.GeraLayout(ResponsavelModulo()); }
void GeraBaixaResponsavelModulo(TDmGerar &g) { g.GeraLayout(BaixaResponsavelModulo()); }

std::vector<EntradaLayout> entradas()
{
    // nome and titulo are captured by copy because the arguments are temporaries that end with the
    // call, while the entry's function is kept and run later.
    auto vazio = [](const QString &nome, const QString &titulo) {
        return EntradaLayout{nome, [nome, titulo](TDmGerar &g) { g.GeraArquivoVazio(nome, modulo(), titulo); }};
    };
    // The order of this list is the dispatch order, starting with PessoaAM; the three empty files
    // take their places between the written layouts.
    return {
        {QStringLiteral("PessoaAM"), PessoaAM},
        {QStringLiteral("LeiAto"), GeraLeiAto},
        vazio(QStringLiteral("InexistenciaDocumentoPessoa"), QStringLiteral("InexistenciaDocumentoPessoa")),
        {QStringLiteral("DocumentoPessoaAM"), GeraDocumentoPessoaAM},
        {QStringLiteral("PublicacaoOrgaoOficial"), GeraPublicacaoOrgaoOficial},
        {QStringLiteral("CadastroSecretario"), GeraCadastroSecretario},
        {QStringLiteral("BaixaSecretario"), GeraBaixaSecretario},
        {QStringLiteral("OrgaoOficial"), GeraOrgaoOficial},
        vazio(QStringLiteral("BaixaOrgaoOficial"), QStringLiteral("Baixa Órgão Oficial")),
        vazio(QStringLiteral("InexistenciaOrgaoOficial"), QStringLiteral("Inexistência Órgão Oficial")),
        {QStringLiteral("ResponsavelModulo"), GeraResponsavelModulo},
        {QStringLiteral("BaixaResponsavelModulo"), GeraBaixaResponsavelModulo},
    };
}

}  // namespace cadastros

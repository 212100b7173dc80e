// The registers module ("Cadastros"): persons, laws and acts, the persons'
// other documents, the official organs and their publications, the
// secretaries who authorise expenses and the module responsibles.
#include "layouts/LayoutsCadastros.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgCadastros.h"

namespace cadastros {

QString modalidadeLicitacao(const QString &licit)
{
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
    const int n = g._CbEnt.trimmed().toInt(&ok);
    return ok ? QString::number(n) : g._CbEnt.trimmed();
}

}  // namespace cadastros

namespace {

QString anoDeTrabalho(TDmGerar &, TClientDataSet &)
{
    return DM_TCE->MEXER;
}

// TIPODOC of a creditor: 3 (CNPJ) for a company, 2 (CPF) for a person.
QString tipoDocumento(TDmGerar &, TClientDataSet &q)
{
    const QString t = valorDe(q, "CODTIP").trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("3");
    if (t == QLatin1String("2"))
        return QStringLiteral("2");
    return QString();
}

// The act that appointed the authoriser, as the court knows it.
ValorCampo atoDoSecretario()
{
    return codigoLei(kIndiceLei, [](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(QStringLiteral("PORT"))->Value(), QStringLiteral("TABAUTORIZADOR"),
                            QStringLiteral("N"), DM_TCE->MEXER};
    });
}

// Laws of these types are sent with their number alone (field 9); the
// others with number, year and date (fields 6 to 8).
bool leiSemAno(TDmGerar &, TClientDataSet &q)
{
    const int tipo = valorDe(q, "TIPO").trimmed().toInt();
    return (tipo >= 104 && tipo <= 109) || tipo == 304;
}

// The daily package sends only type 304 by its number alone.
bool leiSoNumeroDiario(TDmGerar &, TClientDataSet &q)
{
    return valorDe(q, "TIPO").trimmed().toInt() == 304;
}
}  // namespace

namespace layouts {

// The whole register every run, read in the persons dataset; the checks of
// later modules read the register fresh, not these rows. The daily package
// writes it the same way.
LayoutDescrito pessoaAM()
{
    return {.nome = "PessoaAM",
            .titulo = "PessoaAM",
            .dados = []() -> TClientDataSet & { return DM_TCE->CdsPessoa; },
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT TIPODOC, ") + semPontuacao(QStringLiteral("DOC")) +
                           QStringLiteral(" AS DOC, NOME, ENDERECO, IBGE, UF, "
                                          "REPLACE(REPLACE(CEP, '-', ''), '.', '') AS CEP, ENVIADO, DTENVIO, "
                                          "EXCLUIDO_VESPRA FROM PR_PESSOAAM WHERE TIPODOC IN (2, 3) ORDER BY 1, 2");
                },
            .campos = {num("TIPODOC", 2), texto("DOC", 15), texto("NOME", 100), texto("ENDERECO", 250),
                       num([](TDmGerar &, TClientDataSet &q) { return valorDe(q, "CEP").trimmed().left(8); }, 8),
                       // The municipality's code without the state's two digits.
                       num([](TDmGerar &, TClientDataSet &q) { return valorDe(q, "IBGE").mid(2, 5); }, 5),
                       texto("UF", 2)},
            .checagem = [](TDmGerar &, TClientDataSet &q) { return PessoaAM_MSG(q); }};
}

// The laws and acts not sent yet. The law number is read whole: the file
// cuts it to its width, and the check shows it as registered.
//
// The daily package's line differs in three things: field 3 is the
// executive entity's court code; only type 304 moves the number to field
// 9; and that law's year (field 7) is a number field of an empty value,
// "0000". A law of type 304 in each:
//     monthly 1234567|15|1234567|304|9||||88|2026|
//     daily   1234567|15|7654321|304|9||0000||88|2026|
LayoutDescrito leiAto(Pacote pacote)
{
    const bool diario = pacote == Pacote::Diario;
    const CondicaoCampo soNumero = diario ? CondicaoCampo(leiSoNumeroDiario) : CondicaoCampo(leiSemAno);
    const CondicaoCampo comAno = [soNumero](TDmGerar &g, TClientDataSet &q) { return !soNumero(g, q); };
    const ValorCampo executora = diario ? ValorCampo([](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA_EXECUTORA; })
                                        : idPessoa();
    const CampoLayout ano =
        diario ? num([](TDmGerar &g,
                        TClientDataSet &q) { return leiSoNumeroDiario(g, q) ? QString() : valorDe(q, "ANO_LEI"); },
                     4)
               : quando(comAno, num("ANO_LEI", 4));
    return {.nome = "LeiAto",
            .titulo = "LeiAto",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral(
                        "SELECT DISTINCT CAST(A.CODIGO AS INTEGER) AS COD, CAST(A.DRAV_LEIATO AS VARCHAR(20)) AS LEI, "
                        "A.TIPO_COD AS TIPO, A.ESCOPO_COD AS ESCOPO, A.ANOLEI AS ANO_LEI, CAST(A.DTLEI AS DATE) AS "
                        "DTLEI, A.ANOINICIAL AS ANO_APLIC FROM PR_LEIATO A "
                        "WHERE COALESCE(A.EXCLUIDO_VESPRA, 'N') = 'N' AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER "
                        "BY 1");
                },
            .campos = {texto(idPessoa(), 7), texto("COD", 7), texto(executora, 7), texto("TIPO", 3),
                       texto("ESCOPO", 4), quando(comAno, texto("LEI", 7)), ano, quando(comAno, data("DTLEI")),
                       quando(soNumero, texto("LEI", 7)), num("ANO_APLIC", 4)},
            .checagem = [](TDmGerar &g, TClientDataSet &q) { return LeiAto_MSG(q, g.TIPO_IDPESSOA); },
            .sqlEnviado = "UPDATE PR_LEIATO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIGO = ?",
            .chaveEnviado = {"COD"},
            .registroComum = true};
}

LayoutDescrito inexistenciaDocumentoPessoa()
{
    return vazio("InexistenciaDocumentoPessoa", "InexistenciaDocumentoPessoa");
}

std::vector<LayoutDescrito> cadastros()
{
    return {
        pessoaAM(),
        leiAto(Pacote::Mensal),
        inexistenciaDocumentoPessoa(),

        {.nome = "DocumentoPessoaAM",
         .titulo = "DocumentoPessoaAM",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT DISTINCT ") + semPontuacao(QStringLiteral("A.CPF")) +
                        QStringLiteral(" AS CPF, ") + semPontuacao(QStringLiteral("A.CREA")) +
                        QStringLiteral(" AS CREA FROM CADFISCAL A ORDER BY 1, 2");
             },
         .campos = {fixo("2"), texto("CPF", 15), fixo("5"), texto("CREA", 15)}},

        {.nome = "PublicacaoOrgaoOficial",
         .titulo = "Publicação Órgão Oficial",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.* FROM PR_PUBLICACAO_ORGAO_OFICIAL A WHERE") +
                        noMes(g, QStringLiteral("A.DT_PUBL")) +
                        QStringLiteral("ORDER BY A.DT_PUBL, A.COD_LEIATO, A.COD_ORGAO");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("COD_LEIATO", 7), data("DT_PUBL"), num("COD_ORGAO", 7)}},

        // Every authoriser in January, the month's new ones afterwards.
        {.nome = "CadastroSecretario",
         .titulo = "Cadastro Secretário",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT A.SEQ, A.ORGAO, A.PORT, ") + semPontuacao(QStringLiteral("A.CPF")) +
                        QStringLiteral(" AS CPF, A.DTINI FROM TABAUTORIZADOR A WHERE '01' = ") + g.MES1 +
                        QStringLiteral(" OR (") + noMes(g, QStringLiteral("A.DTINI")) +
                        QStringLiteral(") ORDER BY A.SEQ, A.ORGAO, A.PORT");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 7), num("ORGAO", 2), lido(anoDeTrabalho), texto("CPF", 15),
                    data("DTINI"), num(atoDoSecretario(), 7)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return CadastroSecretario_MSG(q); }},

        // No row check: these rows carry neither the start date nor the CPF
        // that the authorisers' check reads.
        {.nome = "BaixaSecretario",
         .titulo = "Baixa Secretário",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT A.SEQ, A.PORT, A.DTFIM, 'BAIXA DE SECRETÁRIO' AS MOTIVO "
                                       "FROM TABAUTORIZADOR A WHERE") +
                        noMes(g, QStringLiteral("A.DTFIM")) + QStringLiteral("ORDER BY A.SEQ, A.PORT, A.DTFIM");
             },
         .parametros = parametrosAno,
         .campos = {texto(idPessoa(), 7), num("SEQ", 7), data("DTFIM"), num(atoDoSecretario(), 7),
                    texto("MOTIVO", 250)}},

        // The organs' law is the first by its key, so every run writes the same.
        {.nome = "OrgaoOficial",
         .titulo = "Órgão Oficial",
         .consulta =
             [](TDmGerar &) {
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
             },
         .parametros = [](TDmGerar &g) { return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}}; },
         .campos = {texto(idPessoa(), 7), num("CODIGO", 7), texto(tipoDocumento, 2), texto("INSMF", 15),
                    data("DTINI"),
                    texto(
                        [](TDmGerar &, TClientDataSet &q) {
                            return valorDe(q, "NUMLIC").trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
                        },
                        1),
                    texto("CODAUDESP", 7), texto("NUMPRO", 9), texto("ANO", 4),
                    texto([](TDmGerar &,
                             TClientDataSet &q) { return cadastros::modalidadeLicitacao(valorDe(q, "LICIT")); },
                          2),
                    texto("TIPOORGAO", 2),
                    quando([](TDmGerar &,
                              TClientDataSet &q) { return valorDe(q, "TIPOORGAO").trimmed() != QLatin1String("4"); },
                           texto("CODLEI", 7)),
                    texto("OBS", 250)}},

        vazio("BaixaOrgaoOficial", "Baixa Órgão Oficial"),
        // No box of its own: it follows BaixaOrgaoOficial's.
        vazio("InexistenciaOrgaoOficial", "Inexistência Órgão Oficial"),

        // A responsible whose creditor is missing is still sent, and the
        // check tells that the CPF is missing.
        {.nome = "ResponsavelModulo",
         .titulo = "Responsável Módulo",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.CODIGO, CASE D.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC, ") +
                        semPontuacao(QStringLiteral("D.INSMF")) +
                        QStringLiteral(" AS CPF, A.DATAINI AS DTINI, A.TIPORESP AS TIPOPESSOA FROM PR_RESPONSAVELMODULO A "
                                       "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF WHERE A.IDPESSOA = :IDPESSOA AND") +
                        noMes(g, QStringLiteral("A.DATAINI")) + QStringLiteral("ORDER BY A.CODIGO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CODIGO", 7), texto("TIPODOC", 2), texto("CPF", 15), fixo("0"),
                    data("DTINI"), lido("TIPOPESSOA")},
         .checagem = [](TDmGerar &g,
                        TClientDataSet &q) { return ResponsavelModulo_MSG(q, cadastros::numeroEntidade(g)); }},

        {.nome = "BaixaResponsavelModulo",
         .titulo = "Baixa Responsável Módulo",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT A.CODIGO, A.MOTIVO, A.DTBAIXA AS DTFIM FROM PR_RESPONSAVELMODULO A "
                                       "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF WHERE A.IDPESSOA = :IDPESSOA AND") +
                        noMes(g, QStringLiteral("A.DTBAIXA")) + QStringLiteral("ORDER BY A.CODIGO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("CODIGO", 7), data("DTFIM"), texto("MOTIVO", 250)}},
    };
}

}  // namespace layouts

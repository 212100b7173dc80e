// The contracts module ("Contratos"): the month's contracts with their
// agreements, parties, values, budget allocations and tenders, the month's
// amendments by kind, and the publications of both. Four layouts of the
// court's list are always empty.
//
// A contract is alias K and its entity E in every query, an amendment A
// and the contract's supplier F. The month's contracts are those of the
// working year (K.ANO) signed in the month (DTASSI); the month's amendments
// those dated in it (DTLAN), whatever the contract's year. Every line names
// a contract by the same five fields: the kind of act (2 for a price
// registration record), the origin, its detailed number, its year and the
// entity's taxpayer number.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgContratos.h"
#include "validation/MsgEmpenhos.h"
#include "validation/UMsg.h"

#include <memory>

namespace {

ValorCampo constante(const char *texto)
{
    return [texto](TDmGerar &, TClientDataSet &) { return QString::fromLatin1(texto); };
}

// A document column trimmed and without its punctuation.
QString documentoSemPontuacao(const QString &coluna)
{
    return semPontuacao(QStringLiteral("TRIM(") + coluna + QLatin1Char(')'));
}

// What names a contract on every line, and the key its checks report:
// CODIGO, the part of the contract's code ("12/2026") before its "/".
const QString kContrato = QStringLiteral("CAST(CASE WHEN POSITION('/' IN K.CODIGO) > 0 "
                                         "THEN SUBSTRING(K.CODIGO FROM 1 FOR POSITION('/' IN K.CODIGO) - 1) "
                                         "ELSE K.CODIGO END AS VARCHAR(20)) AS CODIGO, "
                                         "CASE WHEN K.ATAREGPRECO = 'S' THEN 2 ELSE 1 END AS TIPOATO, "
                                         "K.CONTRATONUM, K.ANO, ") +
                          documentoSemPontuacao(QStringLiteral("E.CGC")) + QStringLiteral(" AS CNPJ_ENTIDADE");
CamposLayout contrato()
{
    return {num("TIPOATO", 1), fixo("1"), texto("CONTRATONUM", 9), num("ANO", 4), texto("CNPJ_ENTIDADE", 15)};
}

// The supplier's kind of document (3 a company, 2 a person) and document.
const QString kFornecedor =
    QStringLiteral(", CAST(CASE F.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' END AS VARCHAR(2)) AS TIPODOC_RESP, ") +
    documentoSemPontuacao(QStringLiteral("F.INSMF")) + QStringLiteral(" AS DOC_RESP");
const QString kComFornecedor = QStringLiteral("INNER JOIN DESFOR F ON F.CODIF = K.CODIF ");

const QString kDaEntidade = QStringLiteral("WHERE E.CODAUDESP = :IDPESSOA AND");

// The entity's contracts of the working year signed in the month, with
// what `juncoes` joins to them.
QString contratosDoMes(const TDmGerar &g, const QString &juncoes = {})
{
    return QStringLiteral(" FROM CONTRATOS K INNER JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA ") + juncoes +
           kDaEntidade + noMes(g, QStringLiteral("K.DTASSI")) + QStringLiteral("AND K.ANO = :ANO ");
}

// What names an amendment, after the contract: 6 its term, 7 its year, 8
// its date, 9 its history code (the first two characters of its kind).
// Ordered by contract, date and term, so that a file made twice is the
// same file.
const QString kAditivo = kContrato + QStringLiteral(", A.TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANOADITIVO, A.DTLAN, "
                                                    "TRIM(SUBSTRING(A.TIPOHIST FROM 1 FOR 2)) AS CODHIST");
const QString kOrdemAditivos = QStringLiteral("ORDER BY 1, 8, 6");

// The amendments of the entity's contracts dated in the month.
QString aditivosDoMes(const TDmGerar &g, const QString &juncoes = {})
{
    return QStringLiteral(" FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS K ON K.CODIGO = A.CONTRATO "
                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA ") +
           juncoes + kDaEntidade + noMes(g, QStringLiteral("A.DTLAN"));
}
const QString kCodigoHistorico = QStringLiteral(" TRIM(SUBSTRING(A.TIPOHIST FROM 1 FOR 2)) ");

// The amendment's number: its term up to the first "/".
QString numeroAditivo(TDmGerar &, TClientDataSet &q)
{
    return valorDe(q, "TERMO").section(QLatin1Char('/'), 0, 0);
}

// The fields that open an amendment's line: the entity, the amendment's
// number and year.
CamposLayout aditivo()
{
    return {texto(idPessoa(), 7), texto(numeroAditivo, 9), num("ANOADITIVO", 4)};
}

// Fields 1 to 13 of the amendment layouts of one kind: the amendment, its
// kind and operation, the contract, and the supplier as the party.
CamposLayout aditivoComFornecedor(ValorCampo tipo, ValorCampo operacao)
{
    return aditivo() + CamposLayout{texto(std::move(tipo), 2), texto(std::move(operacao), 2)} + contrato() +
           CamposLayout{texto(constante("1"), 2), texto("TIPODOC_RESP", 2), texto("DOC_RESP", 15)};
}

// The history code, or `para98` for the code 98 (a term and value
// amendment, which each of those layouts writes as its own operation).
ValorCampo operacaoDoHistorico(const char *para98)
{
    return [para98](TDmGerar &, TClientDataSet &q) {
        const QString codigo = valorDe(q, "CODHIST").trimmed();
        return codigo == QLatin1String("98") ? QString::fromLatin1(para98) : codigo;
    };
}

// The amendments of one kind of history code, with their supplier.
std::function<QString(TDmGerar &)> aditivosDoHistorico(const QString &codigos, const QString &colunas)
{
    return [codigos, colunas](TDmGerar &g) {
        return QStringLiteral("SELECT DISTINCT ") + kAditivo + kFornecedor + colunas +
               aditivosDoMes(g, kComFornecedor) + QStringLiteral("AND") + kCodigoHistorico + QStringLiteral("IN (") +
               codigos + QStringLiteral(") ") + kOrdemAditivos;
    };
}

bool aditivoChecado(TDmGerar &, TClientDataSet &q)
{
    return AditivoContrato_MSG(q);
}

// The court's kind of amendment and of operation of an amendment of
// `AditivoContrato`: the third selection of a term and value amendment
// (98) is its value part.
QString tipoAditivo(TDmGerar &, TClientDataSet &q)
{
    const QString selecao = valorDe(q, "SELECAO").trimmed();
    if (selecao == QLatin1String("2"))
        return QStringLiteral("1");
    if (selecao == QLatin1String("3"))
        return QStringLiteral("4");
    const QString c = valorDe(q, "CODHIST").trimmed();
    if (c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3") || c == QLatin1String("11"))
        return QStringLiteral("4");
    if (c == QLatin1String("5") || c == QLatin1String("6"))
        return QStringLiteral("1");
    if (c == QLatin1String("7"))
        return QStringLiteral("2");
    if (c == QLatin1String("8"))
        return QStringLiteral("3");
    if (c == QLatin1String("9") || c == QLatin1String("10"))
        return QStringLiteral("5");
    return QStringLiteral("99");
}

QString operacaoAditivo(TDmGerar &, TClientDataSet &q)
{
    const QString selecao = valorDe(q, "SELECAO").trimmed();
    if (selecao == QLatin1String("2"))
        return QStringLiteral("5");
    if (selecao == QLatin1String("3"))
        return QStringLiteral("2");
    const QString historico = valorDe(q, "TIPOHIST").toUpper();
    if (historico.contains(QLatin1String("PRORROGA")) || historico.contains(QStringLiteral("ACRÉSCIMO")))
        return QStringLiteral("5");
    if (historico.contains(QLatin1String("DIMINUI")))
        return QStringLiteral("6");
    if (historico.contains(QLatin1String("EQUIL")))
        return QStringLiteral("1");
    if (historico.contains(QLatin1String("OUTROS")))
        return QStringLiteral("99");
    if (historico.contains(QLatin1String("RESCIS")))
        return QStringLiteral("10");
    const QString c = valorDe(q, "CODHIST").trimmed();
    bool numero = false;
    const int n = c.toInt(&numero);
    if (numero && ((n >= 1 && n <= 11) || n == 99) && c == QString::number(n))
        return c;
    return QStringLiteral("99");
}

// The court's kind of guarantee of the contract's code.
QString tipoGarantia(TDmGerar &, TClientDataSet &q)
{
    static const QStringList codigos = {QStringLiteral("CA"), QStringLiteral("TI"), QStringLiteral("SE"),
                                        QStringLiteral("FI"), QStringLiteral("SG")};
    const int i = int(codigos.indexOf(valorDe(q, "GARANT").trimmed()));
    return i < 0 ? QStringLiteral("99") : QString::number(i + 1);
}

// Any guarantee the court does not list is described as another one.
QString descricaoGarantia(TDmGerar &g, TClientDataSet &q)
{
    return !q.FieldByName(QStringLiteral("GARANT"))->IsNull() && tipoGarantia(g, q) == QLatin1String("99")
               ? QStringLiteral("OUTRAS GARANTIAS")
               : QString();
}

// A rescission fine first, else a default fine, else none (3).
QString tipoMulta(TDmGerar &, TClientDataSet &q)
{
    if (!valorDe(q, "MULTA_RESCISORIA").trimmed().isEmpty())
        return QStringLiteral("1");
    if (!valorDe(q, "MULTA_INADIMPLENCIA").trimmed().isEmpty())
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// A supply contract is of kind 3; a kind that is no number is none.
QString fornecimento(TDmGerar &, TClientDataSet &q)
{
    return valorDe(q, "TIPOCO").trimmed().toInt() == 3 ? QStringLiteral("S") : QStringLiteral("N");
}

// A kind that is no number is sent as no supply and reported.
bool tipoContratoInvalido(TClientDataSet &q)
{
    const QString tipo = valorDe(q, "TIPOCO").trimmed();
    bool numero = false;
    tipo.toInt(&numero);
    if (tipo.isEmpty() || numero)
        return false;
    TMSG::Log(QStringLiteral("Contrato"), QStringLiteral("Tipo do contrato não é um número: ") + tipo + QLatin1Char('.'),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (CONTRATO Nº ") + valorDe(q, "CODIGO") +
                  QLatin1Char(')'),
              q.RecNo());
    return true;
}

// The tender's modality from its text, by the first of the court's names
// it holds.
QString modalidadeLicitacao(TDmGerar &, TClientDataSet &q)
{
    static const std::pair<QString, const char *> modalidades[] = {
        {QStringLiteral("CONVITE"), "1"},  {QStringLiteral("TOMADA"), "2"},   {QStringLiteral("CONCORR"), "3"},
        {QStringLiteral("CONCURSO"), "4"}, {QStringLiteral("LEILÃO"), "5"},   {QStringLiteral("PREGÃO"), "6"},
        {QStringLiteral("DISPEN"), "7"},   {QStringLiteral("INEXIGIB"), "8"},
    };
    const QString licit = valorDe(q, "LICIT");
    for (const auto &[nome, codigo] : modalidades)
        if (licit.contains(nome))
            return QString::fromLatin1(codigo);
    return {};
}

// The month's contracts with their agreements, those without a situation
// in the court's transfer system or those with one.
std::function<QString(TDmGerar &)> contratoXConvenio(bool comSituacao)
{
    return [comSituacao](TDmGerar &g) {
        return QStringLiteral("SELECT ") + kContrato + QStringLiteral(", C.SEQ_ORDCRO, C.PR_CODSIT") +
               contratosDoMes(g, QStringLiteral("INNER JOIN CADCONV C ON C.NUMERO = K.CODIGO ")) +
               (comSituacao ? QStringLiteral("AND C.PR_CODSIT IS NOT NULL AND TRIM(C.PR_CODSIT) <> '' ")
                            : QStringLiteral("AND (C.PR_CODSIT IS NULL OR TRIM(C.PR_CODSIT) = '') ")) +
               QStringLiteral("ORDER BY K.CODIGO, C.SEQ_ORDCRO");
    };
}

// The parties of the entity's contracts signed in the month or amended in
// it: one selection per kind of party, each with its document.
QString partesContrato(TDmGerar &g)
{
    const QString periodo = QStringLiteral("LEFT JOIN CONTRATOSADITAMENTO A ON A.CONTRATO = K.CODIGO ") + kDaEntidade +
                            QStringLiteral(" ((") + noMes(g, QStringLiteral("K.DTASSI")) +
                            QStringLiteral("AND K.ANO = :ANO) OR (") + noMes(g, QStringLiteral("A.DTLAN")) +
                            QStringLiteral(")) ");
    const QString contratos = QStringLiteral(" FROM CONTRATOS K INNER JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA ");
    const auto selecao = [&](const char *parte, const QString &tipoDoc, const QString &documento,
                             const QString &juncoes) {
        return QStringLiteral("SELECT ") + kContrato + QStringLiteral(", CAST('") + QLatin1String(parte) +
               QStringLiteral("' AS VARCHAR(2)) AS TIPOPARTE, CAST(") + tipoDoc +
               QStringLiteral(" AS VARCHAR(2)) AS TIPODOC_RESP, CAST(") + documentoSemPontuacao(documento) +
               QStringLiteral(" AS VARCHAR(18)) AS DOC_RESP") + contratos + juncoes + periodo;
    };
    const QString responsavel = QStringLiteral("'2'");
    const QString tipoFornecedor = QStringLiteral("CASE F.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' END");
    return selecao("5", responsavel, QStringLiteral("E.CPF_CONT"), kComFornecedor) + QStringLiteral(" UNION ") +
           selecao("3", responsavel, QStringLiteral("E.CPF_CONT"), kComFornecedor) + QStringLiteral(" UNION ") +
           selecao("1", tipoFornecedor, QStringLiteral("F.INSMF"), kComFornecedor) + QStringLiteral(" UNION ") +
           selecao("2", QStringLiteral("CASE S.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' END"), QStringLiteral("S.INSMF"),
                   kComFornecedor + QStringLiteral("INNER JOIN DESFOR_SOCIOS X ON X.CODIF = F.CODIF "
                                                   "INNER JOIN DESFOR S ON S.CODIF = X.CODIF_SOCIO ")) +
           QStringLiteral(" UNION ") +
           selecao("4", responsavel, QStringLiteral("P.CPF"),
                   QStringLiteral("LEFT JOIN DESFOR F ON F.CODIF = K.CODIF "
                                  "INNER JOIN CPFCONTRATOS P ON P.CONTRATO = K.CODIGO ")) +
           QStringLiteral("ORDER BY 1, 6, 8");
}

LayoutDescrito parteContrato()
{
    // The persons register, read fresh for the file.
    auto pessoas = std::make_shared<CadastroPessoas>();
    return {.nome = "ParteContrato",
            .titulo = "Parte Contrato",
            .verificacaoArquivo =
                [pessoas](TDmGerar &) {
                    *pessoas = CadastroPessoas::le();
                    return false;
                },
            .consulta = partesContrato,
            .parametros = parametrosEntidadeEAno,
            .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                      CamposLayout{texto("TIPOPARTE", 2), texto("TIPODOC_RESP", 2), texto("DOC_RESP", 15)},
            .checagem = [pessoas](TDmGerar &, TClientDataSet &q) { return ParteContrato_MSG(q, *pessoas); },
            .aoTerminar = [pessoas](TDmGerar &) { *pessoas = CadastroPessoas(); }};
}

// The parts of the allocation's codes the court takes, by position.
const QString kPartesDotacao = QStringLiteral(
    "SUBSTRING(D.CATEC FROM 1 FOR 1) AS CATEGORIA, SUBSTRING(D.CATEC FROM 3 FOR 1) AS GRUPO, "
    "SUBSTRING(D.CATEC FROM 5 FOR 2) AS MODALIDADE, SUBSTRING(D.CATEC FROM 8 FOR 2) AS ELEMENTO, "
    "SUBSTRING(D.CATEC FROM 11 FOR 2) AS SUBELEMENTO, SUBSTRING(D.CATEC FROM 14 FOR 2) AS DETALHE, "
    "SUBSTRING(D.CODLO FROM 3 FOR 2) AS ORGAO, SUBSTRING(D.CODLO FROM 5 FOR 2) AS UNIDADE, "
    "SUBSTRING(D.CFPRO FROM 1 FOR 2) AS FUNCAO, SUBSTRING(D.CFPRO FROM 4 FOR 3) AS SUBFUNCAO, "
    "SUBSTRING(D.CFPRO FROM 8 FOR 4) AS PROGRAMA, SUBSTRING(D.CFPRO FROM 13 FOR 4) AS PROJATIV");

}  // namespace

namespace layouts {

std::vector<LayoutDescrito> contratos()
{
    return {
        // The numbers of the contracts of 2012 and before are not checked:
        // they were registered before the court's rule.
        {.nome = "Contrato",
         .titulo = "Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kContrato +
                        QStringLiteral(", K.DTASSI, K.OBJETO, K.VIGENI, K.VIGENF, K.REGEXE, K.SUBCON, K.TIPOCO, "
                                       "K.TIPOFORPAG, K.MULTA_RESCISORIA, K.MULTA_INADIMPLENCIA, K.GARANT, "
                                       "COALESCE(K.VALCON, 0) AS VALCON") +
                        contratosDoMes(g, QStringLiteral("LEFT JOIN DESPES D ON D.CONTRATO = K.CODIGO "
                                                         "LEFT JOIN DESFOR F ON F.CODIF = K.CODIF ")) +
                        QStringLiteral("ORDER BY 1");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                   CamposLayout{data("DTASSI"), texto("OBJETO", 1500), data("VIGENI"), data("VIGENF"),
                                texto("REGEXE", 2), texto("SUBCON", 1), fixo("N"), texto(fornecimento, 1),
                                texto("TIPOFORPAG", 2), texto(tipoMulta, 2), fixo(""), texto(tipoGarantia, 2),
                                texto(descricaoGarantia, 250), valor("VALCON", 16)},
         .checagem =
             [](TDmGerar &, TClientDataSet &q) {
                 const bool numero = valorDe(q, "ANO").trimmed().toInt() > 2012 && Contrato_MSG(q);
                 return tipoContratoInvalido(q) || numero;
             }},

        {.nome = "ContratoXConvenio",
         .titulo = "Contrato X Convênio",
         .consulta = contratoXConvenio(false),
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() + CamposLayout{num("SEQ_ORDCRO", 9), num("ANO", 4)}},

        parteContrato(),

        {.nome = "ValorContratado",
         .titulo = "Valor Contratado",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kContrato + kFornecedor +
                        QStringLiteral(", COALESCE(K.VALCON, 0) AS VALCON") + contratosDoMes(g, kComFornecedor) +
                        QStringLiteral("ORDER BY 1");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                   CamposLayout{texto(constante("1"), 2), texto("TIPODOC_RESP", 2), texto("DOC_RESP", 15),
                                valor("VALCON", 16)}},

        // By the year the contract was signed in, whatever year it was
        // registered under.
        {.nome = "RecursoOrcamentarioContrato",
         .titulo = "Recurso Orçamentário Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT CASE WHEN K.ATAREGPRECO = 'S' THEN 2 ELSE 1 END AS TIPOATO, "
                                       "K.CONTRATONUM, K.ANO, ") +
                        documentoSemPontuacao(QStringLiteral("E.CGC")) + QStringLiteral(" AS CNPJ_ENTIDADE, B.VINCODIGO, ") +
                        kPartesDotacao +
                        QStringLiteral(", CAST(COALESCE(SUM(D.VALOR), 0) AS NUMERIC(18,2)) AS VALOR "
                                       "FROM CONTRATOS_DOTACAO D INNER JOIN CONTRATOS K ON K.CODIGO = D.CONTRATO "
                                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = K.EMPRESA "
                                       "INNER JOIN DESDIS B ON B.FICHA = D.FICHA ") +
                        kDaEntidade + noMes(g, QStringLiteral("K.DTASSI")) +
                        QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 "
                                       "ORDER BY 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                   CamposLayout{texto("VINCODIGO", 5), num("CATEGORIA", 1), num("GRUPO", 1), num("MODALIDADE", 2),
                                num("ELEMENTO", 2), num("SUBELEMENTO", 2), num("DETALHE", 2), lido(anoExercicio()),
                                num("ORGAO", 2), num("UNIDADE", 3), num("FUNCAO", 2), num("SUBFUNCAO", 3),
                                num("PROGRAMA", 4), num("PROJATIV", 4), lido(anoExercicio()), valor("VALOR", 16)}},

        {.nome = "ContratoXLicitacao",
         .titulo = "Contrato X Licitação",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kContrato +
                        QStringLiteral(", EL.CODAUDESP AS IDPESSOA_LICITACAO, L.NUMPRO, L.LICIT") +
                        contratosDoMes(g, QStringLiteral("INNER JOIN CADLICITACAO T ON T.NLICITACAO = K.NUMLIC "
                                                         "INNER JOIN CADLIC L ON L.NUMLIC = T.NLICITACAO "
                                                         "INNER JOIN TABEMPRESA EL ON EL.EMPRESA = L.EMPRESA ")) +
                        QStringLiteral("ORDER BY 1, 6, 7");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                   CamposLayout{num("IDPESSOA_LICITACAO", 7), texto("NUMPRO", 9), num("ANO", 4),
                                texto(modalidadeLicitacao, 2)}},

        {.nome = "NumeroAditivoContrato",
         .titulo = "Número Aditivo Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kAditivo + aditivosDoMes(g) + kOrdemAditivos;
             },
         .parametros = parametrosEntidadeEAno,
         .campos = aditivo() + contrato()},

        // An amendment of term and value (history code 98) gives a line of
        // each kind.
        {.nome = "AditivoContrato",
         .titulo = "Aditivo Contrato",
         .consulta =
             [](TDmGerar &g) {
                 const auto selecao = [&g](int n, const QString &condicao) {
                     return QStringLiteral("SELECT DISTINCT ") + kAditivo + kFornecedor +
                            QStringLiteral(", A.TIPOHIST, %1 AS SELECAO").arg(n) + aditivosDoMes(g, kComFornecedor) +
                            QStringLiteral("AND") + condicao;
                 };
                 const QString e98 = kCodigoHistorico + QStringLiteral("= '98' ");
                 return selecao(1, QStringLiteral(" COALESCE(") + kCodigoHistorico + QStringLiteral(", '') <> '98' ")) +
                        QStringLiteral("UNION ALL ") + selecao(2, e98) + QStringLiteral("UNION ALL ") +
                        selecao(3, e98) + QStringLiteral("ORDER BY 1, 8, 6, 13");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = aditivoComFornecedor(tipoAditivo, operacaoAditivo) + CamposLayout{data("DTLAN")},
         .checagem = aditivoChecado},

        {.nome = "AditivoValorContrato",
         .titulo = "Aditivo Valor Contrato",
         .consulta = aditivosDoHistorico(QStringLiteral("'1', '2', '3', '11', '98'"),
                                         QStringLiteral(", COALESCE(A.VALOR, 0) AS VALOR, "
                                                        "COALESCE(K.VALCON, 0) + COALESCE(A.VALOR, 0) AS VALOR_ATUAL")),
         .parametros = parametrosEntidadeEAno,
         .campos = aditivoComFornecedor(constante("4"), operacaoDoHistorico("2")) +
                   CamposLayout{valor("VALOR", 16), valor("VALOR_ATUAL", 16)},
         .checagem = aditivoChecado},

        {.nome = "AditivoPrazoContrato",
         .titulo = "Aditivo Prazo Contrato",
         .consulta = aditivosDoHistorico(QStringLiteral("'5', '6', '98'"),
                                         QStringLiteral(", A.DATAENCERRAMENTO, A.DESCRICAO")),
         .parametros = parametrosEntidadeEAno,
         .campos = aditivoComFornecedor(constante("1"), operacaoDoHistorico("5")) +
                   CamposLayout{data("DATAENCERRAMENTO"), texto("DESCRICAO", 250)},
         .checagem = aditivoChecado},

        vazio(QStringLiteral("AditivoCessaoContrato"), QStringLiteral("Aditivo Cessão Contrato")),
        vazio(QStringLiteral("AditivoSubContratacao"), QStringLiteral("Aditivo Sub Contratação")),
        vazio(QStringLiteral("AditivoRescisaoContrato"), QStringLiteral("Aditivo Rescisão Contrato")),
        vazio(QStringLiteral("AditivoRedimensionamentoContrato"), QStringLiteral("Aditivo Redimensionamento Contrato")),

        {.nome = "OutroAditivoContrato",
         .titulo = "Outro Aditivo Contrato",
         .consulta = aditivosDoHistorico(QStringLiteral("'99'"),
                                         QStringLiteral(", A.DESCRICAO, ") + kCodigoHistorico +
                                             QStringLiteral("AS TIPOOER")),
         .parametros = parametrosEntidadeEAno,
         .campos = aditivoComFornecedor(constante("99"),
                                        [](TDmGerar &, TClientDataSet &q) { return valorDe(q, "TIPOOER"); }) +
                   CamposLayout{texto("DESCRICAO", 250)},
         .checagem = aditivoChecado},

        {.nome = "PublicacaoContrato",
         .titulo = "Publicação Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kContrato +
                        QStringLiteral(", K.TCE_CODORGAOOFICIAL AS CDORGAOOFICIAL, K.DTPUBL") + contratosDoMes(g) +
                        QStringLiteral("ORDER BY 1");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() +
                   CamposLayout{texto("CDORGAOOFICIAL", 7), data("DTPUBL")},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return PublicacaoContrato_MSG(q); }},

        {.nome = "PublicacaoAditivoContrato",
         .titulo = "Publicação Aditivo Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT ") + kAditivo +
                        QStringLiteral(", A.TCE_CODORGAOOFICIAL AS CDORGAOOFICIAL, A.DTPUBLICACAO") +
                        aditivosDoMes(g) + kOrdemAditivos;
             },
         .parametros = parametrosEntidadeEAno,
         .campos = aditivo() + contrato() + CamposLayout{texto("CDORGAOOFICIAL", 7), data("DTPUBLICACAO")},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return PublicacaoAditivoContrato_MSG(q); }},

        {.nome = "ContratoXConvenioSIT",
         .titulo = "Contrato X Convênio SIT",
         .consulta = contratoXConvenio(true),
         .parametros = parametrosEntidadeEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contrato() + CamposLayout{texto("PR_CODSIT", 9)}},
    };
}

}  // namespace layouts

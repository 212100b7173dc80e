/*
 * Payment-related checks: record checks take a writer's dataset on its current row, and month
 * scans open their own queries. Each record check builds a list of rules for TMSG::Regras, each a
 * condition, a message and where to fix it, and returns its answer. The month scans borrow DM's
 * shared auxiliary datasets, bind the entity, month and year, log each mismatch through TMSG::Log
 * and close the dataset on every exit. ContratosCadastrados::le is meant to run once before a debt
 * scan, and its result is handed to every Divida_MSG call.
 */
#include "validation/MsgPagamentos.h"

#include "core/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;

// A date column as a text: empty, or the empty date's mask.
bool semData(const QString &s)
{
    // Trims first, so a mask padded with blanks, such as "  /  /    ", trims to "/  /" and counts
    // as no date.
    return vazio(s) || s.trimmed() == QLatin1String("/  /");
}

// A text read as a whole number; `ok` false when it is not one.
int inteiro(const QString &s, bool *ok)
{
    // " 2013 " gives 2013 with ok true; an empty or non-numeric text gives 0 with ok false, so
    // callers must test ok before trusting the number.
    return s.trimmed().toInt(ok);
}
}  // namespace

// Reads every CODIGO of CONTRATOS in one query through DM->Conexao and adds the first column of
// each row through inclui, so a debt scan checks contracts in memory instead of querying once per
// row.
ContratosCadastrados ContratosCadastrados::le()
{
    ContratosCadastrados c;
    for (const auto &r : db::selectAll(DM->Conexao, QStringLiteral("SELECT CODIGO FROM CONTRATOS")).rows)
        c.inclui(r[0].toString());
    return c;
}

bool ContratosCadastrados::contem(const QString &numero) const
{
    // Only the asked number is trimmed here, so padding that the dataset's column carries does not
    // stop a match.
    return codigos_.contains(numero.trimmed());
}

bool Divida_MSG(TClientDataSet &CDS, const ContratosCadastrados &contratos)
{
    const QString contrato = texto(CDS, "NRCONTRATO");
    const bool semConsolidacao = vazio(texto(CDS, "TIPO_ORIGEM")) || vazio(texto(CDS, "TIPO_NATUR")) ||
                                 vazio(texto(CDS, "TIPO_GRUPO")) || vazio(texto(CDS, "TIPO_DIVIDA"));
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA (DÍVIDA CÓDIGO ") +
                             texto(CDS, "IDDIVIDA") + QStringLiteral(") ");
    // An empty number names no contract either: both are told.
    const bool naoExiste = !contratos.contem(contrato);
    // The message of the last rule is built only when the contract is missing, so an existing
    // contract never concatenates an unused text.
    return TMSG::Regras(
        QStringLiteral("Divida"), CDS.RecNo(),
        {
            {vazio(contrato), {}, "Número de Contrato da Dívida não informado.", resolver},
            {semConsolidacao, {}, "Dados de Consolidação da Dívida não informado.", resolver},
            {semData(texto(CDS, "DTASSI")), {},
             QStringLiteral("Data de Assinatura do Contrato não informado ou ") + CR +
                 QStringLiteral("o Contrato informado na Divida não existe na tabela de Contratos."),
             resolver},
            {naoExiste, {},
             naoExiste ? QStringLiteral("Número de Contrato ") + contrato +
                             QStringLiteral(" não existe na tabela de Contratos.")
                       : QString(),
             resolver},
        });
}

// The sphere must equal E, M, X or F exactly, with no trimming, so an empty value or " E" is
// logged; the list is static and built once per process.
bool Convenio_MSG(TClientDataSet &CDS)
{
    static const QStringList esferas = {QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("X"),
                                        QStringLiteral("F")};
    return TMSG::Regras(QStringLiteral("Convenio"), CDS.RecNo(),
                        {{!esferas.contains(texto(CDS, "TIPOESFERA")),
                          {},
                          "ERRO 575: Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno "
                          "do TCE. ",
                          QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº ") +
                              texto(CDS, "CONVENIO") + QLatin1Char(')')}});
}

bool ConvenioXFonte_MSG(TClientDataSet &CDS)
{
    const QString origem = texto(CDS, "ORIGEM"), detalhamento = texto(CDS, "DETALHAMENTO");
    bool ok = false;
    // A blank or non-numeric ANO leaves ok false, which turns off the year-dependent rule below
    // instead of treating the year as 0.
    const int ano = inteiro(texto(CDS, "ANO"), &ok);
    const QString prefixo = QStringLiteral("MÓDULO Orvandel - FONTES ") + CR + QStringLiteral("(CONVÊNIO Nº ") +
                            texto(CDS, "CONVENIO") + QStringLiteral(", CÓDIGO DE APLICAÇÃO Nº ") +
                            texto(CDS, "VINGRUPO") + QLatin1Char('-') + texto(CDS, "VINCODIGO");
    // ORIGEM is compared untrimmed against "03" and "09". The detailing rule applies only to
    // parsed years after 2012: ANO "2012" skips it, while ANO "2013" with DETALHAMENTO "01" is
    // logged.
    return TMSG::Regras(
        QStringLiteral("ConvenioXFonte"), CDS.RecNo(),
        {
            {origem != QLatin1String("03") && origem != QLatin1String("09"), {},
             "Origem da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 03 ou 09.",
             prefixo + QStringLiteral(", Origem Nº ") + origem + QLatin1Char(')')},
            {ok && ano > 2012 && detalhamento != QLatin1String("02"), {},
             "Erro 603: Detalhamento da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de "
             "02.",
             prefixo + QStringLiteral(", Detalhamento Nº ") + detalhamento + QLatin1Char(')')},
        });
}

bool DepositoRestituivelPassivo_MSG(TClientDataSet &CDS)
{
    // Only rows whose type is exactly "1" are checked; any other type returns false without
    // logging anything.
    if (texto(CDS, "TIPO_DEPOSRESTITU") != QLatin1String("1"))
        return false;
    return TMSG::Regras(QStringLiteral("DepositoRestituivelPassivo"), CDS.RecNo(),
                        {{texto(CDS, "FONTE").trimmed() != QLatin1String("094"),
                          {},
                          "A fonte para movimentos 1, 2 ou 3 - INSCRIÇÃO DE CONSIGNAÇÕES não pode ser diferente de "
                          "094.",
                          QStringLiteral("MÓDULO CONTAS - MANUTENÇÃO DE FICHAS") + CR + QStringLiteral("(FICHA Nº ") +
                              texto(CDS, "FICHA") + QStringLiteral(") ")}});
}

bool Diaria_MSG(TClientDataSet &CDS)
{
    const QString resolver = QStringLiteral("MÓDULO CONTAS - LIQUIDAÇÃO - ") + CR + QStringLiteral(" (EMPENHO Nº ") +
                             texto(CDS, "NEMPG") + QStringLiteral(" E LIQUIDAÇÃO Nº ") + texto(CDS, "NUMSUB") +
                             QLatin1Char(')');
    // An empty date reads as the zero date: a start without an end is later
    // than it.
    const bool datas = CDS.FieldByName(QStringLiteral("DTINICIO"))->AsDateTime() >
                       CDS.FieldByName(QStringLiteral("DTFIM"))->AsDateTime();
    return TMSG::Regras(QStringLiteral("Diaria"), CDS.RecNo(),
                        {
                            {vazio(texto(CDS, "IBGE")), {}, "Código do IBGE não informado na Diária.", resolver},
                            {vazio(texto(CDS, "UF")), {}, "Código do IBGE não informado na Diária.", resolver},
                            {datas, {}, "A data Fim da Diária não pode ser menor que a data Inicial.", resolver},
                            {vazio(texto(CDS, "ATOCONC")), {},
                             "Ato de Concessão não informado como Documento Fiscal na liquidação.", resolver},
                        });
}

// The number is trimmed once and both rules test that result. "12/2020" breaks only the slash
// rule, and a blank number breaks only the empty rule. The log tag is "Contrato", not the
// function's name.
bool EmpenhoXContrato_MSG(TClientDataSet &CDS)
{
    const QString numero = texto(CDS, "CONTRATONUM").trimmed();
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR +
                             QStringLiteral(" (EMPENHO Nº ") + texto(CDS, "NEMPG") + CR +
                             QStringLiteral("  CONTRATO Nº ") + texto(CDS, "CONTRATO") + QLatin1Char(')');
    return TMSG::Regras(QStringLiteral("Contrato"), CDS.RecNo(),
                        {
                            {numero.contains(QLatin1Char('/')), {},
                             "O Número Detalhado do Contrato possui caracter inválido.", resolver},
                            {numero.isEmpty(), {}, "O Número Detalhado do Contrato não pode ser vazio.", resolver},
                        });
}

// ---- month scans

namespace {
using varredura::abre;
using varredura::moeda;

// The month's payment distribution of the entity's settled instalments,
// summed, on the budget lines B the condition names.
Decimal somaPagamentos(TClientDataSet &q, const QString &fichas, const QVariantMap &params)
{
    // The condition in fichas is appended after a trailing AND as raw SQL, so it must be a
    // complete predicate on the query's aliases; params must bind :PESSOA, :MES and :ANO. Only
    // positive values count, and COALESCE turns a month without payments into 0. The query is left
    // open on q, which is read for its single row.
    abre(q,
         QStringLiteral("SELECT CAST(COALESCE(SUM(R.VALOR), 0) AS NUMERIC(18,2)) AS VALOR FROM RATEIO_PAGAMENTO R "
                        "INNER JOIN DESCON K ON K.CONTA = CAST(R.CONTA AS VARCHAR(20)) "
                        "INNER JOIN DESPES A ON A.PKEMP = R.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                        "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                        "INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB "
                        "INNER JOIN VIEWLIQ L ON L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMLIQ "
                        "WHERE C.CODAUDESP = :PESSOA AND R.VALOR > 0 AND EXTRACT(MONTH FROM R.DTLAN) = :MES "
                        "AND EXTRACT(YEAR FROM R.DTLAN) = :ANO AND ") +
             fichas,
         params);
    return q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
}

// The court journal's credits less its debits of the entity in the month of
// the working year, on the accounts given, neither opening nor closing
// entries.
Decimal somaDiario(TClientDataSet &q, const QString &contas, const QVariantMap &params)
{
    // The year comes from the first MEXER row of CADCLI rather than from :ANO, so the working year
    // decides it whatever year the caller passed. The accounts predicate is raw SQL, like fichas
    // above. Rows without BALCO are left out.
    abre(q,
         QStringLiteral("SELECT CAST(COALESCE(SUM(J.CREDI), 0) AS NUMERIC(14,2)) - "
                        "CAST(COALESCE(SUM(J.DEBIT), 0) AS NUMERIC(14,2)) AS VALOR FROM CONDIA_TCE J "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = J.UG "
                        "WHERE E.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM J.DATAE) = :MES "
                        "AND EXTRACT(YEAR FROM J.DATAE) = (SELECT FIRST 1 C.MEXER FROM CADCLI C) "
                        "AND J.BALCO IS NOT NULL AND ") +
             contas + QStringLiteral(" AND J.IE NOT IN (0, 1, 31, 32, 33, 34)"),
         params);
    return q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
}
}  // namespace

// Runs two comparisons on the shared DM->CdsAux4, each a sum of payments against a journal
// balance. The second comparison runs even when the first differs, so both can be logged. The
// function answers whether either one logged.
bool Pagamento_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela janela(QStringLiteral("Pagamento"));
    // The progress total is the two comparisons. It is reset to zero before the first and advanced
    // once after it.
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, 2);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux4;
    // Closes the shared dataset on every way out, so the next user of CdsAux4 finds it closed.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    const QVariantMap params = varredura::entidadeMesAno(PESSOA, M, A);
    // The month's payments first, the journal's total second.
    auto compara = [&q](const Decimal &pago, const Decimal &diario, const QString &regra, const QString &contas,
                        const QString &verifique) {
        // Compares exactly: 100.00 against 100.00 logs nothing, but 100.00 against 99.99 logs.
        // LINHA is q's record number, and by then q holds the journal query's one-row result.
        if (pago == diario)
            return false;
        TMSG::Log(QStringLiteral("Pagamento"),
                  regra + moeda(pago) + QStringLiteral(" é diferente ") + CR +
                      QStringLiteral(" do total de (Créditos - Débitos) ") + contas + CR +
                      QStringLiteral(" com o valor ") + moeda(diario) +
                      QStringLiteral(" contabilizado no módulo Diário."),
                  QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para ") + verifique + CR +
                      QStringLiteral(" do módulo Diário Razão.") + CR +
                      QStringLiteral(" 2 - Verifique a movimentação de pagamento para o mês de referência dentro "
                                     "do Módulo Contas. "),
                  q.RecNo());
        return true;
    };

    // Regular budget lines (EXTRA 'N') are compared with journal accounts whose BALCO starts with
    // the seven characters 6221304.
    const Decimal pag = somaPagamentos(q, QStringLiteral("B.EXTRA = 'N'"), params);
    const Decimal diario = somaDiario(q, QStringLiteral("SUBSTRING(J.BALCO FROM 1 FOR 7) = '6221304'"), params);
    const bool achou = compara(pag, diario, QStringLiteral("REGRA 5197: A soma dos Pagamentos com o valor "),
                               QStringLiteral("da conta 6.2.2.1.3.04 (CRÉDITO EMPENHADO PAGO) "),
                               QStringLiteral("a conta iniciada com 6.2.2.1.3.04 "));
    TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);

    // Extra-budget lines whose BALCO starts with 3211 are compared with the combined balance of
    // the 6314 and 6322 account groups.
    const Decimal pag2 = somaPagamentos(q, QStringLiteral("B.EXTRA = 'S' AND B.BALCO LIKE '3211%'"), params);
    const Decimal diario2 =
        somaDiario(q, QStringLiteral("SUBSTRING(J.BALCO FROM 1 FOR 4) IN ('6314', '6322')"), params);
    const bool achou2 =
        compara(pag2, diario2, QStringLiteral("REGRA 5198: A soma dos Pagamentos de RAP com o valor "),
                QStringLiteral("das contas 6.3.1.4 (RAP NÃO PROCESSADO PAGO) e 6.3.2.2 (RAP PROCESSADO PAGO) "),
                QStringLiteral("as contas iniciadas com 6.3.1.4 e 6.3.2.2 "));
    return achou || achou2;
}

// Works in two phases on DM->CdsAux3, which abre reopens for the second query. First it checks
// whether any of the month's agreements lacks a sequence. Then it checks the sphere of each
// agreement of the entity in any month. Either phase can log, and the answer is whether any did.
bool Convenio_INCONS(const QString &PESSOA, const QString &M, const QString &A)
{
    TClientDataSet &q = DM->CdsAux3;
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    const QVariantMap params = varredura::entidadeMesAno(PESSOA, M, A);
    bool achou = false;

    abre(q,
         QStringLiteral("SELECT DISTINCT A.CONVENIO FROM CADCONV A INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                        "WHERE T.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM A.DATA) = :MES "
                        "AND EXTRACT(YEAR FROM A.DATA) = :ANO AND A.SEQ_ORDCRO IS NULL "
                        "AND COALESCE(A.PR_CODSIT, '') = ''"),
         params);
    // Only whether a row exists is tested, so the whole month logs once however many agreements
    // lack a sequence. LINHA is the first row's number.
    if (!q.Eof()) {
        TMSG::Log(QStringLiteral("Convenio"),
                  QStringLiteral("Atualização de código sequencial para o arquivo não foi realizado. "),
                  QStringLiteral("Execute o procedimento de atualização de sequência de códigos para o mês ") + M +
                      QLatin1Char('.') + CR + QStringLiteral("MÓDULO Orvandel - ATU. SEQUÊNCIAS - CONVÊNIOS"),
                  q.RecNo());
        achou = true;
    }

    const varredura::Janela janela(QStringLiteral("Convênios"));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    abre(q,
         QStringLiteral("SELECT DISTINCT A.CONVENIO, A.TIPOESFERA FROM CADCONV A "
                        "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                        "WHERE T.CODAUDESP = :PESSOA AND COALESCE(A.PR_CODSIT, '') = '' ORDER BY 1, 2"),
         params);
    // Sets the total to the row count, so that each INC in the loop advances one row.
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, q.RecordCount());
    static const QStringList esferas = {QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("X"),
                                        QStringLiteral("F")};
    for (; !q.Eof(); q.Next()) {
        // Uses the same four spheres as Convenio_MSG. DISTINCT works over both columns, so an
        // agreement stored with two spheres comes back as two rows, ordered by agreement and then
        // sphere, and each invalid row logs on its own.
        if (!esferas.contains(texto(q, "TIPOESFERA"))) {
            TMSG::Log(QStringLiteral("Convenio"),
                      QStringLiteral("Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno "
                                     "do TCE. "),
                      QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº ") + texto(q, "CONVENIO") +
                          QLatin1Char(')'),
                      q.RecNo());
            achou = true;
        }
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}

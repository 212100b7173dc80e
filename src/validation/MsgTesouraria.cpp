/*
 * Record checks of the treasury module, each reading fields with texto and handing TMSG::Regras a
 * list of rules with a condition, a description and a "resolver" text naming the screen and record
 * where the row is fixed. Regras logs each broken rule under the layout's name with the dataset's
 * record number, so one row can produce several findings, and the check answers whether any was
 * logged. ContaBancaria_MSG takes no row: it runs two queries of its own in the shared DM->CdsAux4
 * and applies the same kind of rules to each result row.
 */
#include "validation/MsgTesouraria.h"

#include "core/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;

// Where the treasurer of an entity is registered.
QString telaEntidade(TClientDataSet &CDS)
{
    // The start-of-term and end-of-term checks both point to this screen, since the treasurer is
    // kept in the entity's register; CR breaks the text between the module and the record.
    return QStringLiteral("MÓDULO Orvandel - CADASTRO DE ENTIDADES ") + CR + QStringLiteral(" (ENTIDADE Nº ") +
           texto(CDS, "EMPRESA") + QLatin1Char(')');
}
}  // namespace

// The two rules are tested independently, so a row missing both IBGE and UF logs two findings
// under the same record number.
bool ContaBancariaCredor_MSG(TClientDataSet &CDS)
{
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE FORNECEDOR\\CONTA BANCÁRIA ") + CR +
                             QStringLiteral(" (FORNECEDOR Nº ") + texto(CDS, "CODIF") +
                             QStringLiteral(" CONTA BANCÁRIA Nº ") + texto(CDS, "CONTA") + QLatin1Char(')');
    return TMSG::Regras(
        QStringLiteral("ContaBancariaCredor"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "IBGE")),
             {},
             "Código do IBGE não informado no cadastro de Conta Bancária do Fornecedor.",
             resolver},
            {vazio(texto(CDS, "UF")), {}, "UF não informado no cadastro de Conta Bancária do Fornecedor.", resolver},
        });
}

bool ContaBancaria_MSG()
{
    const QString arq = QStringLiteral("ContaBancaria");
    TClientDataSet &q = DM->CdsAux4;
    // The guard closes the shared dataset on every way out, exceptions included, so the scan never
    // leaves its query open for the next user of CdsAux4.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    bool achou = false;

    // Every account of every entity, open or closed.
    q.Close();
    // REPLACE strips dots and dashes before the digit test, so "12.345-6" arrives as "123456" and
    // passes, while a letter or blank inside the code still fails.
    q.setCommandText(QStringLiteral(
        "SELECT DISTINCT A.BANCO, A.AGENCIA, REPLACE(REPLACE(A.CONTA, '.', ''), '-', '') AS CONTA, A.CONTAC, A.RECUR "
        "FROM DESCON A ORDER BY 1, 2, 3, 4, 5"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString conta = texto(q, "CONTA");
        const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE ") + CR +
                                 QStringLiteral(" (BANCO Nº: ") + texto(q, "BANCO") + QStringLiteral(" AGÊNCIA Nº: ") +
                                 texto(q, "AGENCIA") + QStringLiteral(" CONTA RED. Nº: ") + conta +
                                 QStringLiteral("  DESCRIÇÃO: ") + texto(q, "RECUR") + QLatin1Char(')');
        // One finding for every character that is not a digit.
        for (const QChar c : conta)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                // Logged once per offending character: "12A4B" gives two identical findings for
                // the same record.
                TMSG::Log(arq, QStringLiteral("Código Reduzido da Conta Bancária possui valor diferente de número."),
                          resolver, q.RecNo());
                achou = true;
            }
        // An empty code makes the character loop run zero times, so only this rule can fire for
        // it.
        if (TMSG::Regras(arq, q.RecNo(),
                         {{conta.isEmpty(), {}, "Código Reduzido da Conta Bancária não informado.", resolver}}))
            achou = true;
    }

    // Every agency; one without a state is in the client's.
    q.Close();
    // An agency with no UF takes the state of the first client ordered by CGC, so a blank UF
    // reaches the rule only when that subquery also yields nothing; IBGE is the agency's
    // CODCIDADE.
    q.setCommandText(QStringLiteral("SELECT DISTINCT G.AGENCIA, G.NOMEAGENCIA, G.CODCIDADE AS IBGE, "
                                    "COALESCE(G.UF, (SELECT FIRST 1 C.EST FROM CADCLI C ORDER BY C.CGC)) AS UF "
                                    "FROM AGENCIA G ORDER BY 1, 2, 3, 4"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - CADASTRO DE AGÊNCIA ") +
                                 CR + QStringLiteral(" (AGÊNCIA Nº: ") + texto(q, "AGENCIA") +
                                 QStringLiteral("  DESCRIÇÃO: ") + texto(q, "NOMEAGENCIA") + QLatin1Char(')');
        if (TMSG::Regras(
                arq, q.RecNo(),
                {
                    {vazio(texto(q, "IBGE")), {}, "Código do IBGE não informado no cadastro de Agência.", resolver},
                    {vazio(texto(q, "UF")), {}, "UF não informado no cadastro de Agência.", resolver},
                }))
            achou = true;
    }
    // True when either scan logged at least one finding.
    return achou;
}

bool ResponsavelContaBancaria_MSG(TClientDataSet &CDS)
{
    const QString resolver = telaEntidade(CDS);
    return TMSG::Regras(
        QStringLiteral("ResponsavelContaBancaria"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "DTINI")), {}, "Data de início de mandato do Tesoureiro não informada.", resolver},
            {vazio(texto(CDS, "CPF")), {}, "CPF do Tesoureiro não informado.", resolver},
        });
}

bool BaixaResponsavelContaBancaria_MSG(TClientDataSet &CDS)
{
    const QString resolver = telaEntidade(CDS);
    // Rules are logged in list order, so the missing end date is reported before the start date
    // and CPF.
    return TMSG::Regras(
        QStringLiteral("BaixaResponsavelContaBancaria"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "DTFIM")), {}, "Data final do mandato do Tesoureiro não informada.", resolver},
            {vazio(texto(CDS, "DTINI")), {}, "Data de início de mandato do Tesoureiro não informada.", resolver},
            {vazio(texto(CDS, "CPF")), {}, "CPF do Tesoureiro não informado.", resolver},
        });
}

bool Conciliacao_MSG(TClientDataSet &CDS)
{
    // The amount as the screen shows it: two places and a decimal comma.
    const QString item = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONCILIAÇÃO ") + CR +
                         QStringLiteral(" (DOCUMENTO Nº: ") + texto(CDS, "CHEQN") + CR + QStringLiteral(" NOME: ") +
                         texto(CDS, "DESCRICAO") + CR + QStringLiteral(" CONTA: ") + texto(CDS, "CONTA") + CR +
                         QStringLiteral(" VALOR: ") +
                         CDS.FieldByName(QStringLiteral("VALOR"))->AsCurrency().rescaled(2).toString(QLatin1Char(',')) +
                         CR + QStringLiteral(" DATA: ") + texto(CDS, "DATAOPERACAO") + QLatin1Char(')');
    // The number rule's resolver gets a leading blank that the type rule's does not.
    return TMSG::Regras(
        QStringLiteral("Conciliacao"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "TIPODOCFINAN")), {}, "Tipo de Documento Financeiro não informado.", item},
            {vazio(texto(CDS, "CHEQN")), {}, "Número de Documento não informado.", QLatin1Char(' ') + item},
        });
}

bool RegularizacaoMovimentoDiarioContaBancaria_MSG(TClientDataSet &CDS, const QString &TIPOPESSOA)
{
    // Trimmed for the register choice: "1" and "2" are receipts, "5" and "7" transfers, and
    // anything else, blank included, falls to the payment order.
    const QString tipoOper = texto(CDS, "TIPO_OPER").trimmed();
    // The register the movement was entered in.
    const QString cadastro = tipoOper == QLatin1String("1") || tipoOper == QLatin1String("2")
                                 ? QStringLiteral(" LANÇAMENTO DE RECEITAS ")
                             : tipoOper == QLatin1String("5") ? QStringLiteral(" TRANSFERÊNCIA ENTRE CONTAS ")
                             : tipoOper == QLatin1String("7") ? QStringLiteral(" TRANSFERÊNCIA/REPASSE ")
                                                              : QStringLiteral(" ORDEM DE PAGAMENTO ");
    // Kept untrimmed, so the table test below sees the value exactly as stored.
    const QString tipoDoc = texto(CDS, "TIPODOCFINAN");
    const QString lancamento = CR + QStringLiteral(" (LANÇAMENTO Nº: ") + texto(CDS, "LANC") + CR;
    const QString resto = CR + QStringLiteral(" CONTA: ") + texto(CDS, "CONTA") + CR + QStringLiteral(" NOME: ") +
                          texto(CDS, "NOME") + CR + QStringLiteral(" DATA: ") + texto(CDS, "DTLAN") + QLatin1Char(')');
    const QString documento = lancamento + QStringLiteral(" DOCUMENTO Nº: ") + texto(CDS, "CHEQN") + resto;
    const QString porDocumento = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE ") + cadastro + documento;
    // Used when the document number is the thing missing: the type code takes the number's place
    // in the text.
    const QString porTipo = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE ") + cadastro + lancamento +
                            QStringLiteral(" TIPO DOC. Nº: ") + tipoDoc + resto;
    // The last rule fires only for TIPO_OPER "7" on a chamber export: a transfer with type "9" and
    // TIPOPESSOA "2" is logged, the same row with TIPOPESSOA "1" is not.
    return TMSG::Regras(
        QStringLiteral("RegularizacaoMovimentoDiarioContaBancaria"), CDS.RecNo(),
        {
            {vazio(tipoDoc), {}, "Tipo de Documento Financeiro não informado.", porDocumento},
            {vazio(texto(CDS, "CHEQN")), {}, "Número de Documento não informado.", porTipo},
            // The code as read: a blank around it is not the court's code.
            {!TMSG::TIPODOCFINAN_TCE.contains(tipoDoc),
             {},
             "Tipo de Documento Financeiro inexistente na tabela padrão do TCE.",
             porTipo},
            {tipoOper == QLatin1String("7") && tipoDoc.trimmed() != QLatin1String("13") &&
                 TIPOPESSOA == QLatin1String("2"),
             {},
             "Tipo de Documento Financeiro deve ser 13 - Crédito/Depósito Recebido.",
             QStringLiteral(" MÓDULO CONTAS - TRANSFERÊNCIA/REPASSE ") + cadastro + documento},
        });
}

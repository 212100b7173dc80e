/*
 * Checks register rows and scans the database for the court's registers, logging each broken rule
 * through TMSG and answering whether anything was logged. The row checks first work out every rule
 * as a flag. They build the messages' texts only when at least one flag is set, and then hand
 * flags and texts to TMSG::Regras under the row's RecNo. The scans instead open a dataset of their
 * own (DM_TCE's law list or DM's CdsAux3) and log one line per finding. Three functions answer
 * false without checking anything.
 */
#include "validation/MsgCadastros.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;

// The screen where a law of this scope is registered.
QString telaLei(const QString &escopo)
{
    // Scopes 11 to 15 share the purchases commission screen. A scope matched by no branch gets an
    // empty screen, so the law's message then shows only its code and number.
    static const QStringList comissao = {"11", "12", "13", "14", "15"};
    if (comissao.contains(escopo))
        return QStringLiteral(" MÓDULO COMPRAS - CADASTRO DE COMISSÃO ");
    if (escopo == QLatin1String("62"))
        return QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA ");
    if (escopo == QLatin1String("3"))
        return QStringLiteral(" MÓDULO CONTAS - CADASTRO DE LEI DO ORÇAMENTO ");
    if (escopo == QLatin1String("2") || escopo == QLatin1String("1"))
        return QStringLiteral(" MÓDULO PPA - CADASTRO DE LEI DO PPA E LDO ");
    if (escopo == QLatin1String("21"))
        return QStringLiteral(" MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO ");
    if (escopo == QLatin1String("4") || escopo == QLatin1String("5"))
        return QStringLiteral(" MÓDULOS Orvandel/PPA - CADASTRO DE LEIS DIVERSAS ");
    return QString();
}

// Reads MEXER from the current row of DM's client dataset, opening it on first use and leaving it
// open for later calls.
int anoDeTrabalho()
{
    TClientDataSet &cli = DM->CdsCliente;
    if (!cli.Active())
        cli.Open();
    return cli.FieldByName(QStringLiteral("MEXER"))->AsInteger();
}
}  // namespace

bool PessoaAM_MSG(TClientDataSet &CDS)
{
    const QString doc = texto(CDS, "DOC");
    const QString nome = texto(CDS, "NOME");
    const QString tipo = texto(CDS, "TIPODOC").trimmed();
    // The rules first, the texts only for a row that breaks one: a check
    // runs for every person of the register.
    const bool semDocumento = vazio(doc);
    // Without a document at all nothing else is tested; a document of
    // blanks is tested like any other.
    const bool testaOResto = !doc.isEmpty();
    // A CPF must have exactly 11 characters and a CNPJ 14 before cpf() or cgc() is asked, so a
    // document written with dots or dashes fails on its length alone.
    const bool cpfInvalido = testaOResto && tipo == QLatin1String("2") && (doc.size() != 11 || !cpf(doc));
    const bool cnpjInvalido = testaOResto && tipo == QLatin1String("3") && (doc.size() != 14 || !cgc(doc));
    const bool semNome = testaOResto && vazio(nome);
    const bool semEndereco = testaOResto && vazio(texto(CDS, "ENDERECO"));
    const bool semCep = testaOResto && vazio(texto(CDS, "CEP"));
    const bool semUf = testaOResto && vazio(texto(CDS, "UF"));
    // IBGE is measured as read: an empty code and a short one both break this rule.
    const bool ibgeCurto = testaOResto && texto(CDS, "IBGE").size() < 7;
    const bool semTipo = testaOResto && tipo.isEmpty();
    if (!semDocumento && !cpfInvalido && !cnpjInvalido && !semNome && !semEndereco && !semCep && !semUf && !ibgeCurto &&
        !semTipo)
        return false;

    const QString arq = QStringLiteral("PessoaAM");
    // Static, so it is built once on the first row that breaks a rule and reused for every later
    // one.
    static const QString tela = QStringLiteral("MÓDULO Orvandel - CADASTRO PESSOAAM") + CR;
    const int linha = CDS.RecNo();
    // The missing-document rule goes on its own so that it is logged even when the other rules are
    // skipped.
    TMSG::Regras(arq, linha, {{semDocumento, {}, "CPF/CNPJ não informado.", tela + QStringLiteral(" (NOME: ") + nome + ')'}});
    // Reaching here with an empty DOC means every other flag is false, so the only broken rule was
    // the one just logged.
    if (!testaOResto)
        return true;

    // Each text only for the rule it goes with, when that one is broken.
    const QString resolver = semEndereco || semCep || semUf || ibgeCurto || semTipo
                                 ? tela + QStringLiteral(" (NOME: ") + nome + CR + QStringLiteral(" CPF/CNPJ Nº: ") +
                                       doc + QLatin1Char(')')
                                 : QString();
    // Returns the text only for its own broken rule, so a row with a bad CPF builds no CNPJ text.
    auto documento = [&](bool quebrada, const char *tipoDoc) {
        return quebrada ? tela + QStringLiteral(" (") + QLatin1StringView(tipoDoc) + QStringLiteral(" Nº: ") + doc +
                              QStringLiteral(" NOME: ") + nome + QLatin1Char(')')
                        : QString();
    };
    TMSG::Regras(arq, linha,
                 {
                     {cpfInvalido, {}, "CPF Inválido.", documento(cpfInvalido, "CPF")},
                     {cnpjInvalido, {}, "CNPJ Inválido.", documento(cnpjInvalido, "CNPJ")},
                     {semNome, {}, "Nome não informado.",
                      semNome ? tela + QStringLiteral(" (CPF/CNPJ Nº: ") + doc + ')' : QString()},
                     {semEndereco, {}, "Endereço não informado.", resolver},
                     {semCep, {}, "CEP não informado.", resolver},
                     {semUf, {}, "UF não informado.", resolver},
                     {ibgeCurto, {}, "IBGE não informado corretamente.", resolver},
                     {semTipo, {}, "Tipo de Documento não informado.", resolver},
                 });
    // Any path past the early return has at least one broken rule logged, so true is answered
    // without reading Regras' result.
    return true;
}

// The working year comes from DM's client data. A scope without a screen in telaLei leaves only
// the code and number as the place to fix the law.
bool LeiAto_MSG(TClientDataSet &CDS, const QString &T_PESSOA)
{
    const QString lei = texto(CDS, "LEI");
    const QString escopo = texto(CDS, "ESCOPO");
    TField *dtlei = CDS.FieldByName(QStringLiteral("DTLEI"));
    const int anoAplic = texto(CDS, "ANO_APLIC").trimmed().toInt();
    const int ano = anoDeTrabalho();
    const int numeroEscopo = escopo.trimmed().toInt();
    const bool leiDiversa = escopo == QLatin1String("4") || escopo == QLatin1String("5");
    // The rules first, the texts only for a law that breaks one.
    const bool futura = !dtlei->IsNull() && depoisDeAgora(*dtlei);
    const bool semData = dtlei->AsString().trimmed().isEmpty();
    const bool semNumero = lei.isEmpty();
    // The plan law (scope 1) and the diverse laws (4 and 5) must start in the quadrennium's first
    // year. For working year Y only ANO_APLIC = Y - 3 passes, and a blank or non-numeric ANO_APLIC
    // reads as 0.
    const bool planoForaDoQuadrienio = escopo == QLatin1String("1") && anoAplic != ano - 3;
    const bool diversaForaDoQuadrienio = leiDiversa && anoAplic != ano - 3;
    // Scopes 1, 2, 4 and 5 are accepted only for a town-hall entity (T_PESSOA "1"). The number is
    // taken from the trimmed scope, and a blank scope never breaks this rule.
    const bool soDaPrefeitura = !vazio(escopo) &&
                                (numeroEscopo == 1 || numeroEscopo == 2 || numeroEscopo == 4 || numeroEscopo == 5) &&
                                T_PESSOA != QLatin1String("1");
    if (!futura && !semData && !semNumero && !planoForaDoQuadrienio && !diversaForaDoQuadrienio && !soDaPrefeitura)
        return false;

    const QString identificacao =
        QStringLiteral(" (CÓDIGO Nº ") + texto(CDS, "COD") + QStringLiteral(" LEI Nº ") + lei + QLatin1Char(')');
    const QString resolver = telaLei(escopo) + identificacao;
    const QString quadrienio =
        QStringLiteral("Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio ");
    return TMSG::Regras(
        QStringLiteral("LeiAto"), CDS.RecNo(),
        {
            {futura, "ERRO 691", "A data da lei é maior que a data atual.", resolver},
            {semData, {}, "A data da lei não pode ser vazia.", resolver},
            {semNumero, {}, "O número da Lei não pode ser vazio.", resolver},
            {planoForaDoQuadrienio, "ERRO 692", quadrienio,
             QStringLiteral(" MÓDULO PPA - CADASTRO DE LEIS DO PPA") + identificacao},
            {diversaForaDoQuadrienio, "ERRO 694/695", quadrienio,
             QStringLiteral(" MÓDULOS Orvandel/PPA - CADASTRO DE LEIS DIVERSAS") + identificacao},
            {soDaPrefeitura, "ERRO 1487", "O escopo da lei é 1,2,4 ou 5, portanto, aplica-se somente a prefeitura ",
             resolver},
        });
}

// Looks up a non-excluded act for each scope the court requires and logs each one not found. The
// law list's index is switched for the lookups and put back at the end, so the caller's order is
// kept.
bool LeiAto_MSG(const QString &A)
{
    const QString arq = QStringLiteral("LeiAto");
    const QString resolver = QStringLiteral(" MÓDULO Orvandel/PPA - CADASTRO DE LEIS DIVERSAS.");
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    const QString indice = leis.IndexFieldNames();
    leis.setIndexFieldNames(QStringLiteral("ESCOPO_COD;EXCLUIDO_VESPRA"));
    bool achou = false;
    auto exige = [&](int escopo, const QString &descricao) {
        // The key is the scope number with 'N' for EXCLUIDO_VESPRA, so an act marked excluded does
        // not meet the requirement.
        if (leis.FindKey({escopo, QStringLiteral("N")}))
            return;
        TMSG::Log(arq, descricao, resolver, leis.RecNo());
        achou = true;
    };
    // Scope 59 is required only in this one working year, while scopes 7 and 16 are required every
    // year, so up to three lines can be logged.
    if (A == QLatin1String("2013"))
        exige(59, QStringLiteral("REGRAS 5389 e 5390: Ato de FIXAÇÃO/REFIXAÇÃO DOS SUBSÍDIOS DOS AGENTES POLÍTICOS não foi "
                                 "cadastrado."));
    exige(7, QStringLiteral("REGRA 5113: O Ato que tratou da Programação Financeira e do Cronograma de Desembolso não foi "
                            "cadastrada."));
    exige(16, QStringLiteral("REGRA 5114: Ato do escopo \"Comissão de Recebimento de Bens\" não foi cadastrado."));
    leis.setIndexFieldNames(indice);
    return achou;
}

// The two dates are checked apart, so a law missing both logs two lines.
bool LeiAto_Diaria(TClientDataSet &CDS)
{
    const QString resolver = QStringLiteral(" CADASTRO DE LEI DE DIÁRIA (LEI Nº ") + texto(CDS, "LEI") + QLatin1Char(')');
    return TMSG::Regras(QStringLiteral("LeiAto"), CDS.RecNo(),
                        {
                            {vazio(texto(CDS, "DATA")), {}, "A data da lei de Diária não pode ser vazia.", resolver},
                            {vazio(texto(CDS, "DATAPUBLEI")), {},
                             "A data de publicação da lei de Diária não pode ser vazia.", resolver},
                        });
}

// entidade appears only in the text pointing to the entity's register; the rules read DTINI and
// CPF of the row.
bool ResponsavelModulo_MSG(TClientDataSet &CDS, const QString &entidade)
{
    const QString resolver = QStringLiteral("MÓDULO Orvandel - CADASTRO DE ENTIDADES ") + CR + QStringLiteral(" (ENTIDADE Nº ") +
                             entidade + QLatin1Char(')');
    return TMSG::Regras(
        QStringLiteral("ResponsavelModulo"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "DTINI")), {}, "Data de início de mandato do Contador não informada.", resolver},
            {vazio(texto(CDS, "CPF")), {}, "CPF do Contador não informado.", resolver},
        });
}

bool CadastroSecretario_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(QStringLiteral("CadastroSecretario"), CDS.RecNo(),
                        {{vazio(texto(CDS, "DTINI")), {}, "A de Início de Vínculo não pode ser vazia.",
                          QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (CPF Nº ") +
                              texto(CDS, "CPF") + QLatin1Char(')')}});
}

// Logs one line per budget unit without an expense authoriser, under a progress window created
// here and destroyed at the end.
bool CadastroSecretario_MSG()
{
    TMSG::_Aguarde(QStringLiteral("CRIAR"), QStringLiteral("Previsão Inicial de Receita."),
                   QStringLiteral("Aguarde: Verificando Inconsistências."), 0);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    // DM's shared CdsAux3 is closed before its command is replaced, and it stays open with the
    // units after the scan.
    TClientDataSet &q = DM->CdsAux3;
    q.Close();
    // The allocations' units, then the plan actions' units that have no
    // allocation: a unit counts as authorised by its joined code.
    q.setCommandText(QStringLiteral(
        "SELECT DISTINCT D.PODER, D.ORGAO, D.UNIDADE FROM DESDIS D "
        "WHERE NOT EXISTS (SELECT 1 FROM TABAUTORIZADOR T WHERE T.CODLO = D.CODLO) "
        "AND D.PODER <> '99' "
        "UNION ALL "
        "SELECT DISTINCT U.PODER, U.ORGAO, U.UNIDADE FROM PPA_ACOES A "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
        "INNER JOIN TABUNIDADE U ON U.PODER = E.PODER AND U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE "
        "WHERE U.PODER <> '99' "
        "AND NOT EXISTS (SELECT 1 FROM DESDIS X WHERE X.PODER = U.PODER AND X.ORGAO = U.ORGAO "
        "AND X.UNIDADE = U.UNIDADE) "
        "AND NOT EXISTS (SELECT 1 FROM TABAUTORIZADOR T WHERE T.CODLO = U.PODER || U.ORGAO || U.UNIDADE)"));
    // The second part skips any unit that has an allocation, so no unit comes from both parts, and
    // DISTINCT in each part lists a unit once. Power '99' never appears.
    q.Open();
    q.First();
    // The progress total is the number of units found; each logged unit advances it by one.
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, q.RecordCount());
    bool achou = false;
    while (!q.Eof()) {
        TMSG::Log(QStringLiteral("CadastroSecretario"),
                  QStringLiteral("REGRA 5117: O Poder: ") + texto(q, "PODER") + QStringLiteral(" Órgão: ") + texto(q, "ORGAO") +
                      QStringLiteral(" Unidade: ") + texto(q, "UNIDADE") +
                      QStringLiteral(" não possui Autorizador de Despesa informado."),
                  QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE."), q.RecNo());
        achou = true;
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        q.Next();
    }
    TMSG::_Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
    return achou;
}

// Stub checks: nothing is examined and nothing is logged.
bool PessoaAM_MSGPARECER()
{
    return false;
}

bool PessoaAM_MSGSETOR()
{
    return false;
}

bool EntidadesContabeis_MSG(const QString &)
{
    return false;
}

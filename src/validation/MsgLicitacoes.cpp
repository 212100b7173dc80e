/*
 * Checks the tender layouts row by row and scans one month's winning bids for batch numbers that
 * are not plain numbers. Each record check builds a list of rules, each a condition with the
 * message and the screen where the user fixes it, and returns what TMSG::Regras answers for that
 * layout name and record number. The month scan runs its query on the shared auxiliary dataset,
 * shows a progress window around the loop and logs each offending row through TMSG::Log.
 * VencedorLicitacao_INCON only prepares the month and parameters for that scan.
 */
#include "validation/MsgLicitacoes.h"

#include "core/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;
// A double quote, used to set field labels in quotes inside the messages.
const QString DQ = QStringLiteral("\"");

// Where the tender is found: its number and modality as the user sees them.
QString referencia(TClientDataSet &CDS)
{
    // For example, PROCLIC "12" and LICIT "3" give " (LICITAÇÃO Nº 12 MODALIDADE 3)", with the
    // leading space.
    return QStringLiteral(" (LICITAÇÃO Nº ") + texto(CDS, "PROCLIC") + QStringLiteral(" MODALIDADE ") +
           texto(CDS, "LICIT") + QLatin1Char(')');
}

// A text read as an integer: empty or not a number is "not found".
std::optional<int> inteiro(const QString &s)
{
    // The text is trimmed first, so " 7 " reads as 7. A leading sign is accepted, so "-1" reads as
    // -1, which Licitacao_MSG relies on. "", "7a" and values beyond int give none.
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Stricter than inteiro: only ASCII digits after trimming, so "-1", "+1" and "" fail. No
// conversion is made, so a very long digit string still passes.
bool numeroInteiro(const QString &s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool LicitacaoXFuncionalProgramatica_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(QStringLiteral("LicitacaoXFuncionalProgramatica"), CDS.RecNo(),
                        {{vazio(texto(CDS, "FICHA")), {}, "Licitação sem ficha vinculada.",
                          QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + referencia(CDS)}});
}

bool Licitacao_MSG(TClientDataSet &CDS)
{
    const QString resolver = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + referencia(CDS);
    // A number that cannot be read and the number 0 are both "not informed".
    const std::optional<int> processo = inteiro(texto(CDS, "NUM_PROCESSO"));
    // Unreadable and -1 both count as not informed.
    const std::optional<int> classif = inteiro(texto(CDS, "CLASSIF_OBJETO"));
    // A date not given reads as the zero date, so an opening without date
    // is earlier than any notice.
    const QDate edital = CDS.FieldByName(QStringLiteral("DTEDITAL"))->AsDate();
    const QDate abertura = CDS.FieldByName(QStringLiteral("DTABERTURA"))->AsDate();
    // MODALI is compared untrimmed, so only exactly "6" matches, while NATUREZA is trimmed before
    // its comparison with "3".
    return TMSG::Regras(
        QStringLiteral("Licitacao"), CDS.RecNo(),
        {
            {!processo || *processo == 0, {}, "Número do Processo Administrativo não informado", resolver},
            {!classif || *classif == -1, {}, "Tipo de execução da obra não informado", resolver},
            {vazio(texto(CDS, "REGIME_EXEC")), {}, "Tipo de execução da obra não informado", resolver},
            {texto(CDS, "MODALI") == QLatin1String("6") && texto(CDS, "NATUREZA").trimmed() == QLatin1String("3"), {},
             QStringLiteral("A combinação idModalidadeLicitação = 6 e idNaturezaLicitacao = 3 ") + CR +
                 QStringLiteral("não existe na tabela ModalidadeXNaturezaLicitacao.") + CR +
                 QStringLiteral(" A licitação não é de registro de preço e o campo ") + DQ +
                 QStringLiteral("Chamamento Público") + DQ + QStringLiteral(" éstá marcado."),
             resolver},
            {edital > abertura, {}, "Data de Abertura é menor que a Data do Edital da Licitação.", resolver},
        });
}

// The missing realisation date points to the tender register; the other three rules point to the
// tender's opinion register.
bool SituacaoLicitacao_MSG(TClientDataSet &CDS)
{
    const QString cadastro = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + referencia(CDS);
    const QString parecer = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PARECER DE LICITAÇÃO ") + CR + referencia(CDS);
    // SITUACAO is trimmed before this lookup, so " 3" needs a reason too, while "1" or an empty
    // situation never does.
    static const QStringList comMotivo = {"2", "3", "4", "5"};
    return TMSG::Regras(
        QStringLiteral("SituacaoLicitacao"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "DTREAL")), {}, "Data da realização não foi informado.", cadastro},
            {vazio(texto(CDS, "TIPODOC_PARECER")), {},
             "Responsável não informado ou o campo Tipo de Documento do Responsável (Parecer da Licitação) não foi "
             "informado.",
             parecer},
            {vazio(texto(CDS, "DOC_PARECER")), {},
             "Campo Documento do Responsável (Parecer da Licitação) não foi informado.", parecer},
            {comMotivo.contains(texto(CDS, "SITUACAO").trimmed()) && vazio(texto(CDS, "MOTIVO")), {},
             "Situação da Licitação é 2,3,4 ou 5, portanto, o motivo não pode ser vazio.", parecer},
        });
}

// The unit of measure must be one of TMSG::MEDIDA_TCE, as TMSG::contem decides.
bool MapaEditalLicitacao_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(
        QStringLiteral("MapaEditalLicitacao"), CDS.RecNo(),
        {{!TMSG::contem(TMSG::MEDIDA_TCE, texto(CDS, "MEDIDA")), {},
          "ERRO 891: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. ",
          QStringLiteral("MÓDULO COMPRAS - CADASTRO DE UNIDADE DE MEDIDA ") + CR + referencia(CDS)}});
}

namespace {
// `verifique` sits on its own line between the register name and the reference. Unlike referencia,
// the reference here has no leading space.
QString resolverPublicacao(TClientDataSet &CDS, const QString &verifique)
{
    return QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. ") + CR + verifique + CR +
           QStringLiteral("(LICITAÇÃO Nº ") + texto(CDS, "PROCLIC") + QStringLiteral(" MODALIDADE ") +
           texto(CDS, "LICIT") + QLatin1Char(')');
}

// Shared by both publication checks, so a missing date reads the same in the notice and
// notice-board layouts.
const QString kSemDataPublicacao = QStringLiteral("A data de publicação do edital não pode ser vazia.");
const QString kVerifiqueData = QStringLiteral("Verifique a data de publicação no cadastro de publicações. ");
}  // namespace

// The supplier's document type, document and publication date are each checked for emptiness, each
// with its own hint on where to look.
bool PublicacaoEditalLicitacao_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(
        QStringLiteral("PublicacaoEditalLicitacao"), CDS.RecNo(),
        {
            {vazio(texto(CDS, "TIPODOC")), {}, "Fornecedor ou Tipo de Documento não foi informado.",
             resolverPublicacao(CDS, QStringLiteral("Verifique se o fornecedor foi informado na licitação ou se o tipo "
                                                    "de documento não foi informado no cadastro do fornecedor. "))},
            {vazio(texto(CDS, "CNPJCREDOR")), {}, "CPF/CNPJ não informado.",
             resolverPublicacao(CDS, QStringLiteral("Verifique se o fornecedor foi informado na licitação ou se o CNPJ "
                                                    "não foi informado no cadastro do fornecedor. "))},
            {vazio(texto(CDS, "DTPUB")), {}, kSemDataPublicacao, resolverPublicacao(CDS, kVerifiqueData)},
        });
}

// The notice-board layout is checked only for its publication date.
bool PublicacaoEditalLicitacaoMural_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(QStringLiteral("PublicacaoEditalLicitacaoMural"), CDS.RecNo(),
                        {{vazio(texto(CDS, "DTPUB")), {}, kSemDataPublicacao, resolverPublicacao(CDS, kVerifiqueData)}});
}

bool QuadroSocietario_MSG(TClientDataSet &CDS)
{
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE FORNECEDORES - SÓCIOS ") + CR +
                             QStringLiteral(" (CÓDIGO DO FORNECEDOR: ") + texto(CDS, "CODIF") + QLatin1Char(')');
    // For example, falta("CARGO DO SÓCIO") gives: CAMPO "CARGO DO SÓCIO" NÃO INFORMADO.
    auto falta = [](const char *rotulo) {
        return QStringLiteral("CAMPO ") + DQ + QString::fromUtf8(rotulo) + DQ + QStringLiteral(" NÃO INFORMADO");
    };
    // The record number given to Regras is DM->CdsAux's, while every field is read from CDS.
    return TMSG::Regras(QStringLiteral("QuadroSocietario"), DM->CdsAux.RecNo(),
                        {
                            {vazio(texto(CDS, "CARGOSOCIO")), {}, falta("CARGO DO SÓCIO"), resolver},
                            {vazio(texto(CDS, "TIPOREGISTRO")), {}, falta("TIPO DE REGISTRO"), resolver},
                            {vazio(texto(CDS, "DT_JUNTACOMER")), {}, falta("DATA DO REGISTRO"), resolver},
                            {vazio(texto(CDS, "NUMREGISTRO")), {}, falta("NÚMERO DO REGISTRO"), resolver},
                        });
}

// Runs `consulta` with each entry of `parametros` bound by name, so every key must name a
// parameter of the query. Logs each row whose LOTELIC is not all digits. Returns true when at
// least one row was logged.
bool LotesNaoNumericos(const QString &consulta, const QVariantMap &parametros)
{
    TMSG::_Aguarde(QStringLiteral("CRIAR"), QStringLiteral("Vencedor de Licitação."),
                   QStringLiteral("Aguarde: Verificando Inconsistências."), 0);
    // The guard destroys the progress window on every way out of the function, including an
    // exception thrown by the query.
    const auto fecha = qScopeGuard([] { TMSG::_Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0); });
    TClientDataSet &q = DM->cdsAUXILIAR;
    // The shared auxiliary dataset is closed before its command text changes, dropping whatever
    // another check left open in it.
    q.Close();
    q.setCommandText(consulta);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.Params.ParamByName(it.key()).setValue(it.value());
    q.Open();
    q.First();
    // The progress total is the number of rows read. Only findings step it forward with "INC".
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, q.RecordCount());
    bool achou = false;
    for (; !q.Eof(); q.Next()) {
        // A batch goes to the court as a number: "A", "1A" or "1-2" is a
        // finding, never a failed conversion.
        if (numeroInteiro(texto(q, "LOTELIC")))
            continue;
        TMSG::Log(QStringLiteral("VencedorLicitacao"),
                  QStringLiteral("CAMPO ") + DQ + QStringLiteral("NÚMERO DO LOTE") + DQ +
                      QStringLiteral(" NÃO PODE SER DIFERENTE DE NÚMERO"),
                  QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES ") + CR + QStringLiteral("(LICITAÇÃO Nº ") +
                      texto(q, "PROCLIC") + CR + QStringLiteral(" MODALIDADE ") + texto(q, "LICIT") + QLatin1Char(')'),
                  q.RecNo());
        achou = true;
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}

// Scans the winning bids of tenders whose DATAE falls in the given month and year for the entity
// whose CODAUDESP is IDPESSOA.
bool VencedorLicitacao_INCON(const QString &IDPESSOA, const QString &mes, const QString &ano)
{
    QString m = mes;
    // Quotes are stripped, so "'05'" becomes "05" and binds as 5, and "01" binds as 1. A month
    // that is not a number binds as 0 and matches no row.
    m.remove(QLatin1Char('\''));
    // A tender item with no LOTELIC reads as '1' through COALESCE and so always passes. "ORDER BY
    // ... 4" orders by that fourth column, LOTELIC.
    return LotesNaoNumericos(
        QStringLiteral("SELECT A.PROCLIC, A.LICIT, A.NUMLIC, COALESCE(Z.LOTELIC, '1') AS LOTELIC FROM CADLIC A "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                       "INNER JOIN PROLICS P ON P.NUMLIC = A.NUMLIC "
                       "INNER JOIN DESFOR F ON F.CODIF = P.CODIF "
                       "INNER JOIN CADPRO C ON C.NUMLIC = A.NUMLIC AND C.CODIF = F.CODIF AND C.SUBEM >= 1 "
                       "INNER JOIN CADEST X ON X.CADPRO = C.CADPRO "
                       "INNER JOIN CADPROLIC Z ON Z.NUMLIC = A.NUMLIC AND Z.ITEM = C.ITEMORCPED "
                       "WHERE E.CODAUDESP = :IDPESSOA AND EXTRACT(MONTH FROM A.DATAE) = :MES "
                       "AND EXTRACT(YEAR FROM A.DATAE) = :ANO ORDER BY A.LICIT, A.NUMLIC, 4"),
        {{QStringLiteral("IDPESSOA"), IDPESSOA.trimmed()},
         {QStringLiteral("MES"), m.trimmed().toInt()},
         {QStringLiteral("ANO"), ano.trimmed().toInt()}});
}

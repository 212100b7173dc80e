#include "validation/MsgCadastros.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"


namespace {
const QString CR = QStringLiteral("\r");

QString texto(TClientDataSet &CDS, const char *coluna)
{
    return CDS.FieldByName(QString::fromLatin1(coluna))->AsString();
}

bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The screen where a law of this scope is registered.
QString telaLei(const QString &escopo)
{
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
    const QString arq = QStringLiteral("PessoaAM");
    const QString tela = QStringLiteral("MÓDULO Orvandel - CADASTRO PESSOAAM") + CR;
    const int linha = CDS.RecNo();
    const QString doc = texto(CDS, "DOC");
    const QString nome = texto(CDS, "NOME");
    const QString tipo = texto(CDS, "TIPODOC").trimmed();
    bool achou = false;

    if (vazio(doc)) {
        TMSG::Log(arq, QStringLiteral("CPF/CNPJ não informado."), tela + QStringLiteral(" (NOME: ") + nome + QStringLiteral(")"),
                  linha);
        achou = true;
        if (doc.isEmpty())
            return true;
    }
    if (tipo == QLatin1String("2")) {
        if (doc.size() != 11 || !cpf(doc)) {
            TMSG::Log(arq, QStringLiteral("CPF Inválido."),
                      tela + QStringLiteral(" (CPF Nº: ") + doc + QStringLiteral(" NOME: ") + nome + QStringLiteral(")"), linha);
            achou = true;
        }
    } else if (tipo == QLatin1String("3")) {
        if (doc.size() != 14 || !cgc(doc)) {
            TMSG::Log(arq, QStringLiteral("CNPJ Inválido."),
                      tela + QStringLiteral(" (CNPJ Nº: ") + doc + QStringLiteral(" NOME: ") + nome + QStringLiteral(")"), linha);
            achou = true;
        }
    }
    if (vazio(nome)) {
        TMSG::Log(arq, QStringLiteral("Nome não informado."), tela + QStringLiteral(" (CPF/CNPJ Nº: ") + doc + QStringLiteral(")"),
                  linha);
        achou = true;
    }

    const QString resolver =
        tela + QStringLiteral(" (NOME: ") + nome + CR + QStringLiteral(" CPF/CNPJ Nº: ") + doc + QStringLiteral(")");
    const struct {
        bool falha;
        const char *descricao;
    } regras[] = {
        {vazio(texto(CDS, "ENDERECO")), "Endereço não informado."},
        {vazio(texto(CDS, "CEP")), "CEP não informado."},
        {vazio(texto(CDS, "UF")), "UF não informado."},
        {texto(CDS, "IBGE").size() < 7, "IBGE não informado corretamente."},
        {tipo.isEmpty(), "Tipo de Documento não informado."},
    };
    for (const auto &r : regras) {
        if (!r.falha)
            continue;
        TMSG::Log(arq, QString::fromUtf8(r.descricao), resolver, linha);
        achou = true;
    }
    return achou;
}

bool LeiAto_MSG(TClientDataSet &CDS, const QString &T_PESSOA)
{
    const QString arq = QStringLiteral("LeiAto");
    const int linha = CDS.RecNo();
    const QString cod = texto(CDS, "COD");
    const QString lei = texto(CDS, "LEI");
    const QString escopo = texto(CDS, "ESCOPO");
    TField *dtlei = CDS.FieldByName(QStringLiteral("DTLEI"));
    const int anoAplic = texto(CDS, "ANO_APLIC").trimmed().toInt();
    const int ano = anoDeTrabalho();
    const QString identificacao = QStringLiteral(" (CÓDIGO Nº ") + cod + QStringLiteral(" LEI Nº ") + lei + QStringLiteral(")");
    const QString resolver = telaLei(escopo) + identificacao;
    bool achou = false;
    auto log = [&](const QString &descricao, const QString &onde) {
        TMSG::Log(arq, descricao, onde, linha);
        achou = true;
    };

    if (!dtlei->IsNull() && depoisDeAgora(*dtlei))
        log(QStringLiteral("ERRO 691: A data da lei é maior que a data atual."), resolver);
    if (dtlei->AsString().trimmed().isEmpty())
        log(QStringLiteral("A data da lei não pode ser vazia."), resolver);
    if (lei.isEmpty())
        log(QStringLiteral("O número da Lei não pode ser vazio."), resolver);
    if (escopo == QLatin1String("1") && anoAplic != ano - 3)
        log(QStringLiteral("ERRO 692: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio "),
            QStringLiteral(" MÓDULO PPA - CADASTRO DE LEIS DO PPA") + identificacao);
    if ((escopo == QLatin1String("4") || escopo == QLatin1String("5")) && anoAplic != ano - 3)
        log(QStringLiteral(
                "ERRO 694/695: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio "),
            QStringLiteral(" MÓDULOS Orvandel/PPA - CADASTRO DE LEIS DIVERSAS") + identificacao);
    if (!vazio(escopo)) {
        const int n = escopo.trimmed().toInt();
        if ((n == 1 || n == 2 || n == 4 || n == 5) && T_PESSOA != QLatin1String("1"))
            log(QStringLiteral("ERRO 1487: O escopo da lei é 1,2,4 ou 5, portanto, aplica-se somente a prefeitura "), resolver);
    }
    return achou;
}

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
        if (leis.FindKey({escopo, QStringLiteral("N")}))
            return;
        TMSG::Log(arq, descricao, resolver, leis.RecNo());
        achou = true;
    };
    if (A == QLatin1String("2013"))
        exige(59, QStringLiteral("REGRAS 5389 e 5390: Ato de FIXAÇÃO/REFIXAÇÃO DOS SUBSÍDIOS DOS AGENTES POLÍTICOS não foi "
                                 "cadastrado."));
    exige(7, QStringLiteral("REGRA 5113: O Ato que tratou da Programação Financeira e do Cronograma de Desembolso não foi "
                            "cadastrada."));
    exige(16, QStringLiteral("REGRA 5114: Ato do escopo \"Comissão de Recebimento de Bens\" não foi cadastrado."));
    leis.setIndexFieldNames(indice);
    return achou;
}

bool LeiAto_Diaria(TClientDataSet &CDS)
{
    const QString arq = QStringLiteral("LeiAto");
    const int linha = CDS.RecNo();
    const QString resolver = QStringLiteral(" CADASTRO DE LEI DE DIÁRIA (LEI Nº ") + texto(CDS, "LEI") + QStringLiteral(")");
    bool achou = false;
    if (vazio(texto(CDS, "DATA"))) {
        TMSG::Log(arq, QStringLiteral("A data da lei de Diária não pode ser vazia."), resolver, linha);
        achou = true;
    }
    if (vazio(texto(CDS, "DATAPUBLEI"))) {
        TMSG::Log(arq, QStringLiteral("A data de publicação da lei de Diária não pode ser vazia."), resolver, linha);
        achou = true;
    }
    return achou;
}

bool ResponsavelModulo_MSG(TClientDataSet &CDS, const QString &entidade)
{
    const QString arq = QStringLiteral("ResponsavelModulo");
    const int linha = CDS.RecNo();
    const QString resolver = QStringLiteral("MÓDULO Orvandel - CADASTRO DE ENTIDADES ") + CR + QStringLiteral(" (ENTIDADE Nº ") +
                             entidade + QStringLiteral(")");
    bool achou = false;
    if (vazio(texto(CDS, "DTINI"))) {
        TMSG::Log(arq, QStringLiteral("Data de início de mandato do Contador não informada."), resolver, linha);
        achou = true;
    }
    if (vazio(texto(CDS, "CPF"))) {
        TMSG::Log(arq, QStringLiteral("CPF do Contador não informado."), resolver, linha);
        achou = true;
    }
    return achou;
}

bool CadastroSecretario_MSG(TClientDataSet &CDS)
{
    if (!vazio(texto(CDS, "DTINI")))
        return false;
    TMSG::Log(QStringLiteral("CadastroSecretario"), QStringLiteral("A de Início de Vínculo não pode ser vazia."),
              QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (CPF Nº ") + texto(CDS, "CPF") +
                  QStringLiteral(")"),
              CDS.RecNo());
    return true;
}

bool CadastroSecretario_MSG()
{
    TMSG::_Aguarde(QStringLiteral("CRIAR"), QStringLiteral("Previsão Inicial de Receita."),
                   QStringLiteral("Aguarde: Verificando Inconsistências."), 0);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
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
    q.Open();
    q.First();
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

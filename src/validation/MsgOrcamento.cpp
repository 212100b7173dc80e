/*
 * Checks budget, planning and guidelines-law data for the court's layouts, in three kinds. The
 * balance scans describe each rule as a RegraSaldo, a budget statement plus a court account
 * prefix. comparaSaldos runs the budget statement, totals the journal for that prefix with
 * totalDiario, and logs when the two amounts differ. The guidelines-law checks load XML files from
 * the data folder into the export module's CdsXML_PPA and look for rows or codes. The record
 * checks test the current row of a dataset. They share DM's auxiliary datasets and
 * DM_TCE->CdsLeiAto, whose index each user sets before its lookup. Each reports whether it logged,
 * except ProgramacaoFinanceira_MSG271, which returns the law code in LEI.
 */
#include "validation/MsgOrcamento.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "core/TrataErros.h"
#include "export/DmGeraArquivos.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/Paths.h"
#include "platform/text/Formats.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>
#include <memory>
#include <optional>

namespace {
using varredura::codigoInteiro;
using varredura::CR;
using varredura::texto;
using varredura::abre;
using varredura::mesDe;

// With no value the answer is false, so a check written as !umDe(...) treats a code that
// codigoInteiro could not give as invalid.
bool umDe(const std::optional<int> &n, std::initializer_list<int> valores)
{
    if (!n)
        return false;
    for (int v : valores)
        if (*n == v)
            return true;
    return false;
}

// Format of the amounts in the balance findings; moedaRegra below formats those of the row
// findings.
QString moeda(const Decimal &v)
{
    return fmtbr::FormatCurr(QStringLiteral("###,#0.00"), v);
}

QString moedaRegra(const Decimal &v)
{
    return fmtbr::FormatCurr(QStringLiteral("###,##0.00"), v);
}

// ---- the balance scans

// The application code's court source, joined as text: a code that is not
// a number matches nothing instead of failing the statement.
const QString kFonteTCE =
    QStringLiteral(" LEFT JOIN PR_ASSOCIAFONTES AF ON CAST(AF.CODIGO AS VARCHAR(20)) = V.VINCODIGO_TCE2 ");

// The working year is read inside each statement from CADCLI's first row, so it is never a
// parameter the caller passes.
const QString kAnoDeTrabalho = QStringLiteral("(SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)");

// One comparison of a scan. orcamento must return a single VALOR column, and prefixo is compared
// character for character with the journal's BALCO, so it carries no dots.
struct RegraSaldo {
    QString regra;        // "5154"
    QString orcamento;    // the budget total, as VALOR
    QString prefixo;      // the court account's first characters
    bool noMes = false;   // the journal of month :MES only
    bool credora = false; // credits minus debits
    // Picks the finding's wording: with it the amount "é diferente do total de (Débitos -
    // Créditos)", so c need not say it again.
    bool diferenteDoTotal = false;
    bool mesNoFim = false;  // the finding ends with the month
    // a is the text before the budget amount, c the text before the journal amount, and resolver
    // the fix text logged with the finding.
    QString a, c, resolver;
};

QString resolverDiario(const QString &conta, const QString &segunda)
{
    return QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com ") + conta +
           QStringLiteral(" \r do módulo Diário Razão.\r 2 - ") + segunda;
}

// The entity's journal on the accounts that begin with the prefix, in the
// working year (and the month, when asked), without the opening and closing
// kinds of entry; no rows or only NULLs count as 0.
QString totalDiario(const RegraSaldo &r)
{
    // COALESCE wraps the SUM, so a month with no entries gives 0 rather than NULL and still
    // compares with the budget.
    const QString debito = QStringLiteral("COALESCE(CAST(SUM(A.DEBIT) AS NUMERIC(14,2)), 0)");
    const QString credito = QStringLiteral("COALESCE(CAST(SUM(A.CREDI) AS NUMERIC(14,2)), 0)");
    // The SUBSTRING length is the prefix's length: "5211" becomes SUBSTRING(A.BALCO FROM 1 FOR 4)
    // = :PREFIXO, so every account under that prefix counts.
    return QStringLiteral("SELECT (") +
           (r.credora ? credito + QStringLiteral(" - ") + debito : debito + QStringLiteral(" - ") + credito) +
           QStringLiteral(") AS VALOR FROM CONDIA_TCE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                          "WHERE B.CODAUDESP = :PESSOA AND EXTRACT(YEAR FROM A.DATAE) = ") +
           kAnoDeTrabalho + (r.noMes ? QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) = :MES") : QString()) +
           QStringLiteral(" AND A.BALCO IS NOT NULL AND SUBSTRING(A.BALCO FROM 1 FOR %1) = :PREFIXO "
                          "AND A.IE NOT IN (0, 1, 31, 32, 33, 34)")
               .arg(r.prefixo.size());
}

// Runs the rules of one scan in order; true when any logged.
bool comparaSaldos(const QString &aviso, const QString &arquivo, const QString &M, const QVariantMap &params,
                   const std::vector<RegraSaldo> &regras)
{
    const varredura::Janela janela(aviso);
    // The total is the number of rules; INC is sent before every rule after the first.
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, int(regras.size()));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    // Gives a statement only the parameters it names. For example, ConsolidacaoLOA's MES reaches
    // the journal statement, where noMes adds :MES, but not the RECORC total, which names only
    // :PESSOA.
    auto usados = [&params](const QString &sql) {
        QVariantMap p;
        for (auto it = params.begin(); it != params.end(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                p.insert(it.key(), it.value());
        return p;
    };
    bool achou = false;
    bool primeira = true;
    for (const RegraSaldo &r : regras) {
        if (!primeira)
            TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        primeira = false;
        // The budget amount is read and q closed before q is reused for the journal total.
        abre(q, r.orcamento, usados(r.orcamento));
        const Decimal orcado = q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        q.Close();
        const QString diario = totalDiario(r);
        QVariantMap p = usados(diario);
        // PREFIXO is per rule, so it is added here rather than taken from the caller's parameters.
        p.insert(QStringLiteral("PREFIXO"), r.prefixo);
        abre(q, diario, p);
        const Decimal contabilizado = q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
        // Decimal equality, so even a one-cent difference logs.
        if (orcado == contabilizado)
            continue;
        // The record number logged is q's current row, that of the journal total; M is appended as
        // the caller passed it, and only when mesNoFim is set.
        TMSG::Log(arquivo,
                  QStringLiteral("REGRA ") + r.regra + QStringLiteral(": ") + r.a + moeda(orcado) +
                      (r.diferenteDoTotal ? QStringLiteral(" é diferente do total de (Débitos - Créditos) ")
                                          : QStringLiteral(" é diferente ")) +
                      CR + r.c + CR + QStringLiteral(" com o valor ") + moeda(contabilizado) +
                      QStringLiteral(" contabilizado no módulo Diário.") +
                      (r.mesNoFim ? CR + QStringLiteral(" Mês: ") + M : QString()),
                  r.resolver, q.RecNo());
        achou = true;
    }
    return achou;
}

// The entity's revenue lines with their application code and court source.
QString linhasDeReceita(const QString &soma, const QString &condicao)
{
    // The non-extra revenue lines of the entity; condicao follows an AND, so it must be a whole
    // predicate. kFonteTCE carries the spaces on both sides that the joined literals lack.
    return QStringLiteral("SELECT ") + soma +
           QStringLiteral(" AS VALOR FROM RECDIS A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                          "INNER JOIN RECTAB C ON C.CODRE = A.CODRE INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                          "AND V.VINCODIGO = A.VINCODIGO") +
           kFonteTCE + QStringLiteral("WHERE B.CODAUDESP = :PESSOA AND A.EXTRA = 'N' AND ") + condicao;
}

QString alteracaoDeReceita(const QString &soma, const QString &condicao)
{
    // The working year's revenue forecast changes with a non-zero value, on the entity's non-extra
    // revenue lines.
    return QStringLiteral("SELECT ") + soma +
           QStringLiteral(" AS VALOR FROM RECALP Z INNER JOIN RECDIS A ON A.FICHA = Z.FICHA "
                          "INNER JOIN RECTAB C ON C.CODRE = A.CODRE INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO") +
           kFonteTCE + QStringLiteral("WHERE EXTRACT(YEAR FROM Z.DTLAN) = ") + kAnoDeTrabalho +
           QStringLiteral(" AND Z.VALOR <> 0 AND T.CODAUDESP = :PESSOA AND A.EXTRA = 'N' AND ") + condicao;
}

// The positive budget changes of the month's decrees.
QString creditosAdicionais(const QString &condicao)
{
    // condicao is appended right after the year test with no AND of its own, so it must be empty
    // (every credit, as rule 5160 does) or start with " AND", as rules 5161 and 5162 do.
    return QStringLiteral("SELECT DISTINCT COALESCE(SUM(COALESCE(B.VALOR, 0)), 0) AS VALOR FROM DESALD B "
                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
                          "INNER JOIN TABPROJATIV J ON J.PROJATIV = C.PROJATIV "
                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO") +
           kFonteTCE +
           QStringLiteral("WHERE T.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM D.DTLAN) = :MES AND B.VALOR > 0 "
                          "AND EXTRACT(YEAR FROM D.DTLAN) = :ANO") +
           condicao;
}

// For alias "P" this gives COALESCE(SUM(P.VJANEIRO), 0) + … + COALESCE(SUM(P.VDEZEMBRO), 0); each
// month is coalesced alone, so one empty month does not make the sum NULL.
QString dozeMeses(const QString &alias)
{
    static const char *const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                        "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QStringList partes;
    for (const char *m : meses)
        partes << QStringLiteral("COALESCE(SUM(") + alias + QLatin1Char('.') + QLatin1String(m) +
                      QStringLiteral("), 0)");
    return partes.join(QStringLiteral(" + "));
}

// ---- the guidelines law's files

// The export data module whose CdsXML_PPA reads the files: the global one,
// or one made for the call and freed with it.
class ModuloDoXml {
public:
    // Creates a module only when the global one is absent, and points DmGerar at it for the
    // object's life.
    ModuloDoXml()
    {
        if (!DmGerar) {
            proprio_ = std::make_unique<TDmGerar>();
            DmGerar = proprio_.get();
        }
    }
    // Clears the global only when this object created it, so a module that was already there, or a
    // nested instance, is left alone.
    ~ModuloDoXml()
    {
        if (proprio_) {
            proprio_.reset();
            DmGerar = nullptr;
        }
    }
    // Not copyable, so one module is never freed twice.
    ModuloDoXml(const ModuloDoXml &) = delete;
    ModuloDoXml &operator=(const ModuloDoXml &) = delete;
    TClientDataSet &xml() { return DmGerar->CdsXML_PPA; }

private:
    std::unique_ptr<TDmGerar> proprio_;
};

// The file in the data folder, found without regard to case; empty when
// there is none.
QString arquivoDeDados(const QString &nome)
{
    // Looks in the folder CaminhoDB gives for "D", matching the name without regard to case.
    return findNoCase(CaminhoDB(QStringLiteral("D")), nome);
}

// Closing first drops the rows of any earlier file; the dataset is opened only if loading left it
// inactive, and the cursor is put on the first row.
void carrega(TClientDataSet &xml, const QString &arquivo)
{
    xml.Close();
    xml.LoadFromFile(arquivo);
    if (!xml.Active())
        xml.Open();
    xml.First();
}

// The file exists and its first row has a code.
bool arquivoComLinhas(const QString &nome, const QString &arquivo, const QString &descricao, const QString &resolver)
{
    // The module lives until return, so a module made here is freed with the loaded file. A
    // missing file and a file whose first row has an empty COD log the same finding; later rows
    // are never read.
    ModuloDoXml modulo;
    const QString caminho = arquivoDeDados(nome);
    if (!caminho.isEmpty()) {
        TClientDataSet &xml = modulo.xml();
        carrega(xml, caminho);
        if (!xml.Eof() && !texto(xml, "COD").trimmed().isEmpty())
            return false;
    }
    TMSG::Log(arquivo, descricao, resolver, 0);
    return true;
}
}  // namespace

// Each application code logs at most one finding: either it has no related court source, or the
// related one is absent from PR_ASSOCIAFONTES.
bool FonteReceita_MSG()
{
    const varredura::Janela janela(QStringLiteral("Fonte de Receita."));
    TClientDataSet &q = DM->cdsAUXILIAR;
    abre(q, QStringLiteral("SELECT DISTINCT A.VINGRUPO || '-' || A.VINCODIGO AS VINCODIGO, "
                           "A.VINCODIGO_TCE2 FROM VINCODIGO A ORDER BY 1, 2"));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, q.RecordCount());
    // The court sources read once and looked up per code.
    TClientDataSet &fontes = DM->CdsAux3;
    // Clears CdsAux3's index on every way out, so its later users, such as comparaSaldos, see the
    // rows unsorted.
    const auto semIndice = qScopeGuard([&fontes] { fontes.setIndexFieldNames(QString()); });
    abre(fontes, QStringLiteral("SELECT CODIGO FROM PR_ASSOCIAFONTES"));
    fontes.setIndexFieldNames(QStringLiteral("CODIGO"));
    const QString arquivo = QStringLiteral("FonteReceita");
    bool achou = false;
    for (; !q.Eof(); q.Next()) {
        const QString relacionada = texto(q, "VINCODIGO_TCE2").trimmed();
        const QString resolver = QStringLiteral("MÓDULO Orvandel - FONTES \r(CÓDIGO DE APLICAÇÃO Nº ") +
                                 texto(q, "VINCODIGO") + QLatin1Char(')');
        if (relacionada.isEmpty()) {
            TMSG::Log(arquivo,
                      QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE.\rO arquivo "
                                     "não pode ser gerado..."),
                      resolver, q.RecNo());
            achou = true;
        } else {
            // A related code that is no number names no court source.
            bool numero = false;
            const int codigo = relacionada.toInt(&numero);
            // The number is looked up through the CODIGO index set above; "A1" fails toInt and
            // logs without a lookup.
            if (!numero || !fontes.FindKey({codigo})) {
                TMSG::Log(arquivo,
                          QStringLiteral("Existe(m) código(s) de aplicação com informação relacionada que não existe "
                                         "no cadastro de fonte do TCE."),
                          resolver, q.RecNo());
                achou = true;
            }
        }
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}

// Sets LEI to the code of the undeleted CAD_LEISDIVERSAS law of scope 7 whose initial year is A.
// When there is none, it logs ERRO 271 and leaves LEI as it was.
void ProgramacaoFinanceira_MSG271(const QString &A, QString &LEI)
{
    const varredura::Janela janela(QStringLiteral("Programação Financeira."));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, 1);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    // The index is set on every call because other checks change it on the same dataset.
    leis.setIndexFieldNames(QStringLiteral("ANOINICIAL;ESCOPO_COD;TB;EXCLUIDO_VESPRA"));
    if (leis.FindKey({A, 7, QStringLiteral("CAD_LEISDIVERSAS"), QStringLiteral("N")})) {
        LEI = leis.FieldByName(QStringLiteral("CODIGO"))->AsString();
        return;
    }
    TMSG::Log(QStringLiteral("ProgramacaoFinanceira"),
              QStringLiteral("ERRO 271: Não foi criado a lei diversa de Instrumento de Programação Financeira."),
              QStringLiteral("MÓDULO PPA - CADASTRO DE LEIS DIVERSAS - CRIAR A LEI DIVERSA UTILIZANDO O ESCOPO = "
                             "\"Instrumento de Programação Financeira\""),
              0);
}

// An empty month, so the finding names none; with noMes unset, the journal is the whole working
// year.
bool PrevisaoInicialDespesa_MSG(const QString &PESSOA)
{
    RegraSaldo r;
    r.regra = QStringLiteral("5154");
    r.orcamento = QStringLiteral("SELECT DISTINCT COALESCE(SUM(C.DOTAC), 0) AS VALOR FROM DESDIS C "
                                 "INNER JOIN TABEMPRESA B ON B.EMPRESA = C.EMPRESA "
                                 "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO") +
                  kFonteTCE + QStringLiteral("WHERE B.CODAUDESP = :PESSOA AND C.EXTRA = 'N' AND C.DOTAC <> 0");
    r.prefixo = QStringLiteral("5221101");
    r.a = QStringLiteral("A soma da Previsão Inicial de Despesa \r com o valor ");
    r.c = QStringLiteral(" do total de (Débitos - Créditos) da conta 5.2.2.1.1.01 (CRÉDITO INICIAL - ORIGINÁRIO DO "
                         "ORÇAMENTO) ");
    r.resolver = resolverDiario(QStringLiteral("5.2.2.1.1.01"),
                                QStringLiteral("Verifique os valores da Previsão Inicial de Despesa informado nas fichas "
                                               "do Módulo Contas. "));
    return comparaSaldos(QStringLiteral("Previsão Inicial de Despesa."), QStringLiteral("PrevisaoInicialDespesa"), {},
                         {{QStringLiteral("PESSOA"), PESSOA.trimmed()}}, {r});
}

// MES is 1, so the RECORC total is compared with January's journal on accounts under 5211.
bool ConsolidacaoLOA_MSG(const QString &PESSOA)
{
    RegraSaldo r;
    r.regra = QStringLiteral("5144");
    r.orcamento = QStringLiteral("SELECT COALESCE(SUM(A.TOTOR), 0) AS VALOR FROM RECORC A "
                                 "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                 "INNER JOIN RECTAB C ON C.CODRE = A.CODRE WHERE B.CODAUDESP = :PESSOA");
    r.prefixo = QStringLiteral("5211");
    r.noMes = true;
    r.a = QStringLiteral("A soma informada a Título da Previsão Inicial de Receita Orçamentária \r com o valor ");
    r.c = QStringLiteral(" do total de (Débitos - Créditos) da conta 5.2.1.1 (PREVISÃO INICIAL DA RECEITA) ");
    r.resolver = resolverDiario(QStringLiteral("5.2.1.1"),
                                QStringLiteral("Verifique os valores da Previsão Inicial de Receita informado nas fichas "
                                               "do Módulo Contas. "));
    return comparaSaldos(QStringLiteral("Consolidação LOA."), QStringLiteral("ConsolidacaoLOA"), {},
                         {{QStringLiteral("PESSOA"), PESSOA.trimmed()}, {QStringLiteral("MES"), 1}}, {r});
}

bool PrevisaoInicialReceita_MSG(const QString &PESSOA)
{
    const QString segunda =
        QStringLiteral("Verifique os valores da Previsão Inicial de Receita informado nas fichas do Módulo Contas. ");
    RegraSaldo bruta;
    bruta.regra = QStringLiteral("5149");
    bruta.orcamento = linhasDeReceita(QStringLiteral("COALESCE(SUM(A.TOTOR), 0)"),
                                      QStringLiteral("SUBSTRING(C.CODRE_ORIGEM FROM 1 FOR 1) <> '9'"));
    bruta.prefixo = QStringLiteral("52111");
    bruta.noMes = true;
    bruta.a = QStringLiteral("A soma da Previsão Inicial de Receita Bruta \r com o valor ");
    bruta.c = QStringLiteral(" do total de (Débitos - Créditos) da conta 5.2.1.1.1 (PREVISÃO INICIAL DA RECEITA "
                             "BRUTA) ");
    bruta.resolver = resolverDiario(QStringLiteral("5.2.1.1.1"), segunda);

    RegraSaldo deducao;
    deducao.regra = QStringLiteral("5150");
    deducao.orcamento = linhasDeReceita(QStringLiteral("COALESCE(SUM(A.TOTOR), 0) * -1"),
                                        QStringLiteral("SUBSTRING(C.CODRE_ORIGEM FROM 1 FOR 1) = '9'"));
    deducao.prefixo = QStringLiteral("52112");
    deducao.noMes = true;
    deducao.credora = true;
    deducao.a = QStringLiteral("A soma da Dedução de Previsão Inicial de Receita Bruta \r com o valor ");
    deducao.c = QStringLiteral(" do total de (Créditos - Débitos) da conta 5.2.1.1.2 (PREVISÃO INICIAL DA RECEITA - "
                               "DEDUÇÕES) ");
    deducao.resolver = resolverDiario(QStringLiteral("5.2.1.1.2"), segunda);
    return comparaSaldos(QStringLiteral("Previsão Inicial de Receita."), QStringLiteral("PrevisaoInicialReceita"), {},
                         {{QStringLiteral("PESSOA"), PESSOA.trimmed()}, {QStringLiteral("MES"), 1}}, {bruta, deducao});
}

// Both rules use the whole working year's journal; the correction, for origins starting with 9,
// compares the absolute value of its sum.
bool PrevisaoAtualizadaReceita_MSG(const QString &PESSOA)
{
    const QString segunda = QStringLiteral("Verifique os valores da Alteração de Previsão de Receita no Módulo Contas. ");
    const QString soma = QStringLiteral("COALESCE(CAST(SUM(Z.VALOR) AS NUMERIC(14,2)), 0)");
    RegraSaldo reestimativa;
    reestimativa.regra = QStringLiteral("5152");
    reestimativa.orcamento = alteracaoDeReceita(soma, QStringLiteral("SUBSTRING(C.CODRE_ORIGEM FROM 1 FOR 1) <> '9'"));
    reestimativa.prefixo = QStringLiteral("5212101");
    reestimativa.a = QStringLiteral("O total acumulado da Reestimativa de Receita (Alteração de Previsão de Receita do "
                                    "DRAV), \r para receitas iniciadas diferente de 9, com o valor ");
    reestimativa.c = QStringLiteral(" do total de (Débitos - Créditos) da conta 5.2.1.2.1.01 (REESTIMATIVA DA RECEITA) ");
    reestimativa.resolver = resolverDiario(QStringLiteral("5.2.1.2.1.01"), segunda);

    RegraSaldo correcao;
    correcao.regra = QStringLiteral("5153");
    correcao.orcamento = alteracaoDeReceita(QStringLiteral("ABS(") + soma + QLatin1Char(')'),
                                            QStringLiteral("SUBSTRING(C.CODRE_ORIGEM FROM 1 FOR 1) = '9'"));
    correcao.prefixo = QStringLiteral("5212102");
    correcao.a = QStringLiteral("O total acumulado da Correção Inflacionária de Reestimativa de Receita \r (Alteração de "
                                "Previsão de Receita do DRAV), \r para receitas iniciadas com 9, com o valor ");
    correcao.c = QStringLiteral(" do total de (Débitos - Créditos) da conta 5.2.1.2.1.02 (CORREÇÃO INFLACIONÁRIA DA "
                                "RECEITA) ");
    correcao.resolver = resolverDiario(QStringLiteral("5.2.1.2.1.02"), segunda);
    return comparaSaldos(QStringLiteral("Previsão Atualizada de Receita."), QStringLiteral("PrevisaoAtualizadaReceita"),
                         {}, {{QStringLiteral("PESSOA"), PESSOA.trimmed()}}, {reestimativa, correcao});
}

// Both twelve-month schedules are compared with the month's journal; mesDe turns M into the :MES
// value, and the finding does not end with the month.
bool ProgramacaoFinanceira_MSG(const QString &PESSOA, const QString &M)
{
    RegraSaldo arrecadacao;
    arrecadacao.regra = QStringLiteral("5163");
    arrecadacao.orcamento = QStringLiteral("SELECT ") + dozeMeses(QStringLiteral("P")) +
                            QStringLiteral(" AS VALOR FROM PREREC P INNER JOIN RECDIS A ON A.CODRE = P.CODRE "
                                           "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
                                           "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                           "AND V.VINCODIGO = A.VINCODIGO") +
                            kFonteTCE + QStringLiteral("WHERE T.CODAUDESP = :PESSOA");
    arrecadacao.prefixo = QStringLiteral("7221101");
    arrecadacao.noMes = true;
    arrecadacao.diferenteDoTotal = true;
    arrecadacao.a = QStringLiteral("O total acumulado do Cronograma de Previsão de Arregadação do Módulo Orçamento \r com "
                                   "o valor ");
    arrecadacao.c = QStringLiteral(" da conta 7.2.2.1.1.01 (COTAS DECORRENTE DO ORÇAMENTO - INICIAL) ");
    arrecadacao.resolver = resolverDiario(QStringLiteral("7.2.2.1.1.01"),
                                          QStringLiteral("Verifique os valores apresentados no formulário de Previsão "
                                                         "de Arrecadação no Módulo Orçamento. "));

    RegraSaldo desembolso;
    desembolso.regra = QStringLiteral("5166");
    desembolso.orcamento = QStringLiteral("SELECT ") + dozeMeses(QStringLiteral("C")) +
                           QStringLiteral(" AS VALOR FROM CRODES C INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO "
                                          "AND V.VINCODIGO = C.VINCODIGO") +
                           kFonteTCE + QStringLiteral("WHERE T.CODAUDESP = :PESSOA");
    desembolso.prefixo = QStringLiteral("7231101");
    desembolso.noMes = true;
    desembolso.diferenteDoTotal = true;
    desembolso.a = QStringLiteral("O total acumulado do Cronograma de Desembolso do Módulo Orçamento \r com o valor ");
    desembolso.c = QStringLiteral(" da conta 7.2.3.1.1.01 (CRONOGRAMA DE DESEMBOLSO PREVISÃO INICIAL DA FIXAÇÃO DA "
                                  "DESPESA) ");
    desembolso.resolver = resolverDiario(QStringLiteral("7.2.3.1.1.01"),
                                         QStringLiteral("Verifique os valores apresentados no formulário de Cronograma "
                                                        "de Desembolso do Módulo Orçamento. "));
    return comparaSaldos(QStringLiteral("Programação Financeira."), QStringLiteral("ProgramacaoFinanceira"), M,
                         {{QStringLiteral("PESSOA"), PESSOA.trimmed()}, {QStringLiteral("MES"), mesDe(M)}},
                         {arrecadacao, desembolso});
}

// The lambda builds the three rules alike; the prefix is the account without dots, e.g.
// "5.2.2.1.2.01" gives "5221201". Each finding ends with " Mês: " and M, and ANO feeds
// creditosAdicionais's :ANO.
bool AlteracaoOrcamentaria_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    auto regra = [](const QString &codigo, const QString &condicao, const QString &texto, const QString &conta,
                    const QString &nome) {
        RegraSaldo r;
        r.regra = codigo;
        r.orcamento = creditosAdicionais(condicao);
        r.prefixo = QString(conta).remove(QLatin1Char('.'));
        r.noMes = true;
        r.mesNoFim = true;
        r.a = texto;
        r.c = QStringLiteral(" do total de (Débitos - Créditos) da conta ") + conta + QStringLiteral(" (") + nome +
              QStringLiteral(") ");
        r.resolver = resolverDiario(conta, QStringLiteral("Verifique os valores de Suplementação no Módulo Contas. "));
        return r;
    };
    const std::vector<RegraSaldo> regras = {
        regra(QStringLiteral("5160"), QString(),
              QStringLiteral("O total acumulado dos Créditos Adicionais \r com o valor "), QStringLiteral("5.2.2.1.2.01"),
              QStringLiteral("CRÉDITO ADICIONAL SUPLEMENTAR")),
        regra(QStringLiteral("5161"), QStringLiteral(" AND C.DOTAC = 0 AND C.CREDITO = 'ES'"),
              QStringLiteral("O total acumulado dos Créditos Adicionais Especiais\r com o valor "),
              QStringLiteral("5.2.2.1.2.02"), QStringLiteral("CRÉDITO ADICIONAL ESPECIAL")),
        regra(QStringLiteral("5162"), QStringLiteral(" AND C.DOTAC = 0 AND C.CREDITO = 'EX'"),
              QStringLiteral("O total acumulado dos Créditos Adicionais ExtraOrdinários\r com o valor "),
              QStringLiteral("5.2.2.1.2.03"), QStringLiteral("CRÉDITO ADICIONAL EXTRAORDINÁRIO")),
    };
    return comparaSaldos(QStringLiteral("Alteração Orçamentária."), QStringLiteral("AlteracaoOrcamentaria"), M,
                         {{QStringLiteral("PESSOA"), PESSOA.trimmed()},
                          {QStringLiteral("MES"), mesDe(M)},
                          {QStringLiteral("ANO"), A.trimmed().toInt()}},
                         regras);
}

// Logs REGRA 5136 when LDOMETAS.XML is absent or its first row has no code.
bool MetasAnuaisLDO_MSG()
{
    return arquivoComLinhas(QStringLiteral("LDOMETAS.XML"), QStringLiteral("MetasAnuaisLDO"),
                            QStringLiteral("REGRA 5136: Não foi informado as Metas Anuais da LDO."),
                            QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA METAS FISCAIS"));
}

// Logs REGRA 5143 in the same two cases for LDOMARGEM.XML.
bool ExpansaoDespesaContinuada_MSG()
{
    return arquivoComLinhas(QStringLiteral("LDOMARGEM.XML"), QStringLiteral("ExpansaoDespesaContinuada"),
                            QStringLiteral("REGRA 5143: Não foi declarada nenhuma Margem de Expansão das \rDespesas "
                                           "Obrigatórias de Caráter Continuado."),
                            QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM"));
}

// A missing file logs one finding and stops there. Otherwise each of the six listed kinds (codes 1
// to 5 and 7) is looked up by COD, and every one not found logs its own rule, so a file with none
// of them logs six.
bool RenunciaReceitaLDO_MSG()
{
    const QString arquivo = QStringLiteral("RenunciaReceitaLDO");
    ModuloDoXml modulo;
    const QString caminho = arquivoDeDados(QStringLiteral("LDORENUNCIA.XML"));
    if (caminho.isEmpty()) {
        TMSG::Log(arquivo, QStringLiteral("Não foi informado as Renúncias de Receitas da LDO."),
                  QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA."), 0);
        return true;
    }
    TClientDataSet &xml = modulo.xml();
    carrega(xml, caminho);
    xml.setIndexFieldNames(QStringLiteral("COD"));
    // Declared after modulo, so it runs first on return while the dataset still exists; the Active
    // test covers a load that left it closed.
    const auto semIndice = qScopeGuard([&xml] {
        if (xml.Active())
            xml.setIndexFieldNames(QString());
    });
    struct Tipo {
        int codigo;
        const char *regra;
        const char *descricao;
    };
    static const Tipo tipos[] = {{1, "5137", "IPTU"},  {2, "5138", "ITBI"},  {3, "5139", "ISS"},
                                 {4, "5140", "CONTRIBUIÇÃO DE MELHORIA"}, {5, "5141", "TAXAS"}, {7, "5142", "COSIP"}};
    bool achou = false;
    for (const Tipo &t : tipos) {
        if (xml.FindKey({t.codigo}))
            continue;
        TMSG::Log(arquivo,
                  QStringLiteral("REGRA ") + QLatin1String(t.regra) +
                      QStringLiteral(": Não foi informado as Renúncias de Receitas da LDO ") + CR +
                      QStringLiteral("Tipo = ") + QString::number(t.codigo) + QStringLiteral(" Descrição \"") +
                      QString::fromUtf8(t.descricao) + QLatin1Char('"'),
                  QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA"), 0);
        achou = true;
    }
    return achou;
}

// Logs only when FONTE is empty. The fix text names the expense line by organ and unit, by its
// category parts joined with dots and by its functional parts run together, each part passed
// through Ret with its width.
bool PrevisaoInicialDespesa_MSG(TClientDataSet &CDS, const QString &)
{
    if (!texto(CDS, "FONTE").trimmed().isEmpty())
        return false;
    auto n = [&CDS](const char *coluna, int tamanho) { return Ret(QStringLiteral("N"), texto(CDS, coluna), tamanho); };
    const QString local = n("ORGAO", 2) + n("UNIDADE", 3);
    const QString catec = QStringList{n("CATEGORIA", 1), n("GRUPO", 1), n("MODALIDADE", 2), n("ELEMENTO", 2),
                                      n("DESDOBRO", 2), n("DETALHE", 2)}
                              .join(QLatin1Char('.'));
    const QString funcional = n("FUNCAO", 2) + n("SUBFUNCAO", 3) + n("PROGRAMA", 4) + n("PROJATIV", 4);
    TMSG::Log(QStringLiteral("PrevisaoInicialDespesa"),
              QStringLiteral("CAMPO VINCODIGO (CÓDIGO FONTE DE RECURSO) NÃO PODE SER VAZIO"),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE FICHAS DE DESPESA \r (CÓDIGO ÓRGÃO/UNIDADE: ") + local +
                  QStringLiteral(" CATEGORIA TCE Nº ") + catec + QStringLiteral(" e Funcional Nº ") + funcional +
                  QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

bool PlanoDespOrcamentaria_MSG(TClientDataSet &CDS)
{
    // Compared as stored: "A " is not "A".
    const QString tipo = texto(CDS, "TIPO_CAT");
    // A single rule under code ERRO 180: anything but exactly "A" or "S", empty included, logs.
    return TMSG::Regras(QStringLiteral("PlanoDespOrcamentaria"), CDS.RecNo(),
                        {{tipo != QLatin1String("A") && tipo != QLatin1String("S"), "ERRO 180",
                          QStringLiteral("Categoria Econômica com tipo definido diferente de 'A' ou 'S'."),
                          QStringLiteral("MÓDULO CONTAS - CADASTRO DE PLANO DE DESPESA \r (CATEGORIA TCE Nº ") +
                              texto(CDS, "CATECSUB") + QLatin1Char(')')}});
}

namespace {
// The three rules of an additional credit's resource and kind, with the
// court's codes of the layout.
bool regrasDoCredito(TClientDataSet &CDS, const QString &arquivo, const char *recurso, const char *obrigatorio,
                     const char *credito)
{
    const QString textoRecurso = texto(CDS, "TIPORECURSO");
    const std::optional<int> tipoRecurso = codigoInteiro(textoRecurso);
    const std::optional<int> tipoCredito = codigoInteiro(texto(CDS, "TIPOCREDITO"));
    const QString tabela = QStringLiteral("\rTabela padrão TCE TipoRecursoCreditoAdicional");
    const QString resolver =
        QStringLiteral("MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº ") + texto(CDS, "DECRETO") + QLatin1Char(')');
    return TMSG::Regras(
        arquivo, CDS.RecNo(),
        {{!umDe(tipoRecurso, {1, 2, 3, 4, 5, 9}), recurso,
          QStringLiteral("Tipo do Recurso de Crédito Adicional não existe.") + tabela, resolver},
         {umDe(tipoCredito, {3, 4, 5}) && textoRecurso.trimmed() != QLatin1String("1"), obrigatorio,
          QStringLiteral("O Tipo de Crédito Adicional é 3,4 ou 5, portanto, o Tipo do Recurso do Crédito Adicional não "
                         "pode ser <> 1") +
              tabela,
          resolver},
         {!umDe(tipoCredito, {1, 2, 3, 4, 5, 6}), credito,
          QStringLiteral("Tipo de Crédito Adicional não existe na tabela padrão do TCE") + tabela, resolver}});
}
}  // namespace

bool AtoAlteracaoOrcamentaria_MSG(TClientDataSet &CDS)
{
    // ERRO 249 for the resource, ERRO 1469 for the credit/resource pair, ERRO 248 for the credit
    // kind.
    return regrasDoCredito(CDS, QStringLiteral("AtoAlteracaoOrcamentaria"), "ERRO 249", "ERRO 1469", "ERRO 248");
}

bool LeiCreditoAdicional_MSG(TClientDataSet &CDS)
{
    // ERRO 244 for the resource, ERRO 1468 for the pair, ERRO 243 for the credit kind.
    return regrasDoCredito(CDS, QStringLiteral("LeiCreditoAdicional"), "ERRO 244", "ERRO 1468", "ERRO 243");
}

bool ConsolidacaoLOA_MSG(TClientDataSet &CDS)
{
    // Zero and positive totals pass; only a negative one logs.
    if (!CDS.FieldByName(QStringLiteral("TOTAL"))->AsCurrency().isNegative())
        return false;
    const QString oper = texto(CDS, "OPER").trimmed();
    // OPER 3 or 4 points to the transfer schedule and 2 to the expense line; any other value,
    // empty included, points to the revenue line.
    const QString tela = oper == QLatin1String("3") || oper == QLatin1String("4")
                             ? QStringLiteral(" CRONOGRAMA DE TRANSFERÊNCIA ")
                         : oper == QLatin1String("2") ? QStringLiteral(" MANUTENÇÃO DE FICHA DA DESPESA ")
                                                      : QStringLiteral(" MANUTENÇÃO DE FICHA DA RECEITA ");
    TMSG::Log(QStringLiteral("ConsolidacaoLOA"), QStringLiteral("ERRO 161: Valor da operação não pode ser negativo"),
              QStringLiteral("MÓDULO CONTAS - ") + tela, CDS.RecNo());
    return true;
}

bool PrevisaoAtualizadaReceita_MSG(TClientDataSet &CDS)
{
    const QString tipo = texto(CDS, "TIPO_TCE");
    // Kinds 1 to 4 pass; a missing or non-numeric kind logs, and the fix text shows it as stored.
    if (umDe(codigoInteiro(tipo), {1, 2, 3, 4}))
        return false;
    TMSG::Log(QStringLiteral("PrevisaoAtualizadaReceita"),
              QStringLiteral("Erro 197: O código do Tipo de Atualização deve ser 1,2,3 ou 4 da tabela padrão do TCE "
                             "TipoAtualizacaoOrcamentaria."),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE ALTERAÇÃO DE PREVISÃO DE RECEITA \r (RECEITA TCE Nº ") +
                  texto(CDS, "CODRE") + QStringLiteral(" COM TIPO DE ATUALIZAÇÃO Nº ") + tipo + QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

bool ProgramacaoFinanceira_MSG(TClientDataSet &CDS)
{
    return TMSG::Regras(
        QStringLiteral("ProgramacaoFinanceira"), CDS.RecNo(),
        {{texto(CDS, "FONTE").trimmed().isEmpty(), {},
          QStringLiteral("CAMPO FONTE DE RECURSO DO TCE NÃO RELACIONADO AO CÓDIGO DE APLICAÇÃO DO DRAV."),
          QStringLiteral("MÓDULO Orvandel - RELACIONAMENTO DE CÓDIGO DE APLICAÇÃO COM A FONTE PADRÃO DO TCE.")}});
}

bool RiscosFiscaisLDO_MSG(TClientDataSet &CDS)
{
    const QString desc = texto(CDS, "DESC2");
    const Decimal ano1 = CDS.FieldByName(QStringLiteral("VANO1"))->AsCurrency();
    const Decimal ano2 = CDS.FieldByName(QStringLiteral("VANO2"))->AsCurrency();
    auto comValor = [&desc](const Decimal &v) {
        return QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (PREVIDÊNCIA ") + desc + QStringLiteral(" COM VALOR ") +
               moedaRegra(v) + QLatin1Char(')');
    };
    // The two value rules build their fix text only when they fire, so comValor formats just
    // negative amounts; a missing risk kind fails the first rule.
    return TMSG::Regras(
        QStringLiteral("RiscosFiscaisLDO"), CDS.RecNo(),
        {{!umDe(codigoInteiro(texto(CDS, "TIPO")), {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}), "ERRO 141",
          QStringLiteral("O Tipo de Risco Fiscal não foi informado ou não existe na tabela padrão do TCE RiscoFiscal. "),
          QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS (PREVIDÊNCIA ") + desc + QLatin1Char(')')},
         {ano1.isNegative(), "ERRO 143", QStringLiteral("O valor estimado do Risco Fiscal apresenta valor negativo "),
          ano1.isNegative() ? comValor(ano1) : QString()},
         {ano2.isNegative(), "ERRO 144", QStringLiteral("O valor estimado da Previdência apresenta valor negativo "),
          ano2.isNegative() ? comValor(ano2) : QString()}});
}

bool RenunciaReceitaLDO_MSG(TClientDataSet &CDS, const Decimal &V)
{
    // The amount is passed in by the caller instead of read from the row; the row supplies only
    // COD and the record number.
    if (!V.isNegative())
        return false;
    TMSG::Log(QStringLiteral("RenunciaReceitaLDO"), QStringLiteral("ERRO 152: O valor da Renúncia apresenta valor negativo "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (RENÚNCIA ") + texto(CDS, "COD") +
                  QStringLiteral(" COM VALOR ") + moedaRegra(V) + QLatin1Char(')'),
              CDS.RecNo());
    return true;
}

bool PlanoRecOrcamentaria_MSG(TClientDataSet &CDS)
{
    const QString tipo = texto(CDS, "TIPO");
    // Like the expense plan check, TIPO is compared as stored, so "A " or an empty kind logs ERRO
    // 174.
    return TMSG::Regras(QStringLiteral("PlanoRecOrcamentaria"), CDS.RecNo(),
                        {{tipo != QLatin1String("A") && tipo != QLatin1String("S"), "ERRO 174",
                          QStringLiteral("Receita com tipo definido diferente de 'A' ou 'S'."),
                          QStringLiteral("MÓDULO CONTAS - CADASTRO DE PLANO DE RECEITA \r (RECEITA Nº ") +
                              texto(CDS, "CODRE") + QLatin1Char(')')}});
}

bool ExclusaoCreditoAdicional_MSG(TClientDataSet &CDS)
{
    const QString arquivo = QStringLiteral("ExclusaoCreditoAdicional");
    const QString decreto = texto(CDS, "DECRETO");
    const QString base = QStringLiteral("MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO \r (DECRETO Nº ") + decreto;
    const QString credito = texto(CDS, "TIPOCREDITO");
    const QString exclusao = texto(CDS, "TIPOEXCLU");
    // These two rules run for every row; the law rules below run only when the decree's law is
    // found.
    bool achou = TMSG::Regras(
        arquivo, CDS.RecNo(),
        {{credito == QLatin1String("2"), "ERRO 235",
          QStringLiteral("O Tipo de Crédito Adicional 2 (Especial) não é válido para esta tabela "), base + QLatin1Char(')')},
         {!TMSG::contem(TMSG::TIPOEXCLU_TCE, exclusao), "ERRO 236",
          QStringLiteral("O Tipo de Exclusão não existe na tabela padrão do TCE."),
          base + QStringLiteral(" CONTÉM O TIPO INVÁLIDO ") + exclusao + QLatin1Char(')')}});

    // The decree's law, as the court knows it; a decree that is no number
    // has none.
    bool numero = false;
    // The decree number is the first key value, matched in the index's field order together with
    // the table name CADDECRETO and the undeleted flag "N".
    const int codigo = decreto.trimmed().toInt(&numero);
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    leis.setIndexFieldNames(QStringLiteral("ESCOPO_COD;TB;EXCLUIDO_VESPRA"));
    if (!numero || !leis.FindKey({codigo, QStringLiteral("CADDECRETO"), QStringLiteral("N")}))
        return achou;
    // QRCliente supplies MEXER, the working year, which is compared as text with the law's
    // ANOINICIAL.
    TClientDataSet &cliente = DM->QRCliente;
    if (!cliente.Active())
        cliente.Open();
    const QString escopo = texto(leis, "ESCOPO");
    // OR-ing keeps a finding of the first two rules. ERRO 237 logs when the law's scope is neither
    // 2 nor 3 and its initial year differs from the working year.
    achou |= TMSG::Regras(
        arquivo, CDS.RecNo(),
        {{!TMSG::contem(TMSG::CREDITO_ESCOPO_TCE, credito, texto(leis, "ESCOPO_COD")), "ERRO 231",
          QStringLiteral("A combinação entre o Escopo e o Crédito Adicional \rnão segue padrão definido na tabela "
                         "TipoCreditoAdicionalXEscopo)."),
          base + QLatin1Char(')')},
         {escopo != QLatin1String("2") && escopo != QLatin1String("3") &&
              texto(leis, "ANOINICIAL") != texto(cliente, "MEXER"),
          "ERRO 237",
          QStringLiteral("A entidade não é consórcio, portanto, a lei não pode \restar vinculado na tabela (LeiAto) com "
                         "Escopo diferente de 2-LDO ou 3-LOA e Ano Inicial diferente do ano de trabalho. "),
          base + QLatin1Char(')')}});
    return achou;
}

// The public works module ("Obras Públicas"): the commitments that pay for
// a work, the works begun before the court's system with their localities
// (opening remittance only), the month's works with their assets,
// inspectors and budget sheets, the measurements and stoppages with their
// documents, the contracts that execute a work and the plan actions it
// carries out. Six layouts of the court's list are always empty.
//
// A work is alias O and its entity E in every query; the month's works are
// those whose base date DATA lies in the month, the month's measurements
// those whose DTMED does. Every line writes a work as its sequence code and
// its year (SEQ_ORDCRO, ANO).
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "export/DmGeraArquivos.h"
#include "export/Layout.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "validation/MsgObras.h"

#include <QHash>
#include <QScopeGuard>

namespace {

// The works of the run's entity.
const QString kObras = QStringLiteral(" FROM CADOBRA O INNER JOIN TABEMPRESA E ON E.EMPRESA = O.EMPRESA ");
const QString kDaEntidade = QStringLiteral(" E.CODAUDESP = :IDPESSOA ");

// The entity's works dated in the month, with what `juncoes` joins to them.
QString obrasDoMes(const TDmGerar &g, const QString &juncoes = {})
{
    return kObras + juncoes + QStringLiteral("WHERE") + kDaEntidade + QStringLiteral("AND") +
           noMes(g, QStringLiteral("O.DATA"));
}

// The measurements of the entity's works dated in the month.
QString medicoesDoMes(const TDmGerar &g, const QString &juncoes = {})
{
    return kObras + QStringLiteral("INNER JOIN CADOBRAMEDICAO M ON M.NUMOBRA = O.SEQUENCIAL ") + juncoes +
           QStringLiteral("WHERE") + kDaEntidade + QStringLiteral("AND") + noMes(g, QStringLiteral("M.DTMED"));
}

// The work's inspectors with their CPF and technical note as digits.
const QString kFiscais = QStringLiteral(
    "INNER JOIN CADOBRAFISCAL F ON F.NUMOBRA = O.SEQUENCIAL INNER JOIN CADFISCAL C ON C.CODIGO = F.NUMFISCAL ");
QString cpfDoFiscal()
{
    return semPontuacao(QStringLiteral("C.CPF")) + QStringLiteral(" AS CPF");
}

// The fields that open a line of a work: the entity, the work's code and year.
CamposLayout obra(std::initializer_list<CampoLayout> resto)
{
    CamposLayout c{texto(idPessoa(), 7), num("SEQ_ORDCRO", 4), num("ANO", 4)};
    c.insert(c.end(), resto);
    return c;
}

// A column's text, 0 when it is empty (null).
ValorCampo zeroSeVazio(const char *coluna)
{
    return [coluna](TDmGerar &, TClientDataSet &q) {
        const QString v = valorDe(q, coluna);
        return v.trimmed().isEmpty() ? QStringLiteral("0") : v;
    };
}

ValorCampo constante(const char *texto)
{
    return [texto](TDmGerar &, TClientDataSet &) { return QString::fromLatin1(texto); };
}

// The court's code of a law of the row, registered from table `tabela`.
ValorCampo lei(const char *coluna, const char *tabela)
{
    return codigoLei(kIndiceLei, [coluna, tabela](TDmGerar &, TClientDataSet &q) {
        return QVariantList{q.FieldByName(QLatin1StringView(coluna))->Value(), QString::fromLatin1(tabela),
                            QStringLiteral("N"), DM_TCE->MEXER};
    });
}

// The court's kind of intervention from the register's category.
QString tipoIntervencao(TDmGerar &, TClientDataSet &q)
{
    const QString c = valorDe(q, "CATEGORIA").left(2).trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("2");
    if (c == QLatin1String("2"))
        return QStringLiteral("1");
    if (c == QLatin1String("4"))
        return QStringLiteral("3");
    return QStringLiteral("4");
}

// The class of work: the two characters that begin two places after the
// first bar of the type ("1 | 01 - EDIFICAÇÕES" gives "01").
QString classeObra(TDmGerar &, TClientDataSet &q)
{
    const QString tipo = valorDe(q, "TIPOOBRA");
    return tipo.mid(tipo.indexOf(QLatin1Char('|')) + 2, 2);
}

// The court's kind of follow-up; "NINF" (not informed) reaches the file as
// its first character.
QString tipoAcompanhamento(TDmGerar &, TClientDataSet &q)
{
    const QString t = valorDe(q, "TIPOMED").trimmed();
    if (t == QLatin1String("M"))
        return QStringLiteral("1");
    if (t == QLatin1String("P"))
        return QStringLiteral("2");
    if (t == QLatin1String("C"))
        return QStringLiteral("3");
    return QStringLiteral("NINF");
}

// The works of the entity begun before the working year get their
// sequence codes anew, numbered per year in the order of their key, before
// any layout of the module writes a work: every file of the remittance then
// shows a work under one code. A code is a work's together with its year
// (ANO), as every other layout writes it, so the works are numbered per
// year, from the highest code that a work not renumbered holds in that
// year; the working year's works keep the code the monthly numbering gave
// them. One transaction: a failure leaves every code as it was.
void renumeraObrasAnteriores(TDmGerar &g, const LayoutDescrito &l)
{
    if (!g._CkAbertura || !g.Selecionado(l.nome))
        return;
    g.Aguarde(QStringLiteral("CRIAR"), l.aviso, l.titulo, 0);
    const auto fecha = qScopeGuard([&g] { g.Aguarde(QStringLiteral("DESTRUIR")); });
    db::Connection &c = DM->Conexao;
    const QVariant ano = DM_TCE->MEXER.toInt();
    const QString daEntidade = QStringLiteral("FROM CADOBRA O INNER JOIN TABEMPRESA E ON E.EMPRESA = O.EMPRESA "
                                              "WHERE E.CODAUDESP = ? AND O.ANO < ? AND ");
    QHash<int, int> ultimo;
    for (const auto &r : db::selectAll(c,
                                       QStringLiteral("SELECT O.ANO, MAX(O.SEQ_ORDCRO) ") + daEntidade +
                                           QStringLiteral("(O.DATAINI IS NULL OR EXTRACT(YEAR FROM O.DATAINI) >= ?) "
                                                          "GROUP BY O.ANO"),
                                       {g.IDPESSOA, ano, ano})
                             .rows)
        ultimo.insert(r[0].toInt(), r[1].toInt());
    const auto obras = db::selectAll(c,
                                     QStringLiteral("SELECT O.SEQUENCIAL, O.ANO ") + daEntidade +
                                         QStringLiteral("EXTRACT(YEAR FROM O.DATAINI) < ? ORDER BY O.ANO, O.SEQUENCIAL"),
                                     {g.IDPESSOA, ano, ano});
    g.Aguarde(QStringLiteral("TOTAL"), {}, {}, int(obras.rows.size()));
    // A work another station holds is waited for a bounded time, the
    // window answering, and each attempt starts from the codes read.
    escreveSemEsperar(c, g.EsperaEnviadosMs, textoBloqueio(QStringLiteral("O cadastro de obras desta entidade")), [&] {
        QHash<int, int> proximo = ultimo;
        db::Statement st(c, QStringLiteral("UPDATE CADOBRA Z SET Z.SEQ_ORDCRO = ? WHERE Z.SEQUENCIAL = ?"));
        for (const auto &r : obras.rows) {
            const int n = ++proximo[r[1].toInt()];
            st.bindAll({n, r[0]});
            st.Execute();
            DM_TCE->_ProcessarMensagens();
            g.Aguarde(QStringLiteral("INC"));
        }
    });
}

}  // namespace

namespace layouts {

std::vector<LayoutDescrito> obras()
{
    return {
        // Commitments of works (element 51) of the budget or of carried-over
        // payables.
        {.nome = "EmpenhoXIntervencao",
         .titulo = "Empenho X Intervenção",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMP, O.SEQ_ORDCRO, O.ANO "
                                       "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                       "INNER JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
                                       "WHERE (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) AND A.VADEM > 0 "
                                       "AND") +
                        noMes(g, QStringLiteral("A.DATAE")) + QStringLiteral("AND") + kDaEntidade +
                        QStringLiteral("AND A.ELEMENTO = '51' ORDER BY 2, 1");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), num("NEMPG", 9), num("ANOEMP", 4), texto(idPessoa(), 7),
                    num("SEQ_ORDCRO", 4), num("ANO", 4)}},

        // The localities of the works of earlier years.
        {.nome = "AssociacaoLocalidadeAnterior",
         .titulo = "Associação Localidade Anterior",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT DISTINCT O.COD_TCE, O.CODBEM") + kObras + QStringLiteral("WHERE") +
                        kDaEntidade + QStringLiteral("AND O.ANO < :ANO ORDER BY 1, 2");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("COD_TCE", 7), num("CODBEM", 10)}},

        // The works begun before the working year with their earlier
        // intervention number, under the codes the module's start gave them.
        {.nome = "AssociacaoIntervencaoAnterior",
         .titulo = "Aguarde: Atualizando sequência de dados para a remessa de Abertura de Exercício.",
         .aviso = "Intervenção Anterior.",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT DISTINCT O.NUMERO, O.COD_TCE, O.INTERVENCAO_ANT, O.SEQ_ORDCRO, "
                                       "EXTRACT(YEAR FROM O.DATAINI) AS ANOINI") +
                        kObras + QStringLiteral("WHERE") + kDaEntidade +
                        QStringLiteral("AND EXTRACT(YEAR FROM O.DATAINI) < :ANO ORDER BY 5, 4, 1");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("COD_TCE", 7), texto("INTERVENCAO_ANT", 3), texto("SEQ_ORDCRO", 4),
                    num("ANOINI", 4)},
         .checagem = [](TDmGerar &, TClientDataSet &q) { return AssociacaoIntervencaoAnterior_MSG(q); },
         .antesDoModulo = renumeraObrasAnteriores},

        // An empty value, quantity or term is sent as 0 and reported.
        {.nome = "Intervencao",
         .titulo = "Intervenção",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQUENCIAL, O.NUMERO, O.SEQ_ORDCRO, O.ANO, O.CATEGORIA, "
                                       "O.DESCRICAO AS NOME, O.DESCRICAO AS OBJETO, O.TIPO AS TIPOOBRA, "
                                       "O.QUANT AS DIMENSAO, O.UNIDADE AS UNID, O.VALOR, O.DATA, O.PRAZO, O.DATAINI, "
                                       "O.REG_EXEC AS REGIME") +
                        obrasDoMes(g) + QStringLiteral("ORDER BY O.SEQUENCIAL");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({fixo("1"), texto(tipoIntervencao, 1), texto("NOME", 100),
                         texto([](TDmGerar &, TClientDataSet &q) { return valorDe(q, "TIPOOBRA").left(2); }, 1),
                         texto(classeObra, 2), texto("OBJETO", 250), valor(zeroSeVazio("DIMENSAO"), 8),
                         // Only a null unit is sent as 0: a unit of blanks is
                         // a value, and its two characters trim to nothing.
                         texto(
                             [](TDmGerar &, TClientDataSet &q) {
                                 const TField *u = q.FieldByName(QStringLiteral("UNID"));
                                 return u->IsNull() ? QStringLiteral("0") : u->AsString().left(2);
                             },
                             3),
                         valor(zeroSeVazio("VALOR"), 16), data("DATA"), num(zeroSeVazio("PRAZO"), 4),
                         data("DATAINI"),
                         texto(
                             [](TDmGerar &, TClientDataSet &q) {
                                 return valorDe(q, "REGIME").left(2) == QLatin1String("01") ? QStringLiteral("1")
                                                                                             : QStringLiteral("2");
                             },
                             1)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Intervencao_MSG(q); }},

        {.nome = "IntervencaoXBem",
         .titulo = "Intervenção X Bem",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQ_ORDCRO, O.ANO, O.CODBEM") + obrasDoMes(g) +
                        QStringLiteral("ORDER BY O.SEQUENCIAL");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({num("CODBEM", 10)})},

        // A line per work and inspector; the construction works without
        // one are what the whole-file check reports.
        {.nome = "ResponsabilidadeTecnica",
         .titulo = "Responsabilidade Técnica",
         .verificacaoArquivo =
             [](TDmGerar &g) { return ResponsabilidadeTecnica_MSG(g.IDPESSOA, g.MES1, DM_TCE->MEXER); },
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQ_ORDCRO, O.ANO, ") + cpfDoFiscal() + QStringLiteral(", ") +
                        semPontuacao(QStringLiteral("F.ART")) + QStringLiteral(" AS ART") + obrasDoMes(g, kFiscais) +
                        QStringLiteral("ORDER BY O.SEQUENCIAL, F.NUMFISCAL");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({texto(constante("2"), 2), texto("CPF", 15), fixo("1"), texto("ART", 20), fixo("5")})},

        // A work without value or regime is sent with 0 and an empty kind,
        // and reported.
        {.nome = "PlanilhaOrcamento",
         .titulo = "Planilha Orçamento",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.NUMERO, O.SEQ_ORDCRO, O.ANO, ") + cpfDoFiscal() +
                        QStringLiteral(", O.CODLEI_DIVERSAS, O.VALOR, O.DATA, O.REG_EXEC") + obrasDoMes(g, kFiscais) +
                        QStringLiteral("ORDER BY O.SEQUENCIAL, F.NUMFISCAL");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({texto(constante("2"), 2), texto("CPF", 15), texto(lei("CODLEI_DIVERSAS", "CAD_LEISDIVERSAS"), 7),
                         valor(zeroSeVazio("VALOR"), 16), data("DATA"),
                         texto([](TDmGerar &,
                                  TClientDataSet &q) { return obras::tipoPlanilha(valorDe(q, "REG_EXEC")); },
                               2)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return PlanilhaOrcamento_MSG(q); }},

        vazio(QStringLiteral("MatriculaINSS"), QStringLiteral("Obras Públicas")),
        vazio(QStringLiteral("CancelamentoMatriculaINSS"), QStringLiteral("Cancelamento Matricula INSS")),
        vazio(QStringLiteral("CNDObra"), QStringLiteral("CNDObra")),

        // A measurement without its first inspector is sent and reported.
        {.nome = "Acompanhamento",
         .titulo = "Acompanhamento",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.NUMERO, O.SEQ_ORDCRO, O.ANO, M.SEQMEDOBRA, M.DTMED, M.TIPOMED, ") +
                        semPontuacao(QStringLiteral("C.CPF")) +
                        QStringLiteral(" AS CPFRESP, SUBSTRING(M.OBS FROM 1 FOR 250) AS OBS") +
                        medicoesDoMes(g, QStringLiteral("LEFT JOIN CADFISCAL C ON C.CODIGO = M.NUMFISCAL1 ")) +
                        QStringLiteral("ORDER BY O.SEQUENCIAL, M.SEQMEDOBRA, M.MEDICAO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({fixo("1"), num("SEQMEDOBRA", 4), data("DTMED"), texto(tipoAcompanhamento, 1),
                         texto(constante("2"), 2), texto("CPFRESP", 15), texto("OBS", 800)}),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return Acompanhamento_MSG(q); }},

        {.nome = "Medicao",
         .titulo = "Medição",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQ_ORDCRO, O.ANO, M.SEQMEDOBRA, M.PERCMED") + medicoesDoMes(g) +
                        QStringLiteral("ORDER BY O.SEQUENCIAL, M.SEQMEDOBRA, M.MEDICAO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({fixo("1"), texto("SEQMEDOBRA", 4), fixo("3"), valor(zeroSeVazio("PERCMED"), 6)})},

        // The works' contracts, with each inspector where the work has any.
        {.nome = "PlanilhaExecucaoIndiretaContrato",
         .titulo = "Planilha Execução Indireta Contrato",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT O.SEQUENCIAL, K.CODIGO, O.SEQ_ORDCRO, O.ANO, ") + cpfDoFiscal() +
                        QStringLiteral(", O.CODLEI_DIVERSAS, K.ATAREGPRECO, K.CONTRATONUM, K.ANO AS ANOCONTRATO, "
                                       "EK.CODAUDESP AS IDPESSOA_CONTRATO") +
                        obrasDoMes(g, QStringLiteral("INNER JOIN CONTRATOS_OBRA X ON X.CODOBRA = O.SEQUENCIAL "
                                                     "INNER JOIN CONTRATOS K ON K.CODIGO = X.CONTRATO "
                                                     "INNER JOIN TABEMPRESA EK ON EK.EMPRESA = K.EMPRESA "
                                                     "LEFT JOIN CADOBRAFISCAL F ON F.NUMOBRA = O.SEQUENCIAL "
                                                     "LEFT JOIN CADFISCAL C ON C.CODIGO = F.NUMFISCAL ")) +
                        QStringLiteral("ORDER BY 1, 2, 5");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({texto(constante("2"), 2), texto("CPF", 15), texto(lei("CODLEI_DIVERSAS", "CAD_LEISDIVERSAS"), 7),
                         num(
                             [](TDmGerar &, TClientDataSet &q) {
                                 return valorDe(q, "ATAREGPRECO").trimmed() == QLatin1String("S") ? QStringLiteral("2")
                                                                                                   : QStringLiteral("1");
                             },
                             1),
                         num(constante("1"), 1), texto("CONTRATONUM", 9), num("ANOCONTRATO", 4),
                         texto("IDPESSOA_CONTRATO", 7)})},

        vazio(QStringLiteral("PlanilhaExecucaoIndiretaAditivo"), QStringLiteral("Planilha Execução Indireta Aditivo")),
        vazio(QStringLiteral("ExecucaoIndiretaContrato"), QStringLiteral("Execução INdireta Contrato")),
        vazio(QStringLiteral("ExecucaoIndiretaAditivo"), QStringLiteral("Execução Indireta Aditivo")),

        {.nome = "Paralisacao",
         .titulo = "Paralisação",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQ_ORDCRO, O.ANO, M.SEQMEDOBRA, M.TIPOPARALISACAO") +
                        medicoesDoMes(g) + QStringLiteral("AND M.TIPOMED = 'P' ORDER BY O.SEQUENCIAL, M.SEQMEDOBRA, M.MEDICAO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({fixo("1"), texto("SEQMEDOBRA", 4), lido("TIPOPARALISACAO")})},

        // The measurement bulletin as the court registered it among the acts.
        {.nome = "DocumentoAcompanhamento",
         .titulo = "Documento Acompanhamento",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT O.SEQ_ORDCRO, O.ANO, M.SEQMEDOBRA, M.MEDICAO") + medicoesDoMes(g) +
                        QStringLiteral("AND M.SEQMEDOBRA IS NOT NULL ORDER BY O.SEQUENCIAL, M.SEQMEDOBRA, M.MEDICAO");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = obra({fixo("1"), texto("SEQMEDOBRA", 4), texto(lei("MEDICAO", "CADOBRAMEDICAO"), 7)})},

        {.nome = "AcaoXIntervencao",
         .titulo = "Ação X Intervenção",
         .consulta =
             [](TDmGerar &g) {
                 return QStringLiteral("SELECT DISTINCT O.SEQUENCIAL, EA.CODAUDESP AS IDPESSOA_ACAO, A.CODACAO, "
                                       "A.CODLEI, O.SEQ_ORDCRO, O.ANO") +
                        obrasDoMes(g, QStringLiteral("INNER JOIN CADOBRA_ACOES X ON X.CODOBRA = O.SEQUENCIAL "
                                                     "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO AND A.CODLEI = X.CODLEI "
                                                     "INNER JOIN TABEMPRESA EA ON EA.EMPRESA = A.EMPRESA ")) +
                        QStringLiteral("ORDER BY 1, 3");
             },
         .parametros = parametrosEntidadeEAno,
         .campos = {texto(idPessoa(), 7), texto("IDPESSOA_ACAO", 7), num("CODACAO", 4),
                    texto(lei("CODLEI", "PPA_CADASTRO"), 7), num("SEQ_ORDCRO", 4), texto("ANO", 4)}},
    };
}

}  // namespace layouts

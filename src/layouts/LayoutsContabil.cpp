// The accounting module ("Contábil"): chart of accounts, journal, revenue,
// commitments, settlements, payments, debt, agreements, per diems.
// Its layouts in dispatch order; each one not built yet keeps its place.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgContabil.h"

#include <QHash>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {
// The journal's month: the opening lines are kept under "00", the closing
// ones under "13", the others under their month.
QString mesDoDiario(const TDmGerar &g)
{
    // Opening is tested before closing, so a run with both flags set files its lines under "00".
    if (g._CkAbertura)
        return QStringLiteral("00");
    if (g._CkEncerramento)
        return QStringLiteral("13");
    return g._CbMes;
}

// The parameters of parametrosEntidadeEAno plus MES from mesDoDiario, for the queries that filter
// PR_DIARIOCONTABILIDADE by :MES; a closing run binds MES to "13".
QVariantMap entidadeMesEAno(TDmGerar &g)
{
    QVariantMap p = parametrosEntidadeEAno(g);
    p.insert(QStringLiteral("MES"), mesDoDiario(g));
    return p;
}

// The court's accounting events, searched by the product's event code.
TClientDataSet &eventos(TDmGerar &g)
{
    // The court's event table is opened on first use and left open for later lines.
    TClientDataSet &e = g.CdsEvento_PCASP;
    if (!e.Active())
        e.Open();
    // FindKey in eventoDaEntidade searches by the active index, so it must be EVENTO before any
    // lookup; the index is set only when it differs.
    if (e.IndexFieldNames() != QLatin1String("EVENTO"))
        e.setIndexFieldNames(QStringLiteral("EVENTO"));
    return e;
}

// The entity's event of each product event the journal's lines name, found
// once per event: a month's journal names a few dozen events over thousands
// of lines. Kept for one file.
struct EventosDoDiario {
    // Keyed by the product event exactly as read from EVENTODRAV.
    QHash<QString, std::optional<QString>> daEntidade;  // none: the court plan lacks the event
    // The line's check and its field ask for the same event in turn.
    QString ultimo;
    // The answer for ultimo, held here so eventoDaEntidade can return it by reference.
    std::optional<QString> doUltimo;
};

// The result is a reference to m.doUltimo, valid only until the next call. Lookup order: the last
// event asked, then the hash, then a FindKey on the court table whose outcome, found or not, is
// stored. A product event missing from the plan is therefore searched once per file, not once per
// line.
const std::optional<QString> &eventoDaEntidade(TDmGerar &g, EventosDoDiario &m, const QString &evento)
{
    // The isEmpty test keeps a fresh or reset cache, whose ultimo is empty, from answering a blank
    // event with none without searching.
    if (evento == m.ultimo && !m.daEntidade.isEmpty())
        return m.doUltimo;
    auto it = m.daEntidade.constFind(evento);
    if (it == m.daEntidade.constEnd()) {
        TClientDataSet &e = eventos(g);
        // A miss stores nullopt, so later lines naming the same unknown event skip the table;
        // insert returns the new entry's iterator, used below.
        it = m.daEntidade.insert(evento, e.FindKey({evento})
                                             ? std::optional<QString>(
                                                   e.FieldByName(QStringLiteral("EVENTOENTIDADE"))->AsString())
                                             : std::nullopt);
    }
    // Recording the event and its answer lets the next call for the same line, from the check or
    // the field, return at the early test.
    m.ultimo = evento;
    m.doUltimo = *it;
    return m.doUltimo;
}

// The entity's event of the line: empty when the court plan lacks it.
ValorCampo eventoEntidade(std::shared_ptr<EventosDoDiario> m)
{
    // The lambda shares m with the check and aoTerminar through the shared pointer; value_or turns
    // an event the court plan lacks into empty text for the four-digit field.
    return [m](TDmGerar &g, TClientDataSet &q) { return eventoDaEntidade(g, *m, valorDe(q, "EVENTODRAV")).value_or(QString()); };
}

// A product event missing from the court plan is told; a line without an
// event is not.
std::function<bool(TDmGerar &, TClientDataSet &)> eventoConfigurado(std::shared_ptr<EventosDoDiario> m)
{
    // Returns true, so the line is reported, only when the event is non-blank and unknown to the
    // court plan.
    return [m](TDmGerar &g, TClientDataSet &q) {
        const QString evento = q.FieldByName(QStringLiteral("EVENTODRAV"))->AsString();
        // A blank or whitespace-only event returns false with no lookup and no log.
        if (evento.trimmed().isEmpty() || eventoDaEntidade(g, *m, evento))
            return false;
        // The log names the layout, the missing setting, the product event and the record number
        // of the offending line.
        g.Log(QStringLiteral("DiarioContabilidade"),
              QStringLiteral("Evento Contábil da Entidade não informado ou não configurado nos Eventos Contábeis. "),
              QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DRAV. (EVENTO DRAV Nº ") + evento + QLatin1Char(')'),
              q.RecNo());
        // The line has been reported; the caller receives true.
        return true;
    };
}

// The balances a deposit or realizable account carries from the previous
// year, per source, account and creditor, taken without sign; only the
// opening entries of the working year count, and only in January.
QString saldoAnterior(const TDmGerar &g, const QString &contas)
{
    // MES1 is spliced after "'01' = ", so the query returns rows only in a January run. contas is
    // spliced as the last WHERE condition, choosing the accounts. The balance is the absolute
    // difference of summed debits and credits: debits 500 and credits 800 give 300. FORN_TIPO 1
    // becomes document kind 3 and 2 becomes 2; any other value leaves TIPODOC null.
    return QStringLiteral(
               "SELECT FONTE, BALCO, CNPJCREDOR, TIPODOC, "
               "ABS(CAST(COALESCE(SUM(DEBIT), 0) AS NUMERIC(14,2)) - CAST(COALESCE(SUM(CREDI), 0) AS NUMERIC(14,2))) "
               "AS SALDO FROM (SELECT A.VINCODIGO AS FONTE, A.BALCO, "
               "REPLACE(REPLACE(REPLACE(A.FORN_IDENT, '.', ''), '-', ''), '/', '') AS CNPJCREDOR, "
               "CASE A.FORN_TIPO WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC, A.DEBIT, A.CREDI "
               "FROM CONDIA_TCE A JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
               "JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
               "WHERE B.CODAUDESP = :IDPESSOA AND '01' = ") +
           g.MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE) = :ANO AND A.IE IN (0, 1) "
                          "AND C.IDENTIFICADOR_SUP_FINAN = 'F' AND ") +
           contas +
           QStringLiteral(") GROUP BY FONTE, BALCO, CNPJCREDOR, TIPODOC ORDER BY FONTE, BALCO, CNPJCREDOR, TIPODOC");
}

// The field list shared by both previous-year balance layouts; only the source differs, the fixed
// "094" for deposits or the FONTE column for realizable accounts. The year field is MEXER minus
// one: "2026" gives 2025. The working year is written twice, before and after the account.
CamposLayout camposSaldoAnterior(CampoLayout fonte)
{
    // SEQ is read from g each time a line is written.
    return CamposLayout{
               texto(idPessoa(), 7), texto([](TDmGerar &g, TClientDataSet &) { return QString::number(g.SEQ); }, 9),
               num(anoExercicio(), 4), std::move(fonte),
               num([](TDmGerar &, TClientDataSet &) { return QString::number(DM_TCE->MEXER.toInt() - 1); }, 4)} +
           contaTCE(QStringLiteral("BALCO")) +
           CamposLayout{num(anoExercicio(), 4), texto("TIPODOC", 2), texto("CNPJCREDOR", 15), valor("SALDO", 16)};
}

// The month's revenue per reported code, source and month. The reported
// code is the budget line's own when its origin is a code of kind "S",
// else the origin.
QString receitaDoMes(const TDmGerar &g, const QString &sinal, const QString &soma)
{
    // sinal picks positive (">") or negative ("<") amounts; soma is the aggregate, so reversals
    // pass "SUM(VAREC) * -1" and a row summing to -150 is sent as 150. Extra-budget lines and
    // codes starting with "95" are left out, and only the run's month, spliced from MES1, is read.
    // The LEFT JOIN on RECTAB Z finds an origin of kind "S"; when it exists, the budget line's own
    // code is reported.
    return QStringLiteral("SELECT CODRE, FONTE, MES, CAST(") + soma +
           QStringLiteral(" AS NUMERIC(18,2)) AS VAREC FROM ("
                          "SELECT CASE WHEN Z.CODRE IS NOT NULL THEN B.CODRE ELSE C.CODRE_ORIGEM END AS CODRE, "
                          "B.VINCODIGO AS FONTE, EXTRACT(MONTH FROM A.DTLAN) AS MES, A.VAREC "
                          "FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA "
                          "JOIN RECTAB C ON C.CODRE = B.CODRE "
                          "JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA AND D.CODAUDESP = :IDPESSOA "
                          "LEFT JOIN RECTAB Z ON Z.CODRE = C.CODRE_ORIGEM AND Z.TIPO = 'S' "
                          "WHERE B.EXTRA = 'N' AND A.VAREC ") +
           sinal + QStringLiteral(" 0 AND B.CODRE NOT STARTING WITH '95' AND EXTRACT(MONTH FROM A.DTLAN) = ") + g.MES1 +
           QStringLiteral(") GROUP BY CODRE, FONTE, MES");
}

// Revenue code parts: positions 1 to 4, 6-7, 9, 11, 13-14, 16-17, 19-20 and
// 22-23 of "1112.50.0.1.00.00.00.00".
CamposLayout camposReceita()
{
    // Each pair is a 1-based start and a length into CODRE, skipping the dots:
    // "1112.50.0.1.00.00.00.00" gives 1, 1, 1, 2, 50, 0, 1, 00, 00, 00, 00. The fixed "00", the
    // year, the fixed "99", the month and the amount follow.
    return CamposLayout{texto(idPessoa(), 7), texto("FONTE", 5)} +
           partesNum(QStringLiteral("CODRE"),
                     {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 2}, {9, 1}, {11, 1}, {13, 2}, {16, 2}, {19, 2}, {22, 2}}) +
           CamposLayout{fixo("00"), num(anoExercicio(), 4), fixo("99"), num("MES", 2), valor("VAREC", 16)};
}

// The layouts the module's other files build, taken by name where the
// dispatcher wants them.
class Construidos {
public:
    // Holds the layouts by value; each one found is moved out of the list.
    explicit Construidos(std::vector<LayoutDescrito> l) : l_(std::move(l)) {}
    // A linear search by name; each name is meant to be asked for once, since the match leaves the
    // list by move.
    LayoutDescrito operator()(const char *nome)
    {
        for (LayoutDescrito &l : l_)
            if (l.nome == QLatin1String(nome))
                return std::move(l);
        // A dispatch name that no module file builds stops the whole list from being built.
        throw std::logic_error(std::string("the accounting module builds no layout ") + nome);
    }

private:
    std::vector<LayoutDescrito> l_;
};
}  // namespace

namespace layouts {

// Dispatch order: the layouts written here, then empenhosELiquidacoes in its own order, then the
// named layouts of the other three lists, interleaved with empty placeholders, and empenhoCOVID
// last. A layout of those three lists that is never named here is not sent.
std::vector<LayoutDescrito> contabil()
{
    // One cache shared by DiarioContabilidade's event field, its check and its aoTerminar, which
    // resets it so the next file starts empty.
    const auto eventosDoDiario = std::make_shared<EventosDoDiario>();
    // The chart of accounts, monthly summary, opening balances, journal and revenue layouts lead
    // the dispatch.
    std::vector<LayoutDescrito> l = {
        // The chart of the whole database (no entity), each account sent
        // once; a posting account's court values win when set.
        {.nome = "PlanoContabil",
         .titulo = "PlanoContábil",
         .consulta =
             [](TDmGerar &) {
                 // Posting accounts (TIPO 'A') prefer the court columns (_T) and fall back to
                 // their own; other accounts use only the court columns. USUARIO 'T' forces
                 // control type 'P'. Only accounts not yet marked sent are read, and sqlEnviado
                 // marks each BALCO afterwards, so a later run skips it.
                 return QStringLiteral(
                     "SELECT A.BALCO, A.TITCO AS NOME, "
                     "CASE WHEN A.USUARIO = 'T' THEN 'P' ELSE A.TIPO_CONTROLE END AS TIPO_CONTROLE, "
                     "CASE WHEN A.TIPO = 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, "
                     "CASE WHEN A.TIPO = 'A' THEN COALESCE(A.D_C_T, A.D_C) ELSE A.D_C_T END AS D_C, "
                     "CASE WHEN A.TIPO = 'A' THEN COALESCE(A.GRUPO_T, A.GRUPO) ELSE A.GRUPO_T END AS NATUR_INFO, "
                     "CASE WHEN A.TIPO = 'A' THEN COALESCE(A.ISF_T, A.IDENTIFICADOR_SUP_FINAN) ELSE A.ISF_T END "
                     "AS SUPFINAN FROM CONPLA_TCE A WHERE COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.BALCO");
             },
         .campos = CamposLayout{texto(idPessoa(), 7)} + contaTCE("BALCO") +
                   CamposLayout{num(anoExercicio(), 4), texto("NOME", 100), lido("D_C"), texto("ESCRITURACAO", 1),
                                lido("NATUR_INFO"), lido("SUPFINAN"), lido("TIPO_CONTROLE")},
         .sqlEnviado = "UPDATE CONPLA_TCE Z SET Z.ENVIADO_TCE = 'S' WHERE Z.BALCO = ?",
         .chaveEnviado = {"BALCO"},
         .registroComum = true},

        // writer MovimentoContabilMensal2014: the journal's month summed per
        // account and kind of movement.
        {.nome = "MovimentoContabilMensal",
         .titulo = "MovimentoContabilMensal",
         .consulta =
             [](TDmGerar &) {
                 // COALESCE sends 0 for a group with no debits or no credits.
                 return QStringLiteral(
                     "SELECT A.IDPESSOA, A.BALCO, A.ANO, A.MES, A.TIPOMOV, A.ISF, A.TIPOVARIA, "
                     "CAST(COALESCE(SUM(A.DEBIT), 0) AS NUMERIC(14,2)) AS DEBIT, "
                     "CAST(COALESCE(SUM(A.CREDI), 0) AS NUMERIC(14,2)) AS CREDI "
                     "FROM PR_DIARIOCONTABILIDADE A WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES AND A.ANO = :ANO "
                     "GROUP BY A.IDPESSOA, A.BALCO, A.ANO, A.MES, A.TIPOMOV, A.ISF, A.TIPOVARIA "
                     "ORDER BY A.BALCO, A.TIPOMOV, A.ISF, A.TIPOVARIA");
             },
         .parametros = entidadeMesEAno,
         .campos = CamposLayout{texto(idPessoa(), 7)} + contaTCE("BALCO") +
                   CamposLayout{num(anoExercicio(), 4), num("MES", 2), lido("TIPOMOV"), lido("ISF"), lido("TIPOVARIA"),
                                valor("DEBIT", 16), valor("CREDI", 16)}},

        // The deposit accounts' balances, all of source "094".
        {.nome = "SaldoExercicioAnteriorContaDeposito",
         .titulo = "Saldo Exercício Anterior Conta Depósito",
         .somenteAbertura = true,
         .consulta = [](TDmGerar &g) { return saldoAnterior(g, QStringLiteral("A.BALCO STARTING WITH '2188'")); },
         .parametros = parametrosEntidadeEAno,
         .campos = camposSaldoAnterior(fixo("094")),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return SaldoExercicioAnteriorContaDeposito_MSG(q); }},

        // The realizable accounts: class 1 but for cash (111) and short-term
        // investments (114).
        {.nome = "SaldoExercicioAnteriorRealizavel",
         .titulo = "Saldo Exercício Anterior Realizável",
         .somenteAbertura = true,
         .consulta =
             [](TDmGerar &g) {
                 // Class 1 accounts except those starting with 111 or 114.
                 return saldoAnterior(g, QStringLiteral("A.BALCO STARTING WITH '1' AND NOT A.BALCO STARTING WITH '111' "
                                                        "AND NOT A.BALCO STARTING WITH '114'"));
             },
         .parametros = parametrosEntidadeEAno,
         .campos = camposSaldoAnterior(texto("FONTE", 5)),
         .checagem = [](TDmGerar &, TClientDataSet &q) { return SaldoExercicioAnteriorRealizavel_MSG(q); }},

        // writer DiarioContabilidade2014: every journal line of the month, its
        // debit or credit as the line's value, with the entity's event.
        {.nome = "DiarioContabilidade",
         .titulo = "DiárioContabilidade",
         .consulta =
             [](TDmGerar &) {
                 // The shared column list ends with "A.TIPONATUR = ", so each half of the union
                 // completes it with its own nature.
                 const QString linhas = QStringLiteral(
                     "A.IDPESSOA, A.CODIGO, A.ANO, A.DTLAN, A.TIPOMOV, A.ISF, A.BALCO, A.ANOAPLIC, A.TIPONATUR, "
                     "A.EVENTOTCE, A.EVENTODRAV, A.LANC_FECHADO, A.HISTO, A.TIPOVARIA "
                     "FROM PR_DIARIOCONTABILIDADE A WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES AND A.ANO = :ANO "
                     "AND A.TIPONATUR = ");
                 // Debit lines take DEBIT as their value and credit lines CREDI. UNION drops
                 // identical rows. Column 3 is CODIGO, the line's code.
                 return QStringLiteral("SELECT CAST(A.DEBIT AS NUMERIC(14,2)) AS VALOR, ") + linhas +
                        QStringLiteral("'D' UNION SELECT CAST(A.CREDI AS NUMERIC(14,2)) AS VALOR, ") + linhas +
                        QStringLiteral("'C' ORDER BY 3");
             },
         .parametros = entidadeMesEAno,
         .campos =
             CamposLayout{texto("IDPESSOA", 7), num("CODIGO", 9), num("ANO", 4), data("DTLAN"), lido("TIPOMOV"),
                          lido("ISF")} +
             contaTCE("BALCO") +
             CamposLayout{num("ANOAPLIC", 4), lido("TIPONATUR"), valor("VALOR", 16), num("EVENTOTCE", 4),
                          num(eventoEntidade(eventosDoDiario), 4), num("LANC_FECHADO", 15), texto("HISTO", 500),
                          lido("TIPOVARIA")},
         .checagem = eventoConfigurado(eventosDoDiario),
         .aoTerminar = [eventosDoDiario](TDmGerar &) { *eventosDoDiario = EventosDoDiario(); }},

        {.nome = "RealizacaoMensalReceitaFonte",
         .titulo = "Realização Mensal Receita Fonte",
         .consulta =
             [](TDmGerar &g) {
                 // The deductions go with the collections, as negative
                 // amounts under "9" and the deducted code from its second
                 // character, of the deducted line's entity.
                 return receitaDoMes(g, QStringLiteral(">"), QStringLiteral("SUM(VAREC)")) +
                        QStringLiteral(
                            " UNION SELECT CODRE, FONTE, MES, CAST(SUM(VAREC) AS NUMERIC(18,2)) * -1 AS VAREC FROM ("
                            "SELECT '9' || SUBSTRING(B.CODRE FROM 2) AS CODRE, C.VINCODIGO AS FONTE, "
                            "EXTRACT(MONTH FROM A.DTLAN) AS MES, A.VAREC "
                            "FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHADEDUZ "
                            "JOIN RECDIS C ON C.FICHA = A.FICHA "
                            "JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA AND D.CODAUDESP = :IDPESSOA "
                            "WHERE B.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DTLAN) = ") +
                        g.MES1 + QStringLiteral(") GROUP BY CODRE, FONTE, MES ORDER BY 1, 2, 3");
             },
         .parametros =
             [](TDmGerar &g) {
                 // Only IDPESSOA is bound; the month is spliced into the SQL from MES1.
                 return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}};
             },
         .campos = camposReceita()},

        // Reversals of collections, as positive amounts.
        {.nome = "EstornoRealizacaoMensalReceitaFonte",
         .titulo = "Estorno Realização Mensal Receita Fonte",
         .consulta =
             [](TDmGerar &g) {
                 // Only the negative amounts, with their sign turned by the aggregate.
                 return receitaDoMes(g, QStringLiteral("<"), QStringLiteral("SUM(VAREC) * -1")) +
                        QStringLiteral(" ORDER BY 1, 2, 3");
             },
         .parametros =
             [](TDmGerar &g) {
                 // As for collections, only the entity is bound.
                 return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA}};
             },
         .campos = camposReceita()},
    };
    // These layouts are appended unchanged, in the order their module returns them.
    for (LayoutDescrito &e : empenhosELiquidacoes())
        l.push_back(std::move(e));
    // Pooled so that the dispatch list below can take them by name in its own order.
    std::vector<LayoutDescrito> feitos = pagamentosEDivida();
    for (LayoutDescrito &e : convenios())
        feitos.push_back(std::move(e));
    for (LayoutDescrito &e : diariasEContratos())
        feitos.push_back(std::move(e));
    // The pool is handed over by move; feito draws from it.
    Construidos feito(std::move(feitos));
    // The list is built in full before any is appended, so a name the pool lacks throws before l
    // grows. vazio entries keep the places of layouts that are always empty.
    for (LayoutDescrito &e : std::vector<LayoutDescrito>{
        feito("Pagamento"),
        feito("EstornoPagamento"),
        feito("Divida"),
        feito("SaldoAnteriorDivida"),
        feito("IngressoAtualizacaoDivida"),
        feito("BaixaDivida"),
        feito("EstornoBaixaDivida"),
        feito("Convenio"),
        feito("SituacaoConvenio"),
        feito("ConvenioXFonte"),
        feito("FonteXConvenioSIT"),
        feito("MovimentoRealizavel"),
        vazio(QStringLiteral("EstornoMovimentoRealizavel"), QStringLiteral("Estorno Movimento Realizável")),
        vazio(QStringLiteral("ReversaoEstornoEmpenho"), QStringLiteral("Reversão Estorno Empenho")),
        feito("DepositoRestituivelPassivo"),
        feito("EstornoDepositoRestituivelPassivo"),
        feito("TransferenciaFinanceira"),
        feito("AditivoConvenio"),
        vazio(QStringLiteral("CancelamentoAditivoConvenio"), QStringLiteral("Cancelamento Aditivo Convênio")),
        vazio(QStringLiteral("ContrapartidaExecAntConvenio"), QStringLiteral("Contrapartida Exec. Ant. Convênio")),
        feito("EmpenhoXConvenio"),
        feito("EmpenhoXConvenioSIT"),
        vazio(QStringLiteral("ContrapartidaExecAntConvenioSIT"),
              QStringLiteral("Contrapartida Exc. Ant. Convênio SIT")),
        vazio(QStringLiteral("RegularizacaoTransferenciaSIT"), QStringLiteral("Regularização Transferência SIT")),
        vazio(QStringLiteral("EstornoContrapartidaExecAntConvenioSIT"),
              QStringLiteral("Estorno Contrapartida Exec. Ant. Convênio SIT")),
        vazio(QStringLiteral("EstornoContrapartidaExecAntConvenio"),
              QStringLiteral("Estorno Contrapartida Exec. Ant. Convênio")),
        feito("Diaria"),
        feito("EmpenhoXContrato"),
        vazio(QStringLiteral("DespesaNaoEmpenhada"), QStringLiteral("Despesa Não Empenhada")),
        vazio(QStringLiteral("EstornoDespesaNaoEmpenhada"), QStringLiteral("Estorno Despesa Não Empenhada")),
        vazio(QStringLiteral("ApropriacaoDespesaNaoEmpenhada"), QStringLiteral("Apropriação Despesa Não Empenhada")),
        vazio(QStringLiteral("PagamentoDespesaNaoEmpenhada"), QStringLiteral("Pagamento Despesa Não Empenhada")),
        vazio(QStringLiteral("EstornoPagamentoDespesaNaoEmpenhada"),
              QStringLiteral("Estorno Pagamento Despesa Não Empenhada")),
        vazio(QStringLiteral("ExecucaoAntecipadaOperacaoCredito"),
              QStringLiteral("Execução Antecipada Operação Crédito")),
        vazio(QStringLiteral("EstornoExecucaoAntecipadaOperacaoCredito"),
              QStringLiteral("Estorno Execução Antecipada Operação Crédito")),
        feito("EstornoIngressoAtualizacaoDivida"),
        feito("SaldoExercicioAnteriorContrapExecAntecipada"),
        vazio(QStringLiteral("RegistroPermutativoStatusDivida"), QStringLiteral("Registro Permutativo Status Dívida")),
        vazio(QStringLiteral("EstornoRegistroPermutativoStatusDivida"),
              QStringLiteral("Estorno Registro Permutativo Status Dívida")),
        vazio(QStringLiteral("ReversaoFonteRestituivel"), QStringLiteral("Reversão Fonte Restituível")),
        vazio(QStringLiteral("EstornoReversaoFonteRestituivel"), QStringLiteral("Estorno Reversão Fonte Restituível")),
        empenhoCOVID(),
    })
        l.push_back(std::move(e));
    // Returned in dispatch order.
    return l;
}

}  // namespace layouts

/*
 * Renumbers, for one entity and month, the chronological sequence codes that records carry, and
 * maps the dialog's option boxes to the steps that do it. _Confirmar checks the entity, its month
 * lock and the chosen options, reserves the entity against other stations, then runs the steps of
 * each checked box in table order. A stamp step describes its records as a Carimbo; executaCarimbo
 * turns that into a Numeracao of query and update callbacks, and executaNumeracao runs it inside
 * transacaoDoPasso, which turns a block by another station or a refusal into a message. The ledger
 * PR_SEQGERENCIA keeps the last code per entity, year, month and key, so a later month continues
 * from it. Progress and the SQL log reach the dialog only through aguarde, SQL_MEMO and
 * GerenciaObjeto.
 */
#include "sequencing/UDmAtualiza.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "core/Funcoes.h"
#include "core/RelAjuda.h"
#include "core/uAppException.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "sequencing/PassosFinanceiros.h"

#include <QHash>
#include <QScopeGuard>
#include <algorithm>

namespace {
// The closing message of every run that gets past the reservation: _Confirmar picks kErro when
// Erros is above zero, otherwise kSucesso.
const QString kErro = QStringLiteral("Ocorreu erro na atualização de sequencias");
const QString kSucesso = QStringLiteral("Atualização de Códigos Realizada com Sucesso");

// Every warning and refusal of the engine is shown through this one helper, as a warning box.
void aviso(const QString &texto)
{
    uniShowMessage(texto, ui::mtWarning);
}

// Months are kept as two-character text, so the month filter on PR_SEQGERENCIA and the lock check
// get the same form: 3 becomes "03", 12 stays "12".
QString doisDigitos(int mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// The first day of month `mes` of `ano`; month 13 is the next year's first.
QDate inicioMes(int ano, int mes)
{
    // Months below 1 are clamped to January, so inicioMes(2024, 0) is 2024-01-01. inicioMes(2024,
    // 13) is 2025-01-01, so a range ending at 13 runs to the year's end.
    return mes > 12 ? QDate(ano + 1, 1, 1) : QDate(ano, std::max(mes, 1), 1);
}

// What another station holds when a write of the step `passo` to `tabela`
// meets its row, as the user knows it.
QString oQueEstaRetido(const QString &tabela, const QString &passo)
{
    // Known tables get a fixed description. Any other table is described from the step's name by
    // the fallback below.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("PR_SEQGERENCIA"), QStringLiteral("O controle de sequências desta entidade (PR_SEQGERENCIA)")},
        {QStringLiteral("CONDIA_TCE"), QStringLiteral("O diário contábil do mês (CONDIA_TCE)")},
        {QStringLiteral("DESPES"), QStringLiteral("O cadastro de empenhos do mês (DESPES)")},
        {QStringLiteral("VIEWLIQ"), QStringLiteral("O cadastro de liquidações do mês (VIEWLIQ)")},
        {QStringLiteral("CADCONVADITAMENTO"), QStringLiteral("O cadastro de aditivos de convênio (CADCONVADITAMENTO)")},
        {QStringLiteral("CADOBRA"), QStringLiteral("O cadastro de obras (CADOBRA)")},
        {QStringLiteral("TABAUTORIZADOR"), QStringLiteral("O cadastro de autorizadores de despesa (TABAUTORIZADOR)")},
        {QStringLiteral("PPA_ACOES"), QStringLiteral("O cadastro de ações do PPA (PPA_ACOES)")},
        {QStringLiteral("PPA_ACAOALT"), QStringLiteral("O cadastro de alterações de ações do PPA (PPA_ACAOALT)")},
    };
    if (const auto i = nomes.constFind(tabela); i != nomes.constEnd())
        return *i;
    // A staging table: the month's rows of the step.
    return QStringLiteral("O movimento \"") + passo + QStringLiteral("\" do mês (") + tabela + QLatin1Char(')');
}

// The step's name as its progress window shows it, without the final dot.
QString nomeDoPasso(QString aviso)
{
    // Spaces are trimmed before the dot is checked, so "Liquidação. " becomes "Liquidação".
    aviso = aviso.trimmed();
    if (aviso.endsWith(QLatin1Char('.')))
        aviso.chop(1);
    return aviso;
}
}  // namespace

// ---------------------------------------------------------------- options

const std::vector<OpcaoAtualizacao> &opcoesAtualizacao()
{
    // _Confirmar pairs entry i with the i-th box of Tela.opcoes, so the screen must build its
    // boxes in this same order. Each entry lists its steps in the order they run: "CkAcao" runs
    // two. A step is either a member function of the engine or a free function that takes the
    // engine.
    static const std::vector<OpcaoAtualizacao> opcoes = {
        {QStringLiteral("CkViewliqQuant"), QStringLiteral("Liquidação Quantitativa de Empenho"),
         {&TDmAtualiza::ATUALIZA_VIEWLIQQUANT}},
        {QStringLiteral("CkViewliqQuantEst"), QStringLiteral("Liquidação Quantitativa de Empenho (Estorno)"),
         {&TDmAtualiza::ATUALIZA_VIEWLIQQUANTEST}},
        {QStringLiteral("CkEmpenhosAN"), QStringLiteral("Empenhos (Estorno)"),
         {&TDmAtualiza::ATUALIZA_ESTORNOEMPENHO_ORDCRON}},
        {QStringLiteral("CkLiquidacao"), QStringLiteral("Liquidação"), {&TDmAtualiza::ATUALIZA_VIEWLIQ_ORDCRON}},
        {QStringLiteral("CkLiquidacaoAN"), QStringLiteral("Liquidação (Estorno)"),
         {&TDmAtualiza::ATUALIZA_VIEWLIQ_ORDCRON_AN}},
        {QStringLiteral("CkDocFiscalEst"), QStringLiteral("Documento Fiscal de Liquidação (Estorno)"),
         {&TDmAtualiza::ATUALIZA_DOCUMENTOFISCAL_EST}},
        {QStringLiteral("CkAcao"), QStringLiteral("Movimento Ação"),
         {&TDmAtualiza::ATUALIZA_ACAO_ORDCRON, &TDmAtualiza::ATUALIZA_MOVIMENTOACAOANO}},
        {QStringLiteral("CkIndicador"), QStringLiteral("Movimento Indicador"), {&TDmAtualiza::ATUALIZA_META_ORDCRON}},
        {QStringLiteral("CkDiario"), QStringLiteral("Diário Contabilidade"),
         {&TDmAtualiza::ATUALIZA_DIARIOCONTABILIDADE}},
        {QStringLiteral("CkDiario_Caixa"), QStringLiteral("Movimento Diário Caixa"),
         {&ATUALIZA_MOVIMENTODIARIOCAIXA}},
        {QStringLiteral("CkDiario_Banco"), QStringLiteral("Movimento Diário Conta Bancária"),
         {&ATUALIZA_MOVIMENTODIARIOCONTABANCARIA}},
        {QStringLiteral("CkDiario_BancoEst"), QStringLiteral("Movimento Diário Conta Bancária (Estorno)"),
         {&ATUALIZA_MOVIMENTODIARIOCONTABANCARIAEST}},
        {QStringLiteral("CkDiario_CaixaEst"), QStringLiteral("Movimento Diário Caixa (Estorno)"),
         {&ATUALIZA_MOVIMENTODIARIOCAIXAEST}},
        {QStringLiteral("CkAcao_NCorr"), QStringLiteral("Ação Não Correlacionada"),
         {&TDmAtualiza::ATUALIZA_ACAO_ORDCRON_NCORR}},
        {QStringLiteral("CkPagamentos"), QStringLiteral("Pagamentos"), {&ATUALIZA_PAGAMENTOS_ORDCRON_2013}},
        {QStringLiteral("CkPagamentosAN"), QStringLiteral("Pagamentos (Estorno)"),
         {&ATUALIZA_PAGAMENTOS_ORDCRON_AN2013}},
        {QStringLiteral("CkMovReal"), QStringLiteral("Movimento Realizável"),
         {&ATUALIZA_MOVIMENTOREALIZAVEL}},
        {QStringLiteral("CkDepRestitu"), QStringLiteral("Depósitos e Valores Restituíveis do Passivo"),
         {&ATUALIZA_DEPOS_RESTITU_ORDCRO}},
        {QStringLiteral("CkDepRestituEst"), QStringLiteral("Depósitos e Valores Restituíveis do Passivo (Estorno)"),
         {&ATUALIZA_DEPOSRESTITU_EST}},
        {QStringLiteral("CkTransfRepasse"), QStringLiteral("Transferência Financeira"),
         {&ATUALIZA_TRANSFERENCIAFINANCEIRA}},
        {QStringLiteral("CkAditConv"), QStringLiteral("Aditivo de Convênio"), {&TDmAtualiza::ATUALIZA_ADITCONV}},
        {QStringLiteral("CkIntervencao"), QStringLiteral("Intervenção"), {&TDmAtualiza::ATUALIZA_INTERVENCAO}},
        {QStringLiteral("CkAutoriz"), QStringLiteral("Autorizador Despesa"), {&TDmAtualiza::ATUALIZA_AUTORIZADOR}},
        {QStringLiteral("CkIngAtuDivida"), QStringLiteral("Ingresso e Atualização da Dívida"),
         {&ATUALIZA_INGRESSO_DIVIDA_2019}},
        {QStringLiteral("CkEstIngAtuDivida"), QStringLiteral("Estorno de Ingresso e de Atualização da Dívida"),
         {&ATUALIZA_ESTORNO_INGRESSO_DIVIDA_2019}},
        {QStringLiteral("CkBaixaDivida"), QStringLiteral("Baixa de Dívida Fundada"),
         {&ATUALIZA_BAIXADIVIDA2019}},
        {QStringLiteral("CkBaixaDividaEst"), QStringLiteral("Baixa de Dívida Fundada (Estorno)"),
         {&ATUALIZA_ESTORNOBAIXADIVIDA2019}},
        {QStringLiteral("CkMovimentoProgr"), QStringLiteral("Movimento Programa"),
         {&TDmAtualiza::ATUALIZA_MOVIMENTO_PROGRAMA}},
        {QStringLiteral("CkConsComb"), QStringLiteral("Consumo de Combustível"),
         {&ATUALIZA_CONSUMOCOMBUSTIVEL}},
        {QStringLiteral("CkDiarioArrec"), QStringLiteral("Diário de Arrecadação"),
         {&ATUALIZA_DIARIOARRECADACAO}},
        {QStringLiteral("CkDiarioArrecEst"), QStringLiteral("Diário de Arrecadação (Estorno)"),
         {&ATUALIZA_ESTORNODIARIOARRECADACAO}},
        {QStringLiteral("CkConciliacao"), QStringLiteral("Conciliação"),
         {&ATUALIZA_CONCILIACAO}},
    };
    return opcoes;
}

// ---------------------------------------------------------------- engine

TDmAtualiza::TDmAtualiza(QObject *owner) : QObject(owner) {}

TDmAtualiza::~TDmAtualiza() = default;

// The year is the integer value of DM_TCE->MEXER. executaNumeracao passes the same value as text
// to the ledger.
int TDmAtualiza::ano() const
{
    return DM_TCE->MEXER.toInt();
}

// MES1 is set by _Confirmar from the first two characters of the chosen month. Before that, this
// returns whatever MES1 already holds.
int TDmAtualiza::mes() const
{
    return MES1.toInt();
}

// Tracks whether a progress window is open and how many parts are done, then passes the command to
// the dialog's callback, if one is set. A "DESTRUIR" when no window is open is dropped. That way
// the catch handlers and executaNumeracao's closing guard, which both destroy, reach the callback
// only once.
void TDmAtualiza::aguarde(const QString &comando, const QString &texto, int qtde)
{
    if (comando == QLatin1String("CRIAR")) {
        janelaAberta_ = true;
        partesFeitas_ = 0;
    } else if (comando == QLatin1String("DESTRUIR")) {
        if (!janelaAberta_)
            return;
        janelaAberta_ = false;
    } else if (comando == QLatin1String("INC")) {
        ++partesFeitas_;
    }
    if (_Aguarde)
        _Aguarde(comando, texto, QStringLiteral("Aguarde: Atualizando sequência de dados."), qtde);
}

// The total counts the parts already done plus the new rows. With 40 rows done and 25 more in the
// next month, the total becomes 65, so the bar goes on instead of starting over for each month.
void TDmAtualiza::aguardeTotal(int linhas)
{
    aguarde(QStringLiteral("TOTAL"), {}, partesFeitas_ + linhas);
}

void TDmAtualiza::SQL_MEMO(const QString &sql, const QString &passo, const QString &nota)
{
    // While a step runs, each pair of step name and SQL text is logged only once, even when the
    // same statement runs for several months. Outside a step, every call is logged.
    if (emPasso_) {
        if (blocosDoPasso_.contains(passo + sql))
            return;
        blocosDoPasso_.insert(passo + sql);
    }
    // Each block is written as a blank line, a header naming the step, a blank line, an optional
    // note followed by a blank line, and then the SQL.
    const QString memo = QStringLiteral("MEMO"), add = QStringLiteral("ADD");
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
    GerenciaObjeto(memo, add, Tela.MEMO,
                   QStringLiteral("--***** (") + passo + QStringLiteral(") ****************************"));
    GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
    if (!nota.trimmed().isEmpty()) {
        GerenciaObjeto(memo, add, Tela.MEMO, nota);
        GerenciaObjeto(memo, add, Tela.MEMO, QStringLiteral(" "));
    }
    GerenciaObjeto(memo, add, Tela.MEMO, sql);
}

long long TDmAtualiza::RETORNA_SEQ(const QString &P, const QString &ano, const QString &tabela, const QString &mes)
{
    // Takes the greatest last code stored for any earlier month of the same entity, year and key.
    // The month is compared as text, which holds for the padded months that SEQ_GERENCIA stores.
    const QVariant v = DM->Conexao.selectValue(
        QStringLiteral("SELECT MAX(A.ULTSEQ) FROM PR_SEQGERENCIA A "
                       "WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.TABELA = ? AND A.MES < ?"),
        {P, ano, tabela, mes});
    const long long ultimo = v.isNull() ? 0 : v.toLongLong();
    // A code is given only when a positive code is stored. If months 01 and 02 stored 120 and 180,
    // a call for "03" returns 181. No earlier row, or a stored 0, gives 0, and the caller then
    // falls back to the records themselves.
    return ultimo > 0 ? ultimo + 1 : 0;
}

void TDmAtualiza::SEQ_GERENCIA(const QString &P, const QString &ano, const QString &tabela, const QString &mes,
                               long long ultimo)
{
    // There is one ledger row per entity, year, month and key, so a second run of the month
    // overwrites its last code instead of adding a row.
    DM->Conexao.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                                       "VALUES (?, ?, ?, ?, ?) MATCHING (IDPESSOA, ANO, MES, TABELA)"),
                        {P, ano, mes, tabela, ultimo});
}

QString TDmAtualiza::IDPESSOA_RETORNAR(const QString &entidade)
{
    // A blank entity yields an empty code, which _Confirmar rejects as an entity without a TCE
    // code.
    if (entidade.trimmed().isEmpty())
        return {};
    return DM_TCE->IdPessoaDaEntidade(entidade.trimmed());
}

bool TDmAtualiza::TRAVA_ENTIDADE(const QString &P, const QString &mes, const QString &ano)
{
    // mes is compared as text, so for two-digit months this fixed entity and year are locked from
    // "01" through "05".
    if (mes <= QLatin1String("05") && P == QLatin1String("9875") && ano == QLatin1String("2013")) {
        aviso(QStringLiteral("Mês já fechado ou enviado ao TCE!!! Travado internamente no módulo Orvandel para evitar "
                             "conflito de código sequêncial"));
        return true;
    }
    // The lock is the month of TRAVADIARIO of the first company, in EMPRESA order, whose CODAUDESP
    // is the entity's code. No such company, or no lock date, leaves the month open.
    const QVariant trava = DM->Conexao.selectValue(
        QStringLiteral("SELECT FIRST 1 EXTRACT(MONTH FROM A.TRAVADIARIO) FROM TABEMPRESA A "
                       "WHERE A.CODAUDESP = ? ORDER BY A.EMPRESA"),
        {P});
    if (trava.isNull())
        return false;
    // Months up to and including the lock month are locked. A lock in March blocks "01" to "03"
    // and lets "04" run.
    if (trava.toInt() >= mes.toInt()) {
        aviso(QStringLiteral("Mês já fechado ou enviado ao TCE!!!"));
        return true;
    }
    return false;
}

void TDmAtualiza::_PREENCHE_TRAVA(const QString &entidade)
{
    static const QStringList meses = {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
    const QString label = QStringLiteral("LABEL"), atribuir = QStringLiteral("ATRIBUIR");
    // The label is cleared first, so a blank entity leaves it empty rather than showing the
    // previous entity's lock.
    GerenciaObjeto(label, atribuir, Tela.lbTravaDiario, QString());
    // No entity listed: nothing to show.
    if (entidade.trimmed().isEmpty())
        return;
    // The entity is looked up here by EMPRESA, while TRAVA_ENTIDADE looks it up by CODAUDESP.
    const QVariant trava = DM->Conexao.selectValue(
        QStringLiteral("SELECT A.TRAVADIARIO FROM TABEMPRESA A WHERE A.EMPRESA = ?"), {entidade.trimmed()});
    const QDate data = trava.toDate();
    // A valid date's month is 1 to 12, so the index into meses stays between 0 and 11.
    if (!trava.isNull() && data.isValid())
        GerenciaObjeto(label, atribuir, Tela.lbTravaDiario, QStringLiteral("Travado até: ") + meses[data.month() - 1]);
    else
        GerenciaObjeto(label, atribuir, Tela.lbTravaDiario, QStringLiteral("Trava não Utilizada."));
}

void TDmAtualiza::_VERIFICA_RATEIO_PAGAMENTO_DESCONTO()
{
    // Finds each company, year and month that has apportioned payment rows whose CHEQN contains
    // DESCON and that have no FICHAREC. If there are none, no report is shown.
    const db::ResultTable meses = db::selectAll(
        DM->Conexao, QStringLiteral("SELECT DISTINCT A.EMPRESA, EXTRACT(YEAR FROM A.DTLAN) AS ANO, "
                                    "EXTRACT(MONTH FROM A.DTLAN) AS MES FROM RATEIO_PAGAMENTO A "
                                    "WHERE A.CHEQN LIKE '%DESCON%' AND A.FICHAREC IS NULL ORDER BY 1, 2, 3"));
    if (meses.rows.empty())
        return;
    RelAjuda rel;
    rel.cabecalho = CabecalhoCliente::le();
    rel.LblForm = QStringLiteral("ERRO: Desconto de rateio de pagamento sem vínculo com ficha de receita. (Módulo Contas)");
    rel.LblMemo << QString() << QString() << QStringLiteral("SOLUÇÃO: Acesse o módulo Contas")
                << QStringLiteral("          Conta Corrente >> Ordem de Pagamento >> 8 - Efetuar rateio dos cheques p/ os "
                                  "empenhos")
                << QStringLiteral("          e execute a rotina para o(s) seguinte(s) mes(es):") << QString();
    // The report lists one company and month per result row, followed by a blank line. The year is
    // read by the query but not shown.
    for (const auto &linha : meses.rows) {
        rel.LblMemo << QStringLiteral("Empresa: ") + linha[0].toString() + QStringLiteral(" e Mês: ") + linha[2].toString();
        rel.LblMemo << QString();
    }
    rel.LblImportante << QString();
    visualizaAjuda(rel);
}

// ---------------------------------------------------------------- protocol

bool TDmAtualiza::transacaoDoPasso(const QString &passo, const QString &tabela, const std::function<void()> &trabalho)
{
    // The memo's once-per-step filter is on only for the step. The guard turns it off and empties
    // its set on every exit, including a thrown one.
    emPasso_ = true;
    auto esquece = qScopeGuard([this] {
        emPasso_ = false;
        blocosDoPasso_.clear();
    });
    // Counts how many times the work below is started, so that every start after the first can
    // reset the progress bar.
    int tentativas = 0;
    try {
        escreveSemEsperar(
            DM->Conexao, EsperaBloqueioMs, QString(),
            [&] {
                // An attempt made again starts its bar again.
                if (tentativas++ > 0 && janelaAberta_) {
                    partesFeitas_ = 0;
                    aguarde(QStringLiteral("ZERAR"));
                }
                // The step's table is marked before any work. A block met before the work marks
                // another table is then reported against this one, because the message below reads
                // escrevendoEm_.
                escreveEm(tabela);
                trabalho();
            },
            false,
            [this] {
                // Called while the write waits on another station, and only if the dialog has set
                // a handler.
                if (AguardaOutraEstacao)
                    AguardaOutraEstacao();
            });
        // True only when the work ran through without a block or a refusal.
        return true;
    } catch (const EBloqueadoPorOutraEstacao &e) {
        // The window is closed before the error is thrown again. The new error keeps the
        // database's own text and adds what was held and the step's name.
        aguarde(QStringLiteral("DESTRUIR"));
        const QString nome = nomeDoPasso(passo);
        throw EBloqueadoPorOutraEstacao(
            textoBloqueio(oQueEstaRetido(escrevendoEm_, nome)) + QStringLiteral("\r\rNada de \"") + nome +
                QStringLiteral("\" foi alterado e as opções seguintes não foram executadas."),
            e.textoDoBanco());
    } catch (const ERecusaPasso &r) {
        // Told once the step's transaction is undone: no box while it
        // holds rows another station may be waiting for.
        aguarde(QStringLiteral("DESTRUIR"));
        // A refusal marks the run as failed, so the closing message is kErro. If the refusal asks
        // to end the run, EAbort stops the remaining options. Otherwise false is returned and the
        // next steps still run.
        Erros = 1;
        aviso(r.texto());
        if (r.encerra())
            throw EAbort();
        return false;
    }
}

bool TDmAtualiza::executaNumeracao(const Numeracao &n)
{
    // The month, year and entity code are read once, so every callback of this step sees the same
    // values.
    const int M = mes();
    const QString Y = DM_TCE->MEXER;
    const QString P = IDPESSOA;

    // Closes the progress window on every exit. The DESTRUIR guard in aguarde keeps this from
    // repeating a close already done by a catch.
    auto fim = qScopeGuard([this] { aguarde(QStringLiteral("DESTRUIR")); });
    return transacaoDoPasso(n.aviso, n.tabela, [&] {
        // The later months whose records hold codes follow the month in the
        // same numbering: their codes and ledger rows would otherwise
        // overlap or leave a gap after the month's new last code. A later
        // month whose ledger row alone holds a code has no record to keep
        // apart from the month's, and keeps its records and ledger row.
        std::vector<int> meses = n.mesesNumeradosApos ? n.mesesNumeradosApos(M) : std::vector<int>{};
        // The later months are sorted, duplicates are dropped, the month itself and earlier months
        // are removed, and M is put first. For M = 4 and a callback result of {7, 5, 5, 2, 4}, the
        // list becomes {4, 5, 7}.
        std::sort(meses.begin(), meses.end());
        meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
        meses.erase(std::remove_if(meses.begin(), meses.end(), [M](int m) { return m <= M; }), meses.end());
        meses.insert(meses.begin(), M);
        // Each month in the list is prepared before the progress window opens, but only when the
        // numbering provides a preparaMes callback.
        if (n.preparaMes)
            for (const int m : meses)
                n.preparaMes(m);

        aguarde(QStringLiteral("CRIAR"), n.aviso);
        // January has no earlier month to check. For a later month, an earlier month holding a
        // record without a code stops the step: the refusal text ends with that month's number,
        // and the transaction is rolled back.
        if (M > 1 && n.mesSemCodigo) {
            if (const int semCodigo = n.mesSemCodigo(M))
                throw ERecusaPasso(n.recusa + QString::number(semCodigo), true);
        }

        escreveEm(n.tabela);
        // apagaDesde runs only when the numbering provides one. The stamp numberings built by
        // executaCarimbo do not set it.
        if (n.apagaDesde)
            n.apagaDesde(M);
        // The first code continues the ledger. With no usable ledger row, it starts one past the
        // greatest code the records of earlier months hold, and at 1 when they hold none. With an
        // empty ledger and codes up to 57 before April, April starts at 58.
        long long proximo = RETORNA_SEQ(P, Y, n.chave, doisDigitos(M));
        if (proximo == 0)
            proximo = (n.maiorCodigoAntes ? n.maiorCodigoAntes(M) : 0) + 1;
        for (const int m : meses) {
            escreveEm(n.tabela);
            // numeraMes returns how many codes it used. Starting at 58 with 10 units, proximo
            // becomes 68, the ledger stores 67 for the month, and the next month in the list
            // starts at 68.
            proximo += n.numeraMes(m, proximo);
            // Also for a month without records: the next month continues
            // from here, not from a code the month no longer holds.
            escreveEm(QStringLiteral("PR_SEQGERENCIA"));
            SEQ_GERENCIA(P, Y, n.chave, doisDigitos(m), proximo - 1);
        }
    });
}

void TDmAtualiza::executaCarimbo(const Carimbo &c)
{
    // Builds the shared source query, in which Z is the numbered table and T the entity's company
    // (as the origin names them). Then every Carimbo field is mapped onto the callbacks of one
    // Numeracao.
    const int Y = ano();
    // The records (of the entity) that pass the filters, dated in [de, ate).
    const QString base = QStringLiteral(" FROM ") + c.origem + QStringLiteral(" WHERE ") +
                         (c.filtro.isEmpty() ? QStringLiteral("1 = 1") : c.filtro) +
                         (c.porEntidade ? QStringLiteral(" AND T.CODAUDESP = ?") : QString()) + QStringLiteral(" AND ") +
                         c.data + QStringLiteral(" >= ? AND ") + c.data + QStringLiteral(" < ?");
    // A null code counts as 0, so records with a null code and records with a zero code are both
    // treated as having no code.
    const QString codigo = QStringLiteral("COALESCE(Z.") + c.coluna + QStringLiteral(", 0)");
    // Gives the parameters in the order of the placeholders: the entity code first, when the
    // entity filter is on, then the two month starts. periodo(3, 4) in 2024 gives 2024-03-01 and
    // 2024-04-01, which covers March.
    auto periodo = [this, Y, &c](int de, int ate) {
        QVariantList p{inicioMes(Y, de), inicioMes(Y, ate)};
        if (c.porEntidade)
            p.prepend(IDPESSOA);
        return p;
    };

    Numeracao n;
    n.chave = c.chave;
    n.aviso = c.aviso;
    n.tabela = c.tabela;
    n.recusa = c.recusa;
    // Returns the earliest month before mes that holds a record without a code, or 0 when there is
    // none.
    n.mesSemCodigo = [&](int mes) {
        const QVariant v = DM->Conexao.selectValue(QStringLiteral("SELECT FIRST 1 EXTRACT(MONTH FROM ") + c.data +
                                                       QLatin1Char(')') + base + QStringLiteral(" AND ") + codigo +
                                                       QStringLiteral(" = 0 ORDER BY ") + c.data,
                                                   periodo(1, mes));
        return v.isNull() ? 0 : v.toInt();
    };
    // Lists the months after mes, through December, that already hold coded records. December has
    // no later month, so it returns an empty list.
    n.mesesNumeradosApos = [&](int mes) {
        std::vector<int> meses;
        if (mes >= 12)
            return meses;
        for (const auto &linha : db::selectAll(DM->Conexao,
                                               QStringLiteral("SELECT DISTINCT EXTRACT(MONTH FROM ") + c.data +
                                                   QLatin1Char(')') + base +
                                                   QStringLiteral(" AND ") + codigo + QStringLiteral(" <> 0"),
                                               periodo(mes + 1, 13))
                                      .rows)
            meses.push_back(linha[0].toInt());
        return meses;
    };
    // Returns the greatest code held by the records of the months before mes. A null MAX reads as
    // 0.
    n.maiorCodigoAntes = [&](int mes) {
        return DM->Conexao.selectValue(QStringLiteral("SELECT MAX(") + codigo + QLatin1Char(')') + base, periodo(1, mes))
            .toLongLong();
    };
    n.numeraMes = [&](int mes, long long primeiro) {
        // Each unit is a set of key columns of the month's records, taken in the stamp's order.
        // With agrupa, the units are distinct, so every row that shares a unit gets the same code.
        const db::ResultTable registros = db::selectAll(
            DM->Conexao, QStringLiteral("SELECT ") + (c.agrupa ? QStringLiteral("DISTINCT ") : QString()) +
                             QStringLiteral("Z.") + c.unidade.join(QStringLiteral(", Z.")) + base +
                             QStringLiteral(" ORDER BY ") + c.ordem,
            periodo(mes, mes + 1));
        // A unit's rows, whatever their date; a group's empty column matches
        // its empty rows.
        QString sql = QStringLiteral("UPDATE ") + c.tabela + QStringLiteral(" SET ") + c.coluna +
                      QStringLiteral(" = ? WHERE ");
        // For the units {PKEMP, NUMSUB} without agrupa, this builds "... SET LIQSEQ_ORDCRONOL = ?
        // WHERE PKEMP = ? AND NUMSUB = ?". The values are bound as the code followed by the unit's
        // columns, in the same order.
        for (int i = 0; i < c.unidade.size(); ++i)
            sql += (i ? QStringLiteral(" AND ") : QString()) + c.unidade[i] +
                   (c.agrupa ? QStringLiteral(" IS NOT DISTINCT FROM ?") : QStringLiteral(" = ?"));
        // One statement prepared once for the month, in the step's transaction.
        db::Statement atualiza(DM->Conexao, sql);
        aguardeTotal(int(registros.rows.size()));
        long long codigoAtual = primeiro;
        for (const auto &linha : registros.rows) {
            QVariantList valores{codigoAtual++};
            for (const QVariant &chave : linha)
                valores << chave;
            atualiza.bindAll(valores);
            atualiza.Execute();
            aguarde(QStringLiteral("INC"));
        }
        // The number of units equals the number of codes used, which executaNumeracao adds to its
        // next code.
        return static_cast<long long>(registros.rows.size());
    };
    // The result is not used here: a refusal has already been shown and counted in Erros.
    executaNumeracao(n);
}

// ---------------------------------------------------------------- driver

void TDmAtualiza::_Confirmar(const QString &mes, const QString &entidade, int mesIndex, bool abertura,
                             bool encerramento)
{
    // Each run starts with no errors and an empty reconstruidas list, even a run that stops at the
    // first check below.
    Erros = 0;
    reconstruidas.clear();
    // Without an entity there is nothing to number.
    if (entidade.trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma Entidade!"));
        return;
    }
    // Only the first two characters of the month text are kept ("03 - Março" gives "03"). The
    // first three characters of the entity text are the code that every lookup uses.
    MES1 = mes.left(2);
    IDPESSOA = IDPESSOA_RETORNAR(entidade.left(3));
    TIPO_IDPESSOA = DM_TCE->TipoDaEntidade(entidade.left(3).trimmed());
    if (IDPESSOA.trimmed().isEmpty()) {
        aviso(QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"));
        return;
    }
    // Each check that fails shows a warning and returns before anything is reserved, logged or
    // written.
    if (!CodigoTCENumerico(IDPESSOA)) {
        aviso(textoCodigoTCENaoNumerico(entidade.mid(6), IDPESSOA));
        return;
    }
    if (TRAVA_ENTIDADE(IDPESSOA, MES1, DM_TCE->MEXER))
        return;
    // A dialog that has set no option callback is treated as one with no option chosen.
    if (!_VerificaOpcoes || !_VerificaOpcoes()) {
        aviso(QStringLiteral("Selecione pelo menos uma das Opções!"));
        return;
    }
    // The entity's export and its update take turns, as two exports do: an
    // archive never mixes files written before and after an update.
    ReservaGeracao reserva;
    // The reservation waits up to EsperaEntidadeMs for the entity. If it fails, the run ends
    // before any step, so no sequence has changed.
    if (!reserva.reserva(DM->Conexao, entidade.left(3).trimmed().toInt(), EsperaEntidadeMs)) {
        aviso(QStringLiteral("Outra estação está gerando os arquivos ou atualizando as sequências desta entidade "
                             "neste momento.\r\rAguarde a outra estação terminar e atualize novamente. Nenhuma "
                             "sequência foi alterada."));
        return;
    }

    QString falha;
    try {
        // The memo is cleared and the dialog's choices are stored on the engine, so the steps can
        // read them.
        GerenciaObjeto(QStringLiteral("MEMO"), QStringLiteral("LIMPAR"), Tela.MEMO);
        _CbEnt = entidade.left(3);
        _CbMes = mes.left(2);
        _CbMes_Index = mesIndex;
        _CkAbertura = abertura;
        _CkEncerramento = encerramento;
        const auto &opcoes = opcoesAtualizacao();
        // Unchecked boxes are skipped. The steps of a checked box run in the order listed, and an
        // exception from any step ends the loop and skips the options after it.
        for (size_t i = 0; i < opcoes.size(); ++i) {
            if (!GerenciaObjeto(QStringLiteral("CHECKBOX"), QStringLiteral("PEGA_CHECKED"), Tela.opcoes[i]).toBool())
                continue;
            for (const auto &passo : opcoes[i].passos)
                passo(*this);
        }
    } catch (const db::DbError &e) {
        // The failed step has been rolled back; no further step runs.
        falha = comTextoDoBanco(QStringLiteral("Um erro do banco de dados interrompeu a atualização de sequências; "
                                               "as opções seguintes não foram executadas."),
                                e.message());
        Erros = 1;
    } catch (const std::exception &e) {
        // Any other standard exception ends the run with its own text as the failure message.
        falha = QString::fromStdString(e.what());
        Erros = 1;
    }
    // The run is over: the entity is let go before its closing messages, so
    // that another station's run of it does not wait on a box left open.
    reserva.libera();
    if (!falha.isEmpty())
        aviso(falha);
    // This closing message is shown after any failure text, so a failed run shows two boxes.
    aviso(Erros > 0 ? kErro : kSucesso);
}

// ---------------------------------------------------------------- stamp steps

namespace {
// The commitment's budget line and its entity; the extra-budgetary lines
// that count.
QString linhaDe(const QString &empenho)
{
    // The argument is the alias of the commitment: "Z" when DESPES is the numbered table itself,
    // "E" when it is joined to VIEWLIQ. The join supplies the T.CODAUDESP that the entity filter
    // reads.
    return QStringLiteral(" INNER JOIN DESDIS D ON D.FICHA = ") + empenho +
           QStringLiteral(".FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA");
}
// Budget lines, plus the extra-budgetary lines whose BALCO starts with 3211.
const QString kOrcamentaria = QStringLiteral("(D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO LIKE '3211%'))");
}  // namespace

const Carimbo &carimboEstornoEmpenho()
{
    // Numbers the negative commitments of type AN or DA on budget lines. Each PKEMP gets one code,
    // in the order of date, commitment number and key.
    static const Carimbo c{QStringLiteral("ATUALIZA_ESTORNOEMPENHO_ORDCRON"),
                           QStringLiteral("ESTORNOEMPENHO"),
                           QStringLiteral("Estorno de Empenho."),
                           QStringLiteral("Anulação de Empenho com código sequencial nulo para o mês "),
                           QStringLiteral("DESPES"),
                           QStringLiteral("ESTORNOSEQ_ORDCRONOL"),
                           {QStringLiteral("PKEMP")},
                           QStringLiteral("DESPES Z") + linhaDe(QStringLiteral("Z")),
                           QStringLiteral("Z.DATAE"),
                           QStringLiteral("Z.VADEM < 0 AND Z.TPEM IN ('AN', 'DA') AND ") + kOrcamentaria,
                           QStringLiteral("Z.DATAE, Z.NEMPG, Z.PKEMP")};
    return c;
}

// A settlement's date holds a time of day: the settlements of a day follow
// the commitment number and the settlement number, whatever their hour.
const Carimbo &carimboLiquidacao()
{
    // Numbers the positive settlements, one code for each pair of PKEMP and NUMSUB.
    // Extra-budgetary lines count only when RPROC is 'N'.
    static const Carimbo c{QStringLiteral("ATUALIZA_VIEWLIQ_ORDCRON"),
                           QStringLiteral("LIQUIDACAO"),
                           QStringLiteral("Liquidação."),
                           QStringLiteral("Liquidação com código sequencial nulo para o mês "),
                           QStringLiteral("VIEWLIQ"),
                           QStringLiteral("LIQSEQ_ORDCRONOL"),
                           {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")},
                           QStringLiteral("VIEWLIQ Z INNER JOIN DESPES E ON E.PKEMP = Z.PKEMP") + linhaDe(QStringLiteral("E")),
                           QStringLiteral("Z.DATAE"),
                           QStringLiteral("Z.VADEM > 0 AND (D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO LIKE "
                                          "'3211%' AND D.RPROC = 'N'))"),
                           QStringLiteral("CAST(Z.DATAE AS DATE), E.NEMPG, Z.NUMSUB, Z.PKEMP")};
    return c;
}

const Carimbo &carimboEstornoLiquidacao()
{
    // Uses the same column and units as carimboLiquidacao but for negative values. It uses the
    // shared budget filter, which has no RPROC condition.
    static const Carimbo c{QStringLiteral("ATUALIZA_VIEWLIQ_ORDCRON_AN"),
                           QStringLiteral("ESTORNOLIQUIDACAO"),
                           QStringLiteral("Anulação de Liquidação."),
                           QStringLiteral("Liquidação de anulação com código sequencial nulo para o mês "),
                           QStringLiteral("VIEWLIQ"),
                           QStringLiteral("LIQSEQ_ORDCRONOL"),
                           {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")},
                           QStringLiteral("VIEWLIQ Z INNER JOIN DESPES E ON E.PKEMP = Z.PKEMP") + linhaDe(QStringLiteral("E")),
                           QStringLiteral("Z.DATAE"),
                           QStringLiteral("Z.VADEM < 0 AND ") + kOrcamentaria,
                           QStringLiteral("CAST(Z.DATAE AS DATE), E.NEMPG, Z.NUMSUB, Z.PKEMP")};
    return c;
}

const Carimbo &carimboAditivoConvenio()
{
    // Has no filter, so the source query uses "1 = 1". Grouped numbering gives one code for each
    // pair of DTLAN and CONVENIO. The entity is reached through the agreement's company.
    static const Carimbo c{QStringLiteral("ATUALIZA_ADITCONV"),
                           QStringLiteral("ADITIVOCONVENIO"),
                           QStringLiteral("Aditivo de Convênio."),
                           QStringLiteral("Aditivo de Convênio com código sequencial nulo para o mês "),
                           QStringLiteral("CADCONVADITAMENTO"),
                           QStringLiteral("SEQ_ORDCRO"),
                           {QStringLiteral("DTLAN"), QStringLiteral("CONVENIO")},
                           QStringLiteral("CADCONVADITAMENTO Z INNER JOIN CADCONV C ON C.CONVENIO = Z.CONVENIO "
                                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"),
                           QStringLiteral("Z.DTLAN"),
                           QString(),
                           QStringLiteral("Z.DTLAN, Z.CONVENIO"),
                           true};
    return c;
}

const Carimbo &carimboIntervencao()
{
    // Records are chosen by the month of Z.DATA but numbered in the order of DATAINI and then
    // SEQUENCIAL.
    static const Carimbo c{QStringLiteral("ATUALIZA_INTERVENCAO"),
                           QStringLiteral("INTERVENCAO"),
                           QStringLiteral("Intervenção."),
                           QStringLiteral("Intervenção com código sequencial nulo para o mês "),
                           QStringLiteral("CADOBRA"),
                           QStringLiteral("SEQ_ORDCRO"),
                           {QStringLiteral("SEQUENCIAL")},
                           QStringLiteral("CADOBRA Z INNER JOIN TABEMPRESA T ON T.EMPRESA = Z.EMPRESA"),
                           QStringLiteral("Z.DATA"),
                           QString(),
                           QStringLiteral("Z.DATAINI, Z.SEQUENCIAL")};
    return c;
}

const Carimbo &carimboAutorizador()
{
    // The source joins no T alias, so the T.CODAUDESP filter is not added. The months then hold
    // the units of every entity, taken as distinct groups of PODER, ORGAO and UNIDADE.
    static const Carimbo c{QStringLiteral("ATUALIZA_AUTORIZADOR"),
                           QStringLiteral("CADASTROSECRETARIO"),
                           QStringLiteral("Autorizador de Despesa."),
                           QStringLiteral("Registro de autorizador de despesa com código sequencial nulo para o mês "),
                           QStringLiteral("TABAUTORIZADOR"),
                           QStringLiteral("SEQ"),
                           {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")},
                           QStringLiteral("TABAUTORIZADOR Z"),
                           QStringLiteral("Z.DTINI"),
                           QString(),
                           QStringLiteral("Z.PODER, Z.ORGAO, Z.UNIDADE"),
                           true,
                           false};
    return c;
}

void TDmAtualiza::ATUALIZA_ADITCONV()
{
    // Each of these wrappers runs one stamp description. The option table calls them as member
    // steps.
    executaCarimbo(carimboAditivoConvenio());
}

void TDmAtualiza::ATUALIZA_INTERVENCAO()
{
    executaCarimbo(carimboIntervencao());
}

void TDmAtualiza::ATUALIZA_AUTORIZADOR()
{
    executaCarimbo(carimboAutorizador());
}

void TDmAtualiza::ATUALIZA_ESTORNOEMPENHO_ORDCRON()
{
    executaCarimbo(carimboEstornoEmpenho());
}

void TDmAtualiza::ATUALIZA_VIEWLIQ_ORDCRON()
{
    executaCarimbo(carimboLiquidacao());
}

void TDmAtualiza::ATUALIZA_VIEWLIQ_ORDCRON_AN()
{
    executaCarimbo(carimboEstornoLiquidacao());
}

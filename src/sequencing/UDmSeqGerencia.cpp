/*
 * Keeps the sequence ledger (PR_SEQGERENCIA) that records, per entity, year, table and month, the
 * last code used. The list of ledger keys drives everything: Atualiza creates a key's missing
 * month rows, then fills their ULTSEQ from the greatest code already stored in the key's source
 * table. Inserts and merges run under a ledger hold taken from other stations; nested Passagem
 * guards keep that hold until the outermost call returns. Fills are posted to CdsSeq in memory and
 * tracked in pendentes_, so a reload of CdsSeq can put them back.
 */
#include "sequencing/UDmSeqGerencia.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "core/ObjetosProprios.h"
#include "platform/db/Database.h"

#include <QScopeGuard>

namespace {

// Two-digit month text of DTLAN: month 3 gives '003', whose right two characters are '03'; month
// 11 gives '0011', giving '11'.
const QString kMesDaData = QStringLiteral("RIGHT('00'||EXTRACT(MONTH FROM A.DTLAN),2)");

// A key built without an origin sets only tabela and metodo, and Atualiza then only creates its
// month rows. With an origin, codigo, ano and the month expression name columns of that origin,
// read through the alias A.
ChaveLedger chave(const char *tabela, const char *metodo, const char *origem = nullptr, const char *codigo = "CODIGO",
                  LimiteTrava limite = LimiteTrava::Mes, bool mesDaData = false, const char *ano = "ANO")
{
    ChaveLedger c;
    c.tabela = QString::fromLatin1(tabela);
    c.metodo = QString::fromLatin1(metodo);
    if (origem) {
        c.origem = QString::fromLatin1(origem);
        c.codigo = QString::fromLatin1(codigo);
        c.mes = mesDaData ? kMesDaData : QStringLiteral("A.MES");
        c.ano = QString::fromLatin1(ano);
        c.limite = limite;
    }
    return c;
}

// Row key of pendentes_, as IDPESSOA|ANO|TABELA|MES; recarregaMantendo splits it on '|' and uses
// it only when it yields exactly four parts.
QString chaveLinha(const QVariant &idpessoa, const QVariant &ano, const QString &tabela, const QString &mes)
{
    return idpessoa.toString() + QLatin1Char('|') + ano.toString() + QLatin1Char('|') + tabela + QLatin1Char('|') + mes;
}

}  // namespace

// Built once, on first call. Its order is the order AtualizaTodas refreshes in and the order
// Preenche_Tabelas appends in.
const std::vector<ChaveLedger> &chavesLedger()
{
    using L = LimiteTrava;
    static const std::vector<ChaveLedger> chaves = [] {
        std::vector<ChaveLedger> v = {
            chave("DIARIOCONTABILIDADE", "DiarioContabilidade2014", "PR_DIARIOCONTABILIDADE"),
            chave("LIQUIDACAOQUANTITATIVAEMPENHO", "LiquidacaoQuantitativaEmpenho", "PR_VIEWLIQ_QUANT", "SEQ"),
            chave("ESTORNOLIQUIDACAOQUANTITATIVAEMPENHO", "EstornoLiquidacaoQuantitativaEmpenho",
                  "PR_VIEWLIQ_QUANTEST", "SEQ"),
            chave("MOVIMENTODIARIOCONTABANCARIA", "MovimentoDiarioContaBancaria", "PR_MOVIMENTODIARIOBANCO"),
            chave("MOVIMENTODIARIOCAIXA", "MovimentoDiarioCaixa", "PR_MOVIMENTODIARIOCAIXA"),
            chave("ESTORNOEMPENHO", "EstornoEmpenho"),
            chave("ESTORNOMOVIMENTODIARIOCONTABANCARIA", "EstornoMovimentoDiarioContaBancaria",
                  "PR_MOVIMENTODIARIOBANCOEST"),
            chave("ESTORNOMOVIMENTODIARIOCAIXA", "EstornoMovimentoDiarioCaixa", "PR_MOVIMENTODIARIOCAIXAEST"),
            chave("DIARIOARRECADACAO", "DiarioArrecadacao", "PR_DIARIOARRECADACAO", "CODIGO", L::Dtlan),
            chave("ESTORNODIARIOARRECADACAO", "EstornoDiarioArrecadacao", "PR_ESTORNODIARIOARRECADACAO", "CODIGO",
                  L::Dtlan),
            chave("PAGAMENTO", "Pagamento", "PR_PAGAMENTOS", "CODIGO", L::Dtlan),
            chave("ESTORNOPAGAMENTO", "EstornoPagamento", "PR_PAGAMENTOS_EST", "CODIGO", L::Dtlan),
            chave("DEPOSITORESTITUIVELPASSIVO", "DepositoRestituivelPassivo", "PR_DEPOSRESTITU", "CODIGO", L::Dtlan,
                  true),
            chave("ESTORNODEPOSITORESTITUIVELPASSIVO", "EstornoDepositoRestituivelPassivo", "PR_DEPOSRESTITU_EST",
                  "CODIGO", L::Dtlan, true),
            chave("TRANSFERENCIAFINANCEIRA", "TransferenciaFinanceira", "PR_TRANSFERENCIAFINANCEIRA", "CODIGO",
                  L::Dtlan),
            chave("LIQUIDACAO", "Liquidacao"),
            chave("ESTORNOLIQUIDACAO", "EstornoLiquidacao"),
            chave("MOVIMENTOREALIZAVEL", "MovimentoRealizavel", "PR_MOVIMENTOREALIZAVEL", "CODIGO", L::Dtlan, true),
            chave("BAIXADIVIDA", "BaixaDivida", "PR_BAIXADIVIDA", "CODIGO", L::Dtlan),
            chave("ESTORNOBAIXADIVIDA", "EstornoBaixaDivida", "PR_ESTORNOBAIXADIVIDA", "CODIGO", L::Dtlan),
            chave("ADITIVOCONVENIO", "AditivoConvenio"),
            chave("INTERVENCAO", "Intervencao"),
            chave("CADASTROSECRETARIO", "CadastroSecretario"),
            // Their rows carry the month only (no entry date): the lock
            // limits them on it.
            chave("CONSUMOCOMBUSTIVEL", "ConsumoCombustivel", "PR_CONSUMOCOMBUSTIVEL"),
            chave("CONCILIACAO", "Conciliacao", "ORVANDEL_CONCILIACAO", "SEQ", L::Mes, false, "EXERC"),
            chave("ESTORNODOCUMENTOFISCALLIQUIDACAO", "EstornoDocumentoFiscalLiquidacao",
                  "PR_ESTORNODOCUMENTOFISCALLIQUID"),
        };
        // Only the TRANSFERENCIAFINANCEIRA key gets the second pass over the cash book in
        // Atualiza.
        for (ChaveLedger &c : v)
            c.transferencias = c.tabela == QLatin1String("TRANSFERENCIAFINANCEIRA");
        return v;
    }();
    return chaves;
}

TDmSeqGerencia::TDmSeqGerencia(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DmSeqGerencia"));
    // The three statement datasets share the data module's one connection.
    for (TClientDataSet *ds : {&CdsSeq, &CdsAux, &CdsAux4})
        ds->Connection = &DM->Conexao;
    CdsSeq.setCommandText(QStringLiteral("SELECT * FROM PR_SEQGERENCIA"));
    CdsSeq.ProviderTable = QStringLiteral("PR_SEQGERENCIA");
    // CdsSeq is indexed by MES alone until a refresh switches it to the four-field key that
    // FindKey needs.
    CdsSeq.setIndexFieldNames(QStringLiteral("MES"));
    // What is pending, by row: a reload puts it back.
    CdsSeq.AfterOpen = [this](TClientDataSet &) { pendentes_.clear(); };
    // Each Post, including those from preenche and recarregaMantendo, records the row's ULTSEQ
    // under its key, overwriting any earlier value for that key.
    CdsSeq.AfterPost = [this](TClientDataSet &ds) {
        pendentes_[chaveLinha(ds.FieldByName(QStringLiteral("IDPESSOA"))->Value(),
                              ds.FieldByName(QStringLiteral("ANO"))->Value(),
                              ds.FieldByName(QStringLiteral("TABELA"))->AsString(),
                              ds.FieldByName(QStringLiteral("MES"))->AsString())] =
            ds.FieldByName(QStringLiteral("ULTSEQ"))->Value();
    };

    auto &e = CdsEnt.FieldDefs;
    e.Add(QStringLiteral("NomeEnt"), ftString, 100);
    e.Add(QStringLiteral("IdPessoa"), ftInteger);
    e.Add(QStringLiteral("Empresa"), ftInteger);
    e.Add(QStringLiteral("CGC"), ftString, 18);
    e.Add(QStringLiteral("TipoEnt"), ftInteger);
    auto &t = CdsTabela.FieldDefs;
    t.Add(QStringLiteral("Tabela"), ftString, 100);
    t.Add(QStringLiteral("IdPessoa"), ftInteger);
}

TDmSeqGerencia::~TDmSeqGerencia() = default;

void TDmSeqGerencia::Preenche_Tabelas()
{
    // CdsTabela is rebuilt from scratch: one row per ledger key, with a null IdPessoa, sorted by
    // table name.
    CdsTabela.Close();
    CdsTabela.CreateDataSet();
    CdsTabela.setIndexFieldNames(QStringLiteral("TABELA"));
    for (const ChaveLedger &c : chavesLedger())
        CdsTabela.AppendRecord({c.tabela, QVariant()});
    CdsTabela.First();
}

// Counts nested refreshes. AtualizaTodas holds one and each SEQ_GERENCIA inside it holds another,
// so the ledger hold is released once, when the outermost guard ends. It is also released when an
// exception unwinds the stack.
struct TDmSeqGerencia::Passagem {
    TDmSeqGerencia &dm;
    explicit Passagem(TDmSeqGerencia &d) : dm(d) { ++dm.passagens_; }
    ~Passagem()
    {
        // Released before any message of the refresh's caller: another
        // station never waits behind a box.
        if (--dm.passagens_ == 0)
            dm.reserva_.libera();
    }
    Passagem(const Passagem &) = delete;
    Passagem &operator=(const Passagem &) = delete;
};

namespace {
const QString kLedgerRetido = QStringLiteral("O gerenciador de sequências desta entidade");
}  // namespace

void TDmSeqGerencia::reservaLedger()
{
    // A hold already taken by an outer pass is reused, so no second wait happens.
    if (reserva_.ativa())
        return;
    db::Connection &c = DM->Conexao;
    // Without the table no hold can be taken, and inserting without one is
    // what writes a month twice: nothing is inserted, and the user is told
    // why, as a monthly run is.
    const QString falta = faltaObjetoPara(
        c, QStringLiteral("ORVANDEL_GERACAO"),
        QStringLiteral("Os meses que faltam no gerenciador de sequências desta entidade não podem ser incluídos"),
        QStringLiteral("Nenhum mês foi incluído."));
    if (!falta.isEmpty())
        throw EAppError(falta);
    // Waits up to EsperaMs, calling aoEsperarLedger while another station holds the ledger. A
    // failed wait becomes EBloqueadoPorOutraEstacao.
    const bool reservado = reserva_.reserva(c, kReservaLedger, EsperaMs, [] {
        if (aoEsperarLedger)
            aoEsperarLedger();
        return false;
    });
    if (!reservado)
        throw EBloqueadoPorOutraEstacao(textoBloqueio(kLedgerRetido), QString());
    if (aoReservarLedger)
        aoReservarLedger();
}

void TDmSeqGerencia::SEQ_GERENCIA(const QString &P, const QString &A, const QString &T)
{
    const Passagem passagem(*this);
    db::Connection &c = DM->Conexao;
    // The ledger keeps 13 month rows per key, "00" to "12". The lambda returns those with no row;
    // for example, rows "00" to "10" already present leave "11" and "12".
    auto mesesQueFaltam = [&] {
        const db::ResultTable existentes = db::selectAll(
            c, QStringLiteral("SELECT A.MES FROM PR_SEQGERENCIA A WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.TABELA = ?"),
            {P, A, T});
        QStringList meses;
        for (const auto &linha : existentes.rows)
            meses << linha[0].toString().trimmed();
        QStringList faltam;
        for (int i = 0; i <= 12; ++i) {
            const QString mm = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            if (!meses.contains(mm))
                faltam << mm;
        }
        return faltam;
    };
    // The first look runs without the hold, so a complete key never waits on another station.
    if (mesesQueFaltam().isEmpty())
        return;
    // Another station starting at the same time finds the same months
    // missing: whoever holds the ledger inserts them, and the other looks
    // again once it holds it, finding them there.
    reservaLedger();
    const QStringList faltam = mesesQueFaltam();
    if (faltam.isEmpty())
        return;
    // Committed at once, apart from the save of the fills; one commit for
    // the key's months, never waiting on a lock on the window's thread.
    auto insere = [&] {
        db::Statement ins(c, QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                                            "VALUES (?, ?, ?, ?, 0)"));
        for (const QString &mm : faltam) {
            ins.bindAll({P, A, mm, T});
            ins.Execute();
        }
    };
    // Inside a caller's open transaction the inserts join it and commit with it. Otherwise
    // escreveSemEsperar writes them under its own wait limit.
    if (c.InTransaction())
        insere();
    else
        escreveSemEsperar(c, EsperaMs, textoBloqueio(kLedgerRetido), insere);
}

void TDmSeqGerencia::juntaRepetidos()
{
    db::Connection &c = DM->Conexao;
    // One result row per key and month stored more than once, carrying the greatest ULTSEQ among
    // the copies.
    const QString sql = QStringLiteral("SELECT A.IDPESSOA, A.ANO, A.TABELA, A.MES, MAX(A.ULTSEQ) FROM PR_SEQGERENCIA A "
                                       "GROUP BY A.IDPESSOA, A.ANO, A.TABELA, A.MES HAVING COUNT(*) > 1");
    if (db::selectAll(c, sql).rows.empty())
        return;
    reservaLedger();
    // The sequence update numbers on from the greatest code of the copies
    // and writes every copy: the row kept is the one it would read.
    int juntados = 0;
    // The duplicates are read again under the hold, since another station may have merged them
    // meanwhile. juntados is reset inside the block so that, if the block runs more than once, it
    // counts only its last pass. Every copy is deleted, then a single row is inserted with the
    // greatest code.
    escreveSemEsperar(c, EsperaMs, textoBloqueio(kLedgerRetido), [&] {
        juntados = 0;
        db::Statement apaga(c, QStringLiteral("DELETE FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = ? AND "
                                              "TABELA = ? AND MES = ?"));
        db::Statement insere(c, QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                                               "VALUES (?, ?, ?, ?, ?)"));
        for (const auto &linha : db::selectAll(c, sql).rows) {
            apaga.bindAll({linha[0], linha[1], linha[2], linha[3]});
            apaga.Execute();
            insere.bindAll({linha[0], linha[1], linha[2], linha[3], linha[4]});
            insere.Execute();
            ++juntados;
        }
    });
    // The copies loaded are gone from the database.
    if (juntados > 0 && CdsSeq.Active())
        recarregaMantendo();
}

// The entity's diary lock month, taken from characters 4 and 5 of TRAVADIARIO. It is empty when
// the entity dataset is closed or empty, and then no month limit is applied.
QString TDmSeqGerencia::mesTrava() const
{
    const TClientDataSet &ent = DM_TCE->CdsEnt;
    if (!ent.Active() || ent.IsEmpty())
        return {};
    const QString data = ent.FieldByName(QStringLiteral("TRAVADIARIO"))->AsString().trimmed();  // dd/mm/yyyy
    return data.mid(3, 2).trimmed();
}

// Precondition: CdsSeq is indexed by IDPESSOA;ANO;TABELA;MES, and the query returns columns named
// IDPESSOA, ANO, MES and ULT. Columns are found by name, ignoring case, so their order in the
// query does not matter.
void TDmSeqGerencia::preenche(const QString &tabela, const QString &sql, const QVariantList &params)
{
    const db::ResultTable r = db::selectAll(DM->Conexao, sql, params);
    int cId = -1, cAno = -1, cMes = -1, cUlt = -1;
    for (int i = 0; i < int(r.columns.size()); ++i) {
        const QString n = r.columns[size_t(i)].name.toUpper();
        if (n == QLatin1String("IDPESSOA"))
            cId = i;
        else if (n == QLatin1String("ANO"))
            cAno = i;
        else if (n == QLatin1String("MES"))
            cMes = i;
        else if (n == QLatin1String("ULT"))
            cUlt = i;
    }
    for (const auto &linha : r.rows) {
        const qlonglong ult = linha[size_t(cUlt)].toLongLong();
        // The ledger's year is text; the sources' years are numbers.
        if (!CdsSeq.FindKey({linha[size_t(cId)].toString().trimmed(), linha[size_t(cAno)].toString().trimmed(), tabela,
                             linha[size_t(cMes)].toString().trimmed()}))
            continue;  // a month the ledger has no row for ("13")
        if (ult == 0 || CdsSeq.FieldByName(QStringLiteral("ULTSEQ"))->AsInteger() != 0)
            continue;  // a code once recorded is never changed by a refresh
        // Post fires AfterPost, which adds the fill to pendentes_ so that a later reload keeps it.
        CdsSeq.Edit();
        CdsSeq.FieldByName(QStringLiteral("ULTSEQ"))->setValue(ult);
        CdsSeq.Post();
    }
}

void TDmSeqGerencia::recarregaMantendo()
{
    // Copied first, because Open fires AfterOpen, which clears pendentes_. CancelUpdates drops the
    // in-memory edits so the reload shows only what the database holds. Each kept fill is then
    // posted again, and a key whose row is gone after the reload is dropped.
    const std::map<QString, QVariant> guardados = pendentes_;
    CdsSeq.CancelUpdates();
    CdsSeq.Close();
    CdsSeq.Open();
    const QString indice = CdsSeq.IndexFieldNames();
    CdsSeq.setIndexFieldNames(QStringLiteral("IDPESSOA;ANO;TABELA;MES"));
    for (const auto &[chave, valor] : guardados) {
        const QStringList p = chave.split(QLatin1Char('|'));
        if (p.size() == 4 && CdsSeq.FindKey({p[0], p[1], p[2], p[3]})) {
            CdsSeq.Edit();
            CdsSeq.FieldByName(QStringLiteral("ULTSEQ"))->setValue(valor);
            CdsSeq.Post();
        }
    }
    // Restores whatever index was active before the reload.
    CdsSeq.setIndexFieldNames(indice);
}

void TDmSeqGerencia::Atualiza(const ChaveLedger &chave)
{
    // P and Y are the entity and year of the whole refresh. K is the ledger table name, which is
    // also the TABELA value of its rows.
    const QString &P = IDPESSOA, &Y = MEXER, &K = chave.tabela;
    if (CRIANDOFORM) {
        const int qtde = DM->Conexao
                             .selectValue(QStringLiteral("SELECT COUNT(A.MES) AS \"QTDE\" FROM PR_SEQGERENCIA A WHERE "
                                                         "A.IDPESSOA = ? AND A.ANO = ? AND A.TABELA = ?"),
                                          {P, Y, K})
                             .toInt();
        // While the form is being created, a key that already has 12 or 13 month rows is left
        // untouched: no insert and no fill.
        if (qtde > 11)
            return;
    }
    SEQ_GERENCIA(P, Y, K);
    if (chave.origem.isEmpty())
        return;  // create only

    // The refresh reaches every row of the ledger, whatever the grid shows.
    const bool filtrado = CdsSeq.Filtered();
    // The guard restores the filter on every exit, including an exception from preenche.
    CdsSeq.setFiltered(false);
    const auto refiltra = qScopeGuard([this, filtrado] { CdsSeq.setFiltered(filtrado); });
    CdsSeq.setIndexFieldNames(QStringLiteral("IDPESSOA;ANO;TABELA;MES"));

    QString limite;
    QVariantList params{Y, P};
    const QString mes = mesTrava();
    if (!mes.isEmpty()) {
        // Entry-date keys compare the month number of DTLAN; a lock month "04" admits months 1 to
        // 4. Month-only keys compare text, so "04" admits "00" to "04".
        if (chave.limite == LimiteTrava::Dtlan) {
            limite = QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) <= ?");
            params << mes.toInt();
        } else {
            // Months are two-digit texts: "13" stays above any lock.
            limite = QStringLiteral(" AND A.MES <= ?");
            params << mes;
        }
    }
    // For example, with PAGAMENTO this selects COALESCE(MAX(A.CODIGO),0) from PR_PAGAMENTOS,
    // grouped by entity, year and month. A month with no rows there leaves its ledger row
    // unchanged.
    preenche(K,
             QStringLiteral("SELECT A.IDPESSOA, A.%1 AS ANO, %2 AS MES, COALESCE(MAX(A.%3),0) AS ULT FROM %4 A "
                            "WHERE A.%1 = ? AND A.IDPESSOA = ?")
                     .arg(chave.ano, chave.mes, chave.codigo, chave.origem) +
                 limite + QStringLiteral(" GROUP BY 1,2,3"),
             params);
    if (!chave.transferencias)
        return;

    // Second pass: the transfer codes stamped on the cash book, paid by
    // cheque order (entity type 1) or received by revenue order.
    const bool pagas = CdsEnt.Active() && !CdsEnt.IsEmpty() &&
                       CdsEnt.FieldByName(QStringLiteral("TipoEnt"))->AsInteger() == 1;
    // Entity and year come from the cash book: codaudesp of the account's company, and the year
    // and month of DTLAN. SEQ_TRANSF_FINAN is the code read.
    const QString comum = QStringLiteral(
        "SELECT DISTINCT C.codaudesp AS IDPESSOA, RIGHT('00'||EXTRACT(MONTH FROM A.DTLAN),2) AS MES, "
        "EXTRACT(YEAR FROM A.DTLAN) AS ANO, MAX(CAST(COALESCE(A.SEQ_TRANSF_FINAN,0) AS INTEGER)) AS ULT "
        "FROM ORDCAI A INNER JOIN DESCON B ON (B.conta = A.conta) INNER JOIN TABEMPRESA C ON (C.empresa = B.empresa) ");
    const QString filtro = QStringLiteral("WHERE UPPER(A.NOME) <> 'SALDO DE BALANCO' AND C.codaudesp = ? "
                                          "AND EXTRACT(YEAR FROM A.DTLAN) = ? ");
    // Entity type 1 reads payments, which are cheque orders reaching a transfer with a positive
    // value. Any other type reads revenue orders tied to a transfer with a non-zero value.
    const QString sql =
        pagas ? comum +
                    QStringLiteral("INNER JOIN CHEQORD D ON (D.cheqord = A.cheqord) INNER JOIN SUBORD E ON "
                                   "(E.ordpg = D.ordpg) INNER JOIN DESPES F ON (F.pkemp = E.pkemp) INNER JOIN "
                                   "TRANSFENTIDADE G ON (G.transfentidade = F.transfentidade) ") +
                    filtro + QStringLiteral("AND A.cheqord IS NOT NULL AND (A.DEBIT <> 0 AND G.VALOR > 0) GROUP BY 1,2,3")
              : comum +
                    QStringLiteral("INNER JOIN ORDCRE D ON (D.ordcre = A.ordcre) INNER JOIN TRANSFENTIDADE E ON "
                                   "(E.transfentidade = D.transfentidade) ") +
                    filtro + QStringLiteral("AND A.ordcre IS NOT NULL AND E.VALOR <> 0 GROUP BY 1,2,3");
    // The month rows inserted since the load, the fills kept.
    recarregaMantendo();
    CdsSeq.setIndexFieldNames(QStringLiteral("IDPESSOA;ANO;TABELA;MES"));
    // The year is passed as a number here, because this query compares it with EXTRACT(YEAR ...),
    // not with a text column.
    preenche(K, sql, {P, Y.toInt()});
}

void TDmSeqGerencia::AtualizaTodas()
{
    const Passagem passagem(*this);
    // Duplicates are merged before any fill, so that FindKey in preenche finds a single row for
    // each key and month.
    juntaRepetidos();
    for (const ChaveLedger &c : chavesLedger())
        Atualiza(c);
}

void TDmSeqGerencia::Atualiza(const QString &tabela)
{
    const Passagem passagem(*this);
    juntaRepetidos();
    for (const ChaveLedger &c : chavesLedger())
        if (c.tabela == tabela.trimmed()) {
            Atualiza(c);
            return;
        }
}

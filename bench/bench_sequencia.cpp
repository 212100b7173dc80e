// The sequence update's numbering on a month of many settlements: the
// settlement step as the dialog runs it (one prepared update per record in
// the step's one transaction), beside a single set-based statement that
// gives the same codes; and the journal step on a month of many lines. Each
// on a month a tenth as large too, to see how its time grows with the month.
#include "bench/Bench.h"
#include "bench/Municipio.h"
#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "fixtures/ProgramFolder.h"
#include "platform/db/Database.h"
#include "sequencing/UDmAtualiza.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>

namespace {

// `n` settlements of January 2026 of the town hall: a commitment per ten
// settlements, several on each day.
bool geraLiquidacoes(const QString &fdb, int n)
{
    try {
        db::Connection c(fdb);
        c.StartTransaction();
        c.ExecSQL(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', ?)"),
                  {QString::fromLatin1(kIdPessoaMunicipio)});
        c.ExecSQL(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC) VALUES (1, 1, 'N', 'N')"));
        db::Statement empenho(c, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) "
                                                "VALUES (?, ?, ?, 100, 'OR', 1)"));
        db::Statement liquidacao(c, QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, 10)"));
        const QDate inicio(2026, 1, 1);
        for (int i = 0; i < n; ++i) {
            const int pkemp = i / 10 + 1;
            if (i % 10 == 0) {
                empenho.bindAll({pkemp, (pkemp * 7919) % 100003, inicio});
                empenho.Execute();
            }
            liquidacao.bindAll({pkemp, i % 10 + 1, inicio.addDays((i * 7) % 31)});
            liquidacao.Execute();
        }
        c.Commit();
        return true;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "generating the settlements failed: %s\n", qPrintable(e.message()));
        return false;
    }
}

// Sum of code times position: equal for two numberings only when they agree.
long long assinatura()
{
    return DM->Conexao
        .selectValue(QStringLiteral("SELECT SUM(CAST(LIQSEQ_ORDCRONOL AS BIGINT) * (PKEMP * 16 + NUMSUB)) FROM VIEWLIQ"))
        .toLongLong();
}

// `n` journal lines of January 2026 of the town hall on two accounts of the
// chart: entries of two lines. Lines of one event, day and kind make one
// entry, so each entry has an event of its own: events that came round
// again on the same day would join entries, and the month would hold fewer
// than one entry per two lines.
bool geraDiario(const QString &fdb, int n)
{
    try {
        db::Connection c(fdb);
        c.StartTransaction();
        c.ExecSQL(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('111110100', 'F', 'D')"));
        c.ExecSQL(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('212110101', 'P', 'C')"));
        db::Statement linha(c,
                            QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, EVENTO, DEBIT, CREDI, "
                                           "DISCRI) VALUES (?, 1, ?, ?, 2, ?, ?, ?, 'Lançamento d''água')"));
        const QDate inicio(2026, 1, 1);
        for (int i = 0; i < n; ++i) {
            const int lancamento = i / 2;
            const bool debito = i % 2 == 0;
            linha.bindAll({i + 1, inicio.addDays(lancamento % 31), debito ? "111110100" : "212110101",
                           QStringLiteral("E%1").arg(lancamento), debito ? 10 : 0, debito ? 0 : 10});
            linha.Execute();
        }
        c.Commit();
        return true;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "generating the journal failed: %s\n", qPrintable(e.message()));
        return false;
    }
}

// How a step's time grows with the month: a step whose work is linear in
// its records takes about ten times as long for ten times as many. More
// than that means each record costs more as the month grows (a cache that
// no longer holds the month, a look-up that scans).
constexpr double kCrescimentoAlvo = 12;

void crescimento(const char *passo, int pequeno, qint64 msPequeno, int grande, qint64 msGrande)
{
    std::printf("%s: growth from %d to %d records = %.1f (target %.0f)\n", passo, pequeno, grande,
                msPequeno > 0 ? double(msGrande) / double(msPequeno) : 0.0, kCrescimentoAlvo);
}

// The journal step on a month of `n` lines: the entries grouped and the
// month staged, as the dialog runs it. `melhor` gets its best time.
bool benchDiario(int n, qint64 &melhor)
{
    std::printf("\nSequence update, journal of one month: %d lines\n", n);
    orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');"
                                         "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', "
                                         "'1', '" + QString::fromLatin1(kIdPessoaMunicipio) + "');");
    if (!geraDiario(pasta.dados + "DRAV2026.FDB", n))
        return false;
    TDM dm;
    TDM_TCE tce;
    tce.MEXER = QStringLiteral("2026");
    TDmAtualiza atualiza;
    atualiza.MES1 = QStringLiteral("01");
    atualiza.IDPESSOA = QString::fromLatin1(kIdPessoaMunicipio);
    melhor = -1;
    zeraPicoMemoria();
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer t;
        t.start();
        atualiza.ATUALIZA_DIARIOCONTABILIDADE();
        const qint64 passo = t.elapsed();
        melhor = melhor < 0 ? passo : std::min(melhor, passo);
    }
    report("journal step (best of three)", melhor, n);
    std::printf("  peak memory: %lld MB\n", static_cast<long long>(picoMemoria() >> 20));
    const int linhas = DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_DIARIOCONTABILIDADE")).toInt();
    const int lancamentos =
        DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE")).toInt();
    std::printf("  staged lines: %d, entries: %d\n", linhas, lancamentos);
    if (linhas != n || lancamentos != n / 2) {
        std::printf("  FAILED: expected %d staged lines and %d entries (one per two lines)\n", n, n / 2);
        return false;
    }
    return true;
}

// The settlement step on a month of `n` settlements beside the single
// statement; `melhorPasso` gets the step's best time.
bool benchLiquidacoes(int n, qint64 &melhorPasso)
{
    std::printf("\nSequence update, settlements of one month: %d records\n", n);
    orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");
    if (!geraLiquidacoes(pasta.dados + "DRAV2026.FDB", n))
        return false;
    TDM dm;
    TDM_TCE tce;
    tce.MEXER = QStringLiteral("2026");
    TDmAtualiza atualiza;
    atualiza.MES1 = QStringLiteral("01");
    atualiza.IDPESSOA = QString::fromLatin1(kIdPessoaMunicipio);
    // The progress window the dialog shows, fed as the dialog feeds it.
    QPointer<TFrmAguarde> janela;
    atualiza._Aguarde = [&janela](const QString &c, const QString &aviso, const QString &titulo, int qtde) {
        Progresso(janela, nullptr, c, aviso, titulo, qtde);
    };

    qint64 melhorConjunto = -1;
    melhorPasso = -1;
    long long esperado = 0, obtido = 0;
    zeraPicoMemoria();
    for (int rodada = 0; rodada < 3; ++rodada) {
        DM->Conexao.ExecSQL(QStringLiteral("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = NULL"));
        DM->Conexao.ExecSQL(QStringLiteral("DELETE FROM PR_SEQGERENCIA"));
        QElapsedTimer t;
        t.start();
        atualiza.ATUALIZA_VIEWLIQ_ORDCRON();
        const qint64 passo = t.elapsed();
        melhorPasso = melhorPasso < 0 ? passo : std::min(melhorPasso, passo);
        esperado = assinatura();

        DM->Conexao.ExecSQL(QStringLiteral("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = NULL"));
        t.restart();
        DM->Conexao.ExecSQL(
            QStringLiteral("MERGE INTO VIEWLIQ L USING (SELECT Z.PKEMP, Z.NUMSUB, ROW_NUMBER() OVER "
                           "(ORDER BY CAST(Z.DATAE AS DATE), E.NEMPG, Z.NUMSUB, Z.PKEMP) AS N FROM VIEWLIQ Z "
                           "INNER JOIN DESPES E ON E.PKEMP = Z.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                           "INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE Z.VADEM > 0 AND T.CODAUDESP = ? "
                           "AND Z.DATAE >= ? AND Z.DATAE < ?) S ON L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMSUB "
                           "WHEN MATCHED THEN UPDATE SET L.LIQSEQ_ORDCRONOL = S.N"),
            {atualiza.IDPESSOA, QDate(2026, 1, 1), QDate(2026, 2, 1)});
        const qint64 conjunto = t.elapsed();
        melhorConjunto = melhorConjunto < 0 ? conjunto : std::min(melhorConjunto, conjunto);
        obtido = assinatura();
    }
    report("settlement step (best of three)", melhorPasso, n);
    report("single MERGE statement (best of three)", melhorConjunto, n);
    std::printf("  step / statement = %.2f; same codes: %s\n",
                melhorConjunto ? double(melhorPasso) / double(melhorConjunto) : 0.0, esperado == obtido ? "yes" : "NO");
    std::printf("  peak memory: %lld MB\n", static_cast<long long>(picoMemoria() >> 20));
    const bool iguais = esperado == obtido && esperado != 0;
    if (!iguais)
        std::printf("  FAILED: the step's codes differ from the statement's\n");
    return iguais;
}

}  // namespace

// Each step on a month of a tenth of `n` records, then of `n`: the times
// and how they grow.
bool benchSequencia(int n)
{
    const int pequeno = std::max(1, n / 10);
    qint64 liqPequeno = 0, liqGrande = 0, diaPequeno = 0, diaGrande = 0;
    const bool liquidacoes = benchLiquidacoes(pequeno, liqPequeno) && benchLiquidacoes(n, liqGrande);
    const bool diario = benchDiario(pequeno, diaPequeno) && benchDiario(n, diaGrande);
    std::printf("\n");
    if (liquidacoes)
        crescimento("settlement step", pequeno, liqPequeno, n, liqGrande);
    if (diario)
        crescimento("journal step", pequeno, diaPequeno, n, diaGrande);
    return liquidacoes && diario;
}

#include "bench/Comparacao.h"

#include "bench/Bench.h"
#include "bench/Municipio.h"
#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "fixtures/ProgramFolder.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Medida {
    QString layout;
    QString sql;
    int linhas = 0;
    int linhasConsulta = 0;
    QByteArray bytes;
    qint64 modulo = 0, busca = 0, grava = 0;  // nanoseconds, each side's best
    std::vector<double> razoes;                // module / anchor of each run
};

double ms(qint64 ns) { return double(ns) / 1e6; }

// Each layout, and the whole module, run this many times; each run of the
// module is followed at once by its anchor, so that both sides of a ratio
// meet the same moment of a shared machine. A layout's ratio is the median
// of its runs' ratios.
constexpr int kRepeticoesLayout = 3;
constexpr int kRepeticoesModulo = 9;
// Where in the whole module's run a Cancel is asked for, as parts of its
// best time.
constexpr double kPontosCancela[] = {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The statements the run listed on its SQL page, by layout: each follows
// its "--############ (Layout) ############" line and a blank one.
QHash<QString, QString> consultasListadas(const QString &memo)
{
    QHash<QString, QString> r;
    const QStringList linhas = memo.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (!l.startsWith(QLatin1String("--############ (")))
            continue;
        const QString layout = l.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        QStringList sql;
        for (int k = i + 2; k < linhas.size() && linhas[k] != QLatin1String(" "); ++k)
            sql << linhas[k];
        r.insert(layout, sql.join(QLatin1Char('\n')));
    }
    return r;
}

// One run of the module with `selecionados` written: the run's start, its
// dispatcher and its finish, each timed. `depois` runs between the
// dispatcher and the finish, on the data the dispatcher read: no sent flag
// is written before the finish.
struct Tempos {
    qint64 inicio = 0, modulo = 0, fim = 0;
    qint64 processadorModulo = 0;  // the process's processor time over the dispatcher
    FimExecucao::Situacao situacao = FimExecucao::Concluida;
};

Tempos executa(TDmGerar &g, const ModuloExportacao &m, ParametrosExecucao p, const QStringList &selecionados,
               const std::function<void()> &depois = {}, const std::function<void()> &antes = {})
{
    p.selecao.clear();
    for (const QString &s : selecionados)
        p.selecao.emplace_back(s, true);
    g.Dispatchers = {[&m](TDmGerar &d) { d.ExecutaModulo(m); }};
    Tempos t;
    QElapsedTimer r;
    r.start();
    if (g.IniciaExecucao(p) != InicioExecucao::Pronta)
        std::fprintf(stderr, "the run could not start\n");
    t.inicio = r.nsecsElapsed();
    if (antes)
        antes();
    const qint64 processador = tempoProcessador();
    r.restart();
    g.Executa();
    t.modulo = r.nsecsElapsed();
    t.processadorModulo = tempoProcessador() - processador;
    if (depois)
        depois();
    r.restart();
    t.situacao = g.FinalizaExecucao().situacao;
    t.fim = r.nsecsElapsed();
    return t;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of the statement, read and dropped.
qint64 busca(const QString &sql, const QVariantMap &parametros, int *linhas)
{
    QElapsedTimer t;
    t.start();
    db::Statement s(DM->Conexao, sql);
    for (const QString &p : s.paramNames())
        s.bind(p, parametros.value(p.toUpper()));
    s.Open();
    int n = 0;
    while (s.Fetch())
        ++n;
    *linhas = n;
    return t.nsecsElapsed();
}

qint64 grava(const QString &caminho, const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "could not write %s\n", qPrintable(caminho));
    f.close();
    return t.nsecsElapsed();
}

void linha(const Medida &m)
{
    std::printf("  %-28s %8d %10.1f %9.1f %8.1f %7.2f\n", qPrintable(m.layout), m.linhas, ms(m.modulo), ms(m.busca),
                ms(m.grava), mediana(m.razoes));
}

// The rows of the datasets closed before a run are freed as the window
// takes its events: freed here, before the run and its peak start, as the
// closes themselves stand outside the runs measured.
void soltaFechados()
{
    for (int k = 0; k < 1000; ++k)
        QCoreApplication::processEvents();
}

void guarda(qint64 &melhor, qint64 t, int i)
{
    if (i == 0 || t < melhor)
        melhor = t;
}

}  // namespace

ResultadoModulo comparaModulo(TDmGerar &g, const ModuloExportacao &modulo, ParametrosExecucao execucao,
                              const QVariantMap &parametros, const std::function<void()> &restaura,
                              const std::function<qint64()> &marcados)
{
    ResultadoModulo r;
    // The run's messages (errors found, archive made) are answered at once.
    ui::ScriptedDialogs caixas;
    caixas.defaultAnswer = ui::mrYes;
    QPlainTextEdit memo;
    g.Tela.MEMO = &memo;
    QStringList todos;
    for (const LayoutDescrito &l : modulo.layouts)
        if (l.forma != LayoutDescrito::Forma::AFazer && l.forma != LayoutDescrito::Forma::SemArquivo)
            todos << l.nome;

    // A first run warms the database's cache for both sides and leaves
    // each layout's file, whose bytes the anchor writes.
    restaura();
    executa(g, modulo, execucao, todos);
    const QHash<QString, QString> consultas = consultasListadas(memo.toPlainText());
    std::vector<Medida> medidas;
    for (const QString &layout : todos) {
        Medida m;
        m.layout = layout;
        m.sql = consultas.value(layout);
        m.bytes = conteudo(g.Pasta() + layout + QStringLiteral(".txt"));
        m.linhas = int(m.bytes.count('\n'));
        medidas.push_back(m);
    }

    // The anchor of a layout: its query fetched through the database layer
    // and its bytes written in one go.
    const QString copia = g.Pasta() + QStringLiteral("ancora.txt");
    auto ancora = [&](Medida &m, qint64 &b, qint64 &w) {
        b = m.sql.isEmpty() ? 0 : busca(m.sql, parametros, &m.linhasConsulta);
        w = grava(copia, m.bytes);
    };

    for (Medida &m : medidas) {
        for (int i = 0; i < kRepeticoesLayout; ++i) {
            restaura();
            qint64 b = 0, w = 0;
            const Tempos t = executa(g, modulo, execucao, {m.layout}, [&] { ancora(m, b, w); });
            guarda(m.modulo, t.modulo, i);
            guarda(m.busca, b, i);
            guarda(m.grava, w, i);
            m.razoes.push_back(double(t.modulo) / double(std::max<qint64>(1, b + w)));
        }
    }

    // The whole module, with its peak memory at the first run, each run
    // followed by the anchor of every layout.
    Medida soma;
    soma.layout = QStringLiteral("whole module");
    Tempos total;
    qint64 antes = 0, pico = 0;
    std::vector<double> razoesProcessador;
    for (int i = 0; i < kRepeticoesModulo; ++i) {
        DM_TCE->CdsPessoa.Close();
        DM->CdsAux.Close();
        DM_TCE->PreparaLogErros();
        restaura();
        soltaFechados();
        if (i == 0) {
            zeraPicoMemoria();
            antes = memoriaAtual();
        }
        qint64 b = 0, w = 0, processadorAncora = 0;
        const Tempos t = executa(g, modulo, execucao, todos, [&] {
            if (i == 0) {
                pico = picoMemoria();
                r.achados = DM_TCE->CdsLogErros.RecordCount();
            }
            const qint64 processador = tempoProcessador();
            for (Medida &m : medidas) {
                qint64 bm = 0, wm = 0;
                ancora(m, bm, wm);
                b += bm;
                w += wm;
            }
            processadorAncora = tempoProcessador() - processador;
        });
        if (processadorAncora > 0)
            razoesProcessador.push_back(double(t.processadorModulo) / double(processadorAncora));
        if (i == 0 || t.modulo < total.modulo)
            total = t;
        guarda(soma.busca, b, i);
        guarda(soma.grava, w, i);
        soma.razoes.push_back(double(t.modulo) / double(std::max<qint64>(1, b + w)));
    }
    soma.modulo = total.modulo;
    r.ok = true;
    for (const Medida &m : medidas) {
        r.linhas += m.linhas;
        if (m.linhas != m.linhasConsulta) {
            std::fprintf(stderr, "  %s: %d lines written, %d rows fetched\n", qPrintable(m.layout), m.linhas,
                         m.linhasConsulta);
            r.ok = false;
        }
    }
    QFile::remove(copia);

    std::printf("  %-28s %8s %10s %9s %8s %7s\n", "layout", "lines", "module ms", "fetch ms", "write ms", "ratio");
    for (const Medida &m : medidas)
        linha(m);
    soma.linhas = int(r.linhas);
    linha(soma);
    r.razao = mediana(soma.razoes);
    const auto [menor, maior] = std::minmax_element(soma.razoes.begin(), soma.razoes.end());
    std::printf("  whole module over %d runs: ratio min %.2f, median %.2f, max %.2f\n", kRepeticoesModulo, *menor,
                r.razao, *maior);
    if (!razoesProcessador.empty()) {
        const auto [menorP, maiorP] = std::minmax_element(razoesProcessador.begin(), razoesProcessador.end());
        std::printf("  the same by the process's processor time: min %.2f, median %.2f, max %.2f\n", *menorP,
                    mediana(razoesProcessador), *maiorP);
    }
    std::printf("  the run's start %.1f ms, its finish (archive and sent flags) %.1f ms\n", ms(total.inicio),
                ms(total.fim));
    const double mb = 1024.0 * 1024.0;
    std::printf("  findings logged: %lld; peak memory: process %.0f MB, the run %.0f MB over what it started with "
                "(%.0f MB per 100,000 lines)\n",
                static_cast<long long>(r.achados), pico / mb, (pico - antes) / mb,
                r.linhas ? (pico - antes) / mb * 100000.0 / double(r.linhas) : 0.0);

    // A Cancel asked for at points through the whole module's run: the time
    // from the request to the dispatcher's return, as the user waits for
    // it (the message pump's interval included). Each cancelled run must
    // end as cancelled with nothing marked sent.
    std::vector<double> esperas;
    bool cancelouBem = true;
    for (const double parte : kPontosCancela) {
        DM_TCE->CdsPessoa.Close();
        DM->CdsAux.Close();
        DM_TCE->PreparaLogErros();
        soltaFechados();
        restaura();
        const qint64 marcadosAntes = marcados ? marcados() : 0;
        const qint64 pedidoMs = qint64(ms(total.modulo) * parte);
        const qint64 pedido = pedidoMs * 1000000;
        QTimer cancela;
        cancela.setSingleShot(true);
        cancela.setTimerType(Qt::PreciseTimer);
        bool tomado = false;  // the window took the request: the run was still going
        QObject::connect(&cancela, &QTimer::timeout, [&g, &tomado] {
            g.PararProgresso = true;
            tomado = true;
        });
        QElapsedTimer relogio;
        qint64 saida = 0;
        const Tempos t = executa(
            g, modulo, execucao, todos, [&] { saida = relogio.nsecsElapsed(); },
            [&] {
                relogio.start();
                cancela.start(int(pedidoMs));
            });
        // This run was over before the request, or before the window took
        // its events again after it (at its last rows).
        if (saida < pedido || !tomado)
            continue;
        esperas.push_back(ms(saida - pedido));
        if (t.situacao != FimExecucao::Cancelada || (marcados && marcados() != marcadosAntes))
            cancelouBem = false;
    }
    // A window that took a Cancel at too few points would not answer one.
    if (esperas.size() * 2 < std::size(kPontosCancela)) {
        std::printf("  Cancel taken at %zu points of %zu only\n", esperas.size(), std::size(kPontosCancela));
        cancelouBem = false;
    }
    if (!esperas.empty()) {
        const auto [menor, maior] = std::minmax_element(esperas.begin(), esperas.end());
        std::printf("  Cancel at %zu points of the run: stopped %.1f ms after the request at most (median %.1f, "
                    "least %.1f)%s\n",
                    esperas.size(), *maior, mediana(esperas), *menor,
                    cancelouBem ? "" : "; A CANCELLED RUN ENDED OTHERWISE OR MARKED ROWS SENT");
    }
    r.ok = r.ok && cancelouBem;
    g.Tela.MEMO = nullptr;
    return r;
}

ResultadoModulo comparaNoMunicipio(const QString &dispatcher, const std::function<bool(const QString &)> &gera,
                                   const std::function<void()> &restaura, const std::function<qint64()> &marcados)
{
    orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");
    // What an installation has beside the working year: the court plan
    // (the demo's events, which the journal names) and the per-diem laws
    // file.
    if (!QFile::copy(orvtest::freshPcasp(orvtest::dbScript(QStringLiteral("demo/pcasp.sql"))),
                     pasta.root + QStringLiteral("PELMOR/TCE_PCASP.FDB"))) {
        std::fprintf(stderr, "the court plan database could not be put in place\n");
        return {};
    }
    orvtest::instalaLeiDiarias(pasta.dados);
    QElapsedTimer t;
    t.start();
    if (!gera(pasta.dados + "DRAV2026.FDB"))
        return {};
    std::printf("  generated in %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString saida = pasta.dir.path() + "/saida/";
    QDir().mkpath(saida);
    TDM dm;
    TDM_TCE tce;
    tce.MEXER = QStringLiteral("2026");
    TDmGerar g;
    // The progress window the dialog shows, fed as the dialog feeds it.
    QPointer<TFrmAguarde> janela;
    g._Aguarde = [&janela](const QString &c, const QString &aviso, const QString &titulo, int n) {
        Progresso(janela, nullptr, c, aviso, titulo, n);
    };
    ParametrosExecucao execucao;
    execucao.entidade = QStringLiteral("001");
    execucao.mes = 1;
    execucao.pasta = saida;
    return comparaModulo(
        g, moduloExportacao(dispatcher), execucao,
        {{QStringLiteral("ANO"), tce.MEXER},
         {QStringLiteral("IDPESSOA"), QString::fromLatin1(kIdPessoaMunicipio)},
         {QStringLiteral("DATA"), QDate(2026, 1, 31)},
         {QStringLiteral("MES"), QStringLiteral("01")}},
        restaura, marcados);
}

bool porCaso(int n, const char *qual, const std::vector<CasoMunicipio> &casos,
             const std::function<bool(const char *titulo, const TamanhoMunicipio &t, double alvo)> &caso)
{
    layouts::registraModulos();
    TamanhoMunicipio t;
    t.pessoas = n;
    t.leis = n / 5;
    bool ok = true;
    for (const CasoMunicipio &c : casos) {
        if (*qual && std::strcmp(qual, c.nome) != 0)
            continue;
        t.umComAchadoEm = c.umComAchadoEm;
        ok = caso(c.titulo, t, c.alvo) && ok;
    }
    return ok;
}

bool confere(const ResultadoModulo &r, const TamanhoMunicipio &t, double alvo, qint64 linhas)
{
    if (alvo > 0)
        std::printf("  module / (fetch + write) = %.2f (target %.1f)\n", r.razao, alvo);
    else
        std::printf("  module / (fetch + write) = %.2f\n", r.razao);
    return r.ok && r.linhas > linhas && (r.achados > 0) == (t.umComAchadoEm > 0);
}

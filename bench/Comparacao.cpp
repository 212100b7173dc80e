#include "bench/Comparacao.h"

#include "bench/Bench.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <cstdio>
#include <vector>

namespace {

struct Medida {
    QString layout;
    QString sql;
    int linhas = 0;
    int linhasConsulta = 0;
    QByteArray bytes;
    qint64 modulo = 0, busca = 0, grava = 0;  // nanoseconds
};

double ms(qint64 ns) { return double(ns) / 1e6; }

// The whole module and its anchor are measured this many times each; the
// best time of each side counts.
constexpr int kRepeticoes = 3;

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
// dispatcher and its finish, each timed.
struct Tempos {
    qint64 inicio = 0, modulo = 0, fim = 0;
};

Tempos executa(TDmGerar &g, const ModuloExportacao &m, ParametrosExecucao p, const QStringList &selecionados)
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
    r.restart();
    g.Executa();
    t.modulo = r.nsecsElapsed();
    r.restart();
    g.FinalizaExecucao();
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
    const qint64 ancora = m.busca + m.grava;
    std::printf("  %-28s %8d %10.1f %9.1f %8.1f %7.2f\n", qPrintable(m.layout), m.linhas, ms(m.modulo), ms(m.busca),
                ms(m.grava), ancora ? double(m.modulo) / double(ancora) : 0.0);
}

}  // namespace

ResultadoModulo comparaModulo(TDmGerar &g, const ModuloExportacao &modulo, ParametrosExecucao execucao,
                              const QVariantMap &parametros, const std::function<void()> &restaura)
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

    // A first run warms the database's cache for both sides.
    restaura();
    executa(g, modulo, execucao, todos);
    const QHash<QString, QString> consultas = consultasListadas(memo.toPlainText());

    std::vector<Medida> medidas;
    for (const QString &layout : todos) {
        Medida m;
        m.layout = layout;
        m.sql = consultas.value(layout);
        for (int i = 0; i < kRepeticoes; ++i) {
            restaura();
            const qint64 t = executa(g, modulo, execucao, {layout}).modulo;
            if (i == 0 || t < m.modulo)
                m.modulo = t;
        }
        m.bytes = conteudo(g.Pasta() + layout + QStringLiteral(".txt"));
        m.linhas = int(m.bytes.count('\n'));
        medidas.push_back(m);
    }

    // The whole module, with its peak memory at the first run. Each side
    // counts its best of a few runs, layout by layout and whole, as the
    // machine lends itself to both alike.
    Tempos total;
    qint64 antes = 0, pico = 0;
    for (int i = 0; i < kRepeticoes; ++i) {
        DM_TCE->CdsPessoa.Close();
        DM->CdsAux.Close();
        DM_TCE->PreparaLogErros();
        restaura();
        if (i == 0) {
            zeraPicoMemoria();
            antes = memoriaAtual();
        }
        const Tempos t = executa(g, modulo, execucao, todos);
        if (i == 0) {
            pico = picoMemoria();
            r.achados = DM_TCE->CdsLogErros.RecordCount();
            total = t;
        } else if (t.modulo < total.modulo) {
            total = t;
        }
    }

    // The anchor, on the same data the module read: the best of as many
    // passes, layout by layout.
    const QString copia = g.Pasta() + QStringLiteral("ancora.txt");
    for (int i = 0; i < kRepeticoes; ++i) {
        restaura();
        for (Medida &m : medidas) {
            qint64 b = 0;
            if (!m.sql.isEmpty())
                b = busca(m.sql, parametros, &m.linhasConsulta);
            const qint64 w = grava(copia, m.bytes);
            if (i == 0 || b < m.busca)
                m.busca = b;
            if (i == 0 || w < m.grava)
                m.grava = w;
        }
    }
    qint64 busca_ = 0, grava_ = 0;
    r.ok = true;
    for (const Medida &m : medidas) {
        busca_ += m.busca;
        grava_ += m.grava;
        r.linhas += m.linhas;
        if (m.linhas != m.linhasConsulta) {
            std::fprintf(stderr, "  %s: %d lines written, %d rows fetched\n", qPrintable(m.layout), m.linhas,
                         m.linhasConsulta);
            r.ok = false;
        }
    }
    QFile::remove(copia);
    g.Tela.MEMO = nullptr;

    std::printf("  %-28s %8s %10s %9s %8s %7s\n", "layout", "lines", "module ms", "fetch ms", "write ms", "ratio");
    for (const Medida &m : medidas)
        linha(m);
    Medida soma;
    soma.layout = QStringLiteral("whole module");
    soma.linhas = int(r.linhas);
    soma.modulo = total.modulo;
    soma.busca = busca_;
    soma.grava = grava_;
    linha(soma);
    r.razao = busca_ + grava_ ? double(total.modulo) / double(busca_ + grava_) : 0;
    std::printf("  the run's start %.1f ms, its finish (archive and sent flags) %.1f ms\n", ms(total.inicio),
                ms(total.fim));
    const double mb = 1024.0 * 1024.0;
    std::printf("  findings logged: %lld; peak memory: process %.0f MB, the run %.0f MB over what it started with "
                "(%.0f MB per 100,000 lines)\n",
                static_cast<long long>(r.achados), pico / mb, (pico - antes) / mb,
                r.linhas ? (pico - antes) / mb * 100000.0 / double(r.linhas) : 0.0);
    return r;
}

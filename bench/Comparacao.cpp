#include "bench/Comparacao.h"

#include "bench/Bench.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "platform/db/Database.h"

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

qint64 executa(TDmGerar &g, const ModuloExportacao &m, const QStringList &selecionados)
{
    g.CdsGerarArquivos.EmptyDataSet();
    for (const QString &s : selecionados)
        g.CdsGerarArquivos.AppendRecord({s, QStringLiteral("S")});
    g.CdsArquivos.EmptyDataSet();
    g.PararProgresso = false;
    g.ExisteErro = false;
    QElapsedTimer t;
    t.start();
    g.ExecutaModulo(m);
    return t.nsecsElapsed();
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

ResultadoModulo comparaModulo(TDmGerar &g, const ModuloExportacao &modulo, const QVariantMap &parametros,
                              const std::function<void()> &restaura)
{
    ResultadoModulo r;
    QPlainTextEdit memo;
    g.Tela.MEMO = &memo;
    QStringList todos;
    for (const LayoutDescrito &l : modulo.layouts)
        if (l.forma != LayoutDescrito::Forma::AFazer && l.forma != LayoutDescrito::Forma::SemArquivo)
            todos << l.nome;

    // A first run warms the database's cache for both sides.
    restaura();
    executa(g, modulo, todos);
    const QHash<QString, QString> consultas = consultasListadas(memo.toPlainText());

    std::vector<Medida> medidas;
    for (const QString &layout : todos) {
        Medida m;
        m.layout = layout;
        m.sql = consultas.value(layout);
        restaura();
        m.modulo = executa(g, modulo, {layout});
        m.bytes = conteudo(g.Pasta() + layout + QStringLiteral(".txt"));
        m.linhas = int(m.bytes.count('\n'));
        medidas.push_back(m);
    }

    // The whole module, with its peak memory.
    DM_TCE->CdsPessoa.Close();
    DM->CdsAux.Close();
    DM_TCE->PreparaLogErros();
    restaura();
    zeraPicoMemoria();
    const qint64 antes = memoriaAtual();
    const qint64 total = executa(g, modulo, todos);
    const qint64 pico = picoMemoria();
    r.achados = DM_TCE->CdsLogErros.RecordCount();

    // The anchor, on the same data the module read.
    restaura();
    const QString copia = g.Pasta() + QStringLiteral("ancora.txt");
    qint64 busca_ = 0, grava_ = 0;
    r.ok = true;
    for (Medida &m : medidas) {
        if (!m.sql.isEmpty())
            m.busca = busca(m.sql, parametros, &m.linhasConsulta);
        m.grava = grava(copia, m.bytes);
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
    soma.modulo = total;
    soma.busca = busca_;
    soma.grava = grava_;
    linha(soma);
    r.razao = busca_ + grava_ ? double(total) / double(busca_ + grava_) : 0;
    const double mb = 1024.0 * 1024.0;
    std::printf("  findings logged: %lld; peak memory: process %.0f MB, the run %.0f MB over what it started with "
                "(%.0f MB per 100,000 lines)\n",
                static_cast<long long>(r.achados), pico / mb, (pico - antes) / mb,
                r.linhas ? (pico - antes) / mb * 100000.0 / double(r.linhas) : 0.0);
    return r;
}

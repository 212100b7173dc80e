// The process's memory and processor time, as the system reports them. The
// benchmarks only: the program itself never asks.
#include "bench/Bench.h"

#if defined(__linux__)
#include <QByteArray>
#include <QFile>
#include <malloc.h>
#include <sys/resource.h>

namespace {
// A "VmRSS:   1234 kB" line of /proc/self/status, in bytes.
qint64 status(const char *chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(chave))
            return linha.mid(int(qstrlen(chave))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}
}  // namespace

qint64 memoriaAtual() { return status("VmRSS:"); }

qint64 tempoProcessador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ns = [](const timeval &t) { return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000; };
    return ns(u.ru_utime) + ns(u.ru_stime);
}
qint64 picoMemoria() { return status("VmHWM:"); }

void zeraPicoMemoria()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");  // resets the peak resident size to the current one
}
#elif defined(_WIN32)
#include <windows.h>
#include <psapi.h>

namespace {
PROCESS_MEMORY_COUNTERS contadores()
{
    PROCESS_MEMORY_COUNTERS c{};
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return c;
}
}  // namespace

qint64 memoriaAtual() { return qint64(contadores().WorkingSetSize); }

qint64 tempoProcessador()
{
    FILETIME criado, fim, nucleo, usuario;
    if (!GetProcessTimes(GetCurrentProcess(), &criado, &fim, &nucleo, &usuario))
        return 0;
    auto ns = [](const FILETIME &t) { return (qint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) * 100; };
    return ns(nucleo) + ns(usuario);
}
qint64 picoMemoria() { return qint64(contadores().PeakWorkingSetSize); }
void zeraPicoMemoria() {}  // Windows keeps the peak of the whole process
#else
qint64 tempoProcessador() { return 0; }
qint64 memoriaAtual() { return 0; }
qint64 picoMemoria() { return 0; }
void zeraPicoMemoria() {}
#endif

#pragma once
// The benchmark sections; each returns false when its work went wrong.
#include <QtGlobal>
#include <cstdio>

inline void report(const char *what, qint64 ms, int n)
{
    std::printf("%-44s %8d in %6lld ms  (%.0f/s)\n", what, n, static_cast<long long>(ms), ms ? n * 1000.0 / ms : 0.0);
}

// The process's memory in bytes: what it holds now, and the most it held
// since the last reset (0 where the system does not tell).
qint64 memoriaAtual();
qint64 picoMemoria();
// Starts a new peak from what the process holds now, after handing the
// freed heap back to the system so that the peak is the run's own.
void zeraPicoMemoria();
// The processor time of the whole process (every thread, the embedded
// database's included) in nanoseconds; 0 where the system does not tell.
// A shared machine stretches the clock time of both sides of a ratio
// unevenly, their processor time far less.
qint64 tempoProcessador();

bool benchPlataforma(int n);
// `caso`: "limpo", "decimo" or "todos" alone (empty: every case).
bool benchCadastros(int n, const char *caso);
bool benchSequencia(int n);
// `caso`: "limpo" or "decimo" alone (empty: both).
bool benchTesouraria(int n, const char *caso);
// The accounting module on the municipality's January; `caso`: "limpo" or
// "decimo" alone (empty: both).
bool benchContabil(int n, const char *caso);

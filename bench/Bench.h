#pragma once
// The benchmark sections; each returns false when its work went wrong.
#include <QtGlobal>
#include <cstdio>

inline void report(const char *what, qint64 ms, int n)
{
    std::printf("%-44s %8d in %6lld ms  (%.0f/s)\n", what, n, static_cast<long long>(ms), ms ? n * 1000.0 / ms : 0.0);
}

bool benchPlataforma(int n);
bool benchCadastros(int n);

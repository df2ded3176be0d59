#pragma once
// The CPU time the benchmarks count: this process's, and the wineserver's, read from its /proc
// stat file through Wine's prefix for host paths (in ticks of 10 ms).
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <functional>
#include "BenchClock.h"

inline double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER k = { { kernel.dwLowDateTime, kernel.dwHighDateTime } };
    ULARGE_INTEGER u = { { user.dwLowDateTime, user.dwHighDateTime } };
    return static_cast<double>(k.QuadPart + u.QuadPart) / 10000.0;
}

inline char* ServerStatPath()
{
    static char path[64] = "";
    return path;
}

// The wineserver whose time ServerCpuMs reads, by its process id.
inline void SetServerProcess(const char* pid) { snprintf(ServerStatPath(), 64, "\\\\?\\unix\\proc\\%s\\stat", pid); }

// The wineserver's CPU time so far (user and system); 0 when it is unknown.
inline double ServerCpuMs()
{
    HANDLE file = CreateFileA(ServerStatPath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    char text[1024] = {};
    DWORD got = 0;
    ReadFile(file, text, sizeof(text) - 1, &got, nullptr);
    CloseHandle(file);
    const char* at = strrchr(text, ')');
    unsigned long long user = 0, system = 0;
    if (!at || sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2) return 0;
    return 10.0 * static_cast<double>(user + system);
}

// Runs the call a few times to warm it, then count times (with its number), and prints the cost of
// one: wall time, this process's CPU time and the wineserver's.
inline void MeasureCalls(const char* what, const char* calls, int count, const std::function<void(int)>& call)
{
    for (int k = 0; k < 5; ++k) call(k);
    double wall = Now(), cpu = ProcessCpuMs(), server = ServerCpuMs();
    for (int k = 0; k < count; ++k) call(k);
    wall = (Now() - wall) / count;
    cpu = (ProcessCpuMs() - cpu) / count;
    server = (ServerCpuMs() - server) / count;
    printf("bench: %s: %.3f ms (CPU %.3f ms, wineserver %.3f ms), over %d %s\n", what, wall, cpu, server, count, calls);
    fflush(stdout);
}

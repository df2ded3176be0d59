#pragma once
// TEMPORARY profiling aid, never committed.
#include <windows.h>
#include <cstdio>
struct PhaseClock {
    LARGE_INTEGER last, freq;
    char line[1024]; int len = 0;
    const char* tag;
    explicit PhaseClock(const char* t) : tag(t) { QueryPerformanceFrequency(&freq); QueryPerformanceCounter(&last); len = snprintf(line, sizeof line, "%s", t); }
    void Mark(const char* name) {
        LARGE_INTEGER now; QueryPerformanceCounter(&now);
        len += snprintf(line + len, sizeof line - len, " %s=%.2f", name, (now.QuadPart - last.QuadPart) * 1000.0 / freq.QuadPart);
        last = now;
    }
    ~PhaseClock() { FILE* f = fopen("phases.log", "a"); if (f) { fprintf(f, "%s\n", line); fclose(f); } }
};

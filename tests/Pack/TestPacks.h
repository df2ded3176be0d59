#pragma once
// The archives written for the pack tests by make_packs.py, and the bytes some of them hold.
#include "TestPaths.h"
#include <string>

inline CString TestPack(const char* name)
{
    return TestPaths::FromUnixPath(KAVRI_TEST_PACKS_UNIX) + "\\" + name;
}

// The same bytes as pattern_bytes in make_packs.py.
inline std::string PatternBytes(int count)
{
    std::string bytes(count, '\0');
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 31 + i / 7) % 256);
    return bytes;
}

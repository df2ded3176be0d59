#pragma once
// Counts what a deflated stream inflates to, given in pieces, without keeping it: a picture's
// compressed parts weighed before the decoder inflates them.
#include <windows.h>
#include <zlib.h>

class CInflatedCount
{
public:
    // Counting stops past `most` bytes.
    explicit CInflatedCount(unsigned long long most);
    ~CInflatedCount();
    CInflatedCount(const CInflatedCount&) = delete;
    CInflatedCount& operator=(const CInflatedCount&) = delete;

    // FALSE once the stream inflated past the most. Its end, or data the decoder stops at too,
    // ends the inflating: what follows is not counted.
    BOOL Add(const BYTE* data, DWORD size);
    unsigned long long Count() const { return m_count; }

private:
    const unsigned long long m_most;
    z_stream m_stream = {};
    BOOL m_ready = FALSE, m_inflating = FALSE;
    unsigned long long m_count = 0;
    BYTE m_inflated[32 * 1024];
};

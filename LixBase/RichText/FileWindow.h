#pragma once
// A file walked front to back through one buffer, filled again and again as the walk moves on: a
// format's walk over its chunks or segments holds the window alone, reads each byte at most once,
// and passes over what it leaves out without reading it when it lies past the window. Memory the
// walk has not touched yet costs more than the read itself (a 37 MB file read into fresh memory
// took 100 to 200 ms here, into the same buffer again 5 ms): what a picture's decoder never gets
// is never held.
#include <windows.h>
#include <vector>

class CFileWindow
{
public:
    // The file `file` of `size` bytes, whose first bytes, read already, are `first`: the window
    // starts as them. It reads no more than `mostRead` bytes in all, those first ones counted.
    CFileWindow(HANDLE file, unsigned long long size, std::vector<BYTE>* first, unsigned long long mostRead);
    CFileWindow(const CFileWindow&) = delete;
    CFileWindow& operator=(const CFileWindow&) = delete;

    unsigned long long Size() const { return m_size; }
    // Whether the walk asked for bytes the file holds past what the window may read: it is then
    // given none of them, as if the file ended, and is refused whatever it made of that.
    BOOL IsSpent() const { return m_spent; }

    // The bytes from `offset` on as the window holds them, read when it does not: at least
    // `least` of them (at most 64 KB) unless the file ends first; how many in
    // `count`, none past its end.
    const BYTE* At(unsigned long long offset, size_t least, size_t* count);
    // The `count` bytes at `offset` put after `out`'s: FALSE when the file ends before them (what
    // it holds of them put), or there is no memory for them.
    BOOL AppendTo(unsigned long long offset, unsigned long long count, std::vector<BYTE>* out);

private:
    // The window moved to start at `offset`: what it holds from there kept, the rest read after it.
    void MoveTo(unsigned long long offset);

    const HANDLE m_file;
    const unsigned long long m_size;
    // How many bytes it may read yet.
    unsigned long long m_readLeft;
    std::vector<BYTE> m_buffer;
    // Where the window starts in the file, and how many of its bytes it holds.
    unsigned long long m_start = 0;
    size_t m_held = 0;
    BOOL m_spent = FALSE;
};

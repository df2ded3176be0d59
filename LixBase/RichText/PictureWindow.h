#pragma once
// A picture's bytes read in turn through a window of its file or memory, so that a walk over its
// blocks costs a read per window, not one per block, whatever the size of the blocks.
#include <windows.h>
#include <functional>
#include <vector>

// Reads at most `size` bytes at an offset of the picture's file or memory; gives how many it read.
typedef std::function<DWORD(unsigned long long offset, BYTE* buffer, DWORD size)> PictureReadAt;

class CPictureWindow
{
public:
    // The most bytes one call gives: half the window, so that the next ones rarely read again.
    static const DWORD kMostBytes = 32 * 1024;

    explicit CPictureWindow(const PictureReadAt& read);

    // `size` bytes at the offset (at most kMostBytes); nullptr when the picture ends before.
    const BYTE* BytesAt(unsigned long long offset, DWORD size);
    // As many bytes at the offset as there are, up to kMostBytes, in `bytes`; 0 at the end.
    DWORD SomeBytesAt(unsigned long long offset, const BYTE** bytes);

private:
    void Move(unsigned long long offset);

    PictureReadAt m_read;
    std::vector<BYTE> m_window;
    unsigned long long m_windowAt = 0;
    DWORD m_windowSize = 0;
    // A window read short holds the picture's end: no read after it gives more.
    bool m_windowEndsPicture = false;
};

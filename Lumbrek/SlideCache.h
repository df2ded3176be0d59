#pragma once
// The slides decoded lately, at the size they were shown, kept for the next turns of a short
// show and for the slide decoded ahead: bounded in entries and in bytes, the slide used longest
// ago going first, so that a show of ten thousand slides holds no more than one of ten.
#include <windows.h>
#include <gdiplus.h>
#include <list>
#include <memory>
#include "CString.h"

class CSlideCache
{
public:
    CSlideCache(size_t maxEntries, size_t maxBytes) : m_maxEntries(maxEntries), m_maxBytes(maxBytes) {}

    // TRUE when the file's slide of that size is kept (a file that is no picture is kept as
    // NULL); it becomes the one used last.
    BOOL Find(const CString& path, SIZE size, std::shared_ptr<Gdiplus::Bitmap>& picture);
    // Keeps a slide, then lets the oldest go while the bounds are passed; the newest one stays
    // even alone above the bytes bound.
    void Add(const CString& path, SIZE size, std::shared_ptr<Gdiplus::Bitmap> picture);
    void SetBounds(size_t maxEntries, size_t maxBytes);
    size_t GetCount() const { return m_entries.size(); }
    size_t GetBytes() const { return m_bytes; }

private:
    struct Entry
    {
        CString key;
        std::shared_ptr<Gdiplus::Bitmap> picture;
        size_t bytes;
    };
    static CString KeyOf(const CString& path, SIZE size);
    void Trim();

    std::list<Entry> m_entries;  // the one used last first
    size_t m_bytes = 0;
    size_t m_maxEntries, m_maxBytes;
};

#pragma once
// The pictures of shell items' icons at one size, kept by where the shell finds each icon (a file
// and an index in it). The items of a box often share their icons (folders, shortcuts to one
// program, files of one kind), and extracting one costs milliseconds; the pictures are shared by
// the layers that show them. Icons the shell asks not to keep are made every time, and only the
// latest few dozen places are kept.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <vector>
#include "CString.h"

class CEasyPidl;

class CIconPictures
{
public:
    explicit CIconPictures(int size) : m_size(size) {}

    // The item's icon as a picture; NULL when the shell gives none.
    std::shared_ptr<Gdiplus::Bitmap> Picture(const CEasyPidl& item);

private:
    struct Kept
    {
        CString location;
        std::shared_ptr<Gdiplus::Bitmap> picture;
    };
    static const size_t kMostKept = 64;

    const int m_size;
    std::vector<Kept> m_kept;  // the oldest first
};

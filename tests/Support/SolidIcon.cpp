#include "SolidIcon.h"
#include <algorithm>
#include "TopDownDib.h"

HICON SolidIcon(int size, DWORD argb)
{
    DWORD* bits = nullptr;
    HBITMAP colour = CreateTopDownDib(size, size, &bits);
    std::fill_n(bits, size * size, argb);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO parts = { TRUE, 0, 0, mask, colour };
    HICON icon = ::CreateIconIndirect(&parts);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

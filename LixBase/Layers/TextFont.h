#pragma once
// CTextFont: the GDI+ family and font of a skinned text: size in pixels, type 0 regular,
// 1 italic, 2 bold, 3 bold italic, 4 underline, 5 strikeout, anything else regular. Not ready
// when the family is unknown or the size makes no font; texts then draw and measure nothing.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "CString.h"

class CTextFont
{
public:
    CTextFont(const CString& name, int size, int type, BOOL underline);
    BOOL IsReady() const { return m_font != nullptr; }
    const Gdiplus::Font& Get() const { return *m_font; }

    // The first family a process asks GDI+ for makes it read every installed font, which holds
    // the asking thread for tens of milliseconds. TRUE once that is done; until then the first
    // call has it done on a worker (asking for the named family) and FALSE says to come back
    // later, when asking costs a fraction of a millisecond. Never waits: for the user-interface
    // thread.
    static BOOL FamiliesReady(const CString& name);
    // For a worker that needs the fonts read: returns once they are, reading them on this thread
    // when nobody has begun, else waiting for the thread that reads them.
    static void WaitForFamilies(const CString& name);

private:
    std::unique_ptr<Gdiplus::FontFamily> m_family;
    std::unique_ptr<Gdiplus::Font> m_font;
};

#pragma once
// CWideText: a text of the system's ANSI code page as wide characters, as GDI+ takes it.
// Allocation failure throws, as every allocation of the toolkit does.
#include <windows.h>
#include "CString.h"

class CWideText
{
public:
    explicit CWideText(const CString& text);
    ~CWideText();
    CWideText(const CWideText&) = delete;
    CWideText& operator=(const CWideText&) = delete;

    const WCHAR* Get() const { return m_text; }
    int Length() const { return m_length; }

private:
    WCHAR* m_text;
    int m_length;
};

#pragma once
// The automation strings (BSTR) that COM objects take and give, to and from the ANSI text of the
// widgets.
#include <windows.h>
#include <oleauto.h>
#include <string>
#include "CString.h"

// A BSTR of an ANSI text, freed with the object.
class CBstr
{
public:
    explicit CBstr(const char* text)
    {
        int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        std::wstring wide(length > 0 ? length : 1, L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
        m_text = ::SysAllocString(wide.c_str());
    }
    ~CBstr() { ::SysFreeString(m_text); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

// The ANSI text of a BSTR; NULL is the empty text.
inline CString FromBstr(BSTR text)
{
    CString narrow;
    if (!text) return narrow;
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length > 1) {
        std::string buffer(length, '\0');
        ::WideCharToMultiByte(CP_ACP, 0, text, -1, &buffer[0], length, nullptr, nullptr);
        narrow = buffer.c_str();
    }
    return narrow;
}

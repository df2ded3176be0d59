#include "WideText.h"

CWideText::CWideText(const CString& text) : m_text(nullptr), m_length(0)
{
    int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    m_text = new WCHAR[size > 0 ? size : 1];
    m_text[0] = 0;
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, m_text, size);
    m_length = (int)wcslen(m_text);
}

CWideText::~CWideText()
{
    delete[] m_text;
}

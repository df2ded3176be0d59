#include "LixDialogTexts.h"
#include "CWnd.h"
#include "ProfileReader.h"

CLixDialogTexts::CLixDialogTexts(const CString& tradFile, int language)
    : m_tradFile(tradFile), m_language(language)
{
}

CString CLixDialogTexts::Lookup(const char* key, const char* defaultText) const
{
    return CProfileReader::ReadText(m_tradFile, CProfileReader::TradSection(m_language), key, defaultText);
}

void CLixDialogTexts::ApplyOne(CWnd& dialog, const LixDialogText& text) const
{
    CString value = Lookup(text.key, text.defaultText);
    if (text.controlId == 0)
        dialog.SetWindowText(value);
    else
        dialog.SetDlgItemText(text.controlId, value);
}

#pragma once
// The shell browser's own reading of its skin and translation files: the section "OrlimbSkin"
// of the skin file the opening widget names, the "EN" or "FR" section of its translation file.
// "NULL" in any letter case reads as the empty text.
#include "LixSkinSource.h"

class CShellSkinFile : public CLixSkinSource
{
public:
    CShellSkinFile(const CString& skinFile, const CString& tradFile, int language);

    int ReadSkinInt(const CString& key, int nDefault) override;
    CString ReadSkinText(const CString& key, const CString& strDefault) override;
    CString ReadTradText(const CString& key, const CString& strDefault) override;

private:
    CString m_skinFile;
    CString m_tradFile;
    int m_language;
};

#include "ShellSkinFile.h"
#include "ProfileReader.h"

namespace {
const char kSkinSection[] = "OrlimbSkin";
}

CShellSkinFile::CShellSkinFile(const CString& skinFile, const CString& tradFile, int language)
    : m_skinFile(skinFile), m_tradFile(tradFile), m_language(language)
{
}

int CShellSkinFile::ReadSkinInt(const CString& key, int nDefault)
{
    return CProfileReader::ReadInt(m_skinFile, kSkinSection, key, nDefault);
}

CString CShellSkinFile::ReadSkinText(const CString& key, const CString& strDefault)
{
    return CProfileReader::ReadText(m_skinFile, kSkinSection, key, strDefault, CProfileReader::kNullAnyCase);
}

CString CShellSkinFile::ReadTradText(const CString& key, const CString& strDefault)
{
    return CProfileReader::ReadText(m_tradFile, CProfileReader::TradSection(m_language), key, strDefault,
                                    CProfileReader::kNullAnyCase);
}

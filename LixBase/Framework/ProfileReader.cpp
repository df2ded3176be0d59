#include "ProfileReader.h"

int CProfileReader::ReadInt(const CString& file, const CString& section, const CString& key, int nDefault)
{
    return static_cast<int>(GetPrivateProfileIntA(section, key, nDefault, file));
}

CString CProfileReader::ReadRawText(const CString& file, const CString& section, const CString& key,
                                    const CString& strDefault)
{
    char buffer[kValueBufferSize];
    GetPrivateProfileStringA(section, key, strDefault, buffer, kValueBufferSize, file);
    return CString(buffer);
}

CString CProfileReader::ReadText(const CString& file, const CString& section, const CString& key,
                                 const CString& strDefault, NullRule rule)
{
    CString value = ReadRawText(file, section, key, strDefault);
    bool isNull = rule == kNullExact ? value == "NULL" : value.CompareNoCase("NULL") == 0;
    if (isNull) value.Empty();
    return value;
}

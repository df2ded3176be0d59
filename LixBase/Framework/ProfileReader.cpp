#include "ProfileReader.h"
#include "NumberText.h"
#include "ProfileCache.h"
#include "SkinMeasure.h"

namespace {

// A default as the system's reader gives it back: without trailing blanks, cut to a value's
// length.
CString AsValue(const CString& text)
{
    CString value = text.Left(CProfileReader::kValueBufferSize - 1);
    value.TrimRight(' ');
    return value;
}

} // namespace

int CProfileReader::ReadInt(const CString& file, const CString& section, const CString& key, int nDefault)
{
    // An empty value gives the default, text that is no number 0, a number its leading digits;
    // every number of these files is a size, a position, a colour, a percent or a choice.
    const CString* value = CProfileCache::Shared().Find(file, section, key);
    if (value == nullptr || value->IsEmpty()) return nDefault;
    return CNumberText::ReadCoordinate(*value, nDefault);
}

int CProfileReader::ReadSkinInt(const CString& file, const CString& section, const CString& key, int nDefault)
{
    return CSkinMeasure::Kept(key, ReadInt(file, section, key, nDefault), nDefault, CSkinMeasure::ScreenLimit());
}

CString CProfileReader::ReadRawText(const CString& file, const CString& section, const CString& key,
                                    const CString& strDefault)
{
    const CString* value = CProfileCache::Shared().Find(file, section, key);
    return value == nullptr ? AsValue(strDefault) : value->Left(kValueBufferSize - 1);
}

CString CProfileReader::ReadText(const CString& file, const CString& section, const CString& key,
                                 const CString& strDefault, NullRule rule)
{
    CString value = ReadRawText(file, section, key, strDefault);
    bool isNull = rule == kNullExact ? value == "NULL" : value.CompareNoCase("NULL") == 0;
    if (isNull) value.Empty();
    return value;
}

#include "SkinMeasure.h"
#include <ctype.h>
#include <string.h>
#include <windows.h>
#include "NumberText.h"

namespace {

const char* const kMeasureWords[] = { "Width", "Height", "Size", "Margin", "Cut", "Spacing", "Length", "Weight" };

// The words of a key begin with a capital: a word is held whole when no lower-case letter
// follows it.
BOOL HoldsWord(const CString& key, const char* word)
{
    const int length = static_cast<int>(strlen(word));
    for (int at = key.Find(word); at >= 0; at = key.Find(word, at + 1))
        if (!islower(static_cast<unsigned char>(key.GetAt(at + length)))) return TRUE;
    return FALSE;
}

} // namespace

BOOL CSkinMeasure::IsMeasure(const CString& key)
{
    for (const char* word : kMeasureWords)
        if (HoldsWord(key, word)) return TRUE;
    return FALSE;
}

int CSkinMeasure::Kept(const CString& key, int value, int fallback, int limit)
{
    if (!IsMeasure(key)) return value;
    if (value < 0) return fallback;
    return value > limit ? limit : value;
}

int CSkinMeasure::ScreenLimit()
{
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int longer = width > height ? width : height;
    return longer > 0 ? longer : CNumberText::kCoordinateLimit;
}

#include "TextFont.h"
#include <atomic>
#include "DetachedWorker.h"
#include "WideText.h"

using namespace Gdiplus;

namespace {

enum class Families { Unread, Reading, Read };
std::atomic<Families> s_families{ Families::Unread };

void ReadFamilies(const CString& name)
{
    FontFamily family(CWideText(name).Get());
    s_families = Families::Read;
}

} // namespace

BOOL CTextFont::FamiliesReady(const CString& name)
{
    Families unread = Families::Unread;
    if (!s_families.compare_exchange_strong(unread, Families::Reading)) return s_families == Families::Read;
    // Without a thread they are read here.
    if (!RunDetached([name] { ReadFamilies(name); })) ReadFamilies(name);
    return s_families == Families::Read;
}

static INT FontStyleOf(int type)
{
    switch (type) {
    case 1: return FontStyleItalic;
    case 2: return FontStyleBold;
    case 3: return FontStyleBoldItalic;
    case 4: return FontStyleUnderline;
    case 5: return FontStyleStrikeout;
    default: return FontStyleRegular;
    }
}

CTextFont::CTextFont(const CString& name, int size, int type, BOOL underline)
{
    CWideText wideName(name);
    m_family.reset(new FontFamily(wideName.Get()));
    if (m_family->GetLastStatus() != Ok)
        return;
    INT style = FontStyleOf(type) | (underline ? FontStyleUnderline : 0);
    m_font.reset(new Font(m_family.get(), (REAL)size, style, UnitPixel));
    if (m_font->GetLastStatus() != Ok)
        m_font.reset();
}

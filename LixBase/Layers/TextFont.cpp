#include "TextFont.h"
#include <atomic>
#include "WideText.h"
#include "WorkState.h"

using namespace Gdiplus;

namespace {

enum class Families { Unread, Reading, Read };
std::atomic<Families> s_families{ Families::Unread };

// Set once the families are read: what a worker that needs them waits on.
class FamiliesReadEvent
{
public:
    FamiliesReadEvent() : m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~FamiliesReadEvent()
    {
        if (m_event) CloseHandle(m_event);
    }
    void Set() const { SetEvent(m_event); }
    void Wait() const { WaitForSingleObject(m_event, INFINITE); }

private:
    HANDLE m_event;
};

const FamiliesReadEvent& FamiliesRead()
{
    static const FamiliesReadEvent event;
    return event;
}

// TRUE for the one caller of this module that is to read the families.
bool ClaimReading()
{
    Families unread = Families::Unread;
    return s_families.compare_exchange_strong(unread, Families::Reading);
}

void ReadFamilies(const CString& name)
{
    FontFamily family(CWideText(name).Get());
    s_families = Families::Read;
    FamiliesRead().Set();
}

} // namespace

BOOL CTextFont::FamiliesReady(const CString& name)
{
    // Without a worker they are read here.
    if (ClaimReading() && !CWorkState::StartDetached([name](CWorkRun&) { ReadFamilies(name); }))
        ReadFamilies(name);
    return s_families == Families::Read;
}

void CTextFont::WaitForFamilies(const CString& name)
{
    if (ClaimReading())
        ReadFamilies(name);
    else if (s_families != Families::Read)
        FamiliesRead().Wait();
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

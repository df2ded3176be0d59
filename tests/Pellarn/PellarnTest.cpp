#include <gtest/gtest.h>
#include "LayerImage.h"
#include "ClockAngles.h"
#include "Base64.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "PellarnObject.h"
#include "PngWriter.h"
#include "ProfileCache.h"
#include "ShippedKindTest.h"

namespace {

SYSTEMTIME Time(int h, int m, int s) { return TestClock::Make(2026, 12, 12, h, m, s); }

} // namespace

TEST(ClockAngles, FromTimeOfDay)
{
    struct Case { int h, m, s, hour, minute, second; } cases[] = {
        { 0, 0, 0, 0, 0, 0 },        { 12, 0, 0, 360, 0, 0 },    { 23, 59, 59, 719, 359, 354 },
        { 10, 30, 9, 315, 180, 54 }, { 10, 30, 10, 315, 181, 60 }, { 10, 31, 59, 315, 191, 354 },
        { 10, 32, 0, 316, 192, 0 },
    };
    for (const Case& c : cases) {
        ClockAngles a = ClockAngles::At(Time(c.h, c.m, c.s));
        EXPECT_EQ(c.hour, a.hour) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(c.minute, a.minute) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(c.second, a.second) << c.h << ":" << c.m << ":" << c.s;
    }
}

class Clock : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        TestClock::Set(Time(10, 30, 0));
    }

    CPellarnObject* NewClock(const CString& id = "") { return NewLix<CPellarnObject>(id); }

    void Tick(CPellarnObject* clock) { clock->SendMessage(WM_TIMER, IDT_CLOCK_TICK, 0); }

    BOOL Dirty(CPellarnObject* clock, int hand) { return clock->GetHand(hand)->GetElement()->IsDirty(); }
    void ClearDirty(CPellarnObject* clock)
    {
        for (int h = 0; h < CPellarnObject::kHandCount; ++h) clock->GetHand(h)->GetElement()->ClearDirty();
    }

    int pushes = 0;  // counted by a test's push function, which may outlive the test body
};

TEST_F(Clock, OnlyChangedHandsAreInvalidatedEachTick)
{
    CPellarnObject* clock = NewClock();
    ASSERT_NE(nullptr, clock);

    struct Step { SYSTEMTIME time; BOOL hour, minute, second; } steps[] = {
        { Time(10, 30, 0), FALSE, FALSE, FALSE },  // the same second again: only the tab text
        { Time(10, 30, 9), FALSE, FALSE, TRUE },
        { Time(10, 30, 10), FALSE, TRUE, TRUE },
        { Time(10, 32, 0), TRUE, TRUE, TRUE },
    };
    for (const Step& step : steps) {
        ClearDirty(clock);
        TestClock::Set(step.time);
        Tick(clock);
        EXPECT_EQ(step.hour, Dirty(clock, CPellarnObject::kHour)) << step.time.wMinute << ":" << step.time.wSecond;
        EXPECT_EQ(step.minute, Dirty(clock, CPellarnObject::kMinute));
        EXPECT_EQ(step.second, Dirty(clock, CPellarnObject::kSecond));
    }
    EXPECT_STREQ(clock->GetTitle() + " 10:32:00", clock->GetSurface()->GetTabText());

    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);  // seconds off
    ClearDirty(clock);
    TestClock::Set(Time(10, 32, 7));
    Tick(clock);
    EXPECT_FALSE(Dirty(clock, CPellarnObject::kSecond));  // ticks leave the hidden hand alone
}

TEST_F(Clock, TheSecondHandSwitchReachesTheFileAtTheNextSaveTick)
{
    CPellarnObject* clock = NewClock();
    CString id = clock->GetId();
    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);
    EXPECT_FALSE(clock->IsShowingSeconds());
    EXPECT_TRUE(clock->IsModified());
    clock->SendMessage(WM_TIMER, IDT_LIX_SAVE, 0);
    EXPECT_FALSE(clock->IsModified());
    // No save on the way out: what comes back is what the tick wrote, as after a kill.
    CloseLix();
    clock = NewClock(id);
    EXPECT_FALSE(clock->IsShowingSeconds());
    EXPECT_FALSE(clock->GetPopupMenu(TRUE)->GetMenuState(IDM_CLOCK_SHOWSECOND, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(Clock, InstanceLineCases)
{
    struct Case { const char* ownLines; BOOL showing; } cases[] = {
        { "0\r\n", FALSE }, { "1\r\n", TRUE }, { "", TRUE }, { "abc\r\n", FALSE },
    };
    CreateDirectoryA(app + "\\Lix", nullptr);
    for (const Case& c : cases) {
        CString id = "20261212000000";
        CString text = "A\r\n" + id + "\r\nPellarn\r\nTNNNN00000000000000\r\nDefault\r\n10\r\n10\r\n150\r\n172\r\nT\r\n" +
                       c.ownLines;
        CString coded = Base64Encode(static_cast<const char*>(text), text.GetLength());
        TestPaths::WriteFileBytes(app + "\\Lix\\" + id + ".Pellarn", static_cast<const char*>(coded), coded.GetLength());
        CPellarnObject* clock = NewClock(id);
        EXPECT_EQ(c.showing, clock->IsShowingSeconds()) << "own lines: " << c.ownLines;
        EXPECT_EQ(c.showing, clock->GetHand(CPellarnObject::kSecond)->GetElement()->IsVisible()) << c.ownLines;
        CloseLix();
    }
}

TEST_F(Clock, HandImageTurnedAQuarterLiesHorizontal)
{
    TestClock::Set(Time(3, 0, 0));  // hour hand at 90 degrees
    CPellarnObject* clock = NewClock();
    CLayerImage* picture = clock->GetHand(CPellarnObject::kHour)->GetPicture();
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    ASSERT_NE(nullptr, bitmap);
    int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    auto inked = [&](int x, int y) {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetAlpha() > 128;
    };
    EXPECT_TRUE(inked(w / 2 + w / 6, h / 2));   // right of the pivot: the hand
    EXPECT_FALSE(inked(w / 2, h / 2 - h / 6));  // above the pivot: nothing any more
    EXPECT_FALSE(inked(w / 2 - w / 5, h / 2));  // left of the pivot, past the tail
}

// Each hand sits in its own rectangle of the skin, or at the defaults of a skin without hand keys.
TEST_F(Clock, HandsTakeTheirRectanglesFromTheSkin)
{
    CString skin = app + "\\PlugLix\\Pellarn\\Skin\\Default\\Pellarn.Skin";
    const char* hands[] = { "Hour", "Minute", "Second" };
    for (int h = 0; h < CPellarnObject::kHandCount; ++h) {
        CString value;
        const char* keys[] = { "PosX", "PosY", "Width", "Height" };
        for (int k = 0; k < 4; ++k) {
            value.Format("%d", 10 * (k + 1) + h);
            WritePrivateProfileStringA("PellarnSkin", CString(hands[h]) + keys[k], value, skin);
        }
    }
    CPellarnObject* clock = NewClock();
    for (int h = 0; h < CPellarnObject::kHandCount; ++h) {
        Gdiplus::Rect rect;
        clock->GetHand(h)->GetElement()->GetRect(&rect);
        EXPECT_EQ(10 + h, rect.X) << hands[h];
        EXPECT_EQ(20 + h, rect.Y) << hands[h];
        EXPECT_EQ(30 + h, rect.Width) << hands[h];
        EXPECT_EQ(40 + h, rect.Height) << hands[h];
    }
    CloseLix();

    for (const char* hand : hands)
        for (const char* key : { "PosX", "PosY", "Width", "Height", "ImgFileName" })
            WritePrivateProfileStringA("PellarnSkin", CString(hand) + key, nullptr, skin);
    clock = NewClock();
    for (int h = 0; h < CPellarnObject::kHandCount; ++h) {
        Gdiplus::Rect rect;
        clock->GetHand(h)->GetElement()->GetRect(&rect);
        EXPECT_EQ(85, rect.X) << hands[h];
        EXPECT_EQ(5, rect.Y) << hands[h];
        EXPECT_EQ(15, rect.Width) << hands[h];
        EXPECT_EQ(15, rect.Height) << hands[h];
        CLayerImage* picture = clock->GetHand(h)->GetPicture();
        picture->Render();
        Gdiplus::Bitmap* bitmap = picture->GetBitmap();
        ASSERT_NE(nullptr, bitmap);
        Gdiplus::Color centre;
        bitmap->GetPixel(bitmap->GetWidth() / 2, bitmap->GetHeight() / 2, &centre);
        EXPECT_EQ(0, centre.GetAlpha()) << hands[h] << ": no image, nothing drawn";
    }
}

TEST_F(Clock, SecondHandHidesAndShowsWithTheCommand)
{
    TestClock::Set(Time(10, 30, 0));
    CPellarnObject* clock = NewClock();
    CLayerElement* second = clock->GetHand(CPellarnObject::kSecond)->GetElement();
    EXPECT_TRUE(second->IsVisible());
    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(clock->GetHand(CPellarnObject::kMinute)->GetElement()->IsVisible());

    TestClock::Set(Time(10, 30, 20));  // shown again at the current second at once
    ClearDirty(clock);
    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(Dirty(clock, CPellarnObject::kSecond));
    TestClock::Set(Time(10, 30, 20));
    ClearDirty(clock);
    Tick(clock);
    EXPECT_FALSE(Dirty(clock, CPellarnObject::kSecond));  // already at 120 degrees
}

TEST_F(Clock, NothingIsRedrawnWhileRolledIntoTheTab)
{
    TestClock::Set(Time(10, 30, 0));
    CPellarnObject* clock = NewClock();
    clock->SetTabMode(TRUE);
    clock->RollTab(TRUE);
    ASSERT_TRUE(clock->IsTabRolled());
    ClearDirty(clock);
    TestClock::Set(Time(11, 45, 30));
    Tick(clock);
    for (int h = 0; h < CPellarnObject::kHandCount; ++h) EXPECT_FALSE(Dirty(clock, h)) << h;
    EXPECT_STREQ(clock->GetTitle() + " 11:45:30", clock->GetSurface()->GetTabText());

    clock->SetTabMode(FALSE);  // unrolled, the next tick that changes a hand redraws it
    ClearDirty(clock);
    TestClock::Set(Time(11, 45, 31));
    Tick(clock);
    EXPECT_TRUE(Dirty(clock, CPellarnObject::kSecond));
}

TEST_F(Clock, ShowSecondLeadsTheMenuBeforeASeparator)
{
    CPellarnObject* clock = NewClock();
    CMenu* menu = clock->GetPopupMenu(TRUE);
    ASSERT_GT(menu->GetMenuItemCount(), 2);
    EXPECT_EQ(IDM_CLOCK_SHOWSECOND, menu->GetMenuItemID(0));
    EXPECT_EQ(MF_SEPARATOR, menu->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(UINT(MF_CHECKED), menu->GetMenuState(IDM_CLOCK_SHOWSECOND, MF_BYCOMMAND) & MF_CHECKED);
}

// A clock at rest pushes only for a change that shows, once per change, with its refresh timer
// running only in between; a hidden clock pushes nothing at all.
TEST_F(Clock, PushesOnlyWhatChangesWhatIsSeen)
{
    SYSTEMTIME now = Time(10, 30, 0);
    TestClock::Set(now);
    CPellarnObject* clock = NewClock();
    CLayerSurface* surface = clock->GetSurface();
    surface->SetPushFunction([this](HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD) {
        ++pushes;
        return TRUE;
    });
    auto refresh = [clock] { clock->SendMessage(WM_TIMER, IDT_LIX_REFRESH, 0); };
    auto tickAt = [&](SYSTEMTIME time) {
        now = time;
        TestClock::Set(time);
        Tick(clock);
        BOOL armed = surface->IsRefreshTimerOn();
        pushes = 0;
        refresh();
        refresh();
        return armed;
    };
    tickAt(Time(10, 30, 0));  // whatever the start left pending

    struct Step { SYSTEMTIME time; BOOL seconds; BOOL pushes; } steps[] = {
        { Time(10, 30, 1), TRUE, TRUE },   { Time(10, 30, 1), TRUE, FALSE },
        { Time(10, 30, 2), FALSE, FALSE }, { Time(10, 30, 9), FALSE, FALSE },
        { Time(10, 30, 10), FALSE, TRUE }, { Time(10, 30, 11), FALSE, FALSE },
    };
    for (const Step& step : steps) {
        if (clock->IsShowingSeconds() != step.seconds) {
            clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);
            tickAt(now);
        }
        SCOPED_TRACE(testing::Message() << step.time.wSecond << (step.seconds ? " with seconds" : " without"));
        EXPECT_EQ(step.pushes, tickAt(step.time)) << "the refresh timer runs only for a change";
        EXPECT_EQ(step.pushes ? 1 : 0, pushes);
        EXPECT_FALSE(surface->IsRefreshTimerOn());
        EXPECT_FALSE(::KillTimer(clock->m_hWnd, IDT_LIX_REFRESH)) << "no refresh timer left running";
    }

    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);
    clock->HideLix();
    for (int s = 20; s < 40; ++s) {
        EXPECT_FALSE(tickAt(Time(10, 31, s)));
        EXPECT_EQ(0, pushes) << "a hidden clock pushes nothing";
    }
    pushes = 0;
    clock->ShowLix();
    refresh();
    EXPECT_EQ(255, surface->GetAlpha());
    EXPECT_GT(pushes, 0);
    EXPECT_FALSE(surface->IsRefreshTimerOn());
}

TEST_F(Clock, ASecondClockReadsNoSettingsFileAgain)
{
    NewClock();
    const int reads = CProfileCache::Shared().GetSectionReads();
    CString newId;
    LIXHANDLE second = CreateLix(host, &newId);
    ASSERT_NE(0, second);
    EXPECT_EQ(reads, CProfileCache::Shared().GetSectionReads()) << "skin, texts and data come from the first read";
    DestroyLix(second);
}

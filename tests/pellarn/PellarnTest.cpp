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

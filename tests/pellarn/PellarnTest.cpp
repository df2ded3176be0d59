#include <gtest/gtest.h>
#include "LayerImage.h"
#include "ClockAngles.h"
#include "Base64.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "PellarnObject.h"
#include "PngWriter.h"
#include "TestPaths.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

SYSTEMTIME Time(int h, int m, int s)
{
    SYSTEMTIME t = {};
    t.wYear = 2026;
    t.wMonth = 12;
    t.wDay = 12;
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(m);
    t.wSecond = static_cast<WORD>(s);
    return t;
}

SYSTEMTIME g_now = Time(10, 30, 0);
void FixedTime(SYSTEMTIME* now) { *now = g_now; }

// Copies a folder tree (the shipped clock skins) with the shell.
void CopyTree(const CString& from, const CString& to)
{
    char source[MAX_PATH + 2] = {}, target[MAX_PATH + 2] = {};
    lstrcpynA(source, from + "\\*", MAX_PATH);
    lstrcpynA(target, to, MAX_PATH);
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_COPY;
    op.pFrom = source;
    op.pTo = target;
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_NOCONFIRMMKDIR;
    SHFileOperationA(&op);
}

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

class Clock : public testing::Test
{
protected:
    void SetUp() override
    {
        CPellarnObject::SetTimeSource(FixedTime);
        app = TestPaths::MakeTempFolder("clock");
        CreateDirectoryA(app + "\\PlugLix", nullptr);
        CreateDirectoryA(app + "\\PlugLix\\Pellarn", nullptr);
        CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Pellarn"), app + "\\PlugLix\\Pellarn");
        LixApp().m_appFolder = app;
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (lix) DestroyLix(lix);
        DestroyWindow(host);
        TestPaths::RemoveTree(app);
        CPellarnObject::SetTimeSource(nullptr);
    }

    CPellarnObject* NewClock(const CString& id = "")
    {
        lix = CreateLix(host, &id);
        return static_cast<CPellarnObject*>(CLixObject::FromHandle(lix));
    }

    void Tick(CPellarnObject* clock) { clock->SendMessage(WM_TIMER, IDT_CLOCK_TICK, 0); }

    BOOL Dirty(CPellarnObject* clock, int hand) { return clock->GetHand(hand)->GetElement()->IsDirty(); }
    void ClearDirty(CPellarnObject* clock)
    {
        for (int h = 0; h < CPellarnObject::kHandCount; ++h) clock->GetHand(h)->GetElement()->ClearDirty();
    }

    CString app;
    HWND host = nullptr;
    LIXHANDLE lix = 0;
};

TEST_F(Clock, OnlyChangedHandsAreInvalidatedEachTick)
{
    g_now = Time(10, 30, 0);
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
        g_now = step.time;
        Tick(clock);
        EXPECT_EQ(step.hour, Dirty(clock, CPellarnObject::kHour)) << step.time.wMinute << ":" << step.time.wSecond;
        EXPECT_EQ(step.minute, Dirty(clock, CPellarnObject::kMinute));
        EXPECT_EQ(step.second, Dirty(clock, CPellarnObject::kSecond));
    }
    EXPECT_STREQ(clock->GetTitle() + " 10:32:00", clock->GetSurface()->GetTabText());

    clock->SendMessage(WM_COMMAND, IDM_CLOCK_SHOWSECOND, 0);  // seconds off
    ClearDirty(clock);
    g_now = Time(10, 32, 7);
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
    DestroyLix(lix);
    lix = 0;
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
        DestroyLix(lix);
        lix = 0;
    }
}

TEST_F(Clock, HandImageTurnedAQuarterLiesHorizontal)
{
    g_now = Time(3, 0, 0);  // hour hand at 90 degrees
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

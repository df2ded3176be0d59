// The meter widget over known figures: what a refresh pushes, presets and intervals, the
// tooltip, and the instance lines.
#include "Base64.h"
#include "CStdioFile.h"
#include "DunaviObject.h"
#include "LayerBuffer.h"
#include "LayerImage.h"
#include "LayerStatic.h"
#include "MeterSystemFake.h"
#include "PngWriter.h"
#include "ShippedKindTest.h"

#include <string>
#include <vector>

using namespace MeterFake;

namespace {

const LONGLONG kStart = 1000000000, kSecond = 10000000;

} // namespace

class Meter : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        Install();
    }
    void TearDown() override
    {
        ShippedKindTest::TearDown();
        Uninstall();
    }

    static void Tick(CDunaviObject* meter, UINT_PTR id) { meter->SendMessage(WM_TIMER, id, 0); }
    static void Command(CDunaviObject* meter, UINT id) { meter->SendMessage(WM_COMMAND, id, 0); }
    static CString LayerText(CDunaviObject* meter) { return meter->GetMeterLayer()->GetPicture()->GetText(); }
    // Renders the meter's picture: afterwards it stays valid until something is pushed to it.
    static void Render(CDunaviObject* meter) { meter->GetMeterLayer()->GetPicture()->Render(); }
    static BOOL Pushed(CDunaviObject* meter) { return !meter->GetMeterLayer()->GetPicture()->IsValid(); }

    // The widget as its surface composes it, under the test output folder.
    static void SavePicture(CDunaviObject* meter, const char* name)
    {
        meter->GetSurface()->Render();
        const CLayerBuffer& buffer = meter->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        PngWriter::SaveArgb(name, pixels.data(), buffer.GetWidth(), buffer.GetHeight());
    }

    CString InstanceFile(CDunaviObject* meter) { return app + "\\Lix\\" + meter->GetId() + ".Dunavi"; }

    std::vector<CString> SavedLines(CDunaviObject* meter)
    {
        meter->SaveLix();
        CString encoded = TestPaths::ReadFileBytes(InstanceFile(meter));
        std::vector<BYTE> bytes(Base64DecodedLength(encoded) + 1, 0);
        Base64DecodeToBuffer(encoded, bytes.data(), static_cast<int>(bytes.size()));
        std::vector<CString> lines;
        CString text(reinterpret_cast<const char*>(bytes.data()));
        for (int start = 0, end; (end = text.Find("\r\n", start)) >= 0; start = end + 2)
            lines.push_back(text.Mid(start, end - start));
        return lines;
    }

    // A meter restored from an instance file with the given own lines after the title.
    CDunaviObject* RestoredMeter(const CString& title, const CString& ownLines)
    {
        const CString id = "20261212093000";
        CString text = "A\r\n" + id + "\r\nDunavi\r\nTNNNN00000000000000\r\nDefault\r\n10\r\n10\r\n200\r\n72\r\n" + title +
                       "\r\n" + ownLines;
        CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
        CreateDirectoryA(app + "\\Lix", nullptr);
        TestPaths::WriteFileBytes(app + "\\Lix\\" + id + ".Dunavi", encoded, encoded.GetLength());
        return NewLix<CDunaviObject>(id);
    }
};

TEST_F(Meter, PlainTitleIsPushedOnceWhileTheBarFollowsTheGauge)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    Command(meter, IDM_METER_PRESET_FIRST);  // the processor load
    meter->SetTitle("Plain", FALSE);
    struct Step
    {
        ULONGLONG idle;  // since the first step, one second apart
        int level;
        BOOL pushed;
    } steps[] = {
        { 0, 0, TRUE },                   // the first sample: the text and level 0
        { kSecond / 4, 75, TRUE },        // the level alone
        { kSecond / 2, 75, FALSE },       // the same level, the same text: nothing
        { kSecond / 2 + kSecond, 0, TRUE },
    };
    LONGLONG time = kStart;
    for (const Step& step : steps) {
        ServePerfData("238 6", ProcessorBlock(time, 100 * kSecond + step.idle));
        Render(meter);
        Tick(meter, IDT_METER_REFRESH);
        EXPECT_EQ(step.level, meter->GetShownLevel()) << step.idle;
        EXPECT_EQ(step.pushed, Pushed(meter)) << step.idle;
        EXPECT_STREQ("Plain", LayerText(meter));
        time += kSecond;
    }
    SavePicture(meter, "dunavi-plain-title.png");
}

// A title of any length: the meter draws what its picture can show of it, the tab a beginning
// found in a few measures of short texts, and the file keeps the title whole.
TEST_F(Meter, ATitleOfAnyLengthIsDrawnQuicklyAndKeptWhole)
{
    std::string words(256 * 1024, 't');
    for (size_t i = 5; i < words.size(); i += 6) words[i] = ' ';
    const CString title = words.c_str();
    CDunaviObject* meter = RestoredMeter(title, "1000\r\n%CPUUSAGE%\r\n%\r\n");
    ASSERT_NE(nullptr, meter);
    EXPECT_TRUE(LayerText(meter) == title) << "the picture holds the whole title";
    SavePicture(meter, "dunavi-long-title.png");
    EXPECT_NE(0u, meter->GetSurface()->GetBuffer().GetPixel(20, 20) >> 24);
    meter->SetTabMode(TRUE);
    meter->RollTab(TRUE);
    const CString tab = meter->GetSurface()->GetTabShownText();
    ASSERT_EQ("...", tab.Right(3));
    EXPECT_EQ(0, title.Find(tab.Left(tab.GetLength() - 3)));
    meter->RollTab(FALSE);
    meter->SetTabMode(FALSE);
    const std::vector<CString> saved = SavedLines(meter);
    ASSERT_GT(saved.size(), 9u);
    EXPECT_TRUE(saved[9] == title) << "the title is written back whole";
}

TEST_F(Meter, PresetNotifiesTheHostAndShowsWithinTheNextRefresh)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    MSG message;
    while (PeekMessageA(&message, host, WMU_LIX_CHANGED, WMU_LIX_CHANGED, PM_REMOVE)) {}
    Command(meter, IDM_METER_PRESET_FIRST + 2);  // physical memory in percent
    EXPECT_TRUE(PeekMessageA(&message, host, WMU_LIX_CHANGED, WMU_LIX_CHANGED, PM_REMOVE));
    EXPECT_STREQ("MEM : %VALUE% %UNIT%", meter->GetTitle());
    EXPECT_STREQ("%MEMPHYSICALUSAGE%", meter->GetGauge());
    EXPECT_STREQ("%", meter->GetUnit());
    EXPECT_EQ(60000, meter->GetRefreshInterval());
    // Until the refresh reads the gauge, the value is -1.
    CString value = "%VALUE%";
    meter->ExpandMeterText(value);
    EXPECT_STREQ("-1.0", value);
    EXPECT_TRUE(PumpUntil([meter] { return meter->GetShownTitle() == "MEM : 75.0 %"; }));
    EXPECT_STREQ("MEM : 75.0 %", LayerText(meter));
    EXPECT_EQ(75, meter->GetShownLevel());
    EXPECT_STREQ("MEM : 75.0 %", meter->GetSurface()->GetTabText());
    EXPECT_TRUE(meter->IsModified());
}

// A new meter is titled with its library's name and its new id, and has no figure to show until
// the user picks one: its first refresh keeps that title over an empty bar. The first refresh
// after a preset shows the preset's figure.
TEST_F(Meter, ANewMeterShowsItsTitleThenAPresetsFigureFromItsFirstRefresh)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    ASSERT_EQ(14, meter->GetId().GetLength());
    const CString title = "Dunavi " + meter->GetId();
    EXPECT_STREQ(title, meter->GetTitle());
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ(title, LayerText(meter));
    EXPECT_EQ(0, meter->GetShownLevel());

    Command(meter, IDM_METER_PRESET_FIRST + 2);  // physical memory in percent
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("MEM : 75.0 %", LayerText(meter));
    EXPECT_EQ(75, meter->GetShownLevel());
    EXPECT_STREQ("MEM : 75.0 %", meter->GetSurface()->GetTabText());
}

// Below a second (the "0.1s" choice, or a shorter interval from an instance file) the meter
// refreshes every 100 ms, and its value reads -1 between two refreshes.
TEST_F(Meter, IntervalsBelowASecondRefreshEveryTenthOfASecond)
{
    ServePerfData("238 6", ProcessorBlock(kStart, 100 * kSecond));
    CDunaviObject* meter = RestoredMeter("Load %VALUE%", "500\r\n%CPUUSAGE%\r\n%\r\n");
    ASSERT_NE(nullptr, meter);
    EXPECT_STREQ("%CPUUSAGE%", meter->GetGauge());
    EXPECT_TRUE(PumpUntil([meter] { return meter->GetRefreshInterval() == 0; }));  // the first refresh
    EXPECT_STREQ("Load 0.0", meter->GetShownTitle());
    EXPECT_EQ(-1.0f, meter->GetValue());
    // The refresh that takes the next sample is sent here: the timer's own refresh after it, a
    // tenth of a second later, takes the same sample again and shows no load.
    ServePerfData("238 6", ProcessorBlock(kStart + kSecond, 100 * kSecond + kSecond / 4));
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("Load 75.0", meter->GetShownTitle());
    EXPECT_EQ(75, meter->GetShownLevel());
    EXPECT_TRUE(PumpUntil([meter] { return meter->GetShownTitle() == "Load 0.0"; })) << "the timer refreshes again";

    struct Case
    {
        UINT command;
        int interval;
    } cases[] = { { IDM_METER_REFRESH_1S, 1000 }, { IDM_METER_REFRESH_60S, 60000 }, { IDM_METER_REFRESH_5S, 5000 },
                  { IDM_METER_REFRESH_30S, 30000 }, { IDM_METER_REFRESH_NONE, 0 } };
    for (const Case& c : cases) {
        Command(meter, c.command);
        EXPECT_EQ(c.interval, meter->GetRefreshInterval());
        EXPECT_EQ(-1.0f, meter->GetValue());
        CMenu* menu = meter->GetPopupMenu(TRUE);
        for (UINT item = IDM_METER_REFRESH_NONE; item <= IDM_METER_REFRESH_60S; ++item)
            EXPECT_EQ(item == c.command, (menu->GetMenuState(item, MF_BYCOMMAND) & MF_CHECKED) != 0) << item;
        EXPECT_TRUE(::KillTimer(meter->GetSafeHwnd(), IDT_METER_REFRESH));  // the refresh that shows it
    }
}

// Every preset shows the figure it names, in its title and as its bar level. The fake figures
// differ for each memory area, drive and interface, and between used, free and total.
TEST_F(Meter, EveryPresetShowsItsFigure)
{
    // Interface n: 80n kbit/s, and 1000 n^2 bytes more at each step: 8.8 n^2 kbit, 11 n percent.
    int step = 0;
    auto serve = [&step] {
        ServePerfData("238 6", ProcessorBlock(kStart + step * kSecond, 100 * kSecond + step * kSecond / 4));
        std::vector<Interface> interfaces;
        for (DWORD n = 1; n <= 5; ++n)
            interfaces.push_back({ L"if" + std::to_wstring(n), 80000 * n, static_cast<DWORD>(step) * 1000 * n * n });
        ServePerfData("510", Block(kStart + step * kSecond, { InterfaceObject(interfaces) }));
        ++step;
    };
    serve();
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    struct Case
    {
        const char* title;
        int level, interval;
    } cases[] = {
        { "CPU : 75.0 %", 75, 1000 },
        { "MEM : 3072.0 Mo", 75, 60000 },
        { "MEM : 75.0 %", 75, 60000 },
        { "MEM : 1024.0 Mo", 20, 60000 },
        { "MEM : 20.0 %", 20, 60000 },
        { "MEM : 2048.0 Mo", 25, 60000 },
        { "MEM : 25.0 %", 25, 60000 },
        { "1024.0 MB / 1.5 GB (C:\\)", 66, 60000 },
        { "66.0 % (C:\\)", 66, 60000 },
        { "1024.0 B / 1024.0 B (D:\\)", 100, 60000 },
        { "100.0 % (D:\\)", 100, 60000 },
        { "2.5 GB / 10.0 GB (E:\\)", 25, 60000 },
        { "25.0 % (E:\\)", 25, 60000 },
        { "1024.0 GB / 2048.0 GB (F:\\)", 50, 60000 },
        { "50.0 % (F:\\)", 50, 60000 },
        { "0.0 B / 0.0 B (G:\\)", 0, 60000 },
        { "0.0 % (G:\\)", 0, 60000 },
        { "LAN1 : 8.8 Kbps", 11, 1000 },
        { "LAN1 : 11.0 %", 11, 1000 },
        { "LAN2 : 35.2 kbps", 22, 1000 },
        { "LAN2 : 22.0 %", 22, 1000 },
        { "LAN3 : 79.2 kbps", 33, 1000 },
        { "LAN3 : 33.0 %", 33, 1000 },
        { "LAN4 : 140.8 kbps", 44, 1000 },
        { "LAN4 : 44.0 %", 44, 1000 },
        { "LAN5 : 220.0 kbps", 55, 1000 },
        { "LAN5 : 55.0 %", 55, 1000 },
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == IDM_METER_PRESET_LAST - IDM_METER_PRESET_FIRST + 1, "one per preset");
    for (UINT preset = IDM_METER_PRESET_FIRST; preset <= IDM_METER_PRESET_LAST; ++preset) {
        const Case& c = cases[preset - IDM_METER_PRESET_FIRST];
        Command(meter, preset);
        // Two samples for the figures that are differences.
        for (int k = 0; k < 2; ++k) {
            serve();
            Tick(meter, IDT_METER_REFRESH);
        }
        EXPECT_STREQ(c.title, meter->GetShownTitle()) << preset;
        EXPECT_EQ(c.level, meter->GetShownLevel()) << preset;
        EXPECT_EQ(c.interval, meter->GetRefreshInterval()) << preset;
    }
}

TEST_F(Meter, TooltipTimerExpandsTheTooltipAgain)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    TipToolInfo tool;
    ASSERT_TRUE(meter->GetToolTip()->GetToolInfo(&tool, meter->GetMeterLayer(), 0));
    EXPECT_GE(tool.text.Find("<b>BOXNAME</b>"), 0) << tool.text;
    FakeAnswers().nameOk = FALSE;
    Tick(meter, IDT_METER_TOOLTIP);
    ASSERT_TRUE(meter->GetToolTip()->GetToolInfo(&tool, meter->GetMeterLayer(), 0));
    EXPECT_GE(tool.text.Find("<b>Unknow</b>"), 0) << tool.text;
    EXPECT_LT(tool.text.Find("%USERNAME%"), 0) << tool.text;
}

TEST_F(Meter, LanTitleShowsTheTrafficItsGaugeSampled)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    auto serve = [](DWORD received) {
        ServePerfData("510", Block(kStart, { InterfaceObject({ { L"slow", 80000, received } }) }));
    };
    serve(1000);
    Command(meter, IDM_METER_PRESET_FIRST + 17);  // LAN1 in kilobits
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("LAN1 : 0.0 Kbps", meter->GetShownTitle());
    serve(6000);
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("LAN1 : 44.0 Kbps", meter->GetShownTitle());
    EXPECT_EQ(55, meter->GetShownLevel());
    // Without an interface: "Unknow" and an empty bar.
    Command(meter, IDM_METER_PRESET_FIRST + 19);  // LAN2
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("LAN2 : Unknow kbps", meter->GetShownTitle());
    EXPECT_EQ(0, meter->GetShownLevel());
}

TEST_F(Meter, InstanceLinesKeepTheUnexpandedTitle)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    Command(meter, IDM_METER_PRESET_FIRST + 8);  // disk C: in percent
    Tick(meter, IDT_METER_REFRESH);
    EXPECT_STREQ("66.0 % (C:\\)", meter->GetShownTitle());
    std::vector<CString> lines = SavedLines(meter);
    ASSERT_EQ(13u, lines.size());
    EXPECT_STREQ("%VALUE% %UNIT% (C:\\)", lines[9]);
    EXPECT_STREQ("60000", lines[10]);
    EXPECT_STREQ("%DISKUSAGE_C%", lines[11]);
    EXPECT_STREQ("%", lines[12]);
    CString id = meter->GetId();
    CloseLix();

    meter = NewLix<CDunaviObject>(id);
    ASSERT_NE(nullptr, meter);
    EXPECT_STREQ("%VALUE% %UNIT% (C:\\)", meter->GetTitle());
    EXPECT_EQ(60000, meter->GetRefreshInterval());
    EXPECT_STREQ("%DISKUSAGE_C%", meter->GetGauge());
    EXPECT_STREQ("%", meter->GetUnit());
    CloseLix();

    // Lines read into a meter as constructed: a missing line leaves its member as it is.
    struct Case
    {
        const char* own;
        int interval;
        const char* gauge;
        const char* unit;
    } cases[] = {
        { "", 1000, "", "" },
        { "5000\n", 5000, "", "" },
        { "no digits\n%MEMVIRTUALUSAGE%\n", 0, "%MEMVIRTUALUSAGE%", "" },
        { "  -30000 ms\n%CPUUSAGE%\n%\nextra\n", -30000, "%CPUUSAGE%", "%" },
    };
    CString path = app + "\\lines.txt";
    for (const Case& c : cases) {
        TestPaths::WriteFileBytes(path, c.own, lstrlenA(c.own));
        CStdioFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::typeText));
        CDunaviObject fresh(nullptr);
        fresh.LoadLixLines(&file);
        file.Close();
        EXPECT_EQ(c.interval, fresh.GetRefreshInterval()) << c.own;
        EXPECT_STREQ(c.gauge, fresh.GetGauge()) << c.own;
        EXPECT_STREQ(c.unit, fresh.GetUnit()) << c.own;
    }
}

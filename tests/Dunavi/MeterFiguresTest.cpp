// The placeholder expansion over known figures: formats, units, "Unknow", the groups that
// cost nothing when their prefix is absent, and the network figures.
#include <gtest/gtest.h>
#include <functional>
#include "MeterFigures.h"
#include "MeterSystemFake.h"
#include "NetInterfaceList.h"

using namespace MeterFake;

namespace {

class MeterFiguresTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        ServePerfData("510", Block(1, { InterfaceObject({ { L"eth0", 100000000, 0 }, { L"lo", 0, 0 } }) }));
    }
    void TearDown() override { Uninstall(); }

    CString Expand(const char* text, float value = 12.5f, const char* unit = "Mo")
    {
        CString expanded = text;
        m_figures.Expand(expanded, value, unit);
        return expanded;
    }

    CMeterFigures m_figures;
};

} // namespace

TEST_F(MeterFiguresTest, PlaceholdersTakeTheirFiguresOnce)
{
    struct Case
    {
        const char* text;
        const char* expected;
        int disk, memory, processorKey, performance;  // calls made
    } cases[] = {
        { "100% plain text", "100% plain text", 0, 0, 0, 0 },
        { "%VALUE% %UNIT%", "12.5 Mo", 0, 0, 0, 0 },
        { "%DISKTOTAL_C%", "1.5 GB", 1, 0, 0, 0 },
        { "%DISKUSED_C% / %DISKTOTAL_C% (C:\\)", "1024.0 MB / 1.5 GB (C:\\)", 2, 0, 0, 0 },  // a step needs more than 1024
        { "%DISKUSAGE_C%", "66.7", 1, 0, 0, 0 },
        { "%DISKTOTAL_D% %DISKUSAGE_D%", "1024.0 B 100.0", 2, 0, 0, 0 },
        { "absent: %DISKFREE_G% %DISKUSED_G% %DISKUSAGE_G%", "absent: 0.0 B 0.0 B 0.0", 3, 0, 0, 0 },
        { "%DISKTOTAL_F%", "2048.0 GB", 1, 0, 0, 0 },
        { "%DISKFREE_C% and again %DISKFREE_C%", "512.0 MB and again 512.0 MB", 1, 0, 0, 0 },
        { "%MEMPERCENTUSAGE% %MEMPHYSICALUSAGE% %MEMPHYSICALUSED%", "42 75.0 3072.0", 0, 3, 0, 0 },
        { "%MEMPAGEDUSAGE% %MEMPAGEDTOTAL%", "20.0 5120.0", 0, 2, 0, 0 },
        { "%MEMVIRTUALFREE% of %MEMVIRTUALTOTAL%", "6144.0 of 8192.0", 0, 2, 0, 0 },
        { "%USERNAME% %USERTYPE%", "BOXNAME Admin", 0, 0, 0, 0 },
        { "%OSTYPE% %OSMAJOR%.%OSMINOR% build %OSBUILD% SP %OSSERVICEPACK%", "Windows XP 5.1 build 2600 SP 3.0", 0, 0, 0, 0 },
        { "%CPUNAME%|%CPUVENDOR%|%CPUID%|%CPUSPEED%|%CPUNB%", "Test CPU 3000|GenuineTest|x86 Family 6|2400|4", 0, 0, 4, 0 },
        { "CPUNAME% MEMPHYSICALUSED% DISKFREE_C% LANINTERFACENAME1%", "CPUNAME% MEMPHYSICALUSED% DISKFREE_C% LANINTERFACENAME1%",
          0, 0, 0, 0 },
        { "%CPU %MEM %DISK %cpuname%", "%CPU %MEM %DISK %cpuname%", 0, 0, 0, 0 },
        { "%LANINTERFACENAME1% %LANINTERFACESPEED1% %LANINTERFACENAME2%", "eth0 100000.0 lo", 0, 0, 0, 1 },
        { "%LANINTERFACENAME3%|%LANINTERFACESPEED3%|%LANINTERFACETRAFFICIN3%|%LANINTERFACEIN3%",
          "Unknow|Unknow|Unknow|Unknow", 0, 0, 0, 0 },
        { "%LANINTERFACEIN2%", "0", 0, 0, 0, 0 },  // a link speed of 0
    };
    for (const Case& c : cases) {
        CallCount() = Calls();
        EXPECT_STREQ(c.expected, Expand(c.text)) << c.text;
        EXPECT_EQ(c.disk, CallCount().disk) << c.text;
        EXPECT_EQ(c.memory, CallCount().memory) << c.text;
        EXPECT_EQ(c.processorKey, CallCount().processorKey) << c.text;
        EXPECT_EQ(c.performance, CallCount().performance) << c.text;  // the list is built once
    }
    EXPECT_STREQ("-1.0 %", Expand("%VALUE% %UNIT%", -1.0f, "%"));
}

TEST_F(MeterFiguresTest, FiguresThatCannotBeHad)
{
    struct Case
    {
        const char* what;
        std::function<void(Answers&)> change;
        const char* text;
        const char* expected;
    } cases[] = {
        { "version 6.1", [](Answers& a) { a.major = 6; }, "%OSTYPE% %OSMAJOR%", "Unknow 6" },
        { "version 5.0", [](Answers& a) { a.minor = 0; }, "%OSTYPE%", "Unknow" },
        { "no version", [](Answers& a) { a.versionOk = FALSE; }, "%OSTYPE% %OSBUILD% %OSSERVICEPACK%",
          "%OSTYPE% %OSBUILD% %OSSERVICEPACK%" },
        { "no computer name", [](Answers& a) { a.nameOk = FALSE; }, "%USERNAME%", "Unknow" },
        { "no paging file", [](Answers& a) { a.pageFileTotal = a.pageFileAvailable = 0; },
          "%MEMPAGEDUSAGE% %MEMPAGEDTOTAL%", "Unknow 0.0" },
        { "no processor value", [](Answers& a) { a.processorValues.erase("VendorIdentifier"); }, "%CPUVENDOR%", "Unknow" },
        { "an empty value", [](Answers& a) { a.processorValues["Identifier"].clear(); }, "%CPUID%", "Unknow" },
        { "a name without its terminator", [](Answers& a) { a.processorValues["ProcessorNameString"] = { 'A', 'B' }; },
          "%CPUNAME%", "AB" },
    };
    for (const Case& c : cases) {
        Install();
        c.change(FakeAnswers());
        EXPECT_STREQ(c.expected, Expand(c.text)) << c.what;
    }
}

TEST_F(MeterFiguresTest, InterfaceLoadSetsTheTrafficThatTheTrafficPlaceholdersShow)
{
    // 80 kbit/s: 10000 bytes per second.
    auto serve = [](DWORD received) {
        ServePerfData("510", Block(1, { InterfaceObject({ { L"slow", 80000, received }, { L"lo", 0, 0 } }) }));
    };
    serve(1000);
    EXPECT_STREQ("", Expand("%LANINTERFACETRAFFICIN1%"));  // nothing measured yet
    // Within one text the traffic comes before the load: it shows the previous load's.
    EXPECT_STREQ("0.0 / ", Expand("%LANINTERFACEIN1% / %LANINTERFACETRAFFICIN1%"));
    serve(6000);
    // 5000 bytes, times 1.1: 55 % of the link, 44 kbit.
    EXPECT_STREQ("55.0 / 0.0", Expand("%LANINTERFACEIN1% / %LANINTERFACETRAFFICIN1%"));
    // The traffic text is the last load's, whichever interface a title names.
    EXPECT_STREQ("44.0", Expand("%LANINTERFACETRAFFICIN2%"));
    // No growth: 0; a link without speed: "0", and the traffic stays.
    EXPECT_STREQ("0 0.0", Expand("%LANINTERFACEIN2% %LANINTERFACEIN1%"));
    EXPECT_STREQ("0.0", m_figures.GetTrafficText());
}

TEST_F(MeterFiguresTest, InterfaceListIsReplacedWhenTheCountChanges)
{
    m_figures.RefreshInterfaces();
    EXPECT_EQ(nullptr, m_figures.GetInterfaceList());  // no list yet: nothing to replace

    auto serve = [](std::vector<Interface> interfaces) { ServePerfData("510", Block(1, { InterfaceObject(interfaces) })); };
    serve({ { L"a", 80000, 0 } });
    Expand("%LANINTERFACEIN1%");
    CNetInterfaceList* first = m_figures.GetInterfaceList();
    ASSERT_NE(nullptr, first);
    serve({ { L"a", 80000, 1000 } });
    m_figures.RefreshInterfaces();
    EXPECT_EQ(first, m_figures.GetInterfaceList());  // the same count: the list and its sampling stay
    EXPECT_STREQ("11.0", Expand("%LANINTERFACEIN1%"));
    serve({ { L"a", 80000, 3000 }, { L"b", 80000, 0 } });
    m_figures.RefreshInterfaces();
    EXPECT_EQ(1, m_figures.GetInterfaceList()->GetLastIndex());
    EXPECT_STREQ("0.0", Expand("%LANINTERFACEIN1%"));  // a new list samples afresh
}

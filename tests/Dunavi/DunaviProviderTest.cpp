// The meter under Wine reading the performance data of the registry, served by the project's
// provider: with values the test scripts, and with the system's own.
#include "DunaviObject.h"
#include "LayerStatic.h"
#include "MeterFigures.h"
#include "MeterSystem.h"
#include "NetInterfaceList.h"
#include "PerfBlock.h"
#include "ShippedKindTest.h"

#include <stdlib.h>
#include <vector>

namespace {

void Script(const char* script) { SetEnvironmentVariableA("KAVRI_PERF_SCRIPT", script); }

// Whether the registry serves the object to a "Global" query, in a block a reader can walk.
bool ServesObject(DWORD index)
{
    std::vector<BYTE> buffer(1 << 20);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExA(HKEY_PERFORMANCE_DATA, "Global", nullptr, nullptr, buffer.data(), &size) != ERROR_SUCCESS) return false;
    return CPerfBlock(buffer.data(), size).FindObject(index) != nullptr;
}

// The Processor object's "_Total" idle counter and the object's own time stamp, which the provider
// puts there.
bool ReadTotalIdle(LONGLONG* idle, LONGLONG* time)
{
    std::vector<BYTE> buffer(1 << 16);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (RegQueryValueExA(HKEY_PERFORMANCE_DATA, "238", nullptr, nullptr, buffer.data(), &size) != ERROR_SUCCESS) return false;
    CPerfBlock block(buffer.data(), size);
    const PERF_OBJECT_TYPE* object = block.FindObject(238);
    const PERF_COUNTER_DEFINITION* counter = object ? block.FindCounter(object, 6) : nullptr;
    if (!counter) return false;
    bool found = false;
    block.ForEachInstance(object, [&](const char* name, const PERF_COUNTER_BLOCK* counters) {
        ULONGLONG value = 0;
        found = lstrcmpA(name, "_Total") == 0 && block.ReadValue(counters, counter, &value);
        *idle = static_cast<LONGLONG>(value);
        return !found;
    });
    *time = object->PerfTime.QuadPart;
    return found;
}

// A number with one decimal between the prefix and the suffix, such as "CPU : 12.0 %".
bool FigureBetween(const CString& text, const char* prefix, const char* suffix, double* figure)
{
    int start = lstrlenA(prefix), end = text.GetLength() - lstrlenA(suffix);
    if (text.Left(start) != prefix || text.Mid(end) != suffix || end <= start) return false;
    CString number = text.Mid(start, end - start);
    char* rest = nullptr;
    *figure = strtod(number, &rest);
    return *rest == '\0' && number.Find('.') == number.GetLength() - 2;
}

} // namespace

class Provider : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        ResetMeterSystem();
        CCpuUsage::ForgetLibraryState();
        Script(nullptr);
        ASSERT_TRUE(ServesObject(238)) << "the performance provider KavriPerf is not registered (scripts/setup.sh does it)";
    }
    void TearDown() override
    {
        ShippedKindTest::TearDown();
        Script(nullptr);
    }
    static void Tick(CDunaviObject* meter) { meter->SendMessage(WM_TIMER, IDT_METER_REFRESH, 0); }
    static void Command(CDunaviObject* meter, UINT id) { meter->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(Provider, ProcessorLoadFollowsTheScriptedIdleTime)
{
    CCpuUsage sampler;
    Script("idle=0;processors=2");
    EXPECT_EQ(0, sampler.GetCpuUsage());
    EXPECT_EQ(100, sampler.GetCpuUsage());  // never idle
    Script("idle=100;processors=2");
    EXPECT_EQ(0, sampler.GetCpuUsage());    // all idle since the previous sample, and more
    // Between those extremes the reading depends on how far apart the provider and the registry
    // stamp a query; the provider's own time stamps show the counters run at the scripted share.
    for (int idle : { 25, 60 }) {
        char script[40];
        wsprintfA(script, "idle=%d;processors=2", idle);
        Script(script);
        LONGLONG idle1, time1, idle2, time2;
        ASSERT_TRUE(ReadTotalIdle(&idle1, &time1));
        ASSERT_TRUE(ReadTotalIdle(&idle2, &time2));
        ASSERT_GT(time2, time1);
        // Within the rounding of a double of 100-nanosecond units since 1601 (16 units).
        EXPECT_NEAR(idle / 100.0 * static_cast<double>(time2 - time1), static_cast<double>(idle2 - idle1), 64) << script;
    }
    Script("idle=0;nototal");
    EXPECT_EQ(-1, sampler.GetCpuUsage());

    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    Command(meter, IDM_METER_PRESET_FIRST);
    Tick(meter);
    EXPECT_STREQ("CPU : -1.0 %", meter->GetShownTitle());
    EXPECT_EQ(0, meter->GetShownLevel());
}

TEST_F(Provider, LanPresetShowsTheLevelAndTheKilobits)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    Script("if=Test Adapter,80000,1000;if=lo,0,0");
    Command(meter, IDM_METER_PRESET_FIRST + 17);
    Tick(meter);
    EXPECT_STREQ("LAN1 : 0.0 Kbps", meter->GetShownTitle());
    Script("if=Test Adapter,80000,6000;if=lo,0,0");
    Tick(meter);
    EXPECT_STREQ("LAN1 : 44.0 Kbps", meter->GetShownTitle());
    EXPECT_EQ(55, meter->GetShownLevel());
    CString name = "%LANINTERFACENAME1%/%LANINTERFACENAME2%/%LANINTERFACENAME3%";
    meter->ExpandMeterText(name);
    EXPECT_STREQ("Test Adapter/lo/Unknow", name);

    // One more interface: the next interface timer replaces the list, whose first sample is 0.
    Script("if=Test Adapter,80000,9000;if=lo,0,0;if=eth1,80000,0");
    meter->SendMessage(WM_TIMER, IDT_METER_INTERFACES, 0);
    EXPECT_EQ(2, meter->GetFigures().GetInterfaceList()->GetLastIndex());
    Tick(meter);
    EXPECT_STREQ("LAN1 : 0.0 Kbps", meter->GetShownTitle());
    EXPECT_EQ(0, meter->GetShownLevel());
}

// The provider serves the link speed as 64 bits, as today's systems do: a 10 Gbit/s link keeps its
// speed, and its load is measured against it.
TEST_F(Provider, ALinkFasterThanFourGigabitsKeepsItsSpeed)
{
    Script("if=Fast Adapter,10000000000,1000;if=Slow Adapter,100000000,1000");
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    CString speeds = "%LANINTERFACESPEED1% %LANINTERFACESPEED2%";
    meter->ExpandMeterText(speeds);
    EXPECT_STREQ("10000000.0 100000.0", speeds);  // kilobits per second
    Command(meter, IDM_METER_PRESET_FIRST + 18);  // LAN1 in percent
    Tick(meter);
    Script("if=Fast Adapter,10000000000,100001000;if=Slow Adapter,100000000,1000");
    Tick(meter);
    // 100 MB of 1.25 GB a second, times 1.1.
    EXPECT_STREQ("LAN1 : 8.0 %", meter->GetShownTitle());
    EXPECT_EQ(8, meter->GetShownLevel());
}

TEST_F(Provider, SystemValuesGiveALevelAndAFigure)
{
    CDunaviObject* meter = NewLix<CDunaviObject>();
    ASSERT_NE(nullptr, meter);
    struct Case
    {
        UINT preset;
        const char* prefix;
        const char* suffix;
    } cases[] = { { IDM_METER_PRESET_FIRST, "CPU : ", " %" }, { IDM_METER_PRESET_FIRST + 17, "LAN1 : ", " Kbps" } };
    for (const Case& c : cases) {
        Command(meter, c.preset);
        Tick(meter);
        Tick(meter);
        double figure = -1;
        EXPECT_TRUE(FigureBetween(meter->GetShownTitle(), c.prefix, c.suffix, &figure)) << meter->GetShownTitle();
        EXPECT_GE(figure, 0) << meter->GetShownTitle();
        EXPECT_GE(meter->GetShownLevel(), 0);
        EXPECT_LE(meter->GetShownLevel(), 100);
    }
    EXPECT_TRUE(ServesObject(510));
}

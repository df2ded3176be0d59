// The processor sampler and the interface list over performance blocks of known content, well
// formed and broken.
#include <gtest/gtest.h>
#include <functional>
#include "CpuUsage.h"
#include "MeterSystemFake.h"
#include "NetInterfaceList.h"
#include "PerfObjectBuilder.h"

using namespace MeterFake;

namespace {

const LONGLONG kStart = 1000000000;  // 100 s in 100-ns units
const LONGLONG kSecond = 10000000;
const ULONGLONG kIdle = 10000000;

PERF_OBJECT_TYPE* FirstObject(std::vector<BYTE>& block)
{
    return reinterpret_cast<PERF_OBJECT_TYPE*>(block.data() + sizeof(PERF_DATA_BLOCK));
}

PERF_INSTANCE_DEFINITION* FirstInstance(std::vector<BYTE>& block)
{
    PERF_OBJECT_TYPE* object = FirstObject(block);
    return reinterpret_cast<PERF_INSTANCE_DEFINITION*>(reinterpret_cast<BYTE*>(object) + object->DefinitionLength);
}

PERF_COUNTER_DEFINITION* FirstCounter(std::vector<BYTE>& block)
{
    PERF_OBJECT_TYPE* object = FirstObject(block);
    return reinterpret_cast<PERF_COUNTER_DEFINITION*>(reinterpret_cast<BYTE*>(object) + object->HeaderLength);
}

typedef std::function<std::vector<BYTE>()> BlockMaker;

// The well-formed second block (a quarter idle), changed.
BlockMaker Broken(std::function<void(std::vector<BYTE>&)> change)
{
    return [change] {
        std::vector<BYTE> block = ProcessorBlock(kStart + kSecond, kIdle + kSecond / 4);
        change(block);
        return block;
    };
}

class PerfReaders : public testing::Test
{
protected:
    void SetUp() override { Install(); }
    void TearDown() override { Uninstall(); }
};

} // namespace

// Each case: a first good sample, the case's block one second later, then a good block two
// seconds after the first. A block that cannot be read is a failed sample (-1) and leaves the
// first reading in place, so the third sample covers two seconds.
TEST_F(PerfReaders, ProcessorLoadFromWellFormedAndBrokenBlocks)
{
    struct Case
    {
        const char* what;
        BlockMaker block;
        int second, third;
    } cases[] = {
        { "well formed: a quarter idle", Broken([](std::vector<BYTE>&) {}), 75, 25 },
        { "truncated inside _Total",
          Broken([](std::vector<BYTE>& b) { b.resize(b.size() - 12); }), -1, 50 },
        { "object length past the end",
          Broken([](std::vector<BYTE>& b) { FirstObject(b)->TotalByteLength += 64; }), -1, 50 },
        { "header length past the end",
          Broken([](std::vector<BYTE>& b) { reinterpret_cast<PERF_DATA_BLOCK*>(b.data())->HeaderLength = 0x7ffffff0; }), -1, 50 },
        { "instance name past its record",
          Broken([](std::vector<BYTE>& b) { FirstInstance(b)->NameOffset = 4000; }), -1, 50 },
        { "counter offset past the counter block",
          Broken([](std::vector<BYTE>& b) { FirstCounter(b)->CounterOffset = 4000; }), -1, 50 },
        { "instance length of 0",
          Broken([](std::vector<BYTE>& b) { FirstInstance(b)->ByteLength = 0; }), -1, 50 },
        { "NumInstances -1: the object's one counter block",
          [] {
              const PerfCounterLayout counters[] = { { 6, 7, PERF_100NSEC_TIMER_INV, 8 } };
              CPerfObjectBuilder object(238, 239, counters, 1);
              ULONGLONG idle = kIdle + kSecond / 4;
              object.SetValues(&idle);
              return Block(kStart + kSecond, { object.Records() });
          },
          75, 25 },
        { "NumInstances 0",
          Broken([](std::vector<BYTE>& b) { FirstObject(b)->NumInstances = 0; }), -1, 50 },
        { "no _Total",
          [] { return Block(kStart + kSecond, { ProcessorObject({ { L"0", kIdle }, { L"1", kIdle } }) }); }, -1, 50 },
        { "a counter the object lacks",
          Broken([](std::vector<BYTE>& b) { FirstCounter(b)->CounterNameTitleIndex = 7; }), -1, 50 },
        { "no object at all", [] { return Block(kStart + kSecond, {}); }, -1, 50 },
        { "_Total in another case", [] { return Block(kStart + kSecond, { ProcessorObject({ { L"_TOTAL", kIdle } }) }); },
          100, 0 },
        { "idle went backwards: no more than 100", [] { return ProcessorBlock(kStart + kSecond, kIdle - kSecond / 10); },
          100, 0 },
        { "more idle than time: no less than 0", [] { return ProcessorBlock(kStart + kSecond, kIdle + 2 * kSecond); }, 0,
          100 },
        { "no time passed", [] { return ProcessorBlock(kStart, kIdle + kSecond / 4); }, 0, 63 },
    };
    for (const Case& c : cases) {
        CCpuUsage sampler;
        ServePerfData("238 6", ProcessorBlock(kStart, kIdle));
        EXPECT_EQ(0, sampler.GetCpuUsage()) << c.what;
        ServePerfData("238 6", c.block());
        EXPECT_EQ(c.second, sampler.GetCpuUsage()) << c.what;
        ServePerfData("238 6", ProcessorBlock(kStart + 2 * kSecond, kIdle + kSecond));
        EXPECT_EQ(c.third, sampler.GetCpuUsage()) << c.what;
    }
}

TEST_F(PerfReaders, ProcessorLoadByOperatingSystemFamily)
{
    // A failed query: no first sample yet, and -1 until one succeeds.
    CCpuUsage failing;
    FailPerfData(ERROR_ACCESS_DENIED);
    EXPECT_EQ(-1, failing.GetCpuUsage());
    ServePerfData("238 6", ProcessorBlock(kStart, kIdle));
    EXPECT_EQ(0, failing.GetCpuUsage());

    // Windows NT 4: the System object's counter 240, an object without instances.
    FakeAnswers().major = 4;
    CCpuUsage::ForgetOsFamily();
    EXPECT_EQ(0, GetOsFamily());
    const PerfCounterLayout counters[] = { { 240, 241, PERF_100NSEC_TIMER_INV, 8 } };
    CCpuUsage nt4;
    for (ULONGLONG k = 0; k < 2; ++k) {
        CPerfObjectBuilder system(2, 3, counters, 1);
        ULONGLONG idle = kIdle + k * kSecond / 10;
        system.SetValues(&idle);
        ServePerfData("2 240", Block(kStart + k * kSecond, { system.Records() }));
        EXPECT_EQ(k ? 90 : 0, nt4.GetCpuUsage());
    }

    // Windows 95/98/Me and an unknown system: no counter, -1 for good.
    FakeAnswers().versionOk = FALSE;
    CCpuUsage::ForgetOsFamily();
    EXPECT_EQ(3, GetOsFamily());
    CCpuUsage unknown;
    EXPECT_EQ(-1, unknown.GetCpuUsage());
    EXPECT_EQ(-1, unknown.GetCpuUsage());
}

TEST_F(PerfReaders, InterfaceSamplesAreCounterDifferences)
{
    auto serve = [](std::vector<Interface> interfaces) { ServePerfData("510", Block(kStart, { InterfaceObject(interfaces) })); };
    serve({ { L"eth0", 100000000, 1000 }, { L"lo", 0, 7 } });
    CNetInterfaceList list;
    ASSERT_EQ(1, list.GetLastIndex());
    CString name;
    EXPECT_TRUE(list.GetName(name, 0));
    EXPECT_STREQ("eth0", name);
    EXPECT_EQ(12500000, list.GetBandwidth(0));
    EXPECT_EQ(0, list.GetBandwidth(1));
    EXPECT_FALSE(list.GetName(name, 2));
    EXPECT_EQ(0, list.GetBandwidth(2));
    EXPECT_EQ(0.0, list.SampleInterfaceTraffic(2));

    list.SetCounterIndex(CNetInterfaceList::kBytesReceived);
    EXPECT_EQ(0.0, list.SampleInterfaceTraffic(0));  // the first sample of an entry
    serve({ { L"eth0", 100000000, 6000 }, { L"lo", 0, 7 } });
    EXPECT_EQ(5000.0, list.SampleInterfaceTraffic(0));
    // Another entry starts afresh, and so does the way back.
    EXPECT_EQ(0.0, list.SampleInterfaceTraffic(1));
    EXPECT_EQ(0.0, list.SampleInterfaceTraffic(0));
    // The counter wraps at 2^32.
    serve({ { L"eth0", 100000000, 0xFFFFF000u }, { L"lo", 0, 7 } });
    list.SampleInterfaceTraffic(0);
    serve({ { L"eth0", 100000000, 0x1000u }, { L"lo", 0, 7 } });
    EXPECT_EQ(8192.0, list.SampleInterfaceTraffic(0));
    // Gone since the enumeration: 0; data that cannot be read: 1.
    serve({ { L"lo", 0, 7 } });
    EXPECT_EQ(0.0, list.SampleInterfaceTraffic(0));
    FailPerfData(ERROR_ACCESS_DENIED);
    EXPECT_EQ(1.0, list.SampleInterfaceTraffic(0));
    CNetInterfaceList none;
    EXPECT_EQ(-1, none.GetLastIndex());
}

TEST_F(PerfReaders, InterfaceListOfDuplicatesAndOfLargeData)
{
    // Two instances of one name: both listed, both sampled from the first.
    ServePerfData("510", Block(kStart, { InterfaceObject({ { L"nic", 8000, 100 }, { L"nic", 16000, 900 } }) }));
    CNetInterfaceList twins;
    EXPECT_EQ(1, twins.GetLastIndex());
    EXPECT_EQ(2000, twins.GetBandwidth(1));
    twins.SetCounterIndex(CNetInterfaceList::kBytesReceived);
    twins.SampleInterfaceTraffic(1);
    ServePerfData("510", Block(kStart, { InterfaceObject({ { L"nic", 8000, 150 }, { L"nic", 16000, 2000 } }) }));
    EXPECT_EQ(50.0, twins.SampleInterfaceTraffic(1));

    // More than the first 40960 bytes: the query grows until everything fits.
    std::vector<Interface> many;
    for (int k = 0; k < 600; ++k) many.push_back({ L"Interface with a rather long description " + std::to_wstring(k), 1000, 0 });
    std::vector<BYTE> block = Block(kStart, { InterfaceObject(many) });
    ASSERT_GT(block.size(), 40960u * 2);
    ServePerfData("510", block);
    CNetInterfaceList large;
    EXPECT_EQ(599, large.GetLastIndex());
    CString name;
    large.GetName(name, 599);
    EXPECT_STREQ("Interface with a rather long description 599", name);
}

TEST_F(PerfReaders, FirstSampleSwitchesThePerformanceCountersOn)
{
    const char* const keys[] = { "SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance",
                                 "SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance" };
    bool made[2] = {};
    for (int k = 0; k < 2; ++k) {
        HKEY key;
        DWORD disposition = 0, disabled = 1;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, keys[k], 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                                 &disposition));
        made[k] = disposition == REG_CREATED_NEW_KEY;
        RegSetValueExA(key, "Disable Performance Counters", 0, REG_DWORD, reinterpret_cast<BYTE*>(&disabled), sizeof(disabled));
        RegCloseKey(key);
    }
    CCpuUsage sampler;
    ServePerfData("238 6", ProcessorBlock(kStart, kIdle));
    EXPECT_EQ(0, sampler.GetCpuUsage());
    for (int k = 0; k < 2; ++k) {
        DWORD value = 7, size = sizeof(value);
        EXPECT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_LOCAL_MACHINE, keys[k], "Disable Performance Counters", RRF_RT_REG_DWORD,
                                              nullptr, &value, &size));
        EXPECT_EQ(0u, value) << keys[k];
        if (made[k]) RegDeleteKeyA(HKEY_LOCAL_MACHINE, keys[k]);
        else RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, keys[k], "Disable Performance Counters");
    }
}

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

// The last instance of the first object ("_Total" in a processor block) and its counter block,
// which ends the block.
PERF_INSTANCE_DEFINITION* LastInstance(std::vector<BYTE>& block)
{
    PERF_INSTANCE_DEFINITION* instance = FirstInstance(block);
    for (LONG k = 1; k < FirstObject(block)->NumInstances; ++k) {
        BYTE* counters = reinterpret_cast<BYTE*>(instance) + instance->ByteLength;
        instance = reinterpret_cast<PERF_INSTANCE_DEFINITION*>(
            counters + reinterpret_cast<PERF_COUNTER_BLOCK*>(counters)->ByteLength);
    }
    return instance;
}

PERF_COUNTER_BLOCK* LastCounterBlock(std::vector<BYTE>& block)
{
    PERF_INSTANCE_DEFINITION* instance = LastInstance(block);
    return reinterpret_cast<PERF_COUNTER_BLOCK*>(reinterpret_cast<BYTE*>(instance) + instance->ByteLength);
}

// The processor object whose idle counter has the given size, followed in each counter block by
// a second 4-byte counter holding `next`.
std::vector<BYTE> ProcessorBlockOfSize(LONGLONG time, DWORD size, ULONGLONG idle, ULONGLONG next)
{
    const PerfCounterLayout counters[] = { { 6, 7, PERF_100NSEC_TIMER_INV, size }, { 10, 11, PERF_COUNTER_RAWCOUNT, 4 } };
    CPerfObjectBuilder object(238, 239, counters, 2);
    const ULONGLONG values[] = { idle, next };
    object.AddInstance(L"0", values);
    object.AddInstance(L"_Total", values);
    return Block(time, { object.Records() });
}

// The interface object with its link speed and received bytes of the given sizes.
std::vector<BYTE> InterfaceBlockOfSizes(DWORD bandwidthSize, DWORD receivedSize, ULONGLONG bandwidth,
                                        ULONGLONG received)
{
    const PerfCounterLayout counters[] = { { 520, 521, PERF_COUNTER_LARGE_RAWCOUNT, bandwidthSize },
                                           { 264, 265, PERF_COUNTER_BULK_COUNT, receivedSize } };
    CPerfObjectBuilder object(510, 511, counters, 2);
    const ULONGLONG values[] = { bandwidth, received };
    object.AddInstance(L"fast", values);
    return Block(kStart, { object.Records() });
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
        // The walk at the exact end of each record: what ends there is read, one byte more is not.
        { "block one byte short", Broken([](std::vector<BYTE>& b) { b.pop_back(); }), -1, 50 },
        { "object one byte past the block",
          Broken([](std::vector<BYTE>& b) { FirstObject(b)->TotalByteLength += 1; }), -1, 50 },
        { "last counter block one byte past the object",
          Broken([](std::vector<BYTE>& b) { LastCounterBlock(b)->ByteLength += 1; }), -1, 50 },
        { "counter value ending at its counter block's end",
          Broken([](std::vector<BYTE>& b) { FirstCounter(b)->CounterOffset = LastCounterBlock(b)->ByteLength - 8; }),
          75, 25 },
        { "counter value one byte past its counter block",
          Broken([](std::vector<BYTE>& b) { FirstCounter(b)->CounterOffset = LastCounterBlock(b)->ByteLength - 7; }),
          -1, 50 },
        { "name ending at its instance's end",
          Broken([](std::vector<BYTE>& b) {
              PERF_INSTANCE_DEFINITION* total = LastInstance(b);
              total->NameLength = total->ByteLength - total->NameOffset;
          }),
          75, 25 },
        { "name one byte past its instance",
          Broken([](std::vector<BYTE>& b) {
              PERF_INSTANCE_DEFINITION* total = LastInstance(b);
              total->NameLength = total->ByteLength - total->NameOffset + 1;
          }),
          -1, 50 },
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

// A counter is as wide as its definition says: a 4-byte counter is not read with what follows it
// (here another counter that changes), and wraps at 2^32; any other size cannot be read.
TEST_F(PerfReaders, CountersAreReadAtTheirDeclaredSize)
{
    const ULONGLONG kWrap = 1ull << 32;
    struct Case
    {
        const char* what;
        DWORD size, declared;
        ULONGLONG idle1, idle2;
        int load;
    } cases[] = {
        { "4 bytes", 4, 4, kIdle, kIdle + kSecond / 4, 75 },
        { "4 bytes wrapping", 4, 4, kWrap - kSecond / 8, kSecond / 8, 75 },
        { "8 bytes", 8, 8, kWrap + kIdle, kWrap + kIdle + kSecond / 4, 75 },
        { "declared 3 bytes", 8, 3, kIdle, kIdle + kSecond / 4, -1 },
        { "declared 16 bytes", 8, 16, kIdle, kIdle + kSecond / 4, -1 },
        { "declared 0 bytes", 8, 0, kIdle, kIdle + kSecond / 4, -1 },
    };
    for (const Case& c : cases) {
        CCpuUsage sampler;
        ServePerfData("238 6", ProcessorBlockOfSize(kStart, c.size, c.idle1, 1));
        sampler.GetCpuUsage();
        std::vector<BYTE> second = ProcessorBlockOfSize(kStart + kSecond, c.size, c.idle2, 5);
        FirstCounter(second)->CounterSize = c.declared;
        ServePerfData("238 6", second);
        EXPECT_EQ(c.load, sampler.GetCpuUsage()) << c.what;
    }

    // A link of 10 Gbit/s and a received-bytes counter past 2^32, both of 8 bytes.
    ServePerfData("510", InterfaceBlockOfSizes(8, 8, 10000000000ull, kWrap - 1000));
    CNetInterfaceList fast;
    EXPECT_EQ(1250000000ull, fast.GetBandwidth(0));
    fast.SetCounterIndex(CNetInterfaceList::kBytesReceived);
    EXPECT_EQ(0.0, fast.SampleInterfaceTraffic(0));
    ServePerfData("510", InterfaceBlockOfSizes(8, 8, 10000000000ull, kWrap + 4000));
    EXPECT_EQ(5000.0, fast.SampleInterfaceTraffic(0));
    // The same counters of 4 bytes, each followed by the other.
    ServePerfData("510", InterfaceBlockOfSizes(4, 4, 100000000, 1000));
    CNetInterfaceList plain;
    EXPECT_EQ(12500000ull, plain.GetBandwidth(0));
    plain.SetCounterIndex(CNetInterfaceList::kBytesReceived);
    plain.SampleInterfaceTraffic(0);
    ServePerfData("510", InterfaceBlockOfSizes(4, 4, 100000000, 6000));
    EXPECT_EQ(5000.0, plain.SampleInterfaceTraffic(0));
}

// A registry that answers "more data" whatever the size: the buffer doubles up to its bound, and
// the sample fails after a few queries rather than thousands.
TEST_F(PerfReaders, DataThatNeverFitsFailsTheSampleAfterAFewQueries)
{
    FailPerfData(ERROR_MORE_DATA);
    CCpuUsage sampler;
    EXPECT_EQ(-1, sampler.GetCpuUsage());
    EXPECT_LE(CallCount().performance, 10);
    CNetInterfaceList list;
    EXPECT_EQ(-1, list.GetLastIndex());
    EXPECT_LE(CallCount().performance, 11);  // the buffer has grown to its bound: one query
    // Data that fits within the bound is read as before.
    ServePerfData("238 6", ProcessorBlock(kStart, kIdle));
    EXPECT_EQ(0, sampler.GetCpuUsage());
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
    CCpuUsage::ForgetLibraryState();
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
    CCpuUsage::ForgetLibraryState();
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

// The counters are switched back on at the first sample of a start, and only under the keys
// where this program switched them off: an administrator's choice stands, however often the
// samples fail.
TEST_F(PerfReaders, CountersAreSwitchedOnOncePerStartWhereThisProgramSwitchedThemOff)
{
    const char* const keys[] = { "SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance",
                                 "SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance" };
    const char kValue[] = "Disable Performance Counters";
    bool made[2] = {};
    auto set = [&](DWORD disabled) {
        for (int k = 0; k < 2; ++k) {
            HKEY key;
            DWORD disposition = 0;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, keys[k], 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                     &key, &disposition));
            made[k] = made[k] || disposition == REG_CREATED_NEW_KEY;
            RegSetValueExA(key, kValue, 0, REG_DWORD, reinterpret_cast<BYTE*>(&disabled), sizeof(disabled));
            RegDeleteValueA(key, "Disabled By Kavri");
            RegCloseKey(key);
        }
    };
    auto expect = [&](DWORD disabled, const char* when) {
        for (const char* path : keys) {
            DWORD value = 7, size = sizeof(value);
            EXPECT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_LOCAL_MACHINE, path, kValue, RRF_RT_REG_DWORD, nullptr, &value, &size));
            EXPECT_EQ(disabled, value) << path << ", " << when;
        }
    };

    set(1);  // by an administrator
    FailPerfData(ERROR_ACCESS_DENIED);
    CCpuUsage failing;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(-1, failing.GetCpuUsage());
    expect(1, "switched off by an administrator");

    CCpuUsage::ForgetLibraryState();  // the next start
    set(0);
    EXPECT_TRUE(CCpuUsage().EnablePerfCounters(FALSE));
    expect(1, "switched off here");
    ServePerfData("238 6", ProcessorBlock(kStart, kIdle));
    CCpuUsage sampler;
    EXPECT_EQ(0, sampler.GetCpuUsage());
    expect(0, "the first sample of the start");
    EXPECT_TRUE(CCpuUsage().EnablePerfCounters(FALSE));
    CCpuUsage another;
    another.GetCpuUsage();
    sampler.GetCpuUsage();
    expect(1, "later samples of the same start");
    CCpuUsage::ForgetLibraryState();
    another.GetCpuUsage();
    expect(0, "the first sample of the next start");

    for (int k = 0; k < 2; ++k) {
        if (made[k]) RegDeleteKeyA(HKEY_LOCAL_MACHINE, keys[k]);
        else RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, keys[k], kValue);
    }
}

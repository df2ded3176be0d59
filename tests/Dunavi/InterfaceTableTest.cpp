// The provider's interface table: names and speeds kept from the interface table, byte counts
// from the kernel's list while it names the same interfaces, a fresh table when it does not.
#include "InterfaceTable.h"

#include <gtest/gtest.h>

namespace {

// What the scripted sources hand out, and how often they were read.
struct Scripted
{
    std::vector<InterfaceReading> rows;
    std::vector<std::string> kernelNames;
    std::string kernelList;
    bool kernelReadable = true;
    int tableReads = 0;
    int kernelReads = 0;
} s_scripted;

BOOL ScriptedTable(std::vector<InterfaceReading>* rows, std::vector<std::string>* kernelNames)
{
    ++s_scripted.tableReads;
    *rows = s_scripted.rows;
    *kernelNames = s_scripted.kernelNames;
    return !rows->empty();
}

BOOL ScriptedKernelList(std::string* text)
{
    ++s_scripted.kernelReads;
    *text = s_scripted.kernelList;
    return s_scripted.kernelReadable;
}

const char kHeader[] = "Inter-|   Receive                |  Transmit\n"
                       " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets\n";

std::string KernelLine(const char* name, ULONGLONG received, ULONGLONG sent)
{
    char line[200];
    snprintf(line, sizeof(line), "%6s:%llu 10 0 0 0 0 0 0 %llu 20 0 0 0 0 0 0\n", name, received, sent);
    return line;
}

class InterfaceTable : public testing::Test
{
protected:
    void SetUp() override
    {
        s_scripted = Scripted();
        s_scripted.rows = { { L"lo", 100000000, 1, 2 }, { L"eth0", 1000000000, 3, 4 } };
        s_scripted.kernelNames = { "lo", "eth0" };
    }
    std::vector<InterfaceReading> Read()
    {
        std::vector<InterfaceReading> read;
        m_table.Read(&read);
        return read;
    }
    CInterfaceTable m_table{ { ScriptedTable, ScriptedKernelList } };
};

} // namespace

TEST(KernelInterfaceList, LinesGiveNamesAndCounts)
{
    std::string text = std::string(kHeader) + KernelLine("lo", 5, 6) + "  eth0:5000000000 1 2 3 4 5 6 7 42 1\n" +
                       "  ifb0: 1 2 3\n" + "    : 1 2 3 4 5 6 7 8 9\n" + "  wlan0: 7 0 0 0 0 0 0 0 8";
    std::vector<KernelInterfaceCount> counts = ParseKernelInterfaceCounts(text.c_str());
    ASSERT_EQ(3u, counts.size());  // the header, a line cut short and a line without a name are left out
    EXPECT_EQ("lo", counts[0].name);
    EXPECT_EQ(5u, counts[0].received);
    EXPECT_EQ(6u, counts[0].sent);
    EXPECT_EQ("eth0", counts[1].name);  // the count against the colon, past 2^32
    EXPECT_EQ(5000000000ull, counts[1].received);
    EXPECT_EQ(42u, counts[1].sent);
    EXPECT_EQ("wlan0", counts[2].name);  // the last line without its line end
    EXPECT_EQ(8u, counts[2].sent);
    EXPECT_TRUE(ParseKernelInterfaceCounts("").empty());
}

TEST_F(InterfaceTable, CountsComeFromTheKernelListWhileItNamesTheTablesInterfaces)
{
    s_scripted.kernelList = kHeader + KernelLine("eth0", 5000000000ull, 70) + KernelLine("lo", 10, 20);
    std::vector<InterfaceReading> read = Read();
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(L"eth0", read[1].name);
    EXPECT_EQ(1000000000u, read[1].bandwidth);
    EXPECT_EQ(static_cast<DWORD>(5000000000ull), read[1].received);  // the 32-bit counter wraps
    EXPECT_EQ(5000000070ull, read[1].total);
    EXPECT_EQ(10u, read[0].received);

    s_scripted.kernelList = kHeader + KernelLine("lo", 15, 20) + KernelLine("eth0", 300, 0);
    read = Read();
    EXPECT_EQ(15u, read[0].received);
    EXPECT_EQ(300u, read[1].received);
    EXPECT_EQ(1, s_scripted.tableReads);  // names and speeds kept
}

TEST_F(InterfaceTable, AChangeInTheKernelListBringsAFreshTable)
{
    s_scripted.kernelList = kHeader + KernelLine("lo", 1, 0) + KernelLine("eth0", 3, 0);
    Read();
    // A new interface: its row, name and speed from a fresh table.
    s_scripted.rows.push_back({ L"Wireless", 54000000, 0, 0 });
    s_scripted.kernelNames.push_back("wlan0");
    s_scripted.kernelList += KernelLine("wlan0", 9, 1);
    std::vector<InterfaceReading> read = Read();
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(L"Wireless", read[2].name);
    EXPECT_EQ(9u, read[2].received);
    EXPECT_EQ(2, s_scripted.tableReads);
    Read();
    EXPECT_EQ(2, s_scripted.tableReads);
}

TEST_F(InterfaceTable, WithoutAMatchingKernelListEveryReadTakesTheTable)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> kernelNames;
        std::string kernelList;
        bool readable;
    } cases[] = {
        { "other names", { "lo", "eth0" }, kHeader + KernelLine("lo", 1, 0) + KernelLine("enp3s0", 3, 0), true },
        { "two rows of one name", { "lo", "lo" }, kHeader + KernelLine("lo", 1, 0) + KernelLine("eth0", 3, 0), true },
        { "not readable", { "lo", "eth0" }, "", false },
    };
    for (const Case& c : cases) {
        SetUp();
        CInterfaceTable table({ ScriptedTable, ScriptedKernelList });
        s_scripted.kernelNames = c.kernelNames;
        s_scripted.kernelList = c.kernelList;
        s_scripted.kernelReadable = c.readable;
        std::vector<InterfaceReading> read;
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(table.Read(&read)) << c.what;
        ASSERT_EQ(2u, read.size()) << c.what;
        EXPECT_EQ(3u, read[1].received) << c.what;  // the table's own counts
        EXPECT_EQ(3, s_scripted.tableReads) << c.what;
        EXPECT_EQ(1, s_scripted.kernelReads) << c.what;  // not asked again once it failed to match
    }
}

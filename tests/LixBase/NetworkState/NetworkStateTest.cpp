#include <gtest/gtest.h>
#include <vector>
#include "NetworkState.h"

namespace {

// A stand-in interface table: the rows it holds, or a failure it answers with.
struct FakeTable
{
    std::vector<MIB_IFROW> rows;
    DWORD failure = NO_ERROR;
    std::vector<ULONG> offered;  // the buffer size of every call
};

FakeTable fake;

DWORD WINAPI ReadFakeTable(PMIB_IFTABLE table, PULONG size, BOOL)
{
    fake.offered.push_back(*size);
    if (fake.failure != NO_ERROR) return fake.failure;
    const ULONG needed =
        ULONG(offsetof(MIB_IFTABLE, table) + fake.rows.size() * sizeof(MIB_IFROW));
    if (*size < needed) {
        *size = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    table->dwNumEntries = DWORD(fake.rows.size());
    for (size_t i = 0; i < fake.rows.size(); ++i) table->table[i] = fake.rows[i];
    return NO_ERROR;
}

MIB_IFROW Row(DWORD type, DWORD status)
{
    MIB_IFROW row = {};
    row.dwType = type;
    row.dwOperStatus = static_cast<decltype(row.dwOperStatus)>(status);
    return row;
}

struct Flags
{
    int any, ppp, slip, tokenRing, ethernet, other;
};

void ExpectFlags(const Flags& expected, const CNetworkState& state)
{
    EXPECT_EQ(expected.any, state.m_any);
    EXPECT_EQ(expected.ppp, state.m_ppp);
    EXPECT_EQ(expected.slip, state.m_slip);
    EXPECT_EQ(expected.tokenRing, state.m_tokenRing);
    EXPECT_EQ(expected.ethernet, state.m_ethernet);
    EXPECT_EQ(expected.other, state.m_other);
}

const DWORD Loopback = 24, Ethernet = 6, Ppp = 23, Slip = 28, TokenRing = 9, Other = 1;
const DWORD Down = 1, Unreachable = 2, Disconnected = 3, Connected = 4, Operational = 5;

} // namespace

TEST(NetworkState, InterfacesUpOfTheFiveKindsSetTheirFlags)
{
    struct Case
    {
        const char* what;
        std::vector<MIB_IFROW> rows;
        Flags expected;
    };
    const Case cases[] = {
        {"no interface", {}, {0, 0, 0, 0, 0, 0}},
        {"loopback only", {Row(Loopback, Operational)}, {0, 0, 0, 0, 0, 0}},
        {"ethernet up, PPP unreachable",
         {Row(Ethernet, Operational), Row(Ppp, Unreachable)}, {1, 0, 0, 0, 1, 0}},
        {"connected counts as up", {Row(Ethernet, Connected)}, {1, 0, 0, 0, 1, 0}},
        {"down, disconnected",
         {Row(Ethernet, Down), Row(Ppp, Disconnected), Row(Other, Unreachable)},
         {0, 0, 0, 0, 0, 0}},
        {"each kind",
         {Row(Ppp, Connected), Row(Slip, Operational), Row(TokenRing, Operational),
          Row(Other, Connected)},
         {1, 1, 1, 1, 0, 1}},
        {"a flag stays once set", {Row(Slip, Operational), Row(Slip, Down)}, {1, 0, 1, 0, 0, 0}},
        {"unknown kinds up", {Row(71, Operational), Row(131, Operational)}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake = FakeTable();
        fake.rows = c.rows;
        ExpectFlags(c.expected, CNetworkState(&ReadFakeTable));
        EXPECT_EQ(1u, fake.offered.size()) << "a small table is read in one call";
    }
}

TEST(NetworkState, ALargeTableIsReadAgainAtTheSizeItNeeds)
{
    fake = FakeTable();
    fake.rows.assign(59, Row(Loopback, Operational));
    fake.rows.push_back(Row(Ethernet, Operational));  // the 60th row, past the first buffer
    CNetworkState state(&ReadFakeTable);
    ExpectFlags({1, 0, 0, 0, 1, 0}, state);
    ASSERT_EQ(2u, fake.offered.size());
    EXPECT_EQ(32768u, fake.offered[0]);
    EXPECT_GT(fake.offered[1], 32768u);
}

TEST(NetworkState, AFailingCallReadsAsNoNetwork)
{
    for (DWORD failure : {DWORD(ERROR_NOT_SUPPORTED), DWORD(ERROR_INVALID_PARAMETER)}) {
        fake = FakeTable();
        fake.rows = {Row(Ethernet, Operational)};
        fake.failure = failure;
        ExpectFlags({0, 0, 0, 0, 0, 0}, CNetworkState(&ReadFakeTable));
    }
}

TEST(NetworkState, TheSystemTableGivesConsistentFlags)
{
    CNetworkState state;
    const int anyKind =
        state.m_ppp | state.m_slip | state.m_tokenRing | state.m_ethernet | state.m_other;
    EXPECT_EQ(anyKind, state.m_any);
}

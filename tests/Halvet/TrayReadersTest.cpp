#include <gtest/gtest.h>
#include <string.h>
#include <algorithm>
#include <vector>
#include "TrayReport.h"
#include "TrayToolbarLayout.h"

namespace {

void Put32(std::vector<BYTE>& bytes, int offset, DWORD value) { memcpy(&bytes[offset], &value, 4); }
void Put64(std::vector<BYTE>& bytes, int offset, ULONG64 value) { memcpy(&bytes[offset], &value, 8); }

TEST(TrayToolbarLayout, ThirtyTwoBitButtonsAndItemDataWidenHandlesWithTheirSign)
{
    std::vector<BYTE> button(20, 0xCC), item(24, 0xCC);
    Put32(button, 12, 0x00A01000);
    Put32(button, 16, 0x80B02000);
    Put32(item, 0, 0xFFFF8042);   // a window handle with its top bit set
    Put32(item, 4, 7);
    Put32(item, 8, WM_APP + 3);
    Put32(item, 20, 0x0001002F);
    const CTrayToolbarLayout& narrow = CTrayToolbarLayout::Narrow;
    EXPECT_EQ(20, narrow.ButtonSize());
    EXPECT_EQ(24, narrow.ItemSize());
    EXPECT_EQ(0x00A01000u, narrow.ItemAddress(button.data()));
    EXPECT_EQ(0x80B02000u, narrow.TipAddress(button.data()));
    TrayToolbarItem read = narrow.ReadItem(item.data());
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(-0x7FBE)), read.owner);
    EXPECT_EQ(7u, read.id);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 3), read.callback);
    EXPECT_EQ(reinterpret_cast<HICON>(static_cast<LONG_PTR>(0x0001002F)), read.icon);
}

TEST(TrayToolbarLayout, SixtyFourBitButtonsAndItemDataAreNaturallyAligned)
{
    std::vector<BYTE> button(32, 0xCC), item(32, 0xCC);
    Put64(button, 16, 0x00007FF612340000ull);
    Put64(button, 24, 0x00007FF656780000ull);
    Put64(item, 0, 0x10086);
    Put32(item, 8, 2);
    Put32(item, 12, WM_USER + 9);
    Put64(item, 24, 0x20055);
    const CTrayToolbarLayout& wide = CTrayToolbarLayout::Wide;
    EXPECT_EQ(32, wide.ButtonSize());
    EXPECT_EQ(32, wide.ItemSize());
    EXPECT_EQ(0x00007FF612340000ull, wide.ItemAddress(button.data()));
    EXPECT_EQ(0x00007FF656780000ull, wide.TipAddress(button.data()));
    TrayToolbarItem read = wide.ReadItem(item.data());
    EXPECT_EQ(reinterpret_cast<HWND>(0x10086), read.owner);
    EXPECT_EQ(2u, read.id);
    EXPECT_EQ(static_cast<UINT>(WM_USER + 9), read.callback);
    EXPECT_EQ(reinterpret_cast<HICON>(0x20055), read.icon);
}

// A report payload: the fields before the tip, then the tip bytes as given.
std::vector<BYTE> Payload(DWORD message, DWORD owner, DWORD id, const std::vector<BYTE>& tip)
{
    const size_t fields = 32;
    std::vector<BYTE> bytes(fields + tip.size(), 0);
    Put32(bytes, 4, message);
    Put32(bytes, 8, 280);
    Put32(bytes, 12, owner);
    Put32(bytes, 16, id);
    Put32(bytes, 20, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    Put32(bytes, 24, WM_APP + 1);
    Put32(bytes, 28, 0xFFFFF00D);
    std::copy(tip.begin(), tip.end(), bytes.begin() + fields);
    return bytes;
}

COPYDATASTRUCT Data(std::vector<BYTE>& bytes, size_t size)
{
    COPYDATASTRUCT data = {};
    data.cbData = static_cast<DWORD>(size);
    data.lpData = bytes.data();
    return data;
}

TEST(TrayReport, FieldsAreReadWithSignedIdsAndWidenedHandles)
{
    std::vector<BYTE> bytes = Payload(NIM_MODIFY, 0x80000123, 0xFFFFFFFE, {'A', 'B', 0});
    TrayReport report;
    ASSERT_TRUE(ReadTrayReport(Data(bytes, bytes.size()), &report));
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), report.message);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(0x80000123))), report.owner);
    EXPECT_EQ(-2, report.id);
    EXPECT_EQ(static_cast<DWORD>(NIF_MESSAGE | NIF_ICON | NIF_TIP), report.flags);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 1), report.callback);
    EXPECT_EQ(reinterpret_cast<HICON>(static_cast<LONG_PTR>(-0xFF3)), report.icon);
    EXPECT_STREQ("AB", report.tip);
}

TEST(TrayReport, TipsAreReadInTheirEncodingAndNeverPastThePayload)
{
    struct Case {
        const char* name;
        std::vector<BYTE> tip;
        size_t cut;  // bytes of the tip inside cbData
        const char* expected;
    };
    const Case cases[] = {
        {"ANSI", {'A', 'B', 0, 'X'}, 4, "AB"},
        {"UTF-16", {'A', 0, 0, 0, 'X', 0}, 6, "A"},
        {"UTF-16 of two letters", {'H', 0, 'i', 0, 0, 0}, 6, "Hi"},
        {"two zero bytes", {0, 0, 'X', 0}, 4, ""},
        {"no tip at all", {}, 0, ""},
        {"one byte", {'Q', 'R', 'S', 0}, 1, "Q"},
        {"ANSI without terminator", {'A', 'B', 'C', 'D'}, 3, "ABC"},
        {"UTF-16 without terminator", {'A', 0, 'B', 0, 'C', 0}, 5, "AB"},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = Payload(NIM_ADD, 0x10, 1, c.tip);
        TrayReport report;
        ASSERT_TRUE(ReadTrayReport(Data(bytes, 32 + c.cut), &report)) << c.name;
        EXPECT_STREQ(c.expected, report.tip) << c.name;
    }
}

TEST(TrayReport, AnAnsiTipIsCutAt499Bytes)
{
    std::vector<BYTE> tip(600, 'x');
    EXPECT_EQ(499, TipToAnsi(tip.data(), static_cast<int>(tip.size())).GetLength());
}

TEST(TrayReport, APayloadShorterThanItsFieldsIsRefused)
{
    std::vector<BYTE> bytes = Payload(NIM_ADD, 0x10, 1, {'A', 0});
    TrayReport report;
    EXPECT_FALSE(ReadTrayReport(Data(bytes, 31), &report));
    EXPECT_FALSE(ReadTrayReport(Data(bytes, 0), &report));
    COPYDATASTRUCT empty = {};
    empty.cbData = 300;
    EXPECT_FALSE(ReadTrayReport(empty, &report));
}

} // namespace

// Reading what the shell's tray window is given, in both layouts, from buffers built by hand.
#include <gtest/gtest.h>
#include <cstring>
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include "TrayPayload.h"

namespace {

void PutDword(std::vector<BYTE>& bytes, size_t offset, DWORD value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    memcpy(bytes.data() + offset, &value, 4);
}

void PutTip(std::vector<BYTE>& bytes, size_t offset, const wchar_t* tip)
{
    size_t size = (wcslen(tip) + 1) * sizeof(wchar_t);
    if (bytes.size() < offset + size)
        bytes.resize(offset + size);
    memcpy(bytes.data() + offset, tip, size);
}

// Wine's layout: the fixed part, then mask and colour bits of a width x height icon.
std::vector<BYTE> WinePayload(DWORD flags, const wchar_t* tip, int width = 0, int height = 0)
{
    std::vector<BYTE> bytes(960);
    PutDword(bytes, 0, 0x10044);
    PutDword(bytes, 4, 7);
    PutDword(bytes, 8, flags);
    PutDword(bytes, 12, WM_APP + 3);
    PutTip(bytes, 16, tip);
    if (width) {
        PutDword(bytes, 944, width);
        PutDword(bytes, 948, height);
        PutDword(bytes, 952, 1);
        PutDword(bytes, 956, 32);
        bytes.resize(960 + (width * height + 15) / 16 * 2 + width * height * 4, 0x5A);
    }
    return bytes;
}

std::vector<BYTE> WindowsPayload(DWORD message, const wchar_t* tip)
{
    std::vector<BYTE> bytes(8 + 956);
    PutDword(bytes, 0, 0x34753423);
    PutDword(bytes, 4, message);
    PutDword(bytes, 8, 956);
    PutDword(bytes, 12, 0x10044);
    PutDword(bytes, 16, 9);
    PutDword(bytes, 20, NIF_ICON | NIF_TIP);
    PutDword(bytes, 24, WM_APP + 4);
    PutDword(bytes, 28, 0x30077);
    PutTip(bytes, 32, tip);
    return bytes;
}

bool Read(ULONG_PTR dwData, const std::vector<BYTE>& bytes, TrayChange* change)
{
    return ReadTrayPayload(dwData, bytes.data(), static_cast<DWORD>(bytes.size()), change);
}

TEST(TrayPayload, ReadsWinesLayout)
{
    std::vector<BYTE> bytes = WinePayload(NIF_MESSAGE | NIF_ICON | NIF_TIP, L"tip \u20ac", 20, 16);
    TrayChange change;
    ASSERT_TRUE(Read(NIM_MODIFY, bytes, &change));
    EXPECT_EQ(DWORD(NIM_MODIFY), change.message);
    EXPECT_EQ(0x10044u, change.owner);
    EXPECT_EQ(7u, change.id);
    EXPECT_EQ(DWORD(NIF_MESSAGE | NIF_ICON | NIF_TIP), change.flags);
    EXPECT_EQ(WM_APP + 3u, change.callbackMessage);
    EXPECT_EQ(0u, change.icon);
    EXPECT_STREQ(L"tip \u20ac", change.tip);
    // The mask is 20 x 16 bits, whatever its rows take in the bitmap.
    EXPECT_EQ(bytes.data() + 960, change.maskBits);
    EXPECT_EQ(40u, change.maskSize);
    EXPECT_EQ(bytes.data() + 960 + 40, change.colorBits);
    EXPECT_EQ(20u * 16 * 4, change.colorSize);
    EXPECT_EQ(20, change.iconWidth);
    EXPECT_EQ(16, change.iconHeight);
}

TEST(TrayPayload, PassesWindowsLayoutThrough)
{
    TrayChange change;
    ASSERT_TRUE(Read(1, WindowsPayload(NIM_DELETE, L"shell"), &change));
    EXPECT_EQ(DWORD(NIM_DELETE), change.message);
    EXPECT_EQ(0x10044u, change.owner);
    EXPECT_EQ(9u, change.id);
    EXPECT_EQ(WM_APP + 4u, change.callbackMessage);
    EXPECT_EQ(0x30077u, change.icon);
    EXPECT_STREQ(L"shell", change.tip);
    EXPECT_EQ(nullptr, change.colorBits);
}

TEST(TrayPayload, RefusesWhatIsNoIconChange)
{
    TrayChange change;
    EXPECT_FALSE(Read(NIM_SETFOCUS, WinePayload(0, L""), &change));
    EXPECT_FALSE(Read(NIM_SETVERSION, WinePayload(0, L""), &change));
    EXPECT_FALSE(Read(1, WindowsPayload(NIM_SETVERSION, L""), &change));
    EXPECT_FALSE(Read(NIM_ADD, std::vector<BYTE>(15), &change)) << "shorter than the fields";
    EXPECT_FALSE(ReadTrayPayload(NIM_ADD, nullptr, 0, &change));
}

TEST(TrayPayload, ReadsNothingPastTheData)
{
    // A tip cut short without its terminator, and icon bits that do not all arrive.
    std::vector<BYTE> cut = WinePayload(NIF_TIP, L"abcdef");
    cut.resize(16 + 3 * sizeof(wchar_t));
    TrayChange change;
    ASSERT_TRUE(Read(NIM_ADD, cut, &change));
    EXPECT_STREQ(L"abc", change.tip);

    std::vector<BYTE> shortIcon = WinePayload(NIF_ICON, L"", 16, 16);
    shortIcon.pop_back();
    ASSERT_TRUE(Read(NIM_ADD, shortIcon, &change));
    EXPECT_EQ(nullptr, change.colorBits);

    std::vector<BYTE> tooLarge = WinePayload(NIF_ICON, L"", 16, 16);
    PutDword(tooLarge, 944, 0x7FFFFFFF);
    ASSERT_TRUE(Read(NIM_ADD, tooLarge, &change));
    EXPECT_EQ(nullptr, change.colorBits);

    std::vector<BYTE> withoutFlag = WinePayload(0, L"", 16, 16);
    ASSERT_TRUE(Read(NIM_DELETE, withoutFlag, &change));
    EXPECT_EQ(nullptr, change.colorBits) << "bits taken without NIF_ICON";
}

struct TipCase {
    std::wstring tip;
    std::string ansi;
};

TEST(TrayPayload, ReportsTipsInTheAnsiCodePageZeroFilled)
{
    ASSERT_EQ(1252u, GetACP());
    const TipCase cases[] = {
        {L"", ""},
        {L"A", "A"},  // 41 00 00 00: also what a reader of UTF-16 makes of it
        {L"\u20ac5", "\x80" "5"},
        {L"\u0152\n\u00e9", "\x8c\n\xe9"},
        {std::wstring(127, L'\u00e9'), std::string(127, '\xe9')},
    };
    for (const TipCase& tipCase : cases) {
        TrayChange change;
        lstrcpynW(change.tip, tipCase.tip.c_str(), 128);
        change.message = NIM_ADD;
        change.owner = 0x10044;
        change.id = 0xFFFFFFFE;
        TrayIconMessage report;
        memset(&report, 0xCC, sizeof(report));
        MakeTrayIconMessage(change, reinterpret_cast<HICON>(static_cast<INT_PTR>(0x50066)), &report);
        EXPECT_EQ(tipCase.ansi, std::string(report.szTip));
        for (size_t i = tipCase.ansi.size(); i < sizeof(report.szTip); ++i)
            ASSERT_EQ(0, report.szTip[i]) << "byte " << i << " of the tip field";
        EXPECT_EQ(0u, report.reserved);
        EXPECT_EQ(0x10044u, report.hWnd);
        EXPECT_EQ(0xFFFFFFFEu, report.uID);
        EXPECT_EQ(0x50066u, report.hIcon);
    }
}

TEST(TrayPayload, ReportFieldsLieWhereTheWidgetReadsThem)
{
    EXPECT_EQ(4u, offsetof(TrayIconMessage, message));
    EXPECT_EQ(12u, offsetof(TrayIconMessage, hWnd));
    EXPECT_EQ(16u, offsetof(TrayIconMessage, uID));
    EXPECT_EQ(20u, offsetof(TrayIconMessage, uFlags));
    EXPECT_EQ(24u, offsetof(TrayIconMessage, uCallbackMessage));
    EXPECT_EQ(28u, offsetof(TrayIconMessage, hIcon));
    EXPECT_EQ(32u, offsetof(TrayIconMessage, szTip));
}

} // namespace

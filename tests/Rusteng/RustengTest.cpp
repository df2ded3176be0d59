// Notification-icon reports, driven by a stand-in owner's Shell_NotifyIcon calls through Wine's
// shell tray (explorer.exe). The chain is synchronous: the owner's call returns once the tray
// window, the relay and the window given to installhook have handled the change, so every report
// of a command has arrived when the command's answer does.
#include <gtest/gtest.h>
#include <cstring>
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>
#include "PngWriter.h"
#include "Rusteng.h"
#include "StandInProcess.h"
#include "StandInWindow.h"
#include "TrayTestProtocol.h"

using namespace TrayTest;

namespace {

struct Received {
    DWORD size;
    TrayIconMessage report;
    HICON icon;
    std::vector<DWORD> iconBits;   // the colour image of a 16 x 16 icon, top row first
    std::vector<DWORD> drawn;      // the icon drawn on black at its own size
};

const int kIconSize = 16;

std::vector<DWORD> ExpectedIcon(DWORD seed)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            pixels.push_back(TestIconPixel(seed, x, y));
    return pixels;
}

// A 32-bit top-down square picture.
BITMAPINFO PictureFormat(int size)
{
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

std::vector<DWORD> ColourBits(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    std::vector<DWORD> pixels(kIconSize * kIconSize);
    BITMAPINFO format = PictureFormat(kIconSize);
    HDC screen = GetDC(nullptr);
    if (!info.hbmColor || !GetDIBits(screen, info.hbmColor, 0, kIconSize, pixels.data(), &format, DIB_RGB_COLORS))
        pixels.clear();
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap = {};
    GetObject(info.hbmMask, sizeof(bitmap), &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

std::vector<DWORD> Drawn(HICON icon, int size)
{
    BITMAPINFO format = PictureFormat(size);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    memset(bits, 0, size * size * 4);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + size * size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    for (DWORD& pixel : pixels)
        pixel |= 0xFF000000;  // only the colours are compared
    return pixels;
}

std::string AnsiOf(const wchar_t* text)
{
    char ansi[256] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof(ansi), nullptr, nullptr);
    return ansi;
}

class RustengTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_fixture = this;
        m_window = StandIn::MakeWindow("RustengTestWindow", ReportWindowProc);
        // The test's own window starts Wine's desktop, whose explorer.exe owns the tray window.
        ASSERT_TRUE(PumpMessagesUntil([] { return FindWindowA("Shell_TrayWnd", nullptr) != nullptr; }))
            << "no shell tray window";
        m_tray = FindWindowA("Shell_TrayWnd", nullptr);
        ASSERT_TRUE(m_owner.Start(TRAY_ICON_OWNER_UNIX, HandleArgument(m_window)));
        ASSERT_TRUE(PumpMessagesUntil([this] { return m_ownerWindow != nullptr; }));
        ASSERT_TRUE(installhook(m_window));
    }

    void TearDown() override
    {
        removehook();
        if (m_ownerWindow) {
            PostMessageA(m_ownerWindow, WM_CLOSE, 0, 0);
            m_owner.WaitForExit();
        }
        DestroyWindow(m_window);
        s_fixture = nullptr;
    }

    static LRESULT CALLBACK ReportWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (s_fixture && message == WM_COPYDATA)
            s_fixture->Receive(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (s_fixture && message == kOwnerReady)
            s_fixture->m_ownerWindow = reinterpret_cast<HWND>(wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // The icon is read while the report is handled: the library frees it once it is replaced.
    void Receive(const COPYDATASTRUCT& data)
    {
        Received received = {data.cbData, {}, nullptr, {}, {}};
        memcpy(&received.report, data.lpData, data.cbData < sizeof(TrayIconMessage) ? data.cbData : sizeof(TrayIconMessage));
        received.icon = TrayReportIcon(received.report.hIcon);
        received.iconBits = ColourBits(received.icon);
        if (received.icon)
            received.drawn = Drawn(received.icon, IconWidth(received.icon));
        m_received.push_back(received);
    }

    // Runs one Shell_NotifyIcon call in the owner; returns its result (-1: no answer).
    LRESULT Notify(DWORD message, DWORD id, DWORD flags, const wchar_t* tip = L"", DWORD callback = 0,
                   DWORD iconSeed = 0, DWORD iconKind = kColour16)
    {
        TrayCommand command = {message, m_ansi, id, flags, callback, iconSeed ? iconKind : kNoIcon, iconSeed, {}};
        lstrcpynW(command.tip, tip, 128);
        return RunInOwner(m_ownerWindow, command);
    }

    // The one report of the last command.
    Received TakeReport()
    {
        EXPECT_EQ(1u, m_received.size()) << "reports of one change";
        Received last = m_received.empty() ? Received{} : m_received.back();
        m_received.clear();
        return last;
    }

    void ExpectReport(const Received& received, DWORD message, DWORD id, DWORD flags)
    {
        EXPECT_EQ(sizeof(TrayIconMessage), received.size);
        EXPECT_EQ(message, received.report.message);
        EXPECT_EQ(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_ownerWindow)), received.report.hWnd);
        EXPECT_EQ(id, received.report.uID);
        EXPECT_EQ(flags, received.report.uFlags);
    }

    void ExpectTip(const Received& received, const wchar_t* tip)
    {
        std::string expected = AnsiOf(tip);
        EXPECT_EQ(expected, std::string(received.report.szTip));
        const char* field = received.report.szTip;
        for (size_t i = expected.size(); i < sizeof(received.report.szTip); ++i)
            ASSERT_EQ(0, field[i]) << "the tip is not zero-filled at " << i;
    }

    void ExpectIcon(const Received& received, DWORD seed, const char* pngName)
    {
        ASSERT_NE(nullptr, received.icon);
        EXPECT_EQ(ExpectedIcon(seed), received.iconBits);
        EXPECT_EQ(ExpectedIcon(seed), received.drawn);
        if (!received.drawn.empty())
            PngWriter::SaveArgb(pngName, received.drawn.data(), kIconSize, kIconSize);
    }

    bool TrayAnswersAsSubclassed() { return TrayIsHooked(m_tray); }

    bool ShellRuns()
    {
        DWORD process = 0;
        GetWindowThreadProcessId(m_tray, &process);
        HANDLE shell = OpenProcess(SYNCHRONIZE, FALSE, process);
        bool running = shell && WaitForSingleObject(shell, 0) == WAIT_TIMEOUT;
        if (shell)
            CloseHandle(shell);
        DWORD_PTR answer = 0;
        return running && IsWindow(m_tray) && SendMessageTimeoutA(m_tray, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }

    static RustengTest* s_fixture;
    HWND m_window = nullptr;
    HWND m_tray = nullptr;
    CStandInProcess m_owner;
    HWND m_ownerWindow = nullptr;
    DWORD m_ansi = 0;
    std::vector<Received> m_received;
};

RustengTest* RustengTest::s_fixture = nullptr;

TEST_F(RustengTest, AddModifyAndDeleteReachTheWindowAsReports)
{
    ASSERT_EQ(1252u, GetACP()) << "the tips below are written for the Western code page";
    // "€" and "Œ" lie outside Latin-1 and inside the code page: read as UTF-16 by the widget's
    // rule they would come out wrong.
    const wchar_t* addTip = L"\u20ac 12 \u00e9t\u00e9";
    const wchar_t* newTip = L"\u0152uvre\nline two";
    for (DWORD ansi : {0u, 1u}) {
        SCOPED_TRACE(ansi ? "Shell_NotifyIconA" : "Shell_NotifyIconW");
        m_ansi = ansi;
        const DWORD id = 40 + ansi;

        ASSERT_EQ(TRUE, Notify(NIM_ADD, id, NIF_MESSAGE | NIF_ICON | NIF_TIP, addTip, WM_APP + 5, 1));
        Received added = TakeReport();
        ExpectReport(added, NIM_ADD, id, NIF_MESSAGE | NIF_ICON | NIF_TIP);
        EXPECT_EQ(WM_APP + 5u, added.report.uCallbackMessage);
        ExpectTip(added, addTip);
        ExpectIcon(added, 1, ansi ? "Rusteng-added-ansi.png" : "Rusteng-added-wide.png");

        ASSERT_EQ(TRUE, Notify(NIM_MODIFY, id, NIF_TIP, newTip));
        Received tipChanged = TakeReport();
        ExpectReport(tipChanged, NIM_MODIFY, id, NIF_TIP);
        ExpectTip(tipChanged, newTip);

        ASSERT_EQ(TRUE, Notify(NIM_MODIFY, id, NIF_ICON, L"", 0, 2));
        Received iconChanged = TakeReport();
        ExpectReport(iconChanged, NIM_MODIFY, id, NIF_ICON);
        ExpectIcon(iconChanged, 2, ansi ? "Rusteng-modified-ansi.png" : "Rusteng-modified-wide.png");
        EXPECT_NE(added.icon, iconChanged.icon) << "a new picture must come with a new handle";
        ICONINFO info;
        EXPECT_FALSE(GetIconInfo(added.icon, &info)) << "the replaced icon is not freed";

        ASSERT_EQ(TRUE, Notify(NIM_MODIFY, id, NIF_MESSAGE, L"", WM_APP + 9));
        Received callbackChanged = TakeReport();
        ExpectReport(callbackChanged, NIM_MODIFY, id, NIF_MESSAGE);
        EXPECT_EQ(WM_APP + 9u, callbackChanged.report.uCallbackMessage);

        ASSERT_EQ(TRUE, Notify(NIM_DELETE, id, 0));
        ExpectReport(TakeReport(), NIM_DELETE, id, 0);
        EXPECT_FALSE(GetIconInfo(iconChanged.icon, &info)) << "the deleted icon is not freed";
    }
}

TEST_F(RustengTest, IconsOfOtherShapesArriveDrawable)
{
    for (DWORD kind : {kMonochrome, kColour24}) {
        SCOPED_TRACE(kind == kMonochrome ? "monochrome" : "24 x 24");
        ASSERT_EQ(TRUE, Notify(NIM_ADD, 90 + kind, NIF_ICON, L"", 0, 6, kind));
        Received added = TakeReport();
        HICON original = MakeTestIcon(kind, 6);
        EXPECT_EQ(Drawn(original, IconSize(kind)), added.drawn);
        DestroyIcon(original);
        ASSERT_EQ(TRUE, Notify(NIM_DELETE, 90 + kind, 0));
        TakeReport();
    }
}

TEST_F(RustengTest, SamePictureKeepsItsHandle)
{
    ASSERT_EQ(TRUE, Notify(NIM_ADD, 50, NIF_ICON, L"", 0, 3));
    HICON first = TakeReport().icon;
    ASSERT_EQ(TRUE, Notify(NIM_MODIFY, 50, NIF_ICON, L"", 0, 3));
    EXPECT_EQ(first, TakeReport().icon);
    ASSERT_EQ(TRUE, Notify(NIM_DELETE, 50, 0));
    TakeReport();
}

TEST_F(RustengTest, AfterRemoveHookTheShellWorksAsBefore)
{
    EXPECT_TRUE(TrayAnswersAsSubclassed());
    ASSERT_EQ(TRUE, Notify(NIM_ADD, 60, NIF_ICON | NIF_TIP, L"kept", 0, 4));
    HICON reported = TakeReport().icon;

    removehook();
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(reported, &info)) << "removehook keeps the icons it made";
    EXPECT_FALSE(TrayAnswersAsSubclassed()) << "the tray window did not get its procedure back";
    EXPECT_EQ(TRUE, Notify(NIM_ADD, 61, NIF_ICON | NIF_TIP, L"after", 0, 5)) << "the tray refuses icons";
    EXPECT_EQ(TRUE, Notify(NIM_MODIFY, 60, NIF_TIP, L"changed"));
    EXPECT_TRUE(m_received.empty()) << "a report arrived after removehook";
    EXPECT_TRUE(ShellRuns());

    // The tray can be reached again.
    ASSERT_TRUE(installhook(m_window));
    ASSERT_EQ(TRUE, Notify(NIM_DELETE, 61, 0));
    ExpectReport(TakeReport(), NIM_DELETE, 61, 0);
    ASSERT_EQ(TRUE, Notify(NIM_DELETE, 60, 0));
    TakeReport();
}

// A client on a thread of its own, which the test can stop answering or end.
class ClientThread
{
public:
    explicit ClientThread(bool endWithoutRemoving) : m_endWithoutRemoving(endWithoutRemoving)
    {
        m_installed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(m_installed, 20000);
    }
    ~ClientThread()
    {
        SetEvent(m_release);
        PumpMessagesUntil([this] { return WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0; });
        CloseHandle(m_thread);
        CloseHandle(m_release);
        CloseHandle(m_installed);
    }
    bool Installed() const { return m_result; }
    bool Released() const { return WaitForSingleObject(m_release, 0) == WAIT_OBJECT_0; }
    void End() { SetEvent(m_release); WaitForSingleObject(m_thread, 20000); }

private:
    static DWORD WINAPI Run(void* parameter)
    {
        ClientThread* client = static_cast<ClientThread*>(parameter);
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        client->m_result = installhook(window);
        SetEvent(client->m_installed);
        // Answers nothing until released.
        WaitForSingleObject(client->m_release, 60000);
        if (!client->m_endWithoutRemoving)
            removehook();
        return 0;
    }

    bool m_endWithoutRemoving;
    HANDLE m_installed;
    HANDLE m_release;
    HANDLE m_thread;
    bool m_result = false;
};

TEST_F(RustengTest, RelayThatStopsAnsweringDoesNotHoldTheShell)
{
    removehook();
    ClientThread client(false);
    ASSERT_TRUE(client.Installed());
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(TRUE, Notify(NIM_ADD, 70, NIF_TIP, L"held"));
    ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_FALSE(client.Released()) << "the call returned only once the client answered";
    printf("Shell_NotifyIcon returned after %llu ms while the relay did not answer\n", elapsed);
    EXPECT_EQ(TRUE, Notify(NIM_DELETE, 70, 0));
}

TEST_F(RustengTest, ClientThatEndsWithoutRemoveHookLeavesTheShellWorking)
{
    removehook();
    {
        ClientThread client(true);
        ASSERT_TRUE(client.Installed());
        client.End();
    }
    // The relay window went with its thread: the next change gives the tray its procedure back.
    EXPECT_EQ(TRUE, Notify(NIM_ADD, 80, NIF_TIP, L"orphan"));
    EXPECT_FALSE(TrayAnswersAsSubclassed());
    EXPECT_EQ(TRUE, Notify(NIM_DELETE, 80, 0));
    EXPECT_TRUE(ShellRuns());
    EXPECT_TRUE(m_received.empty());
}

} // namespace

// The start-up scan of a notification toolbar: a real toolbar control of the test's own whose
// buttons carry item data and tips in this process's memory, read as the shell's would be; one in
// a stand-in tray process; and one on a thread of its own that hangs.
#include "HalvetFixture.h"
#include <commctrl.h>
#include <utility>
#include "LayerButton.h"
#include "LayerImage.h"
#include "PngWriter.h"
#include "StandInProcess.h"
#include "StandInWindow.h"
#include "TrayStandInProtocol.h"
#include "TrayToolbarScan.h"

namespace {

using TrayStandIn::WideItem;

HWND g_toolbar;
HWND TestToolbar() { return g_toolbar; }

// The stand-in tray's toolbar, as it reports it to the test's window.
HWND g_standInToolbar;
HWND StandInToolbar() { return g_standInToolbar; }
LRESULT CALLBACK StandInReport(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TrayStandIn::kToolbarReady)
        g_standInToolbar = reinterpret_cast<HWND>(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

using TrayStandIn::AddTrayButton;
using TrayStandIn::MakeTrayToolbar;

} // namespace

class TrayScan : public HalvetFixture
{
protected:
    void SetUp() override
    {
        HalvetFixture::SetUp();
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        g_toolbar = MakeTrayToolbar(&m_parent);
        WNDCLASSA withIcon = {};
        withIcon.lpfnWndProc = DefWindowProcA;
        withIcon.lpszClassName = "HalvetTestIconOwner";
        withIcon.hIcon = m_classIcon = SolidIcon(0xFF00C0C0);
        RegisterClassA(&withIcon);
        CHalvetObject::SetToolbarFinder(TestToolbar);
    }

    void TearDown() override
    {
        HalvetFixture::TearDown();
        DestroyWindow(m_parent);
        UnregisterClassA("HalvetTestIconOwner", nullptr);
        DestroyIcon(m_classIcon);
    }

    void AddButton(const WideItem* item, const wchar_t* tip)
    {
        ASSERT_TRUE(AddTrayButton(g_toolbar, reinterpret_cast<DWORD_PTR>(item), tip));
    }

    // A widget with the unknown picture, after its start-up scan.
    CHalvetObject* ScannedWidget()
    {
        CHalvetObject* widget = NewWidgetWithUnknownPicture();
        if (widget)
            widget->SendMessage(WM_TIMER, IDT_TRAY_SCAN, 0);
        return widget;
    }

    HWND m_parent = nullptr;
    HICON m_classIcon = nullptr;
    std::vector<WideItem> m_items;
};

TEST_F(TrayScan, TheScanMirrorsLiveOwnersWithUsableTips)
{
    HWND live = NewOwner(), dead = NewOwner();
    HWND classed = CreateWindowExA(0, "HalvetTestIconOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    m_owners.push_back(classed);
    DestroyWindow(dead);
    HICON red = SolidIcon(0xFFC00000), gone = SolidIcon(0xFF0000C0);
    m_icons = {red};
    DestroyIcon(gone);

    std::wstring tip126(126, L'x'), tip127(127, L'y');
    m_items = {
        {live, 1, WM_APP + 1, {}, red},
        {live, 2, WM_APP + 2, {}, red},
        {live, 3, WM_APP + 3, {}, red},
        {dead, 4, WM_APP + 4, {}, red},
        {classed, 5, WM_APP + 5, {}, gone},
        {live, 6, WM_APP + 6, {}, gone},
        {live, 7, WM_APP + 7, {}, red},
    };
    AddButton(&m_items[0], L"Hello");
    AddButton(&m_items[1], tip127.c_str());
    AddButton(&m_items[2], L"Two\nlines");
    AddButton(&m_items[3], L"Dead owner");
    AddButton(&m_items[4], L"Class icon");
    AddButton(&m_items[5], L"Unknown");
    AddButton(&m_items[6], tip126.c_str());
    // Item data at an address that nothing maps.
    AddButton(reinterpret_cast<const WideItem*>(0x10), L"Unmapped");

    CHalvetObject* widget = ScannedWidget();
    ASSERT_NE(nullptr, widget);

    struct Expected { UINT id; const char* tip; DWORD middle; };
    const Expected expected[] = {
        {1, "Hello", 0xFFC00000},
        {3, "Two<br>lines", 0xFFC00000},
        {5, "Class icon", 0xFF00C0C0},
        {6, "Unknown", kUnknownBlue},
        {7, nullptr, 0xFFC00000},
    };
    ASSERT_EQ(5u, widget->GetEntries().size());
    for (size_t i = 0; i < 5; ++i) {
        const Expected& e = expected[i];
        TrayIconEntry* entry = widget->GetEntries()[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.id, entry->id);
        EXPECT_EQ(WM_APP + e.id, entry->callback);
        EXPECT_STREQ(e.tip ? CString(e.tip) : CString(tip126.c_str()), entry->tip);
        EXPECT_STREQ(entry->tip, ToolText(entry->button));
        EXPECT_EQ(e.middle, MiddleOf(entry->button));
    }
}

// The shell's tray is another process: its toolbar answers into memory reserved in that process,
// whose item data and tips are read out of it. Its icons are no use here (the system keeps icon
// handles per process), so every copy takes the unknown picture.
TEST_F(TrayScan, TheScanReadsTheTrayOfAnotherProcess)
{
    g_standInToolbar = nullptr;
    HWND window = StandIn::MakeWindow("HalvetScanTestWindow", StandInReport);
    CStandInProcess tray;
    ASSERT_TRUE(tray.Start(TRAY_STAND_IN_UNIX, HandleArgument(window)));
    ASSERT_TRUE(PumpMessagesUntil([] { return g_standInToolbar != nullptr; }));
    CHalvetObject::SetToolbarFinder(StandInToolbar);
    CHalvetObject* widget = ScannedWidget();
    ASSERT_NE(nullptr, widget);

    using namespace TrayStandIn;
    struct Expected { int place; const char* tip; };
    const Expected expected[] = {{kLive, "Hello"}, {kTwoLines, "Two<br>lines"}, {kClassIcon, "Class icon"}};
    ASSERT_EQ(3u, widget->GetEntries().size());
    for (size_t i = 0; i < 3; ++i) {
        const UINT id = expected[i].place + 1;
        TrayIconEntry* entry = widget->GetEntries()[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(id, entry->id);
        EXPECT_EQ(WM_APP + id, entry->callback);
        DWORD ownerProcess = 0;
        GetWindowThreadProcessId(entry->owner, &ownerProcess);
        EXPECT_EQ(tray.ProcessId(), ownerProcess);
        EXPECT_STREQ(expected[i].tip, entry->tip);
        EXPECT_EQ(kUnknownBlue, MiddleOf(entry->button));
    }
    PostThreadMessageA(GetWindowThreadProcessId(g_standInToolbar, nullptr), WM_QUIT, 0, 0);
    EXPECT_TRUE(tray.WaitForExit());
    DestroyWindow(window);
}

namespace {

// A notification toolbar on a thread of its own that stops answering at its second button, as a
// hung shell would, until the test releases it.
class HungToolbar
{
public:
    explicit HungToolbar(const std::vector<std::pair<const WideItem*, const wchar_t*>>& buttons) : m_buttons(buttons)
    {
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        s_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Run, this, 0, &m_threadId);
        WaitForSingleObject(m_ready, 20000);
    }
    ~HungToolbar()
    {
        Release();
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 20000);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
        CloseHandle(s_release);
    }
    HWND Toolbar() const { return m_toolbar; }
    bool Released() const { return WaitForSingleObject(s_release, 0) == WAIT_OBJECT_0; }
    void Release() { SetEvent(s_release); }
    // Ends the thread after the release; whether its late answer had memory to go into.
    bool AnsweredIntoLiveMemory()
    {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        return WaitForSingleObject(m_thread, 20000) == WAIT_OBJECT_0 && s_answerWritable;
    }

private:
    // Once released, the toolbar answers into the memory it was given: a shell whose memory was
    // freed meanwhile would fault there (which a window procedure here survives unseen).
    static LRESULT CALLBACK Hanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == TB_GETBUTTON && wParam >= 1) {
            WaitForSingleObject(s_release, 60000);
            MEMORY_BASIC_INFORMATION memory = {};
            s_answerWritable = VirtualQuery(reinterpret_cast<void*>(lParam), &memory, sizeof(memory)) &&
                               memory.State == MEM_COMMIT && memory.Protect == PAGE_READWRITE;
        }
        return CallWindowProcA(s_original, window, message, wParam, lParam);
    }

    static DWORD WINAPI Run(void* parameter)
    {
        HungToolbar* self = static_cast<HungToolbar*>(parameter);
        HWND parent = nullptr;
        self->m_toolbar = MakeTrayToolbar(&parent);
        for (const auto& button : self->m_buttons)
            AddTrayButton(self->m_toolbar, reinterpret_cast<DWORD_PTR>(button.first), button.second);
        s_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(self->m_toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Hanging)));
        SetEvent(self->m_ready);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DestroyWindow(parent);
        return 0;
    }

    std::vector<std::pair<const WideItem*, const wchar_t*>> m_buttons;
    HANDLE m_ready;
    HANDLE m_thread;
    DWORD m_threadId = 0;
    HWND m_toolbar = nullptr;
    static HANDLE s_release;
    static WNDPROC s_original;
    static bool s_answerWritable;
};

HANDLE HungToolbar::s_release = nullptr;
WNDPROC HungToolbar::s_original = nullptr;
bool HungToolbar::s_answerWritable = false;

} // namespace

TEST_F(TrayScan, AToolbarThatStopsAnsweringEndsTheScanAndKeepsTheMemoryItAnswersInto)
{
    HWND owner = NewOwner();
    HICON red = SolidIcon(0xFFC00000);
    m_icons = {red};
    m_items = {{owner, 1, WM_APP + 1, {}, red}, {owner, 2, WM_APP + 2, {}, red}};
    HungToolbar hung({{&m_items[0], L"Answered"}, {&m_items[1], L"Never answered"}});
    ASSERT_NE(nullptr, hung.Toolbar());

    std::vector<ScannedTrayIcon> icons = ScanTrayToolbar(hung.Toolbar());
    EXPECT_FALSE(hung.Released()) << "the scan waited for the hung toolbar";
    ASSERT_EQ(1u, icons.size());
    EXPECT_STREQ("Answered", icons[0].tip);

    // The question the toolbar was left with is answered later, into memory that must still be there.
    hung.Release();
    EXPECT_TRUE(hung.AnsweredIntoLiveMemory());
}

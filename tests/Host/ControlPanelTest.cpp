// The control panel driven through its messages, on a test application folder with stub lix
// libraries; its boxes are answered through the framework's hook.
#include <gtest/gtest.h>
#include "Afx.h"
#include "ControlPanelDlg.h"
#include "HostTestFolder.h"
#include "LixInstance.h"
#include "LixInstanceList.h"
#include "LixLibrary.h"
#include "LixLibraryList.h"
#include "KavriApp.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "Resource.h"
#include "TestDataObject.h"
#include "TestPaths.h"
#include "WatchBaseline.h"
#include "WindowPicture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

CWinApp test_app;  // names the boxes' caption after this program

bool PrepareThread()
{
    INITCOMMONCONTROLSEX classes = { sizeof(classes), ICC_LISTVIEW_CLASSES };
    InitCommonControlsEx(&classes);
    return SUCCEEDED(OleInitialize(nullptr));
}
const bool thread_ready = PrepareThread();

// Dispatches this thread's messages for the given time, through the pre-translation walk.
void Pump(DWORD milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        Sleep(5);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout = 10000)
{
    DWORD end = GetTickCount() + timeout;
    while (!done()) {
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
        Pump(20);
    }
    return true;
}

// --- Reading the menus the panel shows -------------------------------------------------------------

struct MenuItem
{
    UINT id;  // 0 for separators and submenus
    std::string text;
    bool greyed;
    bool checked;
    std::vector<MenuItem> items;  // of a submenu
};
typedef std::vector<MenuItem> Menu;

Menu ReadMenu(HMENU menu)
{
    Menu items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = sizeof(text);
        GetMenuItemInfoA(menu, i, TRUE, &info);
        MenuItem item = { info.hSubMenu ? 0 : info.wID, text, (info.fState & MFS_GRAYED) != 0,
                          (info.fState & MFS_CHECKED) != 0, {} };
        if (info.fType & MFT_SEPARATOR) item.text = "-";
        if (info.hSubMenu) item.items = ReadMenu(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

Menu g_shown;
int g_menusShown;

BOOL CALLBACK FindPopupMenu(HWND hWnd, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(hWnd, name, sizeof(name));
    if (lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(hWnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hWnd;
    return FALSE;
}

// Runs inside the menu's own loop: reads the open menu, then closes it.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND popup = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPopupMenu, reinterpret_cast<LPARAM>(&popup));
    if (popup == nullptr) return;
    g_shown = ReadMenu(reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)));
    ++g_menusShown;
    EndMenu();
}

// What the panel shows when sent this message: an empty menu when it shows none.
Menu ShownMenu(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_shown.clear();
    g_menusShown = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, ReadOpenMenu);
    SendMessageA(panel, message, wParam, lParam);
    KillTimer(nullptr, timer);
    return g_shown;
}

std::vector<std::string> Texts(const Menu& menu)
{
    std::vector<std::string> texts;
    for (const MenuItem& item : menu)
        texts.push_back(item.text + (item.greyed && item.text != "-" ? " (greyed)" : ""));
    return texts;
}

// --- List views -----------------------------------------------------------------------------------

std::string Cell(HWND list, int row, int column)
{
    char text[256] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::string> Row(HWND list, int row, int columns)
{
    std::vector<std::string> cells;
    for (int column = 0; column < columns; ++column) cells.push_back(Cell(list, row, column));
    return cells;
}

int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

void SelectRow(HWND list, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int FindRow(HWND list, int column, const char* text)
{
    for (int row = 0; row < RowCount(list); ++row)
        if (Cell(list, row, column) == text) return row;
    return -1;
}

// --- An exit that arrives inside a box -------------------------------------------------------------

HWND g_exitPanel;
const char* g_exitBoxText;  // the box in which the exit arrives: the first whose text holds this
bool g_exitPosted;
bool g_listLivedThroughTheBox;

// Answers every box with Yes or OK. The chosen box first runs a loop of its own, as a shown box
// does, in which the exit command posted from the tray menu or at a session's end arrives.
int AnswerWithExitInside(HWND, LPCSTR text, LPCSTR, UINT type)
{
    if (!g_exitPosted && strstr(text, g_exitBoxText) != nullptr) {
        g_exitPosted = true;
        PostMessageA(g_exitPanel, WM_COMMAND, ID_EXIT, 0);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        auto* panel = static_cast<CControlPanelDlg*>(CWnd::FromHandlePermanent(g_exitPanel));
        g_listLivedThroughTheBox = panel->GetInstances() != nullptr && panel->GetInstances()->GetCount() >= 0;
    }
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

// Records the list-view messages of a refill that a list view receives.
class RefillRecorder
{
public:
    explicit RefillRecorder(HWND list) : m_list(list)
    {
        s_calls.clear();
        m_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Record)));
        s_old = m_old;
    }
    ~RefillRecorder() { SetWindowLongPtrA(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old)); }

    // "redraw off", "clear", "row" and "redraw on", in order.
    static std::vector<std::string> Calls() { return s_calls; }

private:
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SETREDRAW) s_calls.push_back(wParam ? "redraw on" : "redraw off");
        if (message == LVM_DELETEALLITEMS) s_calls.push_back("clear");
        if (message == LVM_INSERTITEMA) s_calls.push_back("row");
        return CallWindowProcA(s_old, window, message, wParam, lParam);
    }

    HWND m_list;
    WNDPROC m_old;
    static WNDPROC s_old;
    static std::vector<std::string> s_calls;
};
WNDPROC RefillRecorder::s_old;
std::vector<std::string> RefillRecorder::s_calls;

const int kLibraryColumns = 6;
const int kInstanceColumns = 5;

} // namespace

// A panel over Good, Mono (mono-process), Inactive and BadVersion, with two Good lixes to restore.
class ControlPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(thread_ready);
        app = HostTestFolder::Make("panel", "[Kavri]\r\nLanguage=2\r\n[Good]\r\nActive=1\r\n[Mono]\r\nActive=1\r\n"
                                            "[BadVersion]\r\nActive=1\r\n");
        const char* libraries[][2] = { { "Good", "StubGood" }, { "Mono", "StubMono" },
                                       { "Inactive", "StubInactive" }, { "BadVersion", "StubBadVersion" } };
        for (auto& library : libraries) HostTestFolder::AddLibrary(app, library[0], library[1]);
        HostTestFolder::SaveInstance(app, "20260101000000", "Good");
        HostTestFolder::SaveInstance(app, "00000000000007", "Good");
    }

    void TearDown() override
    {
        panel.reset();
        TestPaths::RemoveTree(app);
    }

    // The panel as its modal run starts it, hidden: the lixes come up from its message queue.
    void Open()
    {
        Create();
        Pump(0);
    }

    void Create()
    {
        panel.reset(new CControlPanelDlg(nullptr, app));
        ASSERT_TRUE(panel->Create(IDD_CONTROL_PANEL));
        libraryView = ::GetDlgItem(*panel, IDC_LIBRARY_LIST);
        instanceView = ::GetDlgItem(*panel, IDC_INSTANCE_LIST);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return panel->SendMessage(message, wParam, lParam); }
    void Command(UINT id) { Send(WM_COMMAND, id); }

    CLixLibrary* Library(const char* name) { return panel->GetLibraries()->FindByName(name); }
    CLixInstanceList& Lixes() { return *panel->GetInstances(); }
    LIXHANDLE Handle(int index) { return Lixes().GetAt(index)->GetHandle(); }

    template <typename Fn>
    Fn StubExport(const char* library, const char* name)
    {
        HMODULE module = GetModuleHandleA(HostTestFolder::LibraryPath(app, library));
        return reinterpret_cast<Fn>(GetProcAddress(module, name));
    }
    std::string Log(const char* library)
    {
        CString log;
        if (auto read = StubExport<void (*)(CString*)>(library, "StubLog")) read(&log);
        return static_cast<const char*>(log);
    }

    Menu LibraryMenu(const char* name)
    {
        SelectRow(libraryView, FindRow(libraryView, 0, name));
        NMHDR notify = { libraryView, IDC_LIBRARY_LIST, static_cast<UINT>(NM_RCLICK) };
        return ShownMenu(*panel, WM_NOTIFY, IDC_LIBRARY_LIST, reinterpret_cast<LPARAM>(&notify));
    }

    void SelectLix(const char* id) { SelectRow(instanceView, FindRow(instanceView, 2, id)); }

    // Drops a file on the panel as the shell does, and lets the panel handle the drop.
    void Drop(const CString& path)
    {
        IDropTarget* target = panel->GetDropTarget().GetDropTargetInterface();
        TestDataObject data;
        data.OfferFiles({ path });
        POINTL point = { 1, 1 };
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(&data, 0, point, &effect);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(&data, 0, point, &effect);
        Pump(50);
    }

    Menu TrayMenu() { return ShownMenu(*panel, WMU_NOTIFY_TASKBAR_ICON, 0, WM_RBUTTONDOWN); }

    CString app;
    std::unique_ptr<CControlPanelDlg> panel;
    HWND libraryView = nullptr;
    HWND instanceView = nullptr;
};

TEST_F(ControlPanel, ListsShowTheRecordsInReverseOrder)
{
    MessageBoxRecorder boxes;
    Open();
    EXPECT_EQ(2u, boxes.Boxes().size());  // the wrong version's two boxes, nothing else
    char title[128] = "";
    GetWindowTextA(*panel, title, sizeof(title));
    EXPECT_STREQ(" Kavri 1.1.b - Control Panel", title);  // Language 2 reads English

    CLixLibraryList& libraries = *panel->GetLibraries();
    ASSERT_EQ(4, RowCount(libraryView));
    for (int row = 0; row < 4; ++row) {
        CString name;
        libraries.GetAt(3 - row)->GetLixDllName(name);
        EXPECT_EQ(std::string(name), Cell(libraryView, row, 0)) << row;
    }
    EXPECT_EQ((std::vector<std::string>{ "Good", "Label Good", "201", "1.1", "2", "X" }),
              Row(libraryView, FindRow(libraryView, 0, "Good"), kLibraryColumns));
    EXPECT_EQ((std::vector<std::string>{ "Inactive", "Label Inactive", "205", "1.1", "0", "" }),
              Row(libraryView, FindRow(libraryView, 0, "Inactive"), kLibraryColumns));

    // The counter id was restored first, so it stands last.
    ASSERT_EQ(2, RowCount(instanceView));
    EXPECT_EQ((std::vector<std::string>{ "Good", "Title 20260101000000", "20260101000000", "", "-" }),
              Row(instanceView, 0, kInstanceColumns));
    EXPECT_EQ("00000000000007", Cell(instanceView, 1, 2));

    // A changed alarm and a hidden lix show after the widgets' reports.
    StubExport<void (*)(LIXHANDLE, const char*)>("Good", "StubSetAlarm")(Handle(1), "20261231235958");
    Library("Good")->HideLix(Handle(1));
    Send(WMU_LIX_CHANGED);
    EXPECT_EQ((std::vector<std::string>{ "Good", "Title 20260101000000", "20260101000000", "X", "2026/12/31 23:59:58" }),
              Row(instanceView, 0, kInstanceColumns));
    EXPECT_NE(std::string::npos, Log("Good").find("alarm 00000000000007;alarm 20260101000000;"));

    panel->ShowWindow(SW_SHOW);
    panel->UpdateWindow();  // the first paint hides it
    Command(ID_CONTROL_PANEL);
    SaveScreenPicture(*panel, "ControlPanel.png");
}

TEST_F(ControlPanel, AlarmTexts)
{
    EXPECT_STREQ("-", CControlPanelDlg::FormatAlarm(""));
    EXPECT_STREQ("2026/01/02 03:04:05", CControlPanelDlg::FormatAlarm("20260102030405"));
}

TEST_F(ControlPanel, TrayMenuOffersOneNewLixPerLoadedLibrary)
{
    MessageBoxRecorder boxes;
    Open();
    EXPECT_TRUE(ShownMenu(*panel, WMU_NOTIFY_TASKBAR_ICON, 0, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(ShownMenu(*panel, WMU_NOTIFY_TASKBAR_ICON, 0, WM_LBUTTONDBLCLK).empty());

    Menu tray = TrayMenu();
    EXPECT_EQ((std::vector<std::string>{ "New lix", "-", "Show all", "Hide all", "-", "Control panel", "-",
                                         "Start with Windows", "-", "www.kavri.org", "About Kavri...", "-", "Exit" }),
              Texts(tray));
    ASSERT_EQ(13u, tray.size());
    UINT commands[] = { 0, 0, ID_SHOW_ALL, ID_HIDE_ALL, 0, ID_CONTROL_PANEL, 0, ID_LOAD_AT_STARTUP, 0,
                        ID_WEB_SITE, ID_ABOUT, 0, ID_EXIT };
    for (size_t i = 0; i < tray.size(); ++i) EXPECT_EQ(commands[i], tray[i].id) << i;

    // Loaded libraries only, in the order of the library list, numbered from the range's start.
    std::vector<std::string> expected;
    CLixLibraryList& libraries = *panel->GetLibraries();
    for (int i = 0; i < libraries.GetCount(); ++i) {
        CString label;
        libraries.GetAt(i)->GetLixDllLabel(label);
        if (libraries.GetAt(i)->IsLoaded()) expected.push_back(std::string(label));
    }
    ASSERT_EQ(expected, Texts(tray[0].items));
    UINT monoCommand = 0;
    for (size_t i = 0; i < tray[0].items.size(); ++i) {
        EXPECT_EQ(ID_NEW_LIX_FIRST + i, tray[0].items[i].id);
        if (tray[0].items[i].text == "Label Mono") monoCommand = tray[0].items[i].id;
    }

    // A mono-process library with a lix is greyed until that lix is gone.
    Command(monoCommand);
    ASSERT_EQ(3, Lixes().GetCount());
    EXPECT_EQ("Mono", Cell(instanceView, 0, 0));
    for (const MenuItem& item : TrayMenu()[0].items) EXPECT_EQ(item.id == monoCommand, item.greyed) << item.text;
    Send(WMU_LIX_DELETED, static_cast<WPARAM>(Handle(2)));
    for (const MenuItem& item : TrayMenu()[0].items) EXPECT_FALSE(item.greyed) << item.text;
    EXPECT_EQ(2, RowCount(instanceView));
}

TEST_F(ControlPanel, NewLixSubmenuHoldsAtMostItsCommandRange)
{
    for (int i = 0; i < 101; ++i) {
        CString folder;
        folder.Format("Lib%03d", i);
        HostTestFolder::AddLibrary(app, folder, "StubNamed");
        WritePrivateProfileStringA(folder, "Active", "1", app + "\\Kavri.ini");
    }
    MessageBoxRecorder boxes;
    Open();
    Menu newLix = TrayMenu()[0].items;
    ASSERT_EQ(100u, newLix.size());
    EXPECT_EQ(UINT(ID_NEW_LIX_LAST), newLix.back().id);
}

TEST_F(ControlPanel, LibraryAndInstanceMenusFollowTheSelection)
{
    MessageBoxRecorder boxes;
    Open();
    EXPECT_EQ((std::vector<std::string>{ "New lix", "-", "Deactivate", "-", "Restore its lixes", "Close its lixes" }),
              Texts(LibraryMenu("Good")));
    EXPECT_EQ((std::vector<std::string>{ "New lix", "-", "Deactivate", "-", "Restore its lixes", "Close its lixes (greyed)" }),
              Texts(LibraryMenu("Mono")));
    EXPECT_EQ((std::vector<std::string>{ "Activate" }), Texts(LibraryMenu("Inactive")));
    // The wrong version's record has no name: its row is found by the empty name.
    EXPECT_EQ((std::vector<std::string>{ "Activate" }), Texts(LibraryMenu("")));

    LibraryMenu("Mono");
    Command(ID_LIBRARY_NEW_LIX);
    EXPECT_EQ(3, Lixes().GetCount());
    EXPECT_EQ((std::vector<std::string>{ "New lix (greyed)", "-", "Deactivate", "-", "Restore its lixes", "Close its lixes" }),
              Texts(LibraryMenu("Mono")));

    // No selection: no menu at all.
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED;
    SendMessageA(instanceView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    NMHDR notify = { instanceView, IDC_INSTANCE_LIST, static_cast<UINT>(NM_RCLICK) };
    EXPECT_TRUE(ShownMenu(*panel, WM_NOTIFY, IDC_INSTANCE_LIST, reinterpret_cast<LPARAM>(&notify)).empty());
    EXPECT_EQ(0, g_menusShown);
    SelectLix("20260101000000");
    EXPECT_EQ((std::vector<std::string>{ "Delete", "-", "Show", "Hide" }),
              Texts(ShownMenu(*panel, WM_NOTIFY, IDC_INSTANCE_LIST, reinterpret_cast<LPARAM>(&notify))));
}

TEST_F(ControlPanel, LixCommandsActOnTheSelectedLix)
{
    MessageBoxRecorder boxes;
    Open();
    auto visible = [&](int index) { return Lixes().GetAt(index)->GetLibrary()->IsLixVisible(Handle(index)); };
    Command(ID_HIDE_ALL);
    EXPECT_EQ(0, visible(0) + visible(1));
    Command(ID_SHOW_ALL);
    EXPECT_EQ(2, visible(0) + visible(1));

    SelectLix("20260101000000");
    Command(ID_LIX_HIDE);
    EXPECT_EQ(0, visible(1));
    EXPECT_EQ(1, visible(0));
    Command(ID_LIX_SHOW);
    EXPECT_EQ(1, visible(1));

    NMHDR click = { instanceView, IDC_INSTANCE_LIST, static_cast<UINT>(NM_CLICK) };
    Send(WM_NOTIFY, IDC_INSTANCE_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_NE(std::string::npos, Log("Good").find("animate 20260101000000;"));

    // The widget asks, then reports its deletion; the host destroys it.
    Command(ID_LIX_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return Lixes().GetCount() == 1; }));
    EXPECT_NE(std::string::npos, Log("Good").find("delete 20260101000000;destroy 20260101000000;"));
    EXPECT_EQ(1, RowCount(instanceView));
}

TEST_F(ControlPanel, ActivationWritesTheSettingAndRestoresOnlyOnRequest)
{
    MessageBoxRecorder boxes;
    Open();
    LibraryMenu("Good");
    Command(ID_LIBRARY_ACTIVATE);
    EXPECT_FALSE(Library("Good")->IsLoaded());
    EXPECT_EQ(0, Lixes().GetCount());
    EXPECT_EQ(0, GetPrivateProfileIntA("Good", "Active", -1, app + "\\Kavri.ini"));
    EXPECT_EQ("", Cell(libraryView, FindRow(libraryView, 0, "Good"), 5));

    SelectRow(libraryView, FindRow(libraryView, 0, "Good"));
    Command(ID_LIBRARY_ACTIVATE);
    EXPECT_TRUE(Library("Good")->IsLoaded());
    EXPECT_EQ(1, GetPrivateProfileIntA("Good", "Active", -1, app + "\\Kavri.ini"));
    EXPECT_EQ(0, Lixes().GetCount());  // activation restores nothing

    SelectRow(libraryView, FindRow(libraryView, 0, "Good"));
    Command(ID_LIBRARY_LOAD);
    EXPECT_EQ(2, Lixes().GetCount());
    SelectRow(libraryView, FindRow(libraryView, 0, "Good"));  // a refill forgets the selection
    Command(ID_LIBRARY_LOAD);  // no duplicates
    EXPECT_EQ(2, Lixes().GetCount());
    SelectRow(libraryView, FindRow(libraryView, 0, "Good"));
    Command(ID_LIBRARY_UNLOAD);
    EXPECT_EQ(0, Lixes().GetCount());
    EXPECT_EQ(0, RowCount(instanceView));
    EXPECT_NE(std::string::npos, Log("Good").find("save 00000000000007;destroy 00000000000007;"));

    // A library whose file now answers another version: the box, and still activated.
    HostTestFolder::AddLibrary(app, "Inactive", "StubBadVersion");
    size_t shown = boxes.Boxes().size();
    SelectRow(libraryView, FindRow(libraryView, 0, "Inactive"));
    Command(ID_LIBRARY_ACTIVATE);
    EXPECT_FALSE(Library("Inactive")->IsLoaded());
    ASSERT_EQ(shown + 1, boxes.Boxes().size());
    EXPECT_NE(-1, boxes.Boxes().back().text.Find("Inactive.lix"));
    EXPECT_EQ(1, GetPrivateProfileIntA("Inactive", "Active", -1, app + "\\Kavri.ini"));
}

// Widgets report every show and hide: fifty restored or shown together give one refill of the
// list, after the last report, without drawing the list at every row.
TEST_F(ControlPanel, ABurstOfVisibilityReportsRefillsTheListOnce)
{
    MessageBoxRecorder boxes;
    Open();
    RefillRecorder recorder(instanceView);
    Library("Good")->HideLix(Handle(0));
    for (int i = 0; i < 20; ++i) panel->PostMessage(WMU_LIX_VISIBILITY, static_cast<WPARAM>(Handle(i % 2)));
    EXPECT_TRUE(PumpUntil([&] { return Cell(instanceView, 1, 3) == "X"; }));
    Pump(0);  // whatever the burst left queued is taken
    EXPECT_EQ((std::vector<std::string>{ "redraw off", "clear", "row", "row", "redraw on" }), recorder.Calls());

    Library("Good")->ShowLix(Handle(0));
    panel->PostMessage(WMU_LIX_VISIBILITY, static_cast<WPARAM>(Handle(0)));
    EXPECT_TRUE(PumpUntil([&] { return Cell(instanceView, 1, 3).empty(); })) << "a later report refills again";
}

TEST_F(ControlPanel, AnswersTheWidgetsMessages)
{
    MessageBoxRecorder boxes;
    Open();
    Send(WMU_LIX_CREATE, 201);
    ASSERT_EQ(3, Lixes().GetCount());
    EXPECT_EQ(3, RowCount(instanceView));
    Send(WMU_LIX_CREATE, 999);  // no library with that number
    EXPECT_EQ(3, Lixes().GetCount());

    auto resizing = StubExport<int (*)(LIXHANDLE)>("Good", "StubResizing");
    Send(WMU_LIX_RESIZE_START, static_cast<WPARAM>(Handle(1)));
    EXPECT_EQ((std::vector<int>{ 1, 0, 1 }),
              (std::vector<int>{ resizing(Handle(0)), resizing(Handle(1)), resizing(Handle(2)) }));
    Send(WMU_LIX_RESIZE_END, static_cast<WPARAM>(Handle(1)));
    EXPECT_EQ(0, resizing(Handle(0)) + resizing(Handle(2)));

    Library("Good")->HideLix(Handle(0));
    Send(WMU_LIX_VISIBILITY, static_cast<WPARAM>(Handle(0)));
    EXPECT_TRUE(PumpUntil([&] { return Cell(instanceView, 2, 3) == "X"; }));

    LIXHANDLE gone = Handle(0);
    Send(WMU_LIX_DELETED, static_cast<WPARAM>(gone));
    Send(WMU_LIX_DELETED, static_cast<WPARAM>(gone));  // a second report finds no record
    EXPECT_EQ(2, Lixes().GetCount());
    EXPECT_EQ(2, RowCount(instanceView));

    // Keys and mouse moves go to the lix that takes them (the stub takes its id's last digit).
    MSG key = {};
    key.hwnd = *panel;
    key.message = WM_KEYDOWN;
    key.wParam = 7;
    EXPECT_TRUE(AfxPreTranslateMessage(&key));
}

TEST_F(ControlPanel, SessionEndSavesAndExitsOnlyWhenTheSessionEnds)
{
    MessageBoxRecorder boxes;
    Open();
    auto saves = [&] {
        std::string log = Log("Good");
        size_t count = 0;
        for (size_t at = log.find("save "); at != std::string::npos; at = log.find("save ", at + 1)) ++count;
        return count;
    };
    EXPECT_NE(0, Send(WM_QUERYENDSESSION));  // the logoff goes on
    EXPECT_EQ(2u, saves());
    Send(WM_ENDSESSION, FALSE);  // cancelled: saved, still running
    Pump(0);  // whatever it posted is taken
    EXPECT_EQ(4u, saves());
    ASSERT_NE(nullptr, panel->GetInstances());
    EXPECT_EQ(2, Lixes().GetCount());

    Send(WM_ENDSESSION, TRUE);
    ASSERT_TRUE(PumpUntil([&] { return panel->GetInstances() == nullptr; }));
    EXPECT_EQ(8u, saves());  // once at the session's end, once more by the exit command
    EXPECT_NE(std::string::npos, Log("Good").find("destroy 00000000000007;"));
}

// Shown while it owns the lixes, the panel would have every one of them restacked above it, and
// hidden at its first paint it would hand the activation to one of them: they come up after it.
TEST_F(ControlPanel, RestoresTheLixesOnceItsFirstPaintHasHiddenIt)
{
    MessageBoxRecorder boxes;
    Create();
    EXPECT_EQ(0, Lixes().GetCount());
    panel->ShowWindow(SW_SHOWNORMAL);  // as its modal run shows it
    Pump(0);
    EXPECT_FALSE(panel->IsWindowVisible());
    ASSERT_EQ(2, Lixes().GetCount());
    auto hostShown = StubExport<int (*)(LIXHANDLE)>("Good", "StubHostShown");
    EXPECT_EQ(0, hostShown(Handle(0)) + hostShown(Handle(1)));
    EXPECT_EQ(2, RowCount(instanceView));

    // Shown by the user before the restore, it stays shown.
    Create();
    panel->ShowWindow(SW_SHOWNORMAL);
    panel->UpdateWindow();
    Command(ID_CONTROL_PANEL);
    Pump(0);
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(2, Lixes().GetCount());
}

// The shell's tray holds the icon while the panel lives, and a panel ended right after its start
// leaves none behind.
TEST_F(ControlPanel, TheTrayIconLivesAsLongAsThePanel)
{
    auto iconShown = [](HWND window) {
        NOTIFYICONDATAA icon = {};
        icon.cbSize = sizeof(icon);
        icon.hWnd = window;
        return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;  // refused for an icon the tray lacks
    };
    MessageBoxRecorder boxes;
    Open();
    HWND window = *panel;
    EXPECT_TRUE(PumpUntil([&] { return iconShown(window); }));
    panel.reset();
    EXPECT_FALSE(iconShown(window));
    Create();
    window = *panel;
    panel.reset();
    EXPECT_FALSE(iconShown(window));
}

TEST_F(ControlPanel, ShowsAndHidesWithoutEverEnding)
{
    MessageBoxRecorder boxes;
    Open();
    panel->ShowWindow(SW_SHOW);
    panel->UpdateWindow();
    EXPECT_FALSE(panel->IsWindowVisible());  // hidden at its first paint

    Send(WM_HOTKEY, HOTKEY_CONTROL_PANEL, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'P'));
    Pump(50);
    panel->UpdateWindow();
    EXPECT_TRUE(panel->IsWindowVisible());
    Send(WM_HOTKEY, 5);  // another hot key: nothing
    Pump(50);
    EXPECT_TRUE(panel->IsWindowVisible());
    Command(ID_CONTROL_PANEL);
    EXPECT_FALSE(panel->IsWindowVisible());

    for (UINT hide : { UINT(IDOK), UINT(IDCANCEL), UINT(WM_CLOSE) }) {
        Command(ID_CONTROL_PANEL);
        ASSERT_TRUE(panel->IsWindowVisible());
        if (hide == WM_CLOSE)
            Send(WM_CLOSE);
        else
            Command(hide);
        Pump(50);
        EXPECT_FALSE(panel->IsWindowVisible()) << hide;
        EXPECT_NE(nullptr, panel->GetInstances());
    }
    EXPECT_NE(std::string::npos, Log("Good").find("save 00000000000007;save 20260101000000;"));  // the close box
}

// The watcher's reports of a new library's folder and file, taken together: they arm one timer,
// which the test ticks.
TEST_F(ControlPanel, ABurstOfLibraryFolderChangesGivesOneRescan)
{
    MessageBoxRecorder boxes;
    Open();
    ASSERT_EQ(2u, boxes.Boxes().size());  // the wrong version, at the scan
    const CDirWatcher& watcher = panel->GetLibraryWatcher();
    ASSERT_TRUE(WaitForBaselineAfter(watcher, 0));
    const unsigned listed = watcher.GetBaselineCount();
    HostTestFolder::AddLibrary(app, "Other", "StubOtherName");
    ASSERT_TRUE(WaitForBaselineAfter(watcher, listed));
    ASSERT_TRUE(PumpUntil([&] { return KillTimer(*panel, IDT_RESCAN) != FALSE; })) << "no report armed the timer";
    EXPECT_EQ(2u, boxes.Boxes().size());  // nothing rescanned at once
    Send(WM_TIMER, IDT_RESCAN);
    EXPECT_EQ(5, panel->GetLibraries()->GetCount());
    EXPECT_EQ(4u, boxes.Boxes().size());  // one rescan: the wrong version's two boxes once more
    EXPECT_EQ(5, RowCount(libraryView));
    EXPECT_NE(-1, FindRow(libraryView, 0, "Different"));
}

TEST_F(ControlPanel, DroppedFilesArePacksOrRefused)
{
    MessageBoxRecorder boxes(IDNO);
    Open();
    ASSERT_EQ(2u, boxes.Boxes().size());  // the wrong version's, at the scan
    HostTestFolder::WriteText(app + "\\notes.txt", "text");
    Drop(app + "\\notes.txt");
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_STREQ("This file is not a Kavri pack (.lixpack, .lixskinpack or .lixtradpack).", boxes.Boxes()[2].text);
    EXPECT_STREQ("ControlPanelTest", boxes.Boxes()[2].caption);

    HostTestFolder::WriteText(app + "\\Skins.LixSkinPACK", "not read: the user says no");
    Drop(app + "\\Skins.LixSkinPACK");
    ASSERT_EQ(4u, boxes.Boxes().size());
    EXPECT_STREQ("Install Skins.LixSkinPACK", boxes.Boxes()[3].text);
    EXPECT_EQ(UINT(MB_YESNO), boxes.Boxes()[3].type);
    EXPECT_EQ(2, Lixes().GetCount());  // nothing was closed
}

TEST_F(ControlPanel, PackHostClosesAndRestoresTheLixes)
{
    MessageBoxRecorder boxes;
    Open();
    std::vector<CString> loaded = panel->LoadedLibraryPaths();
    auto isLoaded = [&loaded](const CString& path) {
        for (const CString& library : loaded)
            if (library.CompareNoCase(path) == 0) return true;
        return false;
    };
    EXPECT_TRUE(isLoaded(HostTestFolder::LibraryPath(app, "Good")));
    EXPECT_FALSE(isLoaded(HostTestFolder::LibraryPath(app, "Inactive")));
    EXPECT_STREQ("The pack was installed.", panel->GetText("MsgPackLoadedOK"));

    panel->SaveAndCloseAllLixes();
    EXPECT_EQ(0, Lixes().GetCount());
    EXPECT_NE(std::string::npos, Log("Good").find("save 20260101000000;destroy 00000000000007;destroy 20260101000000;"));
    panel->RestoreAfterInstall();
    EXPECT_EQ(2, Lixes().GetCount());
    EXPECT_EQ(13u, TrayMenu().size());

    // A pack that cannot be read: the failure box, every lix up all along.
    MessageBoxRecorder answers(IDYES);
    HostTestFolder::WriteText(app + "\\broken.lixpack", "not a zip archive");
    panel->InstallPack(app + "\\broken.lixpack");
    ASSERT_TRUE(PumpUntil([&] { return answers.Boxes().size() == 2u; }, 20000));
    EXPECT_STREQ("broken.lixpack Nothing of the pack was installed.", answers.Boxes()[1].text);
    EXPECT_EQ(2, Lixes().GetCount());
}

// The exit waits for the installation or the rescan that shows the box, then saves and closes
// every lix: a pack's lixes are restored first, and nothing runs on a freed list. A pack that the
// archive's directory refuses closes no lix; one that fails once they are closed (a file it
// replaces held open) brings them back.
TEST_F(ControlPanel, AnExitInsideABoxWaitsForTheWorkThatShowsIt)
{
    const CString broken = app + "\\broken.lixpack";
    const CString upgrade = TestPaths::FromUnixPath(KAVRI_TEST_PACKS_UNIX) + "\\upgrade.lixskinpack";
    const char* closedAndBack = "save 00000000000007;save 20260101000000;destroy 00000000000007;"
                                "destroy 20260101000000;create 00000000000007;create 20260101000000;";
    struct Case { const char* box; const CString* pack; const char* afterOpening; } cases[] = {
        { "Install broken.lixpack", &broken, "" },
        { "broken.lixpack Nothing of the pack was installed", &broken, "" },
        { "upgrade.lixskinpack Nothing of the pack was installed", &upgrade, closedAndBack },
        { "BadVersion", nullptr, "" },  // the wrong version's box, at the rescan
    };
    const char* exitLog = "save 00000000000007;save 20260101000000;destroy 00000000000007;destroy 20260101000000;";
    HostTestFolder::WriteText(broken, "not a zip archive");
    CreateDirectoryA(app + "\\PlugLix\\Good\\Trad", nullptr);
    HostTestFolder::WriteText(app + "\\PlugLix\\Good\\Trad\\Good.Trad", "old texts");
    HANDLE held = CreateFileA(app + "\\PlugLix\\Good\\Trad\\Good.Trad", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        {
            MessageBoxRecorder quiet;
            Open();
        }
        CString before = CString(Log("Good").c_str());
        g_exitPanel = *panel;
        g_exitBoxText = c.box;
        g_exitPosted = g_listLivedThroughTheBox = false;
        AfxMessageBoxHook previous = AfxSetMessageBoxHook(&AnswerWithExitInside);
        if (c.pack != nullptr) {
            Drop(*c.pack);
            PumpUntil([&] { return panel->GetInstances() == nullptr; }, 20000);  // the installation's end
        } else {
            Send(WM_TIMER, IDT_RESCAN);
        }
        AfxSetMessageBoxHook(previous);
        EXPECT_TRUE(g_exitPosted);
        EXPECT_TRUE(g_listLivedThroughTheBox);
        EXPECT_EQ(nullptr, panel->GetInstances());
        EXPECT_EQ(std::string(before) + c.afterOpening + exitLog, Log("Good"));
        panel.reset();
    }
    CloseHandle(held);
}

TEST_F(ControlPanel, AboutBoxShowsTheHostPicture)
{
    MessageBoxRecorder boxes;
    Open();
    CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_UNIX) + "\\KavriAbout.png", app + "\\KavriAbout.png", FALSE);
    RECT shown = {};
    ModalDriver driver([&](HWND box) {
        GetWindowRect(box, &shown);
        ModalDriver::PressKey(box, VK_ESCAPE);
    });
    Command(ID_ABOUT);
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.WasForcedClosed());
    EXPECT_EQ(230, shown.right - shown.left);
    EXPECT_EQ(230, shown.bottom - shown.top);
}

// The open-file dialog is worked from inside its own loop: the pack is typed in and confirmed.
TEST_F(ControlPanel, PackFileDialogOffersPacksAndInstallsTheChosenOne)
{
    MessageBoxRecorder boxes(IDNO);
    Open();
    CString pack = app + "\\Widgets.lixpack";
    HostTestFolder::WriteText(pack, "not read: the user says no");
    std::string initialName, firstFilter;
    ModalDriver driver([&](HWND dialog) {
        const int kFileNameCombo = 0x47C, kFilterCombo = 0x470;
        initialName = static_cast<const char*>(ModalDriver::TextOf(GetDlgItem(dialog, kFileNameCombo)));
        char filter[64] = "";
        SendDlgItemMessageA(dialog, kFilterCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
        firstFilter = filter;
        SetDlgItemTextA(dialog, kFileNameCombo, pack);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(ID_LOAD_PACK);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ("*.lixpack", initialName);
    EXPECT_EQ("LixPack (*.lixpack)", firstFilter);
    ASSERT_EQ(3u, boxes.Boxes().size());  // after the wrong version's two
    EXPECT_STREQ("Install Widgets.lixpack", boxes.Boxes()[2].text);
}

TEST(KavriApp, RunsOnEveryWindowsFromXpOn)
{
    struct Case { DWORD major, minor; BOOL supported; } cases[] = {
        { 5, 0, FALSE }, { 4, 10, FALSE }, { 5, 1, TRUE }, { 5, 2, TRUE }, { 6, 0, TRUE }, { 6, 1, TRUE }, { 10, 0, TRUE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.supported, CKavriApp::IsSupportedWindows(c.major, c.minor)) << c.major << "." << c.minor;
}

namespace {

// The settings file as a test leaves it: written, or held open by the test so that nobody else
// can read, move or replace it.
class SettingsFile
{
public:
    explicit SettingsFile(const CString& path) : m_path(path) {}
    ~SettingsFile() { if (m_held != INVALID_HANDLE_VALUE) CloseHandle(m_held); }
    void Hold() { m_held = CreateFileA(m_path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr); }

private:
    CString m_path;
    HANDLE m_held = INVALID_HANDLE_VALUE;
};

const MessageBoxRecorder::Box* BoxHolding(const MessageBoxRecorder& boxes, const char* text)
{
    for (const MessageBoxRecorder::Box& box : boxes.Boxes())
        if (strstr(box.text, text) != nullptr) return &box;
    return nullptr;
}

int BoxesHolding(const MessageBoxRecorder& boxes, const char* text)
{
    int count = 0;
    for (const MessageBoxRecorder::Box& box : boxes.Boxes()) count += strstr(box.text, text) != nullptr;
    return count;
}

} // namespace

// A missing, unreadable or cut settings file: the damaged one is kept aside, a new one makes
// every kind present active, the lixes come back and one box says what was done, in the
// language the damaged file still tells. One that another program holds is left as it is, and
// said to be held, with what to do about it in a paragraph of its own.
TEST_F(ControlPanel, ADamagedSettingsFileIsKeptAsideAndEveryKindComesBack)
{
    const CString ini = app + "\\Kavri.ini";
    struct Case
    {
        const char* name;
        const char* text;  // null: no file
        int size;
        bool held;
        const char* said;
        bool keptAside;
        const char* advice;  // the box's last paragraph, or null
    } cases[] = {
        { "sound", "[Good]\r\nActive=1\r\n", 18, false, nullptr, false, nullptr },
        { "missing", nullptr, 0, false, "was missing. Kavri made a new one", false, nullptr },
        { "empty", "", 0, false, "was cut short or names none of your widget kinds. Kavri kept it as ", true, nullptr },
        { "cut in a line", "[Kavri]\r\nLanguage=1\r\n[Good]\r\nAct", 32, false, "illisible, tronqu", true, nullptr },
        { "ending in zeros", "[Good]\r\nActive=1\r\n\0\0\0\0", 22, false, "was cut short", true, nullptr },
        { "held by another program", "[Good]\r\nActive=0\r\n", 18, true, "Another program holds the settings file", false,
          "\n\nClose that program, then start Kavri again to use your settings." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(ini + ".broken");
        DeleteFileA(ini);
        if (c.text) TestPaths::WriteFileBytes(ini, c.text, c.size);
        SettingsFile settings(ini);
        if (c.held) settings.Hold();
        MessageBoxRecorder boxes;
        Open();
        EXPECT_EQ(2, Lixes().GetCount());  // both Good lixes are back
        int told = BoxesHolding(boxes, "Kavri.ini");
        EXPECT_EQ(c.said ? 1 : 0, told);
        if (c.said) {
            const MessageBoxRecorder::Box* box = BoxHolding(boxes, c.said);
            ASSERT_NE(nullptr, box);
            EXPECT_NE(nullptr, strstr(box->text, ini));
            if (c.advice) {
                const std::string text = static_cast<const char*>(box->text);
                EXPECT_EQ(c.advice, text.substr(text.size() - std::min(text.size(), strlen(c.advice)))) << text;
            }
        }
        EXPECT_EQ(c.keptAside, HostTestFolder::Exists(ini + ".broken") != FALSE);
        if (c.keptAside) {
            EXPECT_EQ(std::string(c.text, c.size), std::string(TestPaths::ReadFileBytes(ini + ".broken"), c.size));
        }
        if (c.said && !c.held) {  // the new file: every kind present active
            for (const char* kind : { "Good", "Mono", "Inactive", "BadVersion" })
                EXPECT_EQ(1u, GetPrivateProfileIntA(kind, "Active", 0, ini)) << kind;
        }
        EXPECT_EQ(c.said != nullptr, Library("Inactive")->IsLoaded() != FALSE);
        panel.reset();
    }
}

// The temporary folder cannot take the decoded copies, or a widget's file cannot be read: one box
// names the folder, and every instance file stays as it was, with nothing left in Temp.
TEST_F(ControlPanel, WidgetFilesThatCannotBeReadAreKeptAndTheFolderNamed)
{
    const CString lixFile = app + "\\Lix\\20260101000000.Good";
    const CString before = TestPaths::ReadFileBytes(lixFile);
    {
        SCOPED_TRACE("temporary folder unusable");
        RemoveDirectoryA(app + "\\Temp");  // left empty by the fixture's saves
        TestPaths::WriteFileBytes(app + "\\Temp", "not a folder", 12);
        MessageBoxRecorder boxes;
        Open();
        EXPECT_EQ(0, Lixes().GetCount());
        ASSERT_EQ(1, BoxesHolding(boxes, "Kavri could not read your widgets"));
        EXPECT_NE(nullptr, BoxHolding(boxes, "the folder " + app + "\\Temp\\, which is read-only"));
        EXPECT_STREQ(before, TestPaths::ReadFileBytes(lixFile));
        panel.reset();
        DeleteFileA(app + "\\Temp");
    }
    {
        SCOPED_TRACE("one file held by another program");
        HANDLE locked = CreateFileA(lixFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, locked);
        MessageBoxRecorder boxes;
        Open();
        EXPECT_EQ(1, Lixes().GetCount());  // the other one
        ASSERT_EQ(1, BoxesHolding(boxes, "could not read some of your widgets' files"));
        EXPECT_NE(nullptr, BoxHolding(boxes, app + "\\Lix\\"));
        CloseHandle(locked);
        EXPECT_STREQ(before, TestPaths::ReadFileBytes(lixFile));
        WIN32_FIND_DATAA found;
        HANDLE left = FindFirstFileA(app + "\\Temp\\*.Tmp", &found);
        EXPECT_EQ(INVALID_HANDLE_VALUE, left) << "a copy was left: " << found.cFileName;
        if (left != INVALID_HANDLE_VALUE) FindClose(left);
    }
}

TEST_F(ControlPanel, AFailingSaveIsToldOnceARun)
{
    MessageBoxRecorder boxes;
    Open();
    for (int retry = 0; retry < 3; ++retry) Send(WMU_LIX_SAVE_FAILED, static_cast<WPARAM>(Handle(retry % 2)));
    ASSERT_EQ(1, BoxesHolding(boxes, "could not save your widgets"));
    EXPECT_NE(nullptr, BoxHolding(boxes, "in the folder " + app + " (read-only folder or full disk)"));
}

// The library folder cannot be watched: the failed call is told in a box of the panel's.
TEST_F(ControlPanel, ALibraryFolderThatCannotBeWatchedIsTold)
{
    TestPaths::RemoveTree(app + "\\PlugLix");
    MessageBoxRecorder boxes;
    Open();
    const MessageBoxRecorder::Box* box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = BoxHolding(boxes, "FindFirstChangeNotification Error N")) != nullptr; }, 20000));
    EXPECT_EQ(0, CString(box->text).Find("FindFirstChangeNotification Error N"));
    EXPECT_EQ(UINT(MB_OK | MB_ICONERROR), box->type);
    EXPECT_STREQ("ControlPanelTest", box->caption);
}

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "CMenu.h"
#include "EasyPidl.h"
#include "TestPaths.h"

namespace {

const UINT CallerCommand = 6001;

// The owner window: records what reaches its own procedure, and drives a menu once it is up
// (the menu loop sends WM_ENTERIDLE when it waits for input).
struct OwnerLog
{
    std::vector<UINT> messages;
    std::function<void(HWND menuWindow)> whenMenuUp;
    bool sawSubclass = false;
};

OwnerLog ownerLog;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ownerLog.messages.push_back(message);
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && ownerLog.whenMenuUp) {
        ownerLog.sawSubclass =
            GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&EasyPidlMenuProc) &&
            GetPropA(window, "CEasyPidl::SubclassData") != nullptr;
        auto drive = ownerLog.whenMenuUp;
        ownerLog.whenMenuUp = nullptr;
        drive(reinterpret_cast<HWND>(lParam));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND SharedOwner()
{
    static HWND owner = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "EasyPidlMenuOwner";
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, "EasyPidlMenuOwner", "", WS_POPUP, 100, 100, 50, 50, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }();
    return owner;
}

void PressKey(UINT key)
{
    PostMessageA(SharedOwner(), WM_KEYDOWN, key, 0);
    PostMessageA(SharedOwner(), WM_KEYUP, key, 0);
}

// Item texts of a menu without their '&' marks.
std::vector<std::string> ItemTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        std::string plain;
        for (const char* c = text; *c; ++c)
            if (*c != '&') plain += *c;
        texts.push_back(plain);
    }
    return texts;
}

// Walks down to the item with that text and chooses it; FALSE when the menu has none.
bool ChooseByText(HWND menuWindow, const char* wanted)
{
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    const std::vector<std::string> texts = ItemTexts(menu);
    int steps = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
        ++steps;
        if (texts[i] == wanted) {
            for (int s = 0; s < steps; ++s) PressKey(VK_DOWN);
            PressKey(VK_RETURN);
            return true;
        }
    }
    return false;
}

bool Received(UINT message)
{
    for (UINT m : ownerLog.messages)
        if (m == message) return true;
    return false;
}

// A shell menu handler that records the drawing messages handed to it.
class RecordingMenu : public IContextMenu2
{
public:
    std::vector<UINT> handled;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU, UINT, UINT, UINT, UINT) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE HandleMenuMsg(UINT message, WPARAM, LPARAM) override
    {
        handled.push_back(message);
        return message == WM_MENUCHAR ? E_FAIL : S_OK;
    }
};

} // namespace

class EasyPidlMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        folder = TestPaths::MakeTempFolder("pidlmenu");
        file = folder + "\\letter.txt";
        ASSERT_TRUE(TestPaths::WriteFileBytes(file, "x", 1));
        owner = SharedOwner();
        ownerLog = OwnerLog();
        MSG stale;
        while (PeekMessageA(&stale, owner, 0, 0, PM_REMOVE)) {}
        // A menu the test fails to drive is closed after a while, so the test fails instead
        // of hanging.
        SetTimer(owner, 1, 20000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    void TearDown() override
    {
        KillTimer(owner, 1);
        TestPaths::RemoveTree(folder);
        OleUninitialize();
    }

    void ExpectOwnerRestored()
    {
        EXPECT_TRUE(ownerLog.sawSubclass) << "subclassed while the menu was up";
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(&OwnerProc), GetWindowLongPtrA(owner, GWLP_WNDPROC));
        EXPECT_EQ(nullptr, GetPropA(owner, "CEasyPidl::SubclassData"));
    }

    // The WM_COMMAND posted to the owner, -1 when there is none.
    int TakePostedCommand()
    {
        MSG msg;
        if (!PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE)) return -1;
        return static_cast<int>(msg.wParam);
    }

    CString folder, file;
    HWND owner = nullptr;
};

TEST_F(EasyPidlMenu, EmptyItemShowsNoMenu)
{
    CEasyPidl item;
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_FALSE(item.TrackContextMenu(0, owner, 10, 10));
    EXPECT_FALSE(item.TrackContextMenuInMenu(&menu, "Shell", 0, 0, owner, 10, 10));
    EXPECT_EQ(-1, TakePostedCommand());
}

TEST_F(EasyPidlMenu, EscapeRunsNothingAndGivesTheOwnerItsProcedureBack)
{
    CEasyPidl item(file, FALSE);
    ownerLog.whenMenuUp = [](HWND) { PressKey(VK_ESCAPE); };
    EXPECT_FALSE(item.TrackContextMenu(TPM_NONOTIFY, owner, 10, 10));
    ExpectOwnerRestored();
    EXPECT_FALSE(Received(WM_INITMENUPOPUP)) << "menu messages went to the shell's handler";
    EXPECT_EQ(-1, TakePostedCommand());
}

TEST_F(EasyPidlMenu, InACallersMenuEscapeAndItsOwnItemsArePostedAfterTheReturn)
{
    CEasyPidl item(file, FALSE);
    struct Case
    {
        const char* what;
        std::function<void(HWND)> drive;
        int posted;
    };
    const Case cases[] = {
        {"escape", [](HWND) { PressKey(VK_ESCAPE); }, 0},
        {"the caller's item", [](HWND) { PostMessageA(SharedOwner(), WM_CHAR, 'm', 0); },
         int(CallerCommand)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, CallerCommand, "&Mine");
        ownerLog = OwnerLog();
        ownerLog.whenMenuUp = c.drive;
        EXPECT_FALSE(item.TrackContextMenuInMenu(&menu, "Shell", 0, 0, owner, 10, 10));
        ExpectOwnerRestored();
        EXPECT_FALSE(Received(WM_COMMAND)) << "nothing arrives before the return";
        EXPECT_EQ(c.posted, TakePostedCommand());
        EXPECT_EQ(1, menu.GetMenuItemCount()) << "the shell's submenu is taken out again";
    }
}

TEST_F(EasyPidlMenu, AShellVerbChosenByItsTextRuns)
{
    CEasyPidl item(file, FALSE);
    bool found = false;
    ownerLog.whenMenuUp = [&found](HWND menu) {
        found = ChooseByText(menu, "Copy");
        if (!found) PressKey(VK_ESCAPE);
    };
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_TRUE(item.TrackContextMenu(0, owner, 10, 10));
    ASSERT_TRUE(found) << "the shell's menu has a Copy item";
    ExpectOwnerRestored();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP)) << "the file was copied";
}

TEST_F(EasyPidlMenu, MenuProcedureHandsDrawingMessagesToTheShellHandler)
{
    RecordingMenu shellMenu;
    EasyPidlSubclassData data = {&shellMenu, &OwnerProc};
    ASSERT_TRUE(SetPropA(owner, "CEasyPidl::SubclassData", &data));
    struct Case
    {
        UINT message;
        LRESULT answer;
        bool toShell;
    };
    const Case cases[] = {
        {WM_INITMENUPOPUP, 1, true}, {WM_DRAWITEM, 1, true},  {WM_MEASUREITEM, 1, true},
        {WM_MENUCHAR, 0, true},      {WM_ENTERIDLE, 0, false}, {WM_USER + 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        shellMenu.handled.clear();
        ownerLog.messages.clear();
        EXPECT_EQ(c.answer, EasyPidlMenuProc(owner, c.message, 0, 0));
        EXPECT_EQ(c.toShell, shellMenu.handled.size() == 1);
        EXPECT_EQ(!c.toShell, Received(c.message)) << "the owner's own procedure";
    }
    data.menu = nullptr;  // a shell menu without a drawing handler
    EXPECT_EQ(0, EasyPidlMenuProc(owner, WM_DRAWITEM, 0, 0));
    RemovePropA(owner, "CEasyPidl::SubclassData");
    ownerLog.messages.clear();
    EasyPidlMenuProc(owner, WM_USER + 5, 0, 0);
    EXPECT_FALSE(Received(WM_USER + 5)) << "without the property: default processing only";
}

// Dialogs: nested modal loops, data exchange with validation, modeless dialogs, menus.
#include <gtest/gtest.h>
#include "Afx.h"
#include "DialogTestIds.h"
#include "MessageBoxRecorder.h"

#include <string>

namespace {

CWinApp test_app;

// The exchange template holds a date picker: its class must exist before any test makes one.
BOOL RegisterCommonControls()
{
    INITCOMMONCONTROLSEX classes = { sizeof(classes), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES };
    return ::InitCommonControlsEx(&classes);
}
const BOOL common_controls_ready = RegisterCommonControls();

const UINT WM_OPEN_INNER = WM_APP + 1;
const UINT WM_INNER_READY = WM_APP + 2;

std::string events;

// Without a parent: the application's main window owns it.
class CInnerDlg : public CDialog
{
public:
    CInnerDlg() : CDialog(IDD_INNER) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CWnd* owner = CWnd::FromHandle(::GetWindow(m_hWnd, GW_OWNER));
        events += owner == AfxGetMainWnd() ? "main-owner;" : "other-owner;";
        events += owner->IsWindowEnabled() ? "owner-enabled;" : "owner-disabled;";
        // The outer dialog answers only if this loop keeps serving the other windows.
        owner->PostMessage(WM_INNER_READY, 0, reinterpret_cast<LPARAM>(m_hWnd));
        return TRUE;
    }
};

class COuterDlg : public CDialog
{
public:
    COuterDlg() : CDialog(IDD_OUTER) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        AfxGetApp()->m_pMainWnd = this;
        PostMessage(WM_OPEN_INNER);
        return TRUE;
    }
    afx_msg LRESULT OnOpenInner(WPARAM, LPARAM)
    {
        CInnerDlg inner;
        INT_PTR result = inner.DoModal();
        events += "inner-result" + std::to_string(result) + ";";
        events += IsWindowEnabled() ? "outer-enabled;" : "outer-disabled;";
        PostMessage(WM_COMMAND, IDCANCEL);
        return 0;
    }
    afx_msg LRESULT OnInnerReady(WPARAM, LPARAM lParam)
    {
        events += "inner-ready;";
        ::PostMessageA(reinterpret_cast<HWND>(lParam), WM_COMMAND, IDOK, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDlg, CDialog)
    ON_MESSAGE(WM_OPEN_INNER, OnOpenInner)
    ON_MESSAGE(WM_INNER_READY, OnInnerReady)
END_MESSAGE_MAP()

TEST(Dialog, ModalDialogInsideAnotherModalLoopEndsOnAPostedCommand)
{
    events.clear();
    COuterDlg outer;
    EXPECT_EQ(IDCANCEL, outer.DoModal());
    EXPECT_EQ("main-owner;owner-disabled;inner-ready;inner-result1;outer-enabled;", events);
    EXPECT_EQ(nullptr, outer.m_hWnd);
    EXPECT_EQ(nullptr, AfxGetMainWnd());  // forgotten with its window
}

TEST(Dialog, ApplicationIsNamedAfterItsModule)
{
    EXPECT_EQ(&test_app, AfxGetApp());
    EXPECT_STREQ("AfxDialogTest", AfxGetAppName());
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());

    MessageBoxRecorder boxes(IDNO);
    EXPECT_EQ(IDNO, AfxMessageBox("Sure?", MB_YESNO));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("Sure?", boxes.Boxes()[0].text);
    EXPECT_STREQ("AfxDialogTest", boxes.Boxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes.Boxes()[0].type);
}

class CExchangeDlg : public CDialog
{
public:
    CExchangeDlg() : CDialog(IDD_EXCHANGE) {}

    CString m_name;
    int m_count = 0;
    int m_flag = 0;
    COleDateTime m_date;
    CListBox m_list;
    int m_okCalls = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 5);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDX_Check(pDX, IDC_FLAG, m_flag);
        DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
        DDX_Control(pDX, IDC_LIST, m_list);
    }
    void OnOK() override
    {
        ++m_okCalls;
        CDialog::OnOK();
    }
};

SYSTEMTIME Date(WORD year, WORD month, WORD day)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    return time;
}

TEST(Dialog, DataExchangeFillsControlsAndReadsThemBack)
{
    ASSERT_TRUE(common_controls_ready);
    CExchangeDlg dlg;
    dlg.m_name = "abc";
    dlg.m_count = -42;
    dlg.m_flag = 1;
    dlg.m_date = COleDateTime(2024, 2, 29, 13, 5, 0);
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));  // OnInitDialog fills the controls

    CString text;
    dlg.GetDlgItemText(IDC_NAME, text);
    EXPECT_STREQ("abc", text);
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_STREQ("-42", text);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dlg, IDC_FLAG));
    SYSTEMTIME shown = {};
    ::SendDlgItemMessageA(dlg, IDC_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(2024, shown.wYear);
    EXPECT_EQ(29, shown.wDay);
    EXPECT_EQ(::GetDlgItem(dlg, IDC_LIST), dlg.m_list.m_hWnd);  // bound once, as a permanent object
    EXPECT_EQ(&dlg.m_list, CWnd::FromHandle(dlg.m_list.m_hWnd));
    // The edit exchanged last before the length check types no more than its limit.
    EXPECT_EQ(5u, static_cast<UINT>(::SendDlgItemMessageA(dlg, IDC_NAME, EM_GETLIMITTEXT, 0, 0)));

    dlg.SetDlgItemText(IDC_NAME, "xyz");
    dlg.SetDlgItemText(IDC_COUNT, " 17 ");
    ::CheckDlgButton(dlg, IDC_FLAG, BST_UNCHECKED);
    SYSTEMTIME newDate = Date(1999, 12, 31);
    ::SendDlgItemMessageA(dlg, IDC_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&newDate));
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ("xyz", dlg.m_name);
    EXPECT_EQ(17, dlg.m_count);
    EXPECT_EQ(0, dlg.m_flag);
    EXPECT_EQ(1999, dlg.m_date.GetYear());
    EXPECT_EQ(12, dlg.m_date.GetMonth());
    EXPECT_EQ(31, dlg.m_date.GetDay());
    EXPECT_TRUE(dlg.DestroyWindow());
}

TEST(Dialog, RefusedValuesFailTheExchangeWithAMessage)
{
    struct Case
    {
        const char* name;
        const char* count;
        const char* messagePart;
    } cases[] = {
        { "toolong", "1", "5" },
        { "ok", "12x", "integer" },
        { "ok", "", "integer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes;
        CExchangeDlg dlg;
        dlg.m_count = 3;
        ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
        dlg.SetDlgItemText(IDC_NAME, c.name);
        dlg.SetDlgItemText(IDC_COUNT, c.count);
        ::CheckDlgButton(dlg, IDC_FLAG, BST_CHECKED);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_NE(-1, boxes.Boxes()[0].text.Find(c.messagePart));
        EXPECT_EQ(3, dlg.m_count);  // nothing after the refusal is taken
        EXPECT_EQ(0, dlg.m_flag);
    }
}

// Closing with OK runs the exchange: a refused value keeps the dialog open.
class CRefusingThenAcceptingDlg : public CExchangeDlg
{
public:
    BOOL OnInitDialog() override
    {
        CExchangeDlg::OnInitDialog();
        SetDlgItemText(IDC_NAME, "far too long");
        PostMessage(WM_COMMAND, IDOK);
        PostMessage(WM_APP);
        return TRUE;
    }
    afx_msg LRESULT OnShorten(WPARAM, LPARAM)
    {
        SetDlgItemText(IDC_NAME, "short");
        PostMessage(WM_COMMAND, IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingThenAcceptingDlg, CExchangeDlg)
    ON_MESSAGE(WM_APP, OnShorten)
END_MESSAGE_MAP()

TEST(Dialog, OkWithARefusedValueKeepsTheModalDialogOpen)
{
    MessageBoxRecorder boxes;
    CRefusingThenAcceptingDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(2, dlg.m_okCalls);
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("short", dlg.m_name);
}

TEST(Dialog, ModelessDialogHidesOnEndAndClosesWithItsObject)
{
    HWND hWnd;
    {
        CExchangeDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
        hWnd = dlg.m_hWnd;
        dlg.ShowWindow(SW_SHOW);
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_TRUE(::IsWindow(hWnd));
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    CDialog missing;
    EXPECT_FALSE(missing.Create(4242));
}

// Makes two windows of its own while it initialises: a modeless dialog and a plain window.
class CNestingDlg : public CDialog
{
public:
    CNestingDlg() : CDialog(IDD_INNER) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_nestedMade = m_nested.Create(IDD_EXCHANGE, this);
        m_plainMade = m_plain.CreateEx(0, "STATIC", "plain", WS_CHILD, CRect(0, 0, 10, 10), this, 7);
        return TRUE;
    }
    CExchangeDlg m_nested;
    CWnd m_plain;
    BOOL m_nestedMade = FALSE;
    BOOL m_plainMade = FALSE;
};

TEST(Dialog, WindowsMadeWhileADialogInitialisesAreBoundToTheirOwnObjects)
{
    CNestingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_INNER));
    ASSERT_TRUE(dlg.m_nestedMade);
    ASSERT_TRUE(dlg.m_plainMade);
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    EXPECT_EQ(&dlg.m_nested, CWnd::FromHandlePermanent(dlg.m_nested.m_hWnd));
    EXPECT_EQ(&dlg.m_plain, CWnd::FromHandlePermanent(dlg.m_plain.m_hWnd));
    // The nested dialog's own handlers answer it: its cancel hides it and keeps its window.
    dlg.m_nested.ShowWindow(SW_SHOW);
    dlg.m_nested.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(dlg.m_nested.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dlg.m_nested.m_hWnd));

    // Once every creation is over, nothing waits for a window any more.
    HWND stray = ::CreateWindowExA(0, "STATIC", "stray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, stray);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(stray));
    ::DestroyWindow(stray);
}

// Records the pre-translation of key presses on its way from the edit up to the dialog.
class CKeyEdit : public CEdit
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) events += "edit;";
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'Q';  // swallowed here
    }
};

class CKeyDlg : public CExchangeDlg
{
public:
    CKeyEdit m_edit;

    BOOL OnInitDialog() override
    {
        CExchangeDlg::OnInitDialog();
        for (WPARAM key : { WPARAM('Q'), WPARAM('A'), WPARAM(VK_ESCAPE) }) m_edit.PostMessage(WM_KEYDOWN, key, 1);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) events += "dialog;";
        return CExchangeDlg::PreTranslateMessage(pMsg);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_edit);
        CExchangeDlg::DoDataExchange(pDX);
    }
};

TEST(Dialog, KeysArePreTranslatedFromTheirWindowUpToTheDialogManager)
{
    events.clear();
    CKeyDlg dlg;
    // Escape reaches the dialog manager, which turns it into Cancel.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ("edit;edit;dialog;edit;dialog;", events);
    EXPECT_EQ(0, dlg.m_okCalls);
}

TEST(Application, RunsItsLoopUntilQuit)
{
    ::PostQuitMessage(3);
    char commandLine[] = "-x";
    EXPECT_EQ(3, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, commandLine, SW_HIDE));
    EXPECT_STREQ("-x", test_app.m_lpCmdLine);
    EXPECT_EQ(SW_HIDE, test_app.m_nCmdShow);
}

TEST(Controls, ListViewRowsReadBackWholeTexts)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 200, 100), &dlg, 77));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT), list.GetExtendedStyle());
    EXPECT_EQ(0, list.InsertColumn(0, "Ref", LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, "Title", LVCFMT_RIGHT, 50));
    list.InsertItem(0, "older");
    list.InsertItem(0, "newer");  // rows inserted at the top stand in reverse order
    CString longTitle('t', 600);
    EXPECT_TRUE(list.SetItemText(1, 1, longTitle));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_STREQ("newer", list.GetItemText(0, 0));
    EXPECT_STREQ(longTitle, list.GetItemText(1, 1));
    EXPECT_STREQ("", list.GetItemText(0, 1));

    EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());

    dlg.m_list.AddString("b");
    dlg.m_list.InsertString(0, "a");
    dlg.m_list.SetItemData(1, 42);
    CString text;
    dlg.m_list.GetText(1, text);
    EXPECT_STREQ("b", text);
    EXPECT_EQ(42u, dlg.m_list.GetItemData(1));
    dlg.m_list.GetText(5, text);
    EXPECT_STREQ("", text);
}

TEST(Menu, BuildsTracksAndReadsItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 2100, "First");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "New");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 2004, "Exit");
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 2003, "Panel");
    menu.CheckMenuItem(2004, MF_CHECKED);
    menu.EnableMenuItem(2003, MF_GRAYED);

    EXPECT_EQ(4, menu.GetMenuItemCount());
    EXPECT_EQ(sub.m_hMenu, menu.GetSubMenu(1)->m_hMenu);
    CString text;
    EXPECT_EQ(5, menu.GetSubMenu(1)->GetMenuString(2100, text, MF_BYCOMMAND));
    EXPECT_STREQ("First", text);
    EXPECT_TRUE(menu.GetMenuState(2004, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(2003, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(2003u, menu.GetMenuItemID(0));

    // Tracking runs its own loop; Escape posted to the menu window ends it without a command.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    owner.SetForegroundWindow();
    ::SetTimer(owner, 1, 50, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, 10, 10, &owner));
    ::KillTimer(owner, 1);

    while (menu.GetMenuItemCount() > 0) menu.RemoveMenu(0, MF_BYPOSITION);
    EXPECT_EQ(0, menu.GetMenuItemCount());
    EXPECT_TRUE(sub.DestroyMenu());
    EXPECT_EQ(nullptr, sub.m_hMenu);
}

} // namespace

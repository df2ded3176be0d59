#include "WidgetFixture.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "LixInstanceFile.h"
#include "TestPaths.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

namespace {

SYSTEMTIME g_now = {};
void FakeLocalTime(SYSTEMTIME* now) { *now = g_now; }

// A finished widget: a framed card, the chrome buttons in a row, an about box.
const char* const kDressedSkin =
    "InitialWidth=170\r\nInitialHeight=110\r\nMinimumWidth=120\r\nMinimumHeight=80\r\n"
    "ContainerPosX=8\r\nContainerPosY=26\r\nContainerWidth=154\r\nContainerHeight=76\r\n"
    "BkgActiveRectAlpha=235\r\nBkgActiveRectRed=250\r\nBkgActiveRectGreen=246\r\nBkgActiveRectBlue=236\r\n"
    "BkgActiveFrmRed=120\r\nBkgActiveFrmGreen=100\r\nBkgActiveFrmBlue=80\r\n"
    "BkgInactiveRectAlpha=160\r\n"
    "LockPosX=6\r\nLockPosY=6\r\nLockWidth=14\r\nLockHeight=14\r\nLockImgFileNameU=LockU.png\r\nLockImgFileNameC=LockC.png\r\n"
    "TabPosX=23\r\nTabPosY=6\r\nTabWidth=14\r\nTabHeight=14\r\nTabImgFileNameU=TabU.png\r\nTabImgFileNameC=TabC.png\r\n"
    "TopMostPosX=40\r\nTopMostPosY=6\r\nTopMostWidth=14\r\nTopMostHeight=14\r\n"
    "TopMostImgFileNameU=TopMostU.png\r\nTopMostImgFileNameC=TopMostC.png\r\n"
    "AlarmPosX=57\r\nAlarmPosY=6\r\nAlarmWidth=14\r\nAlarmHeight=14\r\nAlarmImgFileNameU=AlarmU.png\r\nAlarmImgFileNameC=AlarmC.png\r\n"
    "IconPosX=116\r\nIconPosY=6\r\nIconWidth=14\r\nIconHeight=14\r\nIconImgFileName=Icon.png\r\n"
    "HidePosX=133\r\nHidePosY=6\r\nHideWidth=14\r\nHideHeight=14\r\nHideImgFileName=Hide.png\r\n"
    "DeletePosX=150\r\nDeletePosY=6\r\nDeleteWidth=14\r\nDeleteHeight=14\r\nDeleteImgFileName=Delete.png\r\n"
    "ResizeWidth=12\r\nResizeHeight=12\r\n"
    "TabbedBackground=Tab.png\r\nTabbedBackgroundCutLeft=10\r\nTabbedBackgroundCutTop=10\r\n"
    "TabbedBackgroundCutRight=10\r\nTabbedBackgroundCutBottom=10\r\nTabbedFont=Tahoma\r\nTabbedSize=13\r\n"
    "AboutWidth=230\r\nAboutHeight=110\r\nAboutBackgroundImage=About.png\r\nAboutBackgroundCutTop=14\r\n"
    "AboutBackgroundCutBottom=14\r\nAboutBackgroundCutLeft=14\r\nAboutBackgroundCutRight=14\r\n"
    "AboutTextMarginTop=14\r\nAboutTextMarginBottom=14\r\nAboutTextMarginLeft=14\r\nAboutTextMarginRight=14\r\n"
    "AboutTextHPosition=1\r\nAboutTextVPosition=1\r\n";

const char* const kTrad =
    "[EN]\r\nLixLabel=Gadget\r\nAboutTextHTML1=<b>Gadget</b><br>\r\nAboutTextHTML2=A widget of the tests.\r\n";

// The clock's chrome art, copied into a skin folder.
void CopyChromeArt(const CString& to)
{
    CString from = TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Pellarn/Skin/Default");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(from + "\\*.png", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do CopyFileA(from + "\\" + found.cFileName, to + "\\" + found.cFileName, FALSE);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

MenuWatch* current_watch = nullptr;

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (lstrcmpA(className, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

void WidgetFixture::SetUp()
{
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr);
    CGadgetWidget::Options() = GadgetOptions();
    SetNow("20261212103000");
    CLixObject::SetLocalTimeSource(FakeLocalTime);
    driver.reset(new CLixDriver("Gadget"));
    WriteSkinFile("Default", kDressedSkin);
    CopyChromeArt(SkinFolder("Default"));
    driver->WriteFile("PlugLix\\Gadget\\Trad\\Gadget.Trad", kTrad);
    LixApp().m_appFolder = driver->AppFolder();
    LixApp().m_language = 0;
}

void WidgetFixture::TearDown()
{
    DestroyWidget();
    driver.reset();
    CLixObject::SetLocalTimeSource(nullptr);
    Gdiplus::GdiplusShutdown(m_gdiplus);
}

CGadgetWidget* WidgetFixture::NewWidget(const CString& id)
{
    lix = CreateLix(driver->Host(), &id);
    widget = static_cast<CGadgetWidget*>(CLixObject::FromHandle(lix));
    // The show that ends the creation plays in steps from the widget's timer; the other timers
    // started meanwhile (the tab's, the alarm's) stay the test's to tick, however long the show.
    if (widget && widget->GetSurface()) {
        EXPECT_TRUE(driver->PumpUntil([this] { return !widget->GetSurface()->IsShowing(); }));
    }
    return widget;
}

void WidgetFixture::DestroyWidget()
{
    if (lix) DestroyLix(lix);
    lix = 0;
    widget = nullptr;
}

int WidgetFixture::Count(const std::vector<HostMessage>& messages, UINT message)
{
    int n = 0;
    for (const HostMessage& m : messages) n += m.message == message;
    return n;
}

void WidgetFixture::SetNow(const char* stamp) { g_now = TimeOf(stamp); }

SYSTEMTIME WidgetFixture::TimeOf(const char* stamp)
{
    SYSTEMTIME time = {};
    EXPECT_TRUE(CLixInstanceFile::ParseTimeStamp(stamp, &time)) << stamp;
    return time;
}

void WidgetFixture::ExpectSize(int width, int height)
{
    EXPECT_EQ(width, widget->GetWidth());
    EXPECT_EQ(height, widget->GetHeight());
    RECT window = WindowRect();
    EXPECT_EQ(width, window.right - window.left);
    EXPECT_EQ(height, window.bottom - window.top);
}

void WidgetFixture::RecordPushes()
{
    widget->GetSurface()->SetPushFunction([this](HWND window, HDC screen, POINT* position, SIZE* size, HDC source,
                                                 POINT* sourcePoint, COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
        ++pushes;
        lastPushAlpha = blend ? blend->SourceConstantAlpha : -1;
        return UpdateLayeredWindow(window, screen, position, size, source, sourcePoint, key, blend, flags);
    });
}

RECT WidgetFixture::WindowRect() const
{
    RECT rect = {};
    GetWindowRect(Window(), &rect);
    return rect;
}

UINT WidgetFixture::SkinCommand(const char* skin)
{
    CMenu* skins = widget->GetPopupMenu(TRUE)->GetSubMenu(1);
    for (int i = 0; i < skins->GetMenuItemCount(); ++i) {
        CString label;
        skins->GetMenuString(i, label, MF_BYPOSITION);
        if (label == skin) return skins->GetMenuItemID(i);
    }
    return 0;
}

CString WidgetFixture::SkinFolder(const char* skin) const
{
    return driver->AppFolder() + "\\PlugLix\\Gadget\\Skin\\" + skin;
}

void WidgetFixture::WriteSkinFile(const char* skin, const char* keys)
{
    CreateDirectoryA(SkinFolder(skin), nullptr);
    driver->WriteFile(CString("PlugLix\\Gadget\\Skin\\") + skin + "\\Gadget.Skin", "[GadgetSkin]\r\n" + CString(keys));
}

MenuWatch::MenuWatch(Look look) : m_look(std::move(look))
{
    current_watch = this;
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, &MenuWatch::OnCall, nullptr, GetCurrentThreadId());
    m_timer = SetTimer(nullptr, 0, 10, &MenuWatch::OnTick);
}

MenuWatch::~MenuWatch()
{
    KillTimer(nullptr, m_timer);
    UnhookWindowsHookEx(m_hook);
    current_watch = nullptr;
}

LRESULT CALLBACK MenuWatch::OnCall(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITMENUPOPUP && current_watch) current_watch->m_opened = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK MenuWatch::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindMenuWindow, reinterpret_cast<LPARAM>(&menu));
    if (current_watch == nullptr || menu == nullptr) return;
    if (!current_watch->m_looked && current_watch->m_look) current_watch->m_look(menu);
    current_watch->m_looked = true;
    EndMenu();
}

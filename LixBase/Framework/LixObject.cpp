#include "LixObject.h"
#include "LayerButton.h"
#include "LayerStatic.h"
#include "LayerSurface.h"
#include "LixFolders.h"
#include "ProfileReader.h"

IMPLEMENT_DYNAMIC(CLixObject, CDialog)

BEGIN_MESSAGE_MAP(CLixObject, CDialog)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND_RANGE(IDM_LIX_SKIN_FIRST, IDM_LIX_SKIN_LAST, OnSkinCommand)
    ON_COMMAND(IDM_LIX_LOCKED, OnLockedCommand)
    ON_COMMAND(IDM_LIX_TOPMOST, OnTopMostCommand)
    ON_COMMAND(IDM_LIX_ALARM, OnAlarmCommand)
    ON_COMMAND(IDM_LIX_TITLE, OnTitleCommand)
    ON_COMMAND(IDM_LIX_DELETE, OnDeleteCommand)
    ON_COMMAND(IDM_LIX_HIDE, OnHideCommand)
    ON_COMMAND(IDM_LIX_TAB, OnTabCommand)
    ON_COMMAND(IDM_LIX_ABOUT, OnAboutCommand)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CLixObject::CLixObject(CWnd* parent) : CDialog(IDD_LIX_EMPTY, parent)
{
    // The 100 x 100 default, centred on the primary screen until a skin or file says otherwise.
    m_x = (GetSystemMetrics(SM_CXSCREEN) - m_width) / 2;
    m_y = (GetSystemMetrics(SM_CYSCREEN) - m_height) / 2;
}

namespace {

BOOL HoldsSubMenu(const CMenu& menu, const CMenu& subMenu)
{
    for (int i = ::GetMenuItemCount(menu); i-- > 0;)
        if (::GetSubMenu(menu, i) == subMenu.GetSafeHmenu()) return TRUE;
    return FALSE;
}

} // namespace

CLixObject::~CLixObject()
{
    // A menu destroys the submenus it holds: the skin submenu goes with the popup menu when it
    // was appended to it, and is destroyed on its own otherwise.
    if (m_skinSubMenu && m_popupMenu && HoldsSubMenu(*m_popupMenu, *m_skinSubMenu)) m_skinSubMenu->Detach();
    delete m_popupMenu;
    delete m_skinSubMenu;
}

CString CLixObject::LibraryFolder() { return m_appPath + LixFolders::kPlugLix + m_dllName; }

CString CLixObject::GetSkinFolder() { return LibraryFolder() + LixFolders::kSkin + m_skinName + "\\"; }
CString CLixObject::GetDataFolder() { return LibraryFolder() + LixFolders::kData; }
CString CLixObject::GetTempFolder() { return m_appPath + LixFolders::kTemp; }
CString CLixObject::GetSkinFile() { return GetSkinFolder() + m_dllName + ".Skin"; }
CString CLixObject::GetTradFile() { return LibraryFolder() + LixFolders::kTrad + m_dllName + ".Trad"; }

int CLixObject::GetSkinInt(const CString& key, int fallback)
{
    return CProfileReader::ReadSkinInt(GetSkinFile(), m_dllName + "Skin", key, fallback);
}

CString CLixObject::GetSkinString(const CString& key, const CString& fallback)
{
    return CProfileReader::ReadText(GetSkinFile(), m_dllName + "Skin", key, fallback);
}

int CLixObject::GetDataInt(const CString& key, int fallback)
{
    return CProfileReader::ReadInt(GetDataFolder() + m_dllName + ".Data", m_dllName + "Data", key, fallback);
}

CString CLixObject::GetDataString(const CString& key, const CString& fallback)
{
    return CProfileReader::ReadText(GetDataFolder() + m_dllName + ".Data", m_dllName + "Data", key, fallback);
}

CString CLixObject::GetTradText(int language, const CString& key, const CString& fallback)
{
    return CProfileReader::ReadText(GetTradFile(), CProfileReader::TradSection(language), key, fallback);
}

CString CLixObject::ReadTradText(const CString& key, const CString& fallback)
{
    return GetTradText(m_language, key, fallback);
}

CString CLixObject::TradText(const char* key, const char* fallback) { return GetTradText(m_language, key, fallback); }

CString CLixObject::GetLixFolderName() { return LixFolders::kLix; }
CString CLixObject::GetPlugLixFolderName() { return LixFolders::kPlugLix; }
CString CLixObject::GetTempFolderName() { return LixFolders::kTemp; }
CString CLixObject::GetTrashFolderName() { return LixFolders::kTrash; }
CString CLixObject::GetDataFolderName() { return LixFolders::kData; }
CString CLixObject::GetSkinFolderName() { return LixFolders::kSkin; }
CString CLixObject::GetTradFolderName() { return LixFolders::kTrad; }
CString CLixObject::GetIniFileName() { return LixFolders::kIniFile; }

void CLixObject::SetQuantizeAutoHeight(BOOL on)
{
    m_quantizeAutoHeight = on;
    if (on) m_quantize = FALSE;
}

void CLixObject::SetQuantize(BOOL on)
{
    m_quantize = on;
    if (on) m_quantizeAutoHeight = FALSE;
}

void CLixObject::SetQuantizeReverse(BOOL on)
{
    if (on) m_quantizeAutoHeight = FALSE;
    m_quantize = on;
    m_quantizeReverse = on;
}

void CLixObject::RequestNewLix(int libraryNumber)
{
    ::PostMessageA(m_hostWnd, WMU_LIX_CREATE, static_cast<WPARAM>(libraryNumber), 0);
}

// The dialog manager has already handed the move to the window (IsLixMessage): only the tooltip
// has still to see it. Through PreTranslateMessage the dialog manager would hand it over a second
// time, and a drag would measure the same move again from the place the first one moved it to.
void CLixObject::RelayLixMessage(MSG* message)
{
    if (message->message == WM_MOUSEMOVE) m_toolTip.RelayEvent(message);
}

BOOL CLixObject::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_MOUSEMOVE || message->message == WM_LBUTTONDOWN || message->message == WM_LBUTTONUP)
        m_toolTip.RelayEvent(message);
    return CDialog::PreTranslateMessage(message);
}

void CLixObject::SetTitle(const CString& text, BOOL notify)
{
    CString title(text);
    for (char control : { '\a', '\t', '\n', '\v', '\f', '\r' }) title.Remove(control);
    ChangeSavedState(m_title, title);
    if (m_tabMode && m_surface) m_surface->SetTabText(m_title);
    if (notify) ::PostMessageA(m_hostWnd, WMU_LIX_CHANGED, 0, 0);
}

void CLixObject::ShowChrome(BOOL show)
{
    for (int b = 0; b < kButtonCount; ++b)
        if (m_buttons[b]) m_buttons[b]->GetElement()->Show(show);
    if (m_resizeGrip) m_resizeGrip->GetElement()->Show(show);
}

void CLixObject::SetInactiveLook(BOOL inactive)
{
    if (m_bkgActive) m_bkgActive->GetElement()->Show(!inactive);
    if (m_bkgInactive) m_bkgInactive->GetElement()->Show(inactive);
    ShowChrome(!inactive);
    m_inactiveLook = inactive;
}

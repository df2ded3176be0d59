// CLixShell: the messages of the layers, navigation in place and nested, choosing and running
// items, context menus, and every way of closing.
#include "LixShell.h"
#include "LayerControls.h"
#include "LixModal.h"
#include "ShellPlaces.h"
#include "ShellRow.h"

namespace {

CLixShell::ItemRunner g_itemRunner = nullptr;

BOOL RunItem(const CEasyPidl& item)
{
    return g_itemRunner ? g_itemRunner(item) : item.Execute();
}

} // namespace

void CLixShell::SetItemRunner(ItemRunner runner)
{
    g_itemRunner = runner;
}

BOOL CLixShell::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // What the listing found waits for the next step, which comes now if the loading waits for
    // it; the message of a listing given up takes nothing.
    if (message == WMU_SHELL_LISTED) {
        m_loader.OnListed(wParam);
        if (m_loader.IsAwaitingListing() && m_surface) RunLoadingStep();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    if (message == WMU_SHELL_OPENING || message == WMU_SHELL_OPENING_FETCH) {
        // A step or a fetch of a run given up (another folder was opened meanwhile) does nothing.
        if (message == WMU_SHELL_OPENING_FETCH) OnOpeningFetch(wParam);
        else if (wParam == m_openingRun) StepOpening();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    // A closing browser acts on nothing more.
    if (message >= WMU_SHELL_PARENT && message < WMU_SHELL_ROWS_END && (m_closing || OnShellMessage(message))) {
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// TRUE when the message is one of the browser's own.
BOOL CLixShell::OnShellMessage(UINT message)
{
    switch (message) {
    case WMU_SHELL_PARENT: OpenParent(); return TRUE;
    case WMU_SHELL_PARENT_MENU: ShowContextMenu(m_parentItem); return TRUE;
    case WMU_SHELL_FOLDER_MENU: ShowContextMenu(m_currentFolder); return TRUE;
    case WMU_SHELL_OK: TakeFocused(m_chooser); return TRUE;
    case WMU_SHELL_CANCEL: OnCancel(); return TRUE;
    case WMU_SHELL_FOLDER_OPEN: OpenCurrentFolder(); return TRUE;
    default: break;
    }
    if (message < WMU_SHELL_ROW_OPEN) return FALSE;
    // Rows are numbered from the message; one for a row that no longer exists is dropped.
    const int row = static_cast<int>((message - WMU_SHELL_ROW_OPEN) / 2);
    if (row >= m_rowCount) return TRUE;
    if ((message - WMU_SHELL_ROW_OPEN) % 2 != 0) ShowContextMenu(GetRowItem(row));
    else OpenRow(row);
    return TRUE;
}

void CLixShell::OpenParent()
{
    if (CShellLoader::IsBrowsableFolder(m_parentItem)) NavigateTo(m_parentItem);
    else RunAndClose(m_parentItem);
}

void CLixShell::OpenRow(int row)
{
    const CEasyPidl& item = GetRowItem(row);
    // Control Panel entries are applets, even those the shell shows as folders.
    if (!CShellPlaces::IsControlPanel(m_currentFolder) && CShellLoader::IsBrowsableFolder(item)) {
        NavigateTo(item);
        return;
    }
    if (m_chooser) {
        // The clicked row holds the focus, so OK takes it.
        FocusRow(row);
        PostMessage(WMU_SHELL_OK, 0, 0);
    } else {
        RunAndClose(item);
    }
}

void CLixShell::NavigateTo(const CEasyPidl& folder)
{
    if (m_browseInPlace) NavigateInPlace(folder);
    else OpenNested(folder);
}

// The window takes the new folder in steps, as when it opened: its picture stays until the
// headers and the loading text are drawn, then the rows load.
void CLixShell::NavigateInPlace(const CEasyPidl& folder)
{
    // The folder may be a row's item or the parent item, both replaced below.
    const CString text = folder.ToText();
    m_currentFolder.Clear();
    m_currentFolder.SetFromText(text);
    KillTimer(IDT_SHELL_LOAD);
    ReleaseRows();
    LoadTexts();
    m_busy = FALSE;
    m_loader.Restart();
    m_surface->SetScrollY(0);
    m_surface->SetScrollX(0);
    m_changingFolder = m_shown;
    BeginOpeningSteps();
}

void CLixShell::EndFolderChange()
{
    m_changingFolder = FALSE;
    m_surface->Render();
    SetTimer(IDT_SHELL_LOAD, kFolderLoadDelay, nullptr);
}

void CLixShell::OpenNested(const CEasyPidl& folder)
{
    m_busy = TRUE;
    CLixShell nested(m_x, m_y, folder.ToText(), TRUE, m_skinFile, m_tradFile, m_language, nullptr);
    nested.SetKeepPosition(m_keepPosition);
    nested.SetFoldersOnly(m_foldersOnly);
    nested.SetThumbnails(m_thumbnailFiles, m_thumbnailFolders);
    nested.SetCloseOnDeactivate(m_closeOnDeactivate);
    nested.SetShowDate(m_showDate);
    nested.SetShowInfo(m_showInfo);
    nested.SetShowToolTip(m_showToolTip);
    nested.SetShowType(m_showType);
    if (m_okCancel) nested.EnableOkCancel();
    nested.SetChooser(m_chooser);

    // Make room: step aside, or fade while the nested browser is up.
    const int width = m_skin.window.width;
    const int height = m_skin.window.height;
    const UINT moveOnly = SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_keepPosition) ::SetWindowPos(m_hWnd, nullptr, 20 * m_depth, 10 * m_depth, width, height, moveOnly);
    else m_surface->UpdateAlpha(150);

    nested.SetDepth(m_depth + 1);
    if (m_loader.IsLoadAllAtOnce()) nested.SetLoadAllAtOnce();
    m_nested = &nested;
    {
        CLixModal open(nullptr);
        nested.DoModal();
    }
    m_nested = nullptr;
    m_result = nested.GetResult();

    if (m_keepPosition) ::SetWindowPos(m_hWnd, nullptr, m_x, m_y, width, height, moveOnly);
    else m_surface->UpdateAlpha(255);
    m_busy = FALSE;
    // Whatever ended the nested browser ends the whole chain.
    OnCancel();
}

void CLixShell::ShowContextMenu(const CEasyPidl& item)
{
    // A copy: the menu's loop serves this window, whose rows may change meanwhile.
    CEasyPidl target(item.GetList());
    POINT cursor = {};
    GetCursorPos(&cursor);
    m_busy = TRUE;
    const BOOL ran = target.TrackContextMenu(0, m_hWnd, cursor.x, cursor.y);
    m_busy = FALSE;
    if (ran) OnCancel();
}

// OK, Enter and Space: `choose` takes the focused item as the result, else it is clicked.
void CLixShell::TakeFocused(BOOL choose)
{
    if (m_rowCount == 0) {
        if (choose) Choose(m_currentFolder);
        else ClickParentHeader();
    } else if (IsParentHeaderFocused()) {
        if (choose) Choose(m_parentItem);
        else ClickParentHeader();
    } else {
        const int row = FocusedRow();
        if (row < 0) return;
        if (choose) Choose(GetRowItem(row));
        else PostMessage(WMU_SHELL_ROW_OPEN + 2 * row, 0, 0);
    }
}

// The parent header's click: up when it leads somewhere.
void CLixShell::ClickParentHeader()
{
    if (m_parentHasTarget) PostMessage(WMU_SHELL_PARENT, 0, 0);
}

void CLixShell::OpenCurrentFolder()
{
    if (m_chooser) Choose(m_currentFolder);
    else RunAndClose(m_currentFolder);
}

void CLixShell::Choose(const CEasyPidl& item)
{
    m_result = item.ToText();
    OnCancel();
}

// Running an item the shell cannot run still closes the browser.
void CLixShell::RunAndClose(const CEasyPidl& item)
{
    RunItem(item);
    OnCancel();
}

void CLixShell::OnOK()
{
    PostMessage(m_rowCount > 0 ? WMU_SHELL_ROW_OPEN : WMU_SHELL_PARENT, 0, 0);
}

// The hide plays in steps, the thread answering between them; the dialog ends after it.
void CLixShell::OnCancel()
{
    if (m_closing) return;
    m_closing = TRUE;
    if (m_surface && m_surface->BeginHide()) SetTimer(IDT_SHELL_HIDE, kAnimationStepPeriod, nullptr);
    else EndClosing();
}

void CLixShell::EndClosing()
{
    KillTimer(IDT_SHELL_HIDE);
    if (m_surface) m_surface->UpdateAlpha(0);
    CDialog::OnCancel();
}

void CLixShell::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CDialog::OnActivateApp(bActive, dwThreadID);
    if (!bActive && m_closeOnDeactivate && !m_busy) PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CLixShell::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the background or a blank header drags the window.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

void CLixShell::OnRButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnRButtonDown(nFlags, point);
}

void CLixShell::OnMouseMove(UINT nFlags, CPoint point)
{
    // The pointer over an inactive browser activates it.
    if (::GetActiveWindow() != m_hWnd) PostMessage(WM_LBUTTONDOWN, 0, 0);
    CDialog::OnMouseMove(nFlags, point);
}

BOOL CLixShell::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    return m_scrollBar ? m_scrollBar->OnMouseWheel(nFlags, zDelta, pt) : FALSE;
}

// CLixShell: the keys. Focus walks the rows and the parent header; Enter and Space act on the
// focused one.
#include "LixShell.h"
#include <algorithm>
#include "LayerControls.h"
#include "ShellRow.h"

BOOL CLixShell::PreTranslateMessage(MSG* pMsg)
{
    m_toolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_SHIFT) m_shiftDown = FALSE;
    if (pMsg->message == WM_KEYDOWN && OnKeyDown(static_cast<UINT>(pMsg->wParam))) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// TRUE when the key goes no further.
BOOL CLixShell::OnKeyDown(UINT key)
{
    switch (key) {
    case VK_SHIFT: m_shiftDown = TRUE; return FALSE;
    case VK_BACK: PostMessage(WMU_SHELL_PARENT, 0, 0); return TRUE;
    case VK_TAB:
        if (m_shiftDown) FocusPrevious();
        else FocusNext();
        return TRUE;
    case VK_RIGHT:
    case VK_DOWN: FocusNext(); return TRUE;
    case VK_LEFT:
    case VK_UP: FocusPrevious(); return TRUE;
    case VK_PRIOR: FocusPageUp(); return TRUE;
    case VK_NEXT: FocusPageDown(); return TRUE;
    case VK_HOME:
        if (m_rowCount > 0) FocusRow(0);
        else FocusParentHeader();
        return TRUE;
    case VK_END:
        if (m_rowCount > 0) FocusRow(m_rowCount - 1);
        else FocusParentHeader();
        return TRUE;
    // Only Enter takes a chooser's result; Space clicks.
    case VK_RETURN: TakeFocused(m_chooser); return TRUE;
    case VK_SPACE: TakeFocused(FALSE); return TRUE;
    default: return FALSE;
    }
}

int CLixShell::FocusedRow() const
{
    HWND focus = ::GetFocus();
    if (!focus) return -1;
    // Only a shown row has a window that can hold the focus.
    for (int i = 0; i < m_rowCount; ++i)
        if (Row(i).m_layer->GetSafeHwnd() == focus) return i;
    return -1;
}

BOOL CLixShell::IsParentHeaderFocused() const
{
    return m_parentHeader && ::GetFocus() == m_parentHeader->GetSafeHwnd();
}

void CLixShell::FocusRow(int row)
{
    DressRow(row);
    Row(row).m_layer->SetFocus();
}

void CLixShell::FocusParentHeader()
{
    if (m_parentHeader) m_parentHeader->SetFocus();
}

void CLixShell::FocusNext()
{
    if (m_rowCount == 0) {
        FocusParentHeader();
    } else if (IsParentHeaderFocused()) {
        FocusRow(0);
    } else {
        const int row = FocusedRow();
        if (row < 0) return;
        if (row + 1 < m_rowCount) FocusRow(row + 1);
        else FocusParentHeader();
    }
}

void CLixShell::FocusPrevious()
{
    if (m_rowCount == 0) {
        FocusParentHeader();
    } else if (IsParentHeaderFocused()) {
        FocusRow(m_rowCount - 1);
    } else {
        const int row = FocusedRow();
        if (row < 0) return;
        if (row > 0) FocusRow(row - 1);
        else FocusParentHeader();
    }
}

int CLixShell::PageRows() const
{
    const int step = m_skin.row.height + m_skin.row.spacing;
    return step > 0 ? m_skin.window.containerHeight / step + 1 : 1;
}

void CLixShell::FocusPageUp()
{
    if (m_rowCount == 0) {
        FocusParentHeader();
        return;
    }
    const int row = FocusedRow();
    if (row < 0) return;
    if (row - PageRows() >= 0) FocusRow(row - PageRows());
    else FocusParentHeader();
}

void CLixShell::FocusPageDown()
{
    if (m_rowCount == 0) {
        FocusParentHeader();
    } else if (IsParentHeaderFocused()) {
        FocusRow(0);
    } else {
        const int row = FocusedRow();
        if (row >= 0) FocusRow(std::min(row + PageRows(), m_rowCount - 1));
    }
}

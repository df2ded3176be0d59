#include "AxWindow.h"
#include "AxHost.h"
#include "CWinApp.h"

HWND CAxWindow::Create(HWND parent, const RECT& rect, DWORD style)
{
    m_window = ::CreateWindowExA(0, CAxHost::kClassName, nullptr, style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                 AfxGetInstanceHandle(), nullptr);
    return m_window;
}

HRESULT CAxWindow::QueryHost(REFIID riid, void** object) const { return CAxHost::QueryHost(m_window, riid, object); }

#include "CClientDC.h"
#include "CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // A DC from GetDC is released, never deleted.
    ::ReleaseDC(m_hWnd, Detach());
}

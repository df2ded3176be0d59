#include "CDC.h"
#include "CBitmap.h"
#include "CHandleMap.h"

namespace {

BOOL IsDcAlive(HDC handle) { return ::GetObjectType(handle) != 0; }

} // namespace

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC hDC)
{
    static CHandleMap<CDC, HDC> temporaries(&CDC::m_hDC, &IsDcAlive);
    return temporaries.FromHandle(hDC);
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr) return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr) return FALSE;
    return ::DeleteDC(Detach());
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, pBitmap->GetSafeHandle());
    return CBitmap::FromHandle(static_cast<HBITMAP>(previous));
}

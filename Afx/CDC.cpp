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

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, pBitmap->GetSafeHandle());
    return CBitmap::FromHandle(static_cast<HBITMAP>(previous));
}

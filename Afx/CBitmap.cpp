#include "CBitmap.h"
#include "CDC.h"
#include "CHandleMap.h"

namespace {

BOOL IsGdiObjectAlive(HGDIOBJ handle) { return ::GetObjectType(handle) != 0; }

} // namespace

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    static CHandleMap<CBitmap, HGDIOBJ> temporaries(&CBitmap::m_hObject, &IsGdiObjectAlive);
    return temporaries.FromHandle(hBitmap);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

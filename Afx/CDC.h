#pragma once
// CDC: a device context, owned (created by CreateCompatibleDC, deleted with the wrapper) or
// attached to a handle that belongs to someone else.
#include <windows.h>
#include "CObject.h"
#include "CRect.h"
#include "AfxHandle.h"

class CBitmap;

class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hDC);

    BOOL Attach(HDC hDC) { return AfxAttachHandle(m_hDC, hDC); }
    HDC Detach() { return AfxDetachHandle(m_hDC); }
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC() { return m_hDC != nullptr && ::DeleteDC(Detach()); }
    HDC GetSafeHdc() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    operator HDC() const { return m_hDC; }

    CBitmap* SelectObject(CBitmap* pBitmap);
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, dwRop);
    }

    HDC m_hDC = nullptr;
};

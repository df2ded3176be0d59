#pragma once
// CClientDC: the client area's DC of a window (the screen's with no window), released with the object.
#include "CDC.h"

class CWnd;

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

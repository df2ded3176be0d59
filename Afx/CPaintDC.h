#pragma once
// CPaintDC: BeginPaint/EndPaint around the life of the object, inside a WM_PAINT handler.
#include "CDC.h"

class CWnd;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

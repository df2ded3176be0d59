#pragma once
// Message-map entries for window messages, each unpacking wParam/lParam into the arguments of the
// handler's well-known signature (included by CWnd.h).

// void handler(UINT nFlags, CPoint point): mouse buttons and moves, client coordinates
template <auto pfn> void AfxSig_vwp(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT>(c.wParam), CPoint(c.lParam));
}
// BOOL handler(UINT nFlags, short zDelta, CPoint pt): wheel, screen coordinates
template <auto pfn> void AfxSig_bwsp(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT>(LOWORD(c.wParam)), static_cast<short>(HIWORD(c.wParam)), CPoint(c.lParam));
}
// void handler(UINT nChar, UINT nRepCnt, UINT nFlags): keys
template <auto pfn> void AfxSig_vwww(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT>(c.wParam), static_cast<UINT>(LOWORD(c.lParam)), static_cast<UINT>(HIWORD(c.lParam)));
}
// void handler(CWnd* other): focus changes
template <auto pfn> void AfxSig_vW(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
}
// BOOL handler(CWnd* pWnd, UINT nHitTest, UINT message)
template <auto pfn> void AfxSig_bWww(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), static_cast<UINT>(LOWORD(c.lParam)),
                   static_cast<UINT>(HIWORD(c.lParam)));
}
// void handler(UINT nState, CWnd* pWndOther, BOOL bMinimized)
template <auto pfn> void AfxSig_vwWb(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT>(LOWORD(c.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)),
                   static_cast<BOOL>(HIWORD(c.wParam) != 0));
}
// void handler(BOOL bActive, DWORD dwThreadID)
template <auto pfn> void AfxSig_vbh(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam));
}
// void handler(WINDOWPOS*)
template <auto pfn> void AfxSig_vPOS(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, reinterpret_cast<WINDOWPOS*>(c.lParam));
}
// void handler(UINT_PTR nIDEvent)
template <auto pfn> void AfxSig_vTimer(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT_PTR>(c.wParam));
}
// void handler(UINT nHotKeyId, UINT nKey1, UINT nKey2)
template <auto pfn> void AfxSig_vHotKey(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, static_cast<UINT>(c.wParam), static_cast<UINT>(LOWORD(c.lParam)), static_cast<UINT>(HIWORD(c.lParam)));
}
// BOOL handler(CWnd* pWnd, COPYDATASTRUCT*)
template <auto pfn> void AfxSig_bWCDS(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), reinterpret_cast<COPYDATASTRUCT*>(c.lParam));
}
// int handler(LPCREATESTRUCT): -1 refuses the creation
template <auto pfn> void AfxSig_iCREATE(CCmdTarget* t, AFX_MSGCALL& c)
{
    AfxInvoke<pfn>(t, c, reinterpret_cast<LPCREATESTRUCT>(c.lParam));
}
// BOOL handler(CDC*): the DC belongs to the caller; the wrapper lives for the call only
template <auto pfn> void AfxSig_bD(CCmdTarget* t, AFX_MSGCALL& c)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(c.wParam));
    AfxInvoke<pfn>(t, c, &dc);
    dc.Detach();
}

#define AFX_ON_WM(message, sig, memberFxn) { message, 0, 0, 0, nullptr, &sig<&ThisClass::memberFxn> },

#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_iCREATE, OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_v, OnDestroy)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_v, OnClose)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_v, OnPaint)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, OnEraseBkgnd)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_vTimer, OnTimer)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, OnMouseMove)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_v, OnMouseLeave)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, OnMouseWheel)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_vwp, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_vwp, OnRButtonUp)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_vwww, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_vwww, OnKeyUp)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, OnKillFocus)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_bWww, OnSetCursor)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, AfxSig_vbh, OnActivateApp)
#define ON_WM_WINDOWPOSCHANGING() AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, OnWindowPosChanged)
#define ON_WM_HOTKEY() AFX_ON_WM(WM_HOTKEY, AfxSig_vHotKey, OnHotKey)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_v, OnQueryDragIcon)
#define ON_WM_COPYDATA() AFX_ON_WM(WM_COPYDATA, AfxSig_bWCDS, OnCopyData)

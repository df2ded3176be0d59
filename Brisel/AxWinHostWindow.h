#pragma once
// The interface a control-hosting window of class "AtlAxWin7" hands out: it creates the one
// control it hosts from a class-id string and answers for that control's interfaces. The
// tool chain has no declaration of it, so the project declares it, in the platform's method order.
#include <windows.h>
#include <ole2.h>

struct IAxWinHostWindow : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateControl(LPCOLESTR classId, HWND window, IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateControlEx(LPCOLESTR classId, HWND window, IStream* stream,
                                                      IUnknown** control, REFIID eventsId, IUnknown* events) = 0;
    virtual HRESULT STDMETHODCALLTYPE AttachControl(IUnknown* control, HWND window) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryControl(REFIID riid, void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExternalDispatch(IDispatch* external) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExternalUIHandler(IUnknown* handler) = 0;
};
__CRT_UUID_DECL(IAxWinHostWindow, 0xb6ea2050, 0x048a, 0x11d1, 0x82, 0xb9, 0x00, 0xc0, 0x4f, 0xb9, 0x94, 0x2e)

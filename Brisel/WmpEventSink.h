#pragma once
// The widget's receiver of the media player control's events (_WMPOCXEvents): PlayStateChange
// reaches the widget with its new state; every other event is taken and ignored. The sink lives
// inside its widget, which disconnects it before it goes.
#include <windows.h>
#include <ocidl.h>

class CWmpEventSink : public IDispatch
{
public:
    static const DISPID kPlayStateChange = 5101;

    // Receives the new play state.
    struct Receiver
    {
        virtual HRESULT OnPlayStateChange(long state) = 0;
    };
    explicit CWmpEventSink(Receiver* receiver) : m_receiver(receiver) {}

    // Connects to the control's event connection point; the result is not needed by the widget.
    HRESULT Connect(IUnknown* control);
    void Disconnect(IUnknown* control);
    BOOL IsConnected() const { return m_cookie != 0; }

    // IUnknown: the widget owns the sink, so counting changes nothing.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IDispatch: events arrive by their number, never by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    static HRESULT FindConnectionPoint(IUnknown* control, IConnectionPoint** point);

    Receiver* m_receiver;
    DWORD m_cookie = 0;
};

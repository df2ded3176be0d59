#include "WmpEventSink.h"
#include <ocidl.h>
#include <wmp.h>

HRESULT CWmpEventSink::FindConnectionPoint(IUnknown* control, IConnectionPoint** point)
{
    *point = nullptr;
    IConnectionPointContainer* container = nullptr;
    HRESULT result = control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(result) || !container) return FAILED(result) ? result : E_NOINTERFACE;
    result = container->FindConnectionPoint(__uuidof(_WMPOCXEvents), point);
    container->Release();
    if (SUCCEEDED(result) && !*point) result = E_NOINTERFACE;
    return result;
}

HRESULT CWmpEventSink::Connect(IUnknown* control)
{
    IConnectionPoint* point = nullptr;
    HRESULT result = FindConnectionPoint(control, &point);
    if (FAILED(result)) return result;
    DWORD cookie = 0;
    result = point->Advise(static_cast<IDispatch*>(this), &cookie);
    if (result == S_OK) m_cookie = cookie;
    point->Release();
    return result;
}

void CWmpEventSink::Disconnect(IUnknown* control)
{
    if (m_cookie == 0) return;
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(FindConnectionPoint(control, &point))) {
        point->Unadvise(m_cookie);
        point->Release();
    }
    m_cookie = 0;
}

HRESULT CWmpEventSink::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != __uuidof(_WMPOCXEvents)) return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    return S_OK;
}

HRESULT CWmpEventSink::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CWmpEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CWmpEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*, UINT*)
{
    if (result) ::VariantInit(result);
    if (id != kPlayStateChange) return S_OK;
    if (!parameters || parameters->cArgs != 1 || !parameters->rgvarg) return DISP_E_BADPARAMCOUNT;
    VARIANT state;
    ::VariantInit(&state);
    HRESULT converted = ::VariantChangeType(&state, &parameters->rgvarg[0], 0, VT_I4);
    if (FAILED(converted)) return DISP_E_TYPEMISMATCH;
    return m_receiver->OnPlayStateChange(state.lVal);
}

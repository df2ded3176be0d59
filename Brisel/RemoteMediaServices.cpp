#include "RemoteMediaServices.h"
#include <new>

namespace {

HRESULT AnswerText(BSTR* out, const wchar_t* text)
{
    if (!out) return E_POINTER;
    *out = ::SysAllocString(text);
    return *out ? S_OK : E_POINTER;
}

} // namespace

HRESULT CRemoteMediaServices::CreateInstance(CRemoteMediaServices** object)
{
    if (!object) return E_POINTER;
    *object = new (std::nothrow) CRemoteMediaServices;
    return *object ? S_OK : E_OUTOFMEMORY;
}

HRESULT CRemoteMediaServices::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IServiceProvider) *object = static_cast<IServiceProvider*>(this);
    else if (riid == __uuidof(IWMPRemoteMediaServices)) *object = static_cast<IWMPRemoteMediaServices*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CRemoteMediaServices::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }

ULONG CRemoteMediaServices::Release()
{
    LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT CRemoteMediaServices::QueryService(REFGUID, REFIID riid, void** object)
{
    return QueryInterface(riid, object);
}

HRESULT CRemoteMediaServices::GetServiceType(BSTR* type) { return AnswerText(type, L"Remote"); }

HRESULT CRemoteMediaServices::GetApplicationName(BSTR* name) { return AnswerText(name, L"Test"); }

HRESULT CRemoteMediaServices::GetScriptableObject(BSTR* name, IDispatch** object)
{
    if (name) *name = nullptr;
    if (object) *object = nullptr;
    return E_NOTIMPL;
}

HRESULT CRemoteMediaServices::GetCustomUIMode(BSTR* file)
{
    wchar_t folder[MAX_PATH + 1] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    wchar_t text[MAX_PATH + 16];
    wsprintfW(text, L"file://%s\\", folder);
    return AnswerText(file, text);
}

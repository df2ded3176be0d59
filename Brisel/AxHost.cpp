#include "AxHost.h"
#include <new>

const char CAxHost::kClassName[] = "AtlAxWin7";

namespace {

template <class Interface> void ReleaseInterface(Interface*& object)
{
    if (!object) return;
    object->Release();
    object = nullptr;
}

} // namespace

BOOL CAxHost::RegisterWindowClass(HINSTANCE module)
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kClassName;
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void CAxHost::UnregisterWindowClass(HINSTANCE module) { ::UnregisterClassA(kClassName, module); }

// A message of this process's own: only a window of this class answers it, with its host.
UINT CAxHost::GetHostMessage()
{
    static const UINT message = ::RegisterWindowMessageA("KavriAxWin7Host");
    return message;
}

HRESULT CAxHost::QueryHost(HWND window, REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!::IsWindow(window)) return E_NOINTERFACE;
    auto* host = reinterpret_cast<CAxHost*>(::SendMessageA(window, GetHostMessage(), 0, 0));
    if (!host) return E_NOINTERFACE;
    return host->QueryInterface(riid, object);
}

LRESULT CALLBACK CAxHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<CAxHost*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        host = new (std::nothrow) CAxHost(window);
        if (!host) return FALSE;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    } else if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (host) host->Detach();
    } else if (message == GetHostMessage()) {
        return reinterpret_cast<LRESULT>(host);
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HRESULT CAxHost::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) *object = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) *object = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame) *object = static_cast<IOleInPlaceFrame*>(this);
    else if (riid == __uuidof(IAxWinHostWindow)) *object = static_cast<IAxWinHostWindow*>(this);
    else if (riid == IID_IObjectWithSite) *object = static_cast<IObjectWithSite*>(this);
    else if (riid == IID_IServiceProvider) *object = static_cast<IServiceProvider*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CAxHost::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }

ULONG CAxHost::Release()
{
    LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT CAxHost::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT CAxHost::GetContainer(IOleContainer** container)
{
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT CAxHost::GetWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

HRESULT CAxHost::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info)
{
    if (!frame || !document || !position || !clip) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    ::GetClientRect(m_window, position);
    *clip = *position;
    if (info) {
        info->fMDIApp = FALSE;
        info->hwndFrame = m_window;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT CAxHost::CreateControl(LPCOLESTR classId, HWND, IStream* stream)
{
    if (!classId) return E_POINTER;
    CLSID clsid;
    HRESULT result = ::CLSIDFromString(classId, &clsid);
    if (FAILED(result)) result = ::CLSIDFromProgID(classId, &clsid);
    if (FAILED(result)) return result;
    ReleaseControl();
    result = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&m_control));
    if (FAILED(result)) {
        m_control = nullptr;
        return result;
    }
    // The site first: a control asks it for its container's services as soon as it has one.
    IOleObject* oleObject = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&oleObject))) && oleObject)
        oleObject->SetClientSite(static_cast<IOleClientSite*>(this));
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist))) && persist) {
        if (stream) persist->Load(stream);
        else persist->InitNew();
        persist->Release();
    }
    if (oleObject) {
        RECT rect;
        ::GetClientRect(m_window, &rect);
        oleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, m_window, &rect);
        oleObject->Release();
    }
    return S_OK;
}

HRESULT CAxHost::QueryControl(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!m_control) return E_NOINTERFACE;
    return m_control->QueryInterface(riid, object);
}

HRESULT CAxHost::SetSite(IUnknown* site)
{
    if (site) site->AddRef();
    ReleaseInterface(m_site);
    m_site = site;
    return S_OK;
}

HRESULT CAxHost::GetSite(REFIID riid, void** site)
{
    if (!site) return E_POINTER;
    *site = nullptr;
    if (!m_site) return E_FAIL;
    return m_site->QueryInterface(riid, site);
}

HRESULT CAxHost::QueryService(REFGUID service, REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    IServiceProvider* provider = nullptr;
    if (!m_site || FAILED(m_site->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider))) || !provider)
        return E_NOINTERFACE;
    HRESULT result = provider->QueryService(service, riid, object);
    provider->Release();
    return result;
}

void CAxHost::ReleaseControl()
{
    if (!m_control) return;
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) && inPlace) {
        inPlace->InPlaceDeactivate();
        inPlace->Release();
    }
    IOleObject* oleObject = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&oleObject))) && oleObject) {
        oleObject->Close(OLECLOSE_NOSAVE);
        oleObject->SetClientSite(nullptr);
        oleObject->Release();
    }
    ReleaseInterface(m_control);
}

void CAxHost::Detach()
{
    ReleaseControl();
    ReleaseInterface(m_site);
    m_window = nullptr;
    Release();
}

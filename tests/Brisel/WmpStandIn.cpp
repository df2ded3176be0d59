// A stand-in for the media player control in the remote widget's tests: an in-process COM server
// for the player's class id, registered by the test process for itself (Wine's class lookup reads
// the machine's classes only, so a registration under the user's classes would not be seen, and
// one over the machine's would replace Wine's own control for every program of the prefix). It implements what the widget
// calls (the player and the objects it hands out, the event connection point, the OLE object for
// its site) and answers E_NOTIMPL elsewhere. At SetClientSite it asks the site for the remote
// services, as the real control does. Results and values come from the test through the exports
// of WmpStandIn.h; every call is recorded in order.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <servprov.h>
#include <wmp.h>
#include <map>
#include <string>
#include "WmpStandIn.h"

namespace {

const CLSID kPlayerClass = { 0x6bf52a52, 0x394a, 0x11d3, { 0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6 } };

struct State
{
    std::string calls;
    std::map<std::string, HRESULT> results;
    long playState = 1;
    long volume = 50;
    bool hasItem = false;
    std::wstring name, durationText, source, positionText;
    double duration = 0, position = 0;
    IDispatch* sink = nullptr;
    IOleClientSite* site = nullptr;
} g_state;

std::string Narrow(const wchar_t* text)
{
    if (!text) return "";
    char buffer[1024] = "";
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
    return buffer;
}

// Records a call with its argument; answers the result the test set for it.
HRESULT Call(const char* name, const std::string& argument = "")
{
    g_state.calls += name;
    if (!argument.empty()) g_state.calls += " " + argument;
    g_state.calls += "\n";
    auto found = g_state.results.find(name);
    return found == g_state.results.end() ? S_OK : found->second;
}

HRESULT Text(const char* name, const std::wstring& value, BSTR* out)
{
    if (out) *out = nullptr;
    HRESULT result = Call(name);
    if (result == S_OK && out) *out = ::SysAllocString(value.c_str());
    return result;
}

template <class Value> HRESULT Number(const char* name, Value value, Value* out)
{
    HRESULT result = Call(name);
    if (result == S_OK && out) *out = value;
    return result;
}

#define STUB(name, ...) HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { Call(#name); return E_NOTIMPL; }
#define STUB0(name) HRESULT STDMETHODCALLTYPE name() override { Call(#name); return E_NOTIMPL; }

// One object of the stand-in: static, never counted, answering for its interface and IDispatch.
template <class Interface> class Part : public Interface
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch && riid != __uuidof(Interface)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

class Media : public Part<IWMPMedia>
{
public:
    HRESULT STDMETHODCALLTYPE get_name(BSTR* out) override { return Text("get_name", g_state.name, out); }
    HRESULT STDMETHODCALLTYPE get_durationString(BSTR* out) override
    {
        return Text("get_durationString", g_state.durationText, out);
    }
    HRESULT STDMETHODCALLTYPE get_sourceURL(BSTR* out) override { return Text("get_sourceURL", g_state.source, out); }
    HRESULT STDMETHODCALLTYPE get_duration(double* out) override { return Number("get_duration", g_state.duration, out); }
    STUB(get_isIdentical, IWMPMedia*, VARIANT_BOOL*)
    STUB(put_name, BSTR)
    STUB(get_imageSourceWidth, LONG*)
    STUB(get_imageSourceHeight, LONG*)
    STUB(get_markerCount, LONG*)
    STUB(getMarkerTime, LONG, double*)
    STUB(getMarkerName, LONG, BSTR*)
    STUB(get_attributeCount, LONG*)
    STUB(getAttributeName, LONG, BSTR*)
    STUB(getItemInfo, BSTR, BSTR*)
    STUB(setItemInfo, BSTR, BSTR)
    STUB(getItemInfoByAtom, LONG, BSTR*)
    STUB(isMemberOf, IWMPPlaylist*, VARIANT_BOOL*)
    STUB(isReadOnlyItem, BSTR, VARIANT_BOOL*)
} g_media;

template <class Interface> HRESULT Hand(const char* name, Interface* object, Interface** out)
{
    if (out) *out = nullptr;
    HRESULT result = Call(name);
    if (result == S_OK && out) *out = object;
    return result;
}

class Controls : public Part<IWMPControls>
{
public:
    HRESULT STDMETHODCALLTYPE play() override { return Call("play"); }
    HRESULT STDMETHODCALLTYPE stop() override { return Call("stop"); }
    HRESULT STDMETHODCALLTYPE pause() override { return Call("pause"); }
    HRESULT STDMETHODCALLTYPE fastForward() override { return Call("fastForward"); }
    HRESULT STDMETHODCALLTYPE fastReverse() override { return Call("fastReverse"); }
    HRESULT STDMETHODCALLTYPE next() override { return Call("next"); }
    HRESULT STDMETHODCALLTYPE previous() override { return Call("previous"); }
    HRESULT STDMETHODCALLTYPE currentItem(IWMPMedia** out) override
    {
        return Hand<IWMPMedia>("currentItem", g_state.hasItem ? &g_media : nullptr, out);
    }
    HRESULT STDMETHODCALLTYPE get_currentPosition(double* out) override
    {
        return Number("get_currentPosition", g_state.position, out);
    }
    HRESULT STDMETHODCALLTYPE get_currentPositionString(BSTR* out) override
    {
        return Text("get_currentPositionString", g_state.positionText, out);
    }
    STUB(get_isAvailable, BSTR, VARIANT_BOOL*)
    STUB(put_currentPosition, double)
    STUB(put_currentItem, IWMPMedia*)
    STUB(get_currentMarker, LONG*)
    STUB(put_currentMarker, LONG)
    STUB(playItem, IWMPMedia*)
} g_controls;

class Settings : public Part<IWMPSettings>
{
public:
    HRESULT STDMETHODCALLTYPE get_volume(LONG* out) override { return Number("get_volume", g_state.volume, out); }
    HRESULT STDMETHODCALLTYPE put_volume(LONG volume) override
    {
        HRESULT result = Call("put_volume", std::to_string(volume));
        if (result == S_OK) g_state.volume = volume;
        return result;
    }
    HRESULT STDMETHODCALLTYPE setMode(BSTR mode, VARIANT_BOOL on) override
    {
        return Call("setMode", Narrow(mode) + (on ? " 1" : " 0"));
    }
    STUB(get_isAvailable, BSTR, VARIANT_BOOL*)
    STUB(get_autoStart, VARIANT_BOOL*)
    STUB(put_autoStart, VARIANT_BOOL)
    STUB(get_baseURL, BSTR*)
    STUB(put_baseURL, BSTR)
    STUB(get_defaultFrame, BSTR*)
    STUB(put_defaultFrame, BSTR)
    STUB(get_invokeURLs, VARIANT_BOOL*)
    STUB(put_invokeURLs, VARIANT_BOOL)
    STUB(get_mute, VARIANT_BOOL*)
    STUB(put_mute, VARIANT_BOOL)
    STUB(get_playCount, LONG*)
    STUB(put_playCount, LONG)
    STUB(get_rate, double*)
    STUB(put_rate, double)
    STUB(get_balance, LONG*)
    STUB(put_balance, LONG)
    STUB(getMode, BSTR, VARIANT_BOOL*)
    STUB(get_enableErrorDialogs, VARIANT_BOOL*)
    STUB(put_enableErrorDialogs, VARIANT_BOOL)
} g_settings;

class Playlist : public Part<IWMPPlaylist>
{
public:
    HRESULT STDMETHODCALLTYPE clear() override { return Call("clear"); }
    HRESULT STDMETHODCALLTYPE appendItem(IWMPMedia*) override { return Call("appendItem"); }
    STUB(get_count, LONG*)
    STUB(get_name, BSTR*)
    STUB(put_name, BSTR)
    STUB(get_attributeCount, LONG*)
    STUB(get_attributeName, LONG, BSTR*)
    STUB(get_Item, LONG, IWMPMedia**)
    STUB(getItemInfo, BSTR, BSTR*)
    STUB(setItemInfo, BSTR, BSTR)
    STUB(get_isIdentical, IWMPPlaylist*, VARIANT_BOOL*)
    STUB(insertItem, LONG, IWMPMedia*)
    STUB(removeItem, IWMPMedia*)
    STUB(moveItem, LONG, LONG)
} g_playlist;

class MediaCollection : public Part<IWMPMediaCollection>
{
public:
    HRESULT STDMETHODCALLTYPE add(BSTR url, IWMPMedia** out) override
    {
        if (out) *out = nullptr;
        HRESULT result = Call("add", Narrow(url));
        if (result == S_OK && out) *out = &g_media;
        return result;
    }
    STUB(getAll, IWMPPlaylist**)
    STUB(getByName, BSTR, IWMPPlaylist**)
    STUB(getByGenre, BSTR, IWMPPlaylist**)
    STUB(getByAuthor, BSTR, IWMPPlaylist**)
    STUB(getByAlbum, BSTR, IWMPPlaylist**)
    STUB(getByAttribute, BSTR, BSTR, IWMPPlaylist**)
    STUB(remove, IWMPMedia*, VARIANT_BOOL)
    STUB(getAttributeStringCollection, BSTR, BSTR, IWMPStringCollection**)
    STUB(getMediaAtom, BSTR, LONG*)
    STUB(setDeleted, IWMPMedia*, VARIANT_BOOL)
    STUB(isDeleted, IWMPMedia*, VARIANT_BOOL*)
} g_collection;

class PlayerApplication : public Part<IWMPPlayerApplication>
{
public:
    HRESULT STDMETHODCALLTYPE switchToPlayerApplication() override { return Call("switchToPlayerApplication"); }
    HRESULT STDMETHODCALLTYPE switchToControl() override { return Call("switchToControl"); }
    STUB(get_playerDocked, VARIANT_BOOL*)
    STUB(get_hasDisplay, VARIANT_BOOL*)
} g_application;

class Events : public IConnectionPoint
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IConnectionPoint) return E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override
    {
        *iid = __uuidof(_WMPOCXEvents);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override
    {
        HRESULT result = Call("Advise");
        if (result != S_OK) return result;
        if (g_state.sink) return CONNECT_E_ADVISELIMIT;
        if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&g_state.sink)))) return CONNECT_E_CANNOTCONNECT;
        *cookie = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        Call("Unadvise", std::to_string(cookie));
        if (cookie != 1 || !g_state.sink) return CONNECT_E_NOCONNECTION;
        g_state.sink->Release();
        g_state.sink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
} g_events;

class Player : public Part<IWMPPlayer4>, public IOleObject, public IConnectionPointContainer
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid == IID_IOleObject) *object = static_cast<IOleObject*>(this);
        else if (riid == IID_IConnectionPointContainer) *object = static_cast<IConnectionPointContainer*>(this);
        else if (riid == __uuidof(IWMPPlayer4) && Call("QueryInterface IWMPPlayer4") != S_OK) return E_NOINTERFACE;
        else return Part<IWMPPlayer4>::QueryInterface(riid, object);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IWMPPlayer4
    HRESULT STDMETHODCALLTYPE put_URL(BSTR url) override { return Call("put_URL", Narrow(url)); }
    HRESULT STDMETHODCALLTYPE get_playState(WMPPlayState* out) override
    {
        return Number("get_playState", static_cast<WMPPlayState>(g_state.playState), out);
    }
    HRESULT STDMETHODCALLTYPE get_controls(IWMPControls** out) override { return Hand<IWMPControls>("get_controls", &g_controls, out); }
    HRESULT STDMETHODCALLTYPE get_settings(IWMPSettings** out) override { return Hand<IWMPSettings>("get_settings", &g_settings, out); }
    HRESULT STDMETHODCALLTYPE get_currentPlaylist(IWMPPlaylist** out) override
    {
        return Hand<IWMPPlaylist>("get_currentPlaylist", &g_playlist, out);
    }
    HRESULT STDMETHODCALLTYPE get_mediaCollection(IWMPMediaCollection** out) override
    {
        return Hand<IWMPMediaCollection>("get_mediaCollection", &g_collection, out);
    }
    HRESULT STDMETHODCALLTYPE put_uiMode(BSTR mode) override { return Call("put_uiMode", Narrow(mode)); }
    HRESULT STDMETHODCALLTYPE put_stretchToFit(VARIANT_BOOL on) override { return Call("put_stretchToFit", on ? "1" : "0"); }
    HRESULT STDMETHODCALLTYPE put_enableContextMenu(VARIANT_BOOL on) override
    {
        return Call("put_enableContextMenu", on ? "1" : "0");
    }
    HRESULT STDMETHODCALLTYPE put_fullScreen(VARIANT_BOOL on) override { return Call("put_fullScreen", on ? "1" : "0"); }
    HRESULT STDMETHODCALLTYPE get_playerApplication(IWMPPlayerApplication** out) override
    {
        return Hand<IWMPPlayerApplication>("get_playerApplication", &g_application, out);
    }
    STUB0(close)
    STUB(get_URL, BSTR*)
    STUB(get_openState, WMPOpenState*)
    STUB(get_currentMedia, IWMPMedia**)
    STUB(put_currentMedia, IWMPMedia*)
    STUB(get_playlistCollection, IWMPPlaylistCollection**)
    STUB(get_versionInfo, BSTR*)
    STUB(launchURL, BSTR)
    STUB(get_network, IWMPNetwork**)
    STUB(put_currentPlaylist, IWMPPlaylist*)
    STUB(get_cdromCollection, IWMPCdromCollection**)
    STUB(get_closedCaption, IWMPClosedCaption**)
    STUB(get_isOnline, VARIANT_BOOL*)
    STUB(get_Error, IWMPError**)
    STUB(get_status, BSTR*)
    STUB(get_dvd, IWMPDVD**)
    STUB(newPlaylist, BSTR, BSTR, IWMPPlaylist**)
    STUB(newMedia, BSTR, IWMPMedia**)
    STUB(get_enabled, VARIANT_BOOL*)
    STUB(put_enabled, VARIANT_BOOL)
    STUB(get_fullScreen, VARIANT_BOOL*)
    STUB(get_enableContextMenu, VARIANT_BOOL*)
    STUB(get_uiMode, BSTR*)
    STUB(get_stretchToFit, VARIANT_BOOL*)
    STUB(get_windowlessVideo, VARIANT_BOOL*)
    STUB(put_windowlessVideo, VARIANT_BOOL)
    STUB(get_isRemote, VARIANT_BOOL*)
    STUB(openPlayer, BSTR)

    // IOleObject: the site, and what a container calls around it.
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override
    {
        Call("SetClientSite", site ? "site" : "none");
        if (g_state.site) g_state.site->Release();
        g_state.site = site;
        if (site) {
            site->AddRef();
            AskForRemoteServices(site);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override
    {
        *site = g_state.site;
        if (*site) (*site)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { return S_OK; }
    STUB(SetHostNames, LPCOLESTR, LPCOLESTR)
    STUB(SetMoniker, DWORD, IMoniker*)
    STUB(GetMoniker, DWORD, DWORD, IMoniker**)
    STUB(InitFromData, IDataObject*, WINBOOL, DWORD)
    STUB(GetClipboardData, DWORD, IDataObject**)
    STUB(EnumVerbs, IEnumOLEVERB**)
    STUB0(Update)
    STUB0(IsUpToDate)
    STUB(GetUserClassID, CLSID*)
    STUB(GetUserType, DWORD, LPOLESTR*)
    STUB(SetExtent, DWORD, SIZEL*)
    STUB(GetExtent, DWORD, SIZEL*)
    STUB(Advise, IAdviseSink*, DWORD*)
    STUB(Unadvise, DWORD)
    STUB(EnumAdvise, IEnumSTATDATA**)
    STUB(GetMiscStatus, DWORD, DWORD*)
    STUB(SetColorScheme, LOGPALETTE*)

    // IConnectionPointContainer: the events only.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        *point = nullptr;
        if (riid != __uuidof(_WMPOCXEvents)) return CONNECT_E_NOCONNECTION;
        *point = &g_events;
        return S_OK;
    }

private:
    // What the real control does with a new site: it asks for the remote services and reads the
    // service type and the application name.
    static void AskForRemoteServices(IOleClientSite* site)
    {
        IServiceProvider* provider = nullptr;
        if (FAILED(site->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider))) || !provider) return;
        IWMPRemoteMediaServices* services = nullptr;
        provider->QueryService(__uuidof(IWMPRemoteMediaServices), __uuidof(IWMPRemoteMediaServices),
                               reinterpret_cast<void**>(&services));
        provider->Release();
        if (!services) return;
        BSTR type = nullptr, name = nullptr;
        if (services->GetServiceType(&type) == S_OK) Call("ServiceType", Narrow(type));
        if (services->GetApplicationName(&name) == S_OK) Call("ApplicationName", Narrow(name));
        ::SysFreeString(type);
        ::SysFreeString(name);
        services->Release();
    }
} g_player;

class Factory : public IClassFactory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        HRESULT result = Call("CreateInstance");
        if (result != S_OK) return result;
        return static_cast<IWMPPlayer4&>(g_player).QueryInterface(riid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
} g_factory;

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (clsid != kPlayerClass) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, object);
}

// The state the tests set lives in the module: it stays loaded.
STDAPI DllCanUnloadNow() { return S_FALSE; }

DWORD StandInRegister()
{
    DWORD cookie = 0;
    ::CoRegisterClassObject(kPlayerClass, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    return cookie;
}

void StandInRevoke(DWORD cookie) { ::CoRevokeClassObject(cookie); }

void StandInReset()
{
    if (g_state.sink) g_state.sink->Release();
    if (g_state.site) g_state.site->Release();
    g_state = State();
}

void StandInClearCalls() { g_state.calls.clear(); }
void StandInSetResult(const char* call, HRESULT result) { g_state.results[call] = result; }
void StandInSetPlayState(long state) { g_state.playState = state; }
void StandInSetVolume(long volume) { g_state.volume = volume; }
long StandInVolume() { return g_state.volume; }

void StandInSetItem(const wchar_t* name, const wchar_t* durationText, const wchar_t* source, double duration)
{
    g_state.hasItem = name != nullptr;
    g_state.name = name ? name : L"";
    g_state.durationText = durationText ? durationText : L"";
    g_state.source = source ? source : L"";
    g_state.duration = duration;
}

void StandInSetPosition(double seconds, const wchar_t* text)
{
    g_state.position = seconds;
    g_state.positionText = text ? text : L"";
}

BOOL StandInFirePlayStateChange(long state)
{
    if (!g_state.sink) return FALSE;
    VARIANT argument;
    ::VariantInit(&argument);
    argument.vt = VT_I4;
    argument.lVal = state;
    DISPPARAMS parameters = { &argument, nullptr, 1, 0 };
    return SUCCEEDED(g_state.sink->Invoke(5101, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                                          nullptr, nullptr));
}

const char* StandInCalls() { return g_state.calls.c_str(); }

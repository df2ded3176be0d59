#pragma once
// The remote-services object the widget gives the media player control as its site: its service
// type "Remote" makes the control attach to the running player application instead of playing
// on its own. Every service request is answered by the object itself.
#include <windows.h>
#include <servprov.h>
#include <wmp.h>

class CRemoteMediaServices : public IServiceProvider, public IWMPRemoteMediaServices
{
public:
    // A new object with no reference yet: the caller takes the first one.
    static HRESULT CreateInstance(CRemoteMediaServices** object);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IServiceProvider: whatever the service, the object's own interfaces.
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** object) override;

    // IWMPRemoteMediaServices
    HRESULT STDMETHODCALLTYPE GetServiceType(BSTR* type) override;
    HRESULT STDMETHODCALLTYPE GetApplicationName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE GetScriptableObject(BSTR* name, IDispatch** object) override;
    // "file://" and the process's current folder with a trailing backslash.
    HRESULT STDMETHODCALLTYPE GetCustomUIMode(BSTR* file) override;

private:
    CRemoteMediaServices() = default;
    virtual ~CRemoteMediaServices() = default;

    LONG m_references = 0;
};

#pragma once
// CShellNameBinding: a bind context under which the shell makes the id of a folder's name from
// the name as it stands, without looking for the folder on the disk: a folder that is gone, or
// on a share that does not answer, costs the parse nothing.
#include <windows.h>
#include <shobjidl.h>

class CShellNameBinding : public IFileSystemBindData
{
public:
    CShellNameBinding();
    ~CShellNameBinding();
    CShellNameBinding(const CShellNameBinding&) = delete;
    CShellNameBinding& operator=(const CShellNameBinding&) = delete;

    // The context to parse under; NULL when COM gave none. It stays this object's.
    IBindCtx* Context() const { return m_context; }

    // The object lives as long as its owner says: the context's references do not own it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetFindData(const WIN32_FIND_DATAW* data) override;
    HRESULT STDMETHODCALLTYPE GetFindData(WIN32_FIND_DATAW* data) override;

private:
    WIN32_FIND_DATAW m_findData;
    IBindCtx* m_context;
};

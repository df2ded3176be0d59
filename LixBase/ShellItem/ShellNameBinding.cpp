#include "ShellNameBinding.h"
#include <shlobj.h>

CShellNameBinding::CShellNameBinding() : m_findData(), m_context(nullptr)
{
    m_findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    if (FAILED(CreateBindCtx(0, &m_context))) return;
    if (FAILED(m_context->RegisterObjectParam(const_cast<LPOLESTR>(STR_FILE_SYS_BIND_DATA), this))) {
        m_context->Release();
        m_context = nullptr;
    }
}

CShellNameBinding::~CShellNameBinding()
{
    if (m_context) m_context->Release();
}

HRESULT CShellNameBinding::QueryInterface(REFIID riid, void** object)
{
    if (riid == IID_IUnknown || riid == IID_IFileSystemBindData) {
        *object = static_cast<IFileSystemBindData*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CShellNameBinding::SetFindData(const WIN32_FIND_DATAW* data)
{
    m_findData = *data;
    return S_OK;
}

HRESULT CShellNameBinding::GetFindData(WIN32_FIND_DATAW* data)
{
    *data = m_findData;
    return S_OK;
}

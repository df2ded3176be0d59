#include "ShellHeaderIcons.h"
#include <atomic>
#include "DetachedWorker.h"
#include "EasyPidl.h"

// What the browser and the fetching thread share; the last of the two to let go frees it.
struct CShellHeaderIcons::Shared
{
    CEasyPidl folder;
    std::atomic<bool> ready{false};
    HICON parent = nullptr;
    HICON own = nullptr;

    ~Shared()
    {
        for (HICON icon : {parent, own})
            if (icon) DestroyIcon(icon);
    }
    void Fetch(int parentSize, int folderSize)
    {
        const CEasyPidl parentItem(folder.GetParentText(), TRUE);
        parent = parentItem.GetIcon(parentSize);
        own = folder.GetIcon(folderSize);
        ready = true;
    }
};

void CShellHeaderIcons::Fetch(const CEasyPidl& folder, int parentSize, int folderSize, HWND window, UINT message)
{
    m_shared = std::make_shared<Shared>();
    m_shared->folder.CopyFrom(folder);
    std::shared_ptr<Shared> shared = m_shared;
    const BOOL started = RunDetached([shared, parentSize, folderSize, window, message] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        shared->Fetch(parentSize, folderSize);
        if (SUCCEEDED(com)) CoUninitialize();
        PostMessageA(window, message, 0, 0);
    });
    // Without a thread the icons are asked for here.
    if (!started) {
        m_shared->Fetch(parentSize, folderSize);
        PostMessageA(window, message, 0, 0);
    }
}

BOOL CShellHeaderIcons::IsReady() const
{
    return m_shared && m_shared->ready;
}

HICON CShellHeaderIcons::TakeParentIcon()
{
    HICON icon = m_shared->parent;
    m_shared->parent = nullptr;
    return icon;
}

HICON CShellHeaderIcons::TakeFolderIcon()
{
    HICON icon = m_shared->own;
    m_shared->own = nullptr;
    return icon;
}

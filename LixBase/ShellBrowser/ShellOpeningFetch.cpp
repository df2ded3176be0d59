#include "ShellOpeningFetch.h"
#include <gdiplus.h>
#include <atomic>
#include "DetachedWorker.h"
#include "EasyPidl.h"
#include "TextFont.h"
#include "WideText.h"

namespace {
const DWORD kFamiliesPollPeriod = 2;
}

// What the browser and the fetching thread share; the last of the two to let go frees it.
struct CShellOpeningFetch::Shared
{
    CEasyPidl folder;
    Request request;
    std::atomic<bool> ready{false};
    HICON parent = nullptr;
    HICON own = nullptr;

    ~Shared()
    {
        for (HICON icon : {parent, own})
            if (icon) DestroyIcon(icon);
    }
    void Fetch()
    {
        // The fonts are read once per process, by whichever thread asked first: meanwhile here.
        CTextFont::FamiliesReady(request.fontName);
        // Decoded and let go: what is slow the first time is kept by the process, not by the
        // picture.
        for (const CString& path : request.pictures) {
            const CWideText widePath(path);
            delete Gdiplus::Bitmap::FromFile(widePath.Get());
        }
        const CEasyPidl parentItem(folder.GetParentText(), TRUE);
        parent = parentItem.GetIcon(request.parentIconSize);
        own = folder.GetIcon(request.folderIconSize);
        // This thread waits for the fonts, the browser's only for the message.
        while (!CTextFont::FamiliesReady(request.fontName)) Sleep(kFamiliesPollPeriod);
        ready = true;
    }
};

void CShellOpeningFetch::Fetch(const CEasyPidl& folder, const Request& request, HWND window, UINT message)
{
    m_shared = std::make_shared<Shared>();
    m_shared->folder.CopyFrom(folder);
    m_shared->request = request;
    std::shared_ptr<Shared> shared = m_shared;
    const BOOL started = RunDetached([shared, window, message] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        shared->Fetch();
        if (SUCCEEDED(com)) CoUninitialize();
        PostMessageA(window, message, 0, 0);
    });
    // Without a thread they are asked for here.
    if (!started) {
        m_shared->Fetch();
        PostMessageA(window, message, 0, 0);
    }
}

BOOL CShellOpeningFetch::IsReady() const
{
    return m_shared && m_shared->ready;
}

HICON CShellOpeningFetch::TakeParentIcon()
{
    HICON icon = m_shared->parent;
    m_shared->parent = nullptr;
    return icon;
}

HICON CShellOpeningFetch::TakeFolderIcon()
{
    HICON icon = m_shared->own;
    m_shared->own = nullptr;
    return icon;
}

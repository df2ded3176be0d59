#pragma once
// The icons of the browser's two headers (the current folder's parent and the folder itself),
// asked of the shell on a thread of its own while the window is made: the first icon a process
// asks for can hold the shell for tens of milliseconds.
#include <windows.h>
#include <memory>

class CEasyPidl;

class CShellHeaderIcons
{
public:
    CShellHeaderIcons() = default;
    CShellHeaderIcons(const CShellHeaderIcons&) = delete;
    CShellHeaderIcons& operator=(const CShellHeaderIcons&) = delete;

    // Starts asking for the icons of `folder`'s parent and of `folder` at these sizes; `window`
    // receives `message` (wParam and lParam 0) once both are there.
    void Fetch(const CEasyPidl& folder, int parentSize, int folderSize, HWND window, UINT message);
    BOOL IsReady() const;
    // The icons, once ready, each given once (the caller destroys it); 0 where the shell has none.
    HICON TakeParentIcon();
    HICON TakeFolderIcon();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

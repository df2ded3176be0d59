#pragma once
// What the steps of the browser's making, and of its moves to another folder, wait for, asked on
// a thread of its own meanwhile: the icons of the current folder's parent and of the folder (the
// first icon a process asks for can hold the shell for tens of milliseconds). A process's first
// font and first decoded picture are slow too (the first font reads every installed font, some
// 40 ms; the first picture starts the decoders, some 15 ms): the thread waits for the fonts to be
// read and decodes the skin's pictures once, so that the window's own first ones find them ready.
#include <windows.h>
#include <memory>
#include <vector>
#include "CString.h"

class CEasyPidl;

class CShellOpeningFetch
{
public:
    struct Request
    {
        int parentIconSize = 0;
        int folderIconSize = 0;
        CString fontName;
        std::vector<CString> pictures;  // picture files
    };

    CShellOpeningFetch() = default;
    CShellOpeningFetch(const CShellOpeningFetch&) = delete;
    CShellOpeningFetch& operator=(const CShellOpeningFetch&) = delete;

    // Starts asking for the icons of `folder`'s parent and of `folder`, the font and the
    // pictures; `window` receives `message` (wParam and lParam 0) once all are there.
    void Fetch(const CEasyPidl& folder, const Request& request, HWND window, UINT message);
    BOOL IsReady() const;
    // The icons, once ready, each given once (the caller destroys it); 0 where the shell has none.
    HICON TakeParentIcon();
    HICON TakeFolderIcon();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

#pragma once
// What the steps of the browser's making, and of its moves to another folder, wait for, asked on
// a worker meanwhile: the current folder's parent item, the descriptions and the icons of the
// parent and of the folder (the shell can take tens of milliseconds over each, the more while
// the folder's listing keeps it busy). A process's first font and first decoded picture are slow
// too (the first font reads every installed font, some 40 ms; the first picture starts the
// decoders, some 15 ms): the worker waits for the fonts to be read and decodes the skin's
// pictures once, so that the window's own first ones find them ready.
//
// What was fetched comes back by the window's message, whose wParam is the ticket that takes it.
// A newer fetch makes the older one stale, and nothing comes back once the fetch is cancelled or
// gone.
#include <windows.h>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"
#include "ShellItemText.h"

class CEasyPidl;

class CShellOpeningFetch
{
public:
    struct Request
    {
        int parentIconSize = 0;
        int folderIconSize = 0;
        CShellItemText describe;  // how the headers describe their item
        CString fontName;
        std::vector<CString> pictures;  // picture files
    };
    struct Fetched;

    CShellOpeningFetch();
    ~CShellOpeningFetch();
    CShellOpeningFetch(const CShellOpeningFetch&) = delete;
    CShellOpeningFetch& operator=(const CShellOpeningFetch&) = delete;

    // Starts asking for the icons of `folder`'s parent and of `folder`, the font and the
    // pictures, in place of any fetch under way; `window` receives `message`, wParam the
    // fetch's ticket, once all are there.
    void Fetch(const CEasyPidl& folder, const Request& request, HWND window, UINT message);
    // Takes what the message of `ticket` brought; nothing for a fetch given up.
    void TakeFetched(WPARAM ticket);
    // Gives the fetch under way up: nothing comes back from it.
    void Cancel();
    BOOL IsReady() const { return m_fetched != nullptr; }
    // What was fetched, once ready. The icons are given once each (the caller destroys them); 0
    // where the shell has none.
    const CEasyPidl& GetParentItem() const;
    CString GetParentHtml() const;
    CString GetFolderText() const;
    CString GetFolderHtml() const;
    HICON TakeParentIcon();
    HICON TakeFolderIcon();

private:
    CAsyncWork<std::unique_ptr<Fetched>> m_work;
    std::unique_ptr<Fetched> m_fetched;
};

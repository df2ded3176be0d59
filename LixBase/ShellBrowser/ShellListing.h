#pragma once
// The children of a folder listed on a thread of its own, so that no listing holds the
// user-interface thread: a folder of ten thousand files, or one on a share that does not
// answer. The children found are handed over through a queue; the window is told by a posted
// message each time the queue fills from empty, and once more at the end. A listing given up
// (the browser went to another folder or closed) is never waited for: its thread sees it at the
// next child and frees what it found.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>

class CEasyPidl;
class CShellChild;

class CShellListing
{
public:
    // Hands one child over (the listing takes it); FALSE when the listing was given up.
    using Found = std::function<BOOL(CShellChild* child)>;
    // How a folder is listed, child by child, on the listing's thread: the shell's listing by
    // default; tests put a stand-in (one that never answers, for instance). NULL restores it.
    using Lister = void (*)(const CEasyPidl& folder, const Found& found);
    static void SetLister(Lister lister);
    // The shell's listing: every child the folder shows (no hidden ones), in its order.
    static void ListWithShell(const CEasyPidl& folder, const Found& found);

    // Starts listing the folder; `window` receives `message` with wParam and lParam 0.
    CShellListing(const CEasyPidl& folder, HWND window, UINT message);
    // Gives the listing up: its thread frees what it finds from then on.
    ~CShellListing();
    CShellListing(const CShellListing&) = delete;
    CShellListing& operator=(const CShellListing&) = delete;

    // Moves the children found so far to the end of `out`, in the listing's order; TRUE once
    // the listing has ended and its last child is taken.
    BOOL Take(std::vector<CShellChild*>& out);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

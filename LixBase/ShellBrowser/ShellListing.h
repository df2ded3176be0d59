#pragma once
// The children of a folder listed on a thread of its own, so that no listing holds the
// user-interface thread: a folder of ten thousand files, or one on a share that does not
// answer. The shell is asked twice: first for the folders alone, which are the first rows, then
// for every child, whose order gives the rest of the rows (files, and archives shown as
// folders) and whose count tells a small folder from a large one. So the folder rows can be
// placed as soon as the first pass ends, and the other rows as they are found, without waiting
// for the end of a large folder.
//
// The rows of the first screenful get their look (CShellRowLook) on this thread, before they
// are handed over. The children are handed over through queues; the window is told by a posted
// message each time a queue fills from empty, when the folders are all listed, when the count
// reaches the size of a large folder, and at the end. A listing given up (the browser went to
// another folder or closed) is never waited for: its thread sees it at the next child and frees
// what it found.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "ShellItemText.h"

class CEasyPidl;
class CShellChild;

class CShellListing
{
public:
    // Hands one child over (the listing takes it); FALSE when the listing was given up.
    using Found = std::function<BOOL(CShellChild* child)>;
    // How a folder is listed, child by child, on the listing's thread, for the kinds of children
    // asked (SHCONTF_FOLDERS, SHCONTF_NONFOLDERS): the shell's listing by default; tests put a
    // stand-in (one that never answers, for instance). NULL restores it.
    using Lister = void (*)(const CEasyPidl& folder, DWORD kinds, const Found& found);
    static void SetLister(Lister lister);
    // The shell's listing: every child of those kinds the folder shows (no hidden ones), in its order.
    static void ListWithShell(const CEasyPidl& folder, DWORD kinds, const Found& found);

    struct Options
    {
        HWND window = nullptr;  // receives `message` with wParam and lParam 0
        UINT message = 0;
        BOOL foldersOnly = FALSE;  // files make no rows: none gets a look
        int lookAhead = 0;  // the rows that get their look here: the first screenful
        CShellItemText describe;  // how the looks describe their child
        void (*freeHook)(const CShellChild*) = nullptr;  // told of every child given up
    };
    // What Take found since it was last asked.
    struct News
    {
        BOOL foldersEnded = FALSE;  // every folder row is handed over
        BOOL ended = FALSE;  // every child is handed over
        size_t counted = 0;  // the children counted so far, as the whole listing finds them
    };

    CShellListing(const CEasyPidl& folder, const Options& options);
    // Gives the listing up: its thread frees what it finds from then on.
    ~CShellListing();
    CShellListing(const CShellListing&) = delete;
    CShellListing& operator=(const CShellListing&) = delete;

    // Moves the folders (in the order of the rows) and the other children (likewise) found so
    // far to the ends of `folders` and `others`.
    News Take(std::vector<CShellChild*>& folders, std::vector<CShellChild*>& others);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

#pragma once
// The children of a folder listed on a worker, so that no listing holds the user-interface
// thread: a folder of ten thousand files, or one on a share that does not answer. The shell is
// asked twice: first for the folders alone, which are the first rows, then for every child,
// whose order gives the rest of the rows (files, and archives shown as folders) and whose count
// tells a small folder from a large one. So the folder rows can be placed as soon as the first
// pass ends, and the other rows as they are found, without waiting for the end of a large folder.
//
// The rows of the first screenful get their look (CShellRowLook) on the worker, before they are
// handed over. The children come back as the listing's results, in the order found, with its
// news: when the folders are all listed, when the count reaches the size of a large folder, and
// at the end. The window hears of them by its message, whose wParam is the ticket that takes
// them. A listing given up (the browser went to another folder or closed) is never waited for:
// it stops at its next child, frees what it still finds, and its message takes nothing.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "ShellItemText.h"

class CEasyPidl;
class CShellChild;

class CShellListing
{
public:
    // Frees a child of the listing, telling the free hook first (none when made empty).
    struct FreeChild
    {
        void (*hook)(const CShellChild*);
        void operator()(CShellChild* child) const;
    };
    using ChildPointer = std::unique_ptr<CShellChild, FreeChild>;

    // How far the listing went.
    struct News
    {
        BOOL foldersEnded = FALSE;  // every folder row is handed over
        BOOL ended = FALSE;  // every child is handed over
        size_t counted = 0;  // the children counted so far, as the whole listing finds them
    };
    // One result of the listing: a child, or news alone.
    struct Listed
    {
        ChildPointer child;  // NULL for news alone
        BOOL folderRow = FALSE;  // the child is among the folder rows, else among the others
        News news;
    };
    using Work = CWorkContext<Listed>;

    // Hands one child over (the listing takes it); FALSE when the listing was given up.
    using Found = std::function<BOOL(CShellChild* child)>;
    // How a folder is listed, child by child, on the listing's worker, for the kinds of children
    // asked (SHCONTF_FOLDERS, SHCONTF_NONFOLDERS): the shell's listing by default; tests put a
    // stand-in (one that never answers, for instance), which gives a call the cancel cannot
    // reach a canceller through `work`. NULL restores it.
    using Lister = void (*)(const CEasyPidl& folder, DWORD kinds, const Found& found, Work& work);
    static void SetLister(Lister lister);
    // The shell's listing: every child of those kinds the folder shows (no hidden ones), in its
    // order, until the listing is given up.
    static void ListWithShell(const CEasyPidl& folder, DWORD kinds, const Found& found, Work& work);

    struct Options
    {
        HWND window = nullptr;  // receives `message`, wParam the listing's ticket
        UINT message = 0;
        BOOL foldersOnly = FALSE;  // files make no rows: none gets a look
        int lookAhead = 0;  // the rows that get their look here: the first screenful
        CShellItemText describe;  // how the looks describe their child
        void (*freeHook)(const CShellChild*) = nullptr;  // told of every child given up
    };

    CShellListing();
    // Gives the listing up.
    ~CShellListing();
    CShellListing(const CShellListing&) = delete;
    CShellListing& operator=(const CShellListing&) = delete;

    // Lists `folder`, giving up the listing before; FALSE when no worker could start.
    BOOL Start(const CEasyPidl& folder, const Options& options);
    // Gives the listing up: its worker frees what it finds from then on, and what waits to be
    // taken is freed now.
    void Cancel();
    // What the listing found since it was last asked, in order, when `ticket` (the message's) is
    // the current listing's; nothing otherwise.
    std::vector<Listed> Take(WPARAM ticket);

private:
    CAsyncWork<Listed> m_work;
};

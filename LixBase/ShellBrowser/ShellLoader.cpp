#include "ShellLoader.h"
#include <algorithm>
#include "EasyPidl.h"
#include "ShellChild.h"

namespace {
const int kRowDelay = 5;
const int kPhaseDelay = 10;
}

CShellLoader::CShellLoader() = default;

CShellLoader::~CShellLoader()
{
    FreeChildren();
}

void CShellLoader::SetThumbnails(BOOL files, BOOL folders)
{
    m_thumbnailFiles = files;
    m_thumbnailFolders = folders;
}

void CShellLoader::SetListingTarget(HWND window, UINT message)
{
    m_listingWindow = window;
    m_listingMessage = message;
}

BOOL CShellLoader::IsBrowsablePath(CString path)
{
    return path.MakeUpper().Find(".ZIP") < 0;
}

BOOL CShellLoader::IsBrowsableFolder(const CEasyPidl& item)
{
    return item.IsFolder() && IsBrowsablePath(item.GetPath());
}

void CShellLoader::SetLookAhead(int rows, const CShellItemText& describe)
{
    m_lookAhead = rows;
    m_describe = describe;
}

void CShellLoader::StartListing(const CEasyPidl& folder)
{
    if (m_listingRuns || m_listed) return;
    CShellListing::Options options;
    options.window = m_listingWindow;
    options.message = m_listingMessage;
    options.foldersOnly = m_foldersOnly;
    options.lookAhead = m_lookAhead;
    options.describe = m_describe;
    options.freeHook = m_freeHook;
    m_listingRuns = m_listing.Start(folder, options);
    // Without a worker the folder shows no child, as a folder that cannot be listed.
    if (!m_listingRuns) m_listed = m_foldersListed = TRUE;
}

void CShellLoader::Restart()
{
    FreeChildren();
    m_state = LOAD_ENUMERATE;
    m_position = 0;
    m_listed = m_foldersListed = FALSE;
    m_counted = 0;
    m_awaiting = FALSE;
}

void CShellLoader::FreeAll(std::vector<CShellChild*>& children)
{
    for (CShellChild*& child : children) {
        if (!child) continue;
        if (m_freeHook) m_freeHook(child);
        delete child;
        child = nullptr;
    }
    children.clear();
}

void CShellLoader::FreeChildren()
{
    // Given up: its worker frees what it still finds.
    m_listing.Cancel();
    m_listingRuns = FALSE;
    EndChildren();
}

void CShellLoader::EndChildren()
{
    FreeAll(m_folders);
    FreeAll(m_others);
    m_folderPosition = m_otherPosition = 0;
}

void CShellLoader::TakeListed()
{
    for (CShellListing::Listed& listed : m_listing.Take(m_listedTicket)) {
        if (listed.child) (listed.folderRow ? m_folders : m_others).push_back(listed.child.release());
        const CShellListing::News& news = listed.news;
        m_foldersListed |= news.foldersEnded;
        m_counted = std::max(m_counted, news.counted);
        if (!news.ended) continue;
        m_listed = TRUE;
        m_listingRuns = FALSE;
    }
}

BOOL CShellLoader::IsLarge() const
{
    const size_t large = static_cast<size_t>(kProgressiveCount);
    return m_counted >= large || m_folders.size() >= large;
}

int CShellLoader::Step(const CEasyPidl& folder, CShellRowSink& rows)
{
    m_stepTime = CStepBudget(m_budget);
    const int delay = Work(folder, rows);
    m_awaiting = delay == kAwaitListing;
    return delay;
}

// The state's work; a phase that ends with time left goes on with the next one in this step.
int CShellLoader::Work(const CEasyPidl& folder, CShellRowSink& rows)
{
    for (;;) {
        const State state = m_state;
        int delay = 0;
        switch (state) {
        case LOAD_ENUMERATE: delay = Enumerate(folder, rows); break;
        case LOAD_FOLDERS: delay = StepFolders(rows); break;
        case LOAD_FILES: delay = StepFiles(rows); break;
        case LOAD_THUMBNAILS: delay = StepThumbnails(rows); break;
        case LOAD_DONE:
            // The folder is shown: give back the memory the loading used.
            SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
            return 0;
        }
        if (m_state == state || delay == kAwaitListing || OutOfTime()) return delay;
    }
}

// Until the folder is known small (listed, fewer than 200 children) or large (200 counted). A
// small one is then shown whole: its folders, then the rest, each in the listing's order.
int CShellLoader::Enumerate(const CEasyPidl& folder, CShellRowSink& rows)
{
    StartListing(folder);
    TakeListed();
    if (IsLarge()) {
        m_loadAllAtOnce = FALSE;
        m_state = LOAD_FOLDERS;
        rows.OnEnumerated();
        // The new state's first step runs in this same tick.
        return kRowDelay;
    }
    if (!m_listed) return kAwaitListing;
    m_loadAllAtOnce = TRUE;
    if (!AddRows(m_folders, m_folderPosition, rows)) return kRowDelay;
    if (m_foldersOnly) FreeAll(m_others);
    else if (!AddRows(m_others, m_otherPosition, rows)) return kRowDelay;
    EndChildren();
    m_state = LOAD_THUMBNAILS;
    rows.OnEnumerated();
    return kRowDelay;
}

BOOL CShellLoader::AddRows(std::vector<CShellChild*>& children, size_t& position, CShellRowSink& rows)
{
    while (position < children.size()) {
        CShellChild*& child = children[position++];
        rows.AddRow(*child);
        if (m_freeHook) m_freeHook(child);
        delete child;
        child = nullptr;
        if (OutOfTime()) return position == children.size();
    }
    return TRUE;
}

// The folder rows of a large folder, as the listing hands them over.
int CShellLoader::StepFolders(CShellRowSink& rows)
{
    TakeListed();
    if (!AddRows(m_folders, m_folderPosition, rows)) return kRowDelay;
    if (!m_foldersListed) return kAwaitListing;
    if (!m_foldersOnly) {
        m_state = LOAD_FILES;
        return kRowDelay;
    }
    // Files make no rows; the state moves on once every child is counted and freed.
    FreeAll(m_others);
    if (!m_listed) return kAwaitListing;
    EndChildren();
    m_state = LOAD_THUMBNAILS;
    return kPhaseDelay;
}

// The other rows of a large folder, as the listing hands them over.
int CShellLoader::StepFiles(CShellRowSink& rows)
{
    TakeListed();
    if (!AddRows(m_others, m_otherPosition, rows)) return kRowDelay;
    if (!m_listed) return kAwaitListing;
    EndChildren();
    m_state = (m_thumbnailFiles || m_thumbnailFolders) ? LOAD_THUMBNAILS : LOAD_DONE;
    return kPhaseDelay;
}

int CShellLoader::StepThumbnails(CShellRowSink& rows)
{
    // Without thumbnails to make, there is no row to visit.
    if (!m_thumbnailFiles && !m_thumbnailFolders) m_position = rows.GetRowCount();
    while (m_position < static_cast<size_t>(rows.GetRowCount())) {
        const int row = static_cast<int>(m_position++);
        if (rows.IsRowFolder(row) ? m_thumbnailFolders : m_thumbnailFiles) rows.AskThumbnail(row);
        if (OutOfTime()) return kPhaseDelay;
    }
    m_position = 0;
    m_state = LOAD_DONE;
    return kPhaseDelay;
}

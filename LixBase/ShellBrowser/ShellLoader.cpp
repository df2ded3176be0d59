#include "ShellLoader.h"
#include "EasyPidl.h"
#include "ShellChild.h"
#include "ShellListing.h"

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

void CShellLoader::Restart()
{
    FreeChildren();
    m_state = LOAD_ENUMERATE;
    m_position = 0;
}

void CShellLoader::FreeChild(size_t index)
{
    CShellChild* child = m_children[index];
    m_children[index] = nullptr;
    if (!child) return;
    if (m_freeHook) m_freeHook(child);
    delete child;
}

void CShellLoader::FreeChildren()
{
    m_listing.reset();  // given up: its thread frees what it still finds
    for (size_t i = 0; i < m_children.size(); ++i) FreeChild(i);
    m_children.clear();
}

void CShellLoader::EndChildren()
{
    FreeChildren();
    m_position = 0;
}

int CShellLoader::Step(const CEasyPidl& folder, CShellRowSink& rows)
{
    m_stepStart = GetTickCount();
    return Work(folder, rows);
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

int CShellLoader::Enumerate(const CEasyPidl& folder, CShellRowSink& rows)
{
    if (!m_listing) {
        FreeChildren();
        m_listing.reset(new CShellListing(folder, m_listingWindow, m_listingMessage));
    }
    if (!m_listing->Take(m_children)) return kAwaitListing;
    m_listing.reset();
    m_loadAllAtOnce = m_children.size() < static_cast<size_t>(kProgressiveCount);
    m_position = 0;
    if (m_loadAllAtOnce) {
        AddAllRows(rows);
        m_state = LOAD_THUMBNAILS;
    } else {
        m_state = LOAD_FOLDERS;
    }
    rows.OnEnumerated();
    // The new state's first step runs in this same tick.
    return kRowDelay;
}

// A small folder at once: its folders, then the rest, each in the listing's order.
void CShellLoader::AddAllRows(CShellRowSink& rows)
{
    for (CShellChild* child : m_children)
        if (child->IsBrowsableFolder()) rows.AddRow(*child);
    if (!m_foldersOnly)
        for (CShellChild* child : m_children)
            if (!child->IsBrowsableFolder()) rows.AddRow(*child);
    FreeChildren();
}

int CShellLoader::StepFolders(CShellRowSink& rows)
{
    while (m_position < m_children.size()) {
        const size_t index = m_position++;
        const BOOL folder = m_children[index]->IsBrowsableFolder();
        if (folder) rows.AddRow(*m_children[index]);
        if (m_foldersOnly) FreeChild(index);
        if (OutOfTime()) return kRowDelay;
    }
    m_position = 0;
    if (m_foldersOnly) {
        EndChildren();
        m_state = LOAD_THUMBNAILS;
        return kPhaseDelay;
    }
    m_state = LOAD_FILES;
    return kRowDelay;
}

int CShellLoader::StepFiles(CShellRowSink& rows)
{
    while (m_position < m_children.size()) {
        const size_t index = m_position++;
        if (!m_children[index]->IsBrowsableFolder()) rows.AddRow(*m_children[index]);
        FreeChild(index);
        if (OutOfTime()) return kRowDelay;
    }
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

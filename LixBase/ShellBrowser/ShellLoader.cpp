#include "ShellLoader.h"
#include "EasyPidl.h"

namespace {
const int kRowDelay = 5;
const int kPhaseDelay = 10;
const int kThumbnailSize = 96;
}

CShellLoader::CShellLoader()
    : m_state(LOAD_ENUMERATE), m_position(0), m_foldersOnly(FALSE), m_thumbnailFiles(FALSE),
      m_thumbnailFolders(FALSE), m_loadAllAtOnce(FALSE), m_freeHook(nullptr)
{
}

CShellLoader::~CShellLoader()
{
    FreeChildren();
}

void CShellLoader::SetThumbnails(BOOL files, BOOL folders)
{
    m_thumbnailFiles = files;
    m_thumbnailFolders = folders;
}

BOOL CShellLoader::IsBrowsableFolder(const CEasyPidl& item)
{
    if (!item.IsFolder()) return FALSE;
    CString path = item.GetPath();
    return path.MakeUpper().Find(".ZIP") < 0;
}

void CShellLoader::Restart()
{
    FreeChildren();
    m_state = LOAD_ENUMERATE;
    m_position = 0;
}

void CShellLoader::FreeChild(INT_PTR index)
{
    CEasyPidl* child = ChildAt(index);
    m_children[index] = nullptr;
    if (!child) return;
    if (m_freeHook) m_freeHook(child);
    delete child;
}

void CShellLoader::FreeChildren()
{
    for (INT_PTR i = 0; i < m_children.GetSize(); ++i) FreeChild(i);
    m_children.RemoveAll();
}

void CShellLoader::EndChildren()
{
    FreeChildren();
    m_position = 0;
}

int CShellLoader::Step(const CEasyPidl& folder, CShellRowSink& rows)
{
    switch (m_state) {
    case LOAD_ENUMERATE: return Enumerate(folder, rows);
    case LOAD_FOLDERS: return StepFolders(rows);
    case LOAD_FILES: return StepFiles(rows);
    case LOAD_THUMBNAILS: return StepThumbnails(rows);
    case LOAD_DONE: break;
    }
    // The folder is shown: give back the memory the loading used.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    return 0;
}

int CShellLoader::Enumerate(const CEasyPidl& folder, CShellRowSink& rows)
{
    FreeChildren();
    folder.EnumChildren(m_children);
    m_loadAllAtOnce = m_children.GetSize() < kProgressiveCount;
    m_position = 0;
    if (m_loadAllAtOnce) {
        for (INT_PTR i = 0; i < m_children.GetSize(); ++i)
            if (IsBrowsableFolder(*ChildAt(i))) rows.AddRow(*ChildAt(i));
        if (!m_foldersOnly)
            for (INT_PTR i = 0; i < m_children.GetSize(); ++i)
                if (!IsBrowsableFolder(*ChildAt(i))) rows.AddRow(*ChildAt(i));
        FreeChildren();
        m_state = LOAD_THUMBNAILS;
    } else {
        m_state = LOAD_FOLDERS;
    }
    rows.OnEnumerated();
    // The new state's first step runs in this same tick.
    return Step(folder, rows);
}

int CShellLoader::StepFolders(CShellRowSink& rows)
{
    while (m_position < m_children.GetSize()) {
        const INT_PTR index = m_position++;
        const BOOL folder = IsBrowsableFolder(*ChildAt(index));
        if (folder) rows.AddRow(*ChildAt(index));
        if (m_foldersOnly) FreeChild(index);
        if (folder) return kRowDelay;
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
    if (m_position < m_children.GetSize()) {
        const INT_PTR index = m_position++;
        if (!IsBrowsableFolder(*ChildAt(index))) rows.AddRow(*ChildAt(index));
        FreeChild(index);
        return kRowDelay;
    }
    EndChildren();
    m_state = (m_thumbnailFiles || m_thumbnailFolders) ? LOAD_THUMBNAILS : LOAD_DONE;
    return kPhaseDelay;
}

int CShellLoader::StepThumbnails(CShellRowSink& rows)
{
    // Without thumbnails to make, there is no row to visit.
    if (!m_thumbnailFiles && !m_thumbnailFolders) m_position = rows.GetRowCount();
    if (m_position < rows.GetRowCount()) {
        const int row = static_cast<int>(m_position++);
        const BOOL folder = rows.GetRowItem(row).IsFolder();
        if (folder ? m_thumbnailFolders : m_thumbnailFiles) {
            HBITMAP thumbnail = rows.GetRowItem(row).GetThumbnail(kThumbnailSize, kThumbnailSize);
            if (thumbnail) {
                rows.SetRowThumbnail(row, thumbnail);
                DeleteObject(thumbnail);
            }
        }
        return kPhaseDelay;
    }
    m_position = 0;
    m_state = LOAD_DONE;
    return kPhaseDelay;
}

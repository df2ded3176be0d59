#include "PictureCollector.h"
#include "EasyPidl.h"
#include "EasyPidlChildren.h"
#include "FilePath.h"
#include "FolderEntries.h"
#include "SlidePicture.h"

namespace {

// The longest folder path whose children the shell lists whole: the system keeps a file's short
// name of room below a folder's path, as its folder creation does.
const int kLongestListedFolder = MAX_PATH - 12 - 1;

// The volume serial and file index of the file or folder; "" when it cannot be opened. Opening
// follows links, so a link and its target give one identity.
CString PathIdentity(const CString& path)
{
    HANDLE handle = CreateFileW(WideFilePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return CString();
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    CString identity;
    if (known)
        identity.Format("%08lX:%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    return identity;
}

BOOL IsBrowsedName(CString name)
{
    name.MakeUpper();
    return name.Find(".ZIP") < 0;
}

} // namespace

CPictureCollector::~CPictureCollector() { Cancel(); }

CString CPictureCollector::FolderIdentity(const CEasyPidl& folder, const CString& path)
{
    const CString identity = path.IsEmpty() ? CString() : PathIdentity(path);
    return identity.IsEmpty() ? "item:" + folder.ToText() : identity;
}

BOOL CPictureCollector::IsBrowsedFolder(const CEasyPidl& item)
{
    return item.IsFolder() && IsBrowsedName(item.GetDisplayName());
}

void CPictureCollector::Start(const CEasyPidl& folder)
{
    Cancel();
    Enter(folder);
}

void CPictureCollector::Enter(const CEasyPidl& folder)
{
    const CString path = folder.GetPath();
    if (path.GetLength() > kLongestListedFolder) {
        EnterOnDisk(path);
        return;
    }
    const CString identity = FolderIdentity(folder, path);
    if (OnPath(identity)) return;
    m_path.push_back({ new CEasyPidlChildren(folder), nullptr, CString(), identity });
}

// A folder that cannot be opened cannot be searched either: it adds nothing.
void CPictureCollector::EnterOnDisk(const CString& path)
{
    const CString identity = PathIdentity(path);
    if (identity.IsEmpty() || OnPath(identity)) return;
    m_path.push_back({ nullptr, new CFolderEntries(path), path, identity });
}

void CPictureCollector::Leave()
{
    delete m_path.back().children;
    delete m_path.back().entries;
    m_path.pop_back();
}

BOOL CPictureCollector::OnPath(const CString& identity) const
{
    for (const Level& level : m_path)
        if (level.identity == identity) return TRUE;
    return FALSE;
}

void CPictureCollector::VisitNext()
{
    const Level& level = m_path.back();
    if (level.children) VisitNextChild(*level.children);
    else VisitNextEntry(*level.entries, level.path);
}

void CPictureCollector::VisitNextChild(CEasyPidlChildren& children)
{
    CEasyPidl* child = children.Next();
    if (child == nullptr) {
        Leave();
        return;
    }
    if (IsBrowsedFolder(*child)) {
        Enter(*child);
        delete child;
        return;
    }
    m_pictures.push_back(new CSlidePicture(child));
}

void CPictureCollector::VisitNextEntry(CFolderEntries& entries, const CString& folder)
{
    CString name;
    DWORD attributes = 0;
    if (!entries.Next(name, attributes)) {
        Leave();
        return;
    }
    if (attributes & FILE_ATTRIBUTE_HIDDEN) return;
    const CString path = JoinPath(folder, name);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && IsBrowsedName(name)) EnterOnDisk(path);
    else m_pictures.push_back(new CSlidePicture(path, name));
}

BOOL CPictureCollector::Step(DWORD budgetMs)
{
    const DWORD start = GetTickCount();
    do {
        if (m_path.empty()) return FALSE;
        VisitNext();
    } while (GetTickCount() - start < budgetMs);
    return IsRunning();
}

std::vector<CSlidePicture*> CPictureCollector::TakePictures()
{
    std::vector<CSlidePicture*> taken;
    taken.swap(m_pictures);
    return taken;
}

void CPictureCollector::Cancel()
{
    while (!m_path.empty()) Leave();
    for (CSlidePicture* picture : m_pictures) delete picture;
    m_pictures.clear();
}

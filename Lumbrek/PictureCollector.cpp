#include "PictureCollector.h"
#include "EasyPidl.h"
#include "EasyPidlChildren.h"

CPictureCollector::~CPictureCollector() { Cancel(); }

CString CPictureCollector::FolderIdentity(const CEasyPidl& folder)
{
    const CString path = folder.GetPath();
    if (!path.IsEmpty()) {
        // Opening the folder follows links, so a link and its target give one identity.
        HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            BY_HANDLE_FILE_INFORMATION info;
            const BOOL known = GetFileInformationByHandle(handle, &info);
            CloseHandle(handle);
            if (known) {
                CString identity;
                identity.Format("%08lX:%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh,
                                info.nFileIndexLow);
                return identity;
            }
        }
    }
    return "item:" + folder.ToText();
}

BOOL CPictureCollector::IsBrowsedFolder(const CEasyPidl& item)
{
    if (!item.IsFolder()) return FALSE;
    CString name = item.GetDisplayName();
    name.MakeUpper();
    return name.Find(".ZIP") < 0;
}

void CPictureCollector::Start(const CEasyPidl& folder)
{
    Cancel();
    Enter(folder);
}

void CPictureCollector::Enter(const CEasyPidl& folder)
{
    const CString identity = FolderIdentity(folder);
    if (OnPath(identity)) return;
    m_path.push_back({ new CEasyPidlChildren(folder), identity });
}

void CPictureCollector::Leave()
{
    delete m_path.back().children;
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
    CEasyPidl* child = m_path.back().children->Next();
    if (child == nullptr) {
        Leave();
        return;
    }
    if (IsBrowsedFolder(*child)) {
        Enter(*child);
        delete child;
        return;
    }
    m_pictures.push_back(child);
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

std::vector<CEasyPidl*> CPictureCollector::TakePictures()
{
    std::vector<CEasyPidl*> taken;
    taken.swap(m_pictures);
    return taken;
}

void CPictureCollector::Cancel()
{
    while (!m_path.empty()) Leave();
    for (CEasyPidl* picture : m_pictures) delete picture;
    m_pictures.clear();
}

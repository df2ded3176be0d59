#include "PictureCollector.h"
#include "CPtrArray.h"
#include "EasyPidl.h"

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
    Level* level = new Level;
    level->identity = identity;
    CPtrArray children;
    folder.EnumChildren(children);
    for (int i = 0; i < children.GetSize(); ++i) level->children.push_back(static_cast<CEasyPidl*>(children[i]));
    m_path.push_back(level);
}

void CPictureCollector::Leave()
{
    Level* level = m_path.back();
    m_path.pop_back();
    for (size_t i = level->next; i < level->children.size(); ++i) delete level->children[i];
    delete level;
}

BOOL CPictureCollector::OnPath(const CString& identity) const
{
    for (const Level* level : m_path)
        if (level->identity == identity) return TRUE;
    return FALSE;
}

void CPictureCollector::VisitNext()
{
    Level* level = m_path.back();
    if (level->next >= level->children.size()) {
        Leave();
        return;
    }
    CEasyPidl* child = level->children[level->next++];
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

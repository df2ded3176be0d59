#include "EasyPidlChildren.h"
#include "EasyPidl.h"

namespace {

// The folder whose children a listing shows: the item bound as a folder, else its parent
// (the desktop, whose last id is empty, lists itself that way).
IShellFolder* BindListedFolder(LPCITEMIDLIST list)
{
    IShellFolder* parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(list, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last)))
        return nullptr;
    IShellFolder* folder = nullptr;
    if (SUCCEEDED(parent->BindToObject(last, nullptr, IID_IShellFolder,
                                       reinterpret_cast<void**>(&folder))) && folder) {
        parent->Release();
        return folder;
    }
    return parent;
}

} // namespace

CEasyPidlChildren::CEasyPidlChildren(const CEasyPidl& folder, DWORD kinds)
{
    if (folder.GetList() == nullptr) return;
    m_listed = BindListedFolder(folder.GetList());
    if (m_listed == nullptr) return;
    // Hidden items are left out: no SHCONTF_INCLUDEHIDDEN.
    if (m_listed->EnumObjects(nullptr, kinds, &m_children) != S_OK && m_children) {
        m_children->Release();
        m_children = nullptr;
    }
    if (m_children) m_folder = ILClone(folder.GetList());
}

CEasyPidlChildren::~CEasyPidlChildren()
{
    if (m_children) m_children->Release();
    if (m_listed) m_listed->Release();
    CoTaskMemFree(m_folder);
}

BOOL CEasyPidlChildren::NextId(LPITEMIDLIST* id, DWORD* attributes, DWORD wanted)
{
    *id = nullptr;
    *attributes = 0;
    if (m_children == nullptr || m_children->Next(1, id, nullptr) != S_OK) return FALSE;
    m_listedAny = TRUE;
    DWORD given = wanted;
    LPCITEMIDLIST ids[] = {*id};
    if (SUCCEEDED(m_listed->GetAttributesOf(1, ids, &given))) *attributes = given & wanted;
    return TRUE;
}

LPITEMIDLIST CEasyPidlChildren::Combine(LPCITEMIDLIST id) const
{
    return ILCombine(m_folder, id);
}

CEasyPidl* CEasyPidlChildren::Describe(LPCITEMIDLIST id) const
{
    LPITEMIDLIST absolute = Combine(id);
    CEasyPidl* item = absolute ? CEasyPidl::FromDescribedList(absolute) : nullptr;
    CoTaskMemFree(absolute);
    return item ? item : CEasyPidl::FromDescribedList(id);
}

CEasyPidl* CEasyPidlChildren::Next()
{
    if (m_children == nullptr) return nullptr;
    LPITEMIDLIST child = nullptr;
    while (m_children->Next(1, &child, nullptr) == S_OK) {
        m_listedAny = TRUE;
        CEasyPidl* item = Describe(child);
        CoTaskMemFree(child);
        if (item) return item;
    }
    return nullptr;
}

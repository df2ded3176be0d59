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

CEasyPidlChildren::CEasyPidlChildren(const CEasyPidl& folder)
{
    if (folder.GetList() == nullptr) return;
    IShellFolder* listed = BindListedFolder(folder.GetList());
    if (listed == nullptr) return;
    // Hidden items are left out: no SHCONTF_INCLUDEHIDDEN.
    if (listed->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &m_children) != S_OK && m_children) {
        m_children->Release();
        m_children = nullptr;
    }
    listed->Release();
    if (m_children) m_folder = ILClone(folder.GetList());
}

CEasyPidlChildren::~CEasyPidlChildren()
{
    if (m_children) m_children->Release();
    CoTaskMemFree(m_folder);
}

CEasyPidl* CEasyPidlChildren::Next()
{
    if (m_children == nullptr) return nullptr;
    LPITEMIDLIST child = nullptr;
    while (m_children->Next(1, &child, nullptr) == S_OK) {
        m_listedAny = TRUE;
        LPITEMIDLIST absolute = ILCombine(m_folder, child);
        CEasyPidl* item = absolute ? CEasyPidl::FromDescribedList(absolute) : nullptr;
        if (item == nullptr) item = CEasyPidl::FromDescribedList(child);
        CoTaskMemFree(absolute);
        CoTaskMemFree(child);
        if (item) return item;
    }
    return nullptr;
}

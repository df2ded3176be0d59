// CEasyPidl: the item's pictures, running it and listing its children.
#include "EasyPidl.h"
#include "CPtrArray.h"
#include "EasyPidlChildren.h"
#include "ShellNameBinding.h"

#include <shlwapi.h>
#include <shobjidl.h>
#include <vector>

namespace {

// More than the fixed part of a file's id, which the shell reads of any id.
const size_t kZerosAfterId = 64;

int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// Some extractors hand out the size of their icon list whatever size was asked: the icon is
// then read again from its location at that size, or scaled as a last resort.
HICON AtSize(HICON icon, const char* file, int index, UINT flags, int size)
{
    if (IconWidth(icon) == size) return icon;
    HICON exact = nullptr;
    if (SHDefExtractIconA(file, index, flags, &exact, nullptr, MAKELONG(size, 16)) != S_OK ||
        IconWidth(exact) != size) {
        if (exact) DestroyIcon(exact);
        exact = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, size, size, 0));
    }
    if (exact == nullptr) return icon;
    DestroyIcon(icon);
    return exact;
}

// The id alone, as a list of its own, followed by zeros: the shell reads an id it does not know
// as the header of a file's id, past its count, and finds nothing but zeros there.
std::vector<BYTE> AloneWithZeros(LPCITEMIDLIST id)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(id);
    std::vector<BYTE> alone(bytes, bytes + id->mkid.cb);
    alone.resize(alone.size() + kZerosAfterId, 0);
    return alone;
}

LPCITEMIDLIST NextId(LPCITEMIDLIST id)
{
    return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(id) + id->mkid.cb);
}

LPITEMIDLIST ParseIn(IShellFolder* folder, LPWSTR name, IBindCtx* binding)
{
    LPITEMIDLIST parsed = nullptr;
    ULONG eaten = 0;
    if (FAILED(folder->ParseDisplayName(nullptr, binding, name, &eaten, &parsed, nullptr))) return nullptr;
    return parsed;
}

// TRUE when the folder holds the two as one item; `other` may be a longer list ending in that item.
BOOL IsSameChild(IShellFolder* folder, LPCITEMIDLIST child, LPCITEMIDLIST other)
{
    if (other == nullptr) return FALSE;
    const HRESULT order = folder->CompareIDs(0, child, ILFindLastID(other));
    return SUCCEEDED(order) && HRESULT_CODE(order) == 0;
}

// The folder's name of the child folder, parsed in the folder as a folder's name, gives the child
// again. Some folders (the Control Panel in My Computer) give the name from the desktop: it is
// parsed there too.
BOOL IsGivenAgain(IShellFolder* desktop, IShellFolder* folder, LPCITEMIDLIST child)
{
    const CShellNameBinding binding;
    STRRET name = {};
    LPWSTR text = nullptr;
    if (FAILED(folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)) ||
        FAILED(StrRetToStrW(&name, child, &text)))
        return FALSE;
    BOOL same = FALSE;
    for (IShellFolder* parser : { folder, desktop }) {
        if (same || text[0] == L'\0') break;
        LPITEMIDLIST parsed = ParseIn(parser, text, binding.Context());
        same = IsSameChild(folder, child, parsed);
        ILFree(parsed);
    }
    CoTaskMemFree(text);
    return same;
}

} // namespace

// The shell's cost of a list of ids it does not know grows with each of them, for good once they
// are a few dozen. Here every call of the shell sees one id in a folder of ids it gave itself, so
// that a list from a file or a drop costs what an item of the same depth costs; no name is
// looked for on the disk, so that an item whose folder is gone is kept for when it comes back.
BOOL CEasyPidl::IsKnownToShell(LPCITEMIDLIST list)
{
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return FALSE;
    IShellFolder* folder = desktop;
    folder->AddRef();
    BOOL known = TRUE;
    for (LPCITEMIDLIST id = list; known && id->mkid.cb != 0 && NextId(id)->mkid.cb != 0; id = NextId(id)) {
        std::vector<BYTE> alone = AloneWithZeros(id);
        auto child = reinterpret_cast<LPCITEMIDLIST>(alone.data());
        IShellFolder* inner = nullptr;
        known = IsGivenAgain(desktop, folder, child) &&
                SUCCEEDED(folder->BindToObject(child, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&inner)));
        folder->Release();
        folder = inner;
    }
    if (folder) folder->Release();
    desktop->Release();
    return known;
}

HRESULT CEasyPidl::GetParentUIObject(REFIID riid, void** object) const
{
    *object = nullptr;
    if (m_list == nullptr) return E_FAIL;
    IShellFolder* parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    HRESULT hr = SHBindToParent(m_list, IID_IShellFolder, reinterpret_cast<void**>(&parent),
                                &last);
    if (FAILED(hr)) return hr;
    hr = parent->GetUIObjectOf(nullptr, 1, &last, riid, nullptr, object);
    parent->Release();
    if (SUCCEEDED(hr) && *object == nullptr) hr = E_FAIL;
    return hr;
}

IExtractIconA* CEasyPidl::LocateIcon(char (&file)[MAX_PATH], int* index, UINT* flags) const
{
    IExtractIconA* extractor = nullptr;
    if (FAILED(GetParentUIObject(IID_IExtractIconA, reinterpret_cast<void**>(&extractor))))
        return nullptr;
    if (SUCCEEDED(extractor->GetIconLocation(GIL_FORSHELL, file, MAX_PATH, index, flags))) return extractor;
    extractor->Release();
    return nullptr;
}

HICON CEasyPidl::GetIcon(int size) const
{
    char file[MAX_PATH] = {};
    int index = 0;
    UINT flags = 0;
    IExtractIconA* extractor = LocateIcon(file, &index, &flags);
    if (extractor == nullptr) return nullptr;
    HICON result = nullptr, large = nullptr, small = nullptr;
    // The large icon at the asked size, the small one at 16 pixels.
    const HRESULT hr = extractor->Extract(file, index, &large, &small, MAKELONG(size, 16));
    if (small) DestroyIcon(small);
    if (hr == S_OK && large) {
        result = AtSize(large, file, index, flags, size);
    } else {
        if (large) DestroyIcon(large);
        result = GetShellIcon();
    }
    extractor->Release();
    return result;
}

BOOL CEasyPidl::GetIconLocation(CString& location) const
{
    char file[MAX_PATH] = {};
    int index = 0;
    UINT flags = 0;
    IExtractIconA* extractor = LocateIcon(file, &index, &flags);
    if (extractor == nullptr) return FALSE;
    extractor->Release();
    if (flags & (GIL_DONTCACHE | GIL_NOTFILENAME)) return FALSE;
    location.Format("%s,%d", file, index);
    return TRUE;
}

HBITMAP CEasyPidl::GetThumbnail(int width, int height) const
{
    IExtractImage* extractor = nullptr;
    if (FAILED(GetParentUIObject(IID_IExtractImage, reinterpret_cast<void**>(&extractor))))
        return nullptr;
    HBITMAP bitmap = nullptr;
    WCHAR path[MAX_PATH] = {};
    DWORD priority = 0;
    DWORD flags = IEIFLAG_SCREEN | IEIFLAG_QUALITY;
    const SIZE wanted = {width, height};
    // Only a picture ready at once: no asynchronous extraction.
    if (extractor->GetLocation(path, MAX_PATH, &priority, &wanted, 32, &flags) == S_OK &&
        FAILED(extractor->Extract(&bitmap)))
        bitmap = nullptr;
    extractor->Release();
    return bitmap;
}

CEasyPidl::ShellRunner CEasyPidl::s_shellRunner = ShellExecuteExA;

void CEasyPidl::SetShellRunner(ShellRunner runner) { s_shellRunner = runner ? runner : ShellExecuteExA; }

CString CEasyPidl::GetParsingName() const
{
    IShellFolder* parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(m_list, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last))) return "";
    STRRET name = {};
    char text[MAX_PATH] = "";
    if (SUCCEEDED(parent->GetDisplayNameOf(last, SHGDN_FORPARSING, &name))) StrRetToBufA(&name, last, text, MAX_PATH);
    parent->Release();
    return text;
}

// Wine's shell runs nothing for the list of a folder outside the file system, where Windows
// opens it in its explorer: the explorer is asked for that folder by name, on both.
BOOL CEasyPidl::Execute() const
{
    if (m_list == nullptr) return FALSE;
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.nShow = SW_SHOWNORMAL;
    const CString folder = IsFolder() && IsVirtual() ? GetParsingName() : CString();
    const CString arguments = "/n," + folder;
    const CString deepPath = folder.IsEmpty() ? GetDeepShortPath() : CString();
    if (!folder.IsEmpty()) {
        info.lpFile = "explorer.exe";
        info.lpParameters = arguments;
    } else if (!deepPath.IsEmpty()) {
        info.lpFile = deepPath;
    } else {
        info.fMask = SEE_MASK_IDLIST;
        info.lpIDList = m_list;
    }
    return s_shellRunner(&info);
}

BOOL CEasyPidl::EnumChildren(CPtrArray& out) const
{
    CEasyPidlChildren children(*this);
    while (CEasyPidl* child = children.Next()) out.Add(child);
    return children.ListedAny();
}

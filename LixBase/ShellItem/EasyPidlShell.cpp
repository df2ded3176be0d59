// CEasyPidl: the item's pictures, running it and listing its children.
#include "EasyPidl.h"
#include "CPtrArray.h"
#include "EasyPidlChildren.h"

#include <shlwapi.h>
#include <shobjidl.h>

namespace {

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

} // namespace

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
    if (folder.IsEmpty()) {
        info.fMask = SEE_MASK_IDLIST;
        info.lpIDList = m_list;
    } else {
        info.lpFile = "explorer.exe";
        info.lpParameters = arguments;
    }
    return s_shellRunner(&info);
}

BOOL CEasyPidl::EnumChildren(CPtrArray& out) const
{
    CEasyPidlChildren children(*this);
    while (CEasyPidl* child = children.Next()) out.Add(child);
    return children.ListedAny();
}

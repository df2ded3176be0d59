// CEasyPidl: the item's file-system path at any depth, and the path by which the shell runs an
// item deeper than its own paths go.
#include "EasyPidl.h"
#include "FilePath.h"

#include <shlwapi.h>
#include <string.h>
#include <vector>

namespace {

// The path the shell gives for the list when it is whole. One as long as the shell's buffer may
// have been cut: Wine cuts it (and the cut path may name another file), Windows gives none.
BOOL GetWholeShellPath(LPCITEMIDLIST list, CString& path)
{
    char buffer[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(list, buffer) || strlen(buffer) >= MAX_PATH - 1) return FALSE;
    path = buffer;
    return TRUE;
}

// The name by which the folder of the list's last id parses that id; "" when it gives none, or
// one that the plain calls' code page cannot hold.
CString NameInFolder(LPCITEMIDLIST list)
{
    IShellFolder* parent = nullptr;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(SHBindToParent(list, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last))) return CString();
    STRRET name = {};
    LPWSTR text = nullptr;
    CString narrow;
    if (SUCCEEDED(parent->GetDisplayNameOf(last, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)) &&
        SUCCEEDED(StrRetToStrW(&name, last, &text)) && !NarrowFilePath(text, narrow))
        narrow.Empty();
    CoTaskMemFree(text);
    parent->Release();
    return narrow;
}

// The path without the prefix that lets the wide calls take it at any length.
std::wstring WithoutLongPrefix(const std::wstring& path)
{
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + path.substr(8);
    if (path.compare(0, 4, L"\\\\?\\") == 0) return path.substr(4);
    return path;
}

} // namespace

// Deeper than the shell's paths, the path is that of the deepest folder the shell gives whole,
// followed by the name of each id below it, as each folder parses its child.
CString CEasyPidl::GetPath() const
{
    if (m_pathKept) return m_keptPath;
    if (m_list == nullptr || IsVirtual()) return CString();
    CString path;
    if (GetWholeShellPath(m_list, path)) return path;
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(m_list), reinterpret_cast<const BYTE*>(m_list) + ListSize(m_list));
    auto list = reinterpret_cast<LPITEMIDLIST>(bytes.data());
    std::vector<CString> names;  // the innermost first
    do {
        const CString name = NameInFolder(list);
        if (name.IsEmpty() || !ILRemoveLastID(list)) return CString();
        names.push_back(name);
    } while (!GetWholeShellPath(list, path));
    for (auto name = names.rbegin(); name != names.rend(); ++name) path = JoinPath(path, *name);
    // A shorter path is one the shell failed to give for another reason than its length.
    return path.GetLength() >= MAX_PATH - 1 ? path : CString();
}

void CEasyPidl::KeepPath()
{
    if (m_list == nullptr || m_pathKept) return;
    m_keptPath = GetPath();
    m_pathKept = TRUE;
}

// Wine's shell runs an id by its path cut at the shell's length, which names nothing (or another
// file): a deeper item runs by its short path, which any shell takes, when its volume keeps short
// names; otherwise by its id, which Windows runs whole.
CString CEasyPidl::GetDeepShortPath() const
{
    const CString path = GetPath();
    if (path.GetLength() < MAX_PATH - 1) return CString();
    const std::wstring wide = WideFilePath(path);
    std::wstring shortPath(MAX_PATH + 8, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), &shortPath[0], static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= shortPath.size()) return CString();
    shortPath = WithoutLongPrefix(shortPath.substr(0, length));
    CString narrow;
    if (shortPath.size() >= MAX_PATH - 1 || !NarrowFilePath(shortPath, narrow)) return CString();
    return narrow;
}

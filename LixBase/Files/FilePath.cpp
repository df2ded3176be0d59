#include "FilePath.h"

#include <windows.h>

CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty()) return name;
    if (folder[folder.GetLength() - 1] == '\\') return folder + name;
    return folder + "\\" + name;
}

CString GetFolderOf(const CString& path)
{
    int separator = path.ReverseFind('\\');
    return separator < 0 ? CString() : path.Left(separator);
}

void MakePath(const CString& path)
{
    if (path.IsEmpty()) return;
    CString folder = path;
    if (folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == ':') return;
    CString parent = GetFolderOf(folder);
    if (!parent.IsEmpty()) MakePath(parent);
    CreateDirectoryA(folder, nullptr);
}

#include "FileTree.h"
#include "FilePath.h"

#include <stdexcept>

namespace {

// Calls visit(record) for every entry of the folder except "." and ".."; false when the
// folder cannot be searched.
template <typename Visit>
bool ForEachEntry(const CString& folder, Visit visit)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*.*"), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        CFileRecord entry(found, folder);
        if (!entry.IsDotOrDotDot()) visit(entry);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

bool HasAttribute(const CString& path, DWORD attribute)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

bool ContainsSameFile(const CFileRecordList& list, const CFileRecord& record)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        if (list.GetNextRecord(position)->IsSameFile(record)) return true;
    return false;
}

// The first record of `from` that `in` does not hold, copied into `record`.
bool FindMissingRecord(const CFileRecordList& from, const CFileRecordList& in, CFileRecord& record)
{
    for (POSITION position = from.GetHeadPosition(); position != nullptr;) {
        const CFileRecord* candidate = from.GetNextRecord(position);
        if (!ContainsSameFile(in, *candidate)) {
            record.Assign(*candidate);
            return true;
        }
    }
    return false;
}

bool FindFirstDifference(const CFileRecordList& earlier, const CFileRecordList& later,
                         CFileRecord& record)
{
    POSITION before = earlier.GetHeadPosition();
    for (POSITION after = later.GetHeadPosition(); before != nullptr && after != nullptr;) {
        const CFileRecord* old = earlier.GetNextRecord(before);
        const CFileRecord* now = later.GetNextRecord(after);
        if (old->IsDifferentFile(*now)) {
            record.Assign(*now);
            return true;
        }
    }
    return false;
}

} // namespace

int ListTree(const CString& folder, CFileRecordList& list)
{
    ForEachEntry(folder, [&list](const CFileRecord& entry) {
        if (entry.IsDirectory()) {
            list.AddTail(new CFileRecord(entry));
            if (!entry.IsReparsePoint()) ListTree(entry.GetFullPath(), list);
        } else if (entry.IsPlainFile()) {
            list.AddTail(new CFileRecord(entry));
        }
    });
    return static_cast<int>(list.GetCount());
}

void CopyTree(const CString& source, const CString& destination, const std::function<bool()>& stopped)
{
    if (source.IsEmpty() || destination.IsEmpty()) return;
    if (!HasAttribute(source, FILE_ATTRIBUTE_DIRECTORY)) return;
    MakePath(destination);
    ForEachEntry(source, [&destination, &stopped](const CFileRecord& entry) {
        if (entry.IsReparsePoint() || (stopped && stopped())) return;
        CString target = JoinPath(destination, entry.GetFileName());
        if (entry.IsDirectory()) CopyTree(entry.GetFullPath(), target, stopped);
        else if (entry.IsPlainFile()) CopyFileA(entry.GetFullPath(), target, FALSE);
    });
}

void DeleteTree(const CString& folder)
{
    // An empty name would make the search below run in the current folder.
    if (folder.IsEmpty()) return;
    if (RemoveDirectoryA(folder)) return;
    // A link goes by itself; what it points to is not ours to delete.
    if (HasAttribute(folder, FILE_ATTRIBUTE_REPARSE_POINT)) return;
    ForEachEntry(folder, [](const CFileRecord& entry) {
        CString path = entry.GetFullPath();
        if (entry.IsDirectory()) {
            DeleteTree(path);
        } else {
            // Clearing attributes through a link could change its target.
            if (!entry.IsReparsePoint()) SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path);
        }
    });
    SetFileAttributesA(folder, FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryA(folder);
}

int CompareFileLists(const CFileRecordList& earlier, const CFileRecordList& later,
                     CFileRecord& record)
{
    if (earlier.GetCount() == later.GetCount())
        return FindFirstDifference(earlier, later, record) ? FILE_CHANGE_CHANGED : FILE_CHANGE_NONE;
    if (earlier.GetCount() > later.GetCount())
        return FindMissingRecord(earlier, later, record) ? FILE_CHANGE_DELETED : FILE_CHANGE_NONE;
    return FindMissingRecord(later, earlier, record) ? FILE_CHANGE_CREATED : FILE_CHANGE_NONE;
}

BOOL FreeFileRecords(CFileRecordList* list)
{
    if (list == nullptr || list->IsEmpty()) return FALSE;
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        CFileRecord* record = list->GetNextRecord(position);
        if (record == nullptr) throw std::logic_error("pFDI == NULL");
        delete record;
    }
    list->RemoveAll();
    return TRUE;
}

#pragma once
// Whole-tree operations on folders: list, copy, delete, and compare two listings of one tree.
// Everything runs on the caller's thread and fails silently; none of them ever follows a
// junction or symbolic link out of the tree, so a link can neither make a walk loop nor let a
// delete reach files outside the tree.
#include <functional>
#include "FileRecordList.h"

// Change kinds found between an earlier and a later listing of the same tree.
enum FileChangeKind
{
    FILE_CHANGE_NONE = 0,
    FILE_CHANGE_DELETED = 1,
    FILE_CHANGE_CREATED = 2,
    FILE_CHANGE_CHANGED = 3
};

// Appends the folders (hidden and system ones too) and plain files of the tree, each folder
// directly followed by its contents; returns the list's count, 0 when the folder cannot be read.
int ListTree(const CString& folder, CFileRecordList& list);

// Copies the tree's folders and plain files, overwriting files that exist at the destination.
// A stop test, when given, is asked before each entry: once it answers true, the copy ends there.
void CopyTree(const CString& source, const CString& destination, const std::function<bool()>& stopped = nullptr);

// Deletes the folder with everything in it, read-only, hidden and system files included.
void DeleteTree(const CString& folder);

// Names the first change between two listings and copies its record into `record`.
int CompareFileLists(const CFileRecordList& earlier, const CFileRecordList& later,
                     CFileRecord& record);

// Deletes every record of the list and empties it; FALSE for no list or an empty one.
BOOL FreeFileRecords(CFileRecordList* list);

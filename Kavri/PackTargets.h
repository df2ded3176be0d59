#pragma once
// What the entries of a pack checked so far make in the application folder: the files and the
// folders, each known once whatever the letter case of its name and the separators in it. An
// entry that names a file made already names the same file again; one that puts a file where a
// folder is made, or a folder where a file is (one the pack makes, or one on the disk), cannot be
// installed: its move would set the folder aside as the file's former one, or find no folder to
// go into.
#include "CString.h"

#include <string>
#include <unordered_set>

enum PackTargetMeeting
{
    PACK_TARGET_FREE,          // counted from now on
    PACK_TARGET_NAMED_BEFORE,  // a file that an earlier entry makes
    PACK_TARGET_CLASH,         // a file and a folder of one name
};

class CPackTargets
{
public:
    // baseFolder: with a trailing backslash.
    explicit CPackTargets(const CString& baseFolder) : m_baseFolder(baseFolder) {}

    // How an entry, by its path relative to the base folder, meets the earlier ones; counted
    // when it is free.
    PackTargetMeeting Meet(const CString& relative, bool folder);

private:
    bool FoldersAreFree(const std::string& key);
    static std::string Key(const CString& relative);

    CString m_baseFolder;
    std::unordered_set<std::string> m_files;    // keys: upper-cased, one "\" between the parts
    std::unordered_set<std::string> m_folders;  // made by an entry, or looked at on the disk
    std::string m_lastFolder;                   // of the last entry counted
};

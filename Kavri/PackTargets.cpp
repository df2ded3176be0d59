#include "PackTargets.h"

PackTargetMeeting CPackTargets::Meet(const CString& relative, bool folder)
{
    const std::string key = Key(relative);
    if (m_files.count(key)) return folder ? PACK_TARGET_CLASH : PACK_TARGET_NAMED_BEFORE;
    if (!folder && m_folders.count(key)) return PACK_TARGET_CLASH;
    if (!FoldersAreFree(key)) return PACK_TARGET_CLASH;
    (folder ? m_folders : m_files).insert(key);
    return PACK_TARGET_FREE;
}

// The folders the key lies in, outermost first, each looked at once: none may be a file of the
// pack's or of the disk's. Entries come in the archive's order, where files of one folder mostly
// follow each other; a file counted since the last walk cannot be one of that entry's folders.
bool CPackTargets::FoldersAreFree(const std::string& key)
{
    const size_t last = key.rfind('\\');
    const std::string folder = last == std::string::npos ? std::string() : key.substr(0, last);
    if (folder.empty() || folder == m_lastFolder) return true;
    for (size_t end = 0; end != std::string::npos;) {
        end = folder.find('\\', end + 1);
        const std::string part = folder.substr(0, end);
        if (m_folders.count(part)) continue;
        if (m_files.count(part)) return false;
        const DWORD attributes = GetFileAttributesA(m_baseFolder + part.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
        m_folders.insert(part);
    }
    m_lastFolder = folder;
    return true;
}

// Windows names a file alike whatever the letter case and however many separators stand between
// the parts.
std::string CPackTargets::Key(const CString& relative)
{
    CString upper = relative;
    upper.MakeUpper();
    std::string key;
    for (const char* p = upper; *p; ++p) {
        const bool separator = *p == '\\' || *p == '/';
        if (separator && (key.empty() || key.back() == '\\')) continue;
        key += separator ? '\\' : *p;
    }
    if (!key.empty() && key.back() == '\\') key.pop_back();
    return key;
}

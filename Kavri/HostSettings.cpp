#include "HostSettings.h"
#include "HostFiles.h"
#include "ProfileReader.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kKeptSuffix = ".broken";
// Far more copies than a user keeps; past them, no new file is made.
const int kMaxKeptCopies = 1000;

enum class Reading { kWhole, kHeld, kFailed };

// Another program holds the file open without sharing it, or keeps its bytes locked: what the
// file holds cannot be known, and may well be sound.
Reading FailedWith(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? Reading::kHeld : Reading::kFailed;
}

// The whole file, when it can be opened and read.
Reading ReadWhole(const CString& path, std::vector<char>* bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FailedWith(GetLastError());
    DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    Reading reading = size != INVALID_FILE_SIZE ? Reading::kWhole : Reading::kFailed;
    if (reading == Reading::kWhole) {
        bytes->resize(size);
        if (size > 0 && !ReadFile(file, bytes->data(), size, &read, nullptr)) reading = FailedWith(GetLastError());
        else if (read != size) reading = Reading::kFailed;
    }
    CloseHandle(file);
    return reading;
}

// Written under a new name first: the settings file is either whole or not there.
BOOL WriteNew(const CString& path, const CString& text)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    DWORD written = 0;
    BOOL whole = WriteFile(file, static_cast<const char*>(text), static_cast<DWORD>(text.GetLength()), &written, nullptr) &&
                 written == static_cast<DWORD>(text.GetLength());
    whole = CloseHandle(file) && whole;
    if (!whole) DeleteFileA(path);
    return whole;
}

// A zero character, which no writer of the file ever writes (an unfinished write leaves zeros):
// in the 16-bit units of a file that starts with a UTF-16 byte-order mark, else in its bytes.
BOOL HoldsZeroCharacter(const std::vector<char>& bytes)
{
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                             (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    if (!utf16) return std::find(bytes.begin(), bytes.end(), '\0') != bytes.end();
    for (size_t unit = 2; unit + 1 < bytes.size(); unit += 2)
        if (bytes[unit] == '\0' && bytes[unit + 1] == '\0') return TRUE;
    return FALSE;
}

// The names of the section's keys as the system's reader gives them: one after the other, each
// ended by a zero.
BOOL SectionHasKey(const CString& path, const CString& section, const char* key)
{
    char names[4096];
    DWORD length = GetPrivateProfileStringA(section, nullptr, "", names, sizeof(names), path);
    for (const char* name = names; name < names + length && *name; name += lstrlenA(name) + 1)
        if (lstrcmpiA(name, key) == 0) return TRUE;
    return FALSE;
}

} // namespace

CHostSettings::CHostSettings(const CString& applicationFolder) : m_applicationFolder(applicationFolder) {}

CString CHostSettings::Path() const { return m_applicationFolder + HostFiles::kIniFile; }

int CHostSettings::ReadLanguage() const
{
    return CProfileReader::ReadInt(Path(), "Kavri", "Language", 0) == 1 ? 1 : 0;
}

// Damaged only where the system's reader cannot use it: a last line without its line end, a
// byte-order mark, LF line ends are all read as they are.
BOOL CHostSettings::IsDamaged(const std::vector<char>& bytes, const std::vector<CString>& libraryFolders) const
{
    return bytes.empty() || HoldsZeroCharacter(bytes) || !NamesAnyKind(libraryFolders);
}

// The sections the host needs: a kind present that has its "Active" key, on or off. A kind added
// since has none, and is no damage as long as another kind has one.
BOOL CHostSettings::NamesAnyKind(const std::vector<CString>& libraryFolders) const
{
    if (libraryFolders.empty()) return TRUE;
    for (const CString& name : libraryFolders)
        if (SectionHasKey(Path(), name, "Active")) return TRUE;
    return FALSE;
}

// Under the first free name: an earlier copy is never replaced.
BOOL CHostSettings::KeepAside(CString* keptPath) const
{
    for (int copy = 1; copy <= kMaxKeptCopies; ++copy) {
        CString name = Path() + kKeptSuffix;
        if (copy > 1) name.AppendFormat("-%d", copy);
        if (MoveFileExA(Path(), name, 0)) {
            *keptPath = name;
            return TRUE;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return FALSE;
    }
    return FALSE;
}

BOOL CHostSettings::WriteDefaults(int language, const std::vector<CString>& libraryFolders) const
{
    CString text;
    text.Format("[Kavri]\r\nLanguage=%d\r\n", language);
    for (const CString& name : libraryFolders) text += "\r\n[" + name + "]\r\nActive=1\r\n";
    return WriteNew(Path(), text);
}

CHostSettings::Repair CHostSettings::Check(const std::vector<CString>& libraryFolders, CString* keptPath) const
{
    BOOL exists = GetFileAttributesA(Path()) != INVALID_FILE_ATTRIBUTES;
    std::vector<char> bytes;
    const Reading reading = exists ? ReadWhole(Path(), &bytes) : Reading::kFailed;
    if (reading == Reading::kHeld) return kInUse;
    if (reading == Reading::kWhole && !IsDamaged(bytes, libraryFolders)) return kSound;
    int language = exists ? ReadLanguage() : 0;  // a file cut short may still tell it
    if (exists && !KeepAside(keptPath)) return kNotWritten;
    if (!WriteDefaults(language, libraryFolders)) return kNotWritten;
    return exists ? kKeptAside : kRemade;
}

#include "HostSettings.h"
#include "HostFiles.h"
#include "ProfileReader.h"

#include <vector>

namespace {

const char* const kKeptSuffix = ".broken";

// The whole file, when it can be opened and read.
BOOL ReadWhole(const CString& path, std::vector<char>* bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    BOOL whole = size != INVALID_FILE_SIZE;
    if (whole) {
        bytes->resize(size);
        whole = (size == 0 || ReadFile(file, bytes->data(), size, &read, nullptr)) && read == size;
    }
    CloseHandle(file);
    return whole;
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

} // namespace

CHostSettings::CHostSettings(const CString& applicationFolder) : m_applicationFolder(applicationFolder) {}

CString CHostSettings::Path() const { return m_applicationFolder + HostFiles::kIniFile; }

CString CHostSettings::KeptPath() const { return Path() + kKeptSuffix; }

int CHostSettings::ReadLanguage() const
{
    return CProfileReader::ReadInt(Path(), "Kavri", "Language", 0) == 1 ? 1 : 0;
}

// Every writer of the file (the shipped one, this host, the system's profile functions) ends it
// with a line end and writes text only: an empty file, one cut inside a line or one ending in
// zeros (a write the system never finished) is damaged.
BOOL CHostSettings::IsDamaged() const
{
    std::vector<char> bytes;
    if (!ReadWhole(Path(), &bytes)) return TRUE;
    if (bytes.empty() || bytes.back() != '\n') return TRUE;
    for (char byte : bytes)
        if (byte == '\0') return TRUE;
    return FALSE;
}

BOOL CHostSettings::WriteDefaults(int language, const std::vector<CString>& libraryFolders) const
{
    CString text;
    text.Format("[Kavri]\r\nLanguage=%d\r\n", language);
    for (const CString& name : libraryFolders) text += "\r\n[" + name + "]\r\nActive=1\r\n";
    return WriteNew(Path(), text);
}

CHostSettings::Repair CHostSettings::Check(const std::vector<CString>& libraryFolders) const
{
    BOOL exists = GetFileAttributesA(Path()) != INVALID_FILE_ATTRIBUTES;
    if (exists && !IsDamaged()) return kSound;
    int language = exists ? ReadLanguage() : 0;  // a file cut short may still tell it
    if (exists && !MoveFileExA(Path(), KeptPath(), MOVEFILE_REPLACE_EXISTING)) return kNotWritten;
    if (!WriteDefaults(language, libraryFolders)) return kNotWritten;
    return exists ? kKeptAside : kRemade;
}

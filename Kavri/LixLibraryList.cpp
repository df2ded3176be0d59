#include "LixLibraryList.h"
#include "HostFiles.h"
#include "LixFolders.h"
#include "LixInstanceList.h"
#include "LixLibrary.h"

CLixLibraryList::CLixLibraryList(const CString& applicationFolder, int language)
    : m_applicationFolder(applicationFolder), m_language(language)
{
}

CLixLibraryList::~CLixLibraryList()
{
    for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
    m_libraries.RemoveAll();
}

CLixLibrary* CLixLibraryList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return static_cast<CLixLibrary*>(m_libraries.GetAt(index));
}

// Calls visit(folder name, library path) for every <Folder>\<Folder>.lix under PlugLix.
template <typename Visit>
void CLixLibraryList::ForEachLibraryFile(Visit visit) const
{
    CString root = m_applicationFolder + LixFolders::kPlugLix;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(root + "*.*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.cFileName[0] == '.') continue;
        CString folder = found.cFileName;
        CString path = root + folder + "\\" + folder + ".lix";
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) continue;
        visit(folder, path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void CLixLibraryList::ApplyActivation(CLixLibrary* library, const CString& folderName) const
{
    CString name;
    library->GetLixDllName(name);
    if (name.CompareNoCase(folderName) != 0) {
        library->Unload();
        return;
    }
    CString ini = m_applicationFolder + HostFiles::kIniFile;
    if (GetPrivateProfileIntA(name, "Active", m_activeWhenUnset ? 1 : 0, ini) == 0) library->Unload();
}

std::vector<CString> CLixLibraryList::LibraryFolders() const
{
    std::vector<CString> folders;
    ForEachLibraryFile([&folders](const CString& folder, const CString&) { folders.push_back(folder); });
    return folders;
}

void CLixLibraryList::Scan()
{
    ForEachLibraryFile([this](const CString& folder, const CString& path) {
        auto* library = new CLixLibrary(m_language, m_applicationFolder, path);
        m_libraries.Add(library);
        ApplyActivation(library, folder);
    });
}

void CLixLibraryList::Rescan(const CLixInstanceList* living)
{
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->SetSeen(0);
    ForEachLibraryFile([this](const CString& folder, const CString& path) {
        auto* library = new CLixLibrary(m_language, m_applicationFolder, path);
        CString name;
        library->GetLixDllName(name);
        if (CLixLibrary* known = FindByName(name)) {
            known->SetSeen(1);
            delete library;
            return;
        }
        library->SetSeen(1);
        m_libraries.Add(library);
        ApplyActivation(library, folder);
    });
    for (int i = 0; i < GetCount();) {
        CLixLibrary* library = GetAt(i);
        bool inUse = library->GetSeen() || library->GetInstanceCount() > 0 ||
                     (living != nullptr && living->RefersTo(library));
        if (inUse) {
            ++i;
            continue;
        }
        delete library;
        m_libraries.RemoveAt(i);
    }
}

CLixLibrary* CLixLibraryList::FindByID(int number) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetLixDllID() == number) return GetAt(i);
    return nullptr;
}

CLixLibrary* CLixLibraryList::FindByName(const CString& name) const
{
    CString current;
    for (int i = 0; i < GetCount(); ++i) {
        GetAt(i)->GetLixDllName(current);
        if (current.CompareNoCase(name) == 0) return GetAt(i);
    }
    return nullptr;
}

CLixLibrary* CLixLibraryList::FindByLabel(const CString& label) const
{
    CString current;
    for (int i = 0; i < GetCount(); ++i) {
        GetAt(i)->GetLixDllLabel(current);
        if (current.CompareNoCase(label) == 0) return GetAt(i);
    }
    return nullptr;
}

#include "LixInstanceList.h"
#include "LixFolders.h"
#include "LixInstance.h"
#include "LixInstanceFile.h"
#include "LixLibrary.h"
#include "LixLibraryList.h"

#include <string.h>

namespace {

// Instance file names are <14-character id>.<library name>.
const int kShortestInstanceName = 16;
const char* const kCounterPrefix = "0000";

} // namespace

CLixInstanceList::~CLixInstanceList() { DestroyAll(); }

void CLixInstanceList::Add(CLixInstance* instance) { m_instances.Add(instance); }

CLixInstance* CLixInstanceList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return static_cast<CLixInstance*>(m_instances.GetAt(index));
}

void CLixInstanceList::DestroyAt(int index)
{
    CLixInstance* instance = GetAt(index);
    m_instances.RemoveAt(index);
    instance->Destroy();
    delete instance;
}

void CLixInstanceList::DestroyAll()
{
    while (GetCount() > 0) DestroyAt(0);
}

void CLixInstanceList::Remove(CLixInstance* instance)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i) == instance) {
            DestroyAt(i);
            return;
        }
    }
}

void CLixInstanceList::RemoveByHandle(LIXHANDLE handle)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i)->GetHandle() == handle) {
            DestroyAt(i);
            return;
        }
    }
}

void CLixInstanceList::SetLixResizingOthers(LIXHANDLE handle, int flag)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetHandle() != handle) GetAt(i)->SetLixResizing(flag);
}

int CLixInstanceList::IsLixMessage(MSG* message)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->IsLixMessage(message)) return 1;
    return 0;
}

void CLixInstanceList::SaveAll()
{
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->SaveLix();
}

void CLixInstanceList::AlarmChangeAll()
{
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->AlarmChange();
}

CLixInstance* CLixInstanceList::FindByID(const CString& id, const CString& libraryName) const
{
    CString current;
    for (int i = 0; i < GetCount(); ++i) {
        GetAt(i)->GetLixID(current);
        if (current.CompareNoCase(id) != 0) continue;
        GetAt(i)->GetLibraryName(current);
        if (current.CompareNoCase(libraryName) == 0) return GetAt(i);
    }
    return nullptr;
}

CLixInstance* CLixInstanceList::FindByLibraryName(const CString& name) const
{
    CString current;
    for (int i = 0; i < GetCount(); ++i) {
        GetAt(i)->GetLibraryName(current);
        if (current.CompareNoCase(name) == 0) return GetAt(i);
    }
    return nullptr;
}

BOOL CLixInstanceList::RefersTo(const CLixLibrary* library) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetLibrary() == library) return TRUE;
    return FALSE;
}

void CLixInstanceList::UnloadLibraryInstances(const CString& name)
{
    while (CLixInstance* instance = FindByLibraryName(name)) {
        instance->SaveLix();
        Remove(instance);
    }
}

// Calls visit(file name) for every file (not folder) that matches the pattern.
template <typename Visit>
void CLixInstanceList::ForEachFile(const CString& pattern, Visit visit)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) visit(CString(found.cFileName));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// kLoaded also for a file that is not a lix's to restore now.
CLixInstanceFile::LoadResult CLixInstanceList::RestoreFromFile(const CString& fileName, const CString* libraryName,
                                                               CLixLibraryList* libraries, HWND host,
                                                               const CString& applicationFolder)
{
    int dot = fileName.Find('.');
    if (dot < 0 || fileName.GetLength() < kShortestInstanceName) return CLixInstanceFile::kLoaded;
    CString id = fileName.Left(dot);
    CString name = libraryName ? *libraryName : fileName.Mid(dot + 1);
    CLixLibrary* library = libraries->FindByName(name);
    if (library == nullptr || !library->IsLoaded() || FindByID(id, name) != nullptr) return CLixInstanceFile::kLoaded;
    CLixInstanceFile::LoadResult checked = CLixInstanceFile(applicationFolder, id, name).Validate();
    if (checked == CLixInstanceFile::kLoaded) Add(new CLixInstance(library, host, &id));
    return checked == CLixInstanceFile::kInvalid ? CLixInstanceFile::kLoaded : checked;
}

CLixInstanceFile::LoadResult CLixInstanceList::LoadAll(CLixLibraryList* libraries, HWND host,
                                                       const CString& applicationFolder)
{
    CString folder = applicationFolder + LixFolders::kLix;
    CLixInstanceFile::LoadResult unchecked = CLixInstanceFile::kLoaded;
    auto restore = [&](const CString& file) {
        CLixInstanceFile::LoadResult result = RestoreFromFile(file, nullptr, libraries, host, applicationFolder);
        if (unchecked != CLixInstanceFile::kStagingFailed && result != CLixInstanceFile::kLoaded) unchecked = result;
    };
    // Counter ids ("0000...") first, so that their lixes come up before the time-stamped ones.
    ForEachFile(folder + kCounterPrefix + "*.*", [&](const CString& file) {
        if (strncmp(file, kCounterPrefix, 4) == 0) restore(file);
    });
    ForEachFile(folder + "*.*", [&](const CString& file) {
        if (strncmp(file, kCounterPrefix, 4) != 0) restore(file);
    });
    return unchecked;
}

void CLixInstanceList::LoadLibraryInstances(const CString& name, CLixLibraryList* libraries, HWND host,
                                            const CString& applicationFolder)
{
    ForEachFile(applicationFolder + LixFolders::kLix + "*." + name, [&](const CString& file) {
        RestoreFromFile(file, &name, libraries, host, applicationFolder);
    });
}

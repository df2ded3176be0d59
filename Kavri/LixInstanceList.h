#pragma once
// The living lixes of the host in the order they were added; owns the records. Restores lixes
// from their instance files after the host's own check of each file.
#include "CString.h"
#include "CPtrArray.h"
#include "LixExports.h"
#include "LixInstanceFile.h"

class CLixInstance;
class CLixLibrary;
class CLixLibraryList;

class CLixInstanceList
{
public:
    CLixInstanceList() = default;
    ~CLixInstanceList();
    CLixInstanceList(const CLixInstanceList&) = delete;
    CLixInstanceList& operator=(const CLixInstanceList&) = delete;

    void Add(CLixInstance* instance);
    void DestroyAll();
    int GetCount() const { return static_cast<int>(m_instances.GetSize()); }
    CLixInstance* GetAt(int index) const;
    void Remove(CLixInstance* instance);
    void RemoveByHandle(LIXHANDLE handle);

    void SetLixResizingOthers(LIXHANDLE handle, int flag);
    int IsLixMessage(MSG* message);
    void SaveAll();
    void AlarmChangeAll();

    // Lookups ignore letter case. An id is unique only within its library.
    CLixInstance* FindByID(const CString& id, const CString& libraryName) const;
    CLixInstance* FindByLibraryName(const CString& name) const;
    BOOL RefersTo(const CLixLibrary* library) const;

    void UnloadLibraryInstances(const CString& name);
    // Answers kLoaded, or why some files could not be checked and were left untouched:
    // kStagingFailed (the temporary folder is unusable) before kUnreadable.
    CLixInstanceFile::LoadResult LoadAll(CLixLibraryList* libraries, HWND host, const CString& applicationFolder);
    void LoadLibraryInstances(const CString& name, CLixLibraryList* libraries, HWND host,
                              const CString& applicationFolder);

private:
    void DestroyAt(int index);
    CLixInstanceFile::LoadResult RestoreFromFile(const CString& fileName, const CString* libraryName, CLixLibraryList* libraries,
                         HWND host, const CString& applicationFolder);
    template <typename Visit>
    static void ForEachFile(const CString& pattern, Visit visit);

    CPtrArray m_instances;
};

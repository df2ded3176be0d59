#pragma once
// Every lix library found under <App>\PlugLix\, in the order found; owns the records.
#include "CString.h"
#include "CPtrArray.h"

#include <vector>

class CLixLibrary;
class CLixInstanceList;

class CLixLibraryList
{
public:
    CLixLibraryList(const CString& applicationFolder, int language);
    ~CLixLibraryList();
    CLixLibraryList(const CLixLibraryList&) = delete;
    CLixLibraryList& operator=(const CLixLibraryList&) = delete;

    // Loads every library once to learn who it is; keeps loaded only those whose name matches
    // their folder and whose "Active" key in Kavri.ini is nonzero.
    void Scan();
    // With a settings file that could not be made again, a library without an "Active" key
    // counts as active.
    void SetActiveWhenUnset(BOOL active) { m_activeWhenUnset = active; }
    // The folder of every library file under PlugLix.
    std::vector<CString> LibraryFolders() const;

    // After a change of the library folder: adds new libraries and drops those whose folder is
    // gone, unless a living lix (or a record of one) still refers to them.
    void Rescan(const CLixInstanceList* living);

    int GetCount() const { return static_cast<int>(m_libraries.GetSize()); }
    CLixLibrary* GetAt(int index) const;
    CLixLibrary* FindByID(int number) const;
    CLixLibrary* FindByName(const CString& name) const;
    CLixLibrary* FindByLabel(const CString& label) const;

private:
    template <typename Visit>
    void ForEachLibraryFile(Visit visit) const;
    void ApplyActivation(CLixLibrary* library, const CString& folderName) const;

    CString m_applicationFolder;
    int m_language;
    BOOL m_activeWhenUnset = FALSE;
    CPtrArray m_libraries;
};

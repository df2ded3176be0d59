#pragma once
// Collects the pictures of a folder tree depth first: the items of a folder in the shell's
// enumeration order, each subfolder's pictures in the subfolder's place. A folder whose name holds
// ".ZIP" (an archive the shell shows as a folder) counts as one item. A folder already on the path
// being walked (a link to an ancestor) is passed over, so a looped tree ends.
//
// A folder deeper than the shell's paths go, which the shell lists as empty, is searched on the
// disk instead, with the same rules: its files become pictures known by their paths, its hidden
// entries are left out as the shell leaves them out.
//
// The walk goes in steps of a given length, one child at a time, so that a large tree or a large
// folder does not hold the thread that walks it: each step goes on where the last one stopped.
#include <windows.h>
#include <vector>
#include "CString.h"

class CEasyPidl;
class CEasyPidlChildren;
class CFolderEntries;
class CSlidePicture;

class CPictureCollector
{
public:
    CPictureCollector() = default;
    ~CPictureCollector();
    CPictureCollector(const CPictureCollector&) = delete;
    CPictureCollector& operator=(const CPictureCollector&) = delete;

    // Drops any walk and any picture found, and begins a walk of the folder.
    void Start(const CEasyPidl& folder);
    // Walks on for about `budgetMs` milliseconds (at least one item); TRUE while work is left.
    BOOL Step(DWORD budgetMs);
    BOOL IsRunning() const { return !m_path.empty(); }
    // The first picture found, NULL while none is; the collector keeps it.
    const CSlidePicture* First() const { return m_pictures.empty() ? nullptr : m_pictures.front(); }
    // Hands the pictures found so far to the caller, who owns them from then on.
    std::vector<CSlidePicture*> TakePictures();
    // Drops the walk and the pictures found.
    void Cancel();

    // TRUE for a folder that is walked into: a folder whose display name holds no ".ZIP".
    static BOOL IsBrowsedFolder(const CEasyPidl& item);

private:
    // One folder of the path being walked: listed by the shell, or searched on the disk.
    struct Level
    {
        CEasyPidlChildren* children;
        CFolderEntries* entries;
        CString path;  // of a folder searched on the disk
        CString identity;
    };

    // What names a folder on its volume: the volume serial and file index of its path, else (for
    // a folder outside the file system) its item text.
    static CString FolderIdentity(const CEasyPidl& folder, const CString& path);
    void Enter(const CEasyPidl& folder);
    void EnterOnDisk(const CString& path);
    void Leave();
    BOOL OnPath(const CString& identity) const;
    // Takes the next child of the innermost folder: into the pictures, or walked into.
    void VisitNext();
    void VisitNextChild(CEasyPidlChildren& children);
    void VisitNextEntry(CFolderEntries& entries, const CString& folder);

    std::vector<Level> m_path;
    std::vector<CSlidePicture*> m_pictures;
};

#pragma once
// Collects the pictures of a folder tree depth first: the items of a folder in the shell's
// enumeration order, each subfolder's pictures in the subfolder's place. A folder whose name holds
// ".ZIP" (an archive the shell shows as a folder) counts as one item. A folder already on the path
// being walked (a link to an ancestor) is passed over, so a looped tree ends.
//
// The walk goes in steps of a given length, one child at a time, so that a large tree or a large
// folder does not hold the thread that walks it: each step goes on where the last one stopped.
#include <windows.h>
#include <vector>
#include "CString.h"

class CEasyPidl;
class CEasyPidlChildren;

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
    const CEasyPidl* First() const { return m_pictures.empty() ? nullptr : m_pictures.front(); }
    // Hands the pictures found so far to the caller, who owns them from then on.
    std::vector<CEasyPidl*> TakePictures();
    // Drops the walk and the pictures found.
    void Cancel();

    // What names a folder on its volume: the volume serial and file index of its path, else (for
    // a folder outside the file system) its item text.
    static CString FolderIdentity(const CEasyPidl& folder);
    // TRUE for a folder that is walked into: a folder whose display name holds no ".ZIP".
    static BOOL IsBrowsedFolder(const CEasyPidl& item);

private:
    struct Level
    {
        CEasyPidlChildren* children;
        CString identity;
    };

    void Enter(const CEasyPidl& folder);
    void Leave();
    BOOL OnPath(const CString& identity) const;
    // Takes the next child of the innermost folder: into the pictures, or walked into.
    void VisitNext();

    std::vector<Level> m_path;
    std::vector<CEasyPidl*> m_pictures;
};

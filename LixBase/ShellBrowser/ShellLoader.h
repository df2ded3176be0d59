#pragma once
// The progressive loading of a folder into browser rows, one step per timer tick: a folder of
// fewer than 200 children is shown whole in the first tick; a larger one shows its folders, then
// one file per tick, so that the window stays responsive. Rows are made through a sink (the
// browser window); the loader owns the children it enumerated until each becomes a row or is
// left out, and frees each one exactly once.
#include <windows.h>
#include "CPtrArray.h"

class CEasyPidl;

class CShellRowSink
{
public:
    virtual ~CShellRowSink() = default;
    // A row for the child; the child stays with the loader.
    virtual void AddRow(const CEasyPidl& child) = 0;
    virtual int GetRowCount() const = 0;
    virtual const CEasyPidl& GetRowItem(int row) const = 0;
    // The row's picture becomes the bitmap; the loader deletes it afterwards.
    virtual void SetRowThumbnail(int row, HBITMAP thumbnail) = 0;
    // The children are known: the loading text goes away.
    virtual void OnEnumerated() = 0;
};

class CShellLoader
{
public:
    enum State { LOAD_ENUMERATE, LOAD_FOLDERS, LOAD_FILES, LOAD_THUMBNAILS, LOAD_DONE };
    // Folders of at least this many children load progressively.
    static const int kProgressiveCount = 200;

    CShellLoader();
    ~CShellLoader();
    CShellLoader(const CShellLoader&) = delete;
    CShellLoader& operator=(const CShellLoader&) = delete;

    void SetFoldersOnly(BOOL foldersOnly) { m_foldersOnly = foldersOnly; }
    void SetThumbnails(BOOL files, BOOL folders);
    // Called with every child the loader frees (tests count them).
    void SetFreeHook(void (*hook)(const CEasyPidl*)) { m_freeHook = hook; }

    // Frees what is left of the children and starts again at enumeration.
    void Restart();
    // One tick of work on `folder`; the delay in milliseconds before the next tick, or 0 once
    // the folder is loaded.
    int Step(const CEasyPidl& folder, CShellRowSink& rows);
    // Frees every child not yet turned into a row.
    void FreeChildren();

    State GetState() const { return m_state; }
    BOOL IsLoadAllAtOnce() const { return m_loadAllAtOnce; }
    void SetLoadAllAtOnce() { m_loadAllAtOnce = TRUE; }

    // A folder in the browser's sense: a shell folder whose path holds no ".ZIP" (archives the
    // shell shows as folders open as files).
    static BOOL IsBrowsableFolder(const CEasyPidl& item);

private:
    int Enumerate(const CEasyPidl& folder, CShellRowSink& rows);
    int StepFolders(CShellRowSink& rows);
    int StepFiles(CShellRowSink& rows);
    int StepThumbnails(CShellRowSink& rows);
    CEasyPidl* ChildAt(INT_PTR index) const { return static_cast<CEasyPidl*>(m_children[index]); }
    // Deletes the child at `index` and takes it out of the list at once.
    void FreeChild(INT_PTR index);
    void EndChildren();

    CPtrArray m_children;
    State m_state;
    INT_PTR m_position;
    BOOL m_foldersOnly;
    BOOL m_thumbnailFiles;
    BOOL m_thumbnailFolders;
    BOOL m_loadAllAtOnce;
    void (*m_freeHook)(const CEasyPidl*);
};

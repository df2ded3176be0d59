#pragma once
// The progressive loading of a folder into browser rows. The folder is listed on a worker
// (CShellListing), whose results the steps take with the ticket of the listing's message. A
// folder found to have fewer than 200 children is shown whole once it is listed; a larger one,
// known as such once 200 children are counted, shows its folders first, then its files, as the
// listing finds them. Rows are made in steps that each give the thread back after a few milliseconds of
// work, so that the window stays responsive. Rows are made through a sink (the browser window);
// the loader owns the children handed over until each becomes a row or is left out, and frees
// each one exactly once.
#include <windows.h>
#include <vector>
#include "CString.h"
#include "ShellItemText.h"
#include "ShellListing.h"
#include "StepBudget.h"

class CEasyPidl;
class CShellChild;

class CShellRowSink
{
public:
    virtual ~CShellRowSink() = default;
    // A row for the child; the child stays with the loader.
    virtual void AddRow(const CShellChild& child) = 0;
    virtual int GetRowCount() const = 0;
    // Whether row `row` shows a folder (the shell's folder attribute).
    virtual BOOL IsRowFolder(int row) const = 0;
    // Row `row` is to show the shell's thumbnail in place of its icon, where there is one.
    virtual void AskThumbnail(int row) = 0;
    // The children are known: the loading text goes away.
    virtual void OnEnumerated() = 0;
};

class CShellLoader
{
public:
    enum State { LOAD_ENUMERATE, LOAD_FOLDERS, LOAD_FILES, LOAD_THUMBNAILS, LOAD_DONE };
    // Folders of at least this many children load progressively.
    static const int kProgressiveCount = 200;
    // Step's answer while the listing goes on: no tick is due, the listing's message calls
    // Step again.
    static const int kAwaitListing = -1;
    // The work one step may do before it gives the thread back, in milliseconds: the step's
    // drawing follows it, and a busy machine can double both.
    static const DWORD kStepBudget = 10;

    CShellLoader();
    ~CShellLoader();
    CShellLoader(const CShellLoader&) = delete;
    CShellLoader& operator=(const CShellLoader&) = delete;

    void SetFoldersOnly(BOOL foldersOnly) { m_foldersOnly = foldersOnly; }
    void SetThumbnails(BOOL files, BOOL folders);
    // Called with every child the loader frees (tests count them).
    void SetFreeHook(void (*hook)(const CShellChild*)) { m_freeHook = hook; }
    // Where the listing tells of the children it finds: the window and its message, whose wParam
    // the window hands to OnListed.
    void SetListingTarget(HWND window, UINT message);
    // Milliseconds of work per step (a step always does one child or row at least); tests
    // take 0 to go one child at a time.
    void SetStepBudget(DWORD milliseconds) { m_budget = milliseconds; }
    // The first `rows` rows get their look on the listing's worker, described this way.
    void SetLookAhead(int rows, const CShellItemText& describe);

    // Starts listing `folder` now, unless a listing runs or has ended; the first step then
    // finds it under way.
    void StartListing(const CEasyPidl& folder);
    // The listing's message: the next step takes what the listing found with its ticket
    // (nothing for a listing given up). The listing tells again only once that is taken, so
    // its messages come no faster than the steps.
    void OnListed(WPARAM ticket) { m_listedTicket = ticket; }
    // Gives up the listing, frees what is left of the children and starts again at enumeration.
    void Restart();
    // One step of work on `folder`: the delay in milliseconds before the next tick,
    // kAwaitListing while the listing goes on, or 0 once the folder is loaded.
    int Step(const CEasyPidl& folder, CShellRowSink& rows);
    // Frees every child not yet turned into a row.
    void FreeChildren();

    State GetState() const { return m_state; }
    // The last step found nothing to do before the listing hands more over.
    BOOL IsAwaitingListing() const { return m_awaiting; }
    BOOL IsLoadAllAtOnce() const { return m_loadAllAtOnce; }
    void SetLoadAllAtOnce() { m_loadAllAtOnce = TRUE; }

    // A folder in the browser's sense: a shell folder whose path holds no ".ZIP" (archives the
    // shell shows as folders open as files).
    static BOOL IsBrowsableFolder(const CEasyPidl& item);
    static BOOL IsBrowsablePath(CString path);

private:
    int Work(const CEasyPidl& folder, CShellRowSink& rows);
    int Enumerate(const CEasyPidl& folder, CShellRowSink& rows);
    // Takes what the listing found since, with the ticket of its last message.
    void TakeListed();
    BOOL IsLarge() const;
    // Rows for the children from the position on, each freed once it is a row, within the
    // step's time; TRUE when every child is a row.
    BOOL AddRows(std::vector<CShellChild*>& children, size_t& position, CShellRowSink& rows);
    int StepFolders(CShellRowSink& rows);
    int StepFiles(CShellRowSink& rows);
    int StepThumbnails(CShellRowSink& rows);
    BOOL OutOfTime() const { return m_stepTime.IsSpent(); }
    void FreeAll(std::vector<CShellChild*>& children);
    void EndChildren();

    CShellListing m_listing;
    BOOL m_listingRuns = FALSE;  // a listing was started and has not ended
    WPARAM m_listedTicket = 0;  // from the listing's last message
    BOOL m_listed = FALSE;  // the listing has handed everything over
    BOOL m_foldersListed = FALSE;  // every folder is handed over
    size_t m_counted = 0;  // children the listing has counted so far
    std::vector<CShellChild*> m_folders;  // the folders the browser opens, in order
    std::vector<CShellChild*> m_others;  // the other children, in order
    size_t m_folderPosition = 0;
    size_t m_otherPosition = 0;
    State m_state = LOAD_ENUMERATE;
    size_t m_position = 0;  // the row a thumbnail step is at
    BOOL m_awaiting = FALSE;
    BOOL m_foldersOnly = FALSE;
    BOOL m_thumbnailFiles = FALSE;
    BOOL m_thumbnailFolders = FALSE;
    BOOL m_loadAllAtOnce = FALSE;
    HWND m_listingWindow = nullptr;
    UINT m_listingMessage = 0;
    int m_lookAhead = 0;
    CShellItemText m_describe;
    DWORD m_budget = kStepBudget;
    CStepBudget m_stepTime{0};
    void (*m_freeHook)(const CShellChild*) = nullptr;
};

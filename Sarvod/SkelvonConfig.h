#pragma once
// The weather widget's settings dialog: the user types a town name, asks the provider's town
// search for the matching towns, picks one (which sets the town code) and chooses whether
// temperatures show in Celsius.
//
// The search downloads and reads the answer on a worker (a CDownloadJob) while the dialog's loop
// goes on: Go waits until the answer or the time-out, which cancels the search; a new search, a
// change of the name and the dialog's end cancel the search under way too.
//
// The towns found reach the list in steps of a few milliseconds on a timer, so that the desktop
// answers while a long answer fills it; a new search and a change of the name stop the filling.
// The typed name goes into the search address escaped, as one value of its query.
#include <vector>
#include "NetworkState.h"
#include "CButton.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListBox.h"
#include "DownloadJob.h"
#include "LixMessages.h"
#include "TownListReader.h"

class CSkelvonConfig : public CDialog
{
    DECLARE_DYNAMIC(CSkelvonConfig)
public:
    explicit CSkelvonConfig(CWnd* pParentWnd = nullptr);
    ~CSkelvonConfig() override;

    CString m_townCode;
    CString m_townName;
    int m_convert = 1;
    CString m_tradFile;
    CString m_dataFile;
    CString m_tempFolder;
    CString m_libraryName;
    int m_language = 0;
    // The network probe's interface table (tests give their own).
    CNetworkState::IfTableReader m_interfaceReader = ::GetIfTable;

    CString GetDialogText(const char* key, const char* fallback);
    CString GetDataText(const CString& libraryName, const char* key, const char* fallback);

    // How long a search may take (milliseconds; 0: the standard time).
    static void SetSearchTimeout(UINT timeout);
    // How long one step of adding result rows may take (milliseconds); a step adds one row at least.
    static constexpr double kRowStepMs = 10;
    static void SetRowStepTime(double milliseconds = kRowStepMs);

    // Rows of the last answer are still to be added.
    BOOL IsAddingRows() const { return m_nextTown < m_waitingTowns.size(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnGo();
    afx_msg void OnTownNameChange();
    afx_msg void OnTownSelChange();
    afx_msg void OnTownDblClk();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnTownsFound(WPARAM ticket, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    typedef CDownloadJob<CTownListReader> SearchJob;

    void AddMessageRow(const char* key);
    void FailSearch(const char* key, const CString& url);
    void EndSearch();
    void ClearResults();
    void GiveUpSearch();
    void ShowSearchAnswer(const SearchJob& search);
    void StartTownRows(const std::vector<Town>& towns);
    void AddTownRowStep();
    void StopTownRows();
    void AddTownRow(const Town& town);
    BOOL TakeSelectedCode();
    CString NextSearchFile();

    CListBox m_towns;
    CButton m_go;
    CEdit m_codeEdit;
    CAsyncWork<SearchJob> m_search;
    // The address of the search under way; empty when none is.
    CString m_searchUrl;
    BOOL m_ready = FALSE;  // the controls are filled: their notifications count
    // The code of each result row, by the number the row carries (0: a row without code).
    std::vector<CString> m_codes;
    // The towns of the answer being shown, and the next one to add as a row.
    std::vector<Town> m_waitingTowns;
    size_t m_nextTown = 0;

    static UINT s_searchTimeout;
    static double s_rowStepMs;
};

#include "SkelvonConfig.h"
#include "CDataExchange.h"
#include "ForecastText.h"
#include "LixDialogTexts.h"
#include "ProfileReader.h"
#include "SarvodResource.h"
#include "StepBudget.h"
#include "TownListReader.h"
#include "WebDownload.h"

IMPLEMENT_DYNAMIC(CSkelvonConfig, CDialog)

namespace {

// Every key is its own default: a translation file without it shows the key.
const LixDialogText kConfigTexts[] = {
    { 0, "DlgConfig", "DlgConfig" },
    { IDC_WEATHER_TOWN_CODE_LABEL, "TxtTownCode", "TxtTownCode" },
    { IDC_WEATHER_FIND_GROUP, "TxtFindTownCode", "TxtFindTownCode" },
    { IDC_WEATHER_GO, "TxtFind", "TxtFind" },
    { IDC_WEATHER_TOWN_NAME_LABEL, "TxtTownName", "TxtTownName" },
    { IDC_WEATHER_CONVERT, "TxtConvertFtoC", "TxtConvertFtoC" },
    { IDOK, "BtnOK", "BtnOK" },
    { IDCANCEL, "BtnCancel", "BtnCancel" },
};

LONG s_searchNumber = 0;

// From one step of adding rows to the next: time for the thread's other messages.
const UINT kRowStepInterval = 10;

} // namespace

UINT CSkelvonConfig::s_searchTimeout = 15000;
double CSkelvonConfig::s_rowStepMs = CSkelvonConfig::kRowStepMs;

void CSkelvonConfig::SetSearchTimeout(UINT timeout) { s_searchTimeout = timeout ? timeout : 15000; }

void CSkelvonConfig::SetRowStepTime(double milliseconds) { s_rowStepMs = milliseconds; }

BEGIN_MESSAGE_MAP(CSkelvonConfig, CDialog)
    ON_BN_CLICKED(IDC_WEATHER_GO, OnGo)
    ON_EN_CHANGE(IDC_WEATHER_TOWN_NAME, OnTownNameChange)
    ON_LBN_SELCHANGE(IDC_WEATHER_TOWNS, OnTownSelChange)
    ON_LBN_DBLCLK(IDC_WEATHER_TOWNS, OnTownDblClk)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WMU_TOWNS_FOUND, OnTownsFound)
END_MESSAGE_MAP()

CSkelvonConfig::CSkelvonConfig(CWnd* pParentWnd) : CDialog(IDD_WEATHER_CONFIG, pParentWnd) {}

CSkelvonConfig::~CSkelvonConfig() = default;

CString CSkelvonConfig::GetDialogText(const char* key, const char* fallback)
{
    return CLixDialogTexts(m_tradFile, m_language).Lookup(key, fallback);
}

CString CSkelvonConfig::GetDataText(const CString& libraryName, const char* key, const char* fallback)
{
    return CProfileReader::ReadText(m_dataFile, libraryName + "Data", key, fallback);
}

void CSkelvonConfig::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_WEATHER_TOWN_CODE, m_townCode);
    DDX_Text(pDX, IDC_WEATHER_TOWN_NAME, m_townName);
    DDX_Control(pDX, IDC_WEATHER_TOWNS, m_towns);
    DDX_Control(pDX, IDC_WEATHER_GO, m_go);
    DDX_Control(pDX, IDC_WEATHER_TOWN_CODE, m_codeEdit);
    DDX_Check(pDX, IDC_WEATHER_CONVERT, m_convert);
}

BOOL CSkelvonConfig::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_search.Bind(GetSafeHwnd(), WMU_TOWNS_FOUND);
    m_towns.EnableWindow(FALSE);
    m_codeEdit.SendMessage(EM_SETREADONLY, TRUE);
    m_go.EnableWindow(FALSE);
    CLixDialogTexts(m_tradFile, m_language).Apply(*this, kConfigTexts);
    m_ready = TRUE;
    return TRUE;
}

void CSkelvonConfig::OnTownNameChange()
{
    if (!m_ready) return;
    UpdateData(TRUE);
    // The answer of a search for the old name would not fit the new one.
    ClearResults();
    BOOL named = !m_townName.IsEmpty();
    m_towns.EnableWindow(named);
    m_go.EnableWindow(named);
}

void CSkelvonConfig::AddMessageRow(const char* key) { m_towns.AddString(GetDialogText(key, key)); }

// The message, and under it the address that failed when there is one.
void CSkelvonConfig::FailSearch(const char* key, const CString& url)
{
    AddMessageRow(key);
    if (!url.IsEmpty()) {
        CString address = GetDialogText("MsgFailedAddress", "Address: %s");
        address.Replace("%s", WebDownload::ShownAddress(url));
        m_towns.AddString(address);
    }
    m_towns.EnableWindow(FALSE);
}

CString CSkelvonConfig::NextSearchFile()
{
    CString folder = m_tempFolder;
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\') folder += "\\";
    ::CreateDirectoryA(folder, nullptr);
    CString file;
    file.Format("%sSEARCH%ld.SKELVON", static_cast<LPCSTR>(folder), InterlockedIncrement(&s_searchNumber));
    return file;
}

void CSkelvonConfig::OnGo()
{
    UpdateData(TRUE);
    ClearResults();
    AddMessageRow("MsgConnecting");
    if (m_townName.IsEmpty()) {
        FailSearch("MsgErrorInvalidCountry", CString());
        return;
    }
    if (!CNetworkState(m_interfaceReader).m_any) {
        FailSearch("MsgErrorNoConnection", CString());
        return;
    }
    const CString url = GetDataText(m_libraryName, "SearchRSSURL", "") + WebDownload::EscapeQueryValue(m_townName);
    // A search goes to the web only: another address could read what it names.
    if (!WebDownload::IsWebAddress(url)) {
        FailSearch("MsgErrorBadURL", url);
        return;
    }
    if (!SearchJob::Start(m_search, url, NextSearchFile())) {
        FailSearch("MsgErrorBadURL", url);
        return;
    }
    m_searchUrl = url;
    m_go.EnableWindow(FALSE);
    SetTimer(IDT_TOWN_SEARCH_TIMEOUT, s_searchTimeout, nullptr);
}

// The search under way is cancelled: its worker ends at its next step, and what it found is
// dropped with its file.
void CSkelvonConfig::EndSearch()
{
    if (m_searchUrl.IsEmpty()) return;
    m_search.Cancel();
    m_searchUrl.Empty();
    if (!::IsWindow(GetSafeHwnd())) return;
    KillTimer(IDT_TOWN_SEARCH_TIMEOUT);
    m_go.EnableWindow(!m_townName.IsEmpty());
}

// The search under way, the rows still to add and the list's rows go.
void CSkelvonConfig::ClearResults()
{
    EndSearch();
    StopTownRows();
    m_towns.ResetContent();
    m_codes.clear();
}

void CSkelvonConfig::OnTimer(UINT_PTR id)
{
    if (id == IDT_TOWN_ROWS && IsAddingRows()) AddTownRowStep();
    if (id == IDT_TOWN_SEARCH_TIMEOUT && !m_searchUrl.IsEmpty()) GiveUpSearch();
}

// The search's time-out: an answer that came meanwhile, its message not yet here, is shown as
// the message would.
void CSkelvonConfig::GiveUpSearch()
{
    std::vector<SearchJob> arrived = m_search.Take();
    if (!arrived.empty()) {
        ShowSearchAnswer(arrived.front());
        return;
    }
    const CString url = m_searchUrl;
    EndSearch();
    FailSearch("MsgErrorBadURL", url);
}

LRESULT CSkelvonConfig::OnTownsFound(WPARAM ticket, LPARAM)
{
    for (const SearchJob& search : m_search.Take(ticket)) ShowSearchAnswer(search);
    return 0;
}

void CSkelvonConfig::ShowSearchAnswer(const SearchJob& search)
{
    const CString url = search.GetUrl();
    const CTownListReader::Outcome outcome = search.GetReader().GetOutcome();
    const std::vector<Town>& towns = search.GetReader().GetTowns();
    EndSearch();
    if (!search.IsDone()) {
        FailSearch(search.FailureKey(), url);
    } else if (outcome == CTownListReader::kNoDocumentObject) {
        // Without the system's XML reader the search says no more than that it started.
    } else if (outcome != CTownListReader::kRead) {
        FailSearch("MsgErrorNoXMLDoc", url);
    } else if (towns.empty()) {
        FailSearch("MsgErrorNoCountry", CString());
    } else {
        StartTownRows(towns);
    }
}

// The towns' rows replace the list's: the first step at once, so that a short list shows whole
// with the answer, the others on the timer.
void CSkelvonConfig::StartTownRows(const std::vector<Town>& towns)
{
    m_towns.ResetContent();
    m_waitingTowns = towns;
    m_nextTown = 0;
    size_t characters = 0;
    for (const Town& town : towns) characters += town.name.GetLength() + town.code.GetLength() + 4;
    // The list makes room for them all once, rather than row after row.
    m_towns.SendMessage(LB_INITSTORAGE, towns.size(), characters);
    AddTownRowStep();
    if (IsAddingRows()) SetTimer(IDT_TOWN_ROWS, kRowStepInterval, nullptr);
}

// Rows until the step's time is spent, one at least; the list is drawn once, after them.
void CSkelvonConfig::AddTownRowStep()
{
    const CStepBudget budget(s_rowStepMs);
    const BOOL first = m_nextTown == 0;
    m_towns.SendMessage(WM_SETREDRAW, FALSE);
    do {
        AddTownRow(m_waitingTowns[m_nextTown++]);
    } while (IsAddingRows() && !budget.IsSpent());
    if (first) m_towns.SetCurSel(0);
    m_towns.SendMessage(WM_SETREDRAW, TRUE);
    m_towns.Invalidate();
    if (!IsAddingRows()) StopTownRows();
}

void CSkelvonConfig::StopTownRows()
{
    m_waitingTowns.clear();
    m_nextTown = 0;
    if (::IsWindow(GetSafeHwnd())) KillTimer(IDT_TOWN_ROWS);
}

// A row shows the town's name and, when the code is one the provider's addresses can take, the
// code in brackets; the row keeps the code, whatever brackets the name holds.
void CSkelvonConfig::AddTownRow(const Town& town)
{
    if (town.code.IsEmpty()) {
        m_towns.AddString(town.name);
        return;
    }
    m_codes.push_back(town.code);
    int row = m_towns.AddString(town.name + " (" + town.code + ")");
    m_towns.SetItemData(row, m_codes.size());
}

BOOL CSkelvonConfig::TakeSelectedCode()
{
    int row = m_towns.GetCurSel();
    if (row < 0) return FALSE;
    size_t number = m_towns.GetItemData(row);
    if (number == 0 || number > m_codes.size()) return FALSE;
    m_townCode = m_codes[number - 1];
    SetDlgItemText(IDC_WEATHER_TOWN_CODE, m_townCode);
    return TRUE;
}

void CSkelvonConfig::OnTownSelChange() { TakeSelectedCode(); }

void CSkelvonConfig::OnTownDblClk()
{
    TakeSelectedCode();
    OnOK();
}

void CSkelvonConfig::OnDestroy()
{
    EndSearch();
    CDialog::OnDestroy();
}

#include "SkelvonConfig.h"
#include "CDataExchange.h"
#include "DownloadJob.h"
#include "ForecastText.h"
#include "LixDialogTexts.h"
#include "ProfileReader.h"
#include "SarvodResource.h"

IMPLEMENT_DYNAMIC(CSkelvonConfig, CDialog)

namespace {

const UINT_PTR kSearchPollTimer = 1;
const UINT_PTR kSearchTimeoutTimer = 2;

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

} // namespace

UINT CSkelvonConfig::s_pollPeriod = 200;
UINT CSkelvonConfig::s_searchTimeout = 15000;

void CSkelvonConfig::SetSearchTimings(UINT poll, UINT timeout)
{
    s_pollPeriod = poll ? poll : 200;
    s_searchTimeout = timeout ? timeout : 15000;
}

BEGIN_MESSAGE_MAP(CSkelvonConfig, CDialog)
    ON_BN_CLICKED(IDC_WEATHER_GO, OnGo)
    ON_EN_CHANGE(IDC_WEATHER_TOWN_NAME, OnTownNameChange)
    ON_LBN_SELCHANGE(IDC_WEATHER_TOWNS, OnTownSelChange)
    ON_LBN_DBLCLK(IDC_WEATHER_TOWNS, OnTownDblClk)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSkelvonConfig::CSkelvonConfig(CWnd* pParentWnd) : CDialog(IDD_WEATHER_CONFIG, pParentWnd) {}

CSkelvonConfig::~CSkelvonConfig()
{
    EndSearch();
    delete m_document;
}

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
    EndSearch();
    m_towns.ResetContent();
    m_codes.clear();
    BOOL named = !m_townName.IsEmpty();
    m_towns.EnableWindow(named);
    m_go.EnableWindow(named);
}

void CSkelvonConfig::AddMessageRow(const char* key) { m_towns.AddString(GetDialogText(key, key)); }

void CSkelvonConfig::FailSearch(const char* key)
{
    AddMessageRow(key);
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
    EndSearch();
    m_towns.ResetContent();
    m_codes.clear();
    AddMessageRow("MsgConnecting");
    if (m_townName.IsEmpty()) {
        FailSearch("MsgErrorInvalidCountry");
        return;
    }
    delete m_document;
    m_document = new CXmlDocument;
    if (!m_document->Create()) return;
    if (!CNetworkState(m_interfaceReader).m_any) {
        FailSearch("MsgErrorNoConnection");
        return;
    }
    m_search = CDownloadJob::Start(GetDataText(m_libraryName, "SearchRSSURL", "") + m_townName, NextSearchFile());
    if (!m_search) {
        FailSearch("MsgErrorBadURL");
        return;
    }
    m_go.EnableWindow(FALSE);
    SetTimer(kSearchPollTimer, s_pollPeriod, nullptr);
    SetTimer(kSearchTimeoutTimer, s_searchTimeout, nullptr);
}

// The search is let go: its worker ends on its own and deletes its file.
void CSkelvonConfig::EndSearch()
{
    if (!m_search) return;
    m_search->Release();
    m_search = nullptr;
    if (!::IsWindow(GetSafeHwnd())) return;
    KillTimer(kSearchPollTimer);
    KillTimer(kSearchTimeoutTimer);
    m_go.EnableWindow(!m_townName.IsEmpty());
}

void CSkelvonConfig::OnTimer(UINT_PTR id)
{
    if (!m_search) return;
    if (m_search->IsOver()) {
        ShowSearchAnswer();
    } else if (id == kSearchTimeoutTimer) {
        EndSearch();
        FailSearch("MsgErrorBadURL");
    }
}

void CSkelvonConfig::ShowSearchAnswer()
{
    BOOL loaded = m_search->GetState() == CDownloadJob::kDone && m_document->Load(m_search->GetFile());
    BOOL downloaded = m_search->GetState() == CDownloadJob::kDone;
    EndSearch();
    if (!downloaded) {
        FailSearch("MsgErrorBadURL");
        return;
    }
    CComRef<IXMLDOMNodeList> towns;
    long count = 0;
    if (!loaded || !CXmlDocument::SelectNodes(m_document->GetRoot(), "//loc", towns)) {
        FailSearch("MsgErrorNoXMLDoc");
    } else if (towns->get_length(&count) != S_OK || count == 0) {
        FailSearch("MsgErrorNoCountry");
    } else {
        m_towns.ResetContent();
        AddTownRows(towns.Get());
        m_towns.SetCurSel(0);
    }
}

// A row shows the town's name and, when the code is one the provider's addresses can take, the
// code in brackets; the row keeps the code, whatever brackets the name holds.
void CSkelvonConfig::AddTownRows(IXMLDOMNodeList* towns)
{
    CComRef<IXMLDOMNode> town;
    while (towns->nextNode(town.Out()) == S_OK && town) {
        CString name = CXmlDocument::TextOf(town.Get());
        CString code = CXmlDocument::ValueOf(town.Get(), "@id");
        if (!ForecastText::IsSafeCode(code)) {
            m_towns.AddString(name);
            continue;
        }
        m_codes.push_back(code);
        int row = m_towns.AddString(name + " (" + code + ")");
        m_towns.SetItemData(row, m_codes.size());
    }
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

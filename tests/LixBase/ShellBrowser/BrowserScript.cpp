#include "BrowserScript.h"
#include <gtest/gtest.h>
#include "EasyPidl.h"
#include "LixShell.h"
#include "LayerSurface.h"

namespace {

BrowserScript* g_script = nullptr;
std::vector<CString>* g_ran = nullptr;
const UINT kTickMs = 10;
// About twenty seconds of ticks for one step's condition, whatever the machine's load.
const int kStepLimit = 2000;

BOOL RecordRun(const CEasyPidl& item)
{
    g_ran->push_back(item.GetPath());
    return TRUE;
}

void CancelChain(CLixShell* browser)
{
    for (CLixShell* b = browser; b; b = b->GetNestedBrowser())
        if (b->GetSafeHwnd()) b->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

} // namespace

BrowserScript& BrowserScript::Then(const char* what, Check when, Action act)
{
    m_steps.push_back(Step{what, std::move(when), std::move(act)});
    return *this;
}

bool BrowserScript::Run(CLixShell& browser)
{
    m_browser = &browser;
    m_next = 0;
    m_waited = 0;
    m_stalled.clear();
    g_script = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &BrowserScript::OnTick);
    browser.DoModal();
    KillTimer(nullptr, timer);
    g_script = nullptr;
    if (m_next < m_steps.size() && m_stalled.empty()) m_stalled = "closed before: " + m_steps[m_next].what;
    return m_next == m_steps.size();
}

void CALLBACK BrowserScript::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_script) g_script->Tick();
}

void BrowserScript::Tick()
{
    if (m_next >= m_steps.size() || !m_stalled.empty()) return;
    Step& step = m_steps[m_next];
    if (step.when && !step.when()) {
        if (++m_waited > kStepLimit) {
            m_stalled = "stalled at: " + step.what;
            CancelChain(m_browser);
        }
        return;
    }
    m_waited = 0;
    ++m_next;
    if (step.act) step.act();
}

namespace Browser {

bool Loaded(const CLixShell& browser)
{
    // The rows' windows take clicks once drawn in place: not while the show plays, nor before
    // the drawing that follows the loading.
    CLayerSurface* surface = browser.GetSurface();
    return browser.GetSafeHwnd() && browser.GetLoadingState() == CShellLoader::LOAD_DONE && surface &&
           !surface->IsShowing() && !surface->HasDirtyRegion() && !surface->HasContainerRequest();
}

bool Drawn(const CLixShell& browser)
{
    return Loaded(browser) && browser.GetSurface()->IsRendered();
}

void PressKey(CLixShell& browser, UINT key)
{
    HWND focus = ::GetFocus();
    HWND window = focus && (focus == browser.GetSafeHwnd() || ::IsChild(browser.GetSafeHwnd(), focus))
                      ? focus
                      : browser.GetSafeHwnd();
    ::PostMessageA(window, WM_KEYDOWN, key, 1);
    ::PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

void Post(CLixShell& browser, UINT message)
{
    browser.PostMessage(message, 0, 0);
}

int RowOf(const CLixShell& browser, const char* path)
{
    for (int i = 0; i < browser.GetRowCount(); ++i)
        if (browser.GetRowItem(i).GetPath().CompareNoCase(path) == 0) return i;
    return -1;
}

void ClickRow(CLixShell& browser, const char* path)
{
    const int row = RowOf(browser, path);
    if (row < 0) {
        ADD_FAILURE() << "no row shows " << path;
        return;
    }
    ::SendMessageA(browser.GetRowWindow(row), BM_CLICK, 0, 0);
}

void RecordRuns(std::vector<CString>* ran)
{
    g_ran = ran;
    CLixShell::SetItemRunner(ran ? &RecordRun : nullptr);
}

} // namespace Browser

#include "PanelModal.h"

CPanelModal* CPanelModal::s_innermost = nullptr;

CPanelModal::CPanelModal(HWND panel) : m_panel(panel), m_outer(s_innermost)
{
    s_innermost = this;
    m_hook = ::SetWindowsHookExA(WH_CBT, &CPanelModal::OnCreation, nullptr, ::GetCurrentThreadId());
}

CPanelModal::~CPanelModal()
{
    StopWatching();
    s_innermost = m_outer;
}

// The hook is there only until the window comes: every hook on the thread costs each creation,
// activation and focus change a call.
void CPanelModal::StopWatching()
{
    if (m_hook == nullptr) return;
    ::UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
}

// The modal window is the first top-level window made for the panel once the call has begun:
// the call makes it before any other message can run.
LRESULT CALLBACK CPanelModal::OnCreation(int code, WPARAM wParam, LPARAM lParam)
{
    CPanelModal* open = s_innermost;
    if (code == HCBT_CREATEWND && open != nullptr && open->m_window == nullptr) {
        const CREATESTRUCTA* created = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!(created->style & WS_CHILD) && created->hwndParent == open->m_panel) {
            open->m_window = reinterpret_cast<HWND>(wParam);
            open->StopWatching();
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CPanelModal::Close() const
{
    if (m_window == nullptr || !::IsWindow(m_window)) return;
    bool yesNoOnly = ::GetDlgItem(m_window, IDNO) != nullptr && ::GetDlgItem(m_window, IDCANCEL) == nullptr;
    int button = yesNoOnly ? IDNO : IDCANCEL;
    ::PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(m_window, button)));
}

void CPanelModal::CloseAll()
{
    for (const CPanelModal* open = s_innermost; open != nullptr; open = open->m_outer) open->Close();
}

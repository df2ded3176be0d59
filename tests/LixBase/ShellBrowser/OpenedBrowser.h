#pragma once
#include <functional>
#include <windows.h>
#include "BrowserScript.h"
#include "LixShell.h"

// Acts on the browser a widget opens, from a thread timer that its modal loop serves, until the
// step says it is done; a browser still up after a while is cancelled, so that a faulty test
// fails instead of hanging.
class OpenedBrowser
{
public:
    using Step = std::function<bool(CLixShell& browser)>;
    explicit OpenedBrowser(Step step) : m_step(std::move(step))
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 20, &OpenedBrowser::OnTick);
    }
    ~OpenedBrowser()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Done() const { return m_done; }

    // The browser this thread shows, or null.
    static CLixShell* FindBrowser()
    {
        CLixShell* found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM result) -> BOOL {
            auto* browser = dynamic_cast<CLixShell*>(CWnd::FromHandlePermanent(window));
            if (browser && IsWindowVisible(window)) *reinterpret_cast<CLixShell**>(result) = browser;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&found));
        return found;
    }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_current) s_current->Tick();
    }
    void Tick()
    {
        CLixShell* browser = FindBrowser();
        if (browser == nullptr) return;
        if (!m_done) m_done = m_step(*browser);
        if (!m_done && ++m_ticks > 500) Browser::PressKey(*browser, VK_ESCAPE);
    }

    Step m_step;
    UINT_PTR m_timer = 0;
    bool m_done = false;
    int m_ticks = 0;
    static inline OpenedBrowser* s_current = nullptr;
};

#include "WinampWindows.h"

#include <string.h>

char CWinampWindows::s_title[2048];

BOOL CWinampWindows::Find(const char* windowClass)
{
    m_main = ::FindWindowA(windowClass ? windowClass : "Winamp v1.x", nullptr);
    return m_main != nullptr;
}

LRESULT CWinampWindows::Request(WPARAM wParam, LPARAM lParam)
{
    if (!m_main || m_silent) return -1;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(m_main, WM_USER, wParam, lParam, SMTO_ABORTIFHUNG, kRequestTimeout, &result)) {
        m_silent = TRUE;
        return -1;
    }
    return static_cast<LRESULT>(result);
}

void CWinampWindows::Command(UINT id)
{
    if (m_main) ::PostMessageA(m_main, WM_COMMAND, id, 0);
}

BOOL CWinampWindows::IsStopped()
{
    if (!m_main) return TRUE;
    LRESULT state = Request(0, WINAMP_IPC_PLAYSTATE);
    return state != 1 && state != 3;
}

void CWinampWindows::TitleOfCaption(char* caption)
{
    if (strncmp(caption, "Winamp ", 7) == 0) return;
    char* blank = strchr(caption, ' ');
    if (!blank) return;
    char* rest = blank + 1;
    char* dash = strrchr(rest, '-');
    if (!dash) return;
    // The dash and the one character before it go, with everything after; a dash right after the
    // blank leaves nothing to cut before it, and the title is what follows the blank.
    size_t keep = (dash == rest) ? strlen(rest) : static_cast<size_t>(dash - 1 - rest);
    memmove(caption, rest, keep);
    caption[keep] = '\0';
}

const char* CWinampWindows::GetTitle()
{
    if (!Find(nullptr)) {
        lstrcpynA(s_title, "WINAMP NOT RUNNING!", sizeof(s_title));
        return s_title;
    }
    s_title[0] = '\0';
    ::GetWindowTextA(m_main, s_title, sizeof(s_title));
    TitleOfCaption(s_title);
    return s_title;
}

#pragma once
// The running Winamp, reached through its main window: its published window messages, each
// request sent with a time-out so that a Winamp that hangs never holds up the widgets' thread.
#include <windows.h>

const UINT WINAMP_IPC_PLAYSTATE = 104;
const UINT WINAMP_IPC_OUTPUTTIME = 105;
const UINT WINAMP_IPC_VOLUME = 122;
const UINT WINAMP_CMD_OPENFILE = 40029;
const UINT WINAMP_CMD_PREVIOUS = 40044;
const UINT WINAMP_CMD_PLAY = 40045;
const UINT WINAMP_CMD_PAUSE = 40046;
const UINT WINAMP_CMD_STOP = 40047;
const UINT WINAMP_CMD_NEXT = 40048;
const UINT WINAMP_CMD_BACK5S = 40144;
const UINT WINAMP_CMD_FORWARD5S = 40148;

class CWinampWindows
{
public:
    // How long one request may wait for an answer.
    static const UINT kRequestTimeout = 500;

    // Looks the main window up (NULL: class "Winamp v1.x"); TRUE when found.
    BOOL Find(const char* windowClass);
    HWND GetMain() const { return m_main; }
    // The track title from the caption, or "WINAMP NOT RUNNING!".
    const char* GetTitle();
    BOOL IsStopped();

    // Starts a round of requests (one display update, one command): a window that failed to
    // answer in time gets no further request in the round, so a round waits at most once.
    void BeginRound() { m_silent = FALSE; }
    // A WM_USER request; -1 when there is no window or it does not answer in time.
    LRESULT Request(WPARAM wParam, LPARAM lParam);
    void Command(UINT id);

    // The title of a caption, cut in the buffer itself; exposed for its tests.
    static void TitleOfCaption(char* caption);

private:
    HWND m_main = nullptr;
    BOOL m_silent = FALSE;
    static char s_title[2048];
};

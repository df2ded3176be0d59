#pragma once
// Drives a modal dialog from inside its own loop: a thread timer, served by that loop, finds the
// dialog this thread shows and hands it to the test's script, which works the controls with
// messages and closes the dialog. A dialog the script leaves open is cancelled after a while, so
// a faulty test fails instead of hanging.
#include <windows.h>
#include <functional>
#include "CString.h"

class CDialog;

class ModalDriver
{
public:
    using Script = std::function<void(HWND dialog)>;

    // passOver: a visible dialog window of this thread that is not the one to drive (a widget).
    explicit ModalDriver(Script script, HWND passOver = nullptr);
    ~ModalDriver();

    bool Ran() const { return m_ran; }
    // The script ran but the dialog did not end within the grace period.
    bool WasForcedClosed() const { return m_forcedClosed; }

    // Runs the dialog modally under the script, which must close it, and returns its answer.
    static INT_PTR RunModal(CDialog& dialog, const Script& script);

    // Helpers for scripts.
    // Types the key into the dialog's focused control, or into the dialog when another
    // process holds the activation.
    static void PressKey(HWND dialog, UINT key);
    static void Click(HWND button);
    static bool IsChecked(HWND dialog, int id);
    static bool IsEnabled(HWND dialog, int id);
    static CString TextOf(HWND window);
    static SYSTEMTIME PickerTime(HWND dialog, int id);
    static void SetPickerTime(HWND dialog, int id, const SYSTEMTIME& time);

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    HWND FindDialog() const;
    void Tick();

    Script m_script;
    HWND m_passOver = nullptr;
    UINT_PTR m_timer = 0;
    bool m_ran = false;
    bool m_forcedClosed = false;
    int m_ticksAfterScript = 0;
};

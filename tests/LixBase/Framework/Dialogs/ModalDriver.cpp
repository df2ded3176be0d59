#include "ModalDriver.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include "CDialog.h"

namespace {

ModalDriver* current_driver = nullptr;

const UINT kTickMs = 10;
// About two seconds for the dialog to end after the script closed it (zoom-outs included).
const int kGraceTicks = 200;

struct DialogSearch
{
    HWND passOver;
    HWND found;
};

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (window == search->passOver || lstrcmpA(className, "#32770") != 0 || !::IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

ModalDriver::ModalDriver(Script script, HWND passOver) : m_script(std::move(script)), m_passOver(passOver)
{
    current_driver = this;
    m_timer = ::SetTimer(nullptr, 0, kTickMs, &ModalDriver::OnTick);
}

ModalDriver::~ModalDriver()
{
    ::KillTimer(nullptr, m_timer);
    current_driver = nullptr;
}

void CALLBACK ModalDriver::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (current_driver != nullptr) current_driver->Tick();
}

HWND ModalDriver::FindDialog() const
{
    DialogSearch search = { m_passOver, nullptr };
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ModalDriver::Tick()
{
    HWND dialog = FindDialog();
    if (dialog == nullptr) return;
    if (!m_ran) {
        m_ran = true;
        m_script(dialog);
    } else if (++m_ticksAfterScript > kGraceTicks) {
        m_forcedClosed = true;
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Keys go through the loop's message translation, as typed keys do.
void ModalDriver::PressKey(HWND dialog, UINT key)
{
    HWND focus = ::GetFocus();
    HWND window = focus != nullptr && ::IsChild(dialog, focus) ? focus : dialog;
    ::PostMessageA(window, WM_KEYDOWN, key, 1);
    ::PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

void ModalDriver::Click(HWND button)
{
    ::SendMessageA(button, BM_CLICK, 0, 0);
}

bool ModalDriver::IsChecked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool ModalDriver::IsEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

CString ModalDriver::TextOf(HWND window)
{
    char text[2048] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

SYSTEMTIME ModalDriver::PickerTime(HWND dialog, int id)
{
    SYSTEMTIME time = {};
    ::SendDlgItemMessageA(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return time;
}

void ModalDriver::SetPickerTime(HWND dialog, int id, const SYSTEMTIME& time)
{
    ::SendDlgItemMessageA(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

INT_PTR ModalDriver::RunModal(CDialog& dialog, const Script& script)
{
    ModalDriver driver(script);
    INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(driver.Ran());
    EXPECT_FALSE(driver.WasForcedClosed());
    return result;
}

#include "HostWindows.h"
#include "Resource.h"

namespace HostWindows {

namespace {

const int kBoxTextControl = 0xFFFF;

struct DialogWalk
{
    DWORD process;
    const std::function<bool(HWND)>& visit;  // false: the walk stops
};

BOOL CALLBACK VisitDialog(HWND window, LPARAM parameter)
{
    auto* walk = reinterpret_cast<DialogWalk*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    if (process != walk->process || lstrcmpA(name, "#32770") != 0) return TRUE;
    return walk->visit(window);
}

void WalkDialogs(DWORD process, const std::function<bool(HWND)>& visit)
{
    DialogWalk walk = { process, visit };
    EnumWindows(VisitDialog, reinterpret_cast<LPARAM>(&walk));
}

} // namespace

HWND FindDialog(DWORD process, const std::function<bool(HWND dialog)>& accept)
{
    HWND found = nullptr;
    WalkDialogs(process, [&](HWND dialog) {
        if (accept(dialog)) found = dialog;
        return found == nullptr;
    });
    return found;
}

int CountDialogs(DWORD process, const std::function<bool(HWND dialog)>& accept)
{
    int count = 0;
    WalkDialogs(process, [&](HWND dialog) {
        count += accept(dialog) ? 1 : 0;
        return true;
    });
    return count;
}

bool IsControlPanel(HWND dialog)
{
    return GetDlgItem(dialog, IDC_LIBRARY_LIST) != nullptr;
}

bool IsWidget(HWND dialog)
{
    return !IsControlPanel(dialog) && GetDlgItem(dialog, kBoxTextControl) == nullptr;
}

// Whole, however long: a pack's box lists every entry it skipped.
std::string BoxText(HWND dialog)
{
    HWND label = GetDlgItem(dialog, kBoxTextControl);
    std::string text(label ? GetWindowTextLengthA(label) + 1 : 1, '\0');
    if (label) text.resize(GetWindowTextA(label, &text[0], static_cast<int>(text.size())));
    else text.clear();
    return text;
}

} // namespace HostWindows

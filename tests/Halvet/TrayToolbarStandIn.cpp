// Stand-in shell tray: a notification toolbar whose buttons carry, in this process's memory, the
// item data and tips of icons owned by windows of this process, as the shell's tray does. It ends
// when its thread is told to quit. Command line: <test window>
#include <windows.h>
#include <string>
#include "StandInWindow.h"
#include "TrayStandInProtocol.h"

using namespace TrayStandIn;

namespace {

WideItem g_items[kButtonCount];
std::wstring g_tips[kButtonCount];

HICON PlainIcon()
{
    BYTE mask[32 * 4] = {}, image[32 * 4];
    for (BYTE& byte : image) byte = 0x5A;
    return CreateIcon(nullptr, 32, 32, 1, 1, mask, image);
}

HWND Owner(const char* className, HICON classIcon)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = classIcon;
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HWND test = StandIn::WindowArgument(argv[1]);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    HWND live = Owner("StandInTrayOwner", nullptr);
    HWND dead = Owner("StandInTrayOwner", nullptr);
    DestroyWindow(dead);
    HWND classed = Owner("StandInTrayClassedOwner", PlainIcon());
    HICON own = PlainIcon(), gone = PlainIcon();
    DestroyIcon(gone);
    const HWND owners[kButtonCount] = {live, live, live, dead, live, classed};
    const wchar_t* tips[kButtonCount] = {L"Hello", L"", L"Two\nlines", L"Dead owner", L"Unmapped", L"Class icon"};
    for (int place = 0; place < kButtonCount; ++place) {
        g_items[place] = {owners[place], static_cast<UINT>(place + 1), static_cast<UINT>(WM_APP + place + 1), {},
                          place == kClassIcon ? gone : own};
        g_tips[place] = place == kLongTip ? std::wstring(127, L'y') + L"z" : tips[place];
    }

    HWND tray = nullptr;
    HWND toolbar = MakeTrayToolbar(&tray);
    for (int place = 0; place < kButtonCount; ++place)
        AddTrayButton(toolbar, place == kUnmapped ? 0x10 : reinterpret_cast<DWORD_PTR>(&g_items[place]),
                      g_tips[place].c_str());
    PostMessageA(test, kToolbarReady, reinterpret_cast<WPARAM>(toolbar), 0);
    return StandIn::RunMessageLoop();
}

// What one push of a clock's picture costs, alone: a layered window of the clock's size given its
// whole picture again and again, as a widget's surface pushes it (UpdateLayeredWindow is this
// call without a dirty rectangle). Prints
// the process's CPU time per push (kernel and user); scripts/bench.sh adds the server's share.
// Then the same pushes with a dirty rectangle of a few pixels, which tells what of the cost
// follows the changed area and what comes with every push whatever it holds.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

const int kWidth = 150, kHeight = 172;

double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime;
    k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime;
    u.HighPart = user.dwHighDateTime;
    return static_cast<double>(k.QuadPart + u.QuadPart) / 10000.0;
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

} // namespace

int main(int argc, char** argv)
{
    const int pushes = argc > 1 ? atoi(argv[1]) : 300;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KavriPushBench";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, windowClass.lpszClassName, "", WS_POPUP, 100,
                                  100, kWidth, kHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC source = CreateCompatibleDC(screen);
    SelectObject(source, picture);
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<DWORD*>(bits)[i] = 0x80402010;  // premultiplied
    POINT position = {100, 100}, origin = {0, 0};
    SIZE size = {kWidth, kHeight};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    RECT small = {70, 80, 74, 84};
    UPDATELAYEREDWINDOWINFO update = {sizeof(update), screen, &position, &size, source, &origin, 0, &blend, ULW_ALPHA,
                                      nullptr};
    UpdateLayeredWindowIndirect(window, &update);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Both kinds in turn, ten pushes at a time (the system counts CPU time in ticks), so that the
    // machine's other work weighs on both alike.
    const int kBlock = 10;
    double spent[2] = {};
    for (int i = 0; i < pushes; i += kBlock)
        for (int kind = 0; kind < 2; ++kind) {
            PumpMessages();
            update.prcDirty = kind == 0 ? nullptr : &small;
            const double start = ProcessCpuMs();
            for (int k = 0; k < kBlock; ++k) UpdateLayeredWindowIndirect(window, &update);
            spent[kind] += ProcessCpuMs() - start;
        }
    printf("bench: one push of a %dx%d picture: %.2f ms of the pushing process's CPU; with a dirty rectangle of "
           "4x4 pixels: %.2f ms (%d pushes of each)\n",
           kWidth, kHeight, spent[0] / pushes, spent[1] / pushes, pushes);
    DestroyWindow(window);
    DeleteDC(source);
    DeleteObject(picture);
    ReleaseDC(nullptr, screen);
    return 0;
}

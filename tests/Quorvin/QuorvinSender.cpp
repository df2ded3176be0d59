// Stand-in sender of the hook test: sends messages to a window of another process, then ends.
// Command line: <window> <message> <wParam> [<message> <wParam> ...]
#include "StandInWindow.h"

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2)
        return 2;
    HWND window = StandIn::WindowArgument(argv[1]);
    for (int i = 2; i + 1 < argc; i += 2) {
        UINT message = static_cast<UINT>(strtoul(argv[i], nullptr, 0));
        WPARAM wParam = static_cast<WPARAM>(strtoull(argv[i + 1], nullptr, 0));
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, 20000, &result))
            return 3;
    }
    return 0;
}

// Types into the note widget of a running Kavri as a user would, for the benchmark: brings the
// note to the front, then presses and releases an arrow key (right, then left, and so on) the
// given number of times, one keystroke every given number of milliseconds.
//   NoteKeys.exe <count> <interval ms>     exit code 0, or 2 when no note is found
#include <windows.h>
#include <cstdlib>

namespace {

struct Note
{
    HWND widget;
    HWND edit;
};

BOOL CALLBACK FindNote(HWND window, LPARAM data)
{
    Note* note = reinterpret_cast<Note*>(data);
    HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr);
    if (!edit) return TRUE;
    note->widget = window;
    note->edit = edit;
    return FALSE;
}

} // namespace

int main(int argc, char** argv)
{
    int count = argc > 1 ? atoi(argv[1]) : 100;
    int interval = argc > 2 ? atoi(argv[2]) : 150;
    Note note = {nullptr, nullptr};
    EnumWindows(FindNote, reinterpret_cast<LPARAM>(&note));
    if (!note.edit) return 2;
    SetForegroundWindow(note.widget);
    Sleep(500);
    for (int i = 0; i < count; ++i) {
        WPARAM key = (i % 2) ? VK_LEFT : VK_RIGHT;
        PostMessageA(note.edit, WM_KEYDOWN, key, 1);
        PostMessageA(note.edit, WM_KEYUP, key, 0xC0000001);
        Sleep(interval);
    }
    return 0;
}

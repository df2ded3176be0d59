#pragma once
// Every private window message (WMU_) and every timer id (IDT_) of the product, in one table per
// kind of number, each number with the windows that receive it. The check at the end of this
// header refuses, at compile time, a message number given twice (only the ranges that widgets and
// the browser number their items with may overlap, on windows that never meet) and a timer id given
// twice on one window. A configure-time check
// (cmake/KavriMessageNumbers.cmake) refuses a WMU_ or IDT_ number defined anywhere else.
//
// Ranges:
// - messages 3000-3099 go to the host's control panel, 4000-4099 pass between a widget and the
//   host, 5000-5099 bring the results of work off the user-interface thread, 6000 and up belong to
//   the shared widgets and the kinds, 7001 and up to the shell browser;
// - timers 1-9 of a widget window are the framework's, 10-99 the kind's and its shared widget's;
//   the host, the shell browser, the tooltip and the edit control number the timers of their own
//   windows.
#include <windows.h>
#include <cstddef>

namespace LixWindows {

// The windows that receive numbers, as bits: each widget kind's window, and the others.
enum : unsigned long long
{
    Pellarn = 1ull << 0,
    Ostavo = 1ull << 1,
    Posquin = 1ull << 2,
    Sarvod = 1ull << 3,
    Dunavi = 1ull << 4,
    Brisel = 1ull << 5,
    Grevanti = 1ull << 6,
    Cantrel = 1ull << 7,
    Fenwa = 1ull << 8,
    Lumbrek = 1ull << 9,
    Jorvel = 1ull << 10,
    Kestrune = 1ull << 11,
    Halvet = 1ull << 12,
    HostPanel = 1ull << 20,      // the host's control panel
    ShellBrowser = 1ull << 21,   // the popup folder browser
    Tooltip = 1ull << 22,        // the balloon tooltip
    Edit = 1ull << 23,           // the note's edit control
    TownSearch = 1ull << 24,     // the weather widget's settings dialog
    // Every kind's bit: a new kind takes the next bit above and is added here too (the
    // configuration refuses a kind of the build without both).
    AnyWidget = Pellarn | Ostavo | Posquin | Sarvod | Dunavi | Brisel | Grevanti | Cantrel | Fenwa | Lumbrek | Jorvel
              | Kestrune | Halvet,
    ObjectBoxes = Ostavo | Cantrel,
    Remotes = Brisel | Grevanti,
};

} // namespace LixWindows

static_assert(LixWindows::AnyWidget < LixWindows::HostPanel, "the widget kinds' bits reach the other windows'");

// --- Messages ------------------------------------------------------------------------------------

// To the host's control panel.
const UINT WMU_FILE_DROPPED = 3000;
const UINT WMU_PLUGLIX_CHANGED = 3001;   // the directory watcher's reports on PlugLix (wParam: its ticket)
const UINT WMU_REFILL_LISTS = 3002;
const UINT WMU_RESTORE_LIXES = 3003;
const UINT WMU_PACK_PROGRESS = 3004;     // the pack install's progress or end (wParam: its ticket)

// From a widget to the host window (wParam: the widget's window, 0, or a library id).
const UINT WMU_LIX_DELETED = 4000;
const UINT WMU_LIX_RESIZE_START = 4001;
const UINT WMU_LIX_RESIZE_END = 4002;
const UINT WMU_LIX_CHANGED = 4003;
const UINT WMU_LIX_CREATE = 4004;
const UINT WMU_LIX_VISIBILITY = 4006;
const UINT WMU_LIX_SAVE_FAILED = 4007;   // a widget could not write its instance file
// To the widget itself.
const UINT WMU_LIX_DROP = 4005;
const UINT WMU_LIX_HOVER = 4010;
const UINT WMU_LIX_DRAG_LEAVE = 4011;
const UINT WMU_LIX_SHOW_BOX = 4012;      // a message box the widget shows once it is up
// To any layered window of the product, as it puts up its first picture.
const UINT WMU_LAYER_FIRST_PICTURE = 4013;

// Results of work off the user-interface thread (wParam: the work's ticket).
const UINT WMU_PROGRAMS_CHANGED = 5000;  // the start menu: a Programs folder changed
const UINT WMU_TARGETS_CHECKED = 5001;   // shortcuts: targets found gone or back
const UINT WMU_SLIDE_DECODED = 5002;
const UINT WMU_BOX_OBJECTS_LEFT = 5003;  // a box with more objects in its file than it shows
const UINT WMU_BOX_ICONS_READY = 5004;
const UINT WMU_MAIL_HOST_FOUND = 5005;   // the mail server's name looked up
const UINT WMU_WEATHER_DOWNLOADED = 5006;
const UINT WMU_TOWNS_FOUND = 5007;       // the town search's answer
const UINT WMU_SHELL_LISTED = 5008;      // the shell browser: children found, or the listing's end
const UINT WMU_SHELL_OPENING = 5009;     // the next step of its making or of a move (wParam: which)
const UINT WMU_SHELL_OPENING_FETCH = 5010;  // what its headers wait for is there
const UINT WMU_ITEMS_RESOLVED = 5011;    // shell items of a file or a drop resolved

// Ranges of the shared widgets and the kinds: object n of a box owns three messages from 6010
// (open, menu, select), icon n of the tray mirror three from 6000 (click, double click, right click).
const UINT WMU_TRAY_ICON_FIRST = 6000;
const UINT kMostTrayIconMessages = 3 * 256;
const UINT WMU_BOX_OBJECT_FIRST = 6010;
const UINT kMostBoxObjectMessages = 3 * 1000;

// The shell browser's layers. Row i posts WMU_SHELL_ROW_OPEN + 2i on a click and
// WMU_SHELL_ROW_MENU + 2i on a right click, up to WM_APP.
const UINT WMU_SHELL_PARENT = 7001;       // open the parent item
const UINT WMU_SHELL_PARENT_MENU = 7002;  // context menu of the parent item
const UINT WMU_SHELL_FOLDER_MENU = 7003;  // context menu of the current folder
const UINT WMU_SHELL_OK = 7004;           // take or run the focused item
const UINT WMU_SHELL_CANCEL = 7005;       // close
const UINT WMU_SHELL_FOLDER_OPEN = 7006;  // choose or run the current folder
const UINT WMU_SHELL_ROW_OPEN = 7010;
const UINT WMU_SHELL_ROW_MENU = 7011;
const UINT WMU_SHELL_ROWS_END = WM_APP;

// The rich-text painter's hot-link report to the tooltip's window.
const UINT WMU_TIP_HOTLINK = 1125;

// --- Timers --------------------------------------------------------------------------------------

// The host's control panel.
const UINT_PTR IDT_RESCAN = 1;
const UINT_PTR IDT_TRIM = 2;
const UINT_PTR IDT_EXIT_WAIT = 3;  // an exit waiting for the dialogs and boxes it closed

// Every widget window: the framework's, 1 to 9.
const UINT_PTR IDT_LIX_SAVE = 1;
const UINT_PTR IDT_LIX_TAB = 2;
const UINT_PTR IDT_LIX_SHOW = 3;  // the steps of the show that ends a widget's creation
const UINT_PTR IDT_LIX_REFRESH = 5;
const UINT_PTR IDT_LIX_ALARM = 6;
const UINT_PTR IDT_LIX_SHAKE = 7;
const UINT_PTR IDT_LIX_RESIZE = 8;
const UINT_PTR kLastFrameworkTimer = 9;

// The shared widgets. The box checks its objects with timer 10, the start menu with 11.
const UINT_PTR IDT_BOX_CHECK = 10;
const UINT_PTR IDT_START_BOX_CHECK = 11;
const UINT_PTR IDT_BOX_FILL = 12;
const UINT_PTR IDT_REMOTE_REFRESH = 10;
const UINT_PTR IDT_REMOTE_BLINK = 15;

// The kinds, from 10.
const UINT_PTR IDT_CLOCK_TICK = 10;
const UINT_PTR IDT_START_MIRROR = 10;
const UINT_PTR IDT_MAIL_CHECK = 10;
const UINT_PTR IDT_MAIL_TIMEOUT = 11;
const UINT_PTR IDT_WEATHER_TIMEOUT = 11;
const UINT_PTR IDT_WEATHER_PERIOD = 12;
const UINT_PTR IDT_WEATHER_FIRSTLOAD = 13;
const UINT_PTR IDT_WEATHER_ROWS = 14;
const UINT_PTR IDT_METER_REFRESH = 10;
const UINT_PTR IDT_METER_TOOLTIP = 12;
const UINT_PTR IDT_METER_INTERFACES = 13;
const UINT_PTR IDT_ICON_WATCH = 10;
const UINT_PTR IDT_SLIDE_NEXT = 10;
const UINT_PTR IDT_SLIDE_TABBACK = 11;
const UINT_PTR IDT_SLIDE_RELOAD = 12;
const UINT_PTR IDT_SLIDE_COLLECT = 13;
const UINT_PTR IDT_CALENDAR_DAY = 10;
const UINT_PTR IDT_TRAY_SCAN = 10;
const UINT_PTR IDT_TRAY_POLL = 11;
const UINT_PTR IDT_TRAY_RELAYOUT = 12;

// The weather widget's settings dialog.
const UINT_PTR IDT_TOWN_SEARCH_TIMEOUT = 2;
const UINT_PTR IDT_TOWN_ROWS = 3;  // one step of the result rows' filling

// The shell browser's window.
const UINT_PTR IDT_SHELL_LOAD = 2;     // one step of the progressive loading
const UINT_PTR IDT_SHELL_SHOW = 3;     // one frame of the show, every 10 ms
const UINT_PTR IDT_SHELL_HIDE = 4;     // one frame of the hide, every 10 ms
const UINT_PTR IDT_SHELL_REFRESH = 5;  // the surface's refresh, every 30 ms

// The tooltip's window.
const UINT_PTR IDT_TIP_SHOW = 256;
const UINT_PTR IDT_TIP_HIDE = 257;
const UINT_PTR IDT_TIP_FADE_IN = 258;
const UINT_PTR IDT_TIP_FADE_OUT = 259;
const UINT_PTR IDT_TIP_ANIMATION = 260;

// The edit control's window.
const UINT_PTR IDT_EDIT_SYNC = 1;

// --- The check -----------------------------------------------------------------------------------

namespace LixNumbers {

struct Entry
{
    UINT_PTR first;
    UINT_PTR count;
    unsigned long long windows;
};

using namespace LixWindows;

constexpr Entry kMessages[] = {
    { WMU_FILE_DROPPED, 1, HostPanel },
    { WMU_PLUGLIX_CHANGED, 1, HostPanel },
    { WMU_REFILL_LISTS, 1, HostPanel },
    { WMU_RESTORE_LIXES, 1, HostPanel },
    { WMU_PACK_PROGRESS, 1, HostPanel },
    { WMU_LIX_DELETED, 1, HostPanel },
    { WMU_LIX_RESIZE_START, 1, HostPanel },
    { WMU_LIX_RESIZE_END, 1, HostPanel },
    { WMU_LIX_CHANGED, 1, HostPanel },
    { WMU_LIX_CREATE, 1, HostPanel },
    { WMU_LIX_VISIBILITY, 1, HostPanel },
    { WMU_LIX_SAVE_FAILED, 1, HostPanel },
    { WMU_LIX_DROP, 1, AnyWidget },
    { WMU_LIX_HOVER, 1, AnyWidget },
    { WMU_LIX_DRAG_LEAVE, 1, AnyWidget },
    { WMU_LIX_SHOW_BOX, 1, AnyWidget },
    { WMU_LAYER_FIRST_PICTURE, 1, AnyWidget | ShellBrowser | Tooltip },
    { WMU_PROGRAMS_CHANGED, 1, Ostavo },
    { WMU_TARGETS_CHECKED, 1, Fenwa | ObjectBoxes },
    { WMU_SLIDE_DECODED, 1, Lumbrek },
    { WMU_BOX_OBJECTS_LEFT, 1, ObjectBoxes },
    { WMU_BOX_ICONS_READY, 1, ObjectBoxes },
    { WMU_MAIL_HOST_FOUND, 1, Posquin },
    { WMU_WEATHER_DOWNLOADED, 1, Sarvod },
    { WMU_TOWNS_FOUND, 1, TownSearch },
    { WMU_SHELL_LISTED, 1, ShellBrowser },
    { WMU_SHELL_OPENING, 1, ShellBrowser },
    { WMU_SHELL_OPENING_FETCH, 1, ShellBrowser },
    { WMU_ITEMS_RESOLVED, 1, Fenwa | Jorvel | Lumbrek | ObjectBoxes },
    { WMU_TRAY_ICON_FIRST, kMostTrayIconMessages, Halvet },
    { WMU_BOX_OBJECT_FIRST, kMostBoxObjectMessages, ObjectBoxes },
    { WMU_SHELL_PARENT, 1, ShellBrowser },
    { WMU_SHELL_PARENT_MENU, 1, ShellBrowser },
    { WMU_SHELL_FOLDER_MENU, 1, ShellBrowser },
    { WMU_SHELL_OK, 1, ShellBrowser },
    { WMU_SHELL_CANCEL, 1, ShellBrowser },
    { WMU_SHELL_FOLDER_OPEN, 1, ShellBrowser },
    { WMU_SHELL_ROW_OPEN, WMU_SHELL_ROWS_END - WMU_SHELL_ROW_OPEN, ShellBrowser },
    { WMU_TIP_HOTLINK, 1, Tooltip },
};

constexpr Entry kTimers[] = {
    { IDT_RESCAN, 1, HostPanel },
    { IDT_TRIM, 1, HostPanel },
    { IDT_EXIT_WAIT, 1, HostPanel },
    { IDT_LIX_SAVE, 1, AnyWidget },
    { IDT_LIX_TAB, 1, AnyWidget },
    { IDT_LIX_SHOW, 1, AnyWidget },
    { IDT_LIX_REFRESH, 1, AnyWidget },
    { IDT_LIX_ALARM, 1, AnyWidget },
    { IDT_LIX_SHAKE, 1, AnyWidget },
    { IDT_LIX_RESIZE, 1, AnyWidget },
    { IDT_BOX_CHECK, 1, Cantrel },
    { IDT_START_BOX_CHECK, 1, Ostavo },
    { IDT_BOX_FILL, 1, ObjectBoxes },
    { IDT_REMOTE_REFRESH, 1, Remotes },
    { IDT_REMOTE_BLINK, 1, Remotes },
    { IDT_CLOCK_TICK, 1, Pellarn },
    { IDT_START_MIRROR, 1, Ostavo },
    { IDT_MAIL_CHECK, 1, Posquin },
    { IDT_MAIL_TIMEOUT, 1, Posquin },
    { IDT_WEATHER_TIMEOUT, 1, Sarvod },
    { IDT_WEATHER_PERIOD, 1, Sarvod },
    { IDT_WEATHER_FIRSTLOAD, 1, Sarvod },
    { IDT_WEATHER_ROWS, 1, Sarvod },
    { IDT_METER_REFRESH, 1, Dunavi },
    { IDT_METER_TOOLTIP, 1, Dunavi },
    { IDT_METER_INTERFACES, 1, Dunavi },
    { IDT_ICON_WATCH, 1, Fenwa },
    { IDT_SLIDE_NEXT, 1, Lumbrek },
    { IDT_SLIDE_TABBACK, 1, Lumbrek },
    { IDT_SLIDE_RELOAD, 1, Lumbrek },
    { IDT_SLIDE_COLLECT, 1, Lumbrek },
    { IDT_CALENDAR_DAY, 1, Kestrune },
    { IDT_TRAY_SCAN, 1, Halvet },
    { IDT_TRAY_POLL, 1, Halvet },
    { IDT_TRAY_RELAYOUT, 1, Halvet },
    { IDT_TOWN_SEARCH_TIMEOUT, 1, TownSearch },
    { IDT_TOWN_ROWS, 1, TownSearch },
    { IDT_SHELL_LOAD, 1, ShellBrowser },
    { IDT_SHELL_SHOW, 1, ShellBrowser },
    { IDT_SHELL_HIDE, 1, ShellBrowser },
    { IDT_SHELL_REFRESH, 1, ShellBrowser },
    { IDT_TIP_SHOW, 1, Tooltip },
    { IDT_TIP_HIDE, 1, Tooltip },
    { IDT_TIP_FADE_IN, 1, Tooltip },
    { IDT_TIP_FADE_OUT, 1, Tooltip },
    { IDT_TIP_ANIMATION, 1, Tooltip },
    { IDT_EDIT_SYNC, 1, Edit },
};

// On a widget window, the framework's timers up to kLastFrameworkTimer, the others above.
constexpr bool KindTimersAboveFramework()
{
    for (const Entry& entry : kTimers) {
        const bool framework = entry.windows == AnyWidget;
        if ((entry.windows & AnyWidget) && framework != (entry.first <= kLastFrameworkTimer)) return false;
    }
    return true;
}

// Two entries clash when their numbers overlap on a window they share. Single messages are one
// name space besides: no two of them share a number, whatever their windows; only the ranges the
// widgets and the browser number their items with may overlap, on windows that never meet.
template <std::size_t N>
constexpr bool NoNumberTwice(const Entry (&entries)[N], bool singlesUnique)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j) {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            const bool overlap = a.first < b.first + b.count && b.first < a.first + a.count;
            const bool singles = singlesUnique && a.count == 1 && b.count == 1;
            if (overlap && ((a.windows & b.windows) || singles)) return false;
        }
    return true;
}

static_assert(NoNumberTwice(kMessages, true), "a message number serves two purposes");
static_assert(NoNumberTwice(kTimers, false), "a timer id serves two purposes on one window");
static_assert(KindTimersAboveFramework(), "a widget kind's timer id lies in the framework's range");

} // namespace LixNumbers

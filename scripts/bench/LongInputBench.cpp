// Benchmark of long and huge inputs given to the real widgets, each in a fresh application folder:
// a box object named by 256 KB of text, a note of 1 MB in one line, a calendar whose skin
// background is a 16384 x 16384 picture, a town search answering 10,000 towns in the weather
// widget's settings dialog (the test provider, tests/Sarvod/weather-server.py, serves the answer),
// an icon, a box and a slide show restored with items of folders nested as deep as an item may be,
// and drops
// on a box and on a note: 1,000 files of one folder as the shell offers them, and item arrays
// crafted to be long (many items of many ids, or very many items of one id).
//
// Each input runs in a process of its own (this program again, with --run) that loads the widget
// library of the build measured, as the host does, and gives the widget the input: a box, a note
// or a calendar is restored with it and runs until it is at rest, then is destroyed (which saves
// it); the weather widget's dialog searches, until the answer's rows are in its list; a widget of
// deep items is watched for a while after its making, since they are resolved after it; a drop is
// given to a new widget at rest, which is then watched for a while. Meanwhile this program asks
// that process's user-interface thread for an answer as another program would
// (WM_NULL sent every few milliseconds) and prints the longest it waited: the longest message of
// that thread, within a few milliseconds. A run still going at the time limit is stopped; a wait
// still going then shows as "over N s". Every build named is measured on each input in turn, in
// one run, and the ratios of the first build's waits to the last one's follow.
//
// Usage: LongInputBench.exe <work folder> <server address:port> <limit in s> (<title> <App folder> <build tree>)...
//   KAVRI_BENCH_INPUTS, when set, names the inputs measured ("icon-deep box-deep", say)
//   the work folder holds huge.png, the picture; the server answers /search/many.xml
// A run: LongInputBench.exe --run <input> <application folder> <limit in s> <given event> <taken event>
#include "SarvodObject.h"  // first: the network probe needs winsock2.h before windows.h
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Base64.h"
#include "BenchClock.h"
#include "BenchFolders.h"
#include "EasyPidl.h"
#include "FileTree.h"
#include "LixExports.h"
#include "SarvodResource.h"
#include "TestDataObject.h"

namespace {

// A run's process: the widget library it loaded, its host window, and the two events that tell
// the measuring process when the widget is given the input and when it has taken it.
struct Run
{
    HMODULE library;
    HWND host;
    HANDLE given, taken;
    double end;  // the time limit
    CString app;

    template <class Function>
    Function Export(const char* name) const
    {
        return reinterpret_cast<Function>(GetProcAddress(library, name));
    }
    LIXHANDLE Create(const CString& id) const { return Export<PFN_CreateLix>("CreateLix")(host, &id); }
    void Destroy(LIXHANDLE widget) const { Export<PFN_LixAction>("DestroyLix")(widget); }
};

// What the inputs are made of besides the application folder.
struct Setup
{
    CString work;    // holds huge.png
    CString server;  // address:port of the provider
};

struct Input
{
    const char* name;  // on the command line of a run
    const char* what;  // as printed
    const char* kind;
    const char* id;    // the instance restored; empty: a new widget
    void (*prepare)(const CString& app, const Setup& setup);
    // In the run: true once the widget took the input whole.
    bool (*give)(const Run& run, const Input& input);
    // In the run, of a drop: what the dragged data offers.
    void (*offer)(TestDataObject& data, const CString& app) = nullptr;
};

// --- The inputs, laid in the application folder

const char kBoxId[] = "20261212120000";
const char kNoteId[] = "20261212120001";
const char kIconId[] = "20261212120002";
const char kSlideId[] = "20261212120003";
// My Computer, an item every machine has.
const char kComputerItem[] = "FAAfUOBP0CDqOmkQotgIACswMJ0AAA==";
const int kTownRowsKept = 1000;
// How long a widget is watched after its making with deep items, or after a drop: the items are
// resolved meanwhile.
const double kWatchAfterMs = 20000;
const double kSlideShowWatchMs = 45000;
const int kDeepIds = CEasyPidl::kMostIds;
const int kDroppedFiles = 1000;

// Words of seven letters, each followed by a blank, in one line of that many bytes.
std::string Words(size_t bytes)
{
    std::string text;
    while (text.size() < bytes) text += "nnnnnnn ";
    text.resize(bytes);
    return text;
}

void WriteInstance(const CString& app, const char* kind, const char* id, const std::string& ownLines)
{
    const std::string text =
        "A\r\n" + std::string(id) + "\r\n" + kind + "\r\nTNNNN00000000000000\r\nDefault\r\n" + ownLines;
    const CString encoded = Base64Encode(text.data(), static_cast<unsigned>(text.size()));
    HANDLE file = CreateFileA(app + "\\Lix\\" + id + "." + kind, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, static_cast<const char*>(encoded), encoded.GetLength(), &written, nullptr);
    CloseHandle(file);
}

void WriteBox(const CString& app, size_t nameBytes)
{
    const std::string object = std::string(kComputerItem) + "\r\n" + Words(nameBytes) + "\r\n\r\n\r\n";
    WriteInstance(app, "Cantrel", kBoxId, "420\r\n520\r\n200\r\n240\r\nBox\r\nNOLIXORLIMB\r\n" + object);
}

void WriteNote(const CString& app, size_t textBytes)
{
    WriteInstance(app, "Jorvel", kNoteId, "100\r\n100\r\n220\r\n220\r\nNote\r\n\r\n\r\n" + Words(textBytes));
}

// The bytes of a path's item-id list, its terminator left out.
std::string ListOf(const CString& path)
{
    const CString text = CEasyPidl(path, FALSE).ToText();
    std::string bytes(Base64DecodedLength(text), '\0');
    bytes.resize(Base64DecodeToBuffer(text, reinterpret_cast<BYTE*>(&bytes[0]), static_cast<int>(bytes.size())));
    return bytes.substr(0, bytes.size() >= 2 ? bytes.size() - 2 : 0);
}

int IdCount(const std::string& list)
{
    int ids = 0;
    for (size_t at = 0; at + 2 <= list.size(); at += static_cast<BYTE>(list[at]) | static_cast<BYTE>(list[at + 1]) << 8)
        ++ids;
    return ids;
}

CString DeepRoot(const CString& app) { return app + "\\Deep"; }

// The list of the folder `ids` ids deep under the desktop in <app>\Deep\a\a..., terminated: the
// ids of Deep, then the id of its folder "a" again and again.
std::string DeepList(const CString& app, int ids)
{
    const std::string root = ListOf(DeepRoot(app));
    const std::string first = ListOf(DeepRoot(app) + "\\a");
    const std::string folder = first.substr(root.size());
    std::string list = root;
    for (int id = IdCount(root); id < ids; ++id) list += folder;
    return list + std::string(2, '\0');
}

CString DeepItemText(const CString& app)
{
    const std::string list = DeepList(app, kDeepIds);
    return Base64Encode(list.data(), static_cast<unsigned>(list.size()));
}

std::wstring LongPath(const CString& path)
{
    std::wstring wide(path.GetLength() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], static_cast<int>(wide.size())) - 1);
    return L"\\\\?\\" + wide;
}

// The folders of the deep item, on the disk: their path is longer than the usual calls take.
void MakeDeepFolders(const CString& app)
{
    std::wstring path = LongPath(DeepRoot(app));
    CreateDirectoryW(path.c_str(), nullptr);
    for (int level = 0; level < kDeepIds; ++level) {
        path += L"\\a";
        CreateDirectoryW(path.c_str(), nullptr);
    }
}

void RemoveDeepFolders(const CString& app)
{
    std::wstring path = LongPath(DeepRoot(app));
    for (int level = 0; level < kDeepIds; ++level) path += L"\\a";
    while (path.size() > 2 && path.compare(path.size() - 2, 2, L"\\a") == 0) {
        RemoveDirectoryW(path.c_str());
        path.resize(path.size() - 2);
    }
    RemoveDirectoryW(path.c_str());
}

// An icon restored with the deep item, its name and title left for the shell to give.
void PrepareDeepIcon(const CString& app, const Setup&)
{
    MakeDeepFolders(app);
    WriteInstance(app, "Fenwa", kIconId,
                  "100\r\n100\r\n80\r\n80\r\n\r\nNOLIXORLIMB\r\n" + std::string(DeepItemText(app)) + "\r\n\r\n\r\n\r\n");
}

// A box of ten objects of the deep item.
void PrepareDeepBox(const CString& app, const Setup&)
{
    MakeDeepFolders(app);
    std::string objects;
    for (int n = 0; n < 10; ++n) objects += std::string(DeepItemText(app)) + "\r\n\r\n\r\n\r\n";
    WriteInstance(app, "Cantrel", kBoxId, "420\r\n520\r\n200\r\n240\r\nBox\r\nNOLIXORLIMB\r\n" + objects);
}

void WriteSlideShow(const CString& app, const CString& source)
{
    WriteInstance(app, "Lumbrek", kSlideId, "100\r\n100\r\n240\r\n200\r\nSlides\r\n5000\r\n" + std::string(source) + "\r\n");
}

// A slide show restored with the deep folder as its source.
void PrepareDeepSlideShow(const CString& app, const Setup&)
{
    MakeDeepFolders(app);
    WriteSlideShow(app, DeepItemText(app));
}

CString DroppedFile(const CString& app, int n)
{
    CString path;
    path.Format("%s\\Drop\\file%04d.txt", static_cast<LPCSTR>(app), n);
    return path;
}

void PrepareFiles(const CString& app, const Setup&)
{
    CreateDirectoryA(app + "\\Drop", nullptr);
    for (int n = 0; n < kDroppedFiles; ++n) {
        HANDLE file = CreateFileA(DroppedFile(app, n), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
    }
}

void PrepareDeepFolders(const CString& app, const Setup&) { MakeDeepFolders(app); }

void PrepareShallowIcon(const CString& app, const Setup& setup)
{
    PrepareFiles(app, setup);
    WriteInstance(app, "Fenwa", kIconId,
                  "100\r\n100\r\n80\r\n80\r\n\r\nNOLIXORLIMB\r\n" +
                      std::string(CEasyPidl(DroppedFile(app, 0), FALSE).ToText()) + "\r\n\r\n\r\n\r\n");
}

void PrepareShallowSlideShow(const CString& app, const Setup& setup)
{
    PrepareFiles(app, setup);
    WriteSlideShow(app, CEasyPidl(DroppedFile(app, 0), FALSE).ToText());
}

// The files as the shell offers a selection of them: their names and their items.
void OfferFiles(TestDataObject& data, const CString& app)
{
    std::vector<CString> paths;
    for (int n = 0; n < kDroppedFiles; ++n) paths.push_back(DroppedFile(app, n));
    data.OfferFiles(paths);
    data.OfferShellItems(app + "\\Drop", paths);
}

void OfferOneFile(TestDataObject& data, const CString& app)
{
    data.OfferFiles({ DroppedFile(app, 0) });
    data.OfferShellItems(app + "\\Drop", { DroppedFile(app, 0) });
}

// The shell's item-id array of `count` items, all the same list, under the parent's list.
void OfferIdArray(TestDataObject& data, const std::string& parent, const std::string& item, UINT count)
{
    std::vector<UINT> head = { count, static_cast<UINT>(sizeof(UINT) * (count + 2)) };
    const UINT itemAt = head[1] + static_cast<UINT>(parent.size());
    for (UINT n = 0; n < count; ++n) head.push_back(itemAt);
    std::string bytes(reinterpret_cast<const char*>(head.data()), head.size() * sizeof(UINT));
    bytes += parent + item;
    data.Offer(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array")), bytes.data(), bytes.size());
}

// Items of 100 ids of folders the shell knows, under the desktop.
void OfferItemsOf100Ids(TestDataObject& data, const CString& app, UINT count)
{
    OfferIdArray(data, std::string(2, '\0'), DeepList(app, 100), count);
}
void Offer100ItemsOf100Ids(TestDataObject& data, const CString& app) { OfferItemsOf100Ids(data, app, 100); }
void Offer1000ItemsOf100Ids(TestDataObject& data, const CString& app) { OfferItemsOf100Ids(data, app, 1000); }

// 10,000 items of one id each, under a folder.
void Offer10000ItemsOfOneId(TestDataObject& data, const CString& app)
{
    const std::string root = ListOf(DeepRoot(app));
    const std::string folder = ListOf(DeepRoot(app) + "\\a").substr(root.size());
    OfferIdArray(data, root + std::string(2, '\0'), folder + std::string(2, '\0'), 10000);
}

void PrepareLongName(const CString& app, const Setup&) { WriteBox(app, 256 * 1024); }
void PrepareShortName(const CString& app, const Setup&) { WriteBox(app, 16); }
void PrepareLongNote(const CString& app, const Setup&) { WriteNote(app, 1024 * 1024); }
void PrepareShortNote(const CString& app, const Setup&) { WriteNote(app, 200); }
void PrepareShippedSkin(const CString&, const Setup&) {}

void PrepareHugePicture(const CString& app, const Setup& setup)
{
    CopyFileA(setup.work + "\\huge.png", app + "\\PlugLix\\Kestrune\\Skin\\Default\\Background.png", FALSE);
}

void PrepareTownAnswer(const CString& app, const Setup& setup)
{
    WritePrivateProfileStringA("SarvodData", "SearchRSSURL", "http://" + setup.server + "/search/many.xml?where=",
                               app + "\\PlugLix\\Sarvod\\Data\\Sarvod.Data");
}

// --- Giving the input, in the run's process

// Handles the thread's messages until the widget is at rest: a second in which they took under
// 50 ms in all (a check once a second is rest, steps of work are not). False when the limit came first.
bool PumpUntilAtRest(double end)
{
    while (Now() < end) {
        const double second = Now();
        double busy = 0;
        PumpTimingMessages([second] { return Now() - second >= 1000; }, end - second,
                           [&busy](double took) { busy += took; });
        if (Now() - second >= 1000 && busy < 50) return true;
    }
    return false;
}

// Handles the thread's messages for that long, or to the limit.
void PumpFor(double ms, double end)
{
    const double stop = std::min(Now() + ms, end);
    PumpTimingMessages([stop] { return Now() >= stop; }, stop - Now(), [](double) {});
}

// The widget restored from its instance file, which holds the input, until it is at rest; then
// destroyed, which writes the file back.
bool RestoreUntilAtRest(const Run& run, const Input& input)
{
    SetEvent(run.given);
    const LIXHANDLE widget = run.Create(input.id);
    if (widget == 0) return false;
    const bool atRest = PumpUntilAtRest(run.end);
    run.Destroy(widget);
    if (atRest) SetEvent(run.taken);
    return atRest;
}

// The widget restored with items that are resolved after its making, watched for that long.
bool RestoreAndWatchFor(const Run& run, const Input& input, double watchMs)
{
    SetEvent(run.given);
    const LIXHANDLE widget = run.Create(input.id);
    if (widget == 0) return false;
    PumpFor(watchMs, run.end);
    run.Destroy(widget);
    SetEvent(run.taken);
    return true;
}

bool RestoreAndWatch(const Run& run, const Input& input) { return RestoreAndWatchFor(run, input, kWatchAfterMs); }

// A slide show's source comes with its path, for which the shell takes seconds at each folder of
// a deep item: it is watched until its collection has begun, and for a while after.
bool RestoreAndWatchSlideShow(const Run& run, const Input& input)
{
    return RestoreAndWatchFor(run, input, kSlideShowWatchMs);
}

struct OwnedDialog
{
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedDialog*>(param);
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (lstrcmpA(className, "#32770") != 0 || GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The visible dialog of this thread that the window owns (a widget is such a dialog of its host).
HWND DialogOwnedBy(HWND owner)
{
    OwnedDialog search = { owner, nullptr };
    EnumThreadWindows(GetCurrentThreadId(), &FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The town search as a user makes it, driven by a thread timer that the dialog's own loop serves.
struct TownSearch
{
    const Run* run = nullptr;
    HWND widget = nullptr;
    bool typed = false;
    int rows = 0;
    double rowsSince = 0;
    bool whole = false;
};
TownSearch s_search;

// Types a name and presses Go once; then closes the dialog when the rows the list keeps have all
// come (no new one for half a second), or at the limit.
void CALLBACK DriveTownSearch(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = DialogOwnedBy(s_search.widget);
    if (dialog == nullptr) return;
    if (!s_search.typed) {
        s_search.typed = true;
        SetDlgItemTextA(dialog, IDC_WEATHER_TOWN_NAME, "Town");
        SetEvent(s_search.run->given);
        SendMessageA(GetDlgItem(dialog, IDC_WEATHER_GO), BM_CLICK, 0, 0);
        return;
    }
    const int rows = static_cast<int>(SendDlgItemMessageA(dialog, IDC_WEATHER_TOWNS, LB_GETCOUNT, 0, 0));
    if (rows != s_search.rows) {
        s_search.rows = rows;
        s_search.rowsSince = Now();
    }
    s_search.whole = rows >= kTownRowsKept && Now() - s_search.rowsSince > 500;
    if (s_search.whole) SetEvent(s_search.run->taken);
    if (s_search.whole || Now() >= s_search.run->end) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// A new weather widget's settings dialog, opened as its menu command does, searches; the input is
// given at Go and taken once the answer's rows are all in the list.
bool SearchTowns(const Run& run, const Input& input)
{
    const LIXHANDLE widget = run.Create(input.id);
    if (widget == 0) return false;
    s_search = TownSearch();
    s_search.run = &run;
    s_search.widget = DialogOwnedBy(run.host);
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &DriveTownSearch);
    SendMessageA(s_search.widget, WM_COMMAND, IDM_WEATHER_CONFIG, 0);
    KillTimer(nullptr, timer);
    run.Destroy(widget);
    return s_search.whole;
}

// A new widget, once at rest, takes the drop on its middle as the drag loop gives it, and is then
// watched for a while.
bool DropOnNewWidget(const Run& run, const Input& input)
{
    const LIXHANDLE widget = run.Create(input.id);
    if (widget == 0) return false;
    PumpUntilAtRest(run.end);
    TestDataObject data;
    input.offer(data, run.app);
    const HWND window = DialogOwnedBy(run.host);
    SetEvent(run.given);
    const bool dropped = window != nullptr && data.DropOn(window);
    PumpFor(kWatchAfterMs, run.end);
    run.Destroy(widget);
    if (dropped) SetEvent(run.taken);
    return dropped;
}

const Input kInputs[] = {
    { "name", "a box object named by 256 KB of text, from the box's restoring to its end", "Cantrel", kBoxId,
      &PrepareLongName, &RestoreUntilAtRest },
    { "note", "a note of 1 MB in one line of words, from its restoring to its end", "Jorvel", kNoteId,
      &PrepareLongNote, &RestoreUntilAtRest },
    { "picture", "a calendar whose skin background is a 16384 x 16384 picture, from its making to its end", "Kestrune",
      "", &PrepareHugePicture, &RestoreUntilAtRest },
    { "icon-deep", "an icon whose item is a folder 256 ids deep, from its making for 20 s", "Fenwa", kIconId,
      &PrepareDeepIcon, &RestoreAndWatch },
    { "box-deep", "a box of ten items of a folder 256 ids deep, from its making for 20 s", "Cantrel", kBoxId,
      &PrepareDeepBox, &RestoreAndWatch },
    { "slide-deep", "a slide show whose source is a folder 256 ids deep, from its making for 45 s", "Lumbrek", kSlideId,
      &PrepareDeepSlideShow, &RestoreAndWatchSlideShow },
    { "drop-files", "1,000 files of one folder dropped on a box, as the shell offers them, then 20 s", "Cantrel", "",
      &PrepareFiles, &DropOnNewWidget, &OfferFiles },
    { "drop-100x100", "an array of 100 items of 100 ids dropped on a box, then 20 s", "Cantrel", "",
      &PrepareDeepFolders, &DropOnNewWidget, &Offer100ItemsOf100Ids },
    { "drop-1000x100", "an array of 1,000 items of 100 ids dropped on a box, then 20 s", "Cantrel", "",
      &PrepareDeepFolders, &DropOnNewWidget, &Offer1000ItemsOf100Ids },
    { "drop-10000x1", "an array of 10,000 items of one id dropped on a box, then 20 s", "Cantrel", "",
      &PrepareDeepFolders, &DropOnNewWidget, &Offer10000ItemsOfOneId },
    { "note-drop-100x100", "an array of 100 items of 100 ids dropped on a note, then 20 s", "Jorvel", "",
      &PrepareDeepFolders, &DropOnNewWidget, &Offer100ItemsOf100Ids },
    { "note-drop-10000x1", "an array of 10,000 items of one id dropped on a note, then 20 s", "Jorvel", "",
      &PrepareDeepFolders, &DropOnNewWidget, &Offer10000ItemsOfOneId },
    { "towns", "a town search answering 10,000 towns, from Go until the 1,000 rows the list keeps are in", "Sarvod", "",
      &PrepareTownAnswer, &SearchTowns },
    // The same widgets with ordinary inputs: what their restoring costs whatever they are given.
    { "name-short", "for comparison: a box object named by 16 characters", "Cantrel", kBoxId, &PrepareShortName,
      &RestoreUntilAtRest },
    { "note-short", "for comparison: a note of 200 characters", "Jorvel", kNoteId, &PrepareShortNote,
      &RestoreUntilAtRest },
    { "picture-shipped", "for comparison: a calendar with its shipped skin", "Kestrune", "", &PrepareShippedSkin,
      &RestoreUntilAtRest },
    { "icon-shallow", "for comparison: an icon whose item is a file of the application folder, for 20 s", "Fenwa",
      kIconId, &PrepareShallowIcon, &RestoreAndWatch },
    { "slide-shallow", "for comparison: a slide show whose source is a file of the application folder, for 45 s",
      "Lumbrek", kSlideId, &PrepareShallowSlideShow, &RestoreAndWatchSlideShow },
    { "drop-one", "for comparison: one file dropped on a box, as the shell offers it, then 20 s", "Cantrel", "",
      &PrepareFiles, &DropOnNewWidget, &OfferOneFile },
    { "note-drop-one", "for comparison: one file dropped on a note, as the shell offers it, then 20 s", "Jorvel", "",
      &PrepareFiles, &DropOnNewWidget, &OfferOneFile },
};

const Input* FindInput(const char* name)
{
    for (const Input& input : kInputs)
        if (lstrcmpA(input.name, name) == 0) return &input;
    return nullptr;
}

HANDLE HandleOf(const char* text)
{
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(_strtoi64(text, nullptr, 10)));
}

// The run: the kind's library of the application folder loaded as the host loads it, then the
// input given. Its exit code: 0 when the widget took the input whole, 2 when it did not, 3 when
// the library did not load; a crash's code else.
int RunInput(const Input& input, const CString& app, double limitMs, HANDLE given, HANDLE taken)
{
    // A crash ends the run with its code, without a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    InitCommonControls();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);
    OleInitialize(nullptr);
    const Run run = { LoadLibraryA(app + "\\PlugLix\\" + input.kind + "\\" + input.kind + ".lix"),
                      CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
                      given, taken, Now() + limitMs, app };
    if (run.library == nullptr) return 3;
    run.Export<PFN_SetLixDllAppPath>("SetLixDllAppPath")(&app);
    run.Export<PFN_SetLixDllLanguage>("SetLixDllLanguage")(0);
    // The asks that came while the library loaded are answered before the input is given.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    const bool whole = input.give(run, input);
    DestroyWindow(run.host);
    return whole ? 0 : 2;
}

// --- Measuring, in this program's process

struct Build
{
    CString title;
    CString app;   // the checkout's App folder
    CString tree;  // its build tree
};

struct Figure
{
    double longestMs = 0;
    double takenMs = 0;    // from the input given to the input taken
    bool given = false;
    bool taken = false;
    bool stopped = false;  // at the time limit
    bool frozen = false;   // stopped while its thread had not answered, for longestMs
    DWORD exitCode = 0;
};

BOOL CALLBACK TakeFirstWindow(HWND window, LPARAM param)
{
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

HWND FirstWindowOf(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, &TakeFirstWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// An application folder holding the kind's shipped files of the build and its library.
CString FreshApp(const Build& build, const char* kind)
{
    const CString app = BenchTempFolder("longinput", "app");
    CopyTree(build.app + "\\PlugLix\\" + kind, app + "\\PlugLix\\" + kind);
    const CString library = CString("\\") + kind + "\\" + kind + ".lix";
    CopyFileA(build.tree + library, app + "\\PlugLix" + library, FALSE);
    for (const char* folder : { "\\Lix", "\\Temp" }) CreateDirectoryA(app + folder, nullptr);
    return app;
}

bool IsSet(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// Asks the run's thread for an answer from the input given to the input taken, or to the limit;
// the longest wait. The run ends by itself after, or is stopped at the limit.
Figure Watch(const PROCESS_INFORMATION& run, HANDLE given, HANDLE taken, double limitMs)
{
    Figure figure;
    const double end = Now() + limitMs;
    while (!(figure.given = IsSet(given)) && WaitForSingleObject(run.hProcess, 2) == WAIT_TIMEOUT && Now() < end) {}
    const double start = Now();
    const HWND window = FirstWindowOf(run.dwThreadId);
    while (figure.given && window && !(figure.taken = IsSet(taken)) &&
           WaitForSingleObject(run.hProcess, 0) == WAIT_TIMEOUT && Now() < end) {
        const double sent = Now();
        DWORD_PTR result = 0;
        const UINT wait = static_cast<UINT>(std::max(1.0, end - sent));
        figure.frozen = !SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, wait, &result) &&
                        GetLastError() == ERROR_TIMEOUT;
        figure.longestMs = std::max(figure.longestMs, Now() - sent);
        Sleep(2);
    }
    figure.takenMs = Now() - start;
    figure.stopped = WaitForSingleObject(run.hProcess, static_cast<DWORD>(std::max(0.0, end - Now()))) == WAIT_TIMEOUT;
    if (figure.stopped) TerminateProcess(run.hProcess, 1);
    WaitForSingleObject(run.hProcess, 10000);
    GetExitCodeProcess(run.hProcess, &figure.exitCode);
    return figure;
}

HANDLE InheritedEvent()
{
    SECURITY_ATTRIBUTES inherited = { sizeof(inherited), nullptr, TRUE };
    return CreateEventA(&inherited, TRUE, FALSE, nullptr);
}

Figure Measure(const Input& input, const Build& build, const Setup& setup, double limitMs)
{
    const CString app = FreshApp(build, input.kind);
    input.prepare(app, setup);
    const HANDLE given = InheritedEvent(), taken = InheritedEvent();
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    CString command;
    command.Format("\"%s\" --run %s \"%s\" %.0f %lld %lld", self, input.name, static_cast<LPCSTR>(app), limitMs / 1000,
                   static_cast<long long>(reinterpret_cast<INT_PTR>(given)),
                   static_cast<long long>(reinterpret_cast<INT_PTR>(taken)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION run = {};
    Figure figure;
    if (CreateProcessA(nullptr, command.GetBuffer(command.GetLength()), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &run)) {
        figure = Watch(run, given, taken, limitMs);
        CloseHandle(run.hThread);
        CloseHandle(run.hProcess);
    } else {
        figure.exitCode = GetLastError();
    }
    CloseHandle(given);
    CloseHandle(taken);
    RemoveDeepFolders(app);
    DeleteTree(app);
    return figure;
}

CString Shown(const Figure& figure)
{
    CString text;
    if (!figure.given) {
        text = "none: the widget was never given the input";
    } else if (figure.frozen) {
        text.Format("over %.1f s (no answer yet at the time limit)", figure.longestMs / 1000);
    } else if (!figure.taken) {
        text.Format("%.1f ms, but the widget had not taken the input at the time limit", figure.longestMs);
    } else {
        text.Format("%.1f ms (the input taken in %.1f s)", figure.longestMs, figure.takenMs / 1000);
    }
    if (figure.stopped) {
        text += "; the run was stopped at the time limit";
    } else if (figure.exitCode != 0) {
        CString ended;
        ended.Format("; the run ended with code %lx%s", figure.exitCode,
                     figure.exitCode == 2 ? " (not taken whole)" : "");
        text += ended;
    }
    return text;
}

CString Ratio(const Figure& first, const Figure& last)
{
    if (!first.given || !last.given) return "none: a widget was never given the input";
    if (last.frozen) return "none: the last build had not answered at the time limit either";
    CString text;
    text.Format("%s%.1f times", first.frozen ? "over " : "", first.longestMs / std::max(last.longestMs, 0.1));
    return text;
}

// The inputs KAVRI_BENCH_INPUTS names (separated by blanks), or all when it names none.
bool IsChosen(const Input& input)
{
    const char* chosen = getenv("KAVRI_BENCH_INPUTS");
    if (chosen == nullptr || chosen[0] == '\0') return true;
    const CString names = CString(" ") + chosen + " ";
    return names.Find(CString(" ") + input.name + " ") >= 0;
}

int MeasureAll(char** argv, int argc)
{
    CoInitialize(nullptr);  // the deep items are made of paths the shell parses
    const Setup setup = { argv[1], argv[2] };
    const double limitMs = atof(argv[3]) * 1000;
    std::vector<Build> builds;
    for (int arg = 4; arg + 2 < argc; arg += 3) builds.push_back({ argv[arg], argv[arg + 1], argv[arg + 2] });
    printf("The longest the widget's user-interface thread took to answer another program while it took each input "
           "(each run stopped at %.0f s):\n", limitMs / 1000);
    std::vector<std::vector<Figure>> figures;
    std::vector<const Input*> measured;
    for (const Input& input : kInputs) {
        if (!IsChosen(input)) continue;
        measured.push_back(&input);
        printf("== %s\n", input.what);
        figures.emplace_back();
        for (const Build& build : builds) {
            figures.back().push_back(Measure(input, build, setup, limitMs));
            printf("  %s: %s\n", static_cast<LPCSTR>(build.title), static_cast<LPCSTR>(Shown(figures.back().back())));
            fflush(stdout);
        }
    }
    if (builds.size() < 2) return 0;
    printf("== the longest wait of %s against %s\n", static_cast<LPCSTR>(builds.front().title),
           static_cast<LPCSTR>(builds.back().title));
    for (size_t n = 0; n < figures.size(); ++n)
        printf("  %s: %s\n", measured[n]->name, static_cast<LPCSTR>(Ratio(figures[n].front(), figures[n].back())));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 7 && lstrcmpA(argv[1], "--run") == 0) {
        const Input* input = FindInput(argv[2]);
        return input ? RunInput(*input, argv[3], atof(argv[4]) * 1000, HandleOf(argv[5]), HandleOf(argv[6])) : 2;
    }
    if (argc < 7 || (argc - 4) % 3 != 0) return 2;
    return MeasureAll(argv, argc);
}

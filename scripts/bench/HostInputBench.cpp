// Benchmark of the host program itself (Kavri.exe of an application folder, whatever build it
// is) under inputs that held or crashed it, driven from outside as a user's programs would,
// while another thread of this program sends the host's control panel one message after the
// other and times its answers (the longest answer: the longest message the host's thread was
// busy with). Usage: HostInputBench.exe <application folder> <scenario>
//   box       a box of 10,000 objects: its start, then the exit under the box that tells of the
//             objects it leaves in its file, and the exit once that box is closed (exit code,
//             time to end, whether the file kept every object)
//   picture   a calendar whose skin names Huge.png (which lies in its skin folder) for its Previous
//             button and today's cell, against the shipped skin: the time until the calendar shows
//             and the longest answer from the host's start until it is up and quiet
//   calendar  Previous and Next posted to a calendar: the exit behind 0 and behind 1,000 of
//             them, the cost of one command, and the longest answer meanwhile
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include "Base64.h"
#include "BenchClock.h"
#include "HostWindows.h"
#include "Resource.h"

namespace {

const UINT kCalendarPrevious = 6003, kCalendarNext = 6004;
const char kTemplateCaption[] = " Kavri - Control Panel";
const int kBoxObjects = 10000;

void WriteText(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadText(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    return text.substr(0, read);
}

// An instance file as the framework writes it: its lines base64-encoded.
void WriteInstance(const std::string& app, const std::string& id, const std::string& kind, const std::string& own)
{
    const std::string text = "A\r\n" + id + "\r\n" + kind + "\r\nTNNNN00000000000000\r\nDefault\r\n420\r\n320\r\n240\r\n226\r\n" +
                             kind + "\r\n" + own;
    const CString encoded = Base64Encode(text.data(), static_cast<unsigned>(text.size()));
    WriteText(app + "\\Lix\\" + id + "." + kind, static_cast<const char*>(encoded));
}

std::string DecodedInstance(const std::string& app, const std::string& id, const std::string& kind)
{
    const std::string encoded = ReadText(app + "\\Lix\\" + id + "." + kind);
    std::string decoded(encoded.size(), '\0');
    const int length = Base64DecodeToBuffer(encoded.c_str(), reinterpret_cast<BYTE*>(&decoded[0]), static_cast<int>(decoded.size()));
    return decoded.substr(0, length > 0 ? length : 0);
}

// Only the widgets of the scenario: one kind active, its instance files alone.
void PrepareFolder(const std::string& app, const char* kind)
{
    WriteText(app + "\\Kavri.ini", std::string("[Kavri]\r\nLanguage=0\r\n[") + kind + "]\r\nActive=1\r\n");
    CreateDirectoryA((app + "\\Lix").c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((app + "\\Lix\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((app + "\\Lix\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

template <class Done>
bool WaitFor(Done done, double limitMs)
{
    const double end = Now() + limitMs;
    while (!done()) {
        if (Now() > end) return false;
        Sleep(10);
    }
    return true;
}

// Kavri.exe of the folder, started; the longest answer of its panel to the messages sent to
// it one after the other from the moment its modal loop runs, until asked.
class Host
{
public:
    explicit Host(const std::string& app)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        std::string command = "\"" + app + "\\Kavri.exe\"";
        m_started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, app.c_str(), &startup, &m_process);
        m_start = Now();
        if (m_started && WaitFor([this] { return (m_panel = Find(nullptr)) != nullptr && Initialised(); }, 60000))
            m_pinger = CreateThread(nullptr, 0, &Ping, this, 0, nullptr);
    }
    ~Host()
    {
        m_stop = true;
        if (m_pinger) {
            WaitForSingleObject(m_pinger, INFINITE);
            CloseHandle(m_pinger);
        }
        if (!m_started) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }

    bool Running() const { return m_pinger != nullptr; }
    double SinceStart() const { return Now() - m_start; }
    // A message box whose text begins so; null: the control panel.
    HWND Find(const char* boxText) const
    {
        return HostWindows::FindDialog(m_process.dwProcessId, [boxText](HWND dialog) {
            return boxText ? HostWindows::BoxText(dialog).compare(0, strlen(boxText), boxText) == 0
                           : HostWindows::IsControlPanel(dialog);
        });
    }
    HWND Widget() const
    {
        return HostWindows::FindDialog(m_process.dwProcessId,
                                       [](HWND dialog) { return IsWindowVisible(dialog) && HostWindows::IsWidget(dialog); });
    }
    // The longest answer since the last call.
    double TakeLongest() { return m_longest.exchange(0); }
    // Waits until the panel has answered within 50 ms for a whole second, or the limit passes.
    void WaitQuiet(double limitMs)
    {
        const double start = Now(), end = start + limitMs;
        auto quiet = [&] {
            const double now = Now();
            return now - start >= 1000 && m_lastAnswer.load() > now - 100 && m_lastSlow.load() < now - 1000;
        };
        while (Now() < end && !quiet()) Sleep(50);
    }
    void Post(HWND window, UINT command) const { PostMessageA(window, WM_COMMAND, command, 0); }
    void Exit() const { Post(m_panel, ID_EXIT); }
    // The milliseconds until the process ended (negative: not within the limit) and its code.
    double WaitEnd(double since, double limitMs, DWORD* code) const
    {
        const bool ended = WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(limitMs)) == WAIT_OBJECT_0;
        GetExitCodeProcess(m_process.hProcess, code);
        return ended ? Now() - since : -1;
    }

private:
    bool Initialised() const
    {
        char title[64] = "";
        return GetWindowTextA(m_panel, title, sizeof(title)) > 0 && strcmp(title, kTemplateCaption) != 0;
    }
    static DWORD WINAPI Ping(LPVOID parameter)
    {
        auto* host = static_cast<Host*>(parameter);
        while (!host->m_stop) {
            const double sent = Now();
            DWORD_PTR answer = 0;
            if (!SendMessageTimeoutA(host->m_panel, WM_NULL, 0, 0, SMTO_BLOCK, 120000, &answer)) break;
            const double took = Now() - sent;
            if (took > host->m_longest.load()) host->m_longest = took;
            if (took > 50) host->m_lastSlow = Now();
            host->m_lastAnswer = Now();
            Sleep(1);
        }
        return 0;
    }

    BOOL m_started = FALSE;
    PROCESS_INFORMATION m_process = {};
    double m_start = 0;
    HWND m_panel = nullptr;
    HANDLE m_pinger = nullptr;
    std::atomic<bool> m_stop{ false };
    std::atomic<double> m_longest{ 0 };
    std::atomic<double> m_lastSlow{ 0 };
    std::atomic<double> m_lastAnswer{ 0 };
};

void ReportEnd(const char* what, double ms, DWORD code, int limitSeconds)
{
    if (ms < 0)
        printf("    %s: the host had not ended %d s after the exit\n", what, limitSeconds);
    else
        printf("    %s: the host ended %.0f ms after the exit, code 0x%lx (%s)\n", what, ms, code,
               code >= 0xC0000000 ? "it crashed" : "no crash");
}

// A scenario that could not measure says why on stderr and returns false.
bool Failed(const char* why)
{
    fprintf(stderr, "HostInputBench: %s\n", why);
    return false;
}

bool BoxScenario(const std::string& app)
{
    PrepareFolder(app, "Cantrel");
    std::string own = "NOLIXORLIMB\r\n";
    for (int n = 0; n < kBoxObjects; ++n) own += "\r\nObject " + std::to_string(n) + "\r\n\r\nC:\\Object " + std::to_string(n) + "\r\n";
    for (bool closedFirst : { false, true }) {
        WriteInstance(app, "20261212120000", "Cantrel", own);
        Host host(app);
        HWND box = nullptr;
        if (!host.Running()) return Failed("the host's control panel did not come up within 60 s");
        if (!WaitFor([&] { return (box = host.Find("This box holds")) != nullptr; }, 60000))
            return Failed("the box of 10,000 objects did not tell of them within 60 s");
        const double up = host.SinceStart();
        if (closedFirst) {
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            WaitFor([&] { return !IsWindow(box); }, 10000);
            host.WaitQuiet(30000);
        }
        const double longest = host.TakeLongest();
        const double exitAt = Now();
        host.Exit();
        DWORD code = 0;
        const double ended = host.WaitEnd(exitAt, 30000, &code);
        const std::string saved = DecodedInstance(app, "20261212120000", "Cantrel");
        const bool whole = saved.size() >= own.size() && saved.compare(saved.size() - own.size(), own.size(), own) == 0;
        printf("  a box of %d objects, up %.0f ms after the start (longest answer meanwhile %.0f ms)\n", kBoxObjects, up,
               longest);
        ReportEnd(closedFirst ? "exit once its box is closed" : "exit under its open box", ended, code, 30);
        printf("      its file %s\n", whole ? "keeps every object" : "lost objects");
    }
    return true;
}

struct CalendarUp
{
    double shown = -1;    // ms from the host's start until the calendar's window shows
    double longest = -1;  // the longest answer from the start until it is up and quiet
};

CalendarUp CalendarStart(const std::string& app)
{
    CalendarUp up;
    Host host(app);
    if (!host.Running() || !WaitFor([&] { return host.Widget() != nullptr; }, 120000)) return up;
    up.shown = host.SinceStart();
    host.WaitQuiet(120000);
    up.longest = host.TakeLongest();
    host.Exit();
    DWORD code = 0;
    host.WaitEnd(Now(), 30000, &code);
    return up;
}

void ReportCalendarStart(const char* skin, const CalendarUp& up)
{
    if (up.shown < 0)
        printf("    %s: the calendar did not show within 120 s\n", skin);
    else
        printf("    %s: shown %.0f ms after the start, the longest answer %.0f ms\n", skin, up.shown, up.longest);
}

bool PictureScenario(const std::string& app)
{
    PrepareFolder(app, "Kestrune");
    WriteInstance(app, "20261212080100", "Kestrune", "");
    const std::string skin = app + "\\PlugLix\\Kestrune\\Skin\\Default\\Kestrune.Skin";
    const std::string shipped = ReadText(skin);
    const std::string huge = app + "\\PlugLix\\Kestrune\\Skin\\Default\\Huge.png";
    if (GetFileAttributesA(huge.c_str()) == INVALID_FILE_ATTRIBUTES) return Failed("the calendar's skin has no Huge.png");
    const CalendarUp plain = CalendarStart(app);
    for (const char* key : { "PreviousImageFileName", "TodayFileName" })
        WritePrivateProfileStringA("KestruneSkin", key, "Huge.png", skin.c_str());
    const CalendarUp withHuge = CalendarStart(app);
    WriteText(skin, shipped);
    printf("  a calendar's start\n");
    ReportCalendarStart("with the shipped skin", plain);
    ReportCalendarStart("with a 16384 x 16384 picture in its skin", withHuge);
    return plain.shown >= 0 || Failed("the calendar did not show with its shipped skin");
}

// Commands posted to the calendar, then the exit behind them: the milliseconds from the first
// command until the host ended (negative: not within 120 s), its code and the longest answer.
struct CalendarExit
{
    double ended = -1;
    DWORD code = 0;
    double longest = 0;
};

bool CalendarCommands(const std::string& app, int commands, CalendarExit* exit)
{
    Host host(app);
    HWND calendar = nullptr;
    if (!host.Running() || !WaitFor([&] { return (calendar = host.Widget()) != nullptr; }, 60000)) return false;
    host.WaitQuiet(60000);
    host.TakeLongest();
    const double posted = Now();
    for (int n = 0; n < commands; ++n) host.Post(calendar, n % 2 ? kCalendarPrevious : kCalendarNext);
    host.Exit();
    exit->ended = host.WaitEnd(posted, 120000, &exit->code);
    exit->longest = host.TakeLongest();
    return true;
}

bool CalendarScenario(const std::string& app)
{
    PrepareFolder(app, "Kestrune");
    WriteInstance(app, "20261212080100", "Kestrune", "");
    CalendarExit alone, behind;
    if (!CalendarCommands(app, 0, &alone) || !CalendarCommands(app, 1000, &behind))
        return Failed("the calendar did not show within 60 s");
    printf("  a calendar's exit, the longest answer meanwhile %.0f ms\n", behind.longest);
    ReportEnd("alone", alone.ended, alone.code, 120);
    ReportEnd("behind 1,000 queued Previous and Next", behind.ended, behind.code, 120);
    // What the commands added to the exit; an exit behind them no slower than alone adds nothing.
    if (alone.ended >= 0 && behind.ended >= 0)
        printf("    %.2f ms a command\n", std::max(0.0, (behind.ended - alone.ended) / 1000));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: HostInputBench <application folder> box|picture|calendar\n");
        return 2;
    }
    const std::string app = argv[1], scenario = argv[2];
    bool measured = false;
    if (scenario == "box") measured = BoxScenario(app);
    else if (scenario == "picture") measured = PictureScenario(app);
    else if (scenario == "calendar") measured = CalendarScenario(app);
    else measured = Failed("no scenario of that name (box, picture, calendar)");
    return measured ? 0 : 1;
}

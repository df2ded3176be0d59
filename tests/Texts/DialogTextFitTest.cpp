// Every dialog of the host and of each widget kind, in English and in French, opened as a user
// opens them: the host runs in this process on an application folder laid out with every shipped
// library and a widget of each kind. Each text of each control shows whole in the room its
// control gives it, the captions too, and each about box holds its text. A picture of every
// dialog lands in the test output.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "Afx.h"
#include "ControlPanelDlg.h"
#include "DialogTextFit.h"
#include "HostTestFolder.h"
#include "HtmlMeasure.h"
#include "LayerSurface.h"
#include "LixInstance.h"
#include "LixInstanceList.h"
#include "LixObject.h"
#include "MessagePump.h"
#include "Resource.h"
#include "TestPaths.h"
#include "WindowPicture.h"

#include <memory>

namespace {

CWinApp test_app;

const bool ole_ready = SUCCEEDED(OleInitialize(nullptr));

// A widget kind and the commands of its own menu that open a dialog, beyond the alarm, title
// and about box every widget has (each kind's command numbers).
struct Kind
{
    const char* name;
    std::vector<UINT> dialogs;
};

const UINT kAlarmCommand = 5002;
const UINT kAboutCommand = 5004;
const UINT kTitleCommand = 5007;

const Kind kKinds[] = {
    { "Pellarn", {} },
    { "Kestrune", {} },
    { "Dunavi", {} },
    { "Posquin", { 6007 } },  // the mail setup
    { "Sarvod", { 6007 } },   // the weather settings
    { "Grevanti", {} },
    { "Brisel", {} },
    { "Jorvel", {} },
    { "Halvet", {} },
    { "Cantrel", {} },
    { "Fenwa", { 6005 } },    // the shortcut chooser
    { "Ostavo", {} },
    { "Lumbrek", { 6001 } },  // the folder chooser
};

CString BuiltLibrary(const char* name)
{
    return TestPaths::FromUnixPath(KAVRI_BUILD_UNIX) + "\\" + name + "\\" + name + ".lix";
}

// The media player remote's player: the tests' stand-in, registered by this process for itself,
// since Wine's control cannot be attached to a player (its box would stand in the way).
bool RegisterPlayerStandIn()
{
    HMODULE standIn = LoadLibraryA(TestPaths::FromUnixPath(KAVRI_WMP_STANDIN_UNIX));
    auto registerClass = reinterpret_cast<DWORD (*)()>(GetProcAddress(standIn, "StandInRegister"));
    return registerClass && registerClass() != 0;
}

// The first visible dialog of this thread that the window owns, or that no window owns (a
// widget's dialog opened without a parent).
HWND OwnedDialog(HWND owner)
{
    struct Search { HWND owner; HWND found; } search = { owner, nullptr };
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        char name[16] = "";
        GetClassNameA(window, name, sizeof(name));
        if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        const HWND windowOwner = GetWindow(window, GW_OWNER);
        if (windowOwner != s->owner && windowOwner != nullptr) return TRUE;
        s->found = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Sends a command that opens a modal dialog and, from a thread timer that the dialog's own loop
// serves, looks at the dialog once `ready` holds, then cancels it. Whether the look ran.
class DialogLook
{
public:
    using Look = std::function<void(HWND dialog)>;

    static bool Run(HWND owner, UINT command, const std::function<bool(HWND)>& ready, const Look& look)
    {
        DialogLook run(owner, ready, look);
        s_current = &run;
        UINT_PTR timer = SetTimer(nullptr, 0, 10, &DialogLook::OnTick);
        SendMessageA(owner, WM_COMMAND, command, 0);
        KillTimer(nullptr, timer);
        s_current = nullptr;
        return run.m_looked;
    }

private:
    DialogLook(HWND owner, const std::function<bool(HWND)>& ready, const Look& look)
        : m_owner(owner), m_ready(ready), m_look(look)
    {
    }

    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_current) s_current->Tick();
    }

    // The dialog is cancelled again now and then, should a step of its own hold the first.
    void Tick()
    {
        HWND dialog = OwnedDialog(m_owner);
        if (!dialog) return;
        if (!m_looked) {
            if (!m_ready(dialog) && ++m_waited < kPatience) return;
            m_looked = true;
            m_look(dialog);
        }
        if (m_cancels++ % 50 == 0) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    static const int kPatience = 500;
    static DialogLook* s_current;
    HWND m_owner;
    std::function<bool(HWND)> m_ready;
    Look m_look;
    bool m_looked = false;
    int m_waited = 0;
    int m_cancels = 0;
};

DialogLook* DialogLook::s_current = nullptr;

// What an about box lacks for its text: none when the text, wrapped within the margins, lies
// whole in the box as it opened. Its lines stand between the top and bottom margins; a line may
// reach a pixel into a side margin (the painter measures a wrapped line as one piece, a pixel or two wider
// than the break search found it) and still show whole, as long as it stays within the box.
std::string AboutCut(const LixAboutSkin& look, HWND box)
{
    RECT bounds;
    GetWindowRect(box, &bounds);
    const int boxWidth = bounds.right - bounds.left;
    const int width = boxWidth - look.marginLeft - look.marginRight;
    const int height = bounds.bottom - bounds.top - look.marginTop - look.marginBottom;
    CHtmlMeasure measure(width);
    const SIZE needed = measure.Measure(look.text);
    const int widthRoom = std::min(boxWidth, width + 2);
    if (needed.cx <= widthRoom && needed.cy <= height) return "";
    char text[256];
    _snprintf(text, sizeof(text), "the text needs %d x %d px, the box gives %d x %d", static_cast<int>(needed.cx),
              static_cast<int>(needed.cy), widthRoom, height);
    text[sizeof(text) - 1] = '\0';
    return text;
}

class DialogTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ole_ready);
        ASSERT_TRUE(RegisterPlayerStandIn());
    }
    void TearDown() override
    {
        if (m_panel) {
            m_panel->SaveAndCloseAllLixes();
            test_app.m_pMainWnd = nullptr;
            m_panel.reset();
        }
        if (!m_app.IsEmpty()) TestPaths::RemoveTree(m_app);
    }

    // The application folder with every shipped library active and one widget of each kind,
    // and the host on it in that language.
    void Start(int language)
    {
        m_language = language;
        CString ini;
        ini.Format("[Kavri]\r\nLanguage=%d\r\n", language);
        for (const Kind& kind : kKinds) ini += CString("[") + kind.name + "]\r\nActive=1\r\n";
        m_app = HostTestFolder::Make("texts", ini);
        for (const char* folder : { "\\Lix", "\\Temp", "\\Trash" }) CreateDirectoryA(m_app + folder, nullptr);
        CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_UNIX) + "\\KavriAbout.png", m_app + "\\KavriAbout.png", FALSE);
        int number = 0;
        for (const Kind& kind : kKinds) {
            HostTestFolder::AddShippedLibrary(m_app, kind.name, BuiltLibrary(kind.name));
            CString id;
            id.Format("202612120900%02d", number++);
            HostTestFolder::SaveInstance(m_app, id, kind.name);
        }
        m_panel.reset(new CControlPanelDlg(nullptr, m_app));
        ASSERT_TRUE(m_panel->Create(IDD_CONTROL_PANEL));
        test_app.m_pMainWnd = m_panel.get();  // the owner of the host's own dialogs, as in the program
        ASSERT_TRUE(PumpUntil([this] {
            MSG queued;
            return !PeekMessageA(&queued, *m_panel, WMU_RESTORE_LIXES, WMU_RESTORE_LIXES, PM_NOREMOVE);
        }));
        ASSERT_EQ(static_cast<int>(ARRAYSIZE(kKinds)), m_panel->GetInstances()->GetCount());
        // The widgets' own shows are over before their menus are used.
        EXPECT_TRUE(PumpUntil([this] {
            for (int i = 0; i < m_panel->GetInstances()->GetCount(); ++i)
                if (Widget(i)->GetSurface()->IsShowing()) return false;
            return true;
        }, 30000));
    }

    CLixObject* Widget(int index) { return CLixObject::FromHandle(m_panel->GetInstances()->GetAt(index)->GetHandle()); }
    CString KindOf(int index)
    {
        CString name;
        m_panel->GetInstances()->GetAt(index)->GetLibraryName(name);
        return name;
    }
    const char* Language() const { return m_language == 1 ? "fr" : "en"; }
    CString PictureName(const CString& what) const { return "texts-" + what + "-" + Language() + ".png"; }

    // Opens the dialog of the command and notes every text of it that shows cut. A per-pixel-alpha
    // window (a shell browser's) draws itself in steps: it is looked at a while after it shows.
    void CheckDialog(HWND owner, UINT command, const CString& what)
    {
        int ticks = 0;
        const auto drawn = [&ticks](HWND dialog) {
            return !(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED) || ++ticks > 30;
        };
        const bool looked = DialogLook::Run(owner, command, drawn, [&](HWND dialog) {
            m_cuts[static_cast<LPCSTR>(what)] = Describe(CutTextsOf(dialog));
            SaveScreenPicture(dialog, PictureName(what));
        });
        EXPECT_TRUE(looked) << what << ": no dialog came";
    }

    void CheckAbout(HWND owner, UINT command, const LixAboutSkin& look, const CString& what)
    {
        // Looked at once the box stands still at its full size (it zooms in).
        RECT last = {};
        const bool looked = DialogLook::Run(owner, command, [&last](HWND box) {
            RECT bounds;
            GetWindowRect(box, &bounds);
            const bool still = EqualRect(&bounds, &last) != FALSE;
            last = bounds;
            return still;
        }, [&](HWND box) {
            m_cuts[static_cast<LPCSTR>(what)] = AboutCut(look, box);
            SaveScreenPicture(box, PictureName(what));
        });
        EXPECT_TRUE(looked) << what << ": no about box came";
    }

    void CheckEverything()
    {
        m_panel->ShowWindow(SW_SHOW);
        m_panel->UpdateWindow();  // the panel's first paint hides it, as at the program's start
        m_panel->SendMessage(WM_COMMAND, ID_CONTROL_PANEL, 0);
        ASSERT_TRUE(PumpUntil([this] { return m_panel->IsWindowVisible() != FALSE; }));
        m_cuts["control panel"] = Describe(CutTextsOf(*m_panel));
        SaveScreenPicture(*m_panel, PictureName("control-panel"));
        m_panel->ShowWindow(SW_HIDE);

        CheckAbout(*m_panel, ID_ABOUT, m_panel->GetAboutLook(), "about-Kavri");
        for (int i = 0; i < m_panel->GetInstances()->GetCount(); ++i) {
            CLixObject* widget = Widget(i);
            const CString kind = KindOf(i);
            const HWND window = widget->GetSafeHwnd();
            CheckDialog(window, kAlarmCommand, "alarm-" + kind);
            CheckDialog(window, kTitleCommand, "title-" + kind);
            // Read in place: the widget's look belongs to its library.
            LixAboutSkin about = {};
            const LixAboutSkin& shown = widget->GetSkinValues().about;
            about.width = shown.width;
            about.height = shown.height;
            about.marginLeft = shown.marginLeft;
            about.marginRight = shown.marginRight;
            about.marginTop = shown.marginTop;
            about.marginBottom = shown.marginBottom;
            about.text = static_cast<LPCSTR>(shown.text);
            CheckAbout(window, kAboutCommand, about, "about-" + kind);
            for (const Kind& known : kKinds)
                if (kind == known.name)
                    for (UINT command : known.dialogs) {
                        CString what;
                        what.Format("%s-%u", static_cast<LPCSTR>(kind), command);
                        CheckDialog(window, command, what);
                    }
        }
        for (const auto& cut : m_cuts) EXPECT_EQ("", cut.second) << cut.first;
    }

    int m_language = 0;
    CString m_app;
    std::unique_ptr<CControlPanelDlg> m_panel;
    // What shows cut, by dialog: empty when every text is whole.
    std::map<std::string, std::string> m_cuts;
};

} // namespace

TEST_F(DialogTexts, English)
{
    Start(0);
    CheckEverything();
}

TEST_F(DialogTexts, French)
{
    Start(1);
    CheckEverything();
}

// A widget owns its alarm and title dialogs and is disabled under them, and it can be deleted or
// closed while one is open: by its own Delete command, by the host's Delete or by the host's Exit.
// Each way ends with the dialog gone with the widget, and nothing of the widget runs afterwards.
#include "WidgetFixture.h"
#include "CWinApp.h"
#include "LixResource.h"
#include "ModalDriver.h"

extern "C" void DeleteLix(LIXHANDLE lix);
extern "C" void SaveLix(LIXHANDLE lix);

namespace {

int AnswerYes(HWND, LPCSTR, LPCSTR, UINT) { return IDYES; }

enum class Ending { OwnDelete, HostDelete, Exit };

struct DialogCase
{
    UINT command;
    Ending ending;
    bool confirmedFirst;  // the user pressed OK just before the widget went
    const char* name;
};

const DialogCase kCases[] = {
    { IDM_LIX_ALARM, Ending::OwnDelete, false, "alarm, own delete" },
    { IDM_LIX_ALARM, Ending::HostDelete, false, "alarm, host delete" },
    { IDM_LIX_ALARM, Ending::HostDelete, true, "alarm, OK then host delete" },
    { IDM_LIX_ALARM, Ending::Exit, false, "alarm, exit" },
    { IDM_LIX_ALARM, Ending::Exit, true, "alarm, OK then exit" },
    { IDM_LIX_TITLE, Ending::OwnDelete, false, "title, own delete" },
    { IDM_LIX_TITLE, Ending::HostDelete, true, "title, OK then host delete" },
    { IDM_LIX_TITLE, Ending::Exit, true, "title, OK then exit" },
};

// What the user changes in each dialog before pressing OK.
void ChangeAndConfirm(HWND dialog, UINT command)
{
    if (command == IDM_LIX_ALARM) ModalDriver::Click(GetDlgItem(dialog, IDC_ALARM_ENABLED));
    else SetDlgItemTextA(dialog, IDC_TITLE_TEXT, "Changed under the dialog");
    ModalDriver::Click(GetDlgItem(dialog, IDOK));
}

} // namespace

class WidgetDialogs : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        previousBox = AfxSetMessageBoxHook(AnswerYes);
        // The host destroys a widget that reports its deletion, as the control panel does.
        driver->onMessage = [this](UINT message, WPARAM wParam) {
            if (message == WMU_LIX_DELETED && static_cast<LIXHANDLE>(wParam) == lix) DestroyWidget();
        };
    }

    void TearDown() override
    {
        AfxSetMessageBoxHook(previousBox);
        WidgetFixture::TearDown();
    }

    void End(Ending ending)
    {
        switch (ending) {
        case Ending::OwnDelete:
            PostMessageA(Window(), WM_COMMAND, IDM_LIX_DELETE, 0);  // as its chrome button does
            break;
        case Ending::HostDelete:
            DeleteLix(lix);
            break;
        case Ending::Exit:
            SaveLix(lix);
            DestroyWidget();
            break;
        }
    }

    bool Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    AfxMessageBoxHook previousBox = nullptr;
};

TEST_F(WidgetDialogs, DeletedOrClosedUnderItsDialogTheWidgetGoesWithItAndStaysGone)
{
    for (const DialogCase& c : kCases) {
        SCOPED_TRACE(c.name);
        NewWidget();
        const CString id = widget->GetId();
        const CString title = widget->GetTitle();
        HWND self = Window();
        HWND shown = nullptr;
        bool disabledUnderIt = false;
        ModalDriver dialog([&](HWND window) {
            shown = window;
            disabledUnderIt = !IsWindowEnabled(self);
            if (c.confirmedFirst) ChangeAndConfirm(window, c.command);
            End(c.ending);
        }, self);
        Command(c.command);
        Messages();

        EXPECT_TRUE(dialog.Ran());
        EXPECT_FALSE(dialog.WasForcedClosed());
        EXPECT_TRUE(disabledUnderIt);
        EXPECT_EQ(0, lix);
        EXPECT_FALSE(IsWindow(self));
        EXPECT_FALSE(IsWindow(shown));
        if (c.ending == Ending::Exit) {
            // Saved by the exit as it was; what the dialog held never reached the dead widget.
            std::vector<CString> lines = driver->InstanceLines(id);
            ASSERT_GE(lines.size(), 10u);
            EXPECT_EQ('N', lines[3][3]);
            EXPECT_STREQ(title, lines[9]);
        } else {
            EXPECT_FALSE(Exists(driver->InstancePath(id)));  // nothing saved after the trashing
            EXPECT_TRUE(Exists(driver->AppFolder() + "\\Trash\\" + id + ".Gadget"));
        }
        DestroyWidget();
    }
}

TEST_F(WidgetDialogs, TheWidgetIsEnabledAgainAndTakesTheAnswerAfterItsDialog)
{
    NewWidget();
    HWND self = Window();
    bool disabledUnderIt = false;
    ModalDriver dialog([&](HWND window) {
        disabledUnderIt = !IsWindowEnabled(self);
        EXPECT_EQ(self, GetWindow(window, GW_OWNER));
        ChangeAndConfirm(window, IDM_LIX_TITLE);
    }, self);
    Command(IDM_LIX_TITLE);
    EXPECT_TRUE(dialog.Ran());
    EXPECT_TRUE(disabledUnderIt);
    EXPECT_TRUE(IsWindowEnabled(self));
    EXPECT_STREQ("Changed under the dialog", widget->GetTitle());
}

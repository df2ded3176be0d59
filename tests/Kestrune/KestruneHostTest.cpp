// The calendar in the host: the control panel loads Kestrune.lix from an application folder laid
// out as shipped, makes a calendar, and brings it back from its instance file at the next start.
// The host runs in this process so that the widget's pushed picture can be read.
#include <gtest/gtest.h>
#include "Afx.h"
#include "ControlPanelDlg.h"
#include "HostTestFolder.h"
#include "LayerSurface.h"
#include "LixInstance.h"
#include "LixInstanceList.h"
#include "LixLibrary.h"
#include "LixObject.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "Resource.h"
#include "TestPaths.h"

#include <memory>

namespace {

CWinApp test_app;

const bool ole_ready = SUCCEEDED(OleInitialize(nullptr));

const int kLibraryNumber = 125;

// The widget's picture as last drawn for its window, once the show that ends its creation (played
// in steps from the widget's timer) is over.
DWORD PushedPixel(LIXHANDLE lix, int x, int y)
{
    CLayerSurface* surface = CLixObject::FromHandle(lix)->GetSurface();
    EXPECT_TRUE(PumpUntil([surface] { return !surface->IsShowing(); }));
    return surface->GetBuffer().GetPixel(x, y);
}

} // namespace

class CalendarInTheHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ole_ready);
        app = HostTestFolder::Make("calendar-host", "[Kavri]\r\nLanguage=0\r\n[Kestrune]\r\nActive=1\r\n");
        CreateDirectoryA(app + "\\Lix", nullptr);
        HostTestFolder::AddShippedLibrary(app, "Kestrune", TestPaths::FromUnixPath(KAVRI_KESTRUNE_UNIX));
    }
    void TearDown() override
    {
        panel.reset();
        TestPaths::RemoveTree(app);
    }

    void Start()
    {
        panel.reset(new CControlPanelDlg(nullptr, app));
        ASSERT_TRUE(panel->Create(IDD_CONTROL_PANEL));
        // The lixes come up from the panel's message queue.
        ASSERT_TRUE(PumpUntil([this] {
            MSG queued;
            return !PeekMessageA(&queued, *panel, WMU_RESTORE_LIXES, WMU_RESTORE_LIXES, PM_NOREMOVE);
        }));
    }
    void Exit()
    {
        panel->SaveAndCloseAllLixes();
        panel.reset();
    }
    CLixInstanceList& Lixes() { return *panel->GetInstances(); }
    CString Id(int index)
    {
        CString id;
        Lixes().GetAt(index)->GetLibrary()->GetLixID(Lixes().GetAt(index)->GetHandle(), id);
        return id;
    }

    CString app;
    std::unique_ptr<CControlPanelDlg> panel;
};

TEST_F(CalendarInTheHost, ANewCalendarDrawsItsSkinAndComesBackAtTheNextStart)
{
    MessageBoxRecorder boxes;
    Start();
    ASSERT_EQ(0, Lixes().GetCount());
    panel->SendMessage(WMU_LIX_CREATE, kLibraryNumber);
    ASSERT_EQ(1, Lixes().GetCount());
    CString id = Id(0);
    EXPECT_TRUE(HostTestFolder::Exists(app + "\\Lix\\" + id + ".Kestrune"));
    LIXHANDLE calendar = Lixes().GetAt(0)->GetHandle();
    EXPECT_EQ(0xFFF4F1EAu, PushedPixel(calendar, 120, 12)) << "the panel of the shipped background";
    EXPECT_EQ(0u, PushedPixel(calendar, 0, 0)) << "its rounded corner";
    Exit();
    EXPECT_TRUE(boxes.Boxes().empty());

    Start();
    ASSERT_EQ(1, Lixes().GetCount());
    EXPECT_EQ(id, Id(0));
    EXPECT_EQ(0xFFF4F1EAu, PushedPixel(Lixes().GetAt(0)->GetHandle(), 120, 12));
    Exit();
    EXPECT_TRUE(boxes.Boxes().empty());
}

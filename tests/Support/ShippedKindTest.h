#pragma once
// Fixture of a widget kind's own tests. The kind's library sources are compiled into the test
// program (which defines KAVRI_APP_SOURCE, the shipped App folder); each test gets a fresh
// application folder holding the kind's shipped files, a stand-in host window, and widgets made
// through the library's own exports, reading the time from TestClock.
#include <gtest/gtest.h>
#include <vector>
#include "Base64.h"
#include "LayerSurface.h"
#include "LixApp.h"
#include "LixObject.h"
#include "MessagePump.h"
#include "TestClock.h"
#include "TestPaths.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);
extern "C" void SaveLix(LIXHANDLE lix);

class ShippedKindTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLixObject::SetLocalTimeSource(TestClock::Read);
        CString name = CLixApp::Identity().name;
        app = TestPaths::MakeTempFolder(name);
        CreateDirectoryA(app + "\\PlugLix", nullptr);
        CreateDirectoryA(app + "\\PlugLix\\" + name, nullptr);
        TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/") + name, app + "\\PlugLix\\" + name);
        LixApp().m_appFolder = app;
        LixApp().m_language = 0;
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        CloseLix();
        DestroyWindow(host);
        TestPaths::RemoveTree(app);
        CLixObject::SetLocalTimeSource(nullptr);
        LixApp().m_language = 0;
    }

    // A widget of the kind: a new one, or the one an instance file of that id holds.
    template <class Widget>
    Widget* NewLix(const CString& id = "")
    {
        return Shown(MadeLix<Widget>(id));
    }
    // The widget made, its show not yet played: a test that drives a timer of the widget stops
    // it here, before any of its periods can pass.
    template <class Widget>
    Widget* MadeLix(const CString& id = "")
    {
        lix = CreateLix(host, &id);
        return static_cast<Widget*>(CLixObject::FromHandle(lix));
    }
    // The widget once the show that ends its creation, played in steps from its timer, is over.
    template <class Widget>
    Widget* Shown(Widget* widget)
    {
        if (widget && widget->GetSurface()) {
            EXPECT_TRUE(PumpUntil([widget] { return !widget->GetSurface()->IsShowing(); }));
        }
        return widget;
    }
    // Writes the instance file of that id: the header with the place, size and title given as
    // "x\r\ny\r\nwidth\r\nheight\r\ntitle", then the kind's own lines.
    void WriteInstance(const CString& id, const CString& placeAndTitle, const std::vector<CString>& ownLines)
    {
        CString text = "A\r\n" + id + "\r\n" + CLixApp::Identity().name + "\r\nTNNNN00000000000000\r\nDefault\r\n" +
                       placeAndTitle + "\r\n";
        for (const CString& line : ownLines) text += line + "\r\n";
        const CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
        TestPaths::WriteFileBytes(app + "\\Lix\\" + id + "." + CLixApp::Identity().name, encoded, encoded.GetLength());
    }
    void CloseLix()
    {
        if (lix) DestroyLix(lix);
        lix = 0;
    }

    CString app;
    HWND host = nullptr;
    LIXHANDLE lix = 0;
};

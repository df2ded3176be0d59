#pragma once
// A tray-mirror widget in-process on an application folder of the test's own skin, with owner
// windows of icons that record the callback messages they receive.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "HalvetObject.h"
#include "Rusteng.h"
#include "SolidIcon.h"

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

struct Callback
{
    HWND owner;
    UINT message;
    WPARAM id;
    LPARAM event;
};

class HalvetFixture : public testing::Test
{
public:
    static std::vector<Callback> s_callbacks;

protected:
    void SetUp() override;
    void TearDown() override;

    // The widget restored at its skin's size plus `extraWidth`; its scan timer is taken back.
    CHalvetObject* NewWidget(const char* extraSkinLines = "", int extraWidth = 0);
    // The same with a skin that draws an icon without a picture in plain blue.
    CHalvetObject* NewWidgetWithUnknownPicture();
    static constexpr DWORD kUnknownBlue = 0xFF2040E0;
    // An icon owner that records what it is posted; destroyed with the test.
    HWND NewOwner();
    // One report sent to the widget as the hook library sends it.
    void Report(DWORD message, HWND owner, LONG id, DWORD flags, UINT callback, HICON icon,
                const void* tip, size_t tipBytes, size_t cutPayloadAt = 0);
    void ReportAnsi(DWORD message, HWND owner, LONG id, DWORD flags, UINT callback = 0, HICON icon = nullptr,
                    const char* tip = "");
    void Pump();
    // The ticks after a burst of reports, driven until the box is drawn.
    void TickUntilDrawn();
    CString ToolText(CWnd* window);
    static HICON SolidIcon(DWORD argb) { return ::SolidIcon(16, argb); }
    // The colour in the middle of a button's picture.
    static DWORD MiddleOf(CLayerButton* button);

    CString m_app;
    HWND m_host = nullptr;
    LIXHANDLE m_lix = 0;
    CHalvetObject* m_widget = nullptr;
    std::vector<HWND> m_owners;
    std::vector<HICON> m_icons;
};

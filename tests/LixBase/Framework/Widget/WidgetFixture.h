#pragma once
// A test widget of the Gadget kind created in-process as the host creates it: an application
// folder with a dressed skin (the clock's chrome art), the host window that records what the
// widget posts, a clock for the alarm and a record of the pictures pushed to the screen.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "GadgetWidget.h"
#include "LixDriver.h"

class WidgetFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CGadgetWidget* NewWidget(const CString& id = "");
    void DestroyWidget();
    HWND Window() const { return widget->GetSafeHwnd(); }

    void Command(UINT id) { widget->SendMessage(WM_COMMAND, id, 0); }
    // The command of the skin menu's item of that name, 0 when there is none.
    UINT SkinCommand(const char* skin);
    void Tick(UINT_PTR timer) { widget->SendMessage(WM_TIMER, timer, 0); }
    // The host messages recorded since the last call (posted ones are collected first).
    std::vector<HostMessage> Messages() { return driver->TakeMessages(); }
    static int Count(const std::vector<HostMessage>& messages, UINT message);

    // The alarm's local time, "%Y%m%d%H%M%S".
    static void SetNow(const char* stamp);
    static SYSTEMTIME TimeOf(const char* stamp);

    // From now on every push of the widget's surface is recorded before it reaches the screen.
    void RecordPushes();
    int pushes = 0;
    int lastPushAlpha = -1;

    RECT WindowRect() const;
    // The widget's size and its window's, both.
    void ExpectSize(int width, int height);
    CString SkinFolder(const char* skin) const;
    void WriteSkinFile(const char* skin, const char* keys);

    std::unique_ptr<CLixDriver> driver;
    CGadgetWidget* widget = nullptr;
    LIXHANDLE lix = 0;

private:
    ULONG_PTR m_gdiplus = 0;
};

// Answers the context menu a right click opens: hands its window to a look, then closes it.
// Another process that takes the activation may close a menu before it is looked at: Opened
// tells that a menu began, Looked that its window was seen.
class MenuWatch
{
public:
    using Look = std::function<void(HWND menuWindow)>;
    explicit MenuWatch(Look look = nullptr);
    ~MenuWatch();
    bool Opened() const { return m_opened; }
    bool Looked() const { return m_looked; }

private:
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);

    Look m_look;
    HHOOK m_hook = nullptr;
    UINT_PTR m_timer = 0;
    bool m_opened = false;
    bool m_looked = false;
};

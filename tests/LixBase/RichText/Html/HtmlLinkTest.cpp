// Links: hot areas of drawn pieces, link numbers, hover tracking and its reports, clicks on
// message and target links, and opening targets through the shell or the browser command.
#include <gtest/gtest.h>
#include <vector>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"

namespace {

const UINT kRepaintMessage = WM_APP + 25;
const UINT kLinkMessage = WM_APP + 26;

std::vector<WPARAM> g_reports;
std::vector<CString> g_linkTexts;
std::vector<CString> g_opened;
std::vector<CString> g_commands;
INT_PTR g_shellResult = 42;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRepaintMessage) g_reports.push_back(wParam);
    if (message == kLinkMessage) g_linkTexts.push_back(reinterpret_cast<const char*>(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE WINAPI RecordShell(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT)
{
    g_opened.push_back(CString(verb) + " " + file);
    return reinterpret_cast<HINSTANCE>(g_shellResult);
}

UINT WINAPI RecordCommand(LPCSTR command, UINT)
{
    g_commands.push_back(command);
    return 33;
}

class Links : public testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HtmlLinkRecorder";
        RegisterClassA(&windowClass);
        window = CreateWindowA("HtmlLinkRecorder", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                               windowClass.hInstance, nullptr);
        g_reports.clear();
        g_linkTexts.clear();
        g_opened.clear();
        g_commands.clear();
        g_shellResult = 42;
        painter.SetRepaintNotify(window, kRepaintMessage, 0);
        painter.SetLinkMessageNotify(window, kLinkMessage, 0);
        painter.SetOpenCalls({RecordShell, RecordCommand});
    }

    void TearDown() override { DestroyWindow(window); }

    void PrepareAndDraw(const char* text, int width = 300)
    {
        painter.SetMaxWidth(width);
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        RECT rect = {0, 0, width, 0};
        painter.DrawPreparedText(canvas.Dc(), &rect);
    }

    static POINT Centre(const HtmlHotArea& area)
    {
        return {(area.rect.left + area.rect.right) / 2, (area.rect.top + area.rect.bottom) / 2};
    }

    HWND window = nullptr;
    HtmlCanvas canvas{300, 200};
    CHtmlPainter painter;
};

TEST_F(Links, PiecesOfLinksAreNumberedInTextOrder)
{
    PrepareAndDraw("plain <a href=\"first target\">first link</a> and <a msg=hello>second</a>", 70);
    const auto& areas = painter.GetHotAreas();
    ASSERT_GE(areas.size(), 3u);  // the first link wraps into two pieces
    EXPECT_EQ(0, areas[0].linkNumber);
    EXPECT_EQ(HTML_LINK_HREF, areas[0].linkKind);
    EXPECT_STREQ("first target", areas[0].target);
    EXPECT_EQ(0, areas[1].linkNumber);
    EXPECT_GT(areas[1].rect.top, areas[0].rect.top);
    EXPECT_EQ(1, areas.back().linkNumber);
    EXPECT_EQ(HTML_LINK_MSG, areas.back().linkKind);
    EXPECT_STREQ("hello", areas.back().target);

    // Measuring empties the list; every drawing pass appends its areas.
    RECT rect = {0, 0, 70, 0};
    size_t once = areas.size();
    painter.DrawPreparedText(canvas.Dc(), &rect);
    EXPECT_EQ(2 * once, painter.GetHotAreas().size());
    POINT inFirst = Centre(painter.GetHotAreas()[0]);
    EXPECT_EQ(0, painter.FindHotArea(&inFirst));
}

TEST_F(Links, TrackingReportsOnlyChanges)
{
    PrepareAndDraw("<a href=one>first link</a> gap <a href=two>second</a>", 40);
    std::vector<HtmlHotArea> areas = painter.GetHotAreas();
    ASSERT_GE(areas.size(), 3u);
    ASSERT_EQ(0, areas[1].linkNumber);

    EXPECT_TRUE(painter.TrackHotLink(Centre(areas[0])));
    EXPECT_TRUE(painter.TrackHotLink(Centre(areas[1])));  // another piece of the same link
    EXPECT_TRUE(painter.TrackHotLink(Centre(areas.back())));
    EXPECT_FALSE(painter.TrackHotLink({299, 199}));
    EXPECT_FALSE(painter.TrackHotLink({298, 199}));
    const std::vector<WPARAM> expected = {0, 1, static_cast<WPARAM>(-2)};
    EXPECT_EQ(expected, g_reports);
    EXPECT_EQ(-2, painter.GetHotLink());

    // Edges belong to the area.
    const RECT& r = areas[0].rect;
    EXPECT_EQ(0, painter.FindHotArea(&reinterpret_cast<const POINT&>(r.left)));
    POINT corner = {r.right, r.bottom};
    EXPECT_EQ(0, painter.FindHotArea(&corner));
}

TEST_F(Links, TheHotLinkIsDrawnWithTheHoverRule)
{
    painter.SetStyleSheet("body {font-size:10pt; font-family:verdana}\n"
                          "a:link {font-size:10pt} a:hover {font-size:20pt}");
    PrepareAndDraw("<a href=a>one</a> <a href=b>two</a>");
    ASSERT_EQ(2u, painter.GetHotAreas().size());
    HtmlHotArea first = painter.GetHotAreas()[0];
    int normalHeight = first.rect.bottom - first.rect.top;
    painter.TrackHotLink(Centre(first));
    RECT rect = {0, 0, 300, 0};
    painter.DrawPreparedText(canvas.Dc(), &rect);
    const HtmlHotArea& hot = painter.GetHotAreas()[2];
    const HtmlHotArea& cold = painter.GetHotAreas()[3];
    EXPECT_EQ(0, hot.linkNumber);
    EXPECT_GT(hot.rect.bottom - hot.rect.top, normalHeight + 5);
    EXPECT_EQ(normalHeight, cold.rect.bottom - cold.rect.top);
}

TEST_F(Links, ClicksSendMessagesAndOpenTargets)
{
    PrepareAndDraw("<a msg=\"say hello\">message</a> <a href=\"http://x.test/\">target</a> <a>empty</a>");
    const auto& areas = painter.GetHotAreas();
    ASSERT_EQ(3u, areas.size());
    POINT message = Centre(areas[0]), target = Centre(areas[1]), empty = Centre(areas[2]);
    painter.ClickAt(&message);
    painter.ClickAt(&target);
    painter.ClickAt(&empty);
    ASSERT_EQ(1u, g_linkTexts.size());
    EXPECT_STREQ("say hello", g_linkTexts[0]);
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_STREQ("open http://x.test/", g_opened[0]);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(Links, LinksInsideTables)
{
    PrepareAndDraw("<table cellpadding=3><tr><td><a href=outer>outer</a>"
                   "<table><tr><td><a href=inner>inner</a></td></tr></table></td></tr></table>");
    const auto& areas = painter.GetHotAreas();
    ASSERT_EQ(2u, areas.size());
    EXPECT_STREQ("outer", areas[0].target);
    EXPECT_EQ(3, areas[0].rect.left);
    EXPECT_STREQ("inner", areas[1].target);
    EXPECT_GT(areas[1].rect.top, areas[0].rect.top);
    EXPECT_EQ(1, areas[1].linkNumber);
}

class BrowserCommand : public Links
{
protected:
    void SetUp() override
    {
        Links::SetUp();
        char old[MAX_PATH] = "";
        LONG size = sizeof(old);
        hadOldClass = RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", old, &size) == ERROR_SUCCESS;
        oldClass = old;
        RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, "KavriTestPage", 13);
    }

    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, "KavriTestPage");
        if (hadOldClass) RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, oldClass, oldClass.GetLength());
        else RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
        Links::TearDown();
    }

    void SetCommand(const char* command)
    {
        RegSetValueA(HKEY_CLASSES_ROOT, "KavriTestPage\\shell\\open\\command", REG_SZ, command,
                     lstrlenA(command));
    }

    BOOL hadOldClass = FALSE;
    CString oldClass;
};

TEST_F(BrowserCommand, ShellSuccessNeedsNoBrowser)
{
    SetCommand("browser.exe %1");
    EXPECT_EQ(42, painter.OpenTarget("page.htm", SW_SHOW));
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(BrowserCommand, FallbackQuotesTheTarget)
{
    g_shellResult = 2;
    const struct { const char* command; const char* target; const char* expected; } cases[] = {
        {"\"C:\\b\\browser.exe\" -new \"%1\"", "http://x.test/a b?c=1&d=2",
         "\"C:\\b\\browser.exe\" -new \"http://x.test/a b?c=1&d=2\""},
        {"browser.exe %1", "x.htm & calc", "browser.exe \"x.htm & calc\""},
        {"browser.exe", "a\"b", "browser.exe \"ab\""},
    };
    for (const auto& c : cases) {
        g_commands.clear();
        SetCommand(c.command);
        EXPECT_EQ(33, painter.OpenTarget(c.target, SW_SHOW)) << c.command;
        ASSERT_EQ(1u, g_commands.size());
        EXPECT_STREQ(c.expected, g_commands[0]);
    }
}

TEST_F(BrowserCommand, NoCommandReturnsTheShellError)
{
    g_shellResult = 2;
    EXPECT_EQ(2, painter.OpenTarget("page.htm", SW_SHOW));
    EXPECT_TRUE(g_commands.empty());
}

} // namespace

// The mail widget's display, menu and instance lines, with counts from the scripted server.
#include "MailFixture.h"
#include "LayerButton.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "PngWriter.h"
#include "ProtectedPassword.h"
#include "TestPaths.h"
#include "WholeText.h"

#include <algorithm>
#include <gdiplus.h>

namespace {

// The strongest alpha of a picture's own pixels.
int StrongestAlpha(CLayerImage* picture)
{
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    int strongest = 0;
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Gdiplus::Color colour;
            bitmap->GetPixel(x, y, &colour);
            strongest = std::max(strongest, static_cast<int>(colour.GetA()));
        }
    return strongest;
}

} // namespace

class MailWidget : public MailFixture
{
protected:
    void CountTo(CPosquinObject* widget, int count)
    {
        CString play;
        play.Format("normal %d", count);
        PlayCase(play);
        Check(widget);
        ASSERT_EQ(count, widget->GetMessageCount());
    }

    std::vector<DWORD> Pixels(CPosquinObject* widget)
    {
        widget->GetSurface()->Render();
        const CLayerBuffer& buffer = widget->GetSurface()->GetBuffer();
        std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
        buffer.CopyTopDown(pixels.data());
        m_width = buffer.GetWidth();
        return pixels;
    }

    // The red badge of the mail envelope, in the shipped skin's picture.
    bool BadgeShown(CPosquinObject* widget)
    {
        DWORD pixel = Pixels(widget)[45 * m_width + 58];
        int red = (pixel >> 16) & 255, green = (pixel >> 8) & 255;
        return red > 150 && green < 110;
    }

    int m_width = 0;
};

TEST_F(MailWidget, MailAndNoMailPicturesTextsAndAlphas)
{
    CPosquinObject* widget = NewWidget(m_scripted);
    EXPECT_FALSE(BadgeShown(widget));
    EXPECT_NE(-1, widget->GetShownHtml().Find("#8a8170\"><b>0</b>"));
    int noMailAlpha = StrongestAlpha(widget->GetText()->GetPicture());

    CountTo(widget, 3);
    EXPECT_TRUE(BadgeShown(widget));
    EXPECT_NE(-1, widget->GetShownHtml().Find("#c0392b\"><b>3</b>"));
    EXPECT_NE(-1, widget->GetShownHtml().Find(">messages<"));
    int mailAlpha = StrongestAlpha(widget->GetText()->GetPicture());
    std::vector<DWORD> pixels = Pixels(widget);
    const CLayerBuffer& buffer = widget->GetSurface()->GetBuffer();
    PngWriter::SaveArgb("posquin-mail.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight());

    // The skin shows the text at 100 with mail and at 60 without.
    EXPECT_GT(mailAlpha, 240);
    EXPECT_LT(noMailAlpha, 170);
    EXPECT_GT(noMailAlpha, 120);
}

TEST_F(MailWidget, TheTitleAndItsCountShowInTheText)
{
    SetSkinKey("TextHTMLCodeMail", "[%TITLE%] %NBMAIL% %TXTMESSAGE%");
    CPosquinObject* widget = NewWidget(m_scripted);
    widget->SetTitle("Inbox (%NBMAIL%)", FALSE);
    CountTo(widget, 3);
    EXPECT_STREQ("[Inbox (3)] 3 messages", widget->GetShownHtml());
    widget->SetTitle("Work", FALSE);  // shown at once
    EXPECT_STREQ("[Work] 3 messages", widget->GetShownHtml());
}

TEST_F(MailWidget, ShakesOnlyWhenTheCountBecomesNonZero)
{
    CPosquinObject* widget = NewWidget(m_scripted);
    struct Step { int count; bool shaking; } steps[] = {
        { 0, false }, { 3, true }, { 5, true },  // a second change goes on shaking
    };
    for (const Step& step : steps) {
        CountTo(widget, step.count);
        EXPECT_EQ(step.shaking, widget->IsAnimating() != 0) << step.count;
    }
    widget->SendMessage(WM_COMMAND, IDM_MAIL_LAUNCH, 0);
    EXPECT_FALSE(widget->IsAnimating());
    const Step later[] = { { 5, false }, { 0, false }, { 2, true } };
    for (const Step& step : later) {
        CountTo(widget, step.count);
        EXPECT_EQ(step.shaking, widget->IsAnimating() != 0) << step.count;
    }
}

TEST_F(MailWidget, ThePeriodMenuChecksItsChoiceAndAPeriodDuringACheckStartsNoOther)
{
    CPosquinObject* widget = NewWidget(m_scripted);
    PlayCase("silent");
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    ASSERT_TRUE(widget->IsBusy());
    widget->SendMessage(WM_COMMAND, IDM_MAIL_REFRESH_5M, 0);
    EXPECT_EQ(300000, widget->GetRefreshPeriod());
    EXPECT_EQ(std::vector<CString>{ "connect" }, ServerLogEndingWith("connect")) << "a second check connected";
    TimeOut(widget);
    EXPECT_EQ((std::vector<CString>{ "connect", "closed" }), ServerLogEndingWith("closed"));

    const UINT periods[] = { IDM_MAIL_REFRESH_NONE, IDM_MAIL_REFRESH_1M, IDM_MAIL_REFRESH_5M,
                             IDM_MAIL_REFRESH_10M, IDM_MAIL_REFRESH_30M };
    PlayCase("normal 1");
    for (UINT chosen : periods) {
        widget->SendMessage(WM_COMMAND, chosen, 0);
        WaitFor([&] { return !widget->IsBusy(); });
        CMenu* menu = widget->GetPopupMenu(TRUE);
        for (UINT item : periods)
            EXPECT_EQ(item == chosen, (menu->GetMenuState(item, MF_BYCOMMAND) & MF_CHECKED) != 0) << chosen << " " << item;
    }
    EXPECT_EQ(1800000, widget->GetRefreshPeriod());
}

namespace {

// The network probe's reads of the interface table, which find the network up.
int interface_reads = 0;
DWORD WINAPI CountedNetworkUp(PMIB_IFTABLE table, PULONG size, BOOL sort)
{
    ++interface_reads;
    return NetworkUp(table, size, sort);
}

} // namespace

// A burst of refreshes asked while a check runs (a held key, a script, the menu clicked again and
// again) joins that check: no second connection, and none of them probes the network again, a
// reading of the system's interface table that took the user-interface thread 13 to 20 ms a time.
// The refresh asked once the check has ended checks again.
TEST_F(MailWidget, RefreshesAskedDuringACheckJoinIt)
{
    CPosquinObject* widget = NewWidget(m_scripted);
    PlayCase("silent");
    CPosquinObject::SetInterfaceReader(CountedNetworkUp);
    interface_reads = 0;
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    ASSERT_TRUE(widget->IsBusy());
    EXPECT_EQ(std::vector<CString>{ "connect" }, ServerLogEndingWith("connect"));
    const UINT refreshes[] = { IDM_MAIL_CHECK, IDM_MAIL_REFRESH_1M };
    for (int i = 0; i < 1000; ++i) widget->SendMessage(WM_COMMAND, refreshes[i % 2], 0);
    EXPECT_EQ(1, interface_reads) << "refreshes probed the network again";
    EXPECT_EQ(std::vector<CString>{ "connect" }, ServerLog()) << "a refresh connected again";
    TimeOut(widget);
    EXPECT_EQ((std::vector<CString>{ "connect", "closed" }), ServerLogEndingWith("closed"));

    ClearServerLog();
    PlayCase("normal 4");
    Check(widget);
    EXPECT_EQ(4, widget->GetMessageCount());
    EXPECT_EQ(2, interface_reads);
}

TEST_F(MailWidget, TheFiveInstanceLinesRoundTrip)
{
    CPosquinObject* widget = NewWidget(m_scripted, "someone", "p@ss word", "600000");
    EXPECT_EQ(600000, widget->GetRefreshPeriod());
    widget->SaveLix();
    std::vector<CString> lines = SavedMailLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ((std::vector<CString>{ "C:\\mail.exe", m_scripted, "someone" }),
              std::vector<CString>(lines.begin(), lines.begin() + 3));
    CString password;
    EXPECT_EQ(CProtectedPassword::kProtected, CProtectedPassword::FromLine(lines[3], password));
    EXPECT_STREQ("p@ss word", password);
    EXPECT_STREQ("600000", lines[4]);
}

// A file written elsewhere with a NUL inside the server or the login: that field is cut there,
// and the lines after it (the password, the period) are saved back in their places. The server
// is sent the login as cut, nothing past the NUL.
TEST_F(MailWidget, ANulInsideAFieldCutsThatFieldOnly)
{
    const CString withNul("pop\0.example.org", 16);
    struct Case { CString server, login; std::vector<CString> saved; const char* sentUser; } cases[] = {
        { withNul, "someone", { "pop", "someone" }, nullptr },
        { m_scripted, CString("some\0one", 8), { m_scripted, "some" }, "user some" },
    };
    for (const Case& c : cases) {
        CPosquinObject* widget = NewWidget(c.server, c.login, "p@ss word", "600000");
        widget->SaveLix();
        std::vector<CString> lines = SavedMailLines();
        ASSERT_EQ(5u, lines.size()) << c.saved[1];
        EXPECT_EQ(WholeTexts(c.saved), WholeTexts(std::vector<CString>(lines.begin() + 1, lines.begin() + 3)));
        if (c.sentUser) {
            Check(widget);
            EXPECT_EQ(WholeTexts({ "connect", c.sentUser, "pass p@ss word", "stat", "quit" }), WholeTexts(ServerLog()));
        }
        CString password;
        EXPECT_EQ(CProtectedPassword::kProtected, CProtectedPassword::FromLine(lines[3], password));
        EXPECT_STREQ("p@ss word", password);
        EXPECT_STREQ("600000", lines[4]);
        DestroyWidget();
    }
}

TEST_F(MailWidget, AnEarlierPlainPasswordStillCountsAndIsSavedProtected)
{
    CPosquinObject* widget = NewWidget(m_dovecot, "kavri", "secret");
    Check(widget);
    EXPECT_EQ(3, widget->GetMessageCount());
    EXPECT_TRUE(widget->IsModified());  // the next save protects it
    widget->SaveLix();
    std::vector<CString> lines = SavedMailLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(0, lines[3].Find("{protected}"));
    EXPECT_EQ(-1, lines[3].Find("secret"));

    DestroyWidget();
    widget = RestoreWidget();
    Check(widget);
    EXPECT_EQ(3, widget->GetMessageCount());
}

TEST_F(MailWidget, AProtectedPasswordThisUserCannotReadIsKeptAndNotSent)
{
    const char unreadable[] = "{protected}AQIDBAUGBwgJ";
    CPosquinObject* widget = NewWidget(m_scripted, "test", unreadable);
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_FALSE(widget->IsBusy());  // no password: no check
    widget->SaveLix();
    std::vector<CString> lines = SavedMailLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_STREQ(unreadable, lines[3]);
    EXPECT_TRUE(ServerLog().empty());
}

TEST_F(MailWidget, APeriodBelowTheShortestChoiceReadsAsIt)
{
    struct Case { const char* line; int period; } cases[] = {
        { "1", 60000 }, { "59999", 60000 }, { "60000", 60000 }, { "90000", 90000 }, { "0", 0 }, { "-5", 0 },
    };
    for (const Case& c : cases) {
        CPosquinObject* widget = NewWidget(m_scripted, "test", "secret", c.line);
        EXPECT_EQ(c.period, widget->GetRefreshPeriod()) << c.line;
        DestroyWidget();
    }
}

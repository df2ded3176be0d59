// A mailbox check against real POP3 servers on loopback: the scripted server plays each way a
// server can answer (or not), Dovecot counts a real mailbox.
#include "MailFixture.h"
#include "TestPaths.h"

#include <algorithm>

namespace {

struct SessionCase
{
    const char* name;
    const char* play;                     // the scripted server's case
    std::vector<const char*> transcript;  // what the server receives after "connect"
    int count;                            // the count after the check; it was 7 before
};

const std::vector<const char*> kWholeCheck = { "user test", "pass secret", "stat", "quit" };

const SessionCase kSessionCases[] = {
    { "the exact transcript and the count", "normal 3", kWholeCheck, 3 },
    { "-ERR on PASS: quit, count kept", "pass-err", { "user test", "pass secret", "quit" }, 7 },
    { "a greeting -ERRx is positive", "greeting-errx 3", kWholeCheck, 3 },
    { "a greeting in two segments", "split-greeting 3", kWholeCheck, 3 },
    { "two lines in one segment", "two-lines 3", kWholeCheck, 3 },
    { "a 30,000-byte greeting line", "long-greeting 3", kWholeCheck, 3 },
    { "STAT without a number: count kept", "stat-no-number", kWholeCheck, 7 },
    { "closed right after accept", "close", {}, 7 },
};

} // namespace

class MailSession : public MailFixture
{
protected:
    // A widget on the scripted server that has counted 7, with a fresh server log.
    CPosquinObject* WidgetAtSeven()
    {
        CPosquinObject* widget = NewWidget(m_scripted);
        PlayCase("normal 7");
        Check(widget);
        EXPECT_EQ(7, widget->GetMessageCount());
        ServerLogEndingWith("quit");
        ClearServerLog();
        return widget;
    }

    // Ends with a check that counts 5, from the greeting on.
    void NextCheckCountsFive(CPosquinObject* widget)
    {
        ClearServerLog();
        PlayCase("normal 5");
        Check(widget);
        EXPECT_EQ(5, widget->GetMessageCount());
    }
};

TEST_F(MailSession, EveryWayTheScriptedServerAnswers)
{
    for (const SessionCase& c : kSessionCases) {
        SCOPED_TRACE(c.name);
        CPosquinObject* widget = WidgetAtSeven();
        PlayCase(c.play);
        Check(widget);

        std::vector<CString> expected = { "connect" };
        for (const char* line : c.transcript) expected.push_back(line);
        EXPECT_EQ(expected, ServerLogEndingWith(expected.back()));
        EXPECT_EQ(c.count, widget->GetMessageCount());

        NextCheckCountsFive(widget);
        DestroyLix(m_lix);
        m_lix = 0;
    }
}

TEST_F(MailSession, ASilentServerTimesOutAndTheNextCheckRuns)
{
    CPosquinObject::SetCheckTimeout(1500);
    CPosquinObject* widget = WidgetAtSeven();
    PlayCase("silent");
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_TRUE(widget->IsBusy());
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
    EXPECT_EQ((std::vector<CString>{ "connect", "closed" }), ServerLogEndingWith("closed"));
    EXPECT_EQ(7, widget->GetMessageCount());
    NextCheckCountsFive(widget);
}

TEST_F(MailSession, ARefusedConnectionThenALaterCheck)
{
    CPosquinObject* widget = WidgetAtSeven();
    ChangeServer(widget, m_refused);  // OK checks at once: nothing listens there
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
    EXPECT_TRUE(ServerLog().empty());
    EXPECT_EQ(7, widget->GetMessageCount());
    PlayCase("normal 5");
    ChangeServer(widget, m_scripted);
    EXPECT_TRUE(WaitFor([&] { return widget->GetMessageCount() == 5 && !widget->IsBusy(); }));
}

TEST_F(MailSession, DovecotCountsTheMailboxAndANewMessageShakes)
{
    CPosquinObject* widget = NewWidget(m_dovecot, "kavri", "secret");
    Check(widget);
    EXPECT_EQ(3, widget->GetMessageCount());
    EXPECT_TRUE(widget->IsAnimating());  // 0 became 3
    widget->SendMessage(WM_COMMAND, IDM_MAIL_LAUNCH, 0);  // a click on the picture stops it
    EXPECT_FALSE(widget->IsAnimating());

    const char message[] = "From: test@example.org\r\nSubject: message 4\r\n\r\nBody 4\r\n";
    ASSERT_TRUE(TestPaths::WriteFileBytes(m_maildir + "\\new\\1000000004.kavri4.localhost", message,
                                          sizeof(message) - 1));
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
    EXPECT_EQ(4, widget->GetMessageCount());
    EXPECT_TRUE(widget->IsAnimating());
}

TEST_F(MailSession, NoConnectionIsMadeWhileTheNetworkIsDown)
{
    CPosquinObject* widget = WidgetAtSeven();
    CPosquinObject::SetInterfaceReader(NetworkDown);
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_FALSE(widget->IsBusy());
    CPosquinObject::SetInterfaceReader(NetworkUp);
    Check(widget);  // the next check that can go out is the first the server sees
    std::vector<CString> log = ServerLogEndingWith("quit");
    EXPECT_EQ(1, std::count(log.begin(), log.end(), CString("connect")));
}

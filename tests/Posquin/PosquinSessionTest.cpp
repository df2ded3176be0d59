// A mailbox check against real POP3 servers on loopback: the scripted server plays each way a
// server can answer (or not), Dovecot counts a real mailbox.
#include "MailFixture.h"
#include "AnswerWatch.h"
#include "ProtectedPassword.h"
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
    { "replies ended by a bare LF", "bare-lf 3", kWholeCheck, 3 },
    { "two replies in one segment, each answered", "replies-ahead 3", kWholeCheck, 3 },
    { "a 30,000-byte greeting line", "long-greeting 3", kWholeCheck, 3 },
    { "STAT without a number: count kept", "stat-no-number", kWholeCheck, 7 },
    { "the largest count that fits", "normal 2147483647", kWholeCheck, 2147483647 },
    { "a count past what fits: kept", "normal 2147483648", kWholeCheck, 7 },
    { "twenty digits: kept", "normal 99999999999999999999", kWholeCheck, 7 },
    { "closed right after accept", "close", {}, 7 },
};

// A name server stand-in for the look-up of "pop.test": it answers the scripted server's address
// at once, or, stalled, holds the asking thread until the test lets it go.
struct NameServer
{
    static u_long Answering(const char*) { return s_address; }
    static u_long Stalled(const char*)
    {
        ::SetEvent(s_asked);
        ::WaitForSingleObject(s_release, 30000);
        ::SetEvent(s_answered);
        return s_address;
    }
    static u_long s_address;
    static HANDLE s_asked, s_release, s_answered;
};
u_long NameServer::s_address = INADDR_NONE;
HANDLE NameServer::s_asked, NameServer::s_release, NameServer::s_answered;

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
        DestroyWidget();
    }
}

TEST_F(MailSession, ASilentServerTimesOutAndTheNextCheckRuns)
{
    CPosquinObject* widget = WidgetAtSeven();
    CheckTimedOut(widget);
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

TEST_F(MailSession, ALineBreakInTheLoginOrPasswordIsNeverSent)
{
    struct Case { const char* name; CString login; CString password; } cases[] = {
        { "CR in the login", "te\rst", "secret" },
        { "CR LF and a command in the password", "test", CProtectedPassword::ToLine("secret\r\nstat") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearServerLog();
        CPosquinObject* widget = NewWidget(m_scripted, c.login, c.password);
        widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
        EXPECT_FALSE(widget->IsBusy());  // ended at once
        DestroyWidget();
        // A sound widget's check after it is the only connection the server has seen.
        Check(NewWidget(m_scripted));
        std::vector<CString> log = ServerLogEndingWith("quit");
        EXPECT_EQ(1, std::count(log.begin(), log.end(), CString("connect")));
        DestroyWidget();
    }
}

class MailNameLookup : public MailSession
{
protected:
    void SetUp() override
    {
        MailSession::SetUp();
        NameServer::s_address = ::inet_addr(m_scripted);
        NameServer::s_asked = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        NameServer::s_release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        NameServer::s_answered = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        CHostLookup::SetResolver(NameServer::Answering);
    }
    void TearDown() override
    {
        ::SetEvent(NameServer::s_release);
        CHostLookup::SetResolver(nullptr);
        MailSession::TearDown();
    }
};

TEST_F(MailNameLookup, AServerNameIsLookedUpAndItsMailboxCounted)
{
    CPosquinObject* widget = NewWidget("pop.test");
    Check(widget);
    EXPECT_EQ(3, widget->GetMessageCount());
    EXPECT_EQ((std::vector<CString>{ "connect", "user test", "pass secret", "stat", "quit" }),
              ServerLogEndingWith("quit"));

    CHostLookup::SetResolver(nullptr);  // the system's look-up, for a name it knows
    widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
    EXPECT_TRUE(WaitFor([&] { return !widget->IsBusy(); }));
}

TEST_F(MailNameLookup, ANameServerThatNeverAnswersHoldsNoWindow)
{
    CHostLookup::SetResolver(NameServer::Stalled);
    CPosquinObject* widget = NewWidget("pop.test");
    {
        // Asked once the name server has been asked: answered within 100 ms at one of a few
        // tries (a busy machine may delay one).
        AnswerWatch probe(widget->GetSafeHwnd(), AnswerWatch::Asking(5).After(NameServer::s_asked).Pause(0));
        widget->SendMessage(WM_COMMAND, IDM_MAIL_CHECK, 0);
        EXPECT_TRUE(WaitFor([&] { return probe.Done(); }));
        EXPECT_LT(probe.Unanswered(), 5);
    }
    EXPECT_TRUE(widget->IsBusy());
    TimeOut(widget);  // the check's time-out ends it

    // The late answer names the server, yet only the next check connects.
    ::SetEvent(NameServer::s_release);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(NameServer::s_answered, 20000));
    CHostLookup::SetResolver(NameServer::Answering);
    NextCheckCountsFive(widget);
    EXPECT_EQ((std::vector<CString>{ "connect", "user test", "pass secret", "stat", "quit" }),
              ServerLogEndingWith("quit"));
}

// The mail setup dialog run modally: values in and out, the length limits, the masked password,
// the "..." picker and the translated texts.
#include <gtest/gtest.h>
#include "Afx.h"
#include "MervaneConfig.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "PosquinResource.h"
#include "TestPaths.h"
#include "TradFileFixture.h"

namespace {

CString Edit(HWND dialog, int id) { return ModalDriver::TextOf(::GetDlgItem(dialog, id)); }
void Type(HWND dialog, int id, const char* text) { ::SetWindowTextA(::GetDlgItem(dialog, id), text); }

BOOL PickMailProgram(HWND, CString& path)
{
    path = "C:\\Programs\\Mailer\\mail.exe";
    return TRUE;
}

struct Limit
{
    int id;
    int maximum;
    CString CMervaneConfig::*member;
};
const Limit kLimits[] = {
    { IDC_MAIL_SERVER, 100, &CMervaneConfig::m_server },
    { IDC_MAIL_LOGIN, 50, &CMervaneConfig::m_login },
    { IDC_MAIL_PASSWORD, 50, &CMervaneConfig::m_password },
    { IDC_MAIL_PROGRAM, 200, &CMervaneConfig::m_mailProgram },
};

} // namespace

class MailSetup : public TradFileFixture
{
protected:
    void SetUp() override
    {
        TradFileFixture::SetUp();
        m_dialog.m_server = "pop.example.org";
        m_dialog.m_login = "someone";
        m_dialog.m_password = "secret";
        m_dialog.m_mailProgram = "C:\\mail.exe";
        m_dialog.m_tradFile = MissingTrad();
    }
    void TearDown() override
    {
        CMervaneConfig::SetFilePicker(nullptr);
        TradFileFixture::TearDown();
    }

    INT_PTR Run(const ModalDriver::Script& script) { return ModalDriver::RunModal(m_dialog, script); }

    CMervaneConfig m_dialog;
};

TEST_F(MailSetup, ValuesGoInAndComeBackOut)
{
    CString shown[4];
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
        const int edits[] = { IDC_MAIL_SERVER, IDC_MAIL_LOGIN, IDC_MAIL_PASSWORD, IDC_MAIL_PROGRAM };
        for (int i = 0; i < 4; ++i) shown[i] = Edit(dialog, edits[i]);
        Type(dialog, IDC_MAIL_LOGIN, "other");
        Type(dialog, IDC_MAIL_PASSWORD, "n3w pass");
        ModalDriver::Click(::GetDlgItem(dialog, IDOK));
    }));
    EXPECT_STREQ("pop.example.org", shown[0]);
    EXPECT_STREQ("someone", shown[1]);
    EXPECT_STREQ("secret", shown[2]);
    EXPECT_STREQ("C:\\mail.exe", shown[3]);
    EXPECT_STREQ("other", m_dialog.m_login);
    EXPECT_STREQ("n3w pass", m_dialog.m_password);
}

TEST_F(MailSetup, AnEntryAtItsMaximumIsTaken)
{
    for (const Limit& limit : kLimits) {
        CString longest('x', limit.maximum);
        EXPECT_EQ(IDOK, Run([&](HWND dialog) {
            Type(dialog, limit.id, longest);
            ModalDriver::Click(::GetDlgItem(dialog, IDOK));
        })) << limit.id;
        EXPECT_STREQ(longest, m_dialog.*limit.member) << limit.id;
    }
}

TEST_F(MailSetup, AnEntryOverItsMaximumKeepsTheDialogOpen)
{
    for (const Limit& limit : kLimits) {
        MessageBoxRecorder boxes;
        bool stayedOpen = false;
        CString tooLong('x', limit.maximum + 1);
        EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
            Type(dialog, limit.id, tooLong);
            ModalDriver::Click(::GetDlgItem(dialog, IDOK));
            stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        }));
        EXPECT_TRUE(stayedOpen) << limit.id;
        EXPECT_EQ(1u, boxes.Boxes().size()) << limit.id;
    }
}

TEST_F(MailSetup, ThePasswordIsMasked)
{
    LONG style = 0;
    LRESULT mask = 0;
    Run([&](HWND dialog) {
        HWND password = ::GetDlgItem(dialog, IDC_MAIL_PASSWORD);
        style = ::GetWindowLongA(password, GWL_STYLE);
        mask = ::SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0);
        ModalDriver::Click(::GetDlgItem(dialog, IDOK));
    });
    EXPECT_TRUE(style & ES_PASSWORD);
    EXPECT_NE(0, mask);
    EXPECT_STREQ("secret", m_dialog.m_password);  // passed back as typed
}

TEST_F(MailSetup, ThePickerKeepsWhatWasTypedInTheOtherEdits)
{
    CMervaneConfig::SetFilePicker(PickMailProgram);
    CString serverAfter, programAfter;
    EXPECT_EQ(IDOK, Run([&](HWND dialog) {
        Type(dialog, IDC_MAIL_SERVER, "typed.example.org");
        ModalDriver::Click(::GetDlgItem(dialog, IDC_MAIL_BROWSE));
        serverAfter = Edit(dialog, IDC_MAIL_SERVER);
        programAfter = Edit(dialog, IDC_MAIL_PROGRAM);
        ModalDriver::Click(::GetDlgItem(dialog, IDOK));
    }));
    EXPECT_STREQ("typed.example.org", serverAfter);
    EXPECT_STREQ("C:\\Programs\\Mailer\\mail.exe", programAfter);
    EXPECT_STREQ("C:\\Programs\\Mailer\\mail.exe", m_dialog.m_mailProgram);
}

TEST_F(MailSetup, TextsComeFromTheTranslationFileOrShowTheirKeys)
{
    struct Case { const char* trad; const char* caption; const char* server; const char* password; } cases[] = {
        { "", "DlgConfig", "TextServer", "TextPasword" },
        { "[EN]\nDlgConfig=Mailbox\nTextServer=Server\nTextPasword=NULL\n", "Mailbox", "Server", "" },
    };
    for (const Case& c : cases) {
        m_dialog.m_tradFile = WriteTrad(c.trad);
        CString caption, server, password, login, mailer;
        Run([&](HWND dialog) {
            caption = ModalDriver::TextOf(dialog);
            server = Edit(dialog, IDC_MAIL_SERVER_LABEL);
            password = Edit(dialog, IDC_MAIL_PASSWORD_LABEL);
            login = Edit(dialog, IDC_MAIL_LOGIN_LABEL);
            mailer = Edit(dialog, IDC_MAIL_PROGRAM_LABEL);
            ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
        });
        EXPECT_STREQ(c.caption, caption);
        EXPECT_STREQ(c.server, server);
        EXPECT_STREQ(c.password, password);
        EXPECT_STREQ("TextLogin", login);
        EXPECT_STREQ("TextMailer", mailer);
    }
}

TEST_F(MailSetup, ALineBreakInTheServerLoginOrPasswordIsRefusedInTheUsersLanguage)
{
    struct Language { int language; const char* text; } languages[] = {
        { 0, "The POP server, login and password cannot hold a line break." },
        { 1, "Le serveur POP, l'identifiant et le mot de passe ne peuvent pas contenir de saut de ligne." },
    };
    m_dialog.m_tradFile = TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/PlugLix/Posquin/Trad/Posquin.Trad");
    const int edits[] = { IDC_MAIL_SERVER, IDC_MAIL_LOGIN, IDC_MAIL_PASSWORD };
    for (const Language& language : languages)
        for (int id : edits)
            for (const char* value : { "pop\r.example.org", "pop\n.example.org" }) {
                m_dialog.m_language = language.language;
                MessageBoxRecorder boxes;
                bool stayedOpen = false;
                EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
                    Type(dialog, id, value);
                    ModalDriver::Click(::GetDlgItem(dialog, IDOK));
                    stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                    ModalDriver::Click(::GetDlgItem(dialog, IDCANCEL));
                }));
                EXPECT_TRUE(stayedOpen) << id;
                ASSERT_EQ(1u, boxes.Boxes().size()) << id;
                EXPECT_STREQ(language.text, boxes.Boxes()[0].text) << id;
            }
}

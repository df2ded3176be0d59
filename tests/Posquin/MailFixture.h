#pragma once
// A mail widget in-process, on an application folder laid out from the shipped mail files, with
// the two POP3 servers that the test's wrapper script started on loopback.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "InterfaceTableStandIn.h"
#include "PosquinObject.h"

using InterfaceTableStandIn::NetworkDown;
using InterfaceTableStandIn::NetworkUp;

extern "C" LIXHANDLE CreateLix(HWND host, const CString* id);
extern "C" void DestroyLix(LIXHANDLE lix);

class MailFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A widget restored from an instance file with its five lines; its first timed check is
    // taken back, so the test decides when it checks.
    CPosquinObject* NewWidget(const CString& server, const CString& login = "test",
                              const CString& password = "secret", const CString& period = "0");
    // The widget restored from the instance file as it is now, its first timed check taken back.
    CPosquinObject* RestoreWidget();
    // Ends the widget of the test.
    void DestroyWidget();
    // The five mail lines of the instance file as saved.
    std::vector<CString> SavedMailLines();
    // Sets the server in the setup dialog; its OK starts a check.
    void ChangeServer(CPosquinObject* widget, const CString& server);
    // Runs one check and waits until it has ended.
    void Check(CPosquinObject* widget);
    // Starts a check that a silent server holds, and gives it its time-out once the server has
    // taken the connection: a busy machine may take longer than any short time-out to connect.
    void CheckTimedOut(CPosquinObject* widget);
    // The check's time-out, ticked by the test, and the check's end.
    void TimeOut(CPosquinObject* widget);
    // Pumps the thread's messages until the condition holds or the time is up.
    bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 20000);

    // The scripted server: the case it plays next and what it has received.
    void PlayCase(const char* caseLine);
    std::vector<CString> ServerLog();
    void ClearServerLog();
    // The server log once its last line is the expected one (the server writes it after the
    // client's last command has arrived).
    std::vector<CString> ServerLogEndingWith(const char* last);

    // Overrides one key of the test folder's mail skin.
    void SetSkinKey(const char* key, const char* value);
    CString InstancePath() const;

    static CString Env(const char* name);

    CString m_app;
    HWND m_host = nullptr;
    LIXHANDLE m_lix = 0;
    CString m_scripted, m_scriptedDir, m_dovecot, m_maildir, m_refused;
};

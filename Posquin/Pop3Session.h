#pragma once
// One mailbox check over POP3: greeting, USER, PASS, STAT, then QUIT. The client never reads or
// deletes a message. Replies are lines: the bytes up to CR LF, gathered across receives.
#include "CString.h"
#include "NotifySocket.h"

class CPop3Session : public CNotifySocket
{
public:
    // The longest reply kept; the rest of a longer line is skipped up to its end.
    static const int kMaxReply = 19999;

    enum State { kWaitGreeting = 0, kUserSent = 1, kPassSent = 2, kStatSent = 3 };

    void SetLogin(const CString& user, const CString& password);
    int GetMessageCount() const { return m_messageCount; }
    int GetState() const { return m_state; }

    // Connects to the server's POP3 port; FALSE (the session already ended) when that fails at once.
    BOOL Start(const CString& server, UINT port);
    // Ends the session: "quit", event 1, state 0, socket closed.
    void Close() override;

    void OnReceive(int nErrorCode) override;
    void ProcessReply();

protected:
    void EndSession() override { Close(); }

private:
    // Adds received bytes to the line being gathered; TRUE when the line is complete.
    BOOL GatherLine(const char* bytes, int count);
    // One command line, sent with its CR LF in one call; the result is not used.
    void SendCommand(const CString& command);

    CString m_reply;
    int m_state = kWaitGreeting;
    CString m_user;
    CString m_password;
    int m_messageCount = 0;

    CString m_line;        // the reply gathered so far, at most kMaxReply bytes
    BOOL m_afterCR = FALSE;
};

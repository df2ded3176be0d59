#pragma once
// One mailbox check over POP3: greeting, USER, PASS, STAT, then QUIT. The client never reads or
// deletes a message. Replies are lines, each ended by LF (with or without a CR before it) and
// gathered across receives; every line of a receive is answered in turn.
#include "CString.h"
#include "HostLookup.h"
#include "NotifySocket.h"
#include "LixMessages.h"

class CPop3Session : public CNotifySocket
{
public:
    // The longest reply kept; the rest of a longer line is skipped up to its end.
    static const int kMaxReply = 19999;

    enum State { kWaitGreeting = 0, kUserSent = 1, kPassSent = 2, kStatSent = 3 };

    void SetLogin(const CString& user, const CString& password);
    int GetMessageCount() const { return m_messageCount; }
    int GetState() const { return m_state; }

    // Connects to the server's POP3 port, a name being looked up first off this thread (its
    // answer comes back through OnHostFound); FALSE (the session already ended) when that fails
    // at once, or when the server, user or password holds a line break.
    BOOL Start(const CString& server, UINT port);
    // The answer of the server name's look-up (WMU_MAIL_HOST_FOUND).
    void OnHostFound(WPARAM ticket);
    // Ends the session: "quit", event 1, state 0, socket closed.
    void Close() override;

    void OnReceive(int nErrorCode) override;
    void ProcessReply();

protected:
    void EndSession() override { Close(); }

private:
    BOOL ConnectTo(const char* address);
    // Adds received bytes, up to a line's end, to the line being gathered.
    void GatherBytes(const char* bytes, int count);
    // The gathered line becomes the reply.
    void EndLine();
    // One command line, sent with its CR LF in one call; the result is not used.
    void SendCommand(const CString& command);

    CString m_reply;
    int m_state = kWaitGreeting;
    CString m_user;
    CString m_password;
    int m_messageCount = 0;

    CString m_line;  // the reply gathered so far, at most kMaxReply bytes and a CR
    UINT m_port = 0;
    CHostLookup m_lookup;
};

#include "Pop3Session.h"

#include <ctype.h>
#include <stdlib.h>

namespace {

// The next blank-delimited token of the text from the position on.
CString NextToken(const CString& text, int& position)
{
    int length = text.GetLength();
    while (position < length && isspace(static_cast<unsigned char>(text[position]))) ++position;
    int start = position;
    while (position < length && !isspace(static_cast<unsigned char>(text[position]))) ++position;
    return text.Mid(start, position - start);
}

BOOL IsDecimal(const CString& token)
{
    if (token.IsEmpty()) return FALSE;
    for (int i = 0; i < token.GetLength(); ++i)
        if (!isdigit(static_cast<unsigned char>(token[i]))) return FALSE;
    return TRUE;
}

} // namespace

void CPop3Session::SetLogin(const CString& user, const CString& password)
{
    m_user = user;
    m_password = password;
}

BOOL CPop3Session::Start(const CString& server, UINT port)
{
    m_state = kWaitGreeting;
    m_line.Empty();
    m_afterCR = FALSE;
    if (!Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE) ||
        (!Connect(server, port) && GetLastError() != WSAEWOULDBLOCK)) {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CPop3Session::Close()
{
    if (m_hSocket != INVALID_SOCKET) SendCommand("quit");
    Report(kMailEventClosed);
    m_state = kWaitGreeting;
    CAsyncSocket::Close();
}

void CPop3Session::SendCommand(const CString& command)
{
    CString line = command + "\r\n";
    Send(static_cast<const char*>(line), line.GetLength());
}

BOOL CPop3Session::GatherLine(const char* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == '\n' && m_afterCR) {
            // The CR that ended the line is not part of the reply.
            if (!m_line.IsEmpty() && m_line[m_line.GetLength() - 1] == '\r' && m_line.GetLength() <= kMaxReply)
                m_line = m_line.Left(m_line.GetLength() - 1);
            m_reply = m_line;
            m_line.Empty();
            m_afterCR = FALSE;
            return TRUE;  // what follows in this receive is dropped
        }
        m_afterCR = (c == '\r');
        if (m_line.GetLength() < kMaxReply) m_line += c;
    }
    return FALSE;
}

void CPop3Session::OnReceive(int nErrorCode)
{
    if (nErrorCode != 0) {
        Close();
        return;
    }
    char buffer[kMaxReply + 1];
    int received = Receive(buffer, kMaxReply);
    if (received == SOCKET_ERROR || received <= 0) return;
    if (GatherLine(buffer, received)) ProcessReply();
}

void CPop3Session::ProcessReply()
{
    // The reply as text ends at its first zero byte.
    CString reply = static_cast<const char*>(m_reply);
    int position = 0;
    if (NextToken(reply, position) == "-ERR") {
        Close();
        return;
    }
    switch (m_state) {
    case kWaitGreeting:
        Report(kMailEventCommandSent);
        SendCommand("user " + m_user);
        m_state = kUserSent;
        break;
    case kUserSent:
        Report(kMailEventCommandSent);
        SendCommand("pass " + m_password);
        m_state = kPassSent;
        break;
    case kPassSent:
        Report(kMailEventCommandSent);
        SendCommand("stat");
        m_state = kStatSent;
        break;
    case kStatSent: {
        CString count = NextToken(reply, position);
        // A status without a count says nothing of the mailbox: the shown count stays.
        if (!IsDecimal(count)) {
            Close();
            return;
        }
        m_messageCount = atoi(count);
        Report(kMailEventStatRead);
        Report(kMailEventCountReady);
        break;
    }
    default:
        break;
    }
}

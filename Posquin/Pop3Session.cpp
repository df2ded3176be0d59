// The widget first: its network probe brings the sockets header before the system header.
#include "PosquinObject.h"
#include "Pop3Session.h"

#include <ctype.h>
#include <limits.h>
#include <string.h>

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

// A count of decimal digits only that fits an int; anything else says nothing of the mailbox.
BOOL ParseCount(const CString& token, int& count)
{
    if (token.IsEmpty()) return FALSE;
    long long value = 0;
    for (int i = 0; i < token.GetLength(); ++i) {
        if (!isdigit(static_cast<unsigned char>(token[i]))) return FALSE;
        value = value * 10 + (token[i] - '0');
        if (value > INT_MAX) return FALSE;
    }
    count = static_cast<int>(value);
    return TRUE;
}

// A line break inside a value would end its command early and pass the rest as a command of
// its own.
BOOL HasLineBreak(const CString& value) { return value.FindOneOf("\r\n") >= 0; }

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
    m_port = port;
    if (HasLineBreak(server) || HasLineBreak(m_user) || HasLineBreak(m_password) ||
        !Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE)) {
        Close();
        return FALSE;
    }
    if (::inet_addr(server) != INADDR_NONE) return ConnectTo(server);
    // A name server may answer late or never: the look-up runs off the widgets' thread.
    if (!GetOwner() || !m_lookup.Start(GetOwner()->GetSafeHwnd(), WMU_MAIL_HOST_FOUND, server)) {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CPop3Session::OnHostFound(WPARAM ticket)
{
    in_addr found;
    if (!m_lookup.TakeAnswer(ticket, found.s_addr)) return;  // a check that has ended since
    if (found.s_addr == INADDR_NONE) Close();
    else ConnectTo(::inet_ntoa(found));
}

BOOL CPop3Session::ConnectTo(const char* address)
{
    if (Connect(address, m_port) || GetLastError() == WSAEWOULDBLOCK) return TRUE;
    Close();
    return FALSE;
}

void CPop3Session::Close()
{
    m_lookup.Cancel();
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

void CPop3Session::GatherBytes(const char* bytes, int count)
{
    // One byte past the longest reply leaves room for the CR that may end it.
    int room = kMaxReply + 1 - m_line.GetLength();
    if (room > 0) m_line += CString(bytes, count < room ? count : room);
}

void CPop3Session::EndLine()
{
    int length = m_line.GetLength();
    if (length > 0 && m_line[length - 1] == '\r') m_line.Delete(length - 1);
    m_reply = m_line.Left(kMaxReply);
    m_line.Empty();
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
    const char* next = buffer;
    const char* end = buffer + received;
    // A reply that ends the session (a negative one, or the count) leaves the rest unread.
    while (next < end && m_hSocket != INVALID_SOCKET) {
        const char* lineFeed = static_cast<const char*>(memchr(next, '\n', end - next));
        if (!lineFeed) {
            GatherBytes(next, static_cast<int>(end - next));
            return;
        }
        GatherBytes(next, static_cast<int>(lineFeed - next));
        next = lineFeed + 1;
        EndLine();
        ProcessReply();
    }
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
        // A status without a count that fits says nothing of the mailbox: the shown count stays.
        if (!ParseCount(NextToken(reply, position), m_messageCount)) {
            Close();
            return;
        }
        Report(kMailEventStatRead);
        Report(kMailEventCountReady);
        break;
    }
    default:
        break;
    }
}

#pragma once
// CAsyncSocket: a WinSock socket whose events (connect, receive, send, out-of-band data,
// accept, close) arrive as calls of its virtual handlers on the thread that created it. The
// events travel as messages to a hidden window of that thread (WSAAsyncSelect), so a socket
// never blocks the user-interface thread and needs no thread of its own.
// The socket types and event flags come with windows.h (its winsock.h part).
#include <windows.h>
#include "CObject.h"

class CAsyncSocket : public CObject
{
public:
    CAsyncSocket() = default;
    ~CAsyncSocket() override;
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A socket bound to the port (0: any) and the address (NULL: any), non-blocking, with the
    // events asked for delivered to this object.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM,
                long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
                LPCSTR lpszSocketAddress = nullptr);
    // Starts connecting to a host name or dotted address. FALSE with WSAEWOULDBLOCK from
    // GetLastError while the connection is under way; OnConnect then tells how it ended.
    BOOL Connect(LPCSTR lpszHostAddress, UINT nHostPort);
    // Closes the socket; no event of it is delivered afterwards, not even one already queued.
    virtual void Close();
    BOOL AsyncSelect(long lEvent);

    int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    static int GetLastError() { return ::WSAGetLastError(); }

    SOCKET m_hSocket = INVALID_SOCKET;

    virtual void OnReceive(int nErrorCode) {}
    virtual void OnSend(int nErrorCode) {}
    virtual void OnOutOfBandData(int nErrorCode) {}
    virtual void OnAccept(int nErrorCode) {}
    virtual void OnConnect(int nErrorCode) {}
    virtual void OnClose(int nErrorCode) {}

    // Hands one event of the hidden window to the socket it names, if that socket still lives.
    static void DispatchEvent(SOCKET socket, long event, int error);
};

// Starts WinSock for the process (once; later calls only report success).
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);

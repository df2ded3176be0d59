#include <winsock2.h>
#include "CAsyncSocket.h"
#include "CWinApp.h"

#include <map>
#include <vector>

namespace {

const UINT WM_SOCKET_EVENT = WM_USER + 1;

// The sockets of this module that live on the user-interface thread, by handle, and the hidden
// window their events go to. Sockets are created and closed on that one thread only.
struct SocketRegistry
{
    HWND window = nullptr;
    std::map<SOCKET, CAsyncSocket*> sockets;
};

SocketRegistry& Registry()
{
    static SocketRegistry registry;
    return registry;
}

LRESULT CALLBACK SocketWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SOCKET_EVENT) {
        CAsyncSocket::DispatchEvent(static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam),
                                    WSAGETSELECTERROR(lParam));
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND SocketWindow()
{
    SocketRegistry& registry = Registry();
    if (registry.window && ::IsWindow(registry.window)) return registry.window;
    static const char kClassName[] = "KavriSocketWindow";
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kClassName, &wc)) {
        wc.lpfnWndProc = SocketWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kClassName;
        ::RegisterClassA(&wc);
    }
    registry.window = ::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        AfxGetInstanceHandle(), nullptr);
    return registry.window;
}

// Takes the events of a closed socket out of the queue: its handle may be given to the next
// socket, which must not receive them. The others go back in their order.
void DropQueuedEvents(SOCKET socket)
{
    HWND window = Registry().window;
    if (!window) return;
    MSG message;
    std::vector<MSG> kept;
    while (::PeekMessageA(&message, window, WM_SOCKET_EVENT, WM_SOCKET_EVENT, PM_REMOVE))
        if (static_cast<SOCKET>(message.wParam) != socket) kept.push_back(message);
    for (const MSG& other : kept) ::PostMessageA(window, WM_SOCKET_EVENT, other.wParam, other.lParam);
}

} // namespace

BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    static BOOL started = FALSE;
    static WSADATA data;
    if (!started) started = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (started && lpwsaData) *lpwsaData = data;
    return started;
}

CAsyncSocket::~CAsyncSocket()
{
    if (m_hSocket != INVALID_SOCKET) CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCSTR lpszSocketAddress)
{
    if (m_hSocket != INVALID_SOCKET || !AfxSocketInit()) return FALSE;
    SOCKET socket = ::socket(AF_INET, nSocketType, 0);
    if (socket == INVALID_SOCKET) return FALSE;
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(nSocketPort));
    local.sin_addr.s_addr = lpszSocketAddress ? ::inet_addr(lpszSocketAddress) : htonl(INADDR_ANY);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == SOCKET_ERROR) {
        int error = ::WSAGetLastError();
        ::closesocket(socket);
        ::WSASetLastError(error);
        return FALSE;
    }
    m_hSocket = socket;
    Registry().sockets[socket] = this;
    if (!AsyncSelect(lEvent)) {
        int error = ::WSAGetLastError();
        Close();
        ::WSASetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    HWND window = SocketWindow();
    if (m_hSocket == INVALID_SOCKET || !window) return FALSE;
    return ::WSAAsyncSelect(m_hSocket, window, WM_SOCKET_EVENT, lEvent) == 0;
}

BOOL CAsyncSocket::Connect(LPCSTR lpszHostAddress, UINT nHostPort)
{
    if (m_hSocket == INVALID_SOCKET || !lpszHostAddress) return FALSE;
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<u_short>(nHostPort));
    remote.sin_addr.s_addr = ::inet_addr(lpszHostAddress);
    if (remote.sin_addr.s_addr == INADDR_NONE) {
        // A name: resolved here, as the platform's sockets do (a blocking look-up).
        hostent* host = ::gethostbyname(lpszHostAddress);
        if (!host || host->h_addrtype != AF_INET) {
            ::WSASetLastError(WSAEINVAL);
            return FALSE;
        }
        remote.sin_addr.s_addr = *reinterpret_cast<u_long*>(host->h_addr_list[0]);
    }
    return ::connect(m_hSocket, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET) return;
    SOCKET socket = m_hSocket;
    m_hSocket = INVALID_SOCKET;
    Registry().sockets.erase(socket);
    ::closesocket(socket);
    DropQueuedEvents(socket);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return ::send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    return ::recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

void CAsyncSocket::DispatchEvent(SOCKET socket, long event, int error)
{
    auto found = Registry().sockets.find(socket);
    if (found == Registry().sockets.end()) return;
    CAsyncSocket* target = found->second;
    switch (event) {
    case FD_READ: target->OnReceive(error); break;
    case FD_WRITE: target->OnSend(error); break;
    case FD_OOB: target->OnOutOfBandData(error); break;
    case FD_ACCEPT: target->OnAccept(error); break;
    case FD_CONNECT: target->OnConnect(error); break;
    case FD_CLOSE: target->OnClose(error); break;
    default: break;
    }
}

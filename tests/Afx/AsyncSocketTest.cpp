// The asynchronous socket over a real loopback connection: its events arrive as calls on the
// thread that made it, from that thread's message loop, and a refused connect reports its error.
#include <winsock2.h>
#include <gtest/gtest.h>
#include "CAsyncSocket.h"
#include "CString.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

class RecordingSocket : public CAsyncSocket
{
public:
    struct Event
    {
        const char* name;
        int error;
        DWORD thread;
    };
    std::vector<Event> events;
    CString received;

    void OnConnect(int nErrorCode) override { Record("connect", nErrorCode); }
    void OnReceive(int nErrorCode) override
    {
        Record("receive", nErrorCode);
        char buffer[64];
        int count = Receive(buffer, sizeof(buffer));
        if (count > 0) received += CString(buffer, count);
    }
    void OnClose(int nErrorCode) override { Record("close", nErrorCode); }

    bool Saw(const char* name) const
    {
        for (const Event& e : events)
            if (CString(e.name) == name) return true;
        return false;
    }

private:
    void Record(const char* name, int error) { events.push_back({ name, error, ::GetCurrentThreadId() }); }
};

bool PumpUntil(const std::function<bool()>& condition)
{
    DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > 15000) return false;
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

// A listening socket on a free loopback port, as a real peer.
SOCKET Listen(int& port)
{
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::inet_addr("127.0.0.1");
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::listen(listener, 1);
    return listener;
}

} // namespace

TEST(AsyncSocket, ConnectReceiveAndCloseArriveOnTheOwnersThread)
{
    ASSERT_TRUE(AfxSocketInit());
    int port = 0;
    SOCKET listener = Listen(port);
    std::thread peer([&] {
        SOCKET connection = ::accept(listener, nullptr, nullptr);
        ::send(connection, "hello", 5, 0);
        ::shutdown(connection, SD_SEND);  // the data goes ahead of the close
        ::closesocket(connection);
    });

    RecordingSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("127.0.0.1", port));
    EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
    EXPECT_TRUE(PumpUntil([&] { return socket.Saw("close"); }));
    peer.join();
    ::closesocket(listener);

    ASSERT_FALSE(socket.events.empty());
    EXPECT_STREQ("connect", socket.events.front().name);
    EXPECT_EQ(0, socket.events.front().error);
    EXPECT_TRUE(socket.Saw("receive"));
    EXPECT_STREQ("hello", socket.received);
    for (const RecordingSocket::Event& e : socket.events) EXPECT_EQ(::GetCurrentThreadId(), e.thread) << e.name;
    socket.Close();
}

TEST(AsyncSocket, ARefusedConnectReportsItsError)
{
    int port = 0;
    SOCKET listener = Listen(port);
    ::closesocket(listener);  // nothing listens there any more

    RecordingSocket socket;
    ASSERT_TRUE(socket.Create());
    socket.Connect("127.0.0.1", port);
    EXPECT_TRUE(PumpUntil([&] { return socket.Saw("connect"); }));
    EXPECT_EQ(WSAECONNREFUSED, socket.events.front().error);
    EXPECT_EQ(10061, WSAECONNREFUSED);
}

TEST(AsyncSocket, AClosedSocketGetsNoEventAlreadyQueued)
{
    int port = 0;
    SOCKET listener = Listen(port);
    RecordingSocket socket;
    ASSERT_TRUE(socket.Create());
    socket.Connect("127.0.0.1", port);
    SOCKET connection = ::accept(listener, nullptr, nullptr);
    ::send(connection, "x", 1, 0);
    // Wait until the socket's events wait in the queue, undelivered: the system posts them from
    // its own side, which a loaded machine can hold up for seconds.
    DWORD start = ::GetTickCount();
    while (!(HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) && ::GetTickCount() - start < 15000) ::Sleep(10);
    ASSERT_TRUE(HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE);
    socket.Close();
    PumpUntil([] { return true; });
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    EXPECT_TRUE(socket.events.empty());
    ::closesocket(connection);
    ::closesocket(listener);
}

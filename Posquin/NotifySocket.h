#pragma once
// An asynchronous socket that turns its events into the mail widget's event codes.
#include "CAsyncSocket.h"

class CPosquinObject;

// The event codes the widget receives.
enum MailSocketEvent
{
    kMailEventAccepted = 0,
    kMailEventClosed = 1,
    kMailEventConnected = 2,
    kMailEventCommandSent = 3,
    kMailEventStatRead = 5,
    kMailEventCountReady = 6,
};

class CNotifySocket : public CAsyncSocket
{
public:
    void SetOwner(CPosquinObject* owner) { m_owner = owner; }

    void OnAccept(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
    void OnReceive(int nErrorCode) override;

protected:
    CPosquinObject* GetOwner() const { return m_owner; }
    void Report(int code);
    // Ends the session: the session replaces it with the protocol's own end.
    virtual void EndSession() { CAsyncSocket::Close(); }

private:
    CPosquinObject* m_owner = nullptr;
};

// The widget first: its network probe brings the sockets header before the system header.
#include "PosquinObject.h"
#include "NotifySocket.h"

void CNotifySocket::Report(int code)
{
    if (m_owner) m_owner->OnSocketEvent(code);
}

void CNotifySocket::OnAccept(int nErrorCode)
{
    if (nErrorCode == 0) Report(kMailEventAccepted);
}

void CNotifySocket::OnConnect(int nErrorCode)
{
    if (nErrorCode == 0) Report(kMailEventConnected);
    else EndSession();
}

void CNotifySocket::OnClose(int nErrorCode) { EndSession(); }

void CNotifySocket::OnReceive(int nErrorCode)
{
    if (nErrorCode == 0) Report(kMailEventCommandSent);
}

#pragma once
// Looks a server's name up on a worker: a name server that answers slowly, or never, must not
// hold the user-interface thread that every widget shares. The address comes back by a message
// to the window that asked, wParam its ticket; only the answer to the latest look-up is taken.
#include <winsock2.h>
#include <windows.h>
#include "AsyncWork.h"
#include "CString.h"

class CHostLookup
{
public:
    // The IPv4 address of a name in network order, or INADDR_NONE; runs on the worker.
    typedef u_long (*Resolver)(const char* name);
    // What the tests change: the resolver (NULL: the system's).
    static void SetResolver(Resolver resolver);

    // Starts a look-up in place of any earlier one. Its answer arrives as the message to the
    // window, wParam the look-up's ticket. FALSE when no worker could start.
    BOOL Start(HWND window, UINT message, const CString& name);
    // Forgets the look-up under way: its answer will be ignored.
    void Cancel() { m_work.Cancel(); }
    // TRUE, with the address found (or INADDR_NONE), when the ticket is the one of the look-up
    // under way and its answer has not been taken yet.
    BOOL TakeAnswer(WPARAM ticket, u_long& address);

private:
    CAsyncWork<u_long> m_work;

    static Resolver s_resolver;
};

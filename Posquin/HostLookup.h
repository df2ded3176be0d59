#pragma once
// Looks a server's name up on a worker thread: a name server that answers slowly, or never,
// must not hold the user-interface thread that every widget shares. The address comes back as
// a message to the window that asked; only the answer to the latest look-up is taken.
#include <winsock2.h>
#include <windows.h>
#include "CString.h"

class CHostLookup
{
public:
    // The IPv4 address of a name in network order, or INADDR_NONE; runs on the worker.
    typedef u_long (*Resolver)(const char* name);
    // What the tests change: the resolver (NULL: the system's).
    static void SetResolver(Resolver resolver);

    // Starts a look-up, forgetting any earlier one. Its answer arrives as the message to the
    // window, wParam the look-up's ticket, lParam the address. FALSE when no worker could start.
    BOOL Start(HWND window, UINT message, const CString& name);
    // Forgets the look-up under way: its answer will be ignored.
    void Cancel() { m_ticket = 0; }
    // TRUE, and the look-up over, when the ticket is the one of the look-up under way.
    BOOL TakeAnswer(WPARAM ticket);

private:
    UINT_PTR m_ticket = 0;

    static Resolver s_resolver;
    static UINT_PTR s_lastTicket;
};

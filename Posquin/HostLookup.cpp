#include "HostLookup.h"

#include <ws2tcpip.h>
#include <string>

namespace {

u_long ResolveWithSystem(const char* name)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return INADDR_NONE;
    u_long address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

// Everything the worker needs, its own copy: the asking session may be gone when it ends.
struct LookupRequest
{
    HWND window;
    UINT message;
    UINT_PTR ticket;
    std::string name;
    CHostLookup::Resolver resolver;
    HMODULE module;
};

DWORD WINAPI RunLookup(void* parameter)
{
    LookupRequest* request = static_cast<LookupRequest*>(parameter);
    u_long address = request->resolver(request->name.c_str());
    // A window destroyed meanwhile refuses the post, and nothing is left behind.
    ::PostMessageA(request->window, request->message, request->ticket, static_cast<LPARAM>(address));
    HMODULE module = request->module;
    delete request;
    // The library that holds this code stayed loaded for the worker: released as it ends.
    ::FreeLibraryAndExitThread(module, 0);
    return 0;
}

} // namespace

CHostLookup::Resolver CHostLookup::s_resolver = ResolveWithSystem;
UINT_PTR CHostLookup::s_lastTicket = 0;

void CHostLookup::SetResolver(Resolver resolver) { s_resolver = resolver ? resolver : ResolveWithSystem; }

BOOL CHostLookup::Start(HWND window, UINT message, const CString& name)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&RunLookup),
                              &module))
        return FALSE;
    // Tickets are unique in the process: a window handle used again never takes another's answer.
    m_ticket = ++s_lastTicket;
    auto* request = new LookupRequest{ window, message, m_ticket, static_cast<const char*>(name), s_resolver, module };
    HANDLE worker = ::CreateThread(nullptr, 0, RunLookup, request, 0, nullptr);
    if (!worker) {
        delete request;
        ::FreeLibrary(module);
        m_ticket = 0;
        return FALSE;
    }
    ::CloseHandle(worker);
    return TRUE;
}

BOOL CHostLookup::TakeAnswer(WPARAM ticket)
{
    if (m_ticket == 0 || ticket != m_ticket) return FALSE;
    m_ticket = 0;
    return TRUE;
}

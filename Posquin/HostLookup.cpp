#include "HostLookup.h"

#include <ws2tcpip.h>
#include <string>
#include <vector>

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

} // namespace

CHostLookup::Resolver CHostLookup::s_resolver = ResolveWithSystem;

void CHostLookup::SetResolver(Resolver resolver) { s_resolver = resolver ? resolver : ResolveWithSystem; }

BOOL CHostLookup::Start(HWND window, UINT message, const CString& name)
{
    m_work.Bind(window, message);
    // The worker's own copies: the asking session may be gone when it ends.
    const std::string host = static_cast<const char*>(name);
    const Resolver resolver = s_resolver;
    return m_work.Start([host, resolver](CWorkContext<u_long>& work) { work.Post(resolver(host.c_str())); });
}

BOOL CHostLookup::TakeAnswer(WPARAM ticket, u_long& address)
{
    const std::vector<u_long> answers = m_work.Take(ticket);
    if (answers.empty()) return FALSE;
    address = answers.back();
    return TRUE;
}

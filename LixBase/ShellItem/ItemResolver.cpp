#include "ItemResolver.h"
#include <atomic>
#include "EasyPidl.h"

namespace {

std::atomic<CItemResolver::Reader> s_reader{ &CItemResolver::ReadItem };

} // namespace

void CItemResolver::Bind(HWND window, UINT message) { m_work.Bind(window, message); }

BOOL CItemResolver::Resolve(LONG_PTR key, const CString& itemText, Describe describe)
{
    return m_work.Queue([key, itemText, describe](CWorkContext<Resolved>& work) {
        Resolved resolved = { key, s_reader.load()(itemText), CString(), nullptr };
        if (resolved.item && resolved.item->IsEmpty()) resolved.item.reset();
        if (resolved.item && describe && !work.IsCancelled()) describe(*resolved.item, resolved);
        work.Post(std::move(resolved));
    });
}

std::vector<CItemResolver::Resolved> CItemResolver::Take(WPARAM ticket) { return m_work.Take(ticket); }

BOOL CItemResolver::AskLatest(const CString& itemText, Describe describe)
{
    return Resolve(++m_latest, itemText, std::move(describe));
}

std::vector<CItemResolver::Resolved> CItemResolver::TakeLatest(WPARAM ticket)
{
    std::vector<Resolved> latest;
    for (Resolved& resolved : Take(ticket))
        if (resolved.key == m_latest) latest.push_back(std::move(resolved));
    return latest;
}

std::shared_ptr<HICON__> CItemResolver::HoldIcon(HICON icon)
{
    if (icon == nullptr) return nullptr;
    return std::shared_ptr<HICON__>(icon, [](HICON held) { DestroyIcon(held); });
}

void CItemResolver::SetReader(Reader reader) { s_reader = reader ? reader : &CItemResolver::ReadItem; }

std::shared_ptr<CEasyPidl> CItemResolver::ReadItem(const CString& itemText)
{
    return std::make_shared<CEasyPidl>(itemText, TRUE);
}

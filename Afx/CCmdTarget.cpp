#include "CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool EntryMatches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id)
{
    if (entry.pnRegistered != nullptr)
        return *entry.pnRegistered == message && message != 0;
    return entry.nMessage == message && entry.nCode == code && entry.nID <= id && id <= entry.nLastID;
}

const AFX_MSGMAP_ENTRY no_entries[] = { { 0, 0, 0, 0, nullptr, nullptr } };
const AFX_MSGMAP root_map = { nullptr, &no_entries[0] };

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnCall != nullptr; ++entry)
            if (EntryMatches(*entry, message, code, id)) return entry;
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &root_map; }
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchToMap(UINT message, UINT code, UINT id, AFX_MSGCALL& call)
{
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, id);
    if (entry == nullptr) return FALSE;
    call.nID = id;
    entry->pfnCall(this, call);
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // Commands come as WM_COMMAND codes; notifications pass their NMHDR through pExtra.
    AFX_MSGCALL call = { WM_COMMAND, MAKEWPARAM(nID, nCode), 0, nID, 0 };
    return DispatchToMap(WM_COMMAND, static_cast<UINT>(nCode), nID, call);
}

#include "LixMenuItems.h"

namespace {

UINT PositionAfter(const CMenu& menu, UINT command)
{
    const int count = menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i)
        if (menu.GetMenuItemID(i) == command) return i + 1;
    return count;
}

CString ItemText(CLixObject& lix, const LixMenuItem& item)
{
    if (item.textKey == nullptr) return item.text;
    return lix.GetTradText(lix.GetLanguage(), item.textKey, item.text ? item.text : item.textKey);
}

} // namespace

void InsertLixMenuItem(CLixObject& lix, CMenu& menu, const LixMenuItem& item)
{
    const UINT position = item.place.after ? PositionAfter(menu, item.place.after) : item.place.position;
    if (item.flags & MF_SEPARATOR) {
        menu.InsertMenu(position, MF_BYPOSITION | item.flags);
        return;
    }
    menu.InsertMenu(position, MF_BYPOSITION | item.flags, item.command, ItemText(lix, item));
}

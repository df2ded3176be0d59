#pragma once
// A box or start menu restored from its file makes its objects in the ticks after its start,
// once GDI+ has read the fonts and each record's item is resolved on a worker, and its items'
// icons on another; tests drive those ticks until every record is an object, then wait for the
// icons.
#include "MessagePump.h"
#include "ObjectBox.h"
#include "TextFont.h"

// Every record made an object; the items' icons may still be coming.
template <class Box>
Box* ObjectsMade(Box* box)
{
    if (box == nullptr) return box;
    PumpUntil([box] { return CTextFont::FamiliesReady(box->GetBoxSkin().textFont); });
    PumpUntil([box] {
        if (box->IsFilling()) box->SendMessage(WM_TIMER, IDT_BOX_FILL, 0);
        return !box->IsFilling();
    }, 60000);
    return box;
}

// Every record made an object, and every item's icon shown.
template <class Box>
Box* Filled(Box* box)
{
    if (ObjectsMade(box)) PumpUntil([box] { return !box->IsFetchingIcons(); });
    return box;
}

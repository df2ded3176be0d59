#pragma once
// A box or start menu restored from its file makes its objects in the ticks after its start;
// tests drive those ticks until every record is an object.
#include "ObjectBox.h"

template <class Box>
Box* Filled(Box* box)
{
    while (box && box->IsFilling()) box->SendMessage(WM_TIMER, IDT_BOX_FILL, 0);
    return box;
}

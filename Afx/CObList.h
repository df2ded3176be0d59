#pragma once
// CObList: a list of CObject pointers with stable positions. Removing an element or emptying the
// list only unlinks it; the owner deletes the objects it put there.
#include "CNodeList.h"

class CObList : public CNodeList<CObject*>
{
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CNodeList<CObject*>(nBlockSize) {}
};

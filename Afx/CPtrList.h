#pragma once
// CPtrList: a list of untyped pointers with stable positions; the list never owns what they point to.
#include "CNodeList.h"

class CPtrList : public CNodeList<void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CNodeList<void*>(nBlockSize) {}
};

#pragma once
// CResourceException: thrown (by pointer, which the catcher deletes) when a system resource such
// as a window class cannot be obtained.
#include "CObject.h"

class CResourceException : public CObject
{
public:
    CResourceException() = default;
};

[[noreturn]] inline void AfxThrowResourceException()
{
    throw new CResourceException;
}

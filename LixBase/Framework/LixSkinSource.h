#pragma once
// What loading a skin needs to read: the widget answers through its own virtual lookups, so a
// widget kind that overrides a lookup is heard here too.
#include "CString.h"

class CLixSkinSource
{
public:
    virtual ~CLixSkinSource() = default;
    virtual int ReadSkinInt(const CString& key, int nDefault) = 0;
    // The flag reader of the skin; the dock keys go through it. A flag is the integer as read.
    virtual int ReadSkinBool(const CString& key, int nDefault) { return ReadSkinInt(key, nDefault); }
    virtual CString ReadSkinText(const CString& key, const CString& strDefault) = 0;
    virtual CString ReadTradText(const CString& key, const CString& strDefault) = 0;
};

#pragma once
// A text as all of its bytes, for comparing what was read or saved: a CString compares, as a C
// string does, only up to its first NUL, so a NUL left inside a field would pass unseen.
#include <string>
#include <vector>
#include "CString.h"

inline std::string WholeText(const CString& text) { return std::string(static_cast<const char*>(text), text.GetLength()); }

inline std::vector<std::string> WholeTexts(const std::vector<CString>& texts)
{
    std::vector<std::string> whole;
    for (const CString& text : texts) whole.push_back(WholeText(text));
    return whole;
}

#pragma once
// A text cut to what its place holds, "..." after what is left, found in a bounded number of
// tries whatever the text's length: a binary search over the length kept.
#include <functional>
#include "CString.h"

namespace TextElision {

extern const char* const kEllipsis;

// The text itself when `fits` takes it; else its longest beginning (without the blanks that would
// end it) that `fits` takes with "..." after it; "..." alone when none does. `fits` is asked
// once about the whole text, then about log2 of its length times.
CString Elide(const CString& text, const std::function<bool(const CString&)>& fits);

} // namespace TextElision

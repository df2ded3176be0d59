#include "TextElision.h"

namespace TextElision {

const char* const kEllipsis = "...";

namespace {

CString Cut(const CString& text, int kept)
{
    CString left = text.Left(kept);
    left.TrimRight();
    return left + kEllipsis;
}

} // namespace

CString Elide(const CString& text, const std::function<bool(const CString&)>& fits)
{
    if (fits(text)) return text;
    int low = 0, high = text.GetLength() - 1, best = -1;
    while (low <= high) {
        const int kept = low + (high - low) / 2;
        if (fits(Cut(text, kept))) {
            best = kept;
            low = kept + 1;
        } else {
            high = kept - 1;
        }
    }
    return best < 0 ? CString(kEllipsis) : Cut(text, best);
}

} // namespace TextElision

#include "TextFit.h"

namespace {

// The shortest length of the text whose beginning does not fit, tried at lengths that double;
// the text's length when the whole text fits.
int FirstFailingLength(const CString& text, const CTextFit::Fits& fits, BOOL* whole)
{
    const int length = text.GetLength();
    for (int n = 1;; n = n > length / 2 ? length : 2 * n) {
        if (!fits(text.Left(n))) {
            *whole = FALSE;
            return n;
        }
        if (n == length) {
            *whole = TRUE;
            return length;
        }
    }
}

} // namespace

CString CTextFit::Cut(const CString& text, const Fits& fits)
{
    if (text.IsEmpty()) return text;
    BOOL whole = FALSE;
    // No beginning of this length fits, with "..." after it or not: the search stays below it.
    int failing = FirstFailingLength(text, fits, &whole);
    if (whole) return text;
    int fitting = 0;  // the longest length known to fit with "..." after it; 0 shows "..." alone
    while (failing - fitting > 1) {
        const int n = fitting + (failing - fitting) / 2;
        if (fits(text.Left(n) + kEllipsis)) fitting = n;
        else failing = n;
    }
    return text.Left(fitting) + kEllipsis;
}

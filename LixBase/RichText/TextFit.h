#pragma once
// CTextFit: a text cut to what a place holds, "..." after the part kept. The text stands whole
// when it fits; otherwise its longest beginning that fits with "..." after it; "..." alone when
// not one character does.
#include <functional>
#include "CString.h"

class CTextFit
{
public:
    // Whether a candidate, as it would be shown, fits the place.
    typedef std::function<BOOL(const CString& shown)> Fits;

    // A text that fits keeps fitting without its last characters, so the beginnings are tried
    // at lengths that double, then by halving the gap: a few measures of texts at most twice as
    // long as what the place holds, however long the text (one character at a time would
    // measure the whole remaining text at every step). An empty text stays empty.
    static CString Cut(const CString& text, const Fits& fits);

    static constexpr char kEllipsis[] = "...";
};

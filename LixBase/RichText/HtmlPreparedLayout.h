#pragma once
// HtmlPreparedLayout: what a painter's last measuring pass found, with what it was measured
// under. Labels and tips prepare their text again at every redraw, mostly unchanged; a text
// prepared again under the same conditions takes the kept result instead of a new pass.
//
// The painter's vocabulary and style sheet are conditions too: the painter forgets the kept
// layout whenever one of them changes.
#include <windows.h>
#include <vector>
#include "CString.h"
#include "HtmlImageAnimation.h"
#include "HtmlTableLayout.h"
#include "HtmlTextStyle.h"

struct HtmlPreparedLayout
{
    // The settings a measuring pass reads, besides the vocabulary.
    struct Settings
    {
        int maxWidth = 0;
        // The hovered link takes the "a:hover" rule, which may change its font.
        int hotLink = 0;
        int pixelsPerInch = 0;
        BOOL markupColors = TRUE;
        COLORREF plainColor = 0;
        BOOL newlinesAsBreaks = TRUE;

        bool operator==(const Settings& other) const
        {
            return maxWidth == other.maxWidth && hotLink == other.hotLink &&
                   pixelsPerInch == other.pixelsPerInch && markupColors == other.markupColors &&
                   plainColor == other.plainColor && newlinesAsBreaks == other.newlinesAsBreaks;
        }
    };

    // False when nothing is kept, and after a measure that read pictures: a picture can change
    // behind the same text (a file, a handle, an image list).
    bool valid = false;
    CString text;  // as the owner gave it, before preprocessing
    Settings settings;
    SIZE size = {0, 0};
    // What drawing passes change (tables are stretched to the drawing width, animations step)
    // and a new measure starts afresh, with the state a measure leaves behind.
    std::vector<HtmlTableLayout> tables;
    std::vector<HtmlImageAnimation> animations;
    HtmlTextStyle style;
    int lineCount = 0;
};

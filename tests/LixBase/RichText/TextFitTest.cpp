// A text cut to its place: the longest beginning that fits, found in a few measures of short
// texts whatever the text's length.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "TextFit.h"

TEST(TextFit, TheLongestBeginningThatFitsInAFewShortMeasures)
{
    struct Case
    {
        int length;  // of the text
        int room;    // the longest shown text that fits
        const char* shown;  // the expected result for short texts, else its length alone counts
        int shownLength;
    };
    const Case cases[] = {
        { 0, 10, "", 0 },                          // an empty text stays empty
        { 5, 10, "aaaaa", 5 },                     // a text that fits stands whole
        { 5, 5, "aaaaa", 5 },
        { 5, 4, "a...", 4 },
        { 5, 3, "...", 3 },                        // no character fits with "..." after it
        { 5, 0, "...", 3 },                        // nothing fits: "..." alone
        { 20, 10, "aaaaaaa...", 10 },
        { 1024 * 1024, 200, nullptr, 200 },        // a megabyte: the same beginning
        { 1024 * 1024, 1024 * 1024 - 1, nullptr, 1024 * 1024 - 1 },
    };
    for (const Case& c : cases) {
        const CString text = std::string(c.length, 'a').c_str();
        int measures = 0, longest = 0;
        const CString shown = CTextFit::Cut(text, [&](const CString& candidate) {
            ++measures;
            longest = std::max(longest, candidate.GetLength());
            return candidate.GetLength() <= c.room;
        });
        SCOPED_TRACE(testing::Message() << c.length << " characters, room for " << c.room);
        if (c.shown) {
            EXPECT_STREQ(c.shown, shown);
        }
        EXPECT_EQ(c.shownLength, shown.GetLength());
        if (shown != text) {
            EXPECT_EQ("...", shown.Right(3));
        }
        // Lengths that double, then halve the gap: twice the bits of the length, and no measure
        // of more than twice what fits (besides the whole text when it may fit).
        EXPECT_LE(measures, 2 * 21 + 2);
        if (c.room < c.length / 2) {
            EXPECT_LE(longest, 2 * c.room + 3);
        }
    }
}

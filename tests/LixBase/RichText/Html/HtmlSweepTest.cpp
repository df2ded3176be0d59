// Every prefix of a few rich sample texts goes through prepare and draw, wrapped and unwrapped:
// no hang, no crash, drawing never needs more than it measured, all within a time bound.
#include <gtest/gtest.h>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"
#include "HtmlSamples.h"

namespace {

const ULONGLONG kSweepBoundMs = 120000;

TEST(Sweep, EveryPrefixPreparesAndDraws)
{
    HtmlCanvas canvas(240, 200);
    CHtmlPainter painter;
    const char* const samples[] = {HtmlSamples::Styles(), HtmlSamples::Table(),
                                   HtmlSamples::Links(), HtmlSamples::Malformed()};
    const int widths[] = {0, 90};
    ULONGLONG start = GetTickCount64();
    for (const char* sample : samples) {
        CString text(sample);
        for (int length = 0; length <= text.GetLength(); ++length) {
            CString prefix = text.Left(length);
            for (int width : widths) {
                painter.SetMaxWidth(width);
                SIZE size;
                painter.PrepareText(canvas.Dc(), prefix, &size);
                int measured = static_cast<int>(painter.GetLineRecords().size());
                int drawWidth = width != 0 ? width : static_cast<int>(size.cx);
                RECT rect = {0, 0, drawWidth, 0};
                painter.DrawPreparedText(canvas.Dc(), &rect);
                if (!painter.GetPreparedText().IsEmpty()) {
                    ASSERT_EQ(measured, painter.GetPassLineCount())
                        << "width " << width << " prefix: " << (LPCSTR)prefix;
                }
            }
        }
        ASSERT_LT(GetTickCount64() - start, kSweepBoundMs);
    }
    printf("sweep took %llu ms\n", GetTickCount64() - start);
}

} // namespace

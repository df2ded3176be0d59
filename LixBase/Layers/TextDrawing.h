#pragma once
// CTextDrawing: string drawing and measuring through GDI+ that honours two string-format
// features not every GDI+ renders: vertical text and tab stops. Vertical text is laid out
// horizontally in a box turned by 90 degrees; text with tab stops is laid out piece by piece
// between the stops. Everything else goes straight to GDI+, so the result is the same
// wherever the features work natively.
#include <windows.h>
#include <gdiplus.h>
#include <vector>

class CTextDrawing
{
public:
    // As Graphics::DrawString. A box of zero width or height leaves that side unbounded.
    static Gdiplus::Status DrawString(Gdiplus::Graphics& graphics, const WCHAR* text, int length,
                                      const Gdiplus::Font& font, const Gdiplus::RectF& box,
                                      const Gdiplus::StringFormat& format,
                                      const Gdiplus::Brush& brush);

    // As Graphics::MeasureString: the box the text occupies when laid out in the given box.
    static Gdiplus::Status MeasureString(Gdiplus::Graphics& graphics, const WCHAR* text,
                                         int length, const Gdiplus::Font& font,
                                         const Gdiplus::RectF& box,
                                         const Gdiplus::StringFormat& format,
                                         Gdiplus::RectF* bounds);

    // The box of the character at index when the text is laid out without size limit from
    // origin (horizontal text only). FALSE when the character gives no box.
    static BOOL MeasureCharacter(Gdiplus::Graphics& graphics, const WCHAR* text, int length,
                                 int index, const Gdiplus::Font& font,
                                 const Gdiplus::PointF& origin,
                                 const Gdiplus::StringFormat& format, Gdiplus::RectF* bounds);

    // The boxes of every character at once, laid out as above; a character without a box
    // gets an empty one.
    static void MeasureCharacters(Gdiplus::Graphics& graphics, const WCHAR* text, int length,
                                  const Gdiplus::Font& font, const Gdiplus::PointF& origin,
                                  const Gdiplus::StringFormat& format,
                                  std::vector<Gdiplus::RectF>* boxes);
};

#pragma once
// Measures mark-up as a layer's picture lays it out within a width, for an owner that tries texts
// one after the other (a text cut shorter and shorter until it fits): one painter and one device
// context serve every measure.
#include <windows.h>
#include "CString.h"
#include "HtmlPainter.h"

class CHtmlMeasure
{
public:
    // width: the width the text wraps within, as the picture's text area is.
    explicit CHtmlMeasure(int width);
    ~CHtmlMeasure();
    CHtmlMeasure(const CHtmlMeasure&) = delete;
    CHtmlMeasure& operator=(const CHtmlMeasure&) = delete;

    // The size the text takes, as the painter measures it.
    SIZE Measure(const CString& html);
    // Whether the text shows whole in an area of that width and the height.
    bool Fits(const CString& html, int height);

private:
    CHtmlPainter m_painter;
    HDC m_dc;
    int m_width;
};

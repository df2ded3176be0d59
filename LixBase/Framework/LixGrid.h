#pragma once
// The container's layout grid: how many columns and rows of cells fit, the widget size that
// holds them exactly, and where the k-th scrolling element goes.
#include "CPoint.h"

struct LixGridMetrics
{
    int width, height;                  // current widget size
    int initialWidth, initialHeight;    // skin's initial size
    int containerX, containerY;
    int containerWidth, containerHeight;  // at the initial size
    int hMargin, vMargin, hSize, vSize;   // grid margins and cell sizes
};

class CLixGrid
{
public:
    // Columns follow the width (at most one per element); rows follow the element count.
    static CLixGrid AutoHeight(const LixGridMetrics& m, int elementCount);
    // Both dimensions snap to whole cells; the element count caps nothing.
    static CLixGrid Quantized(const LixGridMetrics& m);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    CPoint CellPosition(int index) const;

private:
    CLixGrid(const LixGridMetrics& m) : m_metrics(m), m_columns(1), m_rows(1), m_width(m.width), m_height(m.height) {}
    void FitColumns(int maxColumns);

    LixGridMetrics m_metrics;
    int m_columns, m_rows, m_width, m_height;
};

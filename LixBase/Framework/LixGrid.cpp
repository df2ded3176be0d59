#include "LixGrid.h"

#include <limits.h>

void CLixGrid::FitColumns(int maxColumns)
{
    const LixGridMetrics& m = m_metrics;
    int pitch = m.hSize + m.hMargin;
    if (pitch <= 0) return;
    m_columns = (m.width - m.initialWidth + m.containerWidth + m.hMargin) / pitch;
    if (m_columns > maxColumns) m_columns = maxColumns;
    if (m_columns < 1) m_columns = 1;
    m_width = pitch * m_columns + m.initialWidth - m.hMargin - m.containerWidth;
}

CLixGrid CLixGrid::AutoHeight(const LixGridMetrics& m, int elementCount)
{
    CLixGrid grid(m);
    grid.FitColumns(elementCount);
    int rows = (elementCount + grid.m_columns - 1) / grid.m_columns;
    if (rows > elementCount) rows = elementCount;
    grid.m_rows = rows < 1 ? 1 : rows;
    grid.m_height = grid.m_rows * (m.vSize + m.vMargin) + m.initialHeight - m.containerHeight - m.vMargin;
    return grid;
}

CLixGrid CLixGrid::Quantized(const LixGridMetrics& m)
{
    CLixGrid grid(m);
    grid.FitColumns(INT_MAX);
    int pitch = m.vSize + m.vMargin;
    if (pitch > 0) {
        grid.m_rows = (m.height - m.initialHeight + m.containerHeight + m.vMargin) / pitch;
        if (grid.m_rows < 1) grid.m_rows = 1;
        grid.m_height = pitch * grid.m_rows + m.initialHeight - m.containerHeight - m.vMargin;
    }
    return grid;
}

CPoint CLixGrid::CellPosition(int index) const
{
    const LixGridMetrics& m = m_metrics;
    int column = index % m_columns;
    int row = index / m_columns;
    return CPoint(m.containerX + column * (m.hSize + m.hMargin), m.containerY + row * (m.vMargin + m.vSize));
}

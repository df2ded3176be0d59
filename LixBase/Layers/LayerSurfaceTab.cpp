// CLayerSurface: the tab into which a rolled-up widget shrinks, with its label.
#include "LayerSurface.h"
#include "CWnd.h"
#include "LayerElement.h"
#include "LayerStatic.h"
#include "TextFit.h"

BOOL CLayerSurface::CreateTabLabel()
{
    if (!m_tabLabel)
        m_tabLabel = new CLayerStatic(this, 0, 0, 1, 1, TRUE);
    return TRUE;
}

BOOL CLayerSurface::SetTabSize(int length, int weight)
{
    if (!m_tabLabel)
        return TRUE;
    m_tabLength = length;
    m_tabWeight = weight;
    return TRUE;
}

BOOL CLayerSurface::SetTabBackground(int offset, int margin, CString imagePath, int cutLeft,
                                     int cutTop, int cutRight, int cutBottom)
{
    if (!m_tabLabel)
        return TRUE;
    m_tabOffset = offset;
    m_tabMargin = margin;
    m_tabBackground = imagePath;
    m_tabCutLeft = cutLeft;
    m_tabCutTop = cutTop;
    m_tabCutRight = cutRight;
    m_tabCutBottom = cutBottom;
    return TRUE;
}

BOOL CLayerSurface::SetTabImage(CString path)
{
    m_tabImage = path;
    m_tabShellItem = nullptr;
    return TRUE;
}

BOOL CLayerSurface::SetTabShellItem(CEasyPidl* item)
{
    m_tabShellItem = item;
    m_tabImage.Empty();
    return TRUE;
}

BOOL CLayerSurface::SetTabTextStyle(CString text, CString font, int size, int type, int alpha,
                                    int red, int green, int blue)
{
    if (!m_tabLabel)
        return TRUE;
    m_tabText = text;
    m_tabFont = font;
    m_tabFontSize = size;
    m_tabFontType = type;
    m_tabTextColor[0] = alpha;
    m_tabTextColor[1] = red;
    m_tabTextColor[2] = green;
    m_tabTextColor[3] = blue;
    return TRUE;
}

BOOL CLayerSurface::SetTabOutline(int alpha, int red, int green, int blue)
{
    if (!m_tabLabel)
        return TRUE;
    m_tabOutline[0] = alpha;
    m_tabOutline[1] = red;
    m_tabOutline[2] = green;
    m_tabOutline[3] = blue;
    return TRUE;
}

BOOL CLayerSurface::SetTabShadowed(BOOL shadowed)
{
    if (m_tabLabel)
        m_tabShadowed = shadowed;
    return TRUE;
}

BOOL CLayerSurface::SetTabText(CString text)
{
    if (!m_tabLabel || text == m_tabText)
        return TRUE; // the same text draws the same tab
    m_tabText = text;
    if (m_rolled)
        DrawTab(m_side);
    return TRUE;
}

BOOL CLayerSurface::RedrawTab()
{
    if (m_tabLabel && m_rolled)
        DrawTab(m_side);
    return TRUE;
}

BOOL CLayerSurface::RollToTab(int side)
{
    if (!m_tabLabel)
        return FALSE;
    m_side = side;
    if (m_rolled)
        return TRUE;
    AnimateRoll(side);

    RECT window = {};
    ::GetWindowRect(OwnerHwnd(), &window);
    m_position.x = window.left;
    m_position.y = window.top;
    const BOOL alongTopOrBottom = side == 2 || side == 3;
    m_tabWidth = alongTopOrBottom ? m_tabLength : m_tabWeight;
    m_tabHeight = alongTopOrBottom ? m_tabWeight : m_tabLength;
    m_tabPosition = m_position;
    if (side == 1)
        m_tabPosition.x = window.left + m_width - m_tabWidth;
    else if (side == 3)
        m_tabPosition.y = window.top + m_height - m_tabHeight;
    m_savedPosition = m_position;
    m_savedWidth = m_width;
    m_savedHeight = m_height;

    Resize(m_tabPosition.x, m_tabPosition.y, m_tabWidth, m_tabHeight);
    m_rolled = TRUE;
    m_tabLabel->GetElement()->Show(TRUE);
    DrawTab(side);
    return TRUE;
}

BOOL CLayerSurface::UnrollTab(int side)
{
    if (!m_tabLabel)
        return TRUE;
    m_side = side;
    if (!m_rolled)
        return TRUE;
    m_rolled = FALSE;
    m_tabLabel->GetElement()->Show(FALSE);
    Resize(m_savedPosition.x, m_savedPosition.y, m_savedWidth, m_savedHeight);
    AnimateUnroll(side);
    return TRUE;
}

CString CLayerSurface::FitTabText(int side, int iconSize, BOOL hasIcon) const
{
    // A tab too short for any character, or without text, shows "...".
    if (m_tabText.IsEmpty())
        return "...";
    const int m = m_tabMargin;
    const BOOL vertical = side == 0 || side == 1;
    const int across = vertical ? m_tabWidth - 2 * m : m_tabHeight - 2 * m;
    const int along = (vertical ? m_tabHeight : m_tabWidth) - 3 * m - (hasIcon ? iconSize : 0);
    return CTextFit::Cut(m_tabText, [&](const CString& text) {
        const CSize size = vertical
            ? m_tabLabel->MeasureTextForHeight(along, text, m_tabFont, m_tabFontSize,
                                               m_tabFontType, 0, 0, TRUE)
            : m_tabLabel->MeasureText(along, text, m_tabFont, m_tabFontSize, m_tabFontType, 0,
                                      0, FALSE);
        return (vertical ? size.cx : size.cy) < across;
    });
}

void CLayerSurface::PlaceTabLabel(int side, int iconSize, BOOL hasIcon)
{
    struct Placement
    {
        int x, y, extraWidth, extraHeight;      // in units of the tab offset
        int iconMargins[4];                      // offset units added to left, top, right, bottom
        int hAlign, vAlign;
        int textMargins[4];                      // offset units added to left, top, right, bottom
    };
    static const Placement placements[4] = {
        {-1, 0, 1, 0, {1, 0, 0, 0}, 0, 1, {1, 0, 0, 0}},  // left edge
        {0, 0, 1, 0, {0, 0, 1, 0}, 0, 1, {0, 0, 1, 0}},   // right edge
        {0, -1, 0, 1, {0, 1, 0, 0}, 1, 0, {0, 1, 0, 0}},  // top edge
        {0, 0, 0, 1, {0, 0, 0, 1}, 1, 0, {0, 0, 0, 1}},   // bottom edge
    };
    const Placement& p = placements[side];
    const int o = m_tabOffset;
    const int m = m_tabMargin;
    CLayerElement* label = m_tabLabel->GetElement();
    label->SetPos(p.x * o, p.y * o);
    label->Resize(m_tabWidth + p.extraWidth * o, m_tabHeight + p.extraHeight * o);

    const int* im = p.iconMargins;
    if (m_tabShellItem)
        m_tabLabel->SetImageFromShellItem(m_tabShellItem, im[0] * o + m, im[1] * o + m,
                                          im[2] * o + m, im[3] * o + m);
    else if (!m_tabImage.IsEmpty())
        m_tabLabel->SetImage(m_tabImage, im[0] * o + m, im[1] * o + m, im[2] * o + m,
                             im[3] * o + m);
    else
        m_tabLabel->SetImage("", 0, 0, 0, 0);
    m_tabLabel->SetImageHAlign(p.hAlign);
    m_tabLabel->SetImageVAlign(p.vAlign);

    const BOOL vertical = side == 0 || side == 1;
    m_tabShownText = FitTabText(side, iconSize, hasIcon);
    m_tabLabel->SetText(m_tabShownText, m_tabFont, m_tabFontSize, m_tabFontType, 0, 0, vertical,
                        m_tabTextColor[0], m_tabTextColor[1], m_tabTextColor[2],
                        m_tabTextColor[3]);
    // The icon takes the space at the start of the text: above it on the side edges, before
    // it on the top and bottom edges.
    const int i = hasIcon ? iconSize : 0;
    const int* tm = p.textMargins;
    m_tabLabel->SetTextMargins(tm[0] * o + m + (vertical ? 0 : i), tm[1] * o + m + (vertical ? i : 0),
                               tm[2] * o + m, tm[3] * o + m);
    m_tabLabel->SetTextOutline(m_tabOutline[0], m_tabOutline[1], m_tabOutline[2],
                               m_tabOutline[3]);
    m_tabLabel->SetTextShadowed(m_tabShadowed);
}

BOOL CLayerSurface::DrawTab(int side)
{
    if (!m_tabLabel)
        return TRUE;
    m_side = side;
    TakeWindowRect();
    if (!m_buffer.IsReady())
        return TRUE;
    m_buffer.ClearAll();
    Gdiplus::Graphics* graphics = m_buffer.GetGraphics();
    CLayerAnimator::SetFrameQuality(graphics);
    graphics->ResetClip();
    graphics->ResetTransform();

    if (side >= 0 && side <= 3) {
        const BOOL hasIcon = m_tabShellItem != nullptr || !m_tabImage.IsEmpty();
        const int iconSize = (side == 0 || side == 1) ? m_tabWidth - 2 * m_tabMargin
                                                      : m_tabHeight - 2 * m_tabMargin;
        PlaceTabLabel(side, iconSize, hasIcon);
    }
    m_tabLabel->SetBackgroundImage(m_tabBackground, m_tabCutLeft, m_tabCutTop, m_tabCutRight,
                                   m_tabCutBottom);
    m_tabLabel->GetElement()->Paint(graphics);
    PushPicture();
    return TRUE;
}

#include "LayerControlCore.h"
#include "LayerImage.h"
#include "LayerSurface.h"

CLayerControlCore::CLayerControlCore(CLayerSurface* surface, int x, int y, int width,
                                     int height, BOOL keepBitmap, BOOL windowOnDemand)
    : m_element(*this), m_picture(new CLayerImage(width, height, keepBitmap)),
      m_windowOnDemand(windowOnDemand)
{
    m_element.SetPos(x, y);
    m_element.SetWidth(width);
    m_element.SetHeight(height);
    m_element.SetSurface(surface);
    if (windowOnDemand)
        surface->NoteWindowOnDemand();
}

void CLayerControlCore::CreateWindowUnlessOnDemand()
{
    if (!m_windowOnDemand)
        CreateControlWindow(InitialRect(), WS_VISIBLE);
}

CLayerControlCore::~CLayerControlCore()
{
    m_element.Unregister();
    delete m_picture;
}

BOOL CLayerControlCore::IsTopLevelActive(HWND control)
{
    HWND topLevel = ::GetAncestor(control, GA_ROOT);
    return topLevel && ::GetLastActivePopup(topLevel) == ::GetForegroundWindow();
}

void CLayerControlCore::ValidateWithoutDrawing(HWND control)
{
    PAINTSTRUCT paint;
    ::BeginPaint(control, &paint);
    ::EndPaint(control, &paint);
}

RECT CLayerControlCore::InitialRect() const
{
    POINT pos;
    m_element.GetDrawPos(&pos);
    RECT rect = {pos.x, pos.y, pos.x + m_element.GetWidth(), pos.y + m_element.GetHeight()};
    return rect;
}

BOOL CLayerControlCore::EchoPointerMove(const POINT& point)
{
    if (point.x == m_lastMoveX && point.y == m_lastMoveY)
        return FALSE;
    m_lastMoveX = point.x;
    m_lastMoveY = point.y;
    if (m_element.GetEnterMessage() && !m_pointerEntered) {
        m_element.PostOwnerMessage(m_element.GetEnterMessage());
        m_pointerEntered = TRUE;
    }
    m_element.PostOwnerMessage(m_element.GetMoveMessage(), point.x, point.y);
    return TRUE;
}

BOOL CLayerControlCore::SetFocusFrame(int width, int alpha, int red, int green, int blue)
{
    return m_picture->SetFocusFrame(width, alpha, red, green, blue);
}

BOOL CLayerControlCore::SetBackgroundColor(int alpha, int red, int green, int blue)
{
    return m_picture->SetBackgroundColor(alpha, red, green, blue);
}

BOOL CLayerControlCore::SetBorder(int width, int alpha, int red, int green, int blue)
{
    return m_picture->SetBorder(width, alpha, red, green, blue);
}

BOOL CLayerControlCore::SetBackgroundImage(CString path, int cutLeft, int cutTop, int cutRight,
                                           int cutBottom)
{
    return m_picture->SetBackgroundImage(path, cutLeft, cutTop, cutRight, cutBottom);
}

BOOL CLayerControlCore::SetBackgroundAlphaPercent(int percent)
{
    return m_picture->SetBackgroundAlphaPercent(percent);
}

BOOL CLayerControlCore::SetBackgroundLumPercent(int percent)
{
    return m_picture->SetBackgroundLumPercent(percent);
}

BOOL CLayerControlCore::SetImage(CString path, int left, int top, int right, int bottom)
{
    return m_picture->SetImage(path, left, top, right, bottom);
}

BOOL CLayerControlCore::SetImageFromIcon(HICON icon, int left, int top, int right, int bottom)
{
    return m_picture->SetImageFromIcon(icon, left, top, right, bottom);
}

BOOL CLayerControlCore::SetImageFromBitmap(HBITMAP bitmap, int left, int top, int right,
                                           int bottom)
{
    return m_picture->SetImageFromBitmap(bitmap, left, top, right, bottom);
}

BOOL CLayerControlCore::SetImageFromShellItem(CEasyPidl* item, int left, int top, int right,
                                              int bottom)
{
    return m_picture->SetImageFromShellItem(item, left, top, right, bottom);
}

BOOL CLayerControlCore::SetImageHAlign(int align)
{
    return m_picture->SetImageHAlign(align);
}

BOOL CLayerControlCore::SetImageVAlign(int align)
{
    return m_picture->SetImageVAlign(align);
}

BOOL CLayerControlCore::SetImageAlphaPercent(int percent)
{
    return m_picture->SetImageAlphaPercent(percent);
}

BOOL CLayerControlCore::SetImageLast(BOOL last)
{
    return m_picture->SetImageLast(last);
}

BOOL CLayerControlCore::SetMeter(int direction, int alpha, int red, int green, int blue)
{
    return m_picture->SetMeter(direction, alpha, red, green, blue);
}

BOOL CLayerControlCore::SetMeterMargins(int left, int top, int right, int bottom)
{
    return m_picture->SetMeterMargins(left, top, right, bottom);
}

BOOL CLayerControlCore::SetMeterLevel(int percent)
{
    return m_picture->SetMeterLevel(percent);
}

BOOL CLayerControlCore::SetText(CString text, CString fontName, int fontSize, int fontType,
                                int vAlign, int hAlign, int verticalText, int alpha, int red,
                                int green, int blue)
{
    return m_picture->SetText(text, fontName, fontSize, fontType, vAlign, hAlign, verticalText,
                              alpha, red, green, blue);
}

BOOL CLayerControlCore::SetTextMargins(int left, int top, int right, int bottom)
{
    return m_picture->SetTextMargins(left, top, right, bottom);
}

BOOL CLayerControlCore::SetTextOutline(int alpha, int red, int green, int blue)
{
    return m_picture->SetTextOutline(alpha, red, green, blue);
}

BOOL CLayerControlCore::SetTextShadowed(BOOL shadowed)
{
    return m_picture->SetTextShadowed(shadowed);
}

BOOL CLayerControlCore::UpdateText(CString text)
{
    return m_picture->UpdateText(text);
}

BOOL CLayerControlCore::SetHtmlText(CString text, int left, int top, int right, int bottom)
{
    return m_picture->SetHtmlText(text, left, top, right, bottom);
}

BOOL CLayerControlCore::SetHtmlHPosition(int position)
{
    return m_picture->SetHtmlHPosition(position);
}

BOOL CLayerControlCore::SetHtmlVPosition(int position)
{
    return m_picture->SetHtmlVPosition(position);
}

BOOL CLayerControlCore::SetHtmlAlphaPercent(int percent)
{
    return m_picture->SetHtmlAlphaPercent(percent);
}

CSize CLayerControlCore::MeasureText(int width, CString text, CString fontName, int fontSize,
                                     int fontType, int vAlign, int hAlign, int verticalText)
{
    return CLayerImage::MeasureText(width, text, fontName, fontSize, fontType, vAlign, hAlign,
                                    verticalText);
}

CSize CLayerControlCore::MeasureTextForHeight(int height, CString text, CString fontName,
                                              int fontSize, int fontType, int vAlign,
                                              int hAlign, int verticalText)
{
    return CLayerImage::MeasureTextForHeight(height, text, fontName, fontSize, fontType, vAlign,
                                             hAlign, verticalText);
}

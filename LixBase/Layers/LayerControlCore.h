#pragma once
// What every skinned control carries beside its window: its element on the surface and its
// picture, with the setters that only pass through to the picture. A setter neither
// invalidates nor redraws: the caller invalidates the element afterwards.
#include <windows.h>
#include "CSize.h"
#include "CString.h"
#include "LayerControlElement.h"

class CLayerImage;
class CLayerSurface;
class CEasyPidl;

class CLayerControlCore
{
public:
    CLayerElement* GetElement() { return &m_element; }
    CLayerImage* GetPicture() const { return m_picture; }

    BOOL SetFocusFrame(int width, int alpha, int red, int green, int blue);
    BOOL SetBackgroundColor(int alpha, int red, int green, int blue);
    BOOL SetBorder(int width, int alpha, int red, int green, int blue);
    BOOL SetBackgroundImage(CString path, int cutLeft, int cutTop, int cutRight, int cutBottom);
    BOOL SetBackgroundAlphaPercent(int percent);
    BOOL SetBackgroundLumPercent(int percent);
    BOOL SetImage(CString path, int left, int top, int right, int bottom);
    BOOL SetImageFromIcon(HICON icon, int left, int top, int right, int bottom);
    BOOL SetImageFromBitmap(HBITMAP bitmap, int left, int top, int right, int bottom);
    BOOL SetImageFromShellItem(CEasyPidl* item, int left, int top, int right, int bottom);
    BOOL SetImageHAlign(int align);
    BOOL SetImageVAlign(int align);
    BOOL SetImageAlphaPercent(int percent);
    BOOL SetImageLast(BOOL last);
    BOOL SetMeter(int direction, int alpha, int red, int green, int blue);
    BOOL SetMeterMargins(int left, int top, int right, int bottom);
    BOOL SetMeterLevel(int percent);
    BOOL SetText(CString text, CString fontName, int fontSize, int fontType, int vAlign,
                 int hAlign, int verticalText, int alpha, int red, int green, int blue);
    BOOL SetTextMargins(int left, int top, int right, int bottom);
    BOOL SetTextOutline(int alpha, int red, int green, int blue);
    BOOL SetTextShadowed(BOOL shadowed);
    BOOL UpdateText(CString text);
    BOOL SetHtmlText(CString text, int left, int top, int right, int bottom);
    BOOL SetHtmlHPosition(int position);
    BOOL SetHtmlVPosition(int position);
    BOOL SetHtmlAlphaPercent(int percent);
    CSize MeasureText(int width, CString text, CString fontName, int fontSize, int fontType,
                      int vAlign, int hAlign, int verticalText);
    CSize MeasureTextForHeight(int height, CString text, CString fontName, int fontSize,
                               int fontType, int vAlign, int hAlign, int verticalText);

    // What the element asks of its control.
    virtual HWND GetControlHwnd() const = 0;
    // A control made with its window on demand has none until its element makes it (the
    // surface's MakeControlWindows): most widgets are never touched, and a window costs its
    // creation and every move.
    BOOL IsWaitingForWindow() const { return m_windowOnDemand && GetControlHwnd() == nullptr; }
    // Creates the control's child window over the rectangle of the owner's client area, with
    // the style bits given beside the control's own; only a control that can wait has one.
    virtual BOOL CreateControlWindow(const RECT& rect, DWORD style) { return FALSE; }
    virtual void DeleteControl() = 0;
    // The hover look, set on the picture before each paint.
    virtual void ApplyHoverLook() {}
    // Called before the control is drawn where it can be seen, before its window is placed: a
    // control made light (a row of a long list, most of which nobody scrolls to) learns here
    // that it is seen and wants its look.
    virtual void PrepareToShow() {}
    // Called when the control is hidden or parked: a control may give its bitmap back.
    virtual void ReleaseHiddenBitmap() {}

protected:
    // Builds the element (position, size, surface) and the picture; the control registers
    // the element and then creates its window, unless the window waits for its first use.
    CLayerControlCore(CLayerSurface* surface, int x, int y, int width, int height,
                      BOOL keepBitmap, BOOL windowOnDemand = FALSE);
    // Creates the window now, visible, unless it waits for its first use.
    void CreateWindowUnlessOnDemand();
    // Unregisters the element before anything else and deletes the picture.
    virtual ~CLayerControlCore();

    // The active state that lets a control keep the focus: its top-level window's last
    // active popup is the foreground window.
    static BOOL IsTopLevelActive(HWND control);
    // WM_PAINT of a control: the surface draws it, the window only has to be validated.
    static void ValidateWithoutDrawing(HWND control);
    // Child window of a skinned control: the surface owner's child, id 0, at the element.
    RECT InitialRect() const;
    // Tells the owner of a pointer move over the control: its enter message once, until
    // ForgetPointerEntered, then its move message with the position. A repeat of the last
    // position is dropped before anything is posted: FALSE then.
    BOOL EchoPointerMove(const POINT& point);
    void ForgetPointerEntered() { m_pointerEntered = FALSE; }

    CLayerControlElement m_element;
    CLayerImage* m_picture;

private:
    const BOOL m_windowOnDemand;
    int m_lastMoveX = 0, m_lastMoveY = 0;
    BOOL m_pointerEntered = FALSE;

    CLayerControlCore(const CLayerControlCore&) = delete;
    CLayerControlCore& operator=(const CLayerControlCore&) = delete;
};

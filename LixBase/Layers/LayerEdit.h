#pragma once
// The skinned multi-line text field. A real edit window, a child of the widget window, does the
// editing (keys, caret, undo, clipboard, the text buffer) but is never seen: the layered widget
// window shows only its surface. What the user sees is the control's picture, whose edit-text
// pass draws the text, the caret and two thumbless scroll zones. The control keeps both in step:
// it copies text and caret into the picture after key strokes and on a short timer, turns
// presses into caret positions through the picture's hit test, and drags on the zones into
// scroll percents. The selection is never drawn; a keyboard selection collapses to its start.
#include "CEdit.h"
#include "LayerControlCore.h"
#include "LixMessages.h"

class CLayerEdit : public CEdit, public CLayerControlCore
{
    DECLARE_DYNAMIC(CLayerEdit)
public:
    CLayerEdit(CLayerSurface* surface, int x, int y, int width, int height);

    BOOL SetInactiveColor(int alpha, int red, int green, int blue);
    BOOL SetActiveColor(int alpha, int red, int green, int blue);
    BOOL SetScrollSizes(int hZoneHeight, int vZoneWidth);
    BOOL SetTextMargins(int left, int top, int right, int bottom);
    BOOL SetFont(CString name);
    BOOL SetFontSize(int size);
    BOOL SetTextColor(int alpha, int red, int green, int blue);
    BOOL SetDoubledColor(int alpha, int red, int green, int blue);
    BOOL SetShadowed(BOOL shadowed);
    BOOL SetCaretPen(BOOL on, int alpha, int red, int green, int blue);
    BOOL SetScrollColor(int alpha, int red, int green, int blue);

    // Cuts the text to the limit and gives it to the edit window with an empty selection at the
    // start or the end; the picture shows it without a caret. The caller invalidates.
    BOOL SetText(CString text, BOOL caretAtStart);
    CString GetText() const;
    int GetLimit() const { return m_limit; }
    BOOL IsActive() const { return m_active; }
    // The scroll percents of the last zone drags; -1 while the text follows the caret.
    int GetHScrollPercent() const { return m_hPercent; }
    int GetVScrollPercent() const { return m_vPercent; }

    // A WM_COMMAND id posted to the owner at every change of the text that is kept (typing,
    // pasting, undo), so that the owner can keep what was typed; 0 posts nothing.
    BOOL SetChangeCommand(UINT id) { m_changeCommand = id; return TRUE; }

    HWND GetControlHwnd() const override { return GetSafeHwnd(); }
    void DeleteControl() override { delete this; }

    // Where the pointer is, in screen coordinates; tests replace it (NULL restores the real one).
    typedef BOOL (*CursorPosFn)(POINT* point);
    static void SetCursorSource(CursorPosFn source);

protected:
    afx_msg void OnChange();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    struct Argb4 { int alpha, red, green, blue; };

    // Copies the edit window's text and caret into the picture when either changed; TRUE then.
    BOOL Sync();
    void StartSync(UINT period);
    void StopSync();
    void DropActiveLook();
    void ShowCaretAt(const CString& text, int caret);
    void SelectCaret(int caret);
    void ApplyBackground(const Argb4& color);
    void StartZoneDrag(BOOL vertical);
    void DragVertically(const POINT& cursor);
    void DragHorizontally(const POINT& cursor);
    RECT VerticalZone() const;
    RECT HorizontalZone() const;
    POINT ClientCursor() const;
    BOOL InVerticalZone(const POINT& point) const;
    BOOL InHorizontalZone(const POINT& point) const;
    static void SetZoneCursor(BOOL vertical);
    static int Clamp255(int value);

    BOOL m_changed = FALSE;
    BOOL m_zonePress = FALSE;
    BOOL m_active = FALSE;
    BOOL m_keyTimer = FALSE;
    UINT m_syncPeriod = 0;  // the sync timer's period while it runs, else 0
    BOOL m_hDrag = FALSE, m_vDrag = FALSE;
    int m_prevCursorX = 0, m_prevCursorY = 0;
    int m_hPercent = -1, m_vPercent = -1;
    int m_caret = 0;
    CString m_previousText;
    int m_limit = 1024;
    int m_vZoneWidth = 10, m_hZoneHeight = 10;
    Argb4 m_inactive = {100, 255, 255, 255};
    Argb4 m_activeColor = {255, 255, 255, 255};
    int m_marginTop = 0, m_marginBottom = 0, m_marginLeft = 0, m_marginRight = 0;
    UINT m_changeCommand = 0;
    // Set while the control itself puts a text into the edit window: not a user's change.
    BOOL m_settingText = FALSE;

    static CursorPosFn s_cursorPos;
};

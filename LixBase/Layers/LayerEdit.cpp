#include "LayerEdit.h"
#include <algorithm>
#include "LayerImage.h"
#include "LayerSurface.h"

IMPLEMENT_DYNAMIC(CLayerEdit, CEdit)

BEGIN_MESSAGE_MAP(CLayerEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// WS_CHILD, WS_VISIBLE, ES_MULTILINE, ES_AUTOVSCROLL, ES_AUTOHSCROLL, ES_WANTRETURN.
const DWORD kEditStyle = 0x500010C4;
const UINT kActiveSyncMs = 80;
const UINT kKeyHeldSyncMs = 200;
const UINT kKeyReleasedSyncMs = 70;
// A drag step is measured from 5 pixels inside a zone's ends.
const int kZoneEndRoom = 5;
// One wheel notch of 120 moves the text by 24 pixels.
const int kWheelDivisor = 5;

BOOL Inside(const RECT& rect, const POINT& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

static BOOL SystemCursorPos(POINT* point) { return ::GetCursorPos(point); }

CLayerEdit::CursorPosFn CLayerEdit::s_cursorPos = &SystemCursorPos;

void CLayerEdit::SetCursorSource(CursorPosFn source)
{
    s_cursorPos = source ? source : &SystemCursorPos;
}

CLayerEdit::CLayerEdit(CLayerSurface* surface, int x, int y, int width, int height)
    : CLayerControlCore(surface, x, y, width, height, TRUE)
{
    m_element.Register();
    Create(kEditStyle, InitialRect(), surface->GetOwner(), 0);
    m_picture->InitEditStyle("", "Arial", 24, 0, 0, 0, 0, 255, 0, 0, 0);
    m_picture->SetEditText("", -1);
    m_picture->SetCaretPen(TRUE, 255, 0, 0, 0);
    ApplyBackground(m_inactive);
    m_picture->SetEditScrollSizes(m_hZoneHeight, m_vZoneWidth);
    m_picture->SetEditScrollColor(200, 200, 200, 200);
}

int CLayerEdit::Clamp255(int value)
{
    return std::min(std::max(value, 0), 255);
}

void CLayerEdit::ApplyBackground(const Argb4& color)
{
    m_picture->SetBackgroundColor(color.alpha, color.red, color.green, color.blue);
}

BOOL CLayerEdit::SetInactiveColor(int alpha, int red, int green, int blue)
{
    m_inactive = {Clamp255(alpha), Clamp255(red), Clamp255(green), Clamp255(blue)};
    ApplyBackground(m_inactive);
    return TRUE;
}

BOOL CLayerEdit::SetActiveColor(int alpha, int red, int green, int blue)
{
    m_activeColor = {Clamp255(alpha), Clamp255(red), Clamp255(green), Clamp255(blue)};
    return TRUE;
}

BOOL CLayerEdit::SetScrollSizes(int hZoneHeight, int vZoneWidth)
{
    m_hZoneHeight = hZoneHeight;
    m_vZoneWidth = vZoneWidth;
    return m_picture->SetEditScrollSizes(hZoneHeight, vZoneWidth);
}

BOOL CLayerEdit::SetTextMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    return m_picture->SetEditMargins(left, top, right, bottom);
}

BOOL CLayerEdit::SetFont(CString name) { return m_picture->SetEditFont(name); }

BOOL CLayerEdit::SetFontSize(int size) { return m_picture->SetEditFontSize(size); }

BOOL CLayerEdit::SetTextColor(int alpha, int red, int green, int blue)
{
    return m_picture->SetEditTextColor(alpha, red, green, blue);
}

BOOL CLayerEdit::SetDoubledColor(int alpha, int red, int green, int blue)
{
    return m_picture->SetEditDoubledColor(alpha, red, green, blue);
}

BOOL CLayerEdit::SetShadowed(BOOL shadowed) { return m_picture->SetEditShadowed(shadowed); }

BOOL CLayerEdit::SetCaretPen(BOOL on, int alpha, int red, int green, int blue)
{
    return m_picture->SetCaretPen(on, alpha, red, green, blue);
}

BOOL CLayerEdit::SetScrollColor(int alpha, int red, int green, int blue)
{
    return m_picture->SetEditScrollColor(alpha, red, green, blue);
}

BOOL CLayerEdit::SetText(CString text, BOOL caretAtStart)
{
    text = text.Left(m_limit);
    m_settingText = TRUE;
    SetWindowText(text);
    m_settingText = FALSE;
    m_previousText = text;
    m_picture->SetEditText(text, -1);
    m_caret = caretAtStart ? 0 : text.GetLength();
    SelectCaret(m_caret);
    return TRUE;
}

CString CLayerEdit::GetText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

void CLayerEdit::SelectCaret(int caret)
{
    SetSel(caret, caret);
}

void CLayerEdit::ShowCaretAt(const CString& text, int caret)
{
    m_picture->SetEditText(text, caret);
}

// A change that would pass the limit is undone as a whole. Every kept change also becomes the
// text to go back to, so that a refused paste never takes an earlier, not yet drawn change
// with it.
void CLayerEdit::OnChange()
{
    if (m_settingText)
        return;
    if (GetWindowTextLength() > m_limit) {
        m_settingText = TRUE;
        SetWindowText(m_previousText);
        m_settingText = FALSE;
        SelectCaret(m_picture->GetEditCaret());
        return;
    }
    m_changed = TRUE;
    m_previousText = GetText();
    m_element.PostOwnerCommand(m_changeCommand);
    // A change that no key release draws (a paste or undo from a menu) is drawn at the next tick.
    if (!m_syncPeriod)
        StartSync(kKeyReleasedSyncMs);
}

void CLayerEdit::StartSync(UINT period)
{
    SetTimer(IDT_EDIT_SYNC, period, nullptr);
    m_syncPeriod = period;
}

void CLayerEdit::StopSync()
{
    KillTimer(IDT_EDIT_SYNC);
    m_syncPeriod = 0;
    m_keyTimer = FALSE;
}

BOOL CLayerEdit::Sync()
{
    int start = 0, end = 0;
    GetSel(start, end);
    if (!m_changed && start == m_caret)
        return FALSE;
    CString text = GetText();
    m_previousText = text;
    m_caret = start;
    ShowCaretAt(text, m_active ? m_caret : -1);
    m_picture->SetClickPoint(-1, -1);
    m_changed = FALSE;
    SelectCaret(m_caret);
    m_element.Invalidate();
    return TRUE;
}

// The timer runs while there is something to copy: it stops at the first tick that finds the
// text and the caret as they were, unless a key is held.
void CLayerEdit::OnTimer(UINT_PTR id)
{
    if (id == IDT_EDIT_SYNC && !Sync() && !m_keyTimer)
        StopSync();
    CEdit::OnTimer(id);
}

void CLayerEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CEdit::OnKeyDown(key, repeat, flags);
    if (!m_keyTimer) {
        StartSync(kKeyHeldSyncMs);
        m_keyTimer = TRUE;
    }
}

// Every release draws at once, and only once: the sync invalidates the element, the surface
// pushes it at its next refresh.
void CLayerEdit::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    CEdit::OnKeyUp(key, repeat, flags);
    if (m_keyTimer) {
        StartSync(kKeyReleasedSyncMs);
        m_keyTimer = FALSE;
    }
    m_changed = TRUE;
    Sync();
}

void CLayerEdit::OnSetFocus(CWnd* oldWindow)
{
    if (m_active)
        return;
    m_active = TRUE;
    ApplyBackground(m_activeColor);
    if (IsTopLevelActive(m_hWnd)) {
        if (m_element.HasTabStop())
            m_picture->ShowFocusFrame(TRUE);
        ShowCaretAt(GetText(), m_caret);
        SelectCaret(m_caret);
        StartSync(kActiveSyncMs);
    } else {
        ShowCaretAt(GetText(), -1);
    }
    m_element.ScrollIntoView(&m_element);
    m_element.Invalidate();
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
}

void CLayerEdit::OnKillFocus(CWnd* newWindow)
{
    if (newWindow && newWindow->GetSafeHwnd() == ::GetParent(m_hWnd) && !m_active)
        return;
    DropActiveLook();
}

void CLayerEdit::DropActiveLook()
{
    m_prevCursorX = 0;
    m_prevCursorY = 0;
    m_active = FALSE;
    ForgetPointerEntered();
    if (m_element.HasTabStop())
        m_picture->ShowFocusFrame(FALSE);
    m_hPercent = -1;
    m_vPercent = -1;
    m_picture->SetScrollPercents(-1, -1);
    ShowCaretAt(GetText(), -1);
    ApplyBackground(m_inactive);
    StopSync();
    m_element.Invalidate();
}

void CLayerEdit::OnMouseLeave()
{
    if (!m_active)
        return;
    POINT cursor = ClientCursor();
    BOOL over = cursor.x >= 0 && cursor.x < m_element.GetWidth() && cursor.y >= 0 &&
                cursor.y < m_element.GetHeight();
    if (over && m_element.IsFront())
        return;
    if (!m_element.HasTabStop() || !IsTopLevelActive(m_hWnd))
        DropActiveLook();
}

RECT CLayerEdit::VerticalZone() const
{
    int w = m_element.GetWidth(), h = m_element.GetHeight();
    RECT zone = {w - m_marginRight - m_vZoneWidth, m_marginTop, w - m_marginRight,
                 h - m_marginBottom - m_hZoneHeight};
    return zone;
}

RECT CLayerEdit::HorizontalZone() const
{
    int w = m_element.GetWidth(), h = m_element.GetHeight();
    RECT zone = {m_marginLeft, h - m_marginBottom - m_hZoneHeight,
                 w - m_marginRight - m_vZoneWidth, h - m_marginBottom};
    return zone;
}

BOOL CLayerEdit::InVerticalZone(const POINT& point) const
{
    return m_picture->HasVScrollBar() && Inside(VerticalZone(), point);
}

BOOL CLayerEdit::InHorizontalZone(const POINT& point) const
{
    return m_picture->HasHScrollBar() && Inside(HorizontalZone(), point);
}

POINT CLayerEdit::ClientCursor() const
{
    POINT cursor = {0, 0};
    s_cursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    return cursor;
}

void CLayerEdit::SetZoneCursor(BOOL vertical)
{
    ::SetCursor(::LoadCursor(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));
}

void CLayerEdit::StartZoneDrag(BOOL vertical)
{
    SetCapture();
    (vertical ? m_vDrag : m_hDrag) = TRUE;
    m_zonePress = TRUE;
    SetZoneCursor(vertical);
}

// The first press on an inactive field only activates it; a press on a shown zone starts its
// drag; any other press moves the caret to the character under the pointer. The owner hears
// of every press but those on a zone: a widget that moves with a press on its background would
// otherwise take the drag away from the zone.
void CLayerEdit::OnLButtonDown(UINT flags, CPoint point)
{
    const BOOL vertical = InVerticalZone(point), horizontal = InHorizontalZone(point);
    if (!vertical && !horizontal)
        m_element.PostOwnerClick();
    ApplyBackground(m_activeColor);
    if (vertical)
        StartZoneDrag(TRUE);
    if (horizontal)
        StartZoneDrag(FALSE);
    if (!m_active) {
        if (m_element.HasTabStop())
            m_picture->ShowFocusFrame(TRUE);
        SetFocus();
        return;
    }
    if (m_zonePress)
        return;
    m_picture->SetClickPoint(point);
    m_element.ScrollIntoView(&m_element);
    m_picture->Render();
    m_hPercent = -1;
    m_vPercent = -1;
    m_picture->SetScrollPercents(-1, -1);
    // The caret never stands between CR and LF: a press right of a line's end lands before
    // its CR.
    CString text = GetText();
    int caret = m_picture->GetEditCaret();
    if (caret >= 0 && caret < text.GetLength() && text[caret] == '\r')
        caret--;
    if (caret >= 0 && caret < text.GetLength() && text[caret] == '\n')
        caret--;
    m_caret = caret;
    ShowCaretAt(text, caret);
    SelectCaret(caret);
    m_element.Invalidate();
}

void CLayerEdit::OnLButtonUp(UINT flags, CPoint point)
{
    m_hDrag = FALSE;
    m_vDrag = FALSE;
    m_zonePress = FALSE;
    ::ReleaseCapture();
    CEdit::OnLButtonUp(flags, point);
}

void CLayerEdit::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_element.PostOwnerMessage(m_element.GetDblClickMessage());
}

void CLayerEdit::OnRButtonDown(UINT flags, CPoint point)
{
    m_element.PostOwnerMessage(m_element.GetRightClickMessage());
}

void CLayerEdit::OnMouseMove(UINT flags, CPoint point)
{
    if (!EchoPointerMove(point))
        return;
    if (!m_active || !m_zonePress)
        return;
    POINT cursor = ClientCursor();
    if (InVerticalZone(cursor) && !m_hDrag)
        SetZoneCursor(TRUE);
    if (InHorizontalZone(cursor) && !m_vDrag)
        SetZoneCursor(FALSE);
    DragVertically(cursor);
    DragHorizontally(cursor);
    m_prevCursorX = cursor.x;
    m_prevCursorY = cursor.y;
}

// A drag step counts only for a move that is purely vertical on the vertical zone (purely
// horizontal on the horizontal one) since the previous step: a diagonal move only becomes the
// new starting point.
void CLayerEdit::DragVertically(const POINT& cursor)
{
    if (cursor.x != m_prevCursorX || cursor.y == m_prevCursorY || m_hDrag ||
        !m_picture->HasVScrollBar() || !(m_vDrag || Inside(VerticalZone(), cursor)))
        return;
    int length = m_element.GetHeight() - m_marginTop - m_marginBottom - m_hZoneHeight -
                 2 * kZoneEndRoom;
    if (length == 0)
        return;
    m_vPercent = std::max((int)(cursor.y - m_marginTop - kZoneEndRoom) * 100 / length, 0);
    m_picture->SetScrollPercents(m_hPercent, m_vPercent);
    m_changed = TRUE;
}

void CLayerEdit::DragHorizontally(const POINT& cursor)
{
    if (cursor.x == m_prevCursorX || cursor.y != m_prevCursorY || m_vDrag ||
        !m_picture->HasHScrollBar() || !(m_hDrag || Inside(HorizontalZone(), cursor)))
        return;
    int length = m_element.GetWidth() - m_marginLeft - m_marginRight - m_vZoneWidth -
                 2 * kZoneEndRoom;
    if (length == 0)
        return;
    m_hPercent = std::min(std::max((int)(cursor.x - m_marginLeft - kZoneEndRoom) * 100 / length, 0),
                          100);
    m_picture->SetScrollPercents(m_hPercent, m_vPercent);
    m_changed = TRUE;
}

// Turning the wheel toward the user (a negative delta) moves the text up.
BOOL CLayerEdit::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    m_picture->SetScrollLineOffset(m_picture->GetScrollLineOffset() - delta / kWheelDivisor);
    m_element.Invalidate();
    return CEdit::OnMouseWheel(flags, delta, point);
}

BOOL CLayerEdit::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (m_vDrag || m_hDrag) {
        SetZoneCursor(m_vDrag);
        return FALSE;
    }
    POINT cursor = ClientCursor();
    if (InVerticalZone(cursor) || InHorizontalZone(cursor)) {
        SetZoneCursor(InVerticalZone(cursor));
        return FALSE;
    }
    return CEdit::OnSetCursor(window, hitTest, message);
}

BOOL CLayerEdit::OnEraseBkgnd(CDC* dc)
{
    return TRUE;
}

void CLayerEdit::OnPaint()
{
    ValidateWithoutDrawing(m_hWnd);
}

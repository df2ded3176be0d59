#include "LayerSurface.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "CWnd.h"
#include "LayerElement.h"
#include "LayerScrollV.h"
#include "LayerStatic.h"

namespace {

int ClampByte(int value)
{
    return std::min(std::max(value, 0), 255);
}

// Alpha of a push that asks for one: negative keeps the current alpha.
int PushAlpha(int requested, int current)
{
    if (requested < 0)
        return current;
    return std::min(requested, 255);
}

BOOL Overlaps(const Gdiplus::Rect& a, const Gdiplus::Rect& b)
{
    Gdiplus::Rect common;
    return Gdiplus::Rect::Intersect(common, a, b) && !common.IsEmptyArea();
}

} // namespace

CLayerSurface::CLayerSurface()
    : m_elements(10), m_clock(&::GetTickCount)
{
}

CLayerSurface::~CLayerSurface()
{
    // Each element deletes its control, whose destructor unregisters it from this list.
    while (!m_elements.IsEmpty()) {
        CLayerElement* element = ElementAt(m_elements.GetHeadPosition());
        element->Destroy();
        if (!m_elements.IsEmpty() && m_elements.GetHead() == element)
            m_elements.RemoveHead();
    }
    delete m_showSnapshot;
    m_buffer.Free();
}

HWND CLayerSurface::OwnerHwnd() const
{
    return m_owner ? m_owner->GetSafeHwnd() : nullptr;
}

BOOL CLayerSurface::SetOwner(CWnd* owner)
{
    m_owner = owner;
    return TRUE;
}

BOOL CLayerSurface::SetPosition(int x, int y)
{
    m_position.x = x;
    m_position.y = y;
    return TRUE;
}

BOOL CLayerSurface::GetPosition(POINT* position) const
{
    *position = m_position;
    return TRUE;
}

BOOL CLayerSurface::SetWidth(int width)
{
    m_width = std::max(width, 0);
    return TRUE;
}

BOOL CLayerSurface::SetHeight(int height)
{
    m_height = std::max(height, 0);
    return TRUE;
}

BOOL CLayerSurface::SetAlpha(int alpha)
{
    m_alpha = ClampByte(alpha);
    UpdateRefreshTimer();
    return TRUE;
}

void CLayerSurface::TakeWindowRect()
{
    RECT rect;
    if (!::GetWindowRect(OwnerHwnd(), &rect))
        return;
    m_position.x = rect.left;
    m_position.y = rect.top;
    m_width = rect.right - rect.left;
    m_height = rect.bottom - rect.top;
}

BOOL CLayerSurface::SyncWithWindow()
{
    TakeWindowRect();
    return TRUE;
}

BOOL CLayerSurface::IsCursorOver() const
{
    RECT rect;
    POINT cursor;
    if (!::GetWindowRect(OwnerHwnd(), &rect) || !::GetCursorPos(&cursor))
        return FALSE;
    return ::PtInRect(&rect, cursor);
}

BOOL CLayerSurface::UpdateAlpha(int alpha)
{
    FinishShow();
    m_alpha = PushAlpha(alpha, m_alpha);
    UpdateRefreshTimer();
    if (!m_buffer.IsReady() || m_busy || !::IsWindowVisible(OwnerHwnd()))
        return TRUE;
    m_busy = TRUE;
    TakeWindowRect();
    m_buffer.Push(OwnerHwnd(), m_position, m_alpha);
    m_busy = FALSE;
    return TRUE;
}

// ---- scrolling

BOOL CLayerSurface::SetContainerRect(int x, int y, int width, int height)
{
    m_container = Gdiplus::Rect(x, y, width, height);
    return TRUE;
}

BOOL CLayerSurface::GetContainerRect(Gdiplus::Rect* rect) const
{
    *rect = m_container;
    return TRUE;
}

BOOL CLayerSurface::GetScrollOffset(POINT* offset) const
{
    *offset = m_scrollOffset;
    return TRUE;
}

BOOL CLayerSurface::GetContentSize(SIZE* size) const
{
    Gdiplus::Rect extent(m_scrollOffset.x, m_scrollOffset.y, 1, 1);
    for (CLayerElement* element : BottomUp()) {
        if (element->IsFixed())
            continue;
        Gdiplus::Rect rect;
        element->GetRect(&rect);
        Gdiplus::Rect::Union(extent, extent, rect);
    }
    size->cx = extent.Width - m_container.X;
    size->cy = extent.Height - m_container.Y;
    return TRUE;
}

int CLayerSurface::ScrollRange(BOOL vertical) const
{
    SIZE content;
    GetContentSize(&content);
    return vertical ? content.cy - m_container.Height : content.cx - m_container.Width;
}

void CLayerSurface::UpdateBar(CLayerScrollV* bar, int offset, int range)
{
    bar->SetCursorVisible(range > 0);
    bar->SetPos(range > 0 ? offset * -100.0f / range : 0.0f);
    bar->GetElement()->Invalidate();
}

// The offset is whole pixels: comparing the untruncated product would ask for a container
// redraw at every call whose target has a fraction.
void CLayerSurface::ScrollToPercent(LONG* offset, int range, float percent)
{
    const LONG target = static_cast<LONG>(range * percent * -0.01);
    if (target != *offset) {
        *offset = target;
        InvalidateContainer();
    }
}

BOOL CLayerSurface::SetScrollY(int offset)
{
    m_scrollOffset.y = offset;
    if (m_scrollBarV)
        UpdateBar(m_scrollBarV, offset, ScrollRange(TRUE));
    return TRUE;
}

BOOL CLayerSurface::SetScrollX(int offset)
{
    m_scrollOffset.x = offset;
    if (m_scrollBarH)
        UpdateBar(m_scrollBarH, offset, ScrollRange(FALSE));
    return TRUE;
}

BOOL CLayerSurface::ScrollToPercentY(float percent)
{
    if (m_scrollBarV)
        ScrollToPercent(&m_scrollOffset.y, ScrollRange(TRUE), percent);
    return TRUE;
}

BOOL CLayerSurface::ScrollToPercentX(float percent)
{
    if (m_scrollBarH)
        ScrollToPercent(&m_scrollOffset.x, ScrollRange(FALSE), percent);
    return TRUE;
}

BOOL CLayerSurface::SetScrollBarV(CLayerScrollV* bar)
{
    m_scrollBarV = bar;
    return TRUE;
}

BOOL CLayerSurface::SetScrollBarH(CLayerScrollV* bar)
{
    m_scrollBarH = bar;
    return TRUE;
}

// ---- the element list (front = head = top)

CLayerElement* CLayerSurface::ElementAt(POSITION position) const
{
    return static_cast<CLayerElement*>(m_elements.GetAt(position));
}

std::vector<CLayerElement*> CLayerSurface::BottomUp() const
{
    std::vector<CLayerElement*> elements;
    elements.reserve(m_elements.GetCount());
    for (POSITION pos = m_elements.GetTailPosition(); pos;)
        elements.push_back(static_cast<CLayerElement*>(m_elements.GetPrev(pos)));
    return elements;
}

void CLayerSurface::Unlink(POSITION position)
{
    if (m_cursor == position)
        m_cursor = nullptr; // an iteration over a removed node simply ends
    m_elements.RemoveAt(position);
}

BOOL CLayerSurface::MakeControlWindows()
{
    if (!m_windowsWaiting)
        return FALSE;
    m_windowsWaiting = FALSE;
    // From a copy: a made window's messages may change the list.
    const std::vector<CLayerElement*> elements = BottomUp();
    BOOL made = FALSE;
    for (CLayerElement* element : elements)
        made |= element->MakeWindow();
    if (made)
        for (CLayerElement* element : elements)
            element->RaiseWindow();
    return made;
}

BOOL CLayerSurface::AddElement(CLayerElement* element)
{
    m_elements.AddHead(element);
    if (m_addingBatches == 0)
        UpdateScrollBars();
    return TRUE;
}

void CLayerSurface::UpdateScrollBars()
{
    if (m_scrollBarV)
        SetScrollY(m_scrollOffset.y);
    if (m_scrollBarH)
        SetScrollX(m_scrollOffset.x);
}

BOOL CLayerSurface::RemoveElement(CLayerElement* element)
{
    if (POSITION pos = m_elements.Find(element))
        Unlink(pos);
    if (m_scrollBarV && m_scrollBarV->GetElement() == element)
        m_scrollBarV = nullptr;
    if (m_scrollBarH && m_scrollBarH->GetElement() == element)
        m_scrollBarH = nullptr;
    return TRUE;
}

BOOL CLayerSurface::BringToFront(CLayerElement* element)
{
    if (POSITION pos = m_elements.Find(element)) {
        Unlink(pos);
        m_elements.AddHead(element);
    }
    return TRUE;
}

BOOL CLayerSurface::IsFrontElement(CLayerElement* element) const
{
    return !m_elements.IsEmpty() && m_elements.GetHead() == element;
}

BOOL CLayerSurface::MoveElementPrevious(CLayerElement* element)
{
    POSITION pos = m_elements.Find(element);
    if (!pos)
        return TRUE;
    // Toward the tail, past fixed elements, to the next older row.
    POSITION older = pos;
    m_elements.GetNext(older);
    while (older && ElementAt(older)->IsFixed())
        m_elements.GetNext(older);
    if (!older || older == m_elements.GetTailPosition())
        return TRUE; // no older row, or it is the tail: nothing moves
    const POSITION target = older;
    Unlink(pos);
    m_elements.InsertAfter(target, element);
    return TRUE;
}

BOOL CLayerSurface::MoveElementNext(CLayerElement* element)
{
    POSITION pos = m_elements.Find(element);
    if (!pos || pos == m_elements.GetHeadPosition())
        return TRUE;
    POSITION newer = pos;
    m_elements.GetPrev(newer);
    Unlink(pos);
    m_elements.InsertBefore(newer, element);
    return TRUE;
}

int CLayerSurface::GetScrollingCount() const
{
    int count = 0;
    for (POSITION pos = m_elements.GetHeadPosition(); pos;)
        count += !static_cast<CLayerElement*>(m_elements.GetNext(pos))->IsFixed();
    return count;
}

CLayerElement* CLayerSurface::WalkScrolling(BOOL towardHead)
{
    while (m_cursor) {
        void* element = towardHead ? m_elements.GetPrev(m_cursor) : m_elements.GetNext(m_cursor);
        if (!static_cast<CLayerElement*>(element)->IsFixed())
            return static_cast<CLayerElement*>(element);
    }
    return nullptr;
}

CLayerElement* CLayerSurface::GetFirstScrolling()
{
    m_cursor = m_elements.GetTailPosition();
    return WalkScrolling(TRUE);
}

CLayerElement* CLayerSurface::GetNextScrolling()
{
    return WalkScrolling(TRUE);
}

CLayerElement* CLayerSurface::GetLastScrolling()
{
    m_cursor = m_elements.GetHeadPosition();
    return WalkScrolling(FALSE);
}

CLayerElement* CLayerSurface::GetPrevScrolling()
{
    return WalkScrolling(FALSE);
}

// ---- requests and renders

BOOL CLayerSurface::AddDirtyRect(const Gdiplus::Rect& rect)
{
    if (m_dirtyFlag)
        Gdiplus::Rect::Union(m_dirtyBounds, m_dirtyBounds, rect);
    else
        m_dirtyBounds = rect;
    m_dirtyFlag = TRUE;
    UpdateRefreshTimer();
    return TRUE;
}

BOOL CLayerSurface::InvalidateContainer()
{
    m_containerRequest = TRUE;
    UpdateRefreshTimer();
    return TRUE;
}

void CLayerSurface::SetRefreshTimer(LayerTimerSwitch timerSwitch)
{
    if (m_refreshTimerOn && m_refreshTimer)
        m_refreshTimer(FALSE);
    m_refreshTimerOn = FALSE;
    m_refreshTimer = std::move(timerSwitch);
    UpdateRefreshTimer();
}

void CLayerSurface::UpdateRefreshTimer()
{
    const BOOL wanted = HasRequests() && m_alpha > 0 && !IsShowing();
    if (wanted == m_refreshTimerOn || !m_refreshTimer)
        return;
    m_refreshTimerOn = wanted;
    m_refreshTimer(wanted);
}

// Before a drawing of every element: it answers every request made so far, and the refresh
// timer would only push the same picture again. Requests made while it draws stay.
void CLayerSurface::DropRequests()
{
    m_dirtyBounds = Gdiplus::Rect();
    m_containerRequest = FALSE;
    m_dirtyFlag = FALSE;
    UpdateRefreshTimer();
}

BOOL CLayerSurface::Refresh()
{
    // A transparent picture shows nothing: its requests wait for the alpha to come back, or
    // for the end of a show.
    if (m_alpha == 0 || IsShowing()) {
        UpdateRefreshTimer();
        return TRUE;
    }
    if (m_containerRequest && m_dirtyFlag)
        Render();
    else if (m_containerRequest)
        RenderContainer();
    else if (m_dirtyFlag)
        RenderDirty();
    // A redraw that could not run (busy, rolled, nothing pushed yet) loses its requests.
    DropRequests();
    return TRUE;
}

BOOL CLayerSurface::IntersectsContainer(CLayerElement* element) const
{
    Gdiplus::Rect rect;
    element->GetRect(&rect);
    return Overlaps(rect, m_container);
}

void CLayerSurface::PaintElementClipped(Gdiplus::Graphics* graphics, CLayerElement* element,
                                        const Gdiplus::Rect& clip)
{
    graphics->SetClip(clip, Gdiplus::CombineModeReplace);
    element->Paint(graphics);
    element->ClearDirty();
}

void CLayerSurface::PaintElements(Gdiplus::Graphics* graphics)
{
    // From a copy: painting moves controls' windows, whose messages may change the list.
    for (CLayerElement* element : BottomUp()) {
        if (element->IsFixed()) {
            Gdiplus::Rect rect;
            element->GetRect(&rect);
            PaintElementClipped(graphics, element, rect);
        } else if (IntersectsContainer(element)) {
            PaintElementClipped(graphics, element, m_container);
        } else if (!element->IsParked()) {
            element->Park();
            element->ClearDirty();
        }
    }
    graphics->ResetClip();
}

void CLayerSurface::PushPicture()
{
    HWND owner = OwnerHwnd();
    const LONG_PTR exStyle = ::GetWindowLongPtrA(owner, GWL_EXSTYLE);
    if (!(exStyle & WS_EX_LAYERED))
        ::SetWindowLongPtrA(owner, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    if (!::IsWindowVisible(owner))
        ::ShowWindow(owner, SW_SHOWNORMAL);
    // A layered window is not drawn before its first picture: a transparent first one would
    // show nothing and only cost its push (a widget drawn before its show, or hidden).
    if (m_alpha == 0 && !m_buffer.HasPushed())
        return;
    m_buffer.Push(owner, m_position, m_alpha);
}

BOOL CLayerSurface::CreateBuffers()
{
    m_buffer.Create(OwnerHwnd(), m_width, m_height);
    return TRUE;
}

BOOL CLayerSurface::Render()
{
    EndShow(); // the whole picture follows
    if (!m_buffer.IsReady())
        CreateBuffers();
    if (!m_buffer.IsReady() || m_busy || m_rolled)
        return TRUE;
    m_busy = TRUE;
    TakeWindowRect();
    m_buffer.ClearAll();
    DropRequests();
    PaintElements(m_buffer.GetGraphics());
    PushPicture();
    m_busy = FALSE;
    m_rendered = TRUE;
    return TRUE;
}

BOOL CLayerSurface::CanRenderPartially()
{
    if (!m_buffer.IsReady())
        CreateBuffers();
    return m_buffer.IsReady() && m_rendered && !m_rolled && !m_busy;
}

// Repaints one area over the picture the buffer holds, element by element, and pushes it.
BOOL CLayerSurface::RenderArea(Gdiplus::Rect area, const ElementPainter& paint)
{
    FinishShow();
    if (!CanRenderPartially())
        return TRUE;
    m_containerRequest = FALSE;
    m_busy = TRUE;
    TakeWindowRect();
    Gdiplus::Graphics* graphics = m_buffer.GetGraphics();
    m_buffer.ClearRect(area);
    for (CLayerElement* element : BottomUp())
        paint(graphics, element, area);
    graphics->ResetClip();
    PushPicture();
    m_busy = FALSE;
    return TRUE;
}

BOOL CLayerSurface::RenderContainer()
{
    return RenderArea(m_container, [this](Gdiplus::Graphics* graphics, CLayerElement* element,
                                          const Gdiplus::Rect& container) {
        if (IntersectsContainer(element)) {
            PaintElementClipped(graphics, element, container);
        } else if (!element->IsFixed()) {
            if (!element->IsParked())
                element->Park();
            element->ClearDirty();
        }
    });
}

BOOL CLayerSurface::RenderDirty()
{
    return RenderArea(m_dirtyBounds, [this](Gdiplus::Graphics* graphics, CLayerElement* element,
                                            const Gdiplus::Rect& bounds) {
        Gdiplus::Rect rect;
        element->GetRect(&rect);
        if (!Overlaps(rect, bounds))
            return;
        Gdiplus::Rect clip = bounds;
        if (!element->IsFixed())
            Gdiplus::Rect::Intersect(clip, bounds, m_container);
        PaintElementClipped(graphics, element, clip);
    });
}

BOOL CLayerSurface::ResizeAndRender(int width, int height, BOOL force, int alpha)
{
    FinishShow();
    // A push in progress still uses the buffers: never free them under it.
    if (m_busy || m_rolled || width <= 0 || height <= 0)
        return TRUE;
    if (width == m_width && height == m_height && !force)
        return TRUE;
    m_buffer.Free();
    TakeWindowRect();
    m_width = width;
    m_height = height;
    CreateBuffers();
    if (!m_buffer.IsReady())
        return TRUE;
    m_busy = TRUE;
    m_buffer.ClearAll();
    DropRequests();
    PaintElements(m_buffer.GetGraphics());
    m_alpha = PushAlpha(alpha, m_alpha);
    PushPicture();
    m_busy = FALSE;
    m_rendered = TRUE;
    return TRUE;
}

BOOL CLayerSurface::Resize(int x, int y, int width, int height)
{
    EndShow(); // the new buffers start empty
    if (m_busy || width <= 0 || height <= 0)
        return TRUE;
    m_buffer.Free();
    m_position.x = x;
    m_position.y = y;
    m_width = width;
    m_height = height;
    CreateBuffers();
    if (!m_buffer.IsReady())
        return TRUE;
    m_busy = TRUE;
    m_buffer.ClearAll();
    PushPicture();
    m_busy = FALSE;
    m_rendered = TRUE;
    return TRUE;
}

BOOL CLayerSurface::EraseBackground(HDC dc)
{
    if (m_buffer.IsReady())
        ::BitBlt(dc, 0, 0, m_buffer.GetWidth(), m_buffer.GetHeight(), m_buffer.GetMemoryDC(), 0,
                 0, SRCCOPY);
    return TRUE;
}

void CLayerSurface::SetPushFunction(LayerPushFunction push)
{
    m_buffer.SetPushFunction(std::move(push));
}

void CLayerSurface::SetClock(LayerClockFunction clock)
{
    m_clock = clock ? std::move(clock) : LayerClockFunction(&::GetTickCount);
}

// ---- animations

Gdiplus::Bitmap* CLayerSurface::TakeSnapshot(POINT* position)
{
    if (!m_buffer.IsReady())
        return nullptr; // a widget animates only after its first picture
    RECT rect;
    if (!::GetWindowRect(OwnerHwnd(), &rect))
        return nullptr;
    position->x = rect.left;
    position->y = rect.top;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* snapshot = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(snapshot);
    m_buffer.ClearAll();
    PaintElements(&graphics);
    return snapshot;
}

BOOL CLayerSurface::Animate(const std::function<void(CLayerAnimator&)>& play)
{
    FinishShow();
    POINT position;
    std::unique_ptr<Gdiplus::Bitmap> snapshot(TakeSnapshot(&position));
    if (!snapshot)
        return TRUE;
    CLayerAnimator animator(m_buffer, OwnerHwnd(), position, snapshot->GetWidth(),
                            snapshot->GetHeight(), m_alpha, m_clock);
    animator.SetSnapshot(snapshot.get());
    play(animator);
    m_buffer.GetGraphics()->ResetClip();
    m_buffer.GetGraphics()->ResetTransform();
    return TRUE;
}

BOOL CLayerSurface::BeginShow()
{
    EndShow();
    RECT rect;
    if (!m_buffer.IsReady() || !::GetWindowRect(OwnerHwnd(), &rect))
        return FALSE; // a widget animates only after its first picture
    m_showStart = m_clock();
    m_showSteps = CLayerAnimator::ZoomSteps(m_width, m_height);
    UpdateRefreshTimer();
    return TRUE;
}

BOOL CLayerSurface::StepShow()
{
    if (!IsShowing() || m_hiding)
        return FALSE;
    // The same pace as a show played at once: ten milliseconds a step.
    const int step = 1 + static_cast<int>((m_clock() - m_showStart) / 10);
    if (step >= m_showSteps && !m_showSnapshot) {
        // The whole picture at once, with the requests that waited for the show.
        m_showSteps = 0;
        Render();
        UpdateRefreshTimer(); // for requests that a busy or rolled surface could not draw
        return FALSE;
    }
    POINT position;
    if (!m_showSnapshot && !(m_showSnapshot = TakeSnapshot(&position))) {
        EndShow();
        return FALSE;
    }
    if (!DrawStepFrame(step) || step >= m_showSteps) {
        EndShow();
        return FALSE;
    }
    return TRUE;
}

BOOL CLayerSurface::BeginHide()
{
    EndShow();
    POINT position;
    if (!(m_showSnapshot = TakeSnapshot(&position)))
        return FALSE;
    m_showStart = m_clock();
    m_showSteps = CLayerAnimator::ZoomSteps(m_width, m_height);
    m_hiding = TRUE;
    UpdateRefreshTimer();
    return TRUE;
}

BOOL CLayerSurface::StepHide()
{
    if (!IsShowing() || !m_hiding)
        return FALSE;
    const int step = 1 + static_cast<int>((m_clock() - m_showStart) / 10);
    if (step > m_showSteps || !DrawStepFrame(step)) {
        EndShow();
        return FALSE;
    }
    return TRUE;
}

BOOL CLayerSurface::DrawStepFrame(int step)
{
    RECT rect;
    if (!::GetWindowRect(OwnerHwnd(), &rect))
        return FALSE;
    const POINT position = {rect.left, rect.top};
    CLayerAnimator animator(m_buffer, OwnerHwnd(), position, m_showSnapshot->GetWidth(),
                            m_showSnapshot->GetHeight(), m_alpha, m_clock);
    animator.SetSnapshot(m_showSnapshot);
    if (m_hiding)
        animator.HideFrame(step, m_showSteps);
    else
        animator.ShowFrame(step, m_showSteps);
    m_buffer.GetGraphics()->ResetClip();
    m_buffer.GetGraphics()->ResetTransform();
    return TRUE;
}

void CLayerSurface::EndShow()
{
    if (!IsShowing())
        return;
    delete m_showSnapshot;
    m_showSnapshot = nullptr;
    m_showSteps = 0;
    m_hiding = FALSE;
    UpdateRefreshTimer();
}

void CLayerSurface::FinishShow()
{
    if (IsShowing())
        Render();
}

BOOL CLayerSurface::AnimateShow()
{
    const int steps = CLayerAnimator::ZoomSteps(m_width, m_height);
    return Animate([steps](CLayerAnimator& a) { a.Show(steps); });
}

BOOL CLayerSurface::AnimateHide()
{
    const int steps = CLayerAnimator::ZoomSteps(m_width, m_height);
    return Animate([steps](CLayerAnimator& a) { a.Hide(steps); });
}

BOOL CLayerSurface::AnimateSpin()
{
    const int steps = CLayerAnimator::ZoomSteps(m_width, m_height);
    return Animate([steps](CLayerAnimator& a) { a.Spin(steps); });
}

BOOL CLayerSurface::AnimateRoll(int side)
{
    m_side = side;
    const int steps = CLayerAnimator::RollSteps(side, m_width, m_height);
    return Animate([side, steps](CLayerAnimator& a) { a.Roll(side, steps); });
}

BOOL CLayerSurface::AnimateUnroll(int side)
{
    m_side = side;
    const int steps = CLayerAnimator::RollSteps(side, m_width, m_height);
    return Animate([side, steps](CLayerAnimator& a) { a.Unroll(side, steps); });
}

#pragma once
// The drawing back end of one layered window: composes its registered elements bottom to top
// into one 32-bit buffer, clips scrolling elements to a container, keeps the windows of
// elements scrolled out of view parked, gathers invalidated rectangles and pushes the picture
// with per-pixel alpha, at most once per refresh. It also plays the show, hide, roll, unroll
// and spin animations and draws the tab of a rolled-up widget.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <vector>
#include "CPtrList.h"
#include "CString.h"
#include "LayerAnimator.h"
#include "LayerBuffer.h"

class CWnd;
class CLayerElement;
class CLayerScrollV;
class CLayerStatic;
class CEasyPidl;

// Switches the owner's refresh timer on (TRUE) or off (FALSE).
using LayerTimerSwitch = std::function<void(BOOL on)>;

class CLayerSurface
{
public:
    CLayerSurface();
    ~CLayerSurface();

    BOOL SetOwner(CWnd* owner);
    CWnd* GetOwner() const { return m_owner; }
    BOOL SetPosition(int x, int y);
    BOOL GetPosition(POINT* position) const;
    BOOL SetWidth(int width);
    BOOL SetHeight(int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    BOOL SetAlpha(int alpha);
    int GetAlpha() const { return m_alpha; }
    BOOL UpdateAlpha(int alpha);
    BOOL SyncWithWindow();
    BOOL IsCursorOver() const;

    BOOL SetContainerRect(int x, int y, int width, int height);
    BOOL GetContainerRect(Gdiplus::Rect* rect) const;
    BOOL GetScrollOffset(POINT* offset) const;
    BOOL SetScrollY(int offset);
    BOOL SetScrollX(int offset);
    BOOL ScrollToPercentY(float percent);
    BOOL ScrollToPercentX(float percent);
    BOOL GetContentSize(SIZE* size) const;
    BOOL SetScrollBarV(CLayerScrollV* bar);
    BOOL SetScrollBarH(CLayerScrollV* bar);

    // Controls made with their windows on demand (the chrome of a widget, which most users
    // never touch) get them here, when the owner first sees the pointer: each where its
    // element is, and stacked in painting order as if made at once. FALSE when none waited.
    BOOL MakeControlWindows();
    void NoteWindowOnDemand() { m_windowsWaiting = TRUE; }

    BOOL AddElement(CLayerElement* element);
    // While a batch of additions lives (a long list made in one go), an added element leaves
    // the scroll bars as they are, which would measure the whole content again at every
    // addition; the batch's end brings them up to date once. Batches nest.
    class AddingBatch
    {
    public:
        explicit AddingBatch(CLayerSurface& surface) : m_surface(surface) { ++m_surface.m_addingBatches; }
        ~AddingBatch()
        {
            if (--m_surface.m_addingBatches == 0)
                m_surface.UpdateScrollBars();
        }
        AddingBatch(const AddingBatch&) = delete;
        AddingBatch& operator=(const AddingBatch&) = delete;

    private:
        CLayerSurface& m_surface;
    };
    BOOL RemoveElement(CLayerElement* element);
    BOOL BringToFront(CLayerElement* element);
    BOOL IsFrontElement(CLayerElement* element) const;
    BOOL MoveElementPrevious(CLayerElement* element);
    BOOL MoveElementNext(CLayerElement* element);
    int GetScrollingCount() const;
    CLayerElement* GetFirstScrolling();
    CLayerElement* GetNextScrolling();
    CLayerElement* GetLastScrolling();
    CLayerElement* GetPrevScrolling();

    BOOL AddDirtyRect(const Gdiplus::Rect& rect);
    BOOL InvalidateContainer();
    BOOL Refresh();
    BOOL Render();
    BOOL RenderContainer();
    BOOL RenderDirty();
    BOOL ResizeAndRender(int width, int height, BOOL force, int alpha);
    BOOL Resize(int x, int y, int width, int height);
    BOOL CreateBuffers();
    BOOL EraseBackground(HDC dc);

    // Animations (run to completion inside the call).
    BOOL AnimateShow();
    BOOL AnimateHide();
    BOOL AnimateRoll(int side);
    BOOL AnimateUnroll(int side);
    BOOL AnimateSpin();

    // The show animation played in steps, for a widget that must not hold the thread while it
    // plays (many widgets coming up together): each step draws the frame that the clock has
    // reached, so a late step skips the frames it missed. The show's time runs from its
    // beginning, its first frame comes with the first step: a widget whose first step comes
    // after the show's length (the thread went on restoring others) is drawn whole once, and
    // grows no frame nobody would see. While a show plays, refreshes wait for it; any other
    // drawing of the surface ends it with the whole picture.
    BOOL BeginShow();
    BOOL StepShow(); // TRUE while the show goes on
    BOOL IsShowing() const { return m_showSteps > 0; }
    // The hide animation in steps, paced as the show: the picture of its beginning shrinks to
    // the centre. StepHide answers FALSE once the last frame is drawn; the owner then takes the
    // picture away (alpha 0). While it plays, refreshes wait as in a show.
    BOOL BeginHide();
    BOOL StepHide(); // TRUE while the hide goes on

    // The tab of a rolled-up widget.
    BOOL CreateTabLabel();
    CLayerStatic* GetTabLabel() const { return m_tabLabel; }
    BOOL SetTabSize(int length, int weight);
    BOOL SetTabBackground(int offset, int margin, CString imagePath, int cutLeft, int cutTop,
                          int cutRight, int cutBottom);
    BOOL SetTabImage(CString path);
    BOOL SetTabShellItem(CEasyPidl* item);
    BOOL SetTabTextStyle(CString text, CString font, int size, int type, int alpha, int red,
                         int green, int blue);
    BOOL SetTabOutline(int alpha, int red, int green, int blue);
    BOOL SetTabShadowed(BOOL shadowed);
    BOOL SetTabText(CString text);
    BOOL RedrawTab();
    BOOL RollToTab(int side);
    BOOL UnrollTab(int side);
    BOOL DrawTab(int side);
    BOOL IsRolled() const { return m_rolled; }
    int GetSide() const { return m_side; }
    CString GetTabText() const { return m_tabText; }
    CString GetTabImage() const { return m_tabImage; }
    CEasyPidl* GetTabShellItem() const { return m_tabShellItem; }
    // The tab text as last drawn: whole when it fits, else cut and ended with "...".
    CString GetTabShownText() const { return m_tabShownText; }

    // For tests and diagnostics: the buffer's state and its pixels.
    BOOL IsReady() const { return m_buffer.IsReady(); }
    BOOL IsBusy() const { return m_busy; }
    BOOL IsRendered() const { return m_rendered; }
    BOOL HasContainerRequest() const { return m_containerRequest; }
    BOOL HasDirtyRegion() const { return m_dirtyFlag; }
    Gdiplus::Rect GetDirtyBounds() const { return m_dirtyBounds; }
    const CLayerBuffer& GetBuffer() const { return m_buffer; }
    Gdiplus::Graphics* GetGraphics() const { return m_buffer.GetGraphics(); }

    // Injection points: the push to the screen (UpdateLayeredWindow by default) and the
    // millisecond clock that paces the animations (GetTickCount by default).
    void SetPushFunction(LayerPushFunction push);
    void SetClock(LayerClockFunction clock);

    // The owner's refresh timer, which calls Refresh: switched on by the first redraw request
    // and off by the refresh that leaves nothing pending, so an idle surface has no timer.
    // While the surface is transparent (alpha 0) nothing is drawn: its requests wait, timer
    // off, until a non-zero alpha makes the picture visible again.
    void SetRefreshTimer(LayerTimerSwitch timerSwitch);
    BOOL IsRefreshTimerOn() const { return m_refreshTimerOn; }

private:
    HWND OwnerHwnd() const;
    void UpdateScrollBars();
    void TakeWindowRect();
    void PaintElements(Gdiplus::Graphics* graphics);
    void PaintElementClipped(Gdiplus::Graphics* graphics, CLayerElement* element,
                             const Gdiplus::Rect& clip);
    BOOL IntersectsContainer(CLayerElement* element) const;
    void PushPicture();
    BOOL HasRequests() const { return m_containerRequest || m_dirtyFlag; }
    // Switches the timer to whether there is a request that a refresh could draw.
    void UpdateRefreshTimer();
    void DropRequests();
    BOOL CanRenderPartially();
    using ElementPainter = std::function<void(Gdiplus::Graphics*, CLayerElement*, const Gdiplus::Rect&)>;
    BOOL RenderArea(Gdiplus::Rect area, const ElementPainter& paint);
    // Content extent less container extent along one axis: how far the content can scroll.
    int ScrollRange(BOOL vertical) const;
    static void UpdateBar(CLayerScrollV* bar, int offset, int range);
    void ScrollToPercent(LONG* offset, int range, float percent);
    CLayerElement* ElementAt(POSITION position) const;
    // The elements from the tail (bottom) to the head (top): the painting order.
    std::vector<CLayerElement*> BottomUp() const;
    void Unlink(POSITION position);
    // From the cursor to the next scrolling element toward the head or the tail; the cursor
    // is left on the node after it.
    CLayerElement* WalkScrolling(BOOL towardHead);
    BOOL Animate(const std::function<void(CLayerAnimator&)>& play);
    // Paints every element into a new bitmap of the window's size; NULL when it has none.
    Gdiplus::Bitmap* TakeSnapshot(POINT* position);
    void EndShow();
    // Ends a show in steps with the whole picture before another drawing.
    void FinishShow();
    // One frame of a show or hide in steps at the clock's step; FALSE when it cannot be drawn.
    BOOL DrawStepFrame(int step);
    void PlaceTabLabel(int side, int iconSize, BOOL hasIcon);
    CString FitTabText(int side, int iconSize, BOOL hasIcon) const;

    CWnd* m_owner = nullptr;
    POINT m_position = {0, 0};
    POINT m_savedPosition = {0, 0};
    POINT m_tabPosition = {0, 0};
    POINT m_scrollOffset = {0, 0};
    Gdiplus::Rect m_container;
    int m_width = 0;
    int m_height = 0;
    int m_savedWidth = 0;
    int m_savedHeight = 0;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    int m_alpha = 255;
    Gdiplus::Rect m_dirtyBounds; // bounding box of the invalidated rectangles
    CLayerScrollV* m_scrollBarV = nullptr;
    CLayerScrollV* m_scrollBarH = nullptr;

    CLayerStatic* m_tabLabel = nullptr;
    BOOL m_rolled = FALSE;
    int m_side = 0;
    CString m_tabText;
    CString m_tabShownText;
    int m_tabLength = 0;
    int m_tabWeight = 0;
    int m_tabOffset = 0;
    int m_tabMargin = 0;
    CString m_tabBackground;
    int m_tabCutLeft = 0;
    int m_tabCutRight = 0;
    int m_tabCutTop = 0;
    int m_tabCutBottom = 0;
    CString m_tabImage;
    CEasyPidl* m_tabShellItem = nullptr;
    CString m_tabFont;
    int m_tabFontSize = 0;
    int m_tabFontType = 0;
    int m_tabTextColor[4] = {};
    BOOL m_tabShadowed = FALSE;
    int m_tabOutline[4] = {};

    CLayerBuffer m_buffer;
    BOOL m_busy = FALSE;
    BOOL m_rendered = FALSE;
    BOOL m_containerRequest = FALSE;
    BOOL m_dirtyFlag = FALSE;
    CPtrList m_elements; // the head is the newest element, painted last (on top)
    POSITION m_cursor = nullptr; // shared by the scrolling-element iterators
    LayerClockFunction m_clock;
    LayerTimerSwitch m_refreshTimer;
    Gdiplus::Bitmap* m_showSnapshot = nullptr; // the picture a show in steps grows, from its first frame
    DWORD m_showStart = 0;
    int m_showSteps = 0; // 0 when no show plays
    BOOL m_hiding = FALSE; // the animation in steps is a hide
    BOOL m_refreshTimerOn = FALSE;
    BOOL m_windowsWaiting = FALSE; // a control waits for its window
    int m_addingBatches = 0;

    CLayerSurface(const CLayerSurface&) = delete;
    CLayerSurface& operator=(const CLayerSurface&) = delete;
};

#pragma once
// CPPToolTip: the balloon tooltip of every widget, the control panel and the shell browser.
//
// A borderless top-most popup that shows an HTML text in a rounded balloon whose anchor points
// at the mouse, with an optional border, drop shadow, fill effect, transparency and fades. The
// owner relays its mouse and key messages (RelayEvent); the tooltip finds the tool under the
// mouse, waits the initial delay, places the balloon inside the virtual screen, shows it
// without activation, hides it after the auto-hide time or when the user types, clicks or
// leaves, and lets the user click the links of its text.
//
// The sources are split by concern: settings and the tool map (PPToolTip.cpp), tracking and
// the timer state machine (PPToolTipTracking.cpp), preparing, placing and drawing the balloon
// (PPToolTipDrawing.cpp) and the window-information table (PPToolTipWindowInfo.cpp).
#include <windows.h>
#include <map>
#include <memory>
#include <vector>
#include "CWnd.h"
#include "HtmlPainter.h"
#include "TipDisplayInfo.h"
#include "TipEnvironment.h"
#include "TipToolInfo.h"
#include "LixMessages.h"

// Kinds of SetDelayTime.
enum TipDelay
{
    TIP_DELAY_AUTOHIDE = 2,
    TIP_DELAY_INITIAL = 3,
    TIP_DELAY_FADE_IN = 4,
    TIP_DELAY_FADE_OUT = 5,
    TIP_DELAY_ANIMATION = 6
};

// Indices of the balloon metrics.
enum TipMetric
{
    TIP_METRIC_CORNER_WIDTH = 0,
    TIP_METRIC_CORNER_HEIGHT = 1,
    TIP_METRIC_MARGIN_X = 2,
    TIP_METRIC_MARGIN_Y = 3,
    TIP_METRIC_ANCHOR_BASE = 4,
    TIP_METRIC_ANCHOR_HEIGHT = 5,
    TIP_METRIC_ANCHOR_OFFSET = 6,
    TIP_METRIC_COUNT = 9
};

// States of the tip.
enum TipState
{
    TIP_HIDDEN = 0,
    TIP_FADING_IN = 1,
    TIP_SHOWN = 2,
    TIP_HIDING = 3
};

class CPPToolTip : public CWnd
{
public:
    CPPToolTip();
    ~CPPToolTip() override;

    // Readies the tooltip for the owner's tools. Its window is made when a tip is first about
    // to show (TipWindow): most widgets show no tip for a long time, and many never.
    BOOL Create(CWnd* owner, BOOL balloon = TRUE);
    // The tip's window, made now if it was not yet; NULL before Create and after DestroyWindow.
    HWND TipWindow();
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void RelayEvent(MSG* msg);
    // Hides the tip at once.
    void Pop();

    // Tools.
    void AddTool(CWnd* window, const char* text, const RECT* rect = nullptr, UINT id = 0);
    void AddToolInfo(CWnd* window, const TipToolInfo* tool);
    BOOL GetToolInfo(TipToolInfo* tool, CWnd* window, UINT id);
    void RemoveToolByRect(CWnd* window, const RECT* rect);
    void RemoveTool(CWnd* window, UINT id);
    // New text for a tool already added (NULL is the empty text); never adds a tool. A tip on
    // screen keeps its text until it shows again.
    void UpdateTipText(const char* text, CWnd* window, UINT id);

    // Looks and behaviour.
    int SetBalloonMetric(int index, int value);
    int GetBalloonMetric(int index) const;
    void SetDefaultMetrics(BOOL balloon);
    void SetFillColors(COLORREF begin, COLORREF middle, COLORREF end);
    void SetFillColor(COLORREF colour);
    void SetShowFlags(UINT flags) { m_defaultShowFlags = flags; }
    void SetDefaultDirection(int direction) { m_defaultDirection = direction; }
    void SetTransparencyPercent(BYTE percent);
    void SetShadowParams(int offsetX, int offsetY, BYTE darkness, BOOL gradient, int depthX,
                         int depthY);
    void SetDelayTime(int kind, int milliseconds);
    void SetBorderColor(COLORREF colour, int width, int height);
    // Takes the brush over; without a width or height there is no border and the brush goes.
    void SetBorderBrush(HBRUSH brush, int width, int height);
    void RemoveBorder();
    void EnableWindowInfo(BOOL enable) { m_windowInfo = enable; }
    void EnableNotify(BOOL enable) { m_notifyWindow = enable ? m_owner : nullptr; }

    // Frames the balloon with the border brush; a subclass may draw its own border.
    virtual void OnDrawBorder(HDC dc, HRGN region);

    // Draws the prepared tip onto a device context at the window rectangle's position, over
    // what the context holds there; alpha is the transparency percent.
    void DrawTip(HDC dc, int alpha);

    // The desktop the tooltip asks; NULL restores the system's. The caller keeps it.
    void SetEnvironment(TipEnvironment* environment);

    // State, for owners and tests.
    int GetState() const { return m_state; }
    int GetAlpha() const { return m_alpha; }
    int GetShownDirection() const { return m_shownDirection; }
    POINT GetAnchorPoint() const { return m_anchor; }
    const RECT& GetTipRect() const { return m_windowRect; }
    const RECT& GetBodyRect() const { return m_bodyRect; }
    const RECT& GetTextRect() const { return m_textRect; }
    HRGN GetBalloonRegion() const { return m_balloonRegion; }
    const TipToolInfo& GetCurrentTool() const { return m_currentTool; }
    HWND GetCurrentToolWindow() const { return m_currentToolWindow; }
    const TipToolInfo& GetNextTool() const { return m_nextTool; }
    BOOL IsPending() const { return m_pending; }
    // The painter of the tips' text, made when first needed: most widgets show no tip for
    // a long time, and many never.
    CHtmlPainter& GetPainter();

    // The window-information table for a point client-relative to the owner.
    CString BuildWindowInfo(POINT ownerPoint);

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    afx_msg LRESULT OnHotLinkChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    typedef std::vector<TipToolInfo> ToolList;

    // The tools of a window, or NULL (with add, an empty list). The tools of a window not yet
    // made (a control whose window waits for its first use) wait under its object, and move
    // under its handle once it exists.
    ToolList* ToolsOf(const CWnd* window, BOOL add);
    ToolList* ToolsOfHandle(HWND window);
    void ForgetTools(const CWnd* window);

    static void RegisterWindowClass();

    // Tracking and scheduling.
    void TrackMouse(POINT screenPoint);
    BOOL IsMouseOverTip();
    BOOL FindTool(POINT ownerPoint, BOOL enabledOnly, HWND& toolWindow, TipToolInfo& tool);
    HWND ToolWindowAt(POINT screenPoint, BOOL enabledOnly);
    void ForgetCurrentTool();
    void ShowTip(HWND toolWindow, const TipToolInfo& tool, BOOL delayed);
    void RestartAutoHide();
    void StartHiding();
    void FollowMouse(POINT screenPoint);

    // Timer steps.
    void ShowStep();
    void HideStep();
    void FadeInStep();
    void FadeOutStep();
    void AnimationStep();
    // The tip is fully shown: the auto-hide time starts and, with a period, the pictures move.
    // No animation timer runs while no tip is shown.
    void EnterShown();
    void StartAnimation();
    void StartTimer(UINT_PTR id, UINT milliseconds);
    void StopTimer(UINT_PTR id);

    // Preparing and drawing.
    void ApplyToolDefaults(TipToolInfo& tool) const;
    void SendDisplayNotification(POINT& displayPoint);
    void PrepareTip(POINT displayPoint);
    void PlaceTip(POINT displayPoint, int direction);
    int CorrectDirection(POINT displayPoint, int direction, int width, int height) const;
    void PlaceAnchor(POINT displayPoint, int width, int height);
    HRGN CreateBalloonRegion(int direction, POINT anchor, int width, int height) const;
    void FillBackground(int width, int height);
    void CaptureBackdrop(POINT origin, int width, int height);
    void DrawTipOver(HDC dc, int alpha, HDC backdrop);
    void DrawShadowUnder(HDC output, int balloonWidth, int balloonHeight, int alpha);
    void FreeTipImages();
    void RedrawWindowTip();

    std::unique_ptr<CHtmlPainter> m_painter;
    TipEnvironment* m_environment;
    HWND m_owner;
    BOOL m_created;  // between Create and DestroyWindow, with or without its window
    HWND m_notifyWindow;
    BOOL m_windowInfo;
    POINT m_lastPoint;
    HWND m_currentToolWindow;
    TipToolInfo m_currentTool;
    HWND m_nextToolWindow;
    TipToolInfo m_nextTool;
    BOOL m_pending;
    BOOL m_pendingDelayed;
    int m_state;
    int m_shownDirection;
    int m_alpha;

    COLORREF m_defaultFill[3];
    int m_defaultFillEffect;
    BYTE m_defaultGranularity;
    int m_defaultOption;
    int m_defaultDirection;
    UINT m_defaultShowFlags;
    BYTE m_defaultTransparency;

    HBRUSH m_borderBrush;
    int m_borderWidth;
    int m_borderHeight;

    int m_shadowOffsetX;
    int m_shadowOffsetY;
    BYTE m_shadowDarkness;
    BOOL m_shadowGradient;
    int m_shadowDepthX;
    int m_shadowDepthY;

    int m_autoHideTime;
    int m_initialDelay;
    int m_fadeInTime;
    int m_fadeOutTime;
    int m_animationPeriod;  // 0: the pictures of the tip never move

    int m_metrics[TIP_METRIC_COUNT];
    RECT m_textRect;
    RECT m_bodyRect;
    RECT m_windowRect;
    POINT m_anchor;
    POINT m_shadowOffset;  // the offsets the prepared tip was made with
    HRGN m_balloonRegion;
    HBITMAP m_background;
    HBITMAP m_backdrop;

    std::map<HWND, ToolList> m_tools;
    std::map<const CWnd*, ToolList> m_toolsAwaitingWindow;
};

// CPPToolTip: construction, window creation, settings, the tool map and the window messages.
#include "PPToolTip.h"
#include "CResourceException.h"
#include "CWinApp.h"

namespace {

const char* const TipClassName = "CPPToolTip";

const int BalloonMetrics[TIP_METRIC_COUNT] = { 16, 16, 12, 12, 12, 16, 16, 0, 0 };
const int RectangleMetrics[TIP_METRIC_COUNT] = { 0, 0, 3, 1, 0, 0, 0, 0, 0 };

} // namespace

BEGIN_MESSAGE_MAP(CPPToolTip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WMU_TIP_HOTLINK, OnHotLinkChanged)
END_MESSAGE_MAP()

CPPToolTip::CPPToolTip()
    : m_environment(&TipEnvironment::System()), m_owner(nullptr), m_created(FALSE), m_notifyWindow(nullptr),
      m_windowInfo(FALSE), m_lastPoint(), m_currentToolWindow(nullptr), m_nextToolWindow(nullptr),
      m_pending(FALSE), m_pendingDelayed(FALSE), m_state(TIP_HIDDEN), m_shownDirection(0),
      m_alpha(0), m_defaultFillEffect(0), m_defaultGranularity(0), m_defaultOption(0),
      m_defaultDirection(TIP_EDGE_BOTTOM), m_defaultShowFlags(0), m_defaultTransparency(0),
      m_borderBrush(CreateSolidBrush(GetSysColor(COLOR_INFOTEXT))), m_borderWidth(1),
      m_borderHeight(1), m_shadowOffsetX(6), m_shadowOffsetY(6), m_shadowDarkness(50),
      m_shadowGradient(TRUE), m_shadowDepthX(7), m_shadowDepthY(7), m_autoHideTime(5000),
      m_initialDelay(500), m_fadeInTime(0), m_fadeOutTime(0), m_animationPeriod(100), m_textRect(), m_bodyRect(),
      m_windowRect(), m_anchor(), m_shadowOffset(), m_balloonRegion(nullptr), m_background(nullptr),
      m_backdrop(nullptr)
{
    SetFillColor(GetSysColor(COLOR_INFOBK));
    SetDefaultMetrics(TRUE);
    RegisterWindowClass();
}

CPPToolTip::~CPPToolTip()
{
    if (m_hWnd) DestroyWindow();
    FreeTipImages();
    if (m_borderBrush) DeleteObject(m_borderBrush);
}

void CPPToolTip::RegisterWindowClass()
{
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA existing;
    if (GetClassInfoA(instance, TipClassName, &existing)) return;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_SAVEBITS;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = TipClassName;
    if (!RegisterClassA(&windowClass)) AfxThrowResourceException();
}

BOOL CPPToolTip::Create(CWnd* owner, BOOL balloon)
{
    m_owner = owner->GetSafeHwnd();
    m_created = TRUE;
    SetDefaultMetrics(balloon);
    return TRUE;
}

HWND CPPToolTip::TipWindow()
{
    if (m_hWnd || !m_created) return m_hWnd;
    if (CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TipClassName, nullptr, WS_POPUP, 0, 0, 0, 0, m_owner, nullptr) &&
        m_painter) {
        m_painter->SetRepaintNotify(m_hWnd, WMU_TIP_HOTLINK, 0);
    }
    return m_hWnd;
}

CHtmlPainter& CPPToolTip::GetPainter()
{
    if (!m_painter) {
        m_painter.reset(new CHtmlPainter);
        m_painter->SetRepaintNotify(m_hWnd, WMU_TIP_HOTLINK, 0);
    }
    return *m_painter;
}

BOOL CPPToolTip::DestroyWindow()
{
    Pop();
    m_created = FALSE;
    return CWnd::DestroyWindow();
}

BOOL CPPToolTip::PreTranslateMessage(MSG* msg)
{
    RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

void CPPToolTip::SetEnvironment(TipEnvironment* environment)
{
    m_environment = environment ? environment : &TipEnvironment::System();
}

// ---------------------------------------------------------------- tools

void CPPToolTip::AddTool(CWnd* window, const char* text, const RECT* rect, UINT id)
{
    TipToolInfo tool;
    tool.id = id;
    if (rect) tool.rect = *rect;
    tool.text = text;
    AddToolInfo(window, &tool);
}

CPPToolTip::ToolList* CPPToolTip::ToolsOf(const CWnd* window, BOOL add)
{
    HWND handle = window->GetSafeHwnd();
    auto waiting = m_toolsAwaitingWindow.find(window);
    if (handle && waiting != m_toolsAwaitingWindow.end()) {
        ToolList& tools = m_tools[handle];
        tools.insert(tools.end(), waiting->second.begin(), waiting->second.end());
        m_toolsAwaitingWindow.erase(waiting);
    }
    if (!handle) {
        if (add) return &m_toolsAwaitingWindow[window];
        return waiting == m_toolsAwaitingWindow.end() ? nullptr : &waiting->second;
    }
    if (add) return &m_tools[handle];
    auto entry = m_tools.find(handle);
    return entry == m_tools.end() ? nullptr : &entry->second;
}

CPPToolTip::ToolList* CPPToolTip::ToolsOfHandle(HWND window)
{
    if (!m_toolsAwaitingWindow.empty()) {
        if (CWnd* object = CWnd::FromHandlePermanent(window)) return ToolsOf(object, FALSE);
    }
    auto entry = m_tools.find(window);
    return entry == m_tools.end() ? nullptr : &entry->second;
}

void CPPToolTip::ForgetTools(const CWnd* window)
{
    if (HWND handle = window->GetSafeHwnd()) m_tools.erase(handle);
    m_toolsAwaitingWindow.erase(window);
}

void CPPToolTip::AddToolInfo(CWnd* window, const TipToolInfo* tool)
{
    if (!tool) return;
    ToolList& tools = *ToolsOf(window, TRUE);
    for (TipToolInfo& existing : tools) {
        if (EqualRect(&existing.rect, &tool->rect)) {
            existing = *tool;
            return;
        }
    }
    tools.push_back(*tool);
}

BOOL CPPToolTip::GetToolInfo(TipToolInfo* tool, CWnd* window, UINT id)
{
    const ToolList* tools = ToolsOf(window, FALSE);
    if (!tools || !tool) return FALSE;
    for (const TipToolInfo& existing : *tools) {
        if (existing.id == id) {
            *tool = existing;
            return TRUE;
        }
    }
    return FALSE;
}

void CPPToolTip::RemoveToolByRect(CWnd* window, const RECT* rect)
{
    ToolList* tools = ToolsOf(window, FALSE);
    if (!tools) return;
    if (!rect) {
        ForgetTools(window);
        return;
    }
    for (auto tool = tools->begin(); tool != tools->end(); ++tool) {
        if (EqualRect(&tool->rect, rect)) {
            tools->erase(tool);
            break;
        }
    }
    if (tools->empty()) ForgetTools(window);
}

void CPPToolTip::RemoveTool(CWnd* window, UINT id)
{
    TipToolInfo tool;
    if (GetToolInfo(&tool, window, id)) RemoveToolByRect(window, &tool.rect);
}

void CPPToolTip::UpdateTipText(const char* text, CWnd* window, UINT id)
{
    TipToolInfo tool;
    if (!GetToolInfo(&tool, window, id)) return;
    tool.text = text ? text : "";
    AddToolInfo(window, &tool);  // same rectangle: the tool is overwritten in place
}

// ---------------------------------------------------------------- settings

int CPPToolTip::SetBalloonMetric(int index, int value)
{
    if (index >= 0 && index < TIP_METRIC_COUNT) m_metrics[index] = value;
    return index;
}

int CPPToolTip::GetBalloonMetric(int index) const
{
    return index >= 0 && index < TIP_METRIC_COUNT ? m_metrics[index] : 0;
}

void CPPToolTip::SetDefaultMetrics(BOOL balloon)
{
    const int* metrics = balloon ? BalloonMetrics : RectangleMetrics;
    for (int i = 0; i < TIP_METRIC_COUNT; ++i) m_metrics[i] = metrics[i];
}

void CPPToolTip::SetFillColors(COLORREF begin, COLORREF middle, COLORREF end)
{
    m_defaultFill[0] = begin;
    m_defaultFill[1] = middle;
    m_defaultFill[2] = end;
}

void CPPToolTip::SetFillColor(COLORREF colour)
{
    SetFillColors(colour, colour, colour);
}

void CPPToolTip::SetTransparencyPercent(BYTE percent)
{
    if (percent <= 100) m_defaultTransparency = percent;
}

void CPPToolTip::SetShadowParams(int offsetX, int offsetY, BYTE darkness, BOOL gradient,
                                 int depthX, int depthY)
{
    m_shadowOffsetX = offsetX;
    m_shadowOffsetY = offsetY;
    m_shadowDarkness = darkness > 100 ? 100 : darkness;
    m_shadowGradient = gradient;
    m_shadowDepthX = depthX;
    m_shadowDepthY = depthY;
}

void CPPToolTip::SetDelayTime(int kind, int milliseconds)
{
    switch (kind) {
    case TIP_DELAY_AUTOHIDE: m_autoHideTime = milliseconds; break;
    case TIP_DELAY_INITIAL: m_initialDelay = milliseconds; break;
    case TIP_DELAY_FADE_IN: m_fadeInTime = milliseconds; break;
    case TIP_DELAY_FADE_OUT: m_fadeOutTime = milliseconds; break;
    case TIP_DELAY_ANIMATION:
        m_animationPeriod = milliseconds;
        StopTimer(IDT_TIP_ANIMATION);
        if (m_state == TIP_SHOWN) StartAnimation();
        break;
    default: break;
    }
}

void CPPToolTip::SetBorderColor(COLORREF colour, int width, int height)
{
    SetBorderBrush(CreateSolidBrush(colour), width, height);
}

void CPPToolTip::SetBorderBrush(HBRUSH brush, int width, int height)
{
    RemoveBorder();
    if (width == 0 || height == 0) {
        // The brush was handed over: without a border nobody else would free it.
        if (brush) DeleteObject(brush);
        return;
    }
    m_borderBrush = brush;
    m_borderWidth = width;
    m_borderHeight = height;
}

void CPPToolTip::RemoveBorder()
{
    if (m_borderBrush) DeleteObject(m_borderBrush);
    m_borderBrush = nullptr;
    m_borderWidth = 0;
    m_borderHeight = 0;
}

void CPPToolTip::OnDrawBorder(HDC dc, HRGN region)
{
    FrameRgn(dc, region, m_borderBrush, m_borderWidth, m_borderHeight);
}

// ---------------------------------------------------------------- messages

void CPPToolTip::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    m_currentToolWindow = m_nextToolWindow;
    m_currentTool = m_nextTool;
    DrawTipOver(dc, m_alpha, nullptr);
    EndPaint(m_hWnd, &paint);
}

BOOL CPPToolTip::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT point;
    m_environment->GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    if (!m_painter || !m_painter->TrackHotLink(point)) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPPToolTip::OnActivateApp(BOOL active, DWORD threadId)
{
    CWnd::OnActivateApp(active, threadId);
    if (!active) Pop();
}

LRESULT CPPToolTip::OnHotLinkChanged(WPARAM, LPARAM)
{
    RedrawWindowTip();
    return 0;
}

#include "HalvetObject.h"
#include <shellapi.h>
#include <stdio.h>
#include <algorithm>
#include "LayerButton.h"
#include "LayerLink.h"
#include "LayerScrollV.h"
#include "LayerSurface.h"
#include "LayerWiring.h"
#include "PPToolTip.h"
#include "Rusteng.h"
#include "TrayReport.h"
#include "TrayToolbarScan.h"

namespace {

const UINT kScanDelayMs = 1000;
const UINT kPollPeriodMs = 999;
// A burst of reports is laid out once, a tick after the last of them; a flood that never pauses
// is still laid out every so many ticks.
const UINT kRelayoutTickMs = 30;
const int kMostRelayoutTicks = 10;
// The pictures of changed icons made at one tick, in milliseconds (one picture at least): a
// burst may have changed every icon of the box, at about a millisecond each.
const DWORD kPicturesStepMs = 8;

void LocalTime(SYSTEMTIME* now) { ::GetLocalTime(now); }

// An icon handle of another process (where the system keeps icons per process) or one destroyed
// meanwhile gives no picture.
BOOL IsDrawableIcon(HICON icon)
{
    ICONINFO info;
    if (!icon || !::GetIconInfo(icon, &info))
        return FALSE;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return TRUE;
}

} // namespace

CHalvetObject::ToolbarFinder CHalvetObject::s_toolbarFinder = FindTrayToolbar;
CHalvetObject::TimeSource CHalvetObject::s_timeSource = LocalTime;
CLocaleTimeText::Reader CHalvetObject::s_localeReader = nullptr;

void CHalvetObject::SetToolbarFinder(ToolbarFinder finder) { s_toolbarFinder = finder ? finder : FindTrayToolbar; }
void CHalvetObject::SetTimeSource(TimeSource source) { s_timeSource = source ? source : LocalTime; }
void CHalvetObject::SetLocaleReader(CLocaleTimeText::Reader reader) { s_localeReader = reader; }

BEGIN_MESSAGE_MAP(CHalvetObject, CLixObject)
    ON_WM_TIMER()
    ON_WM_COPYDATA()
END_MESSAGE_MAP()

CHalvetObject::CHalvetObject(CWnd* parent) : CLixObject(parent)
{
    SetAlarmSupported(1);
    SetResizable(1);
    SetSkinMenu(1);
    SetAutoHide(0);
    SetQuantizeReverse(1);
    m_toolbar = s_toolbarFinder();
}

CHalvetObject::~CHalvetObject()
{
    if (m_hooked)
        removehook();
    // The buttons belong to the surface and go with it.
    for (TrayIconEntry* entry : m_entries)
        delete entry;
    m_entries.clear();
}

BOOL CHalvetObject::OnInitDialog()
{
    CLixObject::OnInitDialog();
    SetTimer(IDT_TRAY_SCAN, kScanDelayMs, nullptr);
    m_initialised = TRUE;
    return TRUE;
}

// The first picture shows the time, not the placeholder until the first poll two seconds later.
void CHalvetObject::OnInitLix()
{
    TickClock();
}

// --- icons

TrayIconEntry* CHalvetObject::FindIcon(HWND owner, UINT id) const
{
    for (TrayIconEntry* entry : m_entries)
        if (entry->owner == owner && entry->id == id)
            return entry;
    return nullptr;
}

// The icon's own picture when the system still knows the handle, else the owner's class icon,
// else the skin's picture for an unknown icon.
void CHalvetObject::SetButtonIcon(CLayerButton* button, HWND owner, HICON icon)
{
    const HalvetIconSkin& s = m_iconSkin;
    if (!IsDrawableIcon(icon))
        icon = reinterpret_cast<HICON>(::GetClassLongPtrA(owner, GCLP_HICON));
    if (IsDrawableIcon(icon))
        button->SetIconImage(icon, s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
    else
        button->SetImage(s.unknownImage, s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
}

int CHalvetObject::ButtonNumber(const TrayIconEntry* entry)
{
    return static_cast<int>(entry->button->GetElement()->GetUserData2());
}

int CHalvetObject::FreeButtonNumber() const
{
    std::vector<bool> taken(m_entries.size() + 1, false);
    for (const TrayIconEntry* entry : m_entries) {
        const size_t number = static_cast<size_t>(ButtonNumber(entry));
        if (number < taken.size())
            taken[number] = true;
    }
    return static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
}

void CHalvetObject::AddIcon(const NewIcon& icon)
{
    const HalvetIconSkin& s = m_iconSkin;
    const int number = FreeButtonNumber();
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    TrayIconEntry* entry = new TrayIconEntry{icon.owner, icon.id, icon.callback, icon.tip, icon.icon, nullptr};
    // Its window waits for the pointer: a window costs its making and every move of a relayout,
    // and a box may hold hundreds of buttons that nobody points at.
    CLayerButton* button = new CLayerButton(GetSurface(), container.X, container.Y, s.width, s.height, TRUE);
    entry->button = button;
    CLayerElement* element = button->GetElement();
    element->SetUserData1(reinterpret_cast<LONG_PTR>(entry));
    element->SetUserData2(number);
    SetButtonIcon(button, icon.owner, icon.icon);
    button->SetRollLumPercent(s.rollAlphaPercent);
    button->SetFocusFrame(s.focusSize, s.focusAlpha, s.focusRed, s.focusGreen, s.focusBlue);
    element->SetFixed(0);
    CLayerWiring()
        .Move(WMU_LIX_HOVER)
        .Click(WMU_TRAY_ICON_FIRST + 3 * number)
        .DblClick(WMU_TRAY_ICON_FIRST + 3 * number + 1)
        .RightClick(WMU_TRAY_ICON_FIRST + 3 * number + 2)
        .ApplyTo(element);
    button->SetBorder(s.frmSize, s.frmAlpha, s.frmRed, s.frmGreen, s.frmBlue);
    button->SetBackgroundColor(s.rectAlpha, s.rectRed, s.rectGreen, s.rectBlue);
    button->SetBackgroundImage(s.bkgImage, s.bkgCutLeft, s.bkgCutTop, s.bkgCutRight, s.bkgCutBottom);
    button->SetBackgroundAlphaPercent(s.bkgAlphaPercent);
    GetToolTip()->AddTool(button, icon.tip, nullptr, 0);
    m_entries.push_back(entry);
}

// The button goes with its tooltip tool, so the tooltip never keeps a destroyed window.
void CHalvetObject::DeleteIcon(TrayIconEntry* entry)
{
    GetToolTip()->RemoveTool(entry->button, 0);
    entry->button->GetElement()->Destroy();
    RemoveIcon(entry->owner, entry->id);
}

void CHalvetObject::RemoveIcon(HWND owner, UINT id)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->owner == owner && m_entries[i]->id == id) {
            delete m_entries[i];
            m_entries.erase(m_entries.begin() + i);
            return;
        }
    }
}

void CHalvetObject::DeleteAllIcons()
{
    while (!m_entries.empty())
        DeleteIcon(m_entries.front());
}

void CHalvetObject::ScrollListToTop()
{
    m_list->SetPos(0);
    GetSurface()->ScrollToPercentY(0);
    m_list->GetElement()->Invalidate();
}

void CHalvetObject::RelayoutIcons()
{
    UpdateLayout();
    ScrollListToTop();
    GetSurface()->RenderContainer();
}

// A report changes the entries and buttons at once; laying out and drawing the whole box after
// each one would hold the thread for as long as a burst of them lasts, times the box's size.
void CHalvetObject::RelayoutAfterReports(BOOL scrollToTop) { DrawAfterReports(TRUE, scrollToTop); }

void CHalvetObject::DrawAfterReports(BOOL relayout, BOOL scrollToTop)
{
    m_relayoutWanted = m_relayoutWanted || relayout;
    m_scrollPending = m_scrollPending || scrollToTop;
    if (m_relayoutPending) {
        m_reportSinceTick = TRUE;
        return;
    }
    m_relayoutPending = TRUE;
    m_reportSinceTick = FALSE;
    m_relayoutTicks = 0;
    SetTimer(IDT_TRAY_RELAYOUT, kRelayoutTickMs, nullptr);
}

void CHalvetObject::OnRelayoutTick()
{
    if (!m_relayoutPending)
        return;
    if (m_reportSinceTick && ++m_relayoutTicks < kMostRelayoutTicks) {
        m_reportSinceTick = FALSE;
        return;
    }
    // One kind of work a tick, the layout or a few milliseconds of pictures, in turns while both
    // wait: the thread is never held for both at once.
    BOOL picturesLeft = HasStalePictures();
    if (m_relayoutWanted && (!picturesLeft || m_layoutsTurn)) {
        RelayoutNow();
        m_layoutsTurn = FALSE;
    } else if (picturesLeft) {
        picturesLeft = !MakeStalePictures();
        m_layoutsTurn = TRUE;
    }
    if (m_relayoutWanted || picturesLeft)
        return;
    KillTimer(IDT_TRAY_RELAYOUT);
    m_relayoutPending = FALSE;
}

void CHalvetObject::RelayoutNow()
{
    m_relayoutWanted = FALSE;
    UpdateLayout();
    if (m_scrollPending)
        ScrollListToTop();
    m_scrollPending = FALSE;
    GetSurface()->RenderContainer();
}

BOOL CHalvetObject::HasStalePictures() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const TrayIconEntry* e) { return e->pictureStale; });
}

// An icon that changed many times in a burst is drawn once, with its last picture. The relay
// keeps an icon's handle alive until the report that replaces it, so the handle is still good.
// FALSE when the time ran out before every picture was made.
BOOL CHalvetObject::MakeStalePictures()
{
    const DWORD start = GetTickCount();
    BOOL made = FALSE;
    for (TrayIconEntry* entry : m_entries) {
        if (!entry->pictureStale)
            continue;
        if (made && GetTickCount() - start >= kPicturesStepMs)
            return FALSE;
        entry->pictureStale = FALSE;
        SetButtonIcon(entry->button, entry->owner, entry->icon);
        entry->button->GetElement()->Invalidate();
        made = TRUE;
    }
    return TRUE;
}

void CHalvetObject::Scan()
{
    BOOL added = FALSE;
    for (const ScannedTrayIcon& icon : ScanTrayToolbar(m_toolbar)) {
        if (IsFull())
            break;
        if (HasIcon(icon.owner, icon.id))
            continue;
        AddIcon({icon.owner, icon.id, icon.callback, icon.icon, icon.tip});
        added = TRUE;
    }
    if (added)
        RelayoutIcons();
}

// Owners that have gone lose their icons; the live ones hear of the pointer, as from the tray.
void CHalvetObject::Poll()
{
    BOOL removed = FALSE;
    for (size_t i = 0; i < m_entries.size();) {
        TrayIconEntry* entry = m_entries[i];
        if (::IsWindow(entry->owner)) {
            ::PostMessageA(entry->owner, entry->callback, entry->id, WM_MOUSEMOVE);
            ++i;
            continue;
        }
        DeleteIcon(entry);
        removed = TRUE;
    }
    if (removed)
        RelayoutIcons();
}

// --- reports of the hook library

BOOL CHalvetObject::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    if (data)
        HandleReport(*data);
    return static_cast<BOOL>(Default());
}

void CHalvetObject::HandleReport(const COPYDATASTRUCT& data)
{
    TrayReport report;
    if (!ReadTrayReport(data, &report))
        return;
    const UINT id = static_cast<UINT>(report.id);
    TrayIconEntry* entry = FindIcon(report.owner, id);
    if (report.message == NIM_ADD && report.id >= 0 && !entry && !IsFull()) {
        AddIcon({report.owner, id, report.callback, report.icon, report.tip});
        GetSurface()->BringToFront(m_entries.back()->button->GetElement());
        RelayoutAfterReports(TRUE);
    } else if (report.message == NIM_MODIFY && report.id >= 0 && entry) {
        ModifyIcon(entry, report.flags, report.icon, report.callback, report.tip);
    } else if (report.message == NIM_DELETE && entry) {
        DeleteIcon(entry);
        RelayoutAfterReports(TRUE);
    }
}

void CHalvetObject::ModifyIcon(TrayIconEntry* entry, DWORD flags, HICON icon, UINT callback, const CString& tip)
{
    CLayerButton* button = entry->button;
    CLayerElement* element = button->GetElement();
    CLayerSurface* surface = GetSurface();
    if ((flags & NIF_ICON) && icon && icon != entry->icon) {
        // Making a picture from an icon takes about a millisecond, and a program may change
        // its icon many times a second: the picture waits for the tick after the burst.
        entry->icon = icon;
        entry->pictureStale = TRUE;
        // A changed icon moves to the first place of the box.
        const BOOL moves = !(IsTabMode() && IsTabRolled()) && !surface->IsFrontElement(element);
        if (moves)
            surface->BringToFront(element);
        DrawAfterReports(moves, moves && !surface->IsCursorOver());
    }
    if ((flags & NIF_MESSAGE) && callback && callback != entry->callback)
        entry->callback = callback;
    if (flags & NIF_TIP) {
        CString html = tip;
        html.Replace("\n", "<br>");
        if (!html.IsEmpty() && html != entry->tip) {
            GetToolTip()->UpdateTipText(html, button, 0);
            entry->tip = html;
        }
    }
}

// --- clicks

TrayIconEntry* CHalvetObject::EntryOfButton(int number)
{
    CLayerSurface* surface = GetSurface();
    for (CLayerElement* element = surface->GetFirstScrolling(); element; element = surface->GetNextScrolling())
        if (element->GetUserData2() == number)
            return reinterpret_cast<TrayIconEntry*>(element->GetUserData1());
    return nullptr;
}

void CHalvetObject::ForwardClick(UINT message)
{
    const UINT offset = message - WMU_TRAY_ICON_FIRST;
    const UINT kind = offset % 3;
    TrayIconEntry* entry = EntryOfButton(static_cast<int>(offset / 3));
    if (!entry)
        return;
    static const UINT presses[3][2] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_LBUTTONDBLCLK, 0}, {WM_RBUTTONDOWN, WM_RBUTTONUP}};
    for (UINT press : presses[kind])
        if (press)
            ::PostMessageA(entry->owner, entry->callback, entry->id, press);
}

BOOL CHalvetObject::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message >= WMU_TRAY_ICON_FIRST && message < WMU_TRAY_ICON_FIRST + 3 * kMostTrayIcons)
        ForwardClick(message);
    return CLixObject::OnWndMsg(message, wParam, lParam, result);
}

// --- timers

void CHalvetObject::OnTimer(UINT_PTR id)
{
    if (id == IDT_TRAY_SCAN) {
        KillTimer(IDT_TRAY_SCAN);
        Scan();
        SetTimer(IDT_TRAY_POLL, kPollPeriodMs, nullptr);
        m_hooked = installhook(GetSafeHwnd()) ? TRUE : FALSE;
    } else if (id == IDT_TRAY_POLL) {
        Poll();
        TickClock();
    } else if (id == IDT_TRAY_RELAYOUT) {
        OnRelayoutTick();
    }
    CLixObject::OnTimer(id);
}

// --- skin and layout

void CHalvetObject::OnLoadToolTipTexts()
{
    GetToolTip()->AddTool(m_clock, "Time", nullptr, 0);
}

void CHalvetObject::OnCreateLayers()
{
    m_list = new CLayerScrollV(GetSurface(), m_listSkin.posX, m_listSkin.posY, m_listSkin.width, m_listSkin.width);
    m_clock = new CLayerLink(GetSurface(), m_clockSkin.posX, m_clockSkin.posY, m_clockSkin.width, m_clockSkin.width);
}

void CHalvetObject::OnLoadSkin()
{
    ReadHalvetSkin(*this, GetSkinFolder(), m_iconSkin, m_listSkin, m_clockSkin);
}

void CHalvetObject::StyleClockText()
{
    const HalvetClockSkin& c = m_clockSkin;
    m_clock->SetText(m_clockText, c.font, c.textSize, c.textType, c.textVAlign, c.textHAlign, 0, c.textAlpha,
                     c.textRed, c.textGreen, c.textBlue);
    m_clock->SetTextOutline(c.doubledAlpha, c.doubledRed, c.doubledGreen, c.doubledBlue);
    m_clock->SetTextMargins(c.marginLeft, c.marginTop, c.marginRight, c.marginBottom);
    m_clock->SetTextShadowed(c.textShadowed);
}

void CHalvetObject::OnApplySkin()
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    // A press on the list's bar reaches the widget as one on its background.
    ApplyScrollListSkin(m_list, m_listSkin, container.Height, GetSafeHwnd(),
                        WidgetScrollListWiring().Click(WM_LBUTTONDOWN));

    const HalvetClockSkin& c = m_clockSkin;
    CLayerElement* clock = m_clock->GetElement();
    clock->SetPos(c.posX, c.posY);
    clock->Resize(c.width, c.height);
    if (ClockShown()) {
        clock->Show(1);
        m_clock->SetBackgroundColor(c.rectAlpha, c.rectRed, c.rectGreen, c.rectBlue);
        m_clock->SetBorder(c.frmSize, c.frmAlpha, c.frmRed, c.frmGreen, c.frmBlue);
        m_clock->SetBackgroundImage(c.bkgImage, c.bkgCutLeft, c.bkgCutTop, c.bkgCutRight, c.bkgCutBottom);
        m_clock->SetBackgroundAlphaPercent(c.bkgAlphaPercent);
        m_clock->SetBackgroundLumPercent(c.bkgLumPercent);
        StyleClockText();
        CLayerWiring().Move(WM_MOUSEMOVE).Click(WM_LBUTTONDOWN).RightClick(WM_RBUTTONDOWN).ApplyTo(clock);
        clock->SetOwnerWindow(GetSafeHwnd());
    } else {
        clock->Show(0);
    }

    if (m_initialised) {
        // A new skin: the box is built again from the shell.
        DeleteAllIcons();
        Scan();
        SetFocus();
        ScrollListToTop();
    }
}

void CHalvetObject::OnLayout(int*, int*)
{
    Gdiplus::Rect container;
    GetSurface()->GetContainerRect(&container);
    PlaceScrollList(m_list, m_listSkin, container.Height);
    const HalvetClockSkin& c = m_clockSkin;
    const int x = c.posX + (c.rightDock ? GetCurrentWidth() - GetDefaultWidth() : 0);
    const int y = c.posY + (c.bottomDock ? GetCurrentHeight() - GetDefaultHeight() : 0);
    m_clock->GetElement()->SetPos(x, y);
}

// --- clock

void CHalvetObject::TickClock()
{
    if (!ClockKeptCurrent())
        return;
    SYSTEMTIME now;
    s_timeSource(&now);
    char text[16];
    sprintf(text, "%02d:%02d", now.wHour, now.wMinute);
    if (m_clockText != text) {
        m_clockText = text;
        StyleClockText();
        m_clock->GetElement()->Invalidate();
    }
    CLocaleTimeText locale = s_localeReader ? CLocaleTimeText(s_localeReader) : CLocaleTimeText();
    CString tip = "<Center><b>" + locale.FormatLocaleTime(now) + "</b><br>" + locale.FormatLocaleShortDate(now) +
                  "</Center>";
    GetToolTip()->UpdateTipText(tip, m_clock, 0);
}

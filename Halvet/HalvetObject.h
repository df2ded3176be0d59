#pragma once
// The tray-mirror widget: copies of the notification-area icons in a skinned, scrolling box,
// each click forwarded to the icon's program, and a small clock with the date in its tip.
#include <vector>
#include "HalvetSkin.h"
#include "LixObject.h"
#include "LocaleTimeText.h"
#include "LixMessages.h"

class CLayerButton;
class CLayerLink;
class CLayerScrollV;

// Any program may add icons: beyond this many the box mirrors no more. A button takes the lowest
// number no other button has, so its messages stay below base + 3 x this.
const size_t kMostTrayIcons = 256;
static_assert(3 * kMostTrayIcons <= kMostTrayIconMessages, "the tray icons' messages outgrow their range");

struct TrayIconEntry
{
    HWND owner;
    UINT id;
    UINT callback;
    CString tip;
    HICON icon;
    CLayerButton* button;
    // The icon changed since the button's picture was made: made again at the tick after the burst.
    BOOL pictureStale = FALSE;
};

class CHalvetObject : public CLixObject
{
public:
    explicit CHalvetObject(CWnd* parent);
    ~CHalvetObject() override;

    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLoadToolTipTexts() override;
    void OnInitLix() override;
    void OnCreateLayers() override;
    void OnLoadSkin() override;
    void OnApplySkin() override;
    void OnLayout(int* width, int* height) override;

    BOOL HasIcon(HWND owner, UINT id) const { return FindIcon(owner, id) != nullptr; }
    TrayIconEntry* FindIcon(HWND owner, UINT id) const;
    const std::vector<TrayIconEntry*>& GetEntries() const { return m_entries; }
    // The number whose messages the entry's button posts.
    static int ButtonNumber(const TrayIconEntry* entry);
    BOOL IsRelayoutPending() const { return m_relayoutPending; }
    CLayerLink* GetClock() const { return m_clock; }
    CString GetClockText() const { return m_clockText; }

    // What tests replace: the shell's toolbar, the local time and the locale's pictures.
    typedef HWND (*ToolbarFinder)();
    typedef void (*TimeSource)(SYSTEMTIME* now);
    static void SetToolbarFinder(ToolbarFinder finder);
    static void SetTimeSource(TimeSource source);
    static void SetLocaleReader(CLocaleTimeText::Reader reader);

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    DECLARE_MESSAGE_MAP()

private:
    struct NewIcon
    {
        HWND owner;
        UINT id;
        UINT callback;
        HICON icon;
        CString tip;
    };

    void Scan();
    void Poll();
    BOOL IsFull() const { return m_entries.size() >= kMostTrayIcons; }
    int FreeButtonNumber() const;
    void AddIcon(const NewIcon& icon);
    void SetButtonIcon(CLayerButton* button, HWND owner, HICON icon);
    void DeleteIcon(TrayIconEntry* entry);
    void RemoveIcon(HWND owner, UINT id);
    void DeleteAllIcons();
    void RelayoutIcons();
    // The relayout of a report, done once for a burst of them (see OnTimer).
    void RelayoutAfterReports(BOOL scrollToTop);
    // The tick after a burst of reports; the pictures of changed icons alone need no relayout.
    void DrawAfterReports(BOOL relayout, BOOL scrollToTop);
    void OnRelayoutTick();
    void RelayoutNow();
    BOOL HasStalePictures() const;
    BOOL MakeStalePictures();
    void ScrollListToTop();
    void HandleReport(const COPYDATASTRUCT& data);
    void ModifyIcon(TrayIconEntry* entry, DWORD flags, HICON icon, UINT callback, const CString& tip);
    void ForwardClick(UINT message);
    TrayIconEntry* EntryOfButton(int number);

    BOOL ClockShown() const { return m_clockSkin.width != 0 && m_clockSkin.height != 0; }
    BOOL ClockKeptCurrent() const { return m_clockSkin.width > 0 && m_clockSkin.height > 0; }
    void StyleClockText();
    void TickClock();

    HWND m_toolbar;
    CLayerScrollV* m_list = nullptr;
    CLayerLink* m_clock = nullptr;
    std::vector<TrayIconEntry*> m_entries;
    BOOL m_relayoutPending = FALSE;  // the tick is armed
    BOOL m_relayoutWanted = FALSE;   // at the tick, a relayout beyond the changed icons' pictures
    BOOL m_layoutsTurn = FALSE;      // the next tick lays out, while pictures wait too
    BOOL m_scrollPending = FALSE;
    BOOL m_reportSinceTick = FALSE;
    int m_relayoutTicks = 0;
    CString m_clockText = "00:00";
    BOOL m_initialised = FALSE;
    BOOL m_hooked = FALSE;
    HalvetIconSkin m_iconSkin;
    HalvetListSkin m_listSkin;
    HalvetClockSkin m_clockSkin;

    static ToolbarFinder s_toolbarFinder;
    static TimeSource s_timeSource;
    static CLocaleTimeText::Reader s_localeReader;
};

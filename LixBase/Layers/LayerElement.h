#pragma once
// What the layered surface sees of one skinned control: where it sits, whether it scrolls,
// whether it is visible, dirty or parked, which messages it posts to its owner, and user data.
// The element never draws on the screen; its Paint draws the control's picture into the
// surface's image. Every control carries one; the element is not a base of the controls.
#include <windows.h>
#include <gdiplus.h>

class CLayerSurface;

class CLayerElement
{
public:
    CLayerElement();
    virtual ~CLayerElement();

    // The operations the surface calls; each control supplies them (see CLayerControlElement).
    virtual BOOL Paint(Gdiplus::Graphics* graphics) = 0;
    virtual BOOL Move(int x, int y, BOOL redraw) = 0;
    virtual BOOL Destroy() = 0;
    virtual BOOL Show(BOOL show) = 0;
    virtual BOOL Park() = 0;
    virtual BOOL EnableTabStop() = 0;
    virtual BOOL DisableTabStop() = 0;
    virtual BOOL HighlightOn() = 0;
    virtual BOOL HighlightOff() = 0;
    virtual BOOL Resize(int width, int height) = 0;
    // For a control whose window waits for its first use: makes it; TRUE when it did.
    virtual BOOL MakeWindow() { return FALSE; }
    // Raises the control's window above its siblings unless it keeps its tab order.
    virtual void RaiseWindow() {}

    BOOL SetPos(int x, int y);
    BOOL SetWidth(int width);
    BOOL SetHeight(int height);
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    BOOL SetSurface(CLayerSurface* surface);
    CLayerSurface* GetSurface() const { return m_surface; }
    BOOL Register();
    BOOL Unregister();

    BOOL SetFixed(BOOL fixed);
    BOOL IsFixed() const { return !m_scrolling; }
    BOOL GetDrawPos(POINT* pos) const;
    BOOL GetRect(Gdiplus::Rect* rect) const;

    BOOL SetTabStop(BOOL tabStop, BOOL bringToFront);
    BOOL HasTabStop() const { return m_tabStop; }
    BOOL IsVisible() const { return m_visible; }
    BOOL SetVisible(BOOL visible);
    BOOL IsParked() const { return m_parked; }
    BOOL SetParked(BOOL parked);
    BOOL IsDirty() const { return m_dirty; }
    BOOL ClearDirty();

    BOOL Invalidate();
    BOOL ScrollIntoView(CLayerElement* front);
    // The element lies on top of every other element of its surface.
    BOOL IsFront() const;

    BOOL SetUserData1(LONG_PTR data) { m_userData[0] = data; return TRUE; }
    BOOL SetUserData2(LONG_PTR data) { m_userData[1] = data; return TRUE; }
    BOOL SetUserData3(LONG_PTR data) { m_userData[2] = data; return TRUE; }
    BOOL SetUserData4(LONG_PTR data) { m_userData[3] = data; return TRUE; }
    BOOL SetUserData5(LONG_PTR data) { m_userData[4] = data; return TRUE; }
    LONG_PTR GetUserData1() const { return m_userData[0]; }
    LONG_PTR GetUserData2() const { return m_userData[1]; }
    LONG_PTR GetUserData3() const { return m_userData[2]; }
    LONG_PTR GetUserData4() const { return m_userData[3]; }
    LONG_PTR GetUserData5() const { return m_userData[4]; }
    BOOL SetUserFlag(int flag) { m_userFlag = flag; return TRUE; }
    int GetUserFlag() const { return m_userFlag; }

    BOOL SetOwnerWindow(HWND owner) { m_ownerWindow = owner; return TRUE; }
    HWND GetOwnerWindow() const { return m_ownerWindow; }
    BOOL SetClickCommand(UINT id) { m_clickCommand = id; return TRUE; }
    UINT GetClickCommand() const { return m_clickCommand; }
    BOOL SetClickMessage(UINT msg) { m_clickMessage = msg; return TRUE; }
    UINT GetClickMessage() const { return m_clickMessage; }
    BOOL SetDblClickMessage(UINT msg) { m_dblClickMessage = msg; return TRUE; }
    UINT GetDblClickMessage() const { return m_dblClickMessage; }
    BOOL SetRightClickMessage(UINT msg) { m_rightClickMessage = msg; return TRUE; }
    UINT GetRightClickMessage() const { return m_rightClickMessage; }
    BOOL SetRightClickCommand(UINT id) { m_rightClickCommand = id; return TRUE; }
    UINT GetRightClickCommand() const { return m_rightClickCommand; }
    BOOL SetEnterMessage(UINT msg) { m_enterMessage = msg; return TRUE; }
    UINT GetEnterMessage() const { return m_enterMessage; }
    BOOL SetMoveMessage(UINT msg) { m_moveMessage = msg; return TRUE; }
    UINT GetMoveMessage() const { return m_moveMessage; }

    // Posting to the owner: a message id or a WM_COMMAND id of 0 posts nothing.
    void PostOwnerMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void PostOwnerCommand(UINT id) const;
    // The element's click message, with the pointer's place in the owner's client coordinates
    // when the press was made and whether the button is still held: the owner takes a press on
    // the element as one on itself (a drag of the widget begins there).
    void PostOwnerClick() const;

    // The part of the element that lies inside the surface's container (empty when none).
    Gdiplus::Rect GetVisiblePart() const;

protected:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    BOOL m_scrolling = FALSE;
    BOOL m_tabStop = FALSE;
    BOOL m_bringToFrontOnFocus = TRUE;
    CLayerSurface* m_surface = nullptr;
    BOOL m_dirty = TRUE;
    BOOL m_parked = FALSE;
    BOOL m_visible = TRUE;
    LONG_PTR m_userData[5] = {};
    HWND m_ownerWindow = nullptr;
    UINT m_clickMessage = 0;
    UINT m_clickCommand = 0;
    UINT m_dblClickMessage = 0;
    UINT m_rightClickMessage = 0;
    UINT m_rightClickCommand = 0;
    UINT m_enterMessage = 0;
    UINT m_moveMessage = 0;
    int m_userFlag = 0;

private:
    CLayerElement(const CLayerElement&) = delete;
    CLayerElement& operator=(const CLayerElement&) = delete;
};

#pragma once
// A balloon tooltip on a test desktop: a fake environment answers the cursor position, the
// window under it, the virtual screen and the timers, so tests move the mouse and fire timers
// by hand. Two buttons on a host window are the tools.
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include "PPToolTip.h"

class FakeDesktop : public TipEnvironment
{
public:
    POINT cursor = { 0, 0 };
    HWND under = nullptr;
    RECT screen = { 0, 0, 800, 600 };
    std::map<UINT_PTR, UINT> running;
    std::vector<UINT_PTR> started;

    BOOL GetCursorPos(POINT* point) override
    {
        *point = cursor;
        return TRUE;
    }
    HWND WindowFromPoint(POINT) override { return under; }
    RECT GetVirtualScreen() override { return screen; }
    void SetTimer(HWND, UINT_PTR id, UINT milliseconds) override
    {
        running[id] = milliseconds;
        started.push_back(id);
    }
    void KillTimer(HWND, UINT_PTR id) override { running.erase(id); }
    bool IsRunning(UINT_PTR id) const { return running.count(id) != 0; }
    UINT PeriodOf(UINT_PTR id) const
    {
        auto timer = running.find(id);
        return timer == running.end() ? 0 : timer->second;
    }
};

class ToolTipFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A move of the mouse to a screen point over a window, relayed to the tooltip.
    void MoveTo(POINT point, HWND window);
    // A move away from every tool (to a fresh point each time).
    void MoveOff();
    // Sends a timer message that must be running, then lets the tip paint.
    void Fire(UINT_PTR id);
    void Relay(UINT message, POINT point);
    void Paint();
    // Moves off, onto the point over the first button, and fires the initial delay.
    void ShowAt(POINT point);
    bool IsTipVisible() const { return IsWindowVisible(tip.m_hWnd) != FALSE; }
    RECT TipScreenRect() const;

    FakeDesktop desktop;
    CPPToolTip tip;
    HWND host = nullptr;
    HWND button = nullptr;       // screen (110, 110) - (210, 140)
    HWND otherButton = nullptr;  // screen (110, 160) - (210, 190)
    int offCount = 0;
};

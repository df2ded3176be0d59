#pragma once
// How an element answers its owner window: the messages it posts for the pointer, the commands
// its clicks send (0: none) and whether the tab key stops on it. A wiring is applied whole, so
// an element's wiring reads as one statement and a new one leaves nothing of the last behind.
#include <windows.h>

class CLayerElement;

class CLayerWiring
{
public:
    constexpr CLayerWiring& Move(UINT message) { m_move = message; return *this; }
    constexpr CLayerWiring& Enter(UINT message) { m_enter = message; return *this; }
    constexpr CLayerWiring& Click(UINT message) { m_click = message; return *this; }
    constexpr CLayerWiring& DblClick(UINT message) { m_dblClick = message; return *this; }
    constexpr CLayerWiring& RightClick(UINT message) { m_rightClick = message; return *this; }
    constexpr CLayerWiring& ClickCommand(UINT command) { m_clickCommand = command; return *this; }
    constexpr CLayerWiring& RightClickCommand(UINT command) { m_rightClickCommand = command; return *this; }
    // A tab stop that brings its element to the front when it takes the focus, or keeps the
    // element's place among the others.
    constexpr CLayerWiring& TabStop(BOOL on, BOOL bringToFront)
    {
        m_tabStop = on;
        m_bringToFront = bringToFront;
        return *this;
    }

    void ApplyTo(CLayerElement* element) const;

private:
    UINT m_move = 0, m_enter = 0, m_click = 0, m_dblClick = 0, m_rightClick = 0;
    UINT m_clickCommand = 0, m_rightClickCommand = 0;
    BOOL m_tabStop = FALSE;
    BOOL m_bringToFront = TRUE;
};

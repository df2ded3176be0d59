#pragma once
// A message-only window for work tested without the window that owns it: it receives the message
// the work's results come back by, records each ticket (wParam) and hands it to the receiver, as
// the owner's window does.
#include <windows.h>
#include <functional>
#include <vector>

class TicketWindow
{
public:
    using Receiver = std::function<void(WPARAM ticket)>;

    explicit TicketWindow(UINT message, Receiver receiver = nullptr)
        : m_message(message), m_receiver(std::move(receiver))
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &TicketWindow::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KavriTicketWindow";
        RegisterClassA(&windowClass);
        m_window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TicketWindow() { DestroyWindow(m_window); }
    TicketWindow(const TicketWindow&) = delete;
    TicketWindow& operator=(const TicketWindow&) = delete;

    HWND Get() const { return m_window; }
    UINT Message() const { return m_message; }
    const std::vector<WPARAM>& Tickets() const { return m_tickets; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TicketWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self == nullptr || message != self->m_message) return DefWindowProcA(window, message, wParam, lParam);
        self->m_tickets.push_back(wParam);
        if (self->m_receiver) self->m_receiver(wParam);
        return 0;
    }

    HWND m_window = nullptr;
    UINT m_message;
    Receiver m_receiver;
    std::vector<WPARAM> m_tickets;
};

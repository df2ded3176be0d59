#include "DialogTextFit.h"
#include <commctrl.h>
#include <vector>

namespace {

// Room a push button's frame takes on either side of its text: two edges, as the frame is drawn.
int ButtonMargin() { return 2 * ::GetSystemMetrics(SM_CXEDGE); }
// A check box's or radio button's box and the gap before its text.
const int kCheckBoxSpace = 13 + 4;
// A group box's text starts inside its frame and keeps clear of its right edge.
const int kGroupBoxMargin = 8;
// A list view's heading and cell keep three edges on either side of their text.
int ListMargins() { return 6 * ::GetSystemMetrics(SM_CXEDGE); }
// A list box item starts a little inside the box.
const int kListBoxMargin = 2;

CString WindowText(HWND window)
{
    const int length = ::GetWindowTextLengthA(window);
    CString text;
    if (length <= 0) return text;
    std::vector<char> buffer(length + 1);
    ::GetWindowTextA(window, buffer.data(), length + 1);
    return buffer.data();
}

CString ControlName(HWND control)
{
    char name[64] = "";
    ::GetClassNameA(control, name, sizeof(name));
    CString text;
    text.Format("%s %d", name, ::GetDlgCtrlID(control));
    return text;
}

// A device context with the window's font selected.
class FontDc
{
public:
    FontDc(HWND window, HFONT font = nullptr) : m_window(window), m_dc(::GetDC(window))
    {
        if (!font) font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
        if (!font) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
        m_old = ::SelectObject(m_dc, font);
    }
    ~FontDc()
    {
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_window, m_dc);
    }
    // The width of one line of the text (an ampersand marks a mnemonic unless noPrefix).
    int LineWidth(const CString& text, bool noPrefix = false) const
    {
        RECT rect = {0, 0, 0, 0};
        ::DrawTextA(m_dc, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
        return rect.right;
    }
    // The text wrapped at words within the width: its widest line and its height.
    SIZE Wrapped(const CString& text, int width, bool noPrefix) const
    {
        RECT rect = {0, 0, width, 0};
        ::DrawTextA(m_dc, text, -1, &rect,
                    DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | (noPrefix ? DT_NOPREFIX : 0));
        return {rect.right, rect.bottom};
    }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_old;
};

class Checker
{
public:
    void Need(const CString& control, const CString& text, int needed, int room)
    {
        if (!text.IsEmpty() && needed > room) cuts.push_back({control, text, needed, room});
    }

    void Caption(HWND window)
    {
        const CString text = WindowText(window);
        if (!(::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) || text.IsEmpty()) return;
        const bool tool = (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        HFONT font = ::CreateFontIndirectA(tool ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
        int needed = 0;
        {
            FontDc dc(window, font);
            needed = dc.LineWidth(text, true);
        }
        ::DeleteObject(font);
        RECT bounds;
        ::GetWindowRect(window, &bounds);
        const int close = ::GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
        const int frame = 2 * ::GetSystemMetrics(SM_CXFIXEDFRAME);
        Need("caption", text, needed, bounds.right - bounds.left - frame - close - 8);
    }

    void Button(HWND control, int width, int height)
    {
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        const CString text = WindowText(control);
        FontDc dc(control);
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            if (style & BS_MULTILINE) Lines(control, dc, text, width - 2 * ButtonMargin(), height, false);
            else Need(ControlName(control), text, dc.LineWidth(text), width - 2 * ButtonMargin());
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            Need(ControlName(control), text, dc.LineWidth(text), width - kCheckBoxSpace);
            break;
        case BS_GROUPBOX:
            Need(ControlName(control), text, dc.LineWidth(text), width - 2 * kGroupBoxMargin);
            break;
        default:
            break;
        }
    }

    void Static(HWND control, int width, int height)
    {
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        const LONG type = style & SS_TYPEMASK;
        const bool noPrefix = (style & SS_NOPREFIX) != 0;
        const CString text = WindowText(control);
        FontDc dc(control);
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
            Lines(control, dc, text, width, height, noPrefix);
        else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE)
            Need(ControlName(control), text, dc.LineWidth(text, noPrefix), width);
    }

    void Lines(HWND control, const FontDc& dc, const CString& text, int width, int height, bool noPrefix)
    {
        const SIZE wrapped = dc.Wrapped(text, width, noPrefix);
        Need(ControlName(control), text, wrapped.cx, width);
        Need(ControlName(control) + " (height)", text, wrapped.cy, height);
    }

    void ListView(HWND list)
    {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        const int columns = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int column = 0; column < columns; ++column) {
            char text[512] = "";
            HDITEMA item = {};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
            CString where;
            where.Format("%s heading %d", static_cast<LPCSTR>(ControlName(list)), column);
            {
                FontDc dc(header);
                Need(where, text, dc.LineWidth(text, true) + ListMargins(), item.cxy);
            }
            FontDc dc(list);
            for (int row = 0; row < rows; ++row) {
                char cell[512] = "";
                LVITEMA getter = {};
                getter.iSubItem = column;
                getter.pszText = cell;
                getter.cchTextMax = sizeof(cell);
                ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&getter));
                CString at;
                at.Format("%s cell %d,%d", static_cast<LPCSTR>(ControlName(list)), row, column);
                Need(at, cell, dc.LineWidth(cell, true) + ListMargins(), item.cxy);
            }
        }
    }

    void ListBox(HWND list, int width)
    {
        FontDc dc(list);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const int length = static_cast<int>(::SendMessageA(list, LB_GETTEXTLEN, i, 0));
            if (length <= 0) continue;
            std::vector<char> text(length + 1);
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            Need(ControlName(list), text.data(), dc.LineWidth(text.data(), true) + kListBoxMargin, width);
        }
    }

    void Control(HWND control)
    {
        if (!::IsWindowVisible(control)) return;
        char name[64] = "";
        ::GetClassNameA(control, name, sizeof(name));
        RECT client;
        ::GetClientRect(control, &client);
        if (lstrcmpiA(name, "Button") == 0) Button(control, client.right, client.bottom);
        else if (lstrcmpiA(name, "Static") == 0) Static(control, client.right, client.bottom);
        else if (lstrcmpiA(name, WC_LISTVIEWA) == 0) ListView(control);
        else if (lstrcmpiA(name, "ListBox") == 0) ListBox(control, client.right);
    }

    std::vector<CutText> cuts;
};

} // namespace

std::vector<CutText> CutTextsOf(HWND window)
{
    Checker checker;
    checker.Caption(window);
    // A per-pixel-alpha window shows only its own picture: its child windows take input and focus
    // for the layers drawn there, and their texts are never seen.
    if (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) return checker.cuts;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        checker.Control(child);
    return checker.cuts;
}

std::string Describe(const std::vector<CutText>& cuts)
{
    std::string text;
    for (const CutText& cut : cuts) {
        char line[1024];
        _snprintf(line, sizeof(line), "%s: \"%s\" needs %d px, has %d\n", static_cast<LPCSTR>(cut.control),
                  static_cast<LPCSTR>(cut.text), cut.needed, cut.room);
        line[sizeof(line) - 1] = '\0';
        text += line;
    }
    return text;
}

// CHtmlPainter: hot areas and links (which link is under the mouse, the hand cursor, clicking
// and opening targets), the owner's notifications, the image shadow and strip animations.
#include "HtmlPainter.h"

#include <shellapi.h>

namespace {

const int kHandCursorResource = 106;

// Default value of a key under HKEY_CLASSES_ROOT; FALSE when it cannot be read.
BOOL ReadClassesValue(const CString& key, CString& value)
{
    char buffer[MAX_PATH] = "";
    LONG size = sizeof(buffer);
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key, buffer, &size) != ERROR_SUCCESS) return FALSE;
    value = buffer;
    return TRUE;
}

// The browser command without its "%1" placeholder (and the quote opening it).
CString CommandBeforePlaceholder(const CString& command)
{
    int quoted = command.Find("\"%1");
    if (quoted >= 0) return command.Left(quoted);
    int plain = command.Find("%1");
    return plain >= 0 ? command.Left(plain) : command;
}

// The target as one quoted argument; quotes inside it could end the argument early.
CString QuotedArgument(const char* target)
{
    CString argument(target);
    argument.Remove('"');
    return "\"" + argument + "\"";
}

} // namespace

void CHtmlPainter::SetImageShadow(int offsetX, int offsetY, int darkness, BOOL soft, int blurX,
                                  int blurY)
{
    m_shadowOffsetX = offsetX;
    m_shadowOffsetY = offsetY;
    m_shadowDarkness = static_cast<BYTE>(darkness > 100 ? 100 : (darkness < 0 ? 0 : darkness));
    m_shadowSoft = soft;
    m_shadowBlurX = blurX;
    m_shadowBlurY = blurY;
    int grey = MulDiv(255, 100 - m_shadowDarkness, 100);
    m_shadowColor = RGB(grey, grey, grey);
}

void CHtmlPainter::SetRepaintNotify(HWND window, UINT message, LPARAM lParam)
{
    m_repaintWindow = window;
    m_repaintMessage = window ? message : 0;
    m_repaintParam = window ? lParam : 0;
}

void CHtmlPainter::NotifyRepaint(WPARAM linkNumber)
{
    if (m_repaintWindow && m_repaintMessage)
        SendMessageA(m_repaintWindow, m_repaintMessage, linkNumber, m_repaintParam);
}

void CHtmlPainter::SetLinkMessageNotify(HWND window, UINT message, LPARAM lParam)
{
    m_linkWindow = window;
    m_linkMessage = window ? message : 0;
    m_linkParam = window ? lParam : 0;
}

void CHtmlPainter::SendLinkMessage(const char* text)
{
    if (m_linkWindow && m_linkMessage)
        SendMessageA(m_linkWindow, m_linkMessage, reinterpret_cast<WPARAM>(text), m_linkParam);
}

void CHtmlPainter::AddHotArea(int left, int top, int right, int bottom)
{
    if (m_style.linkKind == HTML_LINK_NONE) return;
    HtmlHotArea area;
    SetRect(&area.rect, left, top, right, bottom);
    area.linkKind = m_style.linkKind;
    area.linkNumber = m_linkCounter;
    area.target = m_style.linkTarget;
    m_hotAreas.push_back(area);
}

int CHtmlPainter::FindHotArea(const POINT* point) const
{
    for (size_t i = 0; i < m_hotAreas.size(); ++i) {
        const RECT& r = m_hotAreas[i].rect;
        if (point->x >= r.left && point->x <= r.right && point->y >= r.top && point->y <= r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CHtmlPainter::TrackHotLink(POINT point)
{
    int index = FindHotArea(&point);
    if (index < 0) {
        if (m_hotLink != -2) {
            m_hotLink = -2;
            NotifyRepaint(static_cast<WPARAM>(m_hotLink));
        }
        return FALSE;
    }
    const HtmlHotArea& area = m_hotAreas[index];
    if (area.linkNumber != m_hotLink) {
        m_hotLink = area.linkNumber;
        NotifyRepaint(static_cast<WPARAM>(m_hotLink));
    }
    if (area.target.IsEmpty() || !m_handCursor) return FALSE;
    SetCursor(m_handCursor);
    return TRUE;
}

void CHtmlPainter::ClickAt(const POINT* point)
{
    int index = FindHotArea(point);
    if (index >= 0) LaunchLink(index);
}

void CHtmlPainter::LaunchLink(int index)
{
    if (index < 0 || index >= static_cast<int>(m_hotAreas.size())) return;
    // Copied: a message handler may draw again, which rebuilds the hot areas.
    HtmlHotArea area = m_hotAreas[index];
    if (area.target.IsEmpty()) return;
    if (area.linkKind == HTML_LINK_HREF) OpenTarget(area.target, SW_SHOW);
    else if (area.linkKind == HTML_LINK_MSG) SendLinkMessage(area.target);
}

int CHtmlPainter::OpenTarget(const char* target, int show)
{
    HINSTANCE shell = m_openCalls.shellExecute(nullptr, "open", target, nullptr, nullptr, show);
    int result = static_cast<int>(reinterpret_cast<INT_PTR>(shell));
    if (result > 32) return result;
    CString htmlClass, command;
    if (!ReadClassesValue(".htm", htmlClass) ||
        !ReadClassesValue(htmlClass + "\\shell\\open\\command", command))
        return result;
    CString line = CommandBeforePlaceholder(command);
    line.TrimRight();
    line += " " + QuotedArgument(target);
    return static_cast<int>(m_openCalls.winExec(line, show));
}

void CHtmlPainter::LoadHandCursor()
{
    if (m_handCursor) return;
    HCURSOR system = LoadCursor(nullptr, IDC_HAND);
    if (system) {
        // A copy of our own, so the destructor may destroy it.
        m_handCursor = CopyCursor(system);
        return;
    }
    char path[MAX_PATH];
    UINT length = GetWindowsDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 14 >= MAX_PATH) return;
    lstrcatA(path, "\\winhlp32.exe");
    HMODULE help = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!help) return;
    HCURSOR cursor = LoadCursorA(help, MAKEINTRESOURCEA(kHandCursorResource));
    if (cursor) m_handCursor = CopyCursor(cursor);
    FreeLibrary(help);
}

BOOL CHtmlPainter::StepAnimations()
{
    BOOL changed = FALSE;
    for (HtmlImageAnimation& animation : m_animations) {
        if (animation.frameCount <= 0) continue;
        if (++animation.tick < animation.ticksPerFrame) continue;
        animation.tick = 0;
        if (++animation.frame >= animation.frameCount) animation.frame = 0;
        changed = TRUE;
    }
    return changed;
}

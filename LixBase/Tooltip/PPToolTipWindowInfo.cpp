// CPPToolTip: the window-information table, a tip that describes the window under the mouse,
// its parent and the mouse position.
#include "PPToolTip.h"

namespace {

const int InfoTextLength = 128;
const int LongestValue = 25;
const int CutValue = 21;

// A value as the table shows it: no mark-up, long values cut.
CString InfoValue(const CString& value)
{
    CString shown = value;
    shown.Replace('<', '?');
    if (shown.GetLength() > LongestValue) shown = shown.Left(CutValue) + " ...";
    return shown;
}

void AddRow(CString& html, const char* label, const CString& value)
{
    html.AppendFormat("<tr><td width=70 bgcolor=buttonface>%s</td>"
                      "<td width=130 bgcolor=window>%s</td></tr>",
                      label, (LPCSTR)InfoValue(value));
}

CString Hex(HWND window)
{
    CString text;
    text.Format("0x%08X", (unsigned)(UINT_PTR)window);
    return text;
}

CString Number(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

CString ClassNameOf(HWND window)
{
    char name[InfoTextLength + 1] = "";
    if (window) GetClassNameA(window, name, sizeof(name));
    return name;
}

CString TitleOf(HWND window)
{
    char title[InfoTextLength + 1] = "";
    if (window) GetWindowTextA(window, title, sizeof(title));
    return title;
}

void AddWindowRows(CString& html, HWND window, BOOL hasTip)
{
    RECT rect = {};
    if (window) GetWindowRect(window, &rect);
    CString style, position;
    style.Format("0x%08X", (unsigned)(window ? GetWindowLongA(window, GWL_STYLE) : 0));
    position.Format("(%ld, %ld)-(%ld, %ld)", rect.left, rect.top, rect.right, rect.bottom);
    AddRow(html, "Class name", ClassNameOf(window));
    AddRow(html, "Title", TitleOf(window));
    AddRow(html, "Handle", Hex(window));
    AddRow(html, "Control ID", Number(window ? GetDlgCtrlID(window) : 0));
    AddRow(html, "Styles", style);
    AddRow(html, "RECT", position);
    AddRow(html, "Width", Number(rect.right - rect.left));
    AddRow(html, "Height", Number(rect.bottom - rect.top));
    AddRow(html, "Has Tooltip", hasTip ? "Yes" : "No");
}

void AddParentRows(CString& html, HWND parent)
{
    AddRow(html, "Class name", parent ? ClassNameOf(parent) : CString("N/A"));
    AddRow(html, "Title", parent ? TitleOf(parent) : CString("N/A"));
    AddRow(html, "Handle", Hex(parent));
}

} // namespace

CString CPPToolTip::BuildWindowInfo(POINT ownerPoint)
{
    HWND window = nullptr, enabledWindow = nullptr;
    TipToolInfo tool;
    FindTool(ownerPoint, FALSE, window, tool);
    const BOOL hasTip = FindTool(ownerPoint, TRUE, enabledWindow, tool);
    HWND parent = window ? ::GetParent(window) : nullptr;

    CString html = "<table>";
    html += "<tr><td><font color=darkblue>Window</font><table border=1>";
    AddWindowRows(html, window, hasTip);
    html += "</table></td>";
    html += "<td><font color=darkblue>Window Owner</font><table border=1>";
    AddParentRows(html, parent);
    html += "</table>";
    html += "<br><font color=darkblue>Mouse Cursor</font><table border=1>";
    AddRow(html, "X", Number(ownerPoint.x));
    AddRow(html, "Y", Number(ownerPoint.y));
    html += "</table></td></tr></table>";
    return html;
}

#include "TrayReport.h"
#include <vector>

namespace {

// The fields before the tip: reserved, message, cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon.
const int TipOffset = 32;
// An ANSI tip keeps at most this many bytes, a converted one this many with its terminator.
const int AnsiTipBytes = 499;
const int ConvertedTipBytes = 500;

DWORD Field(const BYTE* payload, int offset)
{
    DWORD value;
    CopyMemory(&value, payload + offset, sizeof(value));
    return value;
}

int BoundedLength(const BYTE* text, int size)
{
    int length = 0;
    while (length < size && text[length] != 0)
        ++length;
    return length;
}

CString Utf16ToAnsi(const BYTE* tip, int size)
{
    std::vector<wchar_t> units(size / 2 + 1, 0);
    int count = 0;
    for (; count < size / 2; ++count) {
        units[count] = static_cast<wchar_t>(tip[2 * count] | tip[2 * count + 1] << 8);
        if (units[count] == 0)
            break;
    }
    char text[ConvertedTipBytes] = {};
    WideCharToMultiByte(CP_ACP, 0, units.data(), count, text, ConvertedTipBytes - 1, NULL, NULL);
    return text;
}

} // namespace

CString TipToAnsi(const BYTE* tip, int size)
{
    if (size <= 0)
        return "";
    if (size == 1 || tip[1] != 0) {
        int length = BoundedLength(tip, size < AnsiTipBytes ? size : AnsiTipBytes);
        return CString(reinterpret_cast<const char*>(tip), length);
    }
    return Utf16ToAnsi(tip, size);
}

BOOL ReadTrayReport(const COPYDATASTRUCT& data, TrayReport* report)
{
    if (data.lpData == NULL || data.cbData < static_cast<DWORD>(TipOffset))
        return FALSE;
    const BYTE* payload = static_cast<const BYTE*>(data.lpData);
    report->message = Field(payload, 4);
    report->owner = TrayReportWindow(Field(payload, 12));
    report->id = static_cast<LONG>(Field(payload, 16));
    report->flags = Field(payload, 20);
    report->callback = Field(payload, 24);
    report->icon = TrayReportIcon(Field(payload, 28));
    report->tip = TipToAnsi(payload + TipOffset, static_cast<int>(data.cbData) - TipOffset);
    return TRUE;
}

#include "TrayPayload.h"
#include <cstddef>
#include <cstring>

namespace {

// Windows layout.
const DWORD kWindowsSignature = 0x34753423;
const DWORD kWindowsFields = 32;  // the signature and message, then cbSize to hIcon

// Wine layout.
const DWORD kWineFields = 16;
const DWORD kWineTip = 16;
const DWORD kWineIconHeader = 944;
const DWORD kWinePayload = 960;
const int kLargestIcon = 256;

DWORD ReadDword(const BYTE* bytes, DWORD offset)
{
    DWORD value;
    memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// Copies the UTF-16 tip at `offset`, no further than the data goes; the copy is terminated.
void ReadTip(const BYTE* bytes, DWORD size, DWORD offset, WCHAR* tip)
{
    const DWORD capacity = 128;
    DWORD units = offset < size ? (size - offset) / sizeof(WCHAR) : 0;
    if (units > capacity - 1)
        units = capacity - 1;
    memcpy(tip, bytes + offset, units * sizeof(WCHAR));
    tip[units] = 0;
}

bool IsReported(DWORD message)
{
    return message == NIM_ADD || message == NIM_MODIFY || message == NIM_DELETE;
}

bool ReadWindowsPayload(const BYTE* bytes, DWORD size, TrayChange* change)
{
    change->message = ReadDword(bytes, 4);
    change->owner = ReadDword(bytes, 12);
    change->id = ReadDword(bytes, 16);
    change->flags = ReadDword(bytes, 20);
    change->callbackMessage = ReadDword(bytes, 24);
    change->icon = ReadDword(bytes, 28);
    ReadTip(bytes, size, kWindowsFields, change->tip);
    return IsReported(change->message);
}

bool IsPixelDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
           bitsPerPixel == 24 || bitsPerPixel == 32;
}

DWORD PartSize(int width, int height, int bitsPerPixel)
{
    return static_cast<DWORD>((width * height * bitsPerPixel + 15) / 16 * 2);
}

// The icon's bits when the data holds all of them.
void ReadWineIcon(const BYTE* bytes, DWORD size, TrayChange* change)
{
    if (!(change->flags & NIF_ICON) || size < kWinePayload)
        return;
    const int width = static_cast<int>(ReadDword(bytes, kWineIconHeader));
    const int height = static_cast<int>(ReadDword(bytes, kWineIconHeader + 4));
    const DWORD planes = ReadDword(bytes, kWineIconHeader + 8);
    const int bitsPerPixel = static_cast<int>(ReadDword(bytes, kWineIconHeader + 12));
    if (width <= 0 || height <= 0 || width > kLargestIcon || height > kLargestIcon || planes != 1 ||
        !IsPixelDepth(bitsPerPixel))
        return;
    const DWORD maskSize = PartSize(width, height, 1);
    const DWORD colorSize = PartSize(width, height, bitsPerPixel);
    if (size - kWinePayload < maskSize + colorSize)
        return;
    change->maskBits = bytes + kWinePayload;
    change->maskSize = maskSize;
    change->colorBits = bytes + kWinePayload + maskSize;
    change->colorSize = colorSize;
    change->iconWidth = width;
    change->iconHeight = height;
    change->iconBitsPerPixel = bitsPerPixel;
}

bool ReadWinePayload(ULONG_PTR dwData, const BYTE* bytes, DWORD size, TrayChange* change)
{
    if (dwData > NIM_DELETE || size < kWineFields)
        return false;
    change->message = static_cast<DWORD>(dwData);
    change->owner = ReadDword(bytes, 0);
    change->id = ReadDword(bytes, 4);
    change->flags = ReadDword(bytes, 8);
    change->callbackMessage = ReadDword(bytes, 12);
    ReadTip(bytes, size, kWineTip, change->tip);
    ReadWineIcon(bytes, size, change);
    return true;
}

} // namespace

bool ReadTrayPayload(ULONG_PTR dwData, const void* data, DWORD size, TrayChange* change)
{
    *change = TrayChange();
    const BYTE* bytes = static_cast<const BYTE*>(data);
    if (!bytes)
        return false;
    if (dwData == 1 && size >= kWindowsFields && ReadDword(bytes, 0) == kWindowsSignature)
        return ReadWindowsPayload(bytes, size, change);
    return ReadWinePayload(dwData, bytes, size, change);
}

void MakeTrayIconMessage(const TrayChange& change, HICON icon, TrayIconMessage* report)
{
    memset(report, 0, sizeof(*report));
    report->message = change.message;
    report->cbSize = sizeof(*report) - offsetof(TrayIconMessage, cbSize);
    report->hWnd = change.owner;
    report->uID = change.id;
    report->uFlags = change.flags;
    report->uCallbackMessage = change.callbackMessage;
    report->hIcon = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(icon));
    // A tip of 127 UTF-16 units takes at most 254 bytes in any ANSI code page.
    WideCharToMultiByte(CP_ACP, 0, change.tip, -1, report->szTip, sizeof(report->szTip), nullptr, nullptr);
}

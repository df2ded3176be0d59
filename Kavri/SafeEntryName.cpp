#include "SafeEntryName.h"

namespace {

bool IsSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

// "0" to "9", and the superscripts one, two and three of the ANSI code page.
bool IsPortDigit(unsigned char ch)
{
    return (ch >= '0' && ch <= '9') || ch == 0xB9 || ch == 0xB2 || ch == 0xB3;
}

// Windows opens a device for these names whatever the folder or extension ("sub\nul.txt").
bool IsDeviceName(const CString& component)
{
    static const char* const devices[] = { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
                                           "CLOCK$" };
    CString stem = component.SpanExcluding(".");
    stem.TrimRight(' ');
    for (const char* device : devices)
        if (stem.CompareNoCase(device) == 0) return true;
    // COM and LPT followed by one digit, the superscript ones included
    if (stem.GetLength() != 4 || !IsPortDigit(static_cast<unsigned char>(stem[3]))) return false;
    CString prefix = stem.Left(3);
    return prefix.CompareNoCase("COM") == 0 || prefix.CompareNoCase("LPT") == 0;
}

bool IsSafeComponent(const CString& component)
{
    if (component.IsEmpty()) return true;  // a doubled or trailing separator
    char last = component[component.GetLength() - 1];
    if (last == '.' || last == ' ') return false;  // covers "." and ".."
    return !IsDeviceName(component);
}

} // namespace

CString EntryFolderPart(const char* name)
{
    const char* last = nullptr;
    for (const char* p = name; *p; ++p)
        if (IsSeparator(*p)) last = p;
    return last ? CString(name, static_cast<int>(last - name)) : CString();
}

bool IsSafeEntryName(const CString& baseFolder, const char* name)
{
    if (!name || !*name || IsSeparator(name[0]) || strchr(name, ':')) return false;
    if (baseFolder.GetLength() + static_cast<int>(strlen(name)) >= MAX_PATH) return false;
    CString component;
    for (const char* p = name;; ++p) {
        if (*p && !IsSeparator(*p)) {
            component += *p;
            continue;
        }
        if (!IsSafeComponent(component)) return false;
        if (!*p) return true;
        component.Empty();
    }
}

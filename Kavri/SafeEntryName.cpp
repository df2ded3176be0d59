#include "SafeEntryName.h"

#include <cctype>
#include <cstring>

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

EntryNameFault CheckComponent(const CString& component)
{
    if (component.IsEmpty()) return ENTRY_NAME_SAFE;  // a doubled or trailing separator
    if (component == "..") return ENTRY_NAME_OUTSIDE;
    char last = component[component.GetLength() - 1];
    if (last == '.' || last == ' ') return ENTRY_NAME_INVALID;  // covers "."
    return IsDeviceName(component) ? ENTRY_NAME_INVALID : ENTRY_NAME_SAFE;
}

// Control characters (a line end among them) and the characters that Windows refuses in a name;
// a colon past a drive names a stream.
bool HasForbiddenCharacter(const char* name)
{
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < ' ' || strchr(":<>\"|?*", *p)) return true;
    return false;
}

bool StartsAtADrive(const char* name)
{
    return isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

} // namespace

CString EntryFolderPart(const char* name)
{
    const char* last = nullptr;
    for (const char* p = name; *p; ++p)
        if (IsSeparator(*p)) last = p;
    return last ? CString(name, static_cast<int>(last - name)) : CString();
}

EntryNameFault CheckEntryName(const CString& baseFolder, const char* name)
{
    if (!name || !*name) return ENTRY_NAME_INVALID;
    if (IsSeparator(name[0]) || StartsAtADrive(name)) return ENTRY_NAME_OUTSIDE;
    CString component;
    for (const char* p = name;; ++p) {
        if (*p && !IsSeparator(*p)) {
            component += *p;
            continue;
        }
        EntryNameFault fault = CheckComponent(component);
        if (fault != ENTRY_NAME_SAFE) return fault;
        if (!*p) break;
        component.Empty();
    }
    if (HasForbiddenCharacter(name)) return ENTRY_NAME_INVALID;
    if (baseFolder.GetLength() + static_cast<int>(strlen(name)) >= MAX_PATH) return ENTRY_NAME_TOO_LONG;
    return ENTRY_NAME_SAFE;
}

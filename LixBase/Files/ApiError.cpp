#include "ApiError.h"

CString DescribeApiError(const CString& callName)
{
    DWORD error = GetLastError();
    char* systemText = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, LANG_USER_DEFAULT, reinterpret_cast<LPSTR>(&systemText), 0, nullptr);
    CString text;
    text.Format("%s Error N%d\n%s", (LPCSTR)callName, static_cast<int>(error),
                systemText != nullptr ? systemText : "");
    if (systemText != nullptr) LocalFree(systemText);
    return text;
}

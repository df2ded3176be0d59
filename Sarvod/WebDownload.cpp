#include "WebDownload.h"

#include <wininet.h>

namespace {

// An address and the parts of it a request is made from.
struct WebAddress
{
    bool secure = false;
    INTERNET_PORT port = 0;
    CString host, object;  // object: the path and the query
};

const DWORD kRequestFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
// The longest address taken from a redirection.
const DWORD kLongestLocation = 4096;
// A shown address is cut beyond this many characters.
const int kLongestShownAddress = 100;

bool Crack(const CString& url, WebAddress& address)
{
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    // Lengths without buffers: the parts are pointed at inside the address.
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
    if (url.IsEmpty() || !::InternetCrackUrlA(url, 0, 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
    if (parts.dwHostNameLength == 0) return false;
    address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    address.port = parts.nPort;
    address.host = CString(parts.lpszHostName, parts.dwHostNameLength);
    address.object = CString(parts.lpszUrlPath, parts.dwUrlPathLength) +
                     CString(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (address.object.IsEmpty()) address.object = "/";
    return true;
}

// Closes an Internet handle when it goes.
class CInternetHandle
{
public:
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
    ~CInternetHandle()
    {
        if (m_handle) ::InternetCloseHandle(m_handle);
    }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    HINTERNET Get() const { return m_handle; }

private:
    HINTERNET m_handle;
};

DWORD StatusCode(HINTERNET request)
{
    DWORD status = 0, size = sizeof(status);
    if (!::HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
    return status;
}

bool IsRedirection(DWORD status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address a redirection leads to, made whole against the address that answered it.
bool NextAddress(HINTERNET request, const CString& from, CString& next)
{
    char location[kLongestLocation];
    DWORD size = sizeof(location);
    if (!::HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location, &size, nullptr)) return false;
    char combined[kLongestLocation];
    DWORD length = sizeof(combined);
    if (!::InternetCombineUrlA(from, location, combined, &length, ICU_NO_ENCODE)) return false;
    next = combined;
    return true;
}

// Copies the answer's body into the file, as long as it stays within the limit.
WebDownload::Result Save(HINTERNET request, const CString& file, DWORD limit)
{
    HANDLE out = ::CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return WebDownload::kFailed;
    WebDownload::Result result = WebDownload::kDone;
    char buffer[16384];
    DWORD total = 0, read = 0, written = 0;
    for (;;) {
        if (!::InternetReadFile(request, buffer, sizeof(buffer), &read)) {
            result = WebDownload::kFailed;
            break;
        }
        if (read == 0) break;
        if (read > limit - total) {
            result = WebDownload::kTooLarge;
            break;
        }
        total += read;
        if (!::WriteFile(out, buffer, read, &written, nullptr) || written != read) {
            result = WebDownload::kFailed;
            break;
        }
    }
    ::CloseHandle(out);
    if (result != WebDownload::kDone) ::DeleteFileA(file);
    return result;
}

// One request; an answer that redirects gives its next address instead of a file.
WebDownload::Result Request(HINTERNET session, const CString& url, const CString& file, DWORD limit, CString& next)
{
    WebAddress address;
    if (!Crack(url, address)) return WebDownload::kFailed;
    CInternetHandle connection(::InternetConnectA(session, address.host, address.port, nullptr, nullptr,
                                                  INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.Get()) return WebDownload::kFailed;
    CInternetHandle request(::HttpOpenRequestA(connection.Get(), "GET", address.object, nullptr, nullptr, nullptr,
                                               kRequestFlags | (address.secure ? INTERNET_FLAG_SECURE : 0), 0));
    if (!request.Get()) return WebDownload::kFailed;
    // A compressed answer is read as it was before compression, so that the limit counts that.
    BOOL decode = TRUE;
    ::InternetSetOptionA(request.Get(), INTERNET_OPTION_HTTP_DECODING, &decode, sizeof(decode));
    if (!::HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0)) return WebDownload::kFailed;
    if (IsRedirection(StatusCode(request.Get())))
        return NextAddress(request.Get(), url, next) ? WebDownload::kDone : WebDownload::kFailed;
    next.Empty();
    return Save(request.Get(), file, limit);
}

} // namespace

namespace WebDownload {

// A real forecast or town list is a few kilobytes.
const Limits kWeatherLimits = { 4 * 1024 * 1024, 5 };

Result Fetch(const CString& url, const CString& file, const Limits& limits)
{
    CInternetHandle session(::InternetOpenA("Kavri", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get()) return kFailed;
    CString address = url;
    for (int redirects = 0;; ++redirects) {
        CString next;
        Result result = Request(session.Get(), address, file, limits.bytes, next);
        if (result != kDone || next.IsEmpty()) return result;
        if (redirects == limits.redirects) return kTooManyRedirects;
        address = next;
    }
}

bool IsWebAddress(const CString& url)
{
    WebAddress address;
    return Crack(url, address);
}

CString ShownAddress(const CString& url)
{
    CString shown = url;
    int query = shown.FindOneOf("?#");
    if (query >= 0) shown = shown.Left(query);
    if (shown.GetLength() > kLongestShownAddress) shown = shown.Left(kLongestShownAddress) + "...";
    return shown;
}

} // namespace WebDownload

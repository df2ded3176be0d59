#include "WebDownload.h"

#include <wininet.h>
#include <atomic>
#include <string>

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

// Closes an Internet handle when it goes, or before, from any thread: a cancel closes the request
// under way.
class CInternetHandle
{
public:
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
    ~CInternetHandle() { Close(); }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    HINTERNET Get() const { return m_handle; }
    void Close()
    {
        if (HINTERNET handle = m_handle.exchange(nullptr)) ::InternetCloseHandle(handle);
    }

private:
    std::atomic<HINTERNET> m_handle;
};

// The run's canceller while a request is open: the cancel closes it, which ends the call waiting
// on it where the system's Internet client allows (under Wine it does not: the time-outs and the
// look at the flag between reads bound that call then).
class CRequestCancel
{
public:
    CRequestCancel(CWorkRun& run, CInternetHandle& request) : m_run(run)
    {
        run.SetCanceller([&request] { request.Close(); });
    }
    ~CRequestCancel() { m_run.ClearCanceller(); }
    CRequestCancel(const CRequestCancel&) = delete;
    CRequestCancel& operator=(const CRequestCancel&) = delete;

private:
    CWorkRun& m_run;
};

// Every wait of a request bounded: connecting, sending, and each receive.
void SetTimeouts(HINTERNET handle, DWORD timeout)
{
    const DWORD options[] = { INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                              INTERNET_OPTION_RECEIVE_TIMEOUT };
    for (DWORD option : options) ::InternetSetOptionA(handle, option, &timeout, sizeof(timeout));
}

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

// Reads what has come of the answer, at most the buffer's size; 0 bytes at its end. A read for
// more than has come waits until the buffer is full, which a server sending a byte at a time
// makes last for hours, between two looks at the cancel.
BOOL ReadArrived(HINTERNET request, char* buffer, DWORD size, DWORD& read)
{
    DWORD arrived = 0;
    if (!::InternetQueryDataAvailable(request, &arrived, 0, 0)) return FALSE;
    return ::InternetReadFile(request, buffer, arrived > 0 && arrived < size ? arrived : size, &read);
}

// Copies the answer's body into the file, as long as it stays within the limit and the run goes on.
WebDownload::Result Save(HINTERNET request, const CString& file, DWORD limit, const CWorkRun& run)
{
    HANDLE out = ::CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return WebDownload::kFailed;
    WebDownload::Result result = WebDownload::kDone;
    char buffer[16384];
    DWORD total = 0, read = 0, written = 0;
    for (;;) {
        if (run.IsCancelled() || !ReadArrived(request, buffer, sizeof(buffer), read)) {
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
WebDownload::Result Request(HINTERNET session, const CString& url, const CString& file, const WebDownload::Limits& limits,
                            CWorkRun& run, CString& next)
{
    WebAddress address;
    if (!Crack(url, address)) return WebDownload::kFailed;
    CInternetHandle connection(::InternetConnectA(session, address.host, address.port, nullptr, nullptr,
                                                  INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.Get()) return WebDownload::kFailed;
    CInternetHandle request(::HttpOpenRequestA(connection.Get(), "GET", address.object, nullptr, nullptr, nullptr,
                                               kRequestFlags | (address.secure ? INTERNET_FLAG_SECURE : 0), 0));
    if (!request.Get()) return WebDownload::kFailed;
    CRequestCancel cancel(run, request);
    // The request's own time-outs, which Wine reads there rather than from the session.
    SetTimeouts(request.Get(), limits.timeout);
    // A compressed answer is read as it was before compression, so that the limit counts that.
    BOOL decode = TRUE;
    ::InternetSetOptionA(request.Get(), INTERNET_OPTION_HTTP_DECODING, &decode, sizeof(decode));
    if (!::HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0) || run.IsCancelled()) return WebDownload::kFailed;
    if (IsRedirection(StatusCode(request.Get())))
        return NextAddress(request.Get(), url, next) ? WebDownload::kDone : WebDownload::kFailed;
    next.Empty();
    return Save(request.Get(), file, limits.bytes, run);
}

// The text of the ANSI code page, which the controls hold, in UTF-8, which addresses carry.
std::string Utf8(const CString& text)
{
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    std::wstring wide(wideLength, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), &wide[0], wideLength);
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(length, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

bool IsUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

} // namespace

namespace WebDownload {

// A real forecast or town list is a few kilobytes. Each wait of a request ends a little after the
// widget's own give-up (15 s), which comes first and cancels: the time-outs end what the cancel
// could not.
const Limits kWeatherLimits = { 4 * 1024 * 1024, 5, 20000 };

Result Fetch(const CString& url, const CString& file, const Limits& limits, CWorkRun& run)
{
    CInternetHandle session(::InternetOpenA("Kavri", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get()) return kFailed;
    SetTimeouts(session.Get(), limits.timeout);
    CString address = url;
    for (int redirects = 0;; ++redirects) {
        CString next;
        Result result = Request(session.Get(), address, file, limits, run, next);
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

CString EscapeQueryValue(const CString& text)
{
    const char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char byte : Utf8(text)) {
        if (IsUnreserved(byte)) {
            escaped += static_cast<char>(byte);
        } else {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 15];
        }
    }
    return CString(escaped.data(), static_cast<int>(escaped.size()));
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

#pragma once
// One web address fetched into a file, within limits that no real forecast or town list comes
// near: the bytes written (counted after the answer's own compression has been undone), the
// redirections followed, and the time a connection, a send or a receive may wait. Only http and
// https are fetched, redirections included. It runs on a worker, for a run that may be cancelled:
// the cancel closes the request under way and is looked at between reads.
//
// The system's Internet client is used directly, with its cache left out: the URL moniker
// download keeps a copy of every answer in the user's Internet cache, outside the application
// folder, whatever its size.
#include <windows.h>
#include "CString.h"
#include "WorkRun.h"

namespace WebDownload {

enum Result { kDone, kFailed, kTooLarge, kTooManyRedirects };

struct Limits
{
    DWORD bytes;
    int redirects;
    DWORD timeout;  // milliseconds, for connecting, for sending and for each receive
};

// The limits of the weather library's downloads.
extern const Limits kWeatherLimits;

// Fetches the address into the file (made anew); what is written of a refused answer is deleted.
// A cancelled run fails, and leaves no file either.
Result Fetch(const CString& url, const CString& file, const Limits& limits, CWorkRun& run);

// True for an http or https address with a host.
bool IsWebAddress(const CString& url);

// The text as one value of an address's query: its characters in UTF-8, every byte but the ASCII
// letters, digits and "-._~" written as "%" and two hexadecimal digits, so that nothing typed can
// end the value, add a parameter or reach the path.
CString EscapeQueryValue(const CString& text);

// The address as an error message names it: scheme, host and path, without the query (which may
// hold what the user typed, or a key), cut to a length a message row can hold.
CString ShownAddress(const CString& url);

} // namespace WebDownload

#pragma once
// What a download job makes of its file once the download has succeeded, on the job's worker:
// reading a large answer there keeps the window's thread free.
#include "CString.h"

class CDownloadReader
{
public:
    virtual ~CDownloadReader() = default;
    virtual void Read(const CString& file) = 0;
};

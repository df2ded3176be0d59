#pragma once
// A small text file that the host must find whole or not at all after a kill or a power cut (a
// pack installation's journal, what a start has to tell): a header line, "Key=value" lines, then
// "End=" and the checksum of every line before it. It is written whole into a file beside it,
// flushed to the disk and renamed over itself, so that a kill at any instant leaves the file
// before or the file after; it is read back only when it is whole and as written.
#include "CString.h"

#include <functional>

class CCheckedTextFile
{
public:
    // header: the first line, which names the file's kind and version.
    CCheckedTextFile(const CString& path, const char* header);

    BOOL Exists() const;
    // lines: each made by Line. FALSE when the file could not be written whole: the file before it
    // stands then.
    BOOL Write(const CString& lines) const;
    // Each line between the header and the checksum, in order, until eachLine answers FALSE.
    // FALSE when the file cannot be read whole, is larger than such a file can be, holds a zero
    // byte, has another header, does not match its checksum, or eachLine answered FALSE.
    BOOL Read(const std::function<BOOL(const CString& key, const CString& value)>& eachLine) const;
    // The file and any write of it that a kill cut short.
    void Remove() const;

    const CString& Path() const { return m_path; }
    // Where the file is written before it is renamed over itself.
    CString WritingPath() const { return m_path + ".New"; }

    // "key=value" and its line end.
    static CString Line(const char* key, const CString& value);
    // A value holding a control character (a line end) would read back as other lines, which the
    // checksum would then vouch for: such a value is never written.
    static BOOL CanWrite(const CString& value);
    // The checksum that ends the file, of every line before it (the header included).
    static CString Checksum(const CString& lines);

private:
    BOOL ReadChecked(CString& lines) const;

    CString m_path;
    CString m_header;  // with its line end
};

#pragma once
// The bytes of one archive as minizip reads them: a file handle of the reader's own or a memory
// block of the caller's. minizip reaches it through the callbacks FillFunctions sets up.
#include <windows.h>
#include <minizip/ioapi.h>

class CZipSource
{
public:
    CZipSource();
    ~CZipSource();
    CZipSource(const CZipSource&) = delete;
    CZipSource& operator=(const CZipSource&) = delete;

    // Each returns a ZipResult; on failure the source stays closed.
    int OpenFile(const char* fileName);
    int OpenHandle(HANDLE file);
    int OpenMemory(const void* data, unsigned length);
    void Close();

    // minizip's file functions over this source; the "file name" to open with is this object.
    void FillFunctions(zlib_filefunc64_def* functions);

    // Shows minizip one zero byte in front of the archive's bytes, which it skips as it skips
    // a self-extractor's stub.
    void SetLeadingPad(bool pad) { m_lead = pad ? 1 : 0; }

private:
    unsigned long Read(void* buffer, unsigned long size);
    unsigned long ReadData(BYTE* buffer, unsigned long size, ZPOS64_T offset);
    ZPOS64_T Tell() const { return m_position; }
    bool Seek(ZPOS64_T offset, int origin);
    ZPOS64_T Size() const;

    static voidpf ZCALLBACK OpenCallback(voidpf opaque, const void* source, int mode);
    static uLong ZCALLBACK ReadCallback(voidpf opaque, voidpf stream, void* buffer, uLong size);
    static uLong ZCALLBACK WriteCallback(voidpf opaque, voidpf stream, const void* buffer,
                                         uLong size);
    static ZPOS64_T ZCALLBACK TellCallback(voidpf opaque, voidpf stream);
    static long ZCALLBACK SeekCallback(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
    static int ZCALLBACK CloseCallback(voidpf opaque, voidpf stream);
    static int ZCALLBACK ErrorCallback(voidpf opaque, voidpf stream);

    HANDLE m_file;            // owned; INVALID_HANDLE_VALUE for a memory source
    const BYTE* m_memory;     // the caller's; null for a file source
    unsigned m_memoryLength;
    ZPOS64_T m_position;      // where the next read starts, the leading pad included
    ZPOS64_T m_lead;          // bytes of leading pad: 0 or 1
    bool m_error;
};

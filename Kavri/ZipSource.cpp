#include "ZipSource.h"
#include "ZipEntryInfo.h"

CZipSource::CZipSource()
    : m_file(INVALID_HANDLE_VALUE), m_memory(nullptr), m_memoryLength(0), m_position(0),
      m_lead(0), m_error(false)
{
}

CZipSource::~CZipSource()
{
    Close();
}

int CZipSource::OpenFile(const char* fileName)
{
    Close();
    if (!fileName) return ZIP_NO_FILE;
    m_file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_file == INVALID_HANDLE_VALUE ? ZIP_NO_FILE : ZIP_OK;
}

int CZipSource::OpenHandle(HANDLE file)
{
    Close();
    // A handle of our own: the caller may close theirs while the archive stays open.
    HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, file, process, &m_file, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        m_file = INVALID_HANDLE_VALUE;
        return ZIP_DUPLICATE_HANDLE;
    }
    // minizip seeks back and forth, which only a disk file allows.
    if (GetFileType(m_file) != FILE_TYPE_DISK) {
        Close();
        return ZIP_NOT_DISK_FILE;
    }
    return ZIP_OK;
}

int CZipSource::OpenMemory(const void* data, unsigned length)
{
    Close();
    if (!data) return ZIP_ARGUMENTS;
    m_memory = static_cast<const BYTE*>(data);
    m_memoryLength = length;
    return ZIP_OK;
}

void CZipSource::Close()
{
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
    m_memory = nullptr;
    m_memoryLength = 0;
    m_position = 0;
    m_lead = 0;
    m_error = false;
}

ZPOS64_T CZipSource::Size() const
{
    if (m_memory) return m_lead + m_memoryLength;
    LARGE_INTEGER size = {};
    return GetFileSizeEx(m_file, &size) ? m_lead + static_cast<ZPOS64_T>(size.QuadPart) : 0;
}

unsigned long CZipSource::Read(void* buffer, unsigned long size)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    unsigned long count = 0;
    for (; count < size && m_position < m_lead; ++count, ++m_position) out[count] = 0;
    if (count == size) return count;
    unsigned long read = ReadData(out + count, size - count, m_position - m_lead);
    m_position += read;
    return count + read;
}

unsigned long CZipSource::ReadData(BYTE* buffer, unsigned long size, ZPOS64_T offset)
{
    if (m_memory) {
        ZPOS64_T left = offset < m_memoryLength ? m_memoryLength - offset : 0;
        unsigned long count = left < size ? static_cast<unsigned long>(left) : size;
        memcpy(buffer, m_memory + offset, count);
        return count;
    }
    LARGE_INTEGER where;
    where.QuadPart = static_cast<LONGLONG>(offset);
    DWORD count = 0;
    if (!SetFilePointerEx(m_file, where, nullptr, FILE_BEGIN)
        || !ReadFile(m_file, buffer, size, &count, nullptr)) {
        m_error = true;
        return 0;
    }
    return count;
}

bool CZipSource::Seek(ZPOS64_T offset, int origin)
{
    ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
                  : origin == ZLIB_FILEFUNC_SEEK_CUR ? m_position
                  : Size();
    ZPOS64_T target = base + offset;
    if (m_memory && target > m_lead + m_memoryLength) return false;
    m_position = target;
    return true;
}

void CZipSource::FillFunctions(zlib_filefunc64_def* functions)
{
    functions->zopen64_file = OpenCallback;
    functions->zread_file = ReadCallback;
    functions->zwrite_file = WriteCallback;
    functions->ztell64_file = TellCallback;
    functions->zseek64_file = SeekCallback;
    functions->zclose_file = CloseCallback;
    functions->zerror_file = ErrorCallback;
    functions->opaque = this;
}

voidpf ZCALLBACK CZipSource::OpenCallback(voidpf, const void* source, int)
{
    return const_cast<void*>(source);
}

uLong ZCALLBACK CZipSource::ReadCallback(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<CZipSource*>(stream)->Read(buffer, size);
}

uLong ZCALLBACK CZipSource::WriteCallback(voidpf, voidpf, const void*, uLong)
{
    return 0;  // archives are only read
}

ZPOS64_T ZCALLBACK CZipSource::TellCallback(voidpf, voidpf stream)
{
    return static_cast<CZipSource*>(stream)->Tell();
}

long ZCALLBACK CZipSource::SeekCallback(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return static_cast<CZipSource*>(stream)->Seek(offset, origin) ? 0 : -1;
}

int ZCALLBACK CZipSource::CloseCallback(voidpf, voidpf)
{
    return 0;  // the reader closes the source itself, after minizip let go of it
}

int ZCALLBACK CZipSource::ErrorCallback(voidpf, voidpf stream)
{
    return static_cast<CZipSource*>(stream)->m_error ? 1 : 0;
}

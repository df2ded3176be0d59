#include "CString.h"

#include <stdio.h>
#include <string.h>

namespace {

// The empty string of this module; the negative count marks it as shared and never freed. A lix
// library empties strings of the host, which keep pointing at this block after the library is
// unloaded: it lives on the process heap, not in the module's image, and is never released.
struct EmptyStringBlock
{
    CStringData header;
    char terminator;
};

EmptyStringBlock* NewEmptyBlock()
{
    auto* block = static_cast<EmptyStringBlock*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(EmptyStringBlock)));
    if (block == nullptr) RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    block->header.nRefs = -1;
    return block;
}

char* EmptyData()
{
    static EmptyStringBlock* const block = NewEmptyBlock();
    return block->header.data();
}

int SafeLength(const char* psz) { return psz ? static_cast<int>(strlen(psz)) : 0; }

bool IsInSet(char ch, const char* pszSet) { return ch != 0 && strchr(pszSet, ch) != nullptr; }

// Case through the ANSI code page. Plain ASCII, by far the most common text (tag and attribute
// names, keys), is changed here: the code page's call is a round trip through Unicode.
void ChangeCase(char* text, int length, bool upper)
{
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (upper) CharUpperBuffA(text + i, length - i);
            else CharLowerBuffA(text + i, length - i);
            return;
        }
        if (upper && c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - ('a' - 'A'));
        else if (!upper && c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + ('a' - 'A'));
    }
}

} // namespace

void CString::Init() { m_pchData = EmptyData(); }

CString::CString() { Init(); }

CString::CString(const CString& other)
{
    CStringData* data = other.GetData();
    if (data->nRefs >= 0) {
        m_pchData = other.m_pchData;
        InterlockedIncrement(&data->nRefs);
    } else {
        Init();
    }
}

CString::CString(CString&& other) noexcept
{
    m_pchData = other.m_pchData;
    other.Init();
}

CString::CString(const char* psz)
{
    Init();
    if (psz != nullptr && !IS_INTRESOURCE(psz)) AssignCopy(psz, SafeLength(psz));
    else if (psz != nullptr) LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}

CString::CString(const wchar_t* psz)
{
    Init();
    *this = psz;
}

CString::CString(const char* pch, int nLength)
{
    Init();
    if (pch != nullptr && nLength > 0) AssignCopy(pch, nLength);
}

CString::CString(char ch, int nRepeat)
{
    Init();
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::~CString() { Release(); }

void CString::AllocBuffer(int nLength)
{
    // Caller has released the old buffer.
    if (nLength <= 0) {
        Init();
        return;
    }
    auto* data = static_cast<CStringData*>(
        HeapAlloc(GetProcessHeap(), 0, sizeof(CStringData) + nLength + 1));
    if (data == nullptr) RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    data->nRefs = 1;
    data->nDataLength = nLength;
    data->nAllocLength = nLength;
    data->data()[nLength] = 0;
    m_pchData = data->data();
}

void CString::Release()
{
    CStringData* data = GetData();
    if (data->nRefs >= 0 && InterlockedDecrement(&data->nRefs) <= 0)
        HeapFree(GetProcessHeap(), 0, data);
    Init();
}

void CString::Empty() { Release(); }

void CString::AllocBeforeWrite(int nLength)
{
    CStringData* data = GetData();
    if (data->nRefs > 1 || data->nRefs < 0 || nLength > data->nAllocLength) {
        Release();
        AllocBuffer(nLength);
    }
}

void CString::AssignCopy(const char* pch, int nLength)
{
    if (nLength <= 0) {
        Release();
        return;
    }
    // The source may lie inside our own buffer.
    CString keep(*this);
    AllocBeforeWrite(nLength);
    memmove(m_pchData, pch, nLength);
    GetData()->nDataLength = nLength;
    m_pchData[nLength] = 0;
}

void CString::CopyBeforeWrite()
{
    CStringData* data = GetData();
    if (data->nRefs > 1) {
        char* old = m_pchData;
        int length = data->nDataLength;
        Release();
        AllocBuffer(length);
        memcpy(m_pchData, old, length + 1);
        // The other owners still hold the old block: drop only our reference (done above).
    }
}

void CString::AppendChars(const char* pch, int nLength)
{
    if (nLength <= 0) return;
    int oldLength = GetLength();
    CStringData* data = GetData();
    if (data->nRefs == 1 && oldLength + nLength <= data->nAllocLength) {
        memmove(m_pchData + oldLength, pch, nLength);
        data->nDataLength = oldLength + nLength;
        m_pchData[oldLength + nLength] = 0;
        return;
    }
    // Grow geometrically so that appending in a loop stays linear.
    int newAlloc = oldLength + nLength;
    if (newAlloc < oldLength * 2) newAlloc = oldLength * 2;
    CString old(*this);
    Release();
    AllocBuffer(newAlloc);
    memcpy(m_pchData, old.m_pchData, oldLength);
    memcpy(m_pchData + oldLength, pch, nLength);
    GetData()->nDataLength = oldLength + nLength;
    m_pchData[oldLength + nLength] = 0;
}

CString& CString::operator=(const CString& other)
{
    if (m_pchData == other.m_pchData) return *this;
    CStringData* data = other.GetData();
    if (data->nRefs < 0) {
        Release();
    } else {
        InterlockedIncrement(&data->nRefs);
        Release();
        m_pchData = other.m_pchData;
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pchData = other.m_pchData;
        other.Init();
    }
    return *this;
}

CString& CString::operator=(const char* psz)
{
    AssignCopy(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<const char*>(psz);
}

CString& CString::operator=(const wchar_t* psz)
{
    int wideLength = psz ? static_cast<int>(wcslen(psz)) : 0;
    if (wideLength == 0) {
        Release();
        return *this;
    }
    int length = WideCharToMultiByte(CP_ACP, 0, psz, wideLength, nullptr, 0, nullptr, nullptr);
    Release();
    AllocBuffer(length);
    WideCharToMultiByte(CP_ACP, 0, psz, wideLength, m_pchData, length, nullptr, nullptr);
    return *this;
}

CString& CString::operator=(char ch)
{
    AssignCopy(&ch, 1);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    CString keep(other);  // other may be *this
    AppendChars(keep.m_pchData, keep.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    AppendChars(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    AppendChars(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

char CString::GetAt(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetLength()) ? m_pchData[nIndex] : 0;
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength()) return;
    CopyBeforeWrite();
    m_pchData[nIndex] = ch;
}

int CString::Compare(const char* psz) const { return strcmp(m_pchData, psz ? psz : ""); }

int CString::CompareNoCase(const char* psz) const
{
    // Folded through the ANSI code page, so that accented letters compare equal too.
    CString a(*this), b(psz);
    return a.MakeUpper().Compare(b.MakeUpper());
}

int CString::Collate(const char* psz) const
{
    return CompareStringA(LOCALE_USER_DEFAULT, 0, m_pchData, -1, psz ? psz : "", -1) - CSTR_EQUAL;
}

int CString::CollateNoCase(const char* psz) const
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_pchData, -1, psz ? psz : "", -1) -
           CSTR_EQUAL;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    int length = GetLength();
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst > length) nFirst = length;
    if (nCount > length - nFirst) nCount = length - nFirst;
    if (nFirst == 0 && nCount == length) return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    int length = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > length) nCount = length;
    return Mid(length - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strspn(m_pchData, pszCharSet)));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strcspn(m_pchData, pszCharSet)));
}

CString& CString::MakeUpper()
{
    CopyBeforeWrite();
    ChangeCase(m_pchData, GetLength(), true);
    return *this;
}

CString& CString::MakeLower()
{
    CopyBeforeWrite();
    ChangeCase(m_pchData, GetLength(), false);
    return *this;
}

CString& CString::MakeReverse()
{
    CopyBeforeWrite();
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        char t = m_pchData[i];
        m_pchData[i] = m_pchData[j];
        m_pchData[j] = t;
    }
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    if (chOld == chNew) return 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] != chOld) continue;
        if (count++ == 0) CopyBeforeWrite();
        m_pchData[i] = chNew;
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    int oldLength = SafeLength(pszOld);
    if (oldLength == 0) return 0;
    int newLength = SafeLength(pszNew);
    CString result;
    int count = 0;
    const char* start = m_pchData;
    const char* hit;
    while ((hit = strstr(start, pszOld)) != nullptr) {
        result.AppendChars(start, static_cast<int>(hit - start));
        result.AppendChars(pszNew, newLength);
        start = hit + oldLength;
        ++count;
    }
    if (count == 0) return 0;
    result += start;
    *this = result;
    return count;
}

int CString::Remove(char ch)
{
    CopyBeforeWrite();
    int length = GetLength();
    int kept = 0;
    for (int i = 0; i < length; ++i)
        if (m_pchData[i] != ch) m_pchData[kept++] = m_pchData[i];
    if (length > 0) {
        m_pchData[kept] = 0;
        GetData()->nDataLength = kept;
    }
    return length - kept;
}

int CString::Insert(int nIndex, char ch) { return Insert(nIndex, CString(ch)); }

int CString::Insert(int nIndex, const char* psz)
{
    int length = GetLength();
    if (nIndex < 0) nIndex = 0;
    if (nIndex > length) nIndex = length;
    *this = Left(nIndex) + psz + Mid(nIndex);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int length = GetLength();
    if (nIndex < 0) nIndex = 0;
    if (nIndex >= length || nCount <= 0) return length;
    if (nCount > length - nIndex) nCount = length - nIndex;
    CopyBeforeWrite();
    memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, length - nIndex - nCount + 1);
    GetData()->nDataLength = length - nCount;
    return length - nCount;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft() { return TrimLeft(" \t\r\n\v\f"); }
CString& CString::TrimLeft(char chTarget)
{
    char set[2] = { chTarget, 0 };
    return TrimLeft(set);
}
CString& CString::TrimLeft(const char* pszTargets)
{
    int skip = 0;
    while (IsInSet(m_pchData[skip], pszTargets)) ++skip;
    if (skip > 0) *this = Mid(skip);
    return *this;
}

CString& CString::TrimRight() { return TrimRight(" \t\r\n\v\f"); }
CString& CString::TrimRight(char chTarget)
{
    char set[2] = { chTarget, 0 };
    return TrimRight(set);
}
CString& CString::TrimRight(const char* pszTargets)
{
    int length = GetLength();
    int keep = length;
    while (keep > 0 && IsInSet(m_pchData[keep - 1], pszTargets)) --keep;
    if (keep < length) *this = Left(keep);
    return *this;
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength()) return -1;
    const char* hit = strchr(m_pchData + nStart, ch);
    return (hit && ch != 0) ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength()) return -1;
    const char* hit = strstr(m_pchData + nStart, pszSub);
    return hit ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const
{
    const char* hit = strrchr(m_pchData, ch);
    return (hit && ch != 0) ? static_cast<int>(hit - m_pchData) : -1;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    const char* hit = strpbrk(m_pchData, pszCharSet);
    return hit ? static_cast<int>(hit - m_pchData) : -1;
}

CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    int length = GetLength();
    if (iStart >= 0 && iStart < length) {
        int begin = iStart + static_cast<int>(strspn(m_pchData + iStart, pszTokens));
        if (begin < length) {
            int end = begin + static_cast<int>(strcspn(m_pchData + begin, pszTokens));
            iStart = end + 1;
            return Mid(begin, end - begin);
        }
    }
    iStart = -1;
    return CString();
}

void CString::FormatAppendV(const char* pszFormat, va_list args)
{
    va_list sizing;
    va_copy(sizing, args);
    int needed = vsnprintf(nullptr, 0, pszFormat, sizing);
    va_end(sizing);
    if (needed <= 0) return;
    CString piece;
    piece.AllocBuffer(needed);
    vsnprintf(piece.m_pchData, needed + 1, pszFormat, args);
    *this += piece;
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    CString result;
    result.FormatAppendV(pszFormat, args);
    *this = result;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatAppendV(pszFormat, args);
    va_end(args);
}

extern "C" IMAGE_DOS_HEADER __ImageBase;

BOOL CString::LoadString(UINT nID)
{
    // Strings are loaded from the module this copy of the class is compiled into.
    char buffer[1024];
    int length = ::LoadStringA(reinterpret_cast<HINSTANCE>(&__ImageBase), nID, buffer, sizeof(buffer));
    AssignCopy(buffer, length);
    return length > 0;
}

char* CString::GetBuffer(int nMinBufLength)
{
    CStringData* data = GetData();
    if (data->nRefs > 1 || data->nRefs < 0 || nMinBufLength > data->nAllocLength) {
        int length = data->nDataLength;
        int alloc = nMinBufLength > length ? nMinBufLength : length;
        if (alloc <= 0) alloc = 1;  // a writable buffer even for an empty string
        CString old(*this);
        Release();
        AllocBuffer(alloc);
        memcpy(m_pchData, old.m_pchData, length + 1);
        GetData()->nDataLength = length;
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    CStringData* data = GetData();
    if (data->nRefs < 0) return;
    if (nNewLength < 0) nNewLength = static_cast<int>(strnlen(m_pchData, data->nAllocLength));
    if (nNewLength > data->nAllocLength) nNewLength = data->nAllocLength;
    data->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0) nNewLength = 0;
    GetBuffer(nNewLength);
    ReleaseBuffer(nNewLength);
    return m_pchData;
}

void CString::FreeExtra()
{
    CStringData* data = GetData();
    if (data->nRefs >= 0 && data->nDataLength != data->nAllocLength) {
        CString copy(m_pchData, data->nDataLength);
        *this = copy;
    }
}

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

#include "Base64.h"
#include "CFile.h"

#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Files are encoded in 57-byte blocks (76 characters) and decoded in 76-character chunks.
const int kEncodeBlock = 57;
const int kDecodeChunk = 76;
// The chunks read and written at a time: one call to the system per chunk made a file of a few
// megabytes cost the start of its widget most of a second.
const UINT kChunksPerBlock = 1024;

// Each character's value in the alphabet, -1 outside it: looked up for every character of a file
// of megabytes.
struct AlphabetValues
{
    int value[256];
    AlphabetValues()
    {
        std::fill(value, value + 256, -1);
        for (int n = 0; kAlphabet[n]; ++n) value[static_cast<unsigned char>(kAlphabet[n])] = n;
    }
};

int AlphabetValue(char ch)
{
    static const AlphabetValues values;
    return values.value[static_cast<unsigned char>(ch)];
}

// Counts the characters the decoder will take: up to the first '=' or foreign character.
int DecodableLength(const char* text, int length)
{
    int n = 0;
    while (n < length && AlphabetValue(text[n]) >= 0) ++n;
    return n;
}

// Bytes that n decodable characters give: 3 per full group, k - 1 for a group of k.
int BytesFor(int characters)
{
    int rest = characters % 4;
    return (characters / 4) * 3 + (rest > 0 ? rest - 1 : 0);
}

// Decodes at most nBufferSize bytes; the caller has checked what it wants to refuse.
int DecodeInto(const char* text, int length, unsigned char* out, int nBufferSize)
{
    int characters = DecodableLength(text, length);
    int written = 0;
    int group[4];
    int k = 0;
    auto put = [&](int value) {
        if (written < nBufferSize) out[written++] = static_cast<unsigned char>(value);
    };
    for (int i = 0; i < characters; ++i) {
        group[k++] = AlphabetValue(text[i]);
        if (k < 4) continue;
        put((group[0] << 2) + ((group[1] & 48) >> 4));
        put(((group[1] & 15) << 4) + ((group[2] & 60) >> 2));
        put(((group[2] & 3) << 6) + group[3]);
        k = 0;
    }
    if (k >= 2) put((group[0] << 2) + ((group[1] & 48) >> 4));
    if (k == 3) put(((group[1] & 15) << 4) + ((group[2] & 60) >> 2));
    return written;
}

// Shared frame of both file conversions: the source must exist, an old destination goes. Each
// chunk of the source is converted on its own and appended to the block written out.
template <typename Convert>
BOOL ConvertFile(const char* source, const char* destination, UINT chunk, Convert convert)
{
    if (GetFileAttributesA(source) == INVALID_FILE_ATTRIBUTES) return FALSE;
    DeleteFileA(destination);
    CFile in, out;
    if (!in.Open(source, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return FALSE;
    if (!out.Open(destination, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return FALSE;
    std::vector<char> block(chunk * kChunksPerBlock);
    std::string converted;
    for (UINT read; (read = in.Read(block.data(), static_cast<UINT>(block.size()))) > 0;) {
        converted.clear();
        for (UINT at = 0; at < read; at += chunk)
            convert(converted, &block[at], static_cast<int>(std::min(chunk, read - at)));
        if (!out.Write(converted.data(), static_cast<UINT>(converted.size()))) return FALSE;
    }
    // A read that failed ends the loop early: only a copy of the whole source counts.
    return in.GetPosition() == in.GetLength() && out.Close();
}

} // namespace

CString Base64Encode(const void* pBytes, unsigned int nCount)
{
    const auto* in = static_cast<const unsigned char*>(pBytes);
    CString text;
    if (nCount == 0 || in == nullptr) return text;
    char* out = text.GetBuffer(static_cast<int>((nCount + 2) / 3 * 4));
    unsigned int i = 0;
    int n = 0;
    for (; i + 3 <= nCount; i += 3) {
        out[n++] = kAlphabet[in[i] >> 2];
        out[n++] = kAlphabet[((in[i] & 3) << 4) + (in[i + 1] >> 4)];
        out[n++] = kAlphabet[((in[i + 1] & 15) << 2) + (in[i + 2] >> 6)];
        out[n++] = kAlphabet[in[i + 2] & 63];
    }
    if (i < nCount) {
        unsigned char b0 = in[i];
        unsigned char b1 = (i + 1 < nCount) ? in[i + 1] : 0;
        out[n++] = kAlphabet[b0 >> 2];
        out[n++] = kAlphabet[((b0 & 3) << 4) + (b1 >> 4)];
        out[n++] = (i + 1 < nCount) ? kAlphabet[(b1 & 15) << 2] : '=';
        out[n++] = '=';
    }
    text.ReleaseBuffer(n);
    return text;
}

int Base64DecodedLength(const CString& text)
{
    int length = text.GetLength();
    if (length == 0) return 0;
    int result = (length / 4) * 3;
    if (length >= 2 && text[length - 1] == '=' && text[length - 2] == '=') result -= 2;
    else if (text[length - 1] == '=') result -= 1;
    return result;
}

int Base64DecodeToBuffer(const CString& text, void* pBuffer, int nBufferSize)
{
    if (pBuffer == nullptr || nBufferSize < Base64DecodedLength(text)) return 0;
    // Unpadded text can stand for up to two bytes more than the length rule says:
    // refuse it rather than write past the buffer or cut it silently.
    if (BytesFor(DecodableLength(text, text.GetLength())) > nBufferSize) return 0;
    return DecodeInto(text, text.GetLength(), static_cast<unsigned char*>(pBuffer), nBufferSize);
}

int Base64DecodeLine(const char* pszText, void* pBuffer, int nBufferSize)
{
    if (pszText == nullptr || pBuffer == nullptr) return 0;
    int length = static_cast<int>(strlen(pszText));
    if (nBufferSize < length) return 0;
    return DecodeInto(pszText, length, static_cast<unsigned char*>(pBuffer), nBufferSize);
}

BOOL EncodeFileBase64(const char* pszSourcePath, const char* pszDestinationPath)
{
    return ConvertFile(pszSourcePath, pszDestinationPath, kEncodeBlock,
                       [](std::string& out, const char* bytes, int count) {
                           CString text = Base64Encode(bytes, static_cast<unsigned int>(count));
                           out.append(static_cast<const char*>(text), text.GetLength());
                       });
}

BOOL DecodeFileBase64(const char* pszSourcePath, const char* pszDestinationPath)
{
    // A chunk ends at its first character outside the alphabet, as a line would at its end.
    return ConvertFile(pszSourcePath, pszDestinationPath, kDecodeChunk,
                       [](std::string& out, const char* chunk, int count) {
                           unsigned char bytes[kDecodeChunk];
                           const int n = DecodeInto(chunk, count, bytes, sizeof(bytes));
                           out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
                       });
}

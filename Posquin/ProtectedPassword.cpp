#include "ProtectedPassword.h"
#include "Base64.h"

#include <windows.h>
#include <wincrypt.h>
#include <vector>

namespace {

const char kMark[] = "{protected}";
const int kMarkLength = sizeof(kMark) - 1;

} // namespace

CString CProtectedPassword::ToLine(const CString& password)
{
    if (password.IsEmpty()) return CString();
    DATA_BLOB plain = { static_cast<DWORD>(password.GetLength()),
                        reinterpret_cast<BYTE*>(const_cast<char*>(static_cast<const char*>(password))) };
    DATA_BLOB sealed = {};
    if (!::CryptProtectData(&plain, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
        return CString();
    CString line = kMark + Base64Encode(sealed.pbData, sealed.cbData);
    ::LocalFree(sealed.pbData);
    return line;
}

CProtectedPassword::Reading CProtectedPassword::FromLine(const CString& line, CString& password)
{
    password.Empty();
    if (line.Left(kMarkLength) != kMark) {
        password = line;
        return kPlain;
    }
    CString encoded = line.Mid(kMarkLength);
    std::vector<BYTE> bytes(Base64DecodedLength(encoded) + 1);
    int length = Base64DecodeToBuffer(encoded, bytes.data(), static_cast<int>(bytes.size()));
    DATA_BLOB sealed = { static_cast<DWORD>(length > 0 ? length : 0), bytes.data() };
    DATA_BLOB plain = {};
    if (length <= 0 ||
        !::CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return kUnreadable;
    password = CString(reinterpret_cast<const char*>(plain.pbData), static_cast<int>(plain.cbData));
    ::SecureZeroMemory(plain.pbData, plain.cbData);
    ::LocalFree(plain.pbData);
    return kProtected;
}

#include "SkinNumbers.h"
#include <gtest/gtest.h>
#include "TestPaths.h"

CString RewriteSkinNumbers(const CString& skin, const std::function<CString(const CString& number)>& rewrite)
{
    CString result;
    for (int start = 0; start < skin.GetLength();) {
        int end = skin.Find("\r\n", start);
        end = end < 0 ? skin.GetLength() : end + 2;
        const CString line = skin.Mid(start, end - start);
        start = end;
        const int equals = line.Find('=');
        CString value = equals > 0 ? line.Mid(equals + 1) : CString();
        value.TrimRight("\r\n");
        if (value.IsEmpty() || value.SpanIncluding("-0123456789") != value) {
            result += line;
            continue;
        }
        const CString written = rewrite(value);
        if (!written.IsEmpty()) result += line.Left(equals + 1) + written + "\r\n";
    }
    return result;
}

void ExpectSkinNumbersAtTheirExtremesRead(const CString& skinFile, const std::function<std::vector<DWORD>()>& draw)
{
    const CString shipped = TestPaths::ReadFileBytes(skinFile);
    auto drawn = [&](const CString& skin) {
        TestPaths::WriteFileBytes(skinFile, skin, skin.GetLength());
        return draw();
    };
    const std::vector<DWORD> missing = drawn(RewriteSkinNumbers(shipped, [](const CString&) { return CString(); }));
    const std::vector<DWORD> asShipped = drawn(shipped);
    ASSERT_FALSE(missing.empty());
    ASSERT_FALSE(missing == asShipped);
    struct Extreme
    {
        const char* what;
        std::function<CString(const CString& number)> written;
        bool refused;
    } extremes[] = {
        { "past the int range", [](const CString&) { return CString("999999999999999999999999999999"); }, true },
        { "far negative", [](const CString&) { return CString("-2147483649"); }, true },
        { "a long string of digits", [](const CString& number) {
              return number[0] == '-' ? "-000000000000000000000" + number.Mid(1) : "000000000000000000000" + number;
          }, false },
    };
    for (const Extreme& extreme : extremes)
        EXPECT_TRUE(drawn(RewriteSkinNumbers(shipped, extreme.written)) == (extreme.refused ? missing : asShipped))
            << extreme.what;
    TestPaths::WriteFileBytes(skinFile, shipped, shipped.GetLength());
}

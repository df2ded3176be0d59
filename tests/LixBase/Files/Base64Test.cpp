#include <gtest/gtest.h>
#include "Base64.h"
#include "TestPaths.h"

#include <string.h>
#include <string>

namespace {

std::string Decode(const char* text, int bufferSize = 100)
{
    std::string out(bufferSize, '\0');
    int n = Base64DecodeToBuffer(CString(text), &out[0], bufferSize);
    out.resize(n);
    return out;
}

} // namespace

TEST(Base64, EncodesGroupsAndPadding)
{
    struct Case { const char* bytes; const char* text; } cases[] = {
        { "abc", "YWJj" }, { "ab", "YWI=" }, { "a", "YQ==" }, { "", "" },
        { "\xff\xfe\xfd", "//79" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, Base64Encode(c.bytes, static_cast<unsigned>(strlen(c.bytes))));
    unsigned char block[58] = {};
    EXPECT_EQ(76, Base64Encode(block, 57).GetLength());
    CString longer = Base64Encode(block, 58);
    EXPECT_EQ(80, longer.GetLength());
    EXPECT_STREQ("==", longer.Right(2));
    EXPECT_EQ(-1, longer.FindOneOf("\r\n "));
}

TEST(Base64, LengthRule)
{
    struct Case { CString text; int length; } cases[] = {
        { "YWJj", 3 }, { "YWI=", 2 }, { "YQ==", 1 }, { "", 0 },
        { CString('A', 76), 57 }, { "YWJ", 0 }, { "YWJjY", 3 },
    };
    for (const Case& c : cases) EXPECT_EQ(c.length, Base64DecodedLength(c.text)) << c.text;
}

TEST(Base64, DecodeStopsSilentlyAtForeignCharacters)
{
    struct Case { const char* text; std::string bytes; } cases[] = {
        { "YWJj", "abc" },
        { "YWJj\r\nYWJj", "abc" },  // a folded line ends the text
        { "YWI=", "ab" },
        { "YWI", "ab" },            // unfinished group of three: two bytes
        { "YW", "a" },
        { "Y", "" },                // a lone character gives nothing
        { "YW=J", "a" },            // nothing after '=' is looked at
        { "Y*WJj", "" },
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes, Decode(c.text)) << c.text;
}

TEST(Base64, DecodeRefusesBuffersThatAreTooSmall)
{
    char buffer[8];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(0, Base64DecodeToBuffer(CString("YWJjYWJj"), buffer, 5));  // needs 6
    EXPECT_EQ(std::string(8, '#'), std::string(buffer, 8));
    // Unpadded text stands for more bytes than the length rule says: never written past the buffer.
    EXPECT_EQ(0, Base64DecodeToBuffer(CString("YWJjYW"), buffer, 3));
    EXPECT_EQ(std::string(8, '#'), std::string(buffer, 8));
    EXPECT_EQ(4, Base64DecodeToBuffer(CString("YWJjYW"), buffer, 4));
    EXPECT_EQ(0, Base64DecodeLine("YWJj", buffer, 3));  // smaller than the character count
    EXPECT_EQ(3, Base64DecodeLine("YWJj", buffer, 4));
}

TEST(Base64, RoundTripsEveryByteValue)
{
    unsigned char bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<unsigned char>(i);
    for (int n = 0; n <= 256; n += 37) {
        CString text = Base64Encode(bytes, n);
        ASSERT_EQ(n, Base64DecodedLength(text));
        unsigned char back[256];
        ASSERT_EQ(n, Base64DecodeToBuffer(text, back, n));
        EXPECT_EQ(0, memcmp(bytes, back, n));
    }
}

class Base64Files : public testing::Test
{
protected:
    void SetUp() override { folder = TestPaths::MakeTempFolder("b64"); }
    void TearDown() override { TestPaths::RemoveTree(folder); }
    CString Path(const char* name) const { return folder + "\\" + name; }

    CString folder;
};

// Small files, and files larger than the blocks the conversions read and write at a time.
TEST_F(Base64Files, RoundTripIsOneContinuousLine)
{
    for (int size : { 114, 150001 }) {
        SCOPED_TRACE(size);
        std::string bytes;
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(i * 7);
        ASSERT_TRUE(TestPaths::WriteFileBytes(Path("plain"), bytes.data(), size));
        ASSERT_TRUE(EncodeFileBase64(Path("plain"), Path("coded")));
        CString coded = TestPaths::ReadFileBytes(Path("coded"));
        EXPECT_EQ(Base64Encode(bytes.data(), static_cast<unsigned>(size)), coded);
        EXPECT_EQ(-1, coded.FindOneOf("\r\n"));
        ASSERT_TRUE(DecodeFileBase64(Path("coded"), Path("back")));
        CString back = TestPaths::ReadFileBytes(Path("back"));
        ASSERT_EQ(size, back.GetLength());
        EXPECT_EQ(0, memcmp(bytes.data(), static_cast<const char*>(back), size));
    }
}

TEST_F(Base64Files, FoldedTextDoesNotDecodeToItsBytes)
{
    std::string bytes(200, 'k');
    CString text = Base64Encode(bytes.data(), 200);
    CString folded = text.Left(76) + "\r\n" + text.Mid(76, 76) + "\r\n" + text.Mid(152);
    TestPaths::WriteFileBytes(Path("folded"), static_cast<const char*>(folded), folded.GetLength());
    ASSERT_TRUE(DecodeFileBase64(Path("folded"), Path("back")));
    CString back = TestPaths::ReadFileBytes(Path("back"));
    EXPECT_NE(std::string(bytes), std::string(back, back.GetLength()));
}

TEST_F(Base64Files, MissingSourceLeavesDestinationInPlace)
{
    TestPaths::WriteFileBytes(Path("dest"), "keep", 4);
    EXPECT_FALSE(EncodeFileBase64(Path("missing"), Path("dest")));
    EXPECT_FALSE(DecodeFileBase64(Path("missing"), Path("dest")));
    EXPECT_STREQ("keep", TestPaths::ReadFileBytes(Path("dest")));
    EXPECT_FALSE(EncodeFileBase64(Path("dest"), Path("no-such-folder\\out")));
}

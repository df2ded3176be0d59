#include <gtest/gtest.h>
#include "CStdioFile.h"
#include "TestPaths.h"

#include <string>
#include <vector>

namespace {

class FileTest : public testing::Test
{
protected:
    void SetUp() override { m_folder = TestPaths::MakeTempFolder("AfxFile"); }
    void TearDown() override { TestPaths::RemoveTree(m_folder); }

    CString PathOf(const char* name) const { return m_folder + "\\" + name; }

    std::string Bytes(const char* name) const
    {
        CString bytes = TestPaths::ReadFileBytes(PathOf(name));
        return std::string(bytes, static_cast<size_t>(bytes.GetLength()));
    }

    void Store(const char* name, const std::string& bytes) const
    {
        ASSERT_TRUE(TestPaths::WriteFileBytes(PathOf(name), bytes.data(), static_cast<int>(bytes.size())));
    }

    std::vector<std::string> Lines(const char* name) const
    {
        CStdioFile file;
        EXPECT_TRUE(file.Open(PathOf(name), CFile::modeRead | CFile::typeText));
        std::vector<std::string> lines;
        CString line("not emptied");
        while (file.ReadString(line)) lines.emplace_back(line, static_cast<size_t>(line.GetLength()));
        EXPECT_STREQ("", line);
        return lines;
    }

    CString m_folder;
};

} // namespace

TEST_F(FileTest, TextModeStoresCrLfAndReadsLinesBack)
{
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(PathOf("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        EXPECT_TRUE(file.WriteString("one\n\n"));
        EXPECT_TRUE(file.WriteString("two\r\nthree"));  // a CR of its own stays: CR CR LF
        EXPECT_TRUE(file.Write("\nlast", 5));
    }
    EXPECT_EQ("one\r\n\r\ntwo\r\r\nthree\r\nlast", Bytes("t.txt"));
    EXPECT_EQ((std::vector<std::string>{ "one", "", "two\r", "three", "last" }), Lines("t.txt"));

    // A text longer than the writer's chunks, line feeds growing at the chunks' ends.
    std::string many, stored;
    for (int n = 0; n < 20000; ++n) {
        many += "ab\n";
        stored += "ab\r\n";
    }
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(PathOf("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        EXPECT_TRUE(file.WriteString(many.c_str()));
    }
    EXPECT_TRUE(stored == Bytes("t.txt"));
}

TEST_F(FileTest, ReadStringDropsOnlyTheCrBeforeALineFeed)
{
    struct Case { std::string bytes; std::vector<std::string> lines; } cases[] = {
        { "", {} },
        { "\n", { "" } },
        { "a\rb\r\nc\n", { "a\rb", "c" } },
        { "x\r\n\r", { "x", "\r" } },  // a last line without line end keeps its CR
        { "lf only\nand crlf\r\n\r\n", { "lf only", "and crlf", "" } },
        // Lines longer than the read buffer, with the CR of a line end just before a refill.
        { std::string(16383, 'a') + "\r\n" + std::string(40000, 'b'),
          { std::string(16383, 'a'), std::string(40000, 'b') } },
    };
    for (const Case& c : cases) {
        Store("r.txt", c.bytes);
        EXPECT_EQ(c.lines, Lines("r.txt")) << "bytes: " << c.bytes.substr(0, 40);
    }
}

// A NUL inside a line ends its text, as it ends the text everywhere else: written or read, the
// line still runs to its own line end and the lines after it stay whole and in place.
TEST_F(FileTest, ANulEndsTheTextOfItsLineAndNoOtherLine)
{
    struct Case { std::string text; std::string stored; std::vector<std::string> lines; } cases[] = {
        { std::string("title\0rest\nnext\n", 16), "title\r\nnext\r\n", { "title", "next" } },
        { std::string("\0gone\n\0\nkept", 12), "\r\n\r\nkept", { "", "", "kept" } },
        { std::string("a\0b\0c\r\nd", 8), "a\r\nd", { "a", "d" } },
        { "no nul\n", "no nul\r\n", { "no nul" } },
    };
    for (const Case& c : cases) {
        {
            CStdioFile file;
            ASSERT_TRUE(file.Open(PathOf("n.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
            EXPECT_TRUE(file.WriteString(CString(c.text.data(), static_cast<int>(c.text.size()))));
        }
        EXPECT_EQ(c.stored, Bytes("n.txt")) << c.stored;
        EXPECT_EQ(c.lines, Lines("n.txt")) << c.stored;
    }

    // A file written elsewhere: the bytes after a NUL are read over, not into the next line.
    const std::string longTail(20000, 'x');
    Store("r.txt", std::string("one\0two\r\nthree\0", 15) + longTail + "\r\nfour");
    EXPECT_TRUE((std::vector<std::string>{ "one", "three", "four" }) == Lines("r.txt"));
}

TEST_F(FileTest, BinaryModeLeavesBytesAlone)
{
    CStdioFile file;
    ASSERT_TRUE(file.Open(PathOf("b.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    EXPECT_TRUE(file.WriteString("a\nb\r\n"));
    file.SeekToBegin();
    CString line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_STREQ("a", line);
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_STREQ("b\r", line);
    file.Close();
    EXPECT_EQ("a\nb\r\n", Bytes("b.bin"));
}

// The reader fetches more than one line at a time; writing, seeking and positions must still
// start where the reader stands.
TEST_F(FileTest, WritingAfterReadingContinuesAtTheReader)
{
    Store("m.txt", "first\r\nsecond\r\nthird\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(PathOf("m.txt"), CFile::modeReadWrite | CFile::typeText));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(7u, file.GetPosition());
    char text[8] = {};
    EXPECT_EQ(7u, file.Read(text, 7));  // text mode hands CR LF out as LF
    EXPECT_STREQ("second\n", text);
    EXPECT_EQ(15u, file.GetPosition());
    EXPECT_TRUE(file.WriteString("THIRD\n"));
    EXPECT_EQ(22u, file.GetLength());
    EXPECT_EQ(7u, file.Seek(-15, CFile::end));
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_STREQ("second", line);
    file.Close();
    EXPECT_EQ("first\r\nsecond\r\nTHIRD\r\n", Bytes("m.txt"));
}

TEST_F(FileTest, CreateTruncatesUnlessAskedNotTo)
{
    Store("k.txt", "kept");
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("k.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(4u, file.GetLength());
    EXPECT_EQ(4u, file.SeekToEnd());
    EXPECT_TRUE(file.Write("!", 1));
    ASSERT_TRUE(file.Open(PathOf("t.txt"), CFile::modeCreate | CFile::modeWrite));  // closes k.txt first
    EXPECT_STREQ(PathOf("t.txt"), file.GetFilePath());
    file.Close();
    EXPECT_EQ("kept!", Bytes("k.txt"));
    ASSERT_TRUE(file.Open(PathOf("k.txt"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(0u, file.GetLength());
}

TEST_F(FileTest, FailuresAreReturnedNotThrown)
{
    struct Case { CString path; UINT flags; int cause; LONG osError; } cases[] = {
        { PathOf("missing.txt"), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND },
        { PathOf("no\\such\\folder.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND },
    };
    for (const Case& c : cases) {
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags | CFile::typeText, &error));
        EXPECT_EQ(static_cast<DWORD>(c.osError), GetLastError());
        EXPECT_EQ(c.cause, error.m_cause);
        EXPECT_EQ(c.osError, error.m_lOsError);
        EXPECT_STREQ(c.path, error.m_strFileName);
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
        CString line("x");
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_STREQ("", line);
        EXPECT_FALSE(file.WriteString("lost\n"));
        EXPECT_EQ(static_cast<ULONGLONG>(-1), file.Seek(0, CFile::begin));
    }
}

TEST_F(FileTest, SharingIsRefusedWithItsCause)
{
    CFile writer;
    ASSERT_TRUE(writer.Open(PathOf("s.txt"), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite));
    CFile other;
    CFileException error;
    EXPECT_FALSE(other.Open(PathOf("s.txt"), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    CFile reader;
    char byte;
    EXPECT_TRUE(reader.Open(PathOf("s.txt"), CFile::modeRead | CFile::shareDenyNone));
    EXPECT_EQ(0u, reader.Read(&byte, 1));
    EXPECT_FALSE(reader.Write("x", 1));
}

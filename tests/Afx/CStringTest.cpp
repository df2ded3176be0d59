#include <gtest/gtest.h>
#include "CString.h"

#include <string.h>

TEST(CString, BuildsCopiesAndSharesBuffers)
{
    CString a("abc");
    CString b(a);
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));  // shared, not copied
    b += "d";
    EXPECT_STREQ("abc", a);
    EXPECT_STREQ("abcd", b);
    EXPECT_EQ(sizeof(void*), sizeof(CString));
    EXPECT_STREQ("xxx", CString('x', 3));
    EXPECT_STREQ("ab", CString("abc", 2));
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_STREQ("", CString(static_cast<const char*>(nullptr)));
    EXPECT_STREQ("\xe9t\xe9", CString(L"\u00e9t\u00e9"));
}

TEST(CString, SelfAssignmentAndSelfAppend)
{
    CString s("ab");
    s = s;
    s += s;
    EXPECT_STREQ("abab", s);
    s = static_cast<const char*>(s) + 1;  // source inside the string's own buffer
    EXPECT_STREQ("bab", s);
}

TEST(CString, ExtractionClampsOutOfRangeCounts)
{
    CString s("Hello");
    struct Case { CString got; const char* want; } cases[] = {
        { s.Left(2), "He" }, { s.Left(-1), "" }, { s.Left(99), "Hello" },
        { s.Right(3), "llo" }, { s.Right(99), "Hello" }, { s.Right(-2), "" },
        { s.Mid(1, 3), "ell" }, { s.Mid(4, 10), "o" }, { s.Mid(9), "" }, { s.Mid(-3, 2), "He" },
        { s.SpanIncluding("leH"), "Hell" }, { s.SpanExcluding("l"), "He" },
    };
    for (const Case& c : cases) EXPECT_STREQ(c.want, c.got);
}

TEST(CString, SearchReplaceAndEdit)
{
    CString s("a,b,,c");
    EXPECT_EQ(1, s.Find(','));
    EXPECT_EQ(3, s.Find(',', 2));
    EXPECT_EQ(-1, s.Find(',', 99));
    EXPECT_EQ(3, s.Find(",,"));
    EXPECT_EQ(4, s.ReverseFind(','));
    EXPECT_EQ(-1, s.ReverseFind('z'));
    EXPECT_EQ(1, s.FindOneOf(",c"));

    EXPECT_EQ(3, s.Replace(",", "--"));
    EXPECT_STREQ("a--b----c", s);
    EXPECT_EQ(0, s.Replace("", "x"));
    EXPECT_EQ(6, s.Remove('-'));
    EXPECT_STREQ("abc", s);
    s.Insert(1, "XY");
    s.Insert(99, '!');
    EXPECT_STREQ("aXYbc!", s);
    s.Delete(1, 2);
    s.Delete(99, 1);
    EXPECT_STREQ("abc!", s);
    EXPECT_EQ(1, s.Replace('!', '?'));
    EXPECT_STREQ("abc?", s);

    CString padded("  \tx y \r\n");
    EXPECT_STREQ("x y", padded.Trim());
    CString stars("**x**");
    EXPECT_STREQ("x**", CString(stars).TrimLeft('*'));
    EXPECT_STREQ("**x", CString(stars).TrimRight("*"));
}

TEST(CString, CaseFormattingAndComparison)
{
    CString s("Caf\xe9");
    CString upper(s);
    upper.MakeUpper();
    EXPECT_STREQ("CAF\xc9", upper);  // the ANSI code page, not only ASCII
    EXPECT_STREQ("caf\xe9", CString(upper).MakeLower());
    EXPECT_STREQ("Caf\xe9", s);      // the shared original is untouched
    EXPECT_EQ(0, s.CompareNoCase("CAF\xc9"));
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE(CString("a") < CString("b"));

    CString f;
    f.Format("%s Error N%d\n%s", "CreateFile", 5, "Access denied");
    EXPECT_STREQ("CreateFile Error N5\nAccess denied", f);
    f.AppendFormat("%03d", 7);
    EXPECT_STREQ("CreateFile Error N5\nAccess denied007", f);
    CString longText;
    longText.Format("%s", CString('z', 5000).GetBuffer());
    EXPECT_EQ(5000, longText.GetLength());

    int pos = 0;
    CString line("a;;b");
    EXPECT_STREQ("a", line.Tokenize(";", pos));
    EXPECT_STREQ("b", line.Tokenize(";", pos));
    EXPECT_STREQ("", line.Tokenize(";", pos));
    EXPECT_EQ(-1, pos);
}

TEST(CString, BufferAccess)
{
    CString s("abc");
    CString shared(s);
    char* buffer = s.GetBuffer(20);
    strcpy(buffer, "longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ("longer text", s);
    EXPECT_STREQ("abc", shared);
    s.GetBuffer(20);
    s.ReleaseBuffer(3);
    EXPECT_STREQ("lon", s);
    CString empty;
    strcpy(empty.GetBufferSetLength(2), "ok");
    EXPECT_STREQ("ok", empty);
}

// Every lix library has its own copy of the string class and assigns into the host's strings.
class CStringAcrossModules : public testing::Test
{
protected:
    void SetUp() override
    {
        module = LoadLibraryA("StringModule.dll");
        ASSERT_NE(nullptr, module);
        assign = reinterpret_cast<void (*)(CString*, const char*)>(GetProcAddress(module, "AssignText"));
        append = reinterpret_cast<void (*)(CString*, const char*)>(GetProcAddress(module, "AppendText"));
        empty = reinterpret_cast<void (*)(CString*)>(GetProcAddress(module, "EmptyText"));
        share = reinterpret_cast<void (*)(CString*)>(GetProcAddress(module, "ShareText"));
        ASSERT_TRUE(assign && append && empty && share);
    }
    void TearDown() override { FreeLibrary(module); }

    HMODULE module = nullptr;
    void (*assign)(CString*, const char*) = nullptr;
    void (*append)(CString*, const char*) = nullptr;
    void (*empty)(CString*) = nullptr;
    void (*share)(CString*) = nullptr;
};

TEST_F(CStringAcrossModules, AssignedThereFreedHere)
{
    for (int i = 0; i < 1000; ++i) {
        auto* text = new CString("host's old text");
        assign(text, "from the module");
        append(text, " and more");
        EXPECT_STREQ("from the module and more", *text);
        delete text;  // freed by this module
    }
}

TEST_F(CStringAcrossModules, EmptyStringOfAnotherModuleIsNeverFreed)
{
    CString text("something");
    empty(&text);  // now holds the other module's empty string
    EXPECT_TRUE(text.IsEmpty());
    text += "again";  // must not free or write into the other module's empty string
    EXPECT_STREQ("again", text);
    CString other;
    empty(&other);
    other = CString();  // released here, still harmless
    EXPECT_TRUE(other.IsEmpty());
}

// A library's strings end up in the host's objects, which outlive the library's unloading.
TEST_F(CStringAcrossModules, EmptyStringHandedOverLivesOutsideTheModule)
{
    auto* base = reinterpret_cast<const char*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const char* end = base + nt->OptionalHeader.SizeOfImage;
    CString text("something");
    empty(&text);
    const char* data = text;
    EXPECT_TRUE(data < base || data >= end);
    EXPECT_STREQ("", data);
}

TEST_F(CStringAcrossModules, BufferSharedWithAnotherModule)
{
    CString text;
    share(&text);
    CString copy(text);
    copy.MakeUpper();
    EXPECT_STREQ("shared by two modules", text);
    EXPECT_STREQ("SHARED BY TWO MODULES", copy);
}

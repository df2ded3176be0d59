#include <gtest/gtest.h>
#include "FileTree.h"
#include "FilePath.h"
#include "TestPaths.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool HasAttribute(const CString& path, DWORD attribute)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

bool Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Wine offers no way to make a link through the Windows calls (they fail or do nothing), but it
// shows a Unix symbolic link to a folder as a directory reparse point; the test makes one with
// the Unix tools Wine can start.
CString UnixPath(const CString& path)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return CString();
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (unix == nullptr) return CString();
    CString result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Wine starts a Unix program without a process handle to wait on: the caller polls for its
// effect, for at most twenty seconds (a loaded machine can take a while to start it).
bool RunUnixTool(const CString& commandLine, const std::function<bool()>& done)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    CString line = commandLine;
    if (!CreateProcessA(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    for (DWORD start = GetTickCount(); !done() && GetTickCount() - start < 20000;) Sleep(10);
    return done();
}

bool MakeFolderLink(const CString& link, const CString& target)
{
    auto made = [&link] { return HasAttribute(link, FILE_ATTRIBUTE_REPARSE_POINT); };
    CreateSymbolicLinkA(link, target, SYMBOLIC_LINK_FLAG_DIRECTORY);
    if (made()) return true;
    CString unixLink = UnixPath(link), unixTarget = UnixPath(target);
    if (unixLink.IsEmpty() || unixTarget.IsEmpty()) return false;
    return RunUnixTool("Z:\\bin\\ln -s " + unixTarget + " " + unixLink, made);
}

void RemoveFolderLink(const CString& link)
{
    auto gone = [&link] { return !Exists(link); };
    if (RemoveDirectoryA(link) || gone()) return;
    CString unixLink = UnixPath(link);
    if (!unixLink.IsEmpty()) RunUnixTool("Z:\\bin\\rm -f " + unixLink, gone);
}

class FileTree : public testing::Test
{
protected:
    void SetUp() override { m_root = TestPaths::MakeTempFolder("tree"); }
    void TearDown() override
    {
        FreeFileRecords(&m_list);
        for (const CString& link : m_links) RemoveFolderLink(link);
        TestPaths::RemoveTree(m_root);
    }

public:

    CString At(const char* relative) const { return JoinPath(m_root, relative); }
    void Write(const char* relative, const char* text, DWORD attributes = 0)
    {
        ASSERT_TRUE(TestPaths::WriteFileBytes(At(relative), text, lstrlenA(text)));
        if (attributes) SetFileAttributesA(At(relative), attributes);
    }
    void Folder(const char* relative) { CreateDirectoryA(At(relative), nullptr); }
    bool Link(const char* relative, const char* target)
    {
        if (!MakeFolderLink(At(relative), At(target))) return false;
        m_links.push_back(At(relative));
        return true;
    }

    // The listing's entries relative to `base`, in listing order.
    std::vector<std::string> RelativeNames(const CString& base)
    {
        std::vector<std::string> names;
        for (POSITION position = m_list.GetHeadPosition(); position != nullptr;)
            names.push_back(std::string(m_list.GetNextRecord(position)->GetFullPath().Mid(base.GetLength() + 1)));
        return names;
    }
    std::vector<std::string> List(const CString& folder)
    {
        FreeFileRecords(&m_list);
        int count = ListTree(folder, m_list);
        EXPECT_EQ(count, m_list.GetCount());
        return RelativeNames(folder);
    }

    CString m_root;
    CFileRecordList m_list;
    std::vector<CString> m_links;
};

using Names = std::vector<std::string>;
using NameSet = std::set<std::string>;

} // namespace

TEST_F(FileTree, ListingKeepsFoldersAndPlainFilesDepthFirst)
{
    Write("x.txt", "x");
    Write("~y.doc", "y");
    Write("z.bak", "z");
    Write("hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN);
    Folder("sub");
    Write("sub\\inner.txt", "i");
    Folder("secret");
    SetFileAttributesA(At("secret"), FILE_ATTRIBUTE_HIDDEN);
    Write("secret\\kept.txt", "k");

    Names names = List(m_root);
    EXPECT_EQ(NameSet({ "x.txt", "sub", "sub\\inner.txt", "secret", "secret\\kept.txt" }),
              NameSet(names.begin(), names.end()));
    for (const char* folder : { "sub", "secret" }) {
        auto at = std::find(names.begin(), names.end(), folder);
        ASSERT_NE(names.end(), at);
        ASSERT_NE(names.end(), at + 1);
        EXPECT_EQ(std::string(folder), (at + 1)->substr(0, strlen(folder))) << folder;
    }

    int before = static_cast<int>(m_list.GetCount());
    EXPECT_EQ(before, ListTree(At("missing"), m_list));  // appends nothing, keeps what is there
}

TEST_F(FileTree, CopyTakesFoldersAndPlainFilesOnly)
{
    Folder("from");
    Write("from\\a.txt", "new");
    Write("from\\~a.txt", "temporary");
    Write("from\\h.txt", "hidden", FILE_ATTRIBUTE_HIDDEN);
    Folder("from\\deep");
    Write("from\\deep\\b.txt", "b");
    Folder("from\\empty");
    Folder("to");
    Write("to\\a.txt", "old and longer");

    CopyTree(At("from"), At("to\\nested\\copy"));
    Names copied = List(At("to\\nested\\copy"));
    EXPECT_EQ(NameSet({ "a.txt", "deep", "deep\\b.txt", "empty" }), NameSet(copied.begin(), copied.end()));

    CopyTree(At("from"), At("to"));
    EXPECT_STREQ("new", TestPaths::ReadFileBytes(At("to\\a.txt")));

    CopyTree(At("nothing"), At("never"));
    EXPECT_FALSE(Exists(At("never")));
    CopyTree("", At("never"));
    CopyTree(At("from"), "");
    EXPECT_FALSE(Exists(At("never")));
}

TEST_F(FileTree, DeleteRemovesProtectedFilesAndNestedFolders)
{
    Folder("doomed");
    Write("doomed\\readonly.txt", "r", FILE_ATTRIBUTE_READONLY);
    Write("doomed\\hidden.txt", "h", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    Folder("doomed\\one");
    Folder("doomed\\one\\two");
    Write("doomed\\one\\two\\deep.txt", "d", FILE_ATTRIBUTE_READONLY);
    Folder("kept");

    DeleteTree(At("doomed"));
    EXPECT_FALSE(Exists(At("doomed")));
    EXPECT_TRUE(Exists(At("kept")));

    DeleteTree(At("kept"));  // an empty folder goes at once
    EXPECT_FALSE(Exists(At("kept")));
}

TEST_F(FileTree, LinksAreNeverFollowed)
{
    Folder("outside");
    Write("outside\\keep.txt", "keep");
    Folder("tree");
    Write("tree\\own.txt", "own");
    if (!Link("tree\\link", "outside"))
        GTEST_SKIP() << "the platform let the test make no folder link";

    Names listed = List(At("tree"));
    EXPECT_EQ(NameSet({ "own.txt", "link" }), NameSet(listed.begin(), listed.end()));

    CopyTree(At("tree"), At("copy"));
    EXPECT_TRUE(Exists(At("copy\\own.txt")));
    EXPECT_FALSE(Exists(At("copy\\link")));

    DeleteTree(At("tree\\link"));  // a link named as the folder to delete goes by itself
    EXPECT_STREQ("keep", TestPaths::ReadFileBytes(At("outside\\keep.txt")));
    DeleteTree(At("tree"));
    EXPECT_FALSE(Exists(At("tree\\own.txt")));
    EXPECT_STREQ("keep", TestPaths::ReadFileBytes(At("outside\\keep.txt")));
}

TEST_F(FileTree, CompareNamesTheFirstChange)
{
    struct Case
    {
        const char* what;
        std::function<void(FileTree&)> change;
        int kind;
        const char* name;  // nullptr: the record depends on the platform's listing order
    };
    const Case cases[] = {
        { "nothing", [](FileTree&) {}, FILE_CHANGE_NONE, "" },
        { "created", [](FileTree& t) { t.Write("new.txt", "n"); }, FILE_CHANGE_CREATED, "new.txt" },
        { "deleted", [](FileTree& t) { DeleteFileA(t.At("x.txt")); }, FILE_CHANGE_DELETED, "x.txt" },
        { "rewritten", [](FileTree& t) { t.Write("x.txt", "longer"); }, FILE_CHANGE_CHANGED, "x.txt" },
        { "renamed", [](FileTree& t) { MoveFileA(t.At("x.txt"), t.At("w.txt")); }, FILE_CHANGE_CHANGED, nullptr },
        { "temporary created", [](FileTree& t) { t.Write("~scratch.txt", "s"); }, FILE_CHANGE_NONE, "" },
    };
    for (const Case& c : cases) {
        DeleteTree(m_root);
        CreateDirectoryA(m_root, nullptr);
        Write("x.txt", "x");
        Folder("sub");
        Write("sub\\inner.txt", "i");

        CFileRecordList earlier, later;
        ListTree(m_root, earlier);
        c.change(*this);
        ListTree(m_root, later);
        CFileRecord found;
        EXPECT_EQ(c.kind, CompareFileLists(earlier, later, found)) << c.what;
        if (c.name != nullptr) {
            EXPECT_STREQ(c.name, found.GetFileName()) << c.what;
        }
        FreeFileRecords(&earlier);
        FreeFileRecords(&later);
    }
}

TEST_F(FileTree, FreeFileRecordsEmptiesTheList)
{
    EXPECT_FALSE(FreeFileRecords(nullptr));
    EXPECT_FALSE(FreeFileRecords(&m_list));
    m_list.AddTail(new CFileRecord);
    m_list.AddTail(new CFileRecord);
    EXPECT_TRUE(FreeFileRecords(&m_list));
    EXPECT_TRUE(m_list.IsEmpty());

    m_list.AddTail(new CFileRecord);
    m_list.AddTail(nullptr);
    try {
        FreeFileRecords(&m_list);
        ADD_FAILURE() << "an empty entry must raise";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ("pFDI == NULL", error.what());
    }
    m_list.RemoveAll();
}

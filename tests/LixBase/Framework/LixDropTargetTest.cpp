#include <gtest/gtest.h>
#include "LixDropTarget.h"
#include "Base64.h"
#include "EasyPidl.h"
#include "FilePath.h"
#include "TestDataObject.h"
#include "TestPaths.h"

#include <functional>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

const UINT kDropMessage = 4005;
const UINT kLeaveMessage = 4011;

// The widget's accept operations, as a set.
enum Accept { FILES = 1, TEXT = 2, FOLDERS = 4, ITEMS = 8 };

HRESULT MakeShortcut(const CString& shortcut, const CString& target)
{
    IShellLinkA* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link));
    if (FAILED(hr)) return hr;
    IPersistFile* file = nullptr;
    hr = link->SetPath(target);
    if (SUCCEEDED(hr)) hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr)) {
        WCHAR wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, shortcut, -1, wide, MAX_PATH);
        hr = file->Save(wide, TRUE);
        file->Release();
    }
    link->Release();
    return hr;
}

class LixDrop : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(m_owner.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        m_folder = TestPaths::MakeTempFolder("drop");
        m_one = JoinPath(m_folder, "one.txt");
        m_two = JoinPath(m_folder, "two.txt");
        m_sub = JoinPath(m_folder, "sub");
        TestPaths::WriteFileBytes(m_one, "1", 1);
        TestPaths::WriteFileBytes(m_two, "2", 1);
        CreateDirectoryA(m_sub, nullptr);
        ASSERT_TRUE(m_target.Register(&m_owner));
        m_target.BindWindow(&m_owner, kDropMessage, kLeaveMessage);
    }
    void TearDown() override
    {
        m_target.Revoke();
        m_owner.DestroyWindow();
        TestPaths::RemoveTree(m_folder);
        OleUninitialize();
    }

public:
    void Accept(CLixDropTarget& target, int kinds)
    {
        if (kinds & FILES) target.AcceptFiles();
        if (kinds & TEXT) target.AcceptText();
        if (kinds & FOLDERS) target.AcceptFolders();
        if (kinds & ITEMS) target.AcceptItems();
    }
    DROPEFFECT Enter(CLixDropTarget& target, TestDataObject& source, DWORD keys = 0)
    {
        COleDataObject data;
        data.Attach(&source, FALSE);
        return target.OnDragEnter(&m_owner, &data, keys, CPoint(1, 1));
    }
    BOOL Drop(CLixDropTarget& target, TestDataObject& source, DROPEFFECT effect = DROPEFFECT_MOVE)
    {
        COleDataObject data;
        data.Attach(&source, FALSE);
        return target.OnDrop(&m_owner, &data, effect, CPoint(1, 1));
    }
    // How many of the message are waiting for the owner; takes them off its queue.
    int Posted(UINT message)
    {
        int count = 0;
        MSG msg;
        while (PeekMessageA(&msg, m_owner.m_hWnd, message, message, PM_REMOVE)) ++count;
        return count;
    }
    CString ItemText(const CString& path) const { return CEasyPidl(path, FALSE).ToText(); }
    // The path a dropped item's text names. The text itself also holds the times of the folders on
    // the way, which change whenever something comes or goes in the temporary folder.
    static CString ItemPath(const CString& text) { return text.IsEmpty() ? CString() : CEasyPidl(text, TRUE).GetPath(); }
    // A file list naming one path, for the expansion and shortcut cases.
    CString DropOnePath(const CString& path)
    {
        TestDataObject source;
        source.OfferFiles({ path });
        Drop(m_target, source);
        return m_target.GetDroppedText();
    }

    CWnd m_owner;
    CLixDropTarget m_target;
    CString m_folder, m_one, m_two, m_sub;
};

} // namespace

TEST_F(LixDrop, AcceptedKindsPerSetting)
{
    // One column per offer: text, one file, two files, a folder, text with a file, shell items
    // only, nothing known.
    const std::function<void(TestDataObject&, LixDrop&)> offers[] = {
        [](TestDataObject& d, LixDrop&) { d.OfferText("hello"); },
        [](TestDataObject& d, LixDrop& t) { d.OfferFiles({ t.m_one }); },
        [](TestDataObject& d, LixDrop& t) { d.OfferFiles({ t.m_one, t.m_two }); },
        [](TestDataObject& d, LixDrop& t) { d.OfferFiles({ t.m_sub }); },
        [](TestDataObject& d, LixDrop& t) { d.OfferText("hello"); d.OfferFiles({ t.m_one }); },
        [](TestDataObject& d, LixDrop& t) { d.OfferShellItems(t.m_folder, { t.m_one }); },
        [](TestDataObject& d, LixDrop&) { d.Offer(CF_BITMAP, "x", 1); },
    };
    struct Case { int kinds; const char* accepted; };
    const Case cases[] = {
        { 0, "-------" },
        { FILES, "-M-----" },
        { FOLDERS, "---M---" },
        { TEXT, "M------" },
        { FILES | FOLDERS, "-M-M---" },
        { TEXT | FILES, "MM--M--" },
        { ITEMS, "MMMMMMM" },
    };
    for (const Case& c : cases) {
        CLixDropTarget target;
        target.BindWindow(&m_owner, kDropMessage, 0);
        Accept(target, c.kinds);
        std::string accepted;
        int expectedMoves = 0;
        for (const auto& offer : offers) {
            TestDataObject source;
            offer(source, *this);
            accepted += Enter(target, source) == DROPEFFECT_MOVE ? 'M' : '-';
            EXPECT_EQ(1u, source.References());
        }
        for (char answer : std::string(c.accepted)) expectedMoves += answer == 'M';
        EXPECT_EQ(c.accepted, accepted) << "accept set " << c.kinds;
        EXPECT_EQ(expectedMoves, Posted(WM_MOUSEMOVE)) << "accept set " << c.kinds;
    }
}

TEST_F(LixDrop, CtrlAsksForACopyAndEveryMoveIsShownToTheOwner)
{
    m_target.AcceptItems();
    TestDataObject source;
    source.OfferFiles({ m_one, m_two });
    EXPECT_EQ(DROPEFFECT_COPY, Enter(m_target, source, MK_CONTROL | MK_LBUTTON));
    COleDataObject data;
    data.Attach(&source, FALSE);
    EXPECT_EQ(DROPEFFECT_MOVE, m_target.OnDragOver(&m_owner, &data, MK_LBUTTON, CPoint(2, 2)));
    EXPECT_EQ(2, Posted(WM_MOUSEMOVE));
}

TEST_F(LixDrop, DropReadsTextFirstFileAndLastItem)
{
    struct Case
    {
        const char* what;
        int kinds;
        std::function<void(TestDataObject&, LixDrop&)> offer;
        std::function<CString(LixDrop&)> text, item;
    };
    auto none = [](LixDrop&) { return CString(); };
    const Case cases[] = {
        { "text", TEXT, [](TestDataObject& d, LixDrop&) { d.OfferText("hello"); },
          [](LixDrop&) { return CString("hello"); }, none },
        { "one file", FILES, [](TestDataObject& d, LixDrop& t) { d.OfferFiles({ t.m_one }); },
          [](LixDrop& t) { return t.m_one; }, none },
        { "folder, wide names", FOLDERS, [](TestDataObject& d, LixDrop& t) { d.OfferFiles({ t.m_sub }, true); },
          [](LixDrop& t) { return t.m_sub; }, none },
        { "text and a file", TEXT | FILES,
          [](TestDataObject& d, LixDrop& t) { d.OfferText("hello"); d.OfferFiles({ t.m_two }); },
          [](LixDrop& t) { return t.m_two; }, none },
        { "two files with items", ITEMS,
          [](TestDataObject& d, LixDrop& t) {
              d.OfferFiles({ t.m_one, t.m_two });
              d.OfferShellItems(t.m_folder, { t.m_one, t.m_two });
          },
          [](LixDrop& t) { return t.m_one; }, [](LixDrop& t) { return t.m_two; } },
        { "items only", ITEMS,
          [](TestDataObject& d, LixDrop& t) { d.OfferShellItems(t.m_folder, { t.m_sub, t.m_one }); },
          none, [](LixDrop& t) { return t.m_one; } },
        { "items not asked for", FILES,
          [](TestDataObject& d, LixDrop& t) {
              d.OfferFiles({ t.m_one });
              d.OfferShellItems(t.m_folder, { t.m_one });
          },
          [](LixDrop& t) { return t.m_one; }, none },
    };
    for (const Case& c : cases) {
        CLixDropTarget target;
        target.BindWindow(&m_owner, kDropMessage, kLeaveMessage);
        Accept(target, c.kinds);
        TestDataObject source;
        c.offer(source, *this);
        EXPECT_TRUE(Drop(target, source)) << c.what;
        EXPECT_STREQ(c.text(*this), target.GetDroppedText()) << c.what;
        EXPECT_STRCASEEQ(c.item(*this), ItemPath(target.GetDroppedItem())) << c.what;
        EXPECT_EQ(1, Posted(kDropMessage)) << c.what;
        EXPECT_EQ(1u, source.References()) << c.what;
    }
    EXPECT_FALSE(CString(ItemText(m_one)).IsEmpty());
}

TEST_F(LixDrop, CopyDropReportsNothingDroppedYetTellsTheOwner)
{
    m_target.AcceptFiles();
    TestDataObject source;
    source.OfferFiles({ m_one });
    EXPECT_FALSE(Drop(m_target, source, DROPEFFECT_COPY));
    EXPECT_STREQ(m_one, m_target.GetDroppedText());
    EXPECT_EQ(1, Posted(kDropMessage));

    TestDataObject unknown;
    unknown.Offer(CF_BITMAP, "x", 1);
    EXPECT_TRUE(Drop(m_target, unknown));
    EXPECT_STREQ("", m_target.GetDroppedText());  // each drop starts empty
    EXPECT_EQ(0, Posted(kDropMessage));           // and nothing was read
}

TEST_F(LixDrop, NothingIsPostedWithoutOwnerOrMessage)
{
    TestDataObject source;
    source.OfferText("quiet");
    CLixDropTarget unbound;
    unbound.AcceptText();
    EXPECT_TRUE(Drop(unbound, source));
    EXPECT_STREQ("quiet", unbound.GetDroppedText());
    unbound.OnDragLeave(&m_owner);

    m_target.BindWindow(&m_owner, 0, 0);
    Drop(m_target, source);
    m_target.OnDragLeave(&m_owner);
    EXPECT_EQ(0, Posted(kDropMessage) + Posted(kLeaveMessage) + Posted(0));

    m_target.BindWindow(&m_owner, kDropMessage, kLeaveMessage);
    EXPECT_STREQ("", m_target.GetDroppedText());
    m_target.OnDragLeave(&m_owner);
    EXPECT_EQ(1, Posted(kLeaveMessage));
}

TEST_F(LixDrop, ShortcutsGiveTheirTargetOnlyWithTheUsualSpellings)
{
    CString shortcut = JoinPath(m_folder, "one.lnk");
    ASSERT_EQ(S_OK, MakeShortcut(shortcut, m_two));
    char target[MAX_PATH] = "x";
    EXPECT_TRUE(SUCCEEDED(CLixDropTarget::ResolveShortcut(shortcut, target)));
    EXPECT_STRCASEEQ(m_two, target);

    EXPECT_STRCASEEQ(m_two, DropOnePath(shortcut));
    for (const char* name : { "Upper.LNK", "Title.Lnk" }) {
        CopyFileA(shortcut, JoinPath(m_folder, name), FALSE);
        EXPECT_STRCASEEQ(m_two, DropOnePath(JoinPath(m_folder, name))) << name;
    }
    CString oddCase = JoinPath(m_folder, "odd.lNk");
    CopyFileA(shortcut, oddCase, FALSE);
    EXPECT_STREQ(oddCase, DropOnePath(oddCase));

    CString broken = JoinPath(m_folder, "broken.lnk");
    TestPaths::WriteFileBytes(broken, "not a link", 10);
    EXPECT_TRUE(FAILED(CLixDropTarget::ResolveShortcut(broken, target)));
    EXPECT_STREQ("", target);
    EXPECT_STREQ(broken, DropOnePath(broken));
}

TEST_F(LixDrop, ShortcutTargetsKeepTheirVariablesUntilTheDropExpandsThem)
{
    SetEnvironmentVariableA("KAVRI_DROP_HOME", m_folder);
    CString shortcut = JoinPath(m_folder, "home.lnk");
    ASSERT_EQ(S_OK, MakeShortcut(shortcut, "%KAVRI_DROP_HOME%\\two.txt"));
    char raw[MAX_PATH] = "";
    ASSERT_TRUE(SUCCEEDED(CLixDropTarget::ResolveShortcut(shortcut, raw)));
    // The stored form may have been made absolute by the shell; the variable stays in it.
    CString expected(raw);
    ASSERT_EQ(1, expected.Replace("%KAVRI_DROP_HOME%", m_folder)) << raw;
    EXPECT_STREQ(expected, DropOnePath(shortcut));
    SetEnvironmentVariableA("KAVRI_DROP_HOME", nullptr);
}

TEST_F(LixDrop, ExpansionWorksOnTheFirstPairOfSignsAndAlwaysEnds)
{
    SetEnvironmentVariableA("KAVRI_SET", "C:\\set");
    SetEnvironmentVariableA("KAVRI_UNSET", nullptr);
    SetEnvironmentVariableA("KAVRI_EMPTY", "");
    SetEnvironmentVariableA("KAVRI_SELF", "x%KAVRI_SELF%%KAVRI_SELF%");
    struct Case { const char* path; const char* expanded; };
    const Case cases[] = {
        { "%KAVRI_SET%\\a.txt", "C:\\set\\a.txt" },
        { "%kavri_set%\\a.txt", "C:\\set\\a.txt" },
        { "%KAVRI_SET%\\%KAVRI_SET%.txt", "C:\\set\\C:\\set.txt" },
        { "%KAVRI_SET%\\%KAVRI_UNSET%\\a.txt", "C:\\set\\%KAVRI_UNSET%\\a.txt" },
        { "%KAVRI_UNSET%\\%KAVRI_SET%\\a.txt", "%KAVRI_UNSET%\\%KAVRI_SET%\\a.txt" },
        { "%KAVRI_EMPTY%\\a.txt", "%KAVRI_EMPTY%\\a.txt" },
        { "100%\\a.txt", "100%\\a.txt" },
        { "%%\\a.txt", "%%\\a.txt" },
    };
    for (const Case& c : cases) EXPECT_STREQ(c.expanded, DropOnePath(c.path)) << c.path;

    CString self = DropOnePath("%KAVRI_SELF%");  // would grow for ever
    EXPECT_EQ(0, self.Find('x'));
    EXPECT_LT(self.GetLength(), 1 << 20);

    CString once = "%KAVRI_SET%";
    EXPECT_TRUE(CLixDropTarget::ExpandEnvironmentVariable(once));
    EXPECT_STREQ("C:\\set", once);
    EXPECT_FALSE(CLixDropTarget::ExpandEnvironmentVariable(once));
    for (const char* name : { "KAVRI_SET", "KAVRI_EMPTY", "KAVRI_SELF" }) SetEnvironmentVariableA(name, nullptr);
}

TEST_F(LixDrop, MalformedDataIsNeverReadPastItsBlock)
{
    const CLIPFORMAT items = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array"));
    struct Block { const char* what; CLIPFORMAT format; std::string bytes; };
    auto words = [](std::initializer_list<UINT> values) {
        return std::string(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(UINT));
    };
    DROPFILES header = {};
    std::string farFiles(reinterpret_cast<const char*>(&header), sizeof(header));
    reinterpret_cast<DROPFILES*>(&farFiles[0])->pFiles = 4096;
    std::string unterminated = std::string(reinterpret_cast<const char*>(&header), sizeof(header)) + "C:\\a.txt";
    reinterpret_cast<DROPFILES*>(&unterminated[0])->pFiles = sizeof(header);
    const Block blocks[] = {
        { "item count beyond the block", items, words({ 1000000, 12, 12 }) + std::string(2, '\0') },
        { "item count that wraps", items, words({ 0xFFFFFFFF, 12 }) + std::string(2, '\0') },
        { "item offset beyond the block", items, words({ 1, 12, 4000 }) + std::string(2, '\0') },
        { "item list running past the end", items, words({ 1, 12, 14 }) + std::string(2, '\0') + std::string("\x40\x00\x01", 3) },
        { "item list without terminator", items, words({ 1, 12, 12 }) + std::string("\x03\x00\x41", 3) },
        { "too short for a count", items, std::string("\x01", 1) },
        { "file names beyond the block", CF_HDROP, farFiles },
        { "file names without terminator", CF_HDROP, unterminated },
    };
    for (const Block& block : blocks) {
        CLixDropTarget target;
        target.BindWindow(&m_owner, kDropMessage, 0);
        target.AcceptItems();
        TestDataObject source;
        source.Offer(block.format, block.bytes.data(), block.bytes.size());
        Drop(target, source);
        EXPECT_STREQ("", target.GetDroppedItem()) << block.what;
        EXPECT_STREQ("", target.GetDroppedText()) << block.what;
        EXPECT_EQ(0, Posted(kDropMessage)) << block.what;

        CLixDropTarget files;
        files.AcceptFiles();
        EXPECT_EQ(DROPEFFECT_NONE, Enter(files, source)) << block.what;
    }

    TestDataObject text;
    text.Offer(CF_TEXT, "abc", 3);  // no terminator
    m_target.AcceptText();
    Drop(m_target, text);
    EXPECT_STREQ("abc", m_target.GetDroppedText());
}

// Only the last item of a dragged array is kept, and only it is read: the items before it are
// never looked at, however many the array says it holds and whatever their offsets say. It is
// handed on as the shell gave it, the shell never asked at the drop (the widget that takes it has
// it resolved where that cannot hold the thread): ids no shell made come out as they went in. A
// list that leaves the block, or nests more ids than a list may with its parent's, is refused.
TEST_F(LixDrop, OnlyTheLastItemIsReadAndHandedOnAsGiven)
{
    const std::string desktop(2, '\0');
    const std::string folderIds = [this] {
        const CString text = ItemText(m_folder);
        std::string bytes(Base64DecodedLength(text), '\0');
        bytes.resize(Base64DecodeToBuffer(text, &bytes[0], static_cast<int>(bytes.size())));
        return bytes;
    }();
    auto unknownIds = [](int ids) {
        std::string list;
        for (int id = 0; id < ids; ++id) list.append("\x04\x00" "a\x00", 4);
        return list + std::string(2, '\0');
    };
    const std::string none;
    struct Case
    {
        const char* what;
        std::string parent, last;
        UINT count;
        std::string before;  // what the offsets of the items before the last lead to, after the last
        bool taken;
    };
    const Case cases[] = {
        { "one item of two ids no shell made, under the desktop", desktop, unknownIds(2), 1, none, true },
        { "one of as many such ids as a list may nest", desktop, unknownIds(CEasyPidl::kMostIds), 1, none, true },
        { "a real folder and one id no shell made", folderIds, unknownIds(1), 1, none, true },
        { "10,000 items before it whose lists run out of the block", folderIds, unknownIds(1), 10001,
          std::string("\x40\x00\x01", 3), true },
        { "10,000 items before it whose lists never end", folderIds, unknownIds(1), 10001,
          std::string("\x03\x00\x41\x03\x00\x41", 6), true },
        { "a parent and an item nesting one id more than a list may", unknownIds(CEasyPidl::kMostIds - 1),
          unknownIds(2), 1, none, false },
        { "a last item whose list runs out of the block", desktop, std::string("\x40\x00\x01", 3), 1, none, false },
    };
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array"));
    for (const Case& c : cases) {
        // The header, the parent's list, the last item's list, then what the others lead to.
        const UINT lists = static_cast<UINT>(sizeof(UINT) * (c.count + 2));
        const UINT lastAt = lists + static_cast<UINT>(c.parent.size());
        const UINT beforeAt = lastAt + static_cast<UINT>(c.last.size());
        std::vector<UINT> head = { c.count, lists };
        for (UINT item = 1; item < c.count; ++item) head.push_back(beforeAt);
        head.push_back(lastAt);
        const std::string bytes = std::string(reinterpret_cast<const char*>(head.data()), head.size() * sizeof(UINT)) +
                                  c.parent + c.last + c.before;
        CLixDropTarget target;
        target.BindWindow(&m_owner, kDropMessage, 0);
        target.AcceptItems();
        TestDataObject source;
        source.Offer(format, bytes.data(), bytes.size());
        Drop(target, source);
        const std::string joined = c.parent.substr(0, c.parent.size() - 2) + c.last;
        const CString given = Base64Encode(joined.data(), static_cast<unsigned int>(joined.size()));
        EXPECT_STREQ(c.taken ? given : CString(), target.GetDroppedItem()) << c.what;
        EXPECT_EQ(c.taken ? 1 : 0, Posted(kDropMessage)) << c.what;
    }
}

// Of a dragged file list only the first name is read, and whether a second follows: what lies
// after them is never walked, however long the block.
TEST_F(LixDrop, OnlyTheFirstFileNameIsRead)
{
    DROPFILES header = {};
    header.pFiles = sizeof(header);
    std::string list(reinterpret_cast<const char*>(&header), sizeof(header));
    list += std::string(m_one) + '\0' + std::string(m_two) + std::string(1 << 20, 'x');  // never ends
    TestDataObject source;
    source.Offer(CF_HDROP, list.data(), list.size());
    m_target.AcceptFiles();
    EXPECT_EQ(DROPEFFECT_NONE, Enter(m_target, source)) << "two names: more than one file";
    Drop(m_target, source);
    EXPECT_STREQ(m_one, m_target.GetDroppedText());
    EXPECT_EQ(1, Posted(kDropMessage));
}

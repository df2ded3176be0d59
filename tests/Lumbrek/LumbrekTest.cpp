// The slide show as a user meets it: what a folder tree gives, the interval and its timer, the
// instance lines, the tab pop-out, large trees collected in steps, and a picture on screen.
#include <algorithm>
#include <mutex>
#include <vector>
#include "CPtrArray.h"
#include "EasyPidl.h"
#include "HeldGate.h"
#include "HeldItems.h"
#include "LayerImage.h"
#include "LayerStatic.h"
#include "LixExports.h"
#include "LumbrekObject.h"
#include "PictureBytes.h"
#include "PictureFiles.h"
#include "PngWriter.h"
#include "ShippedKindTest.h"
#include "SlideDecoder.h"
#include "StandInProcess.h"
#include "TestDataObject.h"
#include "TextFont.h"
#include "WorkLeftBehind.h"

namespace {

// A 24-bit picture file of one colour with a band of another across its middle.
void WriteBmp(const CString& path, int width, int height, COLORREF colour, COLORREF band)
{
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * height);
    auto* file = reinterpret_cast<BITMAPFILEHEADER*>(bytes.data());
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(file + 1);
    file->bfType = 0x4D42;
    file->bfSize = static_cast<DWORD>(bytes.size());
    file->bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = width;
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    BYTE* pixels = bytes.data() + file->bfOffBits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = (y > height / 3 && y < 2 * height / 3) ? band : colour;
            BYTE* p = pixels + y * stride + x * 3;
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        }
    TestPaths::WriteFileBytes(path, bytes.data(), static_cast<int>(bytes.size()));
}

bool Drop(CWnd* widget, TestDataObject& data) { return data.DropOn(widget->m_hWnd); }

CString ItemText(const CString& path) { return CEasyPidl(path, FALSE).ToText(); }

CString ParentOf(const CString& path) { return path.Left(path.ReverseFind('\\')); }

// Probes a timer of the widget by stopping it: TRUE when it was running.
BOOL StopTimer(CWnd* widget, UINT_PTR id) { return ::KillTimer(widget->m_hWnd, id); }

std::vector<CString> Names(const std::vector<CSlidePicture*>& pictures)
{
    std::vector<CString> names;
    for (const CSlidePicture* picture : pictures) names.push_back(picture->GetDisplayName());
    return names;
}

// The display names of a folder's children in the shell's enumeration order.
std::vector<CString> Enumerated(const CString& folder)
{
    CPtrArray children;
    CEasyPidl(folder, FALSE).EnumChildren(children);
    std::vector<CString> names;
    for (int i = 0; i < children.GetSize(); ++i) {
        auto* child = static_cast<CEasyPidl*>(children[i]);
        names.push_back(child->GetDisplayName());
        delete child;
    }
    return names;
}

CString UnixPath(const CString& path)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name"));
    if (!toUnix) return CString();
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    CString result = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// The decoding of slides held until let go, as for pictures on a share that does not answer;
// the files whose decoding began are recorded in turn.
class HeldSlides
{
public:
    HeldSlides()
    {
        HeldGate::Close();
        std::lock_guard<std::mutex> hold(s_lock);
        s_begun.clear();
        CSlideDecoder::SetDecoder(&Decode);
    }
    ~HeldSlides()
    {
        Let();
        CSlideDecoder::SetDecoder(nullptr);
    }
    void Let() { HeldGate::Open(); }
    std::vector<CString> Begun() const
    {
        std::lock_guard<std::mutex> hold(s_lock);
        return s_begun;
    }

private:
    static std::shared_ptr<Gdiplus::Bitmap> Decode(const CString& path, SIZE size)
    {
        {
            std::lock_guard<std::mutex> hold(s_lock);
            s_begun.push_back(path.Mid(path.ReverseFind('\\') + 1));
        }
        HeldGate::Wait();
        return CSlideDecoder::Decode(path, size);
    }
    static inline std::mutex s_lock;
    static inline std::vector<CString> s_begun;
};

CLumbrekObject::ChooserRequest g_request;
CString g_chosen;
CString AnswerChooser(CLumbrekObject&, const CLumbrekObject::ChooserRequest& request)
{
    g_request = request;
    return g_chosen;
}

} // namespace

class SlideShowTest : public ShippedKindTest
{
protected:
    void SetUp() override
    {
        ShippedKindTest::SetUp();
        files = app + "\\Pictures";
        CreateDirectoryA(files, nullptr);
    }

    CString Picture(const CString& relative, COLORREF colour = RGB(40, 90, 200))
    {
        const CString path = files + "\\" + relative;
        CreateDirectoryA(ParentOf(path), nullptr);
        WriteBmp(path, 32, 24, colour, RGB(250, 200, 30));
        return path;
    }
    CString Folder(const CString& relative)
    {
        const CString path = files + "\\" + relative;
        CreateDirectoryA(path, nullptr);
        return path;
    }

    // A restored source is collected a second after its item is resolved, a second that the test
    // ends by sending the tick, however long the start takes: the timer stays armed, but never
    // comes due.
    CLumbrekObject* NewShow(const CString& id = "")
    {
        CLumbrekObject* show = MadeLix<CLumbrekObject>(id);
        if (show) Resolved(show);
        if (show && StopTimer(show, IDT_SLIDE_RELOAD)) show->SetTimer(IDT_SLIDE_RELOAD, USER_TIMER_MAXIMUM, nullptr);
        return Shown(show);
    }
    // The source asked last has come from the worker that resolves it.
    static void Resolved(CLumbrekObject* show)
    {
        EXPECT_TRUE(PumpUntil([&] { return !show->IsResolving(); }));
    }
    // The second after the start over: the restored source collected.
    static void ReloadNow(CLumbrekObject* show)
    {
        show->SendMessage(WM_TIMER, IDT_SLIDE_RELOAD, 0);
        ASSERT_TRUE(PumpUntil([&] { return !show->IsCollecting(); }));
    }

    // A slide show whose source is dropped on it, its collection waited for.
    void DropSource(CLumbrekObject* show, const CString& path)
    {
        TestDataObject data;
        data.OfferShellItems(ParentOf(path), { path });
        ASSERT_TRUE(Drop(show, data));
        // The drop target posts its news: take exactly that message, then wait for the item and
        // its collection.
        MSG dropped;
        ASSERT_TRUE(PeekMessageA(&dropped, show->m_hWnd, WMU_LIX_DROP, WMU_LIX_DROP, PM_REMOVE));
        DispatchMessageA(&dropped);
        ASSERT_TRUE(PumpUntil([&] { return !show->IsResolving() && !show->IsCollecting(); }));
    }

    CLumbrekObject* ShowFromLines(const CString& interval, const CString& source)
    {
        CreateDirectoryA(app + "\\Lix", nullptr);
        WriteInstance("20261212091100", "10\r\n10\r\n240\r\n200\r\nSlides", { interval, source });
        return NewShow("20261212091100");
    }

    // The widget's own lines of its instance file, after the framework's ten.
    std::vector<CString> SavedOwnLines(const CString& id) const
    {
        const CString text = TestPaths::ReadFileBytes(app + "\\Lix\\" + id + ".Lumbrek");
        std::vector<char> bytes(Base64DecodedLength(text) + 1);
        const int size = Base64DecodeToBuffer(text, bytes.data(), static_cast<int>(bytes.size()));
        std::vector<CString> lines;
        int start = 0;
        for (int at = 0; at < size; ++at) {
            if (bytes[at] != '\n') continue;
            CString line(bytes.data() + start, at - start);
            line.TrimRight('\r');
            lines.push_back(line);
            start = at + 1;
        }
        return lines.size() > 10 ? std::vector<CString>(lines.begin() + 10, lines.end()) : std::vector<CString>();
    }

    CString files;
};

TEST_F(SlideShowTest, FolderTreeIsCollectedDepthFirst)
{
    Picture("one.bmp");
    Picture("two.bmp");
    for (const char* name : { "c.bmp", "d.bmp", "e.bmp" }) Picture(CString("Sub\\") + name);
    Picture("Arch.ZiP\\inside.bmp");
    // The expected order: the folder's items as the shell lists them, the subfolder's in its place.
    std::vector<CString> expected;
    for (const CString& name : Enumerated(files)) {
        if (name != "Sub") {
            expected.push_back(name);
            continue;
        }
        for (const CString& inner : Enumerated(files + "\\Sub")) expected.push_back(inner);
    }
    ASSERT_EQ(6u, expected.size());

    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    EXPECT_EQ(expected, Names(show->GetPictures())) << "a \".zip\" folder in any case is one item";
    EXPECT_EQ(1, show->GetIndex()) << "the first picture shows";
    EXPECT_STREQ(expected[0], show->GetPictureLayer()->GetPicture()->GetText());
    EXPECT_EQ(5000, show->GetInterval());

    // Every click shows the next, wrapping after the last.
    for (size_t n = 1; n <= expected.size(); ++n) {
        show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
        EXPECT_STREQ(expected[n % expected.size()], show->GetPictureLayer()->GetPicture()->GetText());
    }
    EXPECT_TRUE(StopTimer(show, IDT_SLIDE_NEXT));
}

// Past MAX_PATH the shell gives no whole path and lists a folder as empty: the pictures that deep
// are collected in their folders' places, and their slides decode.
TEST_F(SlideShowTest, PicturesDeeperThanTheShellsPathsAreShown)
{
    const CString tree = Folder("Tree");
    const CString listed = TestPaths::MakeDeepFolder(tree, 200);     // the shell lists its children
    const CString unlisted = TestPaths::MakeDeepFolder(listed, 300);  // the shell lists nothing in it
    const CString deepest = TestPaths::MakeDeepFolder(unlisted, 420);
    const CString longName = CString('p', 290 - listed.GetLength()) + ".bmp";
    std::vector<CString> expected = { "top.bmp", longName, "deeper.bmp", "deepest.bmp" };
    const CString paths[] = { tree + "\\top.bmp", listed + "\\" + longName, unlisted + "\\deeper.bmp",
                              deepest + "\\deepest.bmp" };
    for (const CString& path : paths) WriteBmp(path, 32, 24, RGB(40, 90, 200), RGB(250, 200, 30));

    CLumbrekObject* show = NewShow();
    DropSource(show, tree);
    std::vector<CString> names = Names(show->GetPictures());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);
    for (const CSlidePicture* picture : show->GetPictures())
        EXPECT_NE(nullptr, CSlideDecoder::Decode(picture->GetPath(), { 32, 24 })) << picture->GetDisplayName();
}

TEST_F(SlideShowTest, SourcesAndWhatTheyStart)
{
    const CString single = Picture("single.bmp");
    const CString empty = Folder("Empty");
    const CString archive = Folder("Photos.zip");
    Picture("Photos.zip\\a.bmp");
    struct Case
    {
        const char* what;
        CString source;
        size_t pictures;
        int interval;
        BOOL timer;
    } cases[] = {
        { "a single file: refresh time none, saved", single, 1, 0, FALSE },
        { "a \".zip\" folder is one item", archive, 1, 0, FALSE },
        { "an empty folder shows nothing", empty, 0, 5000, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLumbrekObject* show = NewShow();
        DropSource(show, c.source);
        EXPECT_EQ(c.pictures, show->GetPictures().size());
        EXPECT_EQ(c.interval, show->GetInterval());
        EXPECT_TRUE(show->IsModified()) << "a new source is saved";
        EXPECT_EQ(c.timer, StopTimer(show, IDT_SLIDE_NEXT));
        // The source and the interval come back from the instance file; the pictures a second later.
        const CString id = show->GetId();
        show->SaveLix();
        CloseLix();
        show = NewShow(id);
        ASSERT_NE(nullptr, show->GetSource());
        EXPECT_STREQ(c.source.Mid(c.source.ReverseFind('\\') + 1), show->GetSource()->GetDisplayName());
        EXPECT_EQ(c.interval, show->GetInterval());
        EXPECT_TRUE(show->GetPictures().empty()) << "a restored widget shows nothing at first";
        ReloadNow(show);
        EXPECT_EQ(c.pictures, show->GetPictures().size());
        CloseLix();
    }
}

TEST_F(SlideShowTest, InstanceLineCases)
{
    const CString item = ItemText(Picture("kept.bmp"));
    struct Case
    {
        const char* what;
        CString interval, source;
        int loadedInterval;
        BOOL hasSource;
    } cases[] = {
        { "an interval under a second loads as none", "500", item, 0, TRUE },
        { "a chosen interval", "30000", "", 30000, FALSE },
        { "no number", "soon", "", 0, FALSE },
        { "a source line that is no item text", "5000", "%%not an item%%", 5000, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLumbrekObject* show = ShowFromLines(c.interval, c.source);
        ASSERT_NE(nullptr, show);
        EXPECT_EQ(c.loadedInterval, show->GetInterval());
        EXPECT_EQ(c.hasSource, show->GetSource() != nullptr);
        EXPECT_EQ(c.hasSource, StopTimer(show, IDT_SLIDE_RELOAD)) << "collecting waits a second for a source";
        CloseLix();
    }

    // A source dropped within that second is the one shown: the restored one is not collected after it.
    CLumbrekObject* show = ShowFromLines("5000", item);
    DropSource(show, Folder("Dropped"));
    EXPECT_STREQ("Dropped", show->GetSource()->GetDisplayName());
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_RELOAD));
}

// The shell's look at an item costs it seconds when the item's folders nest deep: the source of
// the file and of a drop is resolved on a worker, here held. Meanwhile the show answers and keeps
// what it has: restored, no source yet and its line saved as read; given a drop, its pictures. The
// show starts when the item comes; a dropped item that names nothing leaves no source.
TEST_F(SlideShowTest, TheSourceIsResolvedOffTheWidgetsThread)
{
    for (const char* name : { "a.bmp", "b.bmp", "Other\\c.bmp" }) Picture(name);
    const CString item = ItemText(files);
    CreateDirectoryA(app + "\\Lix", nullptr);
    WriteInstance("20261212091200", "10\r\n10\r\n240\r\n200\r\nSlides", { "5000", item });
    CLumbrekObject* show = nullptr;
    {
        HeldItems held;
        show = MadeLix<CLumbrekObject>("20261212091200");
        ASSERT_NE(nullptr, show);
        EXPECT_TRUE(held.AnswerWhileOneIsRead(show->m_hWnd));
        EXPECT_EQ(nullptr, show->GetSource());
        show->SaveLix();
        EXPECT_EQ((std::vector<CString>{ "5000", item }), SavedOwnLines("20261212091200")) << "kept as read";
        held.Let();
        Resolved(show);
    }
    ASSERT_NE(nullptr, show->GetSource());
    EXPECT_STREQ("Pictures", show->GetSource()->GetDisplayName());
    ASSERT_TRUE(StopTimer(show, IDT_SLIDE_RELOAD)) << "collected a second after the item came";
    ReloadNow(show);
    EXPECT_EQ(3u, show->GetPictures().size());

    {
        HeldItems held;
        TestDataObject data;
        data.OfferShellItems(files, { files + "\\Other" });
        ASSERT_TRUE(Drop(show, data));
        ASSERT_TRUE(PumpUntil([&] { return held.Reads() == 1; }));
        EXPECT_EQ(3u, show->GetPictures().size()) << "the show goes on until the dropped item comes";
        EXPECT_STREQ("Pictures", show->GetSource()->GetDisplayName());
        held.Let();
        ASSERT_TRUE(PumpUntil([&] { return !show->IsResolving() && !show->IsCollecting(); }));
    }
    EXPECT_STREQ("Other", show->GetSource()->GetDisplayName());
    EXPECT_EQ((std::vector<CString>{ "c.bmp" }), Names(show->GetPictures()));

    TestDataObject unknown;
    unknown.OfferItemOfUnknownIds();
    ASSERT_TRUE(Drop(show, unknown));
    ASSERT_TRUE(PumpUntil([&] { return show->GetSource() == nullptr; }));
    EXPECT_TRUE(show->GetPictures().empty());
}

TEST_F(SlideShowTest, IntervalUnderASecondNeverRunsTheTimer)
{
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp" }) Picture(name);
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_REFRESHNONE, 0);
    EXPECT_EQ(0, show->GetInterval());
    CMenu* menu = show->GetPopupMenu(TRUE);
    EXPECT_TRUE(menu->GetMenuState(IDM_SLIDE_REFRESHNONE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(menu->GetMenuState(IDM_SLIDE_REFRESH5S, MF_BYCOMMAND) & MF_CHECKED);

    // Neither a click nor a reload nor a skin application starts it again.
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_NEXT));
    DropSource(show, files);
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_NEXT));
    show->SendMessage(WM_COMMAND, IDM_LIX_SKIN_FIRST, 0);
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_NEXT));
    // A stray tick shows no extra picture.
    const int index = show->GetIndex();
    show->SendMessage(WM_TIMER, IDT_SLIDE_NEXT, 0);
    EXPECT_EQ(index, show->GetIndex());

    show->SendMessage(WM_COMMAND, IDM_SLIDE_REFRESH1S, 0);
    EXPECT_EQ(1000, show->GetInterval());
    EXPECT_TRUE(show->GetPopupMenu(TRUE)->GetMenuState(IDM_SLIDE_REFRESH1S, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(StopTimer(show, IDT_SLIDE_NEXT));
}

TEST_F(SlideShowTest, LinkToAnAncestorIsWalkedOnce)
{
    Picture("top.bmp");
    Picture("Sub\\inner.bmp");
    const CString unixSub = UnixPath(files + "\\Sub");
    ASSERT_FALSE(unixSub.IsEmpty());
    CStandInProcess ln;
    ASSERT_TRUE(ln.Start("/bin/ln", "-s .. " + unixSub + "/Up"));
    // A Unix program's end is not signalled to Wine: the link's arrival is what tells.
    ASSERT_TRUE(PumpUntil([&] { return GetFileAttributesA(files + "\\Sub\\Up\\top.bmp") != INVALID_FILE_ATTRIBUTES; }))
        << "the link leads up";

    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    std::vector<CString> names = Names(show->GetPictures());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<CString>{ "inner.bmp", "top.bmp" }), names);

    // The link goes before the fixture's clean-up walks the tree.
    CStandInProcess rm;
    ASSERT_TRUE(rm.Start("/bin/rm", unixSub + "/Up"));
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(files + "\\Sub\\Up") == INVALID_FILE_ATTRIBUTES; }));
}

TEST_F(SlideShowTest, FolderThatCannotBeListedShowsNothing)
{
    const CString gone = Folder("Gone");
    Picture("Gone\\a.bmp");
    Picture("Gone\\b.bmp");
    CLumbrekObject* show = ShowFromLines("5000", ItemText(gone));
    ASSERT_NE(nullptr, show->GetSource());
    ASSERT_TRUE(show->GetSource()->IsFolder());
    TestPaths::RemoveTree(gone);
    ReloadNow(show);
    EXPECT_TRUE(show->GetPictures().empty());
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_NEXT));
    EXPECT_STREQ("", show->GetPictureLayer()->GetPicture()->GetText());
}

TEST_F(SlideShowTest, PictureChangesBringTheRolledTabOutForAWhile)
{
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp" }) Picture(name);
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    show->SetTabMode(TRUE);
    show->RollTab(TRUE);

    struct Change
    {
        const char* what;
        UINT message;
        WPARAM wParam;
    } changes[] = {
        { "timer 10", WM_TIMER, IDT_SLIDE_NEXT },
        { "a click", WM_LBUTTONDOWN, 0 },
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int index = show->GetIndex();
        show->SendMessage(c.message, c.wParam, 0);
        EXPECT_NE(index, show->GetIndex());
        EXPECT_FALSE(show->IsTabMode()) << "out of the tab";
        show->SendMessage(WM_TIMER, IDT_SLIDE_TABBACK, 0);
        EXPECT_TRUE(show->IsTabMode()) << "back three seconds later";
        EXPECT_FALSE(StopTimer(show, IDT_SLIDE_TABBACK)) << "once";
        show->RollTab(TRUE);
    }

    // A reload (here from the chooser: a drag over the tab unrolls it) or a skin application
    // changes the picture without leaving the tab.
    // One item per step, as on a slow machine: the reload ends over several steps, and its
    // pictures never bring the widget out of its tab.
    show->SetChooserRunner(&AnswerChooser);
    show->SetCollectStepBudget(0);
    g_chosen = ItemText(files);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_LOADDIR, 0);
    EXPECT_TRUE(show->IsTabMode() && show->IsTabRolled());
    ASSERT_TRUE(PumpUntil([&] { return !show->IsResolving() && !show->IsCollecting(); }));
    EXPECT_EQ(1, show->GetIndex());
    EXPECT_TRUE(show->IsTabMode());
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_TABBACK));
    show->SendMessage(WM_COMMAND, IDM_LIX_SKIN_FIRST, 0);
    EXPECT_TRUE(show->IsTabMode());
    EXPECT_FALSE(StopTimer(show, IDT_SLIDE_TABBACK));
    EXPECT_EQ(nullptr, show->GetSurface()->GetTabShellItem()) << "the tab holds no item of the widget";
}

TEST_F(SlideShowTest, LargeTreeIsCollectedInSteps)
{
    for (int folder = 0; folder < 4; ++folder)
        for (int n = 0; n < 5; ++n) {
            CString name;
            name.Format("F%d\\p%d.bmp", folder, n);
            Picture(name);
        }
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    const std::vector<CString> whole = Names(show->GetPictures());
    ASSERT_EQ(20u, whole.size());

    // One item per step, the steps driven here: choosing the source returns before the tree is
    // walked, the first picture shows meanwhile (once GDI+ has read the fonts), and the steps
    // give what one go gave.
    ASSERT_TRUE(PumpUntil([] { return CTextFont::FamiliesReady("Tahoma"); }));
    show->SetCollectStepBudget(0);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    show->SetChooserRunner(&AnswerChooser);
    g_chosen = ItemText(files);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_LOADDIR, 0);
    Resolved(show);
    ASSERT_TRUE(show->IsCollecting());
    EXPECT_TRUE(show->GetPictures().empty());
    CLayerImage* shown = show->GetPictureLayer()->GetPicture();
    for (int step = 0; step < 5 && shown->GetText() != whole[0]; ++step)
        show->SendMessage(WM_TIMER, IDT_SLIDE_COLLECT, 0);
    EXPECT_STREQ(whole[0], shown->GetText()) << "the first picture shows while the rest is collected";
    EXPECT_TRUE(show->IsCollecting());
    ASSERT_TRUE(PumpUntil([&] { return !show->IsCollecting(); }));
    EXPECT_EQ(whole, Names(show->GetPictures()));
    EXPECT_EQ(1, show->GetIndex());

    // A new source during a walk replaces it.
    show->SendMessage(WM_COMMAND, IDM_SLIDE_LOADDIR, 0);
    Resolved(show);
    ASSERT_TRUE(show->IsCollecting());
    DropSource(show, files + "\\F2");
    EXPECT_EQ(5u, show->GetPictures().size());
    EXPECT_FALSE(show->IsCollecting());
}

// A turn draws the face (picture and title) in its own message and leaves only the push to the
// redraw that follows, so that no one message does both.
TEST_F(SlideShowTest, ATurnDrawsItsFaceAndLeavesThePushToTheRedraw)
{
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp" }) Picture(name);
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    ASSERT_TRUE(PumpUntil([&] { return !show->IsDecoding(); }));
    CLayerSurface* surface = show->GetSurface();
    surface->Render();
    CLayerImage* face = show->GetPictureLayer()->GetPicture();
    const CString before = face->GetText();
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    EXPECT_STRNE(before, face->GetText());
    EXPECT_TRUE(face->IsValid()) << "drawn in the turn";
    EXPECT_TRUE(surface->IsRefreshTimerOn()) << "pushed by the redraw";
}

TEST_F(SlideShowTest, ChoosersSetTheSource)
{
    Picture("a.bmp");
    Picture("b.bmp");
    CLumbrekObject* show = NewShow();
    show->SetChooserRunner(&AnswerChooser);
    g_chosen = ItemText(files);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_LOADDIR, 0);
    EXPECT_TRUE(g_request.foldersOnly);
    EXPECT_FALSE(g_request.startIsText) << "without a source the chooser starts from nothing";
    Resolved(show);
    ASSERT_NE(nullptr, show->GetSource());
    // The chosen folder is walked in steps of a timer, as a dropped one is.
    ASSERT_TRUE(PumpUntil([&] { return !show->IsCollecting(); }));
    EXPECT_EQ(2u, show->GetPictures().size());

    g_chosen = "";
    show->SendMessage(WM_COMMAND, IDM_SLIDE_LOADFILE, 0);
    EXPECT_FALSE(g_request.foldersOnly);
    EXPECT_TRUE(g_request.startIsText);
    EXPECT_STREQ(files, CEasyPidl(g_request.start, TRUE).GetPath()) << "the chooser starts at the source";
    EXPECT_FALSE(show->IsResolving());
    EXPECT_FALSE(show->IsCollecting());
    EXPECT_EQ(2u, show->GetPictures().size()) << "a chooser closed without a choice changes nothing";

    show->SendMessage(WM_COMMAND, IDM_LIX_LOCKED, 0);
    TestDataObject data;
    data.OfferShellItems(files, { files + "\\a.bmp" });
    ASSERT_TRUE(Drop(show, data));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(2u, show->GetPictures().size()) << "a Locked slide show takes no drop";
}

TEST_F(SlideShowTest, RenderingShowsThePicture)
{
    const CString picture = Picture("Harbour.bmp", RGB(30, 110, 190));
    CLumbrekObject* show = NewShow();
    DropSource(show, picture);
    ASSERT_TRUE(PumpUntil([&] { return !show->IsDecoding(); }));
    CLayerSurface* surface = show->GetSurface();
    surface->Render();
    const CLayerBuffer& buffer = surface->GetBuffer();
    const int width = surface->GetWidth(), height = surface->GetHeight();
    std::vector<DWORD> pixels(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[y * width + x] = buffer.GetPixel(x, y);
    PngWriter::SaveArgb("lumbrek-picture.png", pixels.data(), width, height);
    EXPECT_STREQ("Harbour.bmp", show->GetPictureLayer()->GetPicture()->GetText());
    // The picture fills the face between the margins: its colour left of centre, its band in the middle.
    const DWORD left = buffer.GetPixel(40, 40), middle = buffer.GetPixel(width / 2, height / 2 - 10);
    EXPECT_EQ(0xFF1E6EBEu, left);
    EXPECT_EQ(0xFFFAC81Eu, middle);
}

// A photograph past the limit is never decoded, on the worker or anywhere: the slide shows its
// title over the skin, without a picture.
TEST_F(SlideShowTest, APhotographTooLargeToDecodeShowsItsTitleAlone)
{
    const CString huge = files + "\\Huge.png";
    ASSERT_TRUE(PictureFiles::WritePlainPng(huge, 16384, 16384, RGB(0, 0, 255)));
    CLumbrekObject* show = NewShow();
    DropSource(show, huge);
    ASSERT_TRUE(PumpUntil([&] { return !show->IsDecoding(); }));
    EXPECT_STREQ("Huge.png", show->GetPictureLayer()->GetPicture()->GetText());
    CLayerSurface* surface = show->GetSurface();
    surface->Render();
    EXPECT_NE(0xFF0000FFu, surface->GetBuffer().GetPixel(40, 40)) << "the picture is shown";
}

// A photograph is decoded from the image it draws alone: one carrying thousands of texts, each of
// which the decoder would spend milliseconds on, is shown.
TEST_F(SlideShowTest, APhotographCarryingThousandsOfTextsIsShown)
{
    using namespace PictureBytes;
    PictureFolder folder("slidetexts");
    const std::shared_ptr<Gdiplus::Bitmap> shown =
        CSlideDecoder::Decode(folder.Write("texts.png", IconPng(64, 0xFF1E6EBE, Carried(1000))), { 32, 32 });
    ASSERT_TRUE(shown);
    Gdiplus::Color pixel;
    shown->GetPixel(16, 16, &pixel);
    EXPECT_EQ(0xFF1E6EBEu, pixel.GetValue());
}

// Large photographs are decoded at the size they are shown, off the widget's thread, and what
// the show keeps of them stays within its bounds in entries and bytes however many slides pass.
TEST_F(SlideShowTest, SlidesAreKeptAtTheShownSizeWithinBounds)
{
    const CString folder = Folder("Large");
    std::vector<CString> names;
    for (int n = 0; n < 7; ++n) {
        CString name;
        name.Format("Photo %d.bmp", n);
        WriteBmp(folder + "\\" + name, 1600, 1200, RGB(30 * n, 90, 200), RGB(250, 200, 30));
        names.push_back(name);
    }
    CLumbrekObject* show = NewShow();
    const CLayerElement* face = show->GetPictureLayer()->GetElement();
    const size_t slideBytes = size_t(face->GetWidth()) * face->GetHeight() * 4;  // at most, margins aside
    CSlideCache& kept = show->GetSlideCache();
    kept.SetBounds(3, slideBytes * 5 / 2);
    DropSource(show, folder);
    ASSERT_EQ(names.size(), show->GetPictures().size());
    for (int turn = 0; turn < 16; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(PumpUntil([&] { return !show->IsDecoding(); }));
        EXPECT_GE(kept.GetCount(), 1u);
        EXPECT_LE(kept.GetCount(), 3u);
        EXPECT_LE(kept.GetBytes(), slideBytes * 5 / 2) << "a full-size photograph alone is " << 1600 * 1200 * 4;
        // The slide on show, as kept: no larger than the face it is fitted into.
        std::shared_ptr<Gdiplus::Bitmap> slide;
        const CString shown = show->GetPictures()[(show->GetIndex() + names.size() - 1) % names.size()]->GetPath();
        ASSERT_TRUE(kept.Find(shown, show->SlideSize(), slide));
        ASSERT_TRUE(slide);
        EXPECT_LE(static_cast<int>(slide->GetWidth()), show->SlideSize().cx);
        EXPECT_LE(static_cast<int>(slide->GetHeight()), show->SlideSize().cy);
        show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    }
}

// Clicks while a slide is being decoded: the slide asked last takes the place of those not yet
// begun, and of the slides decoded only the one asked last is shown.
TEST_F(SlideShowTest, OnlyTheSlideAskedLastIsShown)
{
    const COLORREF colours[] = { RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200), RGB(200, 200, 40) };
    for (int n = 0; n < 4; ++n) {
        CString name;
        name.Format("%c.bmp", 'a' + n);
        Picture(name, colours[n]);
    }
    HeldSlides held;
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_REFRESHNONE, 0);  // only the clicks turn
    ASSERT_EQ(4u, show->GetPictures().size());
    ASSERT_TRUE(PumpUntil([] { return HeldGate::Waits() == 1; })) << "the first slide's decoding under way";
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    held.Let();
    ASSERT_TRUE(PumpUntil([&] { return !show->IsDecoding(); }));

    std::vector<CString> names = Names(show->GetPictures());
    EXPECT_EQ((std::vector<CString>{ names[0], names[2], names[3] }), held.Begun())
        << "the second never decoded; the fourth decoded ahead";
    EXPECT_STREQ(names[2], show->GetPictureLayer()->GetPicture()->GetText());
    const COLORREF third = colours[names[2][0] - 'a'];
    CLayerSurface* surface = show->GetSurface();
    surface->Render();
    EXPECT_EQ(0xFF000000u | (GetRValue(third) << 16) | (GetGValue(third) << 8) | GetBValue(third),
              surface->GetBuffer().GetPixel(40, 40))
        << "the third slide's picture, not the first's decoded before it";
}

// A slide show deleted while its slide is decoded: once the decoding returns, nothing comes back
// to any window, the slide asked after it is never begun, and the worker ends.
TEST_F(SlideShowTest, AShowDeletedWhileItsSlideIsDecodedGetsNothingBack)
{
    WorkLeftBehind left({ WMU_SLIDE_DECODED });
    ASSERT_TRUE(left.IsWatching());
    ASSERT_TRUE(left.AllEnded()) << "the workers of the tests before";
    Picture("a.bmp");
    Picture("b.bmp");
    HeldSlides held;
    CLumbrekObject* show = NewShow();
    DropSource(show, files);
    ASSERT_TRUE(PumpUntil([] { return HeldGate::Waits() == 1; }));
    show->SendMessage(WM_COMMAND, IDM_SLIDE_NEXT, 0);
    EXPECT_GT(CWorkLedger::Alive(), 0);
    CloseLix();
    held.Let();
    EXPECT_TRUE(left.AllEnded());
    EXPECT_EQ(0, left.Messages());
    EXPECT_EQ(1u, held.Begun().size());
}

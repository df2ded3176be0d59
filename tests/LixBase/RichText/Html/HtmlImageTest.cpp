// Image tags: sources, drawn sizes, strips and their frames, animations, shadows, the plain
// colour, hot styles inside links, wrapping, and libraries read as data only.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"
#include "PictureBytes.h"
#include "PictureFiles.h"
#include "TestPaths.h"

namespace {

using namespace PictureBytes;

// A top-down 32-bit bitmap of vertical colour blocks, each `blockWidth` wide.
HBITMAP MakeBlocks(int blockWidth, int height, const std::vector<COLORREF>& colours)
{
    int width = blockWidth * static_cast<int>(colours.size());
    DWORD* pixels = nullptr;
    HBITMAP bitmap = CreateTopDownDib(width, height, &pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = colours[x / blockWidth];
            pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return bitmap;
}

DWORD Rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
               kYellow = RGB(255, 255, 0);

class Images : public testing::Test
{
protected:
    void TearDown() override
    {
        if (strip) DeleteObject(strip);
        if (red) DeleteObject(red);
    }

    SIZE Prepare(const CString& text, int maxWidth = 0)
    {
        painter.SetMaxWidth(maxWidth);
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return size;
    }

    void Draw(int width = 300)
    {
        canvas.Clear();
        RECT rect = {0, 0, width, 0};
        painter.DrawPreparedText(canvas.Dc(), &rect);
    }

    static CString Handle(HGDIOBJ object)
    {
        CString text;
        text.Format("%d", static_cast<int>(reinterpret_cast<INT_PTR>(object)));
        return text;
    }

    HBITMAP strip = MakeBlocks(16, 16, {kRed, kGreen, kBlue, kYellow});
    HBITMAP red = MakeBlocks(40, 20, {kRed});
    HtmlCanvas canvas{300, 200};
    CHtmlPainter painter;
};

TEST_F(Images, BitmapSizesAndHandles)
{
    SIZE half = Prepare("<bmp handle=" + Handle(red) + " width=50%>");
    EXPECT_EQ(20 + 1, half.cx);
    EXPECT_EQ(20 + 1, half.cy);
    Draw();
    EXPECT_EQ(Rgb(kRed), canvas.Pixel(10, 10));
    RECT ink = canvas.InkBounds();
    EXPECT_EQ(20, ink.right);
    EXPECT_EQ(20, ink.bottom);
    BITMAP info;
    EXPECT_EQ(static_cast<int>(sizeof(info)), GetObjectA(red, sizeof(info), &info));  // not deleted

    SIZE pixels = Prepare("<bmp handle=" + Handle(red) + " width=30 height=5>");
    EXPECT_EQ(30 + 1, pixels.cx);
    EXPECT_EQ(5 + 1, pixels.cy);

    Prepare("x<bmp handle=" + Handle(red) + " width=0>");
    Draw();
    EXPECT_FALSE(canvas.HasInk({8, 0, 300, 200}));

    EXPECT_EQ(1, Prepare("<bmp>").cx);  // no source: nothing at all
    EXPECT_EQ(1, Prepare("<bmp file=\"C:\\no\\such.bmp\">").cx);
}

TEST_F(Images, BitmapFromAFile)
{
    CString folder = TestPaths::MakeTempFolder("htmlbmp");
    CString path = folder + "\\picture.bmp";
    ASSERT_TRUE(WriteBitmapFile(path, 12, 6, 0x0000FF));
    SIZE size = Prepare("<bmp file=\"" + path + "\">");
    EXPECT_EQ(12 + 1, size.cx);
    EXPECT_EQ(6 + 1, size.cy);
    Draw();
    EXPECT_EQ(0x0000FFu, canvas.Pixel(5, 3));
    TestPaths::RemoveTree(folder);
}

// A picture file past a skin picture's limit is never loaded (the system's loader would decode
// all of it first): the tag shows nothing, as for a file that is missing.
TEST_F(Images, AFileTooLargeToLoadShowsNothing)
{
    CString folder = TestPaths::MakeTempFolder("htmlhuge");
    CString path = folder + "\\huge.bmp";
    ASSERT_TRUE(PictureFiles::WritePlainBitmap(path, 16384, 16384, RGB(0, 0, 255)));
    EXPECT_EQ(1, Prepare("<bmp file=\"" + path + "\">").cx);
    Prepare("<table cellspacing=0 background='file:\"" + path + "\";'><tr><td width=40 height=30></td></tr></table>");
    Draw(50);
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(1, 1)) << "the table's background picture is tiled";
    TestPaths::RemoveTree(folder);
}

TEST_F(Images, TableBackgroundPictureIsTiled)
{
    CString folder = TestPaths::MakeTempFolder("htmlbg");
    CString path = folder + "\\tile.bmp";
    ASSERT_TRUE(WriteBitmapFile(path, 7, 5, 0x00FF00));
    Prepare("<table cellspacing=0 background='file:\"" + path + "\";'>"
            "<tr><td width=40 height=30></td></tr></table>");
    Draw(50);
    EXPECT_EQ(0x00FF00u, canvas.Pixel(1, 1));
    EXPECT_EQ(0x00FF00u, canvas.Pixel(43, 33));  // tiles cover the table, the last ones cut
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(20, 40));

    painter.EnableMarkupColors(FALSE);
    Draw(50);
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(20, 20));
    painter.EnableMarkupColors(TRUE);

    Prepare("<table background=\"file:\"><tr><td width=40 height=30></td></tr></table>");
    Draw(50);
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(20, 20));  // five characters or fewer name nothing
    TestPaths::RemoveTree(folder);
}

TEST_F(Images, StripFramesAndTheirCount)
{
    CString h = Handle(strip);
    EXPECT_EQ(16 + 1, Prepare("<ilst handle=" + h + " index=3>").cx);
    EXPECT_EQ(1, Prepare("<ilst handle=" + h + " index=4>").cx);  // 64 x 16: four frames
    EXPECT_EQ(1, Prepare("<ilst handle=" + h + " cx=32>").cx);  // 32 x 32 frames: no row in 16
    EXPECT_EQ(32 + 1, Prepare("<ilst handle=" + h + " cx=32 cy=16 index=1>").cx);
    Prepare("<ilst handle=" + h + " index=2>");
    Draw();
    EXPECT_EQ(Rgb(kBlue), canvas.Pixel(8, 8));
}

TEST_F(Images, AnimatedStripsStepTheirFrames)
{
    Prepare("<ilst handle=" + Handle(strip) + " index=1 speed=2>");
    ASSERT_EQ(1u, painter.GetAnimations().size());
    EXPECT_EQ(1, painter.GetAnimations()[0].frame);
    EXPECT_EQ(4, painter.GetAnimations()[0].frameCount);
    EXPECT_FALSE(painter.StepAnimations());
    EXPECT_TRUE(painter.StepAnimations());
    EXPECT_EQ(2, painter.GetAnimations()[0].frame);
    Draw();
    EXPECT_EQ(Rgb(kBlue), canvas.Pixel(8, 8));
    for (int i = 0; i < 4; ++i) painter.StepAnimations();
    EXPECT_EQ(0, painter.GetAnimations()[0].frame);  // wrapped at the frame count
    Draw();
    EXPECT_EQ(Rgb(kRed), canvas.Pixel(8, 8));
}

TEST_F(Images, ShadowsWidenTheBox)
{
    CString h = Handle(strip);
    EXPECT_EQ(16 + 4 + 1, Prepare("<ilst handle=" + h + " style=s>").cx);
    EXPECT_EQ(16 + 4 + 1, Prepare("<ilst handle=" + h + " style=s>").cy);
    painter.SetImageShadow(0, 0, 50, TRUE, 7, 7);
    EXPECT_EQ(16 + 1, Prepare("<ilst handle=" + h + " style=s>").cx);
}

// Without an offset there is no shadow at all: "s" then draws what no letter draws, even a
// blurred shadow that would spread into the picture's transparent sides.
TEST_F(Images, NoShadowWithoutAnOffset)
{
    const COLORREF magenta = RGB(255, 0, 255);
    HBITMAP column = MakeBlocks(8, 24, {magenta, kRed, magenta});
    CString tag = "<bmp handle=" + Handle(column) + " mask=#ff00ff";
    for (BOOL soft : {TRUE, FALSE}) {
        painter.SetImageShadow(0, 0, 90, soft, 7, 7);
        Prepare(tag + ">");
        Draw();
        std::vector<DWORD> plain = canvas.Pixels();
        Prepare(tag + " style=s>");
        Draw();
        EXPECT_EQ(plain, canvas.Pixels()) << (soft ? "soft" : "hard");
    }
    painter.SetImageShadow(3, 3, 90, TRUE, 7, 7);  // with an offset, the same tag casts one
    Prepare(tag + " style=s>");
    Draw();
    EXPECT_NE(Rgb(RGB(255, 255, 255)), canvas.Pixel(4, 12));
    DeleteObject(column);
}

TEST_F(Images, IconsAndImageLists)
{
    HICON icon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
    SIZE size = Prepare("<icon handle=" + Handle(icon) + ">");
    EXPECT_EQ(GetSystemMetrics(SM_CXICON) + 1, size.cx);
    Draw();
    EXPECT_TRUE(canvas.HasInk({0, 0, 32, 32}));
    DestroyIcon(icon);

    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 4, 0);
    ImageList_Add(list, strip, nullptr);
    painter.SetImageList(list);
    EXPECT_EQ(16 + 1, Prepare("<ilst index=2>").cx);
    EXPECT_EQ(1, Prepare("<ilst index=4>").cx);
    Prepare("<ilst index=1 width=200%>");
    Draw();
    EXPECT_TRUE(canvas.HasInk({0, 0, 32, 32}));
    painter.SetImageList(nullptr);
    ImageList_Destroy(list);
}

TEST_F(Images, PlainColourAndHotStyles)
{
    painter.EnableMarkupColors(FALSE);
    painter.SetPlainColor(RGB(10, 20, 30));
    Prepare("<bmp handle=" + Handle(red) + ">");
    Draw();
    EXPECT_EQ(Rgb(RGB(10, 20, 30)), canvas.Pixel(20, 10));
    painter.EnableMarkupColors(TRUE);

    Prepare("<a href=x><bmp handle=" + Handle(red) + " style=g hotstyle=l></a>");
    Draw();
    ASSERT_EQ(1u, painter.GetHotAreas().size());
    EXPECT_EQ(40, painter.GetHotAreas()[0].rect.right);
    EXPECT_EQ(0x4C4C4Cu, canvas.Pixel(20, 10));  // grey of pure red
    painter.TrackHotLink({20, 10});
    Draw();
    EXPECT_EQ(Rgb(kRed), canvas.Pixel(20, 10));  // lighter red stays red
}

TEST_F(Images, WrappingBeforeAPicture)
{
    CString h = Handle(red);
    Prepare("word<bmp handle=" + h + ">", 50);
    ASSERT_EQ(2u, painter.GetLineRecords().size());
    EXPECT_EQ(40, painter.GetLineRecords()[1].lineWidth);
    // On an empty line a picture wider than the line stays: no empty line before it.
    Prepare("<bmp handle=" + h + ">", 30);
    ASSERT_EQ(1u, painter.GetLineRecords().size());
    Draw(30);
    EXPECT_EQ(1, painter.GetPassLineCount());
}

CString MarkerLibrary()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString library(exe);
    return library.Left(library.ReverseFind('\\')) + "\\HtmlMarkerLibrary.dll";
}

// A copy of the marker library, of that name, holding bitmap 7 (a DIB) and icon 8, a group of
// the images given (icons 1, 2 and so on), each of the side the group gives it (0: 256 or more).
CString LibraryWith(const CString& path, const Bytes& bitmap, const std::vector<IconImage>& icons)
{
    if (!CopyFileA(MarkerLibrary(), path, FALSE)) return CString();
    const WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    auto update = [language](HANDLE library, LPCSTR type, int id, const Bytes& data) {
        return UpdateResourceA(library, type, MAKEINTRESOURCEA(id), language, const_cast<char*>(data.data()), static_cast<DWORD>(data.size()));
    };
    Bytes group = Little(0, 2) + Little(1, 2) + Little(static_cast<unsigned long>(icons.size()), 2);
    HANDLE library = BeginUpdateResourceA(path, FALSE);
    bool ok = library && update(library, RT_BITMAP, 7, bitmap);
    for (size_t n = 0; n < icons.size(); ++n) {
        const Bytes side(1, static_cast<char>(icons[n].claimedSide));
        group += side + side + Bytes(2, '\0') + Little(1, 2) + Little(icons[n].claimedBits, 2) +
                 Little(static_cast<unsigned long>(icons[n].bytes.size()), 4) + Little(static_cast<unsigned long>(n + 1), 2);
        ok = ok && update(library, RT_ICON, static_cast<int>(n + 1), icons[n].bytes);
    }
    ok = ok && update(library, RT_GROUP_ICON, 8, group);
    return EndUpdateResourceA(library, !ok) && ok ? path : CString();
}

// A copy of the marker library that holds pictures of 16384 x 16384: bitmap 7 (run-length
// encoded) and icon 8 (one PNG image).
CString LibraryOfHugePictures(const CString& folder)
{
    if (!PictureFiles::WritePlainBitmap(folder + "\\huge.bmp", 16384, 16384, kBlue) ||
        !PictureFiles::WritePlainPng(folder + "\\huge.png", 16384, 16384, kBlue))
        return CString();
    return LibraryWith(folder + "\\huge.dll", ReadBytes(folder + "\\huge.bmp").substr(sizeof(BITMAPFILEHEADER)),
                       { { 0, ReadBytes(folder + "\\huge.png") } });
}

// A picture of a library a text names, past a skin picture's limit, is never loaded: nothing shows.
TEST_F(Images, PicturesOfANamedLibraryTooLargeToLoadShowNothing)
{
    const CString folder = TestPaths::MakeTempFolder("htmlhugelibrary");
    const CString library = LibraryOfHugePictures(folder);
    ASSERT_FALSE(library.IsEmpty());
    EXPECT_EQ(1, Prepare("<bmp iddll=7 srcdll=\"" + library + "\">").cx);
    Prepare("<icon iddll=8 srcdll=\"" + library + "\" width=16 height=16>");
    Draw();
    EXPECT_FALSE(canvas.HasInk({ 0, 0, 300, 200 }));
    TestPaths::RemoveTree(folder);
}

// An icon of a file or of a library a text names is the image its loader takes for the size asked
// for, and that image alone reaches the loader: a picture carrying thousands of texts shows.
TEST_F(Images, IconsAreTheImageOfTheSizeAskedFor)
{
    PictureFolder folder("htmlicons");
    const std::vector<IconImage> images = { { 16, IconDib(16, 32, 0xFF000000 | Rgb(kRed)) },
                                            { 32, IconPng(32, 0xFF000000 | Rgb(kGreen), Carried(1000)) } };
    const CString file = folder.Write("icons.ico", IconFile(images));
    const CString library = LibraryWith(folder.Path("icons.dll"), InfoHeader(2, 2, 32) + Bytes(16, '\0'), images);
    ASSERT_FALSE(library.IsEmpty());
    for (const CString& source : { "file=\"" + file + "\"", "iddll=8 srcdll=\"" + library + "\"" }) {
        for (int side : { 16, 32 }) {
            SCOPED_TRACE(testing::Message() << static_cast<const char*>(source) << ", " << side);
            CString text;
            text.Format("<icon %s width=%d height=%d>", static_cast<const char*>(source), side, side);
            EXPECT_EQ(side + 1, Prepare(text).cx);
            Draw();
            EXPECT_EQ(Rgb(side == 16 ? kRed : kGreen), canvas.Pixel(side / 2, side / 2));
        }
    }
}

TEST_F(Images, NamedLibrariesAreReadAsDataOnly)
{
    const CString library = MarkerLibrary();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(library));
    SetEnvironmentVariableA("KAVRI_MARKER_LIBRARY_RAN", nullptr);

    for (const char* tag : {"bmp", "icon", "ilst"}) {
        CString text;
        text.Format("<%s iddll=1 srcdll=\"%s\">", tag, (LPCSTR)library);
        Prepare(text);
        Draw();
    }
    char value[8];
    EXPECT_EQ(0u, GetEnvironmentVariableA("KAVRI_MARKER_LIBRARY_RAN", value, sizeof(value)));

    // The marker itself works: loading the library as code leaves it.
    HMODULE loaded = LoadLibraryA(library);
    ASSERT_NE(nullptr, loaded);
    EXPECT_NE(0u, GetEnvironmentVariableA("KAVRI_MARKER_LIBRARY_RAN", value, sizeof(value)));
    FreeLibrary(loaded);
}

} // namespace

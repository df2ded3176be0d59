#include <gtest/gtest.h>
#include "LixGrid.h"
#include "LixScrollListSkin.h"
#include "LixSkinValues.h"
#include "ProfileCache.h"
#include "ProfileReader.h"
#include "TestPaths.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class ProfileFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestPaths::MakeTempFolder("ini");
        file = folder + "\\Demo.Skin";
        CString content = "[DemoSkin]\r\nNullValue=NULL\r\nLowerNull=null\r\nEmpty=\r\nTwo=2\r\n"
                          "Negative=-7\r\nLong=" + CString('x', 300) + "\r\n[EN]\r\nWord=Skin\r\n"
                          "[FR]\r\nWord=Habillage\r\n";
        TestPaths::WriteFileBytes(file, static_cast<const char*>(content), content.GetLength());
    }
    void TearDown() override { TestPaths::RemoveTree(folder); }

    CString folder, file;
};

TEST_F(ProfileFiles, TextLookups)
{
    struct Case { CString file; const char* section; const char* key; const char* fallback; CString want; } cases[] = {
        { file, "DemoSkin", "NullValue", "d", "" },
        { file, "DemoSkin", "LowerNull", "d", "null" },
        { file, "DemoSkin", "Missing", "NULL", "" },       // the rule applies to defaults too
        { file, "DemoSkin", "Empty", "d", "" },            // present but empty: not the default
        { file, "DemoSkin", "Missing", "d", "d" },
        { file, "NoSection", "Two", "d", "d" },
        { folder + "\\missing.Skin", "DemoSkin", "Two", "d", "d" },
        { file, "demoskin", "TWO", "d", "2" },             // names compared without case
        { file, "DemoSkin", "Long", "d", CString('x', 257) },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, CProfileReader::ReadText(c.file, c.section, c.key, c.fallback)) << c.key;
    EXPECT_STREQ("NULL", CProfileReader::ReadRawText(file, "DemoSkin", "NullValue", "d"));
}

TEST_F(ProfileFiles, IntegerAndTranslationLookups)
{
    EXPECT_EQ(2, CProfileReader::ReadInt(file, "DemoSkin", "Two", 9));
    EXPECT_EQ(-7, CProfileReader::ReadInt(file, "DemoSkin", "Negative", 9));
    EXPECT_EQ(9, CProfileReader::ReadInt(file, "DemoSkin", "Missing", 9));
    EXPECT_EQ(9, CProfileReader::ReadInt(folder + "\\none", "DemoSkin", "Two", 9));
    struct Case { int language; const char* want; } cases[] = { { 0, "Skin" }, { 1, "Habillage" }, { 2, "Skin" } };
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, CProfileReader::ReadText(file, CProfileReader::TradSection(c.language), "Word", "d"));
}

// A skin's measure (a size, a step of the grid, a margin, a cut of a picture) past every screen is
// read as the screens' longer side, a negative one as its default; a number that measures
// nothing (a position, a colour) is read as written.
TEST_F(ProfileFiles, SkinMeasuresAreKeptToWhatAScreenShows)
{
    const int longer = (std::max)(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    ASSERT_LT(longer, 20000);
    const char skin[] = "[DemoSkin]\r\nInitialWidth=32767\r\nContainerQuantizeHSize=20000\r\nBkgActiveMarginLeft=-5\r\n"
                        "ObjectBkgImageCutTop=12\r\nPosX=32767\r\nColorR=-5\r\n";
    TestPaths::WriteFileBytes(file, skin, lstrlenA(skin));
    struct Case { const char* key; int want; } cases[] = {
        { "InitialWidth", longer }, { "ContainerQuantizeHSize", longer }, { "BkgActiveMarginLeft", 9 },
        { "ObjectBkgImageCutTop", 12 }, { "PosX", 32767 }, { "ColorR", -5 },
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, CProfileReader::ReadSkinInt(file, "DemoSkin", c.key, 9)) << c.key;
}

TEST_F(ProfileFiles, OneReadOfASectionServesEveryReaderUntilTheFileChanges)
{
    const int reads = CProfileCache::Shared().GetSectionReads();
    for (int widget = 0; widget < 2; ++widget) {
        EXPECT_EQ(2, CProfileReader::ReadInt(file, "DemoSkin", "Two", 9));
        EXPECT_STREQ("", CProfileReader::ReadText(file, "demoskin", "NullValue", "d"));
        EXPECT_EQ(9, CProfileReader::ReadInt(file, "DemoSkin", "Missing", 9));
    }
    EXPECT_EQ(reads + 1, CProfileCache::Shared().GetSectionReads());

    struct Edit { const char* content; int two; } edits[] = {
        { "[DemoSkin]\r\nTwo=3\r\n", 3 },      // another size
        { "[DemoSkin]\r\nTwo=4\r\n", 4 },      // the same size: the time of the write tells
        { "[DemoSkin]\r\nTwo=\"5\"\r\n", 5 },  // quotes come off as with the system's reader
        { "[DemoSkin]\r\nTwo=\r\n", 9 },       // empty: the default
        { "[DemoSkin]\r\nTwo=x\r\n", 0 },      // no number: 0
    };
    for (const Edit& edit : edits) {
        TestPaths::WriteFileBytes(file, edit.content, lstrlenA(edit.content));
        EXPECT_EQ(edit.two, CProfileReader::ReadInt(file, "DemoSkin", "Two", 9)) << edit.content;
    }
    DeleteFileA(file);
    EXPECT_EQ(9, CProfileReader::ReadInt(file, "DemoSkin", "Two", 9)) << "a deleted file gives defaults";
}

// A widget that starts makes hundreds of lookups in one batch: each file is looked at on disk
// once in it, so an edit made meanwhile is seen from the next lookup after the batch.
TEST_F(ProfileFiles, ABatchLooksAtEachFileOnDiskOnce)
{
    auto two = [this] { return CProfileReader::ReadInt(file, "DemoSkin", "Two", 9); };
    const char edited[] = "[DemoSkin]\r\nTwo=3\r\n";
    {
        CProfileCache::Batch starting;
        EXPECT_EQ(2, two());
        TestPaths::WriteFileBytes(file, edited, lstrlenA(edited));
        {
            CProfileCache::Batch nested;
            EXPECT_EQ(2, two()) << "the outermost batch counts";
        }
        EXPECT_EQ(2, two());
    }
    EXPECT_EQ(3, two()) << "the edit is seen after the batch";
    {
        CProfileCache::Batch next;
        EXPECT_EQ(3, two());
        DeleteFileA(file);
        EXPECT_EQ(3, two());
    }
    CProfileCache::Batch another;
    EXPECT_EQ(9, two()) << "the next batch looks again: a deleted file gives defaults";
}

// Answers skin reads from a table, falling back to the caller's default like a missing key.
class TableSkin : public CLixSkinSource
{
public:
    std::map<std::string, std::string> keys;

    int ReadSkinInt(const CString& key, int fallback) override
    {
        auto hit = keys.find(static_cast<const char*>(key));
        return hit == keys.end() ? fallback : atoi(hit->second.c_str());
    }
    CString ReadSkinText(const CString& key, const CString& fallback) override
    {
        auto hit = keys.find(static_cast<const char*>(key));
        CString value = hit == keys.end() ? fallback : CString(hit->second.c_str());
        return value == "NULL" ? CString() : value;
    }
    CString ReadTradText(const CString& key, const CString& fallback) override { return ReadSkinText(key, fallback); }
    int ReadSkinBool(const CString& key, int fallback) override
    {
        flagKeys.push_back(static_cast<const char*>(key));
        return ReadSkinInt(key, fallback);
    }
    std::vector<std::string> flagKeys;
};

LixSkinValues LoadFrom(TableSkin& skin, int screenWidth = 1024, int screenHeight = 768)
{
    LixSkinValues values;
    values.Load(skin, "C:\\K\\PlugLix\\Demo\\Skin\\Default\\", "Demo", "C:\\K\\PlugLix\\Demo\\Demo.png",
                screenWidth, screenHeight);
    return values;
}

TEST(SkinValues, MissingSkinGivesTheBuiltInLook)
{
    TableSkin skin;
    LixSkinValues v = LoadFrom(skin);
    EXPECT_EQ(145, v.initialWidth);
    EXPECT_EQ(100, v.initialHeight);
    EXPECT_EQ(1024, v.maximumWidth);
    const int posX[kButtonCount] = { 125, 5, 25, 45, 65, 85, 105 };
    for (int b = 0; b < kButtonCount; ++b) {
        EXPECT_EQ(posX[b], v.buttons[b].posX);
        EXPECT_EQ(5, v.buttons[b].posY);
        EXPECT_EQ(15, v.buttons[b].width);
    }
    EXPECT_STREQ("C:\\K\\PlugLix\\Demo\\Demo.png", v.iconFile);
    EXPECT_STREQ("C:\\K\\PlugLix\\Demo\\Skin\\Default\\Demo.png", v.tab.icon);
    EXPECT_STREQ("C:\\K\\PlugLix\\Demo\\Skin\\Default\\", v.backgrounds[kBkgActive].image);
    EXPECT_EQ(255, v.backgrounds[kBkgInactive].rectRed);
    EXPECT_EQ(0, v.backgrounds[kBkgInactive].frmRed);
    EXPECT_EQ(1, v.backgrounds[kBkgActive].frmSize);
    EXPECT_EQ(RGB(255, 255, 225), v.toolTip.FillColor());
    EXPECT_STREQ("Demo", v.about.text);
    EXPECT_STREQ("Arial", v.tab.font);
}

TEST(SkinValues, LimitsAreClamped)
{
    struct Case { const char* key; const char* value; int LixSkinValues::*field; int want; } cases[] = {
        { "MinimumWidth", "50", &LixSkinValues::minimumWidth, 40 },     // initial width 40 caps it
        { "MinimumWidth", "5", &LixSkinValues::minimumWidth, 10 },      // at least the grip width
        { "MaximumWidth", "30", &LixSkinValues::maximumWidth, 40 },     // at least the initial width
        { "MaximumWidth", "5000", &LixSkinValues::maximumWidth, 1024 }, // at most the screen
    };
    for (const Case& c : cases) {
        TableSkin skin;
        skin.keys = { { "InitialWidth", "40" }, { "ResizeWidth", "10" }, { c.key, c.value } };
        EXPECT_EQ(c.want, LoadFrom(skin).*c.field) << c.key << "=" << c.value;
    }
}

TEST(SkinValues, ImagesAboutTextAndTooltipColour)
{
    TableSkin skin;
    skin.keys = { { "IconImgFileName", "NULL" }, { "LockImgFileNameC", "lockC.png" },
                  { "AboutTextHTML2", "<b>2</b>" }, { "AboutTextHTML4", "4" },
                  { "ToolTipBackgroundColorRed", "300" }, { "IconRightDock", "2" } };
    LixSkinValues v = LoadFrom(skin);
    EXPECT_STREQ("C:\\K\\PlugLix\\Demo\\Demo.png", v.iconFile);  // empty icon: the library's own
    EXPECT_STREQ("", v.tab.icon);                                  // and no tab icon
    EXPECT_STREQ("C:\\K\\PlugLix\\Demo\\Skin\\Default\\lockC.png", v.buttons[kBtnLock].imageC);
    EXPECT_STREQ("Demo<b>2</b>4", v.about.text);
    EXPECT_EQ(RGB(44, 255, 225), v.toolTip.FillColor());
    EXPECT_EQ(2, v.buttons[kBtnIcon].rightDock);  // dock values come back as read
}

// A skin from a pack names its pictures; one that leads out of the skin folder (the host's own
// picture, a system file, a share) reads as no picture, like a missing key.
TEST(SkinValues, ImageNamesLeavingTheSkinFolderNameNoFile)
{
    const CString folder = "C:\\K\\PlugLix\\Demo\\Skin\\Default\\";
    TableSkin skin;
    skin.keys = { { "BkgActiveImgFileName", "..\\..\\..\\..\\Kavri.png" },
                  { "IconImgFileName", "C:\\Windows\\win.ini" },
                  { "ResizeImgFileName", "\\\\server\\share\\grip.png" },
                  { "TabbedBackground", "../tab.png" },
                  { "LockImgFileNameC", "Buttons\\lockC.png" } };
    LixSkinValues v = LoadFrom(skin);
    EXPECT_STREQ(folder, v.backgrounds[kBkgActive].image);
    EXPECT_STREQ(folder, v.iconFile);
    EXPECT_STREQ(folder, v.tab.icon);
    EXPECT_STREQ(folder, v.resizeImage);
    EXPECT_STREQ(folder, v.tab.background);
    EXPECT_STREQ(folder + "Buttons\\lockC.png", v.buttons[kBtnLock].imageC);
}

TEST(SkinValues, DockKeysAndOnlyThemGoThroughTheFlagReader)
{
    TableSkin skin;
    LoadFrom(skin);
    std::vector<std::string> want;
    for (const char* button : { "Icon", "Lock", "Tab", "TopMost", "Delete", "Hide", "Alarm" })
        for (const char* dock : { "RightDock", "BottomDock" }) want.push_back(std::string(button) + dock);
    EXPECT_EQ(want, skin.flagKeys);
}

// A list's scroll bar read under its prefix: the keys the skin gives, and for the others the
// widgets' defaults (0, at full luminosity) or those the reader names.
TEST(ScrollListSkin, KeysUnderThePrefixAndTheDefaultsGiven)
{
    const CString folder = "C:\\K\\PlugLix\\Demo\\Skin\\Default\\";
    TableSkin skin;
    skin.keys = { { "ListWidth", "12" }, { "ListCursorMarginTop", "3" }, { "ListCursorFileName", "slider.png" },
                  { "Width", "99" } };
    LixScrollListSkin widget = {};
    ReadScrollListSkin(skin, "List", folder, widget);
    EXPECT_EQ(12, widget.width);
    EXPECT_EQ(3, widget.cursorMarginTop);
    EXPECT_STREQ(folder + "slider.png", widget.cursorImage);
    EXPECT_STREQ(folder, widget.image);  // no track picture
    EXPECT_EQ(0, widget.posX);
    EXPECT_EQ(0, widget.frmSize);
    EXPECT_EQ(100, widget.activeLumPercent);
    EXPECT_EQ(100, widget.inactiveLumPercent);

    LixScrollListSkin own = {};
    ReadScrollListSkin(skin, "List", folder, own, LixScrollListDefaults{ 1, 2, 3, 4, 5 });
    EXPECT_EQ(1, own.posX);
    EXPECT_EQ(2, own.posY);
    EXPECT_EQ(12, own.width);  // the skin's
    EXPECT_EQ(4, own.activeLumPercent);
    EXPECT_EQ(5, own.cursorCutBottom);
    EXPECT_EQ(3, own.cursorMarginTop);
}

LixGridMetrics Metrics(int width, int height)
{
    LixGridMetrics m = {};
    m.width = width;
    m.height = height;
    m.initialWidth = 200;
    m.initialHeight = 200;
    m.containerX = 5;
    m.containerY = 25;
    m.containerWidth = 150;
    m.containerHeight = 150;
    m.hMargin = 10;
    m.vMargin = 10;
    m.hSize = 40;
    m.vSize = 40;
    return m;
}

TEST(LixGrid, AutoHeightFollowsTheElements)
{
    CLixGrid five = CLixGrid::AutoHeight(Metrics(200, 200), 5);
    EXPECT_EQ(3, five.Columns());
    EXPECT_EQ(190, five.Width());
    EXPECT_EQ(2, five.Rows());
    EXPECT_EQ(140, five.Height());
    EXPECT_EQ(CPoint(5, 75), five.CellPosition(3));
    EXPECT_EQ(CPoint(55, 75), five.CellPosition(4));

    CLixGrid none = CLixGrid::AutoHeight(Metrics(200, 200), 0);
    EXPECT_EQ(1, none.Columns());
    EXPECT_EQ(200 - 150 + 40, none.Width());
    EXPECT_EQ(200 - 150 + 40, none.Height());
}

TEST(LixGrid, QuantizedSnapsBothDimensions)
{
    CLixGrid grid = CLixGrid::Quantized(Metrics(260, 230));
    EXPECT_EQ(4, grid.Columns());  // (260 - 200 + 150 + 10) / 50
    EXPECT_EQ(240, grid.Width());
    EXPECT_EQ(3, grid.Rows());     // (230 - 200 + 150 + 10) / 50
    EXPECT_EQ(190, grid.Height());

    LixGridMetrics flat = Metrics(260, 230);
    flat.vMargin = flat.vSize = 0;
    CLixGrid oneRow = CLixGrid::Quantized(flat);
    EXPECT_EQ(230, oneRow.Height());  // no vertical pitch: the height stays
    EXPECT_EQ(25, oneRow.CellPosition(7).y);
}

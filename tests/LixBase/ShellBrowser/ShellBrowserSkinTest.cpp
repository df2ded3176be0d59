#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "ShellBrowserSkin.h"
#include "ShellSkinFile.h"
#include "TestPaths.h"

namespace {

// Answers every key with its default and remembers what was asked.
class RecordingSource : public CLixSkinSource
{
public:
    int ReadSkinInt(const CString& key, int nDefault) override
    {
        Record(key);
        ints[static_cast<const char*>(key)] = nDefault;
        return nDefault;
    }
    CString ReadSkinText(const CString& key, const CString& strDefault) override
    {
        Record(key);
        return strDefault;
    }
    CString ReadTradText(const CString&, const CString& strDefault) override { return strDefault; }

    void Record(const CString& key) { ++reads[static_cast<const char*>(key)]; }

    std::map<std::string, int> reads;
    std::map<std::string, int> ints;
};

class ShellBrowserSkinFile : public testing::Test
{
protected:
    void SetUp() override { folder = TestPaths::MakeTempFolder("shellskin"); }
    void TearDown() override { TestPaths::RemoveTree(folder); }

    CString Write(const char* name, const char* text)
    {
        const CString path = folder + "\\" + name;
        EXPECT_TRUE(TestPaths::WriteFileBytes(path, text, static_cast<int>(strlen(text))));
        return path;
    }

    CString folder;
};

} // namespace

TEST(ShellBrowserSkin, ReadsEveryKeyOnceWithItsDefault)
{
    RecordingSource source;
    CShellBrowserSkin skin;
    skin.Load(source, "Z:\\skin\\");

    EXPECT_EQ(252u, source.reads.size());
    for (const auto& read : source.reads) EXPECT_EQ(1, read.second) << read.first;

    // Every scroll-bar integer but its rectangle falls back to 185.
    int scrollAt185 = 0;
    for (const auto& key : source.ints)
        if (key.first.rfind("Scroll", 0) == 0 && key.second == 185) ++scrollAt185;
    EXPECT_EQ(31, scrollAt185);  // the 30 keys and ScrollPosX

    const std::pair<const char*, int> defaults[] = {
        {"Width", 200}, {"Height", 400}, {"ContainerWidth", 175}, {"ContainerHeight", 390},
        {"ShowToolTip", 0}, {"ToolTipBackgroundColorBlue", 225}, {"ToolTipBorder", 1},
        {"ScrollPosY", 5}, {"ScrollWidth", 10}, {"ScrollHeight", 390},
        {"BkgImgCutLeft", 5}, {"BkgImgAlphaPercent", 100}, {"BkgImgLumPercent", 100}, {"BkgSize", 12},
        {"BkgAlpha", 255}, {"BkgShadowed", 1}, {"ParentWidth", 240}, {"ParentHeight", 35},
        {"ParentSize", 10}, {"FolderSize", 12}, {"BtnOKSize", 10}, {"BtnCancelBkgCutBottom", 5},
        {"ElementHeight", 48}, {"ElementSize", 10}, {"ElementAlpha", 255}, {"ElementBkgRectAlpha", 0},
    };
    for (const auto& key : defaults) EXPECT_EQ(key.second, source.ints[key.first]) << key.first;
    EXPECT_EQ(CString("Arial"), skin.folder.text.font);
    EXPECT_EQ(CString("Z:\\skin\\"), skin.row.box.image);
}

TEST_F(ShellBrowserSkinFile, MissingFileGivesDefaultsAndNoImages)
{
    CShellSkinFile source(folder + "\\none.Skin", folder + "\\none.Trad", 0);
    CShellBrowserSkin skin;
    skin.Load(source, CShellBrowserSkin::FolderOf(folder + "\\none.Skin"));
    EXPECT_EQ(185, skin.scroll.posX);
    EXPECT_EQ(185, skin.scroll.cursorMarginBottom);
    EXPECT_EQ(185, skin.scroll.inactiveLumPercent);
    EXPECT_EQ(185, skin.scroll.activeGreen);
    EXPECT_EQ(0, skin.window.showToolTip);
    EXPECT_EQ(12, skin.background.text.size);
    EXPECT_EQ(folder + "\\", skin.scroll.cursorImage);
    EXPECT_EQ(folder + "\\", skin.background.box.image);
    EXPECT_EQ(CString("Loading ..."), source.ReadTradText("OrlimbLoading", "Loading ..."));
}

TEST_F(ShellBrowserSkinFile, ValuesLandInTheirLayersAndNullMeansNothing)
{
    const CString file = Write("Browser.Skin",
                               "[OrlimbSkin]\r\nWidth=260\r\nShowToolTip=1\r\nScrollCursorMarginTop=7\r\n"
                               "ScrollImgFileName=track.png\r\nFolderBkgFileName=folder.png\r\n"
                               "ElementBkgFileName=null\r\nParentFont=NULL\r\nBtnCancelRed=9\r\n"
                               "BkgImgCutTop=3\r\nBkgRectBlue=40\r\nElementFocusSize=2\r\nFolderSize=14\r\n");
    CShellSkinFile source(file, "", 0);
    CShellBrowserSkin skin;
    skin.Load(source, CShellBrowserSkin::FolderOf(file));
    EXPECT_EQ(260, skin.window.width);
    EXPECT_EQ(1, skin.window.showToolTip);
    EXPECT_EQ(7, skin.scroll.cursorMarginTop);
    EXPECT_EQ(folder + "\\track.png", skin.scroll.image);
    EXPECT_EQ(folder + "\\folder.png", skin.folder.box.image);
    EXPECT_EQ(folder + "\\", skin.row.box.image);
    EXPECT_EQ(CString(""), skin.parent.text.font);
    EXPECT_EQ(CString("Arial"), skin.ok.text.font);
    EXPECT_EQ(9, skin.cancel.text.red);
    EXPECT_EQ(0, skin.ok.text.red);
    EXPECT_EQ(3, skin.background.box.cutTop);
    EXPECT_EQ(40, skin.background.box.rectBlue);
    EXPECT_EQ(2, skin.row.focusSize);
    EXPECT_EQ(14, skin.folder.text.size);
    EXPECT_EQ(CString(""), CShellBrowserSkin::FolderOf("Browser.Skin"));
}

TEST_F(ShellBrowserSkinFile, LoadingTextFollowsTheLanguage)
{
    const CString trad = Write("Widget.Trad", "[EN]\r\nOrlimbLoading=EN text\r\nBlank=Null\r\n"
                                              "[FR]\r\nOrlimbLoading=FR text\r\n");
    const std::pair<int, const char*> cases[] = {{0, "EN text"}, {1, "FR text"}, {2, "EN text"}, {-1, "EN text"}};
    for (const auto& c : cases) {
        CShellSkinFile source("", trad, c.first);
        EXPECT_EQ(CString(c.second), source.ReadTradText("OrlimbLoading", "Loading ...")) << c.first;
    }
    CShellSkinFile english("", trad, 0);
    EXPECT_EQ(CString(""), english.ReadTradText("Blank", "x"));
}

namespace {

// Reads the file and notes every key it does not set.
class MissingKeys : public CShellSkinFile
{
public:
    using CShellSkinFile::CShellSkinFile;
    int ReadSkinInt(const CString& key, int nDefault) override
    {
        const int kAbsent = -987654;
        const int value = CShellSkinFile::ReadSkinInt(key, kAbsent);
        if (value == kAbsent) missing.push_back(static_cast<const char*>(key));
        return value == kAbsent ? nDefault : value;
    }
    CString ReadSkinText(const CString& key, const CString& strDefault) override
    {
        const CString value = CShellSkinFile::ReadSkinText(key, "?absent?");
        if (value == "?absent?") missing.push_back(static_cast<const char*>(key));
        return value == "?absent?" ? strDefault : value;
    }
    std::vector<std::string> missing;
};

} // namespace

TEST(ShellBrowserShippedSkin, SetsEveryKeyAndItsImagesExist)
{
    const CString file = TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb/Orlimb.Skin");
    const CString folder = CShellBrowserSkin::FolderOf(file);
    MissingKeys source(file, TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb/Orlimb.Trad"), 1);
    CShellBrowserSkin skin;
    skin.Load(source, folder);
    EXPECT_EQ(std::vector<std::string>(), source.missing);

    for (const CString& image : {skin.background.box.image, skin.parent.box.image, skin.row.box.image,
                                 skin.ok.box.image, skin.cancel.box.image, skin.scroll.image,
                                 skin.scroll.cursorImage}) {
        EXPECT_NE(folder, image);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(image)) << image;
    }
    EXPECT_EQ(folder, skin.folder.box.image);  // the folder header draws on the panel itself
    EXPECT_EQ(CString("Chargement ..."), source.ReadTradText("OrlimbLoading", "Loading ..."));
}

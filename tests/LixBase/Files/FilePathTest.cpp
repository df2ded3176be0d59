#include <gtest/gtest.h>
#include "FilePath.h"

namespace {

const char kFolder[] = "C:\\K\\PlugLix\\Jorvel\\Skin\\Default\\";

TEST(PathInsideFolder, NamesThatLeaveTheFolderNameNoFile)
{
    struct Case { const char* name; bool inside; } cases[] = {
        { "Note.png", true },
        { "Buttons\\Lock.png", true },
        { "Buttons/Lock.png", true },
        { ".\\Note.png", true },
        { "..Note.png", true },          // dots inside a name climb nothing
        { "Note..png", true },
        { "", true },                    // no name: the folder, as a missing key
        { "..\\..\\..\\..\\Kavri.png", false },
        { "..", false },
        { "../Kavri.png", false },
        { "Buttons\\..\\..\\Kavri.png", false },
        { "...\\Kavri.png", false },     // the system reads "..." as ".."
        { ".. \\Kavri.png", false },
        { "C:\\Windows\\win.ini", false },
        { "C:Kavri.png", false },        // relative to the drive's current folder
        { "\\Windows\\win.ini", false },
        { "/Windows/win.ini", false },
        { "\\\\server\\share\\Kavri.png", false },
        { "//server/share/Kavri.png", false },
        { "\\\\?\\C:\\Kavri.png", false },
        { "Note.png:stream", false },
    };
    for (const Case& c : cases) {
        const CString path = PathInsideFolder(kFolder, c.name);
        EXPECT_STREQ(c.inside ? CString(kFolder) + c.name : CString(kFolder), path) << "name: " << c.name;
    }
}

} // namespace

// The skins share the shell browser's skin in the application folder; nothing beyond it.
TEST(SharedSkinFilePath, BrowserSkinsStayInsideTheApplicationFolder)
{
    struct Case { const char* name; bool kept; } cases[] = {
        { "..\\..\\..\\..\\Orlimb\\Orlimb.Skin", true },
        { "Browser.Skin", true },
        { "..\\..\\..\\..\\..\\Other\\Orlimb.Skin", false },
        { "..\\..\\..\\..\\..\\..\\Windows\\win.ini", false },
        { "C:\\Windows\\win.ini", false },
        { "\\\\server\\share\\Orlimb.Skin", false },
    };
    for (const Case& c : cases) {
        const CString path = SharedSkinFilePath(kFolder, c.name);
        EXPECT_STREQ(c.kept ? CString(kFolder) + c.name : CString(kFolder), path) << "name: " << c.name;
    }
}

#pragma once
// Fixture of the desktop icon's tests: icons made through the library's exports in a fresh
// application folder with the shipped Fenwa files, instance files written as text, a temporary
// folder of files to make items of, and a recorder in place of the shell's run of the target.
#include <functional>
#include <vector>
#include "EasyPidl.h"
#include "FenwaObject.h"
#include "ShippedKindTest.h"
#include "TestDataObject.h"

class CLayerImage;
class CLayerLink;

class IconTest : public ShippedKindTest
{
protected:
    void SetUp() override;

    CFenwaObject* NewIcon(const CString& id = "");
    // An icon restored from an instance file holding the framework's lines and then `own`.
    CFenwaObject* IconFromLines(const CString& own);
    // That instance file, the icon's title given; its id.
    CString WriteIconLines(const CString& own, const CString& title = "My Icon");
    // An icon whose target is that path, read from its instance lines.
    CFenwaObject* IconOf(const CString& path, BOOL orlimb = FALSE);
    void DropAndWait(CFenwaObject* icon, const std::function<void(TestDataObject&)>& offer,
                     const std::function<bool()>& done);

    // One tick of the watch, its worker waited for and its answer taken.
    static void WatchNow(CFenwaObject* icon);

    // A file of the temporary folder and its item text.
    CString MakeFile(const char* name);
    static CString ItemText(const CString& path);
    // A file beside the test program.
    static CString Beside(const char* name);
    // A fingerprint of a layer's picture as drawn now: of its top left width x height pixels,
    // of all of it when these are 0.
    static DWORD Print(CLayerImage* picture, UINT width = 0, UINT height = 0);
    // Saves a layer's picture as drawn now among the test's renderings.
    static void SavePicture(CLayerImage* picture, const char* name);
    // Renders the whole widget and saves it among the test's renderings.
    static void SaveRendering(CFenwaObject* icon, const char* name);
    // The text of the widget's tooltip over the layer.
    static CString ToolText(CFenwaObject* icon, CLayerLink* layer);

    CString files;  // the temporary folder of the test's files

public:
    static std::vector<CString> ran;  // display names the icon asked the shell to run
};

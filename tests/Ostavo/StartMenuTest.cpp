// The start menu's objects: the defaults of a new one, a restored one, the Start object and its
// popup, and the kind's identity.
#include <shlobj.h>
#include "EasyPidl.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LixExports.h"
#include "PngWriter.h"
#include "LayerBuffer.h"
#include <cstdlib>
#include "StartMenuFixture.h"

extern "C" int IsLixDllMonoProcess();

namespace {

using Lines = std::vector<CString>;

// The name the shell gives a special folder.
CString ShellName(int folder)
{
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, folder, &list))) return "(none)";
    const CString name = CEasyPidl(list).GetDisplayName();
    CoTaskMemFree(list);
    return name;
}

// Ends the popup menu this thread shows next, from a thread timer that the menu loop serves.
class MenuCloser
{
public:
    MenuCloser() { m_timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }); }
    ~MenuCloser() { KillTimer(nullptr, m_timer); }

private:
    UINT_PTR m_timer;
};

// What the shell was asked to run, in place of running it.
struct ShellRequest
{
    ULONG mask;
    CString file, parameters;
    LPCITEMIDLIST list;
};
std::vector<ShellRequest> shellRequests;

BOOL WINAPI RecordShellRequest(SHELLEXECUTEINFOA* request)
{
    shellRequests.push_back({ request->fMask, request->lpFile ? request->lpFile : "",
                              request->lpParameters ? request->lpParameters : "",
                              static_cast<LPCITEMIDLIST>(request->lpIDList) });
    return TRUE;
}

} // namespace

TEST_F(StartMenuTest, ANewStartMenuHoldsStartAndTheShellFoldersInOrder)
{
    COstavoObject* menu = NewMenu();
    ASSERT_NE(nullptr, menu);
    const Lines expected = { "Start", ShellName(CSIDL_DESKTOP), ShellName(CSIDL_DRIVES), ShellName(CSIDL_PERSONAL),
                             ShellName(CSIDL_CONTROLS), ShellName(CSIDL_BITBUCKET) };
    EXPECT_EQ(expected, Names(menu));
    // Start stands for the mirror folder and shows the skin's Start icon.
    CLayerLink* start = menu->Objects().at(0);
    EXPECT_STRCASEEQ(MirrorFolder().Left(MirrorFolder().GetLength() - 1),
                     CObjectBox::ObjectItem(start)->GetPath().TrimRight('\\'));
    EXPECT_STREQ(menu->GetBoxSkin().startIcon, CObjectBox::ObjectIconFile(start));
    for (CLayerLink* object : menu->Objects()) EXPECT_FALSE(CObjectBox::IsVanished(object));

    // Saved and restored, the same objects come back and no defaults are added to them.
    const CString id = menu->GetId();
    menu->SaveLix();
    CloseLix();
    COstavoObject* restored = NewMenu(id);
    EXPECT_EQ(expected, Names(restored));
}

// Start is the start menu's own text: made in English, it reads in French once the user has
// switched the language.
TEST_F(StartMenuTest, StartReadsInTheWidgetsLanguageWhateverItWasMadeIn)
{
    COstavoObject* menu = NewMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_STREQ("Start", menu->Objects().at(0)->GetPicture()->GetText());
    const CString id = menu->GetId();
    menu->SaveLix();
    CloseLix();
    LixApp().m_language = 1;
    COstavoObject* french = NewMenu(id);
    LixApp().m_language = 0;
    ASSERT_NE(nullptr, french);
    EXPECT_STREQ("D\xE9marrer", french->Objects().at(0)->GetPicture()->GetText());
    // Nowhere the name of the mirror's folder: neither in Start's tooltip nor in the popup's headers.
    TipToolInfo tip;
    ASSERT_TRUE(french->GetToolTip()->GetToolInfo(&tip, french->Objects().at(0), 0));
    EXPECT_STREQ("<b>D\xE9marrer</b>", tip.text);
    browsed.clear();
    french->SendMessage(WMU_BOX_OBJECT_FIRST, 0, 0);
    ASSERT_EQ(1u, browsed.size());
    EXPECT_STREQ("D\xE9marrer", browsed[0].startName);
}

TEST_F(StartMenuTest, ARestoredMenuGetsNoDefaultsAndAnEmptyOneGetsThem)
{
    struct Case
    {
        const char* what;
        Lines lines;
        size_t objects;
    } cases[] = {
        { "a text object first", { "NOLIXORLIMB", "", "Site", "", "http://example.org" }, 1 },
        { "the Orlimb line alone", { "LIXORLIMB" }, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COstavoObject* menu = MenuFromLines(c.lines);
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(c.objects, menu->Objects().size());
        CloseLix();
    }
}

TEST_F(StartMenuTest, StartOpensThePopupOverTheMirrorInEitherMode)
{
    COstavoObject* menu = NewMenu();
    int openDuringBrowse = -1;
    duringBrowse = [&] { openDuringBrowse = menu->IsStartPopupOpen(); };
    for (BOOL orlimb : { FALSE, TRUE }) {
        SCOPED_TRACE(orlimb);
        if (menu->IsOrlimbMode() != orlimb) menu->SendMessage(WM_COMMAND, IDM_BOX_ORLIMB, 0);
        browsed.clear();
        menu->SendMessage(WMU_BOX_OBJECT_FIRST, 0, 0);
        ASSERT_EQ(1u, browsed.size());
        const BoxBrowserRequest& request = browsed[0];
        EXPECT_STREQ(MirrorFolder(), request.start);
        EXPECT_FALSE(request.startIsText);
        EXPECT_FALSE(request.chooser);
        EXPECT_FALSE(request.fileThumbnails);
        EXPECT_TRUE(request.stopAtStartFolder);
        EXPECT_STREQ("Start", request.startName) << "the headers' name of the mirror's folder";
        EXPECT_TRUE(request.loadAllAtOnce);
        EXPECT_STREQ(menu->GetBoxSkin().startBrowserSkin, request.skinFile);
        EXPECT_EQ(1, openDuringBrowse);
        EXPECT_FALSE(menu->IsStartPopupOpen());
        EXPECT_EQ(nullptr, menu->GetSelectedObject());
    }
    // The shipped skin names the shell browser's own skin, which is there.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(menu->GetBoxSkin().startBrowserSkin));
}

// With folders opened by the shell, a click on My Computer, Control Panel or the Recycle Bin opens
// that folder in the shell's explorer by its name (this system's shell opens nothing for its item
// list); a folder of the file system goes to the shell as its item list.
TEST_F(StartMenuTest, AShellFolderClickedWithoutOrlimbOpensInTheExplorer)
{
    COstavoObject* menu = NewMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_FALSE(menu->IsOrlimbMode());
    CEasyPidl::SetShellRunner(RecordShellRequest);
    const struct
    {
        int object;
        const char* explorerArguments;  // "" when the item list goes to the shell
    } cases[] = {
        { 2, "/n,::{20d04fe0-3aea-1069-a2d8-08002b30309d}" },                                           // My Computer
        { 4, "/n,::{20d04fe0-3aea-1069-a2d8-08002b30309d}\\::{21ec2020-3aea-1069-a2dd-08002b30309d}" },  // Control Panel
        { 5, "/n,::{645ff040-5081-101b-9f08-00aa002f954e}" },                                           // Recycle Bin
        { 3, "" },                                                                                      // My Documents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(menu->Objects().at(c.object)->GetPicture()->GetText());
        shellRequests.clear();
        menu->SendMessage(WMU_BOX_OBJECT_FIRST + 3 * c.object, 0, 0);
        ASSERT_EQ(1u, shellRequests.size());
        const ShellRequest& request = shellRequests[0];
        if (*c.explorerArguments) {
            EXPECT_STREQ("explorer.exe", request.file);
            EXPECT_STRCASEEQ(c.explorerArguments, request.parameters);
            EXPECT_EQ(0u, request.mask & SEE_MASK_IDLIST);
        } else {
            EXPECT_EQ(static_cast<ULONG>(SEE_MASK_IDLIST), request.mask);
            EXPECT_EQ(CObjectBox::ObjectItem(menu->Objects().at(c.object))->GetList(), request.list);
            EXPECT_STREQ("", request.file);
        }
    }
    EXPECT_TRUE(browsed.empty());
}

TEST_F(StartMenuTest, StartHasNoMenuAndNothingMovesBeforeIt)
{
    COstavoObject* menu = NewMenu();
    menu->SendMessage(WMU_BOX_OBJECT_FIRST + 1, 0, 0);
    EXPECT_EQ(nullptr, menu->GetObjectMenu());
    EXPECT_TRUE(browsed.empty());
    {
        MenuCloser closer;
        menu->SendMessage(WMU_BOX_OBJECT_FIRST + 3 + 1, 0, 0);
    }
    ASSERT_NE(nullptr, menu->GetObjectMenu());
    EXPECT_TRUE(menu->GetObjectMenu()->GetMenuState(IDM_BOX_MOVE_PREVIOUS, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu->GetObjectMenu()->GetMenuState(IDM_BOX_MOVE_NEXT, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(StartMenuTest, TheHostKeepsOneStartMenu) { EXPECT_EQ(1, IsLixDllMonoProcess()); }

// A row of the start menu shows its icon and its name side by side: the name begins just right of
// the icon and stands at the icon's height, not under it.
TEST_F(StartMenuTest, ARowShowsItsIconAndItsNameSideBySide)
{
    COstavoObject* menu = NewMenu();
    ASSERT_NE(nullptr, menu);
    menu->GetSurface()->Render();
    const CLayerBuffer& buffer = menu->GetSurface()->GetBuffer();
    std::vector<DWORD> pixels(buffer.GetWidth() * buffer.GetHeight());
    buffer.CopyTopDown(pixels.data());
    PngWriter::SaveArgb("ostavo-rows.png", pixels.data(), buffer.GetWidth(), buffer.GetHeight());

    const ObjectBoxSkin& skin = menu->GetBoxSkin();
    const int iconRight = skin.objectWidth - skin.iconMarginRight;
    const int iconMiddle = (skin.iconMarginTop + skin.objectHeight - skin.iconMarginBottom) / 2;
    for (CLayerLink* row : menu->Objects()) {
        CLayerImage* picture = row->GetPicture();
        picture->Render();
        Gdiplus::Bitmap* bitmap = picture->GetBitmap();
        ASSERT_NE(nullptr, bitmap);
        int left = -1, top = -1, bottom = -1;  // the name's dark ink, right of the icon
        for (UINT x = iconRight; x < bitmap->GetWidth(); ++x)
            for (UINT y = 0; y < bitmap->GetHeight(); ++y) {
                Gdiplus::Color pixel;
                bitmap->GetPixel(x, y, &pixel);
                if (pixel.GetAlpha() < 200 || pixel.GetRed() > 110 || pixel.GetGreen() > 110) continue;
                if (left < 0) left = static_cast<int>(x);
                if (top < 0 || static_cast<int>(y) < top) top = static_cast<int>(y);
                if (static_cast<int>(y) > bottom) bottom = static_cast<int>(y);
            }
        const CString name = picture->GetText();
        ASSERT_GE(left, 0) << name;
        EXPECT_LE(left - iconRight, 12) << name << ": the name begins beside the icon";
        EXPECT_LE(abs((top + bottom) / 2 - iconMiddle), 3) << name << ": at the icon's height";
    }
}

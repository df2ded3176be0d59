#include "IconFixture.h"
#include "LayerImage.h"
#include "LayerLink.h"
#include "LayerSurface.h"
#include "PngWriter.h"
#include "PPToolTip.h"
#include "TargetCheck.h"

std::vector<CString> IconTest::ran;

namespace {

BOOL RecordRun(const CEasyPidl& item)
{
    IconTest::ran.push_back(item.GetDisplayName());
    return TRUE;
}

} // namespace

void IconTest::SetUp()
{
    ShippedKindTest::SetUp();
    files = app + "\\Files";
    CreateDirectoryA(files, nullptr);
    CreateDirectoryA(app + "\\Lix", nullptr);
    ran.clear();
}

void IconTest::WatchNow(CFenwaObject* icon)
{
    ASSERT_TRUE(RunTargetCheck(icon, IDT_ICON_WATCH, [&] { return icon->IsWatching(); }));
}

// The tests tick the watch: a look of the widget's own second could find a target that a test
// has just taken away, or mark a restored icon before the test has looked at it. The item of the
// file is resolved on a worker: the icon is taken once it has come.
CFenwaObject* IconTest::NewIcon(const CString& id)
{
    CFenwaObject* icon = MadeLix<CFenwaObject>(id);
    if (icon == nullptr) return icon;
    icon->KillTimer(IDT_ICON_WATCH);
    icon->SetRunner(&RecordRun);
    PumpUntil([icon] { return !icon->IsResolving(); });
    return Shown(icon);
}

CString IconTest::WriteIconLines(const CString& own, const CString& title)
{
    const CString id = "20261212090000";
    CString text = "A\r\n" + id + "\r\nFenwa\r\nTNNNN00000000000000\r\nDefault\r\n10\r\n10\r\n100\r\n110\r\n" + title +
                   "\r\n" + own;
    CString coded = Base64Encode(static_cast<const char*>(text), text.GetLength());
    TestPaths::WriteFileBytes(app + "\\Lix\\" + id + ".Fenwa", static_cast<const char*>(coded), coded.GetLength());
    return id;
}

CFenwaObject* IconTest::IconFromLines(const CString& own) { return NewIcon(WriteIconLines(own)); }

CFenwaObject* IconTest::IconOf(const CString& path, BOOL orlimb)
{
    return IconFromLines(CString(orlimb ? "LIXORLIMB" : "NOLIXORLIMB") + "\r\n" + ItemText(path) + "\r\n");
}

void IconTest::DropAndWait(CFenwaObject* icon, const std::function<void(TestDataObject&)>& offer,
                           const std::function<bool()>& done)
{
    TestDataObject data;
    offer(data);
    ASSERT_TRUE(data.DropOn(icon->m_hWnd));
    ASSERT_TRUE(PumpUntil(done));
}

CString IconTest::MakeFile(const char* name)
{
    CString path = files + "\\" + name;
    TestPaths::WriteFileBytes(path, "x", 1);
    return path;
}

CString IconTest::ItemText(const CString& path) { return CEasyPidl(path, FALSE).ToText(); }

CString IconTest::Beside(const char* name)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const CString path = self;
    return path.Left(path.ReverseFind('\\') + 1) + name;
}

DWORD IconTest::Print(CLayerImage* picture, UINT width, UINT height)
{
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    if (bitmap == nullptr) return 0;
    if (width == 0 || width > bitmap->GetWidth()) width = bitmap->GetWidth();
    if (height == 0 || height > bitmap->GetHeight()) height = bitmap->GetHeight();
    DWORD print = 2166136261u;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) {
            Gdiplus::Color colour;
            bitmap->GetPixel(x, y, &colour);
            print = (print ^ colour.GetValue()) * 16777619u;
        }
    return print;
}

void IconTest::SavePicture(CLayerImage* picture, const char* name)
{
    picture->Render();
    Gdiplus::Bitmap* bitmap = picture->GetBitmap();
    if (bitmap == nullptr) return;
    std::vector<DWORD> pixels;
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Gdiplus::Color colour;
            bitmap->GetPixel(x, y, &colour);
            pixels.push_back(colour.GetValue());
        }
    PngWriter::SaveArgb(name, pixels.data(), bitmap->GetWidth(), bitmap->GetHeight());
}

void IconTest::SaveRendering(CFenwaObject* icon, const char* name)
{
    CLayerSurface* surface = icon->GetSurface();
    surface->Render();
    const CLayerBuffer& buffer = surface->GetBuffer();
    std::vector<DWORD> pixels(surface->GetWidth() * surface->GetHeight());
    for (int y = 0; y < surface->GetHeight(); ++y)
        for (int x = 0; x < surface->GetWidth(); ++x) pixels[y * surface->GetWidth() + x] = buffer.GetPixel(x, y);
    PngWriter::SaveArgb(name, pixels.data(), surface->GetWidth(), surface->GetHeight());
}

CString IconTest::ToolText(CFenwaObject* icon, CLayerLink* layer)
{
    TipToolInfo tool;
    return icon->GetToolTip()->GetToolInfo(&tool, layer, 0) ? tool.text : CString("(no tool)");
}

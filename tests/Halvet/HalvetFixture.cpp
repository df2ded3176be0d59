#include "HalvetFixture.h"
#include <string.h>
#include "Base64.h"
#include "LayerButton.h"
#include "LayerImage.h"
#include "LixApp.h"
#include "PngWriter.h"
#include "PPToolTip.h"
#include "TestPaths.h"


std::vector<Callback> HalvetFixture::s_callbacks;

namespace {

const char kId[] = "20261212090700";
const char kOwnerClass[] = "HalvetTestOwner";

LRESULT CALLBACK RecordingOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_APP)
        HalvetFixture::s_callbacks.push_back({window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

const char kSkin[] =
    "[HalvetSkin]\r\nInitialWidth=180\r\nInitialHeight=80\r\nMinimumWidth=100\r\nMinimumHeight=40\r\n"
    "MaximumWidth=400\r\nMaximumHeight=200\r\nContainerPosX=10\r\nContainerPosY=10\r\nContainerWidth=110\r\n"
    "ContainerHeight=60\r\nContainerQuantizeHSize=20\r\nContainerQuantizeVSize=20\r\nTrayIconWidth=16\r\n"
    "TrayIconHeight=16\r\nScrollPosX=124\r\nScrollPosY=10\r\nScrollWidth=6\r\n";

} // namespace

void HalvetFixture::SetUp()
{
    s_callbacks.clear();
    WNDCLASSA owner = {};
    owner.lpfnWndProc = RecordingOwner;
    owner.lpszClassName = kOwnerClass;
    RegisterClassA(&owner);
    m_app = TestPaths::MakeTempFolder("halvet");
    CreateDirectoryA(m_app + "\\Lix", nullptr);
    CreateDirectoryA(m_app + "\\PlugLix", nullptr);
    CreateDirectoryA(m_app + "\\PlugLix\\Halvet", nullptr);
    CreateDirectoryA(m_app + "\\PlugLix\\Halvet\\Skin", nullptr);
    CreateDirectoryA(m_app + "\\PlugLix\\Halvet\\Skin\\Default", nullptr);
    LixApp().m_appFolder = m_app;
    m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

void HalvetFixture::TearDown()
{
    if (m_lix)
        DestroyLix(m_lix);
    for (HWND owner : m_owners)
        if (IsWindow(owner))
            DestroyWindow(owner);
    for (HICON icon : m_icons)
        DestroyIcon(icon);
    DestroyWindow(m_host);
    CHalvetObject::SetToolbarFinder(nullptr);
    CHalvetObject::SetTimeSource(nullptr);
    CHalvetObject::SetLocaleReader(nullptr);
    TestPaths::RemoveTree(m_app);
}

CHalvetObject* HalvetFixture::NewWidget(const char* extraSkinLines, int extraWidth)
{
    CString skin = CString(kSkin) + extraSkinLines;
    EXPECT_TRUE(TestPaths::WriteFileBytes(m_app + "\\PlugLix\\Halvet\\Skin\\Default\\Halvet.Skin",
                                          static_cast<const char*>(skin), skin.GetLength()));
    CString width;
    width.Format("%d", 180 + extraWidth);
    CString text = CString("A\r\n") + kId + "\r\nHalvet\r\nTNNNN00000000000000\r\nDefault\r\n300\r\n300\r\n" + width +
                   "\r\n80\r\nTray\r\n";
    CString encoded = Base64Encode(static_cast<const char*>(text), text.GetLength());
    EXPECT_TRUE(TestPaths::WriteFileBytes(m_app + "\\Lix\\" + kId + ".Halvet", static_cast<const char*>(encoded),
                                          encoded.GetLength()));
    CString id = kId;
    m_lix = CreateLix(m_host, &id);
    m_widget = static_cast<CHalvetObject*>(CLixObject::FromHandle(m_lix));
    if (m_widget)
        m_widget->KillTimer(IDT_TRAY_SCAN);
    return m_widget;
}

CHalvetObject* HalvetFixture::NewWidgetWithUnknownPicture()
{
    std::vector<DWORD> blue(16 * 16, kUnknownBlue);
    CString unknown = PngWriter::SaveArgb("halvet-unknown.png", blue.data(), 16, 16);
    EXPECT_TRUE(CopyFileA(unknown, m_app + "\\PlugLix\\Halvet\\Skin\\Default\\unknown.png", FALSE));
    return NewWidget("TrayIconUnknowFileName=unknown.png\r\n");
}

HWND HalvetFixture::NewOwner()
{
    HWND owner = CreateWindowExA(0, kOwnerClass, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    m_owners.push_back(owner);
    return owner;
}

void HalvetFixture::Report(DWORD message, HWND owner, LONG id, DWORD flags, UINT callback, HICON icon,
                           const void* tip, size_t tipBytes, size_t cutPayloadAt)
{
    TrayIconMessage report = {};
    report.message = message;
    report.cbSize = sizeof(report) - 8;
    report.hWnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(owner));
    report.uID = static_cast<DWORD>(id);
    report.uFlags = flags;
    report.uCallbackMessage = callback;
    report.hIcon = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(icon));
    memcpy(report.szTip, tip, tipBytes < sizeof(report.szTip) ? tipBytes : sizeof(report.szTip));
    COPYDATASTRUCT data = {};
    data.cbData = static_cast<DWORD>(cutPayloadAt ? cutPayloadAt : sizeof(report));
    data.lpData = &report;
    SendMessageA(m_widget->GetSafeHwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

void HalvetFixture::ReportAnsi(DWORD message, HWND owner, LONG id, DWORD flags, UINT callback, HICON icon,
                               const char* tip)
{
    Report(message, owner, id, flags, callback, icon, tip, strlen(tip) + 1);
}

void HalvetFixture::Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void HalvetFixture::TickUntilDrawn()
{
    for (int tick = 0; m_widget->IsRelayoutPending() && tick < 20; ++tick)
        m_widget->SendMessage(WM_TIMER, IDT_TRAY_RELAYOUT, 0);
    EXPECT_FALSE(m_widget->IsRelayoutPending());
}

CString HalvetFixture::ToolText(CWnd* window)
{
    TipToolInfo tool;
    if (!m_widget->GetToolTip()->GetToolInfo(&tool, window, 0))
        return "(no tool)";
    return tool.text;
}

DWORD HalvetFixture::MiddleOf(CLayerButton* button)
{
    CLayerImage* picture = button->GetPicture();
    picture->Render();
    Gdiplus::Color colour;
    picture->GetBitmap()->GetPixel(8, 8, &colour);
    return colour.GetValue();
}

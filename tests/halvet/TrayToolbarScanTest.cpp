// The start-up scan of a notification toolbar: a real toolbar control of the test's own whose
// buttons carry item data and tips in this process's memory, read as the shell's would be.
#include "HalvetFixture.h"
#include <commctrl.h>
#include "LayerButton.h"
#include "LayerImage.h"
#include "PngWriter.h"

namespace {

// Item data as a 64-bit shell keeps it.
struct WideItem
{
    HWND owner;
    UINT id;
    UINT callback;
    BYTE unused[8];
    HICON icon;
};
static_assert(sizeof(WideItem) == 32, "the 64-bit item data layout");

HWND g_toolbar;
HWND TestToolbar() { return g_toolbar; }

DWORD MiddleOf(CLayerButton* button)
{
    CLayerImage* picture = button->GetPicture();
    picture->Render();
    Gdiplus::Color colour;
    picture->GetBitmap()->GetPixel(8, 8, &colour);
    return colour.GetValue();
}

} // namespace

class TrayScan : public HalvetFixture
{
protected:
    void SetUp() override
    {
        HalvetFixture::SetUp();
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        m_parent = CreateWindowExA(0, "STATIC", "tray", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
        g_toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_LIST, 0, 0, 200, 40, m_parent,
                                    nullptr, nullptr, nullptr);
        SendMessageA(g_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        WNDCLASSA withIcon = {};
        withIcon.lpfnWndProc = DefWindowProcA;
        withIcon.lpszClassName = "HalvetTestIconOwner";
        withIcon.hIcon = m_classIcon = SolidIcon(0xFF00C0C0);
        RegisterClassA(&withIcon);
        CHalvetObject::SetToolbarFinder(TestToolbar);
    }

    void TearDown() override
    {
        HalvetFixture::TearDown();
        DestroyWindow(m_parent);
        UnregisterClassA("HalvetTestIconOwner", nullptr);
        DestroyIcon(m_classIcon);
    }

    void AddButton(const WideItem* item, const wchar_t* tip)
    {
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = static_cast<int>(m_items.size() + 100);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
        button.dwData = reinterpret_cast<DWORD_PTR>(item);
        button.iString = reinterpret_cast<INT_PTR>(tip);
        ASSERT_TRUE(SendMessageW(g_toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)));
    }

    HWND m_parent = nullptr;
    HICON m_classIcon = nullptr;
    std::vector<WideItem> m_items;
};

TEST_F(TrayScan, TheScanMirrorsLiveOwnersWithUsableTips)
{
    HWND live = NewOwner(), dead = NewOwner();
    HWND classed = CreateWindowExA(0, "HalvetTestIconOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    m_owners.push_back(classed);
    DestroyWindow(dead);
    HICON red = SolidIcon(0xFFC00000), gone = SolidIcon(0xFF0000C0);
    m_icons = {red};
    DestroyIcon(gone);

    std::wstring tip126(126, L'x'), tip127(127, L'y');
    m_items = {
        {live, 1, WM_APP + 1, {}, red},
        {live, 2, WM_APP + 2, {}, red},
        {live, 3, WM_APP + 3, {}, red},
        {dead, 4, WM_APP + 4, {}, red},
        {classed, 5, WM_APP + 5, {}, gone},
        {live, 6, WM_APP + 6, {}, gone},
        {live, 7, WM_APP + 7, {}, red},
    };
    AddButton(&m_items[0], L"Hello");
    AddButton(&m_items[1], tip127.c_str());
    AddButton(&m_items[2], L"Two\nlines");
    AddButton(&m_items[3], L"Dead owner");
    AddButton(&m_items[4], L"Class icon");
    AddButton(&m_items[5], L"Unknown");
    AddButton(&m_items[6], tip126.c_str());
    // Item data at an address that nothing maps.
    AddButton(reinterpret_cast<const WideItem*>(0x10), L"Unmapped");

    std::vector<DWORD> blue(16 * 16, 0xFF2040E0);
    CString unknown = PngWriter::SaveArgb("halvet-unknown.png", blue.data(), 16, 16);
    ASSERT_FALSE(unknown.IsEmpty());
    ASSERT_TRUE(CopyFileA(unknown, m_app + "\\unknown.png", FALSE));
    CHalvetObject* widget = NewWidget("TrayIconUnknowFileName=..\\..\\..\\..\\unknown.png\r\n");
    ASSERT_NE(nullptr, widget);
    widget->SendMessage(WM_TIMER, IDT_TRAY_SCAN, 0);

    struct Expected { UINT id; const char* tip; DWORD middle; };
    const Expected expected[] = {
        {1, "Hello", 0xFFC00000},
        {3, "Two<br>lines", 0xFFC00000},
        {5, "Class icon", 0xFF00C0C0},
        {6, "Unknown", 0xFF2040E0},
        {7, nullptr, 0xFFC00000},
    };
    ASSERT_EQ(5u, widget->GetEntries().size());
    for (size_t i = 0; i < 5; ++i) {
        const Expected& e = expected[i];
        TrayIconEntry* entry = widget->GetEntries()[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.id, entry->id);
        EXPECT_EQ(WM_APP + e.id, entry->callback);
        EXPECT_STREQ(e.tip ? CString(e.tip) : CString(tip126.c_str()), entry->tip);
        EXPECT_STREQ(entry->tip, ToolText(entry->button));
        EXPECT_EQ(e.middle, MiddleOf(entry->button));
    }
}

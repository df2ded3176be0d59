// A library with its own copy of the framework layer: its application object, its resources,
// its window class and its own handle map.
#include <gtest/gtest.h>
#include "Afx.h"

namespace {

class ModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = ::LoadLibraryA("DialogModule.lix");
        ASSERT_NE(nullptr, m_module);
    }
    void TearDown() override
    {
        if (m_module != nullptr) ::FreeLibrary(m_module);
    }
    template <class F> F Export(const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }

    HMODULE m_module = nullptr;
};

TEST_F(ModuleTest, ApplicationObjectStartsAtAttachAndEndsAtDetach)
{
    EXPECT_EQ(1, Export<int (*)()>("ModuleInitialised")());
    CString name("not assigned");
    Export<void (*)(CString*)>("ModuleAppName")(&name);
    EXPECT_STREQ("DialogModule", name);
    EXPECT_EQ(m_module, Export<HINSTANCE (*)()>("ModuleResourceHandle")());

    int exited = 0;
    Export<void (*)(int*)>("SetExitFlag")(&exited);
    ::FreeLibrary(m_module);
    m_module = nullptr;
    EXPECT_EQ(1, exited);
}

TEST_F(ModuleTest, DialogTemplateComesFromTheLibraryItself)
{
    EXPECT_EQ(nullptr, ::FindResourceA(nullptr, MAKEINTRESOURCEA(500), MAKEINTRESOURCEA(5)));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));

    HWND dialog = Export<HWND (*)(HWND)>("CreateModuleDialog")(host);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(host.m_hWnd, ::GetWindow(dialog, GW_OWNER));
    // The executable sees the library's window only through a temporary wrapper.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(dialog));
    CWnd* wrapper = CWnd::FromHandle(dialog);
    ASSERT_NE(nullptr, wrapper);
    wrapper->SendMessage(WM_COMMAND, MAKEWPARAM(600, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, 600)));
    EXPECT_EQ(1, Export<int (*)()>("ModuleDialogGoCount")());
    Export<void (*)()>("DestroyModuleDialog")();
    EXPECT_FALSE(::IsWindow(dialog));

    EXPECT_EQ(7, Export<INT_PTR (*)(HWND)>("RunModuleModal")(host));
    EXPECT_TRUE(host.IsWindowEnabled());
}

TEST_F(ModuleTest, WindowClassBelongsToTheLibrary)
{
    HWND window = Export<HWND (*)()>("CreateModuleWindow")();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(m_module), ::GetClassLongPtrA(window, GCLP_HMODULE));
    Export<void (*)()>("DestroyModuleWindow")();
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace

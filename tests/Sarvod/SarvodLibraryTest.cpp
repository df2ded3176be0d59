// The weather library as the host loads it: a widget destroyed while its download hangs, and its
// library freed, leave the process standing when the late answer comes.
#include "WeatherFixture.h"
#include "MessagePump.h"
#include "TestPaths.h"
#include "WorkLedger.h"

class WeatherLibrary : public WeatherFixture
{
};

TEST_F(WeatherLibrary, ALateAnswerAfterTheWidgetAndItsLibraryAreGoneHarmsNothing)
{
    CString library = m_app + "\\PlugLix\\Sarvod\\Sarvod.lix";
    ASSERT_TRUE(CopyFileA(TestPaths::FromUnixPath(KAVRI_BUILD_UNIX "/Sarvod/Sarvod.lix"), library, FALSE));
    ServeForecast("silent.xml", "50");
    CString id = WriteInstance({ Url("/silent/silent.xml"), "0", "FRXX0076", "CONVERTF_TO_C" });
    Hold(true);

    HMODULE module = LoadLibraryA(library);
    ASSERT_NE(nullptr, module);
    auto export_ = [module](const char* name) { return GetProcAddress(module, name); };
    CString app = m_app;
    reinterpret_cast<PFN_SetLixDllAppPath>(export_("SetLixDllAppPath"))(&app);
    reinterpret_cast<PFN_SetLixDllLanguage>(export_("SetLixDllLanguage"))(0);
    LIXHANDLE lix = reinterpret_cast<PFN_CreateLix>(export_("CreateLix"))(m_host, &id);
    ASSERT_NE(0, lix);
    // Its first refresh reaches the server, which holds it.
    ASSERT_TRUE(ServerLogged("GET /silent/silent.xml")) << "the widget's network probe found no interface up";
    reinterpret_cast<PFN_LixAction>(export_("DestroyLix"))(lix);
    FreeLibrary(module);
    // The widget's end cancelled the download; a worker not yet out of its wait (under Wine a
    // request closed under it waits on) keeps its library loaded. The library is looked at first:
    // a worker has left the count before it lets its library go.
    const bool loaded = GetModuleHandleA("Sarvod.lix") != nullptr;
    EXPECT_TRUE(loaded || CWorkLedger::Alive() == 0) << "a download under way keeps its library loaded";

    Hold(false);
    EXPECT_TRUE(ServerLogged("DONE /silent/silent.xml"));
    EXPECT_TRUE(PumpUntil([] { return GetModuleHandleA("Sarvod.lix") == nullptr; }, 30000));
    EXPECT_TRUE(TempFiles("*.XML*").empty()) << "the feed file and the download's own file are gone";
}

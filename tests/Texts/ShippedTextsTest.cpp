// The project's own texts in both languages: every shipped translation file gives each of its
// keys in English and in French, each widget kind's French label, read from its file, is the
// one the library itself falls back to, and no shipped value is longer than what is read of it.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include <vector>
#include "CString.h"
#include "LixExports.h"
#include "ProfileCache.h"
#include "ProfileReader.h"
#include "TestPaths.h"

namespace {

const char* const kKinds[] = { "Brisel", "Cantrel", "Dunavi",  "Fenwa",   "Grevanti", "Halvet", "Jorvel",
                               "Kestrune", "Lumbrek", "Ostavo", "Pellarn", "Posquin", "Sarvod" };

CString Shipped(const CString& relative) { return TestPaths::FromUnixPath(KAVRI_APP_UNIX) + "\\" + relative; }

// The keys of one section of a profile file.
std::set<std::string> KeysOf(const CString& file, const char* section)
{
    std::vector<char> names(64 * 1024);
    const DWORD length = GetPrivateProfileSectionA(section, names.data(), static_cast<DWORD>(names.size()), file);
    std::set<std::string> keys;
    for (DWORD at = 0; at < length && names[at]; at += static_cast<DWORD>(strlen(&names[at])) + 1) {
        const std::string line = &names[at];
        if (line[0] != ';') keys.insert(line.substr(0, line.find('=')));
    }
    return keys;
}

// The sections of a profile file.
std::vector<std::string> SectionsOf(const CString& file)
{
    std::vector<char> names(64 * 1024);
    const DWORD length = GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()), file);
    std::vector<std::string> sections;
    for (DWORD at = 0; at < length && names[at]; at += static_cast<DWORD>(strlen(&names[at])) + 1) sections.push_back(&names[at]);
    return sections;
}

// Translations, skins, data and settings: the files read as profile files.
bool IsProfileFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = name.substr(dot);
    return extension == ".Trad" || extension == ".Skin" || extension == ".Data" || extension == ".ini";
}

template <class Fn> Fn Export(HMODULE module, const char* name) { return reinterpret_cast<Fn>(GetProcAddress(module, name)); }

// The library's label in French, read from the translation files under that application folder.
CString FrenchLabel(HMODULE library, const CString& app)
{
    Export<PFN_SetLixDllAppPath>(library, "SetLixDllAppPath")(&app);
    Export<PFN_SetLixDllLanguage>(library, "SetLixDllLanguage")(1);
    CString label;
    Export<PFN_GetLixDllText>(library, "GetLixDllLabel")(&label);
    return label;
}

} // namespace

TEST(ShippedTranslations, EveryKeyIsGivenInBothLanguages)
{
    std::vector<CString> files = { Shipped("Kavri.Trad"), Shipped("Orlimb\\Orlimb.Trad") };
    for (const char* kind : kKinds) files.push_back(Shipped(CString("PlugLix\\") + kind + "\\Trad\\" + kind + ".Trad"));
    for (const CString& file : files) {
        SCOPED_TRACE(static_cast<LPCSTR>(file));
        const std::set<std::string> english = KeysOf(file, "EN"), french = KeysOf(file, "FR");
        EXPECT_FALSE(english.empty());
        EXPECT_EQ(english, french);
    }
}

TEST(ShippedTranslations, EachKindsFrenchLabelIsTheOneItsLibraryKnows)
{
    const CString none = TestPaths::MakeTempFolder("labels");  // no translation file: the built-in label
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        HMODULE library = LoadLibraryA(TestPaths::FromUnixPath(KAVRI_BUILD_UNIX) + "\\" + kind + "\\" + kind + ".lix");
        ASSERT_NE(nullptr, library);
        const CString shipped = FrenchLabel(library, TestPaths::FromUnixPath(KAVRI_APP_UNIX));
        EXPECT_STREQ(shipped, FrenchLabel(library, none));
        if (lstrcmpA(kind, "Cantrel") == 0) {
            EXPECT_STREQ("Bo\xEEte \xE0 Objets", shipped);
        }
        FreeLibrary(library);
    }
    TestPaths::RemoveTree(none);
}

// A value is read into a buffer of a fixed size, and what goes past it is lost: every value of
// every profile file the application folder ships is read whole.
TEST(ShippedProfiles, NoValueIsLongerThanWhatIsReadOfIt)
{
    const CString app = TestPaths::FromUnixPath(KAVRI_APP_UNIX);
    const int readable = CProfileReader::kValueBufferSize - 1;
    std::set<std::string> extensionsSeen;
    for (const std::string& name : TestPaths::TreeNames(app)) {
        if (!IsProfileFile(name)) continue;
        extensionsSeen.insert(name.substr(name.rfind('.')));
        const CString file = app + "\\" + name.c_str();
        for (const std::string& section : SectionsOf(file))
            for (const std::string& key : KeysOf(file, section.c_str())) {
                const CString* value = CProfileCache::Shared().Find(file, section.c_str(), key.c_str());
                ASSERT_NE(nullptr, value) << name << " [" << section << "] " << key;
                EXPECT_LE(value->GetLength(), readable) << name << " [" << section << "] " << key;
            }
    }
    EXPECT_EQ((std::set<std::string>{ ".Data", ".Skin", ".Trad", ".ini" }), extensionsSeen);
}

#pragma once
// Fixture of the start menu's tests: start menus made through the library's exports in a fresh
// application folder with the shipped Ostavo files, two temporary folders in place of the
// Programs folders, and a recorder in place of the shell browser.
#include <functional>
#include <vector>
#include "BoxFilling.h"
#include "OstavoObject.h"
#include "ShippedKindTest.h"

class StartMenuTest : public ShippedKindTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Every object of its file made.
    COstavoObject* NewMenu(const CString& id = "") { return Filled(NewLix<COstavoObject>(id)); }
    // A start menu restored from an instance file holding these own lines after the header.
    COstavoObject* MenuFromLines(const std::vector<CString>& ownLines, const CString& id = "20261212101010");

    // Writes a file under one of the Programs folders (subfolders made as needed).
    static void WriteProgram(const CString& programs, const CString& relative, const CString& content);
    CString Mirrored(const CString& relative) const;
    CString MirrorFolder() const { return app + "\\Temp\\StartMenu\\"; }
    // Pumps until the mirror has no run going and has done at least `runs` runs.
    static bool WaitForRuns(COstavoObject* menu, int runs);

    static std::vector<CString> Names(COstavoObject* menu);

    CString userPrograms, commonPrograms;

public:
    static std::vector<BoxBrowserRequest> browsed;
    static std::function<void()> duringBrowse;  // run while the recorded browser is "open"
};

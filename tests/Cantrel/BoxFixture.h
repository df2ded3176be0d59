#pragma once
// Fixture of the box widget's tests: boxes made through the library's exports in a fresh
// application folder with the shipped Cantrel files, instance files written and read as text,
// a temporary folder of files to make items of, and recorders in place of the shell browser and
// of the shell's run of an item.
#include <string>
#include <vector>
#include "BoxFilling.h"
#include "CantrelObject.h"
#include "EasyPidl.h"
#include "LayerLink.h"
#include "ShippedKindTest.h"

class BoxTest : public ShippedKindTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Every object of its file made.
    CCantrelObject* NewBox(const CString& id = "") { return Filled(NewLix<CCantrelObject>(id)); }
    // A box restored from an instance file holding these own lines after the header.
    CCantrelObject* BoxFromLines(const std::vector<CString>& ownLines, const CString& id = "20261212101010");
    // The own lines of the box's instance file after a save.
    std::vector<CString> SavedLines(CCantrelObject* box);
    // The own lines of the instance file of that id, as they stand.
    std::vector<CString> FileLines(const CString& id);

    // A file of the temporary folder (written with the given size) and its item text.
    CString MakeFile(const char* name, int size = 10);
    static CString ItemText(const CString& path);

    static std::vector<CString> Names(CCantrelObject* box);
    static std::vector<int> Numbers(CCantrelObject* box);
    static CString Label(CLayerLink* object);
    // The object's message of the given kind: 0 open, 1 menu, 2 select.
    static void Send(CCantrelObject* box, int number, int kind);

    CString files;  // the temporary folder of the test's files

public:
    static std::vector<BoxBrowserRequest> browsed;
    static std::vector<CString> ran;  // display names of the items run through the shell
    static CString chooserAnswer;
};

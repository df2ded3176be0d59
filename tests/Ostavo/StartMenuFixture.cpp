#include "StartMenuFixture.h"
#include "EasyPidl.h"
#include "LayerLink.h"
#include "TestPaths.h"

std::vector<BoxBrowserRequest> StartMenuTest::browsed;
std::function<void()> StartMenuTest::duringBrowse;

namespace {

CString RecordBrowser(const BoxBrowserRequest& request, CWnd*)
{
    StartMenuTest::browsed.push_back(request);
    if (StartMenuTest::duringBrowse) StartMenuTest::duringBrowse();
    return CString();
}

} // namespace

void StartMenuTest::SetUp()
{
    ShippedKindTest::SetUp();
    OleInitialize(nullptr);
    CreateDirectoryA(app + "\\Lix", nullptr);
    CreateDirectoryA(app + "\\Temp", nullptr);
    // The Start popup's skin is the shell browser's own.
    TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_SOURCE "/Orlimb"), app + "\\Orlimb");
    userPrograms = TestPaths::MakeTempFolder("userprograms");
    commonPrograms = TestPaths::MakeTempFolder("commonprograms");
    COstavoObject::SetProgramsFolders(userPrograms, commonPrograms);
    browsed.clear();
    duringBrowse = nullptr;
    CObjectBox::SetBrowserRunner(RecordBrowser);
}

void StartMenuTest::TearDown()
{
    ShippedKindTest::TearDown();
    CObjectBox::SetBrowserRunner(nullptr);
    CEasyPidl::SetShellRunner(nullptr);
    CProgramsMirror::SetRunHook(nullptr);
    COstavoObject::SetProgramsFolders("", "");
    TestPaths::RemoveTree(userPrograms);
    TestPaths::RemoveTree(commonPrograms);
}

COstavoObject* StartMenuTest::MenuFromLines(const std::vector<CString>& ownLines, const CString& id)
{
    WriteInstance(id, "1060\r\n460\r\n180\r\n400\r\nMenu", ownLines);
    return NewMenu(id);
}

void StartMenuTest::WriteProgram(const CString& programs, const CString& relative, const CString& content)
{
    const CString path = programs + "\\" + relative;
    for (int slash = relative.Find('\\'); slash >= 0; slash = relative.Find('\\', slash + 1))
        CreateDirectoryA(programs + "\\" + relative.Left(slash), nullptr);
    TestPaths::WriteFileBytes(path, content, content.GetLength());
}

CString StartMenuTest::Mirrored(const CString& relative) const
{
    const CString path = MirrorFolder() + relative;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return "(missing)";
    return TestPaths::ReadFileBytes(path);
}

bool StartMenuTest::WaitForRuns(COstavoObject* menu, int runs)
{
    CProgramsMirror& mirror = menu->GetMirror();
    return PumpUntil([&] { return !mirror.IsRunning() && mirror.GetRunsDone() >= runs; });
}

std::vector<CString> StartMenuTest::Names(COstavoObject* menu)
{
    std::vector<CString> names;
    for (CLayerLink* object : menu->Objects()) {
        CEasyPidl* item = CObjectBox::ObjectItem(object);
        const CString name = CObjectBox::ObjectName(object);
        names.push_back(!name.IsEmpty() || item == nullptr ? name : item->GetDisplayName());
    }
    return names;
}

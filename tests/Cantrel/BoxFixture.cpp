#include "BoxFixture.h"
#include "Base64.h"
#include "CStdioFile.h"
#include "LayerImage.h"
#include "LayerSurface.h"
#include "TestPaths.h"

std::vector<BoxBrowserRequest> BoxTest::browsed;
std::vector<CString> BoxTest::ran;
CString BoxTest::chooserAnswer;

namespace {

CString RecordBrowser(const BoxBrowserRequest& request, CWnd*)
{
    BoxTest::browsed.push_back(request);
    return request.chooser ? BoxTest::chooserAnswer : CString();
}

BOOL RecordRun(const CEasyPidl& item)
{
    BoxTest::ran.push_back(item.GetDisplayName());
    return TRUE;
}

std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (int end; (end = text.Find("\r\n", start)) >= 0; start = end + 2) lines.push_back(text.Mid(start, end - start));
    return lines;
}

const int kHeaderLines = 10;  // "A" to the title

} // namespace

void BoxTest::SetUp()
{
    ShippedKindTest::SetUp();
    OleInitialize(nullptr);
    CreateDirectoryA(app + "\\Lix", nullptr);
    CreateDirectoryA(app + "\\Temp", nullptr);
    files = TestPaths::MakeTempFolder("boxfiles");
    browsed.clear();
    ran.clear();
    chooserAnswer.Empty();
    CObjectBox::SetBrowserRunner(RecordBrowser);
    CObjectBox::SetItemRunner(RecordRun);
}

void BoxTest::TearDown()
{
    ShippedKindTest::TearDown();
    CObjectBox::SetBrowserRunner(nullptr);
    CObjectBox::SetItemRunner(nullptr);
    TestPaths::RemoveTree(files);
}

CCantrelObject* BoxTest::BoxFromLines(const std::vector<CString>& ownLines, const CString& id)
{
    WriteInstance(id, "420\r\n520\r\n200\r\n240\r\nBox", ownLines);
    return NewBox(id);
}

std::vector<CString> BoxTest::SavedLines(CCantrelObject* box)
{
    box->SaveLix();
    return FileLines(box->GetId());
}

std::vector<CString> BoxTest::FileLines(const CString& id)
{
    const CString encoded = TestPaths::ReadFileBytes(app + "\\Lix\\" + id + ".Cantrel");
    std::string decoded(Base64DecodedLength(encoded) + 1, '\0');
    const int length = Base64DecodeToBuffer(encoded, reinterpret_cast<BYTE*>(&decoded[0]), static_cast<int>(decoded.size()));
    std::vector<CString> lines = SplitLines(CString(decoded.c_str(), length));
    return std::vector<CString>(lines.begin() + kHeaderLines, lines.end());
}

CString BoxTest::MakeFile(const char* name, int size)
{
    const CString path = files + "\\" + name;
    std::string bytes(size, 'x');
    TestPaths::WriteFileBytes(path, bytes.data(), size);
    return path;
}

CString BoxTest::ItemText(const CString& path) { return CEasyPidl(path, FALSE).ToText(); }

std::vector<CString> BoxTest::Names(CCantrelObject* box)
{
    std::vector<CString> names;
    for (CLayerLink* object : box->Objects()) names.push_back(CObjectBox::ObjectName(object));
    return names;
}

std::vector<int> BoxTest::Numbers(CCantrelObject* box)
{
    std::vector<int> numbers;
    for (CLayerLink* object : box->Objects()) numbers.push_back(CObjectBox::ObjectNumber(object));
    return numbers;
}

CString BoxTest::Label(CLayerLink* object) { return object->GetPicture()->GetText(); }

void BoxTest::Send(CCantrelObject* box, int number, int kind)
{
    box->SendMessage(WMU_BOX_OBJECT_FIRST + 3 * number + kind, 0, 0);
}

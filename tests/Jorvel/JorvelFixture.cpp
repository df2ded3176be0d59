#include "JorvelFixture.h"
#include <vector>
#include "Base64.h"

POINT NoteTest::s_cursor = {-1000, -1000};

std::string NoteTest::InstanceBytes(const CString& id) const
{
    CString text = TestPaths::ReadFileBytes(InstancePath(id));
    std::vector<char> bytes(Base64DecodedLength(text) + 1);
    int size = Base64DecodeToBuffer(text, bytes.data(), (int)bytes.size());
    return std::string(bytes.data(), size > 0 ? size : 0);
}

void NoteTest::WriteInstance(const CString& id, const std::string& lines, int width) const
{
    std::string bytes = "A\r\n" + std::string(id) + "\r\nJorvel\r\nTNNNN00000000000000\r\nDefault\r\n100\r\n100\r\n" +
                        std::to_string(width) + "\r\n220\r\nNote\r\n" + lines;
    CString text = Base64Encode(bytes.data(), (unsigned)bytes.size());
    TestPaths::WriteFileBytes(InstancePath(id), (const char*)text, text.GetLength());
}

std::string NoteTest::OwnLines(const std::string& bytes)
{
    size_t at = 0;
    for (int line = 0; line < 10 && at != std::string::npos; ++line) {
        at = bytes.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : bytes.substr(at);
}

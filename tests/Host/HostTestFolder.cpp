#include "HostTestFolder.h"
#include "Afx.h"
#include "LixInstanceFile.h"
#include "TestPaths.h"

#include <vector>

namespace {

// The kind's own lines, as one text written and read line by line.
class OwnLines : public CLixInstanceLines
{
public:
    explicit OwnLines(const CString& text = CString()) : m_text(text) {}
    void WriteOwnLines(CStdioFile* file) override { file->WriteString(m_text); }
    void ReadOwnLines(CStdioFile* file) override
    {
        for (CString line; file->ReadString(line);) m_read.push_back(line);
    }
    BOOL SkinExists(const CString&) override { return TRUE; }
    const std::vector<CString>& Read() const { return m_read; }

private:
    CString m_text;
    std::vector<CString> m_read;
};

std::vector<CString> ReadOwnLines(const CString& app, const char* id, const char* libraryName)
{
    OwnLines lines;
    LixInstanceState state;
    if (CLixInstanceFile(app, id, libraryName).Load(state, lines, FALSE) != CLixInstanceFile::kLoaded) return {};
    return lines.Read();
}

} // namespace

namespace HostTestFolder {

CString ModuleFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString folder(path);
    return folder.Left(folder.ReverseFind('\\'));
}

CString Make(const char* prefix, const char* iniText)
{
    CString app = TestPaths::MakeTempFolder(prefix);
    CreateDirectoryA(app + "\\PlugLix", nullptr);
    CopyFileA(TestPaths::FromUnixPath(KAVRI_APP_UNIX) + "\\Kavri.Trad", app + "\\Kavri.Trad", FALSE);
    WriteText(app + "\\Kavri.ini", iniText);
    return app;
}

CString LibraryPath(const CString& app, const char* folder)
{
    return app + "\\PlugLix\\" + folder + "\\" + folder + ".lix";
}

void AddLibrary(const CString& app, const char* folder, const char* stub)
{
    CreateDirectoryA(app + "\\PlugLix\\" + folder, nullptr);
    CopyFileA(ModuleFolder() + "\\" + stub + ".lix", LibraryPath(app, folder), FALSE);
}

void AddShippedLibrary(const CString& app, const char* name, const CString& lixFile)
{
    CString folder = app + "\\PlugLix\\" + name;
    TestPaths::CopyTree(TestPaths::FromUnixPath(KAVRI_APP_UNIX) + "\\PlugLix\\" + name, folder);
    CopyFileA(lixFile, LibraryPath(app, name), FALSE);
}

void SaveInstance(const CString& app, const char* id, const char* libraryName, const CString& ownLines)
{
    OwnLines lines(ownLines);
    LixInstanceState state;
    CLixInstanceFile(app, id, libraryName).Save(state, lines);
}

CString FirstOwnLine(const CString& app, const char* id, const char* libraryName)
{
    const std::vector<CString> lines = ReadOwnLines(app, id, libraryName);
    return lines.empty() ? CString() : lines.front();
}

CString AllOwnLines(const CString& app, const char* id, const char* libraryName)
{
    CString text;
    for (const CString& line : ReadOwnLines(app, id, libraryName)) text += line + "\n";
    return text;
}

void WriteText(const CString& path, const char* text) { TestPaths::WriteFileBytes(path, text, lstrlenA(text)); }

BOOL Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

} // namespace HostTestFolder

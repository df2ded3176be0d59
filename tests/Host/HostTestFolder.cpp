#include "HostTestFolder.h"
#include "Afx.h"
#include "LixInstanceFile.h"
#include "TestPaths.h"

namespace {

class NoOwnLines : public CLixInstanceLines
{
public:
    void WriteOwnLines(CStdioFile*) override {}
    void ReadOwnLines(CStdioFile*) override {}
    BOOL SkinExists(const CString&) override { return TRUE; }
};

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

void SaveInstance(const CString& app, const char* id, const char* libraryName)
{
    NoOwnLines lines;
    LixInstanceState state;
    CLixInstanceFile(app, id, libraryName).Save(state, lines);
}

void WriteText(const CString& path, const char* text) { TestPaths::WriteFileBytes(path, text, lstrlenA(text)); }

BOOL Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

} // namespace HostTestFolder

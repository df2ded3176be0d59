// Folders of the benchmark programs that run a widget kind in-process: a fresh temporary folder,
// and an application folder holding the shipped parts the kind reads.
#pragma once
#include <windows.h>
#include <initializer_list>
#include "FileTree.h"
#include "LixApp.h"

// An empty folder "kavri-<bench>-bench-<name>" in the temporary folder, emptied first.
inline CString BenchTempFolder(const char* bench, const char* name)
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    CString folder = CString(base) + "kavri-" + bench + "-bench-" + name;
    DeleteTree(folder);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

// An application folder with the given parts of the shipped one (e.g. "PlugLix\\Ostavo") and
// empty Lix and Temp folders; the widgets made afterwards use it.
inline CString BenchAppFolder(const char* bench, const CString& shipped, std::initializer_list<const char*> parts)
{
    const CString app = BenchTempFolder(bench, "app");
    for (const char* part : parts) CopyTree(shipped + "\\" + part, app + "\\" + part);
    for (const char* folder : { "\\Lix", "\\Temp" }) CreateDirectoryA(app + folder, nullptr);
    LixApp().m_appFolder = app;
    return app;
}

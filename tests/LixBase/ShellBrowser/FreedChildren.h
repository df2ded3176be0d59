#pragma once
// Counts the children that a loader, or a listing it has given up, frees: by path, from any
// thread, so that a test can tell each child freed exactly once.
#include <windows.h>
#include <shlobj.h>
#include <mutex>
#include <set>
#include <string>
#include "ShellChild.h"

class FreedChildren
{
public:
    // The free hook of a loader or browser.
    static void Hook(const CShellChild* child)
    {
        char path[MAX_PATH] = {};
        SHGetPathFromIDListA(child->GetList(), path);
        std::lock_guard<std::mutex> hold(s_lock);
        s_paths.insert(path);
    }
    static void Clear()
    {
        std::lock_guard<std::mutex> hold(s_lock);
        s_paths.clear();
    }
    // The paths freed so far, once there are `count` of them (a listing given up frees the
    // rest on its worker), or after about ten seconds.
    static std::multiset<std::string> WaitFor(size_t count)
    {
        for (int waited = 0; waited < 10000; ++waited) {
            {
                std::lock_guard<std::mutex> hold(s_lock);
                if (s_paths.size() >= count) return s_paths;
            }
            Sleep(1);
        }
        std::lock_guard<std::mutex> hold(s_lock);
        return s_paths;
    }

private:
    static inline std::mutex s_lock;
    static inline std::multiset<std::string> s_paths;
};

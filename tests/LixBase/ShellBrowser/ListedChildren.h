#pragma once
// What the listings of a test handed over and what the loaders, the browsers and the listings
// given up freed, by path, from any thread, so that a test can tell each child handed over freed
// exactly once. A listing given up stops at its next child: how many it found before depends on
// how far its worker got, so a test compares what was freed with what was handed over, not with
// the folder.
#include <windows.h>
#include <set>
#include <string>
#include "ShellListing.h"

class CEasyPidl;
class CShellChild;

class ListedChildren
{
public:
    // By path, once every worker of the process has ended.
    struct Record
    {
        std::multiset<std::string> handed;
        std::multiset<std::string> freed;
    };

    // A lister (CShellListing::SetLister): the shell's, noting the children it hands over.
    static void ListWithShell(const CEasyPidl& folder, DWORD kinds, const CShellListing::Found& found,
                              CShellListing::Work& work);
    // Notes a child a lister of `kinds` is about to hand to the listing, if the listing hands it
    // over (the first pass keeps the folders the browser opens, the second the other children;
    // the listing deletes the rest itself).
    static void NoteFound(const CShellChild& child, DWORD kinds);
    // The free hook of a loader, a browser or a listing.
    static void NoteFreed(const CShellChild* child);
    static void Clear();
    // A child's file-system path, "" for a virtual child.
    static std::string PathOf(const CShellChild& child);
    // What was handed over and freed, once every worker has ended (a listing given up frees on
    // its worker what it still finds); a test failure when one still runs after ten seconds.
    static Record OnceWorkEnded();
};

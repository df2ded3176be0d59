#pragma once
// CItemResolver: the shell items a widget reads from its file or takes from a drop, resolved on a
// worker. The shell's look at an item-id list costs more than in proportion to its ids: an item
// of folders nested 256 deep holds the asking thread for seconds at each of its checks, names,
// path and icons, which the thread every widget shares cannot spare.
//
// The widget asks with a key of its own and the item text; the worker takes the asks in turn,
// checks the list and asks the shell for its names and attributes (the item-text constructor of
// CEasyPidl), then runs the widget's description of the item, if any (a tooltip, an icon), there
// too. It posts the widget a message when results are ready, and the widget takes them with the
// message's ticket, in the order asked, and shows a placeholder until then. Once the resolver is
// gone, the asks not yet begun are dropped and what the worker still makes is neither handed back
// nor announced.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "AsyncWork.h"
#include "CString.h"

class CEasyPidl;

class CItemResolver
{
public:
    struct Resolved
    {
        LONG_PTR key;
        // The item with what the shell said of it; NULL when the text names no item the shell
        // knows (a list that does not decode, or of ids no shell made).
        std::shared_ptr<CEasyPidl> item;
        // What the widget's description made of the item on the worker (its tooltip, say).
        CString description;
        // An icon the description made; the receiver copies it, and it is destroyed with the
        // result.
        std::shared_ptr<HICON__> icon;
    };
    // Runs on the worker once the item is resolved: what the widget shows of it beyond its names.
    typedef std::function<void(CEasyPidl& item, Resolved& resolved)> Describe;

    // Results come to `window` as `message` (wParam: the ticket).
    void Bind(HWND window, UINT message);
    // Queues the item text for resolution; FALSE when no worker could start (the process stops
    // its work): nothing will come.
    BOOL Resolve(LONG_PTR key, const CString& itemText, Describe describe = nullptr);
    // The results the message's ticket announced and any that came since, oldest first.
    std::vector<Resolved> Take(WPARAM ticket);
    // For a widget that shows one item at a time: each ask replaces the one before, whose result,
    // still coming, is not taken (TakeLatest gives only the latest ask's); ForgetLatest drops the
    // latest too, for what the widget took in its place.
    BOOL AskLatest(const CString& itemText, Describe describe = nullptr);
    void ForgetLatest() { ++m_latest; }
    std::vector<Resolved> TakeLatest(WPARAM ticket);
    // TRUE while asks wait for their results or results wait to be taken.
    BOOL IsBusy() const { return m_work.IsBusy(); }

    // An icon handle destroyed with its last holder.
    static std::shared_ptr<HICON__> HoldIcon(HICON icon);

    // The reading of an item from its text, on the worker: the shell's (ReadItem) by default; a
    // test puts a stand-in that blocks or records in its place (NULL restores the default).
    typedef std::shared_ptr<CEasyPidl> (*Reader)(const CString& itemText);
    static void SetReader(Reader reader);
    // The item of the text as the shell resolves it (the item-text constructor of CEasyPidl).
    static std::shared_ptr<CEasyPidl> ReadItem(const CString& itemText);

private:
    CAsyncWork<Resolved> m_work;
    LONG_PTR m_latest = 0;
};

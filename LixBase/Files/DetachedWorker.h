#pragma once
// Work on a thread of its own that nobody waits for: a file on a share that does not answer may
// hold it for minutes, and a widget closing meanwhile must not wait with it. The thread holds
// the library it runs in until the work is done, so a library freed meanwhile stays loaded; the
// work shares with its starter only what it holds by reference count.
#include <windows.h>
#include <functional>

// FALSE when no thread could start (the work then never runs).
BOOL RunDetached(std::function<void()> work);

#pragma once
// Messages between the hook test and its stand-in processes: the client of the hook library, the
// target whose window the events happen to, and the sender (tests/Quorvin).
#include <windows.h>

namespace QuorvinTest {

// Posted to the test window by a stand-in once its window exists: wParam is that window.
const UINT kClientReady = WM_APP + 1;
const UINT kTargetReady = WM_APP + 2;

// To the client (sent): installhook with the three report messages base, base + 1, base + 2.
const UINT kInstall = WM_APP + 10;
// To the client (sent): removehook.
const UINT kRemove = WM_APP + 11;
// To the client (sent): wParam the answer to every veto query; lParam non-zero makes the client
// wait in its veto handler until the test sets the release event (kReleaseEvent).
const UINT kSetVeto = WM_APP + 12;
// To the client (posted): the client posts kFlushed back once the messages before it are handled.
const UINT kFlush = WM_APP + 13;
const UINT kFlushed = WM_APP + 14;
// From the client to the test (posted) when a held veto handler answers.
const UINT kVetoAnswered = WM_APP + 15;

// To the target (sent): the target sends WM_NCACTIVATE 1, 0 and WM_PARENTNOTIFY to its window
// from its own thread.
const UINT kSendFromOwnThread = WM_APP + 20;
// To the target (sent): another thread of the target sends message wParam with wParam lParam to
// the target's window; answers once that thread has ended.
const UINT kSendFromOtherThread = WM_APP + 21;
// To the target (sent): ShowWindow with the command in wParam; answers the window's state after
// it: 1 minimised, 2 maximised, 0 otherwise.
const UINT kShow = WM_APP + 22;
// To the target (sent): activates a second window of the target and then its own again; answers
// the number of WM_NCACTIVATE its windows processed meanwhile.
const UINT kActivate = WM_APP + 23;

// The report messages the test asks the client to install with (base, base + 1, base + 2 for the
// parent notification, the veto query and the activation).
const UINT kReportBase = WM_APP + 100;
const UINT kOtherReportBase = WM_APP + 200;

const char kReleaseEvent[] = "QuorvinTestReleaseClient";

} // namespace QuorvinTest

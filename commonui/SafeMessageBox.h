#pragma once

#include <string>

// A message box that any thread may ask for. On the GUI thread it is the ordinary box
// (AppMessageBox). From another thread the request goes to the GUI thread as a queued call on
// the application, and the asking thread waits until the answer is there.
//
// A request's life: waiting (queued) -> shown (the GUI thread runs the box) -> answered. It
// is answered with 0 instead, and its box never shows if it has not yet, when:
// - there is no main window (MfcHelper) or no QApplication when asked;
// - ReleasePending runs (an owner about to join a worker that may be waiting);
// - the application closes: AppExit's closing stage or QCoreApplication::aboutToQuit release
//   every waiting request, and every later Show returns 0 at once;
// - a Refusal is alive.
// The GUI thread never waits for a worker here, so joining a worker cannot deadlock on a box
// once its requests are released.
class SafeMessageBox
{
public:
    SafeMessageBox() = default;
    SafeMessageBox(const SafeMessageBox&) = delete;
    SafeMessageBox& operator=(const SafeMessageBox&) = delete;

    // The text and a Win32 message-box style (AppMessageBox::Style); the Win32 id of the
    // button pressed (AppMessageBox::Result), or 0 as above.
    int Show(const std::wstring& text, unsigned style);

    // Answers every waiting request with 0 and drops the boxes not shown yet. Any thread.
    static void ReleasePending();
    // Requests asked for and not yet answered (for tests and diagnostics).
    static int PendingCount();

    // While one lives, workers' requests are answered with 0 at once, and it releases the
    // waiting ones when made. An owner holds one while it stops and joins a worker that may
    // ask, so that a request made in between cannot wait for the blocked GUI thread.
    class Refusal
    {
    public:
        Refusal();
        ~Refusal();
        Refusal(const Refusal&) = delete;
        Refusal& operator=(const Refusal&) = delete;
    };
};

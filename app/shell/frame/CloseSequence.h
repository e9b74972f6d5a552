#pragma once

#include <functional>

#include <boost/signals2/connection.hpp>

#include <QPointer>
#include <QTimer>

class BackgroundWork;
class QMainWindow;
class TracksFileUI;

// How the main window closes. A close asks one question about the unsaved files, and only once
// the document holds still: a close while background work (a filter, a tree command) runs waits
// for it, so that the question also names the file it changes; a close while saves are written
// waits for them. When the answer starts saves, or the close waited, the window stays open
// meanwhile and closes by itself afterwards without asking again; Cancel, or a save that fails,
// keeps it open.
//
// A window that cannot ask (the process is told to end by a signal) closes unasked: running
// background work is cancelled with nothing changed, the saves under way are written whole,
// every dialog open or opening meanwhile is closed as Cancel or Escape would, and the window
// closes without a question; changes not saved stay unsaved and are named on standard error.
// GUI thread only.
class CloseSequence
{
public:
    // Both outlive the sequence.
    CloseSequence(TracksFileUI& files, BackgroundWork& work);
    ~CloseSequence();
    CloseSequence(const CloseSequence&) = delete;
    CloseSequence& operator=(const CloseSequence&) = delete;

    void SetWindow(QMainWindow* window) { m_window = window; }

    // Asked by the window's close event: true when it may close now.
    bool AllowsClose();
    // Closes the window without a question, once the saves under way are written.
    void CloseUnasked();
    // The close question for a session that ends, once background work is done; waits for the
    // saves the answer starts. False after Cancel or a failed save.
    bool AskBeforeSessionEnds();

private:
    // From the next frame tick on which busy says false, runs then once.
    void WaitThen(std::function<bool()> busy, std::function<void()> then);
    void CloseLater();
    bool AskNow();

    TracksFileUI& m_files;
    BackgroundWork& m_work;
    QPointer<QMainWindow> m_window;
    bool m_waiting = false;
    bool m_approved = false;
    bool m_unasked = false;
    boost::signals2::scoped_connection m_tick;
    // While a close unasked waits, a dialog that opens meanwhile (an open error, a question) is
    // answered as closed; its timer runs in the dialog's own event loop.
    QTimer m_dialogSweep;
};

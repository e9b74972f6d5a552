/*
 * Decides when the main window may close and brings that close about. AllowsClose answers each
 * close attempt: it refuses while something is pending, and the pending step later sets the
 * approval or simply tries the close again through CloseLater. CloseUnasked takes the same path
 * without a question, and AskBeforeSessionEnds holds its caller in a local event loop instead.
 * Waiting is done by WaitThen on the frame tick, and the three flags carry the state from one
 * attempt to the next.
 */
#include "app/shell/frame/CloseSequence.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "core/String.h"

namespace {

const int kDialogSweepMs = 100;

// A dialog open when the process is told to end would hold the close until someone answers.
void RejectModalDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    }
}

// The names of the files with unsaved changes.
std::vector<std::wstring> UnsavedNames()
{
    std::vector<int> ids;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    std::vector<std::wstring> names;
    for (int id : ids) {
        const auto attr = TrackTreeHolder::Instance().GetFileAttr(id);
        if (attr && attr->modified != TrackFileAttr::UNCHANGED)
            names.push_back(attr->GetFileName());
    }
    return names;
}

void ReportUnsaved(const std::vector<std::wstring>& names)
{
    if (names.empty())
        return;
    std::wstring list;
    for (const std::wstring& name : names)
        list += (list.empty() ? L"" : L", ") + name;
    std::fprintf(stderr, "Brenvolt: told to end; changes not saved in %s stay unsaved.\n",
                 String::WideToUtf8(list).c_str());
}

}  // namespace

CloseSequence::CloseSequence(TracksFileUI& files, BackgroundWork& work)
    : m_files(files), m_work(work)
{}

CloseSequence::~CloseSequence() = default;

bool CloseSequence::AllowsClose()
{
    if (m_approved)
        return true;
    // Further attempts are turned away here, so a second click asks no second question; the step
    // already pending closes the window by itself.
    if (m_waiting || m_unasked)
        return false;
    // Asked now, the question would miss what the work is about to change.
    if (m_work.IsBusy()) {
        WaitThen([this] { return m_work.IsBusy(); }, [this] { CloseLater(); });
        return false;
    }
    return AskNow();
}

// The question, and the saves its answer starts. An answer given once holds for the close that
// follows when the saves are written.
bool CloseSequence::AskNow()
{
    enum Answer
    {
        PENDING,
        WAITING,
        CLOSE,
        STAY
    };
    // The callback may run inside QuerySaveAll or long after this method has returned, so the
    // answer lives on the heap and both sides share it. PENDING after the call means no answer
    // yet; WAITING then tells the callback that it must start the close itself.
    const auto answer = std::make_shared<Answer>(PENDING);
    m_files.QuerySaveAll(true, [this, answer](bool goOn) {
        if (*answer != WAITING) {
            *answer = goOn ? CLOSE : STAY;
            return;
        }
        m_waiting = false;
        if (!goOn)
            return;
        m_approved = true;
        CloseLater();
    });
    if (*answer != PENDING)
        return *answer == CLOSE;
    *answer = WAITING;
    m_waiting = true;
    return false;
}

void CloseSequence::CloseUnasked()
{
    if (m_unasked)
        return;
    // Set before anything else, so that AllowsClose refuses ordinary attempts until the approval
    // below.
    m_unasked = true;
    m_files.SetAskingAllowed(false);
    RejectModalDialogs();
    QObject::connect(&m_dialogSweep, &QTimer::timeout, &RejectModalDialogs);
    m_dialogSweep.start(kDialogSweepMs);
    if (m_work.IsBusy())
        m_work.Cancel();
    WaitThen([this] { return m_work.IsBusy() || m_files.GetSaveQueue().IsBusy(); },
             [this] {
                 ReportUnsaved(UnsavedNames());
                 // The approval must precede CloseLater: AllowsClose tests it first, and m_unasked
                 // would otherwise refuse this close too.
                 m_approved = true;
                 CloseLater();
             });
}

bool CloseSequence::AskBeforeSessionEnds()
{
    struct State
    {
        QEventLoop loop;
        bool done = false;
        bool goOn = false;
    };
    const auto state = std::make_shared<State>();
    if (m_work.IsBusy()) {
        WaitThen([this] { return m_work.IsBusy(); }, [state] { state->loop.quit(); });
        state->loop.exec();
    }
    m_files.QuerySaveAll(true, [state](bool goOn) {
        state->goOn = goOn;
        state->done = true;
        state->loop.quit();
    });
    // A quit before exec has no effect, so an answer given inside the call must skip the loop, or
    // it would never end.
    if (!state->done)
        state->loop.exec();
    return state->done && state->goOn;
}

void CloseSequence::WaitThen(std::function<bool()> busy, std::function<void()> then)
{
    m_waiting = true;
    // Assigning the scoped connection drops an earlier wait, so a close unasked replaces a close
    // that was waiting for background work.
    m_tick = ConnectFrameTick([this, busy, then] {
        if (busy())
            return;
        const std::function<void()> next = then;  // the slot goes with its connection
        m_tick.disconnect();
        m_waiting = false;
        next();
    });
}

void CloseSequence::CloseLater()
{
    // The close is queued to run outside the tick or callback that asked for it. The window may be
    // gone or hidden by then, hence the weak pointer and the second test.
    const QPointer<QMainWindow> window = m_window;
    if (window)
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (window && window->isVisible())
                    window->close();
            },
            Qt::QueuedConnection);
}

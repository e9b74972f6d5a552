/*
 * Opens the queued track files one at a time, driven by the frame tick. Poll looks at the single
 * task: without one it verifies and starts the head of the queue; an ended one it hands to Finish,
 * offers as cut off or asks about. The head stays queued until Finish removes it, so it names the
 * file being loaded. While a dialog is open m_state is BUSY and the task is empty, so a tick
 * arriving then does not start the same file again. Cancel empties the queue at once, but a later
 * Poll drops the running load.
 */
#include "app/document/files/TrackOpenQueueImpl.h"

#include <boost/make_shared.hpp>

#include "app/document/bus/FlagGuard.h"
#include "app/document/bus/FrameTick.h"
#include "app/document/files/FileResources.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "core/Locale.h"

namespace {

// A file cut off has a dialog of its own and needs no text here; a status not listed gets the
// general one.
unsigned MessageId(int status)
{
    switch (status) {
        case TrackLoaderI::LS_NO_FILE:
            return FileStringId::NO_FILE;
        case TrackLoaderI::LS_CANNOT_OPEN:
            return FileStringId::NOT_READ;
        case TrackLoaderI::LS_BAD_FORMAT:
            return FileStringId::BAD_FORMAT;
        case TrackLoaderI::LS_TOO_LARGE:
            return FileStringId::TOO_LARGE;
        case TrackLoaderI::LS_NO_TRACK:
            return FileStringId::NO_TRACKS;
        default:
            return FileStringId::UNKNOWN_ERROR;
    }
}

// Whether the file may open when tried again: it may appear, be unlocked or become readable.
// What it holds (no track, too large, not a track format) does not change by trying again.
bool RetryMayHelp(int status)
{
    return status != TrackLoaderI::LS_NO_TRACK && status != TrackLoaderI::LS_TOO_LARGE &&
           status != TrackLoaderI::LS_BAD_FORMAT;
}

// Skip and Cancel, Skip all while more files wait, Retry where trying again may help.
void AddSkipButtons(OpenQueueUiI::ErrorDialog& dialog, bool retry, bool moreWait)
{
    dialog.buttons.emplace_back(OpenQueueUiI::SKIP, Translator::LoadStr(FileStringId::SKIP));
    if (moreWait)
        dialog.buttons.emplace_back(OpenQueueUiI::SKIP_ALL,
                                    Translator::LoadStr(FileStringId::SKIP_ALL));
    if (retry)
        dialog.buttons.emplace_back(OpenQueueUiI::RETRY, Translator::LoadStr(FileStringId::RETRY));
    dialog.buttons.emplace_back(OpenQueueUiI::CANCEL, Translator::LoadStr(FileStringId::CANCEL));
}

// The buttons that can help: OK alone where skipping the only file is all there is to do, else
// the skip buttons.
void AddButtons(OpenQueueUiI::ErrorDialog& dialog, bool retry, bool moreWait)
{
    // The OK button answers SKIP, so the caller handles it like any skipped file.
    if (!retry && !moreWait)
        dialog.buttons.emplace_back(OpenQueueUiI::SKIP, Translator::LoadStr(FileStringId::OK));
    else
        AddSkipButtons(dialog, retry, moreWait);
}

}  // namespace

TrackOpenQueueImpl::TrackOpenQueueImpl(OpenQueueUiI& ui, std::unique_ptr<LoadManager> loads)
    : m_loads(loads ? std::move(loads) : std::make_unique<LoadManager>()), m_ui(ui)
{
    // Connected last, when the members Poll uses are ready.
    m_tick = ConnectFrameTick([this] { Poll(); });
}

TrackOpenQueueImpl::~TrackOpenQueueImpl()
{
    // The tick calls into this object, so it is cut before anything is taken down. The cancel
    // comes before the task is dropped, so that joining the worker does not wait for a whole load.
    m_tick.disconnect();
    if (m_task.IsValid())
        m_task.GetProgress()->SetCancel();
    m_task = TrackOpenTask();  // joins the worker, unless a slot still holds the task
}

void TrackOpenQueueImpl::OpenFile(const std::wstring& path)
{
    m_queue.push_back({path, TFT_UNKNOWN, FileWeight(path)});
    RecomputeWeights();
}

void TrackOpenQueueImpl::OpenFiles(const std::vector<std::wstring>& paths, TrackFileType type)
{
    for (const std::wstring& path : paths)
        m_queue.push_back({path, type, FileWeight(path)});
    RecomputeWeights();
}

std::wstring TrackOpenQueueImpl::GetCurrentFileName() const
{
    return m_queue.empty() ? std::wstring() : m_queue.front().path;
}

double TrackOpenQueueImpl::FileWeight(const std::wstring& path)
{
    // The fixed 500 gives small files a visible share: 2,000,000 bytes weigh 2000 + 500 = 2500,
    // and an empty file 500.
    return static_cast<double>(FileName(path).GetFileSize()) / 1000 + 500;
}

void TrackOpenQueueImpl::RecomputeWeights()
{
    // New files end an earlier "Skip all", so their errors are shown again. The percent starts
    // over from the files still queued, the one loading included.
    m_skipAll = false;
    m_weights.Clear();
    for (const Entry& entry : m_queue)
        m_weights.Add(entry.weight);
}

void TrackOpenQueueImpl::Poll()
{
    // A handler called by Finish may let ticks through; the next file waits until it returns.
    if (m_inFinish)
        return;
    const int status = m_task.IsValid()
                           ? TrackLoaderI::ConvertStatus(m_task.GetProgress()->GetStatus())
                           : TrackLoaderI::LS_IDLE;
    // A load cancelled with its queue belongs to no queued file any more.
    if (status > TrackLoaderI::LS_LOADING && m_task.GetImpl().GetProgress()->IsCancelled()) {
        m_task = TrackOpenTask();
        m_state = IDLE;
        return;
    }
    switch (status) {
        case TrackLoaderI::LS_IDLE:
            if (!m_queue.empty()) {
                // Another call is still busy with the head, for example with its error dialog
                // open.
                if (m_state != IDLE)
                    return;
                // Set before StartNext, which may open a dialog during which ticks arrive.
                m_state = BUSY;
                if (StartNext())
                    return;
            }
            m_state = IDLE;
            break;
        case TrackLoaderI::LS_LOADING:
            m_state = BUSY;
            m_weights.SetCurrentPercent(m_task.GetProgress()->GetPercent());
            break;
        case TrackLoaderI::LS_OK: {
            // While the hold lasts, the loaded task stays in place and is looked at again on the
            // next tick.
            if (m_hold && m_hold())
                return;
            // Dropped before it is handed on: a handler that throws cannot hand it on twice.
            const TrackOpenTask task = m_task;
            m_task = TrackOpenTask();
            m_state = IDLE;
            Finish(true, task);
            break;
        }
        case TrackLoaderI::LS_CUT_OFF:
            if (WaitsForTheWindow())
                return;
            OfferPointsBeforeCut();
            break;
        default: {
            if (WaitsForTheWindow())
                return;
            // BUSY and an empty task keep ticks during the error dialog from handling this error a
            // second time. The error text is read before the task goes.
            m_state = BUSY;
            const std::wstring error = m_task.GetErrorDesc();
            m_task = TrackOpenTask();
            // True means that a retry has started a new load, so the state stays BUSY.
            if (!HandleError(status, error))
                m_state = IDLE;
        }
    }
}

// A question waits for the window to come back; a cancelled load has nothing to show.
bool TrackOpenQueueImpl::WaitsForTheWindow()
{
    if (!m_queue.empty() && m_ui.IsMainWindowMinimised()) {
        // One blink for each wait, not one on every tick.
        if (!m_titleBlinked)
            m_ui.BlinkAppTitle();
        m_titleBlinked = true;
        return true;
    }
    m_titleBlinked = false;
    return false;
}

// A file that ends before its document does: its points before the cut enter when the user
// wants them, else the file is skipped.
void TrackOpenQueueImpl::OfferPointsBeforeCut()
{
    const TrackOpenTask task = m_task;
    // Taken out of m_task before the question, so that a tick during the dialog does not ask
    // again; the local copy keeps the points alive for Finish.
    m_task = TrackOpenTask();
    m_state = BUSY;
    if (m_queue.empty())
        return;
    // After "Skip all" the file is dropped without a question.
    const int answer = m_skipAll ? OpenQueueUiI::SKIP_ALL : AskOpenBeforeCut(task);
    if (answer == OpenQueueUiI::SKIP_ALL)
        m_skipAll = true;
    if (answer == OpenQueueUiI::CANCEL) {
        Cancel();
        return;
    }
    m_state = IDLE;
    // Anything but OPEN drops the file, closing the dialog with Escape included.
    Finish(answer == OpenQueueUiI::OPEN, task);
}

int TrackOpenQueueImpl::AskOpenBeforeCut(const TrackOpenTask& task)
{
    OpenQueueUiI::ErrorDialog dialog;
    dialog.title = Translator::LoadStr(FileStringId::WARNING);
    dialog.instruction = Translator::LoadStr(FileStringId::CUT_OFF);
    const std::wstring points = Locale::GetIntString(task.GetDataSet()->GetPointCount());
    dialog.content = task.GetPath() + L".\n\n" + task.GetErrorDesc() + L"\n\n" +
                     Translator::Format(FileStringId::OPEN_BEFORE_CUT, points);
    dialog.buttons.emplace_back(OpenQueueUiI::OPEN, Translator::LoadStr(FileStringId::OPEN_POINTS));
    // No Retry, and "Skip all" only when files wait behind this one, as the head itself counts as
    // 1.
    AddSkipButtons(dialog, false, m_queue.size() > 1);
    return m_ui.ShowOpenError(dialog);
}

int TrackOpenQueueImpl::TryStart(std::wstring& reason)
{
    Entry& head = m_queue.front();
    const int status = m_loads->Verify(head.path, head.type, reason);
    if (status != TrackLoaderI::LS_OK)
        return status;
    // The task is made only after the check passes, so a refused file leaves m_task empty and a
    // cancel in its dialog goes straight to IDLE.
    m_task = TrackOpenTask(boost::make_shared<TrackOpenTaskImpl>());
    m_task.GetImpl().Start(head.path, *m_loads, head.type);
    return TrackLoaderI::LS_OK;
}

bool TrackOpenQueueImpl::StartNext()
{
    int answer = OpenQueueUiI::NOTHING;
    do {
        // Checked on each round, as the head is read again after every dialog.
        if (m_queue.empty())
            return false;
        std::wstring reason;
        const int status = TryStart(reason);
        if (status == TrackLoaderI::LS_OK)
            return true;
        answer = Ask(status, m_queue.front().path, reason);
    } while (answer == OpenQueueUiI::RETRY);
    // Any other answer drops only this file, and a later Poll takes the next one. After CANCEL the
    // queue has already been emptied by Ask.
    if (answer != OpenQueueUiI::CANCEL)
        Finish(false);
    return false;
}

bool TrackOpenQueueImpl::HandleError(int status, const std::wstring& error)
{
    if (m_queue.empty() || status == TrackLoaderI::LS_OK)
        return false;
    const int answer = Ask(status, m_queue.front().path, error);
    // A retry checks the file again, as it may have changed meanwhile.
    if (answer == OpenQueueUiI::RETRY)
        return StartNext();
    if (answer != OpenQueueUiI::CANCEL)
        Finish(false);
    return false;
}

int TrackOpenQueueImpl::Ask(int status, const std::wstring& path, const std::wstring& error)
{
    if (status == TrackLoaderI::LS_OK)
        return OpenQueueUiI::NOTHING;
    // The choice made for an earlier file answers for this one without a dialog.
    if (m_skipAll)
        return OpenQueueUiI::SKIP_ALL;
    std::wstring message = Translator::LoadStr(MessageId(status));
    // The loader's own reason follows in brackets, unless it only repeats the message.
    if (!error.empty() && error != message)
        message += L"\n(" + error + L")";
    OpenQueueUiI::ErrorDialog dialog;
    dialog.isError = status == TrackLoaderI::LS_BAD_FORMAT;
    dialog.title =
        Translator::LoadStr(dialog.isError ? FileStringId::ERROR : FileStringId::WARNING);
    dialog.instruction = Translator::LoadStr(FileStringId::OPEN_ERROR);
    dialog.content = path + L".\n\n" + message;
    AddButtons(dialog, RetryMayHelp(status), m_queue.size() > 1);
    const int answer = m_ui.ShowOpenError(dialog);
    if (answer == OpenQueueUiI::SKIP_ALL)
        m_skipAll = true;
    else if (answer == OpenQueueUiI::CANCEL)
        Cancel();
    return answer;
}

void TrackOpenQueueImpl::Cancel()
{
    // Emptied first, so a load that still ends well finds no entry in Finish and is not handed on.
    m_queue.clear();
    if (m_task.IsValid()) {
        // The worker stops in its own time; until then the task stays valid and no new file
        // starts.
        m_state = CANCELLING;
        m_task.GetProgress()->SetCancel();
    } else {
        m_state = IDLE;
    }
}

void TrackOpenQueueImpl::Finish(bool success, const TrackOpenTask& task)
{
    // Empty after a cancel: there is no file left to report.
    if (m_queue.empty())
        return;
    const FlagGuard guard(m_inFinish);
    m_weights.Advance();
    // Copied and removed before the handlers run, so one that throws does not leave the file
    // queued to be opened again, and one that adds files does not disturb the entry.
    const Entry head = m_queue.front();
    m_queue.pop_front();
    if (success)
        m_openFinished(task, head.type);
    else
        m_fileDropped(head.path);
}

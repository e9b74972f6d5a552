/*
 * Drives the running program from the lines of a command file and writes down what it then shows.
 * A timer calls Poll, which reads new lines and hands each to Run; a line that cannot finish yet
 * is kept and run again on later polls, so the functions behind the verbs are written to be called
 * repeatedly with the same argument. Steps that may open a modal dialog go through Post and run
 * from the event loop, with PostedDone telling when the line is over. Dialog watching and standing
 * answers belong to m_dialogs, which is polled before the lines.
 */
#include "app/shell/uicheck/UiCheckHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include "app/document/bus/BackgroundWork.h"
#include "app/document/files/TracksFileUI.h"
#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ProgressStatusBar.h"
#include "app/shell/frame/TrackView.h"
#include "app/shell/uicheck/UiCheckArgs.h"
#include "app/shell/uicheck/UiCheckCommands.h"
#include "app/shell/uicheck/UiCheckDialogs.h"
#include "app/shell/uicheck/UiCheckElided.h"
#include "app/shell/uicheck/UiCheckFileReport.h"
#include "app/shell/uicheck/UiCheckInput.h"
#include "app/shell/uicheck/UiCheckItemViews.h"
#include "app/shell/uicheck/UiCheckLayoutReport.h"
#include "app/shell/uicheck/UiCheckLegendReport.h"
#include "app/shell/uicheck/UiCheckMapReport.h"
#include "app/shell/uicheck/UiCheckWindowReport.h"
#include "baseui/CommandBars.h"
#include "baseui/HandlerGuard.h"

namespace {

// Also the pace of retries: a waiting line is tried again about ten times a second.
const int kPollMs = 100;
const int kAnswerWaitMs = 10000;
const int kActivationWaitMs = 2000;

// The widget's window title is the last resort, since docks, labels, status bars and buttons are
// widgets as well and would be caught by that test if it came first.
QString TextOf(const QObject* object)
{
    if (const auto* dock = qobject_cast<const QDockWidget*>(object))
        return dock->windowTitle();
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* bar = qobject_cast<const QStatusBar*>(object))
        return bar->currentMessage();
    if (const auto* action = qobject_cast<const QAction*>(object))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->text();
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->windowTitle();
    return QString();
}

QJsonObject Describe(const QObject* object)
{
    QJsonObject entry;
    entry["objectName"] = object->objectName();
    entry["class"] = QString::fromLatin1(object->metaObject()->className());
    entry["text"] = TextOf(object);
    if (const auto* action = qobject_cast<const QAction*>(object)) {
        entry["visible"] = action->isVisible();
        entry["enabled"] = action->isEnabled();
        entry["checked"] = action->isChecked();
    } else if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        entry["visible"] = widget->isVisible();
        entry["enabled"] = widget->isEnabled();
        entry["checked"] = false;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        entry["items"] = items;
        entry["current"] = combo->currentIndex();
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(object))
        entry["view"] = DescribeItemView(*view);
    return entry;
}

// The states of a menu's entries and of its submenus' entries, as each would have them when
// it opens.
void UpdateMenuTree(CommandBars& bars, QMenu* menu)
{
    // An entry without a submenu has a null menu, which ends the recursion here.
    if (!menu)
        return;
    bars.UpdateCommandUI(menu);
    for (QAction* entry : menu->actions())
        UpdateMenuTree(bars, entry->menu());
}

}  // namespace

UiCheckHook::UiCheckHook(const QString& folder, MainFrame& frame, TracksFileUI& files)
    : m_folder(folder), m_frame(frame), m_files(files), m_dialogs(folder), m_mouse(frame)
{
    connect(&m_timer, &QTimer::timeout, this, &UiCheckHook::Poll);
}

QString UiCheckHook::FolderFromEnvironment()
{
    return qEnvironmentVariable("BRV_UI_CHECK");
}

void UiCheckHook::Start()
{
    QDir().mkpath(m_folder);
    // Written only after the folder exists, as opening the file does not create folders.
    Note(QStringLiteral("ready"));
    m_timer.start(kPollMs);
}

void UiCheckHook::Note(const QString& name)
{
    QFile file(m_folder + "/" + name);
    if (file.open(QIODevice::WriteOnly))
        file.write("1\n");
}

void UiCheckHook::Poll()
{
    // Passes on whether a line finished since the previous poll, then clears the flag so that it
    // covers just the lines run below.
    m_dialogs.Poll(m_progressed);
    m_progressed = false;
    if (m_dialogs.Failed()) {
        m_timer.stop();
        return;
    }
    // The waiting line was checked when it was read and m_offset is already past it, so it is run
    // again from memory. Later lines stay unread until it is done, which keeps them in order.
    if (!m_pending.isEmpty()) {
        if (!Run(m_pending))
            return;
        m_pending.clear();
    }
    QFile file(m_folder + "/commands");
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return;
    const QByteArray tail = file.readAll();
    int start = 0;
    // Only text up to a newline counts as a line; a line still being written stays in the file and
    // is read whole by a later poll.
    for (int end = tail.indexOf('\n'); end >= 0; end = tail.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(tail.mid(start, end - start)).trimmed();
        start = end + 1;
        // The position after this line in the whole file. With 130 bytes in the file and a tail of
        // 30 read from offset 100, a newline at index 11 gives start 12 and so 130 - 30 + 12 =
        // 112. It moves before the line runs, so a line that must wait is not read twice.
        m_offset = file.pos() - tail.size() + start;
        ++m_lineNumber;
        if (line.isEmpty())
            continue;
        const QString problem = HookLineProblem(line);
        if (!problem.isEmpty()) {
            m_dialogs.Fail(QStringLiteral("failed: line %1 of commands: %2 (%3)")
                               .arg(m_lineNumber)
                               .arg(line, problem));
            m_timer.stop();
            return;
        }
        if (!Run(line)) {
            m_pending = line;
            return;
        }
        // The program is ending: nothing after the failure runs.
        if (m_dialogs.Failed())
            return;
    }
}

bool UiCheckHook::Run(const QString& line)
{
    // A filter searching on its worker ends with its report or its marks: the next line waits.
    if (BackgroundWork::Instance().IsBusy())
        return false;
    const QString verb = line.section(' ', 0, 0);
    const QString argument = line.section(' ', 1);
    // Stays true when no branch takes the verb, as for "command" without command bars or "close"
    // without a window: such a line is passed over instead of holding up the rest.
    bool done = true;
    HandlerGuard::Run([&] {
        if (verb == "wait-files")
            done = FilesLoaded(argument.toInt());
        else if (verb == "select")
            done = m_frame.GetWnd() &&
                   SelectTrackRows(*m_frame.GetWnd(), SplitHookArguments(argument));
        else if (verb == "current-point")
            done = m_frame.GetWnd() && ClickPointRow(*m_frame.GetWnd(), argument.toInt());
        else if (verb == "key")
            done =
                PressKeys(QKeySequence::fromString(argument.trimmed(), QKeySequence::PortableText));
        else if (verb == "command" && m_frame.GetCommandBars())
            done = PostCommand([this, id = HookCommandId(argument.trimmed(), nullptr)] {
                // Looked up again because this runs later from the event loop, when the command
                // bars may be gone.
                if (m_frame.GetCommandBars())
                    m_frame.GetCommandBars()->Execute(id);
            });
        else if (verb == "dialog")
            done = ClickInDialog(argument);
        else if (verb == "answer")
            done = Answer(argument);
        else if (verb == "answer-each" || verb == "answer-file" || verb == "fill")
            done = RunDialogVerb(verb, SplitHookArguments(argument));
        else if (verb == "wait-dialog")
            done = QApplication::activeModalWidget() &&
                   QApplication::activeModalWidget()->windowTitle() == argument;
        else if (verb == "report")
            done = ReportWhenDrawn(argument);
        else if (verb == "point")
            done = MakePointCurrent(argument.toInt());
        else if (verb == "zoom-active")
            done = m_mouse.ZoomWhenDrawn();
        else if (verb == "snapshot")
            done = m_mouse.Snapshot(m_folder, argument);
        else if (verb == "close" && m_frame.GetWnd())
            done = PostCommand([this] {
                // The window is asked for again for the same reason: it may have gone between
                // posting and running.
                if (m_frame.GetWnd())
                    m_frame.GetWnd()->close();
            });
    });
    // Accumulates over the lines of one poll, so a line that waits does not hide an earlier one
    // that finished.
    m_progressed = m_progressed || done;
    return done;
}

bool UiCheckHook::RunDialogVerb(const QString& verb, const QStringList& words)
{
    const QString first = words.value(0);
    const QString rest = words.mid(1).join(' ');
    if (verb == "answer-each")
        m_dialogs.AddStandingAnswer(first, words.mid(1));
    else if (verb == "answer-file")
        return m_dialogs.AnswerFile(first, rest);
    else if (verb == "fill")
        return m_dialogs.Fill(first, rest);
    return true;
}

bool UiCheckHook::PressKeys(const QKeySequence& keys)
{
    QMainWindow* window = m_frame.GetWnd();
    if (!window)
        return true;
    QWidget* dialog = QApplication::activeModalWidget();
    // Activation is awaited only before the keys are posted. Once they are, they may have closed
    // the dialog or opened another, and the remaining polls just ask whether the step is over.
    if (!m_posted && !Activated(dialog ? *dialog : *window))
        return false;
    const auto press = [window, keys] {
        // The target is chosen when the keys are sent, so a focus change since the posting is
        // respected.
        if (QWidget* target = KeyTarget(*window))
            SendKeys(*target, keys);
    };
    // Keys for a dialog go to it while the command that opened it still waits for it.
    if (dialog) {
        // PostCommand would refuse here, because the command holding the dialog open still counts
        // in m_running. If the keys close the dialog before the next poll, that poll takes the
        // PostCommand path, finds m_posted set and does not send them again.
        if (!m_posted)
            Post(press);
        return PostedDone();
    }
    return PostCommand(press);
}

bool UiCheckHook::Activated(QWidget& top)
{
    if (QApplication::activeWindow() == &top) {
        // Stopped so that the next key press starts a wait of its own.
        m_activation.invalidate();
        return true;
    }
    // Shortcuts work in the active window only, and the window becomes active when the
    // display says so; without a window manager that may never come.
    if (!m_activation.isValid()) {
        // Activation is requested once per wait; the polls that follow only check the clock.
        m_activation.start();
        top.activateWindow();
    }
    if (m_activation.elapsed() < kActivationWaitMs)
        return false;
    // After 2000 ms the keys are sent even though the window never became active, so the script
    // goes on.
    m_activation.invalidate();
    return true;
}

bool UiCheckHook::MakePointCurrent(int index)
{
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    // Keeps the current track and changes only the index within it.
    state.SetCurrentPoint(state.GetTracksState().GetCurrentTrack(), index);
    return true;
}

bool UiCheckHook::PostCommand(const std::function<void()>& work)
{
    // The work is posted by the first call that finds the program free; later polls of the same
    // line skip to PostedDone, so it runs once however long it takes.
    if (!m_posted) {
        // One command at a time: the one before may still wait in its dialog, or its saves
        // may still be written.
        if (m_running > 0 || m_files.GetSaveQueue().IsBusy())
            return false;
        Post(work);
    }
    return PostedDone();
}

bool UiCheckHook::ClickInDialog(const QString& text)
{
    if (!m_posted) {
        // A guarded pointer, since the dialog can be destroyed with its buttons before the queued
        // click runs.
        const QPointer<QAbstractButton> button = ModalDialogButton(text);
        if (!button)
            return false;
        Post([button] {
            if (button)
                button->click();
        });
    }
    return PostedDone();
}

bool UiCheckHook::Answer(const QString& text)
{
    if (!m_posted) {
        // Started by the first poll of the line and kept over the following ones, so the limit
        // covers the whole wait for the button.
        if (!m_answerWait.isValid())
            m_answerWait.start();
        const QPointer<QAbstractButton> button = ModalDialogButton(text);
        if (!button && m_answerWait.elapsed() < kAnswerWaitMs)
            return false;
        m_answerWait.invalidate();
        // The dialog is described before the click, which may close it and take its texts away.
        QJsonObject answer = button ? DescribeModalDialog() : QJsonObject();
        answer["button"] = text;
        answer["pressed"] = !button.isNull();
        if (!button) {
            // When the wait runs out the answer is still recorded, with "pressed" false and no
            // dialog texts, and the line counts as done.
            m_dialogs.WriteAnswer(answer);
            return true;
        }
        Post([this, button, answer] {
            if (button)
                button->click();
            // Comes after the click returns, so if the click itself opens a blocking dialog, the
            // record is written once that one has closed.
            m_dialogs.WriteAnswer(answer);
        });
    }
    return PostedDone();
}

void UiCheckHook::Post(const std::function<void()>& work)
{
    // Shared with the queued call, which sets "finished" when the work returns. PostedDone may
    // have dropped m_posted long before that, while the step was still inside its dialog.
    auto posted = std::make_shared<Posted>();
    m_posted = posted;
    // Queued so that the work does not run inside Poll: a dialog opened by it spins its own event
    // loop, where the timer keeps calling Poll and the next lines can answer the dialog.
    QMetaObject::invokeMethod(
        this,
        [this, posted, work] {
            posted->started = true;
            // A count rather than a flag, because steps nest: a command waiting in its dialog
            // makes it 1, the click posted into that dialog 2, and the two returns bring it back
            // to 0.
            ++m_running;
            HandlerGuard::Run(work);
            --m_running;
            posted->finished = true;
        },
        Qt::QueuedConnection);
}

bool UiCheckHook::PostedDone()
{
    // Needs a posted step, so callers post first. A started step with a modal dialog open counts
    // as done, otherwise the line that answers the dialog would never be read. Dropping m_posted
    // lets the next line post its own step.
    const bool done =
        m_posted->finished || (m_posted->started && QApplication::activeModalWidget());
    if (done)
        m_posted.reset();
    return done;
}

bool UiCheckHook::FilesLoaded(int count) const
{
    TrackOpenQueueImpl& queue = m_files.GetQueue();
    // An idle queue alone is not enough: files may still be queued, or the progress of the last
    // one still be showing.
    if (queue.GetState() != TrackOpenQueueImpl::IDLE || queue.GetQueueSize() > 0 ||
        !StatusCleared())
        return false;
    std::vector<int> ids;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    // More files than asked for also satisfy the wait.
    return static_cast<int>(ids.size()) >= count;
}

bool UiCheckHook::StatusCleared() const
{
    const ProgressStatusBar* status = m_frame.GetStatusBar();
    // Without a status bar there is no progress to wait for.
    return !status || status->IsIdle();
}

bool UiCheckHook::ReportWhenDrawn(const QString& name)
{
    TrackView* map = m_frame.GetTrackView();
    // The frame tick, and so the map, rests while a modal dialog is open.
    if (QApplication::activeModalWidget())
        return Report(name);
    // A report tells of files as saved once their saves are written.
    if (m_files.GetSaveQueue().IsBusy())
        return false;
    // The first poll of a report zooms and remembers the frame count; -1 marks that no zoom has
    // been made. The later polls see a count of 0 or more and do not zoom again.
    if (map && m_zoomFrame < 0) {
        std::vector<int> files;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
        map->ZoomToTracks(files);
        map->GetData().SetRedrawCounter(1);
        m_zoomFrame = map->GetData().GetFrameCount();
        return false;
    }
    // Waits for a frame drawn after the zoom: with 40 remembered, a count of 40 still shows the
    // old view and 41 lets the report go on.
    if (map && map->GetData().GetFrameCount() <= m_zoomFrame)
        return false;
    if (map && !m_tileWait.Settled(map->GetData()))
        return false;
    // Report can ask for another poll. The remembered frame is kept then, so the retry neither
    // zooms nor waits for a new frame.
    if (!Report(name))
        return false;
    // Cleared only after the report is written, so that the next report zooms afresh.
    m_zoomFrame = -1;
    m_tileWait.Reset();
    return true;
}

bool UiCheckHook::Report(const QString& name)
{
    QMainWindow* window = m_frame.GetWnd();
    // Nothing can be described without the window; the line ends without files being written.
    if (!window)
        return true;
    QWidget* dialog = QApplication::activeModalWidget();
    if (!StatusCleared() && !dialog)
        return false;
    // A dialog just opened may not be on the display yet.
    if (dialog && !(dialog->windowHandle() && dialog->windowHandle()->isExposed()))
        return false;
    // Must come before the actions are described below, as they are recorded with the visible,
    // enabled and checked states set here.
    if (CommandBars* bars = m_frame.GetCommandBars()) {
        for (QAction* entry : window->menuBar()->actions())
            UpdateMenuTree(*bars, entry->menu());
    }
    QJsonArray widgets;
    // The search covers all descendants; widgets without an object name are left out, since a
    // reader could not tell them apart.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            widgets.append(Describe(widget));
    }
    QJsonArray actions;
    for (const QAction* action : window->findChildren<QAction*>()) {
        if (action->objectName().startsWith("cmd-"))
            actions.append(Describe(action));
    }
    QJsonArray files;
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> ids;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    for (int id : ids)
        files.append(DescribeFile(holder, id));
    QJsonObject report;
    report["title"] = window->windowTitle();
    QJsonArray iconSizes;
    for (const QSize& size : window->windowIcon().availableSizes())
        iconSizes.append(size.width());
    report["iconSizes"] = iconSizes;
    report["desktopFileName"] = QGuiApplication::desktopFileName();
    // Null when the program has no keyboard focus, which gives an empty name.
    const QWidget* focus = QApplication::focusWidget();
    report["focus"] = focus ? focus->objectName() : QString();
    report["widgets"] = widgets;
    report["actions"] = actions;
    report["files"] = files;
    report["dialog"] = DescribeModalDialog();
    if (TrackView* map = m_frame.GetTrackView())
        report["map"] = DescribeMap(*map, *window);
    report["legend"] = DescribeLegend(*window);
    report["currentPoint"] = DescribeCurrentPoint(holder);
    report["windows"] = DescribeOtherWindows(*window, m_folder + "/" + name);
    report["elided"] = DescribeElided(*window);
    report["layout"] = DescribeLayout(*window, m_frame.GetTrackView());
    QFile json(m_folder + "/" + name + ".json");
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(report).toJson());
    // The picture is taken after the JSON is written, so the JSON file alone does not show that
    // the report is complete.
    if (QScreen* screen = window->screen()) {
        // Paints what changed since the last pass, so the picture matches the report.
        window->repaint();
        if (dialog)
            dialog->repaint();
        const QRect frame = window->frameGeometry();
        // Window 0 stands for the whole screen, so the picture is the screen area of the main
        // window with its frame. A dialog in front of it is included, but only the part within
        // that area.
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(m_folder + "/" + name + ".png");
    }
    return true;
}

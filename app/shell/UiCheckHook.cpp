/*
 * Lets an outside program drive the main window through files in one folder. A timer polls a
 * growing "commands" file and runs its lines strictly in order; a command that cannot finish yet
 * returns false, is kept, and is tried again at the next poll. Work that may open a modal dialog
 * is posted to the event loop, so polling goes on and later lines can answer that dialog. Results
 * come back as files in the same folder: an answers log, and a JSON report with a screenshot for
 * each report name.
 */
#include "app/shell/UiCheckHook.h"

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
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include "app/document/TrackI.h"
#include "app/document/TrackTreeHolder.h"
#include "app/document/TracksFileUI.h"
#include "app/document/TracksStateHolderImpl.h"
#include "app/mapview/TrackViewData.h"
#include "app/shell/MainFrame.h"
#include "app/shell/ProgressStatusBar.h"
#include "app/shell/TrackView.h"
#include "app/shell/UiCheckItemViews.h"
#include "app/shell/UiCheckLegendReport.h"
#include "app/shell/UiCheckMapReport.h"
#include "app/shell/UiCheckWindowReport.h"
#include "baseui/CommandBars.h"
#include "baseui/HandlerGuard.h"

namespace {

// The pause between polls, and so also between two tries of a waiting command.
const int kPollMs = 100;
// How long an "answer" command looks for its button before it records that none was pressed, about
// 100 polls.
const int kAnswerWaitMs = 10000;

// The order of the tests matters: dock windows, labels and buttons are widgets too, so the general
// widget test has to come last or they would give their window title instead of their own text.
QString TextOf(const QObject* object)
{
    if (const auto* dock = qobject_cast<const QDockWidget*>(object))
        return dock->windowTitle();
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* action = qobject_cast<const QAction*>(object))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->text();
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->windowTitle();
    return QString();
}

// Actions and widgets get the same keys, so a reader can treat both lists alike. The check state
// is read from actions only; a widget's entry holds a fixed false.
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
    // Stands apart from the chain above because a combo box is also a widget and needs both sets
    // of values.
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

// A label as the user reads it: "&&" is a literal "&", any other "&" marks the shortcut.
QString Plain(const QString& label)
{
    QString plain;
    for (int i = 0; i < label.size(); ++i) {
        // Skips the mark and copies what follows it, so "S&ave && quit" becomes "Save & quit". An
        // ampersand at the very end has nothing after it and is kept.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        plain += label[i];
    }
    return plain;
}

// Finds a button of the topmost modal dialog by its text. Shortcut marks are removed on both
// sides, so "OK" finds "&OK". Hidden and disabled buttons do not match, which makes the callers
// wait until the button can really be pressed. Null when there is no dialog or no match.
QAbstractButton* DialogButton(const QString& label)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return nullptr;
    const QString wanted = Plain(label);
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && Plain(button->text()) == wanted)
            return button;
    }
    return nullptr;
}

// The modal dialog on top: its title and the texts it shows (labels, list rows, buttons).
QJsonObject DescribeDialog()
{
    const QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return QJsonObject();
    QJsonArray texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(Plain(label->text()));
    }
    for (const QListWidget* list : dialog->findChildren<QListWidget*>()) {
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(Plain(button->text()));
    }
    // The start of a long text (the licence), enough to know it.
    for (const QTextEdit* text : dialog->findChildren<QTextEdit*>())
        texts.append(text->toPlainText().simplified().left(200));
    QJsonObject entry;
    entry["title"] = dialog->windowTitle();
    entry["texts"] = texts;
    return entry;
}

// Where and when: longitude, latitude and the time in seconds (0 for none).
QJsonObject DescribePoint(const TrackI& track, int index)
{
    // The index must lie inside the track; the callers check the point count first.
    TrackPoint point;
    track.GetPoint(index, point);
    QJsonObject entry;
    entry["x"] = point.position.x;
    entry["y"] = point.position.y;
    entry["time"] = point.time.GetAbsSeconds();
    return entry;
}

// A file without attributes or track still gets an entry, with an empty path and zero counts. The
// node is read without such a check, so the id has to be one the tree reader knows.
QJsonObject DescribeFile(TrackTreeHolder& holder, int id)
{
    QJsonObject file;
    const auto attr = holder.GetFileAttr(id);
    file["path"] = attr ? QString::fromStdWString(attr->path) : QString();
    file["modified"] = attr ? attr->modified : 0;
    file["name"] = QString::fromStdWString(holder.GetReader()->GetNode(id).name);
    const auto track = holder.GetTrack(id);
    file["points"] = track ? track->GetPointCount() : 0;
    file["valid"] = track ? track->GetNav().GetValidCount() : 0;
    if (track && track->GetPointCount() > 0) {
        file["firstPoint"] = DescribePoint(*track, 0);
        file["lastPoint"] = DescribePoint(*track, track->GetPointCount() - 1);
    }
    return file;
}

// The current point of the tracks state with its track's point count and its position.
QJsonObject DescribeCurrentPoint(TrackTreeHolder& holder)
{
    const std::pair<int, int> current =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    QJsonObject entry;
    entry["track"] = current.first;
    entry["index"] = current.second;
    const auto track = holder.GetTrack(current.first);
    entry["trackPoints"] = track ? track->GetPointCount() : 0;
    // The current index need not fit the track, for instance when no point is current, so the
    // position is added only after this range check.
    if (track && current.second >= 0 && current.second < track->GetPointCount())
        entry["point"] = DescribePoint(*track, current.second);
    return entry;
}

}  // namespace

// Only wires the timer; nothing is read or written before Start.
UiCheckHook::UiCheckHook(const QString& folder, MainFrame& frame, TracksFileUI& files)
    : m_folder(folder), m_frame(frame), m_files(files), m_mouse(frame)
{
    connect(&m_timer, &QTimer::timeout, this, &UiCheckHook::Poll);
}

// The result is empty when the variable is not set.
QString UiCheckHook::FolderFromEnvironment()
{
    return qEnvironmentVariable("BRV_UI_CHECK");
}

// The folder is made first because the "ready" file goes into it. That file tells the other side
// that commands will now be read.
void UiCheckHook::Start()
{
    QDir().mkpath(m_folder);
    Note(QStringLiteral("ready"));
    m_timer.start(kPollMs);
}

// The file's presence is the message; its content does not matter.
void UiCheckHook::Note(const QString& name)
{
    QFile file(m_folder + "/" + name);
    if (file.open(QIODevice::WriteOnly))
        file.write("1\n");
}

// One round: first the command left over from before, then new lines. While the old command still
// waits, nothing new is read, which keeps the commands in order.
void UiCheckHook::Poll()
{
    if (!m_pending.isEmpty()) {
        if (!Run(m_pending))
            return;
        m_pending.clear();
    }
    // The file is opened afresh each time and read from the first unused byte, so the other side
    // can keep appending. If it does not exist yet, the next poll looks again.
    QFile file(m_folder + "/commands");
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return;
    const QByteArray tail = file.readAll();
    int start = 0;
    // Only lines closed by a newline are taken. A line still being written stays in the file for a
    // later poll.
    for (int end = tail.indexOf('\n'); end >= 0; end = tail.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(tail.mid(start, end - start)).trimmed();
        start = end + 1;
        // After the read, the position is the end of the data, so position minus tail size is
        // where this read began. With a start at byte 20, 30 bytes read and a first line of 12
        // bytes, this gives 50 - 30 + 12 = 32. It is set before the command runs: a command that
        // has to wait is kept in m_pending and not read again.
        m_offset = file.pos() - tail.size() + start;
        if (line.isEmpty())
            continue;
        if (!Run(line)) {
            m_pending = line;
            return;
        }
    }
}

// Splits the line at the first space and runs its verb; the argument keeps its own spaces, which
// button texts and dialog titles need. False means "not yet, try again".
bool UiCheckHook::Run(const QString& line)
{
    const QString verb = line.section(' ', 0, 0);
    const QString argument = line.section(' ', 1);
    // Starts as true so that an unknown verb, or one whose window or command bars do not exist, is
    // passed over and does not hold up the lines after it.
    bool done = true;
    HandlerGuard::Run([&] {
        if (verb == "wait-files")
            done = FilesLoaded(argument.toInt());
        else if (verb == "select")
            done = Select(argument.split(' ', Qt::SkipEmptyParts));
        else if (verb == "command" && m_frame.GetCommandBars())
            done = PostCommand([this, id = argument.toUInt()] {
                // Asked again because the posted work runs later, when the bars may be gone.
                if (m_frame.GetCommandBars())
                    m_frame.GetCommandBars()->Execute(id);
            });
        else if (verb == "dialog")
            done = ClickInDialog(argument);
        else if (verb == "answer")
            done = Answer(argument);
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
                // The window too may have gone between posting and running.
                if (m_frame.GetWnd())
                    m_frame.GetWnd()->close();
            });
    });
    return done;
}

// The index counts in the current track, so a "select" has to come first.
bool UiCheckHook::MakePointCurrent(int index)
{
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    state.SetCurrentPoint(state.GetTracksState().GetCurrentTrack(), index);
    return true;
}

// The first call posts the work; the following polls find m_posted set and only ask whether it is
// done, so a retry does not run the command twice.
bool UiCheckHook::PostCommand(const std::function<void()>& work)
{
    if (!m_posted) {
        // One command at a time: the one before may still wait in its dialog.
        if (m_running > 0)
            return false;
        Post(work);
    }
    return PostedDone();
}

// Unlike PostCommand it does not look at m_running, because the command that opened the dialog is
// normally still running while its button is pressed. With no such button it keeps waiting,
// without a time limit.
bool UiCheckHook::ClickInDialog(const QString& text)
{
    if (!m_posted) {
        const QPointer<QAbstractButton> button = DialogButton(text);
        if (!button)
            return false;
        // The dialog may close and delete its button before this runs; the guarded pointer is then
        // null.
        Post([button] {
            if (button)
                button->click();
        });
    }
    return PostedDone();
}

// Presses a button like ClickInDialog, but gives up after a time and leaves a record either way,
// so an expected dialog that never comes does not block the later commands.
bool UiCheckHook::Answer(const QString& text)
{
    if (!m_posted) {
        // The clock starts at the first try and runs on over the retries.
        if (!m_answerWait.isValid())
            m_answerWait.start();
        const QPointer<QAbstractButton> button = DialogButton(text);
        if (!button && m_answerWait.elapsed() < kAnswerWaitMs)
            return false;
        // Lets the next answer start a wait of its own.
        m_answerWait.invalidate();
        // The dialog is described before the click, since the click may close it.
        QJsonObject answer = button ? DescribeDialog() : QJsonObject();
        answer["button"] = text;
        answer["pressed"] = !button.isNull();
        if (!button) {
            WriteAnswer(answer);
            return true;
        }
        // The record is written after the click returns, so if the click opens a further modal
        // dialog, the line appears only once that one has closed.
        Post([this, button, answer] {
            if (button)
                button->click();
            WriteAnswer(answer);
        });
    }
    return PostedDone();
}

// One compact JSON object per line, added at the end, so earlier answers stay.
void UiCheckHook::WriteAnswer(const QJsonObject& answer)
{
    QFile file(m_folder + "/answers");
    if (file.open(QIODevice::Append))
        file.write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + "\n");
}

// Queues the work so that the poll returns before it starts. The work holds its own share of the
// Posted record, because PostedDone may drop m_posted while the work is still inside a dialog.
void UiCheckHook::Post(const std::function<void()>& work)
{
    auto posted = std::make_shared<Posted>();
    m_posted = posted;
    QMetaObject::invokeMethod(
        this,
        [this, posted, work] {
            posted->started = true;
            // A count and not a flag, since calls nest: a command waiting in its dialog and the
            // click that answers it make 2.
            ++m_running;
            HandlerGuard::Run(work);
            --m_running;
            posted->finished = true;
        },
        Qt::QueuedConnection);
}

// Needs m_posted to be set. Work counts as done when it has returned, or when it has started and a
// modal dialog is open. Without the second case a command that opens a dialog would block the very
// line meant to answer it.
bool UiCheckHook::PostedDone()
{
    const bool done =
        m_posted->finished || (m_posted->started && QApplication::activeModalWidget());
    if (done)
        m_posted.reset();
    return done;
}

// True once the queue is idle and empty, the status bar has cleared, and at least the given number
// of files is in the tree; three files satisfy a wait for two.
bool UiCheckHook::FilesLoaded(int count) const
{
    TrackOpenQueueImpl& queue = m_files.GetQueue();
    if (queue.GetState() != TrackOpenQueueImpl::IDLE || queue.GetQueueSize() > 0 ||
        !StatusCleared())
        return false;
    std::vector<int> ids;
    TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    return static_cast<int>(ids.size()) >= count;
}

// Without a status bar there is nothing to wait for.
bool UiCheckHook::StatusCleared() const
{
    const ProgressStatusBar* status = m_frame.GetStatusBar();
    return !status || status->IsIdle();
}

// Matches plain file names, without folders; if two files share a name, the first in the tree is
// taken. The names come split at spaces, so a name with a space in it cannot be given.
bool UiCheckHook::Select(const QStringList& names)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> files;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    std::vector<int> chosen;
    for (const QString& name : names) {
        for (int id : files) {
            const auto attr = holder.GetFileAttr(id);
            if (attr && QString::fromStdWString(attr->GetFileName()) == name) {
                chosen.push_back(id);
                break;
            }
        }
    }
    // A partial match selects nothing and is tried again, as a file may still be loading. The
    // first name given becomes the current track.
    if (chosen.empty() || chosen.size() != static_cast<size_t>(names.size()))
        return false;
    TracksStateHolderImpl::Instance().SetActiveTracks(chosen, chosen.front());
    return true;
}

// Works over several polls: zoom to the files, wait for a newer frame, wait for the map tiles,
// then write the report. A negative m_zoomFrame means the zoom has not been asked for yet.
bool UiCheckHook::ReportWhenDrawn(const QString& name)
{
    TrackView* map = m_frame.GetTrackView();
    // The frame tick, and so the map, rests while a modal dialog is open.
    if (QApplication::activeModalWidget())
        return Report(name);
    if (map && m_zoomFrame < 0) {
        std::vector<int> files;
        TrackTreeHolder::Instance().GetReader()->GetIds(TrackTreeElemI::FILE, files);
        map->ZoomToTracks(files);
        map->GetData().SetRedrawCounter(1);
        m_zoomFrame = map->GetData().GetFrameCount();
        return false;
    }
    // The frame count from the time of the zoom is not enough: if it was 41, the view counts as
    // drawn from 42 on.
    if (map && map->GetData().GetFrameCount() <= m_zoomFrame)
        return false;
    if (map && !m_tileWait.Settled(map->GetData()))
        return false;
    // If the report has to wait, the zoom state is kept, so the next try goes on from here and
    // does not zoom again.
    if (!Report(name))
        return false;
    m_zoomFrame = -1;
    m_tileWait.Reset();
    return true;
}

// Writes name.json and then name.png. False asks for another try; without a main window there is
// nothing to describe, so the command ends.
bool UiCheckHook::Report(const QString& name)
{
    QMainWindow* window = m_frame.GetWnd();
    if (!window)
        return true;
    QWidget* dialog = QApplication::activeModalWidget();
    // With a modal dialog open the frame tick rests and the status bar could not clear, so it is
    // not waited for then.
    if (!StatusCleared() && !dialog)
        return false;
    // A dialog just opened may not be on the display yet.
    if (dialog && !(dialog->windowHandle() && dialog->windowHandle()->isExposed()))
        return false;
    // Brings the menu entries up to date first, so that the enabled and checked states reported
    // below are current.
    if (CommandBars* bars = m_frame.GetCommandBars()) {
        for (QAction* entry : window->menuBar()->actions())
            bars->UpdateCommandUI(entry->menu());
    }
    QJsonArray widgets;
    // Only widgets with an object name are listed, as a reader finds them by it.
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
    report["widgets"] = widgets;
    report["actions"] = actions;
    report["files"] = files;
    report["dialog"] = DescribeDialog();
    if (TrackView* map = m_frame.GetTrackView())
        report["map"] = DescribeMap(*map, *window);
    report["legend"] = DescribeLegend(*window);
    report["currentPoint"] = DescribeCurrentPoint(holder);
    report["windows"] = DescribeOtherWindows(*window, m_folder + "/" + name);
    QFile json(m_folder + "/" + name + ".json");
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(report).toJson());
    if (QScreen* screen = window->screen()) {
        // Paints what changed since the last pass, so the picture matches the report.
        window->repaint();
        if (dialog)
            dialog->repaint();
        const QRect frame = window->frameGeometry();
        // Takes the picture from the screen and not from the window, so a dialog lying over the
        // window's frame is in it too.
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(m_folder + "/" + name + ".png");
    }
    return true;
}

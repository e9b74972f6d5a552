#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "app/shell/uicheck/UiCheckDialogs.h"
#include "app/shell/uicheck/UiCheckMouse.h"
#include "app/shell/uicheck/UiCheckTileWait.h"

class MainFrame;
class QKeySequence;
class QWidget;
class TracksFileUI;

// The test hook of the real program, on when BRV_UI_CHECK names a folder: once the window
// shows it writes "ready" there, then follows the lines appended to the file "commands":
//   wait-files N   wait until N files are in the document, the open queue is idle and the
//                  status bar's progress has cleared
//   select PATH... wait until the track-list rows of these paths ("ride.gpx/Track 1/Segment 2";
//                  a bare name is a file's, without folder) exist, then select them as a click
//                  on the first and Ctrl+clicks on the others would: they become the active
//                  tracks, the last one current
//   current-point ROW  focus and select the point-list row as a click does
//   key KEYS       send the key sequence (QKeySequence text, "Ctrl+B") as presses and releases
//                  to the focused widget of the modal dialog on top, else of the window
//   answer-each TITLE TEXT...  from now on answer every modal dialog of that title: click the
//                  first TEXT but the last that names a radio button or check box, press the
//                  button of the last TEXT, and append the answer to "answers"
//   answer-file PATH [FILTER]  give the file dialog ("dlg-file") on top, or the next one within
//                  10 s, the filter (its name, or the start of it) and that file name, and
//                  accept it once the dialog has listed its folder and its name field still
//                  holds the name; append the paths the program chose to "answers". A path
//                  chosen other than PATH (but for an extension added) fails the check
//                  (UiCheckFileAnswer.h)
//   fill ID TEXT   type TEXT into the control of object name ID of the modal dialog on top (or
//                  of the next one within 10 s), over its text
//   command NAME   post the command, once no earlier posted step is still running: the name
//                  of its constant in the code ("FilterUI::CMD_LOCAL") or its number
//                  (UiCheckCommands.h)
//   wait-dialog TITLE  wait until the modal dialog on top has this title
//   dialog TEXT    post a click on the button, radio button or check box labelled TEXT ("&"
//                  ignored) of the modal dialog on top, once there is one
//   answer TEXT    press the button labelled TEXT ("&" ignored) of the modal dialog on top, or
//                  of the next one within 10 s, and append a line to the file "answers": the
//                  dialog's title and texts, the button and whether it was pressed
//   report NAME    zoom the map to all tracks and, once it has drawn them (at once while a
//                  dialog is open), write NAME.json (named widgets, item views with their rows
//                  (UiCheckItemViews.h), the cmd- actions with their
//                  state after an update pass over every menu and submenu, the files with their
//                  name, point and valid counts and modified flag, first and last point and digest
//                  (UiCheckFileReport.h), the current point, the focused widget's object name
//                  ("focus"), the title, the open dialog's title
//                  and texts, the map: UiCheckMapReport.h; the legend: UiCheckLegendReport.h; the
//                  start of a dialog's long text; "elided", the texts shown cut: UiCheckElided.h;
//                  "layout", panes, toolbars and attribution: UiCheckLayoutReport.h)
//                  and NAME.png (the window as the display shows
//                  it); it waits until the status bar's progress has cleared, unless a dialog is
//                  open (the frame tick, and so the bar, rests then)
//   point N        make point N of the current track the current point
//   zoom-active    zoom the map to the active tracks and wait until it has drawn them
//   snapshot NAME  write NAME.json and NAME.png of the map as it is (UiCheckMouse.h)
//   close          post the window's close, as the user's click does
// Arguments of select, answer-each, answer-file and fill are words, or texts in double quotes
// (UiCheckArgs.h); a TEXT or FILTER of several unquoted words is those words joined by one space.
// A line of an unknown verb, or whose arguments the verb cannot take (HookLineProblem), fails
// the check before it runs: "failed: line N of commands: LINE (PROBLEM)" in the file "failure"
// and exit code 3, as for a dialog left unanswered.
// A modal dialog left 10 s while the hook finishes no line and no standing answer takes it
// fails the check (UiCheckDialogs.h): "failed: <title>: <texts>" in the file "failure" and
// exit code 3.
// A posted step is done when it has returned or opened a modal dialog, so the hook reads on
// while a dialog waits for an answer. It polls the file on a timer and never blocks the GUI
// thread.
class UiCheckHook : public QObject
{
    Q_OBJECT

public:
    UiCheckHook(const QString& folder, MainFrame& frame, TracksFileUI& files);

    // The folder from the environment; empty when the hook is off.
    static QString FolderFromEnvironment();

    void Start();

private:
    void Poll();
    // True when the command is done (wait-files may need more polls).
    bool Run(const QString& line);
    bool FilesLoaded(int count) const;
    bool StatusCleared() const;
    bool RunDialogVerb(const QString& verb, const QStringList& words);
    bool PressKeys(const QKeySequence& keys);
    // True once the window is the active one, or after a while of asking for it in vain.
    bool Activated(QWidget& top);
    bool MakePointCurrent(int index);
    // True once the report is written; the first call zooms the map.
    bool ReportWhenDrawn(const QString& name);
    bool Report(const QString& name);
    void Note(const QString& text);

    // A step run by a queued call; see the header comment.
    struct Posted
    {
        bool started = false;
        bool finished = false;
    };
    bool PostCommand(const std::function<void()>& work);
    bool ClickInDialog(const QString& text);
    bool Answer(const QString& text);
    void Post(const std::function<void()>& work);
    bool PostedDone();

    QString m_folder;
    MainFrame& m_frame;
    TracksFileUI& m_files;
    QTimer m_timer;
    qint64 m_offset = 0;
    // Lines of "commands" read so far, empty ones included.
    int m_lineNumber = 0;
    QString m_pending;
    std::shared_ptr<Posted> m_posted;
    // Posted steps started and not returned: a modal dialog holds the one that opened it.
    int m_running = 0;
    // The map's frame count when the report zoomed it; -1 while no report waits.
    int m_zoomFrame = -1;
    UiCheckTileWait m_tileWait;
    // Runs while an answer waits for its dialog.
    QElapsedTimer m_answerWait;
    // Runs while a key press waits for its window to become active.
    QElapsedTimer m_activation;
    UiCheckDialogs m_dialogs;
    // A line finished since the last poll (the dialog watch counts it as progress).
    bool m_progressed = false;
    UiCheckMouse m_mouse;
};

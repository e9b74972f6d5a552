#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class MainFrame;
class TracksFileUI;

// The test hook of the real program, on when BRV_UI_CHECK names a folder: once the window
// shows it writes "ready" there, then follows the lines appended to the file "commands":
//   wait-files N   wait until N files are in the document and the open queue is idle
//   command ID     run the command
//   report NAME    write NAME.json (named widgets and the cmd- actions with their state, the
//                  files with their point counts, the title) and NAME.png (the window as the
//                  display shows it)
//   close          close the window the normal way
// It polls the file on a timer and never blocks the GUI thread.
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
    void Report(const QString& name);
    void Note(const QString& text);

    QString m_folder;
    MainFrame& m_frame;
    TracksFileUI& m_files;
    QTimer m_timer;
    qint64 m_offset = 0;
    QString m_pending;
};

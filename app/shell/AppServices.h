#pragma once

#include <memory>

class FileCommandsWindow;
class OpenQueueWindow;
class TracksFileUI;

// The command modules that several parts of the program reach: the file commands (which own
// the open queue), with their dialogs over the main window. Created on first use, destroyed at
// process exit in reverse order.
class AppServices
{
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    static AppServices& Instance();
    static TracksFileUI& GetTracksFileUI() { return *Instance().m_tracksFileUI; }

private:
    std::unique_ptr<FileCommandsWindow> m_fileWindow;
    std::unique_ptr<OpenQueueWindow> m_queueWindow;
    std::unique_ptr<TracksFileUI> m_tracksFileUI;
};

#pragma once

#include <memory>

#include <QRect>

#include <boost/shared_ptr.hpp>

#include "app/shell/update/UpdaterUI.h"

class ExitSignals;
class FilterUI;
class FrameTickDriver;
class MainFrame;
class MonotonicClock;
class TracksFileUI;
class UiCheckHook;

// The program's start-up, heartbeat and end. InitInstance runs, in this order: the settings'
// application key and the resources; the frame object (no widget yet); the single-instance
// check (a second start hands its files over and ends here); the window with its command bars,
// panes and status bar; the update hand-off (an update whose installation starts ends the
// program before the window shows); the first size from the command line, at (10, 10), or
// maximised. Run turns the event loop with the frame tick driver until the window closes;
// ExitInstance moves AppExit to Exiting, which frees the single-instance lock.
//
// SIGTERM and SIGHUP close the window as one that cannot ask (CloseSequence::CloseUnasked); a
// session manager that ends the desktop session asks the close question first.
class MainApp
{
public:
    struct Parts
    {
        TracksFileUI* files = nullptr;                  // the program's own when null
        FilterUI* filters = nullptr;                    // the program's own when null
        boost::shared_ptr<MonotonicClock> clock;        // the system clock when null
        std::shared_ptr<UpdateHandoffI> updateHandoff;  // the update service when null
        UpdaterUI::Parts updater;                       // how the update service is made
        bool singleInstance = true;
    };

    MainApp();
    explicit MainApp(Parts parts);
    ~MainApp();

    // True to enter the event loop; otherwise GetExitCode says how the process ends.
    bool InitInstance();
    // The event loop; the result of ExitInstance.
    int Run();
    int ExitInstance();

    int GetExitCode() const { return m_exitCode; }
    MainFrame* GetFrame() const { return m_frame.get(); }
    FrameTickDriver* GetTickDriver() const { return m_tick.get(); }

    // Where the window goes for a command-line size: maximised for a size below 1.
    static bool PlaceWindow(int width, int height, int& x, int& y);
    // Where a maximised window returns when the user restores it: four fifths of the screen's
    // available area, in its middle.
    static QRect NormalPlace(const QRect& screen);

private:
    void ShowWindow();
    void StartHeartbeat();
    bool TakeSingleInstance(TracksFileUI& files);
    void CatchExitSignals();
    void HandleEndOfSession();

    Parts m_parts;
    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<FrameTickDriver> m_tick;
    std::unique_ptr<UiCheckHook> m_uiCheck;
    std::unique_ptr<ExitSignals> m_signals;
    int m_exitCode = 0;
};

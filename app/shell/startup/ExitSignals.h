#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, a shutdown, kill) reach the program as a call on the GUI thread
// instead of ending it at once: the handler only writes the signal's number into a pipe whose
// reading end the event loop watches. One object at a time; destroying it gives both signals
// back their default action.
class ExitSignals : public QObject
{
public:
    // Called with the signal's number, on the GUI thread, once per signal received.
    explicit ExitSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~ExitSignals() override;
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // False when the pipe could not be made: the signals keep their default action.
    bool IsInstalled() const { return m_notifier != nullptr; }

private:
    void OnReadable();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

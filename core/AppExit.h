#pragma once

#include <boost/signals2/signal.hpp>

// How far the application has got in shutting down, and the signal that tells every library
// when it moves on. Stages move Running -> Closing -> Exiting; the main program announces them,
// background work polls GetStage or connects to the signal and stops itself.
//
// Announcing a stage stores it, then calls every slot with it on the announcing thread, one
// announcement at a time. GetStage never waits, so a slot or a thread that a slot joins may
// read it; a slot must not announce a stage itself.
class AppExit
{
public:
    enum Stage
    {
        Running = 0,
        Closing = 1,
        Exiting = 2
    };
    typedef boost::signals2::signal<void(Stage)> Signal;

    // Creates the process-wide state at Running when it does not exist yet.
    static void OnStart();
    // Closing, then the signal with it. May be called again; each call fires again.
    static void OnClose();
    // Exiting, then the signal with it.
    static void OnExit();
    static Stage GetStage();
    static Signal& GetSignal();

    AppExit() = delete;
};

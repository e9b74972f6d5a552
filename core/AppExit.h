#pragma once

#include <boost/signals2/signal.hpp>

// How far the application has got in shutting down, and the signal that tells every library
// when it moves on. Stages move 0 running -> 1 closing -> 2 exiting; the main program announces
// them, background work polls GetStage or connects to the signal and stops itself.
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
    typedef boost::signals2::signal<void(int)> Signal;

    // Creates the process-wide state at stage 0 when it does not exist yet.
    static void OnStart();
    // Stage 1, then the signal with 1. May be called again; each call fires again.
    static void OnClose();
    // Stage 2, then the signal with 2.
    static void OnExit();
    static Stage GetStage();
    static Signal& GetSignal();

    AppExit() = delete;
};

#pragma once

#include <cstddef>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

// The program's heartbeat: two groups of slots that the message loop fires about every 20 ms
// on the GUI thread. Every slot of the first group runs before any slot of the second.
//
// A tick never nests: a slot that opens a modal dialog keeps the loop turning, and a tick fired
// from there returns at once. The guard is released however the tick ends, a slot's exception
// included (the exception goes on to the caller).
//
// Users keep the returned connection in a scoped_connection, so that it ends with them; their
// destructors never reach for the process-wide object, which may already be gone at exit.
typedef boost::signals2::signal<void()> FrameTickSignal;

boost::signals2::connection ConnectFrameTick(const FrameTickSignal::slot_type& slot);
// Second group; only the update-event pump belongs here.
boost::signals2::connection ConnectFrameTickLate(const FrameTickSignal::slot_type& slot);
// Slots connected to the second group (for tests and diagnostics).
std::size_t CountFrameTickLate();
// Runs one tick; does nothing while a tick is running.
void FireFrameTick();

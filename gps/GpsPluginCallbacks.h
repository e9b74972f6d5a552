#pragma once

#include <functional>

#include "gps/GpsPluginApi.h"

// Plug-ins call back through plain functions that carry no context: each wrapper takes one of
// a fixed set of function pairs, which pass the calls on to the handlers it gave. A callback
// runs under its pair's lock, so Release waits for a call in progress.
namespace GpsPluginCallbacks {

constexpr int PAIRS = 8;

typedef std::function<void(const char* bytes, int length)> DataHandler;
typedef std::function<void(int code)> ErrorHandler;

// The number of the pair now routed to the handlers; -1 when every pair is taken.
int Acquire(DataHandler data, ErrorHandler error);
// Stops the routing; a call in progress on another thread ends first.
void Release(int pair);

GpsDataCallback DataCallback(int pair);
GpsErrorCallback ErrorCallback(int pair);

}  // namespace GpsPluginCallbacks

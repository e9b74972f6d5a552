// A GPS device plug-in for the tests. On command it streams bytes and error codes to the
// wrapper's callbacks from a thread of its own, once or over and over; it counts the calls of
// its entry points. Built twice: once whole, once without "TnvPluginInfo".
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "core/PluginLoader.h"
#include "gps/GpsPluginApi.h"
#include "gps/tests/plugins/FakeGpsControl.h"

namespace {

// Either bytes or an error code. Any negative error value marks bytes, so codes to be delivered
// must be 0 or more.
struct Item
{
    std::string bytes;
    int error;  // -1: bytes
};

// Guards the globals below except the thread object, which is joined without it; connect,
// disconnect and reset must therefore not overlap. It is not recursive, so entry points call Count
// and StopStream before they lock it.
std::mutex g_mutex;
std::condition_variable g_changed;
GpsDataCallback g_data = nullptr;
GpsErrorCallback g_error = nullptr;
std::deque<Item> g_queue;
std::string g_repeat;
int g_repeatChunk = 0;
bool g_streaming = false;  // the thread runs
// The item leaves the queue before its callback runs, so an empty queue alone does not mean
// delivered.
bool g_busy = false;       // an item is being delivered
std::thread g_thread;
bool g_connectResult = true;
bool g_disconnectResult = true;
int g_calls[FakeGpsControl::ENTRY_COUNT] = {};
std::wstring g_port;

void Count(int entry)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_calls[entry];
}

// Takes the next item, or the next chunk of the repeated bytes; false when asked to stop.
bool NextItem(std::unique_lock<std::mutex>& lock, Item& item, size_t& repeatAt)
{
    g_changed.wait(lock, [] { return !g_streaming || !g_queue.empty() || !g_repeat.empty(); });
    // Stopping comes before the queue: items still waiting stay there and go out after the next
    // connect, unless a reset clears them.
    if (!g_streaming)
        return false;
    if (!g_queue.empty()) {
        item = g_queue.front();
        g_queue.pop_front();
        return true;
    }
    // Starts over at the end: 10 bytes in chunks of 4 go out as 4, 4, 2, then 4 again. It also
    // catches an offset left beyond the end of a shorter new text, for which substr would throw.
    if (repeatAt >= g_repeat.size())
        repeatAt = 0;
    item = {g_repeat.substr(repeatAt, g_repeatChunk), -1};
    repeatAt += item.bytes.size();
    return true;
}

void Stream()
{
    size_t repeatAt = 0;
    std::unique_lock<std::mutex> lock(g_mutex);
    Item item;
    while (NextItem(lock, item, repeatAt)) {
        g_busy = true;
        // The callbacks are copied under the lock and called without it, so they may use entry
        // points that lock. They must not connect or disconnect, which would make this thread join
        // itself. Without a callback the item is dropped.
        const GpsDataCallback data = g_data;
        const GpsErrorCallback error = g_error;
        lock.unlock();
        if (item.error >= 0 && error)
            error(item.error);
        else if (item.error < 0 && data)
            data(item.bytes.data(), static_cast<int>(item.bytes.size()));
        lock.lock();
        g_busy = false;
        g_changed.notify_all();
    }
}

void StopStream()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_streaming = false;
        g_changed.notify_all();
    }
    // Joined after unlocking, because the thread needs the mutex to see the flag and leave.
    if (g_thread.joinable())
        g_thread.join();
}

void Queue(Item item)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(item));
    g_changed.notify_all();
}

}  // namespace

GPS_PLUGIN_EXPORT void GpsSetEventCallback(GpsDataCallback callback)
{
    Count(0);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_data = callback;
}

GPS_PLUGIN_EXPORT void GpsSetErrorCallback(GpsErrorCallback callback)
{
    Count(1);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_error = callback;
}

GPS_PLUGIN_EXPORT const wchar_t* GpsGetDeviceStr()
{
    Count(2);
    return L"Fake GPS";
}

GPS_PLUGIN_EXPORT bool GpsConnect(const wchar_t* port)
{
    Count(3);
    // The old thread must be joined first, since assigning to a joinable std::thread ends the
    // program. A refused connect thus also leaves the stream stopped.
    StopStream();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_port = port ? port : L"";
    if (!g_connectResult)
        return false;
    g_streaming = true;
    // The new thread waits for the mutex until this function returns.
    g_thread = std::thread(&Stream);
    return true;
}

// Stops the stream (no callback after this returns) whatever it is told to return.
GPS_PLUGIN_EXPORT bool GpsDisconnect()
{
    Count(4);
    StopStream();
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_disconnectResult;
}

GPS_PLUGIN_EXPORT bool GpsIsConnected()
{
    Count(5);
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_streaming;
}

#ifndef FAKE_GPS_WITHOUT_INFO
GPS_PLUGIN_EXPORT const PluginInfo* TnvPluginInfo()
{
    static const PluginInfo info = {{L"Fake GPS", L"", L"", L"", L"", L"", nullptr}, {1, 0, 0}};
    return &info;
}
#endif

FAKE_GPS_EXPORT void FakeGpsSend(const char* bytes, int length)
{
    Queue({std::string(bytes, static_cast<size_t>(length)), -1});
}

FAKE_GPS_EXPORT void FakeGpsSendError(int code)
{
    Queue({std::string(), code});
}

FAKE_GPS_EXPORT void FakeGpsRepeat(const char* bytes, int length, int chunk)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_repeat.assign(bytes, static_cast<size_t>(length));
    // A chunk of 0 or less sends the whole text at once.
    g_repeatChunk = chunk > 0 ? chunk : length;
    g_changed.notify_all();
}

FAKE_GPS_EXPORT bool FakeGpsAwaitDelivered()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    // True at once when nothing is queued or under way; false after 30 seconds, for instance when
    // items wait and no stream runs.
    return g_changed.wait_for(lock, std::chrono::seconds(30),
                              [] { return g_queue.empty() && !g_busy; });
}

FAKE_GPS_EXPORT void FakeGpsSetResults(bool connect, bool disconnect)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_connectResult = connect;
    g_disconnectResult = disconnect;
}

FAKE_GPS_EXPORT int FakeGpsCalls(int entry)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return entry >= 0 && entry < FakeGpsControl::ENTRY_COUNT ? g_calls[entry] : -1;
}

FAKE_GPS_EXPORT void FakeGpsReset()
{
    // Stopped first, so no callback is running when the state is cleared and the module can be
    // unloaded afterwards.
    StopStream();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
    g_repeat.clear();
    g_connectResult = g_disconnectResult = true;
    for (int& calls : g_calls)
        calls = 0;
    g_data = nullptr;
    g_error = nullptr;
}

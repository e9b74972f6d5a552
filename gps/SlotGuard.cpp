/*
 * Keeps a list of the slot calls in progress, in a block that the connected slots share. A Call
 * enters its thread in the list if the guard is open and takes it out when it ends, waking the
 * closer; Close bars new calls and sleeps until only its own thread's are left.
 */
#include "gps/SlotGuard.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

// The threads that are inside a slot call right now, one entry per call.
struct SlotGuard::Calls
{
    std::mutex mutex;
    std::condition_variable ended;
    bool open = true;
    std::vector<std::thread::id> callers;

    bool OnlyCallsOf(std::thread::id thread) const
    {
        // Also true for an empty list, so Close does not wait when nothing runs.
        return std::all_of(callers.begin(), callers.end(),
                           [thread](std::thread::id caller) { return caller == thread; });
    }
};

SlotGuard::Call::Call(Calls& calls) : m_calls(calls)
{
    std::lock_guard<std::mutex> lock(m_calls.mutex);
    m_entered = m_calls.open;
    if (m_entered)
        m_calls.callers.push_back(std::this_thread::get_id());
}

SlotGuard::Call::~Call()
{
    if (!m_entered)
        return;
    std::lock_guard<std::mutex> lock(m_calls.mutex);
    auto& callers = m_calls.callers;
    // Removes a single entry, since nested calls on one thread have one each.
    callers.erase(std::find(callers.begin(), callers.end(), std::this_thread::get_id()));
    m_calls.ended.notify_all();
}

SlotGuard::SlotGuard() : m_calls(std::make_shared<Calls>()) {}

SlotGuard::~SlotGuard()
{
    Close();
}

void SlotGuard::Close()
{
    m_connections.clear();
    std::unique_lock<std::mutex> lock(m_calls->mutex);
    m_calls->open = false;
    const std::thread::id self = std::this_thread::get_id();
    m_calls->ended.wait(lock, [this, self] { return m_calls->OnlyCallsOf(self); });
}

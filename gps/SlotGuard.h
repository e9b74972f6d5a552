#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <boost/signals2/connection.hpp>

// The connections of an object to signals that fire on other threads (a device's reading
// thread, a loader's reading thread, the thread that announces the exit stage, a clock that
// jumps). Every slot runs through the guard; Close, or the destructor, ends the connections and
// then waits until no call is in progress on another thread, so the object may go as soon as
// Close returns. A slot the signal had already picked before Close, but enters only after it,
// finds the guard closed and does nothing: the guard's state outlives the object.
//
// A call in progress on the closing thread itself (a slot that ends its own object) is not
// waited for. An object whose slots reach members of a derived class closes the guard in the
// derived class's destructor, before those members go.
class SlotGuard
{
public:
    SlotGuard();
    ~SlotGuard();
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

    // Connects the function, called with the signal's arguments, at the back of the signal's
    // slots. After Close nothing is connected any more.
    template <class Signal, class Function>
    void Connect(Signal& signal, Function function)
    {
        ConnectThrough([&signal](auto slot) { return signal.connect(slot); }, function);
    }

    // The same where something else than a signal's connect makes the connection: connect is
    // called with the guarded slot and returns its connection.
    template <class Connector, class Function>
    void ConnectThrough(Connector connect, Function function)
    {
        std::shared_ptr<Calls> calls = m_calls;
        m_connections.emplace_back(connect([calls, function](auto&&... arguments) mutable {
            const Call call(*calls);
            if (call.Entered())
                function(std::forward<decltype(arguments)>(arguments)...);
        }));
    }

    void Close();

private:
    struct Calls;

    // One slot call: entered only while the guard is open; counted until it returns.
    class Call
    {
    public:
        explicit Call(Calls& calls);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        bool Entered() const { return m_entered; }

    private:
        Calls& m_calls;
        bool m_entered;
    };

    std::shared_ptr<Calls> m_calls;
    std::vector<boost::signals2::scoped_connection> m_connections;
};

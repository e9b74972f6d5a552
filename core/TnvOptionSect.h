#pragma once

#include <string>

#include <boost/signals2/signal.hpp>

// The settings section that options are bound to: its name is the registry key below the
// application key, and its change signal fires after any of its options has changed.
class TnvOptionSectI
{
public:
    virtual ~TnvOptionSectI() = default;
    virtual std::wstring GetName() = 0;
    virtual void NotifyChanged() = 0;
};

class TnvOptionSectImpl : public TnvOptionSectI
{
public:
    typedef boost::signals2::signal<void()> ChangeSignal;

    explicit TnvOptionSectImpl(const std::wstring& name) : m_name(name) {}

    std::wstring GetName() override { return m_name; }
    // Calls the connected slots in connection order, on the calling thread.
    void NotifyChanged() override { m_changed(); }
    ChangeSignal& GetChangeSignal() { return m_changed; }

private:
    ChangeSignal m_changed;
    std::wstring m_name;
};

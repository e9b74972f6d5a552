#pragma once

#include <string>

#include <boost/signals2/connection.hpp>

#include "core/TnvOptionSect.h"

// Base of a settings group: owns the section its options are bound to. A group derives from
// it, constructs its option members with their defaults and Inits each with
// GetTnvOptionSectI() and a value name. The options must be destroyed before the section,
// which members are.
class TnvOptionsBase
{
public:
    explicit TnvOptionsBase(const std::wstring& sectionName);
    ~TnvOptionsBase();
    TnvOptionsBase(const TnvOptionsBase&) = delete;
    TnvOptionsBase& operator=(const TnvOptionsBase&) = delete;

    // Connects a slot to the section's change signal, from any thread. Disconnect the returned
    // connection (or let a scoped_connection do it) before the subscriber goes away.
    boost::signals2::connection Subscribe(const TnvOptionSectImpl::ChangeSignal::slot_type& slot);
    TnvOptionSectI* GetTnvOptionSectI() { return m_section; }

private:
    TnvOptionSectImpl* m_section;
};

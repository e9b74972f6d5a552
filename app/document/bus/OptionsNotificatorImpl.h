#pragma once

#include <boost/signals2/connection.hpp>

class GEventNotifyI;

// Turns settings changes into bus events: a change of the view settings (an option of
// "Settings\View" or the chosen map layer) raises GEvent::VIEW_SETTINGS, a change of the unit
// options GEvent::UNIT_OPTIONS. The connections end with the object, which the bus keeps as
// long as it lives.
class OptionsNotificatorImpl
{
public:
    explicit OptionsNotificatorImpl(GEventNotifyI& bus);

private:
    boost::signals2::scoped_connection m_view;
    boost::signals2::scoped_connection m_units;
};

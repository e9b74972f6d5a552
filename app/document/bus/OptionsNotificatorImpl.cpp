/*
 * Forwards two settings signals to the bus as events without payload; the callbacks hold the bus
 * by reference, so it must outlive both connections.
 */
#include "app/document/bus/OptionsNotificatorImpl.h"

#include "app/document/bus/GEventNotifyI.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/bus/ViewSettings.h"
#include "commonui/OptUnits.h"

OptionsNotificatorImpl::OptionsNotificatorImpl(GEventNotifyI& bus)
    : m_view(
          AppSettings::Instance().View().Subscribe([&bus] { bus.Notify(GEvent::VIEW_SETTINGS); })),
      m_units(OptUnits::GetInstance().Subscribe([&bus] { bus.Notify(GEvent::UNIT_OPTIONS); }))
{}

/*
 * Ties objects together through the one signal of the process-wide track set: Notify fires it, and
 * OnTrkNotifyInternal drops the record in the object that is its sender.
 */
#include "gpsdata/TrkNotificator.h"

#include "gpsdata/TrackSet.h"

TrkNotificator::TrkNotificator()
{
    m_slot.Connect(TrackSet::GetInstance().m_notifySignal,
                   [this](const TrkNotify& notify) { OnTrkNotifyInternal(notify); });
}

// The slot stays unconnected because the other's lambda captured the other's this pointer.
TrkNotificator::TrkNotificator(const TrkNotificator&) {}

TrkNotificator& TrkNotificator::operator=(const TrkNotificator&)
{
    return *this;
}

void TrkNotificator::Notify(TrkNotify::EventID event, const std::vector<int>& guids)
{
    Notify(TrkNotify(event, this, guids));
}

void TrkNotificator::Notify(const TrkNotify& notify)
{
    TrackSet::GetInstance().m_notifySignal(notify);
}

void TrkNotificator::OnTrkNotifyInternal(const TrkNotify& notify)
{
    if (notify.sender != this)
        OnTrkNotify(notify);
}

void TrkNotificator::OnTrkNotify(const TrkNotify&) {}

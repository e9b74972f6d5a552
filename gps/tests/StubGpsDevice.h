/*
 * Holds a state and the last complete epoch under one mutex and hands them to the code under test
 * through the GpsDevice interface. The setters store first and fire afterwards, so a slot that
 * asks the device already finds the new value.
 */
#pragma once

#include <mutex>

#include "gps/GpsDevice.h"

// A GPS device driven by hand: the test sets its state and epochs and fires its signals on
// whatever thread it likes.
class StubGpsDevice : public GpsDevice
{
public:
    bool Connect(const std::wstring&) override { return true; }
    bool Disconnect() override { return true; }
    bool IsConnected() override { return true; }
    bool HasDataFlow() override
    {
        // GetState locks the mutex itself, so this method must not hold it.
        const GpsState state = GetState();
        return state == GPS_RECEIVING || state == GPS_REPORTED || state == GPS_DATA_STALE;
    }
    std::wstring GetDeviceStr() override { return L"Stub"; }
    bool GetData(NmeaData& data) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // No flags means no epoch was completed yet; the argument stays unchanged.
        if (m_complete.flags == 0)
            return false;
        data = m_complete;
        return true;
    }
    bool GetCurrentData(NmeaData& data) override { return false; }
    GpsState GetState() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_state;
    }
    GpsQuality* GetQuality() override { return nullptr; }
    DataSignal& GetDataSignal() override { return m_data; }
    EpochSignal& GetEpochSignal() override { return m_epoch; }
    StateSignal& GetStateSignal() override { return m_stateSignal; }

    void SetState(GpsState state)
    {
        GpsState old;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            old = m_state;
            m_state = state;
        }
        // Fired after unlocking: the mutex is not recursive, and a slot that calls GetState would
        // block for good. It fires even when the state is the same as before.
        m_stateSignal(old, state);
    }
    // Makes the epoch the last complete one and fires the epoch signal.
    void CompleteEpoch(const NmeaData& epoch)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_complete = epoch;
        }
        m_epoch();
    }
    // Fires the signal without storing anything, so GetData still gives the last completed epoch.
    void Decode(const NmeaData& sentence) { m_data(sentence); }

private:
    std::mutex m_mutex;
    GpsState m_state = GPS_DISCONNECTED;
    NmeaData m_complete;
    DataSignal m_data;
    EpochSignal m_epoch;
    StateSignal m_stateSignal;
};

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/MonotonicClock.h"
#include "gps/GpsDevice.h"
#include "gps/NmeaData.h"
#include "gps/NmeaParser.h"

class GpsQuality;
class NmeaHandler;
class TimeWatcher;
class TnvLogFile;

// The GPS device over a device plug-in (gps/GpsPluginApi.h). The plug-in hands raw NMEA bytes
// to the wrapper, which logs them, parses them with its own parser, fires every decoded
// sentence, and assembles epochs: an epoch with a valid status and a date is complete when a
// sentence of another second arrives. It also watches the data age on its clock (a receiving
// device whose last complete epoch of this connection lies more than 5 s back goes stale; before
// the first one it never does) and owns a fix-quality monitor. Connect forgets everything of the
// connection before.
//
// States: see GpsState. Load binds a plug-in; Connect 2 -> 3 (or 5); a decoded sentence
// 2/3/6 -> 4; a complete epoch 7 -> 4; the age check 4 -> 7; the plug-in's error codes 0-3 -> 5,
// 6 -> 6; Disconnect -> 1.
//
// Load, Unload, Connect and Disconnect are serialised. The plug-in's callbacks may come on any
// thread: one lock covers the raw log and the parser, another the epochs, a third the state;
// no two are held together, and none is held while a signal fires. A slot may read the device
// (GetData, GetState, IsConnected) but must not connect, disconnect or unload it.
class GpsPluginWrapper : public GpsDevice
{
public:
    static constexpr double STALE_SECONDS = 5;

    // The raw log goes to logFolder (relative: below the user's writable data folder); the data
    // age is measured on the clock, which the age watch shares.
    explicit GpsPluginWrapper(boost::shared_ptr<MonotonicClock> clock = MonotonicClock::System(),
                              const std::wstring& logFolder = L"Logs/GPS/");
    // Disconnects and unloads the plug-in first.
    ~GpsPluginWrapper() override;

    // Binds the plug-in's seven entry points, unloading (after a disconnect) one bound before.
    // False, with nothing bound, when it cannot be loaded or lacks an entry point.
    bool Load(const std::wstring& path);
    // Disconnects, then unloads; true when the module is not loaded afterwards.
    bool Unload();
    bool IsLoaded() const;

    bool Connect(const std::wstring& port) override;
    bool Disconnect() override;
    bool IsConnected() override;
    bool HasDataFlow() override;
    std::wstring GetDeviceStr() override;
    bool GetData(NmeaData& data) override;
    bool GetCurrentData(NmeaData& data) override;
    GpsState GetState() override;
    GpsQuality* GetQuality() override;

    DataSignal& GetDataSignal() override { return m_dataSignal; }
    EpochSignal& GetEpochSignal() override { return m_epochSignal; }
    StateSignal& GetStateSignal() override { return m_stateSignal; }

private:
    struct Binding;

    std::shared_ptr<Binding> CurrentBinding() const;
    bool UnloadControlled();
    void ForgetConnection();
    bool DisconnectControlled(const std::shared_ptr<Binding>& binding);
    void OnPluginData(const char* bytes, int length);
    void OnPluginError(int code);
    void Deliver(const NmeaData& sentence);
    void RecordEpoch();
    void OnAgeWatch(int id);
    void SetState(GpsState state);
    void SetStateIf(const std::vector<GpsState>& from, GpsState to);

    DataSignal m_dataSignal;
    EpochSignal m_epochSignal;
    StateSignal m_stateSignal;
    boost::shared_ptr<MonotonicClock> m_clock;
    const std::wstring m_logFolder;

    std::mutex m_control;  // serialises Load, Unload, Connect and Disconnect
    mutable std::mutex m_bindingMutex;
    std::shared_ptr<Binding> m_binding;
    std::atomic<bool> m_loaded{false};
    int m_callbackPair = -1;

    std::mutex m_feedMutex;  // the raw log and the parser
    std::unique_ptr<TnvLogFile> m_rawLog;
    std::vector<std::unique_ptr<NmeaHandler>> m_handlers;
    NmeaParser m_parser;

    std::mutex m_epochMutex;
    NmeaData m_assembling;
    NmeaData m_complete;

    std::mutex m_stateMutex;
    GpsState m_state = GPS_DISCONNECTED;
    bool m_hadEpoch = false;
    double m_lastEpochTime = 0;
    std::unique_ptr<TimeWatcher> m_watcher;
    std::atomic<int> m_ageWatch{0};

    std::unique_ptr<GpsQuality> m_quality;
};

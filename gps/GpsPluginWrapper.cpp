/*
 * Turns the byte callbacks of a loaded plug-in into sentences, epochs and state changes. Bytes go
 * from OnPluginData through the raw log and the parser to Deliver, which fires each intact
 * sentence and merges it; a finished epoch goes on to RecordEpoch. The methods ending in
 * Controlled expect their caller to hold m_control. The state is written only in SetState and
 * SetStateIf, which signal after they release its lock.
 */
#include "gps/GpsPluginWrapper.h"

#include <cmath>

#include "core/Library.h"
#include "core/TimeWatcher.h"
#include "core/TnvLogFile.h"
#include "gps/GpsPluginCallbacks.h"
#include "gps/GpsQuality.h"
#include "gps/NmeaHandlers.h"

// The bound plug-in. Unmapped when the last holder lets it go, so a query that runs while
// another thread unloads still calls into mapped code.
struct GpsPluginWrapper::Binding
{
    explicit Binding(const std::wstring& path) : library(path) {}
    ~Binding()
    {
        // The flag is set once UnloadControlled has unloaded the library itself, so that is not
        // done twice. After a failed Load or Resolve it is still false.
        if (!unloaded)
            library.Unload();
    }

    Library library;
    bool unloaded = false;
    GpsPluginApi::SetEventCallbackFunc setEventCallback = nullptr;
    GpsPluginApi::SetErrorCallbackFunc setErrorCallback = nullptr;
    GpsPluginApi::GetDeviceStrFunc getDeviceStr = nullptr;
    GpsPluginApi::ConnectFunc connect = nullptr;
    GpsPluginApi::DisconnectFunc disconnect = nullptr;
    GpsPluginApi::IsConnectedFunc isConnected = nullptr;

    // Every entry point, in order; false at the first that is missing.
    bool Resolve()
    {
        void* found[7];
        for (int i = 0; i < 7; ++i) {
            found[i] = library.Resolve(GpsPluginApi::ENTRY_POINTS[i]);
            if (!found[i])
                return false;
        }
        // The casts rely on the order of ENTRY_POINTS: index 3 must be the connect function. They
        // come after the loop, so a missing entry point leaves every pointer null.
        setEventCallback = reinterpret_cast<GpsPluginApi::SetEventCallbackFunc>(found[0]);
        setErrorCallback = reinterpret_cast<GpsPluginApi::SetErrorCallbackFunc>(found[1]);
        getDeviceStr = reinterpret_cast<GpsPluginApi::GetDeviceStrFunc>(found[2]);
        connect = reinterpret_cast<GpsPluginApi::ConnectFunc>(found[3]);
        disconnect = reinterpret_cast<GpsPluginApi::DisconnectFunc>(found[4]);
        isConnected = reinterpret_cast<GpsPluginApi::IsConnectedFunc>(found[5]);
        return true;
    }
};

GpsPluginWrapper::GpsPluginWrapper(boost::shared_ptr<MonotonicClock> clock,
                                   const std::wstring& logFolder)
    : m_clock(std::move(clock)), m_logFolder(logFolder)
{
    m_handlers.emplace_back(new NmeaRMC);
    m_handlers.emplace_back(new NmeaGGA);
    m_handlers.emplace_back(new NmeaGLL);
    m_handlers.emplace_back(new NmeaGSA);
    m_handlers.emplace_back(new NmeaGSV);
    m_handlers.emplace_back(new NmeaVTG);
    m_handlers.emplace_back(new NmeaZDA);
    for (auto& handler : m_handlers)
        m_parser.RegisterHandler(handler.get());
    m_callbackPair = GpsPluginCallbacks::Acquire(
        [this](const char* bytes, int length) { OnPluginData(bytes, length); },
        [this](int code) { OnPluginError(code); });
    m_quality.reset(new GpsQuality(this));
    m_watcher.reset(TimeWatcher::Create(m_clock));
    m_ageWatch = m_watcher->AddWatch(STALE_SECONDS, [this](int id) { OnAgeWatch(id); });
}

GpsPluginWrapper::~GpsPluginWrapper()
{
    // The plug-in is disconnected while the pair still routes its calls, then Release waits for a
    // callback in progress. The watcher and the monitor go next, while the state and the signals
    // they use still exist.
    Unload();
    GpsPluginCallbacks::Release(m_callbackPair);
    m_watcher.reset();
    m_quality.reset();
}

std::shared_ptr<GpsPluginWrapper::Binding> GpsPluginWrapper::CurrentBinding() const
{
    std::lock_guard<std::mutex> lock(m_bindingMutex);
    return m_binding;
}

bool GpsPluginWrapper::Load(const std::wstring& path)
{
    std::lock_guard<std::mutex> control(m_control);
    // The old binding goes whether or not another holder keeps its module loaded.
    UnloadControlled();
    auto binding = std::make_shared<Binding>(path);
    if (!binding->library.Load() || !binding->Resolve())
        return false;  // the binding unloads what it loaded
    std::lock_guard<std::mutex> lock(m_bindingMutex);
    m_binding = binding;
    m_loaded = true;
    return true;
}

bool GpsPluginWrapper::Unload()
{
    std::lock_guard<std::mutex> control(m_control);
    return UnloadControlled();
}

bool GpsPluginWrapper::UnloadControlled()
{
    std::shared_ptr<Binding> binding = CurrentBinding();
    if (!binding)
        return true;
    // No callback comes once the plug-in's disconnect has returned, whatever it returned.
    DisconnectControlled(binding);
    // Cleared before the binding goes: late bytes and error codes are dropped from here on, and
    // GetData and GetCurrentData return false.
    m_loaded = false;
    {
        std::lock_guard<std::mutex> lock(m_bindingMutex);
        m_binding.reset();
    }
    // Needed when the plug-in's disconnect returned false, since DisconnectControlled then leaves
    // the state alone. After a successful one this fires no second signal.
    SetState(GPS_DISCONNECTED);
    // A query running on another thread may still hold the binding: the module then goes
    // when that query lets it go.
    if (binding.use_count() > 1)
        return false;
    // With m_binding empty nobody can take a new copy, so a count of 1, this local one, cannot
    // rise again and no query is inside the module.
    binding->unloaded = true;
    return binding->library.Unload();
}

bool GpsPluginWrapper::IsLoaded() const
{
    return m_loaded;
}

bool GpsPluginWrapper::Connect(const std::wstring& port)
{
    std::lock_guard<std::mutex> control(m_control);
    std::shared_ptr<Binding> binding = CurrentBinding();
    if (!binding || m_callbackPair < 0)
        return false;
    ForgetConnection();
    binding->setEventCallback(GpsPluginCallbacks::DataCallback(m_callbackPair));
    binding->setErrorCallback(GpsPluginCallbacks::ErrorCallback(m_callbackPair));
    SetState(GPS_CONNECTING);
    const bool connected = binding->connect(port.c_str());
    SetState(connected ? GPS_CONNECTED : GPS_ERROR);
    return connected;
}

// Nothing of an earlier connection may count in the new one: its epochs, a sentence it left
// half sent, and the time of its last epoch, which would make the new flow stale at once.
void GpsPluginWrapper::ForgetConnection()
{
    {
        std::lock_guard<std::mutex> lock(m_feedMutex);
        m_parser.Reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_epochMutex);
        m_assembling.Clear();
        m_complete.Clear();
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_hadEpoch = false;
}

bool GpsPluginWrapper::Disconnect()
{
    std::lock_guard<std::mutex> control(m_control);
    std::shared_ptr<Binding> binding = CurrentBinding();
    return binding && DisconnectControlled(binding);
}

bool GpsPluginWrapper::DisconnectControlled(const std::shared_ptr<Binding>& binding)
{
    // When the plug-in refuses, the log, the parser and the state stay as they are, since the
    // connection may still be running.
    if (!binding->disconnect())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_feedMutex);
        m_rawLog.reset();
        m_parser.Reset();
    }
    SetState(GPS_DISCONNECTED);
    return true;
}

bool GpsPluginWrapper::IsConnected()
{
    // Does not take m_control, which Connect and Disconnect hold while they fire state signals: a
    // slot that asks here would otherwise wait for its own thread.
    std::shared_ptr<Binding> binding = CurrentBinding();
    return binding && binding->isConnected();
}

bool GpsPluginWrapper::HasDataFlow()
{
    const GpsState state = GetState();
    return state == GPS_RECEIVING || state == GPS_REPORTED || state == GPS_DATA_STALE;
}

std::wstring GpsPluginWrapper::GetDeviceStr()
{
    std::shared_ptr<Binding> binding = CurrentBinding();
    const wchar_t* text = binding ? binding->getDeviceStr() : nullptr;
    return text ? std::wstring(text) : std::wstring();
}

bool GpsPluginWrapper::GetData(NmeaData& data)
{
    if (!m_loaded)
        return false;
    std::lock_guard<std::mutex> lock(m_epochMutex);
    // No flags are set until the first epoch of a connection completes. A disconnect does not
    // clear them, so the last fix stays readable until the next Connect or an unload.
    if (m_complete.flags == 0)
        return false;
    data = m_complete;
    return true;
}

bool GpsPluginWrapper::GetCurrentData(NmeaData& data)
{
    if (!m_loaded)
        return false;
    std::lock_guard<std::mutex> lock(m_epochMutex);
    data = m_assembling;
    return data.flags != 0;
}

GpsState GpsPluginWrapper::GetState()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

GpsQuality* GpsPluginWrapper::GetQuality()
{
    return m_quality.get();
}

void GpsPluginWrapper::OnPluginData(const char* bytes, int length)
{
    if (!m_loaded || !bytes || length <= 0)
        return;
    std::vector<NmeaData> sentences;
    {
        std::lock_guard<std::mutex> lock(m_feedMutex);
        if (!m_rawLog)
            m_rawLog.reset(new TnvLogFile(m_logFolder.c_str(), L"gps", nullptr, m_clock));
        m_rawLog->Write(bytes, length);
        int position = 0;
        while (position < length) {
            // One call yields at most one sentence and moves position on, so a block may give
            // several entries. They are collected as copies because delivery fires signals and
            // must wait until the lock is released.
            if (m_parser.Parse(bytes, length, position))
                sentences.push_back(m_parser.GetData());
        }
    }
    for (const NmeaData& sentence : sentences)
        Deliver(sentence);
}

void GpsPluginWrapper::OnPluginError(int code)
{
    if (!m_loaded)
        return;
    if (code >= 0 && code <= 3)
        SetState(GPS_ERROR);
    else if (code == 6)
        SetState(GPS_REPORTED);
}

void GpsPluginWrapper::Deliver(const NmeaData& sentence)
{
    // GPS_DATA_STALE is left out: a sentence alone does not end it, that takes a complete epoch.
    // Nor does a late sentence revive a disconnected or failed device.
    SetStateIf({GPS_CONNECTING, GPS_CONNECTED, GPS_REPORTED}, GPS_RECEIVING);
    // Its epoch cannot be told: merged, it would move the fix before it.
    if (sentence.Has(NmeaData::DAMAGED))
        return;
    m_dataSignal(sentence);
    bool completed = false;
    {
        std::lock_guard<std::mutex> lock(m_epochMutex);
        // A new second closes the epoch, when the receiver called its position valid.
        if (m_assembling.HasDateTime() && m_assembling.Has(NmeaData::STATUS_VALID) &&
            m_assembling.statusValid && sentence.Has(NmeaData::TIME) &&
            std::fabs(sentence.time - m_assembling.time) >= 1e-7) {
            // With 43200 s assembled, a sentence at 43200 merges, and one at 43201 or 43200.2
            // closes the epoch. The absolute difference also catches midnight, 86399 to 0. Without
            // a date or a valid status nothing closes, and newer values overwrite the older.
            m_complete = m_assembling;
            // Dropping the flags is enough, as values without their bit do not count. The next
            // epoch therefore needs a date and a status of its own to complete.
            m_assembling.flags = 0;
            completed = true;
        }
        m_assembling.Merge(sentence);
    }
    if (completed) {
        RecordEpoch();
        m_epochSignal();
    }
}

void GpsPluginWrapper::RecordEpoch()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_hadEpoch = true;
        m_lastEpochTime = m_clock->Now();
    }
    SetStateIf({GPS_DATA_STALE}, GPS_RECEIVING);
}

void GpsPluginWrapper::OnAgeWatch(int id)
{
    if (id != m_ageWatch)
        return;
    bool stale = false;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // An epoch at 100.0 s is still fresh at 105.0, as 5 is not above 5, and stale at 105.1.
        // Before the first epoch there is no time to compare with.
        stale = m_state == GPS_RECEIVING && m_hadEpoch &&
                m_clock->Now() - m_lastEpochTime > STALE_SECONDS;
    }
    // The lock was released in between, so SetStateIf checks again: a disconnect that came first
    // keeps its state.
    if (stale)
        SetStateIf({GPS_RECEIVING}, GPS_DATA_STALE);
}

void GpsPluginWrapper::SetState(GpsState state)
{
    GpsState old;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        old = m_state;
        m_state = state;
    }
    // Fired without the lock because a slot may call GetState, which locks the same non-recursive
    // mutex. Setting the present state again fires nothing.
    if (old != state)
        m_stateSignal(old, state);
}

// Changes the state only when it is one of from, deciding under the lock.
void GpsPluginWrapper::SetStateIf(const std::vector<GpsState>& from, GpsState to)
{
    GpsState old;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        old = m_state;
        bool matches = false;
        for (GpsState state : from)
            matches = matches || state == old;
        if (!matches)
            return;
        m_state = to;
    }
    if (old != to)
        m_stateSignal(old, to);
}

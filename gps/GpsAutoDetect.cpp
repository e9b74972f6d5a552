/*
 * Listens on every serial port that can be opened, one thread per port, and steps through a list
 * of rates until NMEA text turns up. Start probes the ports and spawns the threads; each runs
 * ScanThread, which calls ScanRates, which calls Listen once per rate. One mutex guards the
 * statuses, the stop flag, the thread count and each port's fresh flag, and one condition variable
 * wakes the listeners. Each counted thread must pass through FinishThread, because
 * AwaitTermination joins only after the count has reached 0.
 */
#include "gps/GpsAutoDetect.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "core/AppExit.h"
#include "core/Singleton.h"
#include "gps/NmeaSentenceSearch.h"
#include "gps/SerialPort.h"

namespace {

struct RateStep
{
    int rate;
    // Code 3 gives the status (3 << 4) + 5 = 0x35, which GetBaudRate turns back into 9600.
    int code;  // the status's high nibble
};

// Tried in this order. Each code must agree with GetBaudRate, where 2 has no case and falls to the
// default, 4800.
const RateStep SCAN_ORDER[] = {{4800, 2},  {9600, 3},   {19200, 4}, {38400, 5},
                               {57600, 6}, {115200, 7}, {1200, 1}};

// Bytes listened to at one rate.
const size_t LISTEN_BYTES = 4096;

}  // namespace

// A port that wakes the listening thread whenever bytes arrive.
class GpsAutoDetect::ScanPort : public SerialPort
{
public:
    ScanPort(std::mutex& mutex, std::condition_variable& wake) : m_mutex(mutex), m_wake(wake) {}
    // Closes while fresh and the two references still exist, since OnDataReceived uses them.
    ~ScanPort() override { Close(); }

    bool fresh = false;  // guarded by the detector's mutex

private:
    void OnDataReceived() override
    {
        // Listen tests the flag under the same mutex, so bytes arriving between its test and its
        // wait are not missed.
        std::lock_guard<std::mutex> lock(m_mutex);
        fresh = true;
        m_wake.notify_all();
    }

    std::mutex& m_mutex;
    std::condition_variable& m_wake;
};

GpsAutoDetect& GpsAutoDetect::GetInstance()
{
    return Singleton<GpsAutoDetect>::Instance();
}

GpsAutoDetect::GpsAutoDetect(boost::shared_ptr<MonotonicClock> clock, double pauseSeconds)
    : m_clock(std::move(clock)), m_pause(pauseSeconds), m_status(PORT_COUNT, NOT_EXAMINED)
{
    m_slots.Connect(AppExit::GetSignal(), [this](AppExit::Stage stage) { OnAppExit(stage); });
    // Listen sleeps for a span computed from the clock, so a jump must wake it to work out the
    // time left anew.
    m_slots.ConnectThrough([this](auto slot) { return m_clock->ConnectJump(slot); },
                           [this] {
                               std::lock_guard<std::mutex> lock(m_mutex);
                               m_wake.notify_all();
                           });
}

GpsAutoDetect::~GpsAutoDetect()
{
    m_slots.Close();
    Stop();
    // Destroying a joinable std::thread would terminate the program, so this waits without limit,
    // in rounds of 100 s.
    while (!AwaitTermination(100000)) {
    }
}

void GpsAutoDetect::Start()
{
    std::lock_guard<std::mutex> starting(m_startMutex);
    Stop();
    // A thread of the old scan would still write its status and lower the count, so nothing is
    // reset before all have ended.
    if (!AwaitTermination(100000))
        return;
    ResetPortStatus();
    std::vector<int> openable;
    for (int port = 1; port <= PORT_COUNT; ++port) {
        const int error = SerialPort::ProbeDevice(port);
        if (error == 0)
            openable.push_back(port);
        else
            SetStatus(port - 1, StatusOfOpenError(error), true);
    }
    if (openable.empty())
        return;
    // Counted before any thread runs: a thread that ends at once cannot make the scan look over.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_count = static_cast<int>(openable.size());
        for (int port : openable)
            m_status[port - 1] = SCANNING;
    }
    // One signal per port now SCANNING, fired after the mutex is released so that a slot can read
    // the statuses.
    for (size_t i = 0; i < openable.size(); ++i)
        m_statusChanged();
    std::lock_guard<std::mutex> threads(m_threadsMutex);
    for (int port : openable) {
        try {
            m_threads.emplace_back(&GpsAutoDetect::ScanThread, this, port);
        } catch (const std::system_error&) {
            // The port was already counted, so its share is taken off here; otherwise the count
            // would never reach 0.
            SetStatus(port - 1, NOT_EXAMINED, true);
            FinishThread();
        }
    }
}

void GpsAutoDetect::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With no scan running the flag must stay clear: only FinishThread resets it, and the next
    // scan would stop at once.
    if (m_count > 0) {
        m_stop = true;
        m_wake.notify_all();
    }
}

bool GpsAutoDetect::IsScanning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count > 0;
}

bool GpsAutoDetect::AwaitTermination(int milliseconds)
{
    // A time-out of 0 or less gives false even when no scan runs.
    if (milliseconds <= 0)
        return false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return m_count == 0; }))
            return false;
    }
    JoinThreads();
    return true;
}

// Joins every scanning thread but the caller's own (a slot of the finished signal may call
// this); that one is joined by a later call.
void GpsAutoDetect::JoinThreads()
{
    std::lock_guard<std::mutex> threads(m_threadsMutex);
    std::vector<std::thread> kept;
    for (std::thread& thread : m_threads) {
        if (thread.get_id() == std::this_thread::get_id())
            kept.push_back(std::move(thread));
        else
            thread.join();
    }
    // What goes out of scope with kept is joined or moved from, so no joinable thread is
    // destroyed.
    m_threads.swap(kept);
}

std::vector<int> GpsAutoDetect::GetPortStatusArray() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

int GpsAutoDetect::GetPortStatus(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_status.size()))
        return NOT_EXAMINED;
    return m_status[index];
}

// Gives 4800 for NO_GPS and the other low statuses too, so the rate counts only once a receiver
// was found.
int GpsAutoDetect::GetPortBaudRate(int index) const
{
    return GetBaudRate(GetPortStatus(index));
}

void GpsAutoDetect::SetBaudObserver(BaudObserver observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

int GpsAutoDetect::GetBaudRate(int status)
{
    // As a signed byte 0x85 is negative and gives 4800, while 0x35 is 53 and goes on to the
    // switch.
    if (static_cast<signed char>(status) <= 15)
        return 4800;
    switch (status & 0xF0) {
        case 0x10:
            return 1200;
        case 0x30:
            return 9600;
        case 0x40:
            return 19200;
        case 0x50:
            return 38400;
        case 0x60:
            return 57600;
        case 0x70:
            return 115200;
        default:
            return 4800;
    }
}

int GpsAutoDetect::StatusOfOpenError(int error)
{
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case EIO:
            return NO_PORT;
        case EACCES:
        case EWOULDBLOCK:
            return IN_USE;
        default:
            return NOT_EXAMINED;
    }
}

bool GpsAutoDetect::CheckGps(const char* text, int length)
{
    // The bound keeps all three reads inside the text: a trailing "$G" is no hit until its next
    // letter has arrived.
    for (int i = 0; i + 2 < length; ++i) {
        if (text[i] == '$' && text[i + 1] == 'G' && text[i + 2] >= 'A' && text[i + 2] <= 'Z')
            return true;
    }
    // Receivers of one system alone may use talkers outside "G" ("$BDGSV", "$QZGSA").
    return length > 0 && FindStandardSentence(std::string_view(
                             text, static_cast<size_t>(length))) != std::string_view::npos;
}

void GpsAutoDetect::ResetPortStatus()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status.assign(PORT_COUNT, NOT_EXAMINED);
}

void GpsAutoDetect::SetStatus(int index, int value, bool notify)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status[index] = value;
    }
    if (notify)
        m_statusChanged();
}

void GpsAutoDetect::ScanThread(int port)
{
    int result = NO_GPS;
    {
        // The block closes the port before the result is published, so a slot told of a receiver
        // can open that port itself.
        ScanPort serial(m_mutex, m_wake);
        if (serial.Open(port))
            result = ScanRates(serial, port);
    }
    // The status comes before the count, so every port has its result when the finished signal
    // fires.
    SetStatus(port - 1, result, true);
    FinishThread();
}

int GpsAutoDetect::ScanRates(ScanPort& serial, int port)
{
    for (const RateStep& step : SCAN_ORDER) {
        SerialPortSettings settings;
        settings.baudRate = step.rate;
        if (!serial.Configure(settings))
            continue;
        // The pause runs from the moment the port runs at the rate.
        const double deadline = m_clock->Now() + m_pause;
        BaudObserver observer;
        {
            // Copied under the mutex but called without it, so the observer may call back into the
            // detector.
            std::lock_guard<std::mutex> lock(m_mutex);
            observer = m_observer;
        }
        if (observer)
            observer(port, step.rate);
        switch (Listen(serial, deadline)) {
            case GPS:
                return (step.code << 4) + 5;
            case STOPPED:
                return NO_GPS;
            case SILENT:
                break;
        }
    }
    return NO_GPS;
}

// Listens until the deadline, reading bytes as they come; a sentence start ends it early.
GpsAutoDetect::Heard GpsAutoDetect::Listen(ScanPort& serial, double deadline)
{
    // Kept across reads, so a start split into "$" and "GP" is still found; empty again for each
    // rate.
    std::string heard;
    const auto readMore = [&serial, &heard] {
        char buffer[LISTEN_BYTES];
        // Asks only for the room left, 3096 bytes after 1000, so heard never outgrows
        // LISTEN_BYTES.
        const int got = serial.Read(buffer, static_cast<int>(LISTEN_BYTES - heard.size()));
        heard.append(buffer, static_cast<size_t>(got));
        return CheckGps(heard.data(), static_cast<int>(heard.size()));
    };
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_stop)
            return STOPPED;
        if (serial.fresh) {
            // Cleared before the read: bytes that come during it set the flag again and bring
            // another round.
            serial.fresh = false;
            lock.unlock();
            if (readMore())
                return GPS;
            lock.lock();
            continue;
        }
        const double left = deadline - m_clock->Now();
        if (left <= 0)
            break;
        m_wake.wait_for(lock, std::chrono::duration<double>(left));
    }
    lock.unlock();
    // A last read at the deadline picks up bytes that no notification has announced.
    return readMore() ? GPS : SILENT;
}

void GpsAutoDetect::FinishThread()
{
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_count <= 0) {
            m_count = 0;
            m_stop = false;
            finished = true;
            // A waiter on another thread still joins this scanning thread, so it returns only
            // after the finished slots have run.
            m_idle.notify_all();
        }
    }
    if (finished)
        m_finished();
}

void GpsAutoDetect::OnAppExit(AppExit::Stage stage)
{
    // Closing only asks the threads to end; Exiting waits for them but does not raise the stop
    // flag itself.
    if (stage == AppExit::Closing)
        Stop();
    else if (stage == AppExit::Exiting)
        AwaitTermination(100000);
}

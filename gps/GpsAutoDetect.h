#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include "core/AppExit.h"
#include "core/MonotonicClock.h"
#include "gps/SlotGuard.h"

class SerialPort;

// Finds the serial ports with an NMEA receiver and the rate it talks at. Start probes ports 1 to
// 64 and starts one scanning thread for each port that opens. A thread tries the rates 4800,
// 9600, 19200, 38400, 57600, 115200 and 1200 in turn and listens at each for up to the pause
// (1 s) for a sentence start: "$G" and an upper-case letter, so that GPS, GLONASS and combined
// (GN) talkers all count. Every port has a status that callers read at any time.
//
// Life of a scan: Start sets the ports that open to SCANNING and the scanning count to their
// number before any thread runs, so IsScanning is true as soon as Start returns; each thread
// stores its port's result and lowers the count; the thread that lowers it to 0 clears the stop
// flag and fires the finished signal, exactly once per scan. Stop makes every thread end at
// once, with NO_GPS for the ports that had not found a receiver. The threads are joined by
// AwaitTermination, by the next Start and by the destructor; never detached.
//
// The mutex is never held while a signal fires, a port is opened or data is read. Both signals
// fire on scanning threads; the status signal also on the thread that runs Start.
class GpsAutoDetect
{
public:
    typedef boost::signals2::signal<void()> Signal;
    // Called on a scanning thread once its port runs at a rate, before it listens.
    typedef boost::function<void(int port, int baudRate)> BaudObserver;

    enum Status
    {
        NOT_EXAMINED = 0,  // or the port failed to open for another reason
        NO_GPS = 1,
        IN_USE = 2,
        NO_PORT = 3,
        SCANNING = 4
        // 0x15 ... 0x75: a receiver found; the high nibble is the rate code (GetBaudRate)
    };
    static constexpr int PORT_COUNT = 64;

    // The process-wide detector; it stops when the application closes.
    static GpsAutoDetect& GetInstance();

    // The pause is measured on the clock; tests pass one of their own.
    explicit GpsAutoDetect(boost::shared_ptr<MonotonicClock> clock = MonotonicClock::System(),
                           double pauseSeconds = 1.0);
    // Stops the scan and joins its threads.
    ~GpsAutoDetect();

    GpsAutoDetect(const GpsAutoDetect&) = delete;
    GpsAutoDetect& operator=(const GpsAutoDetect&) = delete;

    // Ends a running scan (waiting up to 100 s for it; if it will not end, nothing more
    // happens) and begins a new one.
    void Start();
    void Stop();
    bool IsScanning() const;
    // True once no scanning thread runs (and all are joined); false when the time ran out.
    bool AwaitTermination(int milliseconds);

    std::vector<int> GetPortStatusArray() const;
    // The status of port index + 1; 0 for an index outside 0-63.
    int GetPortStatus(int index) const;
    int GetPortBaudRate(int index) const;

    Signal& GetFinishedSignal() { return m_finished; }
    Signal& GetStatusSignal() { return m_statusChanged; }
    void SetBaudObserver(BaudObserver observer);

    // 4800 for a status that, as a signed byte, is 15 or less; else the rate of its high
    // nibble: 1 1200, 3 9600, 4 19200, 5 38400, 6 57600, 7 115200, any other 4800.
    static int GetBaudRate(int status);
    // The status of a port whose device failed to open with this errno.
    static int StatusOfOpenError(int error);
    // Whether the bytes hold "$G" followed by an upper-case letter, or a standard sentence of
    // any other talker.
    static bool CheckGps(const char* text, int length);

private:
    class ScanPort;
    enum Heard
    {
        SILENT,
        GPS,
        STOPPED
    };

    void ResetPortStatus();
    void SetStatus(int index, int value, bool notify);
    void ScanThread(int port);
    int ScanRates(ScanPort& serial, int port);
    Heard Listen(ScanPort& serial, double deadline);
    void FinishThread();
    void JoinThreads();
    void OnAppExit(AppExit::Stage stage);

    Signal m_finished;
    Signal m_statusChanged;
    boost::shared_ptr<MonotonicClock> m_clock;
    const double m_pause;

    mutable std::mutex m_mutex;      // guards the members below
    std::condition_variable m_wake;  // the pauses: stop, received data, clock jumps
    std::condition_variable m_idle;  // the count reached 0
    std::vector<int> m_status;
    bool m_stop = false;
    int m_count = 0;
    BaudObserver m_observer;

    std::mutex m_startMutex;    // one Start at a time
    std::mutex m_threadsMutex;  // guards m_threads
    std::vector<std::thread> m_threads;

    SlotGuard m_slots;
};

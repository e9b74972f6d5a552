#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "gps/SerialPortSettings.h"
#include "gps/Thread.h"

// One serial port and the worker thread that serves it. Open finds the port's device in
// SerialPortTable, opens it without blocking and takes an exclusive lock on it (a port that
// another program holds does not open), sets raw 4800 8N1 and starts the worker. The worker
// waits on the port and on a wake-up descriptor (stop, bytes to write) for at most the wait
// time-out: received bytes go to the read queue and OnDataReceived, queued bytes are written,
// a quiet port reports error 11 at every time-out. A hang-up or read failure reports error 10
// once; the worker then waits only for stop or write.
//
// The caller's thread calls Open, Configure, Read, Write and Close; OnDataReceived and the
// worker's errors run on the worker thread, Configure's and Open's errors on the caller's.
// Every error code but 0 is stored and then reported through OnError.
class SerialPort : public Thread
{
public:
    enum Error
    {
        NO_ERROR = 0,
        WAIT_FAILED = 1,
        BAD_BAUD_RATE = 2,
        BAD_DATA_BITS = 3,
        BAD_STOP_BITS = 4,
        BAD_PARITY = 5,
        BAD_PORT_NUMBER = 6,
        NOT_OPEN = 7,
        OPEN_FAILED = 8,
        WRITE_FAILED = 9,
        READ_FAILED = 10,
        NO_DATA = 11
    };

    // Bytes the read queue keeps at most; older ones go first when nobody reads.
    static constexpr size_t READ_QUEUE_LIMIT = 1 << 20;

    SerialPort();
    // Stops the worker and closes the port.
    ~SerialPort() override;

    // A port outside 1-255 gives error 6, one whose device is missing, cannot be opened or is
    // locked gives error 8. An open port is closed first.
    bool Open(int port);
    // Checks every setting (errors 2 to 5, each check in turn) and applies them only when all
    // pass and the device takes them. Error 7 when not open.
    bool Configure(const SerialPortSettings& settings);
    // Moves up to count received bytes into the buffer; the number moved.
    int Read(char* buffer, int count);
    // Queues the bytes for the worker to write.
    void Write(const char* bytes, int count);
    // Stops the worker, drops the lock and closes the device, error 0. True when the port is
    // closed afterwards (false only when the worker did not end within the stop time-out).
    bool Close();
    bool IsOpen() const { return m_fd.load() >= 0; }
    // Drops what the driver holds in both directions.
    void Purge();
    int GetLastError() const { return m_lastError.load(); }

    // Opens and locks the port's device and lets it go again: 0 when that worked, else the
    // errno of the failure (EWOULDBLOCK when another holder has the lock, ENOENT when the port
    // has no device).
    static int ProbeDevice(int port);

protected:
    virtual void OnDataReceived() {}
    virtual void OnError() {}

    void Run() override;
    void OnStart() override;
    void OnStop() override;

private:
    void SetError(int code);
    bool PortLoop();
    bool ReadAvailable(short events);
    void WriteQueued();
    bool WriteAll(const std::string& bytes);
    bool AwaitWritable();
    void DrainWake();
    void Wake();

    std::mutex m_writeMutex;
    std::deque<char> m_writeQueue;
    std::mutex m_readMutex;
    std::deque<char> m_readQueue;
    int m_wakeFd = -1;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_lastError{NO_ERROR};
    std::atomic<int> m_fd{-1};
    std::atomic<int> m_waitTimeout{10000};
};

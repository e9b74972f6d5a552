/*
 * Moves bytes between its callers and a serial device through two queues, each under its own
 * mutex, and one worker thread. Open locks the device, sets the line and starts the worker, which
 * sleeps in poll on the device and on an eventfd. Write appends to one queue and raises the
 * eventfd, and the worker then sends those bytes; what the device delivers goes into the other
 * queue, from which Read takes it without waiting. A stop raises the same eventfd after setting
 * m_stopRequested, and the device is closed only once the worker has been joined.
 */
#include "gps/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "gps/SerialLine.h"
#include "gps/SerialPortTable.h"

namespace {

// The port's device, opened without blocking and locked; -1 with error set otherwise.
int OpenDevice(int port, int& error)
{
    const std::string path = SerialPortTable::DevicePath(port);
    if (path.empty()) {
        error = ENOENT;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting for a carrier and makes a full device answer EAGAIN,
    // on which WriteAll relies. O_NOCTTY keeps the line from becoming the controlling terminal.
    // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs started from here.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // The lock belongs to this one opening of the device, so a second open is refused even within
    // the same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno.
        error = errno;
        ::close(fd);
        return -1;
    }
    error = 0;
    return fd;
}

bool Retry(ssize_t result)
{
    return result < 0 && errno == EINTR;
}

}  // namespace

SerialPort::SerialPort() : m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SerialPort::~SerialPort()
{
    // The stop must be waited for without limit: a worker left running after a time-out would use
    // members that are being destroyed. It must also happen here, because in ~Thread the call to
    // OnStop no longer reaches this class.
    SetStopTimeout(-1);
    Close();
    // Closed last, since Close wakes the worker through it.
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

int SerialPort::ProbeDevice(int port)
{
    int error = 0;
    const int fd = OpenDevice(port, error);
    if (fd >= 0)
        ::close(fd);
    return error;
}

bool SerialPort::Open(int port)
{
    if (port < SerialPortTable::FIRST_PORT || port > SerialPortTable::LAST_PORT) {
        SetError(BAD_PORT_NUMBER);
        return false;
    }
    // The old worker has to be gone before m_fd changes. Without an eventfd no worker is started,
    // as nothing could wake it to stop.
    if (!Close() || m_wakeFd < 0) {
        SetError(OPEN_FAILED);
        return false;
    }
    int error = 0;
    const int fd = OpenDevice(port, error);
    SerialLine::LineState state;
    if (fd < 0 || !SerialLine::Read(fd, state)) {
        if (fd >= 0)
            ::close(fd);
        SetError(OPEN_FAILED);
        return false;
    }
    SerialLine::Encode(SerialPortSettings(), state);
    SerialLine::Write(fd, state);
    SerialLine::Flush(fd);
    m_waitTimeout = SerialPortSettings().waitTimeout;
    // Set before Start, because Run reads it at once and gives up with NOT_OPEN when it is
    // negative.
    m_fd = fd;
    if (!Start()) {
        m_fd = -1;
        ::close(fd);
        SetError(OPEN_FAILED);
        return false;
    }
    m_lastError = NO_ERROR;
    return true;
}

bool SerialPort::Configure(const SerialPortSettings& settings)
{
    const int fd = m_fd.load();
    if (fd < 0) {
        SetError(NOT_OPEN);
        return false;
    }
    SerialLine::LineState state;
    if (!SerialLine::Read(fd, state))
        return false;
    m_lastError = NO_ERROR;
    m_waitTimeout = settings.waitTimeout;
    Wake();  // a worker already waiting takes the new time-out at once
    bool good = true;
    // Each failed check reports its code at once and the next ones still run, so the last failure
    // stays in m_lastError: rate 1000 with 9 data bits calls OnError for 2 and then for 3, and 3
    // remains. A check given NO_ERROR refuses the settings without a report.
    const auto check = [&](bool passes, int code) {
        if (!passes) {
            good = false;
            if (code != NO_ERROR)
                SetError(code);
        }
    };
    check(SerialLine::IsListedBaudRate(settings.baudRate), BAD_BAUD_RATE);
    check(settings.dataBits >= 5 && settings.dataBits <= 8, BAD_DATA_BITS);
    // The long stop bit is one and a half only with 5 data bits, and two only with more.
    const bool fiveBits = settings.dataBits == 5;
    check(settings.stopBits == SerialPortSettings::ONE ||
              (settings.stopBits == SerialPortSettings::ONE_AND_A_HALF && fiveBits) ||
              (settings.stopBits == SerialPortSettings::TWO && !fiveBits),
          BAD_STOP_BITS);
    check(settings.reserved >= 0 && settings.reserved <= 5, NO_ERROR);
    check(settings.parity >= SerialPortSettings::NO_PARITY &&
              settings.parity <= SerialPortSettings::SPACE,
          BAD_PARITY);
    if (!good)
        return false;
    SerialLine::Encode(settings, state);
    return SerialLine::Write(fd, state);
}

int SerialPort::Read(char* buffer, int count)
{
    if (!buffer || count <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_readMutex);
    // With 30 bytes queued and room for 100, 30 are moved; an empty queue gives 0.
    const size_t moved = std::min(static_cast<size_t>(count), m_readQueue.size());
    std::copy(m_readQueue.begin(), m_readQueue.begin() + moved, buffer);
    m_readQueue.erase(m_readQueue.begin(), m_readQueue.begin() + moved);
    return static_cast<int>(moved);
}

void SerialPort::Write(const char* bytes, int count)
{
    if (!bytes || count <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_writeQueue.insert(m_writeQueue.end(), bytes, bytes + count);
    }
    Wake();
}

bool SerialPort::Close()
{
    const int fd = m_fd.load();
    if (fd < 0)
        return true;
    // While the worker may still be using the descriptor it stays open; once closed, its number
    // could be given to another file.
    if (!Stop())
        return false;
    m_fd = -1;
    ::close(fd);
    m_lastError = NO_ERROR;
    return true;
}

void SerialPort::Purge()
{
    const int fd = m_fd.load();
    if (fd >= 0)
        SerialLine::Flush(fd);
}

void SerialPort::SetError(int code)
{
    // Stored first, so that an OnError handler finds the code in GetLastError.
    m_lastError = code;
    if (code != NO_ERROR)
        OnError();
}

void SerialPort::OnStart()
{
    // Thread::Start calls this before the new thread exists, so the flag and the wake-up count of
    // the previous stop can be cleared without losing a new request.
    m_stopRequested = false;
    DrainWake();
}

void SerialPort::OnStop()
{
    // The flag goes first, so a worker woken by this finds it already set.
    m_stopRequested = true;
    Wake();
}

void SerialPort::Wake()
{
    // The eventfd adds up what is written, so several wake-ups before the worker looks count as
    // one.
    const uint64_t one = 1;
    while (Retry(::write(m_wakeFd, &one, sizeof one))) {
    }
}

void SerialPort::DrainWake()
{
    // One read resets the whole count to zero; with no wake-up pending it fails with EAGAIN and
    // the loop ends.
    uint64_t count = 0;
    while (Retry(::read(m_wakeFd, &count, sizeof count))) {
    }
}

void SerialPort::Run()
{
    if (m_fd.load() < 0) {
        SetError(NOT_OPEN);
        return;
    }
    if (!PortLoop())
        SetError(WAIT_FAILED);
}

// False when waiting itself failed; true when asked to stop.
bool SerialPort::PortLoop()
{
    const int fd = m_fd.load();
    bool portGone = false;
    for (;;) {
        // poll ignores a negative descriptor. A hung-up device would otherwise be reported on
        // every pass and keep the loop spinning.
        pollfd waits[2] = {{m_wakeFd, POLLIN, 0}, {portGone ? -1 : fd, POLLIN, 0}};
        const int timeout = portGone || m_waitTimeout <= 0 ? -1 : m_waitTimeout.load();
        const int ready = ::poll(waits, 2, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (m_stopRequested)
            return true;
        if (waits[0].revents) {
            // Drained before the queue is emptied: a Write that comes after the drain raises the
            // eventfd again and is not missed.
            DrainWake();
            WriteQueued();
        }
        if (ready == 0)
            SetError(NO_DATA);
        else if (waits[1].revents && !ReadAvailable(waits[1].revents)) {
            portGone = true;
            SetError(READ_FAILED);
        }
    }
}

// Reads what the device holds; false when it hung up or failed. Reads return at once, with 0
// when nothing is left, so only the poll result tells a hang-up.
bool SerialPort::ReadAvailable(short events)
{
    const int fd = m_fd.load();
    char buffer[4096];
    bool received = false;
    bool healthy = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (Retry(got))
            continue;
        if (got <= 0) {
            healthy = got == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
        received = true;
        std::lock_guard<std::mutex> lock(m_readMutex);
        m_readQueue.insert(m_readQueue.end(), buffer, buffer + got);
        // The oldest bytes make room: 1048000 queued plus 4096 new make 1052096, so the first 3520
        // go and 1048576 stay.
        if (m_readQueue.size() > READ_QUEUE_LIMIT)
            m_readQueue.erase(m_readQueue.begin(),
                              m_readQueue.begin() + (m_readQueue.size() - READ_QUEUE_LIMIT));
    }
    // Called once for the whole run of reads and with m_readMutex released, so a handler may call
    // Read. It also comes before a hang-up is reported, so the last bytes are announced first.
    if (received)
        OnDataReceived();
    return healthy && !(events & (POLLHUP | POLLERR | POLLNVAL));
}

// Writes until the queue is empty, so bytes queued meanwhile are not left behind.
void SerialPort::WriteQueued()
{
    for (;;) {
        std::string bytes;
        {
            std::lock_guard<std::mutex> lock(m_writeMutex);
            // The batch is taken out under the lock and written without it, so a slow device does
            // not hold up callers of Write.
            bytes.assign(m_writeQueue.begin(), m_writeQueue.end());
            m_writeQueue.clear();
        }
        if (bytes.empty() || !WriteAll(bytes))
            return;
    }
}

bool SerialPort::WriteAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(m_fd.load(), bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            // The device may take only a part: when 60 of 100 bytes go, the next pass offers the
            // other 40, starting at offset 60.
            done += static_cast<size_t>(wrote);
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!AwaitWritable())
                return false;
        } else {
            SetError(WRITE_FAILED);
            return false;
        }
    }
    return true;
}

// Waits until the device takes more bytes; false when asked to stop or the wait failed.
bool SerialPort::AwaitWritable()
{
    pollfd waits[2] = {{m_wakeFd, POLLIN, 0}, {m_fd.load(), POLLOUT, 0}};
    while (::poll(waits, 2, -1) < 0) {
        if (errno != EINTR) {
            SetError(WRITE_FAILED);
            return false;
        }
    }
    if (waits[0].revents)
        DrainWake();
    return !m_stopRequested;
}

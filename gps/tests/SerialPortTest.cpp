/*
 * Tests SerialPort on a pseudo-terminal: the port opens the slave end while the test plays the
 * device through m_pty. The fixture's table gives port 1 the slave, port 2 a path that does not
 * exist and port 3 nothing. TestPort passes the port's two hooks on to SerialEvents, where the
 * test thread waits for data or for an error code and can compare the whole list of errors at the
 * end. A port has to be open before it is configured.
 */
#include <sys/file.h>

#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "gps/SerialLine.h"
#include "gps/SerialPort.h"
#include "gps/tests/PseudoTerminal.h"
#include "gps/tests/SerialEvents.h"

namespace {

// The destructor closes the port while the overrides still exist. The hooks are called from the
// port's worker thread, and once this part of the object is gone a virtual call no longer reaches
// them.
class TestPort : public SerialPort
{
public:
    explicit TestPort(SerialEvents& events) : m_events(events) {}
    ~TestPort() override { Close(); }

protected:
    void OnDataReceived() override { m_events.Data(); }
    // The hook carries no code, so the error is read back from the port during the call.
    void OnError() override { m_events.Error(GetLastError()); }

private:
    // Not owned, and used by the worker until Close; the fixture's member outlives a port that is
    // local to the test body.
    SerialEvents& m_events;
};

// Stop bits and parity are codes, not counts: stop 0 is one bit, 1 is one and a half, 2 is two;
// parity 0 is none, 2 even, 3 mark. The time-out keeps its default.
SerialPortSettings Settings(int baud, int dataBits, int stopBits, int parity, int reserved = 0)
{
    SerialPortSettings settings;
    settings.baudRate = baud;
    settings.dataBits = dataBits;
    settings.stopBits = stopBits;
    settings.parity = parity;
    settings.reserved = reserved;
    return settings;
}

class SerialPortTest : public testing::Test
{
protected:
    // Port 1 with a wait time-out of 20 ms.
    static bool OpenWithShortTimeout(SerialPort& port)
    {
        SerialPortSettings settings;
        settings.waitTimeout = 20;
        return port.Open(1) && port.Configure(settings);
    }

    // Declared before the table, whose initializer asks it for the slave's path.
    PseudoTerminal m_pty;
    ScopedPortTable m_table{{m_pty.SlavePath(), "/nonexistent/serial-device"}};
    SerialEvents m_events;
};

}  // namespace

TEST_F(SerialPortTest, BytesBothWays)
{
    TestPort port(m_events);
    ASSERT_TRUE(port.Open(1));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetLastError(), SerialPort::NO_ERROR);

    m_pty.Write("$GPGGA,1\r\n");
    ASSERT_TRUE(m_events.AwaitData());
    EXPECT_NE(m_events.DataThread(), std::this_thread::get_id());
    std::string got;
    char buffer[64];
    // The ten bytes may come in pieces. A read of 0 means nothing is there at the moment, so the
    // loop waits for the next data event instead of spinning.
    while (got.size() < 10) {
        const int n = port.Read(buffer, sizeof buffer);
        if (n == 0) {
            ASSERT_TRUE(m_events.AwaitData());
        }
        got.append(buffer, n);
    }
    EXPECT_EQ(got, "$GPGGA,1\r\n");

    port.Write("hello", 5);
    port.Write(" port", 5);
    EXPECT_EQ(m_pty.Read(10), "hello port");
    EXPECT_EQ(m_events.Errors(), std::vector<int>());
}

// Each row is tried on an open port: refused settings leave the device as it was.
TEST_F(SerialPortTest, ConfigureChecksEverySettingBeforeTouchingTheDevice)
{
    struct Row
    {
        const char* name;
        SerialPortSettings settings;
        bool result;
        // What GetLastError gives after the call. The row with the reserved value is refused with
        // 0, although the row before it left 4, so Configure must also clear the earlier error.
        int error;
    };
    const Row rows[] = {
        {"9600 8N1", Settings(9600, 8, 0, 0), true, 0},
        {"38400 7E2", Settings(38400, 7, 2, 2), true, 0},
        {"1200 5 bits, one and a half stop bits", Settings(1200, 5, 1, 0), true, 0},
        {"128000 mark parity", Settings(128000, 8, 0, 3), true, 0},
        {"300 baud", Settings(300, 8, 0, 0), false, 2},
        {"4 data bits", Settings(4800, 4, 0, 0), false, 3},
        {"9 data bits", Settings(4800, 9, 0, 0), false, 3},
        {"stop code 3", Settings(4800, 8, 3, 0), false, 4},
        {"one and a half with 8 bits", Settings(4800, 8, 1, 0), false, 4},
        {"two with 5 bits", Settings(4800, 5, 2, 0), false, 4},
        {"reserved value 6", Settings(4800, 8, 0, 0, 6), false, 0},
        {"parity 5", Settings(4800, 8, 0, 5), false, 5},
        {"parity -1", Settings(4800, 8, 0, -1), false, 5},
    };
    TestPort port(m_events);
    ASSERT_TRUE(port.Open(1));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SerialLine::LineState before = m_pty.Line();
        EXPECT_EQ(port.Configure(row.settings), row.result);
        EXPECT_EQ(port.GetLastError(), row.error);
        const SerialLine::LineState after = m_pty.Line();
        if (!row.result) {
            EXPECT_TRUE(after == before);
            continue;
        }
        // An accepted row is compared only in what the pseudo-terminal keeps. Without the 5 data
        // bits, one and a half stop bits cannot be told from two, so the check asks only whether
        // there is more than one.
        const SerialPortSettings seen = SerialLine::Decode(after);
        EXPECT_EQ(seen.baudRate, row.settings.baudRate);
        EXPECT_EQ(seen.stopBits != SerialPortSettings::ONE,
                  row.settings.stopBits != SerialPortSettings::ONE);
    }
    // Nine rows are refused but eight errors are reported, as the reserved value fails without
    // calling OnError.
    EXPECT_EQ(m_events.Errors(), (std::vector<int>{2, 3, 3, 4, 4, 4, 5, 5}));
}

TEST_F(SerialPortTest, EveryListedRateReadsBack)
{
    TestPort port(m_events);
    ASSERT_TRUE(port.Open(1));
    for (int rate : SerialLine::BAUD_RATES) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(port.Configure(Settings(rate, 8, 0, 0)));
        EXPECT_EQ(SerialLine::Decode(m_pty.Line()).baudRate, rate);
    }
}

// The flags a pseudo-terminal drops (data bits, parity enable) are checked on the encoding.
TEST(SerialLine, EncodingRoundTrips)
{
    for (int dataBits = 5; dataBits <= 8; ++dataBits) {
        for (int parity = 0; parity <= 4; ++parity) {
            // The longer stop is one and a half bits with 5 data bits and two with 6 to 8, the
            // pairs that Configure accepts. That makes 4 x 5 x 2 = 40 combinations.
            for (int stop : {0, dataBits == 5 ? 1 : 2}) {
                const SerialPortSettings settings = Settings(14400, dataBits, stop, parity);
                SerialLine::LineState state;
                SerialLine::Encode(settings, state);
                SerialPortSettings back = SerialLine::Decode(state);
                // Decode sees only the line state, so the time-out is copied to keep it out of the
                // comparison.
                back.waitTimeout = settings.waitTimeout;
                EXPECT_TRUE(back == settings) << dataBits << " " << parity << " " << stop;
                EXPECT_EQ(state.cc[6], 0);  // VMIN: reads return at once
            }
        }
    }
}

TEST_F(SerialPortTest, OpenFailures)
{
    TestPort port(m_events);
    EXPECT_FALSE(port.Open(0));
    EXPECT_EQ(port.GetLastError(), SerialPort::BAD_PORT_NUMBER);
    EXPECT_FALSE(port.Open(256));
    EXPECT_EQ(port.GetLastError(), SerialPort::BAD_PORT_NUMBER);
    EXPECT_FALSE(port.Open(2));  // its device file does not exist
    EXPECT_EQ(port.GetLastError(), SerialPort::OPEN_FAILED);
    EXPECT_FALSE(port.Open(3));  // no device in the table
    EXPECT_EQ(port.GetLastError(), SerialPort::OPEN_FAILED);
    EXPECT_FALSE(port.Configure(SerialPortSettings()));
    EXPECT_EQ(port.GetLastError(), SerialPort::NOT_OPEN);
    EXPECT_FALSE(port.IsOpen());

    {
        TestPort holder(m_events);
        ASSERT_TRUE(holder.Open(1));
        // The device is held exclusively, even against another port object in the same process.
        // The probe returns an errno value, here that of a lock somebody else holds, and 0 once
        // the holder's scope has ended.
        EXPECT_FALSE(port.Open(1));
        EXPECT_EQ(port.GetLastError(), SerialPort::OPEN_FAILED);
        EXPECT_EQ(SerialPort::ProbeDevice(1), EWOULDBLOCK);
    }
    EXPECT_EQ(SerialPort::ProbeDevice(1), 0);
    EXPECT_EQ(SerialPort::ProbeDevice(2), ENOENT);
    EXPECT_TRUE(port.Open(1));
    // In order: ports 0 and 256, ports 2 and 3, Configure on the closed port, and the device held
    // by another. The probes report nothing here.
    EXPECT_EQ(m_events.Errors(), (std::vector<int>{6, 6, 8, 8, 7, 8}));
}

TEST_F(SerialPortTest, QuietPortReportsNoDataAfterEachTimeout)
{
    TestPort port(m_events);
    ASSERT_TRUE(OpenWithShortTimeout(port));
    ASSERT_TRUE(m_events.AwaitError(SerialPort::NO_DATA));
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(SerialPortTest, HangUpIsReportedOnceThenOnlyWritesAreServed)
{
    TestPort port(m_events);
    ASSERT_TRUE(OpenWithShortTimeout(port));
    m_pty.CloseMaster();
    ASSERT_TRUE(m_events.AwaitError(SerialPort::READ_FAILED));
    // Counted after the hang-up, since a slow run may rightly have reported silence before it.
    const int quietReports = m_events.CountOf(SerialPort::NO_DATA);
    // The worker loops once more for the write; a worker still watching the dead device
    // would report the hang-up or the silence again.
    port.Write("x", 1);
    ASSERT_TRUE(m_events.AwaitError(SerialPort::WRITE_FAILED));
    EXPECT_EQ(m_events.CountOf(SerialPort::READ_FAILED), 1);
    EXPECT_EQ(m_events.CountOf(SerialPort::NO_DATA), quietReports);
    EXPECT_TRUE(port.Close());
    // The failed write had left its own code, so this shows that Close resets the last error.
    EXPECT_EQ(port.GetLastError(), SerialPort::NO_ERROR);
}

TEST_F(SerialPortTest, StartStopStartAndDestructionWhileRunning)
{
    auto port = std::make_unique<TestPort>(m_events);
    ASSERT_TRUE(port->Open(1));
    EXPECT_TRUE(port->Stop());
    EXPECT_EQ(port->GetState(), Thread::STOPPED);
    EXPECT_TRUE(port->Stop());  // stopped already
    // Stop ended the worker but left the device open, so Start needs no new Open.
    EXPECT_TRUE(port->Start());
    EXPECT_TRUE(port->Start());  // stops the running worker first
    m_pty.Write("after restart");
    ASSERT_TRUE(m_events.AwaitData());
    port.reset();  // the worker is running
    // A result of 0 shows that destruction released the device as well as ending the worker.
    EXPECT_EQ(SerialPort::ProbeDevice(1), 0);
}

#include <sys/file.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <future>
#include <string>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/AppExit.h"
#include "gps/GpsAutoDetect.h"
#include "gps/SerialLine.h"
#include "gps/tests/PseudoTerminal.h"
#include "testsupport/ManualClock.h"

namespace {

const double kPause = 1.0;

// A receiver on the master side of a pty that talks only at 9600 baud. At any other rate it
// sends noise and lets the scanner's pause run out at once; at 9600 it sends its text and the
// pause goes on until the scanner has heard it.
class FakeReceiver
{
public:
    // A receiver whose text holds sentences waits at 9600 until the scanner heard it.
    FakeReceiver(PseudoTerminal& pty, ManualClock& clock, std::string text, bool sentences)
        : m_pty(pty), m_clock(clock), m_text(std::move(text)), m_sentences(sentences)
    {}

    // Called once the scanner set the line to a new rate; the receiver reads it off the line.
    void OnRateChange()
    {
        if (SerialLine::Decode(m_pty.Line()).baudRate == 9600 && !m_text.empty()) {
            m_pty.Write(m_text);
            if (!m_sentences)
                m_clock.Advance(kPause);
        } else {
            m_pty.Write(std::string("\x13\x7f~{}|noise\r\n"));
            m_clock.Advance(kPause);
        }
    }

private:
    PseudoTerminal& m_pty;
    ManualClock& m_clock;
    std::string m_text;
    bool m_sentences;
};

class GpsAutoDetectTest : public testing::Test
{
protected:
    GpsAutoDetectTest()
    {
        m_detect.GetFinishedSignal().connect([this] { ++m_finished; });
    }

    // Runs a whole scan; false when it did not end (the test then stops it).
    bool Scan()
    {
        m_detect.Start();
        if (m_detect.AwaitTermination(60000))
            return true;
        m_detect.Stop();
        m_detect.AwaitTermination(60000);
        return false;
    }

    boost::shared_ptr<ManualClock> m_clock = boost::make_shared<ManualClock>();
    GpsAutoDetect m_detect{m_clock, kPause};
    std::atomic<int> m_finished{0};
};

}  // namespace

TEST_F(GpsAutoDetectTest, ReceiversByWhatTheySay)
{
    struct Row
    {
        const char* name;
        std::string text;
        int status;
    };
    const Row rows[] = {
        {"GPS talker", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n",
         0x35},
        {"combined talker", "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*74\r\n",
         0x35},
        {"text without a sentence", "$gp, $Gp, $G1, $g and $Gx\r\n", 1},
        {"silence", "", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PseudoTerminal pty;
        ScopedPortTable table({pty.SlavePath()});
        FakeReceiver receiver(pty, *m_clock, row.text, row.status != 1);
        m_detect.SetBaudObserver([&](int port, int baud) {
            EXPECT_EQ(port, 1);
            receiver.OnRateChange();
        });
        m_finished = 0;
        ASSERT_TRUE(Scan());
        EXPECT_EQ(m_detect.GetPortStatus(0), row.status);
        EXPECT_EQ(m_detect.GetPortBaudRate(0), row.status == 1 ? 4800 : 9600);
        EXPECT_EQ(m_finished, 1);
        EXPECT_FALSE(m_detect.IsScanning());
    }
}

TEST_F(GpsAutoDetectTest, PortsThatCannotBeScanned)
{
    PseudoTerminal held;
    PseudoTerminal receiverPty;
    const int holder = ::open(held.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    ScopedPortTable table({"/nonexistent/ttyS0", held.SlavePath(), "", receiverPty.SlavePath()});
    FakeReceiver receiver(receiverPty, *m_clock, "$GPRMC\r\n", true);
    // The receiver answers only once the test has seen the scan running: a scan that hears it
    // at once could otherwise be over before IsScanning is asked.
    std::promise<void> seenRunning;
    std::shared_future<void> answer = seenRunning.get_future().share();
    m_detect.SetBaudObserver([&, answer](int port, int baud) {
        answer.wait();
        receiver.OnRateChange();
    });
    int notices = 0;
    m_detect.GetStatusSignal().connect([&] { ++notices; });

    m_detect.Start();
    EXPECT_TRUE(m_detect.IsScanning());
    seenRunning.set_value();
    ASSERT_TRUE(m_detect.AwaitTermination(60000));
    ::close(holder);
    std::vector<int> expected(GpsAutoDetect::PORT_COUNT, GpsAutoDetect::NO_PORT);
    expected[1] = GpsAutoDetect::IN_USE;
    expected[3] = 0x35;
    EXPECT_EQ(m_detect.GetPortStatusArray(), expected);
    EXPECT_EQ(m_finished, 1);
    // Every port once at Start, the scanned one once more when its thread ended.
    EXPECT_EQ(notices, GpsAutoDetect::PORT_COUNT + 1);
}

TEST_F(GpsAutoDetectTest, NoPortsStartsNoThreadAndFiresNothing)
{
    ScopedPortTable table({});
    m_detect.Start();
    EXPECT_FALSE(m_detect.IsScanning());
    EXPECT_TRUE(m_detect.AwaitTermination(1));
    EXPECT_EQ(m_detect.GetPortStatusArray(),
              std::vector<int>(GpsAutoDetect::PORT_COUNT, GpsAutoDetect::NO_PORT));
    EXPECT_EQ(m_finished, 0);
}

// The pause is far longer than any test: only the stop can end the scan.
TEST(GpsAutoDetect, StopEndsAScanMidway)
{
    PseudoTerminal first, second;
    ScopedPortTable table({first.SlavePath(), second.SlavePath()});
    // Declared before the detector: its destructor ends the second scan, whose end still counts.
    int finished = 0;
    GpsAutoDetect detect(MonotonicClock::System(), 1000);
    detect.GetFinishedSignal().connect([&] { ++finished; });
    detect.Start();
    EXPECT_TRUE(detect.IsScanning());
    EXPECT_EQ(detect.GetPortStatus(0), GpsAutoDetect::SCANNING);
    detect.Stop();
    ASSERT_TRUE(detect.AwaitTermination(10000));
    EXPECT_FALSE(detect.IsScanning());
    EXPECT_EQ(detect.GetPortStatus(0), GpsAutoDetect::NO_GPS);
    EXPECT_EQ(detect.GetPortStatus(1), GpsAutoDetect::NO_GPS);
    EXPECT_EQ(finished, 1);

    // A second scan starts cleanly after a stopped one; the destructor ends it.
    detect.Start();
    EXPECT_TRUE(detect.IsScanning());
}

TEST(GpsAutoDetect, StatusesAndRates)
{
    const struct
    {
        int status;
        int rate;
    } rates[] = {{0, 4800},     {4, 4800},      {15, 4800},    {0x15, 1200},
                 {0x25, 4800},  {0x35, 9600},   {0x45, 19200}, {0x55, 38400},
                 {0x65, 57600}, {0x75, 115200}, {0x85, 4800},  {0x135, 9600}};
    for (const auto& row : rates)
        EXPECT_EQ(GpsAutoDetect::GetBaudRate(row.status), row.rate) << row.status;

    const struct
    {
        int error;
        int status;
    } errors[] = {{ENOENT, 3}, {ENODEV, 3},      {ENXIO, 3}, {EIO, 3},
                  {EACCES, 2}, {EWOULDBLOCK, 2}, {EBUSY, 0}, {EINVAL, 0}};
    for (const auto& row : errors)
        EXPECT_EQ(GpsAutoDetect::StatusOfOpenError(row.error), row.status) << row.error;

    GpsAutoDetect detect;
    EXPECT_EQ(detect.GetPortStatus(-1), 0);
    EXPECT_EQ(detect.GetPortStatus(64), 0);
    EXPECT_EQ(detect.GetPortStatus(63), 0);
    EXPECT_EQ(detect.GetPortStatusArray().size(), 64u);
}

TEST(GpsAutoDetect, SentenceStartsInTheBytesRead)
{
    const char bytes[] = "xx$GNGGA";
    EXPECT_TRUE(GpsAutoDetect::CheckGps(bytes, 5));
    EXPECT_FALSE(GpsAutoDetect::CheckGps(bytes, 4));  // the letter lies past the bytes read
    EXPECT_TRUE(GpsAutoDetect::CheckGps("$GLGSV", 6));
    EXPECT_FALSE(GpsAutoDetect::CheckGps("$Gp", 3));
    EXPECT_FALSE(GpsAutoDetect::CheckGps("$PGRM", 5));
    EXPECT_TRUE(GpsAutoDetect::CheckGps("$BDGSV,1", 8));
    EXPECT_FALSE(GpsAutoDetect::CheckGps("$BDGSV", 6));  // no comma yet: any text may say "$BD"
    EXPECT_FALSE(GpsAutoDetect::CheckGps("$PGRMC,1", 8));
    const char withNul[] = {'\0', '$', 'G', 'P'};
    EXPECT_TRUE(GpsAutoDetect::CheckGps(withNul, 4));
}

namespace {

// The stage never goes back, so the closing runs in a child process and leaves this one
// running for the other tests.
void ClosingStopsTheScan()
{
    PseudoTerminal pty;
    ScopedPortTable table({pty.SlavePath()});
    GpsAutoDetect detect(MonotonicClock::System(), 1000);
    detect.Start();
    const bool started = detect.IsScanning();
    AppExit::OnClose();
    const bool ended = detect.AwaitTermination(10000);
    AppExit::OnExit();
    std::fflush(stdout);
    _exit(started && ended && detect.GetPortStatus(0) == GpsAutoDetect::NO_GPS ? 0 : 1);
}

}  // namespace

TEST(GpsAutoDetectDeathTest, ClosingStageStopsTheScan)
{
    EXPECT_EXIT(ClosingStopsTheScan(), testing::ExitedWithCode(0), "");
}

// The fix log on the real device wrapper while the fake plug-in streams as fast as it can:
// clearing, resetting, disconnecting, unloading and destroying in the middle of the stream.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/String.h"
#include "gps/GpsPluginWrapper.h"
#include "gps/tests/GpsTestStream.h"
#include "gps/tests/plugins/FakeGpsControl.h"
#include "gpsdata/GpsLog.h"
#include "testsupport/ManualClock.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/TestPaths.h"

namespace {

const std::wstring kFake = L"" BRV_FAKE_GPS_PLUGIN;

// Counts the device's epochs and lets the test wait for more of them.
class EpochCounter
{
public:
    explicit EpochCounter(GpsDevice& device)
        : m_connection(device.GetEpochSignal().connect([this] {
              std::lock_guard<std::mutex> lock(m_mutex);
              ++m_count;
              m_changed.notify_all();
          }))
    {}
    bool AwaitMore(int more)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int target = m_count + more;
        return m_changed.wait_for(lock, std::chrono::seconds(30),
                                  [&] { return m_count >= target; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
    boost::signals2::scoped_connection m_connection;
};

class GpsLogStreamTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_wrapper = std::make_unique<GpsPluginWrapper>(boost::make_shared<ManualClock>(),
                                                       String::Utf8ToWide(m_folder + "/Logs/"));
        m_epochs = std::make_unique<EpochCounter>(*m_wrapper);
        ASSERT_TRUE(m_wrapper->Load(kFake));
        m_log =
            std::make_unique<GpsLog>(m_wrapper.get(), String::Utf8ToWide(m_folder + "/gpslog.tmp"));
    }
    void TearDown() override
    {
        m_log.reset();
        m_epochs.reset();
        m_wrapper.reset();
    }

    // Connects and streams a minute of fixes over and over, in pieces that cut sentences.
    void Stream()
    {
        ASSERT_TRUE(m_wrapper->Connect(L"COM1"));
        m_fake.Repeat(GpsTestStream::Seconds(0, 60), 53);
        ASSERT_TRUE(m_epochs->AwaitMore(20));
    }

    const std::string m_folder = TestPaths::MakeTempDir();
    FakeGpsControl m_fake{kFake};
    std::unique_ptr<GpsPluginWrapper> m_wrapper;
    std::unique_ptr<EpochCounter> m_epochs;
    std::unique_ptr<GpsLog> m_log;
};

}  // namespace

TEST_F(GpsLogStreamTest, ClearAndResetFilterDuringTheStream)
{
    Stream();
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(m_log->Clear());
        m_log->ResetFilter();
        m_log->GetGpsPoints();
        EXPECT_GE(m_log->GetDistance(), 0);
        EXPECT_GE(m_log->GetTripDistance(), 0);
    }
    ASSERT_TRUE(m_epochs->AwaitMore(5));
    ASSERT_TRUE(m_wrapper->Disconnect());
    // After the last Clear the backup and the list were written together.
    const GpsPoints kept = m_log->GetGpsPoints();
    ASSERT_TRUE(m_log->Resume());
    const GpsPoints resumed = m_log->GetGpsPoints();
    ASSERT_EQ(resumed.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(resumed[i].time, kept[i].time) << i;
        EXPECT_EQ(resumed[i].status, kept[i].status) << i;
    }
    EXPECT_TRUE(m_log->Backup());
}

TEST_F(GpsLogStreamTest, EndingTheStreamUnderTheLog)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (!m_wrapper->IsLoaded()) {
            ASSERT_TRUE(m_wrapper->Load(kFake));
        }
        Stream();
        if (way == 0) {
            EXPECT_TRUE(m_wrapper->Disconnect());
        } else if (way == 1) {
            m_wrapper->Unload();
        } else {
            m_log.reset();  // the log goes while fixes keep coming
            ASSERT_TRUE(m_epochs->AwaitMore(5));
            EXPECT_TRUE(m_wrapper->Disconnect());
        }
        m_fake.Repeat("", 0);
    }
}

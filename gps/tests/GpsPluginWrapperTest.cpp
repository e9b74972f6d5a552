/*
 * Drives the plug-in wrapper through a fake plug-in library whose results, data and errors the
 * tests control. Bytes sent by the fake pass through the wrapper's parser, which merges sentences
 * into the current second, completes an epoch when the next second begins, and moves the
 * connection state along. Load must come before Connect, and Connect before data can flow. Time
 * comes from a manual clock, so data ages only when a test advances it. The last test covers the
 * process-wide loader.
 */
#include <atomic>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>

#include "core/String.h"
#include "gps/GpsPluginLoader.h"
#include "gps/GpsPluginWrapper.h"
#include "gps/GpsQuality.h"
#include "gps/tests/GpsTestStream.h"
#include "gps/tests/plugins/FakeGpsControl.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

using GpsTestStream::Second;
using GpsTestStream::Seconds;

namespace {

// The wide prefix of the empty literal makes the joined literal wide, so the macro can expand to a
// plain narrow string.
const std::wstring kFake = L"" BRV_FAKE_GPS_PLUGIN;
const std::wstring kFakeNoInfo = L"" BRV_FAKE_GPS_PLUGIN_NO_INFO;

// Members are built in the order of their declaration and destroyed in reverse. The wrapper needs
// the clock and the log folder, and the state log needs the wrapper, so their order must stay as
// it is.
class GpsPluginWrapperTest : public testing::Test
{
protected:
    GpsPluginWrapperTest()
    {
        // The counter is atomic because this handler may run on a thread other than the test's.
        m_wrapper.GetEpochSignal().connect([this] { ++m_epochs; });
    }

    // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on,
    // which also holds for Send and SendError.
    void LoadAndConnect()
    {
        ASSERT_TRUE(m_wrapper.Load(kFake));
        ASSERT_TRUE(m_wrapper.Connect(L"COM7"));
    }
    // Sends the bytes and waits until the wrapper has handled them.
    void Send(const std::string& bytes)
    {
        m_fake.Send(bytes);
        // Without this wait, the checks that follow a send would race with the delivery.
        ASSERT_TRUE(m_fake.AwaitDelivered());
    }
    void SendError(int code)
    {
        m_fake.SendError(code);
        ASSERT_TRUE(m_fake.AwaitDelivered());
    }
    std::string RawLog() const
    {
        std::string all;
        // The iterator throws if the folder does not exist, and it gives files in no fixed order,
        // so the joined text is predictable only while there is a single file.
        for (const auto& entry : std::filesystem::directory_iterator(m_logFolder))
            all += TestFiles::Read(entry.path().string());
        return all;
    }

    const std::string m_logFolder = TestPaths::MakeTempDir() + "/Logs/GPS/";
    boost::shared_ptr<ManualClock> m_clock = boost::make_shared<ManualClock>(100);
    FakeGpsControl m_fake{kFake};
    GpsPluginWrapper m_wrapper{m_clock, String::Utf8ToWide(m_logFolder)};
    StateLog m_states{m_wrapper};
    std::atomic<int> m_epochs{0};
};

}  // namespace

TEST_F(GpsPluginWrapperTest, NothingWorksBeforeLoad)
{
    NmeaData data;
    EXPECT_FALSE(m_wrapper.IsLoaded());
    EXPECT_FALSE(m_wrapper.Connect(L"COM1"));
    // Connecting with nothing loaded does not count as a connection error: the state stays
    // disconnected, whereas a refusal by a loaded plug-in leads to GPS_ERROR.
    EXPECT_EQ(m_wrapper.GetState(), GPS_DISCONNECTED);
    EXPECT_FALSE(m_wrapper.Disconnect());
    EXPECT_FALSE(m_wrapper.IsConnected());
    EXPECT_FALSE(m_wrapper.GetData(data));
    EXPECT_FALSE(m_wrapper.GetCurrentData(data));
    EXPECT_EQ(m_wrapper.GetDeviceStr(), L"");
    // Unloading nothing succeeds, while disconnecting nothing fails.
    EXPECT_TRUE(m_wrapper.Unload());
    EXPECT_EQ(m_fake.Calls(FakeGpsControl::CONNECT), 0);
}

TEST_F(GpsPluginWrapperTest, PlugInWithoutInfoIsRefusedAndNeverCalled)
{
    // A second control for the other library, as calls are counted per library. The loop below
    // shows that none of its entries was called, neither by the failed load nor by the calls after
    // it.
    FakeGpsControl noInfo(kFakeNoInfo);
    EXPECT_FALSE(m_wrapper.Load(kFakeNoInfo));
    EXPECT_FALSE(m_wrapper.IsLoaded());
    EXPECT_FALSE(m_wrapper.Connect(L"COM1"));
    EXPECT_FALSE(m_wrapper.Disconnect());
    EXPECT_FALSE(m_wrapper.IsConnected());
    EXPECT_EQ(m_wrapper.GetDeviceStr(), L"");
    for (int entry = 0; entry < FakeGpsControl::ENTRY_COUNT; ++entry)
        EXPECT_EQ(noInfo.Calls(FakeGpsControl::Entry(entry)), 0) << entry;
    EXPECT_FALSE(m_wrapper.Load(L"/nonexistent/plugin.so"));
}

TEST_F(GpsPluginWrapperTest, ConnectAndDisconnect)
{
    ASSERT_TRUE(m_wrapper.Load(kFake));
    EXPECT_EQ(m_wrapper.GetDeviceStr(), L"Fake GPS");
    // The first argument is the plug-in's answer to connect, the second its answer to disconnect.
    m_fake.SetResults(false, true);
    EXPECT_FALSE(m_wrapper.Connect(L"COM7"));
    EXPECT_EQ(m_wrapper.GetState(), GPS_ERROR);
    m_fake.SetResults(true, false);
    EXPECT_TRUE(m_wrapper.Connect(L"COM7"));
    EXPECT_TRUE(m_wrapper.IsConnected());
    EXPECT_EQ(m_wrapper.GetState(), GPS_CONNECTED);
    EXPECT_FALSE(m_wrapper.HasDataFlow());
    EXPECT_FALSE(m_wrapper.Disconnect());  // the plug-in said no
    EXPECT_EQ(m_wrapper.GetState(), GPS_CONNECTED);
    m_fake.SetResults(true, true);
    // Connecting again while connected is allowed. It passes through GPS_CONNECTING once more,
    // with no GPS_DISCONNECTED in between.
    EXPECT_TRUE(m_wrapper.Connect(L"COM7"));
    EXPECT_TRUE(m_wrapper.Disconnect());
    EXPECT_EQ(m_wrapper.GetState(), GPS_DISCONNECTED);
    // The refused disconnect leaves no entry: the list goes from the second connect straight to
    // the third.
    EXPECT_EQ(m_states.States(),
              (std::vector<GpsState>{GPS_CONNECTING, GPS_ERROR, GPS_CONNECTING, GPS_CONNECTED,
                                     GPS_CONNECTING, GPS_CONNECTED, GPS_DISCONNECTED}));
}

TEST_F(GpsPluginWrapperTest, EpochCompletesWhenTheNextSecondBegins)
{
    LoadAndConnect();
    Send(Second(1));
    EXPECT_EQ(m_wrapper.GetState(), GPS_RECEIVING);
    EXPECT_TRUE(m_wrapper.HasDataFlow());
    NmeaData data;
    // Both sentences of second 1 have arrived, but nothing yet shows that the second is over.
    // GetData has no complete epoch to give, while GetCurrentData returns the one being built.
    EXPECT_FALSE(m_wrapper.GetData(data));
    ASSERT_TRUE(m_wrapper.GetCurrentData(data));
    EXPECT_EQ(data.time, 12 * 3600 + 1);

    // Split inside a sentence: the parser carries the rest over to the next call.
    const std::string next = Second(2);
    // These 30 characters already contain the new time, but the sentence is unfinished, so second
    // 1 must stay open.
    Send(next.substr(0, 30));
    EXPECT_EQ(m_epochs, 0);
    Send(next.substr(30));
    EXPECT_EQ(m_epochs, 1);
    ASSERT_TRUE(m_wrapper.GetData(data));
    EXPECT_EQ(data.time, 12 * 3600 + 1);
    // Altitude comes from the GGA sentence, speed and date from the RMC, so the epoch holds both
    // merged.
    EXPECT_TRUE(data.Has(NmeaData::ALTITUDE | NmeaData::SPEED | NmeaData::DATE));
    ASSERT_TRUE(m_wrapper.GetCurrentData(data));
    EXPECT_EQ(data.time, 12 * 3600 + 2);

    EXPECT_EQ(RawLog(), Second(1) + next);
    ASSERT_TRUE(m_wrapper.Disconnect());
    // Disconnecting must neither lose logged bytes nor write them twice.
    EXPECT_EQ(RawLog(), Second(1) + next);
}

TEST_F(GpsPluginWrapperTest, EpochWithoutValidStatusNeverCompletes)
{
    LoadAndConnect();
    Send(Seconds(1, 2));
    ASSERT_EQ(m_epochs, 1);
    // Seconds 4 and 5 would close 3 and 4, but those lack a valid status, so the count stops at 2
    // and GetData keeps returning second 2.
    Send(Second(3, false) + Second(4, false) + Second(5, false));
    EXPECT_EQ(m_epochs, 2);  // second 2 closed by the first sentence of second 3
    NmeaData data;
    ASSERT_TRUE(m_wrapper.GetData(data));
    EXPECT_EQ(data.time, 12 * 3600 + 2);
}

TEST_F(GpsPluginWrapperTest, StaleWithoutEpochsAndBackWithTheNext)
{
    LoadAndConnect();
    Send(Seconds(1, 2));
    ASSERT_EQ(m_wrapper.GetState(), GPS_RECEIVING);
    m_clock->Advance(GpsPluginWrapper::STALE_SECONDS + 1);
    // The change is made by a watch that runs on its own, so it has to be awaited, unlike changes
    // caused by a send.
    ASSERT_TRUE(m_states.AwaitState(GPS_DATA_STALE));
    EXPECT_TRUE(m_wrapper.HasDataFlow());
    Send(Second(3));
    EXPECT_EQ(m_wrapper.GetState(), GPS_RECEIVING);
    // Second 3 closed second 2. That new epoch ends the stale state.
    EXPECT_EQ(m_epochs, 2);
}

TEST_F(GpsPluginWrapperTest, AReconnectedFlowIsNotStaleFromTheConnectionBefore)
{
    LoadAndConnect();
    // Completes second 1, which leaves an epoch time behind that the next connection must not
    // inherit.
    Send(Seconds(1, 2));
    ASSERT_TRUE(m_wrapper.Disconnect());
    m_clock->Advance(GpsPluginWrapper::STALE_SECONDS + 1);
    ASSERT_TRUE(m_wrapper.Connect(L"COM7"));
    Send(Second(10));  // receiving, no epoch of this connection complete yet
    ASSERT_EQ(m_wrapper.GetState(), GPS_RECEIVING);
    m_clock->Advance(GpsPluginWrapper::STALE_SECONDS + 1);
    // The age watch wakes at once on the clock's jump; give it time to act, if it would.
    EXPECT_FALSE(m_states.AwaitState(GPS_DATA_STALE, std::chrono::milliseconds(500)));
    // This connection's own epochs do age.
    Send(Seconds(11, 2));
    // Seconds 11 and 12 have closed 10 and 11, so there is now an epoch that can grow old.
    m_clock->Advance(GpsPluginWrapper::STALE_SECONDS + 1);
    EXPECT_TRUE(m_states.AwaitState(GPS_DATA_STALE));
}

TEST_F(GpsPluginWrapperTest, ErrorCodesOfThePlugIn)
{
    LoadAndConnect();
    // Three kinds of code: 4 leaves the state alone, 6 shows a report that the next data clears,
    // and 2 is an error that data does not clear.
    SendError(4);
    EXPECT_EQ(m_wrapper.GetState(), GPS_CONNECTED);
    SendError(6);
    EXPECT_EQ(m_wrapper.GetState(), GPS_REPORTED);
    Send(Second(1));
    EXPECT_EQ(m_wrapper.GetState(), GPS_RECEIVING);
    SendError(2);
    EXPECT_EQ(m_wrapper.GetState(), GPS_ERROR);
    Send(Second(2));
    EXPECT_EQ(m_wrapper.GetState(), GPS_ERROR);  // only a reconnect leaves an error
}

TEST_F(GpsPluginWrapperTest, QualityFollowsTheStream)
{
    LoadAndConnect();
    GpsQuality* quality = m_wrapper.GetQuality();
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->GetGpsFixStatus(), GPS_FIX_NOT_RECEIVING);
    Send(NmeaTestLines::WithChecksum("GPGSA,A,2,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    EXPECT_EQ(quality->GetGpsFixStatus(), GPS_FIX_2D);
    // NMEA 4.1: the satellite system follows the VDOP.
    Send(NmeaTestLines::WithChecksum("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1,1"));
    // Five satellites are used in both sentences; the mode field going from 2 to 3 lifts the
    // status, and a PDOP of 2.5 is low enough for the good grade.
    EXPECT_EQ(quality->GetGpsFixStatus(), GPS_FIX_3D_GOOD);
    ASSERT_TRUE(m_wrapper.Disconnect());
    EXPECT_EQ(quality->GetGpsFixStatus(), GPS_FIX_NOT_RECEIVING);
}

// Each of these ends a running stream; none may crash, hang or call back afterwards.
TEST_F(GpsPluginWrapperTest, EndingAStream)
{
    const std::string stream = Seconds(0, 60);
    // Way 3 does nothing in the switch, so there the destructor alone must stop the stream.
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        auto wrapper = std::make_unique<GpsPluginWrapper>(m_clock, String::Utf8ToWide(m_logFolder));
        // This log outlives the wrapper, which is reset below. That is allowed: a signals2
        // connection may be dropped after its signal is gone.
        StateLog states(*wrapper);
        ASSERT_TRUE(wrapper->Load(kFake));
        ASSERT_TRUE(wrapper->Connect(L"COM7"));
        m_fake.Repeat(stream, 37);
        ASSERT_TRUE(states.AwaitState(GPS_RECEIVING));
        // The fake is shared by all four rounds, so its count keeps growing and only the increase
        // within a round tells anything.
        const int disconnects = m_fake.Calls(FakeGpsControl::DISCONNECT);
        switch (way) {
            case 0:
                EXPECT_TRUE(wrapper->Disconnect());
                break;
            case 1:
                wrapper->Unload();
                EXPECT_FALSE(wrapper->IsLoaded());
                break;
            case 2:
                ASSERT_TRUE(wrapper->Load(kFake));  // a load over a loaded plug-in
                EXPECT_TRUE(wrapper->IsLoaded());
                EXPECT_EQ(wrapper->GetState(), GPS_DISCONNECTED);
                break;
            default:
                break;
        }
        wrapper.reset();
        EXPECT_GT(m_fake.Calls(FakeGpsControl::DISCONNECT), disconnects);
        m_fake.Repeat("", 0);
    }
}

TEST(GpsPluginLoader, OneDeviceForTheProcess)
{
    FakeGpsControl fake(kFake);
    GpsDevice* device = GpsPluginLoader::GetDevice();
    EXPECT_EQ(GpsPluginLoader::GetDevice(), device);
    EXPECT_FALSE(GpsPluginLoader::IsLoaded());
    // A failed load returns null, but the device remains, and the next good load returns the same
    // pointer.
    EXPECT_EQ(GpsPluginLoader::Load(kFakeNoInfo), nullptr);
    EXPECT_EQ(GpsPluginLoader::Load(kFake), device);
    EXPECT_TRUE(GpsPluginLoader::IsLoaded());
    EXPECT_EQ(device->GetDeviceStr(), L"Fake GPS");
    // The loader's state belongs to the process, so it is left unloaded, as it was found.
    GpsPluginLoader::Unload();
    EXPECT_FALSE(GpsPluginLoader::IsLoaded());
}

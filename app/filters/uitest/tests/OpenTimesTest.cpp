// Files opened through the open queue with the time check the program runs on them before they
// enter the document, its "Adjust Time" dialog answered by script.
#include <gtest/gtest.h>

#include "app/document/tests/TracksFileTest.h"
#include "app/filters/ResetTimeUiImpl.h"
#include "app/filters/uitest/tests/ScriptedFilterUi.h"
#include "core/String.h"

namespace {

class OpenTimesTest : public TracksFileTest
{
protected:
    void SetUp() override
    {
        TracksFileTest::SetUp();
        m_files->SetOpenCheck([this](const TrackOpenTask& task, bool& changed) {
            return CheckLoadedTimes(*task.GetDataSet(), task.GetModificationTime(), dialogs,
                                    changed);
        });
    }

    static std::wstring Fixture(const char* name)
    {
        return String::Utf8ToWide(std::string(BRV_TEST_DATA_DIR) + "/" + name);
    }

    static boost::shared_ptr<TrackI> Track(int id)
    {
        return TrackTreeHolder::Instance().GetTrack(id);
    }

    ScriptedFilterUi dialogs;
};

}  // namespace

TEST_F(OpenTimesTest, FixesSharingTheirSecondAreNoWrongTimes)
{
    // 36 fixes of a logger that writes whole seconds, two or three in most seconds.
    const int file = Open(Fixture("whole-seconds.gpx"));
    ASSERT_GT(file, 0);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(Track(file)->GetPointCount(), 36);
    EXPECT_EQ(Track(file)->GetNav().GetValidCount(), 36);
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(file)->modified, TrackFileAttr::UNCHANGED);
}

TEST_F(OpenTimesTest, SegmentsStoredNewestFirstKeepTheirTimes)
{
    // Three rides of ten fixes 5 s apart, starting at 10:00, 10:10 and 10:20; the last first.
    const int file = Open(Fixture("newest-first.gpx"));
    ASSERT_GT(file, 0);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(file)->modified, TrackFileAttr::UNCHANGED);
    const boost::shared_ptr<TrackI> track = Track(file);
    ASSERT_EQ(track->GetPointCount(), 30);
    EXPECT_EQ(track->GetNav().GetValidCount(), 30);
    TrackPoint point;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(track->GetPoint(i, point));
        const int ride = 2 - i / 10;
        EXPECT_EQ(point.time,
                  Time(2023, 6, 1, 10, 0, 0, 0) + TimeSpan::FromSeconds(ride * 600 + i % 10 * 5))
            << i;
        EXPECT_FALSE(point.IsInMode(TrackPointStatus::MODE_TIME_ASSIGNED)) << i;
    }
}

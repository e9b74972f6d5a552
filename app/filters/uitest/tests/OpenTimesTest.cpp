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
            return CheckLoadedTimes(task.GetDataSet()->GetTrackDataI(), task.GetModificationTime(),
                                    dialogs, changed);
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

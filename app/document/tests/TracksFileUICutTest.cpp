// A GPX file that ends before its document does, opened through the open queue: the points read
// whole before the cut are offered, and a file opened so is saved as a whole document under a
// name the user gives.
#include <gtest/gtest.h>

#include <QLocale>

#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/TracksFileUIFixture.h"
#include "testsupport/TestFiles.h"
#include "trackio/GpxTrackLoader.h"

namespace {

// The number the question names: "Open the N points before the cut?".
long OfferedPoints(const std::wstring& content)
{
    const std::wstring before = L"Open the ";
    const size_t at = content.find(before);
    if (at == std::wstring::npos)
        return -1;
    const std::wstring number =
        content.substr(at + before.size(), content.find(L" points", at) - at - before.size());
    bool ok = false;
    const long value = QLocale().toLong(QString::fromStdWString(number), &ok);
    return ok ? value : -1;
}

}  // namespace

TEST_F(TracksFileUITest, ACutFileOffersItsPointsAndSaveAsksForAName)
{
    const std::string whole = TestFiles::Read(TestPaths::Sample("nmea.gpx"));
    const std::string cut = whole.substr(0, whole.size() * 2 / 3);
    TestFiles::Write(m_dir + "cut.gpx", cut);

    EXPECT_EQ(Open(Path("cut.gpx")), 0) << "skipped";
    ASSERT_EQ(ui.openErrors.size(), 1u);
    EXPECT_NE(ui.openErrors[0].find(GpxTrackLoader::CUT_OFF_REASON), std::wstring::npos);
    const long offered = OfferedPoints(ui.openErrors[0]);
    EXPECT_GT(offered, 0) << String::WideToUtf8(ui.openErrors[0]);

    ui.openErrorAnswer = OpenQueueUiI::OPEN;
    const int id = Open(Path("cut.gpx"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(TrackTreeHolder::Instance().GetTrack(id)->GetPointCount(), offered);
    EXPECT_EQ(Attr(id)->modified, TrackFileAttr::CHANGED);
    EXPECT_TRUE(Attr(id)->cutOff);

    // Save does not write in place: it asks, proposing the file's own name.
    ui.savePaths = {Path("whole.gpx")};
    EXPECT_TRUE(SaveFileAndWait(id, true));
    EXPECT_EQ(ui.proposed, std::vector<std::wstring>{Path("cut.gpx")});
    EXPECT_EQ(Attr(id)->path, Path("whole.gpx"));
    EXPECT_EQ(Attr(id)->modified, TrackFileAttr::UNCHANGED);
    EXPECT_FALSE(Attr(id)->cutOff);
    EXPECT_EQ(TestFiles::Read(m_dir + "cut.gpx"), cut);
    EXPECT_TRUE(SaveFileAndWait(id, true)) << "then in place";
    EXPECT_EQ(ui.proposed.size(), 1u);

    const int reopened = Open(Path("whole.gpx"));
    ASSERT_GT(reopened, 0);
    EXPECT_EQ(ui.openErrors.size(), 2u) << "the whole document opens without a question";
    EXPECT_GT(TrackTreeHolder::Instance().GetTrack(reopened)->GetPointCount(), 0);
}

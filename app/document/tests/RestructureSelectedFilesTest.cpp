// Restructuring the selected files at their time gaps.
#include "app/document/treecommands/RestructureSelectedFiles.h"

#include <deque>

#include <gtest/gtest.h>

#include "app/document/bus/GEventTypes.h"
#include "app/document/files/FileResources.h"
#include "app/document/tests/DocumentFixtures.h"
#include "app/document/tests/FileCommandsTest.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "baseui/AppMessageBox.h"

using namespace DocumentFixtures;

namespace {

struct ScriptedRestructureUi : RestructureUiI
{
    std::deque<int> answers;
    std::vector<std::wstring> messages;
    int dialogs = 0;
    bool dialogAnswer = true;

    int ShowMessage(const std::wstring& text, unsigned) override
    {
        messages.push_back(text);
        const int answer = answers.empty() ? int(AppMessageBox::IdOk) : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    bool AskRebuildSettings() override
    {
        ++dialogs;
        return dialogAnswer;
    }
};

// One file of one segment: 40 points 10 s apart with a 6-minute gap after point 19 and a
// 61-minute gap after point 29; every fifth point filtered.
boost::shared_ptr<SourceFile> GappedFile()
{
    auto source = boost::make_shared<SourceFile>();
    const auto creator = source->tree.GetCreator();
    TrackInfo::WholeFile file;
    file.name = L"Gaps";
    source->file = creator->AddFile(file);
    const int folder = creator->AddFolder(TrackInfo::Folder(), source->file, -1);
    const int segment = creator->AddSegment(TrackInfo::Segment(), folder, -1);
    std::vector<TrackPoint> points;
    double seconds = 1000;
    for (int i = 0; i < 40; ++i) {
        points.push_back(TrackMaker::Point(11 + i * 1e-4, 48, seconds, i % 5 != 4));
        // The time moves on after the point is added, so the long steps fall between points 19 and
        // 20 and between 29 and 30.
        seconds += i == 19 ? 360 : i == 29 ? 3660 : 10;
    }
    source->data->Add(segment, TrackMaker::Data(points));
    source->segments.push_back(segment);
    return source;
}

class RestructureTest : public FileCommandsTest
{
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        source = GappedFile();
        file = OpenAndAnnounce(*source);
        // Opening may leave its own mark; from 0, a later CHANGED can only come from the command.
        TrackTreeHolder::Instance().GetFileAttr(file.file)->modified = 0;
        TracksStateHolderImpl::Instance().SetActiveTracks(file.segments, file.segments[0]);
        RecordedEvents().Clear();
    }

    boost::shared_ptr<SourceFile> source;
    MergedFile file;
    ScriptedRestructureUi ui;
};

// Needs a recorded change, so a test asserts lastChange before calling it.
std::vector<int> Ids(void (TrackTreeChangesI::*get)(std::vector<int>&) const)
{
    std::vector<int> ids;
    (RecordedEvents().lastChange.get()->*get)(ids);
    return ids;
}

}  // namespace

TEST_F(RestructureTest, ASelectedSegmentAsksAndYesRestructuresItsFile)
{
    ui.answers = {AppMessageBox::IdYes};
    RestructureSelectedFiles(ui, work);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(ui.messages[0].rfind(L"This command is applicable for files only.\n", 0), 0u);
    EXPECT_EQ(ui.dialogs, 1);
    ASSERT_TRUE(RecordedEvents().lastChange);

    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> segments, folders;
    TrackTreeAlg alg(holder.GetReader().get());
    alg.GetSubsegmentIds(file.file, segments);
    alg.GetChildIds(file.file, folders);
    // The gaps of 6 and 61 minutes lie just above 5 and 60, the defaults OldSettingsTest expects:
    // both cut the segment, and the longer one also starts a folder.
    EXPECT_EQ(folders.size(), 2u);
    std::vector<int> counts;
    int filtered = 0;
    for (int id : segments) {
        const auto track = holder.GetTrack(id);
        counts.push_back(track->GetPointCount());
        TrackPoint point;
        for (int i = 0; i < track->GetPointCount(); ++i)
            filtered += track->GetPoint(i, point) && !point.IsValid() ? 1 : 0;
    }
    EXPECT_EQ(counts, (std::vector<int>{20, 10, 10}));
    // Points 4, 9 and so on up to 39 are filtered, eight in all; cutting must carry them along.
    EXPECT_EQ(filtered, 8);
    EXPECT_EQ(holder.GetFileAttr(file.file)->modified, TrackFileAttr::CHANGED);

    std::vector<int> created;
    alg.GetDescendantsIds(file.file, created);
    std::vector<int> removed = file.folders;
    // Folders first, then segments: the lists are compared with their order. The file itself keeps
    // its id and is listed as changed only.
    removed.insert(removed.end(), file.segments.begin(), file.segments.end());
    EXPECT_EQ(Ids(&TrackTreeChangesI::GetAddedIds), created);
    EXPECT_EQ(Ids(&TrackTreeChangesI::GetRemovedIds), removed);
    EXPECT_EQ(Ids(&TrackTreeChangesI::GetChangedIds), std::vector<int>{file.file});
}

TEST_F(RestructureTest, NoOrCancelChangesNothing)
{
    ui.answers = {AppMessageBox::IdNo};
    RestructureSelectedFiles(ui, work);
    EXPECT_EQ(ui.dialogs, 0);
    // With the file itself selected the settings dialog comes up without a question before it, so
    // the message count below is still the one of the first run.
    TracksStateHolderImpl::Instance().SetActiveTracks({file.file}, file.file);
    ui.dialogAnswer = false;
    RestructureSelectedFiles(ui, work);
    EXPECT_EQ(ui.dialogs, 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(RecordedEvents().lastChange);
    EXPECT_EQ(TrackTreeHolder::Instance().GetFileAttr(file.file)->modified, 0);
}

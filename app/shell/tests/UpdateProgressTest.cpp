// The update download's percent and its failures.
#include "app/shell/update/UpdateProgress.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/shell/threadtest/tests/ScriptedUpdater.h"
#include "download/DownloadTaskInfo.h"
#include "update/Updater.h"

namespace {

// Checks how reports from a download become one percent over several files, and how a failure is
// kept. Start sets the number of files and clears what an earlier run left; Report then takes the
// task states in order, and GetPercent and GetFailure read the result. Three short names for the
// states keep the table of reports readable.
const int SIZE = DownloadTaskInfo::Connected;
const int BYTES = DownloadTaskInfo::Receiving;
const int DONE = DownloadTaskInfo::Finished;

}  // namespace

TEST(UpdateProgressTest, PercentOverFilesSizesAndRestarts)
{
    const struct
    {
        const char* name;
        int files;
        std::vector<DownloadTaskInfo> reports;
        // The percent is 100 * (files done + part of the current file) / files. With one of three
        // files done and 1 of 4 bytes received, that is 100 * 1.25 / 3, about 41.7. A file of size
        // 0 adds nothing until it is finished, and with no files the result stays 0.
        std::vector<double> percents;  // after each report
    } rows[] = {
        {"no files",
         0,
         {TaskState(SIZE, 0, 100), TaskState(BYTES, 50), TaskState(DONE)},
         {0, 0, 0}},
        {"one file",
         1,
         {TaskState(SIZE, 0, 200), TaskState(BYTES, 50), TaskState(BYTES, 200), TaskState(DONE)},
         {0, 25, 100, 100}},
        {"three files",
         3,
         {TaskState(SIZE, 0, 10), TaskState(BYTES, 5), TaskState(DONE), TaskState(SIZE, 0, 4),
          TaskState(BYTES, 1), TaskState(DONE), TaskState(SIZE, 0, 1), TaskState(DONE)},
         {0, 100.0 / 6, 100.0 / 3, 100.0 / 3, 100.0 * 1.25 / 3, 200.0 / 3, 200.0 / 3, 100}},
        {"size 0", 2, {TaskState(SIZE, 0, 0), TaskState(BYTES, 70), TaskState(DONE)}, {0, 0, 50}},
        // A file that starts over, more bytes than its size, more files than announced.
        {"never falling, capped",
         2,
         {TaskState(SIZE, 0, 100), TaskState(BYTES, 80), TaskState(BYTES, 10),
          TaskState(BYTES, 500), TaskState(DONE), TaskState(DONE), TaskState(DONE)},
         {0, 40, 40, 50, 50, 100, 100}},
    };
    for (const auto& row : rows) {
        UpdateProgress progress;
        progress.Start(row.files);
        for (size_t i = 0; i < row.reports.size(); ++i) {
            // A report of a handled state returns true even if the percent stays the same.
            EXPECT_TRUE(progress.Report(row.reports[i]));
            EXPECT_DOUBLE_EQ(progress.GetPercent(), row.percents[i]) << row.name << " " << i;
        }
    }
}

TEST(UpdateProgressTest, ANewRunStartsFromZeroAndOtherStatesAreIgnored)
{
    UpdateProgress progress;
    progress.Start(1);
    progress.Report(TaskState(DONE));
    progress.Report(TaskState(DownloadTaskInfo::SaveFailed));
    EXPECT_EQ(progress.GetPercent(), 100);
    progress.Start(2);
    // Filled beforehand to show that GetFailure empties the text when there is no failure.
    std::wstring text = L"left";
    EXPECT_EQ(progress.GetFailure(text), UpdateProgress::NONE);
    EXPECT_EQ(text, L"");
    // A state that is not handled returns false, whether it is a known one or an arbitrary number.
    EXPECT_FALSE(progress.Report(TaskState(DownloadTaskInfo::Created)));
    EXPECT_FALSE(progress.Report(TaskState(77)));
    progress.Report(TaskState(DONE));
    EXPECT_EQ(progress.GetPercent(), 50) << "files done counted from the new start";
}

TEST(UpdateProgressTest, FailuresKeepTheirKindAndText)
{
    UpdateProgress progress;
    progress.Start(1);
    std::wstring text;
    EXPECT_TRUE(progress.Report(TaskState(DownloadTaskInfo::SaveFailed)));
    EXPECT_EQ(progress.GetFailure(text), UpdateProgress::SAVING);
    // Starting again clears the saving failure, so the next result comes from the new report
    // alone.
    progress.Start(1);
    // This state is defined by Updater, not by DownloadTaskInfo, and Report accepts both in the
    // same field. Its message is what GetFailure hands back.
    DownloadTaskInfo error = TaskState(Updater::DownloadError);
    error.message = L"HTTP 404";
    EXPECT_TRUE(progress.Report(error));
    EXPECT_EQ(progress.GetFailure(text), UpdateProgress::OTHER);
    EXPECT_EQ(text, L"HTTP 404");
}

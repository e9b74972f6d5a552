/*
 * Checks the progress object a load shares with its caller, the two status conversions, and what
 * OpenTrack does around a reader's own Load. The plain progress object keeps what it is given
 * until Reset, while the other kind stays uncancelled whatever is set on it. RecordingLoader plays
 * the reader: OpenTrack runs its Load, which notes the status the progress holds at that moment
 * and returns a result the test chose. The last test can so compare the status during a load with
 * the one after it.
 */
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "trackio/OperationProgress.h"
#include "trackio/TrackLoaderI.h"
#include "trackio/TrackSaverI.h"

TEST(OperationProgress, StartsIdleAndResets)
{
    OperationProgress progress;
    EXPECT_EQ(progress.GetStatus(), 0);
    EXPECT_EQ(progress.GetPercent(), 0);
    EXPECT_FALSE(progress.IsCancelled());
    progress.SetPercent(42.5);
    progress.SetStatus(7);
    progress.SetCancel();
    EXPECT_EQ(progress.GetPercent(), 42.5);
    EXPECT_EQ(progress.GetStatus(), 7);
    EXPECT_TRUE(progress.IsCancelled());
    // Reset has to clear the cancel flag along with the numbers, or an object used again would
    // start its next operation cancelled.
    progress.Reset();
    EXPECT_EQ(progress.GetStatus(), 0);
    EXPECT_EQ(progress.GetPercent(), 0);
    EXPECT_FALSE(progress.IsCancelled());
}

TEST(OperationProgress, NoOperationProgressIsNeverCancelled)
{
    NoOperationProgress progress;
    progress.SetPercent(50);
    progress.SetStatus(3);
    EXPECT_FALSE(progress.IsCancelled());
}

TEST(TrackLoaderI, ConvertStatusByTable)
{
    // The valid numbers have gaps: 3, 12 and -1 must all come out as LS_UNKNOWN, while 10 and 11
    // beside them are real results.
    const struct
    {
        int value;
        TrackLoaderI::LoadStatus expected;
    } rows[] = {{0, TrackLoaderI::LS_IDLE},      {1, TrackLoaderI::LS_LOADING},
                {2, TrackLoaderI::LS_CANCELLED}, {3, TrackLoaderI::LS_UNKNOWN},
                {4, TrackLoaderI::LS_NO_FILE},   {6, TrackLoaderI::LS_BAD_FORMAT},
                {10, TrackLoaderI::LS_OK},       {11, TrackLoaderI::LS_CUT_OFF},
                {12, TrackLoaderI::LS_UNKNOWN},  {-1, TrackLoaderI::LS_UNKNOWN}};
    for (const auto& row : rows)
        EXPECT_EQ(TrackLoaderI::ConvertStatus(row.value), row.expected) << row.value;
}

TEST(TrackSaverI, ConvertStatusByTable)
{
    // 0 to 6 and 8 map to themselves. 9 and -2 become 3, so 3 is both a status of its own and the
    // fallback.
    const struct
    {
        int value;
        int expected;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 8}, {9, 3}, {-2, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(TrackSaverI::ConvertStatus(row.value), row.expected) << row.value;
}

namespace {

// Records what the progress held while it ran.
class RecordingLoader : public TrackLoaderI
{
public:
    // -1 differs from LS_LOADING, so the test also fails if OpenTrack never gets as far as Load.
    int statusSeen = -1;
    LoadStatus result = LS_OK;

    std::string GetDefaultExt() const override { return "x"; }
    bool Sniff(const char*, int) const override { return false; }

protected:
    LoadStatus Load(const std::wstring&, boost::shared_ptr<TrackTreeCreatorI>,
                    boost::shared_ptr<TrackDataSetI>,
                    boost::shared_ptr<OperationProgressI> progress) override
    {
        const auto* observed = dynamic_cast<OperationProgress*>(progress.get());
        // The cast yields null for a null progress or one of another class; 1, the number of
        // LS_LOADING, is noted then.
        statusSeen = observed ? observed->GetStatus() : 1;
        if (result != LS_OK)
            SetErrorDesc(L"broken");
        return result;
    }
};

}  // namespace

TEST(TrackLoaderI, OpenTrackSetsStatusBeforeAndAfterAndClearsTheErrorText)
{
    RecordingLoader loader;
    auto progress = boost::make_shared<OperationProgress>();
    loader.result = TrackLoaderI::LS_BAD_FORMAT;
    EXPECT_EQ(loader.OpenTrack(L"x", nullptr, nullptr, progress), TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_EQ(loader.statusSeen, TrackLoaderI::LS_LOADING);
    EXPECT_EQ(progress->GetStatus(), TrackLoaderI::LS_BAD_FORMAT);
    EXPECT_EQ(loader.GetErrorDesc(), L"broken");

    // The same loader is used again with "broken" still set. Load sets no text for LS_OK, so the
    // text can only become empty if OpenTrack clears it. This call also passes no progress at all,
    // which OpenTrack has to accept.
    loader.result = TrackLoaderI::LS_OK;
    EXPECT_EQ(loader.OpenTrack(L"x", nullptr, nullptr, nullptr), TrackLoaderI::LS_OK);
    EXPECT_EQ(loader.GetErrorDesc(), L"");
}

// The point properties pane.
#include "app/document/bus/FrameTick.h"
#include "app/document/model/TrackI.h"
#include "app/shell/points/PointPropValues.h"
#include "app/shell/uitest/tests/PointListFixture.h"
#include "commonui/TimeZones.h"

using Prop = PointPropCtrl;

namespace {

// The rows that read empty without a current point. The point number is left out because it reads
// "0" then.
const int kValueIds[] = {Prop::COORDINATES,
                         Prop::ELEVATION,
                         Prop::DATE_TIME,
                         Prop::STATUS,
                         Prop::DIST_FROM_START,
                         Prop::SPEED,
                         Prop::ACCELERATION,
                         Prop::HEADING,
                         Prop::GPS_SPEED,
                         Prop::GPS_HEADING,
                         Prop::HDOP,
                         Prop::VDOP,
                         Prop::PDOP,
                         Prop::SATELLITES,
                         Prop::FIX_TYPE,
                         Prop::HEART_RATE,
                         Prop::CADENCE,
                         Prop::TEMPERATURE};

}  // namespace

// The pane is read only after a frame tick: each change of the current point is followed by one
// before the values are compared.
TEST_F(PointListTest, PointPropertiesByTable)
{
    // No current point: number 0, all else empty.
    FireFrameTick();
    EXPECT_EQ(grid->GetValue(Prop::NUMBER), L"0");
    for (int id : kValueIds)
        EXPECT_EQ(grid->GetValue(id), L"") << id;

    // Index 2 is the filtered point, whose status text comes from the fixture's reason function.
    OpenSegment({true, true, false});
    // Edits the document's own point through a reference and announces nothing, so it is done
    // before the loop makes that point current.
    TrackPoint& inserted = TrackTreeHolder::Instance().GetTrack(track)->GetTrackData().points[1];
    inserted.SetMode(TrackPointStatus::MODE_INSERTED, true);
    // Recorded without elevation: blank, not "0 m".
    inserted.ClearElevation();
    struct Case
    {
        int index;
        const wchar_t* status;
        // Whether the elevation row has text; the check below negates it to compare with empty().
        bool elevation;
    };
    for (const Case& c :
         {Case{0, L"OK", true}, Case{1, L"Added by user", false}, Case{2, L"reason 10", true}}) {
        State().SetCurrentPoint(track, c.index);
        FireFrameTick();
        // Numbers count from one: index 2 reads "3".
        EXPECT_EQ(grid->GetValue(Prop::NUMBER), std::to_wstring(c.index + 1));
        EXPECT_EQ(grid->GetValue(Prop::STATUS), c.status);
        EXPECT_EQ(grid->GetValue(Prop::ELEVATION).empty(), !c.elevation) << c.index;
        EXPECT_FALSE(grid->GetValue(Prop::COORDINATES).empty());
        EXPECT_FALSE(grid->GetValue(Prop::DATE_TIME).empty());
        // The points carry no receiver or sensor values.
        for (int id :
             {Prop::GPS_SPEED, Prop::HEART_RATE, Prop::CADENCE, Prop::TEMPERATURE, Prop::HDOP})
            EXPECT_EQ(grid->GetValue(id), L"") << id;
    }
}

// Two digits appear when the milliseconds make whole hundredths: 500, 10 and 990 do. 5 and 995 do
// not, and their times show whole seconds.
TEST_F(PointListTest, PointTimeFractionByTable)
{
    const Time noon(2012, 5, 1, 12, 0, 0, 0);
    struct Case
    {
        double milliseconds;
        int digits;
    };
    for (const Case& c : {Case{500, 2}, Case{10, 2}, Case{990, 2}, Case{5, 0}, Case{995, 0}}) {
        // The milliseconds are a double, so the division keeps the fraction: 10 / 1000 gives 0.01
        // s, not 0.
        const Time time = noon + TimeSpan::FromSeconds(c.milliseconds / 1000);
        EXPECT_EQ(PointPropValues::DateTimeText(time),
                  Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(time), c.digits))
            << c.milliseconds;
    }
    // .995 is cut, not rounded up to the next second.
    const Time late = noon + TimeSpan::FromSeconds(0.995);
    const std::wstring text = PointPropValues::DateTimeText(late);
    // 12:00:00.995 must give the same text as 12:00:00 without digits.
    EXPECT_EQ(text, Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(noon), 0));
    // A default-constructed time stands for no time and gives empty text.
    EXPECT_EQ(PointPropValues::DateTimeText(Time()), L"");
}

// The pane's first width makes room for the status of a filtered point, as for the other
// values: a scored reason with its widest score shows whole.
TEST_F(PointListTest, ThePanesWidthHoldsTheLongestStatus)
{
    const std::wstring longest = L"Very local inconsistency of a rather long name (100%)";
    // Only values above 10000 yield the long text, so the width grows only if the pane asks for
    // the name of such a value. The lambda refers to the string above, which must outlive the
    // control.
    PointPropCtrl wide([&](int value) { return value > 10000 ? longest : std::wstring(L"Spike"); });
    wide.SetUp();
    PointPropCtrl plain([](int) { return std::wstring(L"Spike"); });
    plain.SetUp();
    // The hint must hold the whole text, and the comparison with the plain control shows that the
    // extra room comes from the reason's name rather than from a width that is ample anyway.
    EXPECT_GE(wide.sizeHint().width(), wide.GetWidthFor({QString::fromStdWString(longest)}));
    EXPECT_GT(wide.sizeHint().width(), plain.sizeHint().width());
}

// The track list's rows, columns, check boxes and selection over the program's document.
#include <map>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "app/document/bus/FrameTick.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackStatistics.h"
#include "app/shell/tracklist/TrackListImages.h"
#include "app/shell/tracklist/TrkListCells.h"
#include "app/shell/uitest/tests/TrackListFixture.h"
#include "baseui/UiScale.h"
#include "commonui/OptUnits.h"
#include "commonui/ReportColumns.h"
#include "commonui/TimeZones.h"
#include "core/Locale.h"
#include "testsupport/UiTest.h"

using namespace TreeOutline;

namespace {

// How many events of each type the program's bus raised; shared by all tests (the bus keeps
// its subscribers), cleared by each.
std::map<int, int>& EventCounts()
{
    static std::map<int, int> counts;
    // The initializer runs on the first call only, so the handler is subscribed once however many
    // tests ask for the counts; a second subscription would count each event twice.
    static const bool subscribed = [] {
        // The handler captures nothing and reaches the static map, so it may stay with the bus
        // after the test object is gone.
        GEventManagerImpl::Instance().Subscribe(
            AllEventTypes(), [] { ++counts[GEventManagerImpl::Instance().GetEvent().first]; }, 1);
        return true;
    }();
    (void)subscribed;
    return counts;
}

// Points along a line eastwards from (11, 48), a step of that many degrees of longitude apart
// and 10 s apart.
Seg Line(int count, double step, const std::wstring& name = std::wstring())
{
    Seg seg;
    seg.name = name;
    // Line(19, 0.35) runs from 11 to 11 + 18 * 0.35 = 17.3 degrees and from 0 to 180 s: the steps
    // are one fewer than the points.
    for (int i = 0; i < count; ++i)
        seg.points.push_back(P{10.0 * i, 11 + step * i, 48});
    return seg;
}

}  // namespace

// Adds clean event counts to the pane fixture, and helpers that aim the mouse at the caption or
// the check box of a row.
class TrackListRowsTest : public TrackListTest
{
protected:
    void SetUp() override
    {
        TrackListTest::SetUp();
        // Cleared after the pane is up, so the events raised by the setup do not count.
        EventCounts().clear();
    }
    void TearDown() override
    {
        // Locale and units are global settings that tests of this class change; they are put back
        // so that later tests start from the defaults.
        Locale::Initialize();
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(UnitsConv::METRIC);
        TrackListTest::TearDown();
    }

    QPoint CaptionPoint(int id) const
    {
        const QModelIndex row = model->IndexOf(id);
        const QRect cell = tree->visualRect(row);
        QFont font = tree->font();
        // A bold caption is wider, so its rectangle has to be measured with the bold font the row
        // is drawn in.
        if (Bold(id))
            font.setBold(true);
        return TrkNameDelegate::CaptionRect(cell, font, row.data().toString()).center();
    }
    // Aims at the glyph at the row's check box. The row must be in an expanded branch to have a
    // rectangle.
    QPoint CheckPoint(int id) const
    {
        return TrkNameDelegate::GlyphRect(tree->visualRect(model->IndexOf(id))).center();
    }
    void Click(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, point);
    }
};

TEST_F(TrackListRowsTest, RowTextsByTable)
{
    Locale::Initialize("en_US");
    // 1.76 m and 10 m between points: a 350 m and a 2 km diagonal over 200 points.
    const auto file =
        Open({{L"Morning", {Line(19, 0.35), Line(200, 2.37e-5, L"Lap"), Line(200, 1.346e-4)}},
              {L"", {Walk({0, 7380})}}},
             L"Ride");
    // Segment ids run on through the folders: 0 to 2 are in "Morning", and 3 is the two-point walk
    // of the second folder.
    const int small = file.segments[0], medium = file.segments[1], large = file.segments[2];
    const int folder = file.folders[0];
    EXPECT_EQ(Cell(file.file, TrackTreeModel::NAME), "Ride");
    EXPECT_EQ(Cell(medium, TrackTreeModel::NAME), "Lap");
    // A folder without a name shows a dash instead of an empty cell.
    EXPECT_EQ(Cell(file.folders[1], TrackTreeModel::NAME), " - ");
    // The 19-point segment is by far the longest, 18 * 0.35 = 6.3 degrees, and is still small, so
    // length alone does not choose the icon. The other two have 200 points each and differ in
    // length.
    EXPECT_EQ(model->IndexOf(small).data(TrackTreeModel::ICON_ROLE), TrackRowTexts::SMALL_SEGMENT);
    EXPECT_EQ(model->IndexOf(medium).data(TrackTreeModel::ICON_ROLE),
              TrackRowTexts::MEDIUM_SEGMENT);
    EXPECT_EQ(model->IndexOf(large).data(TrackTreeModel::ICON_ROLE), TrackRowTexts::LARGE_SEGMENT);
    EXPECT_EQ(model->IndexOf(folder).data(TrackTreeModel::ICON_ROLE), TrackRowTexts::FOLDER_ICON);
    EXPECT_EQ(model->IndexOf(file.file).data(TrackTreeModel::ICON_ROLE), TrackRowTexts::FILE_ICON);

    // Expected times go through the same zone conversion as the cells, so the test does not depend
    // on the machine's time zone.
    const auto shown = [](double seconds) { return TimeZones::GetInstance().FromUtc(At(seconds)); };
    // Folders and files by their first and last day, segments by the times of day.
    const auto day = [&](double seconds) {
        return QString::fromStdWString(Locale::GetDateString(shown(seconds), true));
    };
    EXPECT_EQ(Cell(folder, TrackTreeModel::START), day(0));
    // The last point of a 200-point segment is at 199 * 10 = 1990 s.
    EXPECT_EQ(Cell(folder, TrackTreeModel::FINISH), day(1990));
    EXPECT_EQ(Cell(file.file, TrackTreeModel::START), day(0));
    EXPECT_EQ(Cell(file.file, TrackTreeModel::FINISH), day(7380));
    // Guards the comparisons above, which would also hold if both sides were empty.
    EXPECT_FALSE(day(7380).isEmpty());
    EXPECT_EQ(Cell(small, TrackTreeModel::START),
              QString::fromStdWString(Locale::GetTimeString(shown(0), -1)));
    EXPECT_EQ(Cell(small, TrackTreeModel::FINISH),
              QString::fromStdWString(Locale::GetTimeString(shown(180), -1)));
    // 7380 s are 2 * 3600 + 3 * 60, shown as hours and minutes; the 180 s below are shown as
    // minutes and seconds.
    EXPECT_EQ(Cell(file.segments[3], TrackTreeModel::DURATION), "2h 3m");
    EXPECT_EQ(Cell(small, TrackTreeModel::DURATION), "3m 0s");
    EXPECT_EQ(Cell(large, TrackTreeModel::POINTS), "200");
    // Only segments have a colour; folders and files give an invalid value.
    EXPECT_TRUE(model->IndexOf(large).data(TrackTreeModel::COLOR_ROLE).isValid());
    EXPECT_FALSE(model->IndexOf(folder).data(TrackTreeModel::COLOR_ROLE).isValid());
    EXPECT_FALSE(model->IndexOf(file.file).data(TrackTreeModel::COLOR_ROLE).isValid());
    // An id that belongs to none of the opened tracks counts as ticked.
    EXPECT_EQ(TrackRowTexts::CheckOf(987654, State().GetTracksState()), TrackRowTexts::CHECKED);

    Holder().GetFileAttr(file.file)->modified = TrackFileAttr::CHANGED;
    // The event alone does not change the texts; the frame tick does, and the star appears only
    // then.
    GEventManagerImpl::Instance().Notify(GEvent::ATTRS_CHANGED);
    EXPECT_EQ(Cell(file.file, TrackTreeModel::NAME), "Ride");  // on the next tick
    FireFrameTick();
    EXPECT_EQ(Cell(file.file, TrackTreeModel::NAME), "Ride*");
    // The star is part of the displayed text only. An editor gets the bare name, so a rename
    // cannot store the star.
    EXPECT_EQ(model->IndexOf(file.file).data(TrackTreeModel::EDIT_TEXT_ROLE), "Ride");

    // A loaded file without a name of its own shows its file's name.
    const auto unnamed = Open({{L"", {Walk({0, 10})}}}, L"");
    Holder().GetFileAttr(unnamed.file)->path = L"/data/tracks/morning.gpx";
    // The path was set without an event, so the texts are refreshed directly.
    model->RefreshTexts();
    EXPECT_EQ(Cell(unnamed.file, TrackTreeModel::NAME), "morning.gpx");
    // The cell shows the file name with its extension, the editor offers it without.
    EXPECT_EQ(model->IndexOf(unnamed.file).data(TrackTreeModel::EDIT_TEXT_ROLE), "morning");
}

TEST_F(TrackListRowsTest, DistanceAndPointsFollowUnitsAndLocale)
{
    const auto file = Open({{L"", {Line(1200, 0.01)}}});
    const int segment = file.segments[0];
    const double metres = TrackStatistics::CreateForTrack(segment)->length;
    // 1199 steps of 0.01 degrees at latitude 48 come to roughly 890 km, a length that gives three
    // digits before the decimal point in both kilometres and miles.
    ASSERT_GT(metres, 800000);
    struct Case
    {
        const char* locale;
        int system;
        // Metres in one shown unit, the divisor for the expected distance.
        double units;
        const char* points;
        const char* title;
    };
    for (const Case& c :
         {Case{"en_US", UnitsConv::METRIC, 1000, "1,200", "Distance (km)"},
          Case{"en_US", UnitsConv::FEET_AND_MILES, 1609.344, "1,200", "Distance (mi)"},
          Case{"de_DE", UnitsConv::METRIC, 1000, "1.200", "Distance (km)"}}) {
        Locale::Initialize(c.locale);
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(c.system);
        // The distance and the title have to follow this event at once; no frame tick is fired
        // here.
        GEventManagerImpl::Instance().Notify(GEvent::UNIT_OPTIONS);
        // QString::number always writes a decimal point, so the comma of the German case is put in
        // by hand. No grouping is needed, as the number stays below 1000.
        QString distance = QString::number(metres / c.units, 'f', 1);
        if (std::string(c.locale) == "de_DE")
            distance.replace('.', ',');
        EXPECT_EQ(Cell(segment, TrackTreeModel::DISTANCE), distance) << c.locale;
        EXPECT_EQ(Cell(segment, TrackTreeModel::POINTS), c.points) << c.locale;
        // The title follows the units only; the German case keeps the English word.
        EXPECT_EQ(model->headerData(TrackTreeModel::DISTANCE, Qt::Horizontal), c.title);
    }
}

TEST_F(TrackListRowsTest, ColumnsAndTheirSavedLayout)
{
    QHeaderView* header = list->GetHeader();
    const std::vector<std::pair<int, const char*>> titles = {
        {0, "Name"},     {1, "Start"},         {2, "Finish"}, {3, "Color"},
        {4, "Duration"}, {5, "Distance (km)"}, {6, "Points"}};
    for (const auto& title : titles)
        EXPECT_EQ(model->headerData(title.first, Qt::Horizontal), title.second);
    // Collects the columns in the order seen on screen, leaving out hidden ones; of the seven only
    // the first four show by default.
    std::vector<int> visibleOrder;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            visibleOrder.push_back(header->logicalIndex(visual));
    EXPECT_EQ(visibleOrder, (std::vector<int>{0, 1, 2, 3}));
    // The colour keeps its width (or its title's); the others share the rest in proportion to
    // theirs and follow the pane.
    for (int width : {700, 450}) {
        pane->resize(width, 600);
        // The sections are stretched when the resize is handled, so pending events are processed
        // before measuring.
        QApplication::processEvents();
        const int room = tree->viewport()->width();
        EXPECT_EQ(header->sectionSize(3),
                  std::max(UiScale::Pixels(22, tree), header->sectionSizeHint(3)));
        // The visible sections fill the viewport exactly, with no gap and nothing to scroll to.
        EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) +
                      header->sectionSize(3),
                  room);
        // Name and Start share the room as 320 to 120: a Name of 320 pixels goes with a Start of
        // 120. The tolerance allows for rounding to whole pixels.
        EXPECT_NEAR(header->sectionSize(0) * 120.0 / 320.0, header->sectionSize(1), 1.5);
    }
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    // The layout is expected to start with the Name column at its base width of 320, scaled for
    // the display, whatever width the pane had last. Unscaled this reads "3,0,320,".
    const std::wstring name = L"3,0," + std::to_wstring(UiScale::Pixels(320, tree)) + L",";
    // The layout is stored when the pane is destroyed, so it is read only after this. From here on
    // header, list, model and tree must not be used.
    pane.reset();
    const RegistryKey store(L"Layout\\Dialogs\\TrackList", RegistryKey::CurrentUserApp, false);
    EXPECT_EQ(store.ReadString(L"ReportControl", L"").substr(0, name.size()), name);
}

TEST_F(TrackListRowsTest, ChecksThroughTheTracksState)
{
    const auto file = Open({{L"", {Walk({0, 10}), Walk({20, 30})}}, {L"Empty", {}}});
    const int folder = file.folders[0], a = file.segments[0], b = file.segments[1];
    const int empty = file.folders[1];
    // Check boxes inside collapsed branches have no place on screen to click.
    tree->expandAll();
    EXPECT_EQ(Check(file.file), TrackRowTexts::CHECKED);
    // A folder with no segments is neither ticked nor empty, but grey.
    EXPECT_EQ(Check(empty), TrackRowTexts::GREY_CHECKED);

    Click(CheckPoint(a));  // ticked: empty
    EXPECT_EQ(Check(a), TrackRowTexts::UNCHECKED);
    // With one of its two segments hidden the folder turns grey.
    EXPECT_EQ(Check(folder), TrackRowTexts::GREY_CHECKED);
    Click(CheckPoint(folder));  // grey with a shown segment: empty
    EXPECT_EQ(Check(folder), TrackRowTexts::UNCHECKED);
    EXPECT_EQ(Check(b), TrackRowTexts::UNCHECKED);
    Click(CheckPoint(folder));  // empty: ticked
    EXPECT_EQ(Check(folder), TrackRowTexts::CHECKED);
    EXPECT_EQ(Check(a), TrackRowTexts::CHECKED);
    Click(CheckPoint(empty));  // nothing below: stays grey
    EXPECT_EQ(Check(empty), TrackRowTexts::GREY_CHECKED);

    // Space on three selected rows: one event, all three toggled.
    State().SetActiveTracks({folder, a, b}, a);
    // The selection must hold the folder together with its own segments, the case where toggling
    // one row after another could undo itself.
    ASSERT_EQ(Selected(), (std::vector<int>{folder, a, b}));
    tree->setFocus();
    // The clicks above raised events too; only those of the key press are to be counted.
    EventCounts().clear();
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(EventCounts()[GEvent::HIDDEN_CHANGED], 1);
    EXPECT_EQ(Check(a), TrackRowTexts::UNCHECKED);
    EXPECT_EQ(Check(b), TrackRowTexts::UNCHECKED);
    // All three were ticked, so all three end empty; had the folder's toggle been applied to its
    // segments a second time, they would be ticked again.
    EXPECT_EQ(Check(folder), TrackRowTexts::UNCHECKED);
    EXPECT_EQ(Selected(), (std::vector<int>{folder, a, b}));
}

TEST_F(TrackListRowsTest, SelectionFollowsTheStateAndSetsItOnce)
{
    const auto first = Open({{L"", {Walk({0, 10}), Walk({20, 30})}}});
    // The first file into an empty list is selected and located.
    EXPECT_EQ(Active(), std::vector<int>{first.file});
    EXPECT_EQ(Selected(), std::vector<int>{first.file});
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0], std::vector<int>{first.file});
    const auto second = Open({{L"", {Walk({0, 10}, 12)}}});
    // A second file does not take over the selection when the list already had one.
    EXPECT_EQ(Selected(), std::vector<int>{first.file});

    EventCounts().clear();
    Click(CaptionPoint(second.file));
    // One click makes one event. If the list answered its own change of the state by setting it
    // again, the count would be higher.
    EXPECT_EQ(EventCounts()[GEvent::ACTIVE_CHANGED], 1);
    EXPECT_EQ(Active(), std::vector<int>{second.file});
    EXPECT_EQ(State().GetTracksState().GetCurrentTrack(), second.file);

    // A smaller active set than the list's selection is copied too.
    Click(CaptionPoint(first.file), Qt::ControlModifier);
    ASSERT_EQ(Selected(), (std::vector<int>{first.file, second.file}));
    State().SetActiveTracks({second.file}, second.file);
    EXPECT_EQ(Selected(), std::vector<int>{second.file});

    // A current track in a collapsed file is shown and focused.
    const int segment = first.segments[1];
    // The segment's folder was never opened by the test, so the list has to expand the branch
    // itself to focus the row.
    State().SetActiveTracks({segment}, segment);
    EXPECT_EQ(list->GetFocusedId(), segment);
    EXPECT_TRUE(tree->isExpanded(model->IndexOf(first.folders[0])));
    EXPECT_EQ(Selected(), std::vector<int>{segment});

    // Bold rows: the current point's segment, its folder and its file.
    State().SetCurrentPoint(segment, 1);
    // Bold follows the current point on the frame tick, not inside the call that sets it.
    FireFrameTick();
    std::vector<int> bold;
    // Rows of both files are asked, including the sibling segment, so a row that is bold by
    // mistake shows up as well.
    for (int id : {first.file, first.folders[0], first.segments[0], segment, second.file,
                   second.folders[0], second.segments[0]})
        if (Bold(id))
            bold.push_back(id);
    EXPECT_EQ(bold, (std::vector<int>{first.file, first.folders[0], segment}));
    State().SetActiveTracks({second.segments[0]}, second.segments[0]);
    State().SetCurrentPoint(second.segments[0], 0);
    FireFrameTick();
    // When the point moves to the other file, the old segment has to lose its bold font as the new
    // one gains it.
    EXPECT_FALSE(Bold(segment));
    EXPECT_TRUE(Bold(second.segments[0]));
    EXPECT_TRUE(Bold(second.file));
}

// The properties grid below the track list.
#include <fstream>

#include <QStandardItem>
#include <QTemporaryDir>

#include "app/document/bus/FrameTick.h"
#include "app/shell/uitest/tests/TrackListFixture.h"
#include "commonui/BytesDisp.h"
#include "commonui/TimeZones.h"
#include "core/FileName.h"
#include "core/Locale.h"

using namespace TreeOutline;

class TrkPropCtrlTest : public TrackListTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because the grid is taken from its pane. The locale is fixed
        // so that captions and dates don't vary with the machine's language.
        TrackListTest::SetUp();
        Locale::Initialize("en_US");
        grid = pane->GetGrid();
    }
    void TearDown() override
    {
        Locale::Initialize();
        TrackListTest::TearDown();
    }
    std::map<int, std::wstring> Values() const
    {
        std::map<int, std::wstring> values;
        // Walks the ids as consecutive integers from NAME to DISTANCE and leaves out
        // PARAMETERS_NODE, which falls inside that range. A row whose id lies outside the two ends
        // would not be looked at.
        for (int id = TrkPropCtrl::NAME; id <= TrkPropCtrl::DISTANCE; ++id)
            if (id != TrkPropCtrl::PARAMETERS_NODE)
                values[id] = grid->GetValue(id);
        return values;
    }
    void Select(const std::vector<int>& ids)
    {
        // The first id becomes the current track, and -1 stands for none, so an empty list must
        // not reach front(). The tick is fired by hand because no timer does it before the values
        // are read.
        State().SetActiveTracks(ids, ids.empty() ? -1 : ids.front());
        FireFrameTick();
    }

    // Borrowed from the pane and not deleted here; it dangles once the pane is reset.
    TrkPropCtrl* grid = nullptr;
};

TEST_F(TrkPropCtrlTest, ValuesByTable)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("ride.gpx").toStdString();
    // The content is filler, as the tracks are built in memory; the file exists to have a size and
    // a modification time. 3072 bytes are 3 * 1024, hence the 3 in the size expected below.
    std::ofstream(path) << std::string(3072, 'x');
    const auto a = Open({{L"", {Walk({0, 10, 20}), Walk({100, 110})}}}, L"A");
    const auto b = Open({{L"", {Walk({0, 10}, 12)}}, {L"", {Seg()}}}, L"B");
    // The path is set after opening, which ties the tracks made in memory to the file on disk.
    Holder().GetFileAttr(a.file)->path = String::Utf8ToWide(path);
    Holder().GetFileAttr(b.file)->modified = TrackFileAttr::NEVER_SAVED;

    // Nothing current: every value empty.
    Select({});
    for (const auto& value : Values())
        EXPECT_EQ(value.second, L"") << value.first;

    // Two segments of one file: the file, and the sums.
    Select({a.segments[0], a.segments[1]});
    const FileName file(String::Utf8ToWide(path));
    std::map<int, std::wstring> values = Values();
    EXPECT_EQ(values[TrkPropCtrl::NAME], L"ride.gpx");
    EXPECT_EQ(values[TrkPropCtrl::PATH], file.GetPath());
    EXPECT_EQ(values[TrkPropCtrl::PATH].back(), L'/');
    EXPECT_EQ(values[TrkPropCtrl::SIZE], BytesDisp::GetBytesString(3, 1));
    EXPECT_EQ(
        values[TrkPropCtrl::MODIFIED],
        Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(file.GetModificationTime()), 0));
    // The segments hold 3 and 2 points, none of them filtered, which gives 5 / 0. Start comes from
    // the first segment, at 0, and finish from the second, at 110.
    EXPECT_EQ(values[TrkPropCtrl::POINTS], L"5 / 0");
    EXPECT_EQ(values[TrkPropCtrl::START],
              Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(At(0)), 0));
    EXPECT_EQ(values[TrkPropCtrl::FINISH],
              Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(At(110)), 0));
    EXPECT_FALSE(values[TrkPropCtrl::DISTANCE].empty());

    // Segments of two files.
    Select({a.segments[0], b.segments[0]});
    values = Values();
    // With two files there is no single path, size or date to show, so those rows go empty while
    // the points are still summed: 3 of the first file and 2 of the second give 5 again.
    EXPECT_EQ(values[TrkPropCtrl::NAME], L"2 files selected");
    EXPECT_EQ(values[TrkPropCtrl::PATH], L"");
    EXPECT_EQ(values[TrkPropCtrl::SIZE], L"");
    EXPECT_EQ(values[TrkPropCtrl::MODIFIED], L"");
    EXPECT_EQ(values[TrkPropCtrl::POINTS], L"5 / 0");

    // A file never saved; a segment without points.
    Select({b.segments[1]});
    // This segment belongs to the file marked NEVER_SAVED, so the date row shows words instead of
    // a time. Without points the count is a dash, while distance and start stay empty.
    values = Values();
    EXPECT_EQ(values[TrkPropCtrl::MODIFIED], L"Never saved");
    EXPECT_EQ(values[TrkPropCtrl::PATH], L"");
    EXPECT_EQ(values[TrkPropCtrl::SIZE], L"");
    EXPECT_EQ(values[TrkPropCtrl::POINTS], L"-");
    EXPECT_EQ(values[TrkPropCtrl::DISTANCE], L"");
    EXPECT_EQ(values[TrkPropCtrl::START], L"");
}

TEST_F(TrkPropCtrlTest, CaptionsAndExpansionState)
{
    EXPECT_EQ(grid->FindItem(TrkPropCtrl::FILE_NODE)->text(), "File");
    EXPECT_EQ(grid->FindItem(TrkPropCtrl::POINTS)->text(), "Points (regular / filtered)");
    EXPECT_TRUE(grid->isExpanded(grid->FindItem(TrkPropCtrl::FILE_NODE)->index()));
    EXPECT_DOUBLE_EQ(grid->GetViewDivider(), 0.33);
    grid->collapse(grid->FindItem(TrkPropCtrl::FILE_NODE)->index());
    // Destroying the pane has to come before the store is read, as the test expects the expansion
    // state to be there by then. The grid pointer must not be used after this.
    pane.reset();
    const RegistryKey store(L"Layout\\Dialogs\\TrackProp", RegistryKey::CurrentUserApp, false);
    EXPECT_EQ(store.ReadString(L"PropExpanded", L""), L"61500,0,61505,1");
}

// The grid line under a property row lies below the text's full height, where underscores and
// descenders are drawn: the row is that much higher, and "x_x" and "x x" look different.
TEST_F(TrkPropCtrlTest, UnderscoresShowAboveTheGridLine)
{
    const QModelIndex name = grid->FindItem(TrkPropCtrl::NAME)->index().siblingAtColumn(1);
    // The extra pixel is for the grid line, which would otherwise be drawn over the lowest row of
    // the glyphs.
    EXPECT_GE(grid->visualRect(name).height(), grid->fontMetrics().height() + 1);
    const auto cellImage = [&](const wchar_t* value) {
        grid->UpdateItem(TrkPropCtrl::NAME, value);
        return grid->viewport()->grab(grid->visualRect(name)).toImage();
    };
    // Both texts have the same letters and differ just in the underscores. Were these hidden by
    // the line or cut off, the two images could come out equal.
    EXPECT_NE(cellImage(L"x_x_x_x"), cellImage(L"x x x x"));
}

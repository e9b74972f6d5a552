/*
 * Puts the two point panes on test over a real document, so that a test can drive the list with
 * keys and read back rows, cells and the current point. A test opens a segment, which becomes the
 * active track, and then changes state through the shared singletons; the panes follow by events.
 * Because those singletons outlive a test, tear-down puts back the settings that set-up changed.
 */
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include <QAbstractItemView>
#include <QTest>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/shell/points/PointList.h"
#include "app/shell/points/PointPanes.h"
#include "app/shell/points/PointPropCtrl.h"
#include "app/shell/uitest/tests/ShellFixtures.h"
#include "core/Locale.h"

// The "Points" and "Point Properties" panes on their own, shown, over the program's document
// with filtered points shown; the map's point requests are recorded (centre, zoom, track,
// index), and a filter reason value v is named "reason v".
class PointListTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Locale::Initialize("C");
        SetShowDeleted(true);
        TrackViewSeam::Target target;
        target.showPoint = [this](bool center, bool zoom, int track, int index) {
            shown.emplace_back(center, zoom, track, index);
        };
        TrackViewSeam::SetTarget(target);
        const ReasonTextFn reasons = [](int value) { return L"reason " + std::to_wstring(value); };
        pane = std::make_unique<PointListDlg>(reasons, nullptr);
        pane->DoCreate();
        pane->resize(900, 400);
        pane->show();
        // Key clicks and cell rectangles need a window that is really on screen and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        props = std::make_unique<PointPropDlg>(reasons, nullptr);
        props->DoCreate();
        // These three pointers are borrowed from the panes and dangle once TearDown resets them.
        list = pane->GetList();
        view = list->GetView();
        grid = props->GetGrid();
    }
    void TearDown() override
    {
        // The panes go while the document and the bus are still up; left to the members'
        // destructors, they would outlive the base class's tear-down.
        props.reset();
        pane.reset();
        // The recorder captured this fixture, so an empty target must replace it before the
        // fixture dies.
        TrackViewSeam::SetTarget(TrackViewSeam::Target());
        SetShowDeleted(true);
        Locale::Initialize();
        ShellTest::TearDown();
    }

    static TracksStateHolderImpl& State() { return TracksStateHolderImpl::Instance(); }
    static void SetShowDeleted(bool on)
    {
        AppSettings::Instance().View().ShowDeleted().Set(on);
        // Listeners read the setting when the event arrives, so it is stored first.
        GEventManagerImpl::Instance().Notify(GEvent::VIEW_SETTINGS);
    }
    // One file of one segment with points valid or filtered as the flags say, made current.
    int OpenSegment(const std::vector<bool>& valid)
    {
        const auto file = TreeOutline::Open({{L"", {TreeOutline::Marked(valid)}}});
        track = file.segments[0];
        // A second call in one test moves the track member to the newer segment.
        State().SetActiveTracks({track}, track);
        return track;
    }
    int Rows() const { return list->GetModel()->rowCount(); }
    // Gives only the index; the track half of the pair is dropped.
    int Current() const { return State().GetTracksState().GetCurrentPoint().second; }
    QVariant Cell(int row, int item, int role = Qt::DisplayRole) const
    {
        return list->GetModel()->index(row, item).data(role);
    }
    QString Title(int item) const
    {
        return list->GetModel()->headerData(item, Qt::Horizontal).toString();
    }

    std::unique_ptr<PointListDlg> pane;
    std::unique_ptr<PointPropDlg> props;
    PointList* list = nullptr;
    QAbstractItemView* view = nullptr;
    PointPropCtrl* grid = nullptr;
    int track = -1;
    std::vector<std::tuple<bool, bool, int, int>> shown;
};

// The "Points" pane (offscreen, 1200 x 800) over one file of one segment of 100,000 and
// 1,000,000 points, every tenth filtered, with filtered points shown and hidden: the time from
// making the track current to its first rows painted ("first_ms"), then to the last row painted
// after Ctrl+End ("end_ms"); the iteration time is both. Memory: the resident growth of the
// pane between showing no track and showing the track at its end ("pane_KB"), as a counter.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <boost/make_shared.hpp>

#include "app/document/bus/ViewSettings.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/shell/points/PointList.h"
#include "app/shell/points/PointPanes.h"
#include "app/shell/shared/AppConstants.h"
#include "app/shell/startup/ShellResources.h"
#include "bench/ResidentKb.h"
#include "core/RegistryKey.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"

namespace {

using Clock = std::chrono::steady_clock;

// The segment id of a new file of that many points in the program's document.
int AddSegment(int points)
{
    TrackTree tree;
    auto data = boost::make_shared<TrackDataSetImpl>();
    const boost::shared_ptr<TrackTreeCreatorI> creator = tree.GetCreator();
    const int file = creator->AddFile(TrackInfo::WholeFile());
    const int folder = creator->AddFolder(TrackInfo::Folder(), file, -1);
    auto segment = boost::make_shared<TrackData>();
    segment->points.reserve(points);
    const double start = Time(2024, 5, 1, 8, 0, 0, 0).GetAbsSeconds();
    double lon = 11.5, lat = 48.1;
    for (int i = 0; i < points; ++i) {
        lon += (i % 7 - 3) * 1e-5;
        lat += (i % 5 - 1) * 1e-5;
        segment->points.emplace_back(TVector3<double>(lon, lat, 500 + i % 50),
                                     Time::TimeSeconds(start + i));
        if (i % 10 == 9)
            segment->points.back().SetFilterReason(10);
    }
    data->Add(creator->AddSegment(TrackInfo::Segment(), folder, -1), segment);
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    for (int id : holder.AddFile(*tree.GetReader(), *data))
        if (holder.GetReader()->IsSegment(id))
            return id;
    return -1;
}

int SegmentOf(int points)
{
    static std::map<int, int> made;
    auto it = made.find(points);
    if (it == made.end())
        it = made.emplace(points, AddSegment(points)).first;
    return it->second;
}

// Made on first use; gone before the application, whose accessibility the pane's close reaches.
std::unique_ptr<PointListDlg> pane;

PointListDlg& Pane()
{
    if (!pane) {
        pane =
            std::make_unique<PointListDlg>([](int) { return std::wstring(L"filtered"); }, nullptr);
        pane->DoCreate();
        pane->resize(1200, 800);
        pane->show();
        for (int i = 0; i < 1000 && !(pane->windowHandle() && pane->windowHandle()->isExposed());
             ++i)
            QApplication::processEvents();
        // The first paint of a window costs its own (fonts, backing store): not measured.
        pane->repaint();
    }
    return *pane;
}

double Ms(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

void ShowTrackAndGoToEnd(benchmark::State& state)
{
    const int segment = SegmentOf(static_cast<int>(state.range(0)));
    AppSettings::Instance().View().ShowDeleted().Set(state.range(1) != 0);
    TracksStateHolderImpl& tracks = TracksStateHolderImpl::Instance();
    QAbstractItemView* view = Pane().GetList()->GetView();
    double first = 0, end = 0;
    long growth = 0;
    for (auto _ : state) {
        tracks.SetActiveTracks({}, -1);
        QApplication::processEvents();
        const long before = ResidentKb();
        const Clock::time_point start = Clock::now();
        tracks.SetActiveTracks({segment}, segment);
        tracks.SetCurrentPoint(segment, 0);
        view->viewport()->repaint();
        const Clock::time_point painted = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(view, &press);
        view->viewport()->repaint();
        const Clock::time_point last = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
        first += Ms(painted - start);
        end += Ms(last - painted);
        growth = ResidentKb() - before;
        if (view->currentIndex().row() + 1 != view->model()->rowCount())
            state.SkipWithError("Ctrl+End did not reach the last row");
    }
    state.counters["first_ms"] = first / static_cast<double>(state.iterations());
    state.counters["end_ms"] = end / static_cast<double>(state.iterations());
    state.counters["pane_KB"] = static_cast<double>(growth);
    state.counters["rows"] = view->model()->rowCount();
}

}  // namespace

BENCHMARK(ShowTrackAndGoToEnd)
    ->ArgNames({"points", "show_deleted"})
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings store of its own, so the pane's saved layout stays out of the user's.
    char folder[] = "/tmp/brv-pointlist-bench-XXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_CONFIG_HOME", folder, 1);
    QApplication application(argc, argv);
    RegistryKey::SetAppSection(AppConstants::kAppSection);
    RegisterProgramResources();
    TracksStateHolderImpl::EnsureCreated();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pane.reset();
    return 0;
}

// The report control in virtual mode (offscreen, 1000 x 700, 24 columns, a provider that
// formats numbers) at 100,000 and 1,000,000 rows, and a 10,000-row tree of records.
// Memory: the resident growth of a list over a 100-row list, as a counter.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include "baseui/ReportControl.h"
#include "baseui/ReportRecord.h"
#include "bench/ResidentKb.h"

namespace {

const int kColumns = 24;

// Makes each cell's text from its row and column alone, so the list needs no stored texts, and
// counts the requests so that a bench can tell whether cells were really formatted.
class NumberProvider : public ReportVirtualProviderI
{
public:
    void GetItemMetrics(int row, int column, ReportItemMetrics& metrics) override
    {
        ++calls;
        char text[32];
        // Row 1500 in column 3 gives 1.5 + 3, printed as 4.500.
        std::snprintf(text, sizeof text, "%.3f", row * 0.001 + column);
        metrics.text.assign(text, text + std::char_traits<char>::length(text));
    }

    long calls = 0;
};

// Returns a shown control that has painted once. It is given the provider's address, so callers
// declare the provider first and it outlives the control.
std::unique_ptr<ReportControl> OpenList(int rows, NumberProvider& provider)
{
    auto control = std::make_unique<ReportControl>();
    control->resize(1000, 700);
    control->SetVirtualMode(rows, kColumns, &provider);
    control->show();
    // A window that is not exposed yet skips its repaints: wait for it, or nothing is measured.
    for (int i = 0; i < 1000 && !(control->windowHandle() && control->windowHandle()->isExposed());
         ++i)
        QApplication::processEvents();
    // repaint() paints before it returns, so the work falls within the caller's timing; update()
    // would leave it to a later pass of the event loop. After 1000 rounds without exposure the
    // code gets here all the same.
    control->GetView()->viewport()->repaint();
    return control;
}

void ScrollToEnd(ReportControl& control)
{
    control.GetView()->scrollToBottom();
    control.GetView()->viewport()->repaint();
}

void OpenAndScrollToEnd(benchmark::State& state)
{
    NumberProvider provider;
    const int rows = static_cast<int>(state.range(0));
    long growthKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long small = ResidentKb();
        // The small list stays open until the large one has been measured, so the large one cannot
        // reuse memory that the small one gave back.
        auto baseline = OpenList(100, provider);
        const long base = ResidentKb() - small;
        state.ResumeTiming();
        const long before = ResidentKb();
        auto control = OpenList(rows, provider);
        ScrollToEnd(*control);
        state.PauseTiming();
        // If the small list added 6000 KB and the large one 8048 KB, 2048 KB remain, reported as 2
        // MB. Each iteration overwrites the value, so the counter shows the last one.
        growthKb = (ResidentKb() - before) - base;
        control.reset();
        baseline.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["MB_over_100_rows"] = growthKb / 1024.0;
}

void WithOpenList(benchmark::State& state, void (*step)(ReportControl&))
{
    NumberProvider provider;
    auto control = OpenList(static_cast<int>(state.range(0)), provider);
    // Taken after OpenList, so the cells of the first paint do not count towards the steps.
    const long before = provider.calls;
    for (auto _ : state)
        step(*control);
    // Cells formatted per step: zero would mean that nothing was painted.
    state.counters["cells"] = benchmark::Counter(static_cast<double>(provider.calls - before),
                                                 benchmark::Counter::kAvgIterations);
}

void OpenToFirstPaint(benchmark::State& state)
{
    NumberProvider provider;
    for (auto _ : state) {
        // The time runs from construction through the wait for exposure to the first repaint; the
        // teardown below is left out.
        auto control = OpenList(static_cast<int>(state.range(0)), provider);
        state.PauseTiming();
        control.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void JumpToMiddle(benchmark::State& state)
{
    WithOpenList(state, [](ReportControl& control) {
        const int rows = control.GetModel()->rowCount();
        control.GetView()->scrollTo(control.FindRow(rows / 2));
        control.GetView()->viewport()->repaint();
        // Without going back up, the next step would find the middle row already in view and have
        // nothing to scroll.
        control.GetView()->scrollToTop();
    });
}

void SelectAllWithPaint(benchmark::State& state)
{
    WithOpenList(state, [](ReportControl& control) {
        // Starts from an empty selection, so that each step selects the rows anew instead of
        // meeting a list that is already selected.
        control.Select({});
        control.SelectAll();
        control.GetView()->viewport()->repaint();
    });
}

void SelectedIdsOfEveryRow(benchmark::State& state)
{
    NumberProvider provider;
    auto control = OpenList(static_cast<int>(state.range(0)), provider);
    control->SelectAll();
    std::vector<int> ids;
    for (auto _ : state) {
        // clear() keeps the capacity, so later steps do not pay again for growing the vector.
        ids.clear();
        benchmark::DoNotOptimize(control->GetSelectedIds(ids));
    }
    state.counters["ids"] = static_cast<double>(ids.size());
}

void TreePopulate(benchmark::State& state)
{
    for (auto _ : state) {
        // Built anew in each iteration. Its destruction at the end of the body comes after
        // ResumeTiming and so is part of the time.
        ReportControl control;
        control.SetColumnCount(4);
        for (int id = 0; id < state.range(0); ++id) {
            auto* record = new ReportRecord;
            for (int column = 0; column < 4; ++column)
                record->AddItem(new ReportRecordItem(L"cell " + std::to_wstring(column), id));
            control.AddRecord(record);
        }
        control.Populate();
        state.PauseTiming();
        benchmark::DoNotOptimize(control.GetTotalCount());
        state.ResumeTiming();
    }
}

void TreeFindLastId(benchmark::State& state)
{
    ReportControl control;
    for (int id = 0; id < state.range(0); ++id)
        control.Add(L"row", static_cast<unsigned>(id));
    // Ids run from 0, so with 10,000 rows the search is for 9999, the row added last.
    for (auto _ : state)
        benchmark::DoNotOptimize(control.FindRow(static_cast<int>(state.range(0)) - 1));
}

}  // namespace

BENCHMARK(OpenToFirstPaint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndScrollToEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(JumpToMiddle)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAllWithPaint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectedIdsOfEveryRow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreePopulate)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeFindLastId)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is built, so it must be set before that.
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

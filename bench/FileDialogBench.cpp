// Opens the program's Save As dialog (TnvFileSaveDlg, Qt's own file dialog) over a folder of
// 3,000 files, as "Save as..." does, while a 10 ms timer runs, and prints the longest gap
// between two timer ticks from the call until the dialog has listed its folder and closed, and
// the time until it had listed: for the first dialog of the process, and the worst of the
// runs after it. A timed run, not a Google Benchmark (see bench/program-bench). Qt offscreen
// unless QT_QPA_PLATFORM says otherwise.
//
// usage: BrvFileDialogBench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#include "commonui/TnvFileSaveDlg.h"

namespace {

typedef std::chrono::steady_clock Clock;

double Ms(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// Closes each file dialog once it has listed the folder it shows; notes when it had.
class DialogCloser : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            const auto close = [this, dialog] {
                listed = Clock::now();
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            };
            if (model && model->rowCount(model->index(dialog->directory().absolutePath())) > 0)
                close();
            else if (model)
                connect(model, &QFileSystemModel::directoryLoaded, dialog, close);
        }
        return false;
    }
    Clock::time_point listed;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    for (int i = 0; i < 3000; ++i)
        std::ofstream(folder.filePath(QString("ride-%1.gpx").arg(i)).toStdString()) << "<gpx/>";
    DialogCloser closer;
    application.installEventFilter(&closer);

    Clock::time_point last = Clock::now();
    double longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, Ms(now - last));
        last = now;
    });
    ticks.start(10);
    double firstGap = 0, firstListed = 0, worstGap = 0, worstListed = 0;
    for (int run = 0; run < runs; ++run) {
        // Settle, then open as the command does.
        const Clock::time_point settle = Clock::now() + std::chrono::milliseconds(100);
        while (Clock::now() < settle)
            application.processEvents(QEventLoop::WaitForMoreEvents, 10);
        last = Clock::now();
        longest = 0;
        const Clock::time_point start = last;
        std::wstring path = folder.filePath("2024-05-01 ride").toStdWString();
        TnvFileSaveDlg dialog(0, nullptr);
        dialog.AddFilter(L"GPX XML", L"*.gpx");
        dialog.StartDialog(path);
        longest = std::max(longest, Ms(Clock::now() - last));
        const double listed = Ms(closer.listed - start);
        std::printf("run %d: longest tick gap %.1f ms, listed after %.1f ms\n", run + 1, longest,
                    listed);
        if (run == 0) {
            firstGap = longest;
            firstListed = listed;
        } else {
            worstGap = std::max(worstGap, longest);
            worstListed = std::max(worstListed, listed);
        }
    }
    std::printf(
        "Save As dialog, first: longest tick gap %.1f ms (target < 100), listed after "
        "%.1f ms\n",
        firstGap, firstListed);
    std::printf(
        "Save As dialog, again: longest tick gap %.1f ms (target < 100), listed after "
        "%.1f ms\n",
        worstGap, worstListed);
    return 0;
}

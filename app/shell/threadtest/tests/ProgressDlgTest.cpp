// The download progress dialog with reporters on other threads.
#include "app/shell/update/ProgressDlg.h"

#include <atomic>
#include <thread>
#include <vector>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/shell/update/ProgressRecord.h"
#include "testsupport/UiTest.h"

namespace {

// The labels carry their decimal control id as object name; the id must belong to an existing
// label, since the result is used unchecked.
QString Text(ProgressDlg& dialog, int id)
{
    return dialog.findChild<QLabel*>(QString::number(id))->text();
}

}  // namespace

TEST(ProgressDlgTest, PercentTexts)
{
    // Exactly zero has no decimal, while 100 keeps one.
    EXPECT_EQ(ProgressPercentText(0), L"0%");
    EXPECT_EQ(ProgressPercentText(99.94), L"99.9%");
    EXPECT_EQ(ProgressPercentText(12.5), L"12.5%");
    EXPECT_EQ(ProgressPercentText(100), L"100.0%");
}

// Eight threads report while the dialog opens, shows and closes: each tick shows the latest
// report, and nothing is taken after the close.
TEST(ProgressDlgTest, ReportsFromManyThreadsUntilTheClose)
{
    std::atomic<bool> stop{false};
    // Shared ownership keeps the record alive after the dialog has deleted itself, when the late
    // thread and the last checks still use it.
    std::shared_ptr<ProgressRecord> record;
    QPointer<ProgressDlg> dialog = ProgressDlg::Open(nullptr);
    ASSERT_TRUE(dialog);
    record = dialog->GetRecord();
    EXPECT_EQ(dialog->windowTitle(), "Downloading");
    EXPECT_EQ(Text(*dialog, ProgressDlg::ID_PERCENT), "0%");
    auto* bar = UiTest::Control<QProgressBar>(dialog, ProgressDlg::ID_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 10000);

    std::vector<std::thread> reporters;
    for (int t = 0; t < 8; ++t) {
        // Each thread holds its own share of the record but only a reference to stop, so it must
        // be joined before the test returns. The percentages run from 0.0 to 99.9 and start over.
        reporters.emplace_back([record, t, &stop] {
            for (int i = 0; !stop; ++i)
                record->SetProgress(L"thread " + std::to_wstring(t), (i % 1000) / 10.0);
        });
    }
    int actions = 0;
    dialog->GetActionSignal().connect([&actions](int action) {
        EXPECT_EQ(action, ProgressDlg::ACTION_CANCEL);
        ++actions;
    });
    for (int tick = 0; tick < 5; ++tick) {
        QTest::qWait(20);
        dialog->Refresh();
        const ProgressRecord::Snapshot latest = record->Get();
        EXPECT_TRUE(Text(*dialog, ProgressDlg::ID_TEXT).startsWith("thread "));
        EXPECT_NE(latest.serial, 0u);
    }
    stop = true;
    for (std::thread& reporter : reporters)
        reporter.join();
    // All reporters are joined by now; one still running could overwrite this report before
    // Refresh reads it.
    record->SetProgress(L"last", 99.94);
    dialog->Refresh();
    EXPECT_EQ(Text(*dialog, ProgressDlg::ID_TEXT), "last");
    EXPECT_EQ(Text(*dialog, ProgressDlg::ID_PERCENT), "99.9%");
    // The bar counts hundredths of a percent: 99.94 becomes 9994, while the label rounds to 99.9%.
    EXPECT_EQ(bar->value(), 9994);

    // This thread reports right across the click and the close, so both happen under load.
    stop = false;
    std::thread late([record, &stop] {
        while (!stop)
            record->SetProgress(L"after", 5);
    });
    dialog->findChild<QPushButton*>("2")->click();
    dialog->close();
    EXPECT_TRUE(record->IsClosing());
    EXPECT_EQ(actions, 1) << "Cancel and the close emit one action";
    EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.isNull(); }, 2000)) << "deletes itself";
    // The thread goes on reporting during the wait, so an unchanged serial means the record
    // refused the reports, not that none came.
    const unsigned closedAt = record->Get().serial;
    QTest::qWait(20);
    stop = true;
    late.join();
    EXPECT_EQ(record->Get().serial, closedAt) << "nothing stored after the close";
}

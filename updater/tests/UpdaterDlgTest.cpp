/*
 * Drives the updater's dialog in-process, mostly by handing it the reports a worker would send and
 * reading back its widgets, result and printed text. The first two tests call OnReport directly
 * and start no worker, so they run no installers. The last one starts a real worker on two scripts
 * and destroys the session at once, which checks that the reports still reach the dialog and end
 * it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "core/LocalPath.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"
#include "updater/InstallSteps.h"
#include "updater/UpdateSession.h"
#include "updater/UpdaterDlg.h"
#include "updater/tests/UpdateFixture.h"

namespace {

// Each call makes a new folder without an Update.xml, so a session on it has no description to
// load.
std::wstring EmptyFolder()
{
    return LocalPath::ToWide(TestPaths::MakeTempDir() + "/");
}

}  // namespace

TEST(UpdaterDlg, OnlyTheWorkersReportsEndIt)
{
    UpdateSession session(EmptyFolder());
    UpdaterDlg dialog(session);
    dialog.show();
    auto* progress = dialog.findChild<QProgressBar*>("1000");
    ASSERT_NE(progress, nullptr);
    dialog.OnReport(InstallReport::Started, 3);
    EXPECT_EQ(progress->maximum(), 3);
    EXPECT_EQ(dialog.findChild<QLabel*>("1002")->text(), "Installing your updates...");
    // The two reports for one installer together move the bar by a single step, from 0 to 1 of 3.
    dialog.OnReport(InstallReport::InstallerStarts, 0);
    dialog.OnReport(InstallReport::InstallerDone, 0);
    EXPECT_EQ(progress->value(), 1);

    // Escape, Return, a click on the child named "2" and close() would each normally be able to
    // end a dialog; here it must stay visible while installers may be running.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::mouseClick(dialog.findChild<QWidget*>("2"), Qt::LeftButton);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());

    dialog.OnReport(InstallReport::AllDone, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // Only one installer was reported done, so the bar gets from 1 to 3 through AllDone itself.
    EXPECT_EQ(progress->value(), 3);
}

TEST(UpdaterDlg, EndsWithTheResultOfTheLastReport)
{
    qputenv("BRV_UPDATER_AUTO_ANSWER", "1");
    struct Row
    {
        InstallReport report;
        int result;
        std::string output;
    };
    const Row rows[] = {
        {InstallReport::Failed, -1, "There is an error while installing update files\n"},
        {InstallReport::Skipped, -2, ""},
    };
    for (const Row& row : rows) {
        UpdateSession session(EmptyFolder());
        UpdaterDlg dialog(session);
        dialog.show();
        // Capturing has to begin before the report, since the message is printed while OnReport
        // runs.
        testing::internal::CaptureStdout();
        dialog.OnReport(row.report, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.output);
        EXPECT_EQ(dialog.result(), row.result);
    }
    // Opened without a description it could load, it says so and ends at once.
    UpdateSession session(EmptyFolder());
    UpdaterDlg dialog(session);
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.exec(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "There is an error while installing update files\n");
    // The variable is process-wide and would otherwise carry over into later tests; the EXPECT
    // checks above don't return early, so this line is reached even when they fail.
    qunsetenv("BRV_UPDATER_AUTO_ANSWER");
}

TEST(UpdaterDlg, SessionEndingBeforeItsWorkerServesTheWorkersReports)
{
    // The worker waits for each report to be handled on the GUI thread; a session that simply
    // waited for the worker there would never end.
    const std::string folder = TestPaths::MakeTempDir();
    const std::string files = UpdateFixture::WriteInstallers(folder, {{"a.sh", 0}, {"b.sh", 0}},
                                                             folder + "/installers.log");
    TestFiles::Write(folder + "/Update.xml",
                     UpdateFixture::Description("1.0.0", "/p/", "x", files));
    auto session = std::make_unique<UpdateSession>(LocalPath::ToWide(folder + "/"));
    UpdaterDlg dialog(*session);
    dialog.show();
    // The spy must be connected before the session goes, because the signal is due during reset().
    QSignalSpy finished(&dialog, &QDialog::finished);
    session->StartWorker(&dialog);
    session.reset();
    // No event loop runs between reset() and this check, so the reports must have been handled by
    // then.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_EQ(UpdateFixture::Lines(folder + "/installers.log").size(), 2u);
}

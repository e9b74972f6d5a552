#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>

#include "app/shell/uicheck/UiCheckFileAnswer.h"
#include "commonui/TnvFileSaveDlg.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/TestFiles.h"
#include "testsupport/UiTest.h"

namespace {

const int kFiles = 3000;

// A save dialog that saves somewhere else than the name typed says.
class StrayDialog : public TnvFileSaveDlg
{
public:
    StrayDialog() : TnvFileSaveDlg(0, nullptr) {}

protected:
    bool OnFileOk(QFileDialog& dialog) override
    {
        TnvFileSaveDlg::OnFileOk(dialog);
        m_chosen.assign(1, L"/elsewhere/stray.csv");
        return true;
    }
};

// The hook's answer-file against the program's save dialog, opened in a folder of many files
// (so that it is still listing it when the answer starts), the answer advanced as the hook's
// polls would.
class UiCheckFileAnswerTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        m_folder = QString::fromStdString(TestPaths::MakeTempDir());
        std::filesystem::create_directory(m_folder.toStdString() + "/crowded");
        for (int i = 0; i < kFiles; ++i)
            TestFiles::Write(m_folder.toStdString() + "/crowded/" + std::to_string(i) + ".csv", "");
    }

    // Runs the dialog with the answer polled every few milliseconds; the step that ended it.
    UiCheckFileAnswer::Step Answer(TnvFileSaveDlg& dialog, const QString& typed)
    {
        dialog.AddFilter(L"NMEA", L"*.nmea");
        dialog.AddFilter(L"CSV (Comma delimited)", L"*.csv");
        UiCheckFileAnswer answer;
        UiCheckFileAnswer::Step step;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!step.done && step.failure.isEmpty())
                step = answer.Advance(typed, QStringLiteral("CSV"));
        });
        poll.start(5);
        std::wstring path = (m_folder + "/crowded/ride.gpx").toStdWString();
        dialog.StartDialog(path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return step.done || !step.failure.isEmpty(); }));
        return step;
    }

    QString m_folder;
};

// The dialog lists its folder late and puts back a name of its own over the one typed: the
// answer types it again and presses OK only once the folder is listed and the name stands.
TEST_F(UiCheckFileAnswerTest, AcceptsOnceTheFolderIsListedAndTheNameStands)
{
    const QString typed = m_folder + "/exported.csv";
    int listedAtOk = -1;
    bool putBack = false;
    TnvFileSaveDlg dialog(0, nullptr);
    UiTest::WhenModal([&](QWidget* modal) {
        auto* shown = qobject_cast<QFileDialog*>(modal);
        auto* model = shown->findChild<QFileSystemModel*>();
        auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
        QObject::connect(name, &QLineEdit::textChanged,
                         [name, &putBack, typed](const QString& text) {
                             if (text == typed && !putBack) {
                                 putBack = true;
                                 QTimer::singleShot(0, name, [name] { name->setText("ride.csv"); });
                             }
                         });
        QObject::connect(shown, &QDialog::accepted, [&listedAtOk, shown, model] {
            listedAtOk = model->rowCount(model->index(shown->directory().absolutePath()));
        });
    });
    const UiCheckFileAnswer::Step step = Answer(dialog, typed);
    EXPECT_TRUE(step.done);
    EXPECT_EQ(step.failure.toStdString(), "");
    EXPECT_TRUE(putBack);
    EXPECT_EQ(listedAtOk, kFiles);
    EXPECT_EQ(step.answer["chosen"].toArray().toVariantList(), QVariantList{typed});
    EXPECT_EQ(step.answer["typed"].toString().toStdString(), typed.toStdString());
    EXPECT_FALSE(QFileInfo::exists(m_folder + "/crowded/exported.csv"));
}

// A program that saves elsewhere than typed fails the check, naming both paths.
TEST_F(UiCheckFileAnswerTest, APathChosenOtherThanTypedFails)
{
    StrayDialog dialog;
    const UiCheckFileAnswer::Step step = Answer(dialog, m_folder + "/exported");
    EXPECT_TRUE(step.done);
    EXPECT_EQ(step.failure.toStdString(), "typed " + m_folder.toStdString() +
                                              "/exported, the program chose /elsewhere/stray.csv");
    EXPECT_EQ(step.answer["chosen"].toArray().toVariantList(),
              QVariantList{"/elsewhere/stray.csv"});
}

}  // namespace

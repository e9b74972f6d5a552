/*
 * Drives the open and save dialogs through real Qt widgets, from the setup calls to the returned
 * paths and the values kept in the settings store. StartDialog blocks while its dialog is shown,
 * so each test first registers a script with WhenDialog, which types, picks and presses OK or
 * cancels from inside that call. The fixture supplies a new folder and catches message boxes with
 * a hook, which records their texts and answers with m_answer. What the script leaves behind is
 * checked after StartDialog returns.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>

#include "baseui/AppMessageBox.h"
#include "commonui/TnvFileOpenDlg.h"
#include "commonui/TnvFileSaveDlg.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

typedef std::vector<std::wstring> Paths;

// The dialog's OK, as its button runs it.
void Ok(QFileDialog* dialog)
{
    // accept is protected in QFileDialog, so it is called by name. The direct connection runs it
    // before this returns, which lets a script check the outcome on its next line.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
}

// Runs the file dialogs offscreen over a fresh store and a folder of files; the test scripts
// each dialog as it opens.
class FileDialogTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        // The trailing slash lets names be appended directly and matches the form in which the
        // dialogs store and return a folder.
        m_folder = String::Utf8ToWide(TestPaths::MakeTempDir()) + L"/";
        // m_answer is read at each question, not when the hook is set, so a script can change the
        // answer while its dialog is open.
        AppMessageBox::SetHook([this](const std::wstring& text, unsigned style) {
            m_boxes.push_back(text);
            EXPECT_EQ(style, AppMessageBox::YesNo | AppMessageBox::IconQuestion);
            return m_answer;
        });
    }
    // The hook holds this fixture's address, so it must be gone before the fixture is.
    void TearDown() override { AppMessageBox::SetHook(AppMessageBox::Hook()); }

    std::wstring MakeFile(const std::wstring& name) const
    {
        TestFiles::Write(String::WideToUtf8(m_folder + name), "x");
        return m_folder + name;
    }
    // The key the dialogs use after SetRegKey(L"Tracks", L""), so the tests can plant values
    // before a dialog and read them back after it.
    static RegistryKey Key()
    {
        return RegistryKey(L"MRU\\Tracks", RegistryKey::CurrentUserApp, true);
    }
    // Scripts the next dialog: the action gets it and its file-name field.
    static void WhenDialog(std::function<void(QFileDialog*, QLineEdit*)> action)
    {
        UiTest::WhenModal([action](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // A failed ASSERT leaves only this lambda; the test itself goes on after StartDialog
            // returns.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "dlg-file");
            action(dialog, dialog->findChild<QLineEdit*>("fileNameEdit"));
        });
    }
    // The tests count on this order: index 0 stands for gpx, 1 for csv and 2 for the filter that
    // has no extension to add. A template, so that it serves the open and the save dialog alike.
    template <class Dialog>
    static void AddFilters(Dialog& dialog)
    {
        dialog.AddFilter(L"GPS eXchange", L"*.gpx;*.xml");
        dialog.AddFilter(L"Comma separated", L"*.csv");
        dialog.AddFilter(L"All files", L"*.*");
    }

    std::wstring m_folder;
    std::vector<std::wstring> m_boxes;
    int m_answer = AppMessageBox::IdNo;
};

TEST_F(FileDialogTest, TwoFilesOfOneFolderGiveTwoFullPathsAndAreRemembered)
{
    const std::wstring a = MakeFile(L"a.gpx");
    const std::wstring b = MakeFile(L"b.gpx");
    TnvFileOpenDlg dialog(TnvFileDialog::kAllowMultiSelect, nullptr);
    AddFilters(dialog);
    dialog.SetRegKey(L"Tracks", L"");
    dialog.SetInitialDir(m_folder);
    WhenDialog([](QFileDialog* shown, QLineEdit* name) {
        EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(shown->nameFilters().front(), "GPS eXchange (*.gpx *.xml)");
        // Quoted names separated by a space are how one field names several files; both are looked
        // up in the dialog's folder.
        name->setText("\"a.gpx\" \"b.gpx\"");
        Ok(shown);
    });
    Paths paths{L"/kept/first.gpx"};
    EXPECT_TRUE(dialog.StartDialog(paths));
    EXPECT_EQ(paths, (Paths{L"/kept/first.gpx", a, b})) << "appended";
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 0);
    EXPECT_EQ(Key().ReadString(L"LastDir", L""), m_folder);
    // The store counts filters from 1, so index 0 is kept as 1. The default 99 would show that
    // nothing was written.
    EXPECT_EQ(Key().ReadDword(L"LastFilter", 99), 1u);
}

TEST_F(FileDialogTest, CancelWritesNothingAndAnEmptySectionNeitherReadsNorWrites)
{
    MakeFile(L"a.gpx");
    // An existing folder other than m_folder, planted for both halves of the test: the cancelled
    // dialog must leave it there, and the one with an empty section must neither start in it nor
    // replace it.
    Key().WriteString(L"LastDir", L"/");
    TnvFileOpenDlg cancelled(0, nullptr);
    cancelled.SetRegKey(L"Tracks", L"");
    cancelled.SetInitialDir(m_folder);
    WhenDialog([](QFileDialog* shown, QLineEdit*) { shown->reject(); });
    Paths paths;
    EXPECT_FALSE(cancelled.StartDialog(paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(Key().ReadString(L"LastDir", L""), L"/");

    TnvFileOpenDlg unnamed(0, nullptr);
    unnamed.SetRegKey(L"", L"");
    unnamed.SetInitialDir(m_folder);
    EXPECT_EQ(unnamed.GetTargetDir(), m_folder) << "nothing was read";
    WhenDialog([](QFileDialog* shown, QLineEdit* name) {
        name->setText("a.gpx");
        Ok(shown);
    });
    EXPECT_TRUE(unnamed.StartDialog(paths));
    EXPECT_EQ(Key().ReadString(L"LastDir", L""), L"/");
}

TEST_F(FileDialogTest, AVanishedFolderFallsBackToTheInitialOneAndAStaleFilterIsClamped)
{
    // This folder is never created, so the stored value names a place the dialog cannot open.
    Key().WriteString(L"LastDir", m_folder + L"gone/");
    // Stored filters count from 1 and there are three, so 7 is brought down to the last, "All
    // files".
    Key().WriteDword(L"LastSaveFilter", 7);
    TnvFileSaveDlg dialog(0, nullptr);
    AddFilters(dialog);
    dialog.SetRegKey(L"Tracks", L"");
    dialog.SetInitialDir(m_folder);
    EXPECT_EQ(dialog.GetTargetDir(), m_folder);
    WhenDialog([this](QFileDialog* shown, QLineEdit* name) {
        EXPECT_EQ(shown->directory().absolutePath().toStdWString() + L"/", m_folder);
        EXPECT_EQ(shown->selectedNameFilter(), "All files (*.*)");
        EXPECT_EQ(name->text(), "ride") << "a filter without extension leaves the name";
        shown->reject();
    });
    std::wstring path = L"ride";
    EXPECT_FALSE(dialog.StartDialog(path));
    EXPECT_EQ(path, L"ride");
}

TEST_F(FileDialogTest, SavingOverAFileAsksOnceAndNoKeepsTheDialog)
{
    const std::wstring existing = MakeFile(L"old ride.gpx");
    TnvFileSaveDlg dialog(0, nullptr);
    AddFilters(dialog);
    dialog.SetRegKey(L"Tracks", L"");
    // The proposed "old ride.csv" takes the extension of the selected gpx filter and so names the
    // existing file. The first OK is answered with No and must return with the dialog still open;
    // the second, with Yes, closes it.
    WhenDialog([this](QFileDialog* shown, QLineEdit* name) {
        EXPECT_EQ(name->text(), "old ride.gpx");
        Ok(shown);
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_TRUE(shown->isVisible()) << "No keeps the dialog open";
        m_answer = AppMessageBox::IdYes;
        Ok(shown);
    });
    // The path goes both ways: its folder and name fill the dialog, and the chosen file replaces
    // it.
    std::wstring path = m_folder + L"old ride.csv";
    ASSERT_TRUE(dialog.StartDialog(path));
    EXPECT_EQ(path, existing);
    // One question for each OK: the first answered No, the second Yes.
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{existing + L" already exists. Replace?",
                                                  existing + L" already exists. Replace?"}));
    EXPECT_EQ(Key().ReadDword(L"LastSaveFilter", 99), 1u);
    EXPECT_EQ(Key().ReadString(L"LastDir", L""), m_folder);
}

TEST_F(FileDialogTest, TheProposedNameKeepsItsDotsAndTheTypeChangeSwapsTheExtension)
{
    TnvFileSaveDlg dialog(0, nullptr);
    AddFilters(dialog);
    WhenDialog([](QFileDialog* shown, QLineEdit* name) {
        // The colon and the bar of the proposed name became underscores. Only the last extension
        // was replaced, so the dots of the date are still there.
        EXPECT_EQ(name->text(), "2023.05.01 ride_ a_b.gpx");
        auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The key goes to the list itself, so the filter changes the way it does for a user at the
        // keyboard.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(name->text(), "2023.05.01 ride_ a_b.csv");
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(name->text(), "2023.05.01 ride_ a_b.csv") << "\"*.*\" leaves the name";
        name->setText("\"quoted\"");
        // The same type picked again from the list: the name typed since stays.
        emit types->activated(types->currentIndex());
        // Qt sends both signals when a user picks an entry, even the current one, so the script
        // sends both.
        emit types->textActivated(types->currentText());
        EXPECT_EQ(name->text(), "\"quoted\"");
        Ok(shown);
    });
    std::wstring path = m_folder + L"2023.05.01 ride: a|b.csv";
    ASSERT_TRUE(dialog.StartDialog(path));
    EXPECT_EQ(path, m_folder + L"quoted") << "marks removed, no extension added";
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 2);
    // No file of the name "quoted" exists, so there was nothing to ask.
    EXPECT_TRUE(m_boxes.empty());
}

// A full path typed into a dialog whose folder of many files is still being listed, and OK
// pressed at once or once the listing is done: the path typed is the one chosen, and the
// dialog tells so before it closes.
TEST_F(FileDialogTest, OkTakesTheFullPathTypedWhileTheFolderIsListed)
{
    // QFileSystemModel lists a folder in a thread of its own; this many files keep it busy while
    // the script types.
    const int kFiles = 3000;
    const std::wstring crowded = m_folder + L"crowded/";
    std::filesystem::create_directory(crowded);
    for (int i = 0; i < kFiles; ++i)
        MakeFile(L"crowded/" + std::to_wstring(i) + L".csv");
    for (const bool waitForListing : {false, true}) {
        TnvFileSaveDlg dialog(0, nullptr);
        AddFilters(dialog);
        // The typed file lies one folder above the one being listed, so a result built from the
        // listed folder and the bare name would differ.
        const QString typed = QString::fromStdWString(m_folder) +
                              (waitForListing ? "after listing.csv" : "while listing.csv");
        QStringList told;
        WhenDialog([&](QFileDialog* shown, QLineEdit* name) {
            // accepted is sent before StartDialog returns, so this records what the property holds
            // at that moment, for a listener that cannot wait for the result.
            QObject::connect(shown, &QDialog::accepted, [&told, shown] {
                told = shown->property(TnvFileDialog::kChosenPathsProperty).toStringList();
            });
            // With the csv filter the typed name already has the right extension and the listed
            // files pass the filter. It is selected before the name is typed, since a change of
            // type may rewrite the name.
            shown->selectNameFilter(shown->nameFilters()[1]);
            name->setText(typed);
            if (waitForListing) {
                auto* model = shown->findChild<QFileSystemModel*>();
                ASSERT_NE(model, nullptr);
                const QModelIndex folder = model->index(shown->directory().absolutePath());
                // The row count grows as the listing proceeds and reaches kFiles when the last
                // file is in.
                EXPECT_TRUE(UiTest::WaitFor([&] { return model->rowCount(folder) == kFiles; }));
                EXPECT_EQ(name->text(), typed);
            }
            // Queued, so OK runs from the dialog's own event loop after this script has returned,
            // as a click would.
            QMetaObject::invokeMethod(shown, "accept", Qt::QueuedConnection);
        });
        std::wstring path = crowded + L"ride.gpx";
        ASSERT_TRUE(dialog.StartDialog(path));
        EXPECT_EQ(path, typed.toStdWString());
        EXPECT_EQ(told, QStringList{typed});
    }
}

TEST_F(FileDialogTest, ATypedNameGetsTheFilterExtension)
{
    // The first filter is in force, so gpx is added unless the name ends in exactly that;
    // "caps.GPX" differs in case and gets it as well.
    const struct
    {
        const char* typed;
        const wchar_t* saved;
    } rows[] = {{"plain", L"plain.gpx"}, {"same.gpx", L"same.gpx"}, {"caps.GPX", L"caps.GPX.gpx"}};
    for (const auto& row : rows) {
        TnvFileSaveDlg dialog(0, nullptr);
        AddFilters(dialog);
        dialog.SetInitialDir(m_folder);
        WhenDialog([&row](QFileDialog* shown, QLineEdit* name) {
            name->setText(row.typed);
            Ok(shown);
        });
        // With an empty path the folder comes from SetInitialDir and the name from the script
        // alone.
        std::wstring path;
        ASSERT_TRUE(dialog.StartDialog(path));
        EXPECT_EQ(path, m_folder + row.saved);
    }
}

// One widget serves the dialogs in turn: a later one starts with its own mode, title, name and
// filter, and what the earlier use connected (its type change) went with it.
TEST_F(FileDialogTest, ALaterDialogStartsAfreshInTheKeptWidget)
{
    const std::wstring a = MakeFile(L"a.gpx");
    QFileDialog* first = nullptr;
    {
        // The block ends the save dialog's life before the open dialog starts, so anything still
        // seen there was kept by the widget.
        TnvFileSaveDlg save(0, nullptr);
        AddFilters(save);
        save.SetInitialDir(m_folder);
        WhenDialog([&first](QFileDialog* shown, QLineEdit* name) {
            first = shown;
            EXPECT_EQ(shown->windowTitle(), "Save As");
            // Leaves a second filter and a typed name behind on purpose, for the next dialog to
            // start without.
            shown->selectNameFilter(shown->nameFilters()[1]);
            name->setText("typed.csv");
            shown->reject();
        });
        std::wstring path = L"ride.gpx";
        EXPECT_FALSE(save.StartDialog(path));
    }
    TnvFileOpenDlg open(TnvFileDialog::kAllowMultiSelect, nullptr);
    AddFilters(open);
    open.SetInitialDir(m_folder);
    WhenDialog([first](QFileDialog* shown, QLineEdit* name) {
        EXPECT_EQ(shown, first) << "kept";
        EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(shown->windowTitle(), "Open");
        EXPECT_EQ(name->text(), "");
        EXPECT_TRUE(shown->selectedFiles().empty()) << "nor the folder, which a cleared name names";
        EXPECT_EQ(shown->selectedNameFilter(), shown->nameFilters().front());
        if (auto* types = shown->findChild<QComboBox*>("fileTypeCombo")) {
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(name->text(), "") << "the save dialog's type change is gone";
            // Goes back to the first filter, which lists the gpx file chosen next.
            QTest::keyClick(types, Qt::Key_Up);
        } else {
            // ADD_FAILURE records the failure and goes on, so the script still reaches OK and the
            // dialog is closed.
            ADD_FAILURE() << "no type list";
        }
        name->setText("a.gpx");
        Ok(shown);
    });
    Paths paths;
    ASSERT_TRUE(open.StartDialog(paths));
    EXPECT_EQ(paths, Paths{a});
}

}  // namespace

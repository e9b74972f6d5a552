/*
 * Runs a small sample dialog through its life: controls built, initialised, shown, ended and its
 * layout stored. Modal tests act from a callback while DoModal blocks; modeless ones call DoCreate
 * before show. Layout tests open several dialogs in turn under one key and read the settings store
 * between them, so the scopes that destroy a dialog are part of the test. The remaining tests
 * cover tooltips, anchored controls and the frame's shortcuts.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolTip>

#include "baseui/CommandBars.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/MfcHelper.h"
#include "baseui/ResourceTable.h"
#include "baseui/TnvDlgBase.h"
#include "baseui/WidgetIds.h"
#include "core/RegistryKey.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

const int kEdit = 1651;
const int kLabelled = 1652;
const int kPlain = 1653;

// A dialog with an edit and two buttons, a layout key and version of the test's choice.
class SampleDlg : public TnvDlgBase
{
public:
    // The key and version are handed in so that one class can play an older and a newer release of
    // the same dialog; an empty key means no stored layout.
    SampleDlg(std::wstring key, int version, QWidget* parent = nullptr)
        : TnvDlgBase(1650, parent), m_key(std::move(key)), m_version(version)
    {}

    bool failBuild = false;
    int inits = 0;
    bool loaded = false;

protected:
    // Called once in a dialog's life, even when it is shown again. Returning false makes DoModal
    // give -1 and DoCreate give false.
    bool BuildControls() override
    {
        if (failBuild)
            return false;
        auto* edit = new QLineEdit(this);
        WidgetIds::SetControlId(edit, kEdit);
        edit->setGeometry(10, 10, 120, 24);
        auto* labelled = new QPushButton("Labelled", this);
        WidgetIds::SetControlId(labelled, kLabelled);
        labelled->setGeometry(10, 40, 80, 24);
        auto* plain = new QPushButton("Plain", this);
        WidgetIds::SetControlId(plain, kPlain);
        plain->setGeometry(100, 40, 80, 24);
        // This is the size a dialog has when no layout is loaded; the expected sizes and anchor
        // positions below are worked out from it.
        resize(240, 120);
        return true;
    }
    bool OnInitDialog() override
    {
        TnvDlgBase::OnInitDialog();
        ++inits;
        // Loading runs at every initialisation, after the controls exist, and its result is kept
        // so that the tests can tell a restored layout from a default one.
        loaded = LoadLayout();
        return true;
    }
    std::wstring GetToolTipText(int id) override
    {
        // The edit's text is longer than the 79 characters a tooltip may have; an empty string for
        // the others leaves them to the string table.
        return id == kEdit ? std::wstring(100, L'x') : std::wstring();
    }
    int GetDlgVersion() const override { return m_version; }
    std::wstring GetLayoutKey() const override { return m_key; }

private:
    std::wstring m_key;
    int m_version;
};

class DlgBaseTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the section is set in the environment it prepares.
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }

    // Runs the dialog modally; action gets it once it shows.
    static int RunModal(SampleDlg& dialog, const std::function<void(SampleDlg&)>& action)
    {
        // The action has to be queued before DoModal, which returns only when the action has ended
        // the dialog.
        UiTest::WhenModal([&](QWidget*) { action(dialog); });
        return dialog.DoModal();
    }
};

}  // namespace

TEST_F(DlgBaseTest, ModalResultsAndNames)
{
    // Accept gives 1; reject, Escape and closing the window all give 2. EndDialog passes its own
    // value through, and 0 must come back as 0, not be taken for a failure.
    struct Row
    {
        const char* name;
        std::function<void(SampleDlg&)> end;
        int expected;
    } rows[] = {
        {"accept", [](SampleDlg& d) { d.accept(); }, 1},
        {"reject", [](SampleDlg& d) { d.reject(); }, 2},
        {"escape", [](SampleDlg& d) { QTest::keyClick(d.GetDlgItem(kEdit), Qt::Key_Escape); }, 2},
        {"close", [](SampleDlg& d) { d.close(); }, 2},
        {"end 7", [](SampleDlg& d) { d.EndDialog(7); }, 7},
        {"end 0", [](SampleDlg& d) { d.EndDialog(0); }, 0},
    };
    for (const Row& row : rows) {
        SampleDlg dialog(L"", 0);
        EXPECT_EQ(RunModal(dialog, row.end), row.expected) << row.name;
        EXPECT_EQ(dialog.objectName(), "dlg-1650");
        EXPECT_EQ(dialog.GetDlgID(), 1650);
        EXPECT_TRUE(dialog.IsInitDone());
        ASSERT_TRUE(dialog.GetDlgItem(kEdit));
        EXPECT_EQ(dialog.GetDlgItem(kEdit)->objectName(), "1651");
    }
    // Showing the dialog a second time repeats the initialisation but not the building, which
    // would otherwise leave two edits with the same id.
    SampleDlg twice(L"", 0);
    RunModal(twice, [](SampleDlg& d) { d.accept(); });
    RunModal(twice, [](SampleDlg& d) { d.accept(); });
    EXPECT_EQ(twice.inits, 2) << "each showing initialises";
    EXPECT_EQ(twice.findChildren<QLineEdit*>().size(), 1) << "controls are made once";

    SampleDlg broken(L"", 0);
    broken.failBuild = true;
    EXPECT_EQ(broken.DoModal(), -1);
    EXPECT_FALSE(broken.IsInitDone());
    EXPECT_FALSE(broken.DoCreate());
}

TEST_F(DlgBaseTest, ANewerVersionIgnoresTheOldPlacementThenKeepsItsOwn)
{
    {
        // Accepting the dialog stores its placement under version 1, which the next dialog must
        // refuse.
        SampleDlg old(L"Sample", 1);
        RunModal(old, [](SampleDlg& d) {
            d.setGeometry(40, 50, 400, 300);
            d.accept();
        });
    }
    RegistryKey store(L"Layout\\Dialogs\\Sample", RegistryKey::CurrentUserApp, false);
    ASSERT_TRUE(store);
    EXPECT_EQ(store.ReadDword(L"Version", 0), 1u);
    EXPECT_TRUE(store.ReadBinary(L"Placement"));

    // Version 2 meets the stored 1, so loading fails and the dialog opens at 240 by 120. Accepting
    // it replaces the stored version with 2 and the size with 320 by 200, which the third dialog
    // then restores.
    SampleDlg newer(L"Sample", 2);
    QSize shownSize;
    RunModal(newer, [&](SampleDlg& d) {
        // The size is read inside the callback, once the dialog is up and any stored placement
        // would have been applied.
        shownSize = d.size();
        d.resize(320, 200);
        d.accept();
    });
    EXPECT_FALSE(newer.loaded);
    EXPECT_EQ(shownSize, QSize(240, 120)) << "the size the dialog makes itself";
    EXPECT_EQ(store.ReadDword(L"Version", 0), 2u);

    SampleDlg again(L"Sample", 2);
    RunModal(again, [&](SampleDlg& d) {
        shownSize = d.size();
        d.accept();
    });
    EXPECT_TRUE(again.loaded);
    EXPECT_EQ(shownSize, QSize(320, 200));
}

TEST_F(DlgBaseTest, AnEmptyKeyNeverTouchesTheStore)
{
    {
        // The inner scope destroys both dialogs before the file is looked for, the modeless one
        // while still shown, so a write from either way of ending would be noticed.
        SampleDlg dialog(L"", 3);
        RunModal(dialog, [](SampleDlg& d) { d.accept(); });
        EXPECT_FALSE(dialog.loaded);
        SampleDlg modeless(L"", 3);
        ASSERT_TRUE(modeless.DoCreate());
        modeless.show();
    }
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(DlgBaseTest, AModelessDialogSavesWhenClosedAndWhenDestroyedWhileShown)
{
    {
        SampleDlg modeless(L"Modeless", 4);
        ASSERT_TRUE(modeless.DoCreate());
        EXPECT_TRUE(modeless.DoCreate()) << "a second call does nothing";
        EXPECT_EQ(modeless.inits, 1);
        modeless.show();
        modeless.resize(300, 150);
        modeless.close();
        RegistryKey store(L"Layout\\Dialogs\\Modeless", RegistryKey::CurrentUserApp, false);
        EXPECT_EQ(store.ReadDword(L"Version", 0), 4u);
        // The dialog is shown again and left open when the scope ends. Finding 310 by 160
        // afterwards, not the 300 by 150 stored by close, shows that the later size was saved too.
        // A base class destructor can no longer reach the overrides of GetLayoutKey and
        // GetDlgVersion, so a save made there needs values fetched earlier.
        modeless.show();
        modeless.resize(310, 160);
    }
    SampleDlg next(L"Modeless", 4);
    ASSERT_TRUE(next.DoCreate());
    EXPECT_TRUE(next.loaded);
    EXPECT_EQ(next.size(), QSize(310, 160));
}

TEST_F(DlgBaseTest, TooltipsComeFromTheDialogOrTheStringTableCutTo79)
{
    // The string is registered under the control's own id, which is where the dialog looks when
    // GetToolTipText returns nothing. The plain button has neither source and gets an empty
    // tooltip.
    ResourceTable::RegisterString(kLabelled, L"Opens the file");
    SampleDlg dialog(L"", 0);
    ASSERT_TRUE(dialog.DoCreate());
    dialog.show();
    EXPECT_EQ(dialog.ToolTipFor(kEdit), QString(79, 'x'));
    EXPECT_EQ(dialog.ToolTipFor(kLabelled), "Opens the file");
    EXPECT_EQ(dialog.ToolTipFor(kPlain), "");

    QWidget* edit = dialog.GetDlgItem(kEdit);
    // Sends the event that hovering would cause, so the path from the control to the visible
    // tooltip is covered, not just ToolTipFor.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString(79, 'x'));
    // The tooltip belongs to the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();
}

TEST_F(DlgBaseTest, AnchorsFollowTheDialogUntilReset)
{
    SampleDlg dialog(L"", 0);
    ASSERT_TRUE(dialog.DoCreate());
    dialog.show();
    ASSERT_TRUE(dialog.SetResize(kEdit, DlgAnchors::kTopLeft, DlgAnchors::kBottomRight));
    ASSERT_TRUE(dialog.SetResize(kPlain, DlgAnchors::kBottomRight, DlgAnchors::kBottomRight));
    // Each corner moves by its fraction of the growth. The dialog grows by 100 both ways, so with
    // these anchors the left edge stays at 10, the right one moves by 100 and both top and bottom
    // by 50: 80 by 24 at (10, 40) becomes 180 by 24 at (10, 90).
    ASSERT_TRUE(dialog.SetResize(kLabelled, {0, 0.5}, {1, 0.5}));
    EXPECT_FALSE(dialog.SetResize(9999, DlgAnchors::kTopLeft, DlgAnchors::kTopLeft));
    dialog.resize(340, 220);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->geometry(), QRect(10, 10, 220, 124));
    EXPECT_EQ(dialog.GetDlgItem(kPlain)->geometry(), QRect(200, 140, 80, 24));
    EXPECT_EQ(dialog.GetDlgItem(kLabelled)->geometry(), QRect(10, 90, 180, 24));
    // After the reset the edit keeps its 220 by 124 although the dialog shrinks back.
    dialog.ResetResize();
    dialog.resize(240, 120);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->geometry(), QRect(10, 10, 220, 124));
}

TEST_F(DlgBaseTest, FrameShortcutsReachModelessDialogsButNotModalOnes)
{
    const unsigned kTable = 63060;
    ResourceTable::RegisterAccelerators(kTable, {{L"Ctrl+K", 40010}, {L"Ctrl+A", 40011}});
    QMainWindow frame;
    MainFrameImpl router;
    std::vector<unsigned> commands;
    // Both commands are recorded, so a Ctrl+A that slipped past the edit would show up in the
    // list.
    router.SubscribeCommand(40010, 40011, [&](unsigned id) { commands.push_back(id); });
    auto* bars = new CommandBars(&frame, &router);
    bars->LoadAccelerators(kTable);
    MfcHelper::SetMainWindow(&frame);
    frame.show();

    SampleDlg modeless(L"", 0, &frame);
    ASSERT_TRUE(modeless.DoCreate());
    modeless.show();
    modeless.activateWindow();
    // Focus and key handling depend on the active window, so the test waits before it sends keys
    // to the edit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modeless));
    QWidget* edit = modeless.GetDlgItem(kEdit);
    edit->setFocus();
    // The edit has no use for Ctrl+K, so the frame's command runs; Ctrl+A is select-all in a line
    // edit and is used up there.
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(commands, std::vector<unsigned>{40010}) << "the edit keeps its select-all key";
    modeless.close();

    // Emptied so that the check after the modal run sees only what that run caused.
    commands.clear();
    SampleDlg modal(L"", 0, &frame);
    RunModal(modal, [](SampleDlg& d) {
        QTest::keyClick(d.GetDlgItem(kEdit), Qt::Key_K, Qt::ControlModifier);
        d.accept();
    });
    EXPECT_TRUE(commands.empty());
    // The frame is a local, so it is withdrawn as main window before it is destroyed.
    MfcHelper::SetMainWindow(nullptr);
}

/*
 * Tests a column manager on top of a report control's header: which columns show, in what order
 * and how wide, and how this is saved and loaded. Make() builds the control, then the manager,
 * declares the columns and calls Init(), after which a usable saved layout is in force. The
 * manager saves when it is destroyed, so Saved() and Store() both drop it, and a test that goes on
 * must call Make() again. The saved text is a version number, then item, width and visible flag
 * for each column in visual order.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "baseui/ReportControl.h"
#include "baseui/ResourceTable.h"
#include "baseui/UiScale.h"
#include "commonui/FieldChooserDlg.h"
#include "commonui/ReportColumns.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"
#include "testsupport/UiTest.h"

namespace {

const wchar_t kKey[] = L"Layout\\Dialogs\\Points";
const wchar_t kValue[] = L"ReportControl";

// The ids are plain fields, so a test can change one and call Make() to get a manager that works
// with it.
class Settings : public ReportColSettingsI
{
public:
    // The first number of the saved text. A text that starts with another number is not loaded.
    int version = 1;
    int dialogId = 1800;
    int columnsText = 62401, chooserText = 62402, restoreText = 62403;
    int GetLayoutVersion() const override { return version; }
    std::wstring GetRegKey() const override { return kKey; }
    std::wstring GetRegValueName() const override { return kValue; }
    int GetFieldChooserDialogId() const override { return dialogId; }
    int GetSublistId() const override { return 1801; }
    int GetColumnsStrId() const override { return columnsText; }
    int GetFieldChooserStrId() const override { return chooserText; }
    int GetRestoreStrId() const override { return restoreText; }
};

class Provider : public ReportVirtualProviderI
{
public:
    void GetItemMetrics(int row, int column, ReportItemMetrics& metrics) override
    {
        // Cells show their row number, except that firstSpeed, when set, replaces the text in row
        // 0 of column 2. This lets a test make one column's content wide.
        metrics.text =
            row == 0 && column == 2 && !firstSpeed.empty() ? firstSpeed : std::to_wstring(row);
    }
    std::wstring firstSpeed;
};

// Six model columns; the default layout shows 0, 2 and 4 and hides 5 (1 and 3 are never laid
// out).
class ReportColumnsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ResourceTable::RegisterStrings({{62401, L"Columns"},
                                        {62402, L"Field chooser"},
                                        {62403, L"Restore default"},
                                        {700, L"Time"},
                                        {702, L"Speed"},
                                        {704, L"Height"},
                                        {705, L"Course"}});
        Make();
    }
    void TearDown() override
    {
        // The manager works on the control and saves on its way out, so it has to go while the
        // control still exists.
        m_columns.reset();
        m_control.reset();
    }
    void Make()
    {
        // The old manager goes before its control is replaced in the next line.
        m_columns.reset();
        m_control = std::make_unique<ReportControl>();
        m_control->SetVirtualMode(100, 6, &m_provider);
        m_control->resize(600, 300);
        m_columns = std::make_unique<ReportColumns>(m_control.get(), &m_settings);
        // Taken from a field, so a test sets m_autoSizing and then calls Make() again.
        m_columns->SetAutoColumnSizing(m_autoSizing);
        m_columns->AddColumn(0, 700, 120, true);
        // The minimum applies to columns added from here on. Column 2 gets 70 and keeps it when
        // the default changes to 55 for columns 4 and 5. Column 0, added before either call, has a
        // minimum of 55 too.
        m_columns->SetDefaultMinWidth(70);
        m_columns->AddColumn(2, 702, 80, true);
        m_columns->SetDefaultMinWidth(55);
        m_columns->AddColumn(4, 704, 90, true);
        m_columns->AddColumn(5, 705, 60, false);
        m_columns->SetUnremovable(0);
        // For item 2; the code 2 shows up as right alignment in the header data.
        m_columns->SetAlignment(2, 2);
        // Column 4 keeps its width under auto sizing, while 0 and 2 share the rest.
        m_columns->SetAutosize(4, false);
        // Comes last, when all columns and their properties are declared.
        m_columns->Init();
    }
    // Destroys the manager (which saves) and reads what it wrote.
    std::wstring Saved()
    {
        m_columns.reset();
        return RegistryKey(kKey, RegistryKey::CurrentUserApp, false).ReadString(kValue, L"-");
    }
    // Drops the manager first, so that its save does not overwrite the text.
    void Store(const std::wstring& text)
    {
        m_columns.reset();
        RegistryKey(kKey, RegistryKey::CurrentUserApp, true).WriteString(kValue, text);
    }
    // "item:width:visible" of every laid-out column in visual order.
    std::string Layout()
    {
        std::string text;
        for (const ReportColumnInfo& c : m_columns->GetColumns())
            text += std::to_string(c.itemIndex) + ":" + std::to_string(c.width) + ":" +
                    (c.visible ? "1 " : "0 ");
        return text;
    }
    QHeaderView* Header() { return m_control->GetHeader(); }
    // A width the list declares, in the control's pixels.
    int Px(int classic) { return UiScale::Pixels(classic, m_control.get()); }
    // The default layout as Layout() shows it.
    std::string Defaults()
    {
        // With Px() leaving the numbers unchanged, this is "0:120:1 2:80:1 4:90:1 5:60:0 ". The
        // blank at the end belongs to it, as Layout() writes one after each column.
        return "0:" + std::to_string(Px(120)) + ":1 2:" + std::to_string(Px(80)) +
               ":1 4:" + std::to_string(Px(90)) + ":1 5:" + std::to_string(Px(60)) + ":0 ";
    }
    // Opens the header menu and answers it through the action with that id (0: cancel);
    // returns the ids the menu offered.
    std::vector<int> RunMenu(int answer)
    {
        std::vector<int> ids;
        // Queued before OnRightClick, which is expected to return only when the menu is closed.
        // The lambda therefore runs while this function is still on the stack and may fill ids by
        // reference.
        UiTest::Later([&] {
            QWidget* popup = nullptr;
            ASSERT_TRUE(
                UiTest::WaitFor([&] { return (popup = QApplication::activePopupWidget()); }));
            auto* menu = qobject_cast<QMenu*>(popup);
            QAction* chosen = nullptr;
            // Column entries sit in the submenu named "columns", the others in the menu itself. An
            // action that opens a submenu is skipped, as it is no command.
            for (QMenu* m : {menu, menu->findChild<QMenu*>("columns")})
                for (QAction* action : m->actions())
                    if (!action->menu()) {
                        ids.push_back(action->data().toInt());
                        if (action->data().toInt() == answer)
                            chosen = action;
                    }
            // Triggered only after both menus are read, so ids holds the complete offer.
            if (chosen)
                chosen->trigger();
            // Also ends the menu when no action matched, as with answer 0.
            menu->close();
        });
        m_columns->OnRightClick(m_control->mapToGlobal(QPoint(10, 5)));
        // Sorted, so that tests compare which ids are offered and not where they stand.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The widths of the shown columns, by item index.
    std::map<int, int> Widths()
    {
        std::map<int, int> widths;
        // Section numbers of the header are item indexes, whatever the visual order. Hidden
        // columns are left out of the map.
        for (int item : {0, 2, 4, 5})
            if (!Header()->isSectionHidden(item))
                widths[item] = Header()->sectionSize(item);
        return widths;
    }
    // The width the columns can fill, without the frame or a vertical scroll bar.
    int Room() { return m_control->GetView()->viewport()->width(); }

    Provider m_provider;
    Settings m_settings;
    bool m_autoSizing = false;
    std::unique_ptr<ReportControl> m_control;
    std::unique_ptr<ReportColumns> m_columns;
};

TEST_F(ReportColumnsTest, DefaultLayoutWhenTheSavedOneIsUnusable)
{
    // Computed once at the start, as Make() replaces the control that Px() refers to.
    const std::string defaults = Defaults();
    EXPECT_EQ(Layout(), defaults);
    EXPECT_EQ(m_control->GetModel()->headerData(2, Qt::Horizontal).toString(), "Speed");
    EXPECT_EQ(m_control->GetModel()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Column 1 exists in the model but was never added to the manager, so it stays hidden.
    EXPECT_TRUE(Header()->isSectionHidden(1));
    // In turn: an empty text, a foreign version, a column without its visible flag, a stray number
    // at the end, no number at all, only columns that are not laid out (9 and 1), and a negative
    // item. Each one must leave the defaults in force.
    for (const wchar_t* stored :
         {L"", L"2,0,50,1", L"1,0,50", L"1,0,50,1,2", L"x", L"1,9,50,1,1,50,1", L"1,-3,50,1"}) {
        Store(stored);
        Make();
        EXPECT_EQ(Layout(), defaults) << String::WideToUtf8(stored);
    }
}

TEST_F(ReportColumnsTest, SaveAndLoadKeepOrderWidthsAndVisibility)
{
    // moveSection takes visual positions, so item 4 is first translated to where it stands.
    Header()->moveSection(Header()->visualIndex(4), 0);
    Header()->resizeSection(2, 150);
    Header()->hideSection(0);
    // The 150 was set in pixels and is compared as it is, while declared widths go through Px().
    // Hidden column 0 keeps its place and width.
    const std::string layout = "4:" + std::to_string(Px(90)) + ":1 0:" + std::to_string(Px(120)) +
                               ":0 2:150:1 5:" + std::to_string(Px(60)) + ":0 ";
    EXPECT_EQ(Layout(), layout);
    // If Px() changes nothing, the text is 1,4,90,1,0,120,0,2,150,1,5,60,0: version 1, then four
    // groups of three.
    EXPECT_EQ(Saved(), QString("1,4,%1,1,0,%2,0,2,150,1,5,%3,0")
                           .arg(Px(90))
                           .arg(Px(120))
                           .arg(Px(60))
                           .toStdWString());
    Make();
    EXPECT_EQ(Layout(), layout);
    EXPECT_TRUE(Header()->isSectionHidden(0));
    EXPECT_EQ(Header()->sectionSize(2), 150);
    EXPECT_EQ(Header()->visualIndex(4), 0);
}

TEST_F(ReportColumnsTest, LoadDropsUnknownAndRepeatedColumnsAndShowsAllWhenNoneIsVisible)
{
    // 3 is no column of the default layout, 2 repeats; 0 and 5 are missing and stay out.
    Store(L"1,3,50,1,2,70,1,2,99,0,4,66,1");
    Make();
    // Of the two entries for item 2 the first counts: width 70 and visible, not 99 and hidden.
    EXPECT_EQ(Layout(), "2:70:1 4:66:1 ");
    EXPECT_TRUE(Header()->isSectionHidden(0));
    EXPECT_TRUE(Header()->isSectionHidden(3));

    Store(L"1,4,66,0,0,80,0");
    Make();
    // Both columns were stored as hidden and come back visible, with their stored order and
    // widths.
    EXPECT_EQ(Layout(), "4:66:1 0:80:1 ");
}

TEST_F(ReportColumnsTest, ColumnsKeepTheirOwnMinimumWidth)
{
    // 20 is below both minimums, so each section stops at its own: column 2 at 70, column 0 at 55,
    // scaled by Px().
    Header()->resizeSection(2, 20);
    EXPECT_EQ(Header()->sectionSize(2), Px(70));
    Header()->resizeSection(0, 20);
    EXPECT_EQ(Header()->sectionSize(0), Px(55));
    // One pixel above the minimum is taken unchanged.
    Header()->resizeSection(4, Px(55) + 1);
    EXPECT_EQ(Header()->sectionSize(4), Px(55) + 1);
}

TEST_F(ReportColumnsTest, HeaderMenuTogglesRestoresAndOpensTheFieldChooser)
{
    m_control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_control.get()));
    // Columns 1..4 in visual order, the field chooser 5, restore 6.
    EXPECT_EQ(RunMenu(0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Layout(), Defaults());
    // Menu ids count visual positions from 1. Id 2 is the second column, which happens to be item
    // 2; id 3 would be item 4.
    RunMenu(2);
    EXPECT_TRUE(Header()->isSectionHidden(2));
    // Moves Course, hidden from the start, to the front, ahead of Speed, which the menu has just
    // hidden.
    Header()->moveSection(Header()->visualIndex(5), 0);

    // The field chooser lists the hidden columns; a double click shows one.
    RunMenu(5);
    FieldChooserDlg* chooser = m_columns->GetFieldChooser();
    ASSERT_TRUE(chooser && chooser->isVisible());
    // The dialog and its list are found by names made from the ids 1800 and 1801 in Settings.
    EXPECT_EQ(chooser->objectName(), "dlg-1800");
    auto* list = chooser->findChild<QListWidget*>("1801");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Course");
    EXPECT_EQ(list->item(1)->text(), "Speed");
    // The signal is emitted directly, which spares the test a simulated mouse click on the row.
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_FALSE(Header()->isSectionHidden(2));
    EXPECT_EQ(list->count(), 1);

    // Restore: the default order and widths, not saved until the manager goes.
    Header()->resizeSection(0, 200);
    // Remembered to show that the restore command by itself does not touch the registry.
    const std::wstring before =
        RegistryKey(kKey, RegistryKey::CurrentUserApp, false).ReadString(kValue, L"-");
    RunMenu(6);
    // Undoes three changes at once: Course moved to the front, Speed hidden and shown again, and
    // column 0 widened to 200.
    EXPECT_EQ(Layout(), Defaults());
    EXPECT_EQ(RegistryKey(kKey, RegistryKey::CurrentUserApp, false).ReadString(kValue, L"-"),
              before);
    EXPECT_EQ(Saved(), QString("1,0,%1,1,2,%2,1,4,%3,1,5,%4,0")
                           .arg(Px(120))
                           .arg(Px(80))
                           .arg(Px(90))
                           .arg(Px(60))
                           .toStdWString());
}

TEST_F(ReportColumnsTest, MenuLeavesOutItemsWithoutDialogOrText)
{
    m_settings.dialogId = 0;
    m_settings.restoreText = 63999;  // no text
    Make();
    EXPECT_EQ(m_columns->GetFieldChooser(), nullptr);
    // Without a dialog id the field chooser entry 5 is missing, and without a text the restore
    // entry 6; the column entries stay.
    EXPECT_EQ(RunMenu(0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m_columns->GetColumnTitleId(4), 704);
    // Item 3 was never added, so it has no title id.
    EXPECT_EQ(m_columns->GetColumnTitleId(3), 0);
    m_columns->AddTextToTitle(4, L" [m]");
    EXPECT_EQ(m_control->GetModel()->headerData(4, Qt::Horizontal).toString(), "Height [m]");
}

TEST_F(ReportColumnsTest, DefaultColumnsShowTheirWholeTitleUntilTheUserSizesThem)
{
    m_columns->AddTextToTitle(4, L" above the sea, in metres");
    // Nobody has sized the column yet, so it grows beyond its declared 90 to fit the longer title.
    EXPECT_GT(Header()->sectionSize(4), Px(90));
    EXPECT_GE(Header()->sectionSize(4), Header()->sectionSizeHint(4));
    // Index 2 is the third column in visual order, item 4. The manager must report the grown
    // width, not the declared one.
    EXPECT_EQ(m_columns->GetColumns()[2].width, Header()->sectionSize(4));

    // A resize of the section counts as the user's choice, so the even longer title that follows
    // no longer widens the column.
    Header()->resizeSection(4, Px(60));
    m_columns->AddTextToTitle(4, L" above the sea level of the map, in metres");
    EXPECT_EQ(Header()->sectionSize(4), Px(60));

    // A saved width is the user's, however long the title.
    Store(L"1,4,66,1");
    Make();
    m_columns->AddTextToTitle(4, L" above the sea, in metres");
    EXPECT_EQ(Header()->sectionSize(4), 66);
}

TEST_F(ReportColumnsTest, AutoSizedColumnsShareTheRoomTheOthersLeave)
{
    m_autoSizing = true;
    Make();
    m_control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_control.get()));
    for (int width : {600, 900, 400}) {
        m_control->resize(width, 300);
        QApplication::processEvents();
        std::map<int, int> widths = Widths();
        // Excluded from auto sizing in Make(), so it is the same at each control width.
        EXPECT_EQ(widths[4], Px(90)) << width;
        EXPECT_EQ(widths[0] + widths[2] + widths[4], Room()) << width;
        // Columns 0 and 2 share the rest in the ratio of their declared widths, 120 to 80. With
        // 600 pixels of room and 90 for column 4, 510 are left: 306 and 204, and 306 * 80 / 120 =
        // 204. The tolerance allows for whole pixels.
        EXPECT_NEAR(widths[0] * 80.0 / 120.0, widths[2], 1.5) << width;
    }
    // Too narrow for all: each keeps its title, its minimum and the texts of its rows.
    m_provider.firstSpeed = L"the first row says a lot about its speed";
    m_control->resize(60, 300);
    QApplication::processEvents();
    for (int item : {0, 2})
        EXPECT_GE(Header()->sectionSize(item),
                  std::max({Header()->sectionSizeHint(item), item == 0 ? Px(55) : Px(70),
                            m_control->GetView()->sizeHintForColumn(item)}));
    // Makes sure the long text really exceeds the declared 80, so that the content and not the
    // declared width set the limit above.
    EXPECT_GT(m_control->GetView()->sizeHintForColumn(2), Px(80));
}

TEST_F(ReportColumnsTest, DraggedAutoSizedColumnKeepsItsWidthAndIsSavedAsTheUsers)
{
    m_autoSizing = true;
    Make();
    m_control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_control.get()));
    Header()->resizeSection(0, 300);
    std::map<int, int> widths = Widths();
    EXPECT_EQ(widths[0], 300);
    // Column 2 gives way: it takes what 300 and the fixed column 4 leave.
    EXPECT_EQ(widths[0] + widths[2] + widths[4], Room());
    const std::string dragged = Layout();
    EXPECT_EQ(dragged.substr(0, 6), "0:300:");
    // Called for its effect: it destroys the manager, which writes the layout. The text itself is
    // not needed.
    Saved();
    Make();
    m_control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_control.get()));
    EXPECT_EQ(Layout(), dragged);
    // The dragged column comes back at 300 although auto sizing is on, and the other columns fill
    // the same room again.
    EXPECT_EQ(Widths(), widths);
}

}  // namespace

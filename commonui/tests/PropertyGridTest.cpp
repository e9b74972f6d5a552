/*
 * Tests a two-column tree of captions and values: finding items by id, column widths, and
 * remembering which nodes are expanded. Make() builds a grid over the section kSection, and the
 * nodes take their start state from the text PropExpanded there. The tests of that state destroy
 * the grid with m_grid.reset() before they read the text, then call Make() again to see it
 * applied. The width tests show the grid first, because they compare against the real viewport.
 */
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QStandardItem>
#include <QStyleOptionViewItem>
#include <QTest>

#include "baseui/ResourceTable.h"
#include "commonui/PropertyGrid.h"
#include "core/RegistryKey.h"
#include "core/String.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

const wchar_t kSection[] = L"Settings\\PointProps";

// Two nodes, 61500 (collapsed by default) and 61505 (expanded), with three items.
class PropertyGridTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ResourceTable::RegisterStrings({{61500, L"Position"},
                                        {61501, L"Latitude"},
                                        {61502, L"Longitude"},
                                        {61505, L"Time"},
                                        {61506, L"Date"}});
    }
    void Make()
    {
        // An earlier grid, if there is one, is destroyed by this assignment, before the new one
        // gets its section.
        m_grid = std::make_unique<PropertyGrid>();
        // Set before the nodes are added, since their start state comes from this section.
        m_grid->SetRegSection(kSection);
        QStandardItem* position = m_grid->AddNodeItem(61500, false);
        m_grid->AddChildItem(position, 61501, PropertyGrid::ReadOnly);
        m_grid->AddChildItem(position, 61502, PropertyGrid::Editable);
        QStandardItem* time = m_grid->AddNodeItem(61505, true);
        m_grid->AddChildItem(time, 61506, PropertyGrid::ReadOnly);
        m_grid->resize(300, 200);
    }
    // The default "-" tells a value that was never written from one that was.
    std::wstring Stored(const wchar_t* def = L"-")
    {
        return RegistryKey(kSection, RegistryKey::CurrentUserApp, false)
            .ReadString(L"PropExpanded", def);
    }
    void Store(const std::wstring& text)
    {
        RegistryKey(kSection, RegistryKey::CurrentUserApp, true).WriteString(L"PropExpanded", text);
    }
    // The id must belong to an item of the grid, as the result of FindItem is used unchecked.
    bool Expanded(int id) { return m_grid->isExpanded(m_grid->FindItem(id)->index()); }
    void Toggle(int id)
    {
        const QModelIndex index = m_grid->FindItem(id)->index();
        m_grid->setExpanded(index, !m_grid->isExpanded(index));
    }

    std::unique_ptr<PropertyGrid> m_grid;
};

TEST_F(PropertyGridTest, ItemsTakeCaptionsAndValuesById)
{
    Make();
    QStandardItem* latitude = m_grid->FindItem(61501);
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(latitude->text(), "Latitude");
    EXPECT_EQ(m_grid->FindItem(61500)->text(), "Position");
    // FindItem gives the caption in column 0; the value is its neighbour in column 1 of the same
    // row.
    EXPECT_FALSE(latitude->parent()->child(latitude->row(), 1)->isEditable());
    QStandardItem* longitude = m_grid->FindItem(61502);
    EXPECT_TRUE(longitude->parent()->child(longitude->row(), 1)->isEditable());

    m_grid->UpdateItem(61501, L"48.1");
    m_grid->UpdateItem(61506, L"2026-12-12");
    // An unknown id changes nothing, and reading it gives an empty text.
    m_grid->UpdateItem(99999, L"nowhere");
    EXPECT_EQ(m_grid->GetValue(61501), L"48.1");
    EXPECT_EQ(m_grid->GetValue(99999), L"");
    m_grid->ClearAllItems();
    EXPECT_EQ(m_grid->GetValue(61501), L"");
    EXPECT_EQ(m_grid->GetValue(61506), L"");

    m_grid->resize(600, 200);
    m_grid->SetViewDivider(0.3);
    m_grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
    // The divider is a share of the viewport, not of the whole widget. One pixel of tolerance
    // covers rounding.
    EXPECT_NEAR(m_grid->columnWidth(0), m_grid->viewport()->width() * 0.3, 1.0);
    m_grid->SetViewDivider(0.1);
    // At most 600 * 0.1 = 60 pixels would cut the captions, so the caption width is the lower
    // limit.
    EXPECT_EQ(m_grid->columnWidth(0), m_grid->GetCaptionWidth());
}

TEST_F(PropertyGridTest, CaptionsAndValuesShowWholeAtTheGridsWidth)
{
    // Registered before the item is added, which takes its caption from this id.
    ResourceTable::RegisterStrings({{61507, L"Points (regular / filtered) of the selection"}});
    Make();
    m_grid->AddChildItem(m_grid->FindItem(61505), 61507, PropertyGrid::ReadOnly);
    const QString value = "51.695178\u00b0, 8.707622\u00b0 and more";
    m_grid->UpdateItem(61507, value.toStdWString());
    // Too small a share on purpose: the captions' own width has to decide the first column.
    m_grid->SetViewDivider(0.1);
    // The longer of the two texts must set the width, wherever it stands in the list.
    m_grid->resize(m_grid->GetWidthFor({"short", value}), 300);
    m_grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
    // Every caption, the collapsed node's too, and the value, as the view lays them out.
    for (int id : {61501, 61502, 61506, 61507}) {
        const QModelIndex caption = m_grid->FindItem(id)->index();
        // A row inside a collapsed node has an empty visual rectangle, so its parent is expanded
        // before measuring.
        m_grid->expand(caption.parent());
        for (const QModelIndex& cell : {caption, caption.siblingAtColumn(1)}) {
            QStyleOptionViewItem option;
            option.initFrom(m_grid.get());
            EXPECT_GE(m_grid->visualRect(cell).width(),
                      m_grid->itemDelegate()->sizeHint(option, cell).width())
                << cell.data().toString().toStdString();
        }
    }
    // Node rows hold no value, and their caption runs across both columns.
    EXPECT_TRUE(m_grid->isFirstColumnSpanned(m_grid->FindItem(61505)->row(), QModelIndex()));
}

// A pane narrower than a value: the value keeps its width and the grid scrolls sideways; the
// value column still fills a wide grid.
TEST_F(PropertyGridTest, ANarrowGridScrollsRatherThanCutAValue)
{
    Make();
    const QString value = "Very local inconsistency (100%)";
    m_grid->UpdateItem(61506, value.toStdWString());
    m_grid->SetViewDivider(0.4);
    // Leaves about 40 pixels for the value column, less than the text needs.
    m_grid->resize(m_grid->GetCaptionWidth() + 40, 300);
    m_grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
    const QModelIndex cell = m_grid->FindItem(61506)->index().siblingAtColumn(1);
    QStyleOptionViewItem option;
    option.initFrom(m_grid.get());
    const int needed = m_grid->itemDelegate()->sizeHint(option, cell).width();
    EXPECT_GE(m_grid->columnWidth(1), needed);
    EXPECT_GE(m_grid->GetValueWidth(), needed);
    EXPECT_GT(m_grid->horizontalScrollBar()->maximum(), 0);

    // A longer value later widens the column with it.
    m_grid->UpdateItem(61506, (value + value).toStdWString());
    EXPECT_GE(m_grid->columnWidth(1), m_grid->itemDelegate()->sizeHint(option, cell).width());

    m_grid->resize(1200, 300);
    // Lets pending layout work run before the new widths are read.
    QApplication::processEvents();
    // On a wide grid the value column takes what the captions leave, so nothing remains to scroll.
    EXPECT_EQ(m_grid->columnWidth(0) + m_grid->columnWidth(1), m_grid->viewport()->width());
    EXPECT_EQ(m_grid->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PropertyGridTest, NodesStartFromTheSavedStateOrTheirDefaults)
{
    Make();
    EXPECT_FALSE(Expanded(61500));
    EXPECT_TRUE(Expanded(61505));
    m_grid.reset();
    EXPECT_EQ(Stored(), L"-") << "defaults untouched: nothing written";

    // Both states are the opposite of the defaults, so reading them back cannot pass by accident.
    Store(L"61500,1,61505,0");
    Make();
    EXPECT_TRUE(Expanded(61500));
    EXPECT_FALSE(Expanded(61505));

    // The first text lacks the state of 61505, the second has a lone 7 at the end. Either way the
    // whole text is refused: even the well-formed pair 61500,1 is not applied.
    for (const wchar_t* odd : {L"61500,1,61505", L"61500,1,61505,0,7"}) {
        Store(odd);
        Make();
        EXPECT_FALSE(Expanded(61500)) << String::WideToUtf8(odd);
        EXPECT_TRUE(Expanded(61505));
        m_grid.reset();
        // The refused text stays as it was, because no node was toggled.
        EXPECT_EQ(Stored(), odd);
    }
}

TEST_F(PropertyGridTest, OnlyARealToggleIsWritten)
{
    Make();
    Toggle(61500);
    Toggle(61500);
    m_grid.reset();
    EXPECT_EQ(Stored(), L"-") << "toggled and back";

    Make();
    // From the defaults, 61500 goes from collapsed to 1 and 61505 from expanded to 0, which gives
    // the text below.
    Toggle(61500);
    Toggle(61505);
    m_grid.reset();
    EXPECT_EQ(Stored(), L"61500,1,61505,0");

    // A third grid without any toggle must leave the saved text as it is.
    Make();
    EXPECT_TRUE(Expanded(61500));
    m_grid.reset();
    EXPECT_EQ(Stored(), L"61500,1,61505,0");
}

}  // namespace

// The test hook's list of texts shown cut.
#include "app/shell/uicheck/UiCheckElided.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QJsonObject>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// "pane/view/kind/text" of every entry.
QStringList Entries(const QWidget& window)
{
    QStringList entries;
    // The order of the hook's list is kept, and the tests compare whole lists, so a change of
    // order fails them as well as a missing or extra entry.
    for (const QJsonValue& value : DescribeElided(window)) {
        const QJsonObject entry = value.toObject();
        entries << entry["pane"].toString() + "/" + entry["view"].toString() + "/" +
                       entry["kind"].toString() + "/" + entry["text"].toString();
    }
    return entries;
}

TEST(UiCheckElided, CutTitlesAndCellsAreListedWithTheirPaneUntilTheyFit)
{
    QMainWindow window;
    QStandardItemModel list(30, 2);
    list.setHorizontalHeaderLabels({"Date/time", "#"});
    list.setItem(0, 0, new QStandardItem("20 Mar 2018  07:08:44"));
    list.setItem(0, 1, new QStandardItem("7"));
    // Its text is far too long for the narrow column, but a window 400 pixels high doesn't reach
    // row 29, so it must stay out of the list.
    list.setItem(29, 0, new QStandardItem("a row far below the ones in view"));
    auto* table = new QTableView;
    table->setObjectName("point-list");
    table->setModel(&list);
    auto* dock = new QDockWidget("Points", &window);
    dock->setWidget(table);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    // A grid whose category row spans both columns.
    QStandardItemModel grid;
    // This text would not fit the first column at 30 pixels either. It spans both columns, so it
    // has the room and must not be listed.
    grid.appendRow({new QStandardItem("Calculated"), new QStandardItem});
    grid.item(0)->appendRow({new QStandardItem("Speed"), new QStandardItem("12.5 km/h")});
    auto* tree = new QTreeView;
    tree->setObjectName("grid");
    tree->setModel(&grid);
    // The span belongs to a row of the current model, so it can be set only after setModel;
    // without the model there is no such row and the call does nothing.
    tree->setFirstColumnSpanned(0, QModelIndex(), true);
    tree->expandAll();
    window.setCentralWidget(tree);
    window.resize(700, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Narrowed once the window is exposed, so that the child row is laid out and in view when the
    // texts are measured.
    tree->setColumnWidth(0, 30);

    table->setColumnWidth(0, 30);
    // The dock's title names the pane of the table, and the central widget is listed as "main".
    // The "7" and the "12.5 km/h" fit their columns and are absent.
    EXPECT_EQ(Entries(window), (QStringList{"Points/point-list/header/Date/time",
                                            "Points/point-list/cell/20 Mar 2018  07:08:44",
                                            "main/grid/cell/Speed"}));
    QHeaderView* header = table->horizontalHeader();
    // Through the base, where the content's size hint is public.
    const QAbstractItemView& listView = *table;
    const QAbstractItemView& gridView = *tree;
    // The column's size hint covers the cells and leaves out the title, so the wider of the two is
    // needed for both entries to go.
    table->setColumnWidth(0, std::max(header->sectionSizeHint(0), listView.sizeHintForColumn(0)));
    tree->setColumnWidth(0, gridView.sizeHintForColumn(0));
    EXPECT_EQ(Entries(window), QStringList());
}

// A row lower than its text's glyphs cuts their bottom (an underscore, a descender) or top.
TEST(UiCheckElided, RowsLowerThanTheirTextAreListedUntilTheyFit)
{
    QMainWindow window;
    QStandardItemModel list(3, 1);
    list.setItem(0, 0, new QStandardItem("mtk_logger_m241.gpx"));
    list.setItem(1, 0, new QStandardItem("plain"));
    auto* table = new QTableView;
    table->setObjectName("files");
    table->setModel(&list);
    table->horizontalHeader()->hide();
    // The header would raise a row to its minimum section size, and the low height set below might
    // not be kept.
    table->verticalHeader()->setMinimumSectionSize(1);
    // Wide enough for the whole name, so that the one entry expected is about height and not about
    // width.
    table->setColumnWidth(0, 300);
    window.setCentralWidget(table);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int glyphs = table->fontMetrics().height();

    // One pixel less than the font's height is already a cut. The second row keeps its default
    // height and must not appear.
    table->setRowHeight(0, glyphs - 1);
    EXPECT_EQ(Entries(window), QStringList{"main/files/cell-height/mtk_logger_m241.gpx"});
    table->resizeRowToContents(0);
    EXPECT_GE(table->rowHeight(0), glyphs);
    EXPECT_EQ(Entries(window), QStringList());
}

}  // namespace
